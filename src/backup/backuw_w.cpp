/*
 * Sets up a dialog wholly in its constructor, handing title and size to fensterEinrichten.
 */
#include "backup/backuw_w.h"

#include "app/fensterhilfe.h"

TBK_wiederherstellen::TBK_wiederherstellen(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("Dateien wiederherstellen"), QSize(546, 266), Platz::Fest);
}
