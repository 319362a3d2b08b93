#include "backup/backup_loeschen.h"

#include "backup/backupstore.h"
#include "backup/katalogauswahl.h"
#include "basis/fensterhilfe.h"
#include "basis/iofehler.h"
#include "basis/nachrichtenpumpe.h"

#include <QFile>

#include <cerrno>
#include <unistd.h>
#include <QListWidget>
#include <QPushButton>

TBK_loeschen::TBK_loeschen(QWidget *eltern) : Backupdialog(eltern, QStringLiteral("Backupdateien löschen"))
{
    fensterEinrichten(this, QStringLiteral("Backupdateien löschen"), QSize(605, 316), Platz::Bildschirmmitte);
    setFixedSize(605, 316);

    CheckListBox1->setGeometry(40, 24, 513, 177);
    Button1->setGeometry(40, 207, 273, 25);
    Button2->setGeometry(319, 207, 234, 25);
    BitBtn1->setText(QStringLiteral("ausgewählte Backupdateien löschen"));
    BitBtn1->setGeometry(40, 264, 209, 25);
    BitBtn2->setGeometry(255, 264, 154, 25);
    BitBtn3->setGeometry(415, 264, 138, 25);

    connect(BitBtn1, &QPushButton::clicked, this, &TBK_loeschen::BitBtn1Click);
}

void TBK_loeschen::BitBtn1Click()
{
    if (!aktionBeginnen())
        return;
    Nachrichtenpumpe pumpe;
    if (CheckListBox1->count() > 0)
        statusMelden(QStringLiteral("Dateien werden gelöscht."), true, pumpe);
    // Lines without the program's own shape (a name that is not a plain
    // file name in the backup folder, a part of a split line) are left
    // alone and named at the end.
    const QStringList gewaehlt = gewaehlteZeilen();
    {
        // Deleting a file is quick and asks nothing: it happens under the
        // lock, so that a name is never freed (file and line gone) while
        // another instance could still take it for a new backup and this
        // one then delete that. Messages run meanwhile for the status
        // window; a backup's message box waits until the lock is gone.
        const BackupMeldungenZurueckhalten halten;
        Katalogsperre sperre;
        Katalog katalog;
        if (gesperrtLesen(sperre, katalog)) {
            // A line another instance has removed meanwhile is not acted on.
            QStringList erledigt;
            for (const qsizetype i : nochImKatalog(katalog.zeilen, gewaehlt)) {
                const QString &z = gewaehlt[i];
                const QString backup = backupPfadAusZeile(z);
                statusMelden(QStringLiteral("Backup-Datei \"%1\" wird gelöscht").arg(z.section(QLatin1Char('\t'), 0, 0)),
                             false, pumpe);
                // A file that is gone already leaves only its line to
                // remove; one that cannot be deleted keeps its line, and
                // the user is told once the lock is released.
                if (::unlink(QFile::encodeName(backup).constData()) != 0 && errno != ENOENT) {
                    melden(QStringLiteral("Die Backup-Datei \"%1\" kann nicht gelöscht werden. %2")
                               .arg(backup, ioFehlerGrund(errno)));
                    continue;
                }
                erledigt.append(z);
            }
            // The lines handled are gone; all others stay, also those added
            // meanwhile by another instance.
            katalog.zeilen = ohneErledigte(katalog.zeilen, erledigt);
            schreiben(katalog);
        }
    }
    aktionBeenden();
}
