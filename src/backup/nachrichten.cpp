/*
 * Runs pending events unless the last run ended under 15 ms ago.
 */
#include "backup/nachrichten.h"

#include <QCoreApplication>

void Nachrichtenpumpe::laufenLassen()
{
    if (uhr.isValid() && uhr.elapsed() < 15)
        return;
    QCoreApplication::processEvents();
    uhr.start();
}
