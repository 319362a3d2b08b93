// Where the backups and the settings live: beside the program when its
// folder is the user's and writable, otherwise in the user's data folder,
// which is set up once with a note; a data folder that cannot be made is
// reported and the program goes on without backups.
#include "testhilfe.h"

#include "backup/backupstore.h"
#include "backup/katalog.h"
#include "basis/fensterliste.h"
#include "basis/programmordner.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"
#include "settings/einstellungsdatei.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {
const QByteArray LeererKatalog("\xEF\xBB\xBF");

// A program folder of the given kind inside 'wurzel'; empty when this
// machine cannot make it (the reason in 'warum').
QString programmordnerAnlegen(const QString &wurzel, const QString &art, const char *&warum)
{
    if (art == QLatin1String("usr"))
        return QStringLiteral("/usr/bin");
    const QString ordner = wurzel + QStringLiteral("/programm");
    if (art == QLatin1String("fehlt"))
        return ordner;
    if (!QDir().mkpath(ordner))
        return QString();
    if (art == QLatin1String("schreibgeschuetzt") && !schuetzen(ordner, true)) {
        warum = "cannot write-protect a folder here";
        return QString();
    }
    if (art == QLatin1String("fremd")
        && (::geteuid() != 0 || ::chown(QFile::encodeName(ordner).constData(), 65534, 65534) != 0)) {
        warum = "only root can give a folder to another user";
        return QString();
    }
    return ordner;
}

QString kontoHeim()
{
    const passwd *konto = ::getpwuid(::geteuid());
    return konto ? QFile::decodeName(konto->pw_dir) : QString();
}
} // namespace

class TestDateiort : public QObject
{
    Q_OBJECT
private slots:
    void entscheidung_data();
    void entscheidung();
    void einrichtenEinmal();
    void einrichtenNebenProgramm();
    void ordnerNichtAnlegbar();
    void paketiertesProgramm();
};

void TestDateiort::entscheidung_data()
{
    QTest::addColumn<QString>("art");  // kind of program folder
    QTest::addColumn<QString>("xdg");  // XDG_DATA_HOME, "@" for the test's own folder
    QTest::addColumn<QString>("heim"); // HOME, "@" for the test's own folder
    QTest::addColumn<QString>("erwartet"); // "programm", or the data folder ("@" as above, "~" the account's home)

    QTest::newRow("writable own folder") << "eigen" << "@/xdg" << "@" << "programm";
    QTest::newRow("write-protected folder") << "schreibgeschuetzt" << "@/xdg" << "@" << "@/xdg/tamberlinox";
    QTest::newRow("folder of another user") << "fremd" << "@/xdg" << "@" << "@/xdg/tamberlinox";
    QTest::newRow("folder missing") << "fehlt" << "@/xdg" << "@" << "@/xdg/tamberlinox";
    QTest::newRow("under /usr, root too") << "usr" << "@/xdg" << "@" << "@/xdg/tamberlinox";
    QTest::newRow("XDG_DATA_HOME unset") << "usr" << "" << "@" << "@/.local/share/tamberlinox";
    QTest::newRow("XDG_DATA_HOME relative") << "usr" << "daten" << "@" << "@/.local/share/tamberlinox";
    QTest::newRow("HOME unset too") << "usr" << "" << "" << "~/.local/share/tamberlinox";
}

void TestDateiort::entscheidung()
{
    QFETCH(QString, art);
    QFETCH(QString, xdg);
    QFETCH(QString, heim);
    QFETCH(QString, erwartet);
    QTemporaryDir tmp;
    const char *warum = "cannot make the program folder";
    const QString programm = programmordnerAnlegen(tmp.path(), art, warum);
    if (programm.isEmpty())
        QSKIP(warum);
    const auto ersetzen = [&](QString text) {
        if (text.startsWith(QLatin1Char('@')))
            text.replace(0, 1, tmp.path());
        else if (text.startsWith(QLatin1Char('~')))
            text.replace(0, 1, kontoHeim());
        return text;
    };

    const Dateiort ort = dateiortWaehlen(programm, ersetzen(xdg), ersetzen(heim));
    if (art == QLatin1String("schreibgeschuetzt"))
        schuetzen(programm, false);
    if (erwartet == QLatin1String("programm")) {
        QVERIFY(ort.nebenProgramm);
        QCOMPARE(ort.ordner, programm);
    } else {
        QVERIFY(!ort.nebenProgramm);
        QCOMPARE(ort.ordner, QDir::cleanPath(ersetzen(erwartet)));
    }
}

void TestDateiort::einrichtenEinmal()
{
    // The first use makes the data folder for the user alone, BACKUP and
    // the empty catalogue, with the note; later uses keep what is there
    // and say nothing. Catalogue and settings are read and written there.
    Testumgebung u(false);
    setzeProgrammOrdner(QStringLiteral("/usr/bin"));
    const QString daten = u.pfad(QStringLiteral("daten/tamberlinox"));
    QCOMPARE(dateiOrdner(), daten);
    QCOMPARE(katalogPfad(), daten + QStringLiteral("/BACKUP/backup.lis"));
    QCOMPARE(einstellungsPfad(), daten + QStringLiteral("/Tamberlinox.ini"));

    const Dateiorteinrichtung erst = dateiortEinrichten();
    QCOMPARE(erst.ergebnis, Dateiorteinrichtung::Angelegt);
    QVERIFY2(erst.meldung.contains(daten) && erst.meldung.contains(QStringLiteral("Programme unter /usr")),
             qPrintable(erst.meldung));
    QCOMPARE(Programmumgebung::lesen(katalogPfad()), LeererKatalog);
    QCOMPARE(QFile::permissions(daten) & ~QFileDevice::Permissions(QFileDevice::ReadUser | QFileDevice::WriteUser
                                                                    | QFileDevice::ExeUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString quelle = u.datei(QStringLiteral("a.bin"), "abc");
    const BackupErgebnis kopie = BackupAnlegen(quelle);
    QVERIFY2(kopie.ok, qPrintable(kopie.meldung));
    QCOMPARE(kopie.kopie, daten + QStringLiteral("/BACKUP/a.bin.bak"));
    QStringList zeilen;
    QVERIFY(EinstellungenEinlesen(zeilen).ok);
    QVERIFY(QFileInfo(einstellungsPfad()).isFile());

    const QByteArray katalog = Programmumgebung::lesen(katalogPfad());
    const Dateiorteinrichtung wieder = dateiortEinrichten();
    QCOMPARE(wieder.ergebnis, Dateiorteinrichtung::Vorhanden);
    QCOMPARE(wieder.meldung, QString());
    QCOMPARE(Programmumgebung::lesen(katalogPfad()), katalog);
    QVERIFY(katalog.endsWith(QFile::encodeName(quelle) + "\r\n"));
}

void TestDateiort::einrichtenNebenProgramm()
{
    // Beside the program the installation brings the folder: nothing is
    // made, in the program's folder or in the data folder.
    Testumgebung u(false);
    QFile::remove(katalogPfad());
    QCOMPARE(dateiOrdner(), u.ordner());
    QCOMPARE(dateiortEinrichten().ergebnis, Dateiorteinrichtung::Vorhanden);
    QVERIFY(!QFileInfo::exists(katalogPfad()));
    QVERIFY(!QFileInfo::exists(u.pfad(QStringLiteral("daten"))));
}

void TestDateiort::ordnerNichtAnlegbar()
{
    // A file where the data folder would go: the message names the folder
    // and the reason; a backup then fails as in a write-protected backup
    // folder (reported, nothing written), and the settings are not read.
    Testumgebung u(false);
    u.datei(QStringLiteral("daten"), "keine Ordner");
    setzeProgrammOrdner(QStringLiteral("/usr/bin"));

    const Dateiorteinrichtung ort = dateiortEinrichten();
    QCOMPARE(ort.ergebnis, Dateiorteinrichtung::Fehler);
    QVERIFY2(ort.meldung.contains(u.pfad(QStringLiteral("daten/tamberlinox"))), qPrintable(ort.meldung));
    QVERIFY2(ort.meldung.contains(QStringLiteral("nicht finden")), qPrintable(ort.meldung));

    const QString quelle = u.datei(QStringLiteral("a.bin"), "abc");
    const BackupErgebnis kopie = BackupAnlegen(quelle);
    QVERIFY(!kopie.ok);
    QVERIFY2(kopie.meldung.contains(quelle), qPrintable(kopie.meldung));
    QStringList zeilen;
    QVERIFY(!EinstellungenEinlesen(zeilen).ok);
    QCOMPARE(Programmumgebung::lesen(u.pfad(QStringLiteral("daten"))), QByteArray("keine Ordner"));
}

void TestDateiort::paketiertesProgramm()
{
    // The installed package as an ordinary user meets it: the note comes
    // once at the first start, a file opens without a warning, its backup
    // and catalogue line are in the data folder, and so are the colours.
    Testumgebung u(false);
    setzeProgrammOrdner(QStringLiteral("/usr/bin"));
    const QString daten = u.pfad(QStringLiteral("daten/tamberlinox"));
    const QString quelle = u.datei(QStringLiteral("b.bin"), "xyz");
    for (int start = 0; start < 2; ++start) {
        FensterAnlegen();
        fenster().MDIForm1->show();
        QVERIFY(u.laden(quelle));
        SicherungenBeenden();
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        QVERIFY(EinstellungenSchreiben(QStringLiteral("Blau"), QStringLiteral("Gelb")).ok);
        FensterFreigeben();
    }
    const QStringList hinweise = u.skript().texte(QStringLiteral("hinweis"));
    QCOMPARE(hinweise.size(), 1);
    QVERIFY2(hinweise.first().contains(daten), qPrintable(hinweise.first()));
    for (const char *art : {"fehler", "anwendungsfehler", "warnung"})
        QCOMPARE(u.skript().texte(QString::fromLatin1(art)), QStringList());
    QVERIFY(QFileInfo(daten + QStringLiteral("/BACKUP/b.bin.bak")).isFile());
    QVERIFY(QFileInfo(daten + QStringLiteral("/BACKUP/b.bin.bak1")).isFile());
    const QByteArray katalog = Programmumgebung::lesen(daten + QStringLiteral("/BACKUP/backup.lis"));
    QVERIFY(katalog.contains("b.bin.bak1\t        \t" + QFile::encodeName(quelle) + "\r\n"));
    QVERIFY(Programmumgebung::lesen(daten + QStringLiteral("/Tamberlinox.ini")).contains("Hintergrundfarbe=Blau"));
}

QTEST_MAIN(TestDateiort)
#include "tst_dateiort.moc"
