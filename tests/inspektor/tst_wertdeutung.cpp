// What the data inspector reads from the bytes at a position, and the bytes
// a typed value stands for, on a store without a window.

#include "dokument/hexcodec.h"
#include "dokument/zelleneingabe.h"
#include "dokument/zellenspeicher.h"
#include "inspektor/wertdeutung.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstring>

// The data tables below carry both types in columns, and QTest::addColumn and QFETCH pass them
// through Qt's meta type system. The declarations stand at global scope, ahead of that first use.
Q_DECLARE_METATYPE(Wertart)
Q_DECLARE_METATYPE(Bytefolge)

namespace {

// Short names keep the table rows on one line; hinUndZurueck also loops over the pair.
constexpr Bytefolge LE = Bytefolge::Little;
constexpr Bytefolge BE = Bytefolge::Big;

// A document from cell texts separated by blanks, in the shape loading
// leaves: "41" a byte, "7" a cell with one digit, "_" an emptied cell.
void fuellen(Zellenspeicher &s, const QString &zellen)
{
    // Empty parts are skipped, so "" gives a store without cells. The rows that test an empty
    // document rely on that.
    const QStringList texte = zellen.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QByteArray bytes;
    for (const QString &t : texte)
        bytes.append(static_cast<char>(HexWert(t)));
    // One byte per text goes in first, also for "_" and "7", so that cell i belongs to texte[i].
    // What those two put there does not matter, as the loop below replaces it.
    s.fuellen(bytes);
    // Runs after the filling because it edits cells that must already exist. Texts of two digits
    // are complete by then and stay untouched.
    for (int i = 0; i < texte.size(); ++i) {
        if (texte[i] == QLatin1String("_"))
            s.setHexTextAn(i, QString());
        else if (texte[i].size() == 1)
            s.setHexTextAn(i, texte[i]);
    }
}

// Expected bytes written as in the tables: "01 02" becomes the two bytes 0x01 and 0x02.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

} // namespace

// Qt Test calls each private slot as a test, and a slot ending in _data first supplies the rows
// for the slot of the same name. Each row or test builds its own store, so rows do not depend on
// one another; the one thing they share is the static size limit that schreiben changes for a
// moment.
class TestWertdeutung : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a document, a position in it, the kind of value and the byte order, then the
    // exact text expected.
    void deutung_data()
    {
        QTest::addColumn<QString>("zellen");
        QTest::addColumn<int>("position");
        QTest::addColumn<Wertart>("art");
        QTest::addColumn<Bytefolge>("folge");
        QTest::addColumn<QString>("text");

        // The text for a value that cannot be read at all. It differs from "ungültig", which says
        // that the bytes are there but do not form a character.
        const QString nichts = KeinWert();
        // Integers in both orders, with and without sign.
        QTest::newRow("u32 le") << "78 56 34 12" << 0 << Wertart::U32 << LE << "305419896";
        // Same bytes as the row above, first byte highest: 0x78563412 is 2018915346, while the
        // little order gives 0x12345678, 305419896.
        QTest::newRow("u32 be") << "78 56 34 12" << 0 << Wertart::U32 << BE << "2018915346";
        QTest::newRow("s32 -1") << "FF FF FF FF" << 0 << Wertart::S32 << LE << "-1";
        QTest::newRow("u32 max") << "FF FF FF FF" << 0 << Wertart::U32 << BE << "4294967295";
        // The byte 0x80 has only its top bit set: -128 with sign here, 128 without sign in the
        // next row.
        QTest::newRow("s8 -128") << "80" << 0 << Wertart::S8 << LE << "-128";
        QTest::newRow("u8 128") << "80" << 0 << Wertart::U8 << BE << "128";
        QTest::newRow("s16 le -2") << "FE FF" << 0 << Wertart::S16 << LE << "-2";
        QTest::newRow("s16 be -2") << "FF FE" << 0 << Wertart::S16 << BE << "-2";
        QTest::newRow("u16 le") << "01 00" << 0 << Wertart::U16 << LE << "1";
        QTest::newRow("u16 be") << "01 00" << 0 << Wertart::U16 << BE << "256";
        // Reading starts at cell 2, so the bytes are 34 12, little order 0x1234, which is 4660.
        QTest::newRow("u16 mitten") << "78 56 34 12" << 2 << Wertart::U16 << LE << "4660";
        QTest::newRow("s64 -1") << "FF FF FF FF FF FF FF FF" << 0 << Wertart::S64 << LE << "-1";
        QTest::newRow("u64 max") << "FF FF FF FF FF FF FF FF" << 0 << Wertart::U64 << LE << "18446744073709551615";
        QTest::newRow("s64 min be") << "80 00 00 00 00 00 00 00" << 0 << Wertart::S64 << BE << "-9223372036854775808";
        // The bytes of the row above in the other order: 0x80 is now the lowest byte, so the sign
        // bit is clear and 128 remains.
        QTest::newRow("s64 min le") << "80 00 00 00 00 00 00 00" << 0 << Wertart::S64 << LE << "128";
        // The byte's bits and octal digits; they have no order.
        QTest::newRow("binaer") << "78" << 0 << Wertart::Binaer << BE << "01111000";
        QTest::newRow("binaer 0") << "00" << 0 << Wertart::Binaer << LE << "00000000";
        // 0x78 is 120, or 1*64 + 7*8 + 0, hence 170. The next row pins the leading zeros: three
        // digits for small bytes too.
        QTest::newRow("oktal") << "78" << 0 << Wertart::Oktal << LE << "170";
        QTest::newRow("oktal klein") << "07" << 0 << Wertart::Oktal << LE << "007";
        // Floating point as printf's %g with the fewest digits that read back.
        QTest::newRow("f32 1 le") << "00 00 80 3F" << 0 << Wertart::F32 << LE << "1";
        QTest::newRow("f32 1 be") << "3F 80 00 00" << 0 << Wertart::F32 << BE << "1";
        // The stored float is slightly more than 0.1, but "0.1" already reads back to the same
        // bits, so no further digits appear.
        QTest::newRow("f32 0.1") << "CD CC CC 3D" << 0 << Wertart::F32 << LE << "0.1";
        // Zero keeps its sign in the text; otherwise typing the text back would lose the sign bit.
        QTest::newRow("f32 -0") << "00 00 00 80" << 0 << Wertart::F32 << LE << "-0";
        QTest::newRow("f32 nan") << "00 00 C0 7F" << 0 << Wertart::F32 << LE << "NaN";
        // Sign and remaining bits of a NaN are dropped from the text: 0xFFFFFFFF shows the same as
        // 0x7FC00000 above.
        QTest::newRow("f32 -nan") << "FF FF FF FF" << 0 << Wertart::F32 << LE << "NaN";
        QTest::newRow("f32 inf") << "00 00 80 7F" << 0 << Wertart::F32 << LE << "∞";
        QTest::newRow("f32 -inf") << "00 00 80 FF" << 0 << Wertart::F32 << LE << "-∞";
        // The smallest positive float is about 1.4e-45. One digit is enough to find it again, so
        // the text is 1e-45.
        QTest::newRow("f32 subnormal") << "01 00 00 00" << 0 << Wertart::F32 << LE << "1e-45";
        QTest::newRow("f32 gross") << "FF FF 7F 7F" << 0 << Wertart::F32 << LE << "3.4028235e+38";
        QTest::newRow("f64 pi") << "18 2D 44 54 FB 21 09 40" << 0 << Wertart::F64 << LE << "3.141592653589793";
        QTest::newRow("f64 pi be") << "40 09 21 FB 54 44 2D 18" << 0 << Wertart::F64 << BE << "3.141592653589793";
        QTest::newRow("f64 subnormal") << "01 00 00 00 00 00 00 00" << 0 << Wertart::F64 << LE << "5e-324";
        QTest::newRow("f64 nan") << "00 00 00 00 00 00 F8 7F" << 0 << Wertart::F64 << LE << "NaN";
        // This is 2 to the 68th, 295147905179352825856. Here 17 digits are needed:
        // 2.951479051793528e+20 lies 25856 below it, more than half the step of 32768 to the next
        // lower double, and would read back as another value.
        QTest::newRow("f64 gross") << "00 00 00 00 00 00 30 44" << 0 << Wertart::F64 << LE << "2.9514790517935283e+20";
        // Windows-1252: the code page's own characters above 0x7F, control
        // characters as their pictures, the five unassigned bytes named.
        QTest::newRow("1252 A") << "41" << 0 << Wertart::Windows1252 << LE << "A";
        // Above 0x7F the byte is not the code point: 0x80 stands for U+20AC. At 0xE4 the two agree
        // again.
        QTest::newRow("1252 euro") << "80" << 0 << Wertart::Windows1252 << LE << "€";
        QTest::newRow("1252 Y") << "9F" << 0 << Wertart::Windows1252 << LE << "Ÿ";
        QTest::newRow("1252 ae") << "E4" << 0 << Wertart::Windows1252 << LE << "ä";
        QTest::newRow("1252 LF") << "0A" << 0 << Wertart::Windows1252 << LE << "␊";
        QTest::newRow("1252 DEL") << "7F" << 0 << Wertart::Windows1252 << LE << "␡";
        QTest::newRow("1252 81") << "81" << 0 << Wertart::Windows1252 << LE << "nicht belegt";
        // UTF-8: one character with its code point, strictly decoded.
        QTest::newRow("utf8 A") << "41 42" << 0 << Wertart::Utf8 << LE << "A (U+0041)";
        // The picture replaces the character in the display, but the code point stays that of the
        // byte, U+0000 and not the picture's own.
        QTest::newRow("utf8 NUL") << "00" << 0 << Wertart::Utf8 << LE << "␀ (U+0000)";
        // 0xC3 gives the bits 3, 0xA4 the bits 0x24: 3*64 + 0x24 is 0xE4. The big order is passed
        // on purpose to no effect, since UTF-8 fixes its own sequence.
        QTest::newRow("utf8 ae") << "C3 A4" << 0 << Wertart::Utf8 << BE << "ä (U+00E4)";
        // U+0085 is a control character without a picture in Unicode, so a word takes its place.
        QTest::newRow("utf8 C1") << "C2 85" << 0 << Wertart::Utf8 << LE << "Steuerzeichen (U+0085)";
        QTest::newRow("utf8 euro") << "E2 82 AC 41" << 0 << Wertart::Utf8 << LE << "€ (U+20AC)";
        QTest::newRow("utf8 4 Bytes") << "F0 9F 98 80" << 0 << Wertart::Utf8 << LE << "😀 (U+1F600)";
        QTest::newRow("utf8 groesstes") << "F4 8F BF BF" << 0 << Wertart::Utf8 << LE << "\U0010FFFF (U+10FFFF)";
        QTest::newRow("utf8 Folgebyte") << "80 41" << 0 << Wertart::Utf8 << LE << "ungültig";
        // Two bytes for U+0000, which fits in one. Strict decoding accepts only the shortest form;
        // the next row is the same case with three bytes.
        QTest::newRow("utf8 zu lang C0") << "C0 80" << 0 << Wertart::Utf8 << LE << "ungültig";
        QTest::newRow("utf8 zu lang E0") << "E0 80 80" << 0 << Wertart::Utf8 << LE << "ungültig";
        // Would decode to U+D800, half of a UTF-16 pair and no character in itself.
        QTest::newRow("utf8 Surrogat") << "ED A0 80" << 0 << Wertart::Utf8 << LE << "ungültig";
        // One step past the largest row above: F4 90 80 80 would be U+110000.
        QTest::newRow("utf8 ueber 10FFFF") << "F4 90 80 80" << 0 << Wertart::Utf8 << LE << "ungültig";
        QTest::newRow("utf8 F5") << "F5 80 80 80" << 0 << Wertart::Utf8 << LE << "ungültig";
        QTest::newRow("utf8 kein Folgebyte") << "E2 41 AC" << 0 << Wertart::Utf8 << LE << "ungültig";
        // E2 82 is a correct beginning that the end of the document cuts off, so there is no value
        // yet rather than an invalid one.
        QTest::newRow("utf8 am Ende") << "41 E2 82" << 1 << Wertart::Utf8 << LE << nichts;
        // Also too short, but 0x41 can never follow 0xE2. The wrong byte decides before the
        // missing one.
        QTest::newRow("utf8 falsch am Ende") << "E2 41" << 0 << Wertart::Utf8 << LE << "ungültig";
        // A cell with one digit ends the readable bytes just as the end of the document does, so
        // C3 counts as cut off.
        QTest::newRow("utf8 eine Ziffer") << "C3 4" << 0 << Wertart::Utf8 << LE << nichts;
        // Too few bytes at the end of the document, or a cell in the way
        // that is not two digits.
        QTest::newRow("u32 am Ende") << "78 56 34" << 0 << Wertart::U32 << LE << nichts;
        QTest::newRow("u32 hinten") << "78 56 34 12" << 1 << Wertart::U32 << LE << nichts;
        QTest::newRow("f64 am Ende") << "00 00 00 00 00 00 F0" << 0 << Wertart::F64 << LE << nichts;
        QTest::newRow("u8 nach dem Ende") << "78" << 1 << Wertart::U8 << LE << nichts;
        QTest::newRow("binaer nach dem Ende") << "78" << 1 << Wertart::Binaer << LE << nichts;
        QTest::newRow("1252 nach dem Ende") << "" << 0 << Wertart::Windows1252 << LE << nichts;
        QTest::newRow("u16 eine Ziffer") << "78 5 34 12" << 0 << Wertart::U16 << LE << nichts;
        // The incomplete cell matters only if the value reaches it: one byte is enough here, 0x78
        // is 120.
        QTest::newRow("u8 vor einer Ziffer") << "78 5 34 12" << 0 << Wertart::U8 << LE << "120";
        QTest::newRow("s8 eine Ziffer") << "78 5 34 12" << 1 << Wertart::S8 << LE << nichts;
        // Cells before the position have no influence. 34 12 in big order is 0x3412, 13330.
        QTest::newRow("u16 hinter einer Ziffer") << "78 5 34 12" << 2 << Wertart::U16 << BE << "13330";
        QTest::newRow("u16 leere Zelle") << "78 _ 34 12" << 0 << Wertart::U16 << LE << nichts;
        QTest::newRow("oktal leere Zelle") << "78 _ 34 12" << 1 << Wertart::Oktal << LE << nichts;
        // The position, also where no byte is.
        QTest::newRow("Adresse") << "00 00" << 37 << Wertart::Adresse << LE << "0000x0025";
        // An address comes from the position alone, so 37 works in a document of two bytes.
        QTest::newRow("Adresse dezimal") << "00 00" << 37 << Wertart::AdresseDezimal << BE << "37";
        QTest::newRow("Adresse 0") << "" << 0 << Wertart::Adresse << LE << "0000x0000";
        // 2147483646 is 0x7FFFFFFE, shown as upper and lower four digits with an x between them.
        QTest::newRow("Adresse gross") << "" << 2147483646 << Wertart::Adresse << LE << "7FFFxFFFE";
        // A negative position has no address, although the document holds a byte.
        QTest::newRow("keine Position") << "41" << -1 << Wertart::Adresse << LE << nichts;
    }

    void deutung()
    {
        QFETCH(QString, zellen);
        QFETCH(int, position);
        QFETCH(Wertart, art);
        QFETCH(Bytefolge, folge);
        QFETCH(QString, text);
        Zellenspeicher s;
        fuellen(s, zellen);
        // Both steps run together: the window fetches the bytes from the store, and Deutung works
        // on the window alone.
        QCOMPARE(Deutung(art, BytefensterLesen(s, position), folge), text);
    }

    // At most eight bytes are read, and none past a cell that is not two
    // digits.
    void fenster()
    {
        Zellenspeicher s;
        fuellen(s, QStringLiteral("01 02 03 04 05 06 07 08 09 0A 7 0C"));
        QCOMPARE(BytefensterLesen(s, 0).anzahl, 8);
        // Cells 3 to 9 are seven full bytes; the single digit in cell 10 stops the reading before
        // eight are reached.
        QCOMPARE(BytefensterLesen(s, 3).anzahl, 7);
        // Starting on the incomplete cell gives nothing, but starting just behind it, in the next
        // line, gives the last byte.
        QCOMPARE(BytefensterLesen(s, 10).anzahl, 0);
        QCOMPARE(BytefensterLesen(s, 11).anzahl, 1);
        QCOMPARE(BytefensterLesen(s, 12).anzahl, 0);
        // A position far past the end gives an empty window like the one directly at the end.
        QCOMPARE(BytefensterLesen(s, 1000).anzahl, 0);
        // The window counts from its own start: index 0 is the cell at the position asked for.
        QCOMPARE(BytefensterLesen(s, 3).bytes[0], uint8_t(4));
    }

    void ganzzahlwert_data()
    {
        // "da" tells whether a number is expected at all; where it is false, "wert" is only a
        // filler and is not compared.
        QTest::addColumn<QString>("zellen");
        QTest::addColumn<Wertart>("art");
        QTest::addColumn<Bytefolge>("folge");
        QTest::addColumn<bool>("da");
        QTest::addColumn<qint64>("wert");

        QTest::newRow("u32") << "78 56 34 12" << Wertart::U32 << BE << true << qint64(0x78563412);
        QTest::newRow("s16") << "FE FF" << Wertart::S16 << LE << true << qint64(-2);
        // The bits of an unsigned value above the signed range.
        QTest::newRow("u64 max") << "FF FF FF FF FF FF FF FF" << Wertart::U64 << LE << true << qint64(-1);
        QTest::newRow("binaer") << "78" << Wertart::Binaer << LE << true << qint64(0x78);
        QTest::newRow("1252") << "80" << Wertart::Windows1252 << LE << true << qint64(0x80);
        // For UTF-8 the number is the decoded code point, not the three bytes put together.
        QTest::newRow("utf8") << "E2 82 AC" << Wertart::Utf8 << LE << true << qint64(0x20AC);
        QTest::newRow("utf8 ungueltig") << "80" << Wertart::Utf8 << LE << false << qint64(0);
        QTest::newRow("f32") << "00 00 80 3F" << Wertart::F32 << LE << false << qint64(0);
        QTest::newRow("zu kurz") << "00" << Wertart::U16 << LE << false << qint64(0);
        // The address kinds yield the position, 0 here, even with no byte in the document.
        QTest::newRow("Adresse") << "" << Wertart::AdresseDezimal << LE << true << qint64(0);
    }

    void ganzzahlwert()
    {
        QFETCH(QString, zellen);
        QFETCH(Wertart, art);
        QFETCH(Bytefolge, folge);
        QFETCH(bool, da);
        QFETCH(qint64, wert);
        Zellenspeicher s;
        fuellen(s, zellen);
        const std::optional<qint64> ist = Ganzzahlwert(art, BytefensterLesen(s, 0), folge);
        // Has to come before the value is taken: a failed QCOMPARE leaves the function, so an
        // empty optional is never dereferenced below.
        QCOMPARE(ist.has_value(), da);
        if (da)
            QCOMPARE(*ist, wert);
    }

    void kodieren_data()
    {
        QTest::addColumn<Wertart>("art");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<Bytefolge>("folge");
        // The bytes, or (starting with "!") a part of the message.
        QTest::addColumn<QString>("soll");

        QTest::newRow("u16 le") << Wertart::U16 << "1" << LE << "01 00";
        QTest::newRow("u16 be") << Wertart::U16 << "1" << BE << "00 01";
        // Blanks around the number are ignored.
        QTest::newRow("u32 blanks") << Wertart::U32 << " 305419896 " << LE << "78 56 34 12";
        QTest::newRow("u32 hex") << Wertart::U32 << "0x12345678" << BE << "12 34 56 78";
        QTest::newRow("u8 dollar klein") << Wertart::U8 << "$ff" << LE << "FF";
        QTest::newRow("u8 plus") << Wertart::U8 << "+7" << LE << "07";
        QTest::newRow("u8 -0") << Wertart::U8 << "-0" << LE << "00";
        QTest::newRow("s8 -1") << Wertart::S8 << "-1" << LE << "FF";
        QTest::newRow("s8 -128") << Wertart::S8 << "-128" << LE << "80";
        // Hexadecimal input means the bits, not the signed number: 0xFF is accepted for a signed
        // byte and stands for -1, while decimal 128 is refused further down.
        QTest::newRow("s8 hex Bits") << Wertart::S8 << "0xFF" << LE << "FF";
        QTest::newRow("s16 -2 be") << Wertart::S16 << "-2" << BE << "FF FE";
        QTest::newRow("s64 min") << Wertart::S64 << "-9223372036854775808" << BE << "80 00 00 00 00 00 00 00";
        QTest::newRow("u64 max") << Wertart::U64 << "18446744073709551615" << LE << "FF FF FF FF FF FF FF FF";
        QTest::newRow("u64 hex") << Wertart::U64 << "0X0102030405060708" << LE << "08 07 06 05 04 03 02 01";
        QTest::newRow("s8 128") << Wertart::S8 << "128" << LE << "!128 liegt außerhalb des Bereichs. Für „8 Bit mit Vorzeichen“ sind ganze Zahlen von -128 bis 127 erlaubt";
        QTest::newRow("s8 -129") << Wertart::S8 << "-129" << LE << "!-128 bis 127";
        // 0x100 needs nine bits. The message names the range in hexadecimal, matching the way the
        // value was typed.
        QTest::newRow("s8 hex zu gross") << Wertart::S8 << "0x100" << LE << "!von 0x0 bis 0xFF";
        QTest::newRow("u8 -1") << Wertart::U8 << "-1" << LE << "!von 0 bis 255";
        QTest::newRow("u8 256") << Wertart::U8 << "256" << LE << "!außerhalb";
        QTest::newRow("u16 65536") << Wertart::U16 << "65536" << LE << "!von 0 bis 65535";
        QTest::newRow("s32 zu gross") << Wertart::S32 << "2147483648" << LE << "!-2147483648 bis 2147483647";
        // One more than 64 bits can hold. It must be reported as out of range, neither wrapped to
        // 0 nor called no number.
        QTest::newRow("u64 ueberlauf") << Wertart::U64 << "18446744073709551616" << LE << "!außerhalb";
        QTest::newRow("u64 hex ueberlauf") << Wertart::U64 << "0x10000000000000000" << LE << "!außerhalb";
        QTest::newRow("s64 zu gross") << Wertart::S64 << "9223372036854775808" << LE << "!außerhalb";
        QTest::newRow("keine Zahl") << Wertart::U16 << "12a" << LE << "!„12a“ ist keine Zahl.";
        QTest::newRow("nur 0x") << Wertart::U16 << "0x" << LE << "!keine Zahl";
        QTest::newRow("zwei Vorzeichen") << Wertart::S16 << "--1" << LE << "!keine Zahl";
        QTest::newRow("Bruch in Ganzzahl") << Wertart::S16 << "1.5" << LE << "!keine Zahl";
        QTest::newRow("leer") << Wertart::U32 << "  " << LE << "!Bitte einen Wert eingeben.";
        QTest::newRow("f32 1") << Wertart::F32 << "1" << LE << "00 00 80 3F";
        // The comma serves as decimal mark as well as the point: 1.5 is 0x3FC00000.
        QTest::newRow("f32 Komma") << Wertart::F32 << "1,5" << LE << "00 00 C0 3F";
        QTest::newRow("f32 Exponent") << Wertart::F32 << "-2.5E0" << BE << "C0 20 00 00";
        QTest::newRow("f32 -inf") << Wertart::F32 << "-∞" << LE << "00 00 80 FF";
        QTest::newRow("f32 inf Wort") << Wertart::F32 << "inf" << LE << "00 00 80 7F";
        QTest::newRow("f32 NaN") << Wertart::F32 << "NaN" << LE << "00 00 C0 7F";
        // Too small for the format rounds to zero and is accepted, whereas too large (1e39 below)
        // is refused.
        QTest::newRow("f32 winzig") << Wertart::F32 << "1e-50" << LE << "00 00 00 00";
        QTest::newRow("f32 subnormal") << Wertart::F32 << "1e-45" << LE << "01 00 00 00";
        // With 0x a float line takes the bit pattern as well: 0x3F800000 is 1, not the number
        // 1065353216.
        QTest::newRow("f32 Bits") << Wertart::F32 << "0x3F800000" << BE << "3F 80 00 00";
        QTest::newRow("f32 zu gross") << Wertart::F32 << "1e39" << LE << "!von -3.4028235e+38 bis 3.4028235e+38";
        QTest::newRow("f32 Bits zu viele") << Wertart::F32 << "0x1FFFFFFFF" << LE << "!außerhalb";
        QTest::newRow("f32 keine Zahl") << Wertart::F32 << "abc" << LE << "!„abc“ ist keine Zahl.";
        QTest::newRow("f32 zwei Kommas") << Wertart::F32 << "1,5,0" << LE << "!keine Zahl";
        QTest::newRow("f64 0.1") << Wertart::F64 << "0.1" << LE << "9A 99 99 99 99 99 B9 3F";
        QTest::newRow("f64 -0") << Wertart::F64 << "-0" << BE << "80 00 00 00 00 00 00 00";
        QTest::newRow("f64 winzig") << Wertart::F64 << "1e-400" << LE << "00 00 00 00 00 00 00 00";
        QTest::newRow("f64 zu gross") << Wertart::F64 << "1e400" << LE << "!1.7976931348623157e+308";
        // Kinds without a numeric input are refused with a message of their own, even though "1"
        // would be a number.
        QTest::newRow("binaer") << Wertart::Binaer << "1" << LE << "!kann nicht geändert werden";
        QTest::newRow("utf8") << Wertart::Utf8 << "1" << LE << "!kann nicht geändert werden";
    }

    void kodieren()
    {
        QFETCH(Wertart, art);
        QFETCH(QString, eingabe);
        QFETCH(Bytefolge, folge);
        QFETCH(QString, soll);
        const Kodierung k = WertKodieren(art, eingabe, folge);
        // The mark cannot be confused with bytes, since "!" is no hex digit.
        if (soll.startsWith(QLatin1Char('!'))) {
            QVERIFY2(!k.ok(), qPrintable(k.bytes.toHex(' ')));
            QVERIFY2(k.fehler.contains(soll.mid(1)), qPrintable(k.fehler));
            // A refused input must leave no bytes that a caller could write by mistake.
            QVERIFY(k.bytes.isEmpty());
        } else {
            QVERIFY2(k.ok(), qPrintable(k.fehler));
            // toHex writes small letters, the table capital ones, so the result is raised before
            // comparing.
            QCOMPARE(k.bytes.toHex(' ').toUpper(), soll.toLatin1());
        }
    }

    // What a number line shows, typed back into it, gives the same bytes:
    // for random bytes, every writable line and both orders (NaNs aside,
    // whose bits the text does not keep).
    void hinUndZurueck()
    {
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator zufall(30);
        for (int runde = 0; runde < 2000; ++runde) {
            QByteArray bytes(8, '\0');
            for (char &b : bytes)
                b = static_cast<char>(zufall.bounded(256));
            // Now and then the special values of both float formats.
            if (runde % 7 == 0)
                bytes[runde % 4 == 0 ? 0 : 3] = 0;
            // Eight bytes fill the window without any store, enough for the widest number, so no
            // line falls short of bytes.
            const Bytefenster f = BytefensterAus(0, bytes);
            // Goes through the table of lines itself, so a line added there as writable is tested
            // here without further work.
            for (const Wertzeile &zeile : Wertzeilen()) {
                if (!zeile.schreibbar)
                    continue;
                for (Bytefolge folge : {LE, BE}) {
                    const QString text = Deutung(zeile.art, f, folge);
                    // Typing "NaN" always gives one pattern, 0x7FC00000 for a float; random NaN
                    // bits would rarely match it.
                    if (text == QLatin1String("NaN"))
                        continue;
                    const Kodierung k = WertKodieren(zeile.art, text, folge);
                    QVERIFY2(k.ok(), qPrintable(text + QLatin1Char(' ') + k.fehler));
                    // Compares only as many bytes as the line is wide; the rest of the eight did
                    // not enter the text.
                    QCOMPARE(k.bytes, bytes.left(zeile.breite));
                }
            }
        }
    }

    // Writing as typing would: into the data or right after its end, rows
    // appended as the last cell fills, never past the largest document.
    void schreiben()
    {
        Zellenspeicher s;
        // 1 + 28 + 1 cells: 0 to 28 are full, and cell 29 holds the single digit 7.
        fuellen(s, QStringLiteral("41 ") + QStringLiteral("42 ").repeated(28) + QStringLiteral("7"));
        QCOMPARE(s.zellen(), 30);
        // The half-filled cell 29 counts as the end of the data, so writing may begin on it and
        // replaces its digit.
        QVERIFY(SchreibenPruefen(s, 29, 4).isEmpty());
        BytesSchreiben(s, 29, hex("01 02 03 04"));
        // Cells 29 to 32 are written, so the end is 33. Two rows of 16 hold 32 cells, hence the
        // third row in the next check.
        QCOMPARE(s.dokumentEnde(), 33);
        QCOMPARE(s.zeilenzahl(), 3);
        QCOMPARE(s.hexTextAn(29), QStringLiteral("01"));
        QCOMPARE(s.hexTextAn(32), QStringLiteral("04"));
        QCOMPARE(s.asciiTextAn(32), AsciiZeichen(4));
        // Starts one cell early to show that the neighbour before the written bytes kept its 42.
        QCOMPARE(s.bytes(28, 5), hex("42 01 02 03 04"));
        QCOMPARE(s.hexText(0, 2), QStringLiteral("0000x0020"));

        // Right after the end, yes; one cell further, no.
        QVERIFY(SchreibenPruefen(s, 33, 8).isEmpty());
        // Writing at 34 would leave cell 33 as a gap in the data.
        QVERIFY(SchreibenPruefen(s, 34, 1).contains(QStringLiteral("Hinter dem Ende")));
        QVERIFY(!SchreibenPruefen(s, -1, 1).isEmpty());

        // An emptied cell inside the data is the end; the value written
        // from there fills it and joins the data behind.
        s.setHexTextAn(5, QString());
        // With cell 5 empty the data ends there, so 6 already lies behind the end although full
        // cells follow.
        QVERIFY(!SchreibenPruefen(s, 6, 1).isEmpty());
        QVERIFY(SchreibenPruefen(s, 5, 2).isEmpty());
        BytesSchreiben(s, 5, hex("AA BB"));
        // Once cell 5 is full again the cells behind it count as before, and the end returns from
        // 5 to 33.
        QCOMPARE(s.dokumentEnde(), 33);
        QCOMPARE(s.bytes(4, 3), hex("42 AA BB"));
        QCOMPARE(s.asciiTextAn(5), AsciiZeichen(0xAA));

        // The largest document.
        const qint64 vorher = Zellenspeicher::groessteLaenge;
        // The limit is static and so holds for every store; the old value is kept above and put
        // back at the end. With 36, three bytes from cell 33 just fit, 33 + 3, and a fourth is too
        // many.
        Zellenspeicher::groessteLaenge = 36;
        QVERIFY(SchreibenPruefen(s, 33, 3).isEmpty());
        QCOMPARE(SchreibenPruefen(s, 33, 4), zuLangText());
        Zellenspeicher::groessteLaenge = vorher;
    }
};

// Creates main with a QCoreApplication, which suffices since nothing here needs a window. The
// include after it brings in the moc output, needed because the Q_OBJECT class is defined in a
// .cpp.
QTEST_GUILESS_MAIN(TestWertdeutung)
#include "tst_wertdeutung.moc"
