#include "search/gehezu.h"

#include "basis/fensterhilfe.h"
#include "basis/fensterliste.h"
#include "basis/plattform.h"
#include "search/adresseingabe.h"
#include "search/dezhex.h"
#include "search/zahlenfeld.h"
#include "search/zahlkonvertierung.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>

#include <limits>

namespace {
constexpr int Breite = 423;
constexpr int Hoehe = 152;
constexpr int Rand = 16;

} // namespace

Tgehezu::Tgehezu(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("gehe zu"), QSize(Breite, Hoehe), Platz::Bildschirmmitte);
    setFixedSize(Breite, Hoehe);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(fensterschrift(QStringLiteral("Tahoma"), 11));

    Label2 = new QLabel(QStringLiteral("Bitte Wert als Hexadezimalzahl zwischen 0000x0000 und"), this);
    Label3 = new QLabel(QStringLiteral("0000x0000"), this);
    Label4 = new QLabel(QStringLiteral("eingeben!"), this);
    Label2->move(Rand, 8);
    Label3->move(293, 8);
    Label4->move(353, 8);

    Label1 = new QLabel(QStringLiteral("Adresse:"), this);
    Label1->setFont(fensterschrift(QStringLiteral("Tahoma"), 16, true));
    Label1->move(73, 40);
    Edit1 = new QLineEdit(this);
    Edit1->setFont(fensterschrift(QStringLiteral("Tahoma"), 16, true));
    Edit1->setGeometry(248, 37, 121, 27);
    // Leading zeros are allowed in any number, so an address can be of any
    // length: the field takes a pasted text whole instead of cutting it.
    Edit1->setMaxLength(std::numeric_limits<int>::max());
    Label1->setBuddy(Edit1);
    RandlosEinfuegen(Edit1);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn1->setGeometry(73, 80, 75, 25);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbruch"), this);
    BitBtn2->setGeometry(73, 111, 75, 25);
    BitBtn3 = new QPushButton(QStringLiteral("Dezimalzahl konvertieren"), this);
    BitBtn3->setGeometry(154, 80, 151, 25);
    BitBtn4 = new QPushButton(QStringLiteral("Wert aus der Zwischenablage einfügen"), this);
    BitBtn4->setGeometry(154, 111, 223, 25);
    BitBtn5 = new QPushButton(QStringLiteral("&Hilfe"), this);
    BitBtn5->setGeometry(311, 80, 66, 25);
    // Enter always means OK, whichever button has the focus.
    for (QPushButton *knopf : {BitBtn2, BitBtn3, BitBtn4, BitBtn5})
        knopf->setAutoDefault(false);
    BitBtn1->setDefault(true);

    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn3);
    setTabOrder(BitBtn3, BitBtn5);
    setTabOrder(BitBtn5, BitBtn2);
    setTabOrder(BitBtn2, BitBtn4);

    connect(Edit1, &QLineEdit::textChanged, this, &Tgehezu::Edit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &Tgehezu::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &Tgehezu::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tgehezu::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tgehezu::BitBtn5Click);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &Tgehezu::BitBtn5Click);

    kopfzeileSetzen();
}

void Tgehezu::showEvent(QShowEvent *ereignis)
{
    if (!ereignis->spontaneous()) {
        // The range is shown anew at every opening; the field keeps the text
        // of the last use.
        Label3->setText(HexGruppen(letzteadresse));
        kopfzeileSetzen();
        Edit1->setFocus(Qt::OtherFocusReason);
        Edit1->selectAll();
    }
    QDialog::showEvent(ereignis);
}

void Tgehezu::kopfzeileSetzen()
{
    // The labels follow each other with one blank between them, as one
    // sentence; what does not fit into the line continues below.
    const QFontMetrics metrik(font());
    const int abstand = metrik.horizontalAdvance(QLatin1Char(' '));
    int x = Rand;
    int y = 8;
    for (QLabel *teil : {Label2, Label3, Label4}) {
        teil->adjustSize();
        if (x > Rand && x + teil->width() > Breite - Rand / 2) {
            x = Rand;
            y += metrik.height();
        }
        teil->move(x, y);
        x += teil->width() + abstand;
    }
}

bool Tgehezu::pruefen()
{
    const AdressPruefung p = AdressePruefen(Edit1->text());
    if (p.umgerechnet) {
        col = p.col;
        row = p.row;
    }
    switch (p.art) {
    case AdressPruefung::Art::Leer:
        return false;
    case AdressPruefung::Art::Gut:
        return true;
    case AdressPruefung::Art::FalschesZeichen:
        plattform().fehler(p.meldung);
        Edit1->clear();
        return false;
    case AdressPruefung::Art::KeinInteger:
        plattform().anwendungsFehler(p.meldung);
        return false;
    }
    return false;
}

void Tgehezu::Edit1Change()
{
    pruefen();
}

void Tgehezu::BitBtn1Click()
{
    // The field is converted once more, so stale values are never used.
    if (pruefen())
        accept();
}

void Tgehezu::BitBtn3Click()
{
    TDezHex *konverter = fenster().DezHex;
    if (!konverter)
        return;
    konverter->uebernehmen = true;
    konverter->exec();
    // The result is taken however the converter was closed.
    const QString ergebnis = konverter->ergebnis();
    if (!ergebnis.isEmpty())
        Edit1->setText(ergebnis);
}

void Tgehezu::BitBtn4Click()
{
    // The clipboard's text replaces the field and is checked like typed text.
    const QString text = Ablagewert(plattform().zwischenablageText());
    if (!text.isEmpty())
        Edit1->setText(text);
}

void Tgehezu::BitBtn5Click()
{
    plattform().hilfe(QStringLiteral("Gehe zu"));
}
