#include "backup/backup_wiederherstellen.h"

#include "backup/backupstore.h"
#include "backup/katalogauswahl.h"
#include "backup/sicherungswarten.h"
#include "basis/fensterhilfe.h"
#include "basis/iofehler.h"
#include "basis/nachrichtenpumpe.h"

#include <QListWidget>
#include <QFile>
#include <QPushButton>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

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
    if (CheckListBox1->count() > 0)
        statusMelden(QStringLiteral("Dateien werden wiederhergestellt."), true, pumpe);
    // Lines without the program's own shape (cannot be taken apart, a
    // backup name reaching outside the backup folder, a part of a split
    // line) are left alone and named at the end.
    const QStringList gewaehlt = gewaehlteZeilen();

    // Which chosen lines are still in the catalogue, and which file each
    // names, seen under the lock; the copies are made without it, so that
    // other instances go on making backups meanwhile.
    struct Vorhaben {
        QString zeile;
        struct stat st {};
        int fehler = 0;
    };
    QList<Vorhaben> vorhaben;
    {
        Katalogsperre sperre;
        Katalog katalog;
        if (!gesperrtLesen(sperre, katalog))
            return aktionBeenden();
        const QList<qsizetype> vorhanden = nochImKatalog(katalog.zeilen, gewaehlt);
        vorhaben.reserve(vorhanden.size());
        for (const qsizetype i : vorhanden) {
            Vorhaben v{gewaehlt[i]};
            const QByteArray name = QFile::encodeName(v.zeile.section(QLatin1Char('\t'), 0, 0));
            if (::fstatat(sperre.ordner(), name.constData(), &v.st, AT_SYMLINK_NOFOLLOW) != 0)
                v.fehler = errno;
            vorhaben.append(v);
        }
    }

    QStringList erledigt;
    for (const Vorhaben &v : std::as_const(vorhaben)) {
        const QString S = backupPfadAusZeile(v.zeile);
        const QString T = quellpfadAusZeile(v.zeile);
        // The copy blocks the loop: its announcement is painted first.
        statusMelden(QStringLiteral("Datei \"%1\" wird wiederhergestellt.").arg(T), false, pumpe, true);
        // A copy that fails (backup missing, target folder gone, target
        // write-protected) is reported at the end, and its line stays so
        // that the backup can still be reached.
        QString fehler;
        if (v.fehler)
            fehler = oeffnenFehlerText(S, v.fehler);
        else if (DateiWiederherstellen(S, T, &fehler, &v.st))
            erledigt.append(v.zeile);
        if (!fehler.isEmpty())
            melden(fehler);
    }

    // The lines restored are gone; all others stay, also those added
    // meanwhile by another instance. Written also when nothing was restored.
    {
        Katalogsperre sperre;
        Katalog katalog;
        if (gesperrtLesen(sperre, katalog)) {
            katalog.zeilen = ohneErledigte(katalog.zeilen, erledigt);
            schreiben(katalog);
        }
    }
    aktionBeenden();
}
