#include "print/druckerdialog.h"

#include "basis/fensterhilfe.h"

TDruckerdialog::TDruckerdialog(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Drucken"), QSize(770, 435), Platz::Bildschirmmitte);
}
