#pragma once
#include <QColor>
#include <QList>
#include <QString>

// A colour of the print font: a plain colour, one of the system's display
// colours by its index, or one of the two special values for no colour and
// the default colour.
struct Druckfarbe {
    enum class Art { Farbe, System, Keine, Vorgabe };

    Art art = Art::System;
    QRgb rgb = 0;  // Art::Farbe: red, green, blue
    int index = 8; // Art::System: the system colour's index

    static Druckfarbe farbe(int rot, int gruen, int blau) { return {Art::Farbe, qRgb(rot, gruen, blau), 0}; }
    static Druckfarbe system(int index) { return {Art::System, 0, index}; }

    bool operator==(const Druckfarbe &andere) const;
};

// System colour index of the window-text colour, the print font's first colour.
constexpr int FensterTextIndex = 8;

// Name of a colour as the print dialog shows it: the plain colours of the
// colour-name table by name, "None" and "Default", system colours by the
// name of their index; anything else "sonstige Farbe".
QString FarbName(const Druckfarbe &farbe);

// The colour in which text of this colour is drawn on white paper. Paper has
// no desktop theme: system colours and the special values print black.
QColor Papierfarbe(const Druckfarbe &farbe);

// The colours offered with the font dialog: the window-text colour, then the
// sixteen basic colours of the colour-name table.
QList<Druckfarbe> SchriftdialogFarben();
