#include "editor/geaendert.h"

namespace {
bool flagge = false;
}

bool geaendert()
{
    return flagge;
}

void setzeGeaendert(bool wert)
{
    const bool alt = flagge;
    flagge = wert;
    if (alt != wert)
        emit aenderungsmelder().gewechselt(wert);
}

Aenderungsmelder &aenderungsmelder()
{
    static Aenderungsmelder melder;
    return melder;
}
