#pragma once
#include "search/suchfenster.h"

class Textfeld;
class Zellenzeile;

// The ASCII search dialog: a search text and a replacement text of up to 32
// characters, each shown below as the hex bytes it stands for (a character
// of code 0..255 is the byte of that value). Start fills suchkette and
// ersatzkette from the hex rows and closes the dialog. Created once; reset
// every time it is shown, only the chains carry over.
class TASCII_Suchfenster : public TSuchfenster
{
    Q_OBJECT
public:
    explicit TASCII_Suchfenster(QWidget *eltern = nullptr);

    Textfeld *Edit1;          // search text
    Textfeld *Edit2;          // replacement text
    Zellenzeile *StringGrid1; // search bytes in hex
    Zellenzeile *StringGrid2; // replacement bytes in hex

    void FormShow();
    void Edit1Change();
    void Edit2Change();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *ereignis) override;
};
