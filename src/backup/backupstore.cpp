#include "backup/backupstore.h"

#include "backup/katalog.h"
#include "basis/abschliessen.h"
#include "basis/iofehler.h"
#include "basis/plattform.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool eintragVorhanden(const QString &pfad)
{
    const QFileInfo info(pfad);
    return info.exists() || info.isSymLink();
}

} // namespace

QString freierBackupName(const QString &ordner, const QString &dateiname)
{
    const QString basis = dateiname + QStringLiteral(".bak");
    QString kandidat = basis;
    for (qint64 n = 1; eintragVorhanden(ordner + QLatin1Char('/') + kandidat); ++n)
        kandidat = basis + QString::number(n);
    return kandidat;
}

QString backupGrundname(const QString &dateiname)
{
    QString grundname = dateiname;
    for (QChar &c : grundname)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char('_');
    return grundname;
}

bool BackupAnlegen(const QString &P)
{
    const QString ordner = backupOrdner();
    const QString name = freierBackupName(ordner, backupGrundname(QFileInfo(P).fileName()));
    const QString ziel = ordner + QLatin1Char('/') + name;

    // A failed copy (missing folder, locked source, full disk) is not
    // reported; the catalogue line is written all the same.
    QFile::remove(ziel);
    QFile::copy(P, ziel);

    // A name or path the catalogue cannot hold gets no line: it would be
    // split or taken apart wrongly when read again. The copy is kept, and
    // the user learns where it is.
    if (!katalogZeileMoeglich(name, P)) {
        if (QFileInfo::exists(ziel))
            plattform().fehler(QStringLiteral("Die Sicherungskopie dieser Datei wurde als \"%1\" angelegt, kann aber "
                                              "nicht in den Backup-Katalog eingetragen werden, weil der Name oder "
                                              "Pfad der Datei einen Tabulator oder Zeilenumbruch enthält. Diese "
                                              "Kopie kann nur von Hand wiederhergestellt werden.")
                                   .arg(ziel));
        return true;
    }

    Katalog katalog;
    if (!KatalogLesen(katalog))
        return false;
    katalog.zeilen.append(katalogZeile(name, P));
    return KatalogSchreiben(katalog);
}

bool DateiWiederherstellen(const QString &S, const QString &T, QString *fehlertext)
{
    const auto scheitern = [fehlertext](const QString &text) {
        if (fehlertext)
            *fehlertext = text;
        return false;
    };

    // The backup is opened without blocking and must be a regular file: a
    // FIFO put in its place would otherwise hold the program.
    const QByteArray quellname = QFile::encodeName(S);
    const int quelle = ::open(quellname.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (quelle < 0)
        return scheitern(oeffnenFehlerText(S, errno));
    const auto schliessen = qScopeGuard([quelle] { ::close(quelle); });
    struct stat st {};
    if (::fstat(quelle, &st) != 0)
        return scheitern(oeffnenFehlerText(S, errno));
    if (!S_ISREG(st.st_mode))
        return scheitern(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                             .arg(S, keineDateiGrund(keineDatei(st.st_mode))));

    // A new T gets the backup's permissions; an existing one keeps its own,
    // and its owner, links and place (see basis/abschliessen.h).
    Dateiersetzer ziel(T);
    ziel.setNeueRechte(st.st_mode & 0777);
    if (const int fehler = ziel.oeffnen(st.st_size))
        return scheitern(ersetzenFehlerText(T, fehler));

    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t gelesen = ::read(quelle, block.data(), size_t(block.size()));
        if (gelesen < 0 && errno == EINTR)
            continue;
        if (gelesen < 0)
            return scheitern(oeffnenFehlerText(S, errno));
        if (gelesen == 0)
            break;
        if (const int fehler = ziel.schreiben(block.constData(), gelesen))
            return scheitern(ersetzenFehlerText(T, fehler));
    }
    if (const int fehler = ziel.abschliessen())
        return scheitern(ersetzenFehlerText(T, fehler));
    return true;
}
