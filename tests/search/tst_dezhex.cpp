// The decimal/hex converter window: typing in both directions, the copy and
// paste buttons and the clipboard watch, the take-over state, the keys, and
// the commands that open it as a tool.
#include "testhilfe.h"

#include "basis/fensterliste.h"
#include "basis/hilfefenster.h"
#include "editor/hauptfenster.h"
#include "rahmen/rahmenfenster.h"
#include "search/dezhex.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Shows the converter without a modal loop, as a caller would, in the given
// mode.
TDezHex *zeigen(bool uebernehmen)
{
    TDezHex *k = fenster().DezHex;
    k->uebernehmen = uebernehmen;
    k->show();
    return k;
}

} // namespace

class TestDezHex : public QObject
{
    Q_OBJECT
private slots:
    void anfangszustand();
    void tippen_data();
    void tippen();
    void richtungWechseln();
    void kopieren();
    void einfuegenFolgtDerZwischenablage();
    void einfuegen();
    void einfuegenOhneRand_data();
    void einfuegenOhneRand();
    void einfuegenErsetztDieAuswahl_data();
    void einfuegenErsetztDieAuswahl();
    void langerTextWirdNichtGekuerzt_data();
    void langerTextWirdNichtGekuerzt();
    void uebernahmeZustand();
    void tasten();
    void alsWerkzeug_data();
    void alsWerkzeug();
    void hilfe();
};

void TestDezHex::anfangszustand()
{
    Testumgebung u;
    TDezHex *k = fenster().DezHex;
    QCOMPARE(k->windowTitle(), QStringLiteral("Hexadezimalkonvertierer"));
    QCOMPARE(k->ergebnis(), QStringLiteral("0"));
    QCOMPARE(k->richtung(), 0);
    QCOMPARE(k->Label1->text(), QStringLiteral("Dezimalzahl"));
    QCOMPARE(k->Label2->text(), QStringLiteral("Hexadezimalzahl"));
    QCOMPARE(k->RadioGroup1->title(), QStringLiteral("Zahlenumwandlung von"));
    QCOMPARE(k->Dezimal->text(), QStringLiteral("Dezimal --> Hexadezimal"));
    QCOMPARE(k->Hexadezimal->text(), QStringLiteral("Hexadezimal --> Dezimal"));
    QVERIFY(k->BitBtn2->isHidden());
    QVERIFY(k->BitBtn3->isHidden()); // the scripted clipboard starts empty
    QVERIFY(k->BitBtn5->isHidden());
}

void TestDezHex::tippen_data()
{
    QTest::addColumn<int>("richtung");
    QTest::addColumn<QString>("tasten");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<bool>("kopieren");
    QTest::addColumn<QString>("fehler");
    QTest::newRow("255") << 0 << "255" << "255" << "0000x00FF" << true << "";
    QTest::newRow("0 can be copied") << 0 << "0" << "0" << "0000x0000" << true << "";
    QTest::newRow("4294967296") << 0 << "4294967296" << "4294967296" << "0001x0000x0000" << true << "";
    QTest::newRow("12a empties the input") << 0 << "12a" << "" << "0" << false << "";
    // A lone minus is no number yet: it empties the input before the digit
    // comes. Negative numbers arrive whole, by pasting.
    QTest::newRow("typed -1") << 0 << "-1" << "1" << "0000x0001" << true << "";
    QTest::newRow("hex FFFFFFFF") << 1 << "FFFFFFFF" << "FFFFFFFF" << "-1" << true << "";
    QTest::newRow("hex address form") << 1 << "0000x00FF" << "0000x00FF" << "255" << true << "";
    QTest::newRow("1G shows 1 and keeps the G") << 1 << "1G" << "1G" << "1" << true << "";
    QTest::newRow("hex 0 is the empty result") << 1 << "0" << "0" << "0" << false << "";
    QTest::newRow("hex above FFFFFFFF") << 1 << "123456789" << "123456789" << "305419896" << true
                                        << "''$123456789'' ist kein gültiger Integer-Wert.";
}

void TestDezHex::tippen()
{
    QFETCH(int, richtung);
    QFETCH(QString, tasten);
    QFETCH(QString, eingabe);
    QFETCH(QString, ergebnis);
    QFETCH(bool, kopieren);
    QFETCH(QString, fehler);
    Testumgebung u;
    TDezHex *k = zeigen(false);
    k->setRichtung(richtung);
    QTest::keyClicks(k->Edit1, tasten);
    QCOMPARE(k->Edit1->text(), eingabe);
    QCOMPARE(k->ergebnis(), ergebnis);
    QCOMPARE(k->BitBtn2->isVisible(), kopieren);
    QCOMPARE(u.skript().texte("anwendungsfehler"), fehler.isEmpty() ? QStringList() : QStringList{fehler});
    k->close();
}

void TestDezHex::richtungWechseln()
{
    Testumgebung u;
    TDezHex *k = zeigen(false);
    QTest::keyClicks(k->Edit1, QStringLiteral("99"));
    QTest::mouseClick(k->Hexadezimal, Qt::LeftButton);
    QCOMPARE(k->richtung(), 1);
    QCOMPARE(k->Edit1->text(), QString());
    QCOMPARE(k->ergebnis(), QStringLiteral("0"));
    QVERIFY(!k->BitBtn2->isVisible());
    QCOMPARE(k->Label1->text(), QStringLiteral("Hexadezimalzahl"));
    QCOMPARE(k->Label2->text(), QStringLiteral("Dezimalzahl"));
    QTest::keyClicks(k->Edit1, QStringLiteral("FF"));
    QCOMPARE(k->ergebnis(), QStringLiteral("255"));
    QTest::mouseClick(k->Dezimal, Qt::LeftButton);
    QCOMPARE(k->Edit1->text(), QString());
    QCOMPARE(k->Label1->text(), QStringLiteral("Dezimalzahl"));
    QCOMPARE(k->Label2->text(), QStringLiteral("Hexadezimalzahl"));
    k->close();

    // Input, direction and result stay for the next use as a tool.
    k->setRichtung(1);
    k->Edit1->setText(QStringLiteral("1F"));
    k->show();
    QCOMPARE(k->richtung(), 1);
    QCOMPARE(k->Edit1->text(), QStringLiteral("1F"));
    QCOMPARE(k->ergebnis(), QStringLiteral("31"));
    k->close();
}

void TestDezHex::kopieren()
{
    Testumgebung u;
    TDezHex *k = zeigen(false);
    QTest::keyClicks(k->Edit1, QStringLiteral("255"));
    k->BitBtn2->click();
    QCOMPARE(u.skript().ablage, QStringLiteral("0000x00FF"));
    // The clipboard now holds text, so "Einfügen" appears.
    QVERIFY(k->BitBtn3->isVisible());

    u.skript().ablageFehler = QStringLiteral("belegt");
    k->BitBtn2->click();
    QCOMPARE(u.skript().texte("fehler"),
             QStringList{QStringLiteral("Zwischenablage kann nicht geöffnet werden: belegt")});
    k->close();
}

void TestDezHex::einfuegenFolgtDerZwischenablage()
{
    Testumgebung u;
    TDezHex *k = fenster().DezHex;
    // The watch runs while the dialog is hidden, too.
    u.skript().ablageAendern(QStringLiteral("12"));
    QVERIFY(!k->BitBtn3->isHidden());
    k->show();
    QVERIFY(k->BitBtn3->isVisible());
    u.skript().ablageAendern(QString());
    QVERIFY(!k->BitBtn3->isVisible());
    u.skript().ablageAendern(QStringLiteral("x"));
    QVERIFY(k->BitBtn3->isVisible());
    k->close();
}

void TestDezHex::einfuegen()
{
    Testumgebung u;
    TDezHex *k = zeigen(false);
    u.skript().ablageAendern(QStringLiteral("-1"));
    k->BitBtn3->click();
    QCOMPARE(k->Edit1->text(), QStringLiteral("-1"));
    QCOMPARE(k->ergebnis(), QStringLiteral("FFFFxFFFFxFFFFxFFFF"));

    // At the caret, replacing the selection.
    k->Edit1->setText(QStringLiteral("1999"));
    k->Edit1->setSelection(1, 2);
    u.skript().ablageAendern(QStringLiteral("0"));
    k->BitBtn3->click();
    QCOMPARE(k->Edit1->text(), QStringLiteral("109"));
    QCOMPARE(k->ergebnis(), QStringLiteral("0000x006D"));

    // A text that is no number empties the input.
    u.skript().ablageAendern(QStringLiteral("zwölf"));
    k->BitBtn3->click();
    QCOMPARE(k->Edit1->text(), QString());
    QCOMPARE(k->ergebnis(), QStringLiteral("0"));
    k->close();
}

void TestDezHex::einfuegenOhneRand_data()
{
    QTest::addColumn<int>("richtung");
    QTest::addColumn<int>("weg"); // 0 "Einfügen", 1 Ctrl+V, 2 the input's context menu
    QTest::addColumn<QString>("ablage");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("ergebnis");
    for (const int weg : {0, 1, 2}) {
        const char *name = weg == 0 ? "button" : weg == 1 ? "Ctrl+V" : "context menu";
        QTest::addRow("%s: line end", name) << 0 << weg << "255\n" << "255" << "0000x00FF";
        QTest::addRow("%s: blanks and CR LF", name) << 0 << weg << " \t255 \r\n" << "255" << "0000x00FF";
        QTest::addRow("%s: hex with line end", name) << 1 << weg << "FF\r\n" << "FF" << "255";
        QTest::addRow("%s: blanks only", name) << 0 << weg << " \n" << "" << "0";
    }
}

// Copied text often brings its line end along: every way of pasting drops
// the blanks and line ends around it, as "Gehe zu" does, instead of
// emptying the input.
void TestDezHex::einfuegenOhneRand()
{
    QFETCH(int, richtung);
    QFETCH(int, weg);
    QFETCH(QString, ablage);
    QFETCH(QString, eingabe);
    QFETCH(QString, ergebnis);
    Testumgebung u;
    TDezHex *k = zeigen(false);
    k->setRichtung(richtung);
    if (weg == 0) {
        u.skript().ablageAendern(ablage);
        QVERIFY(k->BitBtn3->isVisible());
        k->BitBtn3->click();
    } else {
        QGuiApplication::clipboard()->setText(ablage);
        k->Edit1->setFocus();
        if (weg == 1) {
            QTest::keySequence(k->Edit1, QKeySequence::Paste);
        } else {
            bool gewaehlt = false;
            QTimer::singleShot(0, [&] {
                auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                for (QAction *a : menue ? menue->actions() : QList<QAction *>())
                    if (!gewaehlt && a->text().startsWith(QLineEdit::tr("&Paste"))) {
                        a->trigger();
                        gewaehlt = true;
                    }
                if (menue)
                    menue->close();
            });
            QContextMenuEvent menueEreignis(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                            k->Edit1->mapToGlobal(QPoint(2, 2)));
            QCoreApplication::sendEvent(k->Edit1, &menueEreignis);
            QVERIFY(gewaehlt);
        }
    }
    QCOMPARE(k->Edit1->text(), eingabe);
    QCOMPARE(k->ergebnis(), ergebnis);
    QVERIFY(u.skript().protokoll.isEmpty());
    k->close();
}

void TestDezHex::einfuegenErsetztDieAuswahl_data()
{
    QTest::addColumn<int>("richtung");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<int>("anfang"); // selection, or the caret when laenge is 0
    QTest::addColumn<int>("laenge");
    QTest::addColumn<QString>("ablage");
    QTest::addColumn<QString>("neu");
    QTest::addColumn<QString>("ergebnis");
    QTest::newRow("all selected") << 0 << "999" << 0 << 3 << "5" << "5" << "0000x0005";
    QTest::newRow("middle, hex") << 1 << "1234" << 1 << 2 << "A" << "1A4" << "420";
    QTest::newRow("no selection: at the caret") << 0 << "12" << 1 << 0 << "5" << "152" << "0000x0098";
    QTest::newRow("checked like typed") << 0 << "12" << 0 << 1 << "a" << "" << "0";
}

// The button is pressed with the mouse, as a user does: the click takes the
// focus from the input, and the paste still replaces what was selected there.
void TestDezHex::einfuegenErsetztDieAuswahl()
{
    QFETCH(int, richtung);
    QFETCH(QString, eingabe);
    QFETCH(int, anfang);
    QFETCH(int, laenge);
    QFETCH(QString, ablage);
    QFETCH(QString, neu);
    QFETCH(QString, ergebnis);
    Testumgebung u;
    TDezHex *k = zeigen(false);
    k->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(k));
    k->setRichtung(richtung);
    k->Edit1->setFocus();
    QTest::keyClicks(k->Edit1, eingabe);
    if (laenge > 0)
        k->Edit1->setSelection(anfang, laenge);
    else
        k->Edit1->setCursorPosition(anfang);
    u.skript().ablageAendern(ablage);
    QTest::mouseClick(k->BitBtn3, Qt::LeftButton);
    QCOMPARE(k->Edit1->text(), neu);
    QCOMPARE(k->ergebnis(), ergebnis);

    // Back in the input, its own caret counts again.
    k->Edit1->setFocus();
    k->Edit1->setCursorPosition(0);
    u.skript().ablageAendern(QStringLiteral("7"));
    QTest::mouseClick(k->BitBtn3, Qt::LeftButton);
    QCOMPARE(k->Edit1->text(), QStringLiteral("7") + neu);
    k->close();
}

void TestDezHex::langerTextWirdNichtGekuerzt_data()
{
    QTest::addColumn<int>("richtung");
    QTest::addColumn<bool>("tastatur"); // Ctrl+V in the input instead of "Einfügen"
    QTest::addColumn<QString>("ergebnis");
    QTest::newRow("decimal, button") << 0 << false << "0000x0019";
    QTest::newRow("decimal, Ctrl+V") << 0 << true << "0000x0019";
    QTest::newRow("hex, button") << 1 << false << "37";
    QTest::newRow("hex, Ctrl+V") << 1 << true << "37";
}

// Leading zeros are allowed, so 32766 zeros and "25" are the number 25; cut
// at 32767 characters it would be 2.
void TestDezHex::langerTextWirdNichtGekuerzt()
{
    QFETCH(int, richtung);
    QFETCH(bool, tastatur);
    QFETCH(QString, ergebnis);
    Testumgebung u;
    TDezHex *k = zeigen(false);
    k->setRichtung(richtung);
    const QString lang = QString(32766, QLatin1Char('0')) + QStringLiteral("25");
    if (tastatur) {
        QGuiApplication::clipboard()->setText(lang);
        k->Edit1->setFocus();
        QTest::keySequence(k->Edit1, QKeySequence::Paste);
    } else {
        u.skript().ablageAendern(lang);
        k->BitBtn3->click();
    }
    QCOMPARE(k->Edit1->text().size(), lang.size());
    QVERIFY(k->Edit1->text() == lang);
    QCOMPARE(k->ergebnis(), ergebnis);
    QVERIFY(u.skript().protokoll.isEmpty());
    k->close();
}

void TestDezHex::uebernahmeZustand()
{
    Testumgebung u;
    TDezHex *k = fenster().DezHex;
    k->setRichtung(1);
    k->Edit1->setText(QStringLiteral("FF"));

    // Take-over: input empty, result "0", decimal to hex fixed, "Übernehmen".
    zeigen(true);
    QCOMPARE(k->Edit1->text(), QString());
    QCOMPARE(k->ergebnis(), QStringLiteral("0"));
    QCOMPARE(k->richtung(), 0);
    QCOMPARE(k->Label1->text(), QStringLiteral("Dezimalzahl"));
    QVERIFY(!k->RadioGroup1->isEnabled());
    QVERIFY(k->BitBtn5->isVisible());
    QVERIFY(k->BitBtn5->isDefault());

    // Closed through the window frame: the whole state stays, also for the
    // next use as a tool.
    k->close();
    QCOMPARE(k->result(), int(QDialog::Rejected));
    zeigen(false);
    QVERIFY(!k->RadioGroup1->isEnabled());
    QVERIFY(k->BitBtn5->isVisible());

    // "Schließen" frees the direction but leaves "Übernehmen".
    k->BitBtn1->click();
    QVERIFY(!k->isVisible());
    QCOMPARE(k->result(), int(QDialog::Accepted));
    QVERIFY(k->RadioGroup1->isEnabled());
    QVERIFY(!k->BitBtn5->isHidden());

    // "Übernehmen" undoes both, with the same result as "Schließen".
    zeigen(true);
    QTest::keyClicks(k->Edit1, QStringLiteral("7"));
    k->BitBtn5->click();
    QVERIFY(!k->isVisible());
    QCOMPARE(k->result(), int(QDialog::Accepted));
    QVERIFY(k->RadioGroup1->isEnabled());
    QVERIFY(k->BitBtn5->isHidden());
    QCOMPARE(k->ergebnis(), QStringLiteral("0000x0007"));
}

void TestDezHex::tasten()
{
    Testumgebung u;
    TDezHex *k = zeigen(false);
    k->Edit1->clear();
    // Without "Kopieren" and "Übernehmen" neither Esc nor Enter does anything.
    QTest::keyClick(k->Edit1, Qt::Key_Escape);
    QTest::keyClick(k->Edit1, Qt::Key_Return);
    QVERIFY(k->isVisible());
    QVERIFY(u.skript().texte("zwischenablage").isEmpty());

    // Esc presses "Kopieren" while it is visible.
    QTest::keyClicks(k->Edit1, QStringLiteral("16"));
    QTest::keyClick(k->Edit1, Qt::Key_Escape);
    QVERIFY(k->isVisible());
    QCOMPARE(u.skript().texte("zwischenablage"), QStringList{QStringLiteral("0000x0010")});
    k->close();

    // Enter presses "Übernehmen" in take-over mode.
    zeigen(true);
    QTest::keyClicks(k->Edit1, QStringLiteral("16"));
    QTest::keyClick(k->Edit1, Qt::Key_Return);
    QVERIFY(!k->isVisible());
    QVERIFY(k->BitBtn5->isHidden());
}

void TestDezHex::alsWerkzeug_data()
{
    QTest::addColumn<int>("befehl");
    QTest::newRow("frame, Tools menu") << 0;
    QTest::newRow("document, Tools menu") << 1;
    QTest::newRow("document, tool button") << 2;
}

void TestDezHex::alsWerkzeug()
{
    QFETCH(int, befehl);
    Testumgebung u;
    THauptfenster *d = u.neu();
    QVERIFY(d);
    TDezHex *k = fenster().DezHex;
    // Left in take-over mode by a caller that did not show it.
    k->uebernehmen = true;
    k->Edit1->setText(QStringLiteral("42"));
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        gezeigt = k->isVisible();
        k->BitBtn1->click();
    });
    QAction *aktion = befehl == 0 ? fenster().MDIForm1->Hexadezimalkonvertierer1
                      : befehl == 1 ? d->DezimalnachHexadezimalkonvertieren1
                                    : d->ToolButton15;
    aktion->trigger();
    QVERIFY(gezeigt);
    QVERIFY(!k->uebernehmen);
    // As a tool the dialog shows what its last use left.
    QCOMPARE(k->Edit1->text(), QStringLiteral("42"));
    QVERIFY(k->BitBtn5->isHidden());
}

void TestDezHex::hilfe()
{
    Testumgebung u;
    TDezHex *k = zeigen(false);
    k->BitBtn4->click();
    QCOMPARE(u.skript().texte("hilfe"), QStringList{QStringLiteral("Hexadezimalkonvertierer")});
    k->close();
    // The help knows the topic.
    QVERIFY(u.hilfeBereitstellen());
    QCOMPARE(hilfeSeiteFuer(QStringLiteral("Hexadezimalkonvertierer")), QStringLiteral("hexkonverter.html"));
}

QTEST_MAIN(TestDezHex)
#include "tst_dezhex.moc"
