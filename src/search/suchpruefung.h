#pragma once
#include "search/suchkette.h"

#include <QString>
#include <QStringList>

// Entry rules of the search dialogs, without windows. A hex cell of the
// hex search dialog follows the rule of a document's hex cell
// (dokument/zelleneingabe.h).

// Question when the replacement is shorter than the search chain.
extern const QString ErsatzKuerzer;

// The hex cell texts of the characters of a text, one per character, at
// most 32. Every character must have a code of 0..255.
QStringList HexZeileAus(const QString &text);

// A chain of the first n texts.
tsuchkette KetteAus(const QStringList &texte, int n);
