// Searching and replacing in a document window as a user does it: the keys
// F6, F7 and F8, the dialogs, the hit selection, the replacement question,
// saving the result, and what each window keeps.
#include "basis/fensterliste.h"
#include "editor/geaendert.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "search/ascii_suchfenster.h"
#include "search/hex_suchfenster.h"
#include "search/suchfelder.h"
#include "testhilfe.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString nichtGefunden = QStringLiteral("Suchkette nicht gefunden");
const QString ersetzenFrage = QStringLiteral("Zeichenkette ersetzen?");

// Presses a key in the document window, as on the keyboard.
void taste(THauptfenster *d, Qt::Key k)
{
    TMDIForm1 *rahmen = fenster().MDIForm1;
    rahmen->activateWindow();
    (void)QTest::qWaitForWindowActive(rahmen);
    d->StringGrid1->setFocus();
    QTest::keyClick(d->StringGrid1, k);
}

// Acts in a search dialog as soon as it is shown. Whatever the action
// leaves open is ended with "Abbruch", so a failing test never hangs.
template <class Dialog>
void imDialog(Dialog *dialog, std::function<void(Dialog *)> aktion)
{
    auto *uhr = new QTimer;
    uhr->setInterval(0);
    QObject::connect(uhr, &QTimer::timeout, [uhr, dialog, aktion] {
        if (!dialog->isVisible())
            return;
        uhr->stop();
        uhr->deleteLater();
        aktion(dialog);
        if (dialog->isVisible())
            dialog->done(SuchAbbruch);
    });
    uhr->start();
}

// The ASCII dialog: search text, optional replacement, then Enter.
void asciiSuche(const QString &suche, const QString &ersatz = QString())
{
    imDialog<TASCII_Suchfenster>(fenster().ASCII_Suchfenster, [suche, ersatz](TASCII_Suchfenster *a) {
        QTest::keyClicks(a->Edit1, suche);
        if (!ersatz.isNull()) {
            a->RadioGroup1->setItemIndex(1);
            QTest::keyClicks(a->Edit2, ersatz);
        }
        QTest::keyClick(a->Edit1, Qt::Key_Return);
    });
}

// The hex dialog: bytes typed cell by cell, then Start.
void hexSuche(const QStringList &suche, const QStringList &ersatz = QStringList(), bool ersetzen = false)
{
    imDialog<THex_Suchfenster>(fenster().Hex_Suchfenster, [=](THex_Suchfenster *h) {
        for (int i = 0; i < 32; ++i)
            h->StringGrid1->setZelle(i, QString());
        for (int i = 0; i < suche.size(); ++i) {
            h->StringGrid1->setSpalte(i);
            QTest::keyClicks(h->StringGrid1->editor(), suche[i]);
        }
        h->RadioGroup1->setItemIndex(ersetzen ? 1 : 0);
        for (int i = 0; i < ersatz.size(); ++i) {
            h->StringGrid2->setSpalte(i);
            h->StringGrid2->editor()->selectAll();
            QTest::keyClicks(h->StringGrid2->editor(), ersatz[i]);
        }
        h->BitBtn1->click();
    });
}

// Makes a document window the active one in the frame.
void aktivieren(THauptfenster *d)
{
    fenster().MDIForm1->ClientArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(d->parentWidget()));
}

Auswahl auswahl(int links, int zeile, int rechts)
{
    return {links, zeile, rechts, zeile};
}

QByteArray dokument(const THauptfenster *d)
{
    return d->speicher.bytes(0, d->speicher.zellen());
}

} // namespace

class TestSuchen : public QObject
{
    Q_OBJECT
private slots:
    void halloWelt();
    void trefferZeileObenInBeidenGittern();
    void hexDialog();
    void fortsetzen();
    void neinLaesstUnveraendert();
    void leereKetteUndLeeresDokument();
    void rahmenWiederholtLetztenStart();
    void jedesFensterSeineKetten();
    void trefferInSpalte32();
    void einstelligerErsatz();
};

// "Hallo Welt": F6, Welt, Enter selects the hit; again with Erde as
// replacement, Ja replaces, F3 saves exactly those bytes; F8 finds no more.
void TestSuchen::halloWelt()
{
    Testumgebung u;
    const QString pfad = u.datei(QStringLiteral("hallo.txt"), "Hallo Welt");
    THauptfenster *d = u.laden(pfad);
    QVERIFY(d);
    u.skript().protokoll.clear();

    asciiSuche(QStringLiteral("Welt"));
    taste(d, Qt::Key_F6);
    QCOMPARE(d->StringGrid1->auswahl(), auswahl(7, 1, 8));
    QCOMPARE(d->StringGrid1->spalte(), 8);
    QCOMPARE(d->StringGrid2->auswahl(), auswahl(6, 1, 6));
    QCOMPARE(d->StringGrid1->obersteZeile(), 1);
    QCOMPARE(d->gr, 1);
    QCOMPARE(d->gc, 7);
    QVERIFY(u.skript().protokoll.isEmpty());
    QVERIFY(!d->Speichern1->isEnabled());

    asciiSuche(QStringLiteral("Welt"), QStringLiteral("Erde"));
    u.skript().antworten = {Antwort::Ja};
    taste(d, Qt::Key_F6);
    QCOMPARE(u.skript().texte(QStringLiteral("bestaetigen")), QStringList{ersetzenFrage});
    QCOMPARE(dokument(d), QByteArray("Hallo Erde"));
    QCOMPARE(d->speicher.asciiText(6, 1), QStringLiteral("E"));
    QCOMPARE(d->StringGrid1->auswahl(), auswahl(7, 1, 8));
    QVERIFY(d->Speichern1->isEnabled());
    QVERIFY(d->ToolButton4->isEnabled());

    u.skript().protokoll.clear();
    u.skript().antworten = {Antwort::Ja};
    taste(d, Qt::Key_F3);
    QCOMPARE(u.skript().texte(QStringLiteral("warnung")).size(), 1);
    QCOMPARE(Testumgebung::lesen(pfad), QByteArray("Hallo Erde"));

    // F8: no further "Welt".
    u.skript().protokoll.clear();
    taste(d, Qt::Key_F8);
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList{nichtGefunden});
    QVERIFY(u.skript().texte(QStringLiteral("bestaetigen")).isEmpty());
    // The tool button is the same command.
    asciiSuche(QStringLiteral("Erde"));
    d->ToolButton9->trigger();
    QCOMPARE(d->gc, 7);
}

// After a hit the hit row is the top row of both grids; after "not found"
// the row of the last position stored, as far as the grids can scroll.
void TestSuchen::trefferZeileObenInBeidenGittern()
{
    Testumgebung u;
    QByteArray bytes(32 * 300, 'x');
    bytes.replace(32 * 150 + 30, 4, "Welt"); // across the end of row 151
    THauptfenster *d = u.laden(u.datei(QStringLiteral("lang.txt"), bytes));
    QVERIFY(d);
    u.skript().protokoll.clear();
    asciiSuche(QStringLiteral("Welt"));
    taste(d, Qt::Key_F6);
    QCOMPARE(d->gr, 151);
    QCOMPARE(d->gc, 31);
    QCOMPARE(d->StringGrid1->obersteZeile(), 151);
    QCOMPARE(d->StringGrid2->obersteZeile(), 151);

    taste(d, Qt::Key_F8);
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList{nichtGefunden});
    // Stored: where the window of four cells first reached the last cell.
    QCOMPARE(d->gr, 301);
    QCOMPARE(d->gc, 29);
    const int unten = d->StringGrid1->verticalScrollBar()->maximum() + 1;
    QVERIFY(unten > 151);
    QCOMPARE(d->StringGrid1->obersteZeile(), unten);
    QCOMPARE(d->StringGrid2->obersteZeile(), unten);
}

// F7: bytes typed in hex, 4 and 1 show 41 and "A"; a wrong character is
// refused; the replacement is filled with 00 after Ja.
void TestSuchen::hexDialog()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("abc.bin"), "xxABCx"));
    QVERIFY(d);
    u.skript().protokoll.clear();
    QString zelle, zeichen;
    imDialog<THex_Suchfenster>(fenster().Hex_Suchfenster, [&](THex_Suchfenster *h) {
        QTest::keyClicks(h->StringGrid1->editor(), QStringLiteral("4"));
        QTest::keyClicks(h->StringGrid1->editor(), QStringLiteral("1"));
        zelle = h->StringGrid1->zelle(0);
        zeichen = h->StringGrid3->zelle(0);
        QTest::keyClick(h->StringGrid1->editor(), Qt::Key_Tab);
        QTest::keyClicks(h->StringGrid1->editor(), QStringLiteral("x"));
        QTest::keyClicks(h->StringGrid1->editor(), QStringLiteral("42"));
        QTest::keyClick(h->StringGrid1->editor(), Qt::Key_Tab);
        QTest::keyClicks(h->StringGrid1->editor(), QStringLiteral("43"));
        h->RadioGroup1->setItemIndex(1);
        QTest::keyClicks(h->StringGrid2->editor(), QStringLiteral("61"));
        u.skript().antworten = {Antwort::Ja, Antwort::Ja};
        QTest::keyClick(h->StringGrid1->editor(), Qt::Key_Return);
    });
    taste(d, Qt::Key_F7);
    QCOMPARE(zelle, QStringLiteral("41"));
    QCOMPARE(zeichen, QStringLiteral("A"));
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")),
             QStringList{QStringLiteral("False Eingabe - nur Ziffern von 0 bis 9 bzw. A,B,C,D,E,F eingegaben!")});
    QCOMPARE(u.skript().texte(QStringLiteral("warnung")),
             QStringList{QStringLiteral("Ersatzwort ist kürzer als Suchwort!\rZeichenkette mit ASCII-Code \"0\" "
                                        "auffüllen?")});
    QCOMPARE(d->gc, 3);
    QCOMPARE(dokument(d), QByteArray("xxa\0\0x", 6));
    QCOMPARE(d->speicher.asciiText(3, 1), QString(QChar(0)));
    QVERIFY(geaendert());
}

// AA AA AA with AA AA: F8 finds the overlapping second hit, then nothing,
// and at once nothing again. A replacement is asked for at every hit.
void TestSuchen::fortsetzen()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("aa.bin"), "\xAA\xAA\xAA"));
    QVERIFY(d);
    u.skript().protokoll.clear();
    // F8 before any search has empty chains, which find nothing.
    const Auswahl vorher = d->StringGrid1->auswahl();
    taste(d, Qt::Key_F8);
    QCOMPARE(d->StringGrid1->auswahl(), vorher);
    QCOMPARE(d->gr, 0);
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList{nichtGefunden});
    u.skript().protokoll.clear();

    hexSuche({"AA", "AA"});
    taste(d, Qt::Key_F7);
    QCOMPARE(d->gc, 1);
    taste(d, Qt::Key_F8);
    QCOMPARE(d->gc, 2);
    QCOMPARE(d->StringGrid1->auswahl(), auswahl(2, 1, 3));
    QVERIFY(u.skript().protokoll.isEmpty());
    taste(d, Qt::Key_F8);
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList{nichtGefunden});
    QCOMPARE(d->gr, 1);
    QCOMPARE(d->gc, 31);
    taste(d, Qt::Key_F8);
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList({nichtGefunden, nichtGefunden}));

    // With a replacement, F8 asks at every hit; the bytes just written are
    // examined again from their second byte on.
    u.skript().protokoll.clear();
    hexSuche({"AA"}, {"AB"}, true);
    u.skript().antworten = {Antwort::Nein, Antwort::Ja, Antwort::Ja};
    taste(d, Qt::Key_F7);
    taste(d, Qt::Key_F8);
    taste(d, Qt::Key_F8);
    taste(d, Qt::Key_F8);
    QCOMPARE(u.skript().texte(QStringLiteral("bestaetigen")), QStringList(3, ersetzenFrage));
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList{nichtGefunden});
    QCOMPARE(dokument(d), QByteArray("\xAA\xAB\xAB"));
}

// "Nein" leaves the document unchanged and unmarked; F8 goes on after the
// hit and asks again.
void TestSuchen::neinLaesstUnveraendert()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("ab.bin"), "abab"));
    QVERIFY(d);
    u.skript().protokoll.clear();
    asciiSuche(QStringLiteral("ab"), QStringLiteral("xy"));
    u.skript().antworten = {Antwort::Nein};
    taste(d, Qt::Key_F6);
    QCOMPARE(dokument(d), QByteArray("abab"));
    QVERIFY(!geaendert());
    QVERIFY(!d->Speichern1->isEnabled());
    u.skript().antworten = {Antwort::Nein};
    taste(d, Qt::Key_F8);
    QCOMPARE(d->gc, 3);
    QCOMPARE(u.skript().texte(QStringLiteral("bestaetigen")), QStringList(2, ersetzenFrage));
    QVERIFY(!geaendert());
    // Closing the window then asks nothing.
    u.skript().protokoll.clear();
    d->ToolButton1Click();
    QVERIFY(u.skript().texte(QStringLiteral("warnung")).isEmpty());
}

void TestSuchen::leereKetteUndLeeresDokument()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("b.bin"), "0123456789"));
    QVERIFY(d);
    u.skript().protokoll.clear();
    d->StringGrid1->setAuswahl({5, 1, 6, 1});
    // Start with nothing entered, in either dialog: an empty chain finds
    // nothing; the selection and the position stay.
    asciiSuche(QString());
    taste(d, Qt::Key_F6);
    hexSuche({});
    taste(d, Qt::Key_F7);
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList(2, nichtGefunden));
    QCOMPARE(d->StringGrid1->auswahl(), auswahl(5, 1, 6));
    QCOMPARE(d->gr, 0);
    QCOMPARE(d->gc, 0);

    THauptfenster *leer = u.neu();
    QVERIFY(leer);
    u.skript().protokoll.clear();
    asciiSuche(QStringLiteral("a"));
    taste(leer, Qt::Key_F6);
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList{nichtGefunden});
    QCOMPARE(leer->gr, 1);
    QCOMPARE(leer->gc, 32);
}

// Closing a dialog through its window frame searches again with the chains
// of its last Start; "Abbruch" does nothing at all.
void TestSuchen::rahmenWiederholtLetztenStart()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("c.bin"), "--AB--AB--"));
    QVERIFY(d);
    u.skript().protokoll.clear();
    // Never started: empty chains, which find nothing.
    imDialog<TASCII_Suchfenster>(fenster().ASCII_Suchfenster, [](TASCII_Suchfenster *a) {
        QTest::keyClicks(a->Edit1, QStringLiteral("B-"));
        a->close();
    });
    taste(d, Qt::Key_F6);
    QCOMPARE(d->gc, 0);
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList{nichtGefunden});
    u.skript().protokoll.clear();

    asciiSuche(QStringLiteral("AB"));
    taste(d, Qt::Key_F6);
    QCOMPARE(d->gc, 3);
    taste(d, Qt::Key_F8);
    QCOMPARE(d->gc, 7);
    // Typed but not started, closed by the frame: "AB" again from the start.
    imDialog<TASCII_Suchfenster>(fenster().ASCII_Suchfenster, [](TASCII_Suchfenster *a) {
        QTest::keyClicks(a->Edit1, QStringLiteral("B-"));
        a->close();
    });
    taste(d, Qt::Key_F6);
    QCOMPARE(d->gc, 3);

    // Abbruch and Esc: no search, chains and selection stay.
    taste(d, Qt::Key_F8);
    QCOMPARE(d->gc, 7);
    imDialog<TASCII_Suchfenster>(fenster().ASCII_Suchfenster, [](TASCII_Suchfenster *a) {
        QTest::keyClicks(a->Edit1, QStringLiteral("--"));
        a->BitBtn2->click();
    });
    taste(d, Qt::Key_F6);
    imDialog<THex_Suchfenster>(fenster().Hex_Suchfenster, [](THex_Suchfenster *h) {
        QTest::keyClicks(h->StringGrid1->editor(), QStringLiteral("2D"));
        QTest::keyClick(h->StringGrid1->editor(), Qt::Key_Escape);
    });
    taste(d, Qt::Key_F7);
    QCOMPARE(d->gc, 7);
    QCOMPARE(d->StringGrid1->auswahl(), auswahl(7, 1, 8));
    QCOMPARE(d->suchkette.kettenlaenge, 2);
    QCOMPARE(d->suchkette.eintrag[0], QStringLiteral("41"));
    QVERIFY(u.skript().protokoll.isEmpty());

    // The hex dialog closed by the frame repeats its own last Start.
    hexSuche({"2D", "41"});
    taste(d, Qt::Key_F7);
    QCOMPARE(d->gc, 2);
    imDialog<THex_Suchfenster>(fenster().Hex_Suchfenster, [](THex_Suchfenster *h) { h->close(); });
    taste(d, Qt::Key_F7);
    QCOMPARE(d->gc, 2);
    QCOMPARE(d->suchkette.eintrag[1], QStringLiteral("41"));
}

// Each window keeps its own chains and position: F8 in the first window
// goes on with its chains after the dialog served the second one.
void TestSuchen::jedesFensterSeineKetten()
{
    Testumgebung u;
    THauptfenster *a = u.laden(u.datei(QStringLiteral("a.bin"), "a1a2a3"));
    THauptfenster *b = u.laden(u.datei(QStringLiteral("b.bin"), "b1b2b3"));
    QVERIFY(a && b);
    u.skript().protokoll.clear();
    aktivieren(a);
    asciiSuche(QStringLiteral("a"), QStringLiteral("A"));
    u.skript().antworten = {Antwort::Ja};
    taste(a, Qt::Key_F6);
    aktivieren(b);
    asciiSuche(QStringLiteral("2"));
    taste(b, Qt::Key_F6);
    QCOMPARE(b->gc, 4);

    aktivieren(a);
    u.skript().antworten = {Antwort::Ja};
    taste(a, Qt::Key_F8);
    QCOMPARE(a->gc, 3);
    QCOMPARE(dokument(a), QByteArray("A1A2a3"));
    QCOMPARE(dokument(b), QByteArray("b1b2b3"));
    aktivieren(b);
    taste(b, Qt::Key_F8);
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList{nichtGefunden});
    QCOMPARE(u.skript().texte(QStringLiteral("bestaetigen")).size(), 2);
}

// A hit in column 32 selects that cell (the row ends there); F8 goes on in
// column 1 of the next row.
void TestSuchen::trefferInSpalte32()
{
    Testumgebung u;
    QByteArray bytes(70, '.');
    bytes[31] = 'Q';
    bytes[32] = 'Q';
    THauptfenster *d = u.laden(u.datei(QStringLiteral("q.bin"), bytes));
    QVERIFY(d);
    u.skript().protokoll.clear();
    asciiSuche(QStringLiteral("Q"));
    taste(d, Qt::Key_F6);
    QCOMPARE(d->StringGrid1->auswahl(), auswahl(32, 1, 32));
    QCOMPARE(d->StringGrid2->auswahl(), auswahl(31, 1, 31));
    taste(d, Qt::Key_F8);
    QCOMPARE(d->gr, 2);
    QCOMPARE(d->gc, 1);
    QCOMPARE(d->StringGrid1->auswahl(), auswahl(1, 2, 2));
}

// A replacement entry of one digit goes into its cell as it is; its
// character is the digit's byte; saving writes that byte.
void TestSuchen::einstelligerErsatz()
{
    Testumgebung u;
    const QString pfad = u.datei(QStringLiteral("e.bin"), "\x10\x20");
    THauptfenster *d = u.laden(pfad);
    QVERIFY(d);
    u.skript().protokoll.clear();
    hexSuche({"20"}, {"7"}, true);
    u.skript().antworten = {Antwort::Ja};
    taste(d, Qt::Key_F7);
    QCOMPARE(d->speicher.hexText(2, 1), QStringLiteral("7"));
    QCOMPARE(d->speicher.asciiText(1, 1), QString(QChar(7)));
    // A search for "7" now finds that cell, and "07" does not.
    hexSuche({"7"});
    taste(d, Qt::Key_F7);
    QCOMPARE(d->gc, 2);
    hexSuche({"07"});
    taste(d, Qt::Key_F7);
    QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList{nichtGefunden});
    u.skript().antworten = {Antwort::Ja};
    taste(d, Qt::Key_F3);
    QCOMPARE(Testumgebung::lesen(pfad), QByteArray("\x10\x07"));
}

QTEST_MAIN(TestSuchen)
#include "tst_suchen.moc"
