// Closing a document window and copying to the clipboard.

#include "editor/haupt.h"

#include "app/fenster.h"
#include "app/mdif.h"

void THauptfenster::ToolButton1Click()
{
}

void THauptfenster::Beenden1Click()
{
    if (TMDIForm1 *rahmen = fenster().MDIForm1)
        rahmen->Beenden1Click();
}

void THauptfenster::Kopieren1Click()
{
}
