// The commands of the menu "Suchen": search with either search dialog,
// continue the search, and replace at a hit.

#include "editor/hauptfenster.h"

#include "basis/fensterliste.h"
#include "basis/plattform.h"
#include "editor/geaendert.h"
#include "editor/stringgrid.h"
#include "search/ascii_suchfenster.h"
#include "search/hex_suchfenster.h"
#include "search/suche.h"

#include <QAction>
#include <QPointer>

#include <algorithm>

void THauptfenster::suchenVerbinden()
{
    connect(ASCII1, &QAction::triggered, this, &THauptfenster::ASCII1Click);
    connect(ToolButton9, &QAction::triggered, this, &THauptfenster::ASCII1Click);
    connect(Hexadezimal1, &QAction::triggered, this, &THauptfenster::Hexadezimal1Click);
    connect(Suchefortsetzen1, &QAction::triggered, this, &THauptfenster::Suchefortsetzen1Click);
}

void THauptfenster::ASCII1Click()
{
    if (!istEingerichtet || laeuft)
        return;
    // Unless the dialog ended with "Abbruch", the window takes its chains
    // and searches from the first byte.
    TASCII_Suchfenster *dialog = fenster().ASCII_Suchfenster;
    QPointer<THauptfenster> wache(this);
    if (dialog->exec() == SuchAbbruch || !wache)
        return;
    suchkette = dialog->suchkette;
    ersatzkette = dialog->ersatzkette;
    SucheAusfuehren(1, 1);
}

void THauptfenster::Hexadezimal1Click()
{
    if (!istEingerichtet || laeuft)
        return;
    THex_Suchfenster *dialog = fenster().Hex_Suchfenster;
    QPointer<THauptfenster> wache(this);
    if (dialog->exec() == SuchAbbruch || !wache)
        return;
    suchkette = dialog->suchkette;
    ersatzkette = dialog->ersatzkette;
    SucheAusfuehren(1, 1);
}

void THauptfenster::Suchefortsetzen1Click()
{
    if (!istEingerichtet || laeuft)
        return;
    // The cell after the last position stored, in reading order; before
    // any search the first byte.
    if (gr == 0)
        SucheAusfuehren(1, 1);
    else if (gc >= Zellenspeicher::Spalten)
        SucheAusfuehren(1, gr + 1);
    else
        SucheAusfuehren(gc + 1, gr);
}

void THauptfenster::SucheAusfuehren(int32_t spalte, int32_t zeile)
{
    // The search runs to its end without letting messages run; the grids
    // scroll once, to the row of the outcome.
    const Suchergebnis e = Suchen(speicher, suchkette, spalte, zeile);
    if (e.untersucht) {
        gr = e.zeile;
        gc = e.spalte;
    }
    if (!e.gefunden) {
        if (e.untersucht)
            StringGrid1->setObersteZeile(gr);
        plattform().fehler(QStringLiteral("Suchkette nicht gefunden"));
        return;
    }

    // The hit's first cell and the one right of it; a hit in the last
    // column selects that cell alone, as the row ends there.
    StringGrid1->setAuswahl({gc, gr, std::min(gc + 1, Zellenspeicher::Spalten), gr});
    StringGrid2->setAuswahl({gc - 1, gr, gc - 1, gr});
    StringGrid1->setObersteZeile(gr);

    if (ersatzkette.kettenlaenge <= 0)
        return;
    QPointer<THauptfenster> wache(this);
    const Antwort antwort = plattform().bestaetigen(QStringLiteral("Zeichenkette ersetzen?"));
    if (!wache || antwort != Antwort::Ja)
        return;
    // One confirmed replacement is one step of the history.
    const Verlauf::Aufnahme aufnahme = verlauf.aufnehmen(Schrittart::Ersetzung, Gitter::positionHex(gc, gr),
                                                         std::clamp(ersatzkette.kettenlaenge, 0, 32));
    Ersetzen(speicher, ersatzkette, gc, gr);
    verlauf.eintragen(aufnahme);
    setzeGeaendert(true);
}
