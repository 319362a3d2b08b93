#include "print/druckvorschau.h"

#include "basis/fensterhilfe.h"

TDruckvorschau::TDruckvorschau(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Druckvorschau"), QSize(677, 422), Platz::Bildschirmmitte);
}
