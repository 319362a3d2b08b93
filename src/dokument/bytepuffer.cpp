/*
 * Holds a document's bytes in one anonymous memory mapping that is replaced by a larger one as the
 * document grows. The length counts the valid bytes, while the capacity is what fits before the
 * next move. Growing moves the bytes, so pointers from data() or platzAmEnde() hold only until
 * then.
 */
#include "dokument/bytepuffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <sys/mman.h>

namespace {
constexpr qint64 Seite = qint64(2) << 20; // huge page size on x86-64
}

Bytepuffer::~Bytepuffer()
{
    freigeben();
}

void Bytepuffer::freigeben()
{
    if (block)
        ::munmap(block, static_cast<size_t>(blockgroesse));
    block = nullptr;
    blockgroesse = 0;
    daten = nullptr;
    kapazitaet = 0;
}

void Bytepuffer::clear()
{
    freigeben();
    laenge = 0;
}

void Bytepuffer::reserve(qint64 gewuenscht)
{
    if (gewuenscht <= kapazitaet)
        return;
    // Whole huge pages, plus one page of slack to align the start.
    const qint64 neu = (gewuenscht + Seite - 1) / Seite * Seite;
    // For 3 MiB wanted, neu is 4 MiB and 6 MiB are mapped.
    const qint64 groesse = neu + Seite;
    void *m = ::mmap(nullptr, static_cast<size_t>(groesse), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                     -1, 0);
    // Thrown before any member changes, so the buffer keeps its old bytes.
    if (m == MAP_FAILED)
        throw std::bad_alloc();
    const quintptr roh = reinterpret_cast<quintptr>(m);
    // Rounds up to the next 2 MiB boundary: a mapping at 5 MiB starts its data at 6 MiB.
    char *ausgerichtet = reinterpret_cast<char *>((roh + Seite - 1) / Seite * Seite);
    ::madvise(ausgerichtet, static_cast<size_t>(neu), MADV_HUGEPAGE);
    if (laenge > 0)
        std::memcpy(ausgerichtet, daten, static_cast<size_t>(laenge));
    const qint64 alteLaenge = laenge;
    freigeben();
    block = m;
    blockgroesse = groesse;
    daten = ausgerichtet;
    kapazitaet = neu;
    laenge = alteLaenge;
}

char *Bytepuffer::platzAmEnde(qint64 anzahl)
{
    // Growing by at least half keeps repeated small appends from copying everything each time: a
    // full 4 MiB buffer goes to 6 MiB.
    if (laenge + anzahl > kapazitaet)
        reserve(qMax(laenge + anzahl, kapazitaet + kapazitaet / 2));
    return daten + laenge;
}

void Bytepuffer::append(const char *bytes, qint64 anzahl)
{
    if (anzahl <= 0)
        return;
    std::memcpy(platzAmEnde(anzahl), bytes, static_cast<size_t>(anzahl));
    laenge += anzahl;
}
