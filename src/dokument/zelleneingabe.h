#pragma once
#include "dokument/zellenspeicher.h"

#include <QChar>
#include <QString>

#include <functional>

// What a text typed or pasted into a hex cell does to the document. The
// document window forwards its grid's events here and shows the outcome;
// nothing here needs a window.

// Refusal of a byte past the largest document.
QString zuLangText();
// Refusal of a text whose first two characters are not all hex digits.
QString falscheEingabeText();

// A key typed into a hex cell: a..f become upper case, the rest stays.
QChar EingabeZeichen(QChar zeichen);

// The rule for any text entered into a hex cell, in a document or in the
// hex search dialog: wrong when its first or second character is not one of
// 0..9, A..F (later characters do not count); a right text is cut to two
// characters, and with two digits 'wert' is its byte value, otherwise -1.
struct HexEingabe {
    bool falsch = false;
    QString text;
    int wert = -1;
};
HexEingabe HexEingabePruefen(const QString &text);

// Whether a text entered into the hex cell (spalte, zeile) would make the
// document longer than the largest one: the cell lies past the limit and
// follows a filled cell (after an empty one it is emptied anyway).
bool EingabeZuLang(const Zellenspeicher &s, int spalte, int zeile);

// The check after the hex cell (spalte, zeile) has taken an edited text:
// - a cell whose predecessor is empty stays empty (nothing can be typed
//   beyond the end of the data; row 1, column 1 has no predecessor);
// - the text is cut to two characters, and its first two must be hex digits;
//   otherwise 'falschMelden' runs and the cell gets back 'vorher', the text
//   it had when its editor opened;
// - an accepted text of two digits sets the character cell beside it, an
//   emptied cell empties it; a single digit waits until the cell is left;
// - a filled last cell grows the document by one row.
// Returns whether the entry was accepted (the document then counts as
// changed).
bool EingabePruefen(Zellenspeicher &s, int spalte, int zeile, const QString &vorher,
                    const std::function<void()> &falschMelden);

// A single digit gets its leading zero (and its character cell) when its
// cell is left. Cells outside the data rows and columns are left alone.
void ZelleAuffuellen(Zellenspeicher &s, int spalte, int zeile);
