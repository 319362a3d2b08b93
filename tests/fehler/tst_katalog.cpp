// The backup catalogue made unreadable, or replaced by a folder or a FIFO,
// behind the program's back. Nothing hangs; both backup dialogs stop with
// the reason, and a load reports that no backup could be made and asks
// whether to keep the document. No backup, no catalogue and no restored
// file is touched.

#include "fehlerhilfe.h"

#include "backup/backup_loeschen.h"
#include "backup/backup_wiederherstellen.h"
#include "backup/backupstore.h"
#include "backup/katalog.h"
#include "basis/abschliessen.h"
#include "basis/sonderdatei.h"
#include "editor/hauptfenster.h"
#include "testhilfe.h"

#include <QPointer>

#include <QTimer>

namespace {

// Opens a backup dialog as the menu does; should it show after all, it is
// closed at once so that the test cannot hang. Returns whether it showed.
bool dialogZeigen(const QString &art)
{
    Backupdialog *d = art == QLatin1String("loeschen") ? static_cast<Backupdialog *>(fenster().BK_loeschen)
                                                        : static_cast<Backupdialog *>(fenster().BK_wiederherstellen);
    bool gezeigt = false;
    QTimer::singleShot(0, d, [&] {
        gezeigt = d->isVisible();
        d->reject();
    });
    d->exec();
    return gezeigt;
}

} // namespace

class TestKatalogfehler : public QObject
{
    Q_OBJECT
private slots:
    void katalogKaputt_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("kaputt");
        for (const char *art : {"laden", "loeschen", "wiederherstellen"})
            for (const char *kaputt : {"ordner", "fifo", "unlesbar"})
                QTest::addRow("%s, %s", art, kaputt) << QString::fromLatin1(art) << QString::fromLatin1(kaputt);
    }
    void katalogKaputt()
    {
        QFETCH(QString, art);
        QFETCH(QString, kaputt);
        const bool unlesbar = kaputt == QLatin1String("unlesbar");
        Testumgebung u;
        const QString ziel = u.datei(QStringLiteral("alt.bin"), "neuer Inhalt");
        const QString backup = u.datei(QStringLiteral("BACKUP/alt.bin.bak"), "alter Inhalt");
        Katalog katalog;
        katalog.kodierung = Katalogkodierung::Utf8;
        katalog.zeilen = QStringList{katalogZeile(QStringLiteral("alt.bin.bak"), ziel)};
        const QByteArray katalogBytes = katalogKodieren(katalog);
        u.datei(QStringLiteral("BACKUP/backup.lis"), katalogBytes);
        const QString neu = u.datei(QStringLiteral("neu.bin"), "zu laden");

        if (unlesbar) {
            QVERIFY(QFile::setPermissions(katalogPfad(), QFileDevice::Permissions()));
        } else {
            QVERIFY(QFile::remove(katalogPfad()));
            QVERIFY(sonderdateiAnlegen(katalogPfad(), kaputt));
        }
        {
            OhneRootRechte rechte;
            if (unlesbar && QFile(katalogPfad()).open(QIODevice::ReadOnly))
                QSKIP("the catalogue stays readable here");
            Fifowache wache(katalogPfad());
            if (art == QLatin1String("laden")) {
                u.skript().antworten.append(Antwort::Nein);
                QPointer<THauptfenster> d = u.laden(neu);
                QVERIFY(d);
                SicherungAbwarten(neu);
                QTRY_VERIFY(!d);
                QCOMPARE(fenster().MDIForm1->MDIChildCount(), 0);
            } else {
                QVERIFY(!dialogZeigen(art));
            }
            QVERIFY2(!wache.ausgeloest(), "blocked on the FIFO");
        }

        const QStringList fehler = u.skript().texte(
            art == QLatin1String("laden") ? QStringLiteral("warnung") : QStringLiteral("anwendungsfehler"));
        QCOMPARE(fehler.size(), 1);
        QVERIFY2(fehler.first().contains(katalogPfad()), qPrintable(fehler.first()));
        const QString grund = unlesbar ? ioFehlerGrund(EACCES)
                                       : keineDateiGrund(keineDatei(kaputt == QLatin1String("fifo") ? S_IFIFO : S_IFDIR));
        QVERIFY2(fehler.first().contains(grund), qPrintable(fehler.first()));
        QCOMPARE(Testumgebung::lesen(backup), QByteArray("alter Inhalt"));
        QCOMPARE(Testumgebung::lesen(ziel), QByteArray("neuer Inhalt"));
        QCOMPARE(Testumgebung::lesen(neu), QByteArray("zu laden"));
        // No new copy either.
        QCOMPARE(dateienIn(backupOrdner()), kaputt == QLatin1String("ordner")
                                                ? QStringList("alt.bin.bak")
                                                : QStringList({"alt.bin.bak", "backup.lis"}));
        if (!unlesbar) {
            QCOMPARE(eintragsart(katalogPfad()), kaputt);
        } else {
            QVERIFY(QFile::setPermissions(katalogPfad(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(Testumgebung::lesen(katalogPfad()), katalogBytes);
        }
    }
};

QTEST_MAIN(TestKatalogfehler)
#include "tst_katalog.moc"
