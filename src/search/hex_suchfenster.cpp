/*
 * Builds a dialog in which search and replacement bytes are typed in hex, each row paired with a
 * second row that shows the characters. Every edit of a hex cell runs through one shared check,
 * which either restores the cell or updates the character beneath it. Start pads a short
 * replacement if needed, then hands both hex rows to the base class; the character rows are
 * display only.
 */
#include "search/hex_suchfenster.h"

#include "basis/plattform.h"
#include "dokument/hexcodec.h"
#include "dokument/zelleneingabe.h"
#include "search/suchfelder.h"
#include "search/suchpruefung.h"

#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

THex_Suchfenster::THex_Suchfenster(QWidget *eltern)
    : TSuchfenster(QStringLiteral("Suchen und Ersetzen (Hex)"), QSize(741, 167),
                   QStringLiteral("Suchen und Ersetzen (Hexadezimal)"), eltern)
{
    Label1->move(4, 12);
    StringGrid1 = new Zellenzeile(32, 17, true, this);
    StringGrid1->setGeometry(60, 4, 581, 29);
    StringGrid3 = new Zellenzeile(32, 10, false, this);
    StringGrid3->setGeometry(60, 38, 357, 29);

    Label2->move(2, 78);
    // Starts one cell wide; edits in this row and the padding on Start set the width later.
    StringGrid2 = new Zellenzeile(1, 17, true, this);
    StringGrid2->setGeometry(60, 72, 581, 29);
    StringGrid4 = new Zellenzeile(32, 10, false, this);
    StringGrid4->setGeometry(62, 108, 357, 29);
    setErsatzSteuerelemente({Label2, StringGrid2, StringGrid4});

    RadioGroup1->setGeometry(650, 6, 83, 55);
    RadioGroup1->setItemIndex(0);
    RadioGroup1Click();

    BitBtn1->setGeometry(650, 68, 85, 25);
    BitBtn2->setGeometry(650, 98, 85, 25);
    BitBtn3->setGeometry(650, 134, 83, 25);
    tabReihenfolge(StringGrid1, StringGrid2);

    // The filter gets the key by reference, so the handler can exchange it; the finished cell text
    // is checked separately through zelleGeaendert.
    StringGrid1->tastenfilter = [this](QChar &z) { StringGrid1KeyPress(z); };
    StringGrid2->tastenfilter = [this](QChar &z) { StringGrid2KeyPress(z); };
    connect(StringGrid1, &Zellenzeile::zelleGeaendert, this, &THex_Suchfenster::StringGrid1SetEditText);
    connect(StringGrid2, &Zellenzeile::zelleGeaendert, this, &THex_Suchfenster::StringGrid2SetEditText);
    connect(BitBtn1, &QPushButton::clicked, this, &THex_Suchfenster::BitBtn1Click);
}

void THex_Suchfenster::showEvent(QShowEvent *ereignis)
{
    // Every showing starts in the first search cell, so that typed bytes
    // land there and not on a button; the cells keep their texts.
    if (!ereignis->spontaneous()) {
        StringGrid1->setSpalte(0);
        StringGrid1->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(ereignis);
}

void THex_Suchfenster::StringGrid1KeyPress(QChar &Key)
{
    Key = EingabeZeichen(Key);
}

void THex_Suchfenster::StringGrid2KeyPress(QChar &Key)
{
    StringGrid1KeyPress(Key);
}

// Checks one hex cell and carries its byte over to the same column of the character row. A wrong
// entry is reported and reset, and returns before the character row is touched.
void THex_Suchfenster::zellePruefen(Zellenzeile *hex, Zellenzeile *zeichen, int spalte)
{
    const HexEingabe e = HexEingabePruefen(hex->zelle(spalte));
    if (e.falsch) {
        plattform().fehler(falscheEingabeText());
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

// Padding applies only when replacing: with 4 search bytes and 2 replacement bytes, cells 2 and 3
// become "00". If the user declines, the method returns before any cell is changed or a chain
// handed over.
void THex_Suchfenster::BitBtn1Click()
{
    const int ns = StringGrid1->fuehrendeGefuellte();
    const int nr = StringGrid2->fuehrendeGefuellte();
    if (ersetzen() && nr < ns) {
        if (!auffuellenBestaetigt())
            return;
        for (int i = nr; i < ns; ++i) {
            StringGrid2->setZelle(i, QStringLiteral("00"));
            StringGrid4->setZelle(i, AsciiZeichen(0));
        }
        // Show the filled cells too.
        StringGrid2->setSpaltenzahl(ns);
    }
    // ns was counted before the padding, which touches only the replacement rows, so it still
    // holds here.
    kettenUebergeben(StringGrid1, StringGrid2, ns);
}
