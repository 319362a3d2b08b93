#pragma once
#include <QtGlobal>

// Where a byte of a document sits in the grids, and back; every piece of
// code that turns an offset into a row and column or the other way goes
// through here.
//
// A document is laid out 32 bytes to a row. The hex grid shows the address
// in column 0 and the bytes in columns 1..32, the character grid the bytes
// in columns 0..31; in both, row 0 is the header, so the byte at offset p
// lies in row p / 32 + 1. Division truncates towards zero, so a negative
// offset (an address read as a negative number) gives a row of 0 or less
// and a column at or left of the first, which callers refuse.
namespace Gitter {

inline constexpr int Spalten = 32;

// Offset of the byte in hex column 'spalte' (1..32) of a row.
constexpr qint64 positionHex(int spalte, int zeile)
{
    return (qint64(zeile) - 1) * Spalten + (spalte - 1);
}
// Offset of the byte in character column 'spalte' (0..31) of a row.
constexpr qint64 positionZeichen(int spalte, int zeile)
{
    return (qint64(zeile) - 1) * Spalten + spalte;
}
// Offset of the first byte of a row: the address shown in its column 0.
constexpr qint64 zeilenAdresse(int zeile)
{
    return (qint64(zeile) - 1) * Spalten;
}

// The character column that shows the byte of a hex column, and the hex
// column of a character column: the character grid has no address column,
// so the same byte stands one column further left there.
constexpr int zeichenSpalte(int spalte)
{
    return spalte - 1;
}
constexpr int hexSpalte(int spalte)
{
    return spalte + 1;
}

// Row of the byte at offset p.
constexpr int zeileVon(qint64 p)
{
    return static_cast<int>(p / Spalten + 1);
}
// Its hex column (1..32) and character column (0..31).
constexpr int hexSpalteVon(qint64 p)
{
    return static_cast<int>(p % Spalten + 1);
}
constexpr int zeichenSpalteVon(qint64 p)
{
    return static_cast<int>(p % Spalten);
}

// Rows the grids need for 'zellen' stored cells: the header, every row
// holding a cell, and the empty row after them where typing extends the
// document.
constexpr int zeilenFuer(qint64 zellen)
{
    return static_cast<int>(zellen / Spalten + 2);
}

} // namespace Gitter
