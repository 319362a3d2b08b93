#include "identitaet.h"
#include "logikhilfe.h"

#include "backup/backupstore.h"
#include "backup/katalog.h"
#include "basis/abschliessen.h"
#include "basis/iofehler.h"
#include "basis/programmordner.h"
#include "basis/sonderdatei.h"
#include "dateigrenze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The state of an open file, as a caller takes it when it opens the file.
struct stat stand(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        qFatal("fstat failed");
    return st;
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
    void scheitertOhneSpur_data();
    void scheitertOhneSpur();
    void geaenderteQuelle_data();
    void geaenderteQuelle();
    void standBeimOeffnen();
    void kleineWartetNichtAufGrosse();
    void abbruchZwischenZeileUndName();
    void speicherresteGehen();
    void geloeschteKopieUndVollerOrdner_data();
    void geloeschteKopieUndVollerOrdner();
    void zweiProzesse();
    void abbruchWaehrendDerKopie();
    void imHintergrund();
    void alteZwischenkopien();
    void beendenWartet();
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
    // Names the catalogue's lines hold already, their files deleted by hand.
    QTest::addColumn<QStringList>("imKatalog");
    // The first candidate has no number, then 1, 2 and so on; the first one free both on disk and
    // in the catalogue is expected. A name in either place counts as taken.
    QTest::addColumn<QString>("erwartet");
    const QStringList keine;
    QTest::newRow("leer") << QStringList() << keine << "test.txt.bak";
    QTest::newRow("zweites") << QStringList{"test.txt.bak"} << keine << "test.txt.bak1";
    QTest::newRow("drittes") << QStringList{"test.txt.bak", "test.txt.bak1"} << keine << "test.txt.bak2";
    // A later number on disk does not push the search on: .bak1 is taken but .bak is free, so .bak
    // is given. The next row shows the same for a gap in the middle.
    QTest::newRow("Datei ohne Zeile") << QStringList{"test.txt.bak1"} << keine << "test.txt.bak";
    QTest::newRow("Lücke") << QStringList{"test.txt.bak", "test.txt.bak2"} << keine << "test.txt.bak1";
    QTest::newRow("Ordner") << QStringList{"test.txt.bak/"} << keine << "test.txt.bak1";
    // A check that follows links would report this name as free, because the link's target does
    // not exist. The entry itself still occupies the name.
    QTest::newRow("Verweis ins Leere") << QStringList{"test.txt.bak@"} << keine << "test.txt.bak1";
    // None of these is a candidate: the sequence has no 0, the comparison is case-sensitive, and
    // test.bak lacks the .txt part.
    QTest::newRow("andere Namen") << QStringList{"test.txt.bak0", "test.TXT.bak", "test.bak"} << keine
                                  << "test.txt.bak";
    // The two sources add up: .bak is taken by its line alone and .bak1 by its file alone, so
    // .bak2 is the first free name. Giving .bak again would make the old line point at another
    // file's bytes.
    QTest::newRow(".bak von Hand gelöscht") << QStringList{"test.txt.bak1"} << QStringList{"test.txt.bak"}
                                            << "test.txt.bak2";
    QTest::newRow("alle Kopien gelöscht") << QStringList() << QStringList{"test.txt.bak", "test.txt.bak1"}
                                          << "test.txt.bak2";
}

void TestBackupstore::backupName()
{
    QFETCH(QStringList, vorhanden);
    QFETCH(QStringList, imKatalog);
    QFETCH(QString, erwartet);

    Programmumgebung umgebung;
    const QString quelle = umgebung.datei(QStringLiteral("test.txt"), "inhalt");
    QDir ordner(backupOrdner());
    QStringList zeilen;
    for (const QString &name : std::as_const(imKatalog))
        zeilen.append(katalogZeile(name, QStringLiteral("/anderswo/test.txt")));
    QVERIFY(KatalogSchreiben({Katalogkodierung::Utf8, zeilen, {}}).ok);
    const QByteArray vorher = Programmumgebung::lesen(katalogPfad());
    for (const QString &eintrag : std::as_const(vorhanden)) {
        if (eintrag.endsWith(QLatin1Char('/')))
            QVERIFY(ordner.mkdir(eintrag.chopped(1)));
        else if (eintrag.endsWith(QLatin1Char('@')))
            QVERIFY(QFile::link(umgebung.pfad(QStringLiteral("gibtesnicht")), ordner.filePath(eintrag.chopped(1))));
        else
            umgebung.datei(QStringLiteral("BACKUP/") + eintrag, "alt");
    }

    const BackupErgebnis e = BackupAnlegen(quelle);
    QVERIFY2(e.ok, qPrintable(e.meldung));
    QCOMPARE(e.kopie, ordner.filePath(erwartet));
    QCOMPARE(Programmumgebung::lesen(katalogPfad()), vorher + katalogZeile(erwartet, quelle).toUtf8() + "\r\n");
    QCOMPARE(Programmumgebung::lesen(ordner.filePath(erwartet)), QByteArray("inhalt"));
    // What was there before is untouched.
    for (const QString &eintrag : std::as_const(vorhanden))
        if (!eintrag.endsWith(QLatin1Char('/')) && !eintrag.endsWith(QLatin1Char('@')))
            QCOMPARE(Programmumgebung::lesen(ordner.filePath(eintrag)), QByteArray("alt"));
}

void TestBackupstore::wiederholtesOeffnen()
{
    // The same file three times, then one of the same name from another
    // folder: one name sequence, each line appended at the end, the mark
    // and the exact path (UTF-8) kept.
    Programmumgebung umgebung;
    // The snowman exists in no Windows or Latin code page, so this path survives only if the
    // catalogue is really written as UTF-8.
    QVERIFY(QDir(umgebung.ordner()).mkpath(QStringLiteral("Daten/Ärger ☃")));
    const QString erste = umgebung.datei(QStringLiteral("test.txt"), "eins");
    const QString andere = umgebung.datei(QStringLiteral("Daten/Ärger ☃/test.txt"), "anders");

    QVERIFY(BackupAnlegen(erste).ok);
    // The content changes before the second backup but not before the third. An unchanged file
    // still gets a copy of its own, which is why .bak1 and .bak2 both hold "zwei" below.
    umgebung.datei(QStringLiteral("test.txt"), "zwei");
    QVERIFY(BackupAnlegen(erste).ok);
    QVERIFY(BackupAnlegen(erste).ok);
    QVERIFY(BackupAnlegen(andere).ok);

    // The separator is spelled out here instead of using katalogZeile(), so that a change to the
    // line format shows up as a failure rather than changing both sides alike.
    const QString z = QStringLiteral("\t        \t");
    const QString erwartet = "test.txt.bak" + z + erste + "\r\n" + "test.txt.bak1" + z + erste + "\r\n" + "test.txt.bak2"
                             + z + erste + "\r\n" + "test.txt.bak3" + z + andere + "\r\n";
    QCOMPARE(Programmumgebung::lesen(katalogPfad()), QByteArray("\xEF\xBB\xBF") + erwartet.toUtf8());

    const QDir ordner(backupOrdner());
    QCOMPARE(Programmumgebung::lesen(ordner.filePath("test.txt.bak")), QByteArray("eins"));
    QCOMPARE(Programmumgebung::lesen(ordner.filePath("test.txt.bak1")), QByteArray("zwei"));
    QCOMPARE(Programmumgebung::lesen(ordner.filePath("test.txt.bak2")), QByteArray("zwei"));
    QCOMPARE(Programmumgebung::lesen(ordner.filePath("test.txt.bak3")), QByteArray("anders"));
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
    // Each forbidden character is replaced on its own: CR and LF together give two underscores,
    // not one.
    QTest::newRow("CR LF im Namen") << "x\r\nx.txt" << "x__x.txt.bak" << false;
    // A line end at the end of the name is replaced as well, not trimmed, so the copy is called
    // x.txt_.bak rather than x.txt.bak.
    QTest::newRow("LF am Ende des Namens") << "x.txt\n" << "x.txt_.bak" << false;
    // The folder is not part of the backup's name, so the name needs no change here; it is the
    // path in the line that would break in two.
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

    Programmumgebung umgebung;
    // Creates the folder part of the row. For rows without one this is the temporary folder
    // itself, and mkpath() also succeeds on a folder that exists.
    QVERIFY(QDir(umgebung.ordner()).mkpath(QFileInfo(umgebung.pfad(datei)).path()));
    const QString quelle = umgebung.datei(datei, "inhalt");
    const QByteArray vorher = Programmumgebung::lesen(katalogPfad());

    const BackupErgebnis e = BackupAnlegen(quelle);
    // ok stays true even when no line could be written. A message that is not empty therefore does
    // not mean failure: in that case it is a note beside a finished copy.
    QVERIFY(e.ok);

    const QString kopie = backupOrdner() + QLatin1Char('/') + backup;
    QCOMPARE(Programmumgebung::lesen(kopie), QByteArray("inhalt"));
    QStringList inhalt{backup, "backup.lis"};
    // entryList() returns its names sorted, and where the copy falls depends on the row:
    // a_b.txt.bak comes before backup.lis, x__x.txt.bak after it.
    inhalt.sort();
    QCOMPARE(QDir(backupOrdner()).entryList(QDir::Files, QDir::Name), inhalt);
    if (zeile) {
        QCOMPARE(katalogDekodieren(Programmumgebung::lesen(katalogPfad())).zeilen, QStringList{katalogZeile(backup, quelle)});
        QCOMPARE(e.meldung, QString());
    } else {
        // No line, and a note that names the copy.
        QCOMPARE(Programmumgebung::lesen(katalogPfad()), vorher);
        QVERIFY2(e.meldung.contains(QStringLiteral("\"%1\"").arg(kopie)), qPrintable(e.meldung));
        QVERIFY2(e.meldung.contains(QStringLiteral("nur von Hand wiederhergestellt")), qPrintable(e.meldung));
    }
}

void TestBackupstore::scheitertOhneSpur_data()
{
    // Whatever fails, there is neither a copy nor a line, and the message
    // names the file and the reason.
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("grund");
    const QString oeffnen = QStringLiteral("/BACKUP/backup.lis\" kann nicht geöffnet werden. ");
    QTest::newRow("catalogue missing") << "katalogFehlt" << oeffnen + ioFehlerGrund(ENOENT);
    QTest::newRow("catalogue a folder") << "katalogOrdner" << oeffnen + keineDateiGrund(keineDatei(S_IFDIR));
    QTest::newRow("catalogue a FIFO") << "katalogFifo" << oeffnen + keineDateiGrund(keineDatei(S_IFIFO));
    QTest::newRow("catalogue not writable") << "katalogVoll"
                                            << "/BACKUP/backup.lis\" kann nicht erstellt werden. "
                                                   + ioFehlerGrund(EFBIG);
    QTest::newRow("backup folder full") << "ordnerVoll" << "Schreibfehler im Backup-Ordner: Die Datei ist zu groß";
    QTest::newRow("backup folder read-only") << "ordnerGeschuetzt" << "Schreibfehler im Backup-Ordner: ";
    QTest::newRow("source unreadable") << "quelleGeschuetzt" << "Lesefehler: Zugriff verweigert";
}

void TestBackupstore::scheitertOhneSpur()
{
    QFETCH(QString, fall);
    QFETCH(QString, grund);
    Programmumgebung umgebung;
    const QString quelle = umgebung.datei(QStringLiteral("test.txt"), QByteArray(400, 'x'));
    if (fall == QLatin1String("katalogFehlt"))
        QVERIFY(QFile::remove(katalogPfad()));
    if (fall == QLatin1String("katalogOrdner")) {
        QVERIFY(QFile::remove(katalogPfad()));
        QVERIFY(QDir().mkdir(katalogPfad()));
    }
    if (fall == QLatin1String("katalogFifo")) {
        QVERIFY(QFile::remove(katalogPfad()));
        QVERIFY(sonderdateiAnlegen(katalogPfad(), QStringLiteral("fifo")));
    }
    if (fall == QLatin1String("katalogVoll")) {
        QStringList zeilen;
        for (int i = 0; i < 40; ++i)
            zeilen.append(katalogZeile(QStringLiteral("a.bak%1").arg(i + 1), QStringLiteral("/x/a")));
        QVERIFY(KatalogSchreiben({Katalogkodierung::Utf8, zeilen, {}}).ok);
    }
    const QByteArray katalogVorher = QFileInfo(katalogPfad()).isFile() ? Programmumgebung::lesen(katalogPfad()) : "";
    if (fall == QLatin1String("quelleGeschuetzt")) {
        if (::geteuid() == 0)
            QSKIP("root reads any file");
        QVERIFY(QFile::setPermissions(quelle, QFileDevice::WriteOwner));
    }
    if (fall == QLatin1String("ordnerGeschuetzt") && !schuetzen(backupOrdner(), true))
        QSKIP("cannot write-protect here");

    BackupErgebnis e;
    {
        // A limit below the copy's size stands for a full folder; one above
        // it (the catalogue's present size) for a catalogue that cannot grow.
        Dateigrenze grenze(fall == QLatin1String("ordnerVoll")    ? 200
                           : fall == QLatin1String("katalogVoll") ? rlim_t(katalogVorher.size())
                                                                   : RLIM_INFINITY);
        Fifowache wache(katalogPfad());
        e = BackupAnlegen(quelle);
        QVERIFY2(!wache.ausgeloest(), "the backup blocked on the FIFO");
    }
    if (fall == QLatin1String("ordnerGeschuetzt"))
        schuetzen(backupOrdner(), false);

    QVERIFY(!e.ok);
    QVERIFY2(e.meldung.startsWith(QStringLiteral("Von „%1“ konnte keine Sicherungskopie angelegt werden (").arg(quelle)),
             qPrintable(e.meldung));
    QVERIFY2(e.meldung.contains(grund), qPrintable(e.meldung));
    QCOMPARE(e.kopie, QString());
    QStringList rest = dateienIn(backupOrdner());
    rest.removeAll(QStringLiteral("backup.lis"));
    QCOMPARE(rest, QStringList());
    if (QFileInfo(katalogPfad()).isFile())
        QCOMPARE(Programmumgebung::lesen(katalogPfad()), katalogVorher);
}

void TestBackupstore::geaenderteQuelle_data()
{
    // The file changes between the load and the end of the copy. When its
    // bytes change, the copy would not be what was loaded; when only its
    // change time moves (its bytes, or those of the opened file, stay), the
    // copy is complete and correct.
    QTest::addColumn<QString>("fall");
    QTest::addColumn<bool>("gueltig");
    QTest::newRow("appended") << "anhaengen" << false;
    QTest::newRow("overwritten, same size") << "ueberschreiben" << false;
    QTest::newRow("shorter than loaded") << "kuerzer" << false;
    QTest::newRow("chmod") << "chmod" << true;
    QTest::newRow("new hard link") << "link" << true;
    QTest::newRow("another file renamed over it") << "ersetzt" << true;
}

void TestBackupstore::geaenderteQuelle()
{
    QFETCH(QString, fall);
    QFETCH(bool, gueltig);
    Programmumgebung umgebung;
    const QString quelle = umgebung.datei(QStringLiteral("test.bin"), zaehlbytes(4096));
    const int fd = ::open(QFile::encodeName(quelle).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const struct stat beimOeffnen = stand(fd);
    const qint64 laenge = fall == QLatin1String("kuerzer") ? 5000 : 4096;
    setzeSicherungshaken({[&] {
                              QFile f(quelle);
                              if (fall == QLatin1String("anhaengen") && f.open(QIODevice::Append))
                                  f.write("mehr");
                              if (fall == QLatin1String("ueberschreiben") && f.open(QIODevice::ReadWrite))
                                  f.write("ganz anders");
                              if (fall == QLatin1String("chmod"))
                                  f.setPermissions(QFile::ReadOwner);
                              if (fall == QLatin1String("link"))
                                  f.link(umgebung.pfad(QStringLiteral("zweiter")));
                              if (fall == QLatin1String("ersetzt")) {
                                  const QString neu = umgebung.datei(QStringLiteral("neu.bin"), "anderer Inhalt");
                                  ::rename(QFile::encodeName(neu).constData(), QFile::encodeName(quelle).constData());
                              }
                          },
                          {},
                          0});
    const BackupErgebnis e = BackupAnlegen(quelle, fd, laenge, &beimOeffnen);
    setzeSicherungshaken({});
    ::close(fd);
    if (gueltig) {
        QVERIFY2(e.ok, qPrintable(e.meldung));
        QCOMPARE(Programmumgebung::lesen(e.kopie), zaehlbytes(4096));
        QCOMPARE(katalogDekodieren(Programmumgebung::lesen(katalogPfad())).zeilen,
                 QStringList(katalogZeile("test.bin.bak", quelle)));
        return;
    }
    QVERIFY(!e.ok);
    QVERIFY2(e.meldung.contains(QStringLiteral("seit dem Laden verändert")), qPrintable(e.meldung));
    QCOMPARE(dateienIn(backupOrdner()), QStringList{"backup.lis"});
    QCOMPARE(Programmumgebung::lesen(katalogPfad()), QByteArray("\xEF\xBB\xBF"));
}

void TestBackupstore::standBeimOeffnen()
{
    // The file is written to after it was opened and before the backup
    // starts (while it loads): the state taken at the opening tells, and
    // there is no copy that differs from what was loaded.
    Programmumgebung umgebung;
    const QString quelle = umgebung.datei(QStringLiteral("test.bin"), zaehlbytes(4096));
    // An old time, so that the write below moves it whatever the clock's
    // resolution.
    const struct timespec zeiten[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(quelle).constData(), zeiten, 0), 0);
    const int fd = ::open(QFile::encodeName(quelle).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    const struct stat beimOeffnen = stand(fd);
    {
        QFile f(quelle);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.write("geändert");
    }
    BackupErgebnis ergebnis;
    bool gemeldet = false;
    BackupImHintergrund(quelle, fd, beimOeffnen, 4096, [&](const BackupErgebnis &e) {
        ergebnis = e;
        gemeldet = true;
    });
    ::close(fd);
    SicherungAbwarten(quelle);
    QTRY_VERIFY(gemeldet);
    QVERIFY(!ergebnis.ok);
    QVERIFY2(ergebnis.meldung.contains(QStringLiteral("seit dem Laden verändert")), qPrintable(ergebnis.meldung));
    QCOMPARE(dateienIn(backupOrdner()), QStringList{"backup.lis"});
}

void TestBackupstore::kleineWartetNichtAufGrosse()
{
    // A large file's backup is held in the middle of its copy; a small
    // file's backup started after it is complete without waiting for it,
    // and so is whatever waits for the small file's backups.
    Programmumgebung umgebung;
    const QString gross = umgebung.datei(QStringLiteral("gross.bin"), zaehlbytes(64 << 10));
    const QString klein = umgebung.datei(QStringLiteral("klein.bin"), "fünf");
    std::mutex m;
    std::condition_variable cv;
    bool angehalten = false, frei = false;
    setzeSicherungshaken({{},
                          [&](qint64 kopiert) {
                              if (kopiert < 4096)
                                  return; // the small file
                              std::unique_lock<std::mutex> sperre(m);
                              angehalten = true;
                              cv.notify_all();
                              cv.wait_for(sperre, std::chrono::seconds(20), [&] { return frei; });
                          },
                          4096});
    const auto freigeben = [&] {
        std::lock_guard<std::mutex> sperre(m);
        frei = true;
        cv.notify_all();
    };
    for (const QString &pfad : {gross, klein}) {
        const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        BackupImHintergrund(pfad, fd, stand(fd), pfad == gross ? 64 << 10 : 5, {});
        ::close(fd);
        if (pfad == gross) {
            std::unique_lock<std::mutex> sperre(m);
            QVERIFY(cv.wait_for(sperre, std::chrono::seconds(20), [&] { return angehalten; }));
        }
    }
    SicherungAbwarten(klein);
    const bool grosseLaeuft = SicherungLaeuft(gross);
    freigeben();
    SicherungenBeenden();
    setzeSicherungshaken({});
    QVERIFY(grosseLaeuft);
    QCOMPARE(katalogDekodieren(Programmumgebung::lesen(katalogPfad())).zeilen,
             QStringList({katalogZeile("klein.bin.bak", klein), katalogZeile("gross.bin.bak", gross)}));
    QCOMPARE(Programmumgebung::lesen(backupOrdner() + "/gross.bin.bak"), zaehlbytes(64 << 10));
}

void TestBackupstore::geloeschteKopieUndVollerOrdner_data()
{
    QTest::addColumn<QString>("fall");
    QTest::newRow("copy deleted by hand") << "geloescht";
    QTest::newRow("backup folder full") << "voll";
}

void TestBackupstore::geloeschteKopieUndVollerOrdner()
{
    // A/t.txt is backed up (or not, the folder being full); its copy goes;
    // B/t.txt of the same name is backed up. Restoring every line never
    // puts B's bytes into A.
    QFETCH(QString, fall);
    Programmumgebung umgebung;
    QVERIFY(QDir(umgebung.ordner()).mkpath(QStringLiteral("A")));
    QVERIFY(QDir(umgebung.ordner()).mkpath(QStringLiteral("B")));
    const QString a = umgebung.datei(QStringLiteral("A/t.txt"), QByteArray(600, 'A'));
    const QString b = umgebung.datei(QStringLiteral("B/t.txt"), QByteArray(600, 'B'));
    if (fall == QLatin1String("voll")) {
        // The 600 bytes of A do not fit under 300, so this backup fails. The limit ends with this
        // branch; otherwise the backup of B below would fail too.
        Dateigrenze grenze(300);
        QVERIFY(!BackupAnlegen(a).ok);
    } else {
        QVERIFY(BackupAnlegen(a).ok);
        // Only the file goes; its line stays in the catalogue and keeps the name t.txt.bak
        // reserved.
        QVERIFY(QFile::remove(backupOrdner() + QStringLiteral("/t.txt.bak")));
    }
    // The content of A now differs from both its former bytes and B's, so any write to A during
    // the restore shows.
    umgebung.datei(QStringLiteral("A/t.txt"), "A, bearbeitet");
    QVERIFY(BackupAnlegen(b).ok);

    Katalog katalog;
    QVERIFY(KatalogLesen(katalog).ok);
    for (const QString &zeile : std::as_const(katalog.zeilen)) {
        QString fehler;
        // Two outcomes are accepted. With the copy deleted there are two lines: A's fails because
        // its file is missing, B's is restored from t.txt.bak1. With the folder full there is only
        // B's line, and it succeeds.
        if (!DateiWiederherstellen(backupPfadAusZeile(zeile), quellpfadAusZeile(zeile), &fehler))
            QCOMPARE(fehler, oeffnenFehlerText(backupOrdner() + QStringLiteral("/t.txt.bak"), ENOENT));
    }
    QCOMPARE(Programmumgebung::lesen(a), QByteArray("A, bearbeitet"));
    QCOMPARE(Programmumgebung::lesen(b), QByteArray(600, 'B'));
    // Every line's copy holds its own file's bytes.
    const QString erwarteteZeile =
        katalogZeile(fall == QLatin1String("voll") ? QStringLiteral("t.txt.bak") : QStringLiteral("t.txt.bak1"), b);
    // After the failed backup the name t.txt.bak is still free and goes to B. After the deletion
    // it belongs to A's line, so B gets t.txt.bak1.
    QCOMPARE(katalog.zeilen.last(), erwarteteZeile);
    QCOMPARE(Programmumgebung::lesen(backupPfadAusZeile(erwarteteZeile)), QByteArray(600, 'B'));
}

void TestBackupstore::wiederherstellenBehaeltZiel_data()
{
    // Supplies the rows together with the columns "fall" and "anOrt" that the test fetches.
    identitaetsfaelle();
}

void TestBackupstore::wiederherstellenBehaeltZiel()
{
    // The restored file stays the same file, as a save keeps it.
    QFETCH(QString, fall);
    QFETCH(bool, anOrt);
    Programmumgebung umgebung;
    QVERIFY(QDir().mkdir(umgebung.pfad(QStringLiteral("fest"))));
    // Longer than the backup's three bytes on purpose: if the target were written over without
    // being shortened, the old tail would remain and show.
    const QString ziel = umgebung.datei(QStringLiteral("fest/ziel.txt"), "der jetzige, längere Inhalt");
    const QString backup = umgebung.datei(QStringLiteral("BACKUP/ziel.txt.bak"), "alt");
    // The steps have a fixed order: the case is prepared, then protected, and released right after
    // the restore so that the checks run on an unprotected target. A case that cannot be set up
    // here is skipped with the probe's reason.
    Identitaetsprobe probe(fall, ziel);
    if (!probe.vorbereiten())
        QSKIP(probe.grund());
    if (!probe.schuetzen())
        QSKIP("cannot write-protect here");
    QString fehler;
    const bool gelungen = DateiWiederherstellen(backup, ziel, &fehler);
    probe.freigeben();

    // Compared before the return value, so that a failed restore prints its message and not just
    // "false".
    QCOMPARE(fehler, QString());
    QVERIFY(gelungen);
    probe.pruefen(anOrt, "alt");
    QCOMPARE(Programmumgebung::lesen(backup), QByteArray("alt"));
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
    Programmumgebung umgebung;
    const QString backup = umgebung.pfad(QStringLiteral("BACKUP/ziel.txt.bak"));
    const QString ziel = umgebung.pfad(QStringLiteral("ziel.txt"));
    const QString fifo = QStringLiteral("Der Pfad ist eine benannte Pipe (FIFO), keine Datei");
    QString erwartet;
    if (fall == QLatin1String("backupFifo")) {
        QVERIFY(sonderdateiAnlegen(backup, QStringLiteral("fifo")));
        erwartet = QStringLiteral("Datei \"%1\" kann nicht geöffnet werden. %2.").arg(backup, fifo);
    } else if (fall != QLatin1String("backupFehlt")) {
        umgebung.datei(QStringLiteral("BACKUP/ziel.txt.bak"), "alt");
    }
    if (fall == QLatin1String("zielFifo")) {
        QVERIFY(sonderdateiAnlegen(ziel, QStringLiteral("fifo")));
        erwartet = QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2.").arg(ziel, fifo);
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
        QCOMPARE(Programmumgebung::lesen(ziel), QByteArray("bleibt"));
    QCOMPARE(dateienIn(umgebung.ordner()), QStringList{"ziel.txt"});
}

namespace {

// The test program started again as a second process: "--sichern FOLDER
// FILE N" makes N backups of FILE with FOLDER as the program's folder;
// "--langsam FOLDER FILE" makes one backup that stops after its first
// block (reported as "kopiert" on stdout) and waits to be killed.
int nebenprozess(int argc, char **argv)
{
    setzeProgrammOrdner(QString::fromLocal8Bit(argv[2]));
    const QString quelle = QString::fromLocal8Bit(argv[3]);
    if (qstrcmp(argv[1], "--langsam") == 0) {
        setzeSicherungshaken({{},
                              [](qint64) {
                                  std::fputs("kopiert\n", stdout);
                                  std::fflush(stdout);
                                  ::sleep(60);
                              },
                              4096});
        return BackupAnlegen(quelle).ok ? 0 : 1;
    }
    if (qstrcmp(argv[1], "--eintragen") == 0) {
        Schritthaken h;
        h.eingetragen = [] {
            std::fputs("eingetragen\n", stdout);
            std::fflush(stdout);
            ::sleep(60);
        };
        setzeSchritthaken(h);
        return BackupAnlegen(quelle).ok ? 0 : 1;
    }
    const int anzahl = argc > 4 ? std::atoi(argv[4]) : 1;
    for (int i = 0; i < anzahl; ++i) {
        const BackupErgebnis e = BackupAnlegen(quelle);
        if (!e.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(e.meldung));
            return 1;
        }
    }
    return 0;
}

QProcess *starten(const QStringList &argumente)
{
    // The caller owns the process object; the tests put it into a unique_ptr at once.
    auto *p = new QProcess;
    p->setProgram(QCoreApplication::applicationFilePath());
    p->setArguments(argumente);
    // Messages of the helper on stderr go straight to the test's own output, while stdout stays
    // readable for the test, which waits for "kopiert" there.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    return p;
}

} // namespace

void TestBackupstore::zweiProzesse()
{
    // Two instances make backups at the same time, of two files of one name
    // in different folders: every line is kept, no name is given twice, and
    // each line's copy holds its own file's bytes.
    Programmumgebung umgebung;
    QVERIFY(QDir(umgebung.ordner()).mkpath(QStringLiteral("A")));
    QVERIFY(QDir(umgebung.ordner()).mkpath(QStringLiteral("B")));
    const QString a = umgebung.datei(QStringLiteral("A/t.bin"), QByteArray(3000, 'A'));
    const QString b = umgebung.datei(QStringLiteral("B/t.bin"), QByteArray(3000, 'B'));
    constexpr int Anzahl = 50;
    // Both processes are started before either is waited for; otherwise they would run one after
    // the other and never compete for a name.
    std::unique_ptr<QProcess> pa(starten({"--sichern", umgebung.ordner(), a, QString::number(Anzahl)}));
    std::unique_ptr<QProcess> pb(starten({"--sichern", umgebung.ordner(), b, QString::number(Anzahl)}));
    QVERIFY(pa->waitForFinished(120000));
    QVERIFY(pb->waitForFinished(120000));
    QCOMPARE(pa->exitCode(), 0);
    QCOMPARE(pb->exitCode(), 0);

    Katalog katalog;
    QVERIFY(KatalogLesen(katalog).ok);
    QCOMPARE(katalog.zeilen.size(), 2 * Anzahl);
    QSet<QString> namen;
    int vonA = 0;
    for (const QString &zeile : std::as_const(katalog.zeilen)) {
        const QString quelle = quellpfadAusZeile(zeile);
        QVERIFY2(quelle == a || quelle == b, qPrintable(zeile));
        // Adds 1 for a line of A. Together with the total of 100 lines, the count of 50 checked
        // below proves that B also has exactly 50.
        vonA += quelle == a;
        const QString kopie = backupPfadAusZeile(zeile);
        QVERIFY2(!namen.contains(kopie), qPrintable(zeile));
        namen.insert(kopie);
        QCOMPARE(Programmumgebung::lesen(kopie), QByteArray(3000, quelle == a ? 'A' : 'B'));
    }
    QCOMPARE(vonA, Anzahl);
    // 100 copies and the catalogue: 101 files, so no temporary file is left over either.
    QCOMPARE(dateienIn(backupOrdner()).size(), 2 * Anzahl + 1);
}

void TestBackupstore::abbruchWaehrendDerKopie()
{
    // The program killed in the middle of a copy leaves nothing under a
    // backup name and no line; the next backup takes the first name.
    Programmumgebung umgebung;
    const QString quelle = umgebung.datei(QStringLiteral("gross.bin"), zaehlbytes(64 << 10));
    std::unique_ptr<QProcess> p(starten({"--langsam", umgebung.ordner(), quelle}));
    // The helper reports only after a block of 4096 bytes out of 65536 and then sleeps, so the
    // kill surely falls within the copy.
    QVERIFY(p->waitForReadyRead(30000));
    QCOMPARE(p->readLine(), QByteArray("kopiert\n"));
    ::kill(pid_t(p->processId()), SIGKILL);
    // Waits until the process is really gone, so that the backup below does not run beside one
    // that still holds files or locks.
    QVERIFY(p->waitForFinished(30000));

    // SIGKILL leaves no chance to clean up, so an unfinished copy may remain, but only under a
    // name that starts with a dot.
    for (const QString &name : dateienIn(backupOrdner()))
        QVERIFY2(name == QLatin1String("backup.lis") || name.startsWith(QLatin1Char('.')), qPrintable(name));
    QCOMPARE(Programmumgebung::lesen(katalogPfad()), QByteArray("\xEF\xBB\xBF"));
    const BackupErgebnis e = BackupAnlegen(quelle);
    QVERIFY(e.ok);
    QCOMPARE(e.kopie, backupOrdner() + QStringLiteral("/gross.bin.bak"));
    QCOMPARE(Programmumgebung::lesen(e.kopie), zaehlbytes(64 << 10));
}

void TestBackupstore::abbruchZwischenZeileUndName()
{
    // The program killed between recording a backup's line and naming its
    // copy leaves no copy under a backup name without a line: at most a
    // line whose copy is missing, which reserves its name.
    Programmumgebung umgebung;
    const QString quelle = umgebung.datei(QStringLiteral("t.bin"), zaehlbytes(5000));
    std::unique_ptr<QProcess> p(starten({"--eintragen", umgebung.ordner(), quelle}));
    QVERIFY(p->waitForReadyRead(30000));
    QCOMPARE(p->readLine(), QByteArray("eingetragen\n"));
    ::kill(pid_t(p->processId()), SIGKILL);
    QVERIFY(p->waitForFinished(30000));

    Katalog katalog;
    QVERIFY(KatalogLesen(katalog).ok);
    QSet<QString> benannt;
    for (const QString &zeile : std::as_const(katalog.zeilen))
        benannt.insert(zeile.section(QLatin1Char('\t'), 0, 0));
    for (const QString &name : dateienIn(backupOrdner()))
        QVERIFY2(name == QLatin1String("backup.lis") || name.startsWith(QLatin1Char('.')) || benannt.contains(name),
                 qPrintable(name + " has no line"));
    QCOMPARE(katalog.zeilen, QStringList(katalogZeile("t.bin.bak", quelle)));

    const BackupErgebnis e = BackupAnlegen(quelle);
    QVERIFY2(e.ok, qPrintable(e.meldung));
    QCOMPARE(e.kopie, backupOrdner() + QStringLiteral("/t.bin.bak1"));
    QCOMPARE(Programmumgebung::lesen(e.kopie), zaehlbytes(5000));
}

void TestBackupstore::speicherresteGehen()
{
    // A save killed mid-write left its hidden temporary file beside the
    // file; opening the file again (its backup) removes it, but not one a
    // running save holds locked, nor another file's.
    Programmumgebung umgebung;
    const QString quelle = umgebung.datei(QStringLiteral("test.bin"), zaehlbytes(100));
    const QString rest = umgebung.datei(QStringLiteral(".test.bin.1234abcd"), zaehlbytes(100));
    const QString laufend = umgebung.datei(QStringLiteral(".test.bin.2345bcde"), "halb");
    const QString fremd = umgebung.datei(QStringLiteral(".anders.bin.3456cdef"), "fremd");
    const int gesperrt = ::open(QFile::encodeName(laufend).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(gesperrt >= 0);
    QCOMPARE(::flock(gesperrt, LOCK_EX | LOCK_NB), 0);
    const int fd = ::open(QFile::encodeName(quelle).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    BackupImHintergrund(quelle, fd, stand(fd), 100, {});
    ::close(fd);
    SicherungAbwarten(quelle);
    ::close(gesperrt);
    QVERIFY(!QFile::exists(rest));
    QVERIFY(QFile::exists(laufend));
    QVERIFY(QFile::exists(fremd));
    QCOMPARE(Programmumgebung::lesen(backupOrdner() + "/test.bin.bak"), zaehlbytes(100));
}

void TestBackupstore::imHintergrund()
{
    // The caller's descriptor may go at once; the copy holds exactly the
    // loaded length; the report comes on the main thread; two backups of
    // one file are made in the order they were started.
    Programmumgebung umgebung;
    const QString quelle = umgebung.datei(QStringLiteral("a.bin"), zaehlbytes(10000));
    QList<BackupErgebnis> ergebnisse;
    QList<bool> imHauptfaden;
    for (int i = 0; i < 2; ++i) {
        const int fd = ::open(QFile::encodeName(quelle).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        BackupImHintergrund(quelle, fd, stand(fd), 10000, [&](const BackupErgebnis &e) {
            ergebnisse.append(e);
            imHauptfaden.append(QThread::currentThread() == qApp->thread());
        });
        ::close(fd);
    }
    SicherungAbwarten(quelle);
    QVERIFY(!SicherungLaeuft(quelle));
    QTRY_COMPARE(ergebnisse.size(), 2);
    QCOMPARE(imHauptfaden, QList<bool>({true, true}));
    QCOMPARE(ergebnisse.at(0).kopie, backupOrdner() + QStringLiteral("/a.bin.bak"));
    QCOMPARE(ergebnisse.at(1).kopie, backupOrdner() + QStringLiteral("/a.bin.bak1"));
    for (const BackupErgebnis &e : std::as_const(ergebnisse)) {
        QVERIFY2(e.ok, qPrintable(e.meldung));
        QCOMPARE(Programmumgebung::lesen(e.kopie), zaehlbytes(10000));
    }
    QCOMPARE(katalogDekodieren(Programmumgebung::lesen(katalogPfad())).zeilen,
             QStringList({katalogZeile("a.bin.bak", quelle), katalogZeile("a.bin.bak1", quelle)}));
}

void TestBackupstore::alteZwischenkopien()
{
    // Copies of the program's own temporary naming left by a crash go with
    // the next backup; one still being written (locked) or just made stays,
    // and so does anything else.
    Programmumgebung umgebung;
    const QString alt = umgebung.datei(QStringLiteral("BACKUP/.tamberlinox-sicherung-aaaaaa"), "halb");
    const QString gesperrt = umgebung.datei(QStringLiteral("BACKUP/.tamberlinox-sicherung-bbbbbb"), "halb");
    const QString neu = umgebung.datei(QStringLiteral("BACKUP/.tamberlinox-sicherung-cccccc"), "halb");
    const QString fremd = umgebung.datei(QStringLiteral("BACKUP/.tamberlinox-andere-dddddd"), "fremd");
    // All but "neu" are made an hour old, so each file has a single reason to stay: the lock for
    // "gesperrt", the name for "fremd", the age for "neu". UTIME_OMIT leaves the access time as it
    // is.
    for (const QString &pfad : {alt, gesperrt, fremd}) {
        const struct timespec zeiten[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, 0), 0);
    }
    const int halter = ::open(QFile::encodeName(gesperrt).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(halter >= 0);
    // A flock() lock belongs to the opened file, not to the process, so a second open within this
    // same process is refused the lock as well. The descriptor must stay open until the backup is
    // done, since closing it releases the lock.
    QCOMPARE(::flock(halter, LOCK_EX), 0);

    const QString quelle = umgebung.datei(QStringLiteral("a.bin"), "a");
    QVERIFY(BackupAnlegen(quelle).ok);
    ::close(halter);

    QVERIFY(!QFile::exists(alt));
    QVERIFY(QFile::exists(gesperrt));
    QVERIFY(QFile::exists(neu));
    QVERIFY(QFile::exists(fremd));
}

void TestBackupstore::beendenWartet()
{
    // Quitting while a backup is being written finishes it: afterwards the
    // copy is complete and has its line.
    Programmumgebung umgebung;
    const QString quelle = umgebung.datei(QStringLiteral("a.bin"), zaehlbytes(64 << 10));
    std::atomic<int> bloecke{0};
    setzeSicherungshaken({{},
                          [&](qint64) {
                              ++bloecke;
                              std::this_thread::sleep_for(std::chrono::milliseconds(10));
                          },
                          4096});
    const int fd = ::open(QFile::encodeName(quelle).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    BackupImHintergrund(quelle, fd, stand(fd), 64 << 10, {});
    ::close(fd);
    QVERIFY(SicherungLaeuft(quelle));
    SicherungenBeenden();
    setzeSicherungshaken({});
    QCOMPARE(bloecke.load(), 16);
    QCOMPARE(Programmumgebung::lesen(backupOrdner() + QStringLiteral("/a.bin.bak")), zaehlbytes(64 << 10));
    QCOMPARE(katalogDekodieren(Programmumgebung::lesen(katalogPfad())).zeilen,
             QStringList(katalogZeile("a.bin.bak", quelle)));
}

int main(int argc, char **argv)
{
    if (argc >= 4
        && (qstrcmp(argv[1], "--sichern") == 0 || qstrcmp(argv[1], "--langsam") == 0
            || qstrcmp(argv[1], "--eintragen") == 0))
        return nebenprozess(argc, argv);
    QCoreApplication anwendung(argc, argv);
    TestBackupstore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backupstore.moc"
