#pragma once
#include "dokument/bytepuffer.h"
#include "dokument/gittergeometrie.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>

// The cells of one document: the hex grid (address column 0, byte columns
// 1..32, header row 0) and the ASCII grid (columns 0..31), addressed exactly
// as the grids are. The bytes are kept contiguously, one byte per byte; only
// the few cells whose text is not the canonical form of their byte (a digit
// being typed, a cell emptied inside the data, a text not yet checked) are
// kept in small maps beside them.
//
// Position p of a data cell is its byte's offset (see gittergeometrie.h for
// the grid coordinates). Cells at positions below zellen() have a stored text;
// all later cells are empty.
class Zellenspeicher
{
public:
    static constexpr int Spalten = Gitter::Spalten;

    // Largest document in bytes: offsets and addresses are 32-bit signed
    // numbers (2 GiB - 1). Loading reads no more than this and no cell past
    // it takes a text. Tests lower it.
    static qint64 groessteLaenge;

    // Told about every change, so views can repaint. May be absent.
    struct Beobachter {
        virtual ~Beobachter() = default;
        virtual void zelleGeaendert(qint64 position) = 0;
        virtual void adresseGeaendert(int zeile) = 0;
        virtual void zeilenzahlGeaendert(int alt, int neu) = 0;
    };
    void setBeobachter(Beobachter *b) { beobachter = b; }

    // Row count of both grids, header row included (at least 2).
    int zeilenzahl() const { return zeilen; }
    void setZeilenzahl(int neu);
    // Offset of the first byte of the last data row.
    int32_t felderzahl() const { return static_cast<int32_t>((qint64(zeilen) - 2) * Spalten); }
    // Appends one empty data row.
    void ZeileAnhaengen() { setZeilenzahl(zeilen + 1); }

    // Empties every cell; two rows; address of row 1 shown.
    void leeren();
    // A loaded empty file leaves the address cell of row 1 empty until the
    // first byte is read there.
    void setErsteAdresseLeer(bool leer);

    // Cell texts in grid coordinates. Row 0 is the header row.
    QString hexText(int spalte, int zeile) const;
    void setHexText(int spalte, int zeile, const QString &text);
    QString asciiText(int spalte, int zeile) const;
    void setAsciiText(int spalte, int zeile, const QString &text);

    // The same by position.
    QString hexTextAn(qint64 p) const;
    void setHexTextAn(qint64 p, const QString &text);
    QString asciiTextAn(qint64 p) const;
    void setAsciiTextAn(qint64 p, const QString &text);

    // Number of positions holding a stored cell text (one past the last one).
    qint64 zellen() const { return daten.size(); }
    // Position of the first empty hex cell: the end of the document as
    // saving sees it.
    qint64 dokumentEnde() const;
    // Byte value of the hex cell at p (HexWert of its text).
    uint8_t byteAn(qint64 p) const;
    // The bytes of the hex cells from 'von' on, 'anzahl' of them, each as
    // HexWert of its text.
    QByteArray bytes(qint64 von, qint64 anzahl) const;
    // Whether the hex cell at p holds the canonical two digits of its byte.
    bool kanonisch(qint64 p) const { return p < zellen() && hexAbweichung.find(p) == hexAbweichung.end(); }
    // Contiguous bytes (the canonical value of every position, or the last
    // one a non-canonical cell had), zellen() of them.
    const char *rohdaten() const { return daten.constData(); }
    // The hex cells whose text is not the canonical form of their byte, by
    // position. A text held here is never two upper-case hex digits.
    const std::map<qint64, QString> &abweichendeHexZellen() const { return hexAbweichung; }

    // Fast filling while loading: appends canonical cells. Only valid while
    // no non-canonical cell lies at or after the end.
    void reservieren(qint64 bytes) { daten.reserve(bytes); }
    void anhaengen(const char *bytes, qint64 anzahl);
    // Room for 'anzahl' cells to be read straight into, then counted.
    char *platzAmEnde(qint64 anzahl) { return daten.platzAmEnde(anzahl); }
    void angehaengt(qint64 anzahl) { daten.anhaengen(anzahl); }
    // Takes 'bytes' as the canonical cells of an empty store.
    void bytesUebernehmen(Bytepuffer &&bytes) { daten = std::move(bytes); }
    // Once every byte is in: the rows the cells need, with the empty row
    // after them, and an empty file's first address left empty.
    void geladen();
    // The document of these bytes in the shape loading leaves: what the
    // store held goes, the bytes become canonical cells, then geladen().
    void fuellen(const char *bytes, qint64 anzahl);
    void fuellen(const QByteArray &bytes) { fuellen(bytes.constData(), bytes.size()); }

private:
    void wachsenBis(qint64 p);
    void kuerzen();
    void meldeZelle(qint64 p) { if (beobachter) beobachter->zelleGeaendert(p); }

    Bytepuffer daten;
    std::map<qint64, QString> hexAbweichung;
    std::map<qint64, QString> asciiAbweichung;
    int zeilen = 2;
    bool ersteAdresseLeer = false;
    Beobachter *beobachter = nullptr;
};
