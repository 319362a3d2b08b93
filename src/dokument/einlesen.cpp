#include "dokument/einlesen.h"

#include "dokument/bytepuffer.h"
#include "dokument/zellenspeicher.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <sched.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
// Bytes asked for per read. Large enough that the system calls cost
// nothing beside the copy, small enough that messages run every few
// milliseconds from the page cache.
constexpr qint64 Blockgroesse = qint64(8) << 20;
// Room beyond the expected size, so that the probe for the file's end (or a
// file that grew meanwhile) does not move the bytes; also the block size
// for a file whose entry said nothing about its size.
constexpr qint64 Nachschlag = qint64(64) << 10;
// What one reader takes at a time when several read side by side: one huge
// page, so that no two readers fault in the same page, and small enough
// that the bytes from the start on are complete soon after they were read.
constexpr qint64 Stueck = qint64(2) << 20;

// The processors this process may run on.
int verfuegbareProzessoren()
{
    cpu_set_t menge;
    CPU_ZERO(&menge);
    if (::sched_getaffinity(0, sizeof menge, &menge) == 0)
        return std::max(1, CPU_COUNT(&menge));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// Readers for a large file. On a machine with a few processors to spare one
// is left to the calling thread, which shows the status and lets messages
// run while the others read; with few processors it mostly waits.
int leserZahl()
{
    const int prozessoren = verfuegbareProzessoren();
    return prozessoren > 4 ? prozessoren - 1 : prozessoren;
}

// How the read of one piece ended.
struct Stueckstand {
    std::atomic<bool> fertig{false};
    qint64 gelesen = 0; // bytes from the piece's start; fewer: the file ended there
    int fehler = 0;     // the error number of a read that failed
};

// Several readers filling one buffer, each piece by the reader that took it.
// Pieces are taken in order, so the bytes complete from the start on trail
// what was read by about one piece per reader.
class Verteilung
{
public:
    Verteilung(int fd, char *ziel, qint64 laenge)
        : fd(fd), ziel(ziel), laenge(laenge), anzahl((laenge + Stueck - 1) / Stueck),
          staende(new Stueckstand[static_cast<size_t>(anzahl)])
    {
    }
    ~Verteilung() { anhalten(); }

    // Starts up to 'leser' readers; returns how many run.
    int starten(int leser)
    {
        leser = int(std::min<qint64>(leser, anzahl));
        try {
            faeden.reserve(static_cast<size_t>(leser));
            for (int i = 0; i < leser; ++i)
                faeden.emplace_back([this] { lesen(); });
        } catch (const std::exception &) {
            // The system gave no more threads: those running read it all.
        }
        losLassen();
        return int(faeden.size());
    }

    // No reader takes another piece; returns once all have stopped.
    void anhalten()
    {
        halt.store(true, std::memory_order_relaxed);
        losLassen();
        for (std::thread &t : faeden)
            t.join();
        faeden.clear();
    }

    qint64 stuecke() const { return anzahl; }
    // Waits until piece i is read, then tells how.
    const Stueckstand &abwarten(qint64 i)
    {
        Stueckstand &s = staende[static_cast<size_t>(i)];
        if (!s.fertig.load(std::memory_order_acquire)) {
            std::unique_lock<std::mutex> sperre(mutex);
            gemeldet.wait(sperre, [&s] { return s.fertig.load(std::memory_order_acquire); });
        }
        return s;
    }
    qint64 stueckLaenge(qint64 i) const { return std::min(Stueck, laenge - i * Stueck); }

private:
    // The readers begin together, once all are there: a thread started
    // while others already fault in memory waits long for the process's
    // memory map, and would start late.
    void losLassen()
    {
        {
            std::lock_guard<std::mutex> sperre(mutex);
            los = true;
        }
        losGehts.notify_all();
    }

    void lesen()
    {
        {
            std::unique_lock<std::mutex> sperre(mutex);
            losGehts.wait(sperre, [this] { return los; });
        }
        while (!halt.load(std::memory_order_relaxed)) {
            const qint64 i = naechstes.fetch_add(1, std::memory_order_relaxed);
            if (i >= anzahl)
                return;
            Stueckstand &s = staende[static_cast<size_t>(i)];
            const qint64 von = i * Stueck;
            const qint64 bis = von + stueckLaenge(i);
            qint64 pos = von;
            while (pos < bis && !halt.load(std::memory_order_relaxed)) {
                const ssize_t n = ::pread(fd, ziel + pos, static_cast<size_t>(bis - pos), pos);
                if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    s.fehler = errno;
                    break;
                }
                if (n == 0)
                    break;
                pos += n;
            }
            s.gelesen = pos - von;
            {
                std::lock_guard<std::mutex> sperre(mutex);
                s.fertig.store(true, std::memory_order_release);
            }
            gemeldet.notify_all();
        }
    }

    const int fd;
    char *const ziel;
    const qint64 laenge;
    const qint64 anzahl;
    std::unique_ptr<Stueckstand[]> staende;
    std::atomic<qint64> naechstes{0};
    std::atomic<bool> halt{false};
    std::mutex mutex;
    std::condition_variable gemeldet;
    std::condition_variable losGehts;
    bool los = false; // guarded by 'mutex'
    std::vector<std::thread> faeden;
};

// Asks about the passes up to 'vorhanden' bytes (those that can take their
// byte), showing the status where it is due, or at the next pass when
// 'erzwingen' is set. 'zellenSetzen' makes the bytes before a pass the
// stored ones first. Returns Weiterlesen::Ja to go on, or what the caller
// asked, with 'pass' the pass that asked it.
template <class ZellenSetzen>
Weiterlesen paesseBis(qint64 vorhanden, qint64 &naechsterBlick, qint64 abstand, const Leserueckmeldung &rueckmeldung,
                      ZellenSetzen zellenSetzen, qint64 &pass, bool &erzwingen)
{
    while (naechsterBlick <= vorhanden) {
        pass = naechsterBlick;
        naechsterBlick += abstand;
        if (!erzwingen && !rueckmeldung.faellig())
            continue;
        erzwingen = false;
        zellenSetzen(pass - 1);
        const Weiterlesen weiter = rueckmeldung.melden(pass);
        if (weiter != Weiterlesen::Ja)
            return weiter;
    }
    return Weiterlesen::Ja;
}

// The bytes from offset 0 up to 'laenge' (the entry's size), read by
// several readers into a buffer of this function's own: the caller may go
// away with the store while the bytes arrive. The store takes the bytes
// complete from the start on when the readers are done; a stop keeps those
// before the pass that asked for it and its byte. 'ergebnis' tells how the
// read ended if it ended here (returns true), otherwise the rest of the
// file is read on from the store's end.
bool nebeneinanderLesen(int fd, qint64 laenge, int leser, Zellenspeicher &ziel, qint64 &naechsterBlick,
                        qint64 abstand, const Leserueckmeldung &rueckmeldung, Leseergebnis &ergebnis)
{
    Bytepuffer puffer;
    std::unique_ptr<Verteilung> verteilt;
    try {
        puffer.reserve(laenge + Nachschlag);
        verteilt = std::make_unique<Verteilung>(fd, puffer.platzAmEnde(laenge), laenge);
    } catch (const std::bad_alloc &) {
        ergebnis = {Leseende::KeinSpeicher, 0};
        return true;
    }
    Verteilung &verteilung = *verteilt;
    // A stop asked for before the first byte is seen at the first status
    // pass, which then shows the status whether due or not.
    bool erzwingen = false;
    if (rueckmeldung.vorDemLesen) {
        const Weiterlesen weiter = rueckmeldung.vorDemLesen();
        if (weiter == Weiterlesen::Verlassen) {
            ergebnis = {Leseende::Verlassen, 0};
            return true;
        }
        erzwingen = weiter == Weiterlesen::Anhalten;
    }
    if (verteilung.starten(leser) == 0) {
        // No reader could start: the caller reads alone, into the store.
        verteilt.reset();
        puffer.clear();
        try {
            ziel.reservieren(laenge + Nachschlag);
        } catch (const std::bad_alloc &) {
            ergebnis = {Leseende::KeinSpeicher, 0};
            return true;
        }
        return false;
    }
    qint64 vorhanden = 0; // bytes complete from the start on
    int fehler = 0;
    for (qint64 i = 0; i < verteilung.stuecke(); ++i) {
        const Stueckstand &s = verteilung.abwarten(i);
        vorhanden += s.gelesen;
        qint64 pass = 0;
        // The store is empty until the end; the caller sees no bytes while
        // the status is shown.
        const Weiterlesen weiter = paesseBis(vorhanden, naechsterBlick, abstand, rueckmeldung, [](qint64) {}, pass, erzwingen);
        if (weiter == Weiterlesen::Verlassen) {
            ergebnis = {Leseende::Verlassen, 0};
            return true;
        }
        if (weiter == Weiterlesen::Anhalten) {
            verteilung.anhalten();
            puffer.anhaengen(pass);
            ziel.bytesUebernehmen(std::move(puffer));
            ergebnis = {Leseende::Angehalten, 0};
            return true;
        }
        if (s.fehler != 0) {
            fehler = s.fehler;
            break;
        }
        if (s.gelesen < verteilung.stueckLaenge(i))
            break; // the file ends before its entry said
    }
    verteilung.anhalten();
    puffer.anhaengen(vorhanden);
    ziel.bytesUebernehmen(std::move(puffer));
    if (fehler != 0) {
        ergebnis = {Leseende::Lesefehler, fehler};
        return true;
    }
    return false;
}
} // namespace

Leseergebnis DateiEinlesen(int fd, qint64 groesse, Zellenspeicher &ziel, const Leserueckmeldung &rueckmeldung)
{
    const qint64 grenze = Zellenspeicher::groessteLaenge;
    const qint64 abstand = std::max<qint64>(20, rueckmeldung.abstand / 20 * 20);
    qint64 naechsterBlick = 20; // the next pass that asks whether the status is due

    // Up to the size the entry gave, side by side where that pays.
    const qint64 erwartet = std::min(groesse, grenze);
    const int leser = rueckmeldung.leser > 0 ? rueckmeldung.leser : leserZahl();
    if (leser > 1 && erwartet >= 2 * Stueck) {
        Leseergebnis ergebnis;
        if (nebeneinanderLesen(fd, erwartet, leser, ziel, naechsterBlick, abstand, rueckmeldung, ergebnis))
            return ergebnis;
    } else {
        try {
            ziel.reservieren(erwartet + Nachschlag);
        } catch (const std::bad_alloc &) {
            return {Leseende::KeinSpeicher, 0};
        }
    }

    // The rest (all of a small file) in one thread, in blocks.
    for (;;) {
        const qint64 bisher = ziel.zellen();
        const qint64 offen = groesse - bisher;
        qint64 platz = offen > 0 ? std::min(Blockgroesse, offen) : Nachschlag;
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
        qint64 pass = 0;
        bool erzwingen = false;
        const Weiterlesen weiter = paesseBis(
            ende, naechsterBlick, abstand, rueckmeldung, [&ziel](qint64 n) { ziel.angehaengt(n - ziel.zellen()); },
            pass, erzwingen);
        if (weiter == Weiterlesen::Verlassen)
            return {Leseende::Verlassen, 0};
        if (weiter == Weiterlesen::Anhalten) {
            ziel.angehaengt(1);
            return {Leseende::Angehalten, 0};
        }
        ziel.angehaengt(ende - ziel.zellen());
    }
}
