// The rules for text entered into a hex cell, on a store without a window.

#include "dokument/hexcodec.h"
#include "dokument/zelleneingabe.h"
#include "dokument/zellenspeicher.h"

#include <QTest>

namespace {

// 'laenge' bytes 0x41 ("A") to 0x5A ("Z") and on from "A" again.
QByteArray buchstaben(int laenge)
{
    QByteArray b(laenge, '\0');
    for (int i = 0; i < laenge; ++i)
        b[i] = static_cast<char>(0x41 + i % 26);
    return b;
}

} // namespace

class TestZelleneingabe : public QObject
{
    Q_OBJECT

private slots:
    void pruefen_data()
    {
        QTest::addColumn<int>("laenge");
        QTest::addColumn<int>("spalte");
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("angenommen");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<int>("zeilen");

        // Two digits set the character beside them.
        QTest::newRow("zwei Ziffern") << 10 << 3 << 1 << "4A" << true << "4A" << "J" << 2;
        // Longer texts are cut to two characters.
        QTest::newRow("gekuerzt") << 10 << 3 << 1 << "4A7" << true << "4A" << "J" << 2;
        // One digit waits until the cell is left: the character stays.
        QTest::newRow("eine Ziffer") << 10 << 3 << 1 << "7" << true << "7" << "C" << 2;
        // An emptied cell empties its character.
        QTest::newRow("geleert") << 10 << 3 << 1 << "" << true << "" << "" << 2;
        // Only the first two characters are checked.
        QTest::newRow("falsch erste") << 10 << 3 << 1 << "G1" << false << "43" << "C" << 2;
        QTest::newRow("falsch zweite") << 10 << 3 << 1 << "1x" << false << "43" << "C" << 2;
        QTest::newRow("klein ist falsch") << 10 << 3 << 1 << "ab" << false << "43" << "C" << 2;
        QTest::newRow("falsch nach zwei") << 10 << 3 << 1 << "12z" << true << "12" << QString(QChar(0x12)) << 2;
        // Nothing can be typed beyond the end of the data.
        QTest::newRow("nach dem Ende") << 10 << 12 << 1 << "55" << true << "" << "" << 2;
        QTest::newRow("direkt am Ende") << 10 << 11 << 1 << "55" << true << "55" << "U" << 2;
        // Column 1 of row 2 follows column 32 of row 1.
        QTest::newRow("Zeilenanfang") << 32 << 1 << 2 << "00" << true << "00" << QString(QChar(0)) << 3;
        // A filled last cell grows the document by one row.
        QTest::newRow("letzte Zelle") << 63 << 32 << 2 << "FF" << true << "FF" << QString(QChar(0xFF)) << 4;
        // Row 1, column 1 of an empty document has no predecessor.
        QTest::newRow("leeres Dokument") << 0 << 1 << 1 << "30" << true << "30" << "0" << 2;
    }
    void pruefen()
    {
        QFETCH(int, laenge);
        QFETCH(int, spalte);
        QFETCH(int, zeile);
        QFETCH(QString, text);
        QFETCH(bool, angenommen);
        QFETCH(QString, hex);
        QFETCH(QString, zeichen);
        QFETCH(int, zeilen);

        Zellenspeicher s;
        s.fuellen(buchstaben(laenge));
        const QString vorher = s.hexText(spalte, zeile);
        int meldungen = 0;
        s.setHexText(spalte, zeile, text);
        QCOMPARE(EingabePruefen(s, spalte, zeile, vorher, [&] {
                     // The refused text is still in the cell when the
                     // message comes.
                     QCOMPARE(s.hexText(spalte, zeile), text);
                     ++meldungen;
                 }),
                 angenommen);
        QCOMPARE(meldungen, angenommen ? 0 : 1);
        QCOMPARE(s.hexText(spalte, zeile), hex);
        QCOMPARE(s.asciiText(spalte - 1, zeile), zeichen);
        QCOMPARE(s.zeilenzahl(), zeilen);
    }

    void auffuellen()
    {
        Zellenspeicher s;
        s.fuellen(buchstaben(4));
        s.setHexText(2, 1, QStringLiteral("7"));
        ZelleAuffuellen(s, 2, 1);
        QCOMPARE(s.hexText(2, 1), QStringLiteral("07"));
        QCOMPARE(s.asciiText(1, 1), QString(QChar(7)));
        QVERIFY(s.kanonisch(1));
        // Cells off the data columns and rows are left alone.
        ZelleAuffuellen(s, 0, 1);
        ZelleAuffuellen(s, 1, 0);
        QCOMPARE(s.hexText(0, 1), AdressText(0));
    }

    void tasten()
    {
        QCOMPARE(EingabeZeichen(QLatin1Char('a')), QLatin1Char('A'));
        QCOMPARE(EingabeZeichen(QLatin1Char('f')), QLatin1Char('F'));
        QCOMPARE(EingabeZeichen(QLatin1Char('g')), QLatin1Char('g'));
        QCOMPARE(EingabeZeichen(QLatin1Char('7')), QLatin1Char('7'));
    }

    void zuLang()
    {
        const qint64 alt = Zellenspeicher::groessteLaenge;
        Zellenspeicher::groessteLaenge = 40;
        Zellenspeicher s;
        s.fuellen(buchstaben(40));
        // Past the limit after a filled cell: refused; after an empty one
        // the cell is emptied anyway, so nothing to refuse.
        QVERIFY(EingabeZuLang(s, 9, 2));
        QVERIFY(!EingabeZuLang(s, 10, 2));
        QVERIFY(!EingabeZuLang(s, 8, 2));
        Zellenspeicher::groessteLaenge = alt;
    }
};

QTEST_APPLESS_MAIN(TestZelleneingabe)
#include "tst_zelleneingabe.moc"
