#include "testhilfe.h"

#include "backup/backupstore.h"
#include "backup/katalog.h"
#include "basis/iofehler.h"
#include "basis/sonderdatei.h"
#include "dateigrenze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct stat eintrag(const QString &pfad)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        st.st_ino = 0;
    return st;
}

// Files in a folder, hidden ones too, so that a left-over temporary file
// shows.
QStringList dateienIn(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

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
    void katalogImSchreibgeschuetztenOrdner();
    void wiederherstellenBehaeltZiel_data();
    void wiederherstellenBehaeltZiel();
    void wiederherstellenMeldet_data();
    void wiederherstellenMeldet();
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

void TestBackupstore::katalogImSchreibgeschuetztenOrdner()
{
    // Only the catalogue is writable, not the backup folder: the copy fails
    // silently as ever, but the catalogue is written in place and the load
    // goes on.
    Testumgebung umgebung(false);
    const QString quelle = umgebung.datei(QStringLiteral("test.txt"), "inhalt");
    const struct stat vorher = eintrag(katalogPfad());
    if (!schuetzen(backupOrdner(), true))
        QSKIP("cannot write-protect here");
    const bool geladen = BackupAnlegen(quelle);
    schuetzen(backupOrdner(), false);

    QVERIFY(geladen);
    QVERIFY(umgebung.skript().protokoll.isEmpty());
    QCOMPARE(Testumgebung::lesen(katalogPfad()),
             QByteArray("\xEF\xBB\xBF") + katalogZeile("test.txt.bak", quelle).toUtf8() + "\r\n");
    QCOMPARE(eintrag(katalogPfad()).st_ino, vorher.st_ino);
    QCOMPARE(dateienIn(backupOrdner()), QStringList{"backup.lis"});
}

void TestBackupstore::wiederherstellenBehaeltZiel_data()
{
    QTest::addColumn<QString>("fall");
    QTest::addColumn<bool>("anOrt");
    QTest::newRow("read-only folder") << "ordner" << true;
    QTest::newRow("hard link") << "link" << true;
    QTest::newRow("another user's file") << "eigentuemer" << false;
}

void TestBackupstore::wiederherstellenBehaeltZiel()
{
    // The restored file stays the same file, as a save keeps it.
    QFETCH(QString, fall);
    QFETCH(bool, anOrt);
    Testumgebung umgebung(false);
    const QString ordner = umgebung.pfad(QStringLiteral("fest"));
    QVERIFY(QDir().mkdir(ordner));
    const QString ziel = umgebung.datei(QStringLiteral("fest/ziel.txt"), "der jetzige, längere Inhalt");
    const QString zweiter = umgebung.pfad(QStringLiteral("fest/zweiter.txt"));
    const QString backup = umgebung.datei(QStringLiteral("BACKUP/ziel.txt.bak"), "alt");
    if (fall == QLatin1String("link"))
        QVERIFY(::link(QFile::encodeName(ziel).constData(), QFile::encodeName(zweiter).constData()) == 0);
    if (fall == QLatin1String("eigentuemer")) {
        if (::geteuid() != 0)
            QSKIP("only root can give a file to another user");
        QVERIFY(::chown(QFile::encodeName(ziel).constData(), 65534, 65534) == 0);
    }
    const struct stat vorher = eintrag(ziel);
    if (fall == QLatin1String("ordner") && !schuetzen(ordner, true))
        QSKIP("cannot write-protect here");
    QString fehler;
    const bool gelungen = DateiWiederherstellen(backup, ziel, &fehler);
    if (fall == QLatin1String("ordner"))
        schuetzen(ordner, false);

    QCOMPARE(fehler, QString());
    QVERIFY(gelungen);
    QCOMPARE(Testumgebung::lesen(ziel), QByteArray("alt"));
    const struct stat nachher = eintrag(ziel);
    if (anOrt)
        QCOMPARE(nachher.st_ino, vorher.st_ino);
    QCOMPARE(nachher.st_nlink, vorher.st_nlink);
    QCOMPARE(nachher.st_uid, vorher.st_uid);
    QCOMPARE(nachher.st_gid, vorher.st_gid);
    QCOMPARE(nachher.st_mode, vorher.st_mode);
    if (fall == QLatin1String("link"))
        QCOMPARE(Testumgebung::lesen(zweiter), QByteArray("alt"));
    QCOMPARE(Testumgebung::lesen(backup), QByteArray("alt"));
}

void TestBackupstore::wiederherstellenMeldet_data()
{
    QTest::addColumn<QString>("fall");
    QTest::newRow("backup missing") << "backupFehlt";
    QTest::newRow("backup is a FIFO") << "backupFifo";
    QTest::newRow("target is a FIFO") << "zielFifo";
    QTest::newRow("target write-protected") << "zielGeschuetzt";
}

void TestBackupstore::wiederherstellenMeldet()
{
    // A restore that cannot be done changes nothing and says why; FIFOs are
    // never opened in a way that could block.
    QFETCH(QString, fall);
    Testumgebung umgebung(false);
    const QString backup = umgebung.pfad(QStringLiteral("BACKUP/ziel.txt.bak"));
    const QString ziel = umgebung.pfad(QStringLiteral("ziel.txt"));
    const QString fifo = QStringLiteral("Der Pfad ist eine benannte Pipe (FIFO), keine Datei");
    QString erwartet;
    if (fall == QLatin1String("backupFifo")) {
        QVERIFY(sonderdateiAnlegen(backup, QStringLiteral("fifo")));
        erwartet = QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(backup, fifo);
    } else if (fall != QLatin1String("backupFehlt")) {
        umgebung.datei(QStringLiteral("BACKUP/ziel.txt.bak"), "alt");
    }
    if (fall == QLatin1String("zielFifo")) {
        QVERIFY(sonderdateiAnlegen(ziel, QStringLiteral("fifo")));
        erwartet = QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2").arg(ziel, fifo);
    } else {
        umgebung.datei(QStringLiteral("ziel.txt"), "bleibt");
    }
    if (fall == QLatin1String("backupFehlt"))
        erwartet = oeffnenFehlerText(backup, ENOENT);
    if (fall == QLatin1String("zielGeschuetzt")) {
        if (!schuetzen(ziel, true))
            QSKIP("cannot write-protect here");
        erwartet = erstellenFehlerText(ziel, EACCES);
    }

    QString fehler;
    bool gelungen = true;
    {
        Fifowache wache(fall == QLatin1String("zielFifo") ? ziel : backup);
        gelungen = DateiWiederherstellen(backup, ziel, &fehler);
        QVERIFY2(!wache.ausgeloest(), "the restore blocked on the FIFO");
    }
    if (fall == QLatin1String("zielGeschuetzt"))
        schuetzen(ziel, false);

    QVERIFY(!gelungen);
    QCOMPARE(fehler, erwartet);
    if (fall == QLatin1String("zielFifo"))
        QCOMPARE(eintragsart(ziel), QStringLiteral("fifo"));
    else
        QCOMPARE(Testumgebung::lesen(ziel), QByteArray("bleibt"));
    QStringList dateien = dateienIn(umgebung.ordner());
    dateien.removeOne(QStringLiteral("Tamberlinox.ini"));
    QCOMPARE(dateien, QStringList{"ziel.txt"});
}

QTEST_MAIN(TestBackupstore)
#include "tst_backupstore.moc"
