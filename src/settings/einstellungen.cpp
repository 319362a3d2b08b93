/*
 * Lets the user pick two colours by name and shows them in a sample. One index links everything:
 * entry n of either list is Farbnamen[n] and has the colour Farbwerte[n], so the lists must keep
 * the order of the table. The settings readers come in through hintergrundWaehlen and
 * schriftfarbeWaehlen, the user through the lists, and both ways end in setBeispielFarbe, which
 * changes the palette of Panel2. Entries are drawn by eintragZeichnen, reached from FarbListe for
 * the closed box and from FarbDelegate for the opened list.
 */
#include "settings/einstellungen.h"

#include "basis/fensterhilfe.h"
#include "basis/plattform.h"
#include "settings/einstellungsdatei.h"
#include "settings/farben.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabWidget>

FarbListe::FarbListe(QWidget *eltern) : QComboBox(eltern)
{
    setEditable(false);
    // setItemDelegate() does not take ownership; the delegate is deleted as a child of this list.
    setItemDelegate(new FarbDelegate(this));
}

void FarbListe::setZeichner(EintragZeichner zeichner)
{
    // update() repaints the closed box. The delegate fetches the function anew at each paint, so
    // it needs no notice of the change.
    eintragZeichner = std::move(zeichner);
    update();
}

void FarbListe::paintEvent(QPaintEvent *)
{
    // The style draws the frame and the arrow; the selected entry in the
    // field is ours, highlighted while the list has the focus.
    QStylePainter maler(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are blanked so that a style that looks at them has nothing to draw beneath the
    // entry painted below.
    option.currentText.clear();
    option.currentIcon = QIcon();
    maler.drawComplexControl(QStyle::CC_ComboBox, option);
    const int index = currentIndex();
    // Without a selection or a drawing function the box shows only its frame and arrow.
    if (index < 0 || !eintragZeichner)
        return;
    const QRect feld = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    maler.save();
    maler.setClipRect(feld);
    eintragZeichner(&maler, index, feld, hasFocus());
    maler.restore();
}

FarbDelegate::FarbDelegate(FarbListe *liste) : QStyledItemDelegate(liste), liste(liste)
{
}

void FarbDelegate::paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Until setZeichner() has been called the entries look like those of an ordinary list.
    if (!liste->zeichner()) {
        QStyledItemDelegate::paint(maler, option, index);
        return;
    }
    maler->save();
    maler->setClipRect(option.rect);
    liste->zeichner()(maler, index.row(), option.rect, option.state & QStyle::State_Selected);
    maler->restore();
}

QSize FarbDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), FarbListe::Eintragshoehe);
}

TEinstellungen::TEinstellungen(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Einstellungen"), QSize(452, 196), Platz::Bildschirmmitte);
    setFixedSize(452, 196);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont schrift(QStringLiteral("Tahoma"));
    // The size is in pixels, like the fixed positions below, so the text does not outgrow the
    // controls at another font resolution.
    schrift.setPixelSize(11);
    setFont(schrift);

    // The tab control fills the area above the 41-pixel button bar.
    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(0, 0, 452, 196 - 41);
    TabSheet1 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Editor"));

    Label1 = new QLabel(QStringLiteral("Hintergrundfarbe"), TabSheet1);
    Label1->move(48, 16);
    ComboBox1 = new FarbListe(TabSheet1);
    ComboBox1->setGeometry(48, 35, 145, 22);
    Label2 = new QLabel(QStringLiteral("Schriftfarbe"), TabSheet1);
    Label2->move(48, 62);
    ComboBox2 = new FarbListe(TabSheet1);
    ComboBox2->setGeometry(48, 81, 145, 22);

    Panel2 = new QLabel(QStringLiteral("Beispiel"), TabSheet1);
    Panel2->setGeometry(232, 35, 185, 41);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setAlignment(Qt::AlignCenter);
    // A label does not fill its background by default; without this the background colour set in
    // the palette would not show.
    Panel2->setAutoFillBackground(true);
    QFont beispielSchrift(QStringLiteral("Tahoma"));
    beispielSchrift.setPixelSize(13);
    beispielSchrift.setBold(true);
    Panel2->setFont(beispielSchrift);

    Panel1 = new QWidget(this);
    Panel1->setGeometry(0, 196 - 41, 452, 41);
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), Panel1);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbruch"),
                              Panel1);
    BitBtn3 = new QPushButton(QStringLiteral("&Hilfe"), Panel1);
    BitBtn1->setGeometry(204, 8, 75, 25);
    BitBtn2->setGeometry(286, 8, 75, 25);
    BitBtn3->setGeometry(368, 8, 75, 25);
    BitBtn1->setDefault(true);
    BitBtn3->setAutoDefault(false);

    connect(BitBtn1, &QPushButton::clicked, this, &TEinstellungen::BitBtn1Click);
    // Abbruch only closes the dialog. It writes nothing and does not reset the lists, so a changed
    // selection stays until the settings readers select again.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TEinstellungen::BitBtn3Click);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TEinstellungen::BitBtn3Click);

    ComboBox1->setZeichner([this](QPainter *maler, int index, const QRect &rect, bool markiert) {
        ComboBox1DrawItem(maler, index, rect, markiert);
    });
    ComboBox2->setZeichner([this](QPainter *maler, int index, const QRect &rect, bool markiert) {
        ComboBox2DrawItem(maler, index, rect, markiert);
    });

    // Runs before the lists are connected: filling them moves the current index, and with the
    // connections in place each move would already recolour the sample.
    FormCreate();
    // Any change of a selection, by the user or by a settings reader, shows
    // in the sample.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TEinstellungen::ComboBox1Change);
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TEinstellungen::ComboBox2Change);
}

// Must run only once, since a second call would append every name again. The first entry added to
// an empty QComboBox becomes the current one, which is why both selections are cleared at the end.
void TEinstellungen::FormCreate()
{
    for (const QString &name : Farbnamen)
        ComboBox1->addItem(name);
    for (const QString &name : Farbnamen)
        ComboBox2->addItem(name);
    // Nothing is selected until the frame's settings reader has run.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->setCurrentIndex(-1);
}

void TEinstellungen::ComboBox1Change()
{
    // The index is -1 when nothing is selected; the sample then keeps its colour, and Farbwerte is
    // not read outside its range.
    const int index = ComboBox1->currentIndex();
    if (index >= 0)
        setBeispielFarbe(QPalette::Window, Farbwerte[index]);
}

void TEinstellungen::ComboBox2Change()
{
    const int index = ComboBox2->currentIndex();
    if (index >= 0)
        setBeispielFarbe(QPalette::WindowText, Farbwerte[index]);
}

void TEinstellungen::ComboBox1DrawItem(QPainter *maler, int index, const QRect &rect, bool markiert)
{
    eintragZeichnen(ComboBox1, maler, index, rect, markiert);
}

void TEinstellungen::ComboBox2DrawItem(QPainter *maler, int index, const QRect &rect, bool markiert)
{
    eintragZeichnen(ComboBox2, maler, index, rect, markiert);
}

void TEinstellungen::eintragZeichnen(QComboBox *liste, QPainter *maler, int index, const QRect &rect,
                                     bool markiert)
{
    // The index is used on Farbwerte below, so one outside the table draws nothing.
    if (index < 0 || index >= Farbanzahl)
        return;
    const QPalette &palette = liste->palette();
    maler->fillRect(rect, palette.color(markiert ? QPalette::Highlight : QPalette::Base));
    maler->setFont(liste->font());
    maler->setPen(palette.color(markiert ? QPalette::HighlightedText : QPalette::Text));
    // The name starts at x = 30 and the swatch ends at x = 24 whatever the
    // entry's left edge is: in the closed box the field starts further right
    // than in the opened list, and both still line up.
    const QRect textfeld(QPoint(30, rect.top()), QPoint(qMax(30, rect.right()), rect.bottom()));
    maler->drawText(textfeld, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, liste->itemText(index));
    // Both corners belong to the rectangle. With a left edge of 0 it covers x = 2 to 23 and is 22
    // wide and 13 high, which fits the entry height of 16. From a left edge of 22 on no width is
    // left and the swatch is skipped.
    const QRect feld(QPoint(rect.left() + 2, rect.top() + 2), QPoint(23, rect.top() + 14));
    if (feld.width() <= 0)
        return;
    maler->fillRect(feld, Farbwerte[index]);
    maler->setPen(Qt::black);
    maler->setBrush(Qt::NoBrush);
    // An outline one pixel wide is drawn one pixel beyond the right and bottom of its rectangle;
    // the adjustment keeps it on the edge of the swatch.
    maler->drawRect(feld.adjusted(0, 0, -1, -1));
}

// Turns the two indices back into names and passes both on together, because
// EinstellungenSchreiben replaces the whole file and not single lines.
void TEinstellungen::BitBtn1Click()
{
    // A list without a selection (a name in the file that is not in the
    // table, before anything was chosen) writes that setting's default, so
    // the file always has both lines.
    const int hintergrund = ComboBox1->currentIndex();
    const int schrift = ComboBox2->currentIndex();
    if (const Einstellungsergebnis e = EinstellungenSchreiben(hintergrund >= 0 ? Farbnamen[hintergrund]
                                                                                : HintergrundVorgabe,
                                                              schrift >= 0 ? Farbnamen[schrift] : SchriftVorgabe);
        !e.ok)
        plattform().anwendungsFehler(e.meldung);
    // A failed write has been reported; the dialog still ends with OK and the
    // caller reads back whatever the file holds.
    accept();
}

void TEinstellungen::BitBtn3Click()
{
    plattform().hilfe(QStringLiteral("Einstellungen"));
}

QColor TEinstellungen::hintergrundWaehlen(const QString &name)
{
    // The index goes into Farbwerte unchecked. It is valid because waehlen() falls back to the
    // default name when nothing is selected, so HintergrundVorgabe must be one of Farbnamen.
    const QColor farbe = Farbwerte[waehlen(ComboBox1, name, HintergrundVorgabe)];
    // Set here as well as in ComboBox1Change, since currentIndexChanged is not sent when the entry
    // was already selected.
    setBeispielFarbe(QPalette::Window, farbe);
    return farbe;
}

QColor TEinstellungen::schriftfarbeWaehlen(const QString &name)
{
    // The same condition holds for the text colour: SchriftVorgabe must be one of Farbnamen.
    const QColor farbe = Farbwerte[waehlen(ComboBox2, name, SchriftVorgabe)];
    setBeispielFarbe(QPalette::WindowText, farbe);
    return farbe;
}

int TEinstellungen::waehlen(QComboBox *liste, const QString &name, const QString &vorgabe)
{
    // findText() compares the whole name and its case. With entry 3 selected, an unknown name
    // leaves 3 in place; with no selection (-1) the default is looked up instead. The return value
    // is the list's index after that, not the result of the search.
    int index = liste->findText(name.isEmpty() ? vorgabe : name);
    if (index < 0 && liste->currentIndex() < 0)
        index = liste->findText(vorgabe);
    if (index >= 0)
        liste->setCurrentIndex(index);
    return liste->currentIndex();
}

QColor TEinstellungen::beispielHintergrund() const
{
    return Panel2->palette().color(QPalette::Window);
}

QColor TEinstellungen::beispielSchriftfarbe() const
{
    return Panel2->palette().color(QPalette::WindowText);
}

void TEinstellungen::setBeispielFarbe(QPalette::ColorRole rolle, const QColor &farbe)
{
    // Works on a copy of the current palette, so that setting one role leaves the other colour of
    // the sample as it was.
    QPalette palette = Panel2->palette();
    palette.setColor(rolle, farbe);
    Panel2->setPalette(palette);
}
