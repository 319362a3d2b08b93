#include "basis/nachrichtenpumpe.h"

#include <QCoreApplication>

int Nachrichtenpumpe::abstandMs = 15;

void Nachrichtenpumpe::pumpen()
{
    QCoreApplication::processEvents();
    gelaufen = true;
    uhr.start();
}
