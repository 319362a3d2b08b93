#include "backup/backup_wiederherstellen.h"

#include "backup/backupstore.h"
#include "backup/meldungsfenster.h"
#include "backup/sicherungswarten.h"
#include "basis/fensterhilfe.h"
#include "basis/fensterliste.h"
#include "basis/nachrichtenpumpe.h"
#include "basis/plattform.h"

#include <QListWidget>
#include <QPushButton>

TBK_wiederherstellen::TBK_wiederherstellen(QWidget *eltern)
    : Backupdialog(eltern, QStringLiteral("Dateien wiederherstellen"))
{
    fensterEinrichten(this, QStringLiteral("Dateien wiederherstellen"), QSize(546, 266), Platz::Fest, QPoint(0, 0));

    CheckListBox1->setGeometry(16, 16, 513, 177);
    Button1->setGeometry(16, 199, 273, 25);
    Button2->setGeometry(295, 199, 234, 25);
    BitBtn1->setText(QStringLiteral("ausgewählte Dateien wiederherstellen"));
    BitBtn1->setGeometry(16, 233, 225, 25);
    BitBtn2->setGeometry(247, 233, 146, 25);
    BitBtn3->setGeometry(399, 233, 130, 25);

    connect(BitBtn1, &QPushButton::clicked, this, &TBK_wiederherstellen::BitBtn1Click);
}

void TBK_wiederherstellen::BitBtn1Click()
{
    // A backup of a target still being made is finished first, before the
    // catalogue is locked (the backup needs the lock for its line).
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (markiert(i))
            sicherungAbwartenMitAnzeige(quellpfadAusZeile(zeile(i)));
    if (!aktionBeginnen())
        return;
    Nachrichtenpumpe pumpe;
    int i = 0;
    while (i < CheckListBox1->count()) {
        statusMelden(QStringLiteral("Dateien werden wiederhergestellt."), true, pumpe);
        // Lines without the program's own shape (cannot be taken apart, a
        // backup name reaching outside the backup folder, a part of a split
        // line) are left alone like unmarked ones.
        if (!markiert(i) || !verwendbar(i) || !imKatalog(i)) {
            ++i;
            continue;
        }
        const QString S = backupPfadAusZeile(zeile(i));
        const QString T = quellpfadAusZeile(zeile(i));
        // The copy blocks the loop: its announcement is painted first.
        statusMelden(QStringLiteral("Datei \"%1\" wird wiederhergestellt.").arg(T), false, pumpe, true);
        // A copy that fails (backup missing, target folder gone, target
        // write-protected) is reported, and its line stays so that the
        // backup can still be reached. The status window makes way for the
        // message and comes back with the next entry.
        QString fehler;
        if (!DateiWiederherstellen(S, T, &fehler)) {
            if (TMeldungsfenster *status = fenster().Meldungsfenster)
                status->hide();
            plattform().anwendungsFehler(fehler);
            ++i;
            continue;
        }
        eintragEntfernen(i);
    }
    aktionBeenden();
}
