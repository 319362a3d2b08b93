#include "search/gehezu.h"

#include "basis/fensterhilfe.h"

Tgehezu::Tgehezu(QWidget *eltern) : QDialog(eltern)
{
    fensterEinrichten(this, QStringLiteral("gehe zu"), QSize(423, 152), Platz::Bildschirmmitte);
}
