/*
 * Passes title, size and screen-centre placement to the shared window helper.
 */
#include "settings/options.h"

#include "app/fensterhilfe.h"

TEinstellungen::TEinstellungen(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Einstellungen"), QSize(452, 196), Platz::Bildschirmmitte);
}
