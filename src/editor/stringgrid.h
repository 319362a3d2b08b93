#pragma once
#include "dokument/bereichsmenge.h"
#include "editor/gittermodell.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPoint>
#include <functional>

class QLineEdit;

// Rectangular cell selection in grid coordinates.
struct Auswahl {
    int links = 0, oben = 0, rechts = 0, unten = 0;
    bool operator==(const Auswahl &) const = default;
};

// Kinds of marked cells. Each kind is a set of offset ranges that a grid
// draws in a text colour of its own; where a cell is in both, the later
// kind wins.
enum class Markierung { Geaendert, Verglichen };
constexpr int Markierungsarten = 2;

// The text colour of a marked cell: a colour of the kind's own hue (red for
// changed cells, blue for compared ones, others where those would not
// read), as far from the background as it can be and plainly different from
// the normal text colour (and a compared cell's from a changed one's).
QColor Markierungsfarbe(Markierung art, const QColor &hintergrund, const QColor &schrift);

// Contrast of two colours, 1 (the same brightness) to 21 (black on white).
double Farbkontrast(const QColor &a, const QColor &b);

// A grid of text cells with a fixed header row (row 0) and, for the hex grid,
// a fixed address column (column 0), spoken to in grid coordinates. It paints
// only the visible cells and keeps nothing per row, so documents of any
// length scroll at once. Rows have one height; a row takes one pixel more
// when grid lines are drawn.
//
// The data cells can be edited in place when the model allows it: typing a
// character or Backspace opens a one-line editor over the current cell with
// the cell's text selected; every change of the editor's text is handed to
// the model (textUebernehmen); a text the program writes into that cell
// reloads the editor. The editor closes when the current cell moves or the
// focus leaves the grid for another control of the window.
class StringGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    StringGrid(GitterModell *modell, QWidget *eltern = nullptr);

    GitterModell *modell() const { return gitterModell; }
    int versatz() const { return gitterModell->spaltenVersatz(); }

    // Cells and shape.
    QString zelle(int spalte, int zeile) const { return gitterModell->text(spalte, zeile); }
    int zeilenzahl() const { return gitterModell->zeilenzahl(); }
    int spaltenzahl() const { return gitterModell->spaltenzahl(); }

    // Current cell.
    int spalte() const { return aktuell.x(); }
    int zeile() const { return aktuell.y(); }
    // Moves the current cell (the cell being left is reported first).
    void setAktuelleZelle(int spalte, int zeile);

    // Selection (a single current cell is a block of one cell). Setting it
    // makes its bottom-right cell the current one without reporting a move.
    Auswahl auswahl() const;
    void setAuswahl(const Auswahl &a);
    void setBereichsauswahl(bool erlaubt);
    bool bereichsauswahl() const { return bereich; }

    // First visible data row.
    int obersteZeile() const;
    void setObersteZeile(int zeile);
    // Data rows that fit completely.
    int sichtbareZeilen() const;

    // Sizes: a column's width and the row height, each without the grid line.
    void setSpaltenbreite(int spalte, int breite);
    int spaltenbreite(int spalte) const;
    void setStandardZeilenhoehe(int hoehe);
    int standardZeilenhoehe() const { return zeilenhoehe; }
    // Distance from one row to the next (height plus grid line).
    int zeilenabstand() const { return zeilenhoehe + linie(); }
    void setSchrift(const QFont &schrift);
    void setGitterlinien(bool an);
    bool gitterlinien() const { return linien; }
    // Rectangle of a cell in the viewport (empty when not visible).
    QRect zellRechteck(int spalte, int zeile) const;
    // Cell under a viewport point, or (-1, -1).
    QPoint zelleBei(const QPoint &punkt) const;

    // Colours of the data cells.
    void setFarben(const QColor &hintergrund, const QColor &schrift);
    QColor hintergrund() const { return zellHintergrund; }
    QColor schriftfarbe() const { return zellSchrift; }

    // Marked cells: the data cells whose byte offsets lie in 'menge' are
    // drawn in the colour of 'art' (Markierungsfarbe for this grid's
    // colours). The set is read at every paint and stays the owner's; after
    // changing it the owner repaints (viewport()->update()). nullptr takes
    // the marks away. The header, the address column and a selected cell
    // keep their look.
    void setMarkierung(Markierung art, const Bereichsmenge *menge);
    const Bereichsmenge *markierung(Markierung art) const { return markierungen[static_cast<int>(art)]; }
    QColor markierungsfarbe(Markierung art) const { return markierungsfarben[static_cast<int>(art)]; }
    // The colour the text of data cell (spalte, zeile) is drawn in when it
    // is not selected: a mark's colour or the normal text colour.
    QColor textfarbe(int spalte, int zeile) const;

    // In-place editor.
    bool editorOffen() const { return offen; }
    QLineEdit *editor() const { return eingabe; }
    // Opens the editor on the current cell if editing is allowed.
    void editorOeffnen();
    // Hands the editor's text to the cell once more and closes it.
    void editorSchliessen();

    // Sees every typed character before it takes effect and may change it.
    std::function<void(QChar &zeichen)> tastenfilter;

signals:
    void obenLinksGeaendert();
    void mausBewegt();
    // The current cell is about to move away from (spalte, zeile).
    void zelleVerlassen(int spalte, int zeile);
    // The focus left the grid for another control of the window.
    void fokusVerloren();
    // The editor loaded the text of a cell.
    void editorGeladen(int spalte, int zeile, const QString &text);

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    void mouseMoveEvent(QMouseEvent *ereignis) override;
    void mouseReleaseEvent(QMouseEvent *ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent *ereignis) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    int linie() const { return linien ? 1 : 0; }
    int festeBreite() const;
    int spaltenX(int spalte) const; // left edge in the viewport
    int zeilenY(int zeile) const;   // top edge in the viewport
    bool istDatenzelle(int spalte, int zeile) const;
    QPoint begrenzt(QPoint zelle) const;
    void bewegen(QPoint ziel, bool ankerMitnehmen, bool melden = true);
    void sichtbarMachen(QPoint zelle);
    void leistenAnpassen();
    void zelleNeuZeichnen(int spalte, int zeile);
    void zeichneZelle(QPainter &maler, int spalte, int zeile, const QRect &r);
    bool navigieren(QKeyEvent *ereignis);
    void zeichenEingeben(QChar zeichen);
    void editorLaden();
    void editorTextGeaendert(const QString &text);
    void editorPlatzieren();
    void fokusGewechselt(QWidget *alt, QWidget *neu);
    void zeilenzahlAktualisiert();

    GitterModell *gitterModell;
    QList<int> breiten;
    int zeilenhoehe = 20;
    bool linien = false;
    bool bereich = true;
    QColor zellHintergrund = Qt::white;
    QColor zellSchrift = Qt::black;
    const Bereichsmenge *markierungen[Markierungsarten] = {};
    QColor markierungsfarben[Markierungsarten];
    QPoint aktuell{0, 1};
    QPoint anker{0, 1};
    bool ziehen = false;

    QLineEdit *eingabe;
    bool offen = false;
    QPoint editorZelle;
    bool laedt = false;
    bool uebernimmt = false;
};
