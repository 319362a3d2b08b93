// Saving when the machine fails: a full disk, the process killed in the
// middle of a save, the target's folder gone. Nothing the user had may be
// lost, and the message says what happened.

#include "fehlerhilfe.h"

#include "backup/backupstore.h"
#include "backup/katalog.h"
#include "basis/programmordner.h"
#include "editor/speicherfortschritt.h"
#include "settings/einstellungen.h"
#include "settings/einstellungsdatei.h"
#include "testhilfe.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

bool namensraum = false;

// The helper process of the kill test: environment variable naming the file
// to save, and whether to stop at the first step of the save.
const char *const HelferVariable = "TAMBERLINOX_SPEICHERHELFER";

QByteArray geaenderteBytes(QByteArray b)
{
    b[0] = static_cast<char>(~b[0]);
    b[b.size() - 1] = static_cast<char>(~b[b.size() - 1]);
    return b;
}

QString hex(const QByteArray &b)
{
    return QString::fromLatin1(b.toHex().toUpper());
}

// Entries of a folder (the filler of a full disk left out).
QStringList eintraegeIn(const QString &ordner)
{
    QStringList namen = QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                               QDir::Name);
    namen.removeAll(QStringLiteral("fueller"));
    return namen;
}

// Loads a file, changes its first and last byte and saves it; with 'anhalten'
// it stops for good at the first step of the save, where the new file is
// half written. Tells the parent "mitten" at that step, "fertig" at the end.
int speicherhelfer(const QString &auftrag)
{
    const bool anhalten = auftrag.startsWith(QLatin1String("anhalten:"));
    const QString pfad = auftrag.section(QLatin1Char(':'), 1);
    Testumgebung u;
    THauptfenster *d = u.laden(pfad);
    if (!d)
        return 2;
    const QByteArray neu = geaenderteBytes(Testumgebung::lesen(pfad));
    const qint64 letzte = neu.size() - 1;
    d->speicher.setHexTextAn(0, hex(neu.left(1)));
    d->speicher.setHexTextAn(letzte, hex(neu.right(1)));

    bool gemeldet = false;
    QTimer uhr;
    uhr.setInterval(0);
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        if (gemeldet || !fenster().startmeldung1->isVisible())
            return;
        gemeldet = true;
        std::printf("mitten\n");
        std::fflush(stdout);
        while (anhalten)
            ::pause();
    });
    uhr.start();
    const bool gespeichert = d->DateiSpeichern();
    std::printf("fertig\n");
    std::fflush(stdout);
    return gespeichert ? 0 : 3;
}

} // namespace

class TestSpeicherfehler : public QObject
{
    Q_OBJECT
private slots:
    // The disk fills up while a document is saved under a new name over an
    // older file: the old file stays whole, no temporary file is left, the
    // document keeps its edits and saves once there is room again.
    void plattenVollBeimSpeichern()
    {
        Testumgebung u;
        const QString quelle = u.datei(QStringLiteral("gross.bin"), zaehlbytes(200 * 1024));
        QVERIFY(QDir(u.ordner()).mkdir(QStringLiteral("platte")));
        const QString platte = u.pfad(QStringLiteral("platte"));
        KleinerDatentraeger datentraeger(platte, namensraum, 1024);
        const QByteArray alt(1000, 'x');
        const QString ziel = u.datei(QStringLiteral("platte/alt.bin"), alt);

        THauptfenster *d = u.laden(quelle);
        QVERIFY(d);
        QVERIFY(eintippen(d, QStringLiteral("FFEE")));
        QByteArray neu = zaehlbytes(200 * 1024);
        neu[0] = char(0xFF);
        neu[1] = char(0xEE);

        QVERIFY(datentraeger.fuellen(16 * 1024));
        u.skript().dateinamen << ziel;
        u.skript().antworten << Antwort::Ja;
        d->Speichernunter1Click();
        datentraeger.leeren();

        // A full disk is named with the file in a "Fehler" box; the limit
        // on file sizes that stands in for it elsewhere keeps its number.
        if (datentraeger.fehlernummer() == ENOSPC) {
            QCOMPARE(u.skript().texte(QStringLiteral("fehler")),
                     QStringList({"Datei \"" + ziel + "\" kann nicht gespeichert werden. Auf dem Datenträger ist "
                                  "nicht genügend Speicherplatz vorhanden."}));
            QVERIFY(u.skript().texte(QStringLiteral("anwendungsfehler")).isEmpty());
        } else {
            QCOMPARE(u.skript().texte(QStringLiteral("anwendungsfehler")),
                     QStringList({ioFehlerText(datentraeger.fehlernummer())}));
        }
        QCOMPARE(Testumgebung::lesen(ziel), alt);
        QCOMPARE(eintraegeIn(platte), QStringList({"alt.bin"}));
        QVERIFY(!fenster().startmeldung1->isVisible());
        QVERIFY(d->Speichern1->isEnabled());
        QCOMPARE(d->speicher.bytes(0, d->speicher.zellen()), neu);

        // With room again, the same command writes the document.
        u.skript().antworten << Antwort::Ja;
        d->Speichern1Click();
        QCOMPARE(u.skript().texte(QStringLiteral("anwendungsfehler")).size()
                     + u.skript().texte(QStringLiteral("fehler")).size(),
                 1);
        QCOMPARE(Testumgebung::lesen(ziel), neu);
    }

    // A file system mounted read-only: the message names the file and says
    // why, nothing is created there, and the document keeps its edits.
    void nurLesbaresDateisystem_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("new file") << false;
        QTest::newRow("existing file") << true;
    }
    void nurLesbaresDateisystem()
    {
        QFETCH(bool, vorhanden);
        if (!namensraum)
            QSKIP("no mount namespace here");
        Testumgebung u;
        QVERIFY(QDir(u.ordner()).mkdir(QStringLiteral("fest")));
        const QByteArray fest = QFile::encodeName(u.pfad(QStringLiteral("fest")));
        QVERIFY(::mount("tmpfs", fest.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0);
        const QString ziel = u.pfad(QStringLiteral("fest/ziel.bin"));
        if (vorhanden)
            u.datei(QStringLiteral("fest/ziel.bin"), "alt");
        const bool nurLesen =
            ::mount(nullptr, fest.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
        THauptfenster *d = nurLesen ? u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(100))) : nullptr;
        if (d) {
            QVERIFY(eintippen(d, QStringLiteral("FF")));
            u.skript().dateinamen << ziel;
            u.skript().antworten << Antwort::Ja;
            d->Speichernunter1Click();
        }
        const QStringList eintraege = eintraegeIn(QFile::decodeName(fest));
        const QByteArray jetzt = Testumgebung::lesen(ziel);
        ::umount2(fest.constData(), MNT_DETACH);
        QVERIFY(nurLesen);
        QVERIFY(d);

        QCOMPARE(u.skript().texte(QStringLiteral("fehler")),
                 QStringList({"Datei \"" + ziel + "\" kann nicht gespeichert werden. " + ioFehlerGrund(EROFS) + "."}));
        QVERIFY(u.skript().texte(QStringLiteral("anwendungsfehler")).isEmpty());
        QCOMPARE(eintraege, vorhanden ? QStringList({"ziel.bin"}) : QStringList());
        if (vorhanden)
            QCOMPARE(jetzt, QByteArray("alt"));
        QVERIFY(d->geaendert());
        QVERIFY(!fenster().startmeldung1->isVisible());
    }

    // The backup folder is full when a file is loaded: the backup copy
    // cannot be made, which is reported with the reason and a question
    // (here: close the document); neither a copy nor a line is left, and
    // the catalogue and the file are as they were.
    void plattenVollBeimLaden()
    {
        Testumgebung u;
        const QString quelle = u.datei(QStringLiteral("a.bin"), zaehlbytes(5000));
        const QByteArray katalog = Testumgebung::lesen(katalogPfad());
        KleinerDatentraeger datentraeger(backupOrdner(), namensraum, 256);
        u.datei(QStringLiteral("BACKUP/backup.lis"), katalog);

        QVERIFY(datentraeger.fuellen(0));
        u.skript().antworten << Antwort::Nein;
        QPointer<THauptfenster> d = u.laden(quelle);
        QVERIFY(d);
        SicherungAbwarten(quelle);
        QTRY_VERIFY(!d);
        datentraeger.leeren();

        const QStringList fehler = u.skript().texte(QStringLiteral("warnung"));
        QCOMPARE(fehler.size(), 1);
        QVERIFY2(fehler.first().contains(quelle), qPrintable(fehler.first()));
        QVERIFY2(meldetGrund(fehler.first(), datentraeger.fehlernummer()), qPrintable(fehler.first()));
        QCOMPARE(Testumgebung::lesen(katalogPfad()), katalog);
        QCOMPARE(eintraegeIn(backupOrdner()), QStringList({"backup.lis"}));
        QCOMPARE(Testumgebung::lesen(quelle), zaehlbytes(5000));
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), 0);
    }

    // The settings dialog's OK on a full disk: the reason is shown and the
    // settings file keeps the earlier colours.
    void plattenVollBeiDenEinstellungen()
    {
        Testumgebung u;
        QVERIFY(QDir(u.ordner()).mkdir(QStringLiteral("programm")));
        const QString programm = u.pfad(QStringLiteral("programm"));
        KleinerDatentraeger datentraeger(programm, namensraum, 256);
        setzeProgrammOrdner(programm);
        const QByteArray vorher = einstellungsInhalt(QStringLiteral("Blau"), QStringLiteral("Gelb"));
        u.datei(QStringLiteral("programm/Tamberlinox.ini"), vorher);

        TEinstellungen *dialog = fenster().Einstellungen;
        dialog->ComboBox1->setCurrentIndex(9);
        dialog->ComboBox2->setCurrentIndex(15);
        QVERIFY(datentraeger.fuellen(0));
        dialog->BitBtn1Click();
        datentraeger.leeren();
        setzeProgrammOrdner(u.ordner());

        const QStringList fehler = u.skript().texte(QStringLiteral("anwendungsfehler"));
        QCOMPARE(fehler.size(), 1);
        QVERIFY2(fehler.first().contains(QLatin1String("Tamberlinox.ini")), qPrintable(fehler.first()));
        QVERIFY2(meldetGrund(fehler.first(), datentraeger.fehlernummer()), qPrintable(fehler.first()));
        QCOMPARE(Testumgebung::lesen(programm + QStringLiteral("/Tamberlinox.ini")), vorher);
        QCOMPARE(eintraegeIn(programm), QStringList({"Tamberlinox.ini"}));
    }

    // The program is killed while it saves a large file: afterwards the file
    // holds either all of its old bytes or all of the new ones.
    void getoetetBeimSpeichern_data()
    {
        QTest::addColumn<bool>("anhalten");
        QTest::addColumn<int>("warten");
        QTest::newRow("half written") << true << 0;
        QTest::newRow("at once") << false << 0;
        QTest::newRow("after 5 ms") << false << 5;
        QTest::newRow("after 50 ms") << false << 50;
    }
    void getoetetBeimSpeichern()
    {
        QFETCH(bool, anhalten);
        QFETCH(int, warten);
        QTemporaryDir ordner;
        const QString ziel = ordner.path() + QStringLiteral("/gross.bin");
        const QByteArray alt = zaehlbytes(16 * 1024 * 1024);
        {
            QFile f(ziel);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(alt) == alt.size());
        }
        QVERIFY(QDir(ordner.path()).mkdir(QStringLiteral("helfer")));

        QProcess helfer;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QString::fromLatin1(HelferVariable),
                        (anhalten ? QStringLiteral("anhalten:") : QStringLiteral("weiter:")) + ziel);
        // The helper's own temporary folders go with ours.
        umgebung.insert(QStringLiteral("TMPDIR"), ordner.path() + QStringLiteral("/helfer"));
        helfer.setProcessEnvironment(umgebung);
        helfer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helfer.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(helfer.waitForStarted());
        QByteArray ausgabe;
        while (!ausgabe.contains("mitten") && helfer.state() == QProcess::Running)
            if (helfer.waitForReadyRead(120000))
                ausgabe += helfer.readAllStandardOutput();
            else
                break;
        QVERIFY2(ausgabe.contains("mitten"), ausgabe.constData());
        if (warten > 0)
            QThread::msleep(static_cast<unsigned long>(warten));
        ::kill(static_cast<pid_t>(helfer.processId()), SIGKILL);
        QVERIFY(helfer.waitForFinished(120000));
        ausgabe += helfer.readAllStandardOutput();
        if (helfer.exitStatus() == QProcess::NormalExit)
            QVERIFY2(ausgabe.contains("fertig") && helfer.exitCode() == 0, ausgabe.constData());

        const QByteArray jetzt = Testumgebung::lesen(ziel);
        if (anhalten)
            QVERIFY(jetzt == alt);
        else
            QVERIFY2(jetzt == alt || jetzt == geaenderteBytes(alt), "neither the old nor the new file");

        // A half-written temporary file stays behind the killed save; the
        // next save of the file removes it.
        const QStringList reste =
            QDir(ordner.path()).entryList({QStringLiteral(".gross.bin.*")}, QDir::Files | QDir::Hidden);
        if (anhalten)
            QCOMPARE(reste.size(), 1);
        if (reste.isEmpty())
            return;
        Testumgebung u;
        THauptfenster *d = u.laden(ziel);
        QVERIFY(d);
        QVERIFY(d->DateiSpeichern());
        QCOMPARE(eintraegeIn(ordner.path()), QStringList({"gross.bin", "helfer"}));
        QCOMPARE(Testumgebung::lesen(ziel), jetzt);
    }

    // The folder of the loaded file is removed before it is saved: the
    // reason is shown, nothing is created in its place, and the edits stay in
    // the document, to be saved under another name; the backup copy made at
    // loading still holds the file as it was.
    void ordnerEntfernt()
    {
        Testumgebung u;
        QVERIFY(QDir(u.ordner()).mkdir(QStringLiteral("weg")));
        const QString pfad = u.datei(QStringLiteral("weg/a.bin"), zaehlbytes(100));
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        // The backup made behind the load is complete before the folder goes.
        SicherungAbwarten(pfad);
        QVERIFY(eintippen(d, QStringLiteral("FFEE")));
        QByteArray neu = zaehlbytes(100);
        neu[0] = char(0xFF);
        neu[1] = char(0xEE);
        QVERIFY(QDir(u.pfad(QStringLiteral("weg"))).removeRecursively());

        u.skript().antworten << Antwort::Ja;
        d->Speichern1Click();

        const QStringList fehler = u.skript().texte(QStringLiteral("anwendungsfehler"));
        QCOMPARE(fehler.size(), 1);
        QVERIFY2(meldetGrund(fehler.first(), ENOENT), qPrintable(fehler.first()));
        QVERIFY(!QFileInfo::exists(u.pfad(QStringLiteral("weg"))));
        QVERIFY(d->Speichern1->isEnabled());
        QCOMPARE(Testumgebung::lesen(backupOrdner() + QStringLiteral("/a.bin.bak")), zaehlbytes(100));

        const QString anderswo = u.pfad(QStringLiteral("b.bin"));
        u.skript().dateinamen << anderswo;
        d->Speichernunter1Click();
        QCOMPARE(u.skript().texte(QStringLiteral("anwendungsfehler")).size(), 1);
        QCOMPARE(Testumgebung::lesen(anderswo), neu);
    }
};

int main(int argc, char **argv)
{
    const QString auftrag = qEnvironmentVariable(HelferVariable);
    // Before Qt starts any thread: the mount namespace belongs to each thread.
    if (auftrag.isEmpty())
        namensraum = eigenerMountNamensraum();
    QApplication app(argc, argv);
    if (!auftrag.isEmpty())
        return speicherhelfer(auftrag);
    if (!namensraum)
        qInfo("No mount namespace here: a limit on file sizes stands in for the full disk.");
    TestSpeicherfehler test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speichern.moc"
