#include "backup/backupstore.h"

#include "backup/katalog.h"
#include "basis/abschliessen.h"
#include "basis/plattform.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool DateiWiederherstellen(const QString &S, const QString &T)
{
    QFile quelle(S);
    if (!quelle.open(QIODevice::ReadOnly))
        return false;
    const bool zielVorhanden = QFileInfo::exists(T);
    QSaveFile ziel(T);
    if (!ziel.open(QIODevice::WriteOnly))
        return false;

    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 gelesen = quelle.read(block.data(), block.size());
        if (gelesen < 0) {
            ziel.cancelWriting();
            return false;
        }
        if (gelesen == 0)
            break;
        if (ziel.write(block.constData(), gelesen) != gelesen) {
            ziel.cancelWriting();
            return false;
        }
    }
    // QSaveFile keeps the permissions of a file it replaces.
    if (!zielVorhanden)
        ziel.setPermissions(quelle.permissions());
    return speichernAbschliessen(ziel) == 0;
}
