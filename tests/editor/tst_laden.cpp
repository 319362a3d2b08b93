/*
 * Opens files through the frame window and checks what the load leaves behind: grid contents,
 * status panels, messages, open windows, and the backup folder with its catalogue. Each test sets
 * up a Testumgebung, queues the answers and file names that dialogs will ask for, and then loads;
 * u.laden gives back the document window, or null when nothing was opened. A load lets messages
 * run while it works, so tests that act in the middle of one use zero-interval timers that wait
 * until the progress window has a document. The backup is finished apart from the load, so tests
 * that read the copy call SicherungAbwarten first.
 */
#include "backup/backupstore.h"
#include "backup/katalog.h"
#include "basis/fensterliste.h"
#include "basis/nachrichtenpumpe.h"
#include "editor/geaendert.h"
#include "editor/hauptfenster.h"
#include "dokument/hexcodec.h"
#include "editor/ladefortschritt.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "adressraum.h"
#include "fehler/fehlerhilfe.h"
#include "testhilfe.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QProcess>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <fcntl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Ends the test program with a message if it is still alive after a time:
// a load that hangs (on a FIFO, say) fails the test instead of blocking
// the run.
class Wachhund
{
public:
    // The thread keeps only the pointer was, so the text has to outlive the object; string
    // literals do.
    explicit Wachhund(int sekunden, const char *was)
        : faden([this, sekunden, was] {
              std::unique_lock<std::mutex> sperre(m);
              // The predicate covers a wake-up without cause and a destructor that was quicker
              // than this thread: if fertig is already true, the wait ends at once. False comes
              // back only when the time has run out with fertig still unset, and then qFatal ends
              // the program.
              if (!cv.wait_for(sperre, std::chrono::seconds(sekunden), [this] { return fertig; }))
                  qFatal("%s: no end after %d s", was, sekunden);
          })
    {
    }
    // Setting the flag, waking and joining must stay in this order. A std::thread that is still
    // joinable when destroyed ends the program, and joining before the flag is set would wait for
    // the whole time limit and run into qFatal.
    ~Wachhund()
    {
        {
            // The flag changes under the mutex so that it cannot slip in between the thread's
            // check of fertig and its going to sleep; the wake-up would then be lost.
            std::lock_guard<std::mutex> sperre(m);
            fertig = true;
        }
        cv.notify_all();
        faden.join();
    }

private:
    std::mutex m;
    std::condition_variable cv;
    bool fertig = false;
    // Has to stay the last member: members are initialised in the order of declaration, and the
    // thread uses m, cv and fertig as soon as it starts.
    std::thread faden;
};

// Names in the backup folder, and the catalogue's lines.
QStringList backupInhalt()
{
    // System and Hidden bring in dot files, FIFOs, sockets and dangling links too, so a leftover
    // of an unusual kind also breaks the comparisons with an exact list.
    return QDir(backupOrdner()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
}
QStringList katalogZeilen()
{
    Katalog k;
    // A catalogue that cannot be read gives one marker line, not an empty list; a test that
    // expects no entries then fails where it would otherwise pass for the wrong reason.
    if (!KatalogLesen(k).ok)
        return {QStringLiteral("(unreadable)")};
    return k.zeilen;
}

// What the user sees at each message dispatch of a load: status panels 1
// and 2 and the progress bar.
struct Stand {
    QString zaehler;
    QString fortschritt;
    int balken;
    // Needed twice: Beobachter drops repeated states with it, and QCOMPARE compares whole lists of
    // states.
    bool operator==(const Stand &) const = default;
};

// Records the visible state at every dispatch while a load runs, from the
// first status update on; can press "Abbrechen" at the first one.
class Beobachter : public QObject
{
public:
    // Has to exist before the load starts, because u.laden comes back only when the load is over.
    // The parameter hides the member of the same name in the body, but both hold the same value
    // there.
    explicit Beobachter(bool abbrechen) : abbrechen(abbrechen)
    {
        // With interval 0 the timer is due at every pass of the event loop, so it looks once each
        // time the load lets messages run.
        uhr.setInterval(0);
        connect(&uhr, &QTimer::timeout, this, [this] { ansehen(); });
        uhr.start();
    }
    QList<Stand> staende;

private:
    void ansehen()
    {
        // The progress window is shared by all loads; its dokument is null while none is running,
        // so it is tested before the panels are read.
        TStartmeldung *m = fenster().Startmeldung;
        if (!m->isVisible() || !m->dokument)
            return;
        const Stand s{m->dokument->panel(1), m->dokument->panel(2), m->ProgressBar1->value()};
        // Panel 2 stays empty until the first status update.
        if (s.fortschritt.isEmpty() || (!staende.isEmpty() && staende.last() == s))
            return;
        // Passes that find the same state as last time do not get here, so the list has one entry
        // per visible change, however often the load dispatched in between.
        staende.append(s);
        if (abbrechen)
            m->BitBtn1Click();
    }
    QTimer uhr;
    bool abbrechen;
};

// The progress text draws its bar with n copies of the character U+00DB; the expected strings are
// built from the same character.
QString bloecke(int n)
{
    return QString(n, QChar(0xDB));
}

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which then runs once for
// each row with a Testumgebung of its own.
class TestLaden : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after each test function and each data row. The tests
    // that expect an exact list of progress states, or a stop after 20 bytes, count on the value
    // 0; cleanup puts 15 back even when a check has ended the test early.
    void init() { Nachrichtenpumpe::abstandMs = 0; }
    void cleanup() { Nachrichtenpumpe::abstandMs = 15; }

    void steuerzeichenImNamen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("line feed") << "zwei\nzeilen.bin" << QStringLiteral("zwei\u240Azeilen.bin");
        QTest::newRow("CR LF") << "a\r\nb.bin" << QStringLiteral("a\u240D\u240Ab.bin");
        QTest::newRow("tab and escape") << "t\tx\x1B.bin" << QStringLiteral("t\u2409x\u241B.bin");
        QTest::newRow("delete") << "d\x7F.bin" << QStringLiteral("d\u2421.bin");
        QTest::newRow("markup stays text") << "<b>fett<br>.bin" << "<b>fett<br>.bin";
        QTest::newRow("plain") << "ä b.bin" << "ä b.bin";
    }

    // The status bar and the captions show control characters of a file
    // name as symbols: one line, as high as for any other name.
    void steuerzeichenImNamen()
    {
        QFETCH(QString, name);
        QFETCH(QString, gezeigt);
        Testumgebung u;
        // The plain document is the measure for the height of the status bar. It also takes the
        // first place in the window menu, which puts the document under test at number 2.
        THauptfenster *schlicht = u.laden(u.datei(QStringLiteral("schlicht.bin"), "ab"));
        QVERIFY(schlicht);
        THauptfenster *d = u.laden(u.datei(name, "ab"));
        QVERIFY(d);
        // The stored path keeps the real characters; only the displayed texts are changed. Saving
        // would otherwise go to a different file.
        QCOMPARE(QFileInfo(d->dateiname).fileName(), name);
        QCOMPARE(d->panel(0), gezeigt);
        QCOMPARE(d->windowTitle(), gezeigt);
        auto *w = qobject_cast<QMdiSubWindow *>(d->parentWidget());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), gezeigt);
        TMDIForm1 *rahmen = fenster().MDIForm1;
        // Emitting the signal stands for opening the menu, so its entries are up to date when they
        // are read without a popup appearing.
        emit rahmen->Fenster1->aboutToShow();
        QStringList eintraege;
        for (QAction *a : rahmen->Fenster1->actions())
            eintraege << a->text();
        // A single & in an action's text marks the shortcut letter, as in "&2 ", so an & that
        // belongs to the name is expected doubled.
        QVERIFY2(eintraege.contains(QStringLiteral("&2 ") + QString(gezeigt).replace("&", "&&")),
                 qPrintable(eintraege.join('|')));
        QCOMPARE(d->statusBar()->sizeHint().height(), schlicht->statusBar()->sizeHint().height());
        QLabel *feld = d->statusBar()->findChildren<QLabel *>().value(0);
        QVERIFY(feld);
        // With QLabel's default, AutoText, a name such as <b>fett<br>.bin could be taken for rich
        // text and shown without its tags.
        QCOMPARE(feld->textFormat(), Qt::PlainText);
    }

    // The row count is laenge / 32 + 2: the heading row, the full rows and one more row for the
    // rest, which may be empty. For 100 bytes that is 3 + 2 = 5, for 32 bytes 1 + 2 = 3. The field
    // count takes in only full rows, so 100 bytes give 3 * 32 = 96.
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
        // Set beforehand so that the check of geaendert() further down proves that the load
        // cleared the flag; if it had been false from the start, the check would show nothing.
        setzeGeaendert(true);
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        QCOMPARE(d->StringGrid1->zeilenzahl(), zeilen);
        QCOMPARE(d->StringGrid2->zeilenzahl(), zeilen);
        QCOMPARE(d->felderzahl(), felderzahl);
        for (int p = 0; p < laenge; ++p) {
            // The hex grid has the address in column 0, so its bytes start at column 1, while
            // those of the ASCII grid start at column 0; row 0 is the heading in both. Byte 99 is
            // in row 99 / 32 + 1 = 4, in hex column 4 and ASCII column 3.
            QCOMPARE(d->StringGrid1->zelle(p % 32 + 1, p / 32 + 1), HexZelle(uint8_t(p)));
            QCOMPARE(d->StringGrid2->zelle(p % 32, p / 32 + 1), AsciiZeichen(uint8_t(p)));
        }
        // The cell just behind the last byte: row 4, column 5 for 100 bytes, and the first byte
        // cell of the added row for 32.
        QCOMPARE(d->StringGrid1->zelle(laenge % 32 + 1, laenge / 32 + 1), QString());
        // An empty file leaves the address of row 1 empty; otherwise every
        // row shows its address, also the empty row after a full one.
        QCOMPARE(d->StringGrid1->zelle(0, 1), laenge == 0 ? QString() : QStringLiteral("0000x0000"));
        // The last row starts at the number of bytes in full rows: with 100 bytes it is row 4,
        // with the address of byte 96.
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
        // Loading leaves the grid read-only, although saving under another name is already
        // possible.
        QVERIFY(!d->StringGrid1->modell()->istBearbeitbar());
        QVERIFY(d->StringGrid1->isVisible());
        QVERIFY(!fenster().Startmeldung->isVisible());
    }

    // One update is due for every 20 bytes, so 19 bytes give none. The bar and the blocks go in
    // steps of 5 percent: 33.3 % holds 6 full steps, which makes the bar 6 * 5 = 30 and the text 6
    // + 1 = 7 blocks long; 100 % gives 100 and 21.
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
        // Compares the whole list, so a missing, additional or reordered update fails as well as a
        // wrong figure.
        QCOMPARE(b.staende, erwartet);
    }

    // "Abbrechen" at the first status update, in a small file and in one
    // large enough to be read by several threads side by side.
    void abbrechenBeimErstenMal_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::newRow("100 bytes") << 100;
        // 9 << 20 is 9437184 bytes. Both sizes have to stop at the same byte, so bytes that were
        // read ahead must not show up in the document.
        QTest::newRow("9 MiB") << (9 << 20);
    }
    void abbrechenBeimErstenMal()
    {
        QFETCH(int, laenge);
        Testumgebung u;
        Beobachter b(true);
        const QString pfad = u.datei(QStringLiteral("hundert.bin"), zaehlbytes(laenge));
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        // The observer presses the button at each state it records; a single entry means that no
        // further update followed the first press.
        QCOMPARE(b.staende.size(), 1);
        QCOMPARE(d->speicher.dokumentEnde(), qint64(20));
        // Twenty bytes are numbers 0 to 19. The last one has the value 0x13 and is in column 20,
        // because column 0 holds the address; column 21 has to be empty.
        QCOMPARE(d->StringGrid1->zelle(20, 1), QStringLiteral("13"));
        QCOMPARE(d->StringGrid1->zelle(21, 1), QString());
        QCOMPARE(d->StringGrid1->zeilenzahl(), 2);
        QCOMPARE(d->dateiname, pfad);
        QCOMPARE(d->windowTitle(), QStringLiteral("hundert.bin"));
        QVERIFY(d->Bearbeiten1->isEnabled());
        QVERIFY(d->Speichernunter1->isEnabled());
        QVERIFY(!fenster().Startmeldung->isVisible());
        // The backup, made behind the load, is a copy of the whole file.
        SicherungAbwarten(pfad);
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("BACKUP/hundert.bin.bak"))), zaehlbytes(laenge));
    }

    // A file that may be read but not written opens for viewing and
    // editing; saving over it is refused and leaves it as it is, "Speichern
    // unter" writes the document elsewhere. Root meets the permissions as
    // anyone else here.
    void nurLesbareDatei()
    {
        Testumgebung u;
        const QString pfad = u.datei(QStringLiteral("fest.bin"), zaehlbytes(40));
        QVERIFY(QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // Comes after the file and its permissions have been set up and holds until the function
        // returns, so the load, the refused save and the saving elsewhere all run under it.
        OhneRootRechte rechte;
        if (::access(QFile::encodeName(pfad).constData(), W_OK) == 0 && ::geteuid() != 0)
            QSKIP("the file stays writable here");
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        QVERIFY(u.skript().texte("anwendungsfehler").isEmpty());
        QCOMPARE(d->speicher.bytes(0, d->speicher.dokumentEnde()), zaehlbytes(40));
        QVERIFY(d->Bearbeiten1->isEnabled());
        SicherungAbwarten(pfad);
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("BACKUP/fest.bin.bak"))), zaehlbytes(40));
        QVERIFY(katalogZeilen().first().contains(pfad));

        // Writes byte 0 (column 1 of row 1) straight into the document's storage, past the grid;
        // the changed flag is therefore set by hand in the next step.
        d->speicher.setHexText(1, 1, QStringLiteral("AB"));
        d->setzeGeaendert(true);
        // Answers have to be queued before the click, because the question is asked and answered
        // inside it.
        u.skript().antworten.append(Antwort::Ja);
        d->Speichern1Click();
        QCOMPARE(u.skript().texte("anwendungsfehler"), QStringList("Dateizugriff verweigert"));
        QCOMPARE(Testumgebung::lesen(pfad), zaehlbytes(40));
        // A refused save must leave the document marked as changed, or it could be closed without
        // a question and the edit lost.
        QVERIFY(d->geaendert());

        const QString kopie = u.pfad(QStringLiteral("kopie.bin"));
        u.skript().dateinamen.append(kopie);
        d->Speichernunter1Click();
        QByteArray erwartet = zaehlbytes(40);
        erwartet[0] = char(0xAB);
        QCOMPARE(Testumgebung::lesen(kopie), erwartet);
        QCOMPARE(d->dateiname, kopie);
        // The count is still the one from the refused save, so writing the copy added no error.
        QCOMPARE(u.skript().texte("anwendungsfehler").size(), 1);
    }

    // A file that cannot even be read is refused with the system's text;
    // no window stays.
    void unlesbareDatei()
    {
        Testumgebung u;
        const QString pfad = u.datei(QStringLiteral("geheim.bin"), zaehlbytes(40));
        QVERIFY(QFile::setPermissions(pfad, QFileDevice::Permissions()));
        OhneRootRechte rechte;
        // Where reading works in spite of the removed permissions, the refusal cannot be brought
        // about, so the test is skipped there.
        if (QFile(pfad).open(QIODevice::ReadOnly))
            QSKIP("the file stays readable here");
        QVERIFY(!u.laden(pfad));
        QCOMPARE(u.skript().texte("anwendungsfehler"), QStringList({"Dateizugriff verweigert"}));
        // The window opened for the load has to be gone again and, with no other document open,
        // the start screen back.
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), 0);
        QVERIFY(fenster().MDIForm1->startbildSichtbar());
        QVERIFY(!fenster().Startmeldung->isVisible());
        // A backup is made only of a loaded file: no copy, no line.
        SicherungAbwarten(pfad);
        QVERIFY(!QFile::exists(u.pfad(QStringLiteral("BACKUP/fest.bin.bak"))));
        QVERIFY(katalogZeilen().isEmpty());
    }

    // Too little memory for the file: a message, the window closes, the
    // other documents keep their bytes and edits, and the program goes on.
    void keinSpeicher()
    {
        Testumgebung u;
        THauptfenster *a = u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(50)));
        QVERIFY(a);
        // Column 2 of row 1 is byte 1, which is why erwartet[1] is the byte that differs below.
        a->speicher.setHexText(2, 1, QStringLiteral("CD"));
        a->setzeGeaendert(true);
        // 64 << 20 is 67108864, the size quoted in the expected message. The file is written
        // before the limit is set, since building its contents needs that much memory itself.
        const QString gross = u.datei(QStringLiteral("gross.bin"), QByteArray(64 << 20, 'x'));
        // The limit leaves room for the windows, not for the file's bytes.
        auto grenze = std::make_unique<Adressraumgrenze>(qint64(16) << 20);
        // Overrides the 0 from init for this test, whose file is far larger than those that need a
        // dispatch at every update; cleanup sets the same value again.
        Nachrichtenpumpe::abstandMs = 15;
        THauptfenster *d = u.laden(gross);
        const bool wirksam = grenze->wirksam();
        // The limit is lifted before any check runs, so the checks and their messages have memory.
        // Whether it took effect has to be asked first, as the object is gone afterwards.
        grenze.reset();
        if (!wirksam)
            QSKIP("the address space cannot be limited here");
        QVERIFY(!d);
        QCOMPARE(u.skript().texte("fehler"),
                 QStringList("Für die Datei \"gross.bin\" (67108864 Bytes) ist nicht genügend Arbeitsspeicher frei. "
                             "Die Datei wurde nicht geöffnet."));
        QCOMPARE(fenster().MDIForm1->dokumente(), QList<THauptfenster *>{a});
        QByteArray erwartet = zaehlbytes(50);
        erwartet[1] = char(0xCD);
        QCOMPARE(a->speicher.bytes(0, a->speicher.dokumentEnde()), erwartet);
        QVERIFY(a->geaendert());
        QVERIFY(!fenster().Startmeldung->isVisible());
        // The first document is still open, so the start screen must not return as it does when
        // the only load is refused.
        QVERIFY(!fenster().MDIForm1->startbildSichtbar());
        // With the memory back, the same file loads.
        d = u.laden(gross);
        QVERIFY(d);
        QCOMPARE(d->speicher.dokumentEnde(), qint64(64) << 20);
    }

    // 2 << 30 is 2147483648, one more than an int can hold, and the message has to quote that size
    // in full.
    void zuGrosseDatei()
    {
        Testumgebung u;
        const QString pfad = u.pfad(QStringLiteral("riesig.bin"));
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The cast comes before the shift: 2 << 30 computed as an int would overflow.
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

    // A catalogue error fails the backup, not the load: the user is asked
    // and may keep the document, which then has no backup.
    void katalogFehlerFragt()
    {
        Testumgebung u;
        QFile::remove(u.pfad(QStringLiteral("BACKUP/backup.lis")));
        // Ja keeps the document although it has no backup; aenderungVorDerSicherung answers the
        // same kind of question with Nein.
        u.skript().antworten.append(Antwort::Ja);
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(50));
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        SicherungAbwarten(pfad);
        // The question can reach the user a little after the backup has ended, so the check keeps
        // handling events until it is there or the time runs out.
        QTRY_COMPARE(u.skript().texte("warnung").size(), 1);
        QVERIFY(u.skript().texte("warnung").first().contains(katalogPfad()));
        QVERIFY(u.skript().texte("anwendungsfehler").isEmpty());
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), 1);
        QCOMPARE(d->speicher.bytes(0, d->speicher.dokumentEnde()), zaehlbytes(50));
        // An entirely empty folder shows two things: the copy was not left lying without an entry,
        // and the missing catalogue was not created anew.
        QCOMPARE(backupInhalt(), QStringList());
        QVERIFY(!fenster().Startmeldung->isVisible());
    }

    // Anything but a regular file is refused before the backup, promptly,
    // with a message saying what it is; nothing is copied or recorded.
    void keineGewoehnlicheDatei_data()
    {
        // The first column is either a key for something the test creates, or, as with /dev/null,
        // the path itself.
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("was");
        QTest::newRow("folder") << "ordner" << "Der Pfad ist ein Ordner";
        QTest::newRow("/dev/null") << "/dev/null" << "Der Pfad ist ein Gerät, keine Datei";
        QTest::newRow("FIFO") << "fifo" << "Der Pfad ist eine benannte Pipe (FIFO), keine Datei";
        QTest::newRow("socket") << "socket" << "Der Pfad ist ein Socket, keine Datei";
    }
    void keineGewoehnlicheDatei()
    {
        QFETCH(QString, art);
        QFETCH(QString, was);
        Testumgebung u;
        // Another open document makes it visible that the refusal removes only the new window.
        u.neu();
        QString pfad = art;
        int sockel = -1;
        if (art == QLatin1String("ordner")) {
            pfad = u.pfad(QStringLiteral("ordner"));
            QVERIFY(QDir().mkdir(pfad));
        } else if (art == QLatin1String("fifo")) {
            pfad = u.pfad(QStringLiteral("fifo"));
            QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
        } else if (art == QLatin1String("socket")) {
            pfad = u.pfad(QStringLiteral("sockel"));
            sockel = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un adresse{};
            adresse.sun_family = AF_UNIX;
            const QByteArray name = QFile::encodeName(pfad);
            // The path has to fit into sun_path together with its closing zero, so a name exactly
            // as long as the array is already too long.
            if (sockel < 0 || name.size() >= int(sizeof adresse.sun_path))
                QSKIP("no socket here");
            // The one extra byte is the closing zero that QByteArray keeps behind its data.
            std::memcpy(adresse.sun_path, name.constData(), name.size() + 1);
            // It is bind that creates the socket's entry in the file system; without it there
            // would be no path to load.
            QCOMPARE(::bind(sockel, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse), 0);
        }
        // Taken just before the load, so the later comparison shows that the load itself added
        // nothing to the folder.
        const QStringList vorher = backupInhalt();
        THauptfenster *d;
        {
            // The inner block limits the watch to the load: leaving it joins the thread, and the
            // checks after it are not timed.
            Wachhund wachhund(20, "loading a file that is not a regular one");
            d = u.laden(pfad);
        }
        if (sockel >= 0)
            ::close(sockel);
        QVERIFY(!d);
        QCOMPARE(u.skript().texte("fehler"),
                 QStringList("Datei \"" + pfad + "\" kann nicht geöffnet werden. " + was
                             + ". Tamberlinox kann nur gewöhnliche Dateien öffnen."));
        QVERIFY(u.skript().texte("anwendungsfehler").isEmpty());
        QCOMPARE(backupInhalt(), vorher);
        QVERIFY(katalogZeilen().isEmpty());
        // The other document stays; the start screen stays hidden.
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), 1);
        QVERIFY(!fenster().MDIForm1->startbildSichtbar());
        QVERIFY(!fenster().Startmeldung->isVisible());
    }

    // Files of /proc say they are empty and still have bytes.
    void procDatei_data()
    {
        QTest::addColumn<QString>("pfad");
        QTest::newRow("comm") << "/proc/self/comm";
        QTest::newRow("status") << "/proc/self/status";
    }
    // The size reported for such a file is 0, so the bytes have to come from reading to the end.
    // The same goes for the backup, which must not be an empty copy.
    void procDatei()
    {
        QFETCH(QString, pfad);
        Testumgebung u;
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        const QByteArray jetzt = Testumgebung::lesen(pfad);
        const QByteArray geladen = d->speicher.bytes(0, d->speicher.dokumentEnde());
        SicherungAbwarten(pfad);
        const QByteArray kopie = Testumgebung::lesen(u.pfad("BACKUP/" + QFileInfo(pfad).fileName() + ".bak"));
        QVERIFY(!geladen.isEmpty());
        if (pfad.endsWith(QLatin1String("comm"))) {
            // The process name does not change during the test, so the three separate reads (by
            // the load, the backup and the test) must agree byte for byte.
            QCOMPARE(geladen, jetzt);
            QCOMPARE(kopie, jetzt);
        } else {
            // The figures change from one read to the next; the name does not.
            QVERIFY(geladen.startsWith(jetzt.left(jetzt.indexOf('\n') + 1)));
            QVERIFY(kopie.startsWith(jetzt.left(jetzt.indexOf('\n') + 1)));
        }
        QCOMPARE(katalogZeilen(), QStringList(katalogZeile(QFileInfo(pfad).fileName() + ".bak", pfad)));
    }

    // A file that changes after it was loaded, before its backup is
    // complete: the copy would not be what was loaded, so there is none,
    // and the user is asked (here: close the document).
    void aenderungVorDerSicherung()
    {
        Testumgebung u;
        const QString pfad = u.datei(QStringLiteral("waechst.bin"), zaehlbytes(90));
        // The hook adds 20 bytes once the load has taken its 90, so the backup finds a file that
        // is no longer the loaded one. It refers to the local pfad, so it is taken out again
        // below, before the function ends.
        setzeSicherungshaken({[&] {
                                  QFile f(pfad);
                                  if (f.open(QIODevice::Append))
                                      f.write(zaehlbytes(20));
                              },
                              {},
                              0});
        u.skript().antworten.append(Antwort::Nein);
        // QPointer becomes null when the window is destroyed, which lets the test wait for the
        // close that follows the answer Nein; a plain pointer would dangle.
        QPointer<THauptfenster> d = u.laden(pfad);
        QVERIFY(d);
        QCOMPARE(d->speicher.dokumentEnde(), qint64(90));
        SicherungAbwarten(pfad);
        setzeSicherungshaken({});
        QTRY_VERIFY(!d);
        const QStringList fragen = u.skript().texte("warnung");
        QCOMPARE(fragen.size(), 1);
        QVERIFY2(fragen.first().contains(QStringLiteral("seit dem Laden verändert")), qPrintable(fragen.first()));
        QCOMPARE(backupInhalt(), QStringList("backup.lis"));
        QVERIFY(katalogZeilen().isEmpty());
        // 90 + 20 bytes: the appended ones are still in the file, so neither the backup nor the
        // closing wrote the old contents back.
        QCOMPARE(Testumgebung::lesen(pfad).size(), 110);
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), 0);
    }

    void dateiauswahlAbgebrochen_data()
    {
        QTest::addColumn<int>("andere");
        QTest::newRow("none open") << 0;
        QTest::newRow("one open") << 1;
        QTest::newRow("two open") << 2;
    }
    // A cancelled choice gives no document and changes nothing: the number of windows stays at
    // andere, and the start screen shows only where that is 0.
    void dateiauswahlAbgebrochen()
    {
        QFETCH(int, andere);
        Testumgebung u;
        for (int i = 0; i < andere; ++i)
            u.neu();
        // The name of the first open document is kept to show that the cancelled load did not take
        // over an existing window.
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
            // Set before the second load starts, because that load lets messages run too; the
            // timer would fire inside it and start yet another one.
            gestartet = true;
            u.skript().dateinamen.append(zweite);
            // Returns only when the second load is over, while the first waits further up the call
            // stack. The progress window must still be visible afterwards, because the first load
            // goes on using it.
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
        // With both loads done, no document may remain attached; a stale one would make the window
        // look busy.
        QVERIFY(!fenster().Startmeldung->dokument);
    }

    // The keyboard is in the progress window while a file loads: the
    // frame's keys work there too, as its menus do.
    void rahmentastenWaehrendDesLadens_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("gefragt"); // what the platform was asked
        QTest::newRow("F2 Laden") << int(Qt::Key_F2) << "oeffnen";
        QTest::newRow("F10 Neu") << int(Qt::Key_F10) << "";
        QTest::newRow("F1 Hilfe") << int(Qt::Key_F1) << "hilfe";
    }
    void rahmentastenWaehrendDesLadens()
    {
        QFETCH(int, taste);
        QFETCH(QString, gefragt);
        Testumgebung u;
        const QString zweite = u.datei(QStringLiteral("zwei.bin"), zaehlbytes(70));
        bool gedrueckt = false;
        bool aktiv = false;
        QTimer uhr;
        uhr.setInterval(0);
        connect(&uhr, &QTimer::timeout, [&] {
            TStartmeldung *m = fenster().Startmeldung;
            if (gedrueckt || !m->dokument || !m->isVisible())
                return;
            // Set first, because waiting for the window to become active handles events, and the
            // timer would come in here again.
            gedrueckt = true;
            m->activateWindow();
            aktiv = QTest::qWaitForWindowActive(m);
            // Clears the log of the first load, whose own file dialog was recorded there and would
            // satisfy the check for "oeffnen" in the F2 row.
            u.skript().protokoll.clear();
            u.skript().dateinamen.append(zweite);
            // Sent to the native window, not to a chosen widget, so the key takes the way of real
            // input while the progress window is active.
            QTest::keyClick(m->windowHandle(), Qt::Key(taste));
        });
        uhr.start();
        u.laden(u.datei(QStringLiteral("eins.bin"), zaehlbytes(400)));
        uhr.stop();
        QVERIFY(gedrueckt);
        QVERIFY(aktiv);
        // The first load ran on to its end.
        QCOMPARE(fenster().MDIForm1->dokumente().first()->speicher.dokumentEnde(), qint64(400));
        QStringList arten;
        for (const auto &eintrag : u.skript().protokoll)
            arten << eintrag.art;
        if (gefragt.isEmpty()) {
            QCOMPARE(fenster().MDIForm1->dokumente().size(), 2);
        } else {
            QVERIFY2(arten.contains(gefragt), qPrintable(arten.join(',')));
            if (gefragt == QLatin1String("oeffnen")) {
                QCOMPARE(fenster().MDIForm1->dokumente().size(), 2);
                QCOMPARE(fenster().MDIForm1->dokumente().at(1)->speicher.dokumentEnde(), qint64(70));
            }
        }
    }

    // Closing the frame hides it and stops the load, yet u.laden still returns the document
    // window, cut off after the first 20 bytes.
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

    // Tries three ways of closing the document in the middle of its load: its own command, close()
    // and the sub-window's system menu. None may succeed, as the running load still works with
    // that window.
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
                // QWidget::close returns false when the window turned the close event down.
                QVERIFY(!m->dokument->close());
                // Ctrl+W: the sub-window's own close command.
                auto *unterfenster = qobject_cast<QMdiSubWindow *>(m->dokument->parentWidget());
                QVERIFY(unterfenster);
                QAction *schliessen = nullptr;
                // The action is looked up by its shortcut, because its text depends on the
                // language.
                for (QAction *a : unterfenster->systemMenu()->actions())
                    if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W)))
                        schliessen = a;
                QVERIFY(schliessen);
                schliessen->trigger();
                QVERIFY(unterfenster->isVisible());
            }
        });
        uhr.start();
        THauptfenster *d = u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(200)));
        QVERIFY(versucht);
        QVERIFY(d);
        // All 200 bytes are there, so the attempts did not stop the load either.
        QCOMPARE(d->speicher.dokumentEnde(), qint64(200));
    }

    // Quitting during a load stops the load and ends the program: the
    // application's event loop returns. "Beenden" of the document window
    // (Ctrl+F4), the frame's close box and the frame's "Beenden" all go
    // this way.
    void beendenWaehrendDesLadens_data()
    {
        QTest::addColumn<QString>("weg");
        QTest::newRow("Ctrl+F4") << "dokument";
        QTest::newRow("close box") << "rahmen";
        QTest::newRow("Beenden") << "menue";
    }
    void beendenWaehrendDesLadens()
    {
        QFETCH(QString, weg);
        Testumgebung u;
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(500));
        // Also tells the timer that its work is done: once d is set, later passes return at once
        // and the quit is triggered a single time.
        QPointer<THauptfenster> d;
        QTimer uhr;
        uhr.setInterval(0);
        connect(&uhr, &QTimer::timeout, [&] {
            TStartmeldung *m = fenster().Startmeldung;
            if (d || !m->dokument)
                return;
            d = m->dokument;
            if (weg == QLatin1String("dokument"))
                d->Beenden1->trigger();
            else if (weg == QLatin1String("rahmen"))
                fenster().MDIForm1->close();
            else
                fenster().MDIForm1->Beenden1->trigger();
        });
        uhr.start();
        // The load has to start from inside the event loop, since a quit requested before exec()
        // runs has no effect and exec() would then not return.
        QTimer::singleShot(0, [&] {
            u.skript().dateinamen.append(pfad);
            fenster().MDIForm1->Laden1Click();
        });
        int ergebnis;
        {
            Wachhund wachhund(60, "quitting during a load");
            ergebnis = QCoreApplication::exec();
        }
        uhr.stop();
        QCOMPARE(ergebnis, 0);
        // The window must still exist when the loop has returned, because the check after this one
        // reads from it how far the load got: 20 of 500 bytes.
        QVERIFY(d);
        QCOMPARE(d->speicher.dokumentEnde(), qint64(20));
        QVERIFY(!fenster().MDIForm1->isVisible());
        QVERIFY(!fenster().Startmeldung->isVisible());
    }
};

// Creates the application object and runs the slots in the order of their declaration. The moc
// file is included because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestLaden)
#include "tst_laden.moc"
