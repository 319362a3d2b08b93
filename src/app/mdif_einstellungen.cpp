#include "app/mdif.h"

#include "app/fenster.h"
#include "settings/options.h"

// The frame's settings reader: runs once when the frame is first shown.
void TMDIForm1::EinstellungenLesen()
{
    hintergrund = Qt::white;
    schriftfarbe = Qt::black;
}

void TMDIForm1::Einstellungen1Click()
{
    fenster().Einstellungen->exec();
}
