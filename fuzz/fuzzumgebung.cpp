#include "fuzzhilfe.h"

#include "basis/plattform.h"
#include "basis/programmordner.h"
#include "basis/skriptplattform.h"

#include <QDir>
#include <QTemporaryDir>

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
