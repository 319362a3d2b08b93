// The go-to dialog's address check and conversion, the last address of a
// document and which addresses lead to a cell of the grid.
#include "dokument/zellenspeicher.h"
#include "search/adresseingabe.h"
#include "search/zahlkonvertierung.h"

#include <QTest>

#include <limits>

namespace {
using Art = AdressPruefung::Art;

} // namespace

// Makes the enum usable as a test table column and in QFETCH. The macro has to stand at global
// scope, so it sits outside the unnamed namespace and names the type in full.
Q_DECLARE_METATYPE(AdressPruefung::Art)

class TestAdresseingabe : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in order of declaration and calls a slot ending in _data
    // first to fill the table for the test of the same name, so the two names must stay paired.
    void pruefen_data();
    void pruefen();
    void letzteAdresse_data();
    void letzteAdresse();
    void letzteAdresseMitLeererZelle();
    void zielImGitter_data();
    void zielImGitter();
};

void TestAdresseingabe::pruefen_data()
{
    // The values streamed into each row must follow this order and these types. Where umgerechnet
    // is false, col and row are mere fillers that pruefen() does not compare.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Art>("art");
    QTest::addColumn<bool>("umgerechnet");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("empty converts nothing") << "" << Art::Leer << false << 0 << 0 << "";
    // With 32 cells to a row, columns count from 1 and rows from 0: 0x25 is 37 = 1 * 32 + 5, hence
    // column 6, row 1.
    QTest::newRow("0") << "0" << Art::Gut << true << 1 << 0 << "";
    QTest::newRow("1F") << "1F" << Art::Gut << true << 32 << 0 << "";
    QTest::newRow("20") << "20" << Art::Gut << true << 1 << 1 << "";
    QTest::newRow("label form") << "0000x0025" << Art::Gut << true << 6 << 1 << "";
    QTest::newRow("plain digits") << "25" << Art::Gut << true << 6 << 1 << "";
    QTest::newRow("lower case") << "0000x01ff" << Art::Gut << true << 32 << 15 << "";
    QTest::newRow("$ inside") << "2$5" << Art::Gut << true << 6 << 1 << "";
    QTest::newRow("grouped 64-bit form of a small value") << "0000x0000x0025" << Art::Gut << true << 6 << 1 << "";
    QTest::newRow("7FFFFFFF") << "7FFFFFFF" << Art::Gut << true << 32 << 67108863 << "";
    // 80000000 to FFFFFFFF read as negative numbers.
    QTest::newRow("80000000") << "80000000" << Art::Gut << true << 1 << -67108864 << "";
    QTest::newRow("FFFFFFE0") << "FFFFFFE0" << Art::Gut << true << 1 << -1 << "";
    // Read as -1, this truncates toward zero: -1 / 32 is 0 and the remainder -1 gives column 0.
    // FFFFFFE0 is -32, divides evenly and lands in column 1 of row -1.
    QTest::newRow("FFFFFFFF points at the address column") << "FFFFFFFF" << Art::Gut << true << 0 << 0 << "";
    QTest::newRow("leading zero before FFFFFFFF") << "0FFFFFFFF" << Art::Gut << true << 0 << 0 << "";

    // The digits before the wrong character still count: "12G4" yields 0x12 = 18, so column 19,
    // while the message quotes the whole input.
    QTest::newRow("1g") << "1g" << Art::FalschesZeichen << true << 2 << 0 << "1gist keine Hexadezimalzahl!";
    QTest::newRow("12G4") << "12G4" << Art::FalschesZeichen << true << 19 << 0 << "12G4ist keine Hexadezimalzahl!";
    QTest::newRow("wrong first character") << "g" << Art::FalschesZeichen << false << 0 << 0
                                           << "gist keine Hexadezimalzahl!";
    QTest::newRow("blank") << "25 " << Art::FalschesZeichen << true << 6 << 1 << "25 ist keine Hexadezimalzahl!";
    QTest::newRow("minus") << "-1" << Art::FalschesZeichen << false << 0 << 0 << "-1ist keine Hexadezimalzahl!";

    // No digit precedes the x or $, so nothing is converted and the message quotes a bare $.
    QTest::newRow("x25") << "x25" << Art::KeinInteger << false << 0 << 0 << "''$'' ist kein gültiger Integer-Wert.";
    QTest::newRow("$25") << "$25" << Art::KeinInteger << false << 0 << 0 << "''$'' ist kein gültiger Integer-Wert.";
    // Past 32 bits the target stays at the last prefix that fitted: 10000000 hex is 268435456, and
    // divided by 32 that is row 8388608.
    QTest::newRow("above FFFFFFFF") << "100000000" << Art::KeinInteger << true << 1 << 8388608
                                    << "''$100000000'' ist kein gültiger Integer-Wert.";
    // The overflow at the ninth digit is reported before the g is reached, so the message ends at
    // 9. The target comes from 12345678 hex = 305419896 = 9544371 * 32 + 24, hence column 25.
    QTest::newRow("wrong character after the overflow") << "123456789g" << Art::KeinInteger << true << 25 << 9544371
                                                        << "''$123456789'' ist kein gültiger Integer-Wert.";
}

void TestAdresseingabe::pruefen()
{
    QFETCH(QString, text);
    QFETCH(Art, art);
    QFETCH(bool, umgerechnet);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, meldung);
    const AdressPruefung p = AdressePruefen(text);
    QCOMPARE(p.art, art);
    QCOMPARE(p.umgerechnet, umgerechnet);
    if (umgerechnet) {
        QCOMPARE(p.col, col);
        QCOMPARE(p.row, row);
    }
    QCOMPARE(p.meldung, meldung);
}

void TestAdresseingabe::letzteAdresse_data()
{
    QTest::addColumn<int>("laenge");
    QTest::addColumn<QString>("text");
    // An empty document has the last address -1, which HexGruppen writes as a 64-bit value in four
    // groups.
    QTest::newRow("no byte") << 0 << "FFFFxFFFFxFFFFxFFFF";
    QTest::newRow("1 byte") << 1 << "0000x0000";
    QTest::newRow("20 bytes") << 20 << "0000x0013";
    QTest::newRow("31 bytes") << 31 << "0000x001E";
    // 32 bytes fill the first data row exactly, so the last address has to come from the row above
    // the empty one.
    QTest::newRow("32 bytes, empty last row") << 32 << "0000x001F";
    QTest::newRow("33 bytes") << 33 << "0000x0020";
    QTest::newRow("512 bytes") << 512 << "0000x01FF";
}

void TestAdresseingabe::letzteAdresse()
{
    QFETCH(int, laenge);
    QFETCH(QString, text);
    Zellenspeicher s;
    s.fuellen(QByteArray(laenge, 'A'));
    QCOMPARE(LetzteAdresse(s), qint64(laenge) - 1);
    QCOMPARE(HexGruppen(LetzteAdresse(s)), text);
}

void TestAdresseingabe::letzteAdresseMitLeererZelle()
{
    // A cell emptied inside the data ends the document as the last row sees
    // it: the search stops at the first empty cell of the last row with data.
    Zellenspeicher s;
    s.fuellen(QByteArray(40, 'A'));
    // The store's data rows count from 1, unlike the row of an AdressPruefung: column 5 of row 2
    // is address 36. Addresses 37 to 39 stay filled behind the gap.
    s.setHexText(5, 2, QString());
    QCOMPARE(LetzteAdresse(s), qint64(32 + 3));
    // An emptied first cell of the last row sends the search one row up.
    s.setHexText(1, 2, QString());
    // Columns 2 to 4 of row 2 still hold bytes but no longer count; the full row above ends at
    // address 31.
    QCOMPARE(LetzteAdresse(s), qint64(31));
}

void TestAdresseingabe::zielImGitter_data()
{
    // col and row are in the form AdressePruefen delivers, while zeilenzahl counts one row more
    // than the data rows, so the highest valid row is zeilenzahl - 2.
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("zeilenzahl");
    QTest::addColumn<bool>("im");
    // 20 bytes: one data row, two grid rows.
    QTest::newRow("first cell") << 1 << 0 << 2 << true;
    // Only the grid's bounds matter: 20 bytes leave column 32 empty, yet it is a valid target.
    QTest::newRow("empty cell of the last row") << 32 << 0 << 2 << true;
    QTest::newRow("row past the last") << 1 << 1 << 2 << false;
    QTest::newRow("last row of a long grid") << 7 << 98 << 100 << true;
    QTest::newRow("one past it") << 7 << 99 << 100 << false;
    QTest::newRow("address column") << 0 << 0 << 2 << false;
    // Negative addresses can yield this with row 0: -31 has the remainder -31, plus 1 is -30.
    // Checking the row alone would let it through.
    QTest::newRow("negative column") << -30 << 0 << 100 << false;
    QTest::newRow("negative row") << 1 << -1 << 100 << false;
    // Guards the comparison against overflow: adding 1 to this row would exceed the range of int.
    QTest::newRow("largest row") << 32 << std::numeric_limits<int>::max() << std::numeric_limits<int>::max() << false;
}

void TestAdresseingabe::zielImGitter()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, zeilenzahl);
    QFETCH(bool, im);
    QCOMPARE(ZielImGitter(col, row, zeilenzahl), im);
}

// Runs without an application object, so tests added here must not need widgets or an event loop.
QTEST_APPLESS_MAIN(TestAdresseingabe)
#include "tst_adresseingabe.moc"
