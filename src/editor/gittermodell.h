#pragma once
#include "editor/zellenspeicher.h"

#include <QAbstractTableModel>
#include <functional>

// Thin table model over a document's cells for one of the two grids. Model
// row i is grid row i + 1 (row 0 is the header); model column j is hex
// column j + 1 or ASCII column j. The address column is the vertical header
// of the hex grid.
class GitterModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Art { Hex, Ascii };

    GitterModell(Art art, Zellenspeicher *speicher, QObject *eltern = nullptr);

    Art art() const { return gitterArt; }
    int spaltenVersatz() const { return gitterArt == Art::Hex ? 1 : 0; }

    int rowCount(const QModelIndex &eltern = QModelIndex()) const override;
    int columnCount(const QModelIndex &eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int rolle) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &wert, int rolle) override;

    // In-place editing of the data cells (hex grid in edit mode).
    void setBearbeitbar(bool b) { bearbeitbar = b; }
    bool istBearbeitbar() const { return bearbeitbar; }
    // Called with grid column and row when the cell editor hands over text.
    std::function<void(int spalte, int zeile, const QString &text)> textUebernehmen;

    // Change notifications from the store.
    void zelleGeaendert(qint64 position);
    void adresseGeaendert(int zeile);
    void zeilenzahlGeaendert(int alt, int neu);
    // Everything changed (after a bulk load).
    void neuAufbauen();

private:
    Art gitterArt;
    Zellenspeicher *speicher;
    bool bearbeitbar = false;
    int gemeldeteZeilen = 0;
};

// Connects a store to the models of its two grids.
class SpeicherBeobachter : public Zellenspeicher::Beobachter
{
public:
    SpeicherBeobachter(GitterModell *hex, GitterModell *ascii) : hex(hex), ascii(ascii) {}
    void zelleGeaendert(qint64 position) override;
    void adresseGeaendert(int zeile) override;
    void zeilenzahlGeaendert(int alt, int neu) override;

private:
    GitterModell *hex;
    GitterModell *ascii;
};
