/*
 * Links one document window to the data inspector that all document windows share. Changes of
 * selection, cells or edit mode run through melden to the inspector, which reads cells and
 * position back through the inspektor methods and writes through inspektorSchreiben. aktiviert
 * makes this document the inspector's source, and the destructor withdraws it. The inspector may
 * be absent, so its pointer is checked before each use.
 */
#include "editor/inspektoranbindung.h"

#include "basis/fensterliste.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "inspektor/dateninspektor.h"
#include "inspektor/wertdeutung.h"

#include <QAction>

namespace {
TDateninspektor *inspektorFenster()
{
    return fenster().Dateninspektor;
}
} // namespace

// Needs the hex grid, its model and the menu actions, so menuesAnlegen and gitterAnlegen must have
// run.
Inspektoranbindung::Inspektoranbindung(THauptfenster *d) : dokument(d)
{
    StringGrid *hex = d->StringGrid1;
    connect(hex, &StringGrid::auswahlGeaendert, this, [this] { melden(); });
    // The grid's model passes on every change of the cells, from typing,
    // replacing or stepping through the history alike.
    GitterModell *modell = hex->modell();
    connect(modell, &GitterModell::zelleAktualisiert, this, [this](int spalte, int zeile) {
        // Column 0 holds addresses, not bytes, so its updates are not reported.
        if (spalte >= 1)
            melden(Gitter::positionHex(spalte, zeile));
    });
    connect(modell, &GitterModell::zeilenzahlAktualisiert, this, [this] { melden(); });
    connect(modell, &GitterModell::allesAktualisiert, this, [this] { melden(); });
    connect(d->Editmodus1, &QAction::toggled, this, [this] { melden(); });

    if (TDateninspektor *i = inspektorFenster()) {
        // A window created while the inspector is already open starts with the right check mark.
        d->Dateninspektor1->setChecked(i->isVisible());
        connect(i, &TDateninspektor::sichtbarkeitGeaendert, d->Dateninspektor1, &QAction::setChecked);
    }
}

Inspektoranbindung::~Inspektoranbindung()
{
    // The cells are still there; after this the inspector no longer reads
    // them.
    if (TDateninspektor *i = inspektorFenster())
        i->quelleEntfernen(dokument);
}

const Zellenspeicher &Inspektoranbindung::inspektorSpeicher() const
{
    return dokument->speicher;
}

qint64 Inspektoranbindung::inspektorPosition() const
{
    const Auswahl a = dokument->StringGrid1->auswahl();
    return Gitter::positionHex(a.links, a.oben);
}

bool Inspektoranbindung::inspektorBearbeitbar() const
{
    return dokument->eingerichtet() && !dokument->beschaeftigt() && dokument->editmodus();
}

void Inspektoranbindung::inspektorSchreiben(qint64 position, const QByteArray &bytes)
{
    // One step of the history, never merged with typing in a cell; the
    // changed state as for any accepted entry.
    Verlauf &verlauf = dokument->verlauf;
    verlauf.abschliessen();
    // Must come before the write, while the old bytes are still in the cells; eintragen then
    // completes the step.
    const Verlauf::Aufnahme aufnahme = verlauf.aufnehmen(Schrittart::Wert, position, bytes.size());
    BytesSchreiben(dokument->speicher, position, bytes);
    verlauf.eintragen(aufnahme);
    verlauf.abschliessen();
    dokument->setzeGeaendert(true);
}

void Inspektoranbindung::aktiviert()
{
    if (TDateninspektor *i = inspektorFenster())
        i->setQuelle(dokument, this);
}

void Inspektoranbindung::melden(qint64 position)
{
    if (TDateninspektor *i = inspektorFenster())
        i->aktualisieren(dokument, position);
}

void THauptfenster::Dateninspektor1Click()
{
    TDateninspektor *i = inspektorFenster();
    if (!i)
        return;
    if (Dateninspektor1->isChecked()) {
        // The source is set first, so the inspector appears with this document.
        inspektorAktivieren();
        i->zeigen();
    } else {
        i->hide();
    }
}

void THauptfenster::inspektorAktivieren()
{
    inspektor->aktiviert();
}
