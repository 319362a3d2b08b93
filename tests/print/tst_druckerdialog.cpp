// The print dialog: printer list, information block, range picking, copies,
// orientation, print font with its colour, and the print command.
#include "testhilfe.h"

#include "basis/fensterliste.h"
#include "editor/hauptfenster.h"
#include "print/drucker.h"
#include "print/druckerdialog.h"
#include "print/druckvorschau.h"

#include <QAbstractButton>
#include <QAbstractListModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

TDruckerdialog *dialog()
{
    return fenster().Druckerdialog;
}

// Opens the dialog's state for a document as its showing does.
TDruckerdialog *oeffnen(THauptfenster *d)
{
    TDruckerdialog *dlg = dialog();
    dlg->dokument = Druckquelle(d, d->speicher, d->dateiname);
    dlg->FormShow();
    return dlg;
}

QStringList eintraege(QComboBox *liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t.append(liste->itemText(i));
    return t;
}

QFont schriftAus(const QString &text)
{
    QFont f;
    f.fromString(text);
    return f;
}

QStringList zeilen(QListWidget *liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t.append(liste->item(i)->text());
    return t;
}

} // namespace

class TestDruckerdialog : public QObject
{
    Q_OBJECT
private slots:
    void druckerliste_data();
    void druckerliste();
    void informationBeiHundertBytes();
    void adressbereich();
    void adresslisteAufklappen();
    void adresslisteMitMillionenZeilen();
    void kopienUndSchaetzung();
    void orientierung();
    void einstellungen();
    void druckerschrift();
    void zuGrosseSchriftBleibtImDialog();
    void druckbefehlZeigtDialog();
    void hilfe();
};

void TestDruckerdialog::druckerliste_data()
{
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<QString>("aktuell");
    QTest::newRow("no print server") << QStringList() << QString() << QStringList{"PDF-Datei"} << "PDF-Datei";
    QTest::newRow("two printers") << QStringList{"Laser", "Tinte"} << "Tinte"
                                  << QStringList{"Laser", "Tinte", "PDF-Datei"} << "Tinte";
    QTest::newRow("no default") << QStringList{"Laser"} << QString() << QStringList{"Laser", "PDF-Datei"}
                                << "PDF-Datei";
}

void TestDruckerdialog::druckerliste()
{
    QFETCH(QStringList, system);
    QFETCH(QString, standard);
    QFETCH(QStringList, liste);
    QFETCH(QString, aktuell);
    Testumgebung u(false);
    u.skript().systemDrucker = system;
    u.skript().systemStandard = standard;
    TDruckerdialog dlg;
    QCOMPARE(zeilen(dlg.ListBox1), liste);
    QVERIFY(dlg.ListBox1->selectedItems().isEmpty());
    dlg.FormShow();
    QCOMPARE(dlg.DruckerWert->text(), aktuell);
    QCOMPARE(dlg.StandardWert->text(), QStringLiteral("ja"));

    // The list taking the focus does not choose a printer.
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    dlg.ListBox1->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(drucker().name(), aktuell);

    // Another entry becomes the current printer; it is not the default.
    const int anderer = liste.indexOf(aktuell) == 0 ? liste.size() - 1 : 0;
    if (anderer == liste.indexOf(aktuell))
        return;
    dlg.ListBox1->setCurrentRow(anderer);
    QCOMPARE(drucker().name(), liste.at(anderer));
    QCOMPARE(dlg.DruckerWert->text(), liste.at(anderer));
    QCOMPARE(dlg.StandardWert->text(), QStringLiteral("nein"));
}

void TestDruckerdialog::informationBeiHundertBytes()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    TDruckerdialog *dlg = oeffnen(d);
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Drucken"));
    QCOMPARE(dlg->startadresse, 1);
    QCOMPARE(dlg->endadresse, 5);
    QCOMPARE(dlg->kopien, 1);
    QCOMPARE(dlg->DruckerWert->text(), QStringLiteral("PDF-Datei"));
    QCOMPARE(dlg->StandardWert->text(), QStringLiteral("ja"));
    QCOMPARE(dlg->AusrichtungWert->text(), QStringLiteral("Hochformat"));
    QCOMPARE(dlg->KopienWert->text(), QStringLiteral("1"));
    const QPrinter &p = drucker().qdrucker();
    QCOMPARE(dlg->HoeheWert->text(), QString::number(p.height()));
    QCOMPARE(dlg->BreiteWert->text(), QString::number(p.width()));
    QCOMPARE(p.resolution(), 600);
    QVERIFY(p.height() > 5000); // a sheet at 600 pixels per inch
    QCOMPARE(dlg->SchriftWert->text(), QStringLiteral("Arial"));
    QCOMPARE(dlg->GroesseWert->text(), QStringLiteral("10"));
    QCOMPARE(drucker().schrifthoehe(), 13);
    QCOMPARE(dlg->AttributeWert->text(), QStringLiteral("keine"));
    QCOMPARE(dlg->FarbeWert->text(), QStringLiteral("WindowText"));
    // 5 rows ("Alles" ends with the row past the data): one page.
    QCOMPARE(dlg->ProAusdruckWert->text(), QStringLiteral("1"));
    QCOMPARE(dlg->InsgesamtWert->text(), QStringLiteral("1"));
    // The range lists hold the addresses of rows 1 to 4 and stay hidden.
    QCOMPARE(eintraege(dlg->ComboBox1), QStringList({"0000x0000", "0000x0020", "0000x0040", "0000x0060"}));
    QCOMPARE(eintraege(dlg->ComboBox2), eintraege(dlg->ComboBox1));
    QCOMPARE(dlg->ComboBox1->currentIndex(), 0);
    QCOMPARE(dlg->ComboBox2->currentIndex(), 0);
    QVERIFY(dlg->ComboBox1->isHidden());
    QVERIFY(dlg->Label3->isHidden());
    QVERIFY(dlg->BitBtn3->isDefault());
}

void TestDruckerdialog::adressbereich()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("zehn.bin"), zaehlbytes(300)));
    QVERIFY(d);
    TDruckerdialog *dlg = oeffnen(d);
    QCOMPARE(dlg->endadresse, 11);

    // "Adressbereich" alone shows the lists and keeps the range.
    dlg->Druckbereich->button(1)->click();
    QVERIFY(!dlg->ComboBox1->isHidden());
    QVERIFY(!dlg->Label2->isHidden());
    QCOMPARE(dlg->startadresse, 1);
    QCOMPARE(dlg->endadresse, 11);

    // The third address as start: the end list starts with it, the range is
    // that one row.
    dlg->ComboBox1->setCurrentIndex(2);
    dlg->ComboBox1Change();
    QCOMPARE(dlg->ComboBox2->itemText(0), QStringLiteral("0000x0040"));
    QCOMPARE(dlg->ComboBox2->count(), 8);
    QCOMPARE(dlg->ComboBox2->itemText(7), QStringLiteral("0000x0120"));
    QCOMPARE(dlg->ComboBox2->currentIndex(), 0);
    QCOMPARE(dlg->startadresse, 3);
    QCOMPARE(dlg->endadresse, 3);
    // Entry 2 of the end list: two rows after the start.
    dlg->ComboBox2->setCurrentIndex(2);
    dlg->ComboBox2Change();
    QCOMPARE(dlg->startadresse, 3);
    QCOMPARE(dlg->endadresse, 5);

    // "Alles" again: rows 1 to the row count, lists hidden.
    dlg->Druckbereich->button(0)->click();
    QCOMPARE(dlg->startadresse, 1);
    QCOMPARE(dlg->endadresse, 11);
    QVERIFY(dlg->ComboBox2->isHidden());

    // The next showing starts with "Alles" and full lists again.
    dlg->Druckbereich->button(1)->click();
    dlg->ComboBox1->setCurrentIndex(5);
    dlg->ComboBox1Change();
    dlg->FormShow();
    QCOMPARE(dlg->Druckbereich->checkedId(), 0);
    QCOMPARE(dlg->ComboBox2->count(), 10);
    QCOMPARE(dlg->endadresse, 11);
}

void TestDruckerdialog::adresslisteAufklappen()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("zehn.bin"), zaehlbytes(300)));
    QVERIFY(d);
    TDruckerdialog *dlg = oeffnen(d);
    dlg->show();
    dlg->Druckbereich->button(1)->click();

    // The opened start list: keys move the mark, Enter picks it like a
    // click, and the end list follows.
    dlg->ComboBox1->showPopup();
    QVERIFY(dlg->ComboBox1->aufgeklappt());
    Adressaufklappliste *liste = dlg->ComboBox1->aufklappliste();
    QTest::keyClick(liste, Qt::Key_End);
    QCOMPARE(liste->markierteZeile(), 9);
    QTest::keyClick(liste, Qt::Key_Up);
    QTest::keyClick(liste, Qt::Key_Up);
    QTest::keyClick(liste, Qt::Key_Return);
    QVERIFY(!dlg->ComboBox1->aufgeklappt());
    QCOMPARE(dlg->ComboBox1->currentText(), QStringLiteral("0000x00E0"));
    QCOMPARE(dlg->startadresse, 8);
    QCOMPARE(dlg->ComboBox2->count(), 3);

    // A click on the second row of the opened end list.
    dlg->ComboBox2->showPopup();
    liste = dlg->ComboBox2->aufklappliste();
    QCOMPARE(liste->obersteZeile(), 0);
    const int zeilenhoehe = liste->fontMetrics().height() + 4;
    QTest::mouseClick(liste, Qt::LeftButton, {}, QPoint(20, liste->frameWidth() + zeilenhoehe + zeilenhoehe / 2));
    QVERIFY(!dlg->ComboBox2->aufgeklappt());
    QCOMPARE(dlg->endadresse, 9);
    // Escape closes the list without a choice.
    dlg->ComboBox2->showPopup();
    QTest::keyClick(dlg->ComboBox2->aufklappliste(), Qt::Key_Escape);
    QVERIFY(!dlg->ComboBox2->aufgeklappt());
    QCOMPARE(dlg->endadresse, 9);
    // Letters do not search the list.
    QTest::keyClick(dlg->ComboBox2, Qt::Key_A);
    QCOMPARE(dlg->ComboBox2->currentIndex(), 1);
    dlg->hide();
}

void TestDruckerdialog::adresslisteMitMillionenZeilen()
{
    // The rows of a document of 2 GiB.
    class Zeilen : public QAbstractListModel
    {
    public:
        int rowCount(const QModelIndex &eltern) const override { return eltern.isValid() ? 0 : 67108864; }
        QVariant data(const QModelIndex &index, int rolle) const override
        {
            return rolle == Qt::DisplayRole ? QVariant(QString::number(index.row())) : QVariant();
        }
    } zeilen;
    Adressbox box;
    box.setModel(&zeilen);
    box.setCurrentIndex(0);
    box.show();
    box.showPopup();
    Adressaufklappliste *liste = box.aufklappliste();
    QTest::keyClick(liste, Qt::Key_End);
    QCOMPARE(liste->markierteZeile(), 67108863);
    QCOMPARE(liste->obersteZeile(), 67108864 - Adressaufklappliste::Sichtbar);
    QTest::keyClick(liste, Qt::Key_PageUp);
    QTest::keyClick(liste, Qt::Key_Return);
    QCOMPARE(box.currentIndex(), 67108863 - Adressaufklappliste::Sichtbar);
    QCOMPARE(box.currentText(), QString::number(67108863 - Adressaufklappliste::Sichtbar));
    // Reopened, the list starts at the chosen entry.
    box.showPopup();
    QCOMPARE(box.aufklappliste()->obersteZeile(), 67108863 - Adressaufklappliste::Sichtbar);
    box.hidePopup();
}

void TestDruckerdialog::kopienUndSchaetzung()
{
    Testumgebung u;
    // Rows per page as the preview lays them out: page images of
    // (height - 10) / 5 pixels, lines h + 5 apart, head and footer off, with
    // the page font's height (the 10-point font made to fit the page's width).
    const int h = drucker().seitenschrifthoehe();
    const int n = (drucker().seitenhoehe() - 10) / 5 / (h + 5) - 6 - 3;
    // "Alles" takes one row more than the data's; 7 pages in all.
    THauptfenster *d = u.laden(u.datei(QStringLiteral("gross.bin"), zaehlbytes((6 * n + 5) * 32)));
    QVERIFY(d);
    TDruckerdialog *dlg = oeffnen(d);
    QCOMPARE(dlg->ProAusdruckWert->text(), QStringLiteral("7"));
    QCOMPARE(dlg->InsgesamtWert->text(), QStringLiteral("7"));
    dlg->UpDown1->schritt(1);
    dlg->UpDown1->schritt(1);
    QCOMPARE(dlg->kopien, 3);
    QCOMPARE(drucker().kopien(), 3);
    QCOMPARE(dlg->KopienWert->text(), QStringLiteral("3"));
    QCOMPARE(dlg->InsgesamtWert->text(), QStringLiteral("21"));
    // The arrows stop at 1.
    for (int i = 0; i < 5; ++i)
        dlg->UpDown1->schritt(-1);
    QCOMPARE(dlg->kopien, 1);

    // The copy count the printer has at the next showing is the one shown.
    drucker().setKopien(4);
    dlg->FormShow();
    QCOMPARE(dlg->kopien, 4);
    QCOMPARE(dlg->KopienWert->text(), QStringLiteral("4"));
    QCOMPARE(dlg->InsgesamtWert->text(), QStringLiteral("28"));
}

void TestDruckerdialog::orientierung()
{
    Testumgebung u;
    THauptfenster *d = u.neu();
    TDruckerdialog *dlg = oeffnen(d);
    const QString hoehe = dlg->HoeheWert->text();
    const QString breite = dlg->BreiteWert->text();
    dlg->Orientierung->button(1)->click();
    QVERIFY(drucker().querformat());
    QCOMPARE(dlg->AusrichtungWert->text(), QStringLiteral("Querformat"));
    QCOMPARE(dlg->HoeheWert->text(), breite);
    QCOMPARE(dlg->BreiteWert->text(), hoehe);
    // The choice is kept at the next showing.
    dlg->FormShow();
    QVERIFY(dlg->querformatGewaehlt());
    dlg->Orientierung->button(0)->click();
    QCOMPARE(dlg->AusrichtungWert->text(), QStringLiteral("Hochformat"));
}

void TestDruckerdialog::einstellungen()
{
    Testumgebung u;
    TDruckerdialog *dlg = oeffnen(u.neu());
    // Cancelled: nothing changes.
    drucker().qdrucker().setPageOrientation(QPageLayout::Landscape);
    dlg->Button1->click();
    QCOMPARE(u.skript().texte(QStringLiteral("einrichten")).size(), 1);
    QCOMPARE(dlg->AusrichtungWert->text(), QStringLiteral("Hochformat"));
    // Confirmed with landscape chosen there: the information and the
    // orientation the preview uses follow.
    u.skript().einrichtungen = {true};
    dlg->Button1->click();
    QCOMPARE(dlg->AusrichtungWert->text(), QStringLiteral("Querformat"));
    QVERIFY(dlg->querformatGewaehlt());
}

void TestDruckerdialog::druckerschrift()
{
    Testumgebung u;
    TDruckerdialog *dlg = oeffnen(u.neu());
    QFont fett(QStringLiteral("DejaVu Sans"));
    fett.setPointSize(12);
    fett.setBold(true);
    fett.setItalic(true);
    fett.setStrikeOut(true);
    u.skript().schriftwahlen = {{fett, 17 - 1}}; // the last colour offered: "Weiß"
    dlg->Button2->click();

    // The dialog opened with its own first font, not the print font, and
    // with the window-text colour chosen.
    const QFont anfang = schriftAus(u.skript().texte(QStringLiteral("schrift")).value(0));
    QCOMPARE(anfang.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(anfang.pointSize(), 8);
    QCOMPARE(u.skript().angeboteneFarbe, 0);
    QCOMPARE(u.skript().angeboteneFarben.size(), 17);
    QCOMPARE(u.skript().angeboteneFarben.first().name, QStringLiteral("WindowText"));
    QCOMPARE(u.skript().angeboteneFarben.at(1).name, QStringLiteral("Schwarz"));

    QCOMPARE(dlg->SchriftWert->text(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(dlg->GroesseWert->text(), QStringLiteral("12"));
    QCOMPARE(dlg->AttributeWert->text(), QStringLiteral("FK"));
    QCOMPARE(dlg->FarbeWert->text(), QStringLiteral("Weiß"));
    QCOMPARE(drucker().schrifthoehe(), 16);
    QVERIFY(drucker().schrift.strikeOut());

    // The next showing removes the strike-out and keeps the rest.
    dlg->FormShow();
    QVERIFY(!drucker().schrift.strikeOut());
    QVERIFY(drucker().schrift.bold());
    QCOMPARE(dlg->FarbeWert->text(), QStringLiteral("Weiß"));

    // The next font dialog opens with the font and colour chosen last;
    // cancelling it changes nothing.
    QFont unterstrichen(QStringLiteral("DejaVu Sans"));
    unterstrichen.setPointSize(9);
    unterstrichen.setUnderline(true);
    dlg->Button2->click();
    QCOMPARE(schriftAus(u.skript().texte(QStringLiteral("schrift")).value(1)).pointSize(), 12);
    QCOMPARE(u.skript().angeboteneFarbe, 16);
    QCOMPARE(dlg->AttributeWert->text(), QStringLiteral("FK"));
    u.skript().schriftwahlen = {{unterstrichen, 1}};
    dlg->Button2->click();
    QCOMPARE(dlg->AttributeWert->text(), QStringLiteral("U"));
    QCOMPARE(dlg->FarbeWert->text(), QStringLiteral("Schwarz"));
    QCOMPARE(dlg->GroesseWert->text(), QStringLiteral("9"));
}

void TestDruckerdialog::zuGrosseSchriftBleibtImDialog()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    // A large font is made to fit the page's width ...
    drucker().schrift.setPointSize(200);
    QVERIFY(drucker().seitenschrifthoehe() <= 13);
    // ... but a sheet a few lines high has room for no row.
    const QPageLayout vorher = drucker().qdrucker().pageLayout();
    drucker().qdrucker().setPageLayout(
        QPageLayout(QPageSize(QSizeF(210, 12), QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    bool offen = false;
    QTimer::singleShot(0, [&] {
        dialog()->BitBtn3->click();
        offen = dialog()->isVisible();
        dialog()->reject();
    });
    d->ToolButton7Click();
    QVERIFY(offen);
    QVERIFY(!fenster().Druckvorschau->isVisible());
    const QStringList fehler = u.skript().texte(QStringLiteral("fehler"));
    QCOMPARE(fehler.size(), 1);
    QVERIFY(fehler.first().contains(QStringLiteral("zu groß")));
    // The estimate shows 0, the pages of a refused layout.
    QCOMPARE(dialog()->ProAusdruckWert->text(), QStringLiteral("0"));
    drucker().qdrucker().setPageLayout(vorher);
}

void TestDruckerdialog::druckbefehlZeigtDialog()
{
    Testumgebung u;
    THauptfenster *d = u.laden(u.datei(QStringLiteral("hundert.bin"), zaehlbytes(100)));
    QVERIFY(d);
    QVERIFY(d->ToolButton7->isEnabled());
    QCOMPARE(d->Drucken1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    for (QAction *befehl : {d->ToolButton7, d->Drucken1}) {
        bool gezeigt = false;
        const QObject *fuer = nullptr;
        QTimer::singleShot(0, [&] {
            gezeigt = dialog()->isVisible();
            fuer = dialog()->dokument.fenster();
            dialog()->BitBtn2->click();
        });
        befehl->trigger();
        QVERIFY(gezeigt);
        QCOMPARE(fuer, d);
        QVERIFY(!dialog()->isVisible());
    }

    // "Vorschau und Drucken" opens the preview and closes the dialog.
    QTimer::singleShot(0, [] { QTest::keyClick(dialog(), Qt::Key_Return); });
    d->ToolButton7Click();
    QVERIFY(!dialog()->isVisible());
    QVERIFY(fenster().Druckvorschau->isVisible());
    fenster().Druckvorschau->close();
}

void TestDruckerdialog::hilfe()
{
    Testumgebung u;
    TDruckerdialog *dlg = oeffnen(u.neu());
    dlg->BitBtn4->click();
    QCOMPARE(u.skript().texte(QStringLiteral("hilfe")), QStringList{QStringLiteral("Druckeinstellungen")});
}

QTEST_MAIN(TestDruckerdialog)
#include "tst_druckerdialog.moc"
