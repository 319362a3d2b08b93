// Saving a document.

#include "editor/haupt.h"

void THauptfenster::Speichern1Click()
{
}

void THauptfenster::Speichernunter1Click()
{
}

bool THauptfenster::DateiSpeichern()
{
    return false;
}
