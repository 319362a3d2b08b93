#include "editor/haupt.h"

#include "app/fenster.h"
#include "editor/stringgrid.h"
#include "settings/options.h"

// The document window's settings reader: sets the colours of its grids.
void THauptfenster::EinstellungenLesen()
{
    hintergrund = Qt::white;
    schriftfarbe = Qt::black;
    StringGrid1->setFarben(hintergrund, schriftfarbe);
    StringGrid2->setFarben(hintergrund, schriftfarbe);
}

void THauptfenster::Einstellungen1Click()
{
    fenster().Einstellungen->exec();
}
