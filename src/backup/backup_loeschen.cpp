#include "backup/backup_loeschen.h"

#include "backup/meldungsfenster.h"
#include "basis/fensterhilfe.h"
#include "basis/fensterliste.h"
#include "basis/iofehler.h"
#include "basis/nachrichtenpumpe.h"
#include "basis/plattform.h"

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
    int i = 0;
    while (i < CheckListBox1->count()) {
        statusMelden(QStringLiteral("Dateien werden gelöscht."), true, pumpe);
        // A line without the program's own shape (a name that is not a
        // plain file name in the backup folder, a part of a split line) is
        // left alone, like an unmarked one.
        if (!markiert(i) || !verwendbar(i) || !imKatalog(i)) {
            ++i;
            continue;
        }
        const QString backup = backupPfadAusZeile(zeile(i));
        const QString name = zeile(i).section(QLatin1Char('\t'), 0, 0);
        statusMelden(QStringLiteral("Backup-Datei \"%1\" wird gelöscht").arg(name), false, pumpe);
        // A file that is gone already leaves only its line to remove; one
        // that cannot be deleted keeps its line, and the user is told.
        if (::unlink(QFile::encodeName(backup).constData()) != 0 && errno != ENOENT) {
            const int fehler = errno;
            if (TMeldungsfenster *status = fenster().Meldungsfenster)
                status->hide();
            plattform().anwendungsFehler(QStringLiteral("Die Backup-Datei \"%1\" kann nicht gelöscht werden. %2")
                                             .arg(backup, ioFehlerGrund(fehler)));
            ++i;
            continue;
        }
        eintragEntfernen(i);
    }
    aktionBeenden();
}
