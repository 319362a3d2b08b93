// Replacing a file's contents while keeping the file: the cases the writers'
// own tests cannot reach (another user writing, attributes, links, the
// moment a write fails).
#include "testhilfe.h"

#include "backup/dateigrenze.h"
#include "basis/abschliessen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

QByteArray n(const QString &pfad)
{
    return QFile::encodeName(pfad);
}

QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    QTest::newRow("sticky folder") << 01777 << 0666 << 0;
    QTest::newRow("file he may not write") << 0777 << 0644 << int(EACCES);
}

void TestAbschliessen::fremderNutzer()
{
    QFETCH(int, ordnerRechte);
    QFETCH(int, dateiRechte);
    QFETCH(int, fehler);
    if (::geteuid() != 0)
        QSKIP("needs root to act as another user");
    QTemporaryDir tmp;
    QVERIFY(::chmod(n(tmp.path()).constData(), mode_t(ordnerRechte)) == 0);
    const QString pfad = tmp.filePath(QStringLiteral("root.txt"));
    schreiben(pfad, "alter Inhalt");
    QVERIFY(::chmod(n(pfad).constData(), mode_t(dateiRechte)) == 0);
    const struct stat vorher = eintrag(pfad, false);

    const pid_t kind = ::fork();
    QVERIFY(kind >= 0);
    if (kind == 0) {
        int ergebnis = 100;
        if (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0)
            ergebnis = dateiErsetzen(pfad, "neu");
        ::_exit(ergebnis < 0 ? 101 : ergebnis);
    }
    int status = 0;
    QCOMPARE(::waitpid(kind, &status, 0), kind);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), fehler);

    const struct stat nachher = eintrag(pfad, false);
    QCOMPARE(lesen(pfad), fehler ? QByteArray("alter Inhalt") : QByteArray("neu"));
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
    const mode_t maske = ::umask(022);
    const QString a = tmp.filePath(QStringLiteral("a.txt"));
    const QString b = tmp.filePath(QStringLiteral("b.txt"));
    QCOMPARE(dateiErsetzen(a, "a"), 0);
    Dateiersetzer datei(b);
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
    QVERIFY(QFile::link(ziel, verweis));
    QCOMPARE(dateiErsetzen(verweis, "neu"), 0);
    QVERIFY(S_ISLNK(eintrag(verweis, false).st_mode));
    QCOMPARE(lesen(ziel), QByteArray("neu"));
    QCOMPARE(dateienIn(tmp.path()), QStringList({"verweis.txt", "ziel.txt"}));
}

void TestAbschliessen::schreibfehler_data()
{
    QTest::addColumn<bool>("anOrt");
    QTest::newRow("temporary file") << false;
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
        Dateiersetzer datei(pfad);
        QCOMPARE(datei.oeffnen(10), 0);
        QCOMPARE(datei.anOrt(), anOrt);
        {
            Dateigrenze grenze(4);
            QVERIFY(grenze.gesetzt());
            QCOMPARE(datei.schreiben("0123456789", 10), int(EFBIG));
        }
        QCOMPARE(datei.unvollstaendig(), anOrt);
    }
    QCOMPARE(lesen(pfad), anOrt ? QByteArray("0123r Inhalt") : QByteArray("alter Inhalt"));
    QCOMPARE(dateienIn(tmp.path()), anOrt ? QStringList({"a.txt", "b.txt"}) : QStringList({"a.txt"}));
}

QTEST_GUILESS_MAIN(TestAbschliessen)
#include "tst_abschliessen.moc"
