// The go-to dialog in a document window: the range it shows, the check while
// typing, the cell it selects, the addresses it refuses, and the converter
// in take-over mode.
#include "testhilfe.h"

#include "basis/fensterliste.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "search/dezhex.h"
#include "search/gehezu.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs aktion in the go-to dialog once its modal loop runs; a dialog that is
// still open afterwards is left with "Abbruch".
void imGehezu(std::function<void(Tgehezu *)> aktion)
{
    // The timer is queued first, and the caller's trigger() then opens the dialog, whose event
    // loop fires it. aktion is copied because imGehezu has returned by then. The callers' lambdas
    // may capture locals by reference since trigger() returns after the dialog has closed.
    QTimer::singleShot(0, [aktion] {
        Tgehezu *g = fenster().gehezu;
        QVERIFY(g->isVisible());
        aktion(g);
        // A failing QVERIFY inside aktion returns from aktion alone, so this check still runs and
        // ends the modal loop. Without it trigger() would never return and the test would hang.
        if (g->isVisible())
            g->BitBtn2->click();
    });
}

// Opens the dialog from the document window, types text and presses Enter.
// Returns whether the dialog closed.
bool gehe(THauptfenster *d, const QString &text)
{
    bool geschlossen = false;
    imGehezu([&](Tgehezu *g) {
        // The dialog keeps its text from the last use, so the field has to be emptied first. The
        // keys then arrive one by one, and the check while typing sees every prefix of text.
        g->Edit1->clear();
        QTest::keyClicks(g->Edit1, text);
        QTest::keyClick(g->Edit1, Qt::Key_Return);
        // Read here, before imGehezu presses "Abbruch" on a dialog that is still open, so the
        // value tells what Enter did.
        geschlossen = !g->isVisible();
    });
    d->ToolButton13->trigger();
    return geschlossen;
}

// A selection of one cell has the same column and row at both corners.
Auswahl zelle(int spalte, int zeile)
{
    return Auswahl{spalte, zeile, spalte, zeile};
}

} // namespace

class TestGehezu : public QObject
{
    Q_OBJECT
private slots:
    void bereichImLabel_data();
    void bereichImLabel();
    void gehen_data();
    void gehen();
    void verweigert_data();
    void verweigert();
    void fehlerBeimTippen();
    void feldBleibtZwischenAufrufen();
    void uebernahmeAusDemKonverter();
    void zwischenablageEinfuegen();
    void langerTextWirdNichtGekuerzt_data();
    void langerTextWirdNichtGekuerzt();
    void hilfe();
};

void TestGehezu::bereichImLabel_data()
{
    QTest::addColumn<int>("laenge"); // -1: a new document
    QTest::addColumn<QString>("adresse");
    // The label shows the last address, length minus one: 512 - 1 = 0x1FF, and 20 - 1 = 0x13 in
    // the next row.
    QTest::newRow("512 bytes") << 512 << "0000x01FF";
    QTest::newRow("20 bytes") << 20 << "0000x0013";
    // Without a byte there is no last address. The label then shows sixteen digits F, the 64-bit
    // form of 0 - 1.
    QTest::newRow("empty file") << 0 << "FFFFxFFFFxFFFFxFFFF";
    QTest::newRow("new document") << -1 << "FFFFxFFFFxFFFFxFFFF";
}

void TestGehezu::bereichImLabel()
{
    QFETCH(int, laenge);
    QFETCH(QString, adresse);
    Testumgebung u;
    THauptfenster *d = laenge < 0 ? u.neu() : u.laden(u.datei("a.bin", zaehlbytes(laenge)));
    QVERIFY(d);
    u.skript().protokoll.clear();
    QVERIFY(d->ToolButton13->isEnabled());
    QVERIFY(d->Gehezu1->isEnabled());
    imGehezu([&](Tgehezu *g) {
        QCOMPARE(g->windowTitle(), QStringLiteral("gehe zu"));
        QCOMPARE(g->Label2->text(), QStringLiteral("Bitte Wert als Hexadezimalzahl zwischen 0000x0000 und"));
        QCOMPARE(g->Label3->text(), adresse);
        QCOMPARE(g->Label4->text(), QStringLiteral("eingeben!"));
        // One sentence: the parts follow each other without overlapping and
        // stay inside the window.
        const QList<QLabel *> teile = {g->Label2, g->Label3, g->Label4};
        for (int i = 0; i < teile.size(); ++i) {
            const QRect r = teile[i]->geometry();
            QVERIFY(r.left() >= 0 && r.right() < g->width());
            QVERIFY(r.bottom() < g->Edit1->geometry().top());
            // A label narrower than its size hint would cut its text, so the width must match the
            // hint exactly.
            QCOMPARE(r.width(), teile[i]->sizeHint().width());
            if (i > 0) {
                const QRect vorher = teile[i - 1]->geometry();
                // The next part may stand to the right of the previous one or start lower, as
                // after a line break.
                QVERIFY(r.top() > vorher.top() || r.left() > vorher.right());
            }
        }
    });
    // Opens the dialog by Gehezu1, while the other tests use ToolButton13; both must lead to the
    // same dialog.
    d->Gehezu1->trigger();
    QCOMPARE(u.skript().protokoll.size(), 0);
}

// A row holds 32 bytes. The column is address % 32 + 1, since column 0 shows the addresses, and
// the grid row is address / 32 + 1. For 0x25 = 37 that gives column 5 + 1 = 6 and row 1 + 1 = 2.
void TestGehezu::gehen_data()
{
    QTest::addColumn<int>("laenge");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("zeile");
    QTest::newRow("0") << 512 << "0" << 1 << 1;
    QTest::newRow("1F") << 512 << "1F" << 32 << 1;
    QTest::newRow("20") << 512 << "20" << 1 << 2;
    QTest::newRow("label form") << 512 << "0000x0025" << 6 << 2;
    QTest::newRow("plain digits") << 512 << "25" << 6 << 2;
    QTest::newRow("last byte") << 512 << "0000x01ff" << 32 << 16;
    // 0x1F = 31 lies beyond the last byte, 19, but still in the first data row, so the empty cell
    // is accepted.
    QTest::newRow("empty cell after the end") << 20 << "1F" << 32 << 1;
    QTest::newRow("far down, scrolled into view") << 65536 << "FFFF" << 32 << 2048;
    // Fifteen digits are fine as long as the value fits: 0xABCD = 43981 = 1374 * 32 + 13, hence
    // column 14 and row 1375.
    QTest::newRow("far down, leading zeros") << 65536 << "00000000000ABCD" << 14 << 1375;
}

void TestGehezu::gehen()
{
    QFETCH(int, laenge);
    QFETCH(QString, text);
    QFETCH(int, spalte);
    QFETCH(int, zeile);
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei("a.bin", zaehlbytes(laenge)));
    QVERIFY(d);
    u.skript().protokoll.clear();
    // Taken before the jump, to show afterwards that the ASCII selection did not follow the hex
    // grid.
    const Auswahl ascii(d->StringGrid2->auswahl());

    QVERIFY(gehe(d, text));
    QVERIFY(u.skript().protokoll.isEmpty());
    QCOMPARE(fenster().gehezu->col, spalte);
    // The dialog counts data rows from 0, while the grid has its header in row 0, hence the
    // difference of one. The column is the same in both.
    QCOMPARE(fenster().gehezu->row, zeile - 1);
    QCOMPARE(d->StringGrid1->spalte(), spalte);
    QCOMPARE(d->StringGrid1->zeile(), zeile);
    QCOMPARE(d->StringGrid1->auswahl(), zelle(spalte, zeile));
    const int oben = d->StringGrid1->obersteZeile();
    // The visible rows run from oben up to, but not including, oben + sichtbareZeilen().
    QVERIFY(oben <= zeile && zeile < oben + d->StringGrid1->sichtbareZeilen());
    // The ASCII grid scrolls along and keeps its own selection.
    QCOMPARE(d->StringGrid2->obersteZeile(), oben);
    QCOMPARE(d->StringGrid2->auswahl(), ascii);
}

void TestGehezu::verweigert_data()
{
    QTest::addColumn<QString>("text");
    // An address that converts but has no cell still closes the dialog, and the grid's message
    // follows. A text that does not convert keeps the dialog open.
    QTest::addColumn<bool>("schliesst");
    QTest::addColumn<QString>("meldung");
    const QString gitter = QStringLiteral("Gitterindex außerhalb des zulässigen Bereichs.");
    // A document of 20 bytes: one data row.
    QTest::newRow("next row") << "20" << true << gitter;
    QTest::newRow("7FFFFFFF") << "7FFFFFFF" << true << gitter;
    // The value is read as a signed 32-bit number, here -2147483648, so the row becomes negative
    // and is refused like one beyond the end.
    QTest::newRow("80000000 reads negative") << "80000000" << true << gitter;
    QTest::newRow("FFFFFFE0, row -1") << "FFFFFFE0" << true << gitter;
    // This reads as -1. Division truncates toward zero, so the row is 0 but the remainder is -1,
    // which gives column 0 instead of a data column.
    QTest::newRow("FFFFFFFF, the address column") << "FFFFFFFF" << true << gitter;
    QTest::newRow("above FFFFFFFF") << "100000000" << false
                                    << "''$100000000'' ist kein gültiger Integer-Wert.";
}

void TestGehezu::verweigert()
{
    QFETCH(QString, text);
    QFETCH(bool, schliesst);
    QFETCH(QString, meldung);
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei("a.bin", zaehlbytes(20)));
    QVERIFY(d);
    u.skript().protokoll.clear();
    // A known cell other than the first makes an unwanted move of the selection visible.
    d->StringGrid1->setAktuelleZelle(3, 1);
    const Auswahl vorher = d->StringGrid1->auswahl();

    QCOMPARE(gehe(d, text), schliesst);
    // The text 100000000 fails at its ninth digit and again on Enter, so more than one message may
    // be logged; the last one is compared.
    QCOMPARE(u.skript().protokoll.last().art, QStringLiteral("anwendungsfehler"));
    QCOMPARE(u.skript().protokoll.last().titel, QStringLiteral("Tamberlinox"));
    QCOMPARE(u.skript().protokoll.last().text, meldung);
    QCOMPARE(d->StringGrid1->auswahl(), vorher);
    QCOMPARE(d->StringGrid1->spalte(), 3);
    QCOMPARE(d->StringGrid1->zeile(), 1);
}

void TestGehezu::fehlerBeimTippen()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei("a.bin", zaehlbytes(512)));
    QVERIFY(d);
    u.skript().protokoll.clear();
    imGehezu([&](Tgehezu *g) {
        g->Edit1->clear();
        // OK with an empty field: no message, the dialog stays.
        QTest::keyClick(g->Edit1, Qt::Key_Return);
        QVERIFY(g->isVisible());
        QVERIFY(u.skript().protokoll.isEmpty());

        // A wrong character: error box, the field is emptied, the values of
        // the last good conversion stay.
        QTest::keyClicks(g->Edit1, QStringLiteral("1g"));
        QCOMPARE(u.skript().protokoll.size(), 1);
        QCOMPARE(u.skript().protokoll[0].titel, QStringLiteral("Fehler"));
        QCOMPARE(u.skript().protokoll[0].text, QStringLiteral("1gist keine Hexadezimalzahl!"));
        QCOMPARE(g->Edit1->text(), QString());
        // The "1" before the "g" had converted to address 1, which is column 2 in data row 0.
        // Emptying the field does not reset these values.
        QCOMPARE(g->col, 2);
        QCOMPARE(g->row, 0);

        // A leading "x": the conversion error at every change, the field
        // keeps its text, and OK fails the same way.
        u.skript().protokoll.clear();
        QTest::keyClicks(g->Edit1, QStringLiteral("x25"));
        // Three keys change the field three times, to "x", "x2" and "x25", and each change logs
        // one conversion error.
        QCOMPARE(u.skript().texte("anwendungsfehler"),
                 QStringList(3, QStringLiteral("''$'' ist kein gültiger Integer-Wert.")));
        QCOMPARE(g->Edit1->text(), QStringLiteral("x25"));
        QTest::keyClick(g->Edit1, Qt::Key_Return);
        QVERIFY(g->isVisible());
        // Three errors from typing and one from Enter. The count is checked again after the dialog
        // closes, to show that the corrected text adds none.
        QCOMPARE(u.skript().texte("anwendungsfehler").size(), 4);

        // Removing the "x" makes it good again.
        QTest::keyClick(g->Edit1, Qt::Key_Home);
        QTest::keyClick(g->Edit1, Qt::Key_Delete);
        QCOMPARE(g->Edit1->text(), QStringLiteral("25"));
        QTest::keyClick(g->Edit1, Qt::Key_Return);
        QVERIFY(!g->isVisible());
    });
    d->ToolButton13->trigger();
    QCOMPARE(u.skript().texte("anwendungsfehler").size(), 4);
    QCOMPARE(d->StringGrid1->auswahl(), zelle(6, 2));
}

void TestGehezu::feldBleibtZwischenAufrufen()
{
    Testumgebung u;
    THauptfenster *klein = u.laden(u.datei("klein.bin", zaehlbytes(20)));
    THauptfenster *gross = u.laden(u.datei("gross.bin", zaehlbytes(512)));
    QVERIFY(klein && gross);
    u.skript().protokoll.clear();
    QVERIFY(gehe(gross, QStringLiteral("1FF")));

    // The range belongs to the window that opens the dialog; the field keeps
    // the last text, and Abbruch moves nothing.
    klein->StringGrid1->setAktuelleZelle(2, 1);
    imGehezu([&](Tgehezu *g) {
        // The shared dialog still holds 1FF from the larger window, although the range now ends at
        // 0x13; opening it does not check the old text.
        QCOMPARE(g->Label3->text(), QStringLiteral("0000x0013"));
        QCOMPARE(g->Edit1->text(), QStringLiteral("1FF"));
    });
    klein->ToolButton13->trigger();
    QCOMPARE(klein->StringGrid1->auswahl(), zelle(2, 1));
    QVERIFY(u.skript().protokoll.isEmpty());
}

void TestGehezu::uebernahmeAusDemKonverter()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei("a.bin", zaehlbytes(512)));
    QVERIFY(d);
    u.skript().protokoll.clear();
    // The converter was last used on its own, hex to decimal.
    TDezHex *k = fenster().DezHex;
    // Leaves the converter in the opposite direction with text in its field, so that the take-over
    // has something to reset.
    k->setRichtung(1);
    k->Edit1->setText(QStringLiteral("FF"));

    bool konverterGeschlossen = false;
    imGehezu([&](Tgehezu *g) {
        // The checks sit in a lambda of their own: a failing one leaves just this lambda, and the
        // timer below can still close the converter.
        auto pruefenUndTippen = [&] {
            QVERIFY(k->isVisible());
            QVERIFY(k->uebernehmen);
            QCOMPARE(k->Edit1->text(), QString());
            QCOMPARE(k->ergebnis(), QStringLiteral("0"));
            QCOMPARE(k->richtung(), 0);
            QCOMPARE(k->Label1->text(), QStringLiteral("Dezimalzahl"));
            QVERIFY(!k->RadioGroup1->isEnabled());
            QVERIFY(k->BitBtn5->isVisible());
            QVERIFY(!k->BitBtn2->isVisible());
            QTest::keyClicks(k->Edit1, QStringLiteral("32"));
            QCOMPARE(k->ergebnis(), QStringLiteral("0000x0020"));
            QTest::keyClick(k->Edit1, Qt::Key_Return);
            konverterGeschlossen = !k->isVisible();
        };
        // Queued before the click on BitBtn3, because that click runs the converter's own modal
        // loop and returns once the converter is closed.
        QTimer::singleShot(0, [&] {
            pruefenUndTippen();
            if (k->isVisible())
                k->close();
        });
        g->BitBtn3->click();
        QVERIFY(konverterGeschlossen);
        QCOMPARE(g->Edit1->text(), QStringLiteral("0000x0020"));
        QTest::keyClick(g->Edit1, Qt::Key_Return);
    });
    d->ToolButton13->trigger();
    QVERIFY(u.skript().protokoll.isEmpty());
    QCOMPARE(d->StringGrid1->auswahl(), zelle(1, 2));
    // "Übernehmen" undid the take-over state.
    QVERIFY(k->RadioGroup1->isEnabled());
    // isVisible() would be false for any child of the closed converter. isHidden() tells whether
    // the button itself was hidden.
    QVERIFY(k->BitBtn5->isHidden());
}

void TestGehezu::zwischenablageEinfuegen()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei("a.bin", zaehlbytes(512)));
    QVERIFY(d);
    u.skript().protokoll.clear();
    imGehezu([&](Tgehezu *g) {
        g->Edit1->setText(QStringLiteral("5"));
        // An empty clipboard changes nothing.
        u.skript().ablage.clear();
        // The button reads the clipboard text of the test script, while Ctrl+V further down uses
        // the real clipboard, so both have to be filled separately.
        g->BitBtn4->click();
        QCOMPARE(g->Edit1->text(), QStringLiteral("5"));
        // A wrong text is checked like typed text.
        u.skript().ablage = QStringLiteral("12G4");
        g->BitBtn4->click();
        QCOMPARE(u.skript().texte("fehler"), QStringList{QStringLiteral("12G4ist keine Hexadezimalzahl!")});
        QCOMPARE(g->Edit1->text(), QString());
        // Surrounding blanks and a line end of copied text are dropped.
        u.skript().ablage = QStringLiteral(" 0000x0025\r\n");
        g->BitBtn4->click();
        QCOMPARE(g->Edit1->text(), QStringLiteral("0000x0025"));
        // Ctrl+V in the field drops them too, at the caret.
        g->Edit1->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("\t0025 \n"));
        QTest::keySequence(g->Edit1, QKeySequence::Paste);
        QCOMPARE(g->Edit1->text(), QStringLiteral("0025"));
        g->BitBtn1->click();
    });
    d->ToolButton13->trigger();
    QCOMPARE(d->StringGrid1->auswahl(), zelle(6, 2));
}

void TestGehezu::langerTextWirdNichtGekuerzt_data()
{
    QTest::addColumn<bool>("tastatur"); // Ctrl+V in the field instead of the button
    QTest::newRow("button") << false;
    QTest::newRow("Ctrl+V") << true;
}

// Leading zeros are allowed, so 32766 zeros and "25" are address 25; cut at
// 32767 characters it would be address 2.
void TestGehezu::langerTextWirdNichtGekuerzt()
{
    QFETCH(bool, tastatur);
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei("a.bin", zaehlbytes(512)));
    QVERIFY(d);
    u.skript().protokoll.clear();
    // 32768 characters in all, one more than a QLineEdit takes by default.
    const QString lang = QString(32766, QLatin1Char('0')) + QStringLiteral("25");
    imGehezu([&](Tgehezu *g) {
        g->Edit1->clear();
        if (tastatur) {
            QGuiApplication::clipboard()->setText(lang);
            QTest::keySequence(g->Edit1, QKeySequence::Paste);
        } else {
            u.skript().ablage = lang;
            g->BitBtn4->click();
        }
        QCOMPARE(g->Edit1->text().size(), lang.size());
        QVERIFY(g->Edit1->text() == lang);
        g->BitBtn1->click();
    });
    d->ToolButton13->trigger();
    QVERIFY(u.skript().protokoll.isEmpty());
    // 0x25 is column 6, row 2. A text cut by one character would end in "2" and select column 3,
    // row 1.
    QCOMPARE(d->StringGrid1->auswahl(), zelle(6, 2));
}

void TestGehezu::hilfe()
{
    Testumgebung u;
    THauptfenster *d = u.neu();
    QVERIFY(d);
    imGehezu([&](Tgehezu *g) {
        g->BitBtn5->click();
        g->activateWindow();
        (void)QTest::qWaitForWindowActive(g);
        QTest::keyClick(g->Edit1, Qt::Key_F1);
        QVERIFY(g->isVisible());
    });
    d->ToolButton13->trigger();
    // One entry from the button and one from F1, both for the same topic.
    QCOMPARE(u.skript().texte("hilfe"), QStringList(2, QStringLiteral("Gehe zu")));
}

// Runs the private slots in order, with each _data slot supplying the rows for its test. The class
// is declared in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestGehezu)
#include "tst_gehezu.moc"
