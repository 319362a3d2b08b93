#pragma once
#include "editor/gittermodell.h"

#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>

// Rectangular cell selection in grid coordinates.
struct Auswahl {
    int links = 0, oben = 0, rechts = 0, unten = 0;
    bool operator==(const Auswahl &) const = default;
};

// A grid of text cells over a GitterModell, spoken to in grid coordinates
// (hex columns 1..32 with the address column 0, ASCII columns 0..31, header
// row 0, data rows from 1). Header row and address column are the fixed
// headers of the table.
class StringGrid : public QTableView
{
    Q_OBJECT
public:
    StringGrid(GitterModell *modell, QWidget *eltern = nullptr);

    GitterModell *modell() const { return gitterModell; }
    int versatz() const { return gitterModell->spaltenVersatz(); }

    // Cells and shape.
    QString zelle(int spalte, int zeile) const;
    int zeilenzahl() const { return gitterModell->rowCount() + 1; }

    // Current cell.
    int spalte() const;
    int zeile() const;
    void setAktuelleZelle(int spalte, int zeile);

    // Selection (a single current cell is a block of one cell).
    Auswahl auswahl() const;
    void setAuswahl(const Auswahl &a);
    void setBereichsauswahl(bool erlaubt);
    bool bereichsauswahl() const { return selectionMode() == QAbstractItemView::ContiguousSelection; }

    // First visible data row.
    int obersteZeile() const;
    void setObersteZeile(int zeile);

    // Sizes in the grid's own terms: a column's width and the row height
    // without the one-pixel grid line, which the hex grid draws in addition.
    void setSpaltenbreite(int spalte, int breite);
    int spaltenbreite(int spalte) const;
    void setStandardZeilenhoehe(int hoehe);
    int standardZeilenhoehe() const;
    void setSchrift(const QFont &schrift);

    // Colours of the data cells.
    void setFarben(const QColor &hintergrund, const QColor &schrift);
    QColor hintergrund() const { return zellHintergrund; }
    QColor schriftfarbe() const { return zellSchrift; }

signals:
    void obenLinksGeaendert();
    void mausBewegt();
    // The current cell is about to move from (spalte, zeile).
    void zelleVerlassen(int spalte, int zeile);
    void fokusVerloren();

protected:
    void mouseMoveEvent(QMouseEvent *ereignis) override;
    void currentChanged(const QModelIndex &aktuell, const QModelIndex &vorher) override;
    void focusOutEvent(QFocusEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    int linie() const { return showGrid() ? 1 : 0; }

    GitterModell *gitterModell;
    QColor zellHintergrund = Qt::white;
    QColor zellSchrift = Qt::black;
    int zeilenhoehe = 20;
};

// Paints data cells: the focused cell and unselected cells in the grid's
// colours with the text at the top-left corner, clipped; the other selected
// cells keep the standard highlight.
class ZellenDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ZellenDelegate(StringGrid *gitter);
    void paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    StringGrid *gitter;
};
