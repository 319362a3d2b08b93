#include "editor/hauptfenster.h"

#include "basis/fensterliste.h"
#include "basis/plattform.h"
#include "editor/stringgrid.h"
#include "settings/einstellungen.h"
#include "settings/einstellungsdatei.h"

#include <QPalette>

namespace {
// The grid's own background: the area outside the data cells.
void gitterGrund(StringGrid *gitter, const QColor &farbe)
{
    QWidget *flaeche = gitter->viewport();
    QPalette palette = flaeche->palette();
    palette.setColor(QPalette::Base, farbe);
    palette.setColor(QPalette::Window, farbe);
    flaeche->setPalette(palette);
    flaeche->setAutoFillBackground(true);
}
}

// The document window's settings reader: reads the colours from the file
// (through the settings dialog's lists, which it keeps in step) and gives
// them to this window's grids. A failed read has been reported and changes
// nothing. Repainting is left to the caller.
void THauptfenster::EinstellungenLesen()
{
    TEinstellungen *dialog = fenster().Einstellungen;
    QStringList zeilen;
    if (!dialog)
        return;
    if (const Einstellungsergebnis e = EinstellungenEinlesen(zeilen); !e.ok) {
        plattform().anwendungsFehler(e.meldung);
        return;
    }

    hintergrund = dialog->hintergrundWaehlen(WertSuchen(zeilen, HintergrundSchluessel));
    gitterGrund(StringGrid1, StringGrid1->palette().color(QPalette::Button));
    gitterGrund(StringGrid2, hintergrund);
    schriftfarbe = dialog->schriftfarbeWaehlen(WertSuchen(zeilen, SchriftSchluessel));
    StringGrid1->setFarben(hintergrund, schriftfarbe);
    StringGrid2->setFarben(hintergrund, schriftfarbe);
}

// Shows the settings dialog; after OK this window takes the colours just
// written. Other document windows keep theirs until their own next read.
void THauptfenster::Einstellungen1Click()
{
    if (fenster().Einstellungen->exec() != QDialog::Accepted)
        return;
    EinstellungenLesen();
    StringGrid1->viewport()->update();
    StringGrid2->viewport()->update();
}
