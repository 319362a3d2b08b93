/*
 * Closes, quits and copies from document windows with the user's answers prepared in advance, then
 * checks which questions came up, which windows are left and what the files hold. A test builds a
 * Testumgebung, opens documents through it and queues answers and file names in its script before
 * the call that needs them. After the call it reads the shown texts back by kind, such as
 * "warnung" or "anwendungsfehler". That log grows through a test, so a second step either expects
 * a running total or clears the log first. The helpers at the top supply the exact question texts,
 * the typing and the window count.
 */
#include "backup/dateigrenze.h"
#include "basis/fensterliste.h"
#include "basis/nachrichtenpumpe.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "testhilfe.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <cerrno>

namespace {

// Counts the document windows still open. Deletions requested with deleteLater() wait for the
// event loop, so they are delivered first; otherwise a window that has just closed could still be
// counted.
int fensterzahl()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return fenster().MDIForm1->MDIChildCount();
}

QString speichernFrage()
{
    return QStringLiteral("Änderungen können die Datei unbrauchbar machen.\r"
                          "Programme können möglicherweise dadurch nicht mehr arbeiten.\r\r"
                          "Jetzt wirklich speichern?");
}

// Takes the bare file name, not the path: "a.bin" for a loaded file, "noname1.dat" for a new
// document. This text comes before speichernFrage() when closing leads on to a save.
QString frage(const QString &name)
{
    return QStringLiteral("Datei \"") + name + QStringLiteral("\" wurde geändert!\rJetzt speichern?");
}

// Row 1: 41 42 43 50 51 ... (32 bytes); row 2: 44 45 46.
QByteArray kopierprobe()
{
    // Three bytes plus 29 make 32, exactly one row, so the last three bytes start row 2. Column 4
    // holds 50 and column 32 holds 50 + 1C = 6C, which the "last columns" case relies on.
    QByteArray b("\x41\x42\x43");
    for (int i = 0; i < 29; ++i)
        b += char(0x50 + i);
    return b + "\x44\x45\x46";
}

// Types into hex cell (1, 1) through its editor, in edit mode.
void eintippen(THauptfenster *d, const QString &text)
{
    // The action toggles, so triggering it while it is checked would switch edit mode off again.
    if (!d->Editmodus1->isChecked())
        d->Editmodus1->trigger();
    // The cell has to be current before the editor opens, since the keys go to whatever cell the
    // editor stands on. Cell (1, 1) is byte 0 of the file, so typing EE later shows up as c2[0].
    d->StringGrid1->setAktuelleZelle(1, 1);
    d->StringGrid1->editorOeffnen();
    QTest::keyClicks(d->StringGrid1->editor(), text);
}

QMdiSubWindow *unterfenster(THauptfenster *d)
{
    // A document is the content widget of its MDI subwindow, so the parent is the window that
    // carries the system menu and the close box.
    return qobject_cast<QMdiSubWindow *>(d->parentWidget());
}

} // namespace

class TestSchliessen : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs init() and cleanup() around every data row. The interval is static and shared,
    // so it is put back to 15 afterwards, also when a row fails.
    void init() { Nachrichtenpumpe::abstandMs = 0; }
    void cleanup() { Nachrichtenpumpe::abstandMs = 15; }

    // The answers are listed in the order the questions appear, and "fragen" counts all warnings.
    // A changed loaded file answered with Ja brings a second one, whether to really overwrite, so
    // it counts 2. A new document saved under an unused name stays at 1.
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
        // Declining the second question skips the writing but does not stop the closing: the
        // window goes and the file keeps its old bytes. Abbrechen to the first question is what
        // keeps a window open.
        QTest::newRow("loaded, changed, Ja, save declined")
            << false << true << L{Ja, Nein} << QStringList() << 2 << false << false;
        QTest::newRow("loaded, changed, Ja, saved") << false << true << L{Ja, Ja} << QStringList() << 2 << false << true;
        QTest::newRow("new: asks, Nein") << true << false << L{Nein} << QStringList() << 1 << false << false;
        QTest::newRow("new, Abbrechen") << true << false << L{Abbr} << QStringList() << 1 << true << false;
        // An empty file name stands for a cancelled dialog. As with a declined save, the window
        // still closes and nothing is written.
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
        if (geaendert)
            eintippen(d, QStringLiteral("FF"));
        u.skript().antworten = antworten;
        // An empty name is passed on as it is, because giving it a folder would turn the cancelled
        // dialog into a real target.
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
        // A new document is judged by whether its target exists, a loaded one by whether its bytes
        // differ from those it was created with. The typed FF at byte 0 makes that difference.
        if (neu)
            QCOMPARE(QFile::exists(u.pfad(QStringLiteral("neu.bin"))), geschrieben);
        else
            QCOMPARE(Testumgebung::lesen(pfad) != zaehlbytes(40), geschrieben);
        // Closing does not touch the changed state.
        if (offen)
            QCOMPARE(d->geaendert(), geaendert);
    }

    // The start screen stays hidden while b is still open and returns when the second window
    // closes, so it depends on the number of windows left and not on the click itself.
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

    // Each document keeps its own changed state: loading or saving another
    // one neither hides its edits nor enables its save commands.
    void jedesDokumentFuerSich()
    {
        Testumgebung u;
        THauptfenster *a = u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(40)));
        QVERIFY(a);
        eintippen(a, QStringLiteral("FF"));
        QVERIFY(a->Speichern1->isEnabled());
        // Loading b comes after the edit in a on purpose: a changed state shared by all documents
        // would be reset here, and the checks on a below would fail.
        THauptfenster *b = u.laden(u.datei(QStringLiteral("b.bin"), zaehlbytes(40)));
        QVERIFY(b);
        QVERIFY(a->geaendert());
        QVERIFY(a->Speichern1->isEnabled());
        QVERIFY(a->ToolButton4->isEnabled());
        QVERIFY(!b->geaendert());
        QVERIFY(!b->Speichern1->isEnabled());
        QVERIFY(!b->ToolButton4->isEnabled());

        // b closes without a question, a asks.
        b->ToolButton1Click();
        QVERIFY(u.skript().texte("warnung").isEmpty());
        QCOMPARE(fensterzahl(), 1);
        u.skript().antworten << Antwort::Abbrechen;
        a->ToolButton1Click();
        QCOMPARE(u.skript().texte("warnung"), QStringList({frage(QStringLiteral("a.bin"))}));
        QCOMPARE(fensterzahl(), 1);
    }

    // Every way of closing a document window asks about unsaved edits:
    // "&Abbrechen" keeps it, "&Nein" closes it. Only the close button
    // brings the start screen back.
    void jederWegFragt_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Schliessen (F4)") << "F4";
        QTest::newRow("Strg+W") << "Strg+W";
        QTest::newRow("system menu") << "Systemmenü";
        QTest::newRow("close box") << "Schliessfeld";
    }
    void jederWegFragt()
    {
        QFETCH(QString, weg);
        Testumgebung u;
        // The second close destroys the document, and a QPointer turns null then instead of
        // dangling.
        QPointer<THauptfenster> d = u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(40)));
        QVERIFY(d);
        eintippen(d, QStringLiteral("FF"));
        // The two keyboard ways depend on the window being active and the grid having the focus.
        // Typing went into the cell editor, so the focus is put back on the grid.
        fenster().MDIForm1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster().MDIForm1));
        d->StringGrid1->setFocus();
        // Runs the way named by the data row, once per answer. The system menu of a QMdiSubWindow
        // ends with its Close action, which is why the last action is taken.
        auto schliessen = [&] {
            if (weg == QLatin1String("F4"))
                QTest::keyClick(d->StringGrid1, Qt::Key_F4);
            else if (weg == QLatin1String("Strg+W"))
                QTest::keyClick(d->StringGrid1, Qt::Key_W, Qt::ControlModifier);
            else if (weg == QLatin1String("Systemmenü"))
                unterfenster(d)->systemMenu()->actions().last()->trigger();
            else
                unterfenster(d)->close();
        };
        u.skript().antworten << Antwort::Abbrechen;
        schliessen();
        QCOMPARE(u.skript().texte("warnung"), QStringList({frage(QStringLiteral("a.bin"))}));
        QCOMPARE(fensterzahl(), 1);
        QVERIFY(d->geaendert());

        u.skript().antworten << Antwort::Nein;
        schliessen();
        QCOMPARE(u.skript().texte("warnung").size(), 2);
        QCOMPARE(fensterzahl(), 0);
        QVERIFY(!fenster().MDIForm1->startbildSichtbar());
    }

    // Quitting asks about every document with unsaved edits, in front;
    // "&Abbrechen" keeps the program running with all its documents.
    void beendenFragtJedesDokument_data()
    {
        QTest::addColumn<bool>("ueberDokument"); // Ctrl+F4 in the document, else the frame's command
        QTest::newRow("Beenden") << false;
        QTest::newRow("Beenden des Dokuments") << true;
    }
    void beendenFragtJedesDokument()
    {
        QFETCH(bool, ueberDokument);
        Testumgebung u;
        TMDIForm1 *rahmen = fenster().MDIForm1;
        THauptfenster *a = u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(40)));
        THauptfenster *b = u.laden(u.datei(QStringLiteral("b.bin"), zaehlbytes(40)));
        THauptfenster *c = u.laden(u.datei(QStringLiteral("c.bin"), zaehlbytes(40)));
        QVERIFY(a && b && c);
        eintippen(a, QStringLiteral("FF"));
        eintippen(c, QStringLiteral("EE"));
        // Both commands must behave alike; the one in document c also shows that quitting from
        // inside a document still asks about a.
        auto beenden = [&] { ueberDokument ? c->Beenden1->trigger() : rahmen->Beenden1->trigger(); };

        // b is unchanged and is not asked about. Nein for a followed by Abbrechen for c leaves all
        // three windows open, so a must not be closed as soon as its own answer is known.
        u.skript().antworten << Antwort::Nein << Antwort::Abbrechen;
        beenden();
        QCOMPARE(u.skript().texte("warnung"), QStringList({frage("a.bin"), frage("c.bin")}));
        QVERIFY(rahmen->isVisible());
        QCOMPARE(fensterzahl(), 3);
        // The document asked about last is in front.
        QCOMPARE(rahmen->aktivesDokument(), c);

        // The log is emptied so that the second round can be compared as a whole. The edits are
        // still there, so a and c are asked about again.
        u.skript().protokoll.clear();
        // Nein drops the edit in a. The first Ja saves c and the second confirms overwriting it,
        // so a.bin keeps its bytes while c.bin gets EE at byte 0.
        u.skript().antworten << Antwort::Nein << Antwort::Ja << Antwort::Ja;
        beenden();
        QCOMPARE(u.skript().texte("warnung"), QStringList({frage("a.bin"), frage("c.bin"), speichernFrage()}));
        QVERIFY(!rahmen->isVisible());
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("a.bin"))), zaehlbytes(40));
        QByteArray c2 = zaehlbytes(40);
        c2[0] = char(0xEE);
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("c.bin"))), c2);
    }

    // With nothing unsaved the program ends without a question.
    void beendenOhneAenderungen()
    {
        Testumgebung u;
        QVERIFY(u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(40))));
        fenster().MDIForm1->Beenden1->trigger();
        QVERIFY(u.skript().texte("warnung").isEmpty());
        QVERIFY(!fenster().MDIForm1->isVisible());
    }

    // A save that fails while closing has to cancel the closing, otherwise the edits would be lost
    // with the window. The document stays changed and the start screen stays hidden.
    void speicherfehlerHaeltFensterOffen()
    {
        Testumgebung u;
        const QByteArray alt = zaehlbytes(20000);
        const QString pfad = u.datei(QStringLiteral("a.bin"), alt);
        QPointer<THauptfenster> d = u.laden(pfad);
        QVERIFY(d);
        eintippen(d, QStringLiteral("FF"));
        u.skript().antworten << Antwort::Ja << Antwort::Ja;
        {
            // The limit of 4096 bytes is far below the 20000 to be written, so the write ends with
            // EFBIG. The block keeps the limit to the click, and the checks run outside it.
            Dateigrenze grenze(4096);
            QVERIFY(grenze.gesetzt());
            d->ToolButton1Click();
        }
        QCOMPARE(u.skript().texte("anwendungsfehler"), QStringList({QStringLiteral("E/A-Fehler %1").arg(EFBIG)}));
        QCOMPARE(fensterzahl(), 1);
        QVERIFY(d);
        QVERIFY(!fenster().MDIForm1->startbildSichtbar());
        // The old contents are complete, so the failed write did not reach the target file.
        QCOMPARE(Testumgebung::lesen(pfad), alt);
        QVERIFY(d->geaendert());
    }

    // The four numbers are left, top, right and bottom, counted from 1. Cells are joined by tabs
    // and every row ends with a line break. Cells after the data count as empty but keep their
    // tabs: columns 2 to 5 of row 2 give 45, 46 and two empty cells, "45\t46\t\t".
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
        // Reading the selection back makes sure the grid took it unchanged, also where it reaches
        // past the data.
        QCOMPARE(d->StringGrid1->auswahl(), auswahl);
        d->Kopieren1Click();
        QCOMPARE(u.skript().ablage, erwartet);
        QVERIFY(u.skript().texte("fehler").isEmpty());
    }

    // Ctrl+C while a cell's editor is open copies the hex selection, as the
    // menu command does.
    void kopierenMitOffenemEditor()
    {
        Testumgebung u;
        THauptfenster *d = u.laden(u.datei(QStringLiteral("k.bin"), kopierprobe()));
        QVERIFY(d);
        fenster().MDIForm1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster().MDIForm1));
        d->Editmodus1->trigger();
        d->StringGrid1->setFocus();
        d->StringGrid1->setAktuelleZelle(2, 1);
        d->StringGrid1->editorOeffnen();
        QVERIFY(d->StringGrid1->editorOffen());
        QLineEdit *editor = d->StringGrid1->editor();
        QVERIFY(editor->hasFocus());
        // The editor opens with its text selected, so its own copy command would yield "42". The
        // expected text ends with a line break, which tells the grid's copy from the editor's.
        QCOMPARE(editor->selectedText(), QStringLiteral("42"));
        QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(u.skript().texte("zwischenablage"), QStringList({"42\r\n"}));
        // The editor stays open with its text.
        QVERIFY(d->StringGrid1->editorOffen());
        QCOMPARE(editor->text(), QStringLiteral("42"));
    }

    // When the clipboard cannot be opened, the reason is appended to the message and nothing is
    // put on the clipboard.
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

// A Q_OBJECT class declared in a .cpp file needs its generated .moc included here, or the test
// slots would have no meta-object to be found through.
QTEST_MAIN(TestSchliessen)
#include "tst_schliessen.moc"
