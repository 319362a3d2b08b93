#include "dokument/einlesen.h"

#include "dokument/zellenspeicher.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <unistd.h>

namespace {
// Bytes asked for per read. Large enough that the system calls cost
// nothing beside the copy, small enough that messages run every few
// milliseconds from the page cache.
constexpr qint64 Blockgroesse = qint64(8) << 20;
// Room beyond the expected size, so that the probe for the file's end (or a
// file that grew meanwhile) does not move the bytes; also the block size
// for a file whose entry said nothing about its size.
constexpr qint64 Nachschlag = qint64(64) << 10;
} // namespace

Leseergebnis DateiEinlesen(int fd, qint64 groesse, Zellenspeicher &ziel, const Leserueckmeldung &rueckmeldung)
{
    const qint64 grenze = Zellenspeicher::groessteLaenge;
    const qint64 abstand = std::max<qint64>(20, rueckmeldung.abstand / 20 * 20);
    try {
        ziel.reservieren(std::min(groesse, grenze) + Nachschlag);
    } catch (const std::bad_alloc &) {
        return {Leseende::KeinSpeicher, 0};
    }
    qint64 naechsterBlick = 20; // the next pass that asks whether the status is due
    for (;;) {
        const qint64 bisher = ziel.zellen();
        const qint64 erwartet = groesse - bisher;
        qint64 platz = erwartet > 0 ? std::min(Blockgroesse, erwartet) : Nachschlag;
        // Never more than the largest file, whatever the entry said; one
        // byte beyond it tells that the file is too large.
        platz = std::min(platz, grenze + 1 - bisher);
        char *frei;
        try {
            frei = ziel.platzAmEnde(platz);
        } catch (const std::bad_alloc &) {
            return {Leseende::KeinSpeicher, 0};
        }
        const ssize_t gelesen = ::pread(fd, frei, static_cast<size_t>(platz), bisher);
        if (gelesen < 0) {
            if (errno == EINTR)
                continue;
            return {Leseende::Lesefehler, errno};
        }
        if (gelesen == 0)
            return {Leseende::Fertig, 0};
        // Keeping the first bytes only would let a save cut the file short.
        if (bisher + gelesen > grenze)
            return {Leseende::ZuGross, 0};
        const qint64 ende = bisher + gelesen;
        // The passes of this block: those that look at the status first
        // take the bytes before them, then show it if due.
        while (naechsterBlick <= ende) {
            const qint64 pass = naechsterBlick;
            naechsterBlick += abstand;
            if (!rueckmeldung.faellig())
                continue;
            ziel.angehaengt(pass - 1 - ziel.zellen());
            const Weiterlesen weiter = rueckmeldung.melden(pass);
            if (weiter == Weiterlesen::Verlassen)
                return {Leseende::Verlassen, 0};
            if (weiter == Weiterlesen::Anhalten) {
                ziel.angehaengt(1);
                return {Leseende::Angehalten, 0};
            }
        }
        ziel.angehaengt(ende - ziel.zellen());
    }
}
