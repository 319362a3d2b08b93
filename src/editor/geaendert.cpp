/*
 * Stores the new flag before signalling, so slots reading geaendert() see it.
 */
#include "editor/geaendert.h"

void Aenderungsmelder::setzeGeaendert(bool wert)
{
    if (flagge == wert)
        return;
    flagge = wert;
    emit gewechselt(wert);
}
