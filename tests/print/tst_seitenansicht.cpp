// The preview's page images on a scaled desktop: this test runs with every
// logical pixel 1.5 device pixels large, as at a font DPI of 144.
#include "testhilfe.h"

#include "basis/fensterliste.h"
#include "editor/hauptfenster.h"
#include "print/drucker.h"
#include "print/druckerdialog.h"
#include "print/druckvorschau.h"
#include "print/seitenansicht.h"
#include "print/seitenbild.h"
#include "print/seitenlayout.h"

#include <QApplication>
#include <QImage>
#include <QTabWidget>
#include <QTest>

namespace {

constexpr qreal Skala = 1.5;

// Whether two images hold the same pixels.
bool gleicheBildpunkte(const QImage &a, const QImage &b)
{
    return a.size() == b.size()
           && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The pixels a widget shows, at the screen's device resolution.
QImage gezeigt(QWidget *w)
{
    QImage bild = w->grab().toImage();
    bild.setDevicePixelRatio(1);
    return bild;
}

} // namespace

class TestSeitenansicht : public QObject
{
    Q_OBJECT
private slots:
    void natuerlicheGroesseScharf_data();
    void natuerlicheGroesseScharf();
    void vorschauBeiHundertProzent();
};

void TestSeitenansicht::natuerlicheGroesseScharf_data()
{
    QTest::addColumn<int>("prozent");
    QTest::newRow("100 %") << 100;
    QTest::newRow("50 %") << 50;
    QTest::newRow("200 %") << 200;
}

// At 100 % every pixel of the page image is one device pixel: the widget
// shows the image itself, not the image enlarged by the desktop's scale. At
// another zoom the image takes that many device pixels.
void TestSeitenansicht::natuerlicheGroesseScharf()
{
    QFETCH(int, prozent);
    Testumgebung u(false);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(13);
    auto layout = std::make_shared<Seitenlayout>(468, 13, Textbreite(schrift));
    Seitenlayout::Kopf kopf;
    kopf.dateiname = QStringLiteral("/daten/probe.bin");
    layout->aufbauen(
        1, 5,
        [](int r) {
            Druckzeile z;
            z.adresse = QStringLiteral("0000x%1").arg((r - 1) * 32, 4, 16, QLatin1Char('0'));
            z.hex = QStringLiteral("4A 7F 00 ").repeated(10);
            z.zeichen = QStringLiteral("Tamberlinox");
            z.ersteZelleLeer = false;
            return z;
        },
        kopf);
    auto bilder = std::make_shared<Seitenbilder>(layout, QSize(600, 468), schrift, Qt::black);
    Seitenansicht ansicht(bilder, 0);
    ansicht.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ansicht));
    if (!qFuzzyCompare(ansicht.devicePixelRatioF(), Skala))
        QSKIP("the platform does not scale the desktop here");
    const QSize punkte(600 * prozent / 100, 468 * prozent / 100);
    ansicht.setzeGroesse(punkte);
    QCOMPARE(ansicht.groesse(), punkte);
    QCOMPARE(ansicht.size(), punkte / Skala);
    const QImage bild = gezeigt(&ansicht);
    QCOMPARE(bild.size(), punkte);
    if (prozent == 100)
        QVERIFY(gleicheBildpunkte(bild, bilder->bild(0)));
}

// The preview opens at 100 %, showing its page images pixel for pixel; its
// zoom commands count device pixels too.
void TestSeitenansicht::vorschauBeiHundertProzent()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    TDruckerdialog *dialog = fenster().Druckerdialog;
    dialog->dokument = Druckquelle(d, d->speicher, d->dateiname);
    dialog->FormShow();
    TDruckvorschau *v = fenster().Druckvorschau;
    QVERIFY(v->zeigen());
    QVERIFY(QTest::qWaitForWindowExposed(v));
    Seitenansicht *seite = v->image1.first();
    if (!qFuzzyCompare(seite->devicePixelRatioF(), Skala))
        QSKIP("the platform does not scale the desktop here");
    const QSize natuerlich(v->sweite, v->shoehe);
    QCOMPARE(seite->groesse(), natuerlich);
    const QImage bild = gezeigt(seite);
    // The widget may round up to whole logical pixels: a white seam at most.
    QVERIFY(bild.width() - natuerlich.width() >= 0 && bild.width() - natuerlich.width() <= 1);
    QVERIFY(bild.height() - natuerlich.height() >= 0 && bild.height() - natuerlich.height() <= 1);
    QVERIFY(gleicheBildpunkte(bild.copy(QRect(QPoint(0, 0), natuerlich)), v->bilder()->bild(0)));

    v->ComboBox1->setText(QStringLiteral("50"));
    QCOMPARE(seite->groesse(), natuerlich / 2);
    v->Originalgroesse1->trigger();
    QCOMPARE(seite->groesse(), natuerlich);
    v->close();
}

int main(int argc, char **argv)
{
    // Before the application reads it.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(Skala));
    QApplication anwendung(argc, argv);
    TestSeitenansicht test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_seitenansicht.moc"
