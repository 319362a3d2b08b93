/*
 * Lets the user set up a printout: printer, orientation, copies, font and row range, with the
 * resulting page count on view. The constructor builds the widgets and ends with FormCreate(),
 * which resets the shared drucker(); FormShow() then resets the range each time the program shows
 * the dialog. The handlers write their choice to drucker() or to startadresse, endadresse and
 * kopien, and then call DruckerinfoAnzeigen(), which fills the information block from that state.
 * BitBtn3Click() hands over to the preview.
 */
#include "print/druckerdialog.h"

#include "basis/fensterhilfe.h"
#include "basis/fensterliste.h"
#include "basis/plattform.h"
#include "dokument/zellenspeicher.h"
#include "print/drucker.h"
#include "print/druckvorschau.h"
#include "print/seitenlayout.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>

// ---- TDruckerdialog -----------------------------------------------------

TDruckerdialog::TDruckerdialog(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Drucken"), QSize(770, 435), Platz::Bildschirmmitte);
    setFixedSize(770, 435);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(fensterschrift(QStringLiteral("Arial"), 11, false));

    Label1 = new QLabel(QStringLiteral("Druckerauswahl:"), this);
    Label1->setFont(fensterschrift(QStringLiteral("Terminal"), 12, true));
    Label1->move(28, 16);
    Label1->adjustSize();

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(20, 34, 719, 97);
    ListBox1->setFont(fensterschrift(QStringLiteral("Arial Narrow"), 13, true));
    // Two columns: the names run down the first column, then the second.
    ListBox1->setFlow(QListView::TopToBottom);
    ListBox1->setWrapping(true);
    ListBox1->setResizeMode(QListView::Adjust);
    ListBox1->setUniformItemSizes(true);
    // Half of the list's width less 4 pixels, (719 - 4) / 2 = 357, so that two columns fit side by
    // side.
    ListBox1->setGridSize(QSize((719 - 4) / 2, 20));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);

    // Creates Button1 as well, which is used further down for the auto-default setting and its
    // connection.
    informationAnlegen();

    RadioGroup1 = new QGroupBox(QStringLiteral("Druckbereich"), this);
    RadioGroup1->setGeometry(18, 260, 145, 71);
    Druckbereich = new QButtonGroup(this);
    auto *alles = new QRadioButton(QStringLiteral("Alles"), RadioGroup1);
    auto *bereich = new QRadioButton(QStringLiteral("Adressbereich"), RadioGroup1);
    alles->setGeometry(10, 20, 125, 18);
    bereich->setGeometry(10, 42, 125, 18);
    // The handlers tell the choices apart by these ids: 0 is the whole document, 1 an address
    // range.
    Druckbereich->addButton(alles, 0);
    Druckbereich->addButton(bereich, 1);
    alles->setChecked(true);

    RadioGroup2 = new QGroupBox(QStringLiteral("Orientierung"), this);
    RadioGroup2->setGeometry(174, 262, 105, 71);
    Orientierung = new QButtonGroup(this);
    auto *hoch = new QRadioButton(QStringLiteral("Hochformat"), RadioGroup2);
    auto *quer = new QRadioButton(QStringLiteral("Querformat"), RadioGroup2);
    hoch->setGeometry(10, 20, 90, 18);
    quer->setGeometry(10, 42, 90, 18);
    // Id 1 means landscape; querformatGewaehlt() and orientierungUebernehmen() rely on it.
    Orientierung->addButton(hoch, 0);
    Orientierung->addButton(quer, 1);
    hoch->setChecked(true);

    // The copy count is seen in the information block only: its box stays
    // hidden beside the arrows.
    ComboBox3 = new QComboBox(this);
    ComboBox3->setGeometry(300, 290, 51, 25);
    ComboBox3->hide();
    UpDown1 = new AufAb(this);
    UpDown1->setGeometry(351, 290, 17, 25);
    UpDown1->setToolTip(QStringLiteral("Kopienanzahl"));

    Button2 = new QPushButton(QStringLiteral("Druckerschrift einstellen"), this);
    Button2->setGeometry(438, 288, 155, 25);

    Label2 = new QLabel(QStringLiteral("Startadresse:"), this);
    Label2->move(18, 340);
    Label3 = new QLabel(QStringLiteral("Endadresse:"), this);
    Label3->move(178, 340);
    // Two models, because the end list starts at the row picked in the start list while the start
    // list keeps all rows.
    startliste = new Adressliste(this);
    endliste = new Adressliste(this);
    ComboBox1 = new Adressbox(this);
    ComboBox1->setGeometry(20, 362, 145, 24);
    ComboBox2 = new Adressbox(this);
    ComboBox2->setGeometry(178, 362, 145, 24);
    for (QComboBox *liste : {ComboBox1, ComboBox2})
        liste->setFont(fensterschrift(QStringLiteral("Arial"), 13, true));
    ComboBox1->setModel(startliste);
    ComboBox2->setModel(endliste);
    adresslistenZeigen(false);

    auto *leiste = new QWidget(this);
    leiste->setGeometry(0, 435 - 41, 770, 41);
    BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Vorschau und Drucken"),
                              leiste);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbruch"), leiste);
    BitBtn4 = new QPushButton(QStringLiteral("&Hilfe"), leiste);
    BitBtn3->setGeometry(452, 8, 146, 25);
    BitBtn2->setGeometry(605, 8, 75, 25);
    BitBtn4->setGeometry(687, 8, 75, 25);
    BitBtn3->setDefault(true);
    // In a dialog a push button is auto-default and would take over the Return key while it has
    // the focus. Without that, Return stays with BitBtn3.
    for (QPushButton *k : {Button1, Button2, BitBtn2, BitBtn4})
        k->setAutoDefault(false);

    // A printer is chosen by selecting it; the list taking the focus only
    // moves its cursor.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TDruckerdialog::ListBox1Click);
    connect(Button1, &QPushButton::clicked, this, &TDruckerdialog::Button1Click);
    // idClicked() comes from clicks, not from setChecked(). Code that checks a button itself
    // therefore has to update the state and the display on its own, as FormShow() and
    // orientierungUebernehmen() do.
    connect(Druckbereich, &QButtonGroup::idClicked, this, &TDruckerdialog::RadioGroup1Click);
    connect(Orientierung, &QButtonGroup::idClicked, this, &TDruckerdialog::RadioGroup2Click);
    connect(UpDown1, &AufAb::geklickt, this, &TDruckerdialog::UpDown1Click);
    connect(Button2, &QPushButton::clicked, this, &TDruckerdialog::Button2Click);
    // activated() reports a pick by the user. The setCurrentIndex() calls in this dialog do not
    // run these handlers.
    connect(ComboBox1, &QComboBox::activated, this, &TDruckerdialog::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TDruckerdialog::ComboBox2Change);
    connect(BitBtn3, &QPushButton::clicked, this, &TDruckerdialog::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TDruckerdialog::BitBtn4Click);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TDruckerdialog::BitBtn4Click);

    // Comes last because it fills widgets created above. Clearing the selection there may call
    // ListBox1Click(), which returns on an empty selection.
    FormCreate();
}

// Puts a caption and an empty value label into Informationsblock, which must exist already and
// owns both. The value takes the caption's height so that the two line up; only the value is
// returned, for DruckerinfoAnzeigen() to fill.
QLabel *TDruckerdialog::infozeile(const QString &titel, int x, int y, int wertX, int wertBreite,
                                  Qt::Alignment ausrichtung)
{
    auto *beschriftung = new QLabel(titel, Informationsblock);
    beschriftung->move(x, y);
    beschriftung->adjustSize();
    auto *wert = new QLabel(Informationsblock);
    wert->setGeometry(wertX, y, wertBreite, beschriftung->height());
    wert->setAlignment(ausrichtung | Qt::AlignVCenter);
    return wert;
}

void TDruckerdialog::informationAnlegen()
{
    Informationsblock = new QFrame(this);
    Informationsblock->setGeometry(22, 146, 721, 105);
    Informationsblock->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Informationsblock->setLineWidth(1);

    auto *kopf = new QLabel(QStringLiteral("Druckerinfo"), Informationsblock);
    kopf->setFont(fensterschrift(QStringLiteral("Arial"), 11, true));
    kopf->move(8, 3);
    kopf->adjustSize();

    const Qt::Alignment links = Qt::AlignLeft, rechts = Qt::AlignRight;
    DruckerWert = infozeile(QStringLiteral("auswählter Drucker:"), 8, 20, 108, 190, links);
    StandardWert = infozeile(QStringLiteral("Standarddrucker:"), 8, 36, 108, 190, links);
    AusrichtungWert = infozeile(QStringLiteral("Ausrichtung:"), 8, 52, 108, 190, links);
    HoeheWert = infozeile(QStringLiteral("Blatthoehe:"), 8, 68, 108, 50, rechts);
    BreiteWert = infozeile(QStringLiteral("Blattbreite:"), 8, 84, 108, 50, rechts);
    // The same heights as the two page size lines above, so that the unit stands behind each
    // number.
    for (int y : {68, 84}) {
        auto *pixel = new QLabel(QStringLiteral("Pixel"), Informationsblock);
        pixel->move(162, y);
        pixel->adjustSize();
    }
    KopienWert = infozeile(QStringLiteral("Kopienanzahl:"), 310, 20, 400, 150, links);
    SchriftWert = infozeile(QStringLiteral("Druckerschrift:"), 310, 36, 400, 150, links);
    GroesseWert = infozeile(QStringLiteral("Schriftgroesse:"), 310, 52, 400, 150, links);
    AttributeWert = infozeile(QStringLiteral("Schriftattribute:"), 310, 68, 400, 150, links);
    FarbeWert = infozeile(QStringLiteral("Schriftfarbe:"), 310, 84, 400, 150, links);

    Button1 = new QPushButton(QStringLiteral("Einstellungen"), Informationsblock);
    Button1->setGeometry(566, 10, 125, 25);

    ProAusdruckWert = infozeile(QStringLiteral("Seiten/Ausdruck:"), 566, 52, 650, 60, rechts);
    InsgesamtWert = infozeile(QStringLiteral("Seiten insgesamt:"), 566, 68, 650, 60, rechts);
    // Colours a value and its caption. infozeile() does not return the caption, so it is found by
    // position: same y as the value and x = 566, the left edge of this column. For ProAusdruckWert
    // that is the label at (566, 52). Moving the column means changing the 566 here as well.
    const auto faerben = [this](QLabel *wert, const QColor &farbe) {
        for (QLabel *l : Informationsblock->findChildren<QLabel *>())
            if (l == wert || (l->y() == wert->y() && l->x() == 566)) {
                QPalette p = l->palette();
                p.setColor(QPalette::WindowText, farbe);
                l->setPalette(p);
            }
    };
    faerben(ProAusdruckWert, QColor(0, 128, 0));
    faerben(InsgesamtWert, QColor(255, 0, 0));
}

void TDruckerdialog::FormCreate()
{
    // Has to come before namen() is read, and resets printer, orientation, copies and font for
    // every user of drucker().
    drucker().anlegen();
    drucker().schrift.setPointSize(10);
    ListBox1->clear();
    ListBox1->addItems(drucker().namen());
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
    QStringList zahlen;
    ComboBox3->clear();
    // Entry n - 1 reads n, so a position of the arrows, 1 to 1000, always has its entry.
    for (int i = 1; i <= 1000; ++i)
        zahlen.append(QString::number(i));
    ComboBox3->addItems(zahlen);
    ComboBox3->setCurrentIndex(0);
    // The font dialog opens with its own last font, at first this one.
    dialogSchrift = QFont(QStringLiteral("MS Sans Serif"));
    dialogSchrift.setPointSize(8);
    dialogFarbe = 0;
}

void TDruckerdialog::showEvent(QShowEvent *ereignis)
{
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored. They must not reset the choices made so far.
    if (!ereignis->spontaneous())
        FormShow();
    QDialog::showEvent(ereignis);
}

// Takes over the printer's copy count and starts again with the whole document. dokument has to be
// set before, since the range and both address lists are read from it here.
void TDruckerdialog::FormShow()
{
    kopien = drucker().kopien();
    // The arrows and the count shown follow the printer, which the
    // platform's print dialog may have changed.
    UpDown1->setPosition(kopien);
    {
        const QSignalBlocker sperre(ComboBox3);
        // Position 3 selects index 2, the entry "3", which DruckerinfoAnzeigen() shows as the copy
        // count.
        ComboBox3->setCurrentIndex(UpDown1->position() - 1);
    }
    startadresse = 1;
    endadresse = dokument.speicher() ? dokument.speicher()->zeilenzahl() : 1;
    // Checking the button from code does not run RadioGroup1Click(), so the range is set and the
    // lists are hidden by hand.
    Druckbereich->button(0)->setChecked(true);
    adresslistenZeigen(false);
    startliste->setzen(dokument, 1);
    endliste->setzen(dokument, 1);
    // -1 leaves the box without a selection when the document has no rows to list.
    ComboBox1->setCurrentIndex(startliste->rowCount() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(endliste->rowCount() > 0 ? 0 : -1);
    DruckerinfoAnzeigen();
    // A strike-out chosen in the font dialog thus lasts until the dialog is shown again. The
    // attribute line does not mention strike-out, so it needs no refresh.
    drucker().schrift.setStrikeOut(false);
}

void TDruckerdialog::adresslistenZeigen(bool an)
{
    // The casts give the list one element type; labels and combo boxes would not deduce to a
    // common one.
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(ComboBox1),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(ComboBox2)})
        w->setVisible(an);
}

bool TDruckerdialog::querformatGewaehlt() const
{
    return Orientierung->checkedId() == 1;
}

void TDruckerdialog::ListBox1Click()
{
    const QList<QListWidgetItem *> gewaehlt = ListBox1->selectedItems();
    // Also reached when the selection is cleared, which must not change the printer.
    if (gewaehlt.isEmpty())
        return;
    const int zeile = ListBox1->row(gewaehlt.first());
    // The list box was filled from namen() in the same order, so its row is the printer's index.
    // Sorting the list box would break this.
    drucker().setIndex(zeile);
    DruckerinfoAnzeigen();
}

void TDruckerdialog::Button1Click()
{
    // The platform's dialog works directly on the shared QPrinter. If it returns false, the
    // display stays as it is.
    if (!plattform().druckerEinrichten(this, drucker().qdrucker()))
        return;
    // The orientation chosen there is the one the preview will use.
    orientierungUebernehmen();
}

void TDruckerdialog::orientierungUebernehmen()
{
    // Runs from the printer to the radio buttons, the opposite way of RadioGroup2Click().
    Orientierung->button(drucker().querformat() ? 1 : 0)->setChecked(true);
    DruckerinfoAnzeigen();
}

void TDruckerdialog::RadioGroup1Click()
{
    if (Druckbereich->checkedId() == 0) {
        adresslistenZeigen(false);
        // An earlier pick in the address boxes may have narrowed the range, so it is opened up to
        // the whole document again.
        startadresse = 1;
        endadresse = dokument.speicher() ? dokument.speicher()->zeilenzahl() : 1;
    } else {
        adresslistenZeigen(true);
    }
    DruckerinfoAnzeigen();
}

void TDruckerdialog::RadioGroup2Click()
{
    // Turning the page swaps its height and width, so the page font and the page counts may change
    // with it.
    drucker().setQuerformat(querformatGewaehlt());
    DruckerinfoAnzeigen();
}

void TDruckerdialog::UpDown1Click()
{
    {
        const QSignalBlocker sperre(ComboBox3);
        ComboBox3->setCurrentIndex(UpDown1->position() - 1);
    }
    // Called directly, because no signal of the hidden box is connected. The box must already
    // stand on the new entry, as the copy count shown is its text.
    ComboBox3Change();
}

void TDruckerdialog::ComboBox3Change()
{
    const int anzahl = UpDown1->position();
    // The number comes from the arrows. The printer and kopien both get it: one for the job, the
    // other for the page estimate.
    drucker().setKopien(anzahl);
    kopien = anzahl;
    DruckerinfoAnzeigen();
}

void TDruckerdialog::Button2Click()
{
    const QList<Druckfarbe> farben = SchriftdialogFarben();
    QList<Farbeintrag> eintraege;
    // The entries run parallel to farben, so the index the dialog returns fits both lists.
    for (const Druckfarbe &f : farben)
        eintraege.append({FarbName(f), Papierfarbe(f)});
    // The dialog gets copies, so cancelling leaves the remembered font and colour untouched.
    QFont wahl = dialogSchrift;
    int farbe = dialogFarbe;
    if (plattform().schriftWaehlen(this, wahl, eintraege, farbe)) {
        dialogSchrift = wahl;
        QFont &s = drucker().schrift;
        // Starts from the bare family and then copies size and the four attributes one by one, so
        // other properties of the chosen font are not taken over.
        s = QFont(wahl.family());
        // A font sized in pixels has no point size. It is converted at 96 pixels per inch: 13
        // pixels become 9.75 points.
        if (wahl.pointSizeF() > 0)
            s.setPointSizeF(wahl.pointSizeF());
        else
            s.setPointSizeF(wahl.pixelSize() * 72.0 / Drucker::Bildschirmaufloesung);
        s.setBold(wahl.bold());
        s.setItalic(wahl.italic());
        s.setUnderline(wahl.underline());
        s.setStrikeOut(wahl.strikeOut());
        // An index outside the list keeps the colour used until now.
        if (farbe >= 0 && farbe < farben.size()) {
            dialogFarbe = farbe;
            drucker().schriftfarbe = farben[farbe];
        }
    }
    DruckerinfoAnzeigen();
}

void TDruckerdialog::ComboBox1Change()
{
    const int i = ComboBox1->currentIndex();
    if (i < 0)
        return;
    // The end list offers the picked row and every row after it.
    endliste->setzen(dokument, i + 1);
    ComboBox2->setCurrentIndex(endliste->rowCount() > 0 ? 0 : -1);
    startadresse = i + 1;
    // The end box now stands on its first entry, the start row itself, so the range is that single
    // row. It is set here because the change of index does not run ComboBox2Change().
    endadresse = i + 1;
    DruckerinfoAnzeigen();
}

void TDruckerdialog::ComboBox2Change()
{
    const int j = ComboBox2->currentIndex();
    if (j < 0)
        return;
    // The end list starts at startadresse, so j counts from there: start row 5 and entry 3 give
    // row 8.
    endadresse = startadresse + j;
    DruckerinfoAnzeigen();
}

// The dialog is accepted only when zeigen() returns true; without a preview window the click has
// no effect.
void TDruckerdialog::BitBtn3Click()
{
    // A font too large for the page keeps the dialog open, so that another
    // one can be chosen.
    if (fenster().Druckvorschau && fenster().Druckvorschau->zeigen())
        accept();
}

void TDruckerdialog::BitBtn4Click()
{
    plattform().hilfe(QStringLiteral("Druckeinstellungen"));
}

// Recomputes the whole block from the current state and changes none of it, so a handler must
// store its choice before calling this.
void TDruckerdialog::DruckerinfoAnzeigen()
{
    Drucker &d = drucker();
    DruckerWert->setText(d.name());
    StandardWert->setText(d.istStandard() ? QStringLiteral("ja") : QStringLiteral("nein"));
    AusrichtungWert->setText(d.querformat() ? QStringLiteral("Querformat") : QStringLiteral("Hochformat"));
    KopienWert->setText(ComboBox3->currentText());
    HoeheWert->setText(QString::number(d.seitenhoehe()));
    BreiteWert->setText(QString::number(d.seitenbreite()));
    SchriftWert->setText(d.schrift.family());
    // Rounded for display only: a font of 9.75 points shows 10, while the page layout uses the
    // exact size.
    GroesseWert->setText(QString::number(qRound(d.schrift.pointSizeF())));
    // One letter for each attribute that is set, in fixed order: bold and italic together read
    // "FK".
    QString attribute;
    if (d.schrift.bold())
        attribute += QLatin1Char('F');
    if (d.schrift.italic())
        attribute += QLatin1Char('K');
    if (d.schrift.underline())
        attribute += QLatin1Char('U');
    AttributeWert->setText(attribute.isEmpty() ? QStringLiteral("keine") : attribute);
    FarbeWert->setText(FarbName(d.schriftfarbe));
    // The pages the preview will lay out: its page images, its font.
    const Seitenschaetzung s = SeitenSchaetzen(d.bildgroesse().height(), d.seitenschrifthoehe(), startadresse,
                                               endadresse, kopien);
    ProAusdruckWert->setText(QString::number(s.proAusdruck));
    InsgesamtWert->setText(QString::number(s.insgesamt));
}
