/*
 * Pins down the text forms of bytes and offsets: hex digits and cells, addresses, single
 * characters and the progress line. Each slot ending in _data fills a table, and Qt Test then runs
 * the slot of the same name once per row, which fetches the columns and compares. Column names and
 * types must therefore agree between the two slots.
 */
#include "dokument/hexcodec.h"

#include <QTest>

class TestHexcodec : public QObject
{
    Q_OBJECT
private slots:
    void hexZiffer_data()
    {
        QTest::addColumn<int>("wert");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("9") << 9 << "9";
        QTest::newRow("10") << 10 << "A";
        QTest::newRow("15") << 15 << "F";
        // Values just outside 0 to 15, on either side, give an empty text rather than a wrapped
        // digit.
        QTest::newRow("16") << 16 << "";
        QTest::newRow("-1") << -1 << "";
    }
    void hexZiffer()
    {
        QFETCH(int, wert);
        QFETCH(QString, text);
        QCOMPARE(HexZiffer(wert), text);
    }

    void hexWert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wert");
        QTest::newRow("FF") << "FF" << 255;
        QTest::newRow("0A") << "0A" << 10;
        QTest::newRow("A0") << "A0" << 160;
        // A lone digit counts at face value: "A" is 10, not 160 as in "A0".
        QTest::newRow("one digit A") << "A" << 10;
        QTest::newRow("one digit 7") << "7" << 7;
        // 0x41 is 65; reading all three digits would give 0x41F = 1055.
        QTest::newRow("third char ignored") << "41F" << 0x41;
    }
    void hexWert()
    {
        QFETCH(QString, text);
        QFETCH(int, wert);
        QCOMPARE(HexWert(text), wert);
    }

    void hexZelle_data()
    {
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00";
        QTest::newRow("9") << 9 << "09";
        QTest::newRow("171") << 171 << "AB";
        QTest::newRow("255") << 255 << "FF";
    }
    void hexZelle()
    {
        QFETCH(int, b);
        QFETCH(QString, text);
        QCOMPARE(HexZelle(static_cast<uint8_t>(b)), text);
        // The way back must restore the byte: 171 becomes "AB", and 10 * 16 + 11 is 171 again.
        QCOMPARE(HexWert(text), b);
    }

    void adressText_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0000x0000";
        QTest::newRow("31") << 31 << "0000x001F";
        QTest::newRow("32") << 32 << "0000x0020";
        QTest::newRow("65536") << 65536 << "0001x0000";
        // 74565 is 0x12345, so the upper 16 bits give 0001 and the lower 16 bits 2345.
        QTest::newRow("74565") << 74565 << "0001x2345";
        QTest::newRow("max") << 2147483647 << "7FFFxFFFF";
    }
    void adressText()
    {
        QFETCH(int, offset);
        QFETCH(QString, text);
        QCOMPARE(AdressText(offset), text);
    }

    void asciiZeichen_data()
    {
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("text");
        QTest::newRow("A") << 65 << "A";
        QTest::newRow("ü") << 252 << QStringLiteral("ü");
        QTest::newRow("ä") << 228 << QStringLiteral("ä");
        // The expected text is one character with code 0; an empty literal would have length 0 and
        // not match.
        QTest::newRow("NUL") << 0 << QString(QChar(0));
        QTest::newRow("DEL") << 127 << QString(QChar(127));
    }
    void asciiZeichen()
    {
        QFETCH(int, b);
        QFETCH(QString, text);
        const QString z = AsciiZeichen(static_cast<uint8_t>(b));
        QCOMPARE(z.size(), 1);
        QCOMPARE(z, text);
    }

    void fortschrittText_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("zahl");
        QTest::addColumn<int>("bloecke");
        QTest::newRow("0") << 0.0 << "  0.0" << 1;
        QTest::newRow("2") << 2.0 << "  2.0" << 1;
        QTest::newRow("33.3333") << 33.3333 << " 33.3" << 7;
        QTest::newRow("66.67") << 200.0 / 3 << " 66.7" << 14;
        QTest::newRow("100") << 100.0 << "100.0" << 21;
    }
    void fortschrittText()
    {
        QFETCH(double, x);
        QFETCH(QString, zahl);
        QFETCH(int, bloecke);
        QCOMPARE(FortschrittText(x),
                 QStringLiteral("Fortschritt: ") + zahl + QStringLiteral(" % ") + QString(bloecke, QChar(0xDB)));
        // The bar has one block more than the step, so 0 percent still shows one. 33.3333 lies in
        // step 6 (30 to 35) and gives 7 blocks; 100 is step 20 and gives 21.
        QCOMPARE(5 * FortschrittStufe(x), 5 * (bloecke - 1));
    }
};

QTEST_APPLESS_MAIN(TestHexcodec)
#include "tst_hexcodec.moc"
