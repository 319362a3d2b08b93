#include "dokument/bytepuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <sys/mman.h>

namespace {
constexpr qint64 Seite = qint64(2) << 20; // huge page size on x86-64
// From this capacity on the memory is a mapping of its own in huge pages;
// below it comes from the heap, which costs a small document (or a fuzz
// input) no mapping and no 2 MiB page to clear.
constexpr qint64 Grossgrenze = qint64(8) << 20;
} // namespace

Bytepuffer::~Bytepuffer()
{
    freigeben();
}

void Bytepuffer::freigeben()
{
    if (block)
        ::munmap(block, static_cast<size_t>(blockgroesse));
    else
        std::free(daten);
    block = nullptr;
    blockgroesse = 0;
    daten = nullptr;
    kapazitaet = 0;
}

void Bytepuffer::tauschen(Bytepuffer &andere) noexcept
{
    std::swap(daten, andere.daten);
    std::swap(laenge, andere.laenge);
    std::swap(kapazitaet, andere.kapazitaet);
    std::swap(block, andere.block);
    std::swap(blockgroesse, andere.blockgroesse);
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
    if (gewuenscht < Grossgrenze) {
        // Still on the heap: realloc keeps the bytes.
        void *m = std::realloc(daten, static_cast<size_t>(gewuenscht));
        if (!m)
            throw std::bad_alloc();
        daten = static_cast<char *>(m);
        kapazitaet = gewuenscht;
        return;
    }
    // Whole huge pages, plus one page of slack to align the start.
    const qint64 neu = (gewuenscht + Seite - 1) / Seite * Seite;
    const qint64 groesse = neu + Seite;
    void *m = ::mmap(nullptr, static_cast<size_t>(groesse), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                     -1, 0);
    if (m == MAP_FAILED)
        throw std::bad_alloc();
    const quintptr roh = reinterpret_cast<quintptr>(m);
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
