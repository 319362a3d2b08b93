#pragma once
#include "search/suchfenster.h"

class Zellenzeile;

// The hex search dialog: up to 32 search bytes and as many replacement
// bytes, typed as two hex digits per cell, each with its character below.
// Start fills suchkette and ersatzkette and closes the dialog. Created once;
// its cells, mode and chains are kept from one use to the next.
class THex_Suchfenster : public TSuchfenster
{
    Q_OBJECT
public:
    explicit THex_Suchfenster(QWidget *eltern = nullptr);

    Zellenzeile *StringGrid1; // search bytes
    Zellenzeile *StringGrid2; // replacement bytes
    Zellenzeile *StringGrid3; // characters of the search bytes
    Zellenzeile *StringGrid4; // characters of the replacement bytes

    void StringGrid1KeyPress(QChar &Key);
    void StringGrid2KeyPress(QChar &Key);
    void StringGrid1SetEditText(int ACol);
    void StringGrid2SetEditText(int ACol);
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void zellePruefen(Zellenzeile *hex, Zellenzeile *zeichen, int spalte);

    // What a wrong entry is set back to; never assigned, so a wrong entry
    // empties its cell.
    QString alterwert;
};
