// Closing a document window and copying to the clipboard.

#include "editor/hauptfenster.h"

#include "basis/fensterliste.h"
#include "basis/plattform.h"
#include "editor/dokumentrahmen.h"
#include "editor/stringgrid.h"

#include <QPointer>

#include <algorithm>

bool THauptfenster::SchliessenFragen()
{
    if (!ungesichert())
        return true;
    QPointer<THauptfenster> wache(this);
    const QString frage =
        QStringLiteral("Datei \"") + panel(0) + QStringLiteral("\" wurde geändert!\rJetzt speichern?");
    const Antwort antwort = plattform().warnung(frage, true);
    if (!wache || (antwort != Antwort::Ja && antwort != Antwort::Nein))
        return false;
    if (antwort == Antwort::Ja) {
        // A declined or cancelled save still closes; a failed one keeps
        // the window, so that the document is not lost with it.
        speichernFehlgeschlagen = false;
        Speichern1Click();
        if (!wache || speichernFehlgeschlagen)
            return false;
    }
    return true;
}

void THauptfenster::ToolButton1Click()
{
    // A running load or save finishes first.
    if (laeuft)
        return;
    QPointer<THauptfenster> wache(this);
    if (!SchliessenFragen() || !wache)
        return;
    // Only this button brings the start screen back with the last window.
    Dokumentrahmen *rahmen = fenster().rahmen;
    if (rahmen && rahmen->MDIChildCount() == 1)
        rahmen->startbildZeigen();
    frageGestellt = true;
    schliessen();
    if (wache)
        frageGestellt = false;
}

void THauptfenster::Beenden1Click()
{
    if (Dokumentrahmen *rahmen = fenster().rahmen)
        rahmen->Beenden1Click();
}

void THauptfenster::Kopieren1Click()
{
    // Hex cells only: never the address column or the header row.
    const Auswahl a = StringGrid1->auswahl();
    const int links = std::max(a.links, 1);
    const int rechts = std::min(a.rechts, int(Zellenspeicher::Spalten));
    const int oben = std::max(a.oben, 1);
    const int unten = a.unten;
    QString text;
    for (int zeile = oben; zeile <= unten; ++zeile) {
        for (int spalte = links; spalte <= rechts; ++spalte) {
            text += speicher.hexText(spalte, zeile);
            if (spalte < rechts)
                text += QLatin1Char('\t');
        }
        text += QLatin1String("\r\n");
    }
    QString grund;
    if (!plattform().zwischenablageSetzen(text, &grund))
        plattform().fehler(QStringLiteral("Zwischenablage kann nicht geöffnet werden: %1").arg(grund));
}
