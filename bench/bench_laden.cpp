// Measures loading and scrolling of a large file against copying and reading
// the same file in the same run. Prints one "name: value" line per figure.
//
//   bench_laden [MiB] [pause in seconds]     (defaults 256 and 5)
//
// The load is measured twice: right after the baseline, and once more after
// the first document was closed and the program sat idle for the pause. On
// a virtual machine memory that lay idle is given back to the host and is
// slow to touch again; nothing here warms it before the second load.

#include "backup/backupstore.h"
#include "basis/programmordner.h"
#include "basis/skriptplattform.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "benchhilfe.h"

#include <cstdio>
#include <sys/resource.h>

namespace {

// Copy to another folder, then read the copy once in blocks. Returns the
// seconds taken, or a negative value when the copy could not be made or
// read whole.
double kopierenUndLesen(const QString &quelle, const QString &ziel, qint64 groesse)
{
    QElapsedTimer uhr;
    uhr.start();
    QFile::remove(ziel);
    if (!QFile::copy(quelle, ziel))
        return -1;
    QFile f(ziel);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QByteArray block(1 << 20, '\0');
    volatile char summe = 0;
    qint64 gelesen = 0;
    while (qint64 n = f.read(block.data(), block.size())) {
        if (n < 0)
            return -1;
        gelesen += n;
        summe = summe + block[0];
    }
    const double sekunden = uhr.nsecsElapsed() / 1e9;
    return gelesen == groesse ? sekunden : -1;
}

// Loads the file through the frame's command until its grids are painted.
// Returns the seconds taken, or a negative value when the load failed.
double laden(SkriptPlattform *skript, const QString &pfad, qint64 groesse, THauptfenster **dokument)
{
    skript->dateinamen.append(pfad);
    QElapsedTimer uhr;
    uhr.start();
    fenster().MDIForm1->Laden1Click();
    THauptfenster *d = fenster().MDIForm1->aktivesDokument();
    if (!d || d->speicher.zellen() != groesse)
        return -1;
    d->StringGrid1->viewport()->repaint();
    d->StringGrid2->viewport()->repaint();
    *dokument = d;
    return uhr.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 256;
    const qint64 groesse = mib << 20;
    const unsigned long pause = argc > 2 ? QByteArray(argv[2]).toULong() : 5;

    QTemporaryDir tmp;
    programmordnerEinrichten(tmp.path());
    QDir(tmp.path()).mkpath(QStringLiteral("kopie"));
    const QString pfad = tmp.path() + QStringLiteral("/gross.bin");
    if (!testdateiAnlegen(pfad, groesse, 12345)) {
        std::fprintf(stderr, "cannot create the test file\n");
        return 1;
    }
    SkriptPlattform *skript = benchfensterAnlegen();

    const double basis = kopierenUndLesen(pfad, tmp.path() + QStringLiteral("/kopie/gross.bin"), groesse);
    QFile::remove(tmp.path() + QStringLiteral("/kopie/gross.bin"));
    if (basis < 0) {
        std::fprintf(stderr, "cannot copy and read the test file\n");
        return 1;
    }

    const qint64 rssVorher = spitzeRssBytes();
    THauptfenster *d = nullptr;
    QElapsedTimer bisGesichert;
    bisGesichert.start();
    const double ladezeit = laden(skript, pfad, groesse, &d);
    if (ladezeit < 0) {
        std::fprintf(stderr, "the file was not loaded completely\n");
        return 1;
    }
    const qint64 rssNachher = spitzeRssBytes();
    // The backup copy is made behind the load; it is complete (and on disk)
    // before anything else is measured.
    SicherungAbwarten(pfad);
    const double gesichert = bisGesichert.nsecsElapsed() / 1e9;

    QElapsedTimer uhr;
    uhr.start();
    d->StringGrid1->setObersteZeile(d->StringGrid1->zeilenzahl() - 1);
    d->StringGrid1->viewport()->repaint();
    d->StringGrid2->viewport()->repaint();
    const double bildlauf = uhr.nsecsElapsed() / 1e6;

    // The document goes, with its memory; after an idle spell the same file
    // is loaded again.
    d->schliessen();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QThread::sleep(pause);
    const double kalt = laden(skript, pfad, groesse, &d);
    if (kalt < 0) {
        std::fprintf(stderr, "the file was not loaded completely the second time\n");
        return 1;
    }
    SicherungAbwarten(pfad);

    const QByteArray suffix = QByteArray::number(mib) + "MiB";
    messwert(("load_" + suffix + "_s").constData(), ladezeit);
    messwert(("load_cold_" + suffix + "_s").constData(), kalt);
    messwert(("backup_done_" + suffix + "_s").constData(), gesichert);
    messwert(("baseline_copy_read_" + suffix + "_s").constData(), basis);
    messwert("load_vs_copy_read", ladezeit / basis);
    messwert("load_cold_vs_copy_read", kalt / basis);
    messwert("load_rss_per_file_byte", double(rssNachher - rssVorher) / double(groesse));
    messwert("scroll_to_end_ms", bildlauf);

    FensterFreigeben();
    return 0;
}
