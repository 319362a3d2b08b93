// Replacing a file's contents while keeping the file: the cases the writers'
// own tests cannot reach (another user writing, attributes, links, the
// moment a write fails).
#include "logikhilfe.h"

#include "backup/dateigrenze.h"
#include "basis/abschliessen.h"
#include "basis/iofehler.h"
#include "identitaet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <grp.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The path as the bytes the system calls expect. The result is a temporary, so n(x).constData() is
// valid only within the same full expression; a pointer needed for longer requires a named
// QByteArray.
QByteArray n(const QString &pfad)
{
    return QFile::encodeName(pfad);
}

// An unreadable or missing file gives the same empty result as an empty one, so the callers
// compare with contents that are not empty.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates an existing file and keeps its inode, so other hard links see the new bytes as well. A
// failing check in here returns from this helper only; the test is marked as failed, but its
// caller runs on.
void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(inhalt), inhalt.size());
}

} // namespace

class TestAbschliessen : public QObject
{
    Q_OBJECT
private slots:
    void fremderNutzer_data();
    void fremderNutzer();
    void attributeBleiben();
    void neueDatei();
    void verweis_data();
    void verweis();
    void schreibfehler_data();
    void schreibfehler();
    void fehlertexte_data();
    void fehlertexte();
    void gruendeFuerAlltagsfehler();
    void resteEntfernen();
    void dateistand_data();
    void dateistand();
    void identitaet_data();
    void identitaet();
};

void TestAbschliessen::fremderNutzer_data()
{
    // Root's file, written by the unprivileged user 65534, who cannot give a
    // new file to root: it is written in place and stays root's; one he may
    // not write is refused.
    QTest::addColumn<int>("ordnerRechte");
    QTest::addColumn<int>("dateiRechte");
    QTest::addColumn<int>("fehler");
    QTest::newRow("folder writable by all") << 0777 << 0666 << 0;
    // In a sticky folder a user may not rename or remove entries of others, so replacing root's
    // file by renaming is ruled out here even though the folder is writable.
    QTest::newRow("sticky folder") << 01777 << 0666 << 0;
    QTest::newRow("file he may not write") << 0777 << 0644 << int(EACCES);
}

// The write happens in a child process, because root's rights cannot be regained after setuid. The
// child hands its result back as its exit status, and the parent compares owner, mode and inode
// from before and after.
void TestAbschliessen::fremderNutzer()
{
    QFETCH(int, ordnerRechte);
    QFETCH(int, dateiRechte);
    QFETCH(int, fehler);
    if (::geteuid() != 0)
        QSKIP("needs root to act as another user");
    QTemporaryDir tmp;
    // QTemporaryDir creates its folder for the owner alone, so without this the other user could
    // not even reach the file.
    QVERIFY(::chmod(n(tmp.path()).constData(), mode_t(ordnerRechte)) == 0);
    const QString pfad = tmp.filePath(QStringLiteral("root.txt"));
    schreiben(pfad, "alter Inhalt");
    QVERIFY(::chmod(n(pfad).constData(), mode_t(dateiRechte)) == 0);
    const struct stat vorher = eintrag(pfad, false);

    // The child leaves through _exit, which runs no destructors; otherwise its copy of tmp would
    // delete the folder the parent still examines.
    const pid_t kind = ::fork();
    QVERIFY(kind >= 0);
    if (kind == 0) {
        // 100 remains when the change of user fails, and 101 stands for a negative result, which
        // an exit status cannot carry. An errno value such as EACCES passes through unchanged.
        int ergebnis = 100;
        // The order matters: groups and group id have to change while the process is still root,
        // since after setuid it may no longer do so.
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0)
            ergebnis = dateiErsetzen(pfad, "neu");
        ::_exit(ergebnis < 0 ? 101 : ergebnis);
    }
    int status = 0;
    QCOMPARE(::waitpid(kind, &status, 0), kind);
    // A child killed by a signal has no exit status, so this comes before WEXITSTATUS.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), fehler);

    const struct stat nachher = eintrag(pfad, false);
    QCOMPARE(lesen(pfad), fehler ? QByteArray("alter Inhalt") : QByteArray("neu"));
    // The same inode number shows that the bytes went into the existing file and that no new file
    // took its name.
    QCOMPARE(nachher.st_ino, vorher.st_ino);
    QCOMPARE(nachher.st_uid, vorher.st_uid);
    QCOMPARE(nachher.st_gid, vorher.st_gid);
    QCOMPARE(nachher.st_mode, vorher.st_mode);
    QCOMPARE(dateienIn(tmp.path()), QStringList{"root.txt"});
}

void TestAbschliessen::attributeBleiben()
{
    // A file replaced through a temporary file keeps its extended
    // attributes.
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath(QStringLiteral("a.txt"));
    schreiben(pfad, "alt");
    if (::setxattr(n(pfad).constData(), "user.tamberlinox", "wert", 4, 0) != 0)
        QSKIP("no user attributes on this file system");
    QCOMPARE(dateiErsetzen(pfad, "neu"), 0);
    QCOMPARE(lesen(pfad), QByteArray("neu"));
    // Zeroed and longer than the value: the attribute is stored as 4 bytes without a terminator,
    // and the QByteArray built from this buffer needs one to stop at.
    char wert[16] = {};
    QCOMPARE(::getxattr(n(pfad).constData(), "user.tamberlinox", wert, sizeof wert), ssize_t(4));
    QCOMPARE(QByteArray(wert), QByteArray("wert"));
    QCOMPARE(dateienIn(tmp.path()), QStringList{"a.txt"});
}

void TestAbschliessen::neueDatei()
{
    // A new file gets what the umask leaves of 0666, or the permissions
    // asked for.
    QTemporaryDir tmp;
    // A fixed mask makes the result predictable: 0666 without 022 is 0644. The umask applies to
    // the whole process, so the former value is kept for the reset below.
    const mode_t maske = ::umask(022);
    const QString a = tmp.filePath(QStringLiteral("a.txt"));
    const QString b = tmp.filePath(QStringLiteral("b.txt"));
    QCOMPARE(dateiErsetzen(a, "a"), 0);
    Dateiersetzer datei(b);
    // Set before oeffnen(), which is followed by schreiben() and abschliessen(). 0640 has no bit
    // in common with the mask 022, so the umask takes nothing from it.
    datei.setNeueRechte(0640);
    QCOMPARE(datei.oeffnen(), 0);
    QCOMPARE(datei.schreiben("b", 1), 0);
    QCOMPARE(datei.abschliessen(), 0);
    ::umask(maske);
    QCOMPARE(eintrag(a, false).st_mode & 07777, mode_t(0644));
    QCOMPARE(eintrag(b, false).st_mode & 07777, mode_t(0640));
    QCOMPARE(lesen(b), QByteArray("b"));
    QCOMPARE(dateienIn(tmp.path()), QStringList({"a.txt", "b.txt"}));
}

void TestAbschliessen::verweis_data()
{
    QTest::addColumn<bool>("zielVorhanden");
    QTest::newRow("link to a file") << true;
    QTest::newRow("link to nothing") << false;
}

void TestAbschliessen::verweis()
{
    // A symbolic link stays a link; the file it leads to gets the bytes.
    QFETCH(bool, zielVorhanden);
    QTemporaryDir tmp;
    const QString ziel = tmp.filePath(QStringLiteral("ziel.txt"));
    const QString verweis = tmp.filePath(QStringLiteral("verweis.txt"));
    if (zielVorhanden)
        schreiben(ziel, "alt");
    // A symbolic link can be made without its target. In that row the replacement has to create
    // ziel.txt, not put a file in the link's place.
    QVERIFY(QFile::link(ziel, verweis));
    QCOMPARE(dateiErsetzen(verweis, "neu"), 0);
    // The entry itself has to be examined here, not its target, or S_ISLNK could not hold.
    QVERIFY(S_ISLNK(eintrag(verweis, false).st_mode));
    QCOMPARE(lesen(ziel), QByteArray("neu"));
    QCOMPARE(dateienIn(tmp.path()), QStringList({"verweis.txt", "ziel.txt"}));
}

void TestAbschliessen::schreibfehler_data()
{
    QTest::addColumn<bool>("anOrt");
    QTest::newRow("temporary file") << false;
    // With a second hard link, a renamed temporary file would leave the other name with the old
    // contents, so the file has to be written in place.
    QTest::newRow("in place (second name)") << true;
}

void TestAbschliessen::schreibfehler()
{
    // Writing breaks off after 4 bytes. Through a temporary file the old
    // file stays whole; in place the file holds the bytes written, and the
    // writer knows it is incomplete.
    QFETCH(bool, anOrt);
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath(QStringLiteral("a.txt"));
    schreiben(pfad, "alter Inhalt");
    if (anOrt)
        QVERIFY(::link(n(pfad).constData(), n(tmp.filePath(QStringLiteral("b.txt"))).constData()) == 0);
    {
        // abschliessen() is not called, so leaving the block gives the replacement up; the listing
        // at the end shows that the temporary file went with it.
        Dateiersetzer datei(pfad);
        QCOMPARE(datei.oeffnen(10), 0);
        QCOMPARE(datei.anOrt(), anOrt);
        {
            // Set after opening, so only the write meets the limit: the first 4 bytes get through,
            // then EFBIG is returned.
            Dateigrenze grenze(4);
            QVERIFY(grenze.gesetzt());
            QCOMPARE(datei.schreiben("0123456789", 10), int(EFBIG));
        }
        QCOMPARE(datei.unvollstaendig(), anOrt);
    }
    // In place nothing is truncated beforehand: "0123" overwrites "alte" and the remaining 8 bytes
    // stay, which gives "0123r Inhalt".
    QCOMPARE(lesen(pfad), anOrt ? QByteArray("0123r Inhalt") : QByteArray("alter Inhalt"));
    QCOMPARE(dateienIn(tmp.path()), anOrt ? QStringList({"a.txt", "b.txt"}) : QStringList({"a.txt"}));
}

void TestAbschliessen::fehlertexte_data()
{
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QString>("text");
    const QString datei = QStringLiteral("Datei \"/d/a.bin\" kann nicht gespeichert werden. ");
    QTest::newRow("full disk") << int(ENOSPC)
                               << datei + "Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden.";
    QTest::newRow("quota") << int(EDQUOT)
                           << datei + "Der Speicherplatz, der dem Benutzer auf dem Datenträger zusteht (Quota), ist "
                                      "aufgebraucht.";
    QTest::newRow("read-only file system") << int(EROFS) << datei + "Das Medium ist schreibgeschützt.";
    QTest::newRow("not a file") << int(ZielIstOrdner) << datei + "Der Pfad ist ein Ordner.";
    QTest::newRow("access denied") << int(EACCES) << "Dateizugriff verweigert";
    QTest::newRow("other errors keep their number") << int(EFBIG) << QStringLiteral("E/A-Fehler %1").arg(EFBIG);
}

void TestAbschliessen::fehlertexte()
{
    QFETCH(int, fehler);
    QFETCH(QString, text);
    QCOMPARE(speichernFehlerText(QStringLiteral("/d/a.bin"), fehler), text);
}

// The errors a user meets with an odd file in the way get a German reason,
// never "Systemfehler %d"; every message around one is a sentence with the
// path in quotes.
void TestAbschliessen::gruendeFuerAlltagsfehler()
{
    for (const int fehler : {ENOENT, ENOTDIR, EACCES, EROFS, ENOSPC, EISDIR, EIO, ENXIO, ELOOP, ENAMETOOLONG, EMFILE,
                             ENFILE, ENOMEM, ENODEV, EAGAIN, EINVAL, EOVERFLOW, ESTALE, ETIMEDOUT}) {
        const QString grund = ioFehlerGrund(fehler);
        QVERIFY2(!grund.startsWith(QLatin1String("Systemfehler")) && !grund.endsWith(QLatin1Char('.')),
                 qPrintable(grund));
        QCOMPARE(oeffnenFehlerText(QStringLiteral("/d/a b"), fehler),
                 QStringLiteral("Datei \"/d/a b\" kann nicht geöffnet werden. %1.").arg(grund));
        QCOMPARE(erstellenFehlerText(QStringLiteral("/d/a b"), fehler),
                 QStringLiteral("Datei \"/d/a b\" kann nicht erstellt werden. %1.").arg(grund));
    }
    QCOMPARE(ioFehlerGrund(EHWPOISON), QStringLiteral("Systemfehler %1").arg(EHWPOISON));
}

void TestAbschliessen::resteEntfernen()
{
    // Temporary files left by a writer that was killed go with the next
    // replacement of the same target; nothing else does: not another
    // target's, not one of a running writer (locked), not an entry that
    // only looks similar, not another user's, not a link or a folder.
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath(QStringLiteral("a.bin"));
    schreiben(pfad, "alt");
    // The form of a leftover: a dot, the target's name, another dot and eight hexadecimal digits
    // in lower case.
    const QStringList reste = {".a.bin.1234abcd", ".a.bin.f0000000"};
    // Each of these misses on one point: seven digits, capital letters, nine digits, no leading
    // dot, another target. The last one has the right form and is kept by the lock taken below.
    const QStringList bleiben = {".a.bin.1234abc", ".a.bin.1234ABCD", ".a.bin.1234abcde", "a.bin.1234abcd",
                                 ".b.bin.1234abcd", ".a.bin.2345bcde"};
    for (const QString &name : reste + bleiben)
        schreiben(tmp.filePath(name), "rest");
    // The folder and the link have names of the right form, so their type alone must save them.
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral(".a.bin.3456cdef")));
    QVERIFY(QFile::link(pfad, tmp.filePath(QStringLiteral(".a.bin.4567def0"))));
    QStringList fremd;
    // Only root can give a file to another user, so this case is added when the test runs as root.
    if (::geteuid() == 0) {
        schreiben(tmp.filePath(QStringLiteral(".a.bin.5678ef01")), "rest");
        QVERIFY(::chown(n(tmp.filePath(QStringLiteral(".a.bin.5678ef01"))).constData(), 65534, 65534) == 0);
        fremd << QStringLiteral(".a.bin.5678ef01");
    }
    // Another instance is writing through this one (a lock of its own).
    const int gesperrt = ::open(n(tmp.filePath(QStringLiteral(".a.bin.2345bcde"))).constData(), O_RDONLY);
    // An flock lock belongs to the open file description, so it also stands against a second open
    // within the same process. LOCK_NB makes a conflict fail at once instead of waiting.
    QVERIFY(gesperrt >= 0 && ::flock(gesperrt, LOCK_EX | LOCK_NB) == 0);
    // And a writer of this process is still at work on the same target.
    Dateiersetzer laufend(pfad);
    // Opened before the other replacement and finished after it, so its temporary file lies in the
    // folder, with a name for the same target, while leftovers are cleared.
    QCOMPARE(laufend.oeffnen(), 0);
    QCOMPARE(laufend.schreiben("laufend", 7), 0);

    // Clears the two leftovers. The lock has to be held until this returns, because closing the
    // descriptor releases it and the file would then count as a leftover.
    QCOMPARE(dateiErsetzen(pfad, "neu"), 0);
    ::close(gesperrt);
    QCOMPARE(lesen(pfad), QByteArray("neu"));
    // Without root this makes 7 names: the six to be kept and a.bin. The 3 added in the size check
    // are the folder, the link and the temporary file of the running writer.
    QStringList erwartet = bleiben + fremd + QStringList({"a.bin"});
    QStringList jetzt = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The running writer's file is there, and it finishes.
    QCOMPARE(jetzt.size(), erwartet.size() + 3);
    // The writer that finishes last wins, so "laufend" takes the place of "neu". The lock is
    // released by now, yet .a.bin.2345bcde is still expected afterwards: finishing must not clear
    // leftovers.
    QCOMPARE(laufend.abschliessen(), 0);
    QCOMPARE(lesen(pfad), QByteArray("laufend"));
    erwartet << QStringLiteral(".a.bin.3456cdef") << QStringLiteral(".a.bin.4567def0");
    erwartet.sort();
    jetzt = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name);
    QCOMPARE(jetzt, erwartet);
}

void TestAbschliessen::dateistand_data()
{
    QTest::addColumn<QString>("aenderung");
    QTest::addColumn<bool>("veraendert");
    QTest::newRow("untouched") << "" << false;
    QTest::newRow("same size, written later") << "zeit" << true;
    QTest::newRow("longer") << "laenge" << true;
    QTest::newRow("replaced by another file") << "ersetzt" << true;
    QTest::newRow("removed: nothing to overwrite") << "weg" << false;
}

// Each change is tried on a file replaced through a temporary file and on one written in place.
// The recorded state is a copy taken after abschliessen(), and veraendert() compares it with what
// is at the path at that moment.
void TestAbschliessen::dateistand()
{
    // What was seen of a file tells whether another program has changed or
    // replaced it since; a finished replacement describes the file it left.
    QFETCH(QString, aenderung);
    QFETCH(bool, veraendert);
    QTemporaryDir tmp;
    const QString pfad = tmp.filePath(QStringLiteral("a.bin"));
    for (const bool anOrt : {false, true}) {
        // Also creates the file again when the round before has removed it.
        schreiben(pfad, "alter Inhalt");
        const QString zweiter = tmp.filePath(QStringLiteral("zweiter"));
        QFile::remove(zweiter);
        if (anOrt)
            QVERIFY(::link(n(pfad).constData(), n(zweiter).constData()) == 0);
        Dateiersetzer datei(pfad);
        QCOMPARE(datei.oeffnen(), 0);
        QCOMPARE(datei.anOrt(), anOrt);
        // While the replacement is unfinished there is no state to compare with yet.
        QVERIFY(!datei.stand().bekannt());
        QCOMPARE(datei.schreiben("neuer Inhalt", 12), 0);
        QCOMPARE(datei.abschliessen(), 0);
        const Dateistand stand = datei.stand();
        QCOMPARE(stand.pfad, pfad);
        QVERIFY(!stand.veraendert());

        const QByteArray name = n(pfad);
        if (aenderung == QLatin1String("zeit")) {
            // The text written next is 12 bytes long like the one before, so the size says
            // nothing. The modification time is set 2 seconds ahead, after the write, as a quick
            // rewrite might otherwise get the same timestamp; the access time is left alone.
            const struct timespec spaeter[2] = {{0, UTIME_OMIT}, {stand.geaendert.tv_sec + 2, 0}};
            schreiben(pfad, "anderer Inh.");
            QVERIFY(::utimensat(AT_FDCWD, name.constData(), spaeter, 0) == 0);
        } else if (aenderung == QLatin1String("laenge")) {
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::Append) && f.write("!") == 1);
        } else if (aenderung == QLatin1String("ersetzt")) {
            const QString neu = tmp.filePath(QStringLiteral("neu"));
            schreiben(neu, "neuer Inhalt");
            // The new file gets the same contents and the same times before it is renamed over the
            // old one, so neither size nor modification time gives the exchange away.
            struct stat st = eintrag(pfad);
            const struct timespec gleich[2] = {st.st_atim, st.st_mtim};
            QVERIFY(::utimensat(AT_FDCWD, n(neu).constData(), gleich, 0) == 0);
            QVERIFY(::rename(n(neu).constData(), name.constData()) == 0);
        } else if (aenderung == QLatin1String("weg")) {
            QVERIFY(QFile::remove(pfad));
        }
        QCOMPARE(stand.veraendert(), veraendert);
    }
    // A default state has seen no file and therefore reports no change.
    QVERIFY(!Dateistand().veraendert());
}

void TestAbschliessen::identitaet_data()
{
    identitaetsfaelle();
}

void TestAbschliessen::identitaet()
{
    // The table every writer runs, here against the replacement itself.
    QFETCH(QString, fall);
    QFETCH(bool, anOrt);
    QTemporaryDir tmp;
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("fest")));
    const QString pfad = tmp.filePath(QStringLiteral("fest/a.txt"));
    schreiben(pfad, "alter Inhalt");
    Identitaetsprobe probe(fall, pfad);
    if (!probe.vorbereiten())
        QSKIP(probe.grund());
    if (!probe.schuetzen())
        QSKIP("cannot write-protect here");
    // The result is kept and compared after freigeben(), so the protection is lifted even when the
    // replacement fails.
    const int fehler = dateiErsetzen(pfad, "neu");
    probe.freigeben();
    QCOMPARE(fehler, 0);
    probe.pruefen(anOrt, "neu");
}

// The variant without a GUI: it creates a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestAbschliessen)
#include "tst_abschliessen.moc"
