#pragma once
#include "dokument/zellenspeicher.h"

#include <QObject>
#include <functional>

// What one of the two grids shows of a document's cells, in grid
// coordinates: the hex grid has the address column 0 and byte columns 1..32,
// the ASCII grid columns 0..31; row 0 is the header row. Passes the store's
// change notices on to its grid.
class GitterModell : public QObject
{
    Q_OBJECT
public:
    enum class Art { Hex, Ascii };

    GitterModell(Art art, Zellenspeicher *speicher, QObject *eltern = nullptr);

    Art art() const { return gitterArt; }
    // Number of fixed columns at the left (the hex grid's address column).
    int spaltenVersatz() const { return gitterArt == Art::Hex ? 1 : 0; }
    int spaltenzahl() const { return Zellenspeicher::Spalten + spaltenVersatz(); }
    int zeilenzahl() const { return speicher->zeilenzahl(); }
    QString text(int spalte, int zeile) const;

    // In-place editing of the data cells (hex grid in edit mode).
    void setBearbeitbar(bool b) { bearbeitbar = b; }
    bool istBearbeitbar() const { return bearbeitbar && gitterArt == Art::Hex; }
    // Called with grid column and row whenever the cell editor hands its
    // text to the cell; the owner writes the cell and checks the entry.
    std::function<void(int spalte, int zeile, const QString &text)> textUebernehmen;

    // Change notices from the store.
    void zelleGeaendert(qint64 position);
    void adresseGeaendert(int zeile);
    void zeilenzahlGeaendert(int alt, int neu);
    // Everything changed (after a bulk load).
    void neuAufbauen();

signals:
    void zelleAktualisiert(int spalte, int zeile);
    void zeilenzahlAktualisiert();
    void allesAktualisiert();

private:
    Art gitterArt;
    Zellenspeicher *speicher;
    bool bearbeitbar = false;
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
