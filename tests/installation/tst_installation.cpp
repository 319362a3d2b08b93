// The installation as cmake --install lays it out: the desktop entry's Exec
// quoted for any prefix, the backup folder only where the program keeps its
// files beside itself, the prefix chosen when the installation runs, and the
// uninstall target removing what was installed but never the user's files.
//
// The installs use the component "Unspecified" (every rule of the program),
// so their manifest is install_manifest_Unspecified.txt and the one of a
// real `cmake --install` from this build folder stays as it is.
#include "logikhilfe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
const QString Cmake = QStringLiteral(CMAKE_PROGRAMM);
const QString Quelle = QStringLiteral(QUELLORDNER);
const QString Bau = QStringLiteral(BAUORDNER);
const QByteArray LeererKatalog("\xEF\xBB\xBF");

struct Lauf {
    int ende = -1;
    QString ausgabe;
};

Lauf starten(const QString &programm, const QStringList &argumente,
             const QProcessEnvironment &umgebung = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programm, argumente);
    if (!p.waitForFinished(120000))
        return {-1, QStringLiteral("did not finish: ") + p.errorString()};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

Lauf cmakeInstall(const QStringList &mehr, const QProcessEnvironment &umgebung)
{
    return starten(Cmake,
                   QStringList{QStringLiteral("--install"), Bau, QStringLiteral("--component"),
                               QStringLiteral("Unspecified")}
                       + mehr,
                   umgebung);
}

Lauf deinstallieren(const QProcessEnvironment &umgebung)
{
    return starten(Cmake,
                   {QStringLiteral("-DMANIFEST=") + Bau + QStringLiteral("/install_manifest_Unspecified.txt"),
                    QStringLiteral("-P"), Quelle + QStringLiteral("/cmake/Deinstallation.cmake")},
                   umgebung);
}

QString execZeile(const QString &eintrag)
{
    const QString text = QString::fromUtf8(Programmumgebung::lesen(eintrag));
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Exec=.*$"),
                                                         QRegularExpression::MultilineOption)
                                          .match(text);
    return m.captured(0);
}

// Every file and link below 'ordner', relative to it, sorted.
QStringList alles(const QString &ordner)
{
    QStringList dateien;
    QDirIterator it(ordner, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        dateien << QDir(ordner).relativeFilePath(it.next());
    dateien.sort();
    return dateien;
}

// The files of an installation into 'praefix' (the BACKUP folder outside
// /usr only, the help when the build made it).
QStringList programmdateien(bool mitBackup)
{
    QStringList dateien{QStringLiteral("bin/tamberlinox"),
                        QStringLiteral("lib/tamberlinox/tamberlinox"),
                        QStringLiteral("share/applications/tamberlinox.desktop"),
                        QStringLiteral("share/doc/tamberlinox/changelog.gz"),
                        QStringLiteral("share/doc/tamberlinox/copyright"),
                        QStringLiteral("share/icons/hicolor/scalable/apps/tamberlinox.svg"),
                        QStringLiteral("share/man/man1/tamberlinox.1.gz"),
                        QStringLiteral("share/metainfo/example.tamberlinox.tamberlinox.metainfo.xml")};
    for (int n : {16, 24, 32, 48, 64, 128, 256})
        dateien << QStringLiteral("share/icons/hicolor/%1x%1/apps/tamberlinox.png").arg(n);
    if (mitBackup)
        dateien << QStringLiteral("lib/tamberlinox/BACKUP/backup.lis");
    if (QFileInfo::exists(Bau + QStringLiteral("/bin/Tamberlinox.qch")))
        dateien << QStringLiteral("lib/tamberlinox/Tamberlinox.qch") << QStringLiteral("lib/tamberlinox/Tamberlinox.qhc");
    dateien.sort();
    return dateien;
}

QString gecachterPraefix()
{
    const QString cache = QString::fromUtf8(Programmumgebung::lesen(Bau + QStringLiteral("/CMakeCache.txt")));
    return QRegularExpression(QStringLiteral("^CMAKE_INSTALL_PREFIX:PATH=(.*)$"), QRegularExpression::MultilineOption)
        .match(cache)
        .captured(1);
}
} // namespace

class TestInstallation : public QObject
{
    Q_OBJECT
private slots:
    void exec_data();
    void exec();
    void execOhneZeilenende();
    void installieren_data();
    void installieren();
    void deinstallierenBehaeltNutzerdateien();
};

void TestInstallation::exec_data()
{
    // The prefix, and the Exec line the desktop must read back as the
    // launcher's path: a quoted argument in which \ " ` $ take a backslash,
    // % is doubled, and then every backslash is doubled by the string rule.
    QTest::addColumn<QString>("praefix");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr" << R"(Exec="/usr/bin/tamberlinox")";
    QTest::newRow("blank") << "/home/anna maria/.local" << R"(Exec="/home/anna maria/.local/bin/tamberlinox")";
    QTest::newRow("dollar") << "/opt/$HOME" << R"(Exec="/opt/\\$HOME/bin/tamberlinox")";
    QTest::newRow("double quote") << R"(/opt/"x")" << R"(Exec="/opt/\\"x\\"/bin/tamberlinox")";
    QTest::newRow("backslash") << R"(/opt/a\b)" << R"(Exec="/opt/a\\\\b/bin/tamberlinox")";
    QTest::newRow("backquote") << "/opt/`id`" << R"(Exec="/opt/\\`id\\`/bin/tamberlinox")";
    QTest::newRow("percent") << "/opt/100%u" << R"(Exec="/opt/100%%u/bin/tamberlinox")";
    QTest::newRow("other reserved") << "/opt/it's & <me>|*?#()~" << R"(Exec="/opt/it's & <me>|*?#()~/bin/tamberlinox")";
    QTest::newRow("umlaut") << "/home/jürgen/.local" << R"(Exec="/home/jürgen/.local/bin/tamberlinox")";
}

void TestInstallation::exec()
{
    QFETCH(QString, praefix);
    QFETCH(QString, exec);
    QTemporaryDir tmp;
    const QString eintrag = tmp.filePath(QStringLiteral("tamberlinox.desktop"));
    const Lauf lauf = starten(Cmake, {QStringLiteral("-DPRAEFIX=") + praefix,
                                      QStringLiteral("-DVORLAGE=") + Quelle + QStringLiteral("/resources/tamberlinox.desktop.in"),
                                      QStringLiteral("-DDATEI=") + eintrag, QStringLiteral("-P"),
                                      Quelle + QStringLiteral("/cmake/Desktopeintrag.cmake")});
    QVERIFY2(lauf.ende == 0, qPrintable(lauf.ausgabe));
    QCOMPARE(execZeile(eintrag), exec);
    const QString pruefer = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!pruefer.isEmpty()) {
        const Lauf gueltig = starten(pruefer, {eintrag});
        QVERIFY2(gueltig.ende == 0 && gueltig.ausgabe.isEmpty(), qPrintable(gueltig.ausgabe));
    }
}

void TestInstallation::execOhneZeilenende()
{
    // A line end cannot be named in a desktop entry: refused, nothing written.
    QTemporaryDir tmp;
    const QString eintrag = tmp.filePath(QStringLiteral("tamberlinox.desktop"));
    const Lauf lauf = starten(Cmake, {QStringLiteral("-DPRAEFIX=/opt/a\nb"),
                                      QStringLiteral("-DVORLAGE=") + Quelle + QStringLiteral("/resources/tamberlinox.desktop.in"),
                                      QStringLiteral("-DDATEI=") + eintrag, QStringLiteral("-P"),
                                      Quelle + QStringLiteral("/cmake/Desktopeintrag.cmake")});
    QVERIFY(lauf.ende != 0);
    QVERIFY2(lauf.ausgabe.contains(QStringLiteral("line end")), qPrintable(lauf.ausgabe));
    QVERIFY(!QFileInfo::exists(eintrag));
}

void TestInstallation::installieren_data()
{
    // The prefix given ("" for the default chosen at install time), whether
    // a DESTDIR is used, and whether the backup folder comes along.
    QTest::addColumn<QString>("praefix");
    QTest::addColumn<bool>("destdir");
    QTest::newRow("own folder with a blank") << "@/mein Ordner" << false;
    QTest::newRow("/usr/local (the program keeps per-user files)") << "/usr/local" << true;
    QTest::newRow("default prefix") << "" << true;
}

void TestInstallation::installieren()
{
    // Installs, checks the layout, uninstalls: nothing of the program is
    // left, the program's own folder is gone.
    QFETCH(QString, praefix);
    QFETCH(bool, destdir);
    if (praefix.isEmpty() && !gecachterPraefix().isEmpty())
        QSKIP("this build folder was configured with a prefix of its own");
    QTemporaryDir tmp;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    const QString heim = tmp.filePath(QStringLiteral("heim"));
    umgebung.insert(QStringLiteral("HOME"), heim);
    const QString ziel = destdir ? tmp.filePath(QStringLiteral("ziel")) : QString();
    if (destdir)
        umgebung.insert(QStringLiteral("DESTDIR"), ziel);
    else
        umgebung.remove(QStringLiteral("DESTDIR"));
    praefix.replace(QLatin1Char('@'), tmp.path());
    QString erwartet = praefix;
    if (praefix.isEmpty())
        erwartet = ::geteuid() == 0 ? QStringLiteral("/usr/local") : heim + QStringLiteral("/.local");
    const bool mitBackup = !erwartet.startsWith(QLatin1String("/usr/"));

    const Lauf lauf = cmakeInstall(praefix.isEmpty() ? QStringList() : QStringList{QStringLiteral("--prefix"), praefix},
                                   umgebung);
    QVERIFY2(lauf.ende == 0, qPrintable(lauf.ausgabe));
    const QString wurzel = ziel + erwartet;
    QCOMPARE(alles(wurzel), programmdateien(mitBackup));
    QCOMPARE(QFileInfo(wurzel + QStringLiteral("/bin/tamberlinox")).symLinkTarget(),
             wurzel + QStringLiteral("/lib/tamberlinox/tamberlinox"));
    QVERIFY(QFileInfo(wurzel + QStringLiteral("/lib/tamberlinox/tamberlinox")).isExecutable());
    QCOMPARE(execZeile(wurzel + QStringLiteral("/share/applications/tamberlinox.desktop")),
             QStringLiteral("Exec=\"%1/bin/tamberlinox\"").arg(erwartet));
    if (mitBackup)
        QCOMPARE(Programmumgebung::lesen(wurzel + QStringLiteral("/lib/tamberlinox/BACKUP/backup.lis")), LeererKatalog);

    const Lauf weg = deinstallieren(umgebung);
    QVERIFY2(weg.ende == 0, qPrintable(weg.ausgabe));
    QCOMPARE(alles(wurzel), QStringList());
    QVERIFY(!QFileInfo::exists(wurzel + QStringLiteral("/lib/tamberlinox")));
    QVERIFY(!QFileInfo::exists(wurzel + QStringLiteral("/share/doc/tamberlinox")));
}

void TestInstallation::deinstallierenBehaeltNutzerdateien()
{
    // The user has worked with a personal installation: the catalogue lists
    // a copy, the settings exist. Uninstalling removes the program but keeps
    // the user's files and the folders that hold them; installing again
    // keeps the catalogue.
    QTemporaryDir tmp;
    const QString wurzel = tmp.filePath(QStringLiteral("praefix"));
    const QString programm = wurzel + QStringLiteral("/lib/tamberlinox");
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.remove(QStringLiteral("DESTDIR"));
    Lauf lauf = cmakeInstall({QStringLiteral("--prefix"), wurzel}, umgebung);
    QVERIFY2(lauf.ende == 0, qPrintable(lauf.ausgabe));

    const QByteArray katalog = LeererKatalog + "a.bin.bak\t        \t/tmp/a.bin\r\n";
    for (const auto &[name, inhalt] : {std::pair{QStringLiteral("BACKUP/backup.lis"), katalog},
                                       std::pair{QStringLiteral("BACKUP/a.bin.bak"), QByteArray("abc")},
                                       std::pair{QStringLiteral("Tamberlinox.ini"), QByteArray("[Farben]\r\n")}}) {
        QFile datei(programm + QLatin1Char('/') + name);
        QVERIFY(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(datei.write(inhalt), inhalt.size());
    }
    const QStringList nutzerdateien{QStringLiteral("lib/tamberlinox/BACKUP/a.bin.bak"),
                                    QStringLiteral("lib/tamberlinox/BACKUP/backup.lis"),
                                    QStringLiteral("lib/tamberlinox/Tamberlinox.ini")};
    // Uninstalling this installation, whose manifest lists the catalogue it
    // brought, and uninstalling a second one, which found the catalogue.
    for (int runde = 0; runde < 2; ++runde) {
        if (runde == 1) {
            lauf = cmakeInstall({QStringLiteral("--prefix"), wurzel}, umgebung);
            QVERIFY2(lauf.ende == 0, qPrintable(lauf.ausgabe));
            QCOMPARE(Programmumgebung::lesen(programm + QStringLiteral("/BACKUP/backup.lis")), katalog);
        }
        const Lauf weg = deinstallieren(umgebung);
        QVERIFY2(weg.ende == 0, qPrintable(weg.ausgabe));
        QCOMPARE(alles(wurzel), nutzerdateien);
        QCOMPARE(Programmumgebung::lesen(programm + QStringLiteral("/BACKUP/backup.lis")), katalog);
    }
}

QTEST_GUILESS_MAIN(TestInstallation)
#include "tst_installation.moc"
