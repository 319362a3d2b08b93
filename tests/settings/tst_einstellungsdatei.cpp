// The settings file and both settings readers: what a file holds decides the
// colours of the settings dialog, the frame and a document window.
#include "identitaet.h"
#include "testhilfe.h"

#include "basis/sonderdatei.h"

#include "basis/programmordner.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"
#include "settings/einstellungen.h"
#include "settings/einstellungsdatei.h"
#include "settings/farben.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Kopf = "Tamberlinox - Programmeinstellungen\r\n====================================\r\n\r\n";
// Must stay below Kopf: both are built at program start, in the order they are defined in this
// file. The doubled "Schriftfarbefarbe" is the key as the program writes it, and the files are
// compared byte for byte.
const QByteArray Vorgabedatei = Kopf + "Hintergrundfarbe=Weiss\r\nSchriftfarbefarbe=Schwarz\r\n";

// A name missing from the table gives an invalid QColor, which equals no valid colour, so a
// mistyped expectation fails the comparison.
QColor farbe(const QString &name)
{
    const int i = farbIndex(name);
    return i < 0 ? QColor() : Farbwerte[i];
}

// The colour the grid's viewport fills itself with, which shows where no cell is drawn. It is
// looked up through the viewport's own background role because the two grids are expected to
// differ here.
QColor gitterGrund(StringGrid *gitter)
{
    return gitter->viewport()->palette().color(gitter->viewport()->backgroundRole());
}

// Selections a reader must keep when it finds a name that is not in the
// table; chosen so that they differ from both defaults.
void vorauswahl(TEinstellungen *dialog)
{
    dialog->ComboBox1->setCurrentIndex(farbIndex(QStringLiteral("Gelb")));
    dialog->ComboBox2->setCurrentIndex(farbIndex(QStringLiteral("Marineblau")));
}

} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once per row.
// Tests that pass false to Testumgebung start without the program's windows; those that need them
// call FensterAnlegen() and finish with FensterFreigeben().
class TestEinstellungsdatei : public QObject
{
    Q_OBJECT

private slots:
    void dokumentLiestDatei_data();
    void dokumentLiestDatei();
    void vorgabedateiWirdAngelegt();
    void rahmenLiestBeimStart_data();
    void rahmenLiestBeimStart();
    void lesefehlerAendertNichts_data();
    void lesefehlerAendertNichts();
    void verweisAufFehlendeDatei();
    void schreibenBehaeltDatei_data();
    void schreibenBehaeltDatei();
    void schreibenKeineDatei();
    void startMitFifo();
};

// The rows fix three outcomes for each setting. A key not found in the first five lines, or one
// without a value, gives the default; a name in the table gives its colour; any other name keeps
// the dialog's selection. The two settings are decided independently of each other.
void TestEinstellungsdatei::dokumentLiestDatei_data()
{
    QTest::addColumn<QByteArray>("inhalt"); // null: no file
    QTest::addColumn<QString>("hintergrund");
    QTest::addColumn<QString>("schrift");

    // Before each read the dialog holds "Gelb" and "Marineblau": a name that
    // is not in the table keeps them.
    QTest::newRow("keine Datei") << QByteArray() << "Weiss" << "Schwarz";
    // QByteArray("") is empty but not null, so this row does write a file, one of zero bytes.
    // Unlike the missing file above, it must still be empty after the read.
    QTest::newRow("leere Datei") << QByteArray("") << "Weiss" << "Schwarz";
    QTest::newRow("Blau") << Kopf + "Hintergrundfarbe=Blau\r\nSchriftfarbefarbe=Schwarz\r\n"
                          << "Blau" << "Schwarz";
    // "Schriftfarbe" alone is enough as a key; it is also the beginning of the doubled word, so
    // both spellings are found.
    QTest::newRow("Schluessel ohne Doppelwort") << Kopf + "Hintergrundfarbe=Weiss\r\nSchriftfarbe=Rot\r\n"
                                                << "Weiss" << "Rot";
    // The key is recognised in spite of the space, but the value is not trimmed: " Blau" is not in
    // the table, so "Gelb" stays. Compare the next row, where the key itself is not recognised and
    // the default applies.
    QTest::newRow("Leerzeichen um =") << Kopf + "Hintergrundfarbe = Blau\r\nSchriftfarbefarbe=Rot\r\n"
                                      << "Gelb" << "Rot";
    QTest::newRow("Schluessel klein") << Kopf + "hintergrundfarbe=Blau\r\nSchriftfarbefarbe=Rot\r\n"
                                      << "Weiss" << "Rot";
    // The value is not cut at the second sign: neither "Rot" nor "Blau" comes out, so the
    // selection stays.
    QTest::newRow("zweites =") << Kopf + "Hintergrundfarbe=Rot=Blau\r\nSchriftfarbefarbe=Schwarz\r\n"
                               << "Gelb" << "Schwarz";
    QTest::newRow("Name in anderer Schreibung") << Kopf + "Hintergrundfarbe=blau\r\nSchriftfarbefarbe=ROT\r\n"
                                                << "Gelb" << "Marineblau";
    QTest::newRow("Zeilen vertauscht") << Kopf + "Schriftfarbefarbe=Rot\r\nHintergrundfarbe=Blau\r\n"
                                       << "Blau" << "Rot";
    QTest::newRow("Schluessel in Zeile 1 und 2")
        << QByteArray("Schriftfarbefarbe=Aqua\r\nHintergrundfarbe=Olive\r\n\r\n\r\n\r\n") << "Olive" << "Aqua";
    QTest::newRow("doppelter Schluessel")
        << QByteArray("Hintergrundfarbe=Rot\r\n\r\n\r\nHintergrundfarbe=Blau\r\nSchriftfarbefarbe=Gelb\r\n")
        << "Rot" << "Gelb";
    QTest::newRow("erste Fundzeile ohne =")
        << QByteArray("Schriftfarbe folgt unten\r\n\r\n\r\nHintergrundfarbe=Blau\r\nSchriftfarbefarbe=Rot\r\n")
        << "Blau" << "Schwarz";
    QTest::newRow("leerer Wert") << Kopf + "Hintergrundfarbe=\r\nSchriftfarbefarbe=\r\n" << "Weiss" << "Schwarz";
    QTest::newRow("Schluessel in Zeile 6") << Kopf + "\r\n\r\nHintergrundfarbe=Blau\r\nSchriftfarbefarbe=Rot\r\n"
                                           << "Weiss" << "Schwarz";
    // The file holds one byte per character, here FC for "ü", not UTF-8. The escape ends before
    // the "n" because that is no hex digit; a letter from a to f there would be drawn into it.
    QTest::newRow("Gruen als Byte FC") << Kopf + "Hintergrundfarbe=Gr\xFCn\r\nSchriftfarbefarbe=Gr\xFCn\r\n"
                                       << "Grün" << "Grün";
    QTest::newRow("nur LF") << QByteArray("Hintergrundfarbe=Blau\nSchriftfarbefarbe=Rot\n") << "Blau" << "Rot";
    QTest::newRow("ohne letztes Zeilenende") << Kopf + "Hintergrundfarbe=Blau\r\nSchriftfarbefarbe=Rot"
                                             << "Blau" << "Rot";
    // A file with fewer than five line ends is read to its end, here 32 MiB
    // in one line. Reading must look at each byte once: counting the line
    // ends again from the start after every piece took minutes for this.
    QByteArray lang(32 << 20, 'x');
    // Three different line ends follow the long line: CR LF, a lone CR and a lone LF. The font
    // colour is found only if the lone CR also ends a line.
    lang += "\r\nHintergrundfarbe=Blau\rSchriftfarbefarbe=Rot\n";
    QTest::newRow("32 MiB in einer Zeile") << lang << "Blau" << "Rot";
}

// Opening a document window is what triggers the read. The result must then agree in the dialog,
// its sample, the window and both grids, also where an unknown name kept the earlier selection.
void TestEinstellungsdatei::dokumentLiestDatei()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, hintergrund);
    QFETCH(QString, schrift);

    Testumgebung umgebung;
    TEinstellungen *dialog = fenster().Einstellungen;
    // Has to follow the construction of the environment, whose frame reads the settings when shown
    // and would overwrite these selections.
    vorauswahl(dialog);
    // The frame has already created the default file; without removing it the row "keine Datei"
    // would read that one.
    QFile::remove(einstellungsPfad());
    if (!inhalt.isNull())
        umgebung.datei(QStringLiteral("Tamberlinox.ini"), inhalt);

    THauptfenster *dokument = umgebung.neu();
    QVERIFY(dokument);
    QVERIFY(umgebung.skript().texte(QStringLiteral("anwendungsfehler")).isEmpty());

    QCOMPARE(dialog->ComboBox1->currentText(), hintergrund);
    QCOMPARE(dialog->ComboBox2->currentText(), schrift);
    QCOMPARE(dokument->hintergrund, farbe(hintergrund));
    QCOMPARE(dokument->schriftfarbe, farbe(schrift));
    QCOMPARE(dialog->beispielHintergrund(), farbe(hintergrund));
    QCOMPARE(dialog->beispielSchriftfarbe(), farbe(schrift));
    for (StringGrid *gitter : {dokument->StringGrid1, dokument->StringGrid2}) {
        QCOMPARE(gitter->hintergrund(), farbe(hintergrund));
        QCOMPARE(gitter->schriftfarbe(), farbe(schrift));
    }
    // Outside the cells: the hex grid in the button face, the ASCII grid in
    // the background colour.
    QCOMPARE(gitterGrund(dokument->StringGrid1), dokument->StringGrid1->palette().color(QPalette::Button));
    QCOMPARE(gitterGrund(dokument->StringGrid2), farbe(hintergrund));

    // Reading never rewrites a file that exists.
    QCOMPARE(Testumgebung::lesen(einstellungsPfad()), inhalt.isNull() ? Vorgabedatei : inhalt);
}

// The file is created in two situations: at the first showing of the frame and at a later read
// after it has vanished. Neither may report anything.
void TestEinstellungsdatei::vorgabedateiWirdAngelegt()
{
    Testumgebung umgebung;
    // The frame's first showing already created it.
    QCOMPARE(Testumgebung::lesen(einstellungsPfad()), Vorgabedatei);

    QFile::remove(einstellungsPfad());
    fenster().MDIForm1->EinstellungenLesen();
    QCOMPARE(Testumgebung::lesen(einstellungsPfad()), Vorgabedatei);
    QCOMPARE(fenster().MDIForm1->hintergrund, QColor(Qt::white));
    QCOMPARE(fenster().MDIForm1->schriftfarbe, QColor(Qt::black));
    QVERIFY(umgebung.skript().protokoll.isEmpty());
}

void TestEinstellungsdatei::rahmenLiestBeimStart_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("hintergrund");
    QTest::addColumn<QString>("schrift");

    QTest::newRow("bekannte Namen") << Kopf + "Hintergrundfarbe=Teal\r\nSchriftfarbefarbe=Gelb\r\n"
                                    << "Teal" << "Gelb";
    // Nothing is selected yet at start-up: an unknown name falls back to the
    // setting's default.
    QTest::newRow("unbekannte Namen") << Kopf + "Hintergrundfarbe=Lila\r\nSchriftfarbefarbe=schwarz\r\n"
                                      << "Weiss" << "Schwarz";
    // Each setting falls back alone: "Hellblau" is not in the table and gives "Weiss", while "Rot"
    // is still applied.
    QTest::newRow("ein Name unbekannt") << Kopf + "Hintergrundfarbe=Hellblau\r\nSchriftfarbefarbe=Rot\r\n"
                                        << "Weiss" << "Rot";
}

// Covers the one moment when the dialog has no selection to keep. The file must be in place before
// show(), since that is when the frame reads it.
void TestEinstellungsdatei::rahmenLiestBeimStart()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, hintergrund);
    QFETCH(QString, schrift);

    Testumgebung umgebung(false);
    umgebung.datei(QStringLiteral("Tamberlinox.ini"), inhalt);
    FensterAnlegen();
    TEinstellungen *dialog = fenster().Einstellungen;
    // Creating the windows reads nothing yet; index -1 is the empty selection that makes an
    // unknown name end in the default.
    QCOMPARE(dialog->ComboBox1->currentIndex(), -1);
    QCOMPARE(dialog->ComboBox2->currentIndex(), -1);

    fenster().MDIForm1->show();
    QCOMPARE(dialog->ComboBox1->currentText(), hintergrund);
    QCOMPARE(dialog->ComboBox2->currentText(), schrift);
    QCOMPARE(fenster().MDIForm1->hintergrund, farbe(hintergrund));
    QCOMPARE(fenster().MDIForm1->schriftfarbe, farbe(schrift));
    QCOMPARE(dialog->beispielHintergrund(), farbe(hintergrund));
    QCOMPARE(dialog->beispielSchriftfarbe(), farbe(schrift));
    QCOMPARE(Testumgebung::lesen(einstellungsPfad()), inhalt);
    FensterFreigeben();
}

// "fall" selects the obstacle the test sets up, "meldung" is the part of the error text it must
// cause. Where nothing exists at the path, the reader tries to create the default file, so the
// text says "erstellt"; where something exists but cannot be read, it says "geöffnet".
void TestEinstellungsdatei::lesefehlerAendertNichts_data()
{
    QTest::addColumn<QString>("fall");
    QTest::addColumn<QString>("meldung");

    QTest::newRow("Programmordner fehlt") << "ordnerFehlt" << "kann nicht erstellt werden";
    QTest::newRow("Pfad ist ein Ordner") << "pfadIstOrdner" << "kann nicht geöffnet werden. Der Pfad ist ein Ordner";
    QTest::newRow("Pfad ist eine FIFO") << "pfadIstFifo"
                                        << "kann nicht geöffnet werden. Der Pfad ist eine benannte Pipe (FIFO)";
    QTest::newRow("Pfad ist ein Socket") << "pfadIstSocket"
                                         << "kann nicht geöffnet werden. Der Pfad ist ein Socket, keine Datei.";
    QTest::newRow("Verweisschleife")
        << "verweisschleife" << "kann nicht geöffnet werden. Die symbolischen Verknüpfungen des Pfades bilden eine Schleife.";
    QTest::newRow("Ordner schreibgeschuetzt") << "ordnerSchreibgeschuetzt" << "kann nicht erstellt werden";
    QTest::newRow("Datei nicht lesbar") << "dateiNichtLesbar" << "kann nicht geöffnet werden. Zugriff verweigert.";
}

// The document window is opened while the file is still intact, so it holds white and black. Then
// the obstacle is set up, both readers run, and everything must be as before.
void TestEinstellungsdatei::lesefehlerAendertNichts()
{
    QFETCH(QString, fall);
    QFETCH(QString, meldung);

    Testumgebung umgebung;
    THauptfenster *dokument = umgebung.neu();
    QVERIFY(dokument);
    TEinstellungen *dialog = fenster().Einstellungen;
    vorauswahl(dialog);
    const QColor beispiel = dialog->beispielHintergrund();

    const QString pfad = einstellungsPfad();
    QString erwarteterPfad = pfad;
    if (fall == QLatin1String("ordnerFehlt")) {
        setzeProgrammOrdner(umgebung.pfad(QStringLiteral("fehlt")));
        // The path is derived from the program folder, so it has to be asked for again after the
        // change. pfad still names the old, intact file.
        erwarteterPfad = einstellungsPfad();
    } else if (fall == QLatin1String("pfadIstOrdner")) {
        QFile::remove(pfad);
        QVERIFY(QDir(umgebung.ordner()).mkdir(QStringLiteral("Tamberlinox.ini")));
    } else if (fall == QLatin1String("pfadIstFifo")) {
        QFile::remove(pfad);
        QVERIFY(sonderdateiAnlegen(pfad, QStringLiteral("fifo")));
    } else if (fall == QLatin1String("pfadIstSocket")) {
        QFile::remove(pfad);
        QVERIFY(sonderdateiAnlegen(pfad, QStringLiteral("socket")));
    } else if (fall == QLatin1String("verweisschleife")) {
        QFile::remove(pfad);
        // A link that points to itself: following it never arrives at a file.
        QVERIFY(QFile::link(pfad, pfad));
    } else if (fall == QLatin1String("ordnerSchreibgeschuetzt")) {
        QFile::remove(pfad);
        // Without write permission on the folder no entry can be created in it. The file was
        // removed first, because an existing one could still be read.
        QFile::setPermissions(umgebung.ordner(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else {
        QFile::setPermissions(pfad, QFileDevice::Permissions());
    }
    // Only an unprivileged user is refused by the permissions.
    const bool rechteWirken = ::geteuid() != 0;

    {
        // Opening a FIFO for reading normally waits until a writer appears. The watch lets such a
        // wait show up as a failed check.
        Fifowache wache(pfad);
        dokument->EinstellungenLesen();
        fenster().MDIForm1->EinstellungenLesen();
        QVERIFY2(!wache.ausgeloest(), "reading the settings blocked on the FIFO");
    }

    // Permissions come back before the skip and the comparisons below, each of which can leave the
    // function. Otherwise the folder would stay write-protected and its entries could not be
    // removed. Where pfad leads to nothing, the second call simply has no effect.
    QFile::setPermissions(umgebung.ordner(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!rechteWirken && (fall == QLatin1String("ordnerSchreibgeschuetzt") || fall == QLatin1String("dateiNichtLesbar")))
        QSKIP("running as root: file permissions do not stop the program");

    const QStringList fehler = umgebung.skript().texte(QStringLiteral("anwendungsfehler"));
    // One message from the document window's reader and one from the frame's.
    QCOMPARE(fehler.size(), 2);
    // The path in quotes, a German reason, a full stop: read and write
    // errors alike.
    for (const QString &text : fehler) {
        QVERIFY2(text.contains(meldung), qPrintable(text));
        QVERIFY2(text.startsWith("Datei \"" + erwarteterPfad + "\" kann nicht "), qPrintable(text));
        QVERIFY2(text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1String("..")), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1String("Systemfehler")), qPrintable(text));
    }
    // Nothing was applied: the dialog, its sample, the document window and
    // the frame keep what they had.
    QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("Gelb"));
    // A failed read differs from a missing key: it does not even set the defaults, so the
    // preselected names remain.
    QCOMPARE(dialog->ComboBox2->currentText(), QStringLiteral("Marineblau"));
    QCOMPARE(dialog->beispielHintergrund(), beispiel);
    QCOMPARE(dokument->hintergrund, QColor(Qt::white));
    QCOMPARE(dokument->schriftfarbe, QColor(Qt::black));
    QCOMPARE(dokument->StringGrid2->hintergrund(), QColor(Qt::white));
    QCOMPARE(fenster().MDIForm1->hintergrund, QColor(Qt::white));
    // A failed read must not leave a regular file behind. Only the unreadable file is one itself
    // and is therefore exempt.
    if (fall != QLatin1String("dateiNichtLesbar"))
        QVERIFY(!QFileInfo(erwarteterPfad).isFile());
}

void TestEinstellungsdatei::verweisAufFehlendeDatei()
{
    // A link to a settings file that does not exist yet is a missing file:
    // the default file is created where the link leads, and the link stays.
    Testumgebung umgebung;
    const QString pfad = einstellungsPfad();
    const QString ziel = umgebung.pfad(QStringLiteral("woanders.ini"));
    QFile::remove(pfad);
    // The link is created at pfad and points to ziel, which does not exist yet.
    QVERIFY(QFile::link(ziel, pfad));
    fenster().MDIForm1->EinstellungenLesen();
    QCOMPARE(umgebung.skript().texte(QStringLiteral("anwendungsfehler")), QStringList());
    // Putting a new file in place of the path would replace the link; it has to be written through
    // it.
    QVERIFY(QFileInfo(pfad).isSymLink());
    QCOMPARE(Testumgebung::lesen(ziel), Vorgabedatei);
    // The second read finds the file through the link and has nothing to report.
    fenster().MDIForm1->EinstellungenLesen();
    QVERIFY(umgebung.skript().protokoll.isEmpty());
}

void TestEinstellungsdatei::schreibenBehaeltDatei_data()
{
    // Supplies the columns "fall" and "anOrt" that the test fetches.
    identitaetsfaelle();
}

void TestEinstellungsdatei::schreibenBehaeltDatei()
{
    // The settings file stays the same file when it is written: in place
    // where the program's folder is write-protected or the file has a
    // second name, with its owner kept.
    QFETCH(QString, fall);
    QFETCH(bool, anOrt);
    Testumgebung umgebung(false);
    const QString pfad = umgebung.datei(QStringLiteral("Tamberlinox.ini"), Vorgabedatei);
    // The order matters: the probe prepares the case, write-protects, and after the write lifts
    // the protection again before any comparison can end the test. pruefen() comes last, with the
    // exact bytes expected.
    Identitaetsprobe probe(fall, pfad);
    if (!probe.vorbereiten())
        QSKIP(probe.grund());
    if (!probe.schuetzen())
        QSKIP("cannot write-protect here");
    const Einstellungsergebnis geschrieben = EinstellungenSchreiben(QStringLiteral("Blau"), QStringLiteral("Gelb"));
    probe.freigeben();

    // Compared before ok, so that a failure prints the message and not just a false.
    QCOMPARE(geschrieben.meldung, QString());
    QVERIFY(geschrieben.ok);
    probe.pruefen(anOrt, Kopf + "Hintergrundfarbe=Blau\r\nSchriftfarbefarbe=Gelb\r\n");
}

void TestEinstellungsdatei::schreibenKeineDatei()
{
    // A FIFO in the settings file's place is refused without blocking and
    // stays a FIFO.
    Testumgebung umgebung(false);
    const QString pfad = einstellungsPfad();
    QVERIFY(sonderdateiAnlegen(pfad, QStringLiteral("fifo")));
    // Declared outside the block because it is examined after the watch has ended.
    Einstellungsergebnis geschrieben;
    {
        Fifowache wache(pfad);
        geschrieben = EinstellungenSchreiben(QStringLiteral("Blau"), QStringLiteral("Gelb"));
        QVERIFY2(!wache.ausgeloest(), "writing the settings blocked on the FIFO");
    }
    QVERIFY(!geschrieben.ok);
    // Writing says "erstellt" where reading the same FIFO says "geöffnet". The message is returned
    // to the caller; the empty log below shows that nothing was displayed.
    QCOMPARE(geschrieben.meldung,
             "Datei \"" + pfad + "\" kann nicht erstellt werden. Der Pfad ist eine benannte Pipe (FIFO), keine Datei.");
    QVERIFY(umgebung.skript().protokoll.isEmpty());
    QCOMPARE(eintragsart(pfad), QStringLiteral("fifo"));
}

void TestEinstellungsdatei::startMitFifo()
{
    // A FIFO as the settings file: the program starts, says which file it
    // cannot read, and goes on with the default colours.
    Testumgebung umgebung(false);
    const QString pfad = einstellungsPfad();
    QFile::remove(pfad);
    QVERIFY(sonderdateiAnlegen(pfad, QStringLiteral("fifo")));
    {
        Fifowache wache(pfad);
        FensterAnlegen();
        fenster().MDIForm1->show();
        QVERIFY2(!wache.ausgeloest(), "the start blocked on the FIFO");
    }
    // Exactly one message, as no document window is open and only the frame has read the settings.
    QCOMPARE(umgebung.skript().texte(QStringLiteral("anwendungsfehler")),
             QStringList{QStringLiteral("Datei \"%1\" kann nicht geöffnet werden. Der Pfad ist eine benannte Pipe (FIFO), "
                                        "keine Datei.")
                             .arg(pfad)});
    // With no earlier colours to keep at start-up, the failed read leaves white and black.
    QCOMPARE(fenster().MDIForm1->hintergrund, QColor(Qt::white));
    QCOMPARE(fenster().MDIForm1->schriftfarbe, QColor(Qt::black));
    QCOMPARE(eintragsart(pfad), QStringLiteral("fifo"));
    FensterFreigeben();
}

// Supplies main() with the application object the windows need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEinstellungsdatei)
#include "tst_einstellungsdatei.moc"
