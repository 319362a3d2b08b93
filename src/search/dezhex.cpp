#include "search/dezhex.h"

#include "basis/fensterhilfe.h"
#include "basis/plattform.h"
#include "search/zahlenfeld.h"
#include "search/zahlkonvertierung.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>

#include <algorithm>
#include <limits>

namespace {
const QString Dezimalzahl = QStringLiteral("Dezimalzahl");
const QString Hexadezimalzahl = QStringLiteral("Hexadezimalzahl");
} // namespace

TDezHex::TDezHex(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Hexadezimalkonvertierer"), QSize(594, 125), Platz::Hauptfenstermitte);
    setFixedSize(594, 125);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(fensterschrift(QStringLiteral("Tahoma"), 11));

    Label1 = new QLabel(Dezimalzahl, this);
    Label1->setGeometry(32, 21, 121, 13);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(32, 40, 121, 21);
    // Leading zeros are part of a number, so a number can be of any length:
    // the field takes a pasted text whole instead of cutting it.
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    Edit1->installEventFilter(this);
    RandlosEinfuegen(Edit1);
    Label1->setBuddy(Edit1);

    Label3 = new QLabel(QStringLiteral("-->"), this);
    Label3->setFont(fensterschrift(QStringLiteral("Tahoma"), 19, true));
    Label3->move(184, 35);
    Label3->adjustSize();

    Label2 = new QLabel(Hexadezimalzahl, this);
    Label2->setGeometry(248, 20, 145, 13);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Panel1 = new QLabel(QStringLiteral("0"), this);
    Panel1->setGeometry(248, 39, 145, 21);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    RadioGroup1 = new QGroupBox(QStringLiteral("Zahlenumwandlung von"), this);
    Dezimal = new QRadioButton(QStringLiteral("Dezimal --> Hexadezimal"), RadioGroup1);
    Hexadezimal = new QRadioButton(QStringLiteral("Hexadezimal --> Dezimal"), RadioGroup1);
    // The group is as wide as its items need, and moves left rather than
    // past the window's edge.
    const int punkte = std::max(Dezimal->sizeHint().width(), Hexadezimal->sizeHint().width());
    const int gruppe = std::max(153, punkte + 14);
    RadioGroup1->setGeometry(std::min(416, 594 - 8 - gruppe), 20, gruppe, 67);
    Dezimal->setGeometry(7, 19, punkte, 20);
    Hexadezimal->setGeometry(7, 41, punkte, 20);
    richtungen = new QButtonGroup(this);
    richtungen->addButton(Dezimal, 0);
    richtungen->addButton(Hexadezimal, 1);
    Dezimal->setChecked(true);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Schließen"), this);
    BitBtn1->setGeometry(57, 91, 97, 25);
    BitBtn2 = new QPushButton(QStringLiteral("Kopieren"), this);
    BitBtn2->setGeometry(164, 91, 75, 25);
    BitBtn3 = new QPushButton(QStringLiteral("Einfügen"), this);
    BitBtn3->setGeometry(245, 91, 75, 25);
    BitBtn4 = new QPushButton(QStringLiteral("&Hilfe"), this);
    BitBtn4->setGeometry(326, 91, 75, 25);
    BitBtn5 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Übernehmen"), this);
    BitBtn5->setGeometry(407, 92, 103, 25);
    // Enter presses "Übernehmen" while it is visible and nothing otherwise.
    for (QPushButton *knopf : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        knopf->setAutoDefault(false);
    BitBtn5->setDefault(true);
    BitBtn2->hide();
    BitBtn3->hide();
    BitBtn5->hide();

    connect(Edit1, &QLineEdit::textChanged, this, &TDezHex::Edit1Change);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { verlasseneAuswahl = {}; });
    connect(richtungen, &QButtonGroup::idToggled, this, [this](int, bool gewaehlt) {
        if (gewaehlt)
            RadioGroup1Click();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TDezHex::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TDezHex::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TDezHex::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TDezHex::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TDezHex::BitBtn5Click);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TDezHex::BitBtn4Click);

    // The clipboard is watched for the whole run, shown or not.
    plattform().zwischenablageBeobachten(this, [this] { ZwischenablageGeaendert(); });
    ZwischenablageGeaendert();
}

QString TDezHex::ergebnis() const
{
    return Panel1->text();
}

int TDezHex::richtung() const
{
    return richtungen->checkedId();
}

void TDezHex::setRichtung(int index)
{
    if (QAbstractButton *knopf = richtungen->button(index))
        knopf->setChecked(true);
}

void TDezHex::showEvent(QShowEvent *ereignis)
{
    if (!ereignis->spontaneous()) {
        zentrieren(this, Platz::Hauptfenstermitte);
        FormShow();
        ZwischenablageGeaendert();
        Edit1->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(ereignis);
}

void TDezHex::FormShow()
{
    // Used on its own, the dialog shows whatever its last use left.
    if (!uebernehmen)
        return;
    Edit1->clear();
    Edit1Change();
    RadioGroup1->setEnabled(false);
    BitBtn5->show();
    setRichtung(0);
}

void TDezHex::Edit1Change()
{
    const QString eingabe = Edit1->text();
    const Umwandlung u = richtung() == 1 ? HexNachDezimal(eingabe) : DezimalNachHex(eingabe);
    if (u.eingabeLeeren) {
        // Emptying the input converts again and shows "0".
        Edit1->clear();
        return;
    }
    if (u.ergebnis)
        Panel1->setText(*u.ergebnis);
    BitBtn2->setVisible(Panel1->text() != QLatin1String("0"));
    if (!u.fehler.isEmpty())
        plattform().anwendungsFehler(u.fehler);
}

void TDezHex::RadioGroup1Click()
{
    Edit1->clear();
    Edit1Change();
    const bool hexNachDez = richtung() == 1;
    Label1->setText(hexNachDez ? Hexadezimalzahl : Dezimalzahl);
    Label2->setText(hexNachDez ? Dezimalzahl : Hexadezimalzahl);
}

void TDezHex::BitBtn1Click()
{
    RadioGroup1->setEnabled(true);
    accept();
}

void TDezHex::BitBtn5Click()
{
    RadioGroup1->setEnabled(true);
    BitBtn5->hide();
    accept();
}

void TDezHex::BitBtn2Click()
{
    QString grund;
    if (!plattform().zwischenablageSetzen(Panel1->text(), &grund))
        plattform().fehler(QStringLiteral("Zwischenablage kann nicht geöffnet werden: %1").arg(grund));
}

void TDezHex::BitBtn3Click()
{
    // At the caret, replacing a selection; the change converts. Pressing
    // the button took the focus from the input, which dropped its selection
    // then: that selection is the one replaced.
    if (!Edit1->hasSelectedText() && verlasseneAuswahl.laenge > 0)
        Edit1->setSelection(verlasseneAuswahl.anfang, verlasseneAuswahl.laenge);
    AblagewertEinfuegen(Edit1, plattform().zwischenablageText());
}

void TDezHex::BitBtn4Click()
{
    plattform().hilfe(QStringLiteral("Hexadezimalkonvertierer"));
}

void TDezHex::ZwischenablageGeaendert()
{
    BitBtn3->setVisible(!plattform().zwischenablageText().isEmpty());
}

void TDezHex::keyPressEvent(QKeyEvent *ereignis)
{
    // Esc presses "Kopieren" while it is visible; the dialog has no other
    // cancel button, so Esc does nothing else.
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
        if (BitBtn2->isVisible())
            BitBtn2->click();
        ereignis->accept();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

bool TDezHex::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // The input drops its selection when it loses the focus; it is kept for
    // "Einfügen" until the input changes or has the focus again.
    if (objekt == Edit1 && ereignis->type() == QEvent::FocusOut)
        verlasseneAuswahl = {Edit1->selectionStart(), Edit1->selectionLength()};
    else if (objekt == Edit1 && ereignis->type() == QEvent::FocusIn)
        verlasseneAuswahl = {};
    // A click into the input converts it again.
    if (objekt == Edit1 && ereignis->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(ereignis)->button() == Qt::LeftButton)
        Edit1Change();
    return QDialog::eventFilter(objekt, ereignis);
}
