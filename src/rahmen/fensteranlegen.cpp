#include "rahmen/fensteranlegen.h"

#include "about/infofenster.h"
#include "backup/backup_loeschen.h"
#include "backup/backup_wiederherstellen.h"
#include "backup/meldungsfenster.h"
#include "editor/ladefortschritt.h"
#include "editor/speicherfortschritt.h"
#include "inspektor/dateninspektor.h"
#include "print/druckerdialog.h"
#include "print/druckvorschau.h"
#include "rahmen/rahmenfenster.h"
#include "search/ascii_suchfenster.h"
#include "search/dezhex.h"
#include "search/gehezu.h"
#include "search/hex_suchfenster.h"
#include "settings/einstellungen.h"
#include "vergleich/vergleichsfenster.h"

#include <QAction>

namespace {
// The pointer is stored only after the constructor returns, so a window cannot find itself through
// fenster() while being built, but can find those made before it.
template <typename T> T *anlegen(T *&ziel)
{
    ziel = new T();
    fenster().reihenfolge.append(ziel);
    return ziel;
}
}

void FensterAnlegen()
{
    Fensterliste &f = fenster();
    anlegen(f.MDIForm1);
    f.rahmen = f.MDIForm1;
    anlegen(f.Hex_Suchfenster);
    anlegen(f.ASCII_Suchfenster);
    anlegen(f.Startmeldung);
    // While a file loads, the keyboard is in its progress window (Esc is
    // "Abbrechen" there); the frame's own keys work there as its menus do.
    f.Startmeldung->addActions({f.MDIForm1->Laden1, f.MDIForm1->Neu2, f.MDIForm1->Hilfe2});
    anlegen(f.startmeldung1);
    anlegen(f.Druckerdialog);
    anlegen(f.Druckvorschau);
    anlegen(f.BK_loeschen);
    anlegen(f.Meldungsfenster);
    anlegen(f.BK_wiederherstellen);
    anlegen(f.info_fenster);
    anlegen(f.DezHex);
    anlegen(f.Dateninspektor)->setRahmen(f.MDIForm1);
    anlegen(f.gehezu);
    anlegen(f.Einstellungen);
    anlegen(f.Vergleichsfenster);
}

void FensterFreigeben()
{
    Fensterliste &f = fenster();
    // The frame goes first: its document windows may still refer to the
    // dialogs while they close.
    const QList<QWidget *> alle = f.reihenfolge;
    // Walks a copy, so a destructor that touches the shared list cannot disturb the loop.
    for (QWidget *w : alle)
        delete w;
    // Drops the pointers to the deleted windows, so a later FensterAnlegen starts from a fresh
    // list.
    f = Fensterliste();
}
