// The backup catalogue made unreadable or replaced by a folder behind the
// program's back. Loading a file and both backup dialogs stop with the
// reason; no backup, no catalogue and no restored file is touched.

#include "fehlerhilfe.h"

#include "backup/backup_loeschen.h"
#include "backup/backup_wiederherstellen.h"
#include "backup/katalog.h"
#include "testhilfe.h"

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
        QTest::addColumn<bool>("alsOrdner");
        for (const char *art : {"laden", "loeschen", "wiederherstellen"}) {
            QTest::addRow("%s, folder", art) << QString::fromLatin1(art) << true;
            QTest::addRow("%s, unreadable", art) << QString::fromLatin1(art) << false;
        }
    }
    void katalogKaputt()
    {
        QFETCH(QString, art);
        QFETCH(bool, alsOrdner);
        Testumgebung u;
        const QString ziel = u.datei(QStringLiteral("alt.bin"), "neuer Inhalt");
        const QString backup = u.datei(QStringLiteral("BACKUP/alt.bin.bak"), "alter Inhalt");
        Katalog katalog;
        katalog.kodierung = Katalogkodierung::Utf8;
        katalog.zeilen = QStringList{katalogZeile(QStringLiteral("alt.bin.bak"), ziel)};
        const QByteArray katalogBytes = katalogKodieren(katalog);
        u.datei(QStringLiteral("BACKUP/backup.lis"), katalogBytes);
        const QString neu = u.datei(QStringLiteral("neu.bin"), "zu laden");

        if (alsOrdner) {
            QVERIFY(QFile::remove(katalogPfad()));
            QVERIFY(QDir().mkdir(katalogPfad()));
        } else {
            QVERIFY(QFile::setPermissions(katalogPfad(), QFileDevice::Permissions()));
        }
        {
            OhneRootRechte rechte;
            if (!alsOrdner && QFile(katalogPfad()).open(QIODevice::ReadOnly))
                QSKIP("the catalogue stays readable here");
            if (art == QLatin1String("laden")) {
                QVERIFY(!u.laden(neu));
                QCOMPARE(fenster().MDIForm1->MDIChildCount(), 0);
            } else {
                QVERIFY(!dialogZeigen(art));
            }
        }

        const QStringList fehler = u.skript().texte(QStringLiteral("anwendungsfehler"));
        QCOMPARE(fehler.size(), 1);
        QVERIFY2(fehler.first().contains(katalogPfad()), qPrintable(fehler.first()));
        QVERIFY2(meldetGrund(fehler.first(), alsOrdner ? EISDIR : EACCES), qPrintable(fehler.first()));
        QCOMPARE(Testumgebung::lesen(backup), QByteArray("alter Inhalt"));
        QCOMPARE(Testumgebung::lesen(ziel), QByteArray("neuer Inhalt"));
        QCOMPARE(Testumgebung::lesen(neu), QByteArray("zu laden"));
        if (alsOrdner) {
            QVERIFY(QFileInfo(katalogPfad()).isDir());
        } else {
            QVERIFY(QFile::setPermissions(katalogPfad(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QCOMPARE(Testumgebung::lesen(katalogPfad()), katalogBytes);
        }
    }
};

QTEST_MAIN(TestKatalogfehler)
#include "tst_katalog.moc"
