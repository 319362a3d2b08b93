// The about window: where it opens from, its texts and pictures, and the
// three links that go to the platform's shell.
#include "testhilfe.h"

#include "about/infofenster.h"
#include "basis/fensterliste.h"
#include "basis/programmordner.h"
#include "editor/hauptfenster.h"
#include "rahmen/rahmenfenster.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Each test builds its own Testumgebung first and then takes the window from fenster(). What a
// click sends to the shell is read back from u.skript(), which the tests compare as a whole list,
// so one opening too many fails as surely as a missing one.
class TestInfofenster : public QObject
{
    Q_OBJECT
private slots:
    void oeffnen_data();
    void oeffnen();
    void inhalt();
    void verweise_data();
    void verweise();
    void nurVerweiseReagieren();
    void imInternetWieDieWebseite();
};

void TestInfofenster::oeffnen_data()
{
    QTest::addColumn<int>("befehl");
    QTest::newRow("frame, Hilfe › Info, no document") << 0;
    QTest::newRow("frame tool button, no document") << 1;
    QTest::newRow("document tool button") << 2;
}

// Runs once per row of oeffnen_data(). Only row 2 creates a document, so d is null for the other
// two and is dereferenced in the last branch alone.
void TestInfofenster::oeffnen()
{
    QFETCH(int, befehl);
    Testumgebung u;
    THauptfenster *d = befehl == 2 ? u.neu() : nullptr;
    Tinfo_fenster *info = fenster().info_fenster;
    bool gezeigt = false;
    // Queued before trigger() because it has to run inside that call, while the window's own event
    // loop turns. If no window opened there, gezeigt would still be false at the check.
    QTimer::singleShot(0, [&] {
        gezeigt = info->isVisible();
        QTest::keyClick(info->OKButton, Qt::Key_Return);
        // Fallback if Return did not close the window: without it trigger() would not come back.
        // The result is then Rejected, so the comparison with Accepted fails instead of the test
        // hanging.
        if (info->isVisible())
            info->reject();
    });
    QAction *aktion = befehl == 0 ? fenster().MDIForm1->Info1
                      : befehl == 1 ? fenster().MDIForm1->ToolButton4
                                    : d->ToolButton16;
    aktion->trigger();
    QVERIFY(gezeigt);
    QCOMPARE(info->result(), int(QDialog::Accepted));
}

void TestInfofenster::inhalt()
{
    Testumgebung u;
    Tinfo_fenster *info = fenster().info_fenster;
    QCOMPARE(info->windowTitle(), QStringLiteral("Info"));
    QCOMPARE(info->palette().color(QPalette::Window), QColor(255, 255, 204));
    QCOMPARE(info->Version->text(), QStringLiteral("Version 1.0"));
    QVERIFY(!info->ProgramIcon->pixmap().isNull());
    QCOMPARE(info->Image1->pixmap().size(), QSize(200, 70));
    QVERIFY(!info->Image2->pixmap().isNull());
    QVERIFY(!info->Memo1->toPlainText().isEmpty());
    QVERIFY(info->Memo1->isReadOnly());
    QVERIFY(info->OKButton->isDefault());
    for (QLabel *verweis : {info->Label3, info->Label4, info->Label11}) {
        QVERIFY(verweis->font().bold());
        QVERIFY(verweis->font().underline());
        QCOMPARE(verweis->cursor().shape(), Qt::PointingHandCursor);
    }
    // Every label shows its whole text inside the window; the description
    // names the folder of the backups and settings as it is when shown.
    setzeProgrammOrdner(QStringLiteral("/usr/bin"));
    info->show();
    QVERIFY2(info->Memo1->toPlainText().contains(u.pfad(QStringLiteral("daten/tamberlinox"))),
             qPrintable(info->Memo1->toPlainText()));
    for (QLabel *label : info->findChildren<QLabel *>()) {
        // A label that holds a picture has an empty text and no caption to measure.
        if (label->text().isEmpty())
            continue;
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        // A label's position is relative to its parent, which may be a nested widget, so the
        // corner is mapped to the window before the rectangles are compared.
        const QRect r(label->mapTo(info, QPoint()), label->size());
        QVERIFY2(info->rect().contains(r), qPrintable(label->text()));
    }
    info->close();
}

void TestInfofenster::verweise_data()
{
    // The number picks the label in verweise(): 3 is Label3, 4 is Label4, and every other value,
    // here 11, falls through to Label11. A row for another label needs a branch there too.
    QTest::addColumn<int>("verweis");
    QTest::addColumn<QString>("ziel");
    QTest::newRow("web page") << 3 << "https://www.tamberlinox.example/";
    QTest::newRow("e-mail") << 4 << "mailto:info@tamberlinox.example";
    QTest::newRow("further page") << 11 << "https://www.tamberlinox.example/anleitungen/";
}

void TestInfofenster::verweise()
{
    QFETCH(int, verweis);
    QFETCH(QString, ziel);
    Testumgebung u;
    Tinfo_fenster *info = fenster().info_fenster;
    info->show();
    QLabel *label = verweis == 3 ? info->Label3 : verweis == 4 ? info->Label4 : info->Label11;
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(u.skript().texte("shell"), QStringList{ziel});
    // The target is fixed, not taken from the caption.
    label->setText(QStringLiteral("anders"));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(1, 1));
    // The entry of the first click is still recorded, so two equal targets are expected.
    QCOMPARE(u.skript().texte("shell"), QStringList(2, ziel));
    QVERIFY(info->isVisible());
    info->close();
}

void TestInfofenster::nurVerweiseReagieren()
{
    Testumgebung u;
    Tinfo_fenster *info = fenster().info_fenster;
    info->show();
    for (QLabel *label : info->findChildren<QLabel *>()) {
        if (label == info->Label3 || label == info->Label4 || label == info->Label11)
            continue;
        QTest::mouseClick(label, Qt::LeftButton);
    }
    // Checks the whole record, not just the "shell" entries, so a message box would fail here too.
    QVERIFY(u.skript().protokoll.isEmpty());
    QVERIFY(info->isVisible());
    // A press that ends outside the link opens nothing.
    QTest::mousePress(info->Label3, Qt::LeftButton);
    QTest::mouseRelease(info->Label3, Qt::LeftButton, {}, QPoint(-5, -5));
    QVERIFY(u.skript().protokoll.isEmpty());
    info->close();
}

void TestInfofenster::imInternetWieDieWebseite()
{
    Testumgebung u;
    fenster().MDIForm1->TamberlinoximInternet1->trigger();
    // Compared with webseite() so that menu and window share one address; the literal address is
    // pinned by the first row of verweise_data().
    QCOMPARE(u.skript().texte("shell"), QStringList{Tinfo_fenster::webseite().toString()});
}

QTEST_MAIN(TestInfofenster)
#include "tst_infofenster.moc"
