#include "backup/backup_loeschen.h"

#include "basis/fensterhilfe.h"
#include "basis/nachrichtenpumpe.h"

#include <QFile>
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
        if (!markiert(i) || !verwendbar(i)) {
            ++i;
            continue;
        }
        const QString backup = backupPfadAusZeile(zeile(i));
        const QString name = zeile(i).section(QLatin1Char('\t'), 0, 0);
        statusMelden(QStringLiteral("Backup-Datei \"%1\" wird gelöscht").arg(name), false, pumpe);
        // A file that is missing or cannot be deleted is not reported.
        QFile::remove(backup);
        eintragEntfernen(i);
    }
    aktionBeenden();
}
