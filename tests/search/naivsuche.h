#pragma once
// The search as a plain sliding comparison of cell texts, position by
// position through the hex grid in reading order: the reference the fast
// search must agree with.

#include "dokument/zellenspeicher.h"
#include "search/suchkette.h"

struct NaivErgebnis {
    bool gefunden = false;
    bool untersucht = false; // whether any position was stored
    int gr = 0;
    int gc = 0;
};

inline NaivErgebnis naivSuchen(const Zellenspeicher &speicher, const tsuchkette &kette, int spalte, int zeile)
{
    NaivErgebnis e;
    const int n = kette.kettenlaenge;
    int c = spalte;
    int r = zeile;
    for (;;) {
        const int R = speicher.zeilenzahl();
        // Below the last row: the end.
        if (r >= R)
            return e;
        e.untersucht = true;
        e.gr = r;
        e.gc = c;
        // Read the n cells from here on; reaching the grid's last cell is
        // the end.
        tkette testkette;
        bool ende = false;
        int cc = c;
        int rr = r;
        for (int i = 0; i < n; ++i) {
            if (cc == Zellenspeicher::Spalten && rr == R - 1)
                ende = true;
            testkette[i] = speicher.hexText(cc, rr);
            if (++cc > Zellenspeicher::Spalten) {
                cc = 1;
                ++rr;
            }
        }
        if (ende)
            return e;
        bool gleich = true;
        for (int i = 0; i < n; ++i)
            if (testkette[i] != kette.eintrag[i])
                gleich = false;
        if (gleich) {
            e.gefunden = true;
            return e;
        }
        if (++c > Zellenspeicher::Spalten) {
            c = 1;
            ++r;
        }
    }
}
