// Measures what the user waits for when opening a 1 GiB file: the frame's
// load command with the file dialog answered, until the document's grids
// are painted; beside it, in the same run, one plain read of the file into
// freshly allocated memory. Also the time until the file's backup copy is
// complete and on disk. Prints one "name: value" line per figure.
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

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 Groesse = qint64(1) << 30;

// One read of the whole file into memory just allocated. Returns the
// seconds taken, or a negative value when the file could not be read.
double einmalLesen(const QString &pfad)
{
    QElapsedTimer uhr;
    uhr.start();
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char *speicher = static_cast<char *>(std::malloc(size_t(Groesse)));
    qint64 gelesen = 0;
    while (speicher && gelesen < Groesse) {
        const ssize_t n = ::read(fd, speicher + gelesen, size_t(Groesse - gelesen));
        if (n <= 0)
            break;
        gelesen += n;
    }
    ::close(fd);
    const double sekunden = uhr.nsecsElapsed() / 1e9;
    volatile char summe = speicher ? speicher[Groesse / 2] : 0;
    (void)summe;
    std::free(speicher);
    return gelesen == Groesse ? sekunden : -1;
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

    const double lesen = einmalLesen(pfad);
    if (lesen < 0) {
        std::fprintf(stderr, "cannot read the test file\n");
        return 1;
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
    const double laden = uhr.nsecsElapsed() / 1e9;
    // The backup copy is complete once it is on disk.
    SicherungAbwarten(pfad);
    const double sicherung = uhr.nsecsElapsed() / 1e9;

    messwert("load_1GiB_s", laden);
    messwert("baseline_read_1GiB_s", lesen);
    messwert("load_vs_read", laden / lesen);
    messwert("backup_done_1GiB_s", sicherung);

    FensterFreigeben();
    return 0;
}
