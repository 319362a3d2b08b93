// Comparing two sides: the runs and counts over a table of cases, with the
// second side a document and a file; the update after changed cells against
// a comparison from the start; a large case against a plain loop; files
// that cannot be read.
#include "dokument/bereichsmenge.h"
#include "dokument/zellenspeicher.h"
#include "logikhilfe.h"
#include "vergleich/vergleich.h"

#include <QRandomGenerator>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// "3-5 9-10": the runs [3, 5) and [9, 10).
QString text(const std::vector<Lauf> &laeufe)
{
    // No runs give an empty string, which is how the tables below write "no difference".
    QStringList teile;
    for (const Lauf &l : laeufe)
        teile << QStringLiteral("%1-%2").arg(l.von).arg(l.bis);
    return teile.join(QLatin1Char(' '));
}

// The runs a byte-by-byte loop finds.
std::vector<Lauf> schlicht(const QByteArray &a, const QByteArray &b)
{
    // Serves as the independent yardstick for the large case, so it stays a plain loop and shares
    // no code with Vergleich.
    std::vector<Lauf> aus;
    // Only the common length is compared. Surplus bytes of the longer side form no run, the same
    // rule the rows "A länger" and "B länger" expect.
    const qint64 n = std::min(a.size(), b.size());
    for (qint64 i = 0; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        // A difference directly behind the last run lengthens it, since bis is exclusive.
        // Differences at 31, 32 and 40 give [31, 32), then [31, 33), then a new run [40, 41).
        if (!aus.empty() && aus.back().bis == i)
            ++aus.back().bis;
        else
            aus.push_back({int32_t(i), int32_t(i + 1)});
    }
    return aus;
}

// The content up to dokumentEnde(), so the result is shorter than the cell range when an empty
// cell ends the document early.
QByteArray gespeichert(const Zellenspeicher &s)
{
    return s.bytes(0, s.dokumentEnde());
}

} // namespace

// Qt Test pairs each slot with the slot of the same name plus _data and runs it once per row of
// that table. Renaming one of a pair therefore means renaming the other.
class TestVergleich : public QObject
{
    Q_OBJECT
private slots:
    void laeufe_data();
    void laeufe();
    void schritte();
    void aktualisierenWieNeuVergleichen();
    void grossWieSchlichteSchleife();
    void dateiNichtLesbar();
    void texte_data();
    void texte();
    void fensterDerLaeufe_data();
    void fensterDerLaeufe();
};

// soll has the form that text() produces, bytes is the sum of the run lengths, and laengeA is the
// length of side A as a save would write it, not its number of cells.
void TestVergleich::laeufe_data()
{
    QTest::addColumn<QByteArray>("a");
    // Cells of side A whose text is not two digits: "position=text".
    QTest::addColumn<QStringList>("zellen");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<QString>("soll");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("laengeA");

    const QByteArray z = zaehlbytes(100);
    // Works on a copy, so z stays the unchanged side A for every row. A new value must differ from
    // the byte already at that position, or the expected run does not arise.
    auto mit = [&](std::initializer_list<std::pair<int, char>> aenderungen) {
        QByteArray x = z;
        for (auto [p, w] : aenderungen)
            x[p] = w;
        return x;
    };
    QTest::newRow("kein Unterschied") << z << QStringList() << z << "" << qint64(0) << qint64(100);
    QTest::newRow("beide leer") << QByteArray() << QStringList() << QByteArray() << "" << qint64(0) << qint64(0);
    QTest::newRow("erstes Byte") << z << QStringList() << mit({{0, 'x'}}) << "0-1" << qint64(1) << qint64(100);
    QTest::newRow("letztes Byte") << z << QStringList() << mit({{99, 'x'}}) << "99-100" << qint64(1) << qint64(100);
    QTest::newRow("Nachbarn bilden einen Lauf")
        << z << QStringList() << mit({{31, 'x'}, {32, 'y'}, {40, 'z'}}) << "31-33 40-41" << qint64(3) << qint64(100);
    // Byte 6 is equal on both sides, and a single equal byte is enough to keep two runs apart.
    QTest::newRow("eine Lücke trennt") << z << QStringList() << mit({{5, 'x'}, {7, 'y'}}) << "5-6 7-8" << qint64(2)
                                       << qint64(100);
    // The 32 extra bytes show only in laengeA (132). They count neither as a run nor in bytes.
    QTest::newRow("A länger") << z + QByteArray(32, 'q') << QStringList() << mit({{3, 'x'}}) << "3-4" << qint64(1)
                              << qint64(132);
    QTest::newRow("B länger") << z << QStringList() << z + QByteArray(32, 'q') << "" << qint64(0) << qint64(100);
    QTest::newRow("eine Seite leer") << QByteArray() << QStringList() << z << "" << qint64(0) << qint64(0);
    // A one-digit cell is saved as its value: "7" is the byte 07.
    QTest::newRow("einstellig gleich") << z << QStringList{"10=7"} << mit({{10, 7}}) << "" << qint64(0)
                                       << qint64(100);
    QTest::newRow("einstellig verschieden")
        << z << QStringList{"7=8"} << z << "7-8" << qint64(1) << qint64(100);
    // "A" counts as the byte 0A, which differs from side B at position 20.
    QTest::newRow("einstellig statt Wert") << z << QStringList{"20=A"} << z << "20-21" << qint64(1) << qint64(100);
    // An empty cell inside the data ends the document as a save sees it.
    QTest::newRow("leere Zelle beendet A") << z << QStringList{"50=", "3=F"} << z << "3-4" << qint64(1) << qint64(50);
    // Ten changed bytes lie across 4096 and two across 8192. Each group must come out as one
    // unbroken run, giving 10 + 2 = 12 bytes. Inverting a byte always changes it, whatever its
    // value was.
    QTest::newRow("über Stückgrenze")
        << zaehlbytes(9000) << QStringList() << [] {
               QByteArray x = zaehlbytes(9000);
               for (int p = 4090; p < 4100; ++p)
                   x[p] = char(~x[p]);
               x[8191] = char(~x[8191]);
               x[8192] = char(~x[8192]);
               return x;
           }() << "4090-4100 8191-8193" << qint64(12) << qint64(9000);
}

// Every row runs twice with the same expectations, because the result must not depend on whether
// side B is a document or a file.
void TestVergleich::laeufe()
{
    QFETCH(QByteArray, a);
    QFETCH(QStringList, zellen);
    QFETCH(QByteArray, b);
    QFETCH(QString, soll);
    QFETCH(qint64, bytes);
    QFETCH(qint64, laengeA);

    Programmumgebung umgebung;
    const QString datei = umgebung.datei(QStringLiteral("b.bin"), b);
    // The other side as a document and as a file.
    for (const bool alsDatei : {false, true}) {
        Zellenspeicher sa, sb;
        sa.fuellen(a);
        sb.fuellen(b);
        for (const QString &zelle : zellen) {
            // "50=" splits into "50" and an empty text, and writing that empty text empties the
            // cell. The edits come before the first comparison, so no update is needed here.
            const auto teile = zelle.split(QLatin1Char('='));
            sa.setHexTextAn(teile[0].toLongLong(), teile[1]);
        }
        std::unique_ptr<Vergleichsseite> seiteB;
        if (alsDatei) {
            QString meldung;
            // On failure oeffnen returns null and puts the reason in meldung, which the check then
            // prints.
            seiteB = Dateiseite::oeffnen(datei, &meldung);
            QVERIFY2(seiteB, qPrintable(meldung));
        } else {
            seiteB = std::make_unique<Speicherseite>(sb);
        }
        // Both sides now belong to v and seiteB is null, so later checks can ask only v.
        Vergleich v(std::make_unique<Speicherseite>(sa), std::move(seiteB));
        QVERIFY(v.vergleichen());
        QCOMPARE(text(v.laeufe()), soll);
        QCOMPARE(v.bytes(), bytes);
        QCOMPARE(v.laengeA(), laengeA);
        // The entries in zellen change side A only, so side B always keeps its full length.
        QCOMPARE(v.laengeB(), qint64(b.size()));
    }
}

// Checks moving between runs from a cursor position. The results are indices into laeufe(), with
// -1 for "none".
void TestVergleich::schritte()
{
    // Runs [2, 4), [10, 11), [20, 25).
    QByteArray a = zaehlbytes(40), b = a;
    for (int p : {2, 3, 10, 20, 21, 22, 23, 24})
        b[p] = 'x';
    Zellenspeicher sa, sb;
    sa.fuellen(a);
    sb.fuellen(b);
    Vergleich v(std::make_unique<Speicherseite>(sa), std::make_unique<Speicherseite>(sb));
    QVERIFY(v.vergleichen());
    QCOMPARE(text(v.laeufe()), QStringLiteral("2-4 10-11 20-25"));
    struct Fall {
        qint64 pos;
        int naechster, voriger, bei;
    };
    // naechster is the first run that starts after pos, voriger the last that starts before it,
    // and bei the run containing pos. From 3, inside [2, 4), the next is run 1 and the previous is
    // run 0 itself; from 2, its first byte, there is no previous one. Position 4 is already
    // outside, as the end is exclusive.
    const Fall faelle[] = {
        {-1, 0, -1, -1}, {0, 0, -1, -1}, {2, 1, -1, 0}, {3, 1, 0, 0}, {4, 1, 0, -1},
        {10, 2, 0, 1},   {11, 2, 1, -1}, {20, -1, 1, 2}, {24, -1, 2, 2}, {25, -1, 2, -1},
    };
    for (const Fall &f : faelle) {
        QCOMPARE(v.naechster(f.pos), f.naechster);
        QCOMPARE(v.voriger(f.pos), f.voriger);
        QCOMPARE(v.laufBei(f.pos), f.bei);
    }
}

// Random edits of either side, each followed by the update of the cells it
// touched: the runs and counts are always those of a comparison from the
// start. The edits write two digits, one digit, empty cells (which end the
// document for a save) and bytes past the end, then are taken back one by
// one as an undo would.
void TestVergleich::aktualisierenWieNeuVergleichen()
{
    // The fixed seed repeats the same sequence of edits on each run, so the round and step in a
    // failure message can be found again.
    QRandomGenerator zufall(31);
    // The number of texts must match the bound 6 used where one is picked below.
    const char *const texte[] = {"00", "41", "7", "", "FF", "A"};
    for (int runde = 0; runde < 200; ++runde) {
        const int n = int(zufall.bounded(1, 300));
        QByteArray a(n, '\0');
        // Only the values 0 to 2 occur, so writing "00" often hits a cell that already holds 00.
        // Edits that change nothing are thus covered too.
        for (char &c : a)
            c = char(zufall.bounded(3));
        QByteArray b = a;
        if (zufall.bounded(2))
            b.resize(int(zufall.bounded(1, 300)));
        Zellenspeicher sa, sb;
        sa.fuellen(a);
        sb.fuellen(b);
        // The sides read sa and sb live: later edits of the stores reach v without building new
        // sides. The stores are declared first so that they outlive v.
        Vergleich v(std::make_unique<Speicherseite>(sa), std::make_unique<Speicherseite>(sb));
        QVERIFY(v.vergleichen());

        struct Schritt {
            Zellenspeicher *s;
            qint64 p;
            QString vorher;
        };
        QList<Schritt> schritte;
        // Compares the same two stores from the start with a fresh object. The updated v must
        // agree with it in runs and byte count.
        auto pruefen = [&](const char *was) {
            Vergleich frisch(std::make_unique<Speicherseite>(sa), std::make_unique<Speicherseite>(sb));
            QVERIFY(frisch.vergleichen());
            const QString wo = QStringLiteral("round %1, %2, step %3").arg(runde).arg(was).arg(schritte.size());
            QVERIFY2(v.laeufe() == frisch.laeufe(),
                     qPrintable(wo + ": " + text(v.laeufe()) + " vs " + text(frisch.laeufe())));
            QVERIFY2(v.bytes() == frisch.bytes(), qPrintable(wo));
            // The lengths are checked against the bytes a save would write instead of against
            // frisch, so an error common to both ways of comparing would still show.
            QVERIFY2(v.laengeA() == gespeichert(sa).size() && v.laengeB() == gespeichert(sb).size(),
                     qPrintable(wo));
        };
        for (int i = 0; i < 12; ++i) {
            Zellenspeicher *s = zufall.bounded(3) == 0 ? &sb : &sa;
            // The bound is exclusive, so p reaches at most zellen() + 2 and some edits land behind
            // the last cell.
            const qint64 p = zufall.bounded(qint64(s->zellen() + 3));
            // The old text has to be recorded before the cell is overwritten, or there would be
            // nothing to take back.
            schritte.append({s, p, s->hexTextAn(p)});
            s->setHexTextAn(p, QString::fromLatin1(texte[zufall.bounded(6)]));
            // Only the touched cell is reported, even when emptying or refilling it moves the end
            // of the document far away. The update has to work out that wider effect itself.
            QVERIFY(v.aktualisieren(p, p + 1));
            pruefen("edit");
        }
        // Last edit first matters when a cell was changed twice: with 01, then "41", then "FF",
        // going backwards restores "41" and then 01, while going forwards would end at "41".
        while (!schritte.isEmpty()) {
            const Schritt s = schritte.takeLast();
            s.s->setHexTextAn(s.p, s.vorher);
            QVERIFY(v.aktualisieren(s.p, s.p + 1));
            pruefen("undo");
        }
        // Confirms that the undo steps really led back to the starting content.
        QCOMPARE(gespeichert(sa), a);
    }
}

void TestVergleich::grossWieSchlichteSchleife()
{
    // 3 MiB over several blocks, with single bytes, runs across block and
    // piece borders and a dense stretch.
    const qint64 n = 3 * (1 << 20) + 77;
    QByteArray a(n, '\0');
    QRandomGenerator zufall(7);
    for (qint64 i = 0; i < n; i += 4) {
        const quint32 w = zufall.generate();
        // n leaves a remainder of 1 when divided by 4, so the last step copies one byte. Without
        // the minimum it would write past the end of a.
        std::memcpy(a.data() + i, &w, std::min<qint64>(4, n - i));
    }
    QByteArray b = a;
    // A position drawn twice is changed back, so the number of differences is not known in
    // advance. The expected runs come from schlicht() instead.
    for (int i = 0; i < 500; ++i)
        b[zufall.bounded(n)] ^= 0x5A;
    // Eight neighbouring bytes, three before the 1 MiB mark and five from it on, which must form a
    // single run.
    for (qint64 p = (1 << 20) - 3; p < (1 << 20) + 5; ++p)
        b[p] = char(~b[p]);
    // 2 MiB leaves a remainder of 2 when divided by 3, so the step is 3 and stays 3. That touches
    // 6667 bytes, each with two bytes between it and the next.
    for (qint64 p = 2 * (1 << 20); p < 2 * (1 << 20) + 20000; p += 1 + p % 3)
        b[p] = char(b[p] + 1);
    Zellenspeicher sa, sb;
    sa.fuellen(a);
    sb.fuellen(b);
    Vergleich v(std::make_unique<Speicherseite>(sa), std::make_unique<Speicherseite>(sb));
    QVERIFY(v.vergleichen());
    const std::vector<Lauf> soll = schlicht(a, b);
    // Comparing the sizes first makes a failure print both numbers, which the plain check of the
    // contents cannot do.
    QCOMPARE(v.laeufe().size(), soll.size());
    QVERIFY(v.laeufe() == soll);
    qint64 summe = 0;
    for (const Lauf &l : soll)
        summe += l.bis - l.von;
    QCOMPARE(v.bytes(), summe);
}

void TestVergleich::dateiNichtLesbar()
{
    Programmumgebung umgebung;
    QString meldung;
    // A missing file, a folder and a FIFO (which must not block) are refused
    // with the usual message.
    const QString fehlt = umgebung.pfad(QStringLiteral("fehlt.bin"));
    QVERIFY(!Dateiseite::oeffnen(fehlt, &meldung));
    QVERIFY2(meldung.startsWith(QStringLiteral("Datei \"") + fehlt + QStringLiteral("\" kann nicht geöffnet werden.")),
             qPrintable(meldung));
    QVERIFY(!Dateiseite::oeffnen(umgebung.ordner(), &meldung));
    QVERIFY(meldung.contains(umgebung.ordner()));
    const QString fifo = umgebung.pfad(QStringLiteral("rohr"));
    // Mode 0600 lets the owner read and write, so the refusal below is not due to missing rights.
    // Nobody writes to the FIFO, so an ordinary blocking open for reading would hang the test.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(!Dateiseite::oeffnen(fifo, &meldung));

    // A file that becomes shorter after it was opened: the comparison
    // fails with the message and keeps no runs.
    const QString kurz = umgebung.datei(QStringLiteral("kurz.bin"), zaehlbytes(5000));
    auto seite = Dateiseite::oeffnen(kurz, &meldung);
    QVERIFY(seite);
    // The file is cut only after opening, so the failure must surface in vergleichen() and not in
    // oeffnen().
    QCOMPARE(::truncate(QFile::encodeName(kurz).constData(), 100), 0);
    Zellenspeicher s;
    // Side A is as long as the file was when opened. The common range therefore reaches beyond the
    // 100 bytes that are left.
    s.fuellen(QByteArray(5000, 'x'));
    Vergleich v(std::make_unique<Speicherseite>(s), std::move(seite));
    QVERIFY(!v.vergleichen());
    QVERIFY(v.meldung().contains(kurz));
    QVERIFY(v.laeufe().empty());
}

// ergebnis holds the lines of the result joined by "|". An empty erster marks a row without runs,
// for which no run text is asked.
void TestVergleich::texte_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<QString>("ergebnis");
    QTest::addColumn<QString>("erster");

    const QByteArray z = zaehlbytes(0x2000);
    QByteArray eins = z, viele = z;
    eins[0x1F00] = 'x';
    // 3 and 4 are neighbours, so four changed bytes make three runs.
    for (int p : {3, 4, 0x100, 0x1F00})
        viele[p] = 'x';
    QTest::newRow("gleich") << z << z << "Keine Unterschiede" << "";
    // The position appears as eight hex digits with an x in the middle: 0x1F00 becomes 0000x1F00.
    // One byte and one run also need the singular wording.
    QTest::newRow("ein Byte") << z << eins << "1 Byte unterscheidet sich in 1 Bereich"
                              << "Unterschied 1 von 1 bei 0000x1F00";
    QTest::newRow("mehrere") << z << viele << "4 Bytes unterscheiden sich in 3 Bereichen"
                             << "Unterschied 1 von 3 bei 0000x0003";
    // The length line speaks from side A's point of view: A has 32 bytes more, so it is "länger".
    // In the next row B has one more, so A is "kürzer".
    QTest::newRow("länger") << z + QByteArray(32, 'q') << z << "Keine Unterschiede|Die Datei ist 32 Bytes länger"
                            << "";
    QTest::newRow("kürzer") << z << z + 'q' << "Keine Unterschiede|Die Datei ist 1 Byte kürzer" << "";
}

void TestVergleich::texte()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QString, ergebnis);
    QFETCH(QString, erster);
    Zellenspeicher sa, sb;
    sa.fuellen(a);
    sb.fuellen(b);
    Vergleich v(std::make_unique<Speicherseite>(sa), std::make_unique<Speicherseite>(sb));
    QVERIFY(v.vergleichen());
    QCOMPARE(ergebnisText(v).join(QLatin1Char('|')), ergebnis);
    // The index passed in counts from 0, the number in the text from 1.
    if (!erster.isEmpty())
        QCOMPARE(laufText(v, 0), erster);
}

// von and bis bound a half-open window, and marken lists the parts of the runs that lie inside it.
void TestVergleich::fensterDerLaeufe_data()
{
    QTest::addColumn<qint64>("von");
    QTest::addColumn<qint64>("bis");
    QTest::addColumn<QString>("marken");

    // Runs 3-5 10-20 30-31 (see below).
    QTest::newRow("alles") << qint64(0) << qint64(100) << "3-5 10-20 30-31";
    // The window [4, 15) cuts the front off 3-5 and the back off 10-20.
    QTest::newRow("zwei Läufe angeschnitten") << qint64(4) << qint64(15) << "4-5 10-15";
    // Run 3-5 ends where the window starts and 30-31 starts where it ends. Touching is not
    // overlapping, so neither is entered.
    QTest::newRow("an den Grenzen") << qint64(5) << qint64(30) << "10-20";
    QTest::newRow("innen") << qint64(12) << qint64(13) << "12-13";
    // The window starts at the exclusive end of the last run and may reach far beyond the 64 bytes
    // of data.
    QTest::newRow("dahinter") << qint64(31) << qint64(1000) << "";
}

void TestVergleich::fensterDerLaeufe()
{
    QFETCH(qint64, von);
    QFETCH(qint64, bis);
    QFETCH(QString, marken);
    const QByteArray z = zaehlbytes(64);
    QByteArray anders = z;
    for (int p : {3, 4, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 30})
        anders[p] = 'x';
    Zellenspeicher sa, sb;
    sa.fuellen(z);
    sb.fuellen(anders);
    Vergleich v(std::make_unique<Speicherseite>(sa), std::make_unique<Speicherseite>(sb));
    QVERIFY(v.vergleichen());
    Bereichsmenge menge;
    menge.hinzufuegen(50, 60); // what it held before goes
    laeufeEintragen(v, von, bis, menge);
    QStringList teile;
    // The queried range is wide enough to include 50-60, so a leftover of the earlier content
    // would appear in the result.
    for (const Bereichsmenge::Bereich &b : menge.bereiche(0, 1000))
        teile << QStringLiteral("%1-%2").arg(b.von).arg(b.bis);
    QCOMPARE(teile.join(QLatin1Char(' ')), marken);
}

// Runs with a QCoreApplication and so needs no display. A test that creates widgets here would
// need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestVergleich)
#include "tst_vergleich.moc"
