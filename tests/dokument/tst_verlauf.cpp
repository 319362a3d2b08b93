/*
 * Checks an undo history against the cell store it records, and the set of counted ranges that the
 * history uses for its changed cells. Two small helpers make each change in the order the history
 * needs: take the record, write the cells, then enter the step. The fixed tests trace single
 * steps, appended rows, the saved state and the memory bound by hand. The random tests run long
 * operation sequences beside a simple reference and compare the two, so a fault shows up near the
 * step that caused it.
 */
#include "dokument/bereichsmenge.h"
#include "dokument/hexcodec.h"
#include "dokument/verlauf.h"
#include "dokument/zelleneingabe.h"
#include "logikhilfe.h"
#include "verlaufmodell.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

// QTest keeps data columns as QVariant, so the vector type is declared as a metatype here, at
// global scope and before its first use in a column.
Q_DECLARE_METATYPE(std::vector<Bereichsmenge::Bereich>)

namespace {

using Bereiche = std::vector<Bereichsmenge::Bereich>;

// One typed entry at p as the document window takes it.
void eingeben(Zellenspeicher &s, Verlauf &v, qint64 p, const QString &text)
{
    // Must come before the cell is written, because undo needs the state from before the change.
    // The kind is Eingabe even for an empty text; the history names that step a deletion by
    // itself.
    const Verlauf::Aufnahme a = v.aufnehmen(Schrittart::Eingabe, p, 1);
    // Read before the write, since a refused entry gets this text back.
    const QString vorher = s.hexTextAn(p);
    s.setHexTextAn(p, text);
    // Sets the character cell for two digits or an empty text and appends a row when the last cell
    // is filled. Offset 0x25 = 32 + 5 is hex column 6 in row 2, as column 0 holds addresses and
    // row 0 the header. The texts used here are all acceptable, so no message callback is given.
    EingabePruefen(s, Gitter::hexSpalteVon(p), Gitter::zeileVon(p), vorher, {});
    v.eintragen(a);
}

// Writes bytes as one step, however many cells they cover. The entry check is not run, so no row
// is appended here and the character cells have to be written as well.
void ersetzen(Zellenspeicher &s, Verlauf &v, qint64 p, const QByteArray &bytes)
{
    const Verlauf::Aufnahme a = v.aufnehmen(Schrittart::Ersetzung, p, bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Plain char may be signed; the cast keeps a byte such as 0xFF at 255 instead of -1.
        s.setHexTextAn(p + i, HexZelle(uint8_t(bytes[i])));
        s.setAsciiTextAn(p + i, AsciiZeichen(uint8_t(bytes[i])));
    }
    v.eintragen(a);
}

} // namespace

// Each slot builds its own store and history, so the tests do not depend on each other's order;
// only the static memory limit is shared.
class TestVerlauf : public QObject
{
    Q_OBJECT
private slots:
    // Counted coverings: each operation is (+|-, von, bis).
    void bereichsmenge_data()
    {
        // Ranges are half open: {1, 5, 9} covers 5 to 8, and {1, 5, 5} covers nothing.
        QTest::addColumn<QList<QList<int>>>("schritte");
        QTest::addColumn<Bereiche>("erwartet");
        QTest::newRow("one range") << QList<QList<int>>{{1, 5, 9}} << Bereiche{{5, 9}};
        QTest::newRow("empty range adds nothing") << QList<QList<int>>{{1, 5, 5}} << Bereiche{};
        QTest::newRow("adjacent ranges merge") << QList<QList<int>>{{1, 5, 9}, {1, 9, 12}} << Bereiche{{5, 12}};
        QTest::newRow("added twice, removed once") << QList<QList<int>>{{1, 5, 9}, {1, 5, 9}, {-1, 5, 9}}
                                                   << Bereiche{{5, 9}};
        // After both additions 0 to 4 count 1, 5 to 9 count 2 and 10 to 14 count 1; taking 0 to 9
        // away once leaves 5 to 14.
        QTest::newRow("overlap keeps the other's part")
            << QList<QList<int>>{{1, 0, 10}, {1, 5, 15}, {-1, 0, 10}} << Bereiche{{5, 15}};
        QTest::newRow("removing the middle splits") << QList<QList<int>>{{1, 0, 10}, {-1, 3, 6}}
                                                    << Bereiche{{0, 3}, {6, 10}};
        // Counts stop at zero: 1, 0, 0, 1. If the second removal went to -1, the last addition
        // would only reach 0 and the cells would stay uncovered.
        QTest::newRow("removed more often than added")
            << QList<QList<int>>{{1, 4, 6}, {-1, 4, 6}, {-1, 4, 6}, {1, 4, 6}} << Bereiche{{4, 6}};
        QTest::newRow("removing uncovered cells") << QList<QList<int>>{{-1, 0, 100}, {1, 50, 60}}
                                                  << Bereiche{{50, 60}};
    }
    void bereichsmenge()
    {
        QFETCH(QList<QList<int>>, schritte);
        QFETCH(Bereiche, erwartet);
        Bereichsmenge m;
        // One count per offset as reference; the ranges in the data rows must stay below 200.
        std::vector<int> zahl(200, 0);
        for (const QList<int> &s : schritte) {
            if (s[0] > 0)
                m.hinzufuegen(s[1], s[2]);
            else
                m.entfernen(s[1], s[2]);
            for (int p = s[1]; p < s[2]; ++p)
                zahl[p] = std::max(0, zahl[p] + s[0]);
        }
        QCOMPARE(m.bereiche(0, 200), erwartet);
        for (int p = 0; p < 200; ++p)
            QCOMPARE(m.enthaelt(p), zahl[p] > 0);
        // A window cuts the ranges.
        if (!erwartet.empty()) {
            // The one-cell window starts one after the range's beginning, so the first expected
            // range of a data row must be at least two cells long. For {4, 6} the window gives {5,
            // 6}.
            const Bereichsmenge::Bereich b = erwartet.front();
            QCOMPARE(m.bereiche(b.von + 1, b.von + 2), (Bereiche{{b.von + 1, b.von + 2}}));
        }
        QCOMPARE(m.leer(), erwartet.empty());
        // Taking every covering away leaves no boundary behind.
        for (int p = 0; p < 200; ++p)
            while (m.enthaelt(p))
                m.entfernen(p, p + 1);
        // A boundary left over between equal counts would not show in enthaelt or bereiche, only
        // here.
        QCOMPARE(m.grenzen(), size_t(0));
    }

    // Many scattered ranges (the boundaries fill, split and join blocks),
    // against a count per offset.
    void bereichsmengeZufall()
    {
        // The fixed seed gives the same sequence on every run.
        QRandomGenerator zufall(7);
        Bereichsmenge m;
        // The largest possible end is 4999 + 1 + 39 = 5039, so no range runs out of the counts.
        std::vector<int> zahl(6000, 0);
        std::vector<std::pair<int, int>> gesetzt;
        for (int schritt = 0; schritt < 20000; ++schritt) {
            // Two of three steps add a range, so the set keeps growing; removals take only ranges
            // that are still set, so no count falls below zero.
            if (gesetzt.empty() || zufall.bounded(3) > 0) {
                const int von = int(zufall.bounded(5000));
                const int bis = von + 1 + int(zufall.bounded(40));
                m.hinzufuegen(von, bis);
                gesetzt.emplace_back(von, bis);
                for (int p = von; p < bis; ++p)
                    ++zahl[p];
            } else {
                const size_t i = zufall.bounded(quint32(gesetzt.size()));
                // A copy, not a reference: the element is erased on the next line while von and
                // bis are still needed.
                const auto [von, bis] = gesetzt[i];
                gesetzt.erase(gesetzt.begin() + qptrdiff(i));
                m.entfernen(von, bis);
                for (int p = von; p < bis; ++p)
                    --zahl[p];
            }
            // Comparing all 6000 offsets is slow, so it is done eleven times, the last time after
            // the final step.
            if (schritt % 2000 == 0 || schritt == 19999) {
                Bereiche erwartet;
                for (int p = 0; p < 6000; ++p) {
                    QCOMPARE(m.enthaelt(p), zahl[p] > 0);
                    // A covered cell that directly follows the last range extends it; otherwise it
                    // opens a new one. Cells 5, 6, 7 give {5, 6}, then {5, 7}, then {5, 8}.
                    if (zahl[p] > 0 && !erwartet.empty() && erwartet.back().bis == p)
                        ++erwartet.back().bis;
                    else if (zahl[p] > 0)
                        erwartet.push_back({p, p + 1});
                }
                QCOMPARE(m.bereiche(0, 6000), erwartet);
            }
        }
        // The thousands of ranges still set overlap so densely that they merge into very few, so a
        // number this high comes from places inside them where the count changes.
        QVERIFY(m.grenzen() > 256);
        // The copy has to be independent: emptying the original below must leave it filled.
        const Bereichsmenge kopie = m;
        QCOMPARE(kopie.bereiche(0, 6000), m.bereiche(0, 6000));
        for (const auto &[von, bis] : gesetzt)
            m.entfernen(von, bis);
        QVERIFY(m.leer());
        QVERIFY(!kopie.leer());
    }

    // Typing into one cell is one step however many keys it takes; undo
    // gives back the cell's texts, and the hints name the step.
    void tippenIstEinSchritt()
    {
        Zellenspeicher s;
        // Each offset holds its own value as a byte, so cell 0x25 reads "25" and its character is
        // "%".
        s.fuellen(zaehlbytes(0x40));
        Verlauf v(s);
        QCOMPARE(v.hinweisRueckgaengig(), QStringLiteral("Rückgängig"));
        QCOMPARE(v.hinweisWiederholen(), QStringLiteral("Wiederholen"));
        QSignalSpy angewandt(&v, &Verlauf::angewandt);

        eingeben(s, v, 0x25, QStringLiteral("4"));
        eingeben(s, v, 0x25, QStringLiteral("4F"));
        QCOMPARE(v.anzahl(), qint64(1));
        QCOMPARE(s.hexTextAn(0x25), QStringLiteral("4F"));
        QCOMPARE(v.hinweisRueckgaengig(), QStringLiteral("Eingabe in 0000x0025 rückgängig machen"));
        // The two keys share one step, yet each reports its changed range, given half open.
        QCOMPARE(angewandt.size(), 2);
        QCOMPARE(angewandt.last(), (QList<QVariant>{qint64(0x25), qint64(0x26)}));

        QVERIFY(v.rueckgaengig());
        // Undo returns to the text before the first key, not to the "4" in between.
        QCOMPARE(s.hexTextAn(0x25), QStringLiteral("25"));
        QCOMPARE(s.asciiTextAn(0x25), QStringLiteral("%"));
        QCOMPARE(v.hinweisWiederholen(), QStringLiteral("Eingabe in 0000x0025 wiederholen"));
        // With nothing left to undo the call returns false and leaves the redo below intact.
        QVERIFY(!v.rueckgaengig());
        QVERIFY(v.wiederholen());
        QCOMPARE(s.hexTextAn(0x25), QStringLiteral("4F"));
        QCOMPARE(s.asciiTextAn(0x25), QStringLiteral("O"));

        // Another cell, a deletion, a replacement: steps of their own.
        eingeben(s, v, 0x26, QStringLiteral("7"));
        eingeben(s, v, 0x3F, QString());
        QCOMPARE(v.hinweisRueckgaengig(), QStringLiteral("Löschen in 0000x003F rückgängig machen"));
        ersetzen(s, v, 0x20, QByteArray("\x01\x02", 2));
        QCOMPARE(v.hinweisRueckgaengig(), QStringLiteral("Ersetzung in 0000x0020 rückgängig machen"));
        QCOMPARE(v.anzahl(), qint64(4));

        // Undo all: the one-digit cell and the emptied cell come back as
        // they were, one step at a time.
        QVERIFY(v.rueckgaengig());
        QCOMPARE(s.hexTextAn(0x20), QStringLiteral("20"));
        QVERIFY(v.rueckgaengig());
        QCOMPARE(s.hexTextAn(0x3F), QStringLiteral("3F"));
        QCOMPARE(s.asciiTextAn(0x3F), QStringLiteral("?"));
        // The half-typed cell keeps its single digit, as its own step has not been undone yet.
        QCOMPARE(s.hexTextAn(0x26), QStringLiteral("7"));
        QVERIFY(v.rueckgaengig());
        QCOMPARE(s.hexTextAn(0x26), QStringLiteral("26"));
        QCOMPARE(s.asciiTextAn(0x26), QStringLiteral("&"));

        // A new step drops what could have been redone.
        eingeben(s, v, 0x00, QStringLiteral("AA"));
        QVERIFY(!v.kannWiederholen());
        // The typing in 0x25 was never undone this time and stays; the three undone steps are gone
        // and the new one is added.
        QCOMPARE(v.anzahl(), qint64(2));
    }

    // Typing a cell back to what it held leaves no step; the cell left
    // ends the typing, so the next key is a step of its own.
    void tippenZurueckUndAbschliessen()
    {
        Zellenspeicher s;
        s.fuellen(zaehlbytes(0x10));
        Verlauf v(s);
        eingeben(s, v, 3, QStringLiteral("4"));
        // Cell 3 was loaded as 03, so this entry ends where the step began and the step
        // disappears.
        eingeben(s, v, 3, QStringLiteral("03"));
        QVERIFY(!v.kannRueckgaengig());
        eingeben(s, v, 3, QStringLiteral("5"));
        // Without this the next key in the same cell would join the open step, and undo would go
        // back to "03" instead of "5".
        v.abschliessen();
        eingeben(s, v, 3, QStringLiteral("6"));
        QCOMPARE(v.anzahl(), qint64(2));
        QVERIFY(v.rueckgaengig());
        QCOMPARE(s.hexTextAn(3), QStringLiteral("5"));
    }

    // Filling the last cell appends a row; undo takes it away again.
    void angehaengteZeile()
    {
        Zellenspeicher s;
        // Offsets 0 to 30 are filled, so 31 is the free last cell of the first data row. The row
        // count includes the header, hence 2.
        s.fuellen(zaehlbytes(31));
        Verlauf v(s);
        QCOMPARE(s.zeilenzahl(), 2);
        eingeben(s, v, 31, QStringLiteral("FF"));
        QCOMPARE(s.zeilenzahl(), 3);
        // This cell exists only because the entry before it appended a row, so the two steps must
        // be undone and redone in strict order.
        eingeben(s, v, 32, QStringLiteral("01"));
        QVERIFY(v.rueckgaengig());
        QVERIFY(v.rueckgaengig());
        QCOMPARE(s.zeilenzahl(), 2);
        QCOMPARE(s.dokumentEnde(), qint64(31));
        QCOMPARE(s.hexTextAn(31), QString());
        QCOMPARE(s.asciiTextAn(31), QString());
        QVERIFY(v.wiederholen());
        QCOMPARE(s.zeilenzahl(), 3);
        QCOMPARE(s.hexTextAn(31), QStringLiteral("FF"));
        QVERIFY(v.wiederholen());
        QCOMPARE(s.hexTextAn(32), QStringLiteral("01"));
    }

    // The saved state, and the cells marked as changed since then.
    void gespeicherterStand()
    {
        Zellenspeicher s;
        s.fuellen(zaehlbytes(0x40));
        Verlauf v(s);
        QVERIFY(v.amGespeichertenStand());
        // Two bytes from offset 4 mark {4, 6}.
        ersetzen(s, v, 4, QByteArray("ab"));
        ersetzen(s, v, 10, QByteArray("c"));
        QCOMPARE(v.geaenderte().bereiche(0, 0x40), (Bereiche{{4, 6}, {10, 11}}));
        QSignalSpy stand(&v, &Verlauf::standGewechselt);
        v.gespeichert();
        QCOMPARE(stand.size(), 1);
        QVERIFY(v.amGespeichertenStand());
        QVERIFY(v.geaenderte().leer());

        // Undo after saving marks the undone cells; redo back to the saved
        // state clears them.
        QVERIFY(v.rueckgaengig());
        QVERIFY(!v.amGespeichertenStand());
        // Marks show the difference from the saved state, not from the loaded one: only the undone
        // step at 10 differs now.
        QCOMPARE(v.geaenderte().bereiche(0, 0x40), (Bereiche{{10, 11}}));
        QVERIFY(v.rueckgaengig());
        QCOMPARE(v.geaenderte().bereiche(0, 0x40), (Bereiche{{4, 6}, {10, 11}}));
        QVERIFY(v.wiederholen());
        QVERIFY(v.wiederholen());
        QVERIFY(v.amGespeichertenStand());
        QVERIFY(v.geaenderte().leer());

        // A new step after undoing past the saved state: it cannot be
        // reached any more, and the cells that differ from it stay marked.
        QVERIFY(v.rueckgaengig());
        ersetzen(s, v, 20, QByteArray("d"));
        QVERIFY(!v.kannWiederholen());
        QVERIFY(v.geaenderte().enthaelt(10));
        QVERIFY(v.geaenderte().enthaelt(20));
        // Even with all steps undone the store holds the loaded bytes, which differ from the saved
        // ones at 4, 5 and 10.
        while (v.rueckgaengig())
            QVERIFY(!v.amGespeichertenStand());
    }

    // History memory grows with the changes, never with the document, and
    // stays within its bound by dropping the oldest steps.
    void speicherbedarf()
    {
        qint64 bedarf[2] = {};
        for (int i = 0; i < 2; ++i) {
            Zellenspeicher s;
            // 1 KiB against 4 MiB with the same changes; equal use shows that the document's size
            // does not count.
            s.fuellen(zaehlbytes(i == 0 ? 1024 : 4 << 20));
            Verlauf v(s);
            for (int k = 0; k < 100; ++k)
                ersetzen(s, v, 7 * k, QByteArray("WXYZ"));
            bedarf[i] = v.bedarf();
        }
        QCOMPARE(bedarf[0], bedarf[1]);
        QVERIFY2(bedarf[0] / 100 < 100, qPrintable(QString::number(bedarf[0] / 100)));

        // The limit is static and applies to every history, so the old value is kept and put back
        // at the end.
        const qint64 gross = Verlauf::groessterBedarf;
        Verlauf::groessterBedarf = 2000;
        Zellenspeicher s;
        s.fuellen(zaehlbytes(4096));
        Verlauf v(s);
        for (int k = 0; k < 1000; ++k)
            ersetzen(s, v, 4 * k, QByteArray("\x11\x22\x33\x44", 4));
        QVERIFY(v.bedarf() <= 2000);
        QVERIFY(v.anzahl() > 1 && v.anzahl() < 1000);
        // What is held undoes exactly, newest first; then nothing more.
        const qint64 gehalten = v.anzahl();
        // Step k wrote offset 4 * k, so undo runs down from 999. With 20 steps held, 999 to 980
        // are undone, and the bytes of step 979 at offset 3916 stay replaced.
        for (qint64 k = 999; k > 999 - gehalten; --k) {
            QVERIFY(v.rueckgaengig());
            QCOMPARE(s.bytes(4 * k, 4), zaehlbytes(4096).mid(4 * k, 4));
        }
        QVERIFY(!v.rueckgaengig());
        QCOMPARE(s.bytes(4 * (999 - gehalten), 4), QByteArray("\x11\x22\x33\x44", 4));
        Verlauf::groessterBedarf = gross;
    }

    // Random typing, deleting, pasting, moving, replacing, undo, redo and
    // saving, compared after every step with the plain reference.
    void zufallsfolgen_data()
    {
        QTest::addColumn<quint32>("saat");
        QTest::addColumn<int>("laenge");
        // The lengths range from 17 to 129 bytes, among them partly filled rows and one byte past
        // a full row. The seed in the row name tells which sequence failed.
        for (quint32 saat = 1; saat <= 12; ++saat)
            QTest::addRow("seed %u", saat) << saat << int((saat * 37) % 130);
    }
    void zufallsfolgen()
    {
        QFETCH(quint32, saat);
        QFETCH(int, laenge);
        // Bytes and operations come from one generator, so an added or removed draw changes the
        // whole sequence after it.
        QRandomGenerator zufall(saat);
        QByteArray bytes(laenge, '\0');
        for (char &b : bytes)
            b = char(zufall.bounded(256));
        Verlaufssitzung sitzung;
        sitzung.laden(bytes);
        // An empty text means that no difference was found.
        QVERIFY(sitzung.vergleichenAlles().isEmpty());
        // Lower case letters, and characters that are no hex digits, are typed on purpose.
        const QString zeichen = QStringLiteral("0123456789abcdefABCDEFgx ");
        const QStringList eintraege = {QStringLiteral("00"), QStringLiteral("7"), QStringLiteral("4F"),
                                       QStringLiteral("A"), QStringLiteral("FF")};
        QString protokoll;
        for (int schritt = 0; schritt < 1500; ++schritt) {
            const qint64 ende = sitzung.speicher().dokumentEnde();
            // The row count includes the header, so this is the number of cells in the data rows:
            // 37 bytes give 3 rows and 64 cells.
            const qint64 zellen = Gitter::zeilenAdresse(sitzung.speicher().zeilenzahl());
            // Out of 100: 30 keys, 6 backspaces, 4 pastes, 15 moves, 8 replacements, 19 undos, 13
            // redos and 5 saves.
            const int wahl = int(zufall.bounded(100));
            if (wahl < 30) {
                const QChar z = zeichen[int(zufall.bounded(zeichen.size()))];
                protokoll += QStringLiteral("taste %1; ").arg(z);
                sitzung.taste(z);
            } else if (wahl < 36) {
                protokoll += QStringLiteral("zurück; ");
                sitzung.zuruecktaste();
            } else if (wahl < 40) {
                // One text has a character that is no hex digit, the other is longer than the two
                // characters of a cell.
                const QString text = zufall.bounded(2) ? QStringLiteral("1g") : QStringLiteral("ABC");
                protokoll += QStringLiteral("einfügen %1; ").arg(text);
                sitzung.einfuegen(text);
            } else if (wahl < 55) {
                // Mostly near the end of the data, where rows get appended.
                const qint64 ziel = zufall.bounded(3) ? ende - 2 + qint64(zufall.bounded(4))
                                                      : qint64(zufall.bounded(quint32(zellen)));
                protokoll += QStringLiteral("gehen %1; ").arg(ziel);
                sitzung.gehen(ziel);
            } else if (wahl < 63) {
                const int n = 1 + int(zufall.bounded(4));
                // Replaces only inside the data and only while at least two cells are free after
                // it; otherwise the step does nothing and is not logged.
                if (ende >= n && ende + 1 < zellen) {
                    // The start lies between 0 and ende - n, so with 37 bytes and 4 entries the
                    // last cell written is at most 36.
                    const qint64 von = zufall.bounded(quint32(ende - n + 1));
                    QStringList kette;
                    for (int i = 0; i < n; ++i)
                        kette << eintraege[int(zufall.bounded(eintraege.size()))];
                    protokoll += QStringLiteral("ersetzen %1 %2; ").arg(von).arg(kette.join(','));
                    sitzung.ersetzen(von, kette);
                }
            } else if (wahl < 82) {
                protokoll += QStringLiteral("rückgängig; ");
                sitzung.rueckgaengig();
            } else if (wahl < 95) {
                protokoll += QStringLiteral("wiederholen; ");
                sitzung.wiederholen();
            } else {
                protokoll += QStringLiteral("speichern; ");
                sitzung.speichern();
            }
            // Compared even after a step that did nothing, so a difference is reported at the step
            // where it first appears, with the last 600 characters of the log.
            const QString fehler = sitzung.vergleichenAlles();
            if (!fehler.isEmpty())
                QFAIL(qPrintable(QStringLiteral("step %1: %2\n%3").arg(schritt).arg(fehler, protokoll.right(600))));
        }
    }
};

// Runs with a core application and no GUI. The moc file is included below because the Q_OBJECT
// class is defined in a source file.
QTEST_GUILESS_MAIN(TestVerlauf)
#include "tst_verlauf.moc"
