#include "search/hex_suchfenster.h"

#include "basis/fensterhilfe.h"
#include "basis/plattform.h"
#include "dokument/hexcodec.h"
#include "search/suchfelder.h"
#include "search/suchpruefung.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>

#include <algorithm>

THex_Suchfenster::THex_Suchfenster(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Suchen und Ersetzen (Hex)"), QSize(741, 167), Platz::Bildschirmmitte);
    setFixedSize(741, 167);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(suchSchrift());

    Label1 = ueberschrift(QStringLiteral("Suchen:"), this);
    Label1->move(4, 12);
    StringGrid1 = new Zellenzeile(32, 17, true, this);
    StringGrid1->setGeometry(60, 4, 581, 29);
    StringGrid3 = new Zellenzeile(32, 10, false, this);
    StringGrid3->setGeometry(60, 38, 357, 29);

    Label2 = ueberschrift(QStringLiteral("Ersetzen:"), this);
    Label2->move(2, 78);
    StringGrid2 = new Zellenzeile(1, 17, true, this);
    StringGrid2->setGeometry(60, 72, 581, 29);
    StringGrid4 = new Zellenzeile(32, 10, false, this);
    StringGrid4->setGeometry(62, 108, 357, 29);
    Label2->hide();
    StringGrid2->hide();
    StringGrid4->hide();

    RadioGroup1 = new Radiogruppe({QStringLiteral("Suchen"), QStringLiteral("Ersetzen")}, this);
    RadioGroup1->setGeometry(650, 6, 83, 55);
    RadioGroup1->setItemIndex(0);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Start"), this);
    BitBtn1->setGeometry(650, 68, 85, 25);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbruch"), this);
    BitBtn2->setGeometry(650, 98, 85, 25);
    BitBtn3 = new QPushButton(style()->standardIcon(QStyle::SP_MessageBoxQuestion), QStringLiteral("&Hilfe"), this);
    BitBtn3->setGeometry(650, 134, 83, 25);
    BitBtn3->setAutoDefault(false);

    // Keyboard: the search row, the mode, the replacement row, the buttons.
    setTabOrder(StringGrid1, RadioGroup1->knopf(0));
    setTabOrder(RadioGroup1->knopf(0), RadioGroup1->knopf(1));
    setTabOrder(RadioGroup1->knopf(1), StringGrid2);
    setTabOrder(StringGrid2, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    setTabOrder(BitBtn2, BitBtn3);

    StringGrid1->tastenfilter = [this](QChar &z) { StringGrid1KeyPress(z); };
    StringGrid2->tastenfilter = [this](QChar &z) { StringGrid2KeyPress(z); };
    connect(StringGrid1, &Zellenzeile::zelleGeaendert, this, &THex_Suchfenster::StringGrid1SetEditText);
    connect(StringGrid2, &Zellenzeile::zelleGeaendert, this, &THex_Suchfenster::StringGrid2SetEditText);
    connect(RadioGroup1, &Radiogruppe::gewechselt, this, &THex_Suchfenster::RadioGroup1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &THex_Suchfenster::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &THex_Suchfenster::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &THex_Suchfenster::BitBtn3Click);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &THex_Suchfenster::BitBtn3Click);
}

void THex_Suchfenster::StringGrid1KeyPress(QChar &Key)
{
    if (Key >= QLatin1Char('a') && Key <= QLatin1Char('f'))
        Key = Key.toUpper();
}

void THex_Suchfenster::StringGrid2KeyPress(QChar &Key)
{
    StringGrid1KeyPress(Key);
}

void THex_Suchfenster::zellePruefen(Zellenzeile *hex, Zellenzeile *zeichen, int spalte)
{
    const HexEingabe e = HexEingabePruefen(hex->zelle(spalte));
    if (e.falsch) {
        plattform().fehler(FalscheEingabe);
        hex->setZelle(spalte, alterwert);
        return;
    }
    hex->setZelle(spalte, e.text);
    // A single digit or an empty cell leaves the character as it was.
    if (e.wert >= 0)
        zeichen->setZelle(spalte, AsciiZeichen(static_cast<uint8_t>(e.wert)));
}

void THex_Suchfenster::StringGrid1SetEditText(int ACol)
{
    zellePruefen(StringGrid1, StringGrid3, ACol);
}

void THex_Suchfenster::StringGrid2SetEditText(int ACol)
{
    zellePruefen(StringGrid2, StringGrid4, ACol);
    // The replacement row is as wide as the search chain, at least one cell.
    StringGrid2->setSpaltenzahl(std::max(1, StringGrid1->fuehrendeGefuellte()));
    StringGrid2->update();
}

void THex_Suchfenster::RadioGroup1Click()
{
    const bool ersetzen = RadioGroup1->itemIndex() == 1;
    Label2->setVisible(ersetzen);
    StringGrid2->setVisible(ersetzen);
    StringGrid4->setVisible(ersetzen);
}

void THex_Suchfenster::BitBtn1Click()
{
    const bool ersetzen = RadioGroup1->itemIndex() == 1;
    const int ns = StringGrid1->fuehrendeGefuellte();
    const int nr = StringGrid2->fuehrendeGefuellte();
    if (ersetzen && nr < ns) {
        if (plattform().warnung(ErsatzKuerzer, false) != Antwort::Ja)
            return;
        for (int i = nr; i < ns; ++i) {
            StringGrid2->setZelle(i, QStringLiteral("00"));
            StringGrid4->setZelle(i, AsciiZeichen(0));
        }
        // Show the filled cells too.
        StringGrid2->setSpaltenzahl(ns);
    }
    QStringList suche, ersatz;
    for (int i = 0; i < ns; ++i) {
        suche.append(StringGrid1->zelle(i));
        ersatz.append(StringGrid2->zelle(i));
    }
    suchkette = KetteAus(suche, ns);
    ersatzkette = KetteAus(ersatz, ersetzen ? ns : 0);
    done(QDialog::Rejected);
}

void THex_Suchfenster::BitBtn2Click()
{
    done(SuchAbbruch);
}

void THex_Suchfenster::BitBtn3Click()
{
    plattform().hilfe(QStringLiteral("Suchen und Ersetzen (Hexadezimal)"));
}

void THex_Suchfenster::keyPressEvent(QKeyEvent *ereignis)
{
    // Esc is the button "Abbruch"; closing through the window frame is not.
    if (ereignis->matches(QKeySequence::Cancel)) {
        BitBtn2Click();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}
