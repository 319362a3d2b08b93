// Measures the backup dialogs on a long catalogue: showing each dialog with
// 100 000 lines, deleting all of them with their files, and restoring 5 000
// small files. Beside them, in the same run, what the work needs at least:
// one read and one write of the catalogue, removing the same files, and
// copying the same files with plain reads and writes. Prints one
// "name: value" line per figure.
//
//   bench_backupkatalog    (takes no arguments)

#include "backup/backup_loeschen.h"
#include "backup/backup_wiederherstellen.h"
#include "backup/katalog.h"
#include "basis/skriptplattform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include "benchhilfe.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Zeilen = 100000;
constexpr int Wiederherstellungen = 5000;

bool klein(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
}

// The catalogue of 'anzahl' backups, each with its file in the backup
// folder; the sources lie in 'quellen'.
bool anlegen(const QString &quellen, int anzahl, bool mitQuelle)
{
    Katalog katalog;
    katalog.kodierung = Katalogkodierung::Utf8;
    katalog.zeilen.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        const QString name = QStringLiteral("datei%1.txt").arg(i);
        const QString quelle = quellen + QLatin1Char('/') + name;
        if (!klein(backupOrdner() + QLatin1Char('/') + name + QStringLiteral(".bak"), "gesichert"))
            return false;
        if (mitQuelle && !klein(quelle, "jetzt"))
            return false;
        katalog.zeilen.append(katalogZeile(name + QStringLiteral(".bak"), quelle));
    }
    return KatalogSchreiben(katalog).ok;
}

double sekunden(const QElapsedTimer &uhr)
{
    return uhr.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    QTemporaryDir tmp;
    programmordnerEinrichten(tmp.path());
    const QString quellen = tmp.path() + QStringLiteral("/quellen");
    QDir().mkpath(quellen);
    SkriptPlattform *skript = benchfensterAnlegen();

    if (!anlegen(quellen, Zeilen, false)) {
        std::fprintf(stderr, "cannot create the catalogue\n");
        return 1;
    }
    QElapsedTimer uhr;

    // Baseline: one read and one write of the catalogue.
    uhr.start();
    Katalog katalog;
    if (!KatalogLesen(katalog).ok || !KatalogSchreiben(katalog).ok)
        return 1;
    const double rundreise = sekunden(uhr);

    TBK_wiederherstellen *w = fenster().BK_wiederherstellen;
    uhr.restart();
    if (!w->FormShow())
        return 1;
    const double zeigenW = sekunden(uhr);

    TBK_loeschen *l = fenster().BK_loeschen;
    uhr.restart();
    if (!l->FormShow())
        return 1;
    const double zeigenL = sekunden(uhr);

    uhr.restart();
    l->Button1Click();
    l->BitBtn1Click();
    const double loeschen = sekunden(uhr);
    Katalog danach;
    if (!KatalogLesen(danach).ok || !danach.zeilen.isEmpty() || !skript->protokoll.isEmpty()) {
        std::fprintf(stderr, "deleting left lines or reported a failure\n");
        return 1;
    }

    // Baseline: removing as many files.
    if (!anlegen(quellen, Zeilen, false))
        return 1;
    uhr.restart();
    for (int i = 0; i < Zeilen; ++i)
        ::unlink(QFile::encodeName(backupOrdner() + QStringLiteral("/datei%1.txt.bak").arg(i)).constData());
    const double entfernen = sekunden(uhr);

    // Restoring small files, and as baseline copying them plainly.
    if (!anlegen(quellen, Wiederherstellungen, true))
        return 1;
    uhr.restart();
    char puffer[4096];
    for (int i = 0; i < Wiederherstellungen; ++i) {
        const QString name = QStringLiteral("datei%1.txt").arg(i);
        const int von = ::open(QFile::encodeName(backupOrdner() + QLatin1Char('/') + name + ".bak").constData(), O_RDONLY);
        const int nach = ::open(QFile::encodeName(quellen + QLatin1Char('/') + name).constData(),
                                O_WRONLY | O_TRUNC);
        const ssize_t n = von >= 0 ? ::read(von, puffer, sizeof puffer) : -1;
        if (n > 0 && nach >= 0 && ::write(nach, puffer, size_t(n)) == n)
            ::fdatasync(nach);
        ::close(von);
        ::close(nach);
    }
    const double kopieren = sekunden(uhr);

    if (!w->FormShow())
        return 1;
    uhr.restart();
    w->Button1Click();
    w->BitBtn1Click();
    const double wiederherstellen = sekunden(uhr);
    if (!KatalogLesen(danach).ok || !danach.zeilen.isEmpty() || !skript->protokoll.isEmpty()) {
        std::fprintf(stderr, "restoring left lines or reported a failure\n");
        return 1;
    }

    messwert("show_restore_100000_lines_s", zeigenW);
    messwert("show_delete_100000_lines_s", zeigenL);
    messwert("baseline_catalogue_read_write_100000_lines_s", rundreise);
    messwert("delete_all_100000_lines_s", loeschen);
    messwert("baseline_unlink_100000_files_s", entfernen);
    messwert("restore_5000_files_s", wiederherstellen);
    messwert("baseline_copy_5000_files_s", kopieren);

    FensterFreigeben();
    return 0;
}
