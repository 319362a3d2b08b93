#include "editor/stringgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

StringGrid::StringGrid(GitterModell *modell, QWidget *eltern) : QAbstractScrollArea(eltern), gitterModell(modell)
{
    for (int c = 0; c < modell->spaltenzahl(); ++c)
        breiten.append(c < versatz() ? 64 : 24);
    aktuell = anker = QPoint(versatz(), 1);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setSingleStep(8);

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
    const qint64 y = (qint64(zeile) - obersteZeile() + 1) * zeilenabstand();
    return static_cast<int>(std::clamp(y, -weitDraussen, weitDraussen));
}

QRect StringGrid::zellRechteck(int spalte, int zeile) const
{
    if (spalte < 0 || spalte >= spaltenzahl() || zeile < 0 || zeile >= zeilenzahl())
        return QRect();
    if (zeile > 0 && zeile < obersteZeile())
        return QRect();
    return QRect(spaltenX(spalte), zeilenY(zeile), breiten[spalte], zeilenhoehe);
}

QPoint StringGrid::zelleBei(const QPoint &punkt) const
{
    int zeile = -1;
    if (punkt.y() >= 0) {
        const int n = punkt.y() / zeilenabstand();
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
    return std::max(1, (viewport()->height() - zeilenabstand()) / std::max(1, zeilenabstand()));
}

int StringGrid::obersteZeile() const
{
    return verticalScrollBar()->value() + 1;
}

void StringGrid::setObersteZeile(int zeile)
{
    verticalScrollBar()->setValue(zeile - 1);
}

void StringGrid::leistenAnpassen()
{
    const int datenzeilen = std::max(0, zeilenzahl() - 1);
    const int sichtbar = sichtbareZeilen();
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
    leistenAnpassen();
    editorPlatzieren();
    viewport()->update();
}

int StringGrid::spaltenbreite(int spalte) const
{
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
    setFont(schrift);
    eingabe->setFont(schrift);
    viewport()->update();
}

void StringGrid::setGitterlinien(bool an)
{
    linien = an;
    leistenAnpassen();
    viewport()->update();
}

void StringGrid::setFarben(const QColor &hintergrund, const QColor &schrift)
{
    zellHintergrund = hintergrund;
    zellSchrift = schrift;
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
    viewport()->update();
}

void StringGrid::zeilenzahlAktualisiert()
{
    leistenAnpassen();
    const QPoint a = begrenzt(aktuell);
    if (a != aktuell) {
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
    if (offen && !uebernimmt && QPoint(spalte, zeile) == editorZelle && eingabe->text() != zelle(spalte, zeile))
        editorLaden();
    const QRect r = zellRechteck(spalte, zeile);
    if (!r.isEmpty())
        viewport()->update(r.adjusted(0, 0, linie(), linie()));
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
    QList<int> zeilen{0};
    for (int r = erste; r < zeilenzahl() && zeilenY(r) < hoehe; ++r)
        zeilen.append(r);
    const QColor linienfarbe = palette().color(QPalette::Mid);

    auto zeichneSpalten = [&](int von, int bis) {
        for (int r : zeilen) {
            for (int c = von; c < bis; ++c) {
                const QRect z(spaltenX(c), zeilenY(r), breiten[c], zeilenhoehe);
                if (z.left() >= breite)
                    break;
                if (z.right() + linie() < 0 || !ereignis->rect().intersects(z.adjusted(0, 0, linie(), linie())))
                    continue;
                zeichneZelle(maler, c, r, z);
                if (linien) {
                    maler.fillRect(QRect(z.right() + 1, z.top(), 1, zeilenhoehe + 1), linienfarbe);
                    maler.fillRect(QRect(z.left(), z.bottom() + 1, z.width() + 1, 1), linienfarbe);
                }
            }
        }
    };
    maler.save();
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
    const bool fokussiert = !fest && QPoint(spalte, zeile) == aktuell && (hasFocus() || (offen && eingabe->hasFocus()));
    const QString text = zelle(spalte, zeile);
    maler.save();
    maler.setClipRect(r);
    if (ausgewaehlt && !fokussiert) {
        // The standard look of a selected cell.
        maler.fillRect(r, palette().color(QPalette::Highlight));
        maler.setPen(palette().color(QPalette::HighlightedText));
        maler.drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
    } else {
        maler.fillRect(r, fest ? palette().color(QPalette::Button) : zellHintergrund);
        maler.setPen(fest ? palette().color(QPalette::ButtonText) : zellSchrift);
        maler.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
        if (fokussiert) {
            QPen stift(zellSchrift, 1, Qt::DotLine);
            maler.setPen(stift);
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
    return QPoint(std::clamp(zelle.x(), versatz(), spaltenzahl() - 1), std::clamp(zelle.y(), 1, zeilenzahl() - 1));
}

Auswahl StringGrid::auswahl() const
{
    if (!bereich)
        return {aktuell.x(), aktuell.y(), aktuell.x(), aktuell.y()};
    return {std::min(anker.x(), aktuell.x()), std::min(anker.y(), aktuell.y()), std::max(anker.x(), aktuell.x()),
            std::max(anker.y(), aktuell.y())};
}

void StringGrid::setAuswahl(const Auswahl &a)
{
    const QPoint obenLinks = begrenzt(QPoint(a.links, a.oben));
    const QPoint untenRechts = begrenzt(QPoint(a.rechts, a.unten));
    if (offen && untenRechts != aktuell)
        editorSchliessen();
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
    ziel = begrenzt(ziel);
    if (ziel != aktuell) {
        if (melden)
            emit zelleVerlassen(aktuell.x(), aktuell.y());
        editorSchliessen();
        aktuell = ziel;
    }
    if (ankerMitnehmen || !bereich)
        anker = aktuell;
    sichtbarMachen(aktuell);
    viewport()->update();
}

void StringGrid::sichtbarMachen(QPoint zelle)
{
    const int erste = obersteZeile();
    if (zelle.y() < erste)
        setObersteZeile(zelle.y());
    else if (zelle.y() >= erste + sichtbareZeilen())
        setObersteZeile(zelle.y() - sichtbareZeilen() + 1);
    if (zelle.x() >= versatz()) {
        const int x = spaltenX(zelle.x());
        const int fest = festeBreite();
        if (x < fest)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fest - x));
        else if (x + breiten[zelle.x()] > viewport()->width())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + x + breiten[zelle.x()]
                                            - viewport()->width());
    }
}

// --- Keyboard and mouse ----------------------------------------------------

bool StringGrid::navigieren(QKeyEvent *ereignis)
{
    const bool umschalt = ereignis->modifiers() & Qt::ShiftModifier;
    const bool strg = ereignis->modifiers() & Qt::ControlModifier;
    QPoint ziel = aktuell;
    bool erweitern = umschalt;
    switch (ereignis->key()) {
    case Qt::Key_Left: ziel.rx() -= 1; break;
    case Qt::Key_Right: ziel.rx() += 1; break;
    case Qt::Key_Up: ziel.ry() -= 1; break;
    case Qt::Key_Down: ziel.ry() += 1; break;
    case Qt::Key_PageUp: ziel.ry() -= sichtbareZeilen(); break;
    case Qt::Key_PageDown: ziel.ry() += sichtbareZeilen(); break;
    case Qt::Key_Home:
        ziel.rx() = versatz();
        if (strg)
            ziel.ry() = 1;
        break;
    case Qt::Key_End:
        ziel.rx() = spaltenzahl() - 1;
        if (strg)
            ziel.ry() = zeilenzahl() - 1;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        erweitern = false;
        const bool zurueck = ereignis->key() == Qt::Key_Backtab || umschalt;
        ziel.rx() += zurueck ? -1 : 1;
        if (ziel.x() >= spaltenzahl() && ziel.y() < zeilenzahl() - 1)
            ziel = QPoint(versatz(), ziel.y() + 1);
        else if (ziel.x() < versatz() && ziel.y() > 1)
            ziel = QPoint(spaltenzahl() - 1, ziel.y() - 1);
        break;
    }
    default:
        return false;
    }
    bewegen(ziel, !erweitern);
    return true;
}

void StringGrid::keyPressEvent(QKeyEvent *ereignis)
{
    if (navigieren(ereignis))
        return;
    const int taste = ereignis->key();
    if (taste == Qt::Key_F2 || taste == Qt::Key_Return || taste == Qt::Key_Enter) {
        editorOeffnen();
        return;
    }
    const QString text = ereignis->text();
    if (taste == Qt::Key_Backspace) {
        zeichenEingeben(QChar(8));
        return;
    }
    if (text.size() == 1 && text.at(0).isPrint() && !(ereignis->modifiers() & Qt::ControlModifier)) {
        zeichenEingeben(text.at(0));
        return;
    }
    QAbstractScrollArea::keyPressEvent(ereignis);
}

void StringGrid::zeichenEingeben(QChar zeichen)
{
    if (tastenfilter)
        tastenfilter(zeichen);
    if (!offen) {
        if (!gitterModell->istBearbeitbar() || !istDatenzelle(aktuell.x(), aktuell.y()))
            return;
        editorOeffnen();
        if (!offen)
            return;
    }
    if (zeichen == QChar(8))
        eingabe->backspace();
    else
        eingabe->insert(QString(zeichen));
}

void StringGrid::mousePressEvent(QMouseEvent *ereignis)
{
    if (ereignis->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(ereignis);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint z = zelleBei(ereignis->position().toPoint());
    if (!istDatenzelle(z.x(), z.y()))
        return;
    const bool erweitern = (ereignis->modifiers() & Qt::ShiftModifier) && bereich;
    bewegen(z, !erweitern);
    ziehen = bereich;
}

void StringGrid::mouseMoveEvent(QMouseEvent *ereignis)
{
    if (ziehen && (ereignis->buttons() & Qt::LeftButton)) {
        const QPoint z = zelleBei(ereignis->position().toPoint());
        if (istDatenzelle(z.x(), z.y()) && z != aktuell)
            bewegen(z, false);
    }
    emit mausBewegt();
}

void StringGrid::mouseReleaseEvent(QMouseEvent *ereignis)
{
    ziehen = false;
    QAbstractScrollArea::mouseReleaseEvent(ereignis);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *ereignis)
{
    const QPoint z = zelleBei(ereignis->position().toPoint());
    if (z == aktuell)
        editorOeffnen();
}

// --- In-place editor -------------------------------------------------------

void StringGrid::editorOeffnen()
{
    if (offen || !gitterModell->istBearbeitbar() || !istDatenzelle(aktuell.x(), aktuell.y()))
        return;
    sichtbarMachen(aktuell);
    offen = true;
    editorZelle = aktuell;
    editorLaden();
    editorPlatzieren();
    eingabe->show();
    eingabe->setFocus(Qt::OtherFocusReason);
}

void StringGrid::editorLaden()
{
    laedt = true;
    const QString text = zelle(editorZelle.x(), editorZelle.y());
    eingabe->setText(text);
    eingabe->selectAll();
    laedt = false;
    emit editorGeladen(editorZelle.x(), editorZelle.y(), text);
}

void StringGrid::editorTextGeaendert(const QString &text)
{
    if (laedt || !offen || !gitterModell->textUebernehmen)
        return;
    const QPoint z = editorZelle;
    uebernimmt = true;
    gitterModell->textUebernehmen(z.x(), z.y(), text);
    uebernimmt = false;
    // A text the program wrote into the cell meanwhile reloads the editor.
    if (offen && editorZelle == z && eingabe->text() != zelle(z.x(), z.y()))
        editorLaden();
}

void StringGrid::editorSchliessen()
{
    if (!offen)
        return;
    const bool hatteFokus = eingabe->hasFocus();
    const QPoint z = editorZelle;
    const QString text = eingabe->text();
    offen = false;
    if (gitterModell->textUebernehmen) {
        uebernimmt = true;
        gitterModell->textUebernehmen(z.x(), z.y(), text);
        uebernimmt = false;
    }
    eingabe->hide();
    if (hatteFokus)
        setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void StringGrid::editorPlatzieren()
{
    if (!offen)
        return;
    const QRect r = zellRechteck(editorZelle.x(), editorZelle.y());
    if (r.isEmpty())
        eingabe->setGeometry(-1000, -1000, 10, 10);
    else
        eingabe->setGeometry(r);
}

bool StringGrid::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == eingabe && ereignis->type() == QEvent::KeyPress) {
        auto *taste = static_cast<QKeyEvent *>(ereignis);
        switch (taste->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            navigieren(taste);
            return true;
        case Qt::Key_Left:
            if (eingabe->cursorPosition() == 0 && !eingabe->hasSelectedText()) {
                navigieren(taste);
                return true;
            }
            return false;
        case Qt::Key_Right:
            if (eingabe->cursorPosition() == eingabe->text().size() && !eingabe->hasSelectedText()) {
                navigieren(taste);
                return true;
            }
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            editorSchliessen();
            return true;
        default:
            break;
        }
        const QString text = taste->text();
        if (tastenfilter && text.size() == 1 && text.at(0).isPrint()
            && !(taste->modifiers() & Qt::ControlModifier)) {
            QChar zeichen = text.at(0);
            tastenfilter(zeichen);
            if (zeichen != text.at(0)) {
                eingabe->insert(QString(zeichen));
                return true;
            }
        }
    }
    return QAbstractScrollArea::eventFilter(objekt, ereignis);
}

void StringGrid::fokusGewechselt(QWidget *alt, QWidget *neu)
{
    const bool warHier = alt && (alt == this || alt == eingabe);
    const bool istHier = neu && (neu == this || neu == eingabe);
    if (warHier != istHier)
        viewport()->update();
    // Only a move to another control of the same window leaves the grid; a
    // dialog or message box in front of it does not.
    if (!warHier || istHier || !neu || neu->window() != window())
        return;
    emit fokusVerloren();
    editorSchliessen();
}
