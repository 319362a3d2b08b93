// The converter's number conversions in both directions and the grouped hex
// text they share with the go-to dialog.
#include "search/zahlkonvertierung.h"

#include <QTest>

#include <limits>

// Runs table-driven checks of the functions behind the converter: grouped hex output, integer
// parsing, and both conversion directions. Qt Test pairs a slot with its _data slot by name and
// calls it once per row, so renaming one of a pair breaks the link. QFETCH looks columns up by
// name and type, which must match addColumn. The slots share no state, so their order does not
// matter. The directions are not mirror images: decimal to hex works on 64 bits, while hex to
// decimal reads eight digits as a signed 32-bit number.
class TestZahlkonvertierung : public QObject
{
    Q_OBJECT
private slots:
    void hexGruppen_data();
    void hexGruppen();
    void ganzzahlLesen_data();
    void ganzzahlLesen();
    void dezimalNachHex_data();
    void dezimalNachHex();
    void hexNachDezimal_data();
    void hexNachDezimal();
};

void TestZahlkonvertierung::hexGruppen_data()
{
    QTest::addColumn<qint64>("wert");
    QTest::addColumn<QString>("text");
    // The qint64 casts are needed because a streamed value must have exactly the column's type; a
    // plain 0 would be an int.
    QTest::newRow("0") << qint64(0) << "0000x0000";
    QTest::newRow("255") << qint64(255) << "0000x00FF";
    QTest::newRow("511") << qint64(511) << "0000x01FF";
    // 74565 is 12345 in hex, five digits, so it is padded on the left to eight and split as 0001
    // and 2345. Two groups are the minimum, as the row for 0 shows.
    QTest::newRow("74565") << qint64(74565) << "0001x2345";
    QTest::newRow("7FFFFFFF") << qint64(0x7FFFFFFF) << "7FFFxFFFF";
    // Still positive as a qint64, so two groups suffice; -1 below needs four.
    QTest::newRow("FFFFFFFF") << qint64(0xFFFFFFFF) << "FFFFxFFFF";
    QTest::newRow("2^32: nine digits padded to twelve") << qint64(0x100000000) << "0001x0000x0000";
    QTest::newRow("13 digits padded to 16") << qint64(0x1000000000000) << "0001x0000x0000x0000";
    QTest::newRow("-1: 64-bit two's complement") << qint64(-1) << "FFFFxFFFFxFFFFxFFFF";
    QTest::newRow("-256") << qint64(-256) << "FFFFxFFFFxFFFFxFF00";
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "8000x0000x0000x0000";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "7FFFxFFFFxFFFFxFFFF";
}

void TestZahlkonvertierung::hexGruppen()
{
    QFETCH(qint64, wert);
    QFETCH(QString, text);
    QCOMPARE(HexGruppen(wert), text);
}

void TestZahlkonvertierung::ganzzahlLesen_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<qint64>("wert");
    QTest::newRow("decimal") << "255" << true << qint64(255);
    QTest::newRow("plus") << "+7" << true << qint64(7);
    QTest::newRow("minus") << "-1" << true << qint64(-1);
    QTest::newRow("leading blanks") << "  42" << true << qint64(42);
    QTest::newRow("leading zeros") << "000012" << true << qint64(12);
    QTest::newRow("$ hex") << "$FF" << true << qint64(255);
    QTest::newRow("x hex") << "x1f" << true << qint64(31);
    QTest::newRow("X hex") << "XA" << true << qint64(10);
    QTest::newRow("0x hex") << "0x10" << true << qint64(16);
    QTest::newRow("0X hex") << "0X10" << true << qint64(16);
    QTest::newRow("negative hex") << "-$10" << true << qint64(-16);
    // Hex input may fill all 64 bits and is taken as a bit pattern, hence -1, whereas decimal
    // input must stay within the signed range.
    QTest::newRow("hex of 64 bits") << "$FFFFFFFFFFFFFFFF" << true << qint64(-1);
    QTest::newRow("largest") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
    // The magnitude 9223372036854775808 does not fit a positive qint64, so this row catches a
    // parser that reads the digits first and negates afterwards.
    QTest::newRow("smallest") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
    QTest::newRow("one past largest") << "9223372036854775808" << false << qint64(0);
    QTest::newRow("one past smallest") << "-9223372036854775809" << false << qint64(0);
    QTest::newRow("far too large") << "99999999999999999999999" << false << qint64(0);
    QTest::newRow("hex of 65 bits") << "$10000000000000000" << false << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0);
    QTest::newRow("blanks only") << "   " << false << qint64(0);
    QTest::newRow("sign only") << "-" << false << qint64(0);
    QTest::newRow("prefix only") << "0x" << false << qint64(0);
    QTest::newRow("letter in decimal") << "12a" << false << qint64(0);
    // Blanks are skipped at the front but refused at the end.
    QTest::newRow("trailing blank") << "12 " << false << qint64(0);
    QTest::newRow("two signs") << "--1" << false << qint64(0);
    QTest::newRow("blank after sign") << "- 1" << false << qint64(0);
    QTest::newRow("decimal point") << "1.5" << false << qint64(0);
    QTest::newRow("wrong hex digit") << "$FG" << false << qint64(0);
}

void TestZahlkonvertierung::ganzzahlLesen()
{
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    QFETCH(qint64, wert);
    const std::optional<qint64> ergebnis = GanzzahlLesen(text);
    QCOMPARE(ergebnis.has_value(), gueltig);
    // For refused texts the wert column is just filler and is not compared; dereferencing the
    // empty optional would be undefined.
    if (gueltig)
        QCOMPARE(*ergebnis, wert);
}

void TestZahlkonvertierung::dezimalNachHex_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<bool>("leeren");
    QTest::newRow("255") << "255" << "0000x00FF" << false;
    QTest::newRow("0 is not the empty result") << "0" << "0000x0000" << false;
    QTest::newRow("32") << "32" << "0000x0020" << false;
    QTest::newRow("4294967295") << "4294967295" << "FFFFxFFFF" << false;
    QTest::newRow("4294967296") << "4294967296" << "0001x0000x0000" << false;
    QTest::newRow("-1") << "-1" << "FFFFxFFFFxFFFFxFFFF" << false;
    QTest::newRow("hex input") << "$FF" << "0000x00FF" << false;
    // Empty input gives the bare "0" without grouping and leaves the input alone; unreadable input
    // gives the same "0" but also asks for the input to be emptied.
    QTest::newRow("empty") << "" << "0" << false;
    QTest::newRow("12a empties the input") << "12a" << "0" << true;
    QTest::newRow("out of range empties the input") << "9223372036854775808" << "0" << true;
}

void TestZahlkonvertierung::dezimalNachHex()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, ergebnis);
    QFETCH(bool, leeren);
    const Umwandlung u = DezimalNachHex(eingabe);
    // QVERIFY leaves the function on failure, so the dereference below is reached only with a
    // value present.
    QVERIFY(u.ergebnis.has_value());
    QCOMPARE(*u.ergebnis, ergebnis);
    QCOMPARE(u.eingabeLeeren, leeren);
    QVERIFY(u.fehler.isEmpty());
}

void TestZahlkonvertierung::hexNachDezimal_data()
{
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("ergebnis"); // empty: the old result stays
    QTest::addColumn<QString>("fehler");
    QTest::newRow("FF") << "FF" << "255" << "";
    QTest::newRow("lower case") << "ff" << "255" << "";
    QTest::newRow("address form") << "0000x00FF" << "255" << "";
    // Once a digit has been read, $ and x are passed over: 1 and 2 remain, and hex 12 is 18. A
    // leading one ends in the error rows below.
    QTest::newRow("$ and x anywhere") << "1$x2X" << "18" << "";
    QTest::newRow("7FFFFFFF") << "7FFFFFFF" << "2147483647" << "";
    QTest::newRow("80000000 reads negative") << "80000000" << "-2147483648" << "";
    QTest::newRow("FFFFFFFF") << "FFFFFFFF" << "-1" << "";
    QTest::newRow("leading zeros beyond eight digits") << "000000001" << "1" << "";
    QTest::newRow("empty") << "" << "0" << "";
    // Reading stops at the first wrong character and keeps the digits before it, without an error.
    // With none before it, as in "G1", there is no result and no error either.
    QTest::newRow("1G shows 1") << "1G" << "1" << "";
    QTest::newRow("wrong first character") << "G1" << "" << "";
    QTest::newRow("leading x has no digit") << "x25" << "" << "''$'' ist kein gültiger Integer-Wert.";
    QTest::newRow("leading $") << "$" << "" << "''$'' ist kein gültiger Integer-Wert.";
    // The result comes from the first eight digits, 12345678 in hex, while the error text quotes
    // all nine. Result and error can therefore occur together.
    QTest::newRow("above FFFFFFFF keeps eight digits")
        << "123456789" << "305419896" << "''$123456789'' ist kein gültiger Integer-Wert.";
}

void TestZahlkonvertierung::hexNachDezimal()
{
    QFETCH(QString, eingabe);
    QFETCH(QString, ergebnis);
    QFETCH(QString, fehler);
    const Umwandlung u = HexNachDezimal(eingabe);
    // An empty expected text stands for "no result", so a converter returning an empty string
    // instead of no value fails here.
    QCOMPARE(u.ergebnis.has_value(), !ergebnis.isEmpty());
    if (u.ergebnis)
        QCOMPARE(*u.ergebnis, ergebnis);
    QCOMPARE(u.fehler, fehler);
    QVERIFY(!u.eingabeLeeren);
}

// The conversions are tested without an application object. The moc include below is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestZahlkonvertierung)
#include "tst_zahlkonvertierung.moc"
