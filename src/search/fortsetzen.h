#pragma once
#include "dokument/gittergeometrie.h"

#include <cstdint>

// Where "Suche fortsetzen" (F8) searches from: the cell after the last
// position a search stored, in reading order (after column 32 the first
// column of the next row). Before any search (row 0) it is the first byte.
struct Suchbeginn {
    int32_t spalte = 1;
    int32_t zeile = 1;
};

constexpr Suchbeginn FortsetzenNach(int32_t gc, int32_t gr)
{
    if (gr == 0)
        return {1, 1};
    if (gc >= Gitter::Spalten)
        return {1, gr + 1};
    return {gc + 1, gr};
}
