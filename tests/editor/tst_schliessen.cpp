#include "backup/dateigrenze.h"
#include "basis/fensterliste.h"
#include "basis/nachrichtenpumpe.h"
#include "editor/geaendert.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "testhilfe.h"

#include <QFile>
#include <QPointer>
#include <QTest>

#include <cerrno>

namespace {

int fensterzahl()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return fenster().MDIForm1->MDIChildCount();
}

QString frage(const QString &name)
{
    return QStringLiteral("Datei \"") + name + QStringLiteral("\" wurde geändert!\rJetzt speichern?");
}

// Row 1: 41 42 43 50 51 ... (32 bytes); row 2: 44 45 46.
QByteArray kopierprobe()
{
    QByteArray b("\x41\x42\x43");
    for (int i = 0; i < 29; ++i)
        b += char(0x50 + i);
    return b + "\x44\x45\x46";
}

} // namespace

class TestSchliessen : public QObject
{
    Q_OBJECT
private slots:
    void init() { Nachrichtenpumpe::abstandMs = 0; }
    void cleanup() { Nachrichtenpumpe::abstandMs = 15; }

    void schliessenknopf_data()
    {
        QTest::addColumn<bool>("neu");
        QTest::addColumn<bool>("geaendert");
        QTest::addColumn<QList<Antwort>>("antworten");
        QTest::addColumn<QStringList>("dateinamen");
        QTest::addColumn<int>("fragen");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<bool>("geschrieben");
        using L = QList<Antwort>;
        const auto Ja = Antwort::Ja, Nein = Antwort::Nein, Abbr = Antwort::Abbrechen;
        QTest::newRow("loaded, unchanged: no question") << false << false << L{} << QStringList() << 0 << false << false;
        QTest::newRow("loaded, changed, Nein") << false << true << L{Nein} << QStringList() << 1 << false << false;
        QTest::newRow("loaded, changed, Abbrechen") << false << true << L{Abbr} << QStringList() << 1 << true << false;
        QTest::newRow("loaded, changed, Ja, save declined")
            << false << true << L{Ja, Nein} << QStringList() << 2 << false << false;
        QTest::newRow("loaded, changed, Ja, saved") << false << true << L{Ja, Ja} << QStringList() << 2 << false << true;
        QTest::newRow("new: asks, Nein") << true << false << L{Nein} << QStringList() << 1 << false << false;
        QTest::newRow("new, Abbrechen") << true << false << L{Abbr} << QStringList() << 1 << true << false;
        QTest::newRow("new, Ja, dialog cancelled") << true << false << L{Ja} << QStringList{""} << 1 << false << false;
        QTest::newRow("new, Ja, saved") << true << false << L{Ja} << QStringList{"neu.bin"} << 1 << false << true;
    }
    void schliessenknopf()
    {
        QFETCH(bool, neu);
        QFETCH(bool, geaendert);
        QFETCH(QList<Antwort>, antworten);
        QFETCH(QStringList, dateinamen);
        QFETCH(int, fragen);
        QFETCH(bool, offen);
        QFETCH(bool, geschrieben);
        Testumgebung u;
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(40));
        THauptfenster *d = neu ? u.neu() : u.laden(pfad);
        QVERIFY(d);
        if (geaendert) {
            d->speicher.setHexText(1, 1, QStringLiteral("FF"));
            setzeGeaendert(true);
        }
        u.skript().antworten = antworten;
        for (const QString &n : dateinamen)
            u.skript().dateinamen << (n.isEmpty() ? n : u.pfad(n));

        d->ToolButton1Click();

        const QStringList warnungen = u.skript().texte("warnung");
        QCOMPARE(warnungen.size(), fragen);
        if (fragen)
            QCOMPARE(warnungen.first(), frage(neu ? QStringLiteral("noname1.dat") : QStringLiteral("a.bin")));
        QCOMPARE(fensterzahl(), offen ? 1 : 0);
        // The last window closing brings the start screen back.
        QCOMPARE(fenster().MDIForm1->startbildSichtbar(), !offen);
        if (neu)
            QCOMPARE(QFile::exists(u.pfad(QStringLiteral("neu.bin"))), geschrieben);
        else
            QCOMPARE(Testumgebung::lesen(pfad) != zaehlbytes(40), geschrieben);
        // Closing does not touch the changed flag.
        QCOMPARE(::geaendert(), geaendert && !geschrieben);
    }

    void einesVonZwei()
    {
        Testumgebung u;
        THauptfenster *a = u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(10)));
        THauptfenster *b = u.laden(u.datei(QStringLiteral("b.bin"), zaehlbytes(10)));
        QVERIFY(a && b);
        a->ToolButton1Click();
        QCOMPARE(fensterzahl(), 1);
        QVERIFY(!fenster().MDIForm1->startbildSichtbar());
        b->ToolButton1Click();
        QCOMPARE(fensterzahl(), 0);
        QVERIFY(fenster().MDIForm1->startbildSichtbar());
    }

    void speicherfehlerHaeltFensterOffen()
    {
        Testumgebung u;
        const QByteArray alt = zaehlbytes(20000);
        const QString pfad = u.datei(QStringLiteral("a.bin"), alt);
        QPointer<THauptfenster> d = u.laden(pfad);
        QVERIFY(d);
        d->speicher.setHexText(1, 1, QStringLiteral("FF"));
        setzeGeaendert(true);
        u.skript().antworten << Antwort::Ja << Antwort::Ja;
        {
            Dateigrenze grenze(4096);
            QVERIFY(grenze.gesetzt());
            d->ToolButton1Click();
        }
        QCOMPARE(u.skript().texte("anwendungsfehler"), QStringList({QStringLiteral("E/A-Fehler %1").arg(EFBIG)}));
        QCOMPARE(fensterzahl(), 1);
        QVERIFY(d);
        QVERIFY(!fenster().MDIForm1->startbildSichtbar());
        QCOMPARE(Testumgebung::lesen(pfad), alt);
        QVERIFY(::geaendert());
    }

    void kopieren_data()
    {
        QTest::addColumn<Auswahl>("auswahl");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("two rows by three columns") << Auswahl{1, 1, 3, 2} << "41\t42\t43\r\n44\t45\t46\r\n";
        QTest::newRow("one cell") << Auswahl{1, 1, 1, 1} << "41\r\n";
        QTest::newRow("past the end of the data") << Auswahl{2, 1, 5, 2} << "42\t43\t50\t51\r\n45\t46\t\t\r\n";
        QTest::newRow("only after the end") << Auswahl{4, 2, 6, 2} << "\t\t\r\n";
        QTest::newRow("last columns") << Auswahl{31, 1, 32, 1} << "6B\t6C\r\n";
    }
    void kopieren()
    {
        QFETCH(Auswahl, auswahl);
        QFETCH(QString, erwartet);
        Testumgebung u;
        THauptfenster *d = u.laden(u.datei(QStringLiteral("k.bin"), kopierprobe()));
        QVERIFY(d);
        d->StringGrid1->setAuswahl(auswahl);
        QCOMPARE(d->StringGrid1->auswahl(), auswahl);
        d->Kopieren1Click();
        QCOMPARE(u.skript().ablage, erwartet);
        QVERIFY(u.skript().texte("fehler").isEmpty());
    }

    void kopierenOhneZwischenablage()
    {
        Testumgebung u;
        THauptfenster *d = u.laden(u.datei(QStringLiteral("k.bin"), kopierprobe()));
        QVERIFY(d);
        d->StringGrid1->setAuswahl({1, 1, 2, 1});
        u.skript().ablageFehler = QStringLiteral("Zugriff verweigert");
        d->Kopieren1Click();
        QCOMPARE(u.skript().texte("fehler"),
                 QStringList({"Zwischenablage kann nicht geöffnet werden: Zugriff verweigert"}));
        QCOMPARE(u.skript().ablage, QString());
    }
};

QTEST_MAIN(TestSchliessen)
#include "tst_schliessen.moc"
