#pragma once
#include <QObject>

// The program-wide changed flag: one flag for all document windows. Set by
// accepted edits and confirmed replacements, cleared when a document window
// is created and when a load or save ends.
bool geaendert();
void setzeGeaendert(bool wert);

// Tells every document window when the flag changes, so that the save
// commands follow it.
class Aenderungsmelder : public QObject
{
    Q_OBJECT
signals:
    void gewechselt(bool geaendert);
};
Aenderungsmelder &aenderungsmelder();
