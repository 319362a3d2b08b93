#pragma once
#include <QString>

#include <cstdint>

class Zellenspeicher;

// The address typed into the go-to dialog and the cell it leads to, without
// windows.

// Outcome of checking the address text.
struct AdressPruefung {
    enum class Art {
        Leer,            // nothing to convert
        Gut,             // every character read; col and row hold the address
        FalschesZeichen, // a character that is not allowed: the field is emptied
        KeinInteger,     // no digit yet, or the value does not fit into 32 bits
    };
    Art art = Art::Leer;
    // Whether col and row were converted (the last good conversion before
    // the text ended or failed).
    bool umgerechnet = false;
    int32_t col = 0; // address mod 32 + 1
    int32_t row = 0; // address div 32, the data row counted from 0
    // Error text for FalschesZeichen and KeinInteger.
    QString meldung;
};

// Reads the address as the dialog does while it is typed: "$", "x" and "X"
// are skipped wherever they stand, the digits may be of either case, and the
// value is converted as a 32-bit signed number after every character, so
// 80000000 to FFFFFFFF come out as negative addresses.
AdressPruefung AdressePruefen(const QString &text);

// Address of the document's last byte, found from the last row that holds
// data; -1 for a document without bytes.
qint64 LetzteAdresse(const Zellenspeicher &speicher);

// Whether (col, row) names a byte cell of a hex grid with this row count
// (header row included): column 1 to 32, grid row row + 1 inside the grid.
// Negative addresses never do.
bool ZielImGitter(int32_t col, int32_t row, int zeilenzahl);

// Message for an address whose cell lies outside the grid.
QString GitterFehlerText();
