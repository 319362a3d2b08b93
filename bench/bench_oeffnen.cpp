// Measures what the user waits for when opening a 1 GiB file: the frame's
// load command with the file dialog answered, until the document's grids
// are painted; beside it, in the same run, the machine's limit for getting
// the file's bytes into fresh memory, and the time until the file's backup
// copy is complete and on disk. Five rounds, each a baseline and then a
// load, so that a machine that slows down or speeds up over the run touches
// both alike. Prints one "name: value" line per figure:
//
//   load_1GiB_s                 median of the loads (best, worst, spread =
//                               worst / best and each round beside it)
//   baseline_read_1GiB_s        median of one plain read into fresh memory
//   baseline_limit_1GiB_s       fastest of all reads: plain, into huge-page
//                               memory, and split across the processors
//   load_vs_limit, load_vs_limit_best   median and best load / the limit
//
//   bench_oeffnen          (takes no arguments; the size is fixed)

#include "backup/backupstore.h"
#include "basis/skriptplattform.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "benchhilfe.h"

#include <algorithm>
#include <latch>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 Groesse = qint64(1) << 30;
constexpr int Runden = 5;
constexpr qint64 Seite = qint64(2) << 20;   // a huge page
constexpr qint64 Anfrage = qint64(8) << 20; // bytes per read

// Reads [von, bis) of the file into 'ziel' + von; false when it ends early.
bool bereichLesen(int fd, char *ziel, qint64 von, qint64 bis)
{
    while (von < bis) {
        const ssize_t n = ::pread(fd, ziel + von, size_t(std::min(Anfrage, bis - von)), von);
        if (n <= 0)
            return false;
        von += n;
    }
    return true;
}

enum class Art { Einfach, Seiten, Verteilt };

int prozessoren()
{
    cpu_set_t menge;
    CPU_ZERO(&menge);
    if (::sched_getaffinity(0, sizeof menge, &menge) == 0)
        return std::max(1, CPU_COUNT(&menge));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

// One read of the whole file into memory just taken from the system: from
// malloc ('Einfach'), or a mapping marked for huge pages, read by one thread
// ('Seiten') or by one thread per processor, each its own contiguous range
// ('Verteilt'). Returns the seconds taken, or a negative value when the file
// could not be read.
double einmalLesen(const QString &pfad, Art art)
{
    QElapsedTimer uhr;
    uhr.start();
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char *speicher = nullptr;
    void *block = MAP_FAILED;
    if (art == Art::Einfach) {
        speicher = static_cast<char *>(std::malloc(size_t(Groesse)));
    } else {
        block = ::mmap(nullptr, size_t(Groesse + Seite), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (block != MAP_FAILED) {
            speicher = reinterpret_cast<char *>((reinterpret_cast<quintptr>(block) + Seite - 1) / Seite * Seite);
            ::madvise(speicher, size_t(Groesse), MADV_HUGEPAGE);
        }
    }
    bool ganz = speicher != nullptr;
    if (ganz && art == Art::Verteilt) {
        // The threads begin together: one started while others fault in
        // memory waits long for the memory map.
        const int leser = prozessoren();
        std::vector<std::thread> faeden;
        std::vector<char> ok(size_t(leser), 0);
        std::latch los(1);
        for (int i = 0; i < leser; ++i) {
            const qint64 von = Groesse / Seite * i / leser * Seite;
            const qint64 bis = i + 1 == leser ? Groesse : Groesse / Seite * (i + 1) / leser * Seite;
            faeden.emplace_back([&, i, von, bis] {
                los.wait();
                ok[size_t(i)] = bereichLesen(fd, speicher, von, bis);
            });
        }
        los.count_down();
        for (std::thread &t : faeden)
            t.join();
        ganz = std::all_of(ok.begin(), ok.end(), [](char x) { return x != 0; });
    } else if (ganz) {
        ganz = bereichLesen(fd, speicher, 0, Groesse);
    }
    ::close(fd);
    const double sekunden = uhr.nsecsElapsed() / 1e9;
    volatile char summe = speicher ? speicher[Groesse / 2] : 0;
    (void)summe;
    if (art == Art::Einfach)
        std::free(speicher);
    else if (block != MAP_FAILED)
        ::munmap(block, size_t(Groesse + Seite));
    return ganz ? sekunden : -1;
}

double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);

    QTemporaryDir tmp;
    programmordnerEinrichten(tmp.path());
    const QString pfad = tmp.path() + QStringLiteral("/gross.bin");
    if (!testdateiAnlegen(pfad, Groesse, 4711)) {
        std::fprintf(stderr, "cannot create the test file\n");
        return 1;
    }
    SkriptPlattform *skript = benchfensterAnlegen();

    std::vector<double> lesen, laden, sicherung;
    double grenze = 1e9;
    for (int runde = 0; runde < Runden; ++runde) {
        for (Art art : {Art::Einfach, Art::Seiten, Art::Verteilt}) {
            const double s = einmalLesen(pfad, art);
            if (s < 0) {
                std::fprintf(stderr, "cannot read the test file\n");
                return 1;
            }
            if (art == Art::Einfach)
                lesen.push_back(s);
            grenze = std::min(grenze, s);
        }

        skript->dateinamen.append(pfad);
        QElapsedTimer uhr;
        uhr.start();
        fenster().MDIForm1->Laden1Click();
        THauptfenster *d = fenster().MDIForm1->aktivesDokument();
        if (!d || d->speicher.zellen() != Groesse) {
            std::fprintf(stderr, "the file was not loaded completely\n");
            return 1;
        }
        d->StringGrid1->viewport()->repaint();
        d->StringGrid2->viewport()->repaint();
        laden.push_back(uhr.nsecsElapsed() / 1e9);
        // The backup copy is complete once it is on disk; the next round
        // begins after it, with the document and its memory gone.
        SicherungAbwarten(pfad);
        sicherung.push_back(uhr.nsecsElapsed() / 1e9);
        d->schliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    const double bester = *std::min_element(laden.begin(), laden.end());
    const double schlechtester = *std::max_element(laden.begin(), laden.end());
    messwert("load_1GiB_s", median(laden));
    messwert("load_1GiB_best_s", bester);
    messwert("load_1GiB_worst_s", schlechtester);
    messwert("load_1GiB_spread", schlechtester / bester);
    for (size_t i = 0; i < laden.size(); ++i)
        messwert(("load_1GiB_round" + QByteArray::number(qulonglong(i + 1)) + "_s").constData(), laden[i]);
    messwert("baseline_read_1GiB_s", median(lesen));
    messwert("load_vs_read", median(laden) / median(lesen));
    messwert("baseline_limit_1GiB_s", grenze);
    messwert("load_vs_limit", median(laden) / grenze);
    messwert("load_vs_limit_best", bester / grenze);
    messwert("backup_done_1GiB_s", median(sicherung));

    FensterFreigeben();
    return 0;
}
