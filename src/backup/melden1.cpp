#include "backup/melden1.h"

#include "app/fensterhilfe.h"

TMeldungsfenster::TMeldungsfenster(QWidget *eltern) : QDialog(eltern)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    fensterEinrichten(this, QStringLiteral(""), QSize(495, 90), Platz::Bildschirmmitte);
}
