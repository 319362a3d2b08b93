#include "dokument/hexcodec.h"
#include "dokument/zellenspeicher.h"
#include "logikhilfe.h"

#include <QTest>

namespace {
// A store filled as loading fills it: bytes in reading order, a row per 32.
}

class TestZellenspeicher : public QObject
{
    Q_OBJECT
private slots:
    void form_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<int>("felderzahl");
        QTest::addColumn<int>("belegtLetzteZeile");
        QTest::newRow("0 bytes") << 0 << 2 << 0 << 0;
        QTest::newRow("32 bytes") << 32 << 3 << 32 << 0;
        QTest::newRow("33 bytes") << 33 << 3 << 32 << 1;
        QTest::newRow("100 bytes") << 100 << 5 << 96 << 4;
    }
    void form()
    {
        QFETCH(int, laenge);
        QFETCH(int, zeilen);
        QFETCH(int, felderzahl);
        QFETCH(int, belegtLetzteZeile);
        Zellenspeicher s;
        s.fuellen(zaehlbytes(laenge));
        QCOMPARE(s.zeilenzahl(), zeilen);
        QCOMPARE(s.felderzahl(), felderzahl);
        int belegt = 0;
        for (int c = 1; c <= 32; ++c)
            belegt += s.hexText(c, zeilen - 1).isEmpty() ? 0 : 1;
        QCOMPARE(belegt, belegtLetzteZeile);
        // Length = felderzahl + filled cells of the last row; nothing after it.
        QCOMPARE(s.dokumentEnde(), qint64(felderzahl + belegtLetzteZeile));
        QCOMPARE(s.hexText(belegtLetzteZeile + 1, zeilen - 1), QString());
        QCOMPARE(s.asciiText(belegtLetzteZeile, zeilen - 1), QString());
        // Every data row is labelled with its address; a loaded empty file
        // leaves the first one empty until a byte is typed there.
        for (int r = 1; r < zeilen; ++r)
            QCOMPARE(s.hexText(0, r), laenge == 0 && r == 1 ? QString() : AdressText((r - 1) * 32));
    }

    void kopfzeile()
    {
        Zellenspeicher s;
        QCOMPARE(s.hexText(0, 0), QStringLiteral("Adresse\\+"));
        QCOMPARE(s.hexText(1, 0), QStringLiteral("00"));
        QCOMPARE(s.hexText(32, 0), QStringLiteral("1F"));
        QCOMPARE(s.asciiText(0, 0), QString());
    }

    void positionsregeln()
    {
        Zellenspeicher s;
        s.fuellen(zaehlbytes(101));
        // Offset 100 = 0x64: hex cell (5, 4), ASCII cell (4, 4), row 4 at 0x60.
        QCOMPARE(s.hexText(5, 4), QStringLiteral("64"));
        QCOMPARE(s.asciiText(4, 4), QStringLiteral("d"));
        QCOMPARE(s.hexText(0, 4), QStringLiteral("0000x0060"));
        QCOMPARE(s.hexTextAn(100), QStringLiteral("64"));
    }

    void leereErsteAdresse()
    {
        Zellenspeicher s;
        s.setErsteAdresseLeer(true);
        QCOMPARE(s.hexText(0, 1), QString());
        s.leeren();
        QCOMPARE(s.hexText(0, 1), QStringLiteral("0000x0000"));
    }

    void zeileAnhaengen()
    {
        Zellenspeicher s;
        s.fuellen(zaehlbytes(32));
        s.ZeileAnhaengen();
        QCOMPARE(s.zeilenzahl(), 4);
        QCOMPARE(s.felderzahl(), 64);
        QCOMPARE(s.hexText(0, 3), QStringLiteral("0000x0040"));
    }

    // Cells that are not the two digits of their byte: one digit while
    // typing, an emptied cell, an unchecked text.
    void abweichendeZellen()
    {
        Zellenspeicher s;
        s.fuellen(QByteArray("ABCDE"));
        s.setHexText(2, 1, QStringLiteral("4"));
        QCOMPARE(s.hexText(2, 1), QStringLiteral("4"));
        QCOMPARE(s.asciiText(1, 1), QStringLiteral("B")); // unchanged until left
        QCOMPARE(s.byteAn(1), uint8_t(4));
        s.setHexText(2, 1, QStringLiteral("4F"));
        QVERIFY(s.kanonisch(1));
        // The character cell keeps its text until it is written itself (a
        // refused entry gets its old hex text back and nothing else).
        QCOMPARE(s.asciiText(1, 1), QStringLiteral("B"));
        s.setAsciiText(1, 1, QStringLiteral("O"));
        QCOMPARE(s.asciiText(1, 1), QStringLiteral("O"));

        // An emptied cell inside the data ends the document for saving,
        // while the cells after it keep their texts.
        s.setHexText(3, 1, QString());
        s.setAsciiText(2, 1, QString());
        QCOMPARE(s.dokumentEnde(), qint64(2));
        QCOMPARE(s.hexText(4, 1), QStringLiteral("44"));
        QCOMPARE(s.asciiText(2, 1), QString());
        QCOMPARE(s.bytes(0, s.dokumentEnde()), QByteArray("AO"));

        // Emptying the last cell shortens the document; its ASCII cell keeps
        // its text until it is written.
        s.setHexText(5, 1, QString());
        QCOMPARE(s.zellen(), qint64(4));
        QCOMPARE(s.asciiText(4, 1), QStringLiteral("E"));
        s.setAsciiText(4, 1, QString());
        QCOMPARE(s.asciiText(4, 1), QString());

        // Writing after the end grows the document; the ASCII cell stays
        // empty until it is written.
        s.setHexText(5, 1, QStringLiteral("7"));
        QCOMPARE(s.hexText(5, 1), QStringLiteral("7"));
        QCOMPARE(s.asciiText(4, 1), QString());
        QCOMPARE(s.bytes(3, 2), QByteArray("D\x07", 2));
    }

    void schreibenUeberDasEndeHinaus()
    {
        Zellenspeicher s;
        s.fuellen(QByteArray("AB"));
        s.setHexText(5, 1, QStringLiteral("41"));
        QCOMPARE(s.hexText(3, 1), QString());
        QCOMPARE(s.hexText(4, 1), QString());
        QCOMPARE(s.dokumentEnde(), qint64(2));
        s.setHexText(5, 1, QString());
        QCOMPARE(s.zellen(), qint64(2));
        // Cells beyond the last row do not exist.
        s.setHexText(1, 2, QStringLiteral("41"));
        QCOMPARE(s.zellen(), qint64(2));
    }
};

QTEST_APPLESS_MAIN(TestZellenspeicher)
#include "tst_zellenspeicher.moc"
