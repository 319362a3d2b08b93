#include "search/ascii_suchfenster.h"

#include "basis/fensterhilfe.h"

TASCII_Suchfenster::TASCII_Suchfenster(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Suchen und Ersetzen (ASCII)"), QSize(694, 166), Platz::Bildschirmmitte);
}
