/*
 * Shows a text model as a scrollable grid and tracks the current cell, the selection and the text
 * colours of marked cells. The scroll bar values are the only record of the view's position: the
 * vertical bar counts data rows, the horizontal one pixels, and cell coordinates are worked out
 * from both. Changes of size or shape therefore run through leistenAnpassen before the repaint.
 * Moves of the current cell go through bewegen, which closes the in-place editor while the old
 * cell is still current. Painting asks the model for each visible cell's text and the mark sets
 * for its colour.
 */
#include "editor/stringgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Relative luminance, 0 for black to 1 for white. Each channel is made linear before weighting,
// and the three weights add up to 1.
double leuchtdichte(const QColor &c)
{
    auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

// Distance of two colours as the eye roughly sees it (weighted RGB).
double farbabstand(const QColor &a, const QColor &b)
{
    // The mean red shifts weight between red and blue: at 0 red counts 2 and blue almost 3, at 255
    // the other way round. Black to white comes to about 765, the scale on which the limits in
    // Markierungsfarbe are to be read.
    const double r = (a.red() + b.red()) / 2.0;
    const double dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
    return std::sqrt((2 + r / 256) * dr * dr + 4 * dg * dg + (2 + (255 - r) / 256) * db * db);
}

} // namespace

double Farbkontrast(const QColor &a, const QColor &b)
{
    const double la = leuchtdichte(a), lb = leuchtdichte(b);
    // The 0.05 keeps the divisor above zero for black, so white on black gives 1.05 / 0.05 = 21.
    // Taking max and min makes the order of the arguments irrelevant.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Markierungsfarbe(Markierung art, const QColor &hintergrund, const QColor &schrift)
{
    // Hues in order of preference; the first that gives a readable colour
    // plainly apart from the normal text (and, for compared cells, from the
    // changed colour) is taken, at the lightness farthest from the
    // background.
    const bool verglichen = art == Markierung::Verglichen;
    const std::initializer_list<int> rot = {0, 330, 20, 300, 120};
    const std::initializer_list<int> blau = {225, 200, 270, 180, 120};
    // The nested call asks for the changed colour and so goes no deeper. For changed cells this
    // colour stays invalid and is not looked at below.
    const QColor geaendert = verglichen ? Markierungsfarbe(Markierung::Geaendert, hintergrund, schrift) : QColor();
    QColor bester;
    double besterKontrast = -1;
    for (const int ton : verglichen ? blau : rot) {
        QColor gewaehlt;
        double kontrast = -1;
        for (int hell = 20; hell <= 245; hell += 5) {
            const QColor c = QColor::fromHsl(ton, 255, hell);
            // Black text on white, hue 0: lightness 50 gives a red of about 100 at distance 148
            // and is skipped; 55 gives about 110 at distance 164 and passes. Lighter reds have
            // less contrast to white, so that one is kept.
            if (farbabstand(c, schrift) < 150 || (verglichen && farbabstand(c, geaendert) < 120))
                continue;
            const double k = Farbkontrast(c, hintergrund);
            if (k > kontrast) {
                kontrast = k;
                gewaehlt = c;
            }
        }
        // The order of the hues counts for more than the contrast: a later hue is not tried once
        // this one reaches 3.0, even if it would read better.
        if (kontrast >= 3.0)
            return gewaehlt;
        // A hue whose every lightness was skipped still has -1 here, which is not greater than the
        // starting value, so an invalid colour never becomes the best.
        if (kontrast > besterKontrast) {
            besterKontrast = kontrast;
            bester = gewaehlt;
        }
    }
    // Reached when no hue got to 3.0. If none passed the distance checks at all, marked cells look
    // like normal text.
    return bester.isValid() ? bester : schrift;
}

StringGrid::StringGrid(GitterModell *modell, QWidget *eltern) : QAbstractScrollArea(eltern), gitterModell(modell)
{
    // Widths are looked up by column number without a check while painting, so the model's column
    // count must not grow beyond what it is here.
    for (int c = 0; c < modell->spaltenzahl(); ++c)
        breiten.append(c < versatz() ? 64 : 24);
    // The first data cell: row 0 is the header, and with a fixed column, column 0 holds no data.
    aktuell = anker = QPoint(versatz(), 1);
    for (int i = 0; i < Markierungsarten; ++i)
        markierungsfarben[i] = Markierungsfarbe(static_cast<Markierung>(i), zellHintergrund, zellSchrift);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(8);

    // A child of the viewport, so that cell rectangles can serve as its geometry without
    // conversion.
    eingabe = new QLineEdit(viewport());
    eingabe->setFrame(false);
    eingabe->setContentsMargins(0, 0, 0, 0);
    eingabe->setTextMargins(0, 0, 0, 0);
    eingabe->hide();
    eingabe->installEventFilter(this);
    connect(eingabe, &QLineEdit::textChanged, this, &StringGrid::editorTextGeaendert);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &StringGrid::obenLinksGeaendert);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &StringGrid::obenLinksGeaendert);
    connect(modell, &GitterModell::zelleAktualisiert, this, &StringGrid::zelleNeuZeichnen);
    connect(modell, &GitterModell::zeilenzahlAktualisiert, this, &StringGrid::zeilenzahlAktualisiert);
    connect(modell, &GitterModell::allesAktualisiert, this, &StringGrid::zeilenzahlAktualisiert);
    connect(qApp, &QApplication::focusChanged, this, &StringGrid::fokusGewechselt);
    leistenAnpassen();
}

// --- Geometry --------------------------------------------------------------

int StringGrid::festeBreite() const
{
    int b = 0;
    for (int c = 0; c < versatz(); ++c)
        b += breiten[c] + linie();
    return b;
}

// Fixed columns ignore the scroll position; data columns start right of them and slide underneath.
// With a fixed column of 64, no lines and a scroll value of 30, column 1 starts at 34, partly
// covered.
int StringGrid::spaltenX(int spalte) const
{
    if (spalte < versatz()) {
        int x = 0;
        for (int c = 0; c < spalte; ++c)
            x += breiten[c] + linie();
        return x;
    }
    int x = festeBreite() - horizontalScrollBar()->value();
    for (int c = versatz(); c < spalte; ++c)
        x += breiten[c] + linie();
    return x;
}

int StringGrid::zeilenY(int zeile) const
{
    if (zeile == 0)
        return 0;
    // Tens of millions of rows at a large zoom lie further from the view
    // than an int counts pixels: computed in 64 bits, and a row that far
    // away is put just as far outside the viewport as any widget can reach,
    // which keeps it off the view without wrapping round into it.
    constexpr qint64 weitDraussen = qint64(1) << 24;
    // The + 1 leaves room for the header. With top row 3 and a row distance of 20, row 3 lies at
    // 20 and row 5 at 60.
    const qint64 y = (qint64(zeile) - obersteZeile() + 1) * zeilenabstand();
    return static_cast<int>(std::clamp(y, -weitDraussen, weitDraussen));
}

QRect StringGrid::zellRechteck(int spalte, int zeile) const
{
    if (spalte < 0 || spalte >= spaltenzahl() || zeile < 0 || zeile >= zeilenzahl())
        return QRect();
    // A row just above the view would get y = 0 and lie on the header. Rows below the view and
    // columns scrolled sideways keep their rectangle, which then lies outside the viewport.
    if (zeile > 0 && zeile < obersteZeile())
        return QRect();
    return QRect(spaltenX(spalte), zeilenY(zeile), breiten[spalte], zeilenhoehe);
}

QPoint StringGrid::zelleBei(const QPoint &punkt) const
{
    int zeile = -1;
    if (punkt.y() >= 0) {
        const int n = punkt.y() / zeilenabstand();
        // Reverses zeilenY: with top row 3 and a distance of 20, y = 65 gives n = 3 and so row 5.
        zeile = n == 0 ? 0 : obersteZeile() + n - 1;
        if (zeile >= zeilenzahl())
            zeile = -1;
    }
    int spalte = -1;
    if (punkt.x() >= 0) {
        for (int c = 0; c < spaltenzahl(); ++c) {
            const int x = spaltenX(c);
            if (c >= versatz() && x + breiten[c] + linie() <= festeBreite())
                continue; // scrolled under the fixed column
            // The grid line to the right belongs to its cell, which leaves no gaps between
            // columns. Fixed columns come first in the loop, so they win over a data column partly
            // hidden beneath them.
            if (punkt.x() >= x && punkt.x() < x + breiten[c] + linie()) {
                spalte = c;
                break;
            }
        }
    }
    if (spalte < 0 || zeile < 0)
        return QPoint(-1, -1);
    return QPoint(spalte, zeile);
}

int StringGrid::sichtbareZeilen() const
{
    // One row distance goes to the header, and a partly visible row does not count: a height of
    // 210 at distance 20 gives 9. At least 1 is reported, so paging still moves in a tiny
    // viewport.
    return std::max(1, (viewport()->height() - zeilenabstand()) / std::max(1, zeilenabstand()));
}

int StringGrid::obersteZeile() const
{
    return verticalScrollBar()->value() + 1;
}

void StringGrid::setObersteZeile(int zeile)
{
    // The scroll bar limits the value to its range, so a row near the end of the document may end
    // up further down than the top.
    verticalScrollBar()->setValue(zeile - 1);
}

void StringGrid::leistenAnpassen()
{
    const int datenzeilen = std::max(0, zeilenzahl() - 1);
    const int sichtbar = sichtbareZeilen();
    // The last position shows the last row at the bottom: 100 data rows with 9 visible give a
    // range of 0 to 91, and 91 shows rows 92 to 100.
    verticalScrollBar()->setRange(0, std::max(0, datenzeilen - sichtbar));
    verticalScrollBar()->setPageStep(sichtbar);
    int gesamt = 0;
    for (int c = versatz(); c < spaltenzahl(); ++c)
        gesamt += breiten[c] + linie();
    const int platz = std::max(0, viewport()->width() - festeBreite());
    horizontalScrollBar()->setRange(0, std::max(0, gesamt - platz));
    horizontalScrollBar()->setPageStep(std::max(1, platz));
}

void StringGrid::setSpaltenbreite(int spalte, int breite)
{
    if (spalte < 0 || spalte >= spaltenzahl())
        return;
    breiten[spalte] = breite;
    // Before the editor is placed, because a smaller range can move the scroll value and with it
    // the cell under the editor.
    leistenAnpassen();
    editorPlatzieren();
    viewport()->update();
}

int StringGrid::spaltenbreite(int spalte) const
{
    // An unknown column gives 0.
    return breiten.value(spalte);
}

void StringGrid::setStandardZeilenhoehe(int hoehe)
{
    zeilenhoehe = hoehe;
    leistenAnpassen();
    editorPlatzieren();
    viewport()->update();
}

void StringGrid::setSchrift(const QFont &schrift)
{
    // Row height and column widths stay as they are; a caller that needs room for a larger font
    // sets them itself.
    setFont(schrift);
    eingabe->setFont(schrift);
    viewport()->update();
}

void StringGrid::setGitterlinien(bool an)
{
    linien = an;
    // Lines add a pixel to every row and column, which changes how much fits and how far the view
    // can scroll.
    leistenAnpassen();
    viewport()->update();
}

void StringGrid::setFarben(const QColor &hintergrund, const QColor &schrift)
{
    zellHintergrund = hintergrund;
    zellSchrift = schrift;
    for (int i = 0; i < Markierungsarten; ++i)
        markierungsfarben[i] = Markierungsfarbe(static_cast<Markierung>(i), hintergrund, schrift);
    viewport()->update();
}

void StringGrid::resizeEvent(QResizeEvent *ereignis)
{
    QAbstractScrollArea::resizeEvent(ereignis);
    leistenAnpassen();
}

void StringGrid::scrollContentsBy(int, int)
{
    editorPlatzieren();
    // Everything is repainted, since shifting the painted pixels would drag the header and the
    // fixed columns along.
    viewport()->update();
}

void StringGrid::zeilenzahlAktualisiert()
{
    leistenAnpassen();
    const QPoint a = begrenzt(aktuell);
    if (a != aktuell) {
        // The editor's row no longer exists, so its text is dropped instead of being handed over
        // by editorSchliessen. The flag goes first because hiding the editor can move the focus.
        if (offen && editorZelle.y() >= zeilenzahl()) {
            offen = false;
            eingabe->hide();
        }
        aktuell = a;
    }
    anker = begrenzt(anker);
    viewport()->update();
}

void StringGrid::zelleNeuZeichnen(int spalte, int zeile)
{
    // Loading replaces what is in the editor, so it is left out while uebernimmt is set or when
    // the text already matches.
    if (offen && !uebernimmt && QPoint(spalte, zeile) == editorZelle && eingabe->text() != zelle(spalte, zeile))
        editorLaden();
    const QRect r = zellRechteck(spalte, zeile);
    if (!r.isEmpty())
        viewport()->update(r.adjusted(0, 0, linie(), linie()));
}

// --- Marks -----------------------------------------------------------------

void StringGrid::setMarkierung(Markierung art, const Bereichsmenge *menge)
{
    // Only the pointer is kept. The set must outlive its use here or be taken away with nullptr
    // before it is destroyed.
    markierungen[static_cast<int>(art)] = menge;
    viewport()->update();
}

QColor StringGrid::textfarbe(int spalte, int zeile) const
{
    if (!istDatenzelle(spalte, zeile))
        return zellSchrift;
    // Both kinds of grid turn a cell into a byte offset, so one set of offsets can mark the same
    // bytes in either.
    const qint64 p = gitterModell->art() == GitterModell::Art::Hex ? Gitter::positionHex(spalte, zeile)
                                                                   : Gitter::positionZeichen(spalte, zeile);
    QColor farbe = zellSchrift;
    for (int i = 0; i < Markierungsarten; ++i)
        if (markierungen[i] && markierungen[i]->enthaelt(p))
            farbe = markierungsfarben[i];
    return farbe;
}

// --- Painting --------------------------------------------------------------

void StringGrid::paintEvent(QPaintEvent *ereignis)
{
    QPainter maler(viewport());
    maler.fillRect(ereignis->rect(), viewport()->palette().color(viewport()->backgroundRole()));
    maler.setFont(font());
    const int hoehe = viewport()->height();
    const int breite = viewport()->width();
    const int fest = festeBreite();
    const int erste = obersteZeile();
    // The header row is in the list at every scroll position. After it come just the rows that
    // begin inside the viewport, so the work depends on the window's height and not on the
    // document's length.
    QList<int> zeilen{0};
    for (int r = erste; r < zeilenzahl() && zeilenY(r) < hoehe; ++r)
        zeilen.append(r);
    const QColor linienfarbe = palette().color(QPalette::Mid);

    auto zeichneSpalten = [&](int von, int bis) {
        for (int r : zeilen) {
            for (int c = von; c < bis; ++c) {
                const QRect z(spaltenX(c), zeilenY(r), breiten[c], zeilenhoehe);
                // Columns run from left to right, so nothing after this one can be visible either.
                if (z.left() >= breite)
                    break;
                if (z.right() + linie() < 0 || !ereignis->rect().intersects(z.adjusted(0, 0, linie(), linie())))
                    continue;
                zeichneZelle(maler, c, r, z);
                if (linien) {
                    // QRect::right() is the last pixel inside the cell, so the line starts one
                    // further. The extra pixel of height fills the corner where both lines meet.
                    maler.fillRect(QRect(z.right() + 1, z.top(), 1, zeilenhoehe + 1), linienfarbe);
                    maler.fillRect(QRect(z.left(), z.bottom() + 1, z.width() + 1, 1), linienfarbe);
                }
            }
        }
    };
    maler.save();
    // Keeps half-scrolled data columns out of the fixed area, which is painted afterwards without
    // this clip.
    maler.setClipRect(QRect(fest, 0, breite - fest, hoehe));
    zeichneSpalten(versatz(), spaltenzahl());
    maler.restore();
    zeichneSpalten(0, versatz());
}

void StringGrid::zeichneZelle(QPainter &maler, int spalte, int zeile, const QRect &r)
{
    const bool fest = spalte < versatz() || zeile == 0;
    const Auswahl a = auswahl();
    const bool ausgewaehlt = !fest && spalte >= a.links && spalte <= a.rechts && zeile >= a.oben && zeile <= a.unten;
    // While the editor is open the keyboard is in the editor and not in the grid, and the cell
    // still counts as focused.
    const bool fokussiert = !fest && QPoint(spalte, zeile) == aktuell && (hasFocus() || (offen && eingabe->hasFocus()));
    const QString text = zelle(spalte, zeile);
    maler.save();
    maler.setClipRect(r);
    // The current cell of a focused grid keeps its normal colours and gets a dotted frame, which
    // sets it apart from the rest of the block. Without the focus it looks like any other selected
    // cell.
    if (ausgewaehlt && !fokussiert) {
        // The standard look of a selected cell.
        maler.fillRect(r, palette().color(QPalette::Highlight));
        maler.setPen(palette().color(QPalette::HighlightedText));
        maler.drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    } else {
        maler.fillRect(r, fest ? palette().color(QPalette::Button) : zellHintergrund);
        maler.setPen(fest ? palette().color(QPalette::ButtonText) : textfarbe(spalte, zeile));
        maler.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
        if (fokussiert) {
            QPen stift(zellSchrift, 1, Qt::DotLine);
            maler.setPen(stift);
            // drawRect covers one pixel more than the rectangle's width and height, hence the -1;
            // otherwise the clip would cut off the right and bottom edges.
            maler.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
    maler.restore();
}

// --- Current cell and selection --------------------------------------------

bool StringGrid::istDatenzelle(int spalte, int zeile) const
{
    return spalte >= versatz() && spalte < spaltenzahl() && zeile >= 1 && zeile < zeilenzahl();
}

QPoint StringGrid::begrenzt(QPoint zelle) const
{
    // Needs at least one data row and one data column: std::clamp is undefined when the lower
    // limit exceeds the upper.
    return QPoint(std::clamp(zelle.x(), versatz(), spaltenzahl() - 1), std::clamp(zelle.y(), 1, zeilenzahl() - 1));
}

Auswahl StringGrid::auswahl() const
{
    if (!bereich)
        return {aktuell.x(), aktuell.y(), aktuell.x(), aktuell.y()};
    // The anchor may be any corner of the block. Anchor (5, 9) with current cell (2, 4) gives
    // columns 2 to 5 and rows 4 to 9.
    return {std::min(anker.x(), aktuell.x()), std::min(anker.y(), aktuell.y()), std::max(anker.x(), aktuell.x()),
            std::max(anker.y(), aktuell.y())};
}

void StringGrid::setAuswahl(const Auswahl &a)
{
    const QPoint obenLinks = begrenzt(QPoint(a.links, a.oben));
    const QPoint untenRechts = begrenzt(QPoint(a.rechts, a.unten));
    // Closing hands the text to the cell once more, so it happens before the current cell changes.
    if (offen && untenRechts != aktuell)
        editorSchliessen();
    // Without block selection the block shrinks to its bottom-right cell.
    anker = bereich ? obenLinks : untenRechts;
    aktuell = untenRechts;
    viewport()->update();
}

void StringGrid::setBereichsauswahl(bool erlaubt)
{
    bereich = erlaubt;
    if (!bereich)
        anker = aktuell;
    viewport()->update();
}

void StringGrid::setAktuelleZelle(int spalte, int zeile)
{
    bewegen(QPoint(spalte, zeile), true);
}

void StringGrid::bewegen(QPoint ziel, bool ankerMitnehmen, bool melden)
{
    // Limited first, so a step beyond the edge from an edge cell is no move: nothing is reported
    // and the editor stays open.
    ziel = begrenzt(ziel);
    if (ziel != aktuell) {
        // Receivers of the signal still find the old cell current and its editor open; only after
        // both steps does the current cell change.
        if (melden)
            emit zelleVerlassen(aktuell.x(), aktuell.y());
        editorSchliessen();
        aktuell = ziel;
    }
    // A caller that leaves the anchor behind stretches the block from it to the new cell.
    if (ankerMitnehmen || !bereich)
        anker = aktuell;
    sichtbarMachen(aktuell);
    viewport()->update();
}

void StringGrid::sichtbarMachen(QPoint zelle)
{
    const int erste = obersteZeile();
    // Scrolls no further than needed. With rows 3 to 11 in view, row 15 makes 15 - 9 + 1 = 7 the
    // top row, which puts row 15 at the bottom.
    if (zelle.y() < erste)
        setObersteZeile(zelle.y());
    else if (zelle.y() >= erste + sichtbareZeilen())
        setObersteZeile(zelle.y() - sichtbareZeilen() + 1);
    if (zelle.x() >= versatz()) {
        const int x = spaltenX(zelle.x());
        const int fest = festeBreite();
        // A column partly under the fixed area counts as hidden: at x = 34 with a fixed width of
        // 64 the view scrolls back by 30, and the column then starts right beside it.
        if (x < fest)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fest - x));
        else if (x + breiten[zelle.x()] > viewport()->width())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x + breiten[zelle.x()]
                                            - viewport()->width());
    }
}
