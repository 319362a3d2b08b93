#include "dokument/bereichsmenge.h"

#include <algorithm>
#include <cstring>

Bereichsmenge::Bereichsmenge() = default;
Bereichsmenge::~Bereichsmenge() = default;
Bereichsmenge::Bereichsmenge(Bereichsmenge &&) noexcept = default;
Bereichsmenge &Bereichsmenge::operator=(Bereichsmenge &&) noexcept = default;

Bereichsmenge::Bereichsmenge(const Bereichsmenge &anderes)
{
    *this = anderes;
}

Bereichsmenge &Bereichsmenge::operator=(const Bereichsmenge &anderes)
{
    if (this == &anderes)
        return *this;
    bloecke.clear();
    for (const auto &b : anderes.bloecke)
        bloecke.push_back(std::make_unique<Block>(*b));
    anzahl = anderes.anzahl;
    return *this;
}

void Bereichsmenge::leeren()
{
    bloecke.clear();
    anzahl = 0;
}

qint64 Bereichsmenge::bedarf() const
{
    return qint64(bloecke.capacity() * sizeof(std::unique_ptr<Block>) + bloecke.size() * sizeof(Block));
}

Bereichsmenge::Ort Bereichsmenge::ab(qint64 p) const
{
    const auto it = std::partition_point(bloecke.begin(), bloecke.end(),
                                         [p](const std::unique_ptr<Block> &b) { return b->stelle[b->n - 1] < p; });
    if (it == bloecke.end())
        return {bloecke.size(), 0};
    const Block &b = **it;
    return {size_t(it - bloecke.begin()), int(std::lower_bound(b.stelle, b.stelle + b.n, p) - b.stelle)};
}

Bereichsmenge::Ort Bereichsmenge::weiter(Ort o) const
{
    if (++o.i >= bloecke[o.block]->n) {
        ++o.block;
        o.i = 0;
    }
    return o;
}

int32_t Bereichsmenge::zahlVor(Ort o) const
{
    if (o.block < bloecke.size() && o.i > 0)
        return bloecke[o.block]->zahl[o.i - 1];
    if (o.block == 0 || bloecke.empty())
        return 0;
    const Block &vorher = *bloecke[std::min(o.block, bloecke.size()) - 1];
    return vorher.zahl[vorher.n - 1];
}

bool Bereichsmenge::enthaelt(qint64 p) const
{
    return zahlVor(ab(p + 1)) > 0;
}

void Bereichsmenge::grenzeSetzen(qint64 p)
{
    Ort o = ab(p);
    if (!amEnde(o) && stelle(o) == p)
        return;
    const int32_t z = zahlVor(o);
    if (bloecke.empty()) {
        bloecke.push_back(std::make_unique<Block>());
        o = {0, 0};
    } else if (amEnde(o)) {
        o = {bloecke.size() - 1, bloecke.back()->n};
    }
    if (bloecke[o.block]->n == Blockgroesse) {
        // A full block gives its upper half to a new one after it.
        Block &voll = *bloecke[o.block];
        auto neu = std::make_unique<Block>();
        const int haelfte = Blockgroesse / 2;
        neu->n = Blockgroesse - haelfte;
        std::memcpy(neu->stelle, voll.stelle + haelfte, sizeof(qint64) * size_t(neu->n));
        std::memcpy(neu->zahl, voll.zahl + haelfte, sizeof(int32_t) * size_t(neu->n));
        voll.n = haelfte;
        bloecke.insert(bloecke.begin() + qptrdiff(o.block) + 1, std::move(neu));
        if (o.i > haelfte) {
            ++o.block;
            o.i -= haelfte;
        }
    }
    Block &b = *bloecke[o.block];
    std::memmove(b.stelle + o.i + 1, b.stelle + o.i, sizeof(qint64) * size_t(b.n - o.i));
    std::memmove(b.zahl + o.i + 1, b.zahl + o.i, sizeof(int32_t) * size_t(b.n - o.i));
    b.stelle[o.i] = p;
    b.zahl[o.i] = z;
    ++b.n;
    ++anzahl;
}

void Bereichsmenge::grenzeAufraeumen(qint64 p)
{
    // A boundary whose count equals the one before it marks nothing.
    const Ort o = ab(p);
    if (amEnde(o) || stelle(o) != p || zahl(o) != zahlVor(o))
        return;
    Block &b = *bloecke[o.block];
    std::memmove(b.stelle + o.i, b.stelle + o.i + 1, sizeof(qint64) * size_t(b.n - o.i - 1));
    std::memmove(b.zahl + o.i, b.zahl + o.i + 1, sizeof(int32_t) * size_t(b.n - o.i - 1));
    --b.n;
    --anzahl;
    if (b.n == 0) {
        bloecke.erase(bloecke.begin() + qptrdiff(o.block));
        return;
    }
    // A block that has become small joins its successor when both fit.
    if (b.n < Blockgroesse / 4 && o.block + 1 < bloecke.size()
        && b.n + bloecke[o.block + 1]->n <= Blockgroesse) {
        const Block &naechster = *bloecke[o.block + 1];
        std::memcpy(b.stelle + b.n, naechster.stelle, sizeof(qint64) * size_t(naechster.n));
        std::memcpy(b.zahl + b.n, naechster.zahl, sizeof(int32_t) * size_t(naechster.n));
        b.n += naechster.n;
        bloecke.erase(bloecke.begin() + qptrdiff(o.block) + 1);
    }
}

void Bereichsmenge::aendern(qint64 von, qint64 bis, int um)
{
    if (von >= bis)
        return;
    // Boundaries at both ends, each starting with the count it lies in.
    grenzeSetzen(von);
    grenzeSetzen(bis);
    // Boundaries that end up with the count before them (both ends, and
    // inner ones where a count stopped at zero) go.
    std::vector<qint64> ueberfluessig;
    int32_t davor = zahlVor(ab(von));
    for (Ort o = ab(von); !amEnde(o) && stelle(o) <= bis; o = weiter(o)) {
        if (stelle(o) < bis)
            zahl(o) = std::max(0, zahl(o) + um);
        if (zahl(o) == davor)
            ueberfluessig.push_back(stelle(o));
        davor = zahl(o);
    }
    for (const qint64 p : ueberfluessig)
        grenzeAufraeumen(p);
}

std::vector<Bereichsmenge::Bereich> Bereichsmenge::bereiche(qint64 von, qint64 bis) const
{
    std::vector<Bereich> ergebnis;
    if (von >= bis || anzahl == 0)
        return ergebnis;
    Ort o = ab(von + 1);
    int32_t z = zahlVor(o);
    qint64 anfang = von;
    while (anfang < bis) {
        const qint64 ende = amEnde(o) ? bis : std::min(bis, stelle(o));
        if (z > 0 && ende > anfang) {
            if (!ergebnis.empty() && ergebnis.back().bis == anfang)
                ergebnis.back().bis = ende;
            else
                ergebnis.push_back({anfang, ende});
        }
        if (amEnde(o))
            break;
        anfang = stelle(o);
        z = zahl(o);
        o = weiter(o);
    }
    return ergebnis;
}
