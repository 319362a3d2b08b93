// The settings dialog: its colour lists, sample, drawing of the entries, and
// the settings commands of the frame and the document window.
#include "testhilfe.h"

#include "basis/fensterliste.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "settings/einstellungen.h"
#include "settings/einstellungsdatei.h"
#include "settings/farben.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QByteArray Kopf = "Tamberlinox - Programmeinstellungen\r\n====================================\r\n\r\n";

QByteArray datei(const QByteArray &hintergrund, const QByteArray &schrift)
{
    return Kopf + "Hintergrundfarbe=" + hintergrund + "\r\nSchriftfarbefarbe=" + schrift + "\r\n";
}

// Runs aktion on the settings dialog once its modal loop has started.
// gezeigt reports whether the dialog was visible at that moment.
void imDialog(std::function<void(TEinstellungen *)> aktion, bool *gezeigt = nullptr)
{
    QTimer::singleShot(0, [aktion, gezeigt] {
        TEinstellungen *dialog = fenster().Einstellungen;
        if (gezeigt)
            *gezeigt = dialog->isVisible();
        aktion(dialog);
    });
}

void waehle(TEinstellungen *dialog, const QString &hintergrund, const QString &schrift)
{
    dialog->ComboBox1->setCurrentIndex(dialog->ComboBox1->findText(hintergrund));
    dialog->ComboBox2->setCurrentIndex(dialog->ComboBox2->findText(schrift));
}

} // namespace

class TestEinstellungsdialog : public QObject
{
    Q_OBJECT

private slots:
    void farbtabelle();
    void listenUndBeispiel();
    void eintragZeichnen_data();
    void eintragZeichnen();
    void okAusDokumentfenster();
    void abbruchAendertNichts();
    void okAusDemRahmen();
    void okOhneAuswahlSchreibtVorgaben();
    void schreibfehler_data();
    void schreibfehler();
    void hilfe_data();
    void hilfe();
};

void TestEinstellungsdialog::farbtabelle()
{
    const QStringList namen = {"Schwarz", "Maroon", "Grün",  "Olive", "Marineblau", "Purpur",
                               "Teal",    "Grau",   "Silber", "Rot",  "Lime",       "Gelb",
                               "Blau",    "Fuchsia", "Aqua", "Weiss"};
    const QList<QRgb> werte = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
                               0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < Farbanzahl; ++i) {
        QCOMPARE(Farbnamen[i], namen[i]);
        QCOMPARE(Farbwerte[i].rgb() & 0xFFFFFF, werte[i]);
    }
}

void TestEinstellungsdialog::listenUndBeispiel()
{
    TEinstellungen dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Einstellungen"));
    for (QComboBox *liste : {static_cast<QComboBox *>(dialog.ComboBox1), static_cast<QComboBox *>(dialog.ComboBox2)}) {
        QCOMPARE(liste->count(), Farbanzahl);
        for (int i = 0; i < Farbanzahl; ++i)
            QCOMPARE(liste->itemText(i), Farbnamen[i]);
        QCOMPARE(liste->currentIndex(), -1);
        QVERIFY(!liste->isEditable());
    }

    // A choice shows in the sample at once.
    dialog.ComboBox2->setCurrentIndex(farbIndex(QStringLiteral("Rot")));
    QCOMPARE(dialog.beispielSchriftfarbe(), QColor(255, 0, 0));
    dialog.ComboBox1->setCurrentIndex(farbIndex(QStringLiteral("Gelb")));
    QCOMPARE(dialog.beispielHintergrund(), QColor(255, 255, 0));
    QCOMPARE(dialog.beispielSchriftfarbe(), QColor(255, 0, 0));
}

void TestEinstellungsdialog::eintragZeichnen_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("markiert");
    QTest::addColumn<int>("links");

    // Left edge 0: an entry of the opened list; 4: the field of the closed
    // box, which starts further right.
    QTest::newRow("Blau in der Liste") << 12 << false << 0;
    QTest::newRow("Rot markiert") << 9 << true << 0;
    QTest::newRow("Schwarz im Feld") << 0 << false << 4;
    QTest::newRow("Weiss markiert im Feld") << 15 << true << 4;
}

void TestEinstellungsdialog::eintragZeichnen()
{
    QFETCH(int, index);
    QFETCH(bool, markiert);
    QFETCH(int, links);

    TEinstellungen dialog;
    const int oben = 16; // the second entry of a list
    QImage bild(145, 48, QImage::Format_RGB32);
    bild.fill(Qt::magenta);
    {
        QPainter maler(&bild);
        dialog.ComboBox1DrawItem(&maler, index, QRect(links, oben, 145 - links, FarbListe::Eintragshoehe), markiert);
    }
    const QColor grund = dialog.ComboBox1->palette().color(markiert ? QPalette::Highlight : QPalette::Base);
    const QColor schwarz(Qt::black);
    auto pixel = [&](int x, int y) { return QColor(bild.pixel(x, y)); };

    // The whole entry is filled; nothing is drawn outside it.
    QCOMPARE(pixel(links, oben), grund);
    QCOMPARE(pixel(144, oben + 15), grund);
    QCOMPARE(pixel(links, oben - 1), QColor(Qt::magenta));
    QCOMPARE(pixel(links, oben + 16), QColor(Qt::magenta));
    // Swatch: outline from (links + 2, oben + 2) to (23, oben + 14), inside in
    // the entry's own colour, also on a highlighted entry.
    QCOMPARE(pixel(links + 2, oben + 2), schwarz);
    QCOMPARE(pixel(23, oben + 14), schwarz);
    QCOMPARE(pixel(links + 1, oben + 8), grund);
    QCOMPARE(pixel(24, oben + 8), grund);
    QCOMPARE(pixel(links + 3, oben + 3), Farbwerte[index]);
    QCOMPARE(pixel(22, oben + 13), Farbwerte[index]);
    QCOMPARE(pixel(12, oben + 15), grund);
    // The name starts at x = 30: nothing but the fill between swatch and text.
    for (int x = 24; x < 30; ++x)
        for (int y = oben; y < oben + 16; ++y)
            QCOMPARE(pixel(x, y), grund);
    bool text = false;
    for (int x = 30; x < 100 && !text; ++x)
        for (int y = oben; y < oben + 16 && !text; ++y)
            text = pixel(x, y) != grund;
    QVERIFY(text);
}

void TestEinstellungsdialog::okAusDokumentfenster()
{
    Testumgebung umgebung;
    THauptfenster *erstes = umgebung.neu();
    THauptfenster *zweites = umgebung.neu();
    QVERIFY(erstes && zweites);

    bool gezeigt = false;
    imDialog([](TEinstellungen *dialog) {
        waehle(dialog, QStringLiteral("Schwarz"), QStringLiteral("Weiss"));
        dialog->BitBtn1->click();
    }, &gezeigt);
    zweites->Einstellungen1Click();
    QVERIFY(gezeigt);

    QCOMPARE(Testumgebung::lesen(einstellungsPfad()), datei("Schwarz", "Weiss"));
    QCOMPARE(zweites->hintergrund, QColor(Qt::black));
    QCOMPARE(zweites->schriftfarbe, QColor(Qt::white));
    QCOMPARE(zweites->StringGrid1->hintergrund(), QColor(Qt::black));
    QCOMPARE(zweites->StringGrid2->schriftfarbe(), QColor(Qt::white));
    QCOMPARE(zweites->StringGrid2->viewport()->palette().color(QPalette::Base), QColor(Qt::black));
    // The other window keeps its colours until its own next read.
    QCOMPARE(erstes->hintergrund, QColor(Qt::white));
    QCOMPARE(erstes->schriftfarbe, QColor(Qt::black));
    QCOMPARE(erstes->StringGrid1->hintergrund(), QColor(Qt::white));
    QCOMPARE(erstes->StringGrid2->viewport()->palette().color(QPalette::Base), QColor(Qt::white));
    QVERIFY(umgebung.skript().protokoll.isEmpty());
}

void TestEinstellungsdialog::abbruchAendertNichts()
{
    Testumgebung umgebung;
    THauptfenster *dokument = umgebung.neu();
    QVERIFY(dokument);
    const QByteArray vorher = Testumgebung::lesen(einstellungsPfad());

    imDialog([](TEinstellungen *dialog) {
        waehle(dialog, QStringLiteral("Blau"), QStringLiteral("Gelb"));
        dialog->BitBtn2->click();
    });
    dokument->Einstellungen1Click();

    QCOMPARE(Testumgebung::lesen(einstellungsPfad()), vorher);
    QCOMPARE(dokument->hintergrund, QColor(Qt::white));
    QCOMPARE(dokument->StringGrid2->schriftfarbe(), QColor(Qt::black));
    // The lists keep what the user chose until the next read sets them back.
    TEinstellungen *dialog = fenster().Einstellungen;
    QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("Blau"));
    QCOMPARE(dialog->beispielSchriftfarbe(), QColor(255, 255, 0));
    THauptfenster *neues = umgebung.neu();
    QVERIFY(neues);
    QCOMPARE(neues->hintergrund, QColor(Qt::white));
    QCOMPARE(dialog->ComboBox1->currentText(), QStringLiteral("Weiss"));
    QCOMPARE(dialog->ComboBox2->currentText(), QStringLiteral("Schwarz"));
}

void TestEinstellungsdialog::okAusDemRahmen()
{
    Testumgebung umgebung;
    TMDIForm1 *rahmen = fenster().MDIForm1;

    imDialog([](TEinstellungen *dialog) {
        waehle(dialog, QStringLiteral("Marineblau"), QStringLiteral("Grün"));
        dialog->BitBtn1->click();
    });
    rahmen->Einstellungen1Click();

    // Only the file changes; the "ü" is written as the single byte 0xFC.
    QCOMPARE(Testumgebung::lesen(einstellungsPfad()), datei("Marineblau", "Gr\xFCn"));
    QCOMPARE(rahmen->hintergrund, QColor(Qt::white));
    QCOMPARE(rahmen->schriftfarbe, QColor(Qt::black));

    THauptfenster *dokument = umgebung.neu();
    QVERIFY(dokument);
    QCOMPARE(dokument->hintergrund, QColor(0, 0, 128));
    QCOMPARE(dokument->schriftfarbe, QColor(0, 128, 0));
}

void TestEinstellungsdialog::okOhneAuswahlSchreibtVorgaben()
{
    Testumgebung umgebung(false);
    TEinstellungen dialog;
    dialog.ComboBox2->setCurrentIndex(farbIndex(QStringLiteral("Rot")));
    dialog.BitBtn1Click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(Testumgebung::lesen(einstellungsPfad()), datei("Weiss", "Rot"));
}

void TestEinstellungsdialog::schreibfehler_data()
{
    QTest::addColumn<bool>("alsOrdner");
    QTest::addColumn<int>("fehlerzahl");
    QTest::addColumn<QString>("listeDanach");

    // The file cannot be replaced: OK still closes the dialog and the
    // document window reads what is there. A folder in the file's place
    // cannot be read either, so that read stops as well and the lists keep
    // the choice; a write-protected file stays readable.
    QTest::newRow("Ordner an Stelle der Datei") << true << 2 << "Schwarz";
    QTest::newRow("Datei schreibgeschuetzt") << false << 1 << "Weiss";
}

void TestEinstellungsdialog::schreibfehler()
{
    QFETCH(bool, alsOrdner);
    QFETCH(int, fehlerzahl);
    QFETCH(QString, listeDanach);

    Testumgebung umgebung;
    THauptfenster *dokument = umgebung.neu();
    QVERIFY(dokument);
    const QString pfad = einstellungsPfad();
    const QByteArray vorher = Testumgebung::lesen(pfad);
    if (alsOrdner) {
        QVERIFY(QFile::remove(pfad));
        QVERIFY(QDir(umgebung.ordner()).mkdir(QStringLiteral("Tamberlinox.ini")));
    } else if (!schuetzen(pfad, true)) {
        QSKIP("cannot write-protect here");
    }

    bool gezeigt = false;
    imDialog([](TEinstellungen *dialog) {
        waehle(dialog, QStringLiteral("Schwarz"), QStringLiteral("Weiss"));
        dialog->BitBtn1->click();
    }, &gezeigt);
    dokument->Einstellungen1Click();
    if (!alsOrdner)
        schuetzen(pfad, false);
    QVERIFY(gezeigt);

    TEinstellungen *dialog = fenster().Einstellungen;
    QCOMPARE(dialog->result(), int(QDialog::Accepted));

    const QStringList fehler = umgebung.skript().texte(QStringLiteral("anwendungsfehler"));
    QCOMPARE(fehler.size(), fehlerzahl);
    QVERIFY2(fehler.first().contains(QStringLiteral("kann nicht erstellt werden")), qPrintable(fehler.first()));
    QVERIFY2(fehler.first().contains(pfad), qPrintable(fehler.first()));
    if (!alsOrdner)
        QCOMPARE(Testumgebung::lesen(pfad), vorher);
    // No stray temporary file is left beside the program.
    QCOMPARE(QDir(umgebung.ordner()).entryList(QDir::Files), alsOrdner ? QStringList() : QStringList{"Tamberlinox.ini"});
    QCOMPARE(dokument->hintergrund, QColor(Qt::white));
    QCOMPARE(dokument->schriftfarbe, QColor(Qt::black));
    QCOMPARE(dialog->ComboBox1->currentText(), listeDanach);
}

void TestEinstellungsdialog::hilfe_data()
{
    QTest::addColumn<bool>("taste");
    QTest::newRow("Knopf Hilfe") << false;
    QTest::newRow("F1") << true;
}

void TestEinstellungsdialog::hilfe()
{
    QFETCH(bool, taste);

    Testumgebung umgebung;
    QString knopf;
    // No test macros in here: a failure must not leave the dialog open.
    imDialog([taste, &knopf](TEinstellungen *dialog) {
        knopf = dialog->BitBtn3->text();
        if (taste) {
            // Shortcuts reach only the active window.
            dialog->activateWindow();
            (void)QTest::qWaitForWindowActive(dialog);
            dialog->ComboBox1->setFocus();
            QTest::keyClick(dialog->ComboBox1, Qt::Key_F1);
        } else {
            dialog->BitBtn3->click();
        }
        dialog->reject();
    });
    fenster().MDIForm1->Einstellungen1Click();
    QCOMPARE(knopf, QStringLiteral("&Hilfe"));
    QCOMPARE(umgebung.skript().texte(QStringLiteral("hilfe")), QStringList{QStringLiteral("Einstellungen")});
    // Help leaves the dialog open; it closed only through Abbruch.
    QCOMPARE(fenster().Einstellungen->result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestEinstellungsdialog)
#include "tst_einstellungsdialog.moc"
