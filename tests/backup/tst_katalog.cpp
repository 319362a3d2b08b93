#include "testhilfe.h"

#include "backup/katalog.h"
#include "basis/iofehler.h"
#include "dateigrenze.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>

Q_DECLARE_METATYPE(Katalogkodierung)

class TestKatalog : public QObject
{
    Q_OBJECT
private slots:
    void lesenUndSchreiben_data();
    void lesenUndSchreiben();
    void rundreise_data();
    void rundreise();
    void lesefehler_data();
    void lesefehler();
    void schreibfehler_data();
    void schreibfehler();
};

void TestKatalog::lesenUndSchreiben_data()
{
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<Katalogkodierung>("kodierung");
    QTest::addColumn<QByteArray>("geschrieben");

    const auto A = Katalogkodierung::Ansi;
    const QByteArray utf8Bom("\xEF\xBB\xBF");

    QTest::newRow("leere Datei") << QByteArray() << QStringList() << A << QByteArray();
    QTest::newRow("CR LF") << QByteArray("a.bak\t        \tC:\\a\r\nb\r\n") << QStringList{"a.bak\t        \tC:\\a", "b"}
                           << A << QByteArray("a.bak\t        \tC:\\a\r\nb\r\n");
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"} << A << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR, letzte Zeile ohne Ende") << QByteArray("a\rb") << QStringList{"a", "b"} << A
                                                << QByteArray("a\r\nb\r\n");
    QTest::newRow("gemischt, Leerzeilen innen") << QByteArray("a\r\n\n\rb\n\rc") << QStringList{"a", "", "", "b", "", "c"}
                                                << A << QByteArray("a\r\n\r\n\r\nb\r\n\r\nc\r\n");
    QTest::newRow("nur ein Zeilenende") << QByteArray("\r\n") << QStringList{""} << A << QByteArray("\r\n");
    QTest::newRow("Ende am ersten NUL") << QByteArray("a\r\nb\0c\r\nd", 10) << QStringList{"a", "b"} << A
                                        << QByteArray("a\r\nb\r\n");
    QTest::newRow("ANSI-Zeichen") << QByteArray("\xE4\x80\x81\xFF\r\n") << QStringList{QStringLiteral("ä€\u0081ÿ")} << A
                                  << QByteArray("\xE4\x80\x81\xFF\r\n");
    QTest::newRow("UTF-8, nur Marke") << utf8Bom << QStringList() << Katalogkodierung::Utf8 << utf8Bom;
    QTest::newRow("UTF-8") << utf8Bom + QStringLiteral("/home/ä€☃😀\nx").toUtf8()
                           << QStringList{QStringLiteral("/home/ä€☃😀"), "x"} << Katalogkodierung::Utf8
                           << utf8Bom + QStringLiteral("/home/ä€☃😀\r\nx\r\n").toUtf8();
    QTest::newRow("UTF-8, zweite Marke ist Text") << utf8Bom + utf8Bom + "a" << QStringList{QStringLiteral("\uFEFFa")}
                                                  << Katalogkodierung::Utf8 << utf8Bom + utf8Bom + "a\r\n";
    QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE" "a\0\n\0\x03\x26", 8) << QStringList{"a", QStringLiteral("☃")}
                               << Katalogkodierung::Utf16LE
                               << QByteArray("\xFF\xFE" "a\0\r\0\n\0\x03\x26\r\0\n\0", 14);
    QTest::newRow("UTF-16 BE, NUL") << QByteArray("\xFE\xFF\xD8\x3D\xDE\x00\0\r\0\0\0b", 12)
                                    << QStringList{QStringLiteral("😀")} << Katalogkodierung::Utf16BE
                                    << QByteArray("\xFE\xFF\xD8\x3D\xDE\x00\0\r\0\n", 10);
}

void TestKatalog::lesenUndSchreiben()
{
    QFETCH(QByteArray, datei);
    QFETCH(QStringList, zeilen);
    QFETCH(Katalogkodierung, kodierung);
    QFETCH(QByteArray, geschrieben);

    Testumgebung umgebung(false);
    umgebung.datei(QStringLiteral("BACKUP/backup.lis"), datei);

    Katalog katalog;
    QVERIFY(KatalogLesen(katalog));
    QCOMPARE(katalog.zeilen, zeilen);
    QCOMPARE(katalog.kodierung, kodierung);

    QVERIFY(KatalogSchreiben(katalog));
    QCOMPARE(Testumgebung::lesen(katalogPfad()), geschrieben);
    QVERIFY(umgebung.skript().protokoll.isEmpty());
}

void TestKatalog::rundreise_data()
{
    // Lines written in each encoding must read back as exactly these lines.
    // A Windows-1252 catalogue stays one where it can (ansiBleibt); where its
    // first bytes would read as a byte-order mark, or a character is not in
    // the code page, it is written as UTF-8 with its mark.
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<bool>("ansiBleibt");
    const QString z = QStringLiteral("\t        \t");

    QTest::newRow("keine Zeile") << QStringList() << true;
    QTest::newRow("eine Leerzeile") << QStringList{""} << true;
    QTest::newRow("Leerzeilen") << QStringList{"", "", "a", ""} << true;
    QTest::newRow("ÿþ vorn") << QStringList{"ÿþa.bak" + z + "/x/ÿþa", "b"} << false;
    QTest::newRow("þÿ vorn") << QStringList{"þÿ"} << false;
    QTest::newRow("ï»¿ vorn") << QStringList{QStringLiteral("ï»¿.bak") + z + "/ï»¿"} << false;
    QTest::newRow("ï» vorn") << QStringList{"ï»x"} << true;
    QTest::newRow("ÿ vorn, dann Zeilenende") << QStringList{"ÿ", "þ"} << true;
    QTest::newRow("ÿþ nach einer Leerzeile") << QStringList{"", "ÿþ"} << true;
    QTest::newRow("ÿþ in der zweiten Zeile") << QStringList{"a", "ÿþ", "þÿ", "ï»¿"} << true;
    QTest::newRow("alle Zeichen von 1252") << QStringList{QStringLiteral("€\u0081‚ƒ\u008D\u008F\u0090\u009DŸ ¡ÄÖÜßäöüÿ\x1A\x7F")}
                                           << true;
    QTest::newRow("Tabs und Leerzeichen") << QStringList{"\t", " a ", z, "a" + z + "b" + z + "c"} << true;
    QTest::newRow("nicht in 1252") << QStringList{"a.bak" + z + "/x/a", QStringLiteral("b.bak") + z + "/Ārger/☃/b"} << false;
    QTest::newRow("außerhalb der Grundebene") << QStringList{QStringLiteral("😀")} << false;
    QTest::newRow("Marke als Text vorn") << QStringList{QStringLiteral("\uFEFFa"), QStringLiteral("\uFEFF")} << false;
    QTest::newRow("Ersatzzeichen") << QStringList{QStringLiteral("\uFFFD?")} << false;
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
        if (kodierung != Katalogkodierung::Ansi)
            QCOMPARE(gelesen.kodierung, kodierung);
        else
            QCOMPARE(gelesen.kodierung, ansiBleibt ? Katalogkodierung::Ansi : Katalogkodierung::Utf8);
    }
}

void TestKatalog::lesefehler_data()
{
    QTest::addColumn<bool>("alsOrdner");
    QTest::addColumn<int>("fehlernummer");
    QTest::newRow("fehlt") << false << ENOENT;
    QTest::newRow("ist ein Ordner") << true << EISDIR;
}

void TestKatalog::lesefehler()
{
    QFETCH(bool, alsOrdner);
    QFETCH(int, fehlernummer);

    Testumgebung umgebung(false);
    QVERIFY(QFile::remove(katalogPfad()));
    if (alsOrdner)
        QVERIFY(QDir().mkdir(katalogPfad()));

    Katalog katalog;
    QVERIFY(!KatalogLesen(katalog));
    QCOMPARE(umgebung.skript().texte(QStringLiteral("anwendungsfehler")),
             QStringList{oeffnenFehlerText(katalogPfad(), fehlernummer)});
    if (!alsOrdner)
        QCOMPARE(umgebung.skript().protokoll.first().text,
                 QStringLiteral("Datei %1 kann nicht geöffnet werden. Das System kann die angegebene Datei nicht finden")
                     .arg(katalogPfad()));
}

void TestKatalog::schreibfehler_data()
{
    QTest::addColumn<bool>("alsOrdner");
    QTest::addColumn<int>("fehlernummer");
    QTest::newRow("ist ein Ordner") << true << EISDIR;
    QTest::newRow("Datenträger voll") << false << EFBIG;
}

void TestKatalog::schreibfehler()
{
    QFETCH(bool, alsOrdner);
    QFETCH(int, fehlernummer);

    Testumgebung umgebung(false);
    const QByteArray vorher("alt\r\n");
    Katalog katalog;
    katalog.zeilen = QStringList{"alt", "neu"};
    if (alsOrdner) {
        QVERIFY(QFile::remove(katalogPfad()));
        QVERIFY(QDir().mkdir(katalogPfad()));
        QVERIFY(!KatalogSchreiben(katalog));
    } else {
        umgebung.datei(QStringLiteral("BACKUP/backup.lis"), vorher);
        Dateigrenze grenze(vorher.size());
        QVERIFY(grenze.gesetzt());
        QVERIFY(!KatalogSchreiben(katalog));
    }
    QCOMPARE(umgebung.skript().texte(QStringLiteral("anwendungsfehler")),
             QStringList{erstellenFehlerText(katalogPfad(), fehlernummer)});
    // The earlier catalogue is untouched and no temporary file is left.
    if (!alsOrdner)
        QCOMPARE(Testumgebung::lesen(katalogPfad()), vorher);
    QCOMPARE(QDir(backupOrdner()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"backup.lis"});
}

QTEST_MAIN(TestKatalog)
#include "tst_katalog.moc"
