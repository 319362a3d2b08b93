#include "search/hex_suchfenster.h"

#include "basis/fensterhilfe.h"

THex_Suchfenster::THex_Suchfenster(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Suchen und Ersetzen (Hex)"), QSize(741, 167), Platz::Bildschirmmitte);
}
