// The page layout of the printout, the print dialog's page estimate, the
// colour names of the print font and the page images kept by the preview.
#include "dokument/hexcodec.h"
#include "dokument/zellenspeicher.h"
#include "print/druckfarbe.h"
#include "print/seitenbild.h"
#include "print/seitenlayout.h"
#include "testhilfe.h"

#include <QPainter>
#include <QTest>

namespace {

// Widths of a simple proportional font: 7 pixels a character, 4 for "x"
// and blanks.
int breite(const QString &text)
{
    int b = 0;
    for (QChar c : text)
        b += (c == QLatin1Char('x') || c == QLatin1Char(' ')) ? 4 : 7;
    return b;
}

Seitenlayout::Kopf kopf(const Zellenspeicher &s)
{
    Seitenlayout::Kopf k;
    k.dateiname = QStringLiteral("/daten/probe.bin");
    k.adresstitel = s.hexText(0, 0);
    for (int c = 1; c <= 32; ++c)
        k.spaltentitel += s.hexText(c, 0) + QLatin1Char(' ');
    k.datumZeit = QStringLiteral("01.02.2024 10:11:12");
    return k;
}

// Lays out rows start..ende of s on pages of the given height, h = 13
// (line pitch 18).
Seitenlayout layout(const Zellenspeicher &s, int bildhoehe, int start, int ende)
{
    Seitenlayout l(bildhoehe, 13, breite);
    l.aufbauen(start, ende, [&s](int r) { return DruckzeileLesen(s, r); }, kopf(s));
    return l;
}

QString hexText(const Zellenspeicher &s, int zeile)
{
    QString t;
    for (int c = 1; c <= 32; ++c)
        t += s.hexText(c, zeile) + QLatin1Char(' ');
    return t;
}

QString zeichenText(const Zellenspeicher &s, int zeile)
{
    QString t;
    for (int c = 0; c < 32; ++c)
        t += s.asciiText(c, zeile);
    return t;
}

// Texts of a page standing on line k (top y = k * 18).
QList<Textstelle> zeile(const QList<Textstelle> &texte, int k)
{
    QList<Textstelle> t;
    for (const Textstelle &s : texte)
        if (s.y == k * 18)
            t.append(s);
    return t;
}

} // namespace

class TestSeitenlayout : public QObject
{
    Q_OBJECT
private slots:
    void hundertBytesAufEinerSeite();
    void volleSeiteBeginntNeueSeite();
    void leereErsteZelleOhneAdresse();
    void spalteNachErsterAdresse();
    void zeichenNachBreitesterZeile();
    void leeresDokumentTitelNebenAdresse();
    void dateinameAufEinerZeile();
    void passendeSchrifthoehe();
    void hoechstens101Seiten();
    void zuGrosseSchrift_data();
    void zuGrosseSchrift();
    void druckzeilen();
    void schaetzung_data();
    void schaetzung();
    void farbnamen_data();
    void farbnamen();
    void schriftdialogFarben();
    void seitenbilderWenigeBehalten();
};

void TestSeitenlayout::hundertBytesAufEinerSeite()
{
    Zellenspeicher s;
    s.fuellen(zaehlbytes(100));
    // "Alles": rows 1 to the row count, one past the last row.
    const Seitenlayout l = layout(s, 1368, 1, s.zeilenzahl());
    QCOMPARE(l.LH(), 18);
    QCOMPARE(l.N(), 70);
    QCOMPARE(l.seitenanzahl(), 1);
    QCOMPARE(l.seitenNoetig(), qint64(1));
    QCOMPARE(l.zeilenAusgelassen(), qint64(0));

    const int x2 = 110 + breite(QStringLiteral("0000x0000"));
    const int x3 = 20 + breite(hexText(s, 1));
    QList<Textstelle> erwartet = {
        {100, 0, QStringLiteral("/daten/probe.bin")},
        {100, 36, QStringLiteral("Adresse\\+")},
        {x2, 36, QStringLiteral("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F "
                                "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F ")},
    };
    for (int r = 1; r <= 4; ++r) {
        const int y = (r + 2) * 18;
        erwartet.append({100, y, AdressText((r - 1) * 32)});
        erwartet.append({x2, y, hexText(s, r)});
        erwartet.append({x2 + x3, y, zeichenText(s, r)});
    }
    // Line 7: the row past the end, no address, 32 blanks, no characters.
    erwartet.append({x2, 7 * 18, QString(32, QLatin1Char(' '))});
    erwartet.append({x2 + x3, 7 * 18, QString()});
    erwartet.append({100, 1368 - 36, QStringLiteral("Seite: 1 - 01.02.2024 10:11:12")});
    erwartet.append({100, 1368 - 18, Seitenlayout::produktzeile()});
    QCOMPARE(l.texte(0), erwartet);

    // The fourth row holds 4 bytes and 28 blank cells.
    QCOMPARE(hexText(s, 4), QStringLiteral("60 61 62 63 ") + QString(28, QLatin1Char(' ')));
    QCOMPARE(zeichenText(s, 4), QStringLiteral("`abc"));
}

void TestSeitenlayout::volleSeiteBeginntNeueSeite()
{
    Zellenspeicher s;
    s.fuellen(zaehlbytes(32 * 40));
    // 468 / 18 = 26, so N = 20: rows on lines 3 to 19, 17 to a page.
    const Seitenlayout l = layout(s, 468, 1, 17);
    QCOMPARE(l.N(), 20);
    QCOMPARE(l.zeilenProSeite(), 17);
    QCOMPARE(l.seitenanzahl(), 2);

    const QList<Textstelle> erste = l.texte(0);
    QCOMPARE(zeile(erste, 19).first().text, AdressText(16 * 32));
    QCOMPARE(erste.last().text, Seitenlayout::produktzeile());
    QCOMPARE(erste.at(erste.size() - 2).text, QStringLiteral("Seite: 1 - 01.02.2024 10:11:12"));

    // The second page holds only its head and the footer with number 2.
    const QList<Textstelle> zweite = l.texte(1);
    QCOMPARE(zweite.size(), 5);
    QCOMPARE(zweite.at(0).text, QStringLiteral("/daten/probe.bin"));
    QCOMPARE(zweite.at(1).text, QStringLiteral("Adresse\\+"));
    QCOMPARE(zweite.at(2).x, erste.at(2).x);
    QCOMPARE(zweite.at(3), (Textstelle{100, 468 - 36, QStringLiteral("Seite: 2 - 01.02.2024 10:11:12")}));

    // One row more goes onto the second page, on line 3.
    const Seitenlayout mehr = layout(s, 468, 1, 18);
    QCOMPARE(mehr.seitenanzahl(), 2);
    QCOMPARE(zeile(mehr.texte(1), 3).first().text, AdressText(17 * 32));
}

void TestSeitenlayout::leereErsteZelleOhneAdresse()
{
    Zellenspeicher s;
    s.fuellen(zaehlbytes(32 * 40));
    // Emptied first cells inside the data: row 2, and row 18, the first row
    // of the second page.
    s.setHexText(1, 2, QString());
    s.setHexText(1, 18, QString());
    const Seitenlayout l = layout(s, 468, 1, 30);

    const QList<Textstelle> vier = zeile(l.texte(0), 4);
    QCOMPARE(vier.size(), 2); // hex and characters, no address
    QCOMPARE(vier.at(0).text, hexText(s, 2));
    QVERIFY(vier.at(0).text.startsWith(QLatin1String(" 21 22")));
    QCOMPARE(zeile(l.texte(0), 5).first().text, AdressText(64));

    // On page 2 the row without address keeps the hex column where it was.
    const QList<Textstelle> drei = zeile(l.texte(1), 3);
    QCOMPARE(drei.size(), 2);
    QCOMPARE(drei.at(0).x, 110 + breite(QStringLiteral("0000x0000")));
}

void TestSeitenlayout::spalteNachErsterAdresse()
{
    Zellenspeicher s;
    s.fuellen(zaehlbytes(32 * 20));
    // An address of another width: the hex column follows it.
    auto schmal = [](const QString &t) { return t == QLatin1String("0000x0040") ? 50 : breite(t); };
    Seitenlayout l(1368, 13, schmal);
    l.aufbauen(3, 6, [&s](int r) { return DruckzeileLesen(s, r); }, kopf(s));
    const QList<Textstelle> t = l.texte(0);
    QCOMPARE(zeile(t, 3).at(0).text, QStringLiteral("0000x0040"));
    QCOMPARE(zeile(t, 3).at(1).x, 160);
    // The column titles stand exactly above the hex texts.
    QCOMPARE(zeile(t, 2).at(1).x, 160);
    QCOMPARE(zeile(t, 4).at(1).x, 160);
    // Characters start after the width of the widest hex text.
    QCOMPARE(zeile(t, 4).at(2).x, 160 + 20 + schmal(hexText(s, 3)));
}

void TestSeitenlayout::zeichenNachBreitesterZeile()
{
    // "D" is wider than the other digits; a narrow first row on the page
    // must not pull the characters into the wide rows' hex texts.
    Zellenspeicher s;
    s.fuellen(QByteArray(32, '\x11') + QByteArray(32, '\xDD'));
    const auto breitesD = [](const QString &t) { return breite(t) + 2 * int(t.count(QLatin1Char('D'))); };
    QCOMPARE(BreitesterHextext(breitesD), QStringLiteral("DD ").repeated(32));
    Seitenlayout l(1368, 13, breitesD);
    l.aufbauen(1, 2, [&s](int r) { return DruckzeileLesen(s, r); }, kopf(s));
    const QList<Textstelle> t = l.texte(0);
    for (int k : {3, 4}) {
        const QList<Textstelle> z = zeile(t, k);
        QCOMPARE(z.at(2).x, z.at(1).x + 20 + 32 * (9 + 9 + 4));
        QVERIFY(z.at(1).x + breitesD(z.at(1).text) < z.at(2).x);
    }
}

void TestSeitenlayout::dateinameAufEinerZeile()
{
    // A line feed or tab in the file's name would break the head line or
    // push it over the addresses: they print as their symbols.
    Zellenspeicher s;
    s.fuellen(zaehlbytes(40));
    Seitenlayout::Kopf k = kopf(s);
    k.dateiname = QStringLiteral("/daten/a\nb\tc.bin");
    Seitenlayout l(1368, 13, breite);
    l.aufbauen(1, s.zeilenzahl(), [&s](int r) { return DruckzeileLesen(s, r); }, k);
    QCOMPARE(l.texte(0).first().text, QStringLiteral("/daten/a\u240Ab\u2409c.bin"));
}

void TestSeitenlayout::leeresDokumentTitelNebenAdresse()
{
    // A document of 0 bytes: its one row has no address, yet the column
    // titles keep the room of an address and stay clear of "Adresse".
    Zellenspeicher s;
    s.fuellen(QByteArray());
    Seitenlayout l(1368, 13, breite);
    l.aufbauen(1, s.zeilenzahl(), [&s](int r) { return DruckzeileLesen(s, r); }, kopf(s));
    const QList<Textstelle> titel = zeile(l.texte(0), 2);
    QCOMPARE(titel.size(), 2);
    QCOMPARE(titel.at(0).x, 100);
    QCOMPARE(titel.at(1).x, 110 + breite(QStringLiteral("0000x0000")));
    QVERIFY(titel.at(0).x + breite(titel.at(0).text) < titel.at(1).x);
}

void TestSeitenlayout::passendeSchrifthoehe()
{
    // Widths grow with the height: 'h' pixels a character at height h, the
    // "@" half as wide again.
    const auto breiteBei = [](int h, const QString &text) {
        int b = 0;
        for (QChar c : text)
            b += c == QLatin1Char('@') ? h + h / 2 : h;
        return b;
    };
    // A row at h: 110 + 9h + 20 + 96h + 32 * 1.5h = 130 + 153h (even h).
    QCOMPARE(PassendeSchrifthoehe(130 + 153 * 12, 12, breiteBei), 12); // fits: kept
    QCOMPARE(PassendeSchrifthoehe(130 + 153 * 12 + 500, 12, breiteBei), 12);
    QCOMPARE(PassendeSchrifthoehe(130 + 153 * 12 - 1, 12, breiteBei), 11);
    QCOMPARE(PassendeSchrifthoehe(130 + 153 * 8, 20, breiteBei), 8);
    QCOMPARE(PassendeSchrifthoehe(10, 13, breiteBei), 1); // never below 1
}

void TestSeitenlayout::hoechstens101Seiten()
{
    // 17 rows a page; 3000 rows need 3000 / 17 + 1 = 177 pages.
    Seitenlayout l(468, 13, breite);
    int gelesen = 0;
    int letzte = 0;
    const auto zeile = [&](int r) {
        ++gelesen;
        letzte = r;
        Druckzeile z;
        z.adresse = AdressText((r - 1) * 32);
        z.hex = QStringLiteral("00 ");
        z.ersteZelleLeer = false;
        return z;
    };
    Seitenlayout::Kopf k;
    l.aufbauen(5, 5 + 2999, zeile, k);
    QCOMPARE(l.seitenNoetig(), qint64(177));
    QCOMPARE(l.seitenanzahl(), Seitenlayout::HoechstSeiten);
    // Only the rows of the pages kept are read.
    QCOMPARE(gelesen, 101 * 17);
    QCOMPARE(letzte, 5 + 101 * 17 - 1);
    QCOMPARE(l.zeilenAusgelassen(), qint64(3000 - 101 * 17));
    QCOMPARE(l.ersteAusgelasseneZeile(), qint64(5 + 101 * 17));
    QCOMPARE(l.texte(100).at(3).text, AdressText((5 + 100 * 17 - 1) * 32));
    QVERIFY(l.texte(101).isEmpty());

    // Exactly 101 full pages: every row is kept, the empty 102nd page is not.
    Seitenlayout genau(468, 13, breite);
    genau.aufbauen(1, 101 * 17, zeile, k);
    QCOMPARE(genau.seitenanzahl(), 101);
    QCOMPARE(genau.zeilenAusgelassen(), qint64(0));
}

void TestSeitenlayout::zuGrosseSchrift_data()
{
    QTest::addColumn<int>("bildhoehe");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("moeglich");
    // N = bildhoehe / (h + 5) - 6.
    QTest::newRow("N = 4") << 10 * 18 << 13 << true;
    QTest::newRow("N = 3") << 9 * 18 << 13 << false;
    QTest::newRow("N = 0") << 6 * 18 << 13 << false;
    QTest::newRow("N < 0") << 10 << 13 << false;
    QTest::newRow("huge font") << 1368 << 400 << false;
    QTest::newRow("no page") << 0 << 13 << false;
}

void TestSeitenlayout::zuGrosseSchrift()
{
    QFETCH(int, bildhoehe);
    QFETCH(int, h);
    QFETCH(bool, moeglich);
    Zellenspeicher s;
    s.fuellen(zaehlbytes(100));
    Seitenlayout l(bildhoehe, h, breite);
    QCOMPARE(l.moeglich(), moeglich);
    l.aufbauen(1, 5, [&s](int r) { return DruckzeileLesen(s, r); }, kopf(s));
    // A refused layout has no pages at all: no row runs off a page.
    QCOMPARE(l.seitenanzahl(), moeglich ? 6 : 0);
}

void TestSeitenlayout::druckzeilen()
{
    Zellenspeicher s;
    s.fuellen(QByteArray("AB\tC") + zaehlbytes(40));
    s.setHexText(3, 1, QStringLiteral("7")); // a digit being typed
    const Druckzeile eins = DruckzeileLesen(s, 1);
    QCOMPARE(eins.adresse, QStringLiteral("0000x0000"));
    QVERIFY(eins.hex.startsWith(QLatin1String("41 42 7 43 00 01 ")));
    QCOMPARE(eins.zeichen.left(4), QStringLiteral("AB\tC"));
    QVERIFY(!eins.ersteZelleLeer);

    const Druckzeile zwei = DruckzeileLesen(s, 2);
    QCOMPARE(zwei.hex, QStringLiteral("1C 1D 1E 1F 20 21 22 23 24 25 26 27 ") + QString(20, QLatin1Char(' ')));
    QCOMPARE(zwei.zeichen, QStringLiteral("\x1c\x1d\x1e\x1f !\"#$%&'"));

    const Druckzeile danach = DruckzeileLesen(s, 3);
    QCOMPARE(danach.adresse, QString());
    QCOMPARE(danach.hex, QString(32, QLatin1Char(' ')));
    QCOMPARE(danach.zeichen, QString());
    QVERIFY(danach.ersteZelleLeer);

    // A loaded empty file shows no address in its only row.
    Zellenspeicher leer;
    leer.fuellen(QByteArray());
    leer.setErsteAdresseLeer(true);
    QCOMPARE(DruckzeileLesen(leer, 1).adresse, QString());
    QVERIFY(DruckzeileLesen(leer, 1).ersteZelleLeer);
}

void TestSeitenlayout::schaetzung_data()
{
    QTest::addColumn<int>("bildhoehe");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("ende");
    QTest::addColumn<int>("kopien");
    QTest::addColumn<qint64>("proAusdruck");
    QTest::addColumn<qint64>("insgesamt");
    // h = 13: pitch 18; a page image of 468 pixels gives N = 20, 17 rows a
    // page. The figures are the pages the layout makes.
    QTest::newRow("7 pages, 3 copies") << 468 << 13 << 1 << 6 * 17 + 5 << 3 << qint64(7) << qint64(21);
    QTest::newRow("exactly two pages of rows") << 468 << 13 << 10 << 10 + 2 * 17 - 1 << 1 << qint64(3) << qint64(3);
    QTest::newRow("one row") << 468 << 13 << 9 << 9 << 2 << qint64(1) << qint64(2);
    QTest::newRow("100 bytes on A4") << (6851 - 10) / 5 << 13 << 1 << 5 << 1 << qint64(1) << qint64(1);
    QTest::newRow("N = 3: refused") << 9 * 18 << 13 << 1 << 500 << 1 << qint64(0) << qint64(0);
    QTest::newRow("N < 0") << 10 << 13 << 1 << 500 << 2 << qint64(0) << qint64(0);
    QTest::newRow("huge font") << 1368 << 400 << 1 << 500 << 2 << qint64(0) << qint64(0);
    QTest::newRow("no overflow") << 468 << 13 << 1 << 67108864 << 1000 << qint64(3947581) << qint64(3947581000);
}

void TestSeitenlayout::schaetzung()
{
    QFETCH(int, bildhoehe);
    QFETCH(int, h);
    QFETCH(int, start);
    QFETCH(int, ende);
    QFETCH(int, kopien);
    QFETCH(qint64, proAusdruck);
    QFETCH(qint64, insgesamt);
    const Seitenschaetzung s = SeitenSchaetzen(bildhoehe, h, start, ende, kopien);
    QCOMPARE(s.proAusdruck, proAusdruck);
    QCOMPARE(s.insgesamt, insgesamt);
    // The same count as the layout itself, where it can lay rows out.
    Seitenlayout l(bildhoehe, h, breite);
    if (ende - start < 1000) {
        l.aufbauen(start, ende, [](int) { return Druckzeile(); }, Seitenlayout::Kopf());
        QCOMPARE(l.seitenNoetig(), proAusdruck);
    }
}

void TestSeitenlayout::farbnamen_data()
{
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("wert"); // 0xRRGGBB or a system colour's index
    QTest::addColumn<QString>("name");
    const int farbe = int(Druckfarbe::Art::Farbe), system = int(Druckfarbe::Art::System);
    const QList<QPair<int, const char *>> tabelle = {
        {0x000000, "Schwarz"},    {0x800000, "Kastanienbraun"}, {0x008000, "Grün"},     {0x808000, "Olivgrün"},
        {0x000080, "Marineblau"}, {0x800080, "Purpur"},         {0x008080, "Blaugrün"}, {0x808080, "Grau"},
        {0xC0C0C0, "Hellgrau"},   {0xFF0000, "Rot"},            {0x00FF00, "Gelbgrün"}, {0xFFFF00, "Gelb"},
        {0x0000FF, "Blau"},       {0xFF00FF, "Lila"},           {0x00FFFF, "Hellblau"}, {0xFFFFFF, "Weiß"},
        {0xC0DCC0, "Minzgrün"},   {0xA6CAF0, "Himmelblau"},     {0xFFFBF0, "Creme"},    {0xA0A0A4, "Mittelgrau"},
    };
    for (const auto &[wert, name] : tabelle)
        QTest::addRow("%s", name) << farbe << wert << QString::fromUtf8(name);
    QTest::newRow("1, 2, 3") << farbe << 0x010203 << QStringLiteral("sonstige Farbe");
    QTest::newRow("almost black") << farbe << 0x000001 << QStringLiteral("sonstige Farbe");
    QTest::newRow("system 0") << system << 0 << QStringLiteral("ScrollBar");
    QTest::newRow("system 8") << system << 8 << QStringLiteral("WindowText");
    QTest::newRow("system 14") << system << 14 << QStringLiteral("HightlightText");
    QTest::newRow("system 24") << system << 24 << QStringLiteral("Infobackground");
    QTest::newRow("system 25") << system << 25 << QStringLiteral("sonstige Farbe");
    QTest::newRow("system 26") << system << 26 << QStringLiteral("sonstige Farbe");
    QTest::newRow("system 27") << system << 27 << QStringLiteral("Gradient active caption");
    QTest::newRow("system 28") << system << 28 << QStringLiteral("Gradient inactive caption");
    QTest::newRow("system 29") << system << 29 << QStringLiteral("sonstige Farbe");
    QTest::newRow("system -1") << system << -1 << QStringLiteral("sonstige Farbe");
    QTest::newRow("none") << int(Druckfarbe::Art::Keine) << 0 << QStringLiteral("None");
    QTest::newRow("default") << int(Druckfarbe::Art::Vorgabe) << 0 << QStringLiteral("Default");
}

void TestSeitenlayout::farbnamen()
{
    QFETCH(int, art);
    QFETCH(int, wert);
    QFETCH(QString, name);
    Druckfarbe f;
    f.art = Druckfarbe::Art(art);
    if (f.art == Druckfarbe::Art::Farbe)
        f = Druckfarbe::farbe((wert >> 16) & 255, (wert >> 8) & 255, wert & 255);
    else
        f.index = wert;
    QCOMPARE(FarbName(f), name);
}

void TestSeitenlayout::schriftdialogFarben()
{
    // The print font starts in the window-text colour, which prints black.
    const Druckfarbe anfang;
    QCOMPARE(FarbName(anfang), QStringLiteral("WindowText"));
    QCOMPARE(Papierfarbe(anfang), QColor(Qt::black));
    const QList<Druckfarbe> liste = SchriftdialogFarben();
    QCOMPARE(liste.size(), 17);
    QCOMPARE(liste.first(), anfang);
    QCOMPARE(FarbName(liste.at(1)), QStringLiteral("Schwarz"));
    QCOMPARE(FarbName(liste.at(16)), QStringLiteral("Weiß"));
    QCOMPARE(Papierfarbe(liste.at(10)), QColor(255, 0, 0));
}

void TestSeitenlayout::seitenbilderWenigeBehalten()
{
    Zellenspeicher s;
    s.fuellen(zaehlbytes(32 * 100));
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(13);
    auto l = std::make_shared<Seitenlayout>(468, 13, Textbreite(schrift));
    l->aufbauen(1, 100, [&s](int r) { return DruckzeileLesen(s, r); }, kopf(s));
    QCOMPARE(l->seitenanzahl(), 6);
    Seitenbilder bilder(l, QSize(500, 468), schrift, Qt::black);
    QCOMPARE(bilder.gezeichnet(), 0);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(bilder.bild(i).size(), QSize(500, 468));
    QCOMPARE(bilder.gezeichnet(), 6);
    QCOMPARE(bilder.behalten(), Seitenbilder::Behalten);
    // A kept page is not drawn again; a dropped one is.
    const QImage fuenf = bilder.bild(5);
    QCOMPARE(bilder.gezeichnet(), 6);
    bilder.bild(0);
    QCOMPARE(bilder.gezeichnet(), 7);
    // The same page drawn again looks the same; another page does not.
    Seitenbilder frisch(l, QSize(500, 468), schrift, Qt::black);
    QCOMPARE(frisch.bild(5), fuenf);
    QVERIFY(frisch.bild(4) != fuenf);

    // Ink only where the layout puts text: the file name on line 0, nothing
    // on line 1, text on line 2.
    const QImage bild = frisch.bild(0);
    const auto tinte = [&bild](int zeile) {
        int n = 0;
        for (int y = zeile * 18; y < zeile * 18 + 18; ++y)
            for (int x = 0; x < bild.width(); ++x)
                n += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
        return n;
    };
    QVERIFY(tinte(0) > 0);
    QCOMPARE(tinte(1), 0);
    QVERIFY(tinte(2) > 0);
    // Nothing left of x = 100.
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < 99; ++x)
            QVERIFY(qGray(bild.pixel(x, y)) > 200);
}

QTEST_MAIN(TestSeitenlayout)
#include "tst_seitenlayout.moc"
