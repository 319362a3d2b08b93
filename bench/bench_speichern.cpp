// Measures saving a large loaded document under a new name against copying
// the same file in the same run. Prints one "name: value" line per figure.
//
//   bench_speichern [MiB]     (default 256)

#include "backup/backupstore.h"
#include "basis/programmordner.h"
#include "basis/skriptplattform.h"
#include "editor/hauptfenster.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "benchhilfe.h"

#include <cstdio>

namespace {


// Compares sizes first, so files of different length fail without reading a byte; after that, both
// are read in step in 1 MiB blocks, which keeps memory small for any document size. A file that
// cannot be opened counts as different.
bool gleich(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    for (;;) {
        const QByteArray x = fa.read(1 << 20);
        if (x != fb.read(1 << 20))
            return false;
        // The blocks matched, so an empty one means both files ended together; two empty files are
        // equal.
        if (x.isEmpty())
            return true;
    }
}


} // namespace

int main(int argc, char **argv)
{
    // Must come before the QApplication, which picks its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 256;
    // MiB to bytes: the default 256 gives 268435456. An argument that is not a number converts to
    // 0.
    const qint64 groesse = mib << 20;

    QTemporaryDir tmp;
    programmordnerEinrichten(tmp.path());
    const QString pfad = tmp.path() + QStringLiteral("/gross.bin");
    const QString kopie = tmp.path() + QStringLiteral("/kopie.bin");
    const QString ziel = tmp.path() + QStringLiteral("/gespeichert.bin");
    if (!testdateiAnlegen(pfad, groesse, 54321)) {
        std::fprintf(stderr, "cannot create the test file\n");
        return 1;
    }
    SkriptPlattform *skript = benchfensterAnlegen();

    // Queued before the command runs, as the scripted answer to its file dialog.
    skript->dateinamen.append(pfad);
    fenster().MDIForm1->Laden1Click();
    THauptfenster *d = fenster().MDIForm1->aktivesDokument();
    if (!d || d->speicher.zellen() != groesse) {
        std::fprintf(stderr, "the file was not loaded completely\n");
        return 1;
    }
    // The backup copy made while loading is not needed here.
    SicherungAbwarten(pfad);
    QDir(tmp.path() + QStringLiteral("/BACKUP")).removeRecursively();

    QElapsedTimer uhr;
    uhr.start();
    if (!QFile::copy(pfad, kopie)) {
        std::fprintf(stderr, "cannot copy the test file\n");
        return 1;
    }
    // Taken before the copy is removed, so deleting is not part of the baseline.
    const double basis = uhr.nsecsElapsed() / 1e9;
    QFile::remove(kopie);

    skript->dateinamen.append(ziel);
    uhr.restart();
    d->Speichernunter1Click();
    // Read before gleich() goes through both files, which would otherwise count as saving time.
    const double speichern = uhr.nsecsElapsed() / 1e9;
    if (!skript->texte(QStringLiteral("anwendungsfehler")).isEmpty() || !gleich(pfad, ziel)) {
        std::fprintf(stderr, "the saved file differs from the loaded one\n");
        return 1;
    }

    const QByteArray suffix = QByteArray::number(mib) + "MiB";
    messwert(("save_" + suffix + "_s").constData(), speichern);
    messwert(("baseline_copy_" + suffix + "_s").constData(), basis);
    // Below 1 the save beat the plain copy: 0.3 s against 0.4 s gives 0.750.
    messwert("save_vs_copy", speichern / basis);

    FensterFreigeben();
    return 0;
}
