/*
 * These tests drive a document's hex grid with simulated keys and compare what the cell storage,
 * the recorded messages and the changed flag hold afterwards. bereit() supplies a document in edit
 * mode with the focus on the grid, and tippen() and taste() send the keys. Hex cells are addressed
 * by column and row: column 0 shows the address, columns 1 to 32 hold the bytes, and the data
 * starts in row 1. A Testumgebung has to exist before a document is made, since it creates or
 * loads the document and records the messages.
 */
#include "basis/fensterliste.h"
#include "editor/geaendert.h"
#include "editor/hauptfenster.h"
#include "dokument/hexcodec.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "testhilfe.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

namespace {

// Compared in full with the recorded messages, so a change of wording in the program has to be
// repeated here.
const QString falscheEingabe = QStringLiteral("False Eingabe - nur Ziffern von 0 bis 9 bzw. A,B,C,D,E,F eingegaben!");

// Sends keys the way a user types them: to the open cell editor, or to the
// grid while none is open.
void tippen(THauptfenster *d, const QString &zeichen)
{
    // The target is looked up again for each character, because a key can open the editor: of "4f"
    // the 4 goes to the grid and the f to the editor that the 4 opened.
    for (QChar z : zeichen) {
        QWidget *ziel = d->StringGrid1->editorOffen() ? static_cast<QWidget *>(d->StringGrid1->editor())
                                                      : static_cast<QWidget *>(d->StringGrid1);
        // Backspace is sent by its key code. The other characters pass through toLatin1(), which
        // gives 0 for anything outside Latin-1, so the strings must stay within that range.
        if (z == QChar(8))
            QTest::keyClick(ziel, Qt::Key_Backspace);
        else
            QTest::keyClick(ziel, z.toLatin1());
    }
}

// For keys named by code, such as Right, Tab or End. The target is chosen by the same rule as in
// tippen().
void taste(THauptfenster *d, Qt::Key k)
{
    QWidget *ziel = d->StringGrid1->editorOffen() ? static_cast<QWidget *>(d->StringGrid1->editor())
                                                  : static_cast<QWidget *>(d->StringGrid1);
    QTest::keyClick(ziel, k);
}

// A loaded document in edit mode with the focus on the hex grid.
THauptfenster *bereit(Testumgebung &u, const QByteArray &inhalt)
{
    // A null array asks for a new document. An empty but non-null array would take the other
    // branch and load a file of zero bytes.
    THauptfenster *d = inhalt.isNull() ? u.neu() : u.laden(u.datei(QStringLiteral("d.bin"), inhalt));
    if (!d)
        return nullptr;
    // Keyboard focus takes effect only in an active window, so activation has to come before
    // setFocus(). If the window does not become active in time, the caller gets nullptr.
    fenster().MDIForm1->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster().MDIForm1))
        return nullptr;
    // trigger() toggles. It turns edit mode on here because a new or freshly loaded document
    // starts with it off.
    d->Editmodus1->trigger();
    d->StringGrid1->setFocus();
    return d;
}

} // namespace

class TestBearbeiten : public QObject
{
    Q_OBJECT
private slots:
    void editmodus()
    {
        Testumgebung u;
        THauptfenster *d = u.neu();
        QVERIFY(!d->StringGrid1->modell()->istBearbeitbar());
        // The mode is switched on by the tool button and off by the menu action, which shows that
        // both work on one state. Range selection in StringGrid2 is available just while the mode
        // is off.
        d->ToolButton14->trigger();
        QVERIFY(d->Editmodus1->isChecked());
        QVERIFY(d->StringGrid1->modell()->istBearbeitbar());
        QVERIFY(!d->StringGrid2->bereichsauswahl());
        d->Editmodus1->trigger();
        QVERIFY(!d->Editmodus1->isChecked());
        QVERIFY(!d->StringGrid1->modell()->istBearbeitbar());
        QVERIFY(d->StringGrid2->bereichsauswahl());
    }

    // Keys typed on a cell and what the cells, the message box and the
    // changed flag show afterwards. "\b" is Backspace, "|" moves to the next
    // cell, "^" presses End in the editor.
    void eingaben_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("ascii");
        QTest::addColumn<bool>("meldung");
        QTest::addColumn<bool>("geaendert");
        QTest::newRow("4 then f over 41") << QByteArray("AAA") << 1 << "4f" << "4F" << "O" << false << true;
        QTest::newRow("one digit keeps the old character") << QByteArray("AAA") << 1 << "4" << "4" << "A" << false
                                                           << true;
        // A refusal on the first key leaves the changed flag alone. In the next row the 4 was
        // already accepted, so the flag stays set although the x brings back 41, the text from
        // before the 4.
        QTest::newRow("G refused") << QByteArray("AAA") << 1 << "G" << "41" << "A" << true << false;
        QTest::newRow("second character refused") << QByteArray("AAA") << 1 << "4x" << "41" << "A" << true << true;
        QTest::newRow("third character cut") << QByteArray("AAA") << 1 << "4F^7" << "4F" << "O" << false << true;
        QTest::newRow("back and again") << QByteArray("AAA") << 1 << "4F\b\b41" << "41" << "A" << false << true;
        QTest::newRow("deleted cell") << QByteArray("AAA") << 2 << "\b" << "" << "" << false << true;
        // Padding happens when the cell is left: 7 becomes 07 and the character follows. Without
        // leaving, as in the row with the single 4, the old character A remains.
        QTest::newRow("7 padded when left") << QByteArray("AAA") << 1 << "7|" << "07" << QString(QChar(7)) << false
                                            << true;
        // AAA fills columns 1 to 3, so column 4 is the one place where the document can grow.
        // Column 5 would leave a gap: the entry disappears without a message, yet the flag is set.
        QTest::newRow("right after the last byte") << QByteArray("AAA") << 4 << "42" << "42" << "B" << false << true;
        QTest::newRow("two after the last byte") << QByteArray("AAA") << 5 << "42" << "" << "" << false << true;
        QTest::newRow("new document, first cell") << QByteArray() << 1 << "41" << "41" << "A" << false << true;
        QTest::newRow("lower case") << QByteArray("AAA") << 1 << "ab" << "AB" << QString(QChar(0xAB)) << false
                                    << true;
    }
    void eingaben()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, spalte);
        QFETCH(QString, tasten);
        QFETCH(QString, hex);
        QFETCH(QString, ascii);
        QFETCH(bool, meldung);
        QFETCH(bool, geaendert);
        Testumgebung u;
        THauptfenster *d = bereit(u, inhalt);
        QVERIFY(d);
        d->StringGrid1->setAktuelleZelle(spalte, 1);
        for (QChar z : tasten) {
            if (z == QLatin1Char('|'))
                taste(d, Qt::Key_Right);
            else if (z == QLatin1Char('^'))
                taste(d, Qt::Key_End);
            else
                tippen(d, QString(z));
        }
        QCOMPARE(d->speicher.hexText(spalte, 1), hex);
        // The character grid has no address column, so its columns run one behind: hex column 1
        // belongs to character column 0.
        QCOMPARE(d->speicher.asciiText(spalte - 1, 1), ascii);
        QCOMPARE(u.skript().texte("fehler"), meldung ? QStringList{falscheEingabe} : QStringList());
        // The scope operator is needed because the fetched local variable of the same name hides
        // the function.
        QCOMPARE(::geaendert(), geaendert);
        QCOMPARE(d->Speichern1->isEnabled(), geaendert);
    }

    // Text inserted in one piece reaches the editor without key events, so the check must also
    // work on a whole text. The valid 1 in "1g" is not kept either.
    void eingefuegterText()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray("AAA"));
        d->StringGrid1->setAktuelleZelle(2, 1);
        taste(d, Qt::Key_Return);
        QVERIFY(d->StringGrid1->editorOffen());
        d->StringGrid1->editor()->insert(QStringLiteral("1g"));
        QCOMPARE(u.skript().texte("fehler"), QStringList{falscheEingabe});
        QCOMPARE(d->speicher.hexText(2, 1), QStringLiteral("41"));
        // The editor shows the restored text again.
        QCOMPARE(d->StringGrid1->editor()->text(), QStringLiteral("41"));
        QCOMPARE(d->alterwert, QStringLiteral("41"));
    }

    // Emptying cell 3 of 41 42 43 44 45 ends the document after two bytes. Column 4 still shows
    // 44, but lies behind the end, and the next free place is column 3.
    void geloeschteZelleBeendetDasDokument()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray("ABCDE"));
        d->StringGrid1->setAktuelleZelle(3, 1);
        tippen(d, QStringLiteral("\b"));
        taste(d, Qt::Key_Right);
        QCOMPARE(d->speicher.dokumentEnde(), qint64(2));
        QCOMPARE(d->speicher.hexText(4, 1), QStringLiteral("44"));
        // The cell after an emptied one cannot be filled.
        tippen(d, QStringLiteral("55"));
        QCOMPARE(d->speicher.hexText(4, 1), QString());
    }

    // 63 bytes fill row 1 and 31 cells of row 2. The byte in column 32 makes 64, so an empty row 3
    // with address 0x40 must appear; the row count includes row 0.
    void letzteSpalteHaengtZeileAn()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, zaehlbytes(63));
        QCOMPARE(d->speicher.zeilenzahl(), 3);
        d->StringGrid1->setAktuelleZelle(32, 2);
        tippen(d, QStringLiteral("FF"));
        QCOMPARE(d->speicher.zeilenzahl(), 4);
        QCOMPARE(d->felderzahl(), 64);
        QCOMPARE(d->StringGrid1->zelle(0, 3), QStringLiteral("0000x0040"));
        QCOMPARE(d->StringGrid1->zelle(1, 3), QString());
        // Typing goes on in the new row.
        taste(d, Qt::Key_Right);
        QCOMPARE(d->StringGrid1->spalte(), 32); // no column beyond 32
        taste(d, Qt::Key_Tab);
        QCOMPARE(d->StringGrid1->zeile(), 3);
        tippen(d, QStringLiteral("01"));
        QCOMPARE(d->speicher.dokumentEnde(), qint64(65));
    }

    // Switching the mode off lets the open cell be finished: 4 and then 2 give 42. Once that cell
    // is left, a key no longer opens an editor.
    void editmodusAusBeiOffenemEditor()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray("AAA"));
        d->StringGrid1->setAktuelleZelle(1, 1);
        tippen(d, QStringLiteral("4"));
        QVERIFY(d->StringGrid1->editorOffen());
        d->Editmodus1->trigger();
        QVERIFY(d->StringGrid1->editorOffen());
        tippen(d, QStringLiteral("2"));
        QCOMPARE(d->speicher.hexText(1, 1), QStringLiteral("42"));
        taste(d, Qt::Key_Right);
        QVERIFY(!d->StringGrid1->editorOffen());
        tippen(d, QStringLiteral("5"));
        QVERIFY(!d->StringGrid1->editorOffen());
        QCOMPARE(d->speicher.hexText(2, 1), QStringLiteral("41"));
    }

    // Losing the focus must complete a single digit just as a cursor key does: 9 becomes 09 and
    // the editor closes.
    void verlassenPerFokus()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray("AAA"));
        d->StringGrid1->setAktuelleZelle(2, 1);
        tippen(d, QStringLiteral("9"));
        d->StringGrid2->setFocus();
        QCOMPARE(d->speicher.hexText(2, 1), QStringLiteral("09"));
        QCOMPARE(d->speicher.asciiText(1, 1), QString(QChar(9)));
        QVERIFY(!d->StringGrid1->editorOffen());
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestBearbeiten)
#include "tst_bearbeiten.moc"
