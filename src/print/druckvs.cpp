/*
 * Gives a bare dialog its title, size and placement through fensterEinrichten.
 */
#include "print/druckvs.h"

#include "app/fensterhilfe.h"

TDruckvorschau::TDruckvorschau(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Druckvorschau"), QSize(677, 422), Platz::Bildschirmmitte);
}
