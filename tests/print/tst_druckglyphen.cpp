// The glyphs printing gathers from the font itself: the same glyphs at the
// same places as the text layout gives them on a PDF page, and the full text
// layout wherever a text needs it.
#include "print/druckglyphen.h"
#include "testhilfe.h"

#include <QBuffer>
#include <QGlyphRun>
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

class TestDruckglyphen : public QObject
{
    Q_OBJECT
private slots:
    void gleicheOrteWieTextlayout_data();
    void gleicheOrteWieTextlayout();
    void textlayoutWoNoetig_data();
    void textlayoutWoNoetig();
    void schriftMitEffekten();
};

void TestDruckglyphen::gleicheOrteWieTextlayout_data()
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

void TestDruckglyphen::gleicheOrteWieTextlayout()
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

void TestDruckglyphen::textlayoutWoNoetig_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("combining accent") << QStringLiteral("e\u0301");
    QTest::newRow("zero-width space") << QStringLiteral("ab\u200Bcd");
    QTest::newRow("right-to-left script") << QStringLiteral("\u0645\u0644\u0641.bin");
    QTest::newRow("a character the font lacks") << QStringLiteral("\u4E00");
    QTest::newRow("a letter outside the Latin block") << QStringLiteral("\u0416");
}

void TestDruckglyphen::textlayoutWoNoetig()
{
    QFETCH(QString, text);
    Druckglyphen glyphen(seitenschrift(9));
    QVERIFY(glyphen.hinzufuegen(QStringLiteral("AB"), QPointF(0, 10)));
    QVERIFY(!glyphen.hinzufuegen(text, QPointF(0, 20)));
    // Nothing of the refused text was added.
    QCOMPARE(glyphen.glyphen().size(), 2);
}

// Underlines, strike-outs and spacing are drawn by the text layout alone.
void TestDruckglyphen::schriftMitEffekten()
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

QTEST_MAIN(TestDruckglyphen)
#include "tst_druckglyphen.moc"
