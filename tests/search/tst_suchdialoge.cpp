// The hex and the ASCII search dialog: the check of every entry, the Start
// rules, what each dialog keeps between showings, keyboard, mouse and help.
#include "dokument/hexcodec.h"
#include "search/ascii_suchfenster.h"
#include "search/hex_suchfenster.h"
#include "search/suchfelder.h"
#include "search/suchpruefung.h"
#include "testhilfe.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>

namespace {

// Compared whole with the logged message, so a change to the dialog's wording has to be made here
// as well.
const QString falsch = QStringLiteral("False Eingabe - nur Ziffern von 0 bis 9 bzw. A,B,C,D,E,F eingegaben!");
const QString auffuellen = QStringLiteral("Ersatzwort ist kürzer als Suchwort!\r"
                                          "Zeichenkette mit ASCII-Code \"0\" auffüllen?");

// Types into one cell of a hex row, as the user does after moving there.
void tippen(Zellenzeile *zeile, int spalte, const QString &tasten)
{
    zeile->setSpalte(spalte);
    // Selecting the old content lets the first key replace it. With empty tasten nothing is typed
    // and the content stays selected, so a following Backspace empties the cell.
    zeile->editor()->selectAll();
    QTest::keyClicks(zeile->editor(), tasten);
}

// Returns the first anzahl cells with empty ones as "", so a test can ask for one cell more than
// it filled and see that nothing follows.
QStringList zellen(const Zellenzeile *zeile, int anzahl)
{
    QStringList t;
    for (int i = 0; i < anzahl; ++i)
        t << zeile->zelle(i);
    return t;
}

// The first kettenlaenge entries are the chain; whatever stands behind them in the array does not
// count.
QStringList eintraege(const tsuchkette &k)
{
    QStringList t;
    for (int i = 0; i < k.kettenlaenge; ++i)
        t << k.eintrag[i];
    return t;
}

// Types characters one by one as key events carrying the character, also
// characters that have no key of their own.
void zeichenTippen(QWidget *ziel, const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        // A character above U+FFFF takes two QChars. Both go into one key event, since half a pair
        // is no character.
        const int n = text.at(i).isHighSurrogate() ? 2 : 1;
        const QString zeichen = text.mid(i, n);
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, zeichen);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, zeichen);
        QCoreApplication::sendEvent(ziel, &druck);
        QCoreApplication::sendEvent(ziel, &los);
        // The loop adds one itself, so a pair moves on by two in all.
        i += n - 1;
    }
}

// QApplication::focusWidget() needs an active window, so tests that look at the focus must wait
// here and check the result.
bool aktivieren(QWidget *fenster)
{
    fenster->show();
    fenster->activateWindow();
    return QTest::qWaitForWindowActive(fenster);
}

} // namespace

// Each test creates its own dialogs on the stack, so cells, mode and chains start fresh, and what
// carries over between showings is tested within a single slot.
class TestSuchdialoge : public QObject
{
    Q_OBJECT
private slots:
    void hexZelle_data();
    void hexZelle();
    void hexErsatzzeileSoBreitWieDieSuche();
    void hexStart_data();
    void hexStart();
    void hexBehaeltSeineZellen();
    void hexFokusInDerErstenZelle();
    void asciiFelder();
    void asciiZeichenUeber255();
    void asciiEinfuegen_data();
    void asciiEinfuegen();
    void asciiStart_data();
    void asciiStart();
    void asciiBeimZeigenLeer();
    void hexTabVonJederZelle();
    void tastaturUndMaus();
    void abbruchUndRahmen();
    void hilfe_data();
    void hilfe();
    void schriftUndPlatz();
};

// --- Hex dialog --------------------------------------------------------

void TestSuchdialoge::hexZelle_data()
{
    QTest::addColumn<QString>("getippt");  // keys typed into the empty cell
    QTest::addColumn<QString>("eingefuegt"); // then pasted
    QTest::addColumn<QString>("zelle");
    QTest::addColumn<QString>("zeichen"); // character cell below
    QTest::addColumn<int>("fehler");

    QTest::newRow("4 then 1") << "41" << "" << "41" << "A" << 0;
    // Typed lower case is turned into upper case, whereas "4f" put in as a whole further down is
    // an error.
    QTest::newRow("lower case typed") << "4f" << "" << "4F" << "O" << 0;
    QTest::newRow("e4 is ä") << "e4" << "" << "E4" << QString(QChar(0xE4)) << 0;
    // Code 0 is shown as the character that AsciiZeichen(0) gives, so a filled cell 00 can be told
    // from an empty one.
    QTest::newRow("00 is the character 0") << "00" << "" << "00" << AsciiZeichen(0) << 0;
    QTest::newRow("one digit, no character yet") << "7" << "" << "7" << "" << 0;
    QTest::newRow("third character cut off") << "412" << "" << "41" << "A" << 0;
    QTest::newRow("x empties the cell") << "x" << "" << "" << "" << 1;
    // The error empties the whole cell, including the "4" that was right, and is reported once.
    QTest::newRow("G in second place") << "4G" << "" << "" << "" << 1;
    QTest::newRow("space") << " " << "" << "" << "" << 1;
    QTest::newRow("lower case pasted") << "" << "4f" << "" << "" << 1;
    QTest::newRow("1g pasted") << "" << "1g" << "" << "" << 1;
    // The text is cut to two characters before the check. That is why "41zz" passes as well: the
    // "zz" is gone before it could count as wrong.
    QTest::newRow("long paste is cut") << "" << "414243" << "41" << "A" << 0;
    QTest::newRow("later characters do not count") << "" << "41zz" << "41" << "A" << 0;
}

void TestSuchdialoge::hexZelle()
{
    QFETCH(QString, getippt);
    QFETCH(QString, eingefuegt);
    QFETCH(QString, zelle);
    QFETCH(QString, zeichen);
    QFETCH(int, fehler);

    Testumgebung u(false);
    THex_Suchfenster d;
    d.show();
    // Index 1 is replace mode, which makes the replacement rows visible so that they can be typed
    // into.
    d.RadioGroup1->setItemIndex(1);
    // The search row and the replacement row check alike.
    for (bool ersatz : {false, true}) {
        Zellenzeile *hex = ersatz ? d.StringGrid2 : d.StringGrid1;
        Zellenzeile *zeichenzeile = ersatz ? d.StringGrid4 : d.StringGrid3;
        hex->setZelle(0, QString());
        zeichenzeile->setZelle(0, QString());
        // Cleared for each row, so that the count below holds the messages of this pass alone.
        u.skript().protokoll.clear();
        tippen(hex, 0, getippt);
        // insert() puts the text in at once, as a paste does, so the check sees it whole and not
        // digit by digit.
        if (!eingefuegt.isEmpty())
            hex->editor()->insert(eingefuegt);
        QCOMPARE(hex->zelle(0), zelle);
        QCOMPARE(hex->editor()->text(), zelle);
        QCOMPARE(zeichenzeile->zelle(0), zeichen);
        // Builds a list with the message repeated fehler times; for 0 it is empty and demands that
        // nothing was reported.
        QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList(fehler, falsch));
    }
}

// The replacement row gets as many cells as the search row has leading
// filled cells, at least one, as soon as the user types into it.
void TestSuchdialoge::hexErsatzzeileSoBreitWieDieSuche()
{
    Testumgebung u(false);
    THex_Suchfenster d;
    d.show();
    QCOMPARE(d.StringGrid2->spaltenzahl(), 1);
    tippen(d.StringGrid1, 0, QStringLiteral("41"));
    tippen(d.StringGrid1, 1, QStringLiteral("42"));
    tippen(d.StringGrid1, 2, QStringLiteral("43"));
    tippen(d.StringGrid1, 4, QStringLiteral("45")); // after a gap: not counted
    // Typing into the search row does not touch the width of the replacement row; that happens
    // with the next entry there.
    QCOMPARE(d.StringGrid2->spaltenzahl(), 1);
    d.RadioGroup1->setItemIndex(1);
    tippen(d.StringGrid2, 0, QStringLiteral("5"));
    QCOMPARE(d.StringGrid2->spaltenzahl(), 3);
    // A wrong entry adjusts it too.
    tippen(d.StringGrid1, 2, QString());
    // The cell was selected by tippen with an empty text, so one Backspace empties it. Two leading
    // cells are left, 41 and 42, and the wrong entry "x" brings the row from three cells to two.
    QTest::keyClick(d.StringGrid1->editor(), Qt::Key_Backspace);
    tippen(d.StringGrid2, 1, QStringLiteral("x"));
    QCOMPARE(d.StringGrid2->spaltenzahl(), 2);
    // Typing into a cell that the row then loses: the editor moves back to
    // the last cell left; the typed text is kept but not counted.
    tippen(d.StringGrid2, 0, QStringLiteral("55"));
    d.StringGrid1->setSpalte(1);
    d.StringGrid1->editor()->selectAll();
    QTest::keyClick(d.StringGrid1->editor(), Qt::Key_Backspace);
    // The search row has one filled leading cell by now, but the replacement row still has two
    // until this key arrives in the second and shrinks it to one.
    tippen(d.StringGrid2, 1, QStringLiteral("9"));
    QCOMPARE(d.StringGrid2->spaltenzahl(), 1);
    QCOMPARE(d.StringGrid2->spalte(), 0);
    QCOMPARE(d.StringGrid2->editor()->text(), QStringLiteral("55"));
    // The cell lies outside the row now, yet it keeps its text. fuehrendeGefuellte() stops at the
    // row's width and counts 1.
    QCOMPARE(d.StringGrid2->zelle(1), QStringLiteral("9"));
    QCOMPARE(d.StringGrid2->fuehrendeGefuellte(), 1);
    // Nothing in the search row: one cell.
    for (int i = 0; i < 2; ++i) {
        d.StringGrid1->setSpalte(i);
        d.StringGrid1->editor()->selectAll();
        QTest::keyClick(d.StringGrid1->editor(), Qt::Key_Backspace);
    }
    // The fifth search cell still holds 45, but with the first one empty there are no leading
    // filled cells, so the minimum of one applies.
    tippen(d.StringGrid2, 0, QStringLiteral("6"));
    QCOMPARE(d.StringGrid2->spaltenzahl(), 1);
    QCOMPARE(d.StringGrid2->zelle(0), QStringLiteral("6"));
}

void TestSuchdialoge::hexStart_data()
{
    QTest::addColumn<QStringList>("suche");
    QTest::addColumn<QStringList>("ersatz");
    QTest::addColumn<bool>("ersetzen");
    // The answers the message box will get, in order. Rows that expect no question pass an empty
    // list.
    QTest::addColumn<QList<Antwort>>("antworten");
    QTest::addColumn<bool>("geschlossen");
    QTest::addColumn<QStringList>("suchkette");
    QTest::addColumn<QStringList>("ersatzkette");
    QTest::addColumn<bool>("frage");

    const QList<Antwort> keine;
    QStringList alle;
    // Gives 32 different bytes from 00 to 31 * 7 = 217 = D9, so a swapped or lost cell would show
    // in the comparison.
    for (int i = 0; i < 32; ++i)
        alle << HexZelle(static_cast<uint8_t>(i * 7));

    QTest::newRow("search") << QStringList{"41", "42"} << QStringList() << false << keine << true
                            << QStringList{"41", "42"} << QStringList() << false;
    QTest::newRow("search mode ignores replacement cells")
        << QStringList{"41"} << QStringList{"42"} << false << keine << true << QStringList{"41"} << QStringList()
        << false;
    QTest::newRow("only the leading filled cells") << QStringList{"41", "", "42"} << QStringList() << false << keine
                                                   << true << QStringList{"41"} << QStringList() << false;
    // An empty search still counts as a Start: the dialog closes and the old chains are
    // overwritten by empty ones.
    QTest::newRow("nothing entered") << QStringList() << QStringList() << false << keine << true << QStringList()
                                     << QStringList() << false;
    // With an empty search the replacement is not shorter than the search, so replace mode asks
    // nothing here.
    QTest::newRow("nothing entered, replace mode")
        << QStringList() << QStringList() << true << keine << true << QStringList() << QStringList() << false;
    QTest::newRow("one digit is an entry") << QStringList{"7", "41"} << QStringList() << false << keine << true
                                           << QStringList{"7", "41"} << QStringList() << false;
    QTest::newRow("replace, same length") << QStringList{"41", "42"} << QStringList{"43", "44"} << true << keine
                                          << true << QStringList{"41", "42"} << QStringList{"43", "44"} << false;
    // Single digits are handed over as typed and not padded to 07 and 08.
    QTest::newRow("replacement of one digit handed over")
        << QStringList{"41", "42"} << QStringList{"7", "8"} << true << keine << true << QStringList{"41", "42"}
        << QStringList{"7", "8"} << false;
    // The replacement is two entries short of three, so "Ja" appends two entries 00.
    QTest::newRow("shorter, Ja fills with 00")
        << QStringList{"41", "42", "43"} << QStringList{"58"} << true << QList<Antwort>{Antwort::Ja} << true
        << QStringList{"41", "42", "43"} << QStringList{"58", "00", "00"} << true;
    QTest::newRow("nothing typed as replacement, Ja")
        << QStringList{"41", "42"} << QStringList() << true << QList<Antwort>{Antwort::Ja} << true
        << QStringList{"41", "42"} << QStringList{"00", "00"} << true;
    // "Nein" must leave both chains as the earlier Start left them, hence the 99 in both expected
    // lists.
    QTest::newRow("shorter, Nein keeps the dialog open")
        << QStringList{"41", "42", "43"} << QStringList{"58"} << true << QList<Antwort>{Antwort::Nein} << false
        << QStringList{"99"} << QStringList{"99"} << true;
    QTest::newRow("all 32 cells") << alle << alle << true << keine << true << alle << alle << false;
}

void TestSuchdialoge::hexStart()
{
    QFETCH(QStringList, suche);
    QFETCH(QStringList, ersatz);
    QFETCH(bool, ersetzen);
    QFETCH(QList<Antwort>, antworten);
    QFETCH(bool, geschlossen);
    QFETCH(QStringList, suchkette);
    QFETCH(QStringList, ersatzkette);
    QFETCH(bool, frage);

    Testumgebung u(false);
    THex_Suchfenster d;
    // What an earlier Start left.
    d.suchkette = KetteAus({QStringLiteral("99")}, 1);
    // The 99 in both chains shows afterwards whether Start wrote them or left them alone.
    d.ersatzkette = KetteAus({QStringLiteral("99")}, 1);
    d.show();
    for (int i = 0; i < suche.size(); ++i)
        tippen(d.StringGrid1, i, suche[i]);
    // The replacement is entered in replace mode, after the search, so that its row can grow to
    // the needed width. The mode under test is set afterwards, which also covers replacement cells
    // left over in search mode.
    d.RadioGroup1->setItemIndex(1);
    for (int i = 0; i < ersatz.size(); ++i)
        tippen(d.StringGrid2, i, ersatz[i]);
    d.RadioGroup1->setItemIndex(ersetzen ? 1 : 0);
    // Must be set before the click, since the question comes up while Start is running.
    u.skript().antworten = antworten;

    // Rejected is 0 and could be there already. The -1 makes sure that the result checked below
    // was set by this Start.
    d.setResult(-1);
    d.BitBtn1->click();
    QCOMPARE(d.isVisible(), !geschlossen);
    if (geschlossen)
        QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(eintraege(d.suchkette), suchkette);
    QCOMPARE(eintraege(d.ersatzkette), ersatzkette);
    // The question must be logged once or not at all, so a needless warning fails the test like a
    // missing one.
    QCOMPARE(u.skript().texte(QStringLiteral("warnung")), frage ? QStringList{auffuellen} : QStringList());
    // When "Ja" fills up, the added bytes must appear in the cells as well, not just in the chain
    // handed over.
    if (frage && geschlossen) {
        // The filled cells show 00 and the character of code 0.
        QCOMPARE(zellen(d.StringGrid2, suche.size()), ersatzkette);
        // The last replacement cell is one of the filled ones in every row that gets here, so the
        // character row below it must show code 0.
        QCOMPARE(d.StringGrid4->zelle(suche.size() - 1), AsciiZeichen(0));
    }
}

// Shown again, the hex dialog shows what the last use left: cells, mode and
// chains.
void TestSuchdialoge::hexBehaeltSeineZellen()
{
    Testumgebung u(false);
    THex_Suchfenster d;
    d.show();
    tippen(d.StringGrid1, 0, QStringLiteral("41"));
    tippen(d.StringGrid1, 1, QStringLiteral("42"));
    d.RadioGroup1->setItemIndex(1);
    tippen(d.StringGrid2, 0, QStringLiteral("43"));
    tippen(d.StringGrid2, 1, QStringLiteral("44"));
    d.BitBtn1->click();
    QVERIFY(!d.isVisible());
    d.show();
    // The third cell is read too, to show that nothing was added behind the two entries.
    QCOMPARE(zellen(d.StringGrid1, 3), QStringList({"41", "42", ""}));
    QCOMPARE(zellen(d.StringGrid3, 2), QStringList({"A", "B"}));
    QCOMPARE(zellen(d.StringGrid2, 2), QStringList({"43", "44"}));
    QCOMPARE(d.RadioGroup1->itemIndex(), 1);
    QVERIFY(d.StringGrid2->isVisible() && d.StringGrid4->isVisible() && d.Label2->isVisible());
    QCOMPARE(eintraege(d.ersatzkette), QStringList({"43", "44"}));
    // Switching back to search mode hides the replacement but keeps it.
    d.RadioGroup1->setItemIndex(0);
    QVERIFY(!d.StringGrid2->isVisible() && !d.StringGrid4->isVisible() && !d.Label2->isVisible());
    // Hiding the rows must not empty them: the text is there again when the user goes back to
    // replace mode.
    QCOMPARE(d.StringGrid2->zelle(1), QStringLiteral("44"));
}

// Every showing puts the focus into the first search cell, whatever had it
// before (a later cell, "Abbruch" after Esc), so typed bytes land there and
// Enter is Start.
void TestSuchdialoge::hexFokusInDerErstenZelle()
{
    Testumgebung u(false);
    THex_Suchfenster d;
    QVERIFY(aktivieren(&d));
    QCOMPARE(QApplication::focusWidget(), d.StringGrid1->editor());
    QCOMPARE(d.StringGrid1->spalte(), 0);
    // The keys go to whatever has the focus, not to a fixed widget, so a wrong focus makes the
    // chain below wrong.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("41"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!d.isVisible());
    QCOMPARE(eintraege(d.suchkette), QStringList({"41", "42"}));

    // Left from a later cell, or from "Abbruch" with Esc.
    for (QWidget *zuletzt : {static_cast<QWidget *>(d.StringGrid1), static_cast<QWidget *>(d.BitBtn2)}) {
        QVERIFY(aktivieren(&d));
        // In the first pass the dialog is left from its second cell, in the second pass from the
        // button, so both kinds of last focus are covered.
        if (zuletzt == d.StringGrid1)
            d.StringGrid1->setSpalte(1);
        zuletzt->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QVERIFY(aktivieren(&d));
        QCOMPARE(QApplication::focusWidget(), d.StringGrid1->editor());
        QCOMPARE(d.StringGrid1->spalte(), 0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("43"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        // The new 43 replaces the old content of the first cell instead of being added to it,
        // while 42 in the second cell is kept from the first Start.
        QCOMPARE(eintraege(d.suchkette), QStringList({"43", "42"}));
    }
}

// --- ASCII dialog ------------------------------------------------------

void TestSuchdialoge::asciiFelder()
{
    Testumgebung u(false);
    TASCII_Suchfenster d;
    d.show();
    QTest::keyClicks(d.Edit1, QStringLiteral("Hallo"));
    QCOMPARE(zellen(d.StringGrid1, 6), QStringList({"48", "61", "6C", "6C", "6F", ""}));
    // The replacement may be as long as the search text, so the five letters of "Hallo" give a
    // limit of 5.
    QCOMPARE(d.Edit2->grenze(), 5);
    d.Edit1->clear();
    zeichenTippen(d.Edit1, QString(QChar(0xE4)) + QStringLiteral(" ") + QChar(0xFE));
    QCOMPARE(zellen(d.StringGrid1, 4), QStringList({"E4", "20", "FE", ""}));

    // Deleting the last character removes its cell and lowers the limit of
    // the replacement; text already there stays.
    d.Edit1->clear();
    QTest::keyClicks(d.Edit1, QStringLiteral("abc"));
    d.RadioGroup1->setItemIndex(1);
    QTest::keyClicks(d.Edit2, QStringLiteral("xyzw"));
    // The search text "abc" sets the limit to 3, so the fourth key, "w", is dropped.
    QCOMPARE(d.Edit2->text(), QStringLiteral("xyz"));
    QCOMPARE(zellen(d.StringGrid2, 4), QStringList({"78", "79", "7A", ""}));
    QTest::keyClick(d.Edit1, Qt::Key_Backspace);
    QCOMPARE(zellen(d.StringGrid1, 3), QStringList({"61", "62", ""}));
    QCOMPARE(d.Edit2->grenze(), 2);
    QCOMPARE(d.Edit2->text(), QStringLiteral("xyz"));
    // The field holds three characters with a limit of 2. The limit stops new input but does not
    // shorten what is there.
    QTest::keyClicks(d.Edit2, QStringLiteral("q"));
    QCOMPARE(d.Edit2->text(), QStringLiteral("xyz"));
    QTest::keyClick(d.Edit2, Qt::Key_Backspace);
    QTest::keyClicks(d.Edit2, QStringLiteral("q"));
    // After the Backspace the field holds exactly two characters, which is the limit, so "q" is
    // refused again.
    QCOMPARE(d.Edit2->text(), QStringLiteral("xy"));
    QCOMPARE(zellen(d.StringGrid2, 3), QStringList({"78", "79", ""}));
    // An empty search text sets no limit.
    d.Edit1->selectAll();
    QTest::keyClick(d.Edit1, Qt::Key_Backspace);
    // A limit of 0 means no limit, not "nothing allowed": the four digits below are all accepted.
    QCOMPARE(d.Edit2->grenze(), 0);
    QTest::keyClicks(d.Edit2, QStringLiteral("1234"));
    QCOMPARE(d.Edit2->text(), QStringLiteral("xy1234"));
    // The search text takes at most 32 characters.
    QTest::keyClicks(d.Edit1, QString(40, QLatin1Char('z')));
    QCOMPARE(d.Edit1->text().size(), 32);
    // The last of the 32 cells, index 31, is filled, so text and cells have the same capacity.
    QCOMPARE(d.StringGrid1->zelle(31), QStringLiteral("7A"));
}

// Characters above code 255 stand for no byte: they never reach the field,
// typed or pasted; the others around them do.
void TestSuchdialoge::asciiZeichenUeber255()
{
    Testumgebung u(false);
    TASCII_Suchfenster d;
    QVERIFY(aktivieren(&d));
    const QString euro(QChar(0x20AC));
    // The euro sign is one QChar above 255, the emoji a surrogate pair; neither may leave a trace,
    // not even half of the pair.
    zeichenTippen(d.Edit1, QStringLiteral("a") + euro + QStringLiteral("\U0001F600b"));
    QCOMPARE(d.Edit1->text(), QStringLiteral("ab"));
    QCOMPARE(zellen(d.StringGrid1, 3), QStringList({"61", "62", ""}));

    QApplication::clipboard()->setText(QStringLiteral("x") + euro + QStringLiteral("\U0001F600y") + QChar(0xFF));
    d.Edit1->setFocus();
    d.Edit1->setCursorPosition(1);
    QTest::keySequence(d.Edit1, QKeySequence::Paste);
    QCOMPARE(d.Edit1->text(), QStringLiteral("axy") + QChar(0xFF) + QStringLiteral("b"));
    // The caret moves by the three characters that were kept, from 1 to 4, not by the number of
    // characters on the clipboard.
    QCOMPARE(d.Edit1->cursorPosition(), 4);
    QCOMPARE(zellen(d.StringGrid1, 6), QStringList({"61", "78", "79", "FF", "62", ""}));

    d.RadioGroup1->setItemIndex(1);
    d.Edit2->setFocus();
    // The search field holds five characters here, so it is not the length limit that keeps the
    // euro sign out.
    zeichenTippen(d.Edit2, euro + QStringLiteral("z"));
    QCOMPARE(d.Edit2->text(), QStringLiteral("z"));
    QCOMPARE(zellen(d.StringGrid2, 2), QStringList({"7A", ""}));
}

// A pasted text loses its characters above code 255 first and is cut to
// the field's room after that, at the end of what was pasted.
void TestSuchdialoge::asciiEinfuegen_data()
{
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("einfuegen");
    QTest::addColumn<QString>("nachher");
    QTest::addColumn<int>("cursorNachher");

    const QString euro(QChar(0x20AC));
    const QString buchstaben = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN"); // 40
    // Filtering first leaves 30 letters, which fit. Cutting the 40 characters to 32 first would
    // leave just 22 letters after the ten euro signs.
    QTest::newRow("ten euro signs and thirty letters")
        << "" << 0 << euro.repeated(10) + buchstaben.left(30) << buchstaben.left(30) << 30;
    // 60 characters shrink to 40 letters, and the first 32 of them are sixteen times "ab".
    QTest::newRow("euro signs between the letters")
        << "" << 0 << (euro + "ab").repeated(20) << QStringLiteral("ab").repeated(16) << 32;
    QTest::newRow("too long: the first 32") << "" << 0 << buchstaben << buchstaben.left(32) << 32;
    // Two of the 32 places are taken, so 30 of the 35 characters fit. The "B" behind the caret
    // stays, and the caret ends at 1 + 30 = 31.
    QTest::newRow("into the middle: cut where the paste ends")
        << "AB" << 1 << QString(35, QLatin1Char('x')) << "A" + QString(30, QLatin1Char('x')) + "B" << 31;
    QTest::newRow("full field takes nothing") << QString(32, QLatin1Char('z')) << 32 << "q"
                                              << QString(32, QLatin1Char('z')) << 32;
}

void TestSuchdialoge::asciiEinfuegen()
{
    QFETCH(QString, vorher);
    QFETCH(int, cursor);
    QFETCH(QString, einfuegen);
    QFETCH(QString, nachher);
    QFETCH(int, cursorNachher);

    Testumgebung u(false);
    TASCII_Suchfenster d;
    QVERIFY(aktivieren(&d));
    QTest::keyClicks(d.Edit1, vorher);
    d.Edit1->setCursorPosition(cursor);
    QApplication::clipboard()->setText(einfuegen);
    QTest::keySequence(d.Edit1, QKeySequence::Paste);
    QCOMPARE(d.Edit1->text(), nachher);
    QCOMPARE(d.Edit1->cursorPosition(), cursorNachher);
    QStringList soll;
    // The expected cells are built from the expected text: each character's code as two upper case
    // hex digits, so the cells must follow a paste as they follow typing.
    for (const QChar c : nachher)
        soll << QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    QCOMPARE(zellen(d.StringGrid1, int(nachher.size())), soll);
}

void TestSuchdialoge::asciiStart_data()
{
    QTest::addColumn<QString>("suche");
    QTest::addColumn<QString>("ersatz");
    QTest::addColumn<QString>("sucheDanach"); // the search text changed after the replacement
    QTest::addColumn<bool>("ersetzen");
    QTest::addColumn<QList<Antwort>>("antworten");
    QTest::addColumn<bool>("geschlossen");
    QTest::addColumn<QStringList>("suchkette");
    QTest::addColumn<QStringList>("ersatzkette");
    QTest::addColumn<QString>("feld"); // the replacement field afterwards
    QTest::addColumn<bool>("frage");

    const QList<Antwort> keine;
    // The character of code FE. The replacement field shows it for each byte 00 that "Ja" fills
    // in, while the chain gets 00.
    const QString thorn(QChar(0xFE));
    QTest::newRow("search") << "Hallo" << "" << "" << false << keine << true
                            << QStringList{"48", "61", "6C", "6C", "6F"} << QStringList() << "" << false;
    QTest::newRow("search mode ignores the replacement")
        << "ab" << "xy" << "" << false << keine << true << QStringList{"61", "62"} << QStringList() << "xy" << false;
    QTest::newRow("abc by xyz") << "abc" << "xyz" << "" << true << keine << true << QStringList{"61", "62", "63"}
                                << QStringList{"78", "79", "7A"} << "xyz" << false;
    QTest::newRow("abc by X, Ja") << "abc" << "X" << "" << true << QList<Antwort>{Antwort::Ja} << true
                                  << QStringList{"61", "62", "63"} << QStringList{"58", "00", "00"}
                                  << "X" + thorn + thorn << true;
    QTest::newRow("abc by nothing, Ja") << "abc" << "" << "" << true << QList<Antwort>{Antwort::Ja} << true
                                        << QStringList{"61", "62", "63"} << QStringList{"00", "00", "00"}
                                        << thorn + thorn + thorn << true;
    QTest::newRow("abc by X, Nein") << "abc" << "X" << "" << true << QList<Antwort>{Antwort::Nein} << false
                                    << QStringList{"99"} << QStringList{"99"} << "X" << true;
    // "xyz" is typed while the search has three characters, then the search becomes "ab". The
    // field keeps all three, but the chain takes the first two, and no question comes up.
    QTest::newRow("longer replacement gives its first bytes")
        << "abc" << "xyz" << "ab" << true << keine << true << QStringList{"61", "62"} << QStringList{"78", "79"}
        << "xyz" << false;
    // Without a search text since showing, the replacement field still has its first limit of one,
    // so "a" is all that stays of "abc". With nothing to search for, both chains end up empty.
    QTest::newRow("replacement without search text") << "" << "abc" << "" << true << keine << true << QStringList()
                                                     << QStringList() << "a" << false;
    QTest::newRow("nothing entered") << "" << "" << "" << false << keine << true << QStringList() << QStringList()
                                     << "" << false;
    // Typed into the search text, þ is an ordinary byte FE and must not be taken for the filler of
    // code 0.
    QTest::newRow("þ in the text is FE") << "a" + thorn << "" << "" << false << keine << true
                                         << QStringList{"61", "FE"} << QStringList() << "" << false;
}

void TestSuchdialoge::asciiStart()
{
    QFETCH(QString, suche);
    QFETCH(QString, ersatz);
    QFETCH(QString, sucheDanach);
    QFETCH(bool, ersetzen);
    QFETCH(QList<Antwort>, antworten);
    QFETCH(bool, geschlossen);
    QFETCH(QStringList, suchkette);
    QFETCH(QStringList, ersatzkette);
    QFETCH(QString, feld);
    QFETCH(bool, frage);

    Testumgebung u(false);
    TASCII_Suchfenster d;
    d.suchkette = KetteAus({QStringLiteral("99")}, 1);
    d.ersatzkette = KetteAus({QStringLiteral("99")}, 1);
    d.show();
    zeichenTippen(d.Edit1, suche);
    d.RadioGroup1->setItemIndex(1);
    zeichenTippen(d.Edit2, ersatz);
    // An empty sucheDanach means no change. Otherwise the new text replaces the selected old one
    // after the replacement was typed, which is how the replacement can become longer than the
    // search.
    if (!sucheDanach.isEmpty()) {
        d.Edit1->selectAll();
        zeichenTippen(d.Edit1, sucheDanach);
    }
    d.RadioGroup1->setItemIndex(ersetzen ? 1 : 0);
    u.skript().antworten = antworten;

    d.setResult(-1);
    d.BitBtn1->click();
    QCOMPARE(d.isVisible(), !geschlossen);
    if (geschlossen)
        QCOMPARE(d.result(), int(QDialog::Rejected));
    QCOMPARE(eintraege(d.suchkette), suchkette);
    QCOMPARE(eintraege(d.ersatzkette), ersatzkette);
    // Checked in every row: the field changes when "Ja" fills it up, and stays as it was after
    // "Nein" and in search mode.
    QCOMPARE(d.Edit2->text(), feld);
    QCOMPARE(u.skript().texte(QStringLiteral("warnung")), frage ? QStringList{auffuellen} : QStringList());
}

// The ASCII dialog starts empty, in search mode, every time it is shown;
// only its chains carry over.
void TestSuchdialoge::asciiBeimZeigenLeer()
{
    Testumgebung u(false);
    TASCII_Suchfenster d;
    d.show();
    QTest::keyClicks(d.Edit1, QStringLiteral("abc"));
    d.RadioGroup1->setItemIndex(1);
    QTest::keyClicks(d.Edit2, QStringLiteral("xyz"));
    d.BitBtn1->click();
    QVERIFY(!d.isVisible());

    d.show();
    QCOMPARE(d.Edit1->text(), QString());
    QCOMPARE(d.Edit2->text(), QString());
    QCOMPARE(zellen(d.StringGrid1, 1), QStringList{""});
    QCOMPARE(zellen(d.StringGrid2, 1), QStringList{""});
    QCOMPARE(d.RadioGroup1->itemIndex(), 0);
    QVERIFY(!d.Edit2->isVisible() && !d.StringGrid2->isVisible() && !d.Label2->isVisible());
    // The limit after showing is 1, not 0, so an untouched search field does not mean an unlimited
    // replacement.
    QCOMPARE(d.Edit2->grenze(), 1);
    // Emptying the fields on showing must not touch the chains, which still hold the last Start.
    QCOMPARE(eintraege(d.suchkette), QStringList({"61", "62", "63"}));
    QCOMPARE(eintraege(d.ersatzkette), QStringList({"78", "79", "7A"}));
    // The limit of one holds until a search text is typed.
    d.RadioGroup1->setItemIndex(1);
    QTest::keyClicks(d.Edit2, QStringLiteral("uv"));
    QCOMPARE(d.Edit2->text(), QStringLiteral("u"));
}

// --- Both --------------------------------------------------------------

// Tab goes from every cell of a hex row to the next, an empty one too, so
// nothing typed after it is lost; from the last cell it leaves the row.
void TestSuchdialoge::hexTabVonJederZelle()
{
    Testumgebung u(false);
    THex_Suchfenster d;
    QVERIFY(aktivieren(&d));
    d.StringGrid1->setFocus();
    // One editor serves all cells of the row and moves with the current one, so this pointer stays
    // valid while Tab changes the cell.
    QWidget *zelle = d.StringGrid1->editor();
    QCOMPARE(QApplication::focusWidget(), zelle);
    QTest::keyClicks(zelle, QStringLiteral("42"));
    QTest::keyClick(zelle, Qt::Key_Tab);
    QTest::keyClicks(zelle, QStringLiteral("43"));
    QTest::keyClick(zelle, Qt::Key_Tab);
    QTest::keyClick(zelle, Qt::Key_Tab);
    QTest::keyClicks(zelle, QStringLiteral("44"));
    QCOMPARE(QApplication::focusWidget(), zelle);
    // The second and third Tab in a row pass the empty third cell, so 44 lands in the fourth.
    QCOMPARE(zellen(d.StringGrid1, 5), QStringList({"42", "43", "", "44", ""}));
    QCOMPARE(zellen(d.StringGrid3, 4), QStringList({"B", "C", "", "D"}));
    QVERIFY(u.skript().protokoll.isEmpty());

    // Shift+Tab goes back through the empty cell the same way.
    QTest::keyClick(zelle, Qt::Key_Backtab);
    QCOMPARE(d.StringGrid1->spalte(), 2);
    QTest::keyClick(zelle, Qt::Key_Backtab);
    QCOMPARE(d.StringGrid1->spalte(), 1);
    QCOMPARE(QApplication::focusWidget(), zelle);

    // Ctrl+Shift+Tab leaves the row backwards from any cell.
    QTest::keyClick(zelle, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != zelle);
    // Leaving the row does not change its current cell, so the row is entered again where it was
    // left.
    QCOMPARE(d.StringGrid1->spalte(), 1);
    d.StringGrid1->setFocus();

    // From the last cell Tab goes on to the mode.
    d.StringGrid1->setSpalte(Zellenzeile::Hoechstzahl - 1);
    // Tab leaves the row at its last cell because there is no next one; before that it stays
    // inside.
    QTest::keyClick(zelle, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.RadioGroup1->knopf(0));

    // Only the leading filled cells make the chain.
    d.BitBtn1->click();
    // The empty third cell ends the chain, so 44 in the fourth is not part of it.
    QCOMPARE(eintraege(d.suchkette), QStringList({"42", "43"}));
}

// Keyboard alone: the search entry, Ctrl+Tab to the mode, arrow to
// "Ersetzen", Tab to the replacement, Tab on to the buttons; Enter is Start.
// The mouse picks a cell.
void TestSuchdialoge::tastaturUndMaus()
{
    Testumgebung u(false);
    {
        // The block destroys the hex dialog before the ASCII dialog is activated, so the two do
        // not compete for the focus.
        THex_Suchfenster d;
        QVERIFY(aktivieren(&d));
        d.StringGrid1->setFocus();
        QWidget *zelle = d.StringGrid1->editor();
        QCOMPARE(QApplication::focusWidget(), zelle);
        QTest::keyClicks(zelle, QStringLiteral("41"));
        QTest::keyClick(zelle, Qt::Key_Tab);
        QCOMPARE(d.StringGrid1->spalte(), 1);
        QTest::keyClicks(zelle, QStringLiteral("42"));
        QTest::keyClick(zelle, Qt::Key_Tab);
        // The current cell is the empty third one. Plain Tab would go on to the fourth, so the row
        // is left with Ctrl held down.
        QTest::keyClick(zelle, Qt::Key_Tab, Qt::ControlModifier); // leaves the row
        QCOMPARE(QApplication::focusWidget(), d.RadioGroup1->knopf(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(d.RadioGroup1->itemIndex(), 1);
        QVERIFY(d.StringGrid2->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.StringGrid2->editor());
        // The replacement row starts with one cell and grows to two with this entry, because the
        // search has two. Without that the Tab below would leave the row at once.
        QTest::keyClicks(d.StringGrid2->editor(), QStringLiteral("43"));
        QTest::keyClick(d.StringGrid2->editor(), Qt::Key_Tab);
        QTest::keyClicks(d.StringGrid2->editor(), QStringLiteral("44"));
        QTest::keyClick(d.StringGrid2->editor(), Qt::Key_Tab); // last cell: on
        QCOMPARE(QApplication::focusWidget(), d.BitBtn1);
        QTest::keyClick(d.BitBtn1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.BitBtn2);
        QTest::keyClick(d.BitBtn2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.BitBtn3);
        // Shift+Tab back into the replacement row, Left and Right move there.
        QTest::keyClick(d.BitBtn3, Qt::Key_Backtab);
        QTest::keyClick(d.BitBtn2, Qt::Key_Backtab);
        QTest::keyClick(d.BitBtn1, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), d.StringGrid2->editor());
        QTest::keyClick(d.StringGrid2->editor(), Qt::Key_Home);
        // Home first puts the caret at the front of the cell; from there Left goes on to the
        // previous cell. End and Right do the same the other way.
        QTest::keyClick(d.StringGrid2->editor(), Qt::Key_Left);
        QCOMPARE(d.StringGrid2->spalte(), 0);
        QTest::keyClick(d.StringGrid2->editor(), Qt::Key_End);
        QTest::keyClick(d.StringGrid2->editor(), Qt::Key_Right);
        QCOMPARE(d.StringGrid2->spalte(), 1);
        // A click on a cell makes it the current one.
        QTest::mouseClick(d.StringGrid1, Qt::LeftButton, {}, d.StringGrid1->zellRechteck(5).center());
        // The clicked cell is empty and lies behind the entries, so selecting it adds nothing to
        // the chain checked below.
        QCOMPARE(d.StringGrid1->spalte(), 5);
        QCOMPARE(QApplication::focusWidget(), d.StringGrid1->editor());
        // Enter in a cell is Start.
        QTest::keyClick(d.StringGrid1->editor(), Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(eintraege(d.suchkette), QStringList({"41", "42"}));
        QCOMPARE(eintraege(d.ersatzkette), QStringList({"43", "44"}));
    }
    {
        TASCII_Suchfenster d;
        QVERIFY(aktivieren(&d));
        QCOMPARE(QApplication::focusWidget(), d.Edit1);
        QTest::keyClicks(d.Edit1, QStringLiteral("Welt"));
        QTest::keyClick(d.Edit1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.RadioGroup1->knopf(0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.Edit2);
        QTest::keyClicks(d.Edit2, QStringLiteral("Erde"));
        QTest::keyClick(d.Edit2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), d.BitBtn1);
        // Sent to the replacement field itself, with the Enter key of the number pad, which must
        // start the search just as Return does.
        QTest::keyClick(d.Edit2, Qt::Key_Enter);
        QVERIFY(!d.isVisible());
        // "Erde" is as long as "Welt", so Start takes it over without asking about filling up.
        QCOMPARE(eintraege(d.ersatzkette), QStringList({"45", "72", "64", "65"}));
    }
}

// Esc and the button "Abbruch" end a dialog with the abort result and hand
// nothing over; closing through the window frame is no abort and leaves the
// chains of the last Start.
void TestSuchdialoge::abbruchUndRahmen()
{
    Testumgebung u(false);
    THex_Suchfenster h;
    TASCII_Suchfenster a;
    for (QDialog *d : {static_cast<QDialog *>(&h), static_cast<QDialog *>(&a)}) {
        QVERIFY(aktivieren(d));
        QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        // An abort has a result of its own. Start and closing by the frame both end with Rejected,
        // so a caller must compare with SuchAbbruch and not with Rejected to recognise an abort.
        QCOMPARE(d->result(), SuchAbbruch);
        QVERIFY(aktivieren(d));
        (d == &h ? h.BitBtn2 : a.BitBtn2)->click();
        QCOMPARE(d->result(), SuchAbbruch);
        QVERIFY(aktivieren(d));
        d->close();
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }
    // No Start took place in this test, so both chains must still be empty after all three ways
    // out.
    QCOMPARE(h.suchkette.kettenlaenge, 0);
    QCOMPARE(a.suchkette.kettenlaenge, 0);
    QCOMPARE(h.BitBtn2->text(), QStringLiteral("Abbruch"));
    QCOMPARE(a.BitBtn1->text(), QStringLiteral("Start"));
}

void TestSuchdialoge::hilfe_data()
{
    QTest::addColumn<bool>("hex");
    QTest::addColumn<bool>("taste");
    QTest::addColumn<QString>("thema");
    QTest::newRow("hex, button") << true << false << "Suchen und Ersetzen (Hexadezimal)";
    QTest::newRow("hex, F1") << true << true << "Suchen und Ersetzen (Hexadezimal)";
    QTest::newRow("ASCII, button") << false << false << "Suchen und Ersetzen (ASCII)";
    QTest::newRow("ASCII, F1") << false << true << "Suchen und Ersetzen (ASCII)";
}

void TestSuchdialoge::hilfe()
{
    QFETCH(bool, hex);
    QFETCH(bool, taste);
    QFETCH(QString, thema);

    Testumgebung u(false);
    THex_Suchfenster h;
    TASCII_Suchfenster a;
    QDialog *d = hex ? static_cast<QDialog *>(&h) : static_cast<QDialog *>(&a);
    QPushButton *knopf = hex ? h.BitBtn3 : a.BitBtn3;
    QVERIFY(aktivieren(d));
    // F1 goes to the widget that has the focus, as a real key press would, and must open the
    // dialog's help from there.
    if (taste)
        QTest::keyClick(d->focusWidget(), Qt::Key_F1);
    else
        knopf->click();
    QCOMPARE(knopf->text(), QStringLiteral("&Hilfe"));
    // Exactly one entry is expected, so a help call that is triggered twice fails as well.
    QCOMPARE(u.skript().texte(QStringLiteral("hilfe")), QStringList{thema});
    QVERIFY(d->isVisible());
}

// The monospaced font is there, and the captions and the two digits of a
// cell fit their room.
void TestSuchdialoge::schriftUndPlatz()
{
    Testumgebung u(false);
    // QFontInfo describes the font that is really used. Asking the QFont would give back the
    // request, even if a proportional font had replaced it.
    QVERIFY(QFontInfo(suchSchrift()).fixedPitch());
    THex_Suchfenster h;
    TASCII_Suchfenster a;
    QCOMPARE(h.size(), QSize(741, 167));
    QCOMPARE(a.size(), QSize(694, 166));
    QCOMPARE(h.windowTitle(), QStringLiteral("Suchen und Ersetzen (Hex)"));
    QCOMPARE(a.windowTitle(), QStringLiteral("Suchen und Ersetzen (ASCII)"));
    const QFontMetrics m(suchSchrift());
    // "W" stands for the widest character. Two of them plus two pixels must fit the 17 pixels of a
    // hex cell, and one plus two the 10 of a character cell.
    QVERIFY(m.horizontalAdvance(QStringLiteral("WW")) + 2 <= 17);
    QVERIFY(m.horizontalAdvance(QStringLiteral("W")) + 2 <= 10);
    // Labels end before the control to their right.
    QVERIFY(h.Label1->geometry().right() < h.StringGrid1->x());
    QVERIFY(h.Label2->geometry().right() < h.StringGrid2->x());
    QVERIFY(a.Label1->geometry().right() < a.Edit1->x());
    QVERIFY(a.Label2->geometry().right() < a.Edit2->x());
    // A size hint wider than the button means a caption that is cut off; the caption is printed on
    // failure to tell which button it was.
    for (QPushButton *k : {h.BitBtn1, h.BitBtn2, h.BitBtn3, a.BitBtn1, a.BitBtn2, a.BitBtn3})
        QVERIFY2(k->sizeHint().width() <= k->width(), qPrintable(k->text()));
    h.show();
    a.show();
    for (Radiogruppe *g : {h.RadioGroup1, a.RadioGroup1}) {
        QVERIFY(g->knopf(1)->geometry().right() < g->width());
        // Indicator, spacing and caption fit the button.
        QRadioButton *k = g->knopf(1);
        // Adds up what the current style needs, so the check follows the platform's indicator size
        // and spacing instead of assuming fixed values.
        const int noetig = k->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, k)
                           + k->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, k)
                           + k->fontMetrics().horizontalAdvance(k->text());
        QVERIFY(noetig <= k->width());
    }
}

// Creates the application object that the widgets need before any test builds a dialog, then runs
// the slots in the order of their declaration.
QTEST_MAIN(TestSuchdialoge)
#include "tst_suchdialoge.moc"
