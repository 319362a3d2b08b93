#include "search/dezhex.h"

#include "basis/fensterhilfe.h"

TDezHex::TDezHex(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Hexadezimalkonvertierer"), QSize(594, 125), Platz::Hauptfenstermitte);
}
