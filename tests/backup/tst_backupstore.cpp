#include "testhilfe.h"

#include "backup/backupstore.h"
#include "backup/katalog.h"
#include "basis/iofehler.h"
#include "dateigrenze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>

class TestBackupstore : public QObject
{
    Q_OBJECT
private slots:
    void backupName_data();
    void backupName();
    void wiederholtesOeffnen();
    void unhaltbareNamen_data();
    void unhaltbareNamen();
    void katalogFehlt();
    void katalogNichtSchreibbar();
};

void TestBackupstore::backupName_data()
{
    // Entries already in the backup folder: "name/" is a folder, "name@" a
    // link that points nowhere.
    QTest::addColumn<QStringList>("vorhanden");
    QTest::addColumn<QString>("erwartet");
    QTest::newRow("leer") << QStringList() << "test.txt.bak";
    QTest::newRow("zweites") << QStringList{"test.txt.bak"} << "test.txt.bak1";
    QTest::newRow("drittes") << QStringList{"test.txt.bak", "test.txt.bak1"} << "test.txt.bak2";
    QTest::newRow(".bak gelöscht") << QStringList{"test.txt.bak1"} << "test.txt.bak";
    QTest::newRow("Lücke") << QStringList{"test.txt.bak", "test.txt.bak2"} << "test.txt.bak1";
    QTest::newRow("Ordner") << QStringList{"test.txt.bak/"} << "test.txt.bak1";
    QTest::newRow("Verweis ins Leere") << QStringList{"test.txt.bak@"} << "test.txt.bak1";
    QTest::newRow("andere Namen") << QStringList{"test.txt.bak0", "test.TXT.bak", "test.bak"} << "test.txt.bak";
}

void TestBackupstore::backupName()
{
    QFETCH(QStringList, vorhanden);
    QFETCH(QString, erwartet);

    Testumgebung umgebung(false);
    const QString quelle = umgebung.datei(QStringLiteral("test.txt"), "inhalt");
    QDir ordner(backupOrdner());
    for (const QString &eintrag : std::as_const(vorhanden)) {
        if (eintrag.endsWith(QLatin1Char('/')))
            QVERIFY(ordner.mkdir(eintrag.chopped(1)));
        else if (eintrag.endsWith(QLatin1Char('@')))
            QVERIFY(QFile::link(umgebung.pfad(QStringLiteral("gibtesnicht")), ordner.filePath(eintrag.chopped(1))));
        else
            umgebung.datei(QStringLiteral("BACKUP/") + eintrag, "alt");
    }

    QVERIFY(BackupAnlegen(quelle));
    QCOMPARE(Testumgebung::lesen(katalogPfad()),
             QByteArray("\xEF\xBB\xBF") + katalogZeile(erwartet, quelle).toUtf8() + "\r\n");
    QCOMPARE(Testumgebung::lesen(ordner.filePath(erwartet)), QByteArray("inhalt"));
}

void TestBackupstore::wiederholtesOeffnen()
{
    // The same file three times, then one of the same name from another
    // folder: one name sequence, each line appended at the end, the mark
    // and the exact path (UTF-8) kept.
    Testumgebung umgebung(false);
    QVERIFY(QDir(umgebung.ordner()).mkpath(QStringLiteral("Daten/Ärger ☃")));
    const QString erste = umgebung.datei(QStringLiteral("test.txt"), "eins");
    const QString andere = umgebung.datei(QStringLiteral("Daten/Ärger ☃/test.txt"), "anders");

    QVERIFY(BackupAnlegen(erste));
    umgebung.datei(QStringLiteral("test.txt"), "zwei");
    QVERIFY(BackupAnlegen(erste));
    QVERIFY(BackupAnlegen(erste));
    QVERIFY(BackupAnlegen(andere));

    const QString z = QStringLiteral("\t        \t");
    const QString erwartet = "test.txt.bak" + z + erste + "\r\n" + "test.txt.bak1" + z + erste + "\r\n" + "test.txt.bak2"
                             + z + erste + "\r\n" + "test.txt.bak3" + z + andere + "\r\n";
    QCOMPARE(Testumgebung::lesen(katalogPfad()), QByteArray("\xEF\xBB\xBF") + erwartet.toUtf8());

    const QDir ordner(backupOrdner());
    QCOMPARE(Testumgebung::lesen(ordner.filePath("test.txt.bak")), QByteArray("eins"));
    QCOMPARE(Testumgebung::lesen(ordner.filePath("test.txt.bak1")), QByteArray("zwei"));
    QCOMPARE(Testumgebung::lesen(ordner.filePath("test.txt.bak2")), QByteArray("zwei"));
    QCOMPARE(Testumgebung::lesen(ordner.filePath("test.txt.bak3")), QByteArray("anders"));
    QVERIFY(umgebung.skript().protokoll.isEmpty());
}

void TestBackupstore::unhaltbareNamen_data()
{
    // Real files whose name or folder holds a tab or a line end. The copy is
    // always made, under a name without those characters; a line is written
    // only when it reads back as exactly this name and path.
    QTest::addColumn<QString>("datei"); // below the temporary folder
    QTest::addColumn<QString>("backup");
    QTest::addColumn<bool>("zeile");
    QTest::newRow("Tab im Namen") << "a\tb.txt" << "a_b.txt.bak" << false;
    QTest::newRow("LF im Namen") << "zeile1\nzeile2.txt" << "zeile1_zeile2.txt.bak" << false;
    QTest::newRow("CR LF im Namen") << "x\r\nx.txt" << "x__x.txt.bak" << false;
    QTest::newRow("LF am Ende des Namens") << "x.txt\n" << "x.txt_.bak" << false;
    QTest::newRow("LF im Ordner") << "ord\nner/test.txt" << "test.txt.bak" << false;
    QTest::newRow("CR im Ordner") << "ord\rner/test.txt" << "test.txt.bak" << false;
    // The path is the rest of the line after the second tab: a tab in a
    // folder's name reads back whole.
    QTest::newRow("Tab im Ordner") << "ord\tner/test.txt" << "test.txt.bak" << true;
}

void TestBackupstore::unhaltbareNamen()
{
    QFETCH(QString, datei);
    QFETCH(QString, backup);
    QFETCH(bool, zeile);

    Testumgebung umgebung(false);
    QVERIFY(QDir(umgebung.ordner()).mkpath(QFileInfo(umgebung.pfad(datei)).path()));
    const QString quelle = umgebung.datei(datei, "inhalt");
    const QByteArray vorher = Testumgebung::lesen(katalogPfad());

    QVERIFY(BackupAnlegen(quelle));

    const QString kopie = backupOrdner() + QLatin1Char('/') + backup;
    QCOMPARE(Testumgebung::lesen(kopie), QByteArray("inhalt"));
    QStringList inhalt{backup, "backup.lis"};
    inhalt.sort();
    QCOMPARE(QDir(backupOrdner()).entryList(QDir::Files, QDir::Name), inhalt);
    if (zeile) {
        QCOMPARE(katalogDekodieren(Testumgebung::lesen(katalogPfad())).zeilen, QStringList{katalogZeile(backup, quelle)});
        QVERIFY(umgebung.skript().protokoll.isEmpty());
    } else {
        // No line, and one message that names the copy.
        QCOMPARE(Testumgebung::lesen(katalogPfad()), vorher);
        const QStringList meldungen = umgebung.skript().texte(QStringLiteral("fehler"));
        QCOMPARE(umgebung.skript().protokoll.size(), 1);
        QCOMPARE(meldungen.size(), 1);
        QVERIFY2(meldungen.first().contains(QStringLiteral("\"%1\"").arg(kopie)), qPrintable(meldungen.first()));
        QVERIFY2(meldungen.first().contains(QStringLiteral("nur von Hand wiederhergestellt")),
                 qPrintable(meldungen.first()));
    }
}

void TestBackupstore::katalogFehlt()
{
    // The copy is made before the catalogue is read; the load must stop.
    Testumgebung umgebung(false);
    const QString quelle = umgebung.datei(QStringLiteral("test.txt"), "inhalt");
    QVERIFY(QFile::remove(katalogPfad()));

    QVERIFY(!BackupAnlegen(quelle));
    QCOMPARE(umgebung.skript().texte(QStringLiteral("anwendungsfehler")),
             QStringList{oeffnenFehlerText(katalogPfad(), ENOENT)});
    QCOMPARE(Testumgebung::lesen(backupOrdner() + "/test.txt.bak"), QByteArray("inhalt"));
    QVERIFY(!QFile::exists(katalogPfad()));
}

void TestBackupstore::katalogNichtSchreibbar()
{
    Testumgebung umgebung(false);
    const QString quelle = umgebung.datei(QStringLiteral("test.txt"), "ab");
    const QByteArray vorher = Testumgebung::lesen(katalogPfad());
    {
        // The catalogue (its mark) is readable, but nothing longer can be
        // written; the two-byte copy still fits.
        Dateigrenze grenze(vorher.size());
        QVERIFY(grenze.gesetzt());
        QVERIFY(!BackupAnlegen(quelle));
    }
    QCOMPARE(umgebung.skript().texte(QStringLiteral("anwendungsfehler")),
             QStringList{erstellenFehlerText(katalogPfad(), EFBIG)});
    QCOMPARE(Testumgebung::lesen(katalogPfad()), vorher);
    QCOMPARE(Testumgebung::lesen(backupOrdner() + "/test.txt.bak"), QByteArray("ab"));
}

QTEST_MAIN(TestBackupstore)
#include "tst_backupstore.moc"
