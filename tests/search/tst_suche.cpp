// The search engine over the cell store: against the plain comparison of
// cell texts on random documents, the cases a user meets, and replacing.
#include "dokument/hexcodec.h"
#include "dokument/zellenspeicher.h"
#include "naivsuche.h"
#include "search/fortsetzen.h"
#include "search/suche.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

tsuchkette kette(const QStringList &eintraege)
{
    tsuchkette k;
    k.kettenlaenge = static_cast<int>(eintraege.size());
    for (int i = 0; i < eintraege.size(); ++i)
        k.eintrag[i] = eintraege[i];
    return k;
}

QString beschreibung(const Zellenspeicher &s, const tsuchkette &k, int spalte, int zeile)
{
    QStringList zellen;
    for (qint64 p = 0; p < s.zellen(); ++p)
        zellen << QLatin1Char('"') + s.hexTextAn(p) + QLatin1Char('"');
    QStringList eintraege;
    for (int i = 0; i < k.kettenlaenge; ++i)
        eintraege << k.eintrag[i];
    return QStringLiteral("rows %1, cells [%2], chain [%3], start (%4, %5)")
        .arg(s.zeilenzahl())
        .arg(zellen.join(QLatin1Char(' ')), eintraege.join(QLatin1Char(' ')))
        .arg(spalte)
        .arg(zeile);
}

} // namespace

class TestSuche : public QObject
{
    Q_OBJECT
private slots:
    void wieDerVergleichZelleFuerZelle();
    void faelle_data();
    void faelle();
    void fortsetzenBisZumEnde();
    void fortsetzenAb_data();
    void fortsetzenAb();
    void dichteKandidaten();
    void gleichfoermig_data();
    void gleichfoermig();
    void ersetzen();
};

// Random small documents with random non-canonical cells (one digit, emptied
// inside the data) and random chains (bytes taken from the document, one-
// digit entries, chains across row ends): the fast search and the plain
// comparison agree on every hit and, after "not found", on the last position.
void TestSuche::wieDerVergleichZelleFuerZelle()
{
    QRandomGenerator zufall(20240611);
    const QStringList haeufig = {"00", "41", "AA", "FF"};
    const QStringList abweichend = {"7", "A", "0", QString()};
    int treffer = 0;
    for (int runde = 0; runde < 4000; ++runde) {
        Zellenspeicher s;
        const int laenge = zufall.bounded(0, 140);
        QByteArray bytes(laenge, '\0');
        for (char &b : bytes)
            b = zufall.bounded(4) == 0 ? char(zufall.bounded(256)) : char(HexWert(haeufig[zufall.bounded(4)]));
        s.fuellen(bytes);
        // Now and then a spare empty row, as emptying the last cells of a
        // document leaves it.
        if (zufall.bounded(8) == 0)
            s.ZeileAnhaengen();
        const int abweichungen = laenge == 0 ? 0 : zufall.bounded(0, 6);
        for (int i = 0; i < abweichungen; ++i)
            s.setHexTextAn(zufall.bounded(laenge), abweichend[zufall.bounded(abweichend.size())]);

        tsuchkette k;
        k.kettenlaenge = zufall.bounded(8) == 0 ? zufall.bounded(0, 33) : zufall.bounded(0, 6);
        const qint64 von = laenge == 0 ? 0 : zufall.bounded(laenge);
        for (int i = 0; i < k.kettenlaenge; ++i) {
            QString t;
            switch (zufall.bounded(4)) {
            case 0: t = haeufig[zufall.bounded(4)]; break;
            case 1: t = abweichend[zufall.bounded(3)]; break;
            default: t = s.hexTextAn(von + i); break;
            }
            // Chains from the dialogs never hold an empty entry.
            k.eintrag[i] = t.isEmpty() ? QStringLiteral("00") : t;
        }

        // From the first byte on, continuing after every hit as F8 does.
        int spalte = 1;
        int zeile = zufall.bounded(6) == 0 ? zufall.bounded(1, s.zeilenzahl() + 1) : 1;
        for (int schritt = 0; schritt < 200; ++schritt) {
            const NaivErgebnis soll = naivSuchen(s, k, spalte, zeile);
            const Suchergebnis ist = Suchen(s, k, spalte, zeile);
            const QString fall = beschreibung(s, k, spalte, zeile);
            QVERIFY2(ist.gefunden == soll.gefunden, qPrintable(fall));
            QVERIFY2(ist.untersucht == soll.untersucht, qPrintable(fall));
            if (soll.untersucht) {
                QVERIFY2(ist.spalte == soll.gc, qPrintable(fall));
                QVERIFY2(ist.zeile == soll.gr, qPrintable(fall));
            }
            if (!soll.gefunden)
                break;
            ++treffer;
            const Suchbeginn weiter = FortsetzenNach(soll.gc, soll.gr);
            spalte = weiter.spalte;
            zeile = weiter.zeile;
        }
    }
    // The random chains do find something.
    QVERIFY(treffer > 1000);
}

void TestSuche::faelle_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("abweichend"); // "position=text"
    QTest::addColumn<QStringList>("suche");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<bool>("gefunden");
    QTest::addColumn<int>("gc");
    QTest::addColumn<int>("gr");

    QByteArray zwei(64, '\x11');
    zwei[31] = '\x12';
    zwei[32] = '\x13';

    QTest::newRow("first byte 00, header never matches")
        << QByteArray("\x00\x01", 2) << QStringList() << QStringList{"00"} << 1 << 1 << true << 1 << 1;
    QTest::newRow("across the row end, hit in column 32")
        << zwei << QStringList() << QStringList{"12", "13"} << 1 << 1 << true << 32 << 1;
    QTest::newRow("after a hit in column 32, on in the next row")
        << zwei << QStringList() << QStringList{"11"} << 1 << 2 << true << 2 << 2;
    QTest::newRow("AA AA AA from column 1") << QByteArray("\xAA\xAA\xAA") << QStringList()
                                            << QStringList{"AA", "AA"} << 1 << 1 << true << 1 << 1;
    QTest::newRow("AA AA AA from column 2") << QByteArray("\xAA\xAA\xAA") << QStringList()
                                            << QStringList{"AA", "AA"} << 2 << 1 << true << 2 << 1;
    // Not found: the last position stored is where the window first reaches
    // column 32 of the last row.
    QTest::newRow("AA AA AA from column 3") << QByteArray("\xAA\xAA\xAA") << QStringList()
                                            << QStringList{"AA", "AA"} << 3 << 1 << false << 31 << 1;
    QTest::newRow("empty document") << QByteArray() << QStringList() << QStringList{"41"} << 1 << 1 << false << 32
                                    << 1;
    QTest::newRow("empty chain hits the start") << QByteArray("AB") << QStringList() << QStringList() << 1 << 1
                                                << true << 1 << 1;
    QTest::newRow("empty cells after the data never match")
        << QByteArray("A") << QStringList() << QStringList{"41", "00"} << 1 << 1 << false << 31 << 1;
    QTest::newRow("one-digit entry, no one-digit cell")
        << QByteArray("\x07\x07") << QStringList() << QStringList{"7"} << 1 << 1 << false << 32 << 1;
    QTest::newRow("one-digit entry matches the one-digit cell")
        << QByteArray("\x07\x07\x07") << QStringList{"2=7"} << QStringList{"07", "7"} << 1 << 1 << true << 2 << 1;
    QTest::newRow("a one-digit cell breaks a byte match")
        << QByteArray("\x07\x07\x07") << QStringList{"1=7"} << QStringList{"07", "07"} << 1 << 1 << false << 31 << 1;
    QTest::newRow("an emptied cell ends nothing after it")
        << QByteArray("\x41\x42\x41\x42") << QStringList{"0="} << QStringList{"41", "42"} << 1 << 1 << true << 3
        << 1;
    QTest::newRow("start below the last row stores nothing")
        << QByteArray("\x41") << QStringList() << QStringList{"41"} << 1 << 2 << false << 0 << 0;
    QTest::newRow("32 bytes end in an empty row")
        << QByteArray(32, '\x55') << QStringList() << QStringList{"55"} << 32 << 1 << true << 32 << 1;
    QTest::newRow("lower case is another text") << QByteArray("\x4F") << QStringList() << QStringList{"4f"} << 1
                                                << 1 << false << 32 << 1;
}

void TestSuche::faelle()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, abweichend);
    QFETCH(QStringList, suche);
    QFETCH(int, spalte);
    QFETCH(int, zeile);
    QFETCH(bool, gefunden);
    QFETCH(int, gc);
    QFETCH(int, gr);

    Zellenspeicher s;
    s.fuellen(bytes);
    for (const QString &a : abweichend) {
        const int gleich = a.indexOf(QLatin1Char('='));
        s.setHexTextAn(a.left(gleich).toInt(), a.mid(gleich + 1));
    }
    const tsuchkette k = kette(suche);
    const Suchergebnis e = Suchen(s, k, spalte, zeile);
    QCOMPARE(e.gefunden, gefunden);
    QCOMPARE(e.untersucht, gr != 0);
    if (e.untersucht) {
        QCOMPARE(e.spalte, gc);
        QCOMPARE(e.zeile, gr);
    }
    // The reference says the same.
    const NaivErgebnis n = naivSuchen(s, k, spalte, zeile);
    QCOMPARE(n.gefunden, gefunden);
    QCOMPARE(n.gc, gc);
    QCOMPARE(n.gr, gr);
}

// F8 goes on at the cell after the stored position in reading order, and
// from the first byte before any search.
void TestSuche::fortsetzenAb_data()
{
    QTest::addColumn<int>("gc");
    QTest::addColumn<int>("gr");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("zeile");
    QTest::newRow("no search yet") << 0 << 0 << 1 << 1;
    QTest::newRow("inside a row") << 5 << 3 << 6 << 3;
    QTest::newRow("column 31") << 31 << 1 << 32 << 1;
    QTest::newRow("last column: next row") << 32 << 3 << 1 << 4;
}

void TestSuche::fortsetzenAb()
{
    QFETCH(int, gc);
    QFETCH(int, gr);
    QFETCH(int, spalte);
    QFETCH(int, zeile);
    const Suchbeginn b = FortsetzenNach(gc, gr);
    QCOMPARE(b.spalte, spalte);
    QCOMPARE(b.zeile, zeile);
}

// A chain found many times in a larger document, hit by hit, with a few
// one-digit cells in between.
void TestSuche::fortsetzenBisZumEnde()
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += i % 37 == 0 ? QByteArray("\xDE\xAD") : QByteArray(1, char(i));
    Zellenspeicher s;
    s.fuellen(bytes);
    // Occurrence k stands at 38 k; two of them lose a byte to a one-digit
    // cell.
    s.setHexTextAn(38 * 10, QStringLiteral("D"));
    s.setHexTextAn(38 * 20 + 1, QStringLiteral("A"));
    const tsuchkette k = kette({"DE", "AD"});
    int spalte = 1;
    int zeile = 1;
    int treffer = 0;
    for (;;) {
        const Suchergebnis e = Suchen(s, k, spalte, zeile);
        const NaivErgebnis n = naivSuchen(s, k, spalte, zeile);
        QCOMPARE(e.gefunden, n.gefunden);
        QCOMPARE(e.spalte, n.gc);
        QCOMPARE(e.zeile, n.gr);
        if (!e.gefunden)
            break;
        ++treffer;
        const Suchbeginn weiter = FortsetzenNach(e.spalte, e.zeile);
        spalte = weiter.spalte;
        zeile = weiter.zeile;
    }
    QCOMPARE(treffer, 136 - 2);
}

// Megabytes of two byte values: nearly every position is a candidate for
// the byte search, which scans such stretches byte by byte then. Every hit, hit by hit,
// is the one a plain search finds from the same place.
void TestSuche::dichteKandidaten()
{
    QRandomGenerator zufall(77);
    QByteArray bytes(3 << 20, '\0');
    for (char &b : bytes)
        b = zufall.bounded(2) ? 'A' : 'B';
    Zellenspeicher s;
    s.fuellen(bytes);
    for (int runde = 0; runde < 4; ++runde) {
        // 19 to 21 bytes of the document: a few hits per megabyte.
        const int n = 19 + runde % 3;
        const QByteArray nadel = bytes.mid(zufall.bounded(bytes.size() - n), n);
        QStringList texte;
        for (char b : nadel)
            texte << HexZelle(static_cast<uint8_t>(b));
        const tsuchkette k = kette(texte);
        qint64 von = 0;
        int treffer = 0;
        for (;;) {
            const Suchergebnis e = Suchen(s, k, static_cast<int>(von % 32 + 1), static_cast<int>(von / 32 + 1));
            const qint64 soll = bytes.indexOf(nadel, von);
            QCOMPARE(e.gefunden, soll >= 0);
            if (!e.gefunden) {
                // Where the window of n cells first reaches the last cell.
                const qint64 letzte = qint64(s.zeilenzahl() - 1) * 32 - n;
                QCOMPARE(qint64(e.zeile - 1) * 32 + e.spalte - 1, std::max(von, letzte));
                break;
            }
            QCOMPARE(qint64(e.zeile - 1) * 32 + e.spalte - 1, soll);
            ++treffer;
            von = soll + 1;
        }
        QVERIFY(treffer >= 1);
    }
}

// Documents of one repeated byte or a short repeated pattern, where every
// byte of the chain is common (an erased flash image is all FF): the chain
// is absent, or written in at every place of a small document and at
// scattered places of a larger one. The first hit is always the one a plain
// byte search finds.
void TestSuche::gleichfoermig_data()
{
    QTest::addColumn<QByteArray>("muster"); // repeated to fill the document
    QTest::addColumn<QByteArray>("nadel");

    QTest::newRow("FF, chain FF FF 00") << QByteArray("\xFF") << QByteArray("\xFF\xFF\x00", 3);
    QTest::newRow("FF, chain 00 FF FF FF") << QByteArray("\xFF") << QByteArray("\x00\xFF\xFF\xFF", 4);
    QTest::newRow("31 FF then 00, chain of 32 FF")
        << QByteArray(31, '\xFF') + QByteArray(1, '\0') << QByteArray(32, '\xFF');
    QTest::newRow("00, chain 31 00 then 01") << QByteArray(1, '\0') << QByteArray(31, '\0') + QByteArray("\x01");
    QTest::newRow("AB, chain AB.. AC") << QByteArray("AB") << QByteArray("ABABABABABABABABABABABABABABABAC");
    QTest::newRow("00, chain FF") << QByteArray(1, '\0') << QByteArray("\xFF");
    // Both bytes of the chain are everywhere: every position is a candidate.
    QTest::newRow("AB, chain ABBA") << QByteArray("AB") << QByteArray("ABBA");
    QTest::newRow("AB, 32 bytes ending BA") << QByteArray("AB") << QByteArray("AB").repeated(15) + "BA";
}

void TestSuche::gleichfoermig()
{
    QFETCH(QByteArray, muster);
    QFETCH(QByteArray, nadel);
    QStringList texte;
    for (char b : nadel)
        texte << HexZelle(static_cast<uint8_t>(b));
    const tsuchkette k = kette(texte);
    const auto pruefen = [&](qint64 groesse, qint64 stelle) {
        QByteArray bytes = muster.repeated(static_cast<int>(groesse / muster.size() + 1)).left(groesse);
        if (stelle >= 0)
            bytes.replace(stelle, nadel.size(), nadel);
        Zellenspeicher s;
        s.fuellen(bytes);
        const Suchergebnis e = Suchen(s, k, 1, 1);
        const qint64 soll = bytes.indexOf(nadel);
        const qint64 ist = qint64(e.zeile - 1) * 32 + e.spalte - 1;
        if (e.gefunden != (soll >= 0) || (e.gefunden && ist != soll))
            QFAIL(qPrintable(QStringLiteral("%1 bytes, chain written at %2: found %3 at %4, expected %5")
                                 .arg(groesse)
                                 .arg(stelle)
                                 .arg(e.gefunden)
                                 .arg(ist)
                                 .arg(soll)));
    };
    constexpr qint64 Klein = 6000;
    pruefen(Klein, -1);
    for (qint64 stelle = 0; stelle + nadel.size() <= Klein; ++stelle)
        pruefen(Klein, stelle);
    constexpr qint64 Gross = (qint64(1) << 20) + 77;
    QRandomGenerator zufall(5);
    pruefen(Gross, -1);
    pruefen(Gross, Gross - nadel.size());
    for (int i = 0; i < 12; ++i)
        pruefen(Gross, zufall.bounded(Gross - nadel.size()));
}

void TestSuche::ersetzen()
{
    Zellenspeicher s;
    s.fuellen(QByteArray("Hallo Welt"));
    Ersetzen(s, kette({"45", "72", "64", "65"}), 7, 1);
    QCOMPARE(s.bytes(0, s.zellen()), QByteArray("Hallo Erde"));
    QCOMPARE(s.asciiText(6, 1), QStringLiteral("E"));
    QCOMPARE(s.zellen(), qint64(10));
    QCOMPARE(s.zeilenzahl(), 2);

    // A one-digit entry stays one digit; its view character is its byte.
    Ersetzen(s, kette({"7", "00"}), 1, 1);
    QCOMPARE(s.hexText(1, 1), QStringLiteral("7"));
    QCOMPARE(s.asciiText(0, 1), AsciiZeichen(7));
    QCOMPARE(s.hexText(2, 1), QStringLiteral("00"));
    QCOMPARE(s.asciiText(1, 1), AsciiZeichen(0));
    // Across a row end.
    s.fuellen(QByteArray(40, 'x'));
    Ersetzen(s, kette({"41", "42"}), 32, 1);
    QCOMPARE(s.hexText(32, 1), QStringLiteral("41"));
    QCOMPARE(s.hexText(1, 2), QStringLiteral("42"));
    QCOMPARE(s.asciiText(0, 2), QStringLiteral("B"));
}

QTEST_GUILESS_MAIN(TestSuche)
#include "tst_suche.moc"
