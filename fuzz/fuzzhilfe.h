#pragma once
#include <QString>

#include <cstddef>
#include <cstdint>

class SkriptPlattform;

// What every fuzz target shares. A broken property ends the process with
// abort(), which libFuzzer reports like a crash and keeps the input for.

[[noreturn]] void eigenschaftVerletzt(const char *bedingung, const char *datei, int zeile);

#define PRUEFEN(bedingung)                                                                                   \
    do {                                                                                                     \
        if (!(bedingung))                                                                                    \
            eigenschaftVerletzt(#bedingung, __FILE__, __LINE__);                                             \
    } while (0)

// Takes bytes from the front of the input; zero once it is used up.
struct Leser {
    const uint8_t *daten;
    size_t rest;
    uint8_t byte()
    {
        if (rest == 0)
            return 0;
        --rest;
        return *daten++;
    }
};

// (fuzzumgebung.cpp, for the targets with windows) A program folder of its own (with BACKUP and an empty catalogue) and the
// scripted platform, for the whole run. The folder lies in memory where the
// machine offers /dev/shm, so that finishing a write costs no disk wait.
// Called once; returns the platform, whose record each input should check.
SkriptPlattform &fuzzumgebungAnlegen();

// Writes bytes to a file (replacing it); aborts when that fails.
void dateiSetzen(const QString &pfad, const char *daten, qint64 anzahl);
