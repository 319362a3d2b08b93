#pragma once
#include "search/suchkette.h"

#include <cstdint>

class Zellenspeicher;

// Search and replace over the hex cells of a document, in reading order:
// columns 1..32 of a row, then column 1 of the next row. A position is a hex
// grid cell (spalte 1..32, zeile 1..).
//
// The search compares cell texts exactly: an entry "41" matches only a cell
// holding "41", a one-digit entry "7" only a cell holding "7", and the empty
// cells after the data match nothing. A window of cells that would reach the
// last cell of the grid (column 32 of its last row) ends the search.

struct Suchergebnis {
    bool gefunden = false;
    // Whether any position was examined. Only then do spalte and zeile hold
    // a position: the hit, or after "not found" the last position examined.
    bool untersucht = false;
    int32_t spalte = 0;
    int32_t zeile = 0;
};

// Searches for 'kette' from (spalte, zeile) on; 1 <= spalte <= 32,
// zeile >= 1. An empty chain is a hit at the start position (the document
// window never searches with one: for the user it finds nothing). Candidates are
// found with a byte search over the store's bytes and then checked against
// the few cells whose text is not the canonical form of their byte.
Suchergebnis Suchen(const Zellenspeicher &speicher, const tsuchkette &kette, int32_t spalte, int32_t zeile);

// Writes the entries of 'ersatz' into the hex cells from (spalte, zeile) on
// in reading order, each unchanged, and into the ASCII cell beside each the
// view character of the entry's byte.
void Ersetzen(Zellenspeicher &speicher, const tsuchkette &ersatz, int32_t spalte, int32_t zeile);
