#include "basis/fensterliste.h"
#include "basis/hilfefenster.h"
#include "dokument/hexcodec.h"
#include "dokument/zelleneingabe.h"
#include "dokument/zellenspeicher.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "inspektor/dateninspektor.h"
#include "rahmen/rahmenfenster.h"
#include "search/dezhex.h"
#include "testhilfe.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

const QString nichts = QStringLiteral("–");

TDateninspektor *inspektor()
{
    return fenster().Dateninspektor;
}

// Keys as a user presses them: to the open cell editor, or to the grid.
void taste(THauptfenster *d, int k, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget *ziel = d->StringGrid1->editorOffen() ? static_cast<QWidget *>(d->StringGrid1->editor())
                                                  : static_cast<QWidget *>(d->StringGrid1);
    QTest::keyClick(ziel, static_cast<Qt::Key>(k), mod);
}

// A loaded document, active, with the focus on its hex grid and the
// inspector shown through its menu item.
THauptfenster *bereit(Testumgebung &u, const QByteArray &inhalt, bool editmodus = false)
{
    THauptfenster *d = u.laden(u.datei(QStringLiteral("d.bin"), inhalt));
    if (!d)
        return nullptr;
    fenster().MDIForm1->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster().MDIForm1))
        return nullptr;
    d->StringGrid1->setFocus();
    if (editmodus)
        d->Editmodus1->trigger();
    if (!inspektor()->isVisible())
        d->Dateninspektor1->trigger();
    return d;
}

// Types a value into a line of the inspector and presses Enter.
void eingeben(Wertart art, const QString &text)
{
    QLineEdit *feld = inspektor()->feld(art);
    QTest::mouseClick(feld, Qt::LeftButton);
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_Backspace);
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Return);
}

QString hexZellen(const Zellenspeicher &s)
{
    QStringList texte;
    for (qint64 p = 0; p < s.zellen(); ++p)
        texte << (s.hexTextAn(p).isEmpty() ? QStringLiteral("_") : s.hexTextAn(p));
    return texte.join(QLatin1Char(' '));
}

} // namespace

class TestDateninspektor : public QObject
{
    Q_OBJECT
private slots:
    // The check item in "&Ansicht" shows and hides the window; every
    // document's item follows it, and it comes back where it was left.
    void menuepunkt()
    {
        Testumgebung u;
        TDateninspektor *i = inspektor();
        QVERIFY(i);
        QCOMPARE(i->windowTitle(), QStringLiteral("Dateninspektor"));
        QVERIFY(i->windowFlags() & Qt::Tool);
        THauptfenster *a = u.neu();
        THauptfenster *b = u.neu();
        QVERIFY(a && b);
        QAction *punkt = b->Dateninspektor1;
        QCOMPARE(punkt->text(), QStringLiteral("&Dateninspektor"));
        QCOMPARE(punkt->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
        QVERIFY(punkt->isCheckable());
        QVERIFY(b->Ansicht1->actions().contains(punkt));
        QVERIFY(!punkt->isChecked());
        QVERIFY(!i->isVisible());

        punkt->trigger();
        QVERIFY(i->isVisible());
        QVERIFY(a->Dateninspektor1->isChecked());
        // It stays above the frame, and only above it.
        QVERIFY(i->windowHandle());
        QCOMPARE(i->windowHandle()->transientParent(), fenster().MDIForm1->windowHandle());
        const QPoint platz = i->pos() + QPoint(40, 30);
        i->move(platz);
        i->Schliessen->click();
        QVERIFY(!i->isVisible());
        QVERIFY(!a->Dateninspektor1->isChecked());
        QVERIFY(!b->Dateninspektor1->isChecked());
        a->Dateninspektor1->trigger();
        QVERIFY(i->isVisible());
        QCOMPARE(i->pos(), platz);
        a->Dateninspektor1->trigger();
        QVERIFY(!i->isVisible());
        // A document opened while it is shown has its item checked.
        punkt->trigger();
        THauptfenster *c = u.neu();
        QVERIFY(c->Dateninspektor1->isChecked());
    }

    // The window follows the cursor moved by the keys of the hex grid, and
    // Ctrl+I in the document shows it.
    void folgtDerSchreibmarke()
    {
        Testumgebung u;
        THauptfenster *d = u.laden(u.datei(QStringLiteral("d.bin"), QByteArray::fromHex("7856341200ff80")));
        QVERIFY(d);
        fenster().MDIForm1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster().MDIForm1));
        d->StringGrid1->setFocus();
        TDateninspektor *i = inspektor();
        taste(d, Qt::Key_I, Qt::ControlModifier);
        QVERIFY(i->isVisible());
        QVERIFY(d->Dateninspektor1->isChecked());
        // The keys stay with the document.
        QVERIFY(d->StringGrid1->hasFocus());

        QCOMPARE(i->text(Wertart::U32), QStringLiteral("305419896"));
        QCOMPARE(i->text(Wertart::Adresse), QStringLiteral("0000x0000"));
        i->BigEndian->click();
        QCOMPARE(i->text(Wertart::U32), QStringLiteral("2018915346"));
        QCOMPARE(i->text(Wertart::U16), QStringLiteral("30806"));
        i->LittleEndian->click();

        taste(d, Qt::Key_Right);
        QCOMPARE(i->text(Wertart::Adresse), QStringLiteral("0000x0001"));
        QCOMPARE(i->text(Wertart::U16), QStringLiteral("13398"));
        QCOMPARE(i->text(Wertart::U32), QStringLiteral("1193046"));
        // A range selected with Shift: its first cell counts.
        taste(d, Qt::Key_Right, Qt::ShiftModifier);
        taste(d, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(i->text(Wertart::AdresseDezimal), QStringLiteral("1"));
        taste(d, Qt::Key_End);
        QCOMPARE(i->text(Wertart::AdresseDezimal), QStringLiteral("31"));
        QCOMPARE(i->text(Wertart::U8), nichts);
        taste(d, Qt::Key_Home);
        QCOMPARE(i->text(Wertart::U8), QStringLiteral("120"));
        taste(d, Qt::Key_I, Qt::ControlModifier);
        QVERIFY(!i->isVisible());
        // Hidden, it catches up when shown again.
        taste(d, Qt::Key_Right);
        taste(d, Qt::Key_Right);
        taste(d, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(i->text(Wertart::S8), QStringLiteral("52"));
    }

    // Typing into a cell, one-digit cells, the edit mode, the active
    // document and its closing.
    void folgtDemDokument()
    {
        Testumgebung u;
        THauptfenster *a = bereit(u, QByteArray::fromHex("78563412"), true);
        QVERIFY(a);
        TDateninspektor *i = inspektor();
        QVERIFY(!i->feld(Wertart::U16)->isReadOnly());
        QVERIFY(i->feld(Wertart::Binaer)->isReadOnly());
        QCOMPARE(i->Hinweis->text().contains(QStringLiteral("Eingabetaste")), true);

        // The cell after the cursor gets one digit: the lines reading it show
        // "–"; the second digit brings them back.
        taste(a, Qt::Key_Right);
        taste(a, Qt::Key_A);
        QCOMPARE(i->text(Wertart::U8), nichts);
        QCOMPARE(i->text(Wertart::U16), nichts);
        QCOMPARE(i->text(Wertart::Adresse), QStringLiteral("0000x0001"));
        taste(a, Qt::Key_B);
        QCOMPARE(i->text(Wertart::U8), QStringLiteral("171"));
        a->StringGrid1->setAktuelleZelle(1, 1);
        QCOMPARE(i->text(Wertart::U16), QStringLiteral("43896"));
        // A value typed further along changes the lines that read it.
        a->speicher.setHexTextAn(3, QStringLiteral("FF"));
        QCOMPARE(i->text(Wertart::U32), QString::number(0xFF34AB78u));

        a->Editmodus1->trigger();
        QVERIFY(i->feld(Wertart::U16)->isReadOnly());
        QVERIFY(i->Hinweis->text().contains(QStringLiteral("Editmodus")));

        // Another document active: its bytes; closing it: nothing at once.
        THauptfenster *b = u.laden(u.datei(QStringLiteral("b.bin"), QByteArray::fromHex("0100")));
        QVERIFY(b);
        QCOMPARE(fenster().MDIForm1->aktivesDokument(), b);
        QCOMPARE(i->text(Wertart::U16), QStringLiteral("1"));
        fenster().MDIForm1->ClientArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(a->parentWidget()));
        QCOMPARE(i->text(Wertart::U16), QStringLiteral("43896"));
        u.skript().antworten << Antwort::Nein; // typed into: asked before closing
        a->schliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!i->zeigt(a));
        QCOMPARE(i->text(Wertart::U16), QStringLiteral("1"));
        b->schliessen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(fenster().MDIForm1->MDIChildCount(), 0);
        QCOMPARE(i->text(Wertart::U16), nichts);
        QCOMPARE(i->text(Wertart::Adresse), nichts);
        QVERIFY(i->Hinweis->text().contains(QStringLiteral("Kein Dokument")));
    }

    // A confirmed replacement at the hit the search selected: the lines show
    // the new bytes.
    void folgtDerErsetzung()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray::fromHex("4142785634124142"));
        QVERIFY(d);
        TDateninspektor *i = inspektor();
        auto kette = [](const QByteArray &bytes) {
            tsuchkette k;
            k.kettenlaenge = static_cast<int>(bytes.size());
            for (int n = 0; n < bytes.size(); ++n)
                k.eintrag[n] = HexZelle(static_cast<uint8_t>(bytes[n]));
            return k;
        };
        d->suchkette = kette(QByteArray::fromHex("7856"));
        d->ersatzkette = kette(QByteArray::fromHex("0100"));
        d->gr = 0;
        d->gc = 0;
        u.skript().antworten << Antwort::Ja;
        d->Suchefortsetzen1Click();
        QCOMPARE(u.skript().texte(QStringLiteral("bestaetigen")).size(), 1);
        QCOMPARE(i->text(Wertart::Adresse), QStringLiteral("0000x0002"));
        QCOMPARE(i->text(Wertart::U16), QStringLiteral("1"));
        QCOMPARE(i->text(Wertart::U32), QString::number(0x12340001));
    }

    // A value typed into a line and Enter: the bytes written at the cursor,
    // or a message and no change.
    void schreiben_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("big");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("zellen"); // afterwards; "_" an empty cell
        QTest::addColumn<QString>("meldung"); // part of the message, or none
        const QByteArray vier = QByteArray::fromHex("78563412");
        const int U8 = int(Wertart::U8), S8 = int(Wertart::S8), U16 = int(Wertart::U16), S16 = int(Wertart::S16),
                  U32 = int(Wertart::U32), S64 = int(Wertart::S64), F32 = int(Wertart::F32),
                  F64 = int(Wertart::F64);
        QTest::newRow("16 bit 1 le") << vier << 0 << U16 << false << "1" << "01 00 34 12" << "";
        QTest::newRow("16 bit 1 be") << vier << 0 << U16 << true << "1" << "00 01 34 12" << "";
        QTest::newRow("8 bit -1") << vier << 1 << S8 << false << "-1" << "78 FF 34 12" << "";
        QTest::newRow("16 bit -2 be") << vier << 2 << S16 << true << "-2" << "78 56 FF FE" << "";
        QTest::newRow("hex 0x") << vier << 0 << U32 << false << "0x12345678" << "78 56 34 12" << "";
        QTest::newRow("hex $") << vier << 0 << U32 << true << "$A0B0C0D0" << "A0 B0 C0 D0" << "";
        QTest::newRow("float 1") << vier << 0 << F32 << false << "1" << "00 00 80 3F" << "";
        QTest::newRow("float comma") << vier << 0 << F32 << true << "-2,5" << "C0 20 00 00" << "";
        QTest::newRow("grows at the end") << vier << 2 << U32 << false << "$AABBCCDD" << "78 56 DD CC BB AA"
                                          << "";
        QTest::newRow("right after the end") << vier << 4 << U16 << true << "258" << "78 56 34 12 01 02" << "";
        QTest::newRow("64 bit into an empty document") << QByteArray() << 0 << S64 << false << "-2"
                                                       << "FE FF FF FF FF FF FF FF" << "";
        QTest::newRow("out of range") << vier << 0 << U8 << false << "256" << "78 56 34 12" << "0 bis 255";
        QTest::newRow("negative unsigned") << vier << 0 << U16 << false << "-1" << "78 56 34 12" << "0 bis 65535";
        QTest::newRow("signed range") << vier << 0 << S8 << false << "128" << "78 56 34 12" << "-128 bis 127";
        QTest::newRow("not a number") << vier << 0 << U32 << false << "12a" << "78 56 34 12" << "keine Zahl";
        QTest::newRow("empty") << vier << 0 << U32 << false << "" << "78 56 34 12" << "Bitte einen Wert";
        QTest::newRow("float too large") << vier << 0 << F32 << false << "1e39" << "78 56 34 12"
                                         << "außerhalb";
        QTest::newRow("past the end") << vier << 5 << U8 << false << "1" << "78 56 34 12" << "Hinter dem Ende";
        QTest::newRow("double too few bytes grows") << vier << 0 << F64 << false << "0"
                                                    << "00 00 00 00 00 00 00 00" << "";
    }
    void schreiben()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(int, position);
        QFETCH(int, art);
        QFETCH(bool, big);
        QFETCH(QString, eingabe);
        QFETCH(QString, zellen);
        QFETCH(QString, meldung);
        Testumgebung u;
        THauptfenster *d = inhalt.isEmpty() ? u.neu() : bereit(u, inhalt, true);
        QVERIFY(d);
        if (inhalt.isEmpty()) {
            d->Editmodus1->trigger();
            d->Dateninspektor1->trigger();
        }
        TDateninspektor *i = inspektor();
        i->setBytefolge(big ? Bytefolge::Big : Bytefolge::Little);
        d->StringGrid1->setAktuelleZelle(Gitter::hexSpalteVon(position), Gitter::zeileVon(position));
        const Wertart w = static_cast<Wertart>(art);
        const QString vorher = i->text(w);
        eingeben(w, eingabe);
        QCOMPARE(hexZellen(d->speicher), zellen);
        const QStringList meldungen = u.skript().texte(QStringLiteral("fehler"));
        if (meldung.isEmpty()) {
            QCOMPARE(meldungen, QStringList());
            QVERIFY(d->geaendert());
            // The line shows what now stands there.
            QCOMPARE(i->text(w), Deutung(w, BytefensterLesen(d->speicher, position), i->bytefolge()));
        } else {
            QCOMPARE(meldungen.size(), 1);
            QVERIFY2(meldungen[0].contains(meldung), qPrintable(meldungen[0]));
            QVERIFY(!d->geaendert());
            QCOMPARE(i->text(w), vorher);
        }
        // The cursor stays where it was.
        QCOMPARE(d->StringGrid1->spalte(), Gitter::hexSpalteVon(position));
    }

    // A written value is one step of the history: Ctrl+Z in the document
    // gives back the old bytes (and the old length), Ctrl+Y the new ones,
    // and the inspector follows both; the cells written are marked changed
    // until undone back to the state loaded.
    void rueckgaengig()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray::fromHex("78563412"), true);
        QVERIFY(d);
        TDateninspektor *i = inspektor();
        // Typing into a cell first: that step stays one of its own.
        taste(d, Qt::Key_Right);
        taste(d, Qt::Key_A);
        taste(d, Qt::Key_B);
        d->StringGrid1->setAktuelleZelle(3, 1);
        eingeben(Wertart::U16, QStringLiteral("1"));
        QCOMPARE(hexZellen(d->speicher), QStringLiteral("78 AB 01 00"));
        eingeben(Wertart::U32, QStringLiteral("0xAABBCCDD"));
        QCOMPARE(hexZellen(d->speicher), QStringLiteral("78 AB DD CC BB AA"));
        QVERIFY(d->geaendert());
        QCOMPARE(d->Rueckgaengig1->statusTip(), QStringLiteral("Wert in 0000x0002 rückgängig machen"));
        QVERIFY(d->verlauf.geaenderte().enthaelt(5));
        QCOMPARE(d->StringGrid1->textfarbe(6, 1), d->StringGrid1->markierungsfarbe(Markierung::Geaendert));

        d->StringGrid1->setFocus();
        taste(d, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(hexZellen(d->speicher), QStringLiteral("78 AB 01 00"));
        QCOMPARE(i->text(Wertart::U16), QStringLiteral("1"));
        QCOMPARE(i->text(Wertart::U32), nichts);
        taste(d, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(hexZellen(d->speicher), QStringLiteral("78 AB 34 12"));
        QCOMPARE(i->text(Wertart::U16), QStringLiteral("4660"));
        taste(d, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(hexZellen(d->speicher), QStringLiteral("78 AB 01 00"));
        QCOMPARE(i->text(Wertart::U16), QStringLiteral("1"));
        taste(d, Qt::Key_Z, Qt::ControlModifier);
        taste(d, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(hexZellen(d->speicher), QStringLiteral("78 56 34 12"));
        QVERIFY(!d->geaendert());
        QVERIFY(!d->verlauf.geaenderte().enthaelt(2));
        QCOMPARE(i->text(Wertart::U16), QStringLiteral("4660"));
    }

    // Filling the last cell of the last row appends a row, as typing does;
    // the largest document is never passed.
    void zeilenUndGrenze()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, zaehlbytes(30), true);
        QVERIFY(d);
        QCOMPARE(d->speicher.zeilenzahl(), 2);
        d->StringGrid1->setAktuelleZelle(29, 1);
        eingeben(Wertart::U64, QStringLiteral("0x1122334455667788"));
        QCOMPARE(d->speicher.bytes(28, 8), QByteArray::fromHex("8877665544332211"));
        QCOMPARE(d->speicher.dokumentEnde(), 36);
        QCOMPARE(d->speicher.zeilenzahl(), 3);
        QCOMPARE(d->speicher.hexText(0, 2), QStringLiteral("0000x0020"));

        struct Grenze {
            qint64 alt = Zellenspeicher::groessteLaenge;
            Grenze() { Zellenspeicher::groessteLaenge = 40; }
            ~Grenze() { Zellenspeicher::groessteLaenge = alt; }
        } grenze;
        d->StringGrid1->setAktuelleZelle(5, 2); // offset 36, the end
        eingeben(Wertart::U64, QStringLiteral("1"));
        QCOMPARE(u.skript().texte(QStringLiteral("fehler")), QStringList{zuLangText()});
        QCOMPARE(d->speicher.dokumentEnde(), 36);
        eingeben(Wertart::U32, QStringLiteral("1"));
        QCOMPARE(d->speicher.dokumentEnde(), 40);
    }

    // Outside edit mode the lines are read-only: Enter writes nothing.
    void nurLesen()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray::fromHex("78563412"));
        QVERIFY(d);
        u.skript().protokoll.clear();
        QLineEdit *feld = inspektor()->feld(Wertart::U16);
        QVERIFY(feld->isReadOnly());
        feld->setFocus();
        QTest::keyClicks(feld, QStringLiteral("1"));
        QTest::keyClick(feld, Qt::Key_Return);
        inspektor()->WertEingegeben(Wertart::U16);
        QCOMPARE(d->speicher.bytes(0, 4), QByteArray::fromHex("78563412"));
        QVERIFY(!d->geaendert());
        QVERIFY(u.skript().protokoll.isEmpty());
    }

    // Esc drops what was typed; the line shows the document's value again.
    void escVerwirft()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray::fromHex("78563412"), true);
        QVERIFY(d);
        TDateninspektor *i = inspektor();
        QLineEdit *feld = i->feld(Wertart::U32);
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QStringLiteral("99"));
        // What is typed stays while the document changes elsewhere.
        d->speicher.setHexTextAn(20, QStringLiteral("00"));
        QCOMPARE(feld->text(), QStringLiteral("99"));
        QTest::keyClick(feld, Qt::Key_Escape);
        QCOMPARE(feld->text(), QStringLiteral("305419896"));
        QVERIFY(i->isVisible());
        QTest::keyClick(feld, Qt::Key_Escape);
        QVERIFY(!i->isVisible());
        QCOMPARE(d->speicher.bytes(0, 4), QByteArray::fromHex("78563412"));
    }

    // "In Konverter übernehmen" opens the converter with the value of the
    // line last clicked; lines without a whole number offer nothing.
    void inKonverter()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray::fromHex("78563412ffffffff"));
        QVERIFY(d);
        TDateninspektor *i = inspektor();
        TDezHex *k = fenster().DezHex;
        k->setRichtung(1);
        QCOMPARE(i->gewaehlteZeile(), Wertart::U32);
        QVERIFY(i->Uebernehmen->isEnabled());
        QString eingabe, ergebnis;
        int richtung = -1;
        QTimer::singleShot(0, [&] {
            eingabe = k->Edit1->text();
            ergebnis = k->ergebnis();
            richtung = k->richtung();
            k->BitBtn1->click();
        });
        i->Uebernehmen->click();
        QCOMPARE(eingabe, QStringLiteral("305419896"));
        QCOMPARE(ergebnis, QStringLiteral("1234x5678"));
        QCOMPARE(richtung, 0);

        // An unsigned 64-bit value above the signed range goes as its bits.
        d->StringGrid1->setAktuelleZelle(5, 1);
        QTest::mouseClick(i->feld(Wertart::U64), Qt::LeftButton);
        QCOMPARE(i->gewaehlteZeile(), Wertart::U64);
        QCOMPARE(i->text(Wertart::U64), nichts);
        QVERIFY(!i->Uebernehmen->isEnabled());
        d->StringGrid1->setAktuelleZelle(1, 1);
        QVERIFY(i->Uebernehmen->isEnabled());
        QTimer::singleShot(0, [&] {
            ergebnis = k->ergebnis();
            k->BitBtn1->click();
        });
        i->Uebernehmen->click();
        QCOMPARE(ergebnis, QStringLiteral("FFFFxFFFFx1234x5678"));

        QTest::mouseClick(i->feld(Wertart::F32), Qt::LeftButton);
        QVERIFY(!i->Uebernehmen->isEnabled());
    }

    void hilfe()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray("A"));
        QVERIFY(d);
        inspektor()->Hilfe->click();
        QCOMPARE(u.skript().texte("hilfe"), QStringList{QStringLiteral("Dateninspektor")});
        QVERIFY(u.hilfeBereitstellen());
        QCOMPARE(hilfeSeiteFuer(QStringLiteral("Dateninspektor")), QStringLiteral("dateninspektor.html"));
    }
};

QTEST_MAIN(TestDateninspektor)
#include "tst_dateninspektor.moc"
