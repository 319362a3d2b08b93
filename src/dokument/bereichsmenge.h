#pragma once
#include <QtGlobal>

#include <map>
#include <vector>

// A set of offset ranges of a document, kept as counted coverings: a range
// added twice is still covered after one removal, so overlapping users (the
// steps of the undo history) can each add and remove their own range. Only
// the boundaries are stored, never a flag per byte: a set costs memory by
// the number of pieces, not by their length.
//
//   hinzufuegen(von, bis)  covers [von, bis) once more
//   entfernen(von, bis)    takes one covering of [von, bis) away
//   enthaelt(p)            whether p is covered at least once
//   bereiche(von, bis)     the covered ranges inside [von, bis), merged
class Bereichsmenge
{
public:
    struct Bereich {
        qint64 von = 0;
        qint64 bis = 0; // one past the last offset
        bool operator==(const Bereich &) const = default;
    };

    void hinzufuegen(qint64 von, qint64 bis) { aendern(von, bis, 1); }
    // Removing more coverings than were added leaves the range uncovered.
    void entfernen(qint64 von, qint64 bis) { aendern(von, bis, -1); }
    void leeren() { zaehler.clear(); }

    bool leer() const { return zaehler.empty(); }
    bool enthaelt(qint64 p) const;
    std::vector<Bereich> bereiche(qint64 von, qint64 bis) const;
    // Number of stored boundaries (memory use).
    size_t grenzen() const { return zaehler.size(); }

private:
    void aendern(qint64 von, qint64 bis, int um);
    int zahlVor(std::map<qint64, int>::const_iterator it) const;

    // Number of coverings from each key up to the next key; 0 after the last.
    std::map<qint64, int> zaehler;
};
