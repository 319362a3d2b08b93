#pragma once
#include "search/suchkette.h"

#include <QString>
#include <QStringList>

// Entry rules of the search dialogs, without windows.

// Message of a wrong character in a hex cell.
extern const QString FalscheEingabe;
// Question when the replacement is shorter than the search chain.
extern const QString ErsatzKuerzer;

// Check of a hex cell after every change of its text: wrong when its first
// or second character is not one of 0..9, A..F (later characters do not
// count). A right text is cut to two characters; with two digits, wert is
// its byte value, otherwise -1.
struct HexEingabe {
    bool falsch = false;
    QString text;
    int wert = -1;
};
HexEingabe HexEingabePruefen(const QString &text);

// The hex cell texts of the characters of a text, one per character, at
// most 32. Every character must have a code of 0..255.
QStringList HexZeileAus(const QString &text);

// A chain of the first n texts.
tsuchkette KetteAus(const QStringList &texte, int n);
