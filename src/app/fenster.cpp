/*
 * Holds the program's windows in one process-wide list, built on first use. FensterAnlegen()
 * enters each window twice, in its named field and in reihenfolge, and FensterFreigeben() deletes
 * them in that order of creation.
 */
#include "app/fenster.h"

#include "about/about.h"
#include "app/mdif.h"
#include "backup/backup_l.h"
#include "backup/backuw_w.h"
#include "backup/melden1.h"
#include "editor/startm.h"
#include "editor/startm1.h"
#include "print/drucker.h"
#include "print/druckvs.h"
#include "search/ascii_suchen.h"
#include "search/gz.h"
#include "search/hex_suchen.h"
#include "search/hexkonv.h"
#include "settings/options.h"

Fensterliste &fenster()
{
    static Fensterliste liste;
    return liste;
}

namespace {
template <typename T> T *anlegen(T *&ziel)
{
    // The field is set only after the constructor returns, so a window cannot find itself through
    // fenster() while being built.
    ziel = new T();
    fenster().reihenfolge.append(ziel);
    return ziel;
}
}

void FensterAnlegen()
{
    Fensterliste &f = fenster();
    anlegen(f.MDIForm1);
    anlegen(f.Hex_Suchfenster);
    anlegen(f.ASCII_Suchfenster);
    anlegen(f.Startmeldung);
    anlegen(f.startmeldung1);
    anlegen(f.Druckerdialog);
    anlegen(f.Druckvorschau);
    anlegen(f.BK_loeschen);
    anlegen(f.Meldungsfenster);
    anlegen(f.BK_wiederherstellen);
    anlegen(f.info_fenster);
    anlegen(f.DezHex);
    anlegen(f.gehezu);
    anlegen(f.Einstellungen);
}

void FensterFreigeben()
{
    Fensterliste &f = fenster();
    // The frame goes first: its document windows may still refer to the
    // dialogs while they close.
    const QList<QWidget *> alle = f.reihenfolge;
    // Walks a copy, so changes to the list during a deletion cannot upset the loop.
    for (QWidget *w : alle)
        delete w;
    f = Fensterliste();
}
