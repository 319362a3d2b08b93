#include "about/infofenster.h"

#include "basis/fensterhilfe.h"

Tinfo_fenster::Tinfo_fenster(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Info"), QSize(418, 545), Platz::Bildschirmmitte);
}
