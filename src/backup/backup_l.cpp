/*
 * Sets the dialog's title, its size and its place on the screen.
 */
#include "backup/backup_l.h"

#include "app/fensterhilfe.h"

TBK_loeschen::TBK_loeschen(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Backupdateien löschen"), QSize(605, 316), Platz::Bildschirmmitte);
}
