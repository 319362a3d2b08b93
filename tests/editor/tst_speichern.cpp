/*
 * Drives the editor's save commands through document windows and checks what reaches the disk,
 * which questions and errors appear and what state the window is left in. A typical test builds a
 * Testumgebung, loads or creates a document, edits cells, queues file names and answers in
 * u.skript(), triggers the save and then compares files and recorded texts. The queue has to be
 * filled before the save starts, because the save runs to its end inside that one call. Beobachter
 * looks in from a timer while the save dispatches messages, so a test can record the progress or
 * interfere halfway.
 */
#include "backup/dateigrenze.h"
#include "backup/backupstore.h"
#include "basis/sonderdatei.h"
#include "basis/fensterliste.h"
#include "basis/nachrichtenpumpe.h"
#include "editor/geaendert.h"
#include "editor/hauptfenster.h"
#include "dokument/hexcodec.h"
#include "editor/speicherfortschritt.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "identitaet.h"
#include "testhilfe.h"
#include "fehler/fehlerhilfe.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The tests compare the whole message text, so every line break and space here has to match what
// the editor shows.
const QString speichernFrage = QStringLiteral("Änderungen können die Datei unbrauchbar machen.\r"
                                              "Programme können möglicherweise dadurch nicht mehr arbeiten.\r"
                                              "\r"
                                              "Jetzt wirklich speichern?");
// Overwriting another existing file is asked about in one combined message, not in two. It is
// built from speichernFrage and so has to be defined after it, as globals of one source file are
// initialised in the order they are written.
const QString vorhandenFrage = QStringLiteral("Datei existiert bereits.\r") + speichernFrage;

// What the user sees at a message dispatch of a save: status panels 1 and 2
// and the progress bar.
struct Stand {
    QString status;
    QString fortschritt;
    int balken;
    bool operator==(const Stand &) const = default;
};

// Looks at the save progress at every message dispatch; records each new
// state and can act once, at the first dispatch.
class Beobachter : public QObject
{
public:
    // Without an argument the observer only records. The timer with interval 0 fires whenever
    // events are processed, so during a save it runs inside the message dispatches the save itself
    // makes; no thread is involved.
    explicit Beobachter(std::function<void(THauptfenster *)> beimErstenMal = {}) : aktion(std::move(beimErstenMal))
    {
        uhr.setInterval(0);
        connect(&uhr, &QTimer::timeout, this, [this] { ansehen(); });
        uhr.start();
    }
    // Stays empty when a save is refused before its progress window shows, or when no row was
    // completed. Several tests use an empty list as proof that nothing had begun.
    QList<Stand> staende;

private:
    void ansehen()
    {
        // A hidden progress window or one without a document means no save is running, and such a
        // tick records nothing. The observer can therefore be created before the save and outlive
        // it without adding states.
        Tstartmeldung1 *m = fenster().startmeldung1;
        if (!m || !m->isVisible() || !m->dokument)
            return;
        THauptfenster *d = m->dokument;
        const Stand s{d->panel(1), d->panel(2), m->ProgressBar1->value()};
        // Equal neighbours are dropped, so the list depends on how often the display changed and
        // not on how many dispatches happened in between.
        if (!staende.isEmpty() && staende.last() == s)
            return;
        // The state is recorded before the action runs, so a save that the action interrupts at
        // once still leaves exactly one entry, as unterbrochen expects.
        staende.append(s);
        if (aktion) {
            // The action is moved out and cleared before the call, since it may dispatch messages
            // itself and come back here; it would then run twice. The call is also the last step,
            // because the action may delete the document d points to.
            auto a = std::move(aktion);
            aktion = nullptr;
            a(d);
        }
    }
    QTimer uhr;
    std::function<void(THauptfenster *)> aktion;
};

QString bloecke(int n)
{
    return QString(n, QChar(0xDB));
}

// Writes cell texts from the first cell on, appending a row whenever the
// last cell of a row fills, as typing does.
void eintragen(THauptfenster *d, const QStringList &texte)
{
    for (int p = 0; p < texte.size(); ++p) {
        // Texts run in rows of 32 cells, and cell positions count from 1. For p = 35 this gives
        // column 35 % 32 + 1 = 4 and row 35 / 32 + 1 = 2.
        d->speicher.setHexText(p % 32 + 1, p / 32 + 1, texte[p]);
        // At p = 31 the first row is full and row 2 is added, so the text for p = 32 has a cell to
        // go to. Exactly 32 texts therefore leave an empty second row, which one case of zelltexte
        // relies on.
        if (p % 32 == 31)
            d->speicher.ZeileAnhaengen();
    }
}

} // namespace

// QtTest calls the private slots itself. A slot ending in _data fills the table for the slot of
// the same name, and each QFETCH must use a column's exact name and type. A failing QVERIFY or
// QCOMPARE only returns from the function it stands in, which matters in lambdas and helpers.
class TestSpeichern : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test and every data row. The progress tests expect a state for each
    // completed row, so no pause between dispatches may swallow one; cleanup puts 15 back even
    // after a failed test.
    void init() { Nachrichtenpumpe::abstandMs = 0; }
    void cleanup() { Nachrichtenpumpe::abstandMs = 15; }

    // The progress window asks the window manager for no frame, since
    // several managers add their buttons to any frame they draw; it shows
    // its caption itself, above its client area of 402 x 155.
    void fortschrittOhneSystemknoepfe()
    {
        Testumgebung u;
        Tstartmeldung1 *m = fenster().startmeldung1;
        QVERIFY(m->windowFlags().testFlag(Qt::FramelessWindowHint));
        // The frameless flag alone is not enough: each button hint has to be absent as well.
        for (const Qt::WindowType knopf : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                           Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
            QVERIFY(!m->windowFlags().testFlag(knopf));
        QCOMPARE(m->windowTitle(), QStringLiteral("Datei wird gespeichert ..."));
        QCOMPARE(m->Titelzeile->text(), m->windowTitle());
        // The client area is found as the parent of Panel1. The caption must end above it, and it
        // must lie wholly inside the window, so a layout change that overlaps or cuts it off is
        // noticed.
        QWidget *client = m->Panel1->parentWidget();
        QCOMPARE(client->size(), QSize(402, 155));
        QVERIFY(m->Titelzeile->geometry().bottom() < client->geometry().top());
        QVERIFY(m->rect().contains(client->geometry()));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(m->minimumSize(), m->maximumSize());
    }

    // A document without any cell text saves as an existing file of 0 bytes, not as no file. The
    // name dialog is offered "noname1.dat", and no question comes up because the target does not
    // exist yet.
    void neuesLeeresDokument()
    {
        Testumgebung u;
        THauptfenster *d = u.neu();
        QVERIFY(d);
        const QString ziel = u.pfad(QStringLiteral("leer.bin"));
        u.skript().dateinamen << ziel;
        setzeGeaendert(true);
        // "Speichern" of a new document is "Speichern unter".
        d->Speichern1Click();
        QCOMPARE(u.skript().texte("speichern"), QStringList({"noname1.dat"}));
        QVERIFY(u.skript().texte("warnung").isEmpty());
        QVERIFY(QFileInfo(ziel).isFile());
        QCOMPARE(QFileInfo(ziel).size(), qint64(0));
        QCOMPARE(d->dateiname, ziel);
        // Only the status panel and dateiname take the new name; the window title keeps the name
        // the document was opened with. speichernUnter expects the same for a loaded file.
        QCOMPARE(d->panel(0), QStringLiteral("leer.bin"));
        QCOMPARE(d->windowTitle(), QStringLiteral("noname1.dat"));
        QVERIFY(!d->neuedatei);
        QVERIFY(!geaendert());
    }

    // The lengths sit around the row size of 32: nothing at all, a last row with one cell missing,
    // rows that end exactly at the edge, and 800 = 25 rows, enough to hold all 256 byte values.
    void rundreise_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::newRow("empty file") << 0;
        QTest::newRow("31: one short of a row") << 31;
        QTest::newRow("64: two full rows") << 64;
        QTest::newRow("800: every byte value") << 800;
    }
    void rundreise()
    {
        QFETCH(int, laenge);
        Testumgebung u;
        const QByteArray inhalt = zaehlbytes(laenge);
        THauptfenster *d = u.laden(u.datei(QStringLiteral("a.bin"), inhalt));
        QVERIFY(d);
        const QString ziel = u.pfad(QStringLiteral("kopie.bin"));
        u.skript().dateinamen << ziel;
        d->Speichernunter1Click();
        QCOMPARE(Testumgebung::lesen(ziel), inhalt);
        // The folder must hold the source and the copy and nothing else, so a helper file left
        // over from the save would fail here.
        QCOMPARE(dateienIn(u.ordner()), QStringList({"a.bin", "kopie.bin"}));
    }

    void zelltexte_data()
    {
        QTest::addColumn<QStringList>("texte");
        // Index of the cell that is emptied again after all texts are entered, counted from 0; -1
        // empties none.
        QTest::addColumn<int>("geleert");
        QTest::addColumn<QByteArray>("erwartet");
        QStringList vierzig;
        QByteArray vierzigBytes;
        for (int i = 0; i < 40; ++i) {
            // Cell text and expected byte are built from the same value, so cell 0 holds 80 and
            // cell 39 holds A7. Every byte differs, which shows exactly where a file was cut.
            vierzig << HexZelle(uint8_t(0x80 + i));
            vierzigBytes += char(0x80 + i);
        }
        QTest::newRow("one digit gets its leading zero") << QStringList{"41", "7"} << -1 << QByteArray("\x41\x07");
        // The first empty cell marks the end of the file, even when cells after it are filled: of
        // 41 42 43 44 with index 1 emptied, only 41 is written.
        QTest::newRow("emptied cell ends the file") << QStringList{"41", "42", "43", "44"} << 1 << QByteArray("\x41");
        QTest::newRow("emptied first cell: empty file") << QStringList{"41", "42"} << 0 << QByteArray();
        // Index 35 is column 4 of row 2, so the 32 bytes of row 1 and the first three of row 2
        // remain, 35 in all.
        QTest::newRow("emptied cell in the second row") << vierzig << 35 << vierzigBytes.left(35);
        QTest::newRow("full row, empty row after it") << vierzig.mid(0, 32) << -1 << vierzigBytes.left(32);
    }
    void zelltexte()
    {
        QFETCH(QStringList, texte);
        QFETCH(int, geleert);
        QFETCH(QByteArray, erwartet);
        Testumgebung u;
        THauptfenster *d = u.neu();
        QVERIFY(d);
        eintragen(d, texte);
        if (geleert >= 0)
            d->speicher.setHexText(geleert % 32 + 1, geleert / 32 + 1, QString());
        const QString ziel = u.pfad(QStringLiteral("z.bin"));
        u.skript().dateinamen << ziel;
        d->Speichernunter1Click();
        QCOMPARE(Testumgebung::lesen(ziel), erwartet);
        // Saving leaves the cells as they were, also those after the end.
        for (int p = 0; p < texte.size(); ++p)
            QCOMPARE(d->speicher.hexText(p % 32 + 1, p / 32 + 1), p == geleert ? QString() : texte[p]);
    }

    void fortschritt_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QList<Stand>>("erwartet");
        const QString s = QStringLiteral("Datei wird gespeichert");
        // Progress is shown only when a row of 32 is complete, so 31 bytes are saved without any
        // visible state.
        QTest::newRow("31: no completed row") << 31 << QList<Stand>();
        // The expected numbers follow from R, the full rows plus 2. After full row k the share is
        // (k + 1) / R, here 2 / 3 = 66.7 %. The bar takes the next lower multiple of 5, so 65, and
        // the text has one block per full 5 % plus one: 13 + 1 = 14.
        QTest::newRow("32: R = 3") << 32 << QList<Stand>{{s, "Fortschritt:  66.7 % " + bloecke(14), 65}};
        QTest::newRow("64: R = 4") << 64
                                   << QList<Stand>{{s, "Fortschritt:  50.0 % " + bloecke(11), 50},
                                                   {s, "Fortschritt:  75.0 % " + bloecke(16), 75}};
        // 100 bytes are three full rows and four bytes, so R = 5 and the states are 2/5, 3/5 and
        // 4/5. The partial row gives no state of its own, and 100 % is not shown.
        QTest::newRow("100: R = 5, partial row adds nothing")
            << 100
            << QList<Stand>{{s, "Fortschritt:  40.0 % " + bloecke(9), 40},
                            {s, "Fortschritt:  60.0 % " + bloecke(13), 60},
                            {s, "Fortschritt:  80.0 % " + bloecke(17), 80}};
    }
    void fortschritt()
    {
        QFETCH(int, laenge);
        QFETCH(QList<Stand>, erwartet);
        Testumgebung u;
        const QString pfad = u.datei(QStringLiteral("p.bin"), zaehlbytes(laenge));
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        d->speicher.setHexText(1, 1, QStringLiteral("FF"));
        setzeGeaendert(true);
        // Created only after loading and editing, directly before the save, so nothing but this
        // save can be recorded.
        Beobachter b;
        u.skript().antworten << Antwort::Ja;
        d->Speichern1Click();
        QCOMPARE(u.skript().texte("warnung"), QStringList({speichernFrage}));
        QCOMPARE(b.staende, erwartet);
        QByteArray inhalt = zaehlbytes(laenge);
        // The edit put FF into the first cell, so the expected file differs from the loaded one in
        // byte 0 alone.
        if (laenge)
            inhalt[0] = char(0xFF);
        QCOMPARE(Testumgebung::lesen(pfad), inhalt);
        // After a save the progress window is hidden and free again, both progress panels are
        // empty, and "Speichern" is disabled because nothing is left to save. A later save depends
        // on these being reset.
        QVERIFY(!fenster().startmeldung1->isVisible());
        QVERIFY(!fenster().startmeldung1->beschaeftigt);
        QCOMPARE(d->panel(1), QString());
        QCOMPARE(d->panel(2), QString());
        QCOMPARE(d->panel(0), QStringLiteral("p.bin"));
        QVERIFY(!geaendert());
        QVERIFY(!d->Speichern1->isEnabled());
        QVERIFY(!d->beschaeftigt());
    }

    // "Nein" to the general warning leaves both the file and the changed flag as they were, so the
    // edits can still be saved later.
    void warnungAbgelehnt()
    {
        Testumgebung u;
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(40));
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        d->speicher.setHexText(1, 1, QStringLiteral("FF"));
        setzeGeaendert(true);
        u.skript().antworten << Antwort::Nein;
        d->Speichern1Click();
        QCOMPARE(u.skript().texte("warnung"), QStringList({speichernFrage}));
        QCOMPARE(Testumgebung::lesen(pfad), zaehlbytes(40));
        QVERIFY(geaendert());
    }

    void waehrendDesSpeicherns()
    {
        Testumgebung u;
        THauptfenster *d = u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(200)));
        QVERIFY(d);
        setzeGeaendert(true);
        bool gesehen = false;
        Beobachter b([&](THauptfenster *w) {
            // Set before the checks, because a failing QVERIFY returns from this lambda only.
            // Without the flag a save that never dispatched a message would pass, as none of the
            // checks inside would have run.
            gesehen = true;
            QVERIFY(w->beschaeftigt());
            QVERIFY(!w->StringGrid1->isEnabled());
            QVERIFY(!w->Editmodus1->isEnabled());
            QVERIFY(!w->Hexadezimal1->isEnabled());
            QVERIFY(!w->Speichern1->isEnabled());
            // Neither the close box nor the close button ends it.
            QVERIFY(!w->close());
            w->ToolButton1Click();
            // The single warning is the question asked before the save. A second one would mean
            // that the close attempts had started their own dialog in the middle of writing.
            QVERIFY(u.skript().texte("warnung").size() == 1);
            // The user cannot close the progress window.
            QVERIFY(!fenster().startmeldung1->close());
        });
        u.skript().antworten << Antwort::Ja;
        d->Speichern1Click();
        QVERIFY(gesehen);
        // The refused close attempts must not take effect afterwards either: the window is still
        // there once the save is done, and its controls are enabled again.
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), 1);
        QCOMPARE(Testumgebung::lesen(d->dateiname), zaehlbytes(200));
        QVERIFY(d->StringGrid1->isEnabled());
        QVERIFY(d->Editmodus1->isEnabled());
        QVERIFY(d->Hexadezimal1->isEnabled());
        QVERIFY(d->ToolButton1->isEnabled());
        QVERIFY(!d->Speichern1->isEnabled());
    }

    void speichernUnter_data()
    {
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<Antwort>("antwort");
        // A new name asks nothing, so the queued Ja is not used in this row; it only steers the
        // test to the branch that expects a save.
        QTest::newRow("new name") << false << Antwort::Ja;
        QTest::newRow("existing file, Ja") << true << Antwort::Ja;
        QTest::newRow("existing file, Nein") << true << Antwort::Nein;
    }
    void speichernUnter()
    {
        QFETCH(bool, vorhanden);
        QFETCH(Antwort, antwort);
        Testumgebung u;
        const QByteArray alt = zaehlbytes(40);
        const QString a = u.datei(QStringLiteral("a.bin"), alt);
        const QString b = u.pfad(QStringLiteral("b.bin"));
        if (vorhanden)
            u.datei(QStringLiteral("b.bin"), "bbbb");
        THauptfenster *d = u.laden(a);
        QVERIFY(d);
        d->speicher.setHexText(1, 1, QStringLiteral("FF"));
        setzeGeaendert(true);
        QByteArray neu = alt;
        neu[0] = char(0xFF);

        u.skript().dateinamen << b;
        u.skript().antworten << antwort;
        d->Speichernunter1Click();
        // The dialog is offered the document's full current path, not just its name.
        QCOMPARE(u.skript().texte("speichern"), QStringList({a}));
        QCOMPARE(u.skript().texte("warnung"), vorhanden ? QStringList({vorhandenFrage}) : QStringList());
        QCOMPARE(d->windowTitle(), QStringLiteral("a.bin"));
        // Saving under another name never touches the file the document came from.
        QCOMPARE(Testumgebung::lesen(a), alt);
        if (antwort == Antwort::Ja) {
            QCOMPARE(Testumgebung::lesen(b), neu);
            QCOMPARE(d->dateiname, b);
            QCOMPARE(d->panel(0), QStringLiteral("b.bin"));
            QVERIFY(!geaendert());
            return;
        }
        QCOMPARE(Testumgebung::lesen(b), QByteArray("bbbb"));
        // Declining must not switch the document to the new name. The second save below proves it
        // by its effect: the edit goes to a.bin while b.bin keeps its four bytes.
        QCOMPARE(d->dateiname, a);
        QCOMPARE(d->panel(0), QStringLiteral("a.bin"));
        QVERIFY(geaendert());
        // "Speichern" still writes to the previous name.
        u.skript().antworten << Antwort::Ja;
        d->Speichern1Click();
        QCOMPARE(Testumgebung::lesen(a), neu);
        QCOMPARE(Testumgebung::lesen(b), QByteArray("bbbb"));
    }

    void ordnerAlsZiel()
    {
        Testumgebung u;
        THauptfenster *d = u.neu();
        QVERIFY(d);
        eintragen(d, {"41", "42"});
        const QString ordner = u.pfad(QStringLiteral("sub"));
        QVERIFY(QDir().mkdir(ordner));
        u.skript().dateinamen << ordner;
        u.skript().antworten << Antwort::Ja;
        d->Speichernunter1Click();
        // A folder counts as existing, so the overwrite question comes first and needs its Ja;
        // only then is the path refused with its own message.
        QCOMPARE(u.skript().texte("warnung"), QStringList({vorhandenFrage}));
        QCOMPARE(u.skript().texte("anwendungsfehler"),
                 QStringList({"Datei \"" + ordner + "\" kann nicht gespeichert werden. Der Pfad ist ein Ordner."}));
        QVERIFY(QFileInfo(ordner).isDir());
        QVERIFY(QDir(ordner).isEmpty());
        QVERIFY(dateienIn(u.ordner()).isEmpty());
        QVERIFY(!fenster().startmeldung1->isVisible());
    }

    void schreibgeschuetzt_data()
    {
        QTest::addColumn<bool>("ordner");
        QTest::newRow("file") << false;
        QTest::newRow("file and its folder") << true;
    }
    void schreibgeschuetzt()
    {
        // (A writable file in a read-only folder is saved: identitaetBleibt.)
        QFETCH(bool, ordner);
        Testumgebung u;
        QVERIFY(QDir(u.ordner()).mkdir(QStringLiteral("fest")));
        const QString pfad = u.datei(QStringLiteral("fest/a.bin"), zaehlbytes(64));
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        d->speicher.setHexText(1, 1, QStringLiteral("FF"));
        setzeGeaendert(true);
        const QString fest = u.pfad(QStringLiteral("fest"));
        // The test is skipped when schuetzen reports that the protection could not be set, since
        // the save would then not be refused.
        if (!schuetzen(pfad, true) || (ordner && !schuetzen(fest, true)))
            QSKIP("cannot write-protect here");
        Beobachter b;
        u.skript().antworten << Antwort::Ja;
        d->Speichern1Click();
        // The protection is lifted before the first comparison. A failing QCOMPARE returns at once
        // and would otherwise leave the entries write-protected.
        if (ordner)
            schuetzen(fest, false);
        schuetzen(pfad, false);
        QCOMPARE(u.skript().texte("anwendungsfehler"), QStringList({"Dateizugriff verweigert"}));
        // Refused before anything was written or shown.
        QVERIFY(b.staende.isEmpty());
        QCOMPARE(Testumgebung::lesen(pfad), zaehlbytes(64));
        QCOMPARE(dateienIn(u.pfad(QStringLiteral("fest"))), QStringList({"a.bin"}));
        QVERIFY(geaendert());
        QVERIFY(d->Speichern1->isEnabled());
        QCOMPARE(d->panel(1), QString());
    }

    // Fails a save after it has begun: 20000 bytes are to be written, but the file size limit is
    // 8192. The old target must survive complete and no helper file may remain, so the target
    // cannot have been overwritten piece by piece.
    void fehlerMittendrin()
    {
        Testumgebung u;
        const QByteArray alt = QByteArray(1000, 'x');
        const QString ziel = u.datei(QStringLiteral("alt.bin"), alt);
        THauptfenster *d = u.laden(u.datei(QStringLiteral("gross.bin"), zaehlbytes(20000)));
        QVERIFY(d);
        setzeGeaendert(true);
        Beobachter b;
        u.skript().dateinamen << ziel;
        u.skript().antworten << Antwort::Ja;
        {
            // The limit lives in its own block so that it covers the save alone and not the
            // reading and comparing that follow.
            Dateigrenze grenze(8192);
            QVERIFY(grenze.gesetzt());
            d->Speichernunter1Click();
        }
        // Shows that the failure came after rows had been written, unlike the refusals that leave
        // this list empty.
        QVERIFY(!b.staende.isEmpty());
        QCOMPARE(u.skript().texte("anwendungsfehler"), QStringList({QStringLiteral("E/A-Fehler %1").arg(EFBIG)}));
        QCOMPARE(Testumgebung::lesen(ziel), alt);
        QCOMPARE(dateienIn(u.ordner()), QStringList({"alt.bin", "gross.bin"}));
        QVERIFY(geaendert());
        QVERIFY(!fenster().startmeldung1->isVisible());
        QCOMPARE(d->panel(1), QString());
        QCOMPARE(d->panel(2), QString());
        QVERIFY(d->StringGrid1->isEnabled());
        QVERIFY(!d->beschaeftigt());
        // Already taken over by "Speichern unter" before the failure.
        QCOMPARE(d->dateiname, ziel);
    }

    void unterbrochen_data()
    {
        QTest::addColumn<bool>("fensterWeg");
        QTest::newRow("frame closes") << false;
        QTest::newRow("window destroyed") << true;
    }
    void unterbrochen()
    {
        QFETCH(bool, fensterWeg);
        Testumgebung u;
        const QByteArray alt = zaehlbytes(3000);
        const QString pfad = u.datei(QStringLiteral("a.bin"), alt);
        // A QPointer turns null when the window is deleted during the save; a plain pointer would
        // dangle in the checks below.
        QPointer<THauptfenster> d = u.laden(pfad);
        QVERIFY(d);
        d->speicher.setHexText(1, 1, QStringLiteral("FF"));
        setzeGeaendert(true);
        Beobachter b([&](THauptfenster *w) {
            if (fensterWeg)
                delete w->parentWidget();
            else
                fenster().MDIForm1->close();
        });
        // Calling DateiSpeichern directly skips the question before a save, so no answer is
        // queued, and its return value can be checked.
        const bool gespeichert = d->DateiSpeichern();
        QVERIFY(!gespeichert);
        QCOMPARE(b.staende.size(), 1);
        // Closing the frame during a save must leave the document window alive; it is gone only
        // when the action deleted it.
        QCOMPARE(d.isNull(), fensterWeg);
        QCOMPARE(Testumgebung::lesen(pfad), alt);
        QCOMPARE(dateienIn(u.ordner()), QStringList({"a.bin"}));
        // An interruption that leaves the old file whole is not reported as an error.
        // anOrtUnterbrochen covers the case where the target is already partly overwritten.
        QVERIFY(u.skript().texte("anwendungsfehler").isEmpty());
        QVERIFY(!fenster().startmeldung1->isVisible());
        QVERIFY(!fenster().startmeldung1->beschaeftigt);
        QVERIFY(!d || d->geaendert());
        if (d)
            QVERIFY(!d->beschaeftigt());
    }

    void zielBleibtErhalten()
    {
        Testumgebung u;
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(40));
        // Read and write for the owner and read for the group, mode 0640. This differs from the
        // common default 0644, so a file newly created with default rights would be noticed.
        const QFileDevice::Permissions rechte =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
        QVERIFY(QFile::setPermissions(pfad, rechte));
        const QString verweis = u.pfad(QStringLiteral("verweis.bin"));
        QVERIFY(QFile::link(pfad, verweis));
        THauptfenster *d = u.laden(verweis);
        QVERIFY(d);
        d->speicher.setHexText(1, 1, QStringLiteral("FF"));
        setzeGeaendert(true);
        u.skript().antworten << Antwort::Ja;
        d->Speichern1Click();
        QByteArray neu = zaehlbytes(40);
        neu[0] = char(0xFF);
        // The link stays a link; the file it leads to gets the bytes and
        // keeps its permissions.
        QVERIFY(QFileInfo(verweis).isSymLink());
        QCOMPARE(Testumgebung::lesen(pfad), neu);
        // (The ...User flags depend on who runs the test.)
        QCOMPARE(QFile::permissions(pfad) & ~QFileDevice::Permissions(0x0F00), rechte);
    }

    // The saved file stays the same file (the table every writer runs),
    // with contents shorter and longer than before.
    void identitaetBleibt_data() { identitaetsfaelle(); }
    void identitaetBleibt()
    {
        QFETCH(QString, fall);
        QFETCH(bool, anOrt);
        // The target holds 100 bytes. With 50 the old tail has to be cut off, with 150 the file
        // has to grow; each length gets its own environment and probe.
        for (const int laenge : {50, 150}) {
            Testumgebung u;
            QVERIFY(QDir().mkdir(u.pfad(QStringLiteral("fest"))));
            const QString pfad = u.datei(QStringLiteral("fest/a.bin"), QByteArray(100, 'a'));
            Identitaetsprobe probe(fall, pfad);
            if (!probe.vorbereiten())
                QSKIP(probe.grund());
            const QByteArray neu = zaehlbytes(laenge);
            THauptfenster *d = u.laden(u.datei(QStringLiteral("quelle.bin"), neu));
            QVERIFY(d);
            // The protection comes after the load, since quelle.bin still has to be created, and
            // freigeben follows directly after the save, before any comparison can return early.
            if (!probe.schuetzen())
                QSKIP("cannot write-protect here");
            u.skript().dateinamen << pfad;
            u.skript().antworten << Antwort::Ja;
            d->Speichernunter1Click();
            probe.freigeben();

            QCOMPARE(u.skript().texte("anwendungsfehler"), QStringList());
            probe.pruefen(anOrt, neu);
            // A failed check inside pruefen returns only from pruefen, so the loop has to ask for
            // it and stop by itself.
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!geaendert());
        }
    }

    // A FIFO, a device or a socket at the target path is refused before
    // anything is opened (a FIFO would block) and stays what it is.
    void keineDateiAlsZiel_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("grund");
        QTest::newRow("FIFO") << "fifo" << "Der Pfad ist eine benannte Pipe (FIFO), keine Datei";
        QTest::newRow("device") << "geraet" << "Der Pfad ist ein Gerät, keine Datei";
        QTest::newRow("socket") << "socket" << "Der Pfad ist ein Socket, keine Datei";
    }
    void keineDateiAlsZiel()
    {
        QFETCH(QString, art);
        QFETCH(QString, grund);
        Testumgebung u;
        const QString ziel = u.pfad(QStringLiteral("ziel"));
        if (!sonderdateiAnlegen(ziel, art))
            QSKIP("cannot make this kind of entry here");
        THauptfenster *d = u.neu();
        QVERIFY(d);
        eintragen(d, {"41", "42"});
        setzeGeaendert(true);
        Beobachter b;
        u.skript().dateinamen << ziel;
        u.skript().antworten << Antwort::Ja;
        {
            // Watches for a save that hangs on opening the FIFO, so that it shows up as a failure
            // instead of stopping the whole run. It must still exist when ausgeloest is asked,
            // hence the check inside the block.
            Fifowache wache(ziel);
            d->Speichernunter1Click();
            QVERIFY2(!wache.ausgeloest(), "the save blocked on the FIFO");
        }
        QCOMPARE(u.skript().texte("warnung"), QStringList({vorhandenFrage}));
        QCOMPARE(u.skript().texte("anwendungsfehler"),
                 QStringList({"Datei \"" + ziel + "\" kann nicht gespeichert werden. " + grund + "."}));
        // The entry must still be of the same kind, not replaced by a regular file of that name.
        QCOMPARE(eintragsart(ziel), art);
        QCOMPARE(dateienIn(u.ordner()), QStringList({"ziel"}));
        QVERIFY(b.staende.isEmpty());
        QVERIFY(geaendert());
    }

    // A file written in place that is cut off: a failed write is reported
    // with its error and is no save; the frame closing finishes the file
    // rather than leaving it half written; the window going is reported.
    void anOrtUnterbrochen_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<bool>("gespeichert");
        QTest::newRow("write fails") << "grenze" << QStringList{QStringLiteral("E/A-Fehler %1").arg(EFBIG)} << false;
        QTest::newRow("frame closes") << "rahmen" << QStringList() << true;
        QTest::newRow("window destroyed") << "fenster" << QStringList{QStringLiteral("E/A-Fehler %1").arg(EINTR)}
                                          << false;
    }
    void anOrtUnterbrochen()
    {
        QFETCH(QString, fall);
        QFETCH(QStringList, meldungen);
        QFETCH(bool, gespeichert);
        Testumgebung u;
        const QString fest = u.pfad(QStringLiteral("fest"));
        QVERIFY(QDir().mkdir(fest));
        const QString ziel = u.datei(QStringLiteral("fest/ziel.bin"), QByteArray(1000, 'x'));
        const QByteArray neu = zaehlbytes(10000);
        QPointer<THauptfenster> d = u.laden(u.datei(QStringLiteral("gross.bin"), neu));
        QVERIFY(d);
        // The name is set directly, so the 10000 loaded bytes go over the 1000 bytes of ziel.bin
        // without a dialog. The different lengths and contents make old, new and half-written
        // files easy to tell apart.
        d->dateiname = ziel;
        setzeGeaendert(true);
        // With the folder read-only no second file can be created beside the target, which leaves
        // only writing into the file itself.
        if (!schuetzen(fest, true))
            QSKIP("cannot write-protect here");
        Beobachter b([&](THauptfenster *w) {
            if (fall == QLatin1String("fenster"))
                delete w->parentWidget();
            else if (fall == QLatin1String("rahmen"))
                fenster().MDIForm1->close();
        });
        bool ergebnis = false;
        {
            // The limit of 4096 applies to one case only; the others run the same block with no
            // limit.
            Dateigrenze grenze(fall == QLatin1String("grenze") ? 4096 : RLIM_INFINITY);
            ergebnis = d->DateiSpeichern();
        }
        schuetzen(fest, false);

        QCOMPARE(ergebnis, gespeichert);
        QCOMPARE(u.skript().texte("anwendungsfehler"), meldungen);
        // A destroyed window takes its changed state with it.
        if (d)
            QCOMPARE(d->geaendert(), !gespeichert);
        const QByteArray jetzt = Testumgebung::lesen(ziel);
        if (gespeichert)
            QCOMPARE(jetzt, neu);
        else
            QVERIFY(jetzt != neu && jetzt != QByteArray(1000, 'x'));
        // Everything up to the limit was written in order, so the first 4096 bytes are already the
        // new ones.
        if (fall == QLatin1String("grenze"))
            QCOMPARE(jetzt, neu.left(4096));
        QCOMPARE(dateienIn(fest), QStringList({"ziel.bin"}));
        QVERIFY(!fenster().startmeldung1->isVisible());
        if (d)
            QVERIFY(!d->beschaeftigt());
    }
    // Saving keeps the saved document the active window with the keyboard
    // where it was, whichever way it is saved: the frame's caption, the
    // window menu and typing stay with it.
    void bleibtAktiv_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("F3, Ja") << "speichern";
        QTest::newRow("F5, new name") << "unter";
        QTest::newRow("save fails") << "fehler";
    }
    void bleibtAktiv()
    {
        QFETCH(QString, weg);
        Testumgebung u;
        TMDIForm1 *rahmen = fenster().MDIForm1;
        rahmen->activateWindow();
        // Keyboard focus exists only in an active window, so the key presses below need the frame
        // to be active first.
        QVERIFY(QTest::qWaitForWindowActive(rahmen));
        QList<THauptfenster *> d;
        for (const char *name : {"a.bin", "b.bin", "c.bin"}) {
            d.append(u.laden(u.datei(QString::fromLatin1(name), zaehlbytes(3000))));
            QVERIFY(d.last());
        }
        THauptfenster *c = d.last();
        QCOMPARE(rahmen->aktivesDokument(), c);
        QVERIFY(eintippen(c, QStringLiteral("FF")));
        QVERIFY(c->geaendert());
        QWidget *fokus = QApplication::focusWidget();
        // The focus may be on the grid or on a child widget inside it. The pointer is kept,
        // because after the save exactly this widget must have the focus again.
        QVERIFY(fokus == c->StringGrid1 || c->StringGrid1->isAncestorOf(fokus));
        const QString titel = rahmen->windowTitle();

        if (weg == QLatin1String("unter")) {
            u.skript().dateinamen << u.pfad(QStringLiteral("neu.bin"));
            QTest::keyClick(fokus, Qt::Key_F5);
        } else {
            // A folder in the file's place: the save asks, is told to go
            // on, and fails.
            if (weg == QLatin1String("fehler")) {
                QVERIFY(QFile::remove(c->dateiname) && QDir().mkdir(c->dateiname));
                u.skript().antworten << Antwort::Ja;
            }
            u.skript().antworten << Antwort::Ja;
            QTest::keyClick(fokus, Qt::Key_F3);
        }
        QCOMPARE(u.skript().texte("anwendungsfehler").size(), weg == QLatin1String("fehler") ? 1 : 0);
        QCOMPARE(c->geaendert(), weg == QLatin1String("fehler"));

        // The window system may hand back activation a little later, so this comparison is
        // repeated for a while instead of being made once.
        QTRY_COMPARE(QApplication::activeWindow(), rahmen);
        QCOMPARE(rahmen->aktivesDokument(), c);
        QCOMPARE(rahmen->ClientArea->activeSubWindow(), qobject_cast<QMdiSubWindow *>(c->parentWidget()));
        QCOMPARE(rahmen->windowTitle(), titel);
        QCOMPARE(QApplication::focusWidget(), fokus);
        // The menu is not really opened, so its signal is sent by hand before the check marks are
        // read. Exactly one entry may be checked, the third window.
        emit rahmen->Fenster1->aboutToShow();
        QStringList angehakt;
        for (QAction *a : rahmen->Fenster1->actions())
            if (a->isChecked())
                angehakt << a->text();
        QCOMPARE(angehakt, QStringList({"&3 c.bin"}));
        // Typing goes on in the saved document.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        // F9 must have switched the edit mode off in c. Had the key gone to another document, that
        // one's edit mode would be on, which the loop below rules out.
        QVERIFY(!c->Editmodus1->isChecked());
        for (THauptfenster *w : d)
            if (w != c)
                QVERIFY(!w->Editmodus1->isChecked());
    }
    // "Speichern" over a file that another program changed or replaced
    // since it was loaded (or last saved) asks first; "Nein" writes nothing.
    void fremdVeraendert_data()
    {
        QTest::addColumn<QString>("aenderung");
        QTest::addColumn<bool>("frage");
        QTest::addColumn<Antwort>("antwort");
        QTest::newRow("untouched") << "" << false << Antwort::Ja;
        QTest::newRow("written later, Ja") << "zeit" << true << Antwort::Ja;
        QTest::newRow("written later, Nein") << "zeit" << true << Antwort::Nein;
        QTest::newRow("longer") << "laenge" << true << Antwort::Nein;
        QTest::newRow("replaced by another file") << "ersetzt" << true << Antwort::Nein;
        QTest::newRow("removed: saved without asking") << "weg" << false << Antwort::Ja;
        QTest::newRow("own save before: no question") << "gespeichert" << false << Antwort::Ja;
        QTest::newRow("changed, saved under another name") << "unter" << false << Antwort::Ja;
    }
    void fremdVeraendert()
    {
        QFETCH(QString, aenderung);
        QFETCH(bool, frage);
        QFETCH(Antwort, antwort);
        Testumgebung u;
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(100));
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        // The backup is complete before another program touches the file.
        SicherungAbwarten(pfad);
        d->speicher.setHexText(1, 1, QStringLiteral("FF"));
        setzeGeaendert(true);
        QByteArray neu = zaehlbytes(100);
        neu[0] = char(0xFF);
        const QByteArray name = QFile::encodeName(pfad);
        // Taken before anything is changed, so the cases below can set times relative to the
        // loaded state.
        struct stat geladen = eintrag(pfad);
        QByteArray fremd = QByteArray(100, 'f');
        // An own save has to renew what the document remembers about the file; otherwise the
        // second save would take the first one for a foreign change.
        if (aenderung == QLatin1String("gespeichert")) {
            u.skript().antworten << Antwort::Ja;
            d->Speichern1Click();
            QCOMPARE(Testumgebung::lesen(pfad), neu);
            d->speicher.setHexText(2, 1, QStringLiteral("EE"));
            neu[1] = char(0xEE);
            setzeGeaendert(true);
        } else if (aenderung == QLatin1String("zeit") || aenderung == QLatin1String("unter")) {
            // Same length and file, a later time.
            QFile f(pfad);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.write(fremd) == fremd.size());
            // Closed before the time is set, because a buffered write reaching the file later
            // would change the time again.
            f.close();
            // UTIME_OMIT leaves the access time alone. Two whole seconds are added so that the
            // time counts as later even where time stamps are coarse.
            const struct timespec spaeter[2] = {{0, UTIME_OMIT}, {geladen.st_mtim.tv_sec + 2, 0}};
            QVERIFY(::utimensat(AT_FDCWD, name.constData(), spaeter, 0) == 0);
        } else if (aenderung == QLatin1String("laenge")) {
            fremd = zaehlbytes(101);
            QFile f(pfad);
            // Hex 64 is 100, the byte zaehlbytes(101) has at index 100, so the longer file equals
            // fremd.
            QVERIFY(f.open(QIODevice::Append) && f.write("\x64") == 1);
        } else if (aenderung == QLatin1String("ersetzt")) {
            // Same length and time, another file in its place.
            fremd = zaehlbytes(100);
            const QString anderer = u.datei(QStringLiteral("anderer"), fremd);
            // Both times are copied and the bytes equal those that were loaded, so length, time
            // and content give nothing away. Only the identity of the file behind the name has
            // changed, and that alone must bring up the question.
            const struct timespec gleich[2] = {geladen.st_atim, geladen.st_mtim};
            QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(anderer).constData(), gleich, 0) == 0);
            QVERIFY(::rename(QFile::encodeName(anderer).constData(), name.constData()) == 0);
        } else if (aenderung == QLatin1String("weg")) {
            QVERIFY(QFile::remove(pfad));
        }

        const QString ziel = aenderung == QLatin1String("unter") ? u.pfad(QStringLiteral("b.bin")) : pfad;
        if (aenderung == QLatin1String("unter")) {
            u.skript().dateinamen << ziel;
            d->Speichernunter1Click();
        } else {
            // The first answer is for the general warning, the second for the question about the
            // changed file. Where that question does not come up, the second stays unused.
            u.skript().antworten << Antwort::Ja << antwort;
            d->Speichern1Click();
        }
        const QString veraendert =
            QStringLiteral("Die Datei „%1“ wurde seit dem Laden verändert. Trotzdem speichern?").arg(pfad);
        QStringList fragen = u.skript().texte("warnung");
        // The general warning is taken out, however often it was asked, so only the question about
        // a foreign change is left to compare.
        fragen.removeAll(speichernFrage);
        QCOMPARE(fragen, frage ? QStringList({veraendert}) : QStringList());
        QVERIFY(u.skript().texte("anwendungsfehler").isEmpty());
        const bool gespeichert = antwort == Antwort::Ja;
        // After Ja the document's bytes are on disk; after Nein the other program's bytes are
        // still there, not the ones first loaded.
        QCOMPARE(Testumgebung::lesen(ziel), gespeichert ? neu : fremd);
        QCOMPARE(d->geaendert(), !gespeichert);
        QCOMPARE(dateienIn(u.ordner()), aenderung == QLatin1String("unter") ? QStringList({"a.bin", "b.bin"})
                                                                          : QStringList({"a.bin"}));
        if (gespeichert)
            return;
        // Declined as part of closing: the window stays with its edits.
        u.skript().antworten << Antwort::Ja << Antwort::Ja << Antwort::Nein;
        // The Nein is the last of the three answers. It stops the closing as well, so neither the
        // edits nor the other program's file is lost.
        QVERIFY(!d->SchliessenFragen());
        QCOMPARE(Testumgebung::lesen(pfad), fremd);
    }
};

// Creates the QApplication the windows need and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSpeichern)
#include "tst_speichern.moc"
