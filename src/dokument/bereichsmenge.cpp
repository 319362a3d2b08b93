/*
 * Coverage is a step function over offsets: changes split it at both ends, shift the counts
 * between and drop ends left redundant, while queries start from the step holding their first
 * offset.
 */
#include "dokument/bereichsmenge.h"

#include <algorithm>

int Bereichsmenge::zahlVor(std::map<qint64, int>::const_iterator it) const
{
    return it == zaehler.begin() ? 0 : std::prev(it)->second;
}

bool Bereichsmenge::enthaelt(qint64 p) const
{
    // Strictly beyond p, so an offset equal to a boundary counts with the piece starting there.
    auto it = zaehler.upper_bound(p);
    return zahlVor(it) > 0;
}

void Bereichsmenge::aendern(qint64 von, qint64 bis, int um)
{
    if (von >= bis)
        return;
    // Boundaries at both ends, each starting with the count it lies in.
    for (const qint64 grenze : {von, bis}) {
        auto it = zaehler.lower_bound(grenze);
        if (it == zaehler.end() || it->first != grenze)
            zaehler.emplace_hint(it, grenze, zahlVor(it));
    }
    // The boundary at bis keeps its old count, so coverage from there on stays unchanged.
    for (auto it = zaehler.find(von); it != zaehler.end() && it->first < bis; ++it)
        it->second = std::max(0, it->second + um);
    // A boundary whose count equals the one before it marks nothing.
    for (const qint64 grenze : {von, bis}) {
        // With 10:1 and 20:0 stored, adding [20, 30) raises 20 to 1, the count at 10; 20 is
        // erased, leaving 10:1 and 30:0.
        const auto it = zaehler.find(grenze);
        if (it != zaehler.end() && it->second == zahlVor(it))
            zaehler.erase(it);
    }
}

std::vector<Bereichsmenge::Bereich> Bereichsmenge::bereiche(qint64 von, qint64 bis) const
{
    std::vector<Bereich> ergebnis;
    if (von >= bis || zaehler.empty())
        return ergebnis;
    auto it = zaehler.upper_bound(von);
    int zahl = zahlVor(it);
    qint64 anfang = von;
    while (anfang < bis) {
        const qint64 ende = it == zaehler.end() ? bis : std::min(bis, it->first);
        if (zahl > 0 && ende > anfang) {
            // Touching pieces may differ in count, say 2 then 1, yet form one range.
            if (!ergebnis.empty() && ergebnis.back().bis == anfang)
                ergebnis.back().bis = ende;
            else
                ergebnis.push_back({anfang, ende});
        }
        if (it == zaehler.end())
            break;
        anfang = it->first;
        zahl = it->second;
        ++it;
    }
    return ergebnis;
}
