#pragma once
#include <QObject>

// The changed state of one document: set by accepted edits and confirmed
// replacements, cleared when its load or save ends. Each document window
// holds one; its save commands and its close question follow it.
class Aenderungsmelder : public QObject
{
    Q_OBJECT
public:
    bool geaendert() const { return flagge; }
    // Emits gewechselt when the state changes.
    void setzeGeaendert(bool wert);

signals:
    void gewechselt(bool geaendert);

private:
    bool flagge = false;
};
