// The print preview: pages drawn when shown, zoom, page navigation, the
// limit of 101 pages, and printing the page images into PDF files through
// the scripted print dialog.
#include "testhilfe.h"

#include "basis/fensterliste.h"
#include "editor/hauptfenster.h"
#include "dokument/hexcodec.h"
#include "print/drucker.h"
#include "print/druckerdialog.h"
#include "print/druckvorschau.h"
#include "print/seitenbild.h"
#include "print/seitenlayout.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

#include <sys/stat.h>

namespace {

TDruckvorschau *vorschau()
{
    return fenster().Druckvorschau;
}

// Rows a page of the preview holds with the 10-point font on the printer's
// page as it is now.
int zeilenProSeite()
{
    // The factor 5 turns printer pixels into pixels of the page image, and both divisions drop
    // their remainder. A page height of 6610 and a font height of 13 give ih = 1320, then 1320 /
    // 18 = 73 lines, less 9: 64 rows. The result follows the printer's present font, paper and
    // orientation, so a test has to set those before it calls this.
    const int ih = (drucker().seitenhoehe() - 10) / 5;
    return ih / (drucker().seitenschrifthoehe() + 5) - 6 - 3;
}

// A document whose "Alles" range fills exactly 'seiten' pages (the last one
// partly).
QByteArray seitenfuellend(int seiten)
{
    // A row is 32 bytes. With 64 rows to a page, three pages need 2 * 64 + 10 = 138 rows, or 4416
    // bytes. "Alles" adds the empty row after the data, so the last page holds 11 rows; the ten
    // spare rows keep the count away from a page boundary.
    return zaehlbytes(((seiten - 1) * zeilenProSeite() + 10) * 32);
}

// Opens the preview for rows start..ende (0: the dialog's "Alles").
bool zeigen(THauptfenster *d, int start = 0, int ende = 0)
{
    TDruckerdialog *dialog = fenster().Druckerdialog;
    // The source has to be set before FormShow(), which works out the row range and the estimate
    // from it.
    dialog->dokument = Druckquelle(d, d->speicher, d->dateiname);
    dialog->FormShow();
    // FormShow() puts the range back to "Alles", so a range of the caller's own can only be
    // written after it. Rows count from 1, which leaves 0 free to mean "no range given". The
    // fields are set directly, without the address lists.
    if (start > 0) {
        dialog->startadresse = start;
        dialog->endadresse = ende;
    }
    // True also when the preview was open before; then the pages already laid out stay and the
    // range just set has no effect on them.
    return vorschau()->zeigen();
}

// Bytes of a fixed pseudo-random sequence, so that pages look different.
QByteArray zufallsbytes(int laenge)
{
    // The fixed seed gives the same bytes on each run, so the image comparison built on them gives
    // the same figures too.
    QRandomGenerator zufall(4711);
    QByteArray b(laenge, 0);
    for (char &c : b)
        c = char(zufall.bounded(256));
    return b;
}

// The tab titles from left to right, which is page order.
QStringList reiter()
{
    QStringList t;
    for (int i = 0; i < vorschau()->pagecontrol1->count(); ++i)
        t.append(vorschau()->pagecontrol1->tabText(i));
    return t;
}

// Page objects in a PDF file.
int pdfSeiten(const QString &pfad)
{
    // The lookahead rejects a letter after "/Page", so that the page tree's "/Type /Pages" is not
    // counted as a page. Only objects written in plain text are found, not any inside a compressed
    // stream.
    static const QRegularExpression seite(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 turns each byte into exactly one character, so the binary parts of the PDF cannot
    // upset the decoding.
    const QString inhalt = QString::fromLatin1(Testumgebung::lesen(pfad));
    int n = 0;
    for (auto it = seite.globalMatch(inhalt); it.hasNext(); it.next())
        ++n;
    return n;
}

// Page 'seite' (1-based) of a PDF rendered by poppler at 'dpi'.
QImage pdfSeite(const QString &pfad, int seite, int dpi)
{
    // The folder is removed on return. The image has been read into memory by then and does not
    // need its file any more.
    QTemporaryDir ordner;
    const QString basis = ordner.filePath(QStringLiteral("s"));
    // With -singlefile the program adds no page number to the name, so the result is exactly
    // "s.png". The same number for -f and -l limits the run to one page.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(seite),
                       QStringLiteral("-l"), QString::number(seite), QStringLiteral("-singlefile"),
                       QStringLiteral("-png"), pfad, basis});
    // If the program failed there is no file, and the image returned is null.
    return QImage(basis + QStringLiteral(".png"));
}

// Tests that look at rendered sheets ask this first and skip that part when the tool is missing.
bool popplerDa()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// Correlation of the grey values of two images of the same size: 1 for
// images alike up to brightness and contrast, near 0 for unrelated ones.
double aehnlichkeit(const QImage &a, const QImage &b)
{
    // One byte per pixel lets the loop below index a scan line by column. Both images must have
    // the same size, because the loop takes its bounds from the first alone.
    const QImage x = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage y = b.convertToFormat(QImage::Format_Grayscale8);
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    // Counted in floating point, as are the sums, so large images cannot overflow an int.
    const double n = double(x.width()) * x.height();
    for (int r = 0; r < x.height(); ++r) {
        const uchar *p = x.constScanLine(r), *q = y.constScanLine(r);
        for (int c = 0; c < x.width(); ++c) {
            sx += p[c];
            sy += q[c];
            sxx += double(p[c]) * p[c];
            syy += double(q[c]) * q[c];
            sxy += double(p[c]) * q[c];
        }
    }
    // Covariance as the mean of the products less the product of the means. For the pixels 0, 200
    // against 50, 150: 15000 - 100 * 100 = 5000; the variances are 10000 and 2500, the root of
    // their product is 5000, and the result is 1, although the second image has half the contrast.
    const double kov = sxy / n - (sx / n) * (sy / n);
    const double vx = sxx / n - (sx / n) * (sx / n), vy = syy / n - (sy / n) * (sy / n);
    // An image of a single colour has variance 0 and would divide by zero; it counts as unrelated.
    // Empty images end here as well, since 0 / 0 is not greater than 0.
    return vx > 0 && vy > 0 ? kov / std::sqrt(vx * vy) : 0;
}

// The printable area of a rendered sheet, brought to the size of a page
// image. Both are blurred a little, so that the comparison forgives the
// different rasterising of the text.
QImage blattbereich(const QImage &blatt, int dpi, QSize bildgroesse)
{
    // The rectangle is measured in pixels from the sheet's corner, so dpi must be the value the
    // sheet was rendered with. It comes from the printer's present page layout, which must still
    // be the one the PDF was made with.
    const QRect bereich = drucker().qdrucker().pageLayout().paintRectPixels(dpi);
    // Half the page image's size, the same as verkleinert() gives, because aehnlichkeit() needs
    // equal sizes. The proportions are ignored on purpose: width and height are each fitted to the
    // page image.
    return blatt.copy(bereich).scaled(bildgroesse / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The counterpart of blattbereich() for a page image: the same halving and the same smoothing, so
// that both sides of a comparison lose the same amount of detail.
QImage verkleinert(const QImage &bild)
{
    return bild.scaled(bild.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A word of a PDF's text with its box (in points), as pdftotext finds it.
struct Pdfwort {
    // Counted from 1, in the order of the page tags; 0 would be a word before any page.
    int seite = 0;
    // Left, top, right and bottom; y grows downwards from the top of the sheet.
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    QString text;
};

// Runs pdftotext and reads its box listing from standard output. If the program is missing or
// prints nothing, the list is empty, which the callers notice because the address they look for is
// not found.
QList<Pdfwort> pdfWoerter(const QString &pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          pfad, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Page tags and words are matched by one expression in one pass, so that each word can be
    // given the page whose tag came last before it. Characters escaped in the listing, such as
    // "&amp;", stay escaped; addresses and hex texts contain none.
    static const QRegularExpression ausdruck(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Pdfwort> woerter;
    int seite = 0;
    for (auto it = ausdruck.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The first alternative has no groups of its own, so a page tag only moves the counter on
        // and adds no word.
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++seite;
            continue;
        }
        woerter.append({seite, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                        m.captured(4).toDouble(), m.captured(5)});
    }
    return woerter;
}

// Size in points of a PDF's first page.
QSizeF pdfBlatt(const QString &pfad)
{
    QProcess p;
    // -l 1 ends the run after the first page, whose tag is the only one needed.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), pfad,
                                          QStringLiteral("-")});
    p.waitForFinished(60000);
    static const QRegularExpression seite(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    const QRegularExpressionMatch m = seite.match(QString::fromUtf8(p.readAllStandardOutput()));
    // Without a page tag the size returned is invalid (-1 by -1), which matches no sheet a test
    // expects.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

bool pdftotextDa()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

} // namespace

// Qt Test runs the private slots one by one; a slot whose name ends in _data supplies the rows for
// the slot of the same name without that ending. The tests work on the one printer that drucker()
// returns and on the dialog and preview of the window list, so a test that changes font, paper,
// orientation, copies or zoom puts the value back at its end.
class TestDruckvorschau : public QObject
{
    Q_OBJECT
private slots:
    void hundertBytes();
    void ganzeZeileAufDerSeite_data();
    void ganzeZeileAufDerSeite();
    void schaetzungGleichVorschau_data();
    void schaetzungGleichVorschau();
    void seitenErstBeimZeigen();
    void mehrAls101Seiten();
    void navigation();
    void zoom_data();
    void zoom();
    void zoomPfeileUndBefehle();
    void schonOffenWirdNurNachVorn();
    void schliessenVerwirftSeiten();
    void seitenBleibenNachSchliessenDesDokuments();
    void querformat();
    void abbrechenDrucktNichts();
    void zweiKopienDreierSeiten();
    void seitenZweiBisDreiVonFuenf();
    void pdfTextJederZeile_data();
    void pdfTextJederZeile();
    void hexTextLaesstZeichenFrei_data();
    void hexTextLaesstZeichenFrei();
    void anderesBlattUnverzerrt_data();
    void anderesBlattUnverzerrt();
    void pdfNichtSchreibbar_data();
    void pdfNichtSchreibbar();
    void hilfe();
};

void TestDruckvorschau::hundertBytes()
{
    Testumgebung u;
    // 100 bytes are three full rows of 32 and a fourth with 4 bytes. With the empty row after the
    // data, "Alles" covers five rows.
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    TDruckvorschau *v = vorschau();
    QVERIFY(v->isVisible());
    QCOMPARE(v->windowTitle(), QStringLiteral("Druckvorschau"));
    QCOMPARE(reiter(), QStringList{QStringLiteral("Seite: 1")});
    // The field holds the index of the last page and not the number of pages: one page gives 0,
    // and 101 pages give 100.
    QCOMPARE(v->seitenanzahl, 0);
    const QPrinter &p = drucker().qdrucker();
    // A page image has a fifth of the printer's pixels in each direction. The 10 pixels are taken
    // from the height alone, before the division.
    QCOMPARE(v->shoehe, (p.height() - 10) / 5);
    QCOMPARE(v->sweite, p.width() / 5);
    QCOMPARE(v->image1.first()->size(), QSize(v->sweite, v->shoehe));

    // The layout reads the document's rows and the dialog's range.
    const QList<Textstelle> t = v->layout()->texte(0);
    // The texts come in a fixed order: the file name first, and the page number second to last.
    QCOMPARE(t.first().text, d->dateiname);
    // The distance from one line to the next in the page image: the height of the page font plus 5
    // pixels.
    const int lh = v->layout()->LH();
    QCOMPARE(lh, drucker().seitenschrifthoehe() + 5);
    QStringList adressen;
    for (const Textstelle &s : t)
        if (s.x == 100 && s.y >= 3 * lh && s.y < 8 * lh)
            adressen.append(s.text);
    QCOMPARE(adressen, QStringList({"0000x0000", "0000x0020", "0000x0040", "0000x0060"}));
    QVERIFY(t.at(t.size() - 2).text.startsWith(QLatin1String("Seite: 1 - ")));

    // The page image: text in the page font's colour on white, nothing on
    // line 8 below the empty row on line 7.
    const QImage bild = v->bilder()->bild(0);
    QCOMPARE(bild.size(), QSize(v->sweite, v->shoehe));
    QCOMPARE(bild.pixel(0, 0), qRgb(255, 255, 255));
    // Counts the dark pixels (grey below 128) in the strip one line high that starts at zeile *
    // lh. Faint edge pixels of smoothed text do not count.
    const auto tinte = [&bild, lh](int zeile) {
        int n = 0;
        for (int y = zeile * lh; y < zeile * lh + lh; ++y)
            for (int x = 0; x < bild.width(); ++x)
                n += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    };
    for (int zeile : {0, 2, 3, 4, 5, 6})
        QVERIFY2(tinte(zeile) > 0, qPrintable(QString::number(zeile)));
    QCOMPARE(tinte(7), 0);
    QCOMPARE(tinte(8), 0);
}

void TestDruckvorschau::ganzeZeileAufDerSeite_data()
{
    QTest::addColumn<bool>("quer");
    QTest::addColumn<int>("punkte");
    // A value above 0 asks for exactly this height. 0 only asks that the page font came out
    // smaller than the print font, because the shrunken height depends on the fonts installed.
    QTest::addColumn<int>("h"); // character height of the page font; 0: smaller than the print font's
    QTest::newRow("landscape, 10 points: as it was") << true << 10 << 13;
    QTest::newRow("portrait, 10 points") << false << 10 << 0;
    QTest::newRow("portrait, 14 points") << false << 14 << 0;
    QTest::newRow("landscape, 20 points") << true << 20 << 0;
}

void TestDruckvorschau::ganzeZeileAufDerSeite()
{
    QFETCH(bool, quer);
    QFETCH(int, punkte);
    QFETCH(int, h);
    // The widest rows: the widest digit everywhere, the widest characters.
    QByteArray bytes;
    // Each byte value fills one row of 32, so the document has five data rows. 0xDD makes the hex
    // column wide, the others mainly the character column.
    for (const char b : {'\xDD', '@', 'W', '\xC6', 'm'})
        bytes += QByteArray(32, b);
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("breit.bin"), bytes));
    QVERIFY(d);
    // Set before the dialog opens, so that the estimate and the preview both work with this size.
    drucker().schrift.setPointSize(punkte);
    TDruckerdialog *dialog = fenster().Druckerdialog;
    dialog->dokument = Druckquelle(d, d->speicher, d->dateiname);
    dialog->FormShow();
    dialog->Orientierung->button(quer ? 1 : 0)->click();
    // The result is only checked further down, after orientation and font size are back. The two
    // heights are read at once, since they follow the printer's settings and would change with
    // them.
    const bool gezeigt = vorschau()->zeigen();
    const int hoehe = drucker().seitenschrifthoehe();
    const int voll = drucker().schrifthoehe();
    // The dialog's estimate is the preview's page count.
    QCOMPARE(dialog->ProAusdruckWert->text(), QString::number(vorschau()->pagecontrol1->count()));
    // Button 0 is portrait. The preview is still open, and its layout keeps the pages made for the
    // tested setting.
    dialog->Orientierung->button(0)->click();
    drucker().schrift.setPointSize(10);
    QVERIFY(gezeigt);
    // 10 points on a landscape sheet fit without shrinking and keep the print font's 13 pixels. In
    // the other cases a full row would be wider than the page.
    if (h > 0)
        QCOMPARE(hoehe, h);
    else
        QVERIFY(hoehe < voll);
    const Seitenlayout *l = vorschau()->layout();
    QCOMPARE(l->LH(), hoehe + 5);
    // Rebuilds the page font in order to measure with it. The pixel size is set last because it
    // replaces the point size.
    QFont schrift = drucker().schrift;
    schrift.setPointSize(punkte);
    schrift.setPixelSize(hoehe);
    const auto breite = Textbreite(schrift);
    int zeilen = 0;
    for (const Textstelle &t : l->texte(0))
        if (t.y >= 3 * l->LH() && t.y < 8 * l->LH()) {
            // The right edge of a text may touch the edge of the page image but not pass it. On
            // failure the message gives the text, its place, its width and the font height.
            QVERIFY2(t.x + breite(t.text) <= vorschau()->sweite,
                     qPrintable(QStringLiteral("%1 %2 %3 %4").arg(t.text).arg(t.x).arg(breite(t.text)).arg(hoehe)));
            ++zeilen;
        }
    // Five rows with three texts each: address, hex text and characters. Without this count a
    // layout with no texts would pass the loop above unnoticed.
    QCOMPARE(zeilen, 5 * 3);
    vorschau()->close();
}

// The rows vary paper, orientation, font and range, since each of them changes the rows per page
// or the number of rows. 9375 rows are 300000 bytes; the range 17 to 2100 covers 2084 rows, and 3
// to 3 a single one.
void TestDruckvorschau::schaetzungGleichVorschau_data()
{
    QTest::addColumn<int>("papier"); // QPageSize::PageSizeId
    QTest::addColumn<bool>("quer");
    QTest::addColumn<QString>("schrift");
    QTest::addColumn<int>("punkte");
    QTest::addColumn<int>("zeilen"); // data rows of the document
    QTest::addColumn<int>("start");  // 0: "Alles"
    QTest::addColumn<int>("ende");
    QTest::newRow("A4 portrait, Arial 10, one page") << int(QPageSize::A4) << false << "Arial" << 10 << 4 << 0 << 0;
    QTest::newRow("A4 portrait, Arial 10, 300 KB") << int(QPageSize::A4) << false << "Arial" << 10 << 9375 << 0 << 0;
    QTest::newRow("A4 landscape, Arial 10, range") << int(QPageSize::A4) << true << "Arial" << 10 << 3000 << 17 << 2100;
    QTest::newRow("A3 landscape, DejaVu Sans 14") << int(QPageSize::A3) << true << "DejaVu Sans" << 14 << 2000 << 0
                                                  << 0;
    QTest::newRow("A5 portrait, Liberation Serif 8") << int(QPageSize::A5) << false << "Liberation Serif" << 8 << 700
                                                     << 3 << 3;
    QTest::newRow("Letter portrait, Arial 24") << int(QPageSize::Letter) << false << "Arial" << 24 << 900 << 100 << 900;
    QTest::newRow("A4 portrait, beyond 101 pages") << int(QPageSize::A4) << false << "Arial" << 10 << 12000 << 0 << 0;
}

// "Seiten/Ausdruck" is the page count of the preview that follows, and above
// 101 pages the count the whole range needs.
void TestDruckvorschau::schaetzungGleichVorschau()
{
    QFETCH(int, papier);
    QFETCH(bool, quer);
    QFETCH(QString, schrift);
    QFETCH(int, punkte);
    QFETCH(int, zeilen);
    QFETCH(int, start);
    QFETCH(int, ende);
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("daten.bin"), zaehlbytes(zeilen * 32)));
    QVERIFY(d);
    QPrinter &q = drucker().qdrucker();
    // Paper and font are chosen before FormShow(), so that the dialog's first estimate is already
    // made with them.
    q.setPageSize(QPageSize(QPageSize::PageSizeId(papier)));
    drucker().schrift = QFont(schrift);
    drucker().schrift.setPointSize(punkte);
    TDruckerdialog *dialog = fenster().Druckerdialog;
    dialog->dokument = Druckquelle(d, d->speicher, d->dateiname);
    dialog->FormShow();
    // Clicked after FormShow(), and also for portrait, so that the orientation does not depend on
    // what the printer had before.
    dialog->Orientierung->button(quer ? 1 : 0)->click();
    // The range is written into the fields directly, which does not touch the labels.
    // DruckerinfoAnzeigen() is therefore called by hand; otherwise the estimate would still be the
    // one for the full range.
    if (start > 0) {
        dialog->Druckbereich->button(1)->click();
        dialog->startadresse = start;
        dialog->endadresse = ende;
        dialog->DruckerinfoAnzeigen();
    }
    // Taken before the preview opens, because it is the forecast that is to be tested.
    const QString geschaetzt = dialog->ProAusdruckWert->text();
    const bool gezeigt = vorschau()->zeigen();
    // The layout is only asked if the preview opened. -1 stands for "not shown" and equals no page
    // count.
    const qint64 seiten = gezeigt ? vorschau()->layout()->seitenNoetig() : -1;
    const int reiterzahl = gezeigt ? vorschau()->pagecontrol1->count() : -1;
    // Closed and put back before the first check that follows, because a failed check leaves the
    // function at once and the next row would start with this paper and font.
    vorschau()->close();
    dialog->Orientierung->button(0)->click();
    q.setPageSize(QPageSize(QPageSize::A4));
    drucker().schrift = QFont(QStringLiteral("Arial"));
    drucker().schrift.setPointSize(10);
    QVERIFY(gezeigt);
    QCOMPARE(geschaetzt, QString::number(seiten));
    // The estimate names the pages the whole range needs, while the tabs stop at the limit: a
    // range needing 150 pages gives "150" and 101 tabs.
    QCOMPARE(qint64(reiterzahl), qMin<qint64>(seiten, Seitenlayout::HoechstSeiten));
}

void TestDruckvorschau::seitenErstBeimZeigen()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("zehn.bin"), seitenfuellend(10)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    TDruckvorschau *v = vorschau();
    QCOMPARE(v->pagecontrol1->count(), 10);
    QCOMPARE(v->pagecontrol1->tabText(9), QStringLiteral("Seite: 10"));
    // Lets the pending paint events run, so that a page drawn on showing is already in the count.
    QCoreApplication::processEvents();
    // At most the page on screen has been drawn.
    QVERIFY(v->bilder()->gezeichnet() <= 1);
    // grab() paints the view even if it has not been on screen. Starting from the first page, ten
    // steps reach the last page after nine and stay there, so pages 2 to 10 are drawn for certain.
    // The first page may have been drawn by the window itself or not, hence "at least 9" below.
    for (int i = 0; i < 10; ++i) {
        v->ToolButton8Click();
        v->image1.at(v->aktuelleSeite())->grab();
    }
    QCOMPARE(v->aktuelleSeite(), 9);
    QVERIFY(v->bilder()->gezeichnet() >= 9);
    // Drawn images are not all kept: however many pages were looked at, the store stays within its
    // limit.
    QVERIFY(v->bilder()->behalten() <= Seitenbilder::Behalten);
}

void TestDruckvorschau::mehrAls101Seiten()
{
    Testumgebung u;
    const int proSeite = zeilenProSeite();
    // With 64 rows to a page this makes 6964 rows, of which the preview can show the first 6464.
    const int zeilen = proSeite * 101 + 500; // data rows
    THauptfenster *d = u.laden(u.datei(QStringLiteral("viel.bin"), zaehlbytes(zeilen * 32)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    TDruckvorschau *v = vorschau();
    QCOMPARE(v->pagecontrol1->count(), 101);
    QCOMPARE(v->seitenanzahl, 100);
    // "Alles" covers the data rows and the empty row after them.
    const qint64 noetig = (zeilen + 2) / proSeite + 1;
    const QStringList hinweise = u.skript().texte(QStringLiteral("hinweis"));
    // One message for the whole opening, not one for each page left out.
    QCOMPARE(hinweise.size(), 1);
    QVERIFY2(hinweise.first().contains(QStringLiteral("braucht %1 Seiten").arg(noetig)), qPrintable(hinweise.first()));
    QVERIFY(hinweise.first().contains(QStringLiteral("101")));
    // The message names the address of the first row left out, which is where the user can go on.
    // 101 full pages of 32-byte rows lie before it.
    QVERIFY(hinweise.first().contains(AdressText(101 * proSeite * 32)));

    // The rest, picked as an address range from there, fits.
    v->close();
    // Rows count from 1, so the row after 101 full pages is 101 * proSeite + 1. The end leaves out
    // the last row of the count, the empty one after the data.
    QVERIFY(zeigen(d, 101 * proSeite + 1, d->speicher.zeilenzahl() - 1));
    QCOMPARE(v->pagecontrol1->count(), 501 / proSeite + 1);
    // Text 3 of a page is the address of its first row. It equals the address the message gave, so
    // no row is lost or repeated between the two printouts.
    QCOMPARE(v->layout()->texte(0).at(3).text, AdressText(101 * proSeite * 32));
    // Still the one message from before; the second opening added none.
    QCOMPARE(u.skript().texte(QStringLiteral("hinweis")).size(), 1);

    // Exactly 101 pages of data rows: nothing is left out, no message.
    v->close();
    // The boundary case: the limit is met exactly, and one row more would need page 102.
    QVERIFY(zeigen(d, 1, 101 * proSeite));
    QCOMPARE(v->pagecontrol1->count(), 101);
    QCOMPARE(u.skript().texte(QStringLiteral("hinweis")).size(), 1);
}

void TestDruckvorschau::navigation()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("drei.bin"), seitenfuellend(3)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    TDruckvorschau *v = vorschau();
    QCOMPARE(v->aktuelleSeite(), 0);
    // The actions are triggered at both ends of the document, because a step beyond the first or
    // last page would ask for a tab that does not exist.
    v->ToolButton7->trigger(); // back on the first page: stays
    QCOMPARE(v->aktuelleSeite(), 0);
    v->ToolButton9->trigger();
    QCOMPARE(v->aktuelleSeite(), 2);
    v->ToolButton8->trigger(); // on the last page: stays
    QCOMPARE(v->aktuelleSeite(), 2);
    v->ToolButton6->trigger();
    QCOMPARE(v->aktuelleSeite(), 0);

    // The keys F2 to F5.
    QVERIFY(QTest::qWaitForWindowActive(v));
    // Shortcuts only work in the active window, which is why the test waited for it. The order of
    // the keys makes each of them change the page, so a key without effect cannot pass.
    QTest::keyClick(v, Qt::Key_F4);
    QCOMPARE(v->aktuelleSeite(), 1);
    QTest::keyClick(v, Qt::Key_F5);
    QCOMPARE(v->aktuelleSeite(), 2);
    QTest::keyClick(v, Qt::Key_F3);
    QCOMPARE(v->aktuelleSeite(), 1);
    QTest::keyClick(v, Qt::Key_F2);
    QCOMPARE(v->aktuelleSeite(), 0);
    QCOMPARE(v->letzteSeite1->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(v->Drucken1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

void TestDruckvorschau::zoom_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("prozent");
    QTest::newRow("50") << "50" << 50;
    QTest::newRow("typed 300") << "300" << 300;
    // Text without a leading number counts as 0 percent, and the page view then has no size at
    // all.
    QTest::newRow("letters") << "abc" << 0;
    QTest::newRow("leading digits") << "  75x" << 75;
    QTest::newRow("empty") << "" << 0;
    // The number does not fit into a 32-bit int. The expected result is the cap of 1000000
    // percent.
    QTest::newRow("beyond any screen") << "99999999999" << 1000000;
}

void TestDruckvorschau::zoom()
{
    QFETCH(QString, text);
    QFETCH(int, prozent);
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("zwei.bin"), seitenfuellend(2)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    TDruckvorschau *v = vorschau();
    v->ComboBox1->setText(text);
    // The expected length of a side, with the remainder dropped. The product needs 64 bits: 3000
    // pixels at 1000000 percent are 3000000000 before the division. The result is limited to the
    // largest size Qt allows a widget.
    const auto mass = [prozent](int n) { return int(qMin<qint64>(qint64(n) * prozent / 100, QWIDGETSIZE_MAX)); };
    // A zoom change applies to each page view, also to those on tabs not in front.
    for (Seitenansicht *bild : std::as_const(v->image1))
        QCOMPARE(bild->size(), QSize(mass(v->sweite), mass(v->shoehe)));
    // A stretched page still draws.
    if (prozent > 0 && prozent <= 300)
        QVERIFY(!v->image1.first()->grab(QRect(0, 0, 200, 200)).isNull());
    // The zoom text outlives the showing, so it is put back for the tests that follow.
    v->ComboBox1->setText(QStringLiteral("100"));
}

void TestDruckvorschau::zoomPfeileUndBefehle()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("zwei.bin"), seitenfuellend(2)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    TDruckvorschau *v = vorschau();
    Seitenansicht *erste = v->image1.first();
    // The size at 100 percent, to which the later sizes are compared.
    const QSize natuerlich(v->sweite, v->shoehe);

    v->ToolButton12->trigger();
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("90"));
    // Multiplied first and divided afterwards: 957 * 90 / 100 is 861, whereas 90 / 100 on its own
    // would be 0.
    QCOMPARE(erste->size(), QSize(v->sweite * 90 / 100, v->shoehe * 90 / 100));
    // Eight steps lead from 90 to 10; the other twelve have to stay there.
    for (int i = 0; i < 20; ++i)
        v->kleinerzoomen1->trigger();
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("10"));
    v->ComboBox1->stepBy(-1); // the arrows stop at 10 as well
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("10"));
    // From 10 to 200 it takes 19 steps; the six beyond them must not raise the value.
    for (int i = 0; i < 25; ++i)
        v->ToolButton11->trigger();
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("200"));
    v->ComboBox1->stepBy(1);
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("200"));
    QCOMPARE(erste->size(), natuerlich * 2);
    // Three steps of 10 at once, as opposed to the single steps above.
    v->ComboBox1->stepBy(-3);
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("170"));
    v->Originalgroesse1->trigger();
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("100"));
    QCOMPARE(erste->size(), natuerlich);
    // Zooming in from a typed value above 200 stays at 200.
    v->ComboBox1->setText(QStringLiteral("300"));
    v->grsserzoomen1->trigger();
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("300"));

    // The zoom keys of the menu.
    v->ComboBox1->setText(QStringLiteral("100"));
    // The focus goes to the pages, so that the keys arrive there and are not typed into the zoom
    // box.
    v->pagecontrol1->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(v));
    QTest::keyClick(v->pagecontrol1, Qt::Key_Slash, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("90"));
    QTest::keyClick(v->pagecontrol1, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("100"));
    v->ComboBox1->setText(QStringLiteral("40"));
    QTest::keyClick(v->pagecontrol1, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("100"));

    // The zoom value is kept for the next showing but not applied to it.
    v->ComboBox1->setText(QStringLiteral("50"));
    v->close();
    // The box still says 50 while the new pages have their natural size: opening makes new views
    // and does not apply the text to them.
    QVERIFY(zeigen(d));
    QCOMPARE(v->ComboBox1->text(), QStringLiteral("50"));
    QCOMPARE(v->image1.first()->size(), natuerlich);
    v->ComboBox1->setText(QStringLiteral("100"));
}

void TestDruckvorschau::schonOffenWirdNurNachVorn()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    // Kept only to compare the address. A new layout would come with a new picture store, so the
    // same pointer shows that nothing was laid out again.
    Seitenbilder *vorher = vorschau()->bilder();
    // Asks for a different range on purpose; the call succeeds, yet the open pages stay.
    QVERIFY(zeigen(d, 1, 1));
    QCOMPARE(vorschau()->bilder(), vorher);
}

void TestDruckvorschau::schliessenVerwirftSeiten()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    vorschau()->ToolButton1->trigger();
    QVERIFY(!vorschau()->isVisible());
    // Closing drops the pictures, the views and the tabs. A pointer taken from bilder() or image1
    // must therefore not be used after the preview has closed.
    QVERIFY(!vorschau()->bilder());
    QVERIFY(vorschau()->image1.isEmpty());
    QCOMPARE(vorschau()->pagecontrol1->count(), 0);
    // A second opening after a close has to build everything anew; this time the menu command
    // closes it.
    QVERIFY(zeigen(d));
    vorschau()->Seitenansichtschliessen1->trigger();
    QVERIFY(!vorschau()->isVisible());
}

void TestDruckvorschau::seitenBleibenNachSchliessenDesDokuments()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    // A list held by value, so it does not change with the document below.
    const QList<Textstelle> vorher = vorschau()->layout()->texte(0);
    // Text 4 is the hex text of the first row. Its first byte is 00, so the change to FF further
    // down would show.
    QCOMPARE(vorher.at(4).text.left(3), QStringLiteral("00 "));
    // Edited and closed after the layout, before any page was drawn: the
    // pages keep what the document held when the preview opened.
    d->speicher.setHexText(1, 1, QStringLiteral("FF"));
    d->schliessen();
    // A deletion put off with deleteLater() normally waits for the event loop. Sending these
    // events here carries it out now, so that the comparison runs with the window already gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(vorschau()->layout()->texte(0), vorher);
    // The picture is asked for only now, so drawing too has to manage without the document.
    QVERIFY(!vorschau()->bilder()->bild(0).isNull());
}

void TestDruckvorschau::querformat()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    TDruckerdialog *dialog = fenster().Druckerdialog;
    dialog->dokument = Druckquelle(d, d->speicher, d->dateiname);
    dialog->FormShow();
    // Clicked after FormShow() and before the preview opens, because the layout takes the
    // orientation the printer has at that moment.
    dialog->Orientierung->button(1)->click();
    QVERIFY(vorschau()->zeigen());
    QVERIFY(vorschau()->sweite > vorschau()->shoehe);
    // The height comes from the turned page; the formula is the same as for portrait.
    QCOMPARE(vorschau()->shoehe, (drucker().seitenhoehe() - 10) / 5);
    dialog->Orientierung->button(0)->click();
}

void TestDruckvorschau::abbrechenDrucktNichts()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("drei.bin"), seitenfuellend(3)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    // A listing from before the command; the same listing afterwards shows that cancelling left no
    // file behind, not even an empty one.
    const QStringList vorher = dateienIn(u.ordner());
    // No print choice has been put into the script, and the scripted dialog then answers as if
    // cancelled.
    vorschau()->ToolButton3->trigger();
    // The dialog offered all three pages and the document's name with ".pdf".
    QCOMPARE(u.skript().angeboteneSeiten, 3);
    QCOMPARE(u.skript().texte(QStringLiteral("druckdialog")), QStringList{u.pfad(QStringLiteral("drei.bin.pdf"))});
    QCOMPARE(dateienIn(u.ordner()), vorher);

    // A new document has no folder: its PDF is offered in the home folder.
    vorschau()->close();
    // The preview was closed first, because an open one would keep the pages of the old document
    // and offer its name.
    QVERIFY(zeigen(u.neu()));
    vorschau()->Drucken1->trigger();
    QCOMPARE(u.skript().texte(QStringLiteral("druckdialog")).last(),
             QDir::home().filePath(QStringLiteral("noname2.dat.pdf")));
}

void TestDruckvorschau::zweiKopienDreierSeiten()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("drei.bin"), seitenfuellend(3)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    QCOMPARE(vorschau()->pagecontrol1->count(), 3);
    const QString pdf = u.pfad(QStringLiteral("drei.bin.pdf"));
    const QStringList vorher = dateienIn(u.ordner());
    // The scripted answer is first page, last page, copies and output file. 0 and 0 mean all
    // pages, and the empty name accepts the file the dialog offers.
    u.skript().druckwahlen = {{0, 0, 2, QString()}};
    vorschau()->ToolButton3->trigger();
    QVERIFY(QFileInfo::exists(pdf));
    // Three pages twice: the copies are written into the one file as further pages.
    QCOMPARE(pdfSeiten(pdf), 6);
    QVERIFY(u.skript().texte(QStringLiteral("fehler")).isEmpty());
    // Nothing else was left in the folder.
    QStringList erwartet = QStringList(vorher) << QStringLiteral("drei.bin.pdf");
    // The new name was appended at the end, but the comparison of the lists depends on their
    // order.
    erwartet.sort();
    QCOMPARE(dateienIn(u.ordner()), erwartet);
    // The printer keeps the copy count the print dialog chose.
    QCOMPARE(drucker().kopien(), 2);
    // The count stays with the printer, so without this line later printouts would come out twice.
    drucker().setKopien(1);

    // The checks of the file and its page count have been made by now; only looking at the sheets
    // needs the tool.
    if (!popplerDa())
        QSKIP("pdftoppm (poppler-utils) is needed to look at the pages");
    // Sheets in the order 1, 2, 3, 1, 2, 3.
    QList<QImage> blaetter;
    for (int s = 1; s <= 6; ++s)
        blaetter.append(pdfSeite(pdf, s, 40));
    QVERIFY(!blaetter.first().isNull());
    // Sheet 4 must equal sheet 1, 5 equal 2 and 6 equal 3, pixel for pixel. Copies sorted as 1, 1,
    // 2, 2, 3, 3 would fail here.
    for (int s = 0; s < 3; ++s)
        QCOMPARE(blaetter[s + 3], blaetter[s]);
    // The three pages must differ among themselves, otherwise the equality above would say nothing
    // about the order.
    QVERIFY(blaetter[0] != blaetter[1]);
    QVERIFY(blaetter[1] != blaetter[2]);
    QVERIFY(blaetter[0] != blaetter[2]);
}

void TestDruckvorschau::seitenZweiBisDreiVonFuenf()
{
    Testumgebung u;
    // Pseudo-random bytes give each page its own pattern. The comparison further down needs that
    // to tell page 2 from page 3.
    THauptfenster *d = u.laden(u.datei(QStringLiteral("fuenf.bin"), zufallsbytes(seitenfuellend(5).size())));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    QCOMPARE(vorschau()->pagecontrol1->count(), 5);
    const QString pdf = u.pfad(QStringLiteral("auszug.pdf"));
    u.skript().druckwahlen = {{2, 3, 1, pdf}};
    vorschau()->ToolButton3->trigger();
    // Pages 2 to 3, both included, are two sheets.
    QCOMPARE(pdfSeiten(pdf), 2);

    if (!popplerDa())
        QSKIP("pdftoppm (poppler-utils) is needed to look at the pages");
    // The first sheet shows the second page image, stretched onto the
    // printable area; it looks like that image and unlike the third.
    const int dpi = 120;
    const QSize groesse(vorschau()->sweite, vorschau()->shoehe);
    const QImage blatt = blattbereich(pdfSeite(pdf, 1, dpi), dpi, groesse);
    // Pictures are counted from 0, so bild(1) is the second page, which is the first sheet of this
    // PDF.
    const QImage zwei = verkleinert(vorschau()->bilder()->bild(1));
    const QImage drei = verkleinert(vorschau()->bilder()->bild(2));
    const double gleich = aehnlichkeit(blatt, zwei);
    const double anders = aehnlichkeit(blatt, drei);
    // The threshold alone could be passed by any page of similar build, so a clear lead over the
    // neighbour is asked for as well. 0.9 against 0.5 passes; 0.9 against 0.75 does not.
    QVERIFY2(gleich > 0.8 && gleich > anders + 0.2, qPrintable(QStringLiteral("%1 %2").arg(gleich).arg(anders)));
}

void TestDruckvorschau::pdfTextJederZeile_data()
{
    QTest::addColumn<QString>("schrift");
    QTest::addColumn<bool>("unterstrichen");
    QTest::addColumn<bool>("durchgestrichen");
    QTest::newRow("Arial") << "Arial" << false << false;
    // DejaVu Sans has "fi" and "ffi" ligatures. Lines under or through the
    // text are drawn by the full text layout, which must still give one
    // glyph per character, so the file name can be found in the PDF.
    QTest::newRow("DejaVu Sans") << "DejaVu Sans" << false << false;
    QTest::newRow("DejaVu Sans, underlined") << "DejaVu Sans" << true << false;
    QTest::newRow("DejaVu Sans, struck out") << "DejaVu Sans" << false << true;
}

void TestDruckvorschau::pdfTextJederZeile()
{
    QFETCH(QString, schrift);
    QFETCH(bool, unterstrichen);
    QFETCH(bool, durchgestrichen);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the PDF's text");
    Testumgebung u;
    // The font comes first, because zeilenProSeite(), which sets the size of the document below,
    // depends on it.
    drucker().schrift = QFont(schrift);
    drucker().schrift.setPointSize(10);
    // Every byte value in a scrambled order, rows of 32 different bytes.
    QByteArray bytes;
    // The count works out as four pages of rows, more than the range below needs. As 73 is odd, i
    // * 73 runs through all 256 values in each block of 256, and the summand with 29 shifts every
    // block against the one before.
    for (int i = 0; i < 40 * zeilenProSeite() * 32 / 10; ++i)
        bytes.append(char((i * 73 + i / 256 * 29 + 11) & 0xFF));
    THauptfenster *d = u.laden(u.datei(QStringLiteral("files_official.bin"), bytes));
    QVERIFY(d);
    // A4 portrait, 10 points; three pages of rows from row 7 on.
    QVERIFY(!drucker().querformat());
    // From row 7 this makes 2 * zeilenProSeite() + 10 rows: two full pages and ten rows on the
    // third.
    const int start = 7, ende = start + 2 * zeilenProSeite() + 9;
    TDruckerdialog *dialog = fenster().Druckerdialog;
    dialog->dokument = Druckquelle(d, d->speicher, d->dateiname);
    dialog->FormShow();
    dialog->startadresse = start;
    dialog->endadresse = ende;
    // Set after the dialog opened, which takes the strike-out away.
    drucker().schrift.setUnderline(unterstrichen);
    drucker().schrift.setStrikeOut(durchgestrichen);
    const bool gezeigt = vorschau()->zeigen();
    drucker().schrift = QFont(QStringLiteral("Arial"));
    drucker().schrift.setPointSize(10);
    QVERIFY(gezeigt);
    QCOMPARE(vorschau()->pagecontrol1->count(), 3);
    const QString pdf = u.pfad(QStringLiteral("bekannt.pdf"));
    u.skript().druckwahlen = {{0, 0, 1, pdf}};
    vorschau()->ToolButton3->trigger();
    QCOMPARE(pdfSeiten(pdf), 3);

    QProcess text;
    // -layout keeps what stands side by side on the page in one line of text, so address, hex text
    // and characters of a row can be read together.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                             QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QStringList zeilen = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The file name heads every page, letter for letter.
    QCOMPARE(zeilen.filter(d->dateiname).size(), 3);
    // Characters without a printable form (control codes, blanks) are left
    // out on both sides; blanks between the texts do not count.
    const auto sichtbar = [](const QString &t) {
        // The soft hyphen is dropped as well, whether or not the PDF text has one.
        QString s;
        for (QChar c : t)
            if (c.isPrint() && !c.isSpace() && c != QChar(0xAD))
                s += c;
        return s;
    };
    for (int r = start; r <= ende; ++r) {
        // Rows count from 1 and bytes from 0: row 7 begins at byte 192 and has the address
        // 0000x00C0.
        const qint64 erste = qint64(r - 1) * 32;
        const QString adresse = AdressText(int32_t(erste));
        QStringList hex;
        QString zeichen;
        for (int c = 0; c < 32; ++c) {
            // The cast makes the value 0 to 255 even where char is signed; 0xDD would otherwise be
            // negative.
            const auto b = uint8_t(bytes[int(erste + c)]);
            hex.append(HexZelle(b));
            zeichen += AsciiZeichen(b);
        }
        const auto zeile = std::find_if(zeilen.begin(), zeilen.end(),
                                        [&](const QString &z) { return z.trimmed().startsWith(adresse); });
        QVERIFY2(zeile != zeilen.end(), qPrintable(adresse));
        // Runs of blanks shrink to one, since their length only reflects the gaps between the
        // columns on the page.
        const QString gelesen = zeile->simplified();
        QVERIFY2(gelesen.startsWith(adresse + QLatin1Char(' ') + hex.join(QLatin1Char(' '))), qPrintable(gelesen));
        // Skips the address and 32 times a blank with two hex digits: 9 + 96 = 105 characters.
        // What follows is the character column.
        const QString rest = gelesen.mid(adresse.size() + 32 * 3);
        QCOMPARE(sichtbar(rest), sichtbar(zeichen));
    }
}

void TestDruckvorschau::hexTextLaesstZeichenFrei_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("a3quer");
    // Hex letters are wider than digits: rows of wide digits after a first
    // row of narrow ones.
    QByteArray tabelle;
    // Four times all 256 values: 1024 bytes, or 32 rows.
    for (int k = 0; k < 4; ++k)
        for (int b = 0; b < 256; ++b)
            tabelle.append(char(b));
    // One narrow row and 40 wide ones. A hex column measured by the first row alone would be too
    // narrow for the rest.
    const QByteArray schmalBreit = QByteArray(32, '\x11') + QByteArray(40 * 32, '\xDD');
    QTest::newRow("byte table, A4 portrait") << tabelle << false;
    QTest::newRow("byte table, A3 landscape") << tabelle << true;
    QTest::newRow("0x11 then 0xDD, A4 portrait") << schmalBreit << false;
    QTest::newRow("0x11 then 0xDD, A3 landscape") << schmalBreit << true;
}

// In the printed PDF every row's hex text ends before its characters begin.
void TestDruckvorschau::hexTextLaesstZeichenFrei()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, a3quer);
    if (!pdftotextDa())
        QSKIP("pdftotext (poppler-utils) is needed to read the PDF's text");
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("zeilen.bin"), bytes));
    QVERIFY(d);
    QPrinter &q = drucker().qdrucker();
    if (a3quer)
        q.setPageSize(QPageSize(QPageSize::A3));
    TDruckerdialog *dialog = fenster().Druckerdialog;
    dialog->dokument = Druckquelle(d, d->speicher, d->dateiname);
    dialog->FormShow();
    dialog->Orientierung->button(a3quer ? 1 : 0)->click();
    const bool gezeigt = vorschau()->zeigen();
    const QString pdf = u.pfad(QStringLiteral("zeilen.pdf"));
    u.skript().druckwahlen = {{0, 0, 1, pdf}};
    // Printing needs an open preview. If it was refused, the clean-up below still runs and the
    // check after it reports the failure.
    if (gezeigt)
        vorschau()->ToolButton3->trigger();
    vorschau()->close();
    dialog->Orientierung->button(0)->click();
    q.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(gezeigt);

    // Words of one line share their top; the address, 32 hex texts, then
    // the characters.
    QMap<QPair<int, int>, QList<Pdfwort>> zeilen;
    // The key is the page and the top edge in tenths of a point. Rounding brings words together
    // whose tops differ only in a later decimal: 72.01 and 72.04 both become 720.
    for (const Pdfwort &w : pdfWoerter(pdf))
        zeilen[{w.seite, qRound(w.y0 * 10)}].append(w);
    int geprueft = 0;
    for (int r = 1; r <= bytes.size() / 32; ++r) {
        const QString adresse = AdressText((r - 1) * 32);
        const auto zeile = std::find_if(zeilen.cbegin(), zeilen.cend(), [&](const QList<Pdfwort> &w) {
            return !w.isEmpty() && w.first().text == adresse;
        });
        QVERIFY2(zeile != zeilen.cend(), qPrintable(adresse));
        // A copy, put in order from left to right, so that a word's position in the list tells its
        // column.
        QList<Pdfwort> w = *zeile;
        std::sort(w.begin(), w.end(), [](const Pdfwort &a, const Pdfwort &b) { return a.x0 < b.x0; });
        // The address and 32 hex texts. The indexing below relies on this minimum.
        QVERIFY2(w.size() >= 33, qPrintable(adresse));
        // Word 0 is the address, so the byte in column c is word c + 1.
        for (int c = 0; c < 32; ++c)
            QCOMPARE(w[c + 1].text, HexZelle(uint8_t(bytes[(r - 1) * 32 + c])));
        if (w.size() == 33)
            continue; // control codes only: no character leaves a mark
        // Word 32 is the last hex text and word 33 the start of the characters. The right edge of
        // the one must lie left of the other's left edge; merely touching fails as well.
        QVERIFY2(w[32].x1 < w[33].x0, qPrintable(QStringLiteral("%1: hex text ends at %2, characters begin at %3")
                                                     .arg(adresse).arg(w[32].x1).arg(w[33].x0)));
        ++geprueft;
    }
    // Rows may be skipped above, so this makes sure that enough were compared: 24 of the 32 rows
    // of the byte table, and 30 of the other document's 41.
    QVERIFY(geprueft >= bytes.size() / 32 * 3 / 4);
}

void TestDruckvorschau::anderesBlattUnverzerrt_data()
{
    QTest::addColumn<bool>("imDruckdialog"); // else "Querformat" in the program's dialog
    QTest::newRow("A5 landscape chosen in the print dialog") << true;
    QTest::newRow("Querformat chosen while the preview is open") << false;
}

// Pages laid out for A4 portrait keep their shape on another sheet; the
// user is told, and "Orientierung" follows the printer.
void TestDruckvorschau::anderesBlattUnverzerrt()
{
    QFETCH(bool, imDruckdialog);
    if (!pdftotextDa())
        QSKIP("pdftotext (poppler-utils) is needed to read the PDF's text");
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    QPrinter &q = drucker().qdrucker();
    TDruckerdialog *dialog = fenster().Druckerdialog;
    // The shape of the first address on a sheet: width over height.
    const auto adressform = [&](const QString &pdf) {
        // Prints the open preview into the given file and measures the address there. A box 40
        // points wide and 10 high gives 4; a page stretched to twice the width would give 8.
        u.skript().druckwahlen = {{0, 0, 1, pdf}};
        vorschau()->ToolButton3->trigger();
        for (const Pdfwort &w : pdfWoerter(pdf))
            if (w.text == QLatin1String("0000x0000"))
                return (w.x1 - w.x0) / (w.y1 - w.y0);
        // The address was not found. Either comparison below fails with this value.
        return 0.0;
    };
    // The reference, printed on the sheet the pages were laid out for. No message may appear in
    // this case.
    const double richtig = adressform(u.pfad(QStringLiteral("a4.pdf")));
    QVERIFY(u.skript().texte(QStringLiteral("hinweis")).isEmpty());

    if (imDruckdialog) {
        // Changes the printer directly, behind the back of the program's dialog, which has to pick
        // up the new orientation from there.
        q.setPageSize(QPageSize(QPageSize::A5));
        q.setPageOrientation(QPageLayout::Landscape);
    } else {
        dialog->Orientierung->button(1)->click();
    }
    const QString pdf = u.pfad(QStringLiteral("quer.pdf"));
    const double gedruckt = adressform(pdf);
    // Read before the clean-up, since the click on button 0 would turn both values back to
    // portrait.
    const bool quer = dialog->querformatGewaehlt();
    const QString ausrichtung = dialog->AusrichtungWert->text();
    vorschau()->close();
    dialog->Orientierung->button(0)->click();
    q.setPageSize(QPageSize(QPageSize::A4));

    QVERIFY(richtig > 0);
    // The width-to-height ratio may be off by 3 percent at most: with a reference of 4, from 3.88
    // to 4.12.
    QVERIFY2(std::abs(gedruckt / richtig - 1) < 0.03, qPrintable(QStringLiteral("%1 %2").arg(gedruckt).arg(richtig)));
    const QStringList hinweise = u.skript().texte(QStringLiteral("hinweis"));
    // Two printouts but only one message, the one for the sheet that does not match.
    QCOMPARE(hinweise.size(), 1);
    QVERIFY2(hinweise.first().contains(QStringLiteral("A4, Hochformat")) && hinweise.first().contains(QStringLiteral("unverzerrt")),
             qPrintable(hinweise.first()));
    QVERIFY(hinweise.first().contains(imDruckdialog ? QStringLiteral("A5, Querformat") : QStringLiteral("A4, Querformat")));
    // The sheet printed is the one chosen.
    const QSizeF blatt = pdfBlatt(pdf);
    // Sheet sizes in points, width first: A5 and A4, both lying on their long side. The size is
    // rounded to whole points.
    QCOMPARE(blatt.toSize(), imDruckdialog ? QSize(595, 420) : QSize(842, 595));
    QVERIFY(quer);
    QCOMPARE(ausrichtung, QStringLiteral("Querformat"));
}

void TestDruckvorschau::pdfNichtSchreibbar_data()
{
    QTest::addColumn<QString>("ziel");  // the output file: the folder "aus", a file in it, or a path
    QTest::addColumn<QString>("schutz"); // what is write-protected, if anything
    QTest::newRow("folder not writable") << "aus/x.pdf" << "aus";
    QTest::newRow("file not writable") << "aus/alt.pdf" << "aus/alt.pdf";
    QTest::newRow("a folder") << "aus" << QString();
    // A plain open for writing would wait on a pipe until someone reads from it, so this row also
    // shows that printing does not hang.
    QTest::newRow("named pipe") << "aus/pipe.pdf" << QString();
    // This Linux device can be opened, but each write to it fails for lack of space. The error
    // thus comes later than in the other rows.
    QTest::newRow("device /dev/full") << "/dev/full" << QString();
}

// An output file that cannot be written is reported in the box titled
// "Fehler", like every other error of the print dialogs, and nothing in the
// folder changes.
void TestDruckvorschau::pdfNichtSchreibbar()
{
    QFETCH(QString, ziel);
    QFETCH(QString, schutz);
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    QVERIFY(zeigen(d));
    // Folder, old file and pipe are set up for each row, also where the row does not use them, so
    // the listing has the same starting point.
    QDir(u.ordner()).mkdir(QStringLiteral("aus"));
    const QString ordner = u.pfad(QStringLiteral("aus"));
    u.datei(QStringLiteral("aus/alt.pdf"), "alt");
    QVERIFY(::mkfifo(QFile::encodeName(u.pfad(QStringLiteral("aus/pipe.pdf"))).constData(), 0600) == 0);
    // A path with a leading slash is taken as it stands, any other lies in the test's own folder.
    const QString pdf = ziel.startsWith(QLatin1Char('/')) ? ziel : u.pfad(ziel);
    const QStringList vorher = dateienIn(ordner);
    // Done after the folder was set up and listed. An empty entry means nothing is protected, and
    // schuetzen() is then not called.
    if (!schutz.isEmpty() && !schuetzen(u.pfad(schutz), true))
        QSKIP("cannot write-protect here");
    u.skript().druckwahlen = {{0, 0, 1, pdf}};
    vorschau()->ToolButton3->trigger();
    // Listed right after the attempt. The protection is then lifted before the first check,
    // because a failed check would leave the folder locked.
    const QStringList danach = dateienIn(ordner);
    if (!schutz.isEmpty())
        schuetzen(u.pfad(schutz), false);

    // The error must reach the user through the print code's own message and not as an application
    // error.
    QVERIFY(u.skript().texte(QStringLiteral("anwendungsfehler")).isEmpty());
    const QStringList fehler = u.skript().texte(QStringLiteral("fehler"));
    QCOMPARE(fehler.size(), 1);
    QCOMPARE(u.skript().protokoll.last().titel, QStringLiteral("Fehler"));
    QVERIFY2(fehler.first().startsWith(QStringLiteral("Datei \"%1\" kann nicht erstellt werden.").arg(pdf)),
             qPrintable(fehler.first()));
    // No half file: the folder holds what it held before.
    QCOMPARE(danach, vorher);
    // The old PDF keeps its contents as well; the listing alone would not show a file that was
    // overwritten or emptied.
    QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("aus/alt.pdf"))), QByteArray("alt"));
}

void TestDruckvorschau::hilfe()
{
    Testumgebung u;
    // Tool bar and menu each have a help command, and both lead to the same topic, hence two equal
    // entries.
    QVERIFY(zeigen(u.neu()));
    vorschau()->ToolButton13->trigger();
    vorschau()->Hilfe2->trigger();
    QCOMPARE(u.skript().texte(QStringLiteral("hilfe")), QStringList({"Seitenansicht", "Seitenansicht"}));
}

// Supplies a main() that sets up a QApplication, which the windows need, and then runs the slots
// of the class.
QTEST_MAIN(TestDruckvorschau)
#include "tst_druckvorschau.moc"
