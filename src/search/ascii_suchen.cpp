/*
 * Gives the ASCII search dialog its title, size and place on the screen.
 */
#include "search/ascii_suchen.h"

#include "app/fensterhilfe.h"

TASCII_Suchfenster::TASCII_Suchfenster(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Suchen und Ersetzen (ASCII)"), QSize(694, 166), Platz::Bildschirmmitte);
}
