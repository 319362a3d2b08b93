#include "basis/fensterliste.h"
#include "basis/nachrichtenpumpe.h"
#include "editor/geaendert.h"
#include "editor/hauptfenster.h"
#include "editor/hexcodec.h"
#include "editor/ladefortschritt.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "testhilfe.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

// What the user sees at each message dispatch of a load: status panels 1
// and 2 and the progress bar.
struct Stand {
    QString zaehler;
    QString fortschritt;
    int balken;
    bool operator==(const Stand &) const = default;
};

// Records the visible state at every dispatch while a load runs; can press
// "Abbrechen" at the first one.
class Beobachter : public QObject
{
public:
    explicit Beobachter(bool abbrechen) : abbrechen(abbrechen)
    {
        uhr.setInterval(0);
        connect(&uhr, &QTimer::timeout, this, [this] { ansehen(); });
        uhr.start();
    }
    QList<Stand> staende;

private:
    void ansehen()
    {
        TStartmeldung *m = fenster().Startmeldung;
        if (!m->isVisible() || !m->dokument)
            return;
        const Stand s{m->dokument->panel(1), m->dokument->panel(2), m->ProgressBar1->value()};
        if (!staende.isEmpty() && staende.last() == s)
            return;
        staende.append(s);
        if (abbrechen)
            m->BitBtn1Click();
    }
    QTimer uhr;
    bool abbrechen;
};

QString bloecke(int n)
{
    return QString(n, QChar(0xDB));
}

} // namespace

class TestLaden : public QObject
{
    Q_OBJECT
private slots:
    void init() { Nachrichtenpumpe::abstandMs = 0; }
    void cleanup() { Nachrichtenpumpe::abstandMs = 15; }

    void form_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("felderzahl");
        QTest::newRow("empty") << 0 << 2 << 0;
        QTest::newRow("20") << 20 << 2 << 0;
        QTest::newRow("32") << 32 << 3 << 32;
        QTest::newRow("33") << 33 << 3 << 32;
        QTest::newRow("100") << 100 << 5 << 96;
    }
    void form()
    {
        QFETCH(int, laenge);
        QFETCH(int, zeilen);
        QFETCH(int, felderzahl);
        Testumgebung u;
        const QByteArray inhalt = zaehlbytes(laenge);
        const QString pfad = u.datei(QStringLiteral("probe.bin"), inhalt);
        setzeGeaendert(true);
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        QCOMPARE(d->StringGrid1->zeilenzahl(), zeilen);
        QCOMPARE(d->StringGrid2->zeilenzahl(), zeilen);
        QCOMPARE(d->felderzahl(), felderzahl);
        for (int p = 0; p < laenge; ++p) {
            QCOMPARE(d->StringGrid1->zelle(p % 32 + 1, p / 32 + 1), HexZelle(uint8_t(p)));
            QCOMPARE(d->StringGrid2->zelle(p % 32, p / 32 + 1), AsciiZeichen(uint8_t(p)));
        }
        QCOMPARE(d->StringGrid1->zelle(laenge % 32 + 1, laenge / 32 + 1), QString());
        // An empty file leaves the address of row 1 empty; otherwise every
        // row shows its address, also the empty row after a full one.
        QCOMPARE(d->StringGrid1->zelle(0, 1), laenge == 0 ? QString() : QStringLiteral("0000x0000"));
        QCOMPARE(d->StringGrid1->zelle(0, zeilen - 1), laenge == 0 ? QString() : AdressText(felderzahl));
        QCOMPARE(d->dateiname, pfad);
        QCOMPARE(d->windowTitle(), QStringLiteral("probe.bin"));
        QCOMPARE(d->panel(0), QStringLiteral("probe.bin"));
        QCOMPARE(d->panel(1), QString());
        QCOMPARE(d->panel(2), QString());
        QVERIFY(!d->neuedatei);
        QVERIFY(!geaendert());
        QVERIFY(!d->Speichern1->isEnabled());
        QVERIFY(d->Speichernunter1->isEnabled());
        QVERIFY(d->ToolButton14->isEnabled());
        QVERIFY(!d->StringGrid1->modell()->istBearbeitbar());
        QVERIFY(d->StringGrid1->isVisible());
        QVERIFY(!fenster().Startmeldung->isVisible());
    }

    void statusUndFortschritt_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QList<Stand>>("erwartet");
        QTest::newRow("19: no update") << 19 << QList<Stand>();
        QTest::newRow("20") << 20
                            << QList<Stand>{{"20 von 20 Bytes gelesen", "Fortschritt: 100.0 % " + bloecke(21), 100}};
        QTest::newRow("60") << 60
                            << QList<Stand>{{"20 von 60 Bytes gelesen", "Fortschritt:  33.3 % " + bloecke(7), 30},
                                            {"40 von 60 Bytes gelesen", "Fortschritt:  66.7 % " + bloecke(14), 65},
                                            {"60 von 60 Bytes gelesen", "Fortschritt: 100.0 % " + bloecke(21), 100}};
        QTest::newRow("100") << 100
                             << QList<Stand>{{"20 von 100 Bytes gelesen", "Fortschritt:  20.0 % " + bloecke(5), 20},
                                             {"40 von 100 Bytes gelesen", "Fortschritt:  40.0 % " + bloecke(9), 40},
                                             {"60 von 100 Bytes gelesen", "Fortschritt:  60.0 % " + bloecke(13), 60},
                                             {"80 von 100 Bytes gelesen", "Fortschritt:  80.0 % " + bloecke(17), 80},
                                             {"100 von 100 Bytes gelesen", "Fortschritt: 100.0 % " + bloecke(21), 100}};
    }
    void statusUndFortschritt()
    {
        QFETCH(int, laenge);
        QFETCH(QList<Stand>, erwartet);
        Testumgebung u;
        Beobachter b(false);
        THauptfenster *d = u.laden(u.datei(QStringLiteral("p.bin"), zaehlbytes(laenge)));
        QVERIFY(d);
        QCOMPARE(b.staende, erwartet);
    }

    void abbrechenBeimErstenMal()
    {
        Testumgebung u;
        Beobachter b(true);
        const QString pfad = u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100));
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        QCOMPARE(b.staende.size(), 1);
        QCOMPARE(d->speicher.dokumentEnde(), qint64(20));
        QCOMPARE(d->StringGrid1->zelle(20, 1), QStringLiteral("13"));
        QCOMPARE(d->StringGrid1->zelle(21, 1), QString());
        QCOMPARE(d->StringGrid1->zeilenzahl(), 2);
        QCOMPARE(d->dateiname, pfad);
        QCOMPARE(d->windowTitle(), QStringLiteral("hundert.bin"));
        QVERIFY(d->Bearbeiten1->isEnabled());
        QVERIFY(d->Speichernunter1->isEnabled());
        QVERIFY(!fenster().Startmeldung->isVisible());
        // The backup is a copy of the whole file.
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("BACKUP/hundert.bin.bak"))), zaehlbytes(100));
    }

    void schreibgeschuetzteDatei()
    {
        Testumgebung u;
        const QString pfad = u.datei(QStringLiteral("fest.bin"), zaehlbytes(40));
        if (!schuetzen(pfad, true))
            QSKIP("cannot make a file unwritable here");
        THauptfenster *d = u.laden(pfad);
        schuetzen(pfad, false);
        QVERIFY(!d);
        QCOMPARE(u.skript().texte("anwendungsfehler"), QStringList({"Dateizugriff verweigert"}));
        // No half-made window stays; the start screen is back.
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), 0);
        QVERIFY(fenster().MDIForm1->startbildSichtbar());
        QVERIFY(!fenster().Startmeldung->isVisible());
        // The backup and its catalogue line were made before the error.
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("BACKUP/fest.bin.bak"))), zaehlbytes(40));
        QVERIFY(Testumgebung::lesen(u.pfad(QStringLiteral("BACKUP/backup.lis"))).contains(pfad.toUtf8()));
    }

    void zuGrosseDatei()
    {
        Testumgebung u;
        const QString pfad = u.pfad(QStringLiteral("riesig.bin"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(qint64(2) << 30)); // sparse: no disk space used
        f.close();
        QVERIFY(!u.laden(pfad));
        const QStringList fehler = u.skript().texte("fehler");
        QCOMPARE(fehler.size(), 1);
        QVERIFY(fehler.first().contains(QLatin1String("2147483648 Bytes")));
        // Refused before the backup: no copy, no catalogue line.
        QVERIFY(!QFile::exists(u.pfad(QStringLiteral("BACKUP/riesig.bin.bak"))));
        QVERIFY(!Testumgebung::lesen(u.pfad(QStringLiteral("BACKUP/backup.lis"))).contains("riesig"));
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), 0);
        QVERIFY(fenster().MDIForm1->startbildSichtbar());
    }

    void katalogFehlerBeendetDasLaden()
    {
        Testumgebung u;
        QFile::remove(u.pfad(QStringLiteral("BACKUP/backup.lis")));
        QVERIFY(!u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(50))));
        QCOMPARE(u.skript().texte("anwendungsfehler").size(), 1);
        QVERIFY(u.skript().texte("anwendungsfehler").first().startsWith(QLatin1String("Datei ")));
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), 0);
        QVERIFY(!fenster().Startmeldung->isVisible());
    }

    void ordnerStattDatei()
    {
        Testumgebung u;
        u.neu();
        THauptfenster *d = u.laden(u.ordner());
        QVERIFY(!d);
        const QStringList fehler = u.skript().texte("anwendungsfehler");
        QCOMPARE(fehler.size(), 1);
        QVERIFY(fehler.first().startsWith(QLatin1String("E/A-Fehler ")));
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), 1);
        QVERIFY(!fenster().MDIForm1->startbildSichtbar());
    }

    void dateiauswahlAbgebrochen_data()
    {
        QTest::addColumn<int>("andere");
        QTest::newRow("none open") << 0;
        QTest::newRow("one open") << 1;
        QTest::newRow("two open") << 2;
    }
    void dateiauswahlAbgebrochen()
    {
        QFETCH(int, andere);
        Testumgebung u;
        for (int i = 0; i < andere; ++i)
            u.neu();
        const QString vorher = andere ? fenster().MDIForm1->dokumente().first()->dateiname : QString();
        QVERIFY(!u.laden(QString()));
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), andere);
        QCOMPARE(fenster().MDIForm1->startbildSichtbar(), andere == 0);
        if (andere)
            QCOMPARE(fenster().MDIForm1->dokumente().first()->dateiname, vorher);
    }

    // A second load started while the first one lets messages run takes the
    // progress window over and hands it back; both documents end complete.
    void ladenWaehrendEinesLadens()
    {
        Testumgebung u;
        const QString zweite = u.datei(QStringLiteral("zwei.bin"), zaehlbytes(70));
        bool gestartet = false;
        QTimer uhr;
        uhr.setInterval(0);
        connect(&uhr, &QTimer::timeout, [&] {
            if (gestartet || !fenster().Startmeldung->dokument)
                return;
            gestartet = true;
            u.skript().dateinamen.append(zweite);
            fenster().MDIForm1->Laden1Click();
            QVERIFY(fenster().Startmeldung->isVisible());
        });
        uhr.start();
        THauptfenster *erste = u.laden(u.datei(QStringLiteral("eins.bin"), zaehlbytes(300)));
        QVERIFY(gestartet);
        QVERIFY(erste);
        const QList<THauptfenster *> alle = fenster().MDIForm1->dokumente();
        QCOMPARE(alle.size(), 2);
        QCOMPARE(alle[0]->speicher.dokumentEnde(), qint64(300));
        QCOMPARE(alle[1]->speicher.dokumentEnde(), qint64(70));
        QVERIFY(!fenster().Startmeldung->isVisible());
        QVERIFY(!fenster().Startmeldung->dokument);
    }

    void rahmenSchliesstWaehrendDesLadens()
    {
        Testumgebung u;
        bool geschlossen = false;
        QTimer uhr;
        uhr.setInterval(0);
        connect(&uhr, &QTimer::timeout, [&] {
            if (!geschlossen && fenster().Startmeldung->dokument) {
                geschlossen = true;
                fenster().MDIForm1->close();
            }
        });
        uhr.start();
        THauptfenster *d = u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(500)));
        QVERIFY(geschlossen);
        QVERIFY(!fenster().MDIForm1->isVisible());
        // The load stopped at the next pass and left no progress window.
        QVERIFY(d);
        QCOMPARE(d->speicher.dokumentEnde(), qint64(20));
        QVERIFY(!fenster().Startmeldung->isVisible());
    }

    void waehrendDesLadensNichtSchliessbar()
    {
        Testumgebung u;
        bool versucht = false;
        QTimer uhr;
        uhr.setInterval(0);
        connect(&uhr, &QTimer::timeout, [&] {
            TStartmeldung *m = fenster().Startmeldung;
            if (!versucht && m->dokument) {
                versucht = true;
                m->dokument->Ende1Click();
                QVERIFY(!m->dokument->close());
            }
        });
        uhr.start();
        THauptfenster *d = u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(200)));
        QVERIFY(versucht);
        QVERIFY(d);
        QCOMPARE(d->speicher.dokumentEnde(), qint64(200));
    }
};

QTEST_MAIN(TestLaden)
#include "tst_laden.moc"
