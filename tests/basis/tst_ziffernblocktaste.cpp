// A keypad key of a command (Ctrl with the keypad's divide key) caught by
// the window itself: once per key press, whichever widget has the focus, and
// also where the platform's shortcut matching passes the key by; the preview's
// and the document window's "kleiner zoomen" use it.
#include "testhilfe.h"

#include "basis/fensterliste.h"
#include "basis/ziffernblocktaste.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "print/drucker.h"
#include "print/druckerdialog.h"
#include "print/druckvorschau.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

namespace {

const QKeyCombination geteilt(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Slash);

// A key press sent straight to a widget, without the shortcut look-up that
// comes before it: what is left when the platform matches no shortcut.
void rohTaste(QWidget *w, QKeyCombination taste)
{
    QKeyEvent druck(QEvent::KeyPress, taste.key(), taste.keyboardModifiers(), QStringLiteral("/"));
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, taste.key(), taste.keyboardModifiers(), QStringLiteral("/"));
    QApplication::sendEvent(w, &los);
}

} // namespace

class TestZiffernblocktaste : public QObject
{
    Q_OBJECT
private slots:
    void einmalJeTaste();
    void vorschauUndDokument();
};

void TestZiffernblocktaste::einmalJeTaste()
{
    QMainWindow fenster;
    auto *feld = new QLineEdit(&fenster);
    fenster.setCentralWidget(feld);
    auto *befehl = new QAction(QStringLiteral("kleiner"), &fenster);
    befehl->setShortcut(QKeySequence(geteilt));
    fenster.addAction(befehl);
    ZiffernblockTaste(&fenster, befehl, geteilt);
    int ausgeloest = 0;
    connect(befehl, &QAction::triggered, this, [&] { ++ausgeloest; });
    fenster.show();
    feld->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));

    QTest::keyClick(feld, Qt::Key_Slash, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(ausgeloest, 1);
    rohTaste(feld, geteilt);
    QCOMPARE(ausgeloest, 2);
    // The text box never took the key as typed text.
    QCOMPARE(feld->text(), QString());
    // The main keyboard's slash is not the command's key.
    QTest::keyClick(feld, Qt::Key_Slash, Qt::ControlModifier);
    QCOMPARE(ausgeloest, 2);
    // Nor is a disabled command triggered.
    befehl->setEnabled(false);
    rohTaste(feld, geteilt);
    befehl->setEnabled(true);
    QCOMPARE(ausgeloest, 2);
}

void TestZiffernblocktaste::vorschauUndDokument()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    // The document window: one zoom step out per key.
    QVERIFY(qFuzzyCompare(d->zoom.f, 1.0));
    rohTaste(d->StringGrid1, geteilt);
    QVERIFY(qFuzzyCompare(d->zoom.f, 0.8));

    // The preview: the zoom box goes from 100 to 90, with the focus in it.
    TDruckerdialog *dialog = fenster().Druckerdialog;
    dialog->dokument = Druckquelle(d, d->speicher, d->dateiname);
    dialog->FormShow();
    TDruckvorschau *v = fenster().Druckvorschau;
    QVERIFY(v->zeigen());
    v->ComboBox1->setPosition(100);
    v->ComboBox1->setFocus();
    QTest::keyClick(v->ComboBox1, Qt::Key_Slash, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("90"));
    rohTaste(v->pagecontrol1, geteilt);
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("80"));
    v->close();
}

QTEST_MAIN(TestZiffernblocktaste)
#include "tst_ziffernblocktaste.moc"
