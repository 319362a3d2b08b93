// What printing sends to the printer: the glyphs it gathers from the font
// itself (the same glyphs at the same places as the text layout gives them
// on a PDF page, and the full text layout wherever a text needs it), and the
// faster packing of the PDF's pages.
#include "print/druckglyphen.h"
#include "print/pdfkompression.h"
#include "testhilfe.h"

#include <zlib.h>

#include <QBuffer>
#include <QGlyphRun>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QTextLayout>

namespace {

QFont seitenschrift(int pixel)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixel);
    return f;
}

// Every character the grid's character column can show, except the line
// and tab characters, which the printout turns into blanks first.
QString allesLatin1()
{
    QString t;
    for (int c = 0; c < 256; ++c)
        if (c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' && c != 0x85)
            t += QChar(char16_t(c));
    return t;
}

struct Glyph {
    quint32 index;
    QPointF ort;
};

// The glyphs the text layout draws for 'text' on a PDF page, blanks left
// out, placed with the baseline starting at 'grundlinie'.
QList<Glyph> textlayout(const QFont &schrift, const QString &text, QPointF grundlinie, bool *einLauf)
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&puffer);
    pdf.setResolution(600);
    QTextLayout l(text, schrift, &pdf);
    l.beginLayout();
    l.createLine();
    l.endLayout();
    const QList<QGlyphRun> laeufe = l.glyphRuns();
    *einLauf = laeufe.size() == 1;
    QList<Glyph> g;
    if (laeufe.isEmpty())
        return g;
    const QRawFont rf = laeufe.front().rawFont();
    const quint32 blank = rf.glyphIndexesForString(QStringLiteral(" ")).value(0);
    const qreal oben = l.lineAt(0).ascent();
    const QList<quint32> indizes = laeufe.front().glyphIndexes();
    const QList<QPointF> orte = laeufe.front().positions();
    for (int i = 0; i < indizes.size(); ++i)
        if (indizes[i] != blank)
            g.append({indizes[i], grundlinie + orte[i] - QPointF(0, oben)});
    return g;
}

} // namespace

class TestDruckausgabe : public QObject
{
    Q_OBJECT
private slots:
    void gleicheOrteWieTextlayout_data();
    void gleicheOrteWieTextlayout();
    void textlayoutWoNoetig_data();
    void textlayoutWoNoetig();
    void schriftMitEffekten();
    void schnelleKompressionNurBeimDrucken();
};

void TestDruckausgabe::gleicheOrteWieTextlayout_data()
{
    QTest::addColumn<int>("pixel");
    QTest::addColumn<QString>("text");
    QTest::newRow("hex row") << 9 << QStringLiteral("00 7F A5 FF 3C 1D E0 8B 00 7F A5 FF 3C 1D E0 8B "
                                                    "AA BB CC DD EE FF 01 23 45 67 89 AB CD EF 10 11 ");
    QTest::newRow("address, large font") << 13 << QStringLiteral("0001x2FE0");
    QTest::newRow("kerning pairs") << 13 << QStringLiteral("AVATAR To Ty LT P. F, Yo");
    QTest::newRow("column titles") << 9 << QStringLiteral("Adresse\\+");
    QTest::newRow("every character of the column") << 9 << allesLatin1();
    QTest::newRow("soft hyphen between letters") << 9 << QStringLiteral("ab\u00ADcd\u00AD\u00ADef");
    QTest::newRow("Windows-1252 symbols") << 13 << QStringLiteral("\u20AC\u2030\u2122\u2020\u2026\u201E\u0152\u017D");
    QTest::newRow("control characters only") << 9 << QStringLiteral("\x01\x02\u0080\u009F");
}

void TestDruckausgabe::gleicheOrteWieTextlayout()
{
    QFETCH(int, pixel);
    QFETCH(QString, text);
    const QFont schrift = seitenschrift(pixel);
    const QPointF grundlinie(100, 57);
    bool einLauf = false;
    const QList<Glyph> erwartet = textlayout(schrift, text, grundlinie, &einLauf);
    QVERIFY2(einLauf, "the font covers these characters");

    Druckglyphen glyphen(schrift);
    QVERIFY(glyphen.hinzufuegen(text, grundlinie));
    const QList<QPointF> orte = glyphen.orte();
    QCOMPARE(glyphen.glyphen().size(), erwartet.size());
    for (int i = 0; i < erwartet.size(); ++i) {
        QCOMPARE(glyphen.glyphen()[i], erwartet[i].index);
        QCOMPARE(orte[i], erwartet[i].ort);
    }
}

void TestDruckausgabe::textlayoutWoNoetig_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("combining accent") << QStringLiteral("e\u0301");
    QTest::newRow("zero-width space") << QStringLiteral("ab\u200Bcd");
    QTest::newRow("right-to-left script") << QStringLiteral("\u0645\u0644\u0641.bin");
    QTest::newRow("a character the font lacks") << QStringLiteral("\u4E00");
    QTest::newRow("a letter outside the Latin block") << QStringLiteral("\u0416");
}

void TestDruckausgabe::textlayoutWoNoetig()
{
    QFETCH(QString, text);
    Druckglyphen glyphen(seitenschrift(9));
    QVERIFY(glyphen.hinzufuegen(QStringLiteral("AB"), QPointF(0, 10)));
    QVERIFY(!glyphen.hinzufuegen(text, QPointF(0, 20)));
    // Nothing of the refused text was added.
    QCOMPARE(glyphen.glyphen().size(), 2);
}

// Underlines, strike-outs and spacing are drawn by the text layout alone.
void TestDruckausgabe::schriftMitEffekten()
{
    const auto nimmt = [](const std::function<void(QFont &)> &aendern) {
        QFont f = seitenschrift(9);
        aendern(f);
        Druckglyphen glyphen(f);
        return glyphen.hinzufuegen(QStringLiteral("AB"), QPointF(0, 10));
    };
    QVERIFY(nimmt([](QFont &) {}));
    QVERIFY(!nimmt([](QFont &f) { f.setUnderline(true); }));
    QVERIFY(!nimmt([](QFont &f) { f.setStrikeOut(true); }));
    QVERIFY(!nimmt([](QFont &f) { f.setLetterSpacing(QFont::AbsoluteSpacing, 1); }));
    QVERIFY(!nimmt([](QFont &f) { f.setCapitalization(QFont::AllUppercase); }));
}

// The level a PDF's page streams were packed at, from the zlib header of
// each (its second byte names the level's class).
QList<int> stufenklassen(const QByteArray &pdf)
{
    QList<int> klassen;
    for (qsizetype i = pdf.indexOf("stream\n"); i >= 0; i = pdf.indexOf("stream\n", i + 1)) {
        const qsizetype anfang = i + 7;
        if (i > 0 && pdf[i - 1] == 'd')
            continue; // "endstream"
        if (anfang + 2 <= pdf.size() && uchar(pdf[anfang]) == 0x78)
            klassen.append(uchar(pdf[anfang + 1]) >> 6);
    }
    return klassen;
}

QByteArray pdfSeite()
{
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        QPainter maler(&pdf);
        maler.drawText(QPointF(100, 100), QStringLiteral("0000x0000 00 01 02"));
    }
    return puffer.data();
}

// Qt's PDF writer packs faster while printing, and only then; zlib itself
// keeps a level asked for by name.
void TestDruckausgabe::schnelleKompressionNurBeimDrucken()
{
    // zlib's header classes: 0 for level 1, 1 for 2 to 5, 2 for 6, 3 above.
    const QList<int> sonst = stufenklassen(pdfSeite());
    QVERIFY(!sonst.isEmpty());
    QVERIFY(std::all_of(sonst.begin(), sonst.end(), [](int k) { return k == 2; }));
    {
        const SchnellePdfKompression schnell;
        const QList<int> beimDrucken = stufenklassen(pdfSeite());
        QCOMPARE(beimDrucken.size(), sonst.size());
        QVERIFY(std::all_of(beimDrucken.begin(), beimDrucken.end(), [](int k) { return k == 1; }));

        z_stream z{};
        QCOMPARE(deflateInit(&z, 9), Z_OK);
        QByteArray ein(1000, 'a'), aus(100, 0);
        z.next_in = reinterpret_cast<Bytef *>(ein.data());
        z.avail_in = uInt(ein.size());
        z.next_out = reinterpret_cast<Bytef *>(aus.data());
        z.avail_out = uInt(aus.size());
        QCOMPARE(deflate(&z, Z_FINISH), Z_STREAM_END);
        deflateEnd(&z);
        QCOMPARE(uchar(aus[1]) >> 6, 3);
    }
    QCOMPARE(stufenklassen(pdfSeite()), sonst);
}

QTEST_MAIN(TestDruckausgabe)
#include "tst_druckausgabe.moc"
