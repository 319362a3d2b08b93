#include "rahmen/rahmenfenster.h"

#include "basis/fensterliste.h"
#include "basis/plattform.h"
#include "settings/einstellungen.h"
#include "settings/einstellungsdatei.h"

// The frame's settings reader: runs once when the frame is first shown and
// brings the settings dialog's selections and sample up to date with the
// file. A failed read has been reported and changes nothing.
void TMDIForm1::EinstellungenLesen()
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
    schriftfarbe = dialog->schriftfarbeWaehlen(WertSuchen(zeilen, SchriftSchluessel));
}

// Shows the settings dialog. A change saved here reaches the document
// windows opened afterwards.
void TMDIForm1::Einstellungen1Click()
{
    fenster().Einstellungen->exec();
}
