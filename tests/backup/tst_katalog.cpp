/*
 * Data-driven Qt tests run the catalogue code at two levels. Some go through KatalogLesen and
 * KatalogSchreiben on a real file inside a Programmumgebung; rundreise feeds katalogKodieren
 * straight into katalogDekodieren. The tables fix how bytes map to lines and encoding, and which
 * bytes come out again. The remaining tests cover failure: the error text, the lines already held
 * in memory and the old file are checked after a refused read or write. The last test checks that
 * writing keeps the identity of the target file.
 */
#include "identitaet.h"
#include "logikhilfe.h"

#include "backup/katalog.h"
#include "basis/abschliessen.h"
#include "basis/iofehler.h"
#include "basis/sonderdatei.h"
#include "dateigrenze.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

// Lets the enum be a column type for addColumn and QFETCH, so it has to stand before their first
// use.
Q_DECLARE_METATYPE(Katalogkodierung)

class TestKatalog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with its rows by the suffix _data and runs it once per row, so the two
    // names must change together.
    void lesenUndSchreiben_data();
    void lesenUndSchreiben();
    void rundreise_data();
    void rundreise();
    void lesefehler_data();
    void lesefehler();
    void schreibfehler_data();
    void schreibfehler();
    // The rows come from identitaetsfaelle(), which has to supply the columns fall and anOrt that
    // the test fetches.
    void schreibenBehaeltDatei_data() { identitaetsfaelle(); }
    void schreibenBehaeltDatei();
};

void TestKatalog::lesenUndSchreiben_data()
{
    // Each row must stream its values in this column order, and QFETCH must ask for the same names
    // and types. datei is what lies on disk before reading, geschrieben what lies there after
    // writing back.
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<Katalogkodierung>("kodierung");
    QTest::addColumn<QByteArray>("geschrieben");

    const auto A = Katalogkodierung::Ansi;
    const QByteArray utf8Bom("\xEF\xBB\xBF");

    QTest::newRow("leere Datei") << QByteArray() << QStringList() << A << QByteArray();
    QTest::newRow("CR LF") << QByteArray("a.bak\t        \tC:\\a\r\nb\r\n") << QStringList{"a.bak\t        \tC:\\a", "b"}
                           << A << QByteArray("a.bak\t        \tC:\\a\r\nb\r\n");
    // Writing normalises: whatever line end was read, CR LF is written, and a last line without an
    // end gets one.
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"} << A << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR, letzte Zeile ohne Ende") << QByteArray("a\rb") << QStringList{"a", "b"} << A
                                                << QByteArray("a\r\nb\r\n");
    // CR LF counts as one end, LF CR as two. After "a" CR LF come a lone LF and a lone CR, giving
    // two empty lines; the LF CR after "b" gives one more.
    QTest::newRow("gemischt, Leerzeilen innen") << QByteArray("a\r\n\n\rb\n\rc") << QStringList{"a", "", "", "b", "", "c"}
                                                << A << QByteArray("a\r\n\r\n\r\nb\r\n\r\nc\r\n");
    QTest::newRow("nur ein Zeilenende") << QByteArray("\r\n") << QStringList{""} << A << QByteArray("\r\n");
    // The explicit length is needed: without it QByteArray would stop at the NUL and the rest of
    // the row would be lost.
    QTest::newRow("NUL bleibt") << QByteArray("a\r\nb\0c\r\nd", 9) << QStringList{"a", QString::fromLatin1("b\0c", 3), "d"} << A
                                << QByteArray("a\r\nb\0c\r\nd\r\n", 11);
    // Byte 0x81 has no character in Windows-1252; it is held as U+0081 so that it can be written
    // back.
    QTest::newRow("ANSI-Zeichen") << QByteArray("\xE4\x80\x81\xFF\r\n") << QStringList{QStringLiteral("ä€\u0081ÿ")} << A
                                  << QByteArray("\xE4\x80\x81\xFF\r\n");
    QTest::newRow("UTF-8, nur Marke") << utf8Bom << QStringList() << Katalogkodierung::Utf8 << utf8Bom;
    QTest::newRow("UTF-8") << utf8Bom + QStringLiteral("/home/ä€☃😀\nx").toUtf8()
                           << QStringList{QStringLiteral("/home/ä€☃😀"), "x"} << Katalogkodierung::Utf8
                           << utf8Bom + QStringLiteral("/home/ä€☃😀\r\nx\r\n").toUtf8();
    // Only the first mark is taken off. The second is read as the character U+FEFF and belongs to
    // the first line.
    QTest::newRow("UTF-8, zweite Marke ist Text") << utf8Bom + utf8Bom + "a" << QStringList{QStringLiteral("\uFEFFa")}
                                                  << Katalogkodierung::Utf8 << utf8Bom + utf8Bom + "a\r\n";
    // The literal is split after \xFE because a hex escape takes in all hex digits that follow,
    // and "a" is one.
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE" "a\0\n\0\x03\x26", 8) << QStringList{"a", QStringLiteral("☃")}
                               << Katalogkodierung::Utf16LE
                               << QByteArray("\xFF\xFE" "a\0\r\0\n\0\x03\x26\r\0\n\0", 14);
    // D8 3D DE 00 is the surrogate pair for one character. The lone CR unit ends that line, and
    // the next one begins with a NUL, which must not end the text.
    QTest::newRow("UTF-16 BE, NUL") << QByteArray("\xFE\xFF\xD8\x3D\xDE\x00\0\r\0\0\0b", 12)
                                    << QStringList{QStringLiteral("😀"), QString::fromLatin1("\0b", 2)} << Katalogkodierung::Utf16BE
                                    << QByteArray("\xFE\xFF\xD8\x3D\xDE\x00\0\r\0\n\0\0\0b\0\r\0\n", 18);

    // Bytes without a character of their own keep their bytes: each is
    // held as U+DC00 + byte and written back as it was.
    const auto b = [](int byte) { return QChar(char16_t(0xDC00 + byte)); };
    // 0xE4 opens a three-byte sequence, but "." cannot continue it, so the byte stands alone and
    // becomes U+DCE4.
    QTest::newRow("UTF-8, ungültiges Byte") << utf8Bom + "a.bak\t        \t/x/\xE4.txt\r\n"
                                            << QStringList{QStringLiteral("a.bak\t        \t/x/") + b(0xE4) + ".txt"}
                                            << Katalogkodierung::Utf8 << utf8Bom + "a.bak\t        \t/x/\xE4.txt\r\n";
    // The groups are an overlong NUL, an encoded surrogate, a value above U+10FFFF and a sequence
    // cut off by the line end. Each byte is held singly, so the first group gives U+DCC0 U+DC80.
    // The final C3 is cut off by the end of the file and still gets its CR LF.
    QTest::newRow("UTF-8, überlang, Surrogat, abgebrochen")
        << utf8Bom + "\xC0\x80|\xED\xA0\x80|\xF4\x90\x80\x80|\xE2\x98\r\n\xC3"
        << QStringList{QString(b(0xC0)) + b(0x80) + "|" + b(0xED) + b(0xA0) + b(0x80) + "|" + b(0xF4) + b(0x90) + b(0x80)
                           + b(0x80) + "|" + b(0xE2) + b(0x98),
                       QString(b(0xC3))}
        << Katalogkodierung::Utf8 << utf8Bom + "\xC0\x80|\xED\xA0\x80|\xF4\x90\x80\x80|\xE2\x98\r\n\xC3\r\n";
    // The bytes 00 DC are the unit U+DC00, a low surrogate without its high half. In UTF-16 it is
    // kept as that same unit.
    QTest::newRow("UTF-16 LE, einzelnes Surrogat") << QByteArray("\xFF\xFE\x00\xDC" "a\0\r\0\n\0", 10)
                                                   << QStringList{QString(QChar(char16_t(0xDC00))) + "a"}
                                                   << Katalogkodierung::Utf16LE
                                                   << QByteArray("\xFF\xFE\x00\xDC" "a\0\r\0\n\0", 10);
    // An odd byte at the end is no whole code unit: it stays the last byte.
    QTest::newRow("UTF-16 LE, ungerades Byte am Ende") << QByteArray("\xFF\xFE" "a\0\r\0\n\0\xE4", 9)
                                                       << QStringList{"a"} << Katalogkodierung::Utf16LE
                                                       << QByteArray("\xFF\xFE" "a\0\r\0\n\0\xE4", 9);
    // The single 0x0A is half a unit, not a line feed. The missing line end is put before it, so
    // the file grows from 5 to 9 bytes and still ends in 0x0A.
    QTest::newRow("UTF-16 BE, ungerades Byte nach offener Zeile") << QByteArray("\xFE\xFF\0b\x0A", 5)
                                                                  << QStringList{"b"} << Katalogkodierung::Utf16BE
                                                                  << QByteArray("\xFE\xFF\0b\0\r\0\n\x0A", 9);
}

void TestKatalog::lesenUndSchreiben()
{
    QFETCH(QByteArray, datei);
    QFETCH(QStringList, zeilen);
    QFETCH(Katalogkodierung, kodierung);
    QFETCH(QByteArray, geschrieben);

    Programmumgebung umgebung;
    umgebung.datei(QStringLiteral("BACKUP/backup.lis"), datei);

    Katalog katalog;
    QVERIFY(KatalogLesen(katalog).ok);
    QCOMPARE(katalog.zeilen, zeilen);
    QCOMPARE(katalog.kodierung, kodierung);

    // The object just read is the one written. An odd last byte does not appear in zeilen, so a
    // Katalog rebuilt from the lines alone would not reproduce it.
    QVERIFY(KatalogSchreiben(katalog).ok);
    QCOMPARE(Programmumgebung::lesen(katalogPfad()), geschrieben);
}

void TestKatalog::rundreise_data()
{
    // Lines written in each encoding must read back as exactly these lines.
    // A Windows-1252 catalogue stays one where it can (ansiBleibt); where its
    // first bytes would read as a byte-order mark, or a character is not in
    // the code page, it is written as UTF-8 with its mark.
    QTest::addColumn<QStringList>("zeilen");
    // Applies only to the pass that starts as Ansi; the other encodings must come back unchanged
    // in every row.
    QTest::addColumn<bool>("ansiBleibt");
    const QString z = QStringLiteral("\t        \t");

    QTest::newRow("keine Zeile") << QStringList() << true;
    QTest::newRow("eine Leerzeile") << QStringList{""} << true;
    QTest::newRow("Leerzeilen") << QStringList{"", "", "a", ""} << true;
    // In Windows-1252 these two characters are FF FE, the UTF-16 LE mark. The next two rows do the
    // same with FE FF and EF BB BF.
    QTest::newRow("ÿþ vorn") << QStringList{"ÿþa.bak" + z + "/x/ÿþa", "b"} << false;
    QTest::newRow("þÿ vorn") << QStringList{"þÿ"} << false;
    QTest::newRow("ï»¿ vorn") << QStringList{QStringLiteral("ï»¿.bak") + z + "/ï»¿"} << false;
    // Only two of the three mark bytes, EF BB and then "x", so the text can stay Windows-1252.
    QTest::newRow("ï» vorn") << QStringList{"ï»x"} << true;
    // The line end separates the two characters: the file starts FF 0D, which is no mark.
    QTest::newRow("ÿ vorn, dann Zeilenende") << QStringList{"ÿ", "þ"} << true;
    QTest::newRow("ÿþ nach einer Leerzeile") << QStringList{"", "ÿþ"} << true;
    QTest::newRow("ÿþ in der zweiten Zeile") << QStringList{"a", "ÿþ", "þÿ", "ï»¿"} << true;
    QTest::newRow("alle Zeichen von 1252") << QStringList{QStringLiteral("€\u0081‚ƒ\u008D\u008F\u0090\u009DŸ ¡ÄÖÜßäöüÿ\x1A\x7F")}
                                           << true;
    QTest::newRow("Tabs und Leerzeichen") << QStringList{"\t", " a ", z, "a" + z + "b" + z + "c"} << true;
    QTest::newRow("nicht in 1252") << QStringList{"a.bak" + z + "/x/a", QStringLiteral("b.bak") + z + "/Ārger/☃/b"} << false;
    QTest::newRow("außerhalb der Grundebene") << QStringList{QStringLiteral("😀")} << false;
    QTest::newRow("Marke als Text vorn") << QStringList{QStringLiteral("\uFEFFa"), QStringLiteral("\uFEFF")} << false;
    // U+FFFD is not in the code page. Beside a real "?" the row would show either character being
    // substituted for the other.
    QTest::newRow("Ersatzzeichen") << QStringList{QStringLiteral("\uFFFD?")} << false;
    QTest::newRow("NUL") << QStringList{QString::fromLatin1("a\0b", 3), QString(1, QChar(0))} << true;
}

void TestKatalog::rundreise()
{
    QFETCH(QStringList, zeilen);
    QFETCH(bool, ansiBleibt);

    for (const auto kodierung :
         {Katalogkodierung::Ansi, Katalogkodierung::Utf8, Katalogkodierung::Utf16LE, Katalogkodierung::Utf16BE}) {
        Katalog katalog;
        katalog.kodierung = kodierung;
        katalog.zeilen = zeilen;
        const QByteArray bytes = katalogKodieren(katalog);
        const Katalog gelesen = katalogDekodieren(bytes);
        QCOMPARE(gelesen.zeilen, zeilen);
        // The lines are compared first, for every encoding; only then does the choice of encoding
        // matter.
        if (kodierung != Katalogkodierung::Ansi)
            QCOMPARE(gelesen.kodierung, kodierung);
        else
            QCOMPARE(gelesen.kodierung, ansiBleibt ? Katalogkodierung::Ansi : Katalogkodierung::Utf8);
    }
}

void TestKatalog::lesefehler_data()
{
    QTest::addColumn<QString>("art"); // what stands in the catalogue's place
    QTest::addColumn<QString>("grund");
    QTest::newRow("fehlt") << "" << ioFehlerGrund(ENOENT);
    // The expected reasons are built with the same helper functions the test includes, so the rows
    // check which reason is reported, not its wording.
    QTest::newRow("ist ein Ordner") << "ordner" << keineDateiGrund(keineDatei(S_IFDIR));
    QTest::newRow("ist eine FIFO") << "fifo" << keineDateiGrund(keineDatei(S_IFIFO));
}

void TestKatalog::lesefehler()
{
    // Read without blocking: the message names the file and says why, and
    // nothing is shown here (the caller shows it).
    QFETCH(QString, art);
    QFETCH(QString, grund);

    Programmumgebung umgebung;
    // The removal is checked, so this relies on the Programmumgebung having put a catalogue there
    // already. The path must be free before a folder or FIFO can be made at it.
    QVERIFY(QFile::remove(katalogPfad()));
    if (art == QLatin1String("ordner"))
        QVERIFY(QDir().mkdir(katalogPfad()));
    else if (!art.isEmpty())
        QVERIFY(sonderdateiAnlegen(katalogPfad(), art));

    Katalog katalog;
    // A line set beforehand shows whether a failed read touches the caller's catalogue.
    katalog.zeilen = QStringList{"bleibt"};
    // Must exist before the read starts. Opening a FIFO for reading normally waits for a writer;
    // after 10 seconds the guard opens it itself and the test goes on. If the read returns at
    // once, the destructor wakes the thread, so no time is lost.
    Fifowache wache(katalogPfad());
    const Katalogergebnis e = KatalogLesen(katalog);
    // Checked before the result, since a read freed by the guard may also fail and would otherwise
    // hide the hang.
    QVERIFY2(!wache.ausgeloest(), "reading blocked on the FIFO");
    QVERIFY(!e.ok);
    // The two-argument arg() replaces both places in one pass, so a "%2" inside the path would not
    // be filled in.
    QCOMPARE(e.meldung, QStringLiteral("Datei \"%1\" kann nicht geöffnet werden. %2.").arg(katalogPfad(), grund));
    QCOMPARE(katalog.zeilen, QStringList{"bleibt"});
}

void TestKatalog::schreibfehler_data()
{
    QTest::addColumn<bool>("alsOrdner");
    QTest::addColumn<int>("fehlernummer");
    QTest::newRow("ist ein Ordner") << true << EISDIR;
    // The write is stopped by a file size limit, not by a full disk, hence EFBIG.
    QTest::newRow("Datenträger voll") << false << EFBIG;
}

void TestKatalog::schreibfehler()
{
    QFETCH(bool, alsOrdner);
    QFETCH(int, fehlernummer);

    Programmumgebung umgebung;
    const QByteArray vorher("alt\r\n");
    Katalog katalog;
    katalog.zeilen = QStringList{"alt", "neu"};
    if (alsOrdner) {
        QVERIFY(QFile::remove(katalogPfad()));
        QVERIFY(QDir().mkdir(katalogPfad()));
    } else {
        umgebung.datei(QStringLiteral("BACKUP/backup.lis"), vorher);
    }
    Katalogergebnis e;
    {
        // The limit equals the old file's 5 bytes, while the two new lines need 10, so the write
        // cannot finish. The block confines the limit to this one call; e is declared outside it
        // so that the checks can follow.
        Dateigrenze grenze(alsOrdner ? RLIM_INFINITY : vorher.size());
        QVERIFY(grenze.gesetzt());
        e = KatalogSchreiben(katalog);
    }
    QVERIFY(!e.ok);
    QCOMPARE(e.meldung, erstellenFehlerText(katalogPfad(), fehlernummer));
    // The earlier catalogue is untouched and no temporary file is left.
    if (!alsOrdner)
        QCOMPARE(Programmumgebung::lesen(katalogPfad()), vorher);
    // Hidden entries are listed too, so a leftover whose name starts with a dot would also be
    // seen. In the folder case the one entry is the folder itself.
    QCOMPARE(QDir(backupOrdner()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"backup.lis"});
}

void TestKatalog::schreibenBehaeltDatei()
{
    // The catalogue stays the same file when it is written, as a save keeps
    // the user's file.
    QFETCH(QString, fall);
    QFETCH(bool, anOrt);
    Programmumgebung umgebung;
    Identitaetsprobe probe(fall, katalogPfad());
    // A case that cannot be set up on this system is skipped with its reason, not counted as a
    // failure.
    if (!probe.vorbereiten())
        QSKIP(probe.grund());
    if (!probe.schuetzen())
        QSKIP("cannot write-protect here");
    Katalog katalog;
    katalog.kodierung = Katalogkodierung::Utf8;
    katalog.zeilen = QStringList{katalogZeile(QStringLiteral("a.bin.bak"), QStringLiteral("/home/a/a.bin"))};
    const Katalogergebnis ergebnis = KatalogSchreiben(katalog);
    // Comes before the checks because a failing QCOMPARE leaves the function at once and would
    // skip it.
    probe.freigeben();

    // Compared before ok so that a failure prints the message text, which QVERIFY would not show.
    QCOMPARE(ergebnis.meldung, QString());
    QVERIFY(ergebnis.ok);
    probe.pruefen(anOrt, katalogKodieren(katalog));
}

// The class with Q_OBJECT is defined in this .cpp, so the generated moc code has to be included
// here, after it.
QTEST_MAIN(TestKatalog)
#include "tst_katalog.moc"
