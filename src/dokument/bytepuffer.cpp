#include "dokument/bytepuffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr qint64 Seite = qint64(2) << 20; // huge page size on x86-64
}

Bytepuffer::~Bytepuffer()
{
    freigeben();
}

void Bytepuffer::freigeben()
{
    vorlesenBeenden();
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
    vorlesenBeenden();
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
    vorlesenBeenden();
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

void Bytepuffer::vorlesen(int fd, qint64 anzahl)
{
    vorlesenBeenden();
    anzahl = std::min(anzahl, kapazitaet - laenge);
    if (!daten || anzahl <= 0)
        return;
    // The reader has a descriptor of its own, so it never reads through a
    // number the owner has closed and the system has given to another file.
    const int eigenes = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (eigenes < 0)
        return;
    char *ziel = daten + laenge;
    const qint64 anfang = laenge;
    leserHalt = false;
    leserEnde = anfang;
    leserZiel = anfang + anzahl;
    vorbelegtAb = leserZiel / Seite * Seite;
    leserFertig = false;
    auto arbeit = [this, fd = eigenes, ziel, anfang, anzahl] {
        // Blocks of a few megabytes: the owner sees the bytes soon after
        // they arrive and takes them while the rest is read.
        constexpr qint64 Blockgroesse = qint64(4) << 20;
        qint64 gelesen = 0;
        while (gelesen < anzahl && !leserHalt.load(std::memory_order_relaxed)) {
            const ssize_t n = ::pread(fd, ziel + gelesen,
                                      static_cast<size_t>(std::min(Blockgroesse, anzahl - gelesen)), gelesen);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            gelesen += n;
            std::lock_guard<std::mutex> sperre(leserSperre);
            leserEnde = anfang + gelesen;
            leserSignal.notify_all();
        }
        ::close(fd);
        std::lock_guard<std::mutex> sperre(leserSperre);
        leserFertig = true;
        leserSignal.notify_all();
    };
    try {
        leser = std::thread(arbeit);
    } catch (const std::system_error &) {
        ::close(eigenes);
        leserFertig = true; // no thread: the owner reads everything itself
    }
}

qint64 Bytepuffer::vorgelesen()
{
    std::lock_guard<std::mutex> sperre(leserSperre);
    return leserEnde;
}

bool Bytepuffer::hintenVorbelegen(qint64 anzahl)
{
#ifdef MADV_POPULATE_WRITE
    if (!leser.joinable())
        return false;
    qint64 gelesen;
    {
        std::lock_guard<std::mutex> sperre(leserSperre);
        if (leserFertig)
            return false;
        gelesen = leserEnde;
    }
    // Whole huge pages, and none within a block of where the reader is.
    const qint64 grenze = (gelesen + (qint64(8) << 20) + Seite - 1) / Seite * Seite;
    const qint64 von = std::max(grenze, (vorbelegtAb - anzahl) / Seite * Seite);
    if (von >= vorbelegtAb)
        return false;
    // Mapping changes no byte, so the reader may meet these pages any time.
    if (::madvise(daten + von, static_cast<size_t>(vorbelegtAb - von), MADV_POPULATE_WRITE) != 0) {
        vorbelegtAb = 0; // not to be had here: the reader does it all
        return false;
    }
    vorbelegtAb = von;
    return true;
#else
    Q_UNUSED(anzahl);
    return false;
#endif
}

qint64 Bytepuffer::vorgelesenNach(qint64 bisher)
{
    std::unique_lock<std::mutex> sperre(leserSperre);
    leserSignal.wait(sperre, [&] { return leserEnde > bisher || leserFertig; });
    return leserEnde;
}

void Bytepuffer::vorlesenBeenden()
{
    if (!leser.joinable())
        return;
    leserHalt = true;
    leser.join();
}
