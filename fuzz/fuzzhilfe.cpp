#include "fuzzhilfe.h"

#include "basis/plattform.h"
#include "basis/programmordner.h"
#include "basis/skriptplattform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

void eigenschaftVerletzt(const char *bedingung, const char *datei, int zeile)
{
    std::fprintf(stderr, "\n== property broken: %s (%s:%d)\n", bedingung, datei, zeile);
    std::abort();
}

SkriptPlattform &fuzzumgebungAnlegen()
{
    // Lives as long as the process; libFuzzer leaves through exit().
    const QString basis = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir ordner(basis + QStringLiteral("/tamberlinox-fuzz-XXXXXX"));
    PRUEFEN(ordner.isValid());
    setzeProgrammOrdner(ordner.path());
    PRUEFEN(QDir(ordner.path()).mkdir(QStringLiteral("BACKUP")));
    dateiSetzen(ordner.path() + QStringLiteral("/BACKUP/backup.lis"), "\xEF\xBB\xBF", 3);
    auto *skript = new SkriptPlattform;
    setzePlattform(skript); // owned by the platform layer from here on
    return *skript;
}

void dateiSetzen(const QString &pfad, const char *daten, qint64 anzahl)
{
    QFile datei(pfad);
    PRUEFEN(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    PRUEFEN(datei.write(daten, anzahl) == anzahl);
}
