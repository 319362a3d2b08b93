#pragma once
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <vector>

// A set of offset ranges of a document, kept as counted coverings: a range
// added twice is still covered after one removal, so overlapping users (the
// steps of the undo history) can each add and remove their own range. Only
// the boundaries are stored, never a flag per byte: a set costs memory by
// the number of pieces (about 16 bytes a boundary), not by their length.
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

    Bereichsmenge();
    ~Bereichsmenge();
    Bereichsmenge(const Bereichsmenge &anderes);
    Bereichsmenge &operator=(const Bereichsmenge &anderes);
    Bereichsmenge(Bereichsmenge &&) noexcept;
    Bereichsmenge &operator=(Bereichsmenge &&) noexcept;

    void hinzufuegen(qint64 von, qint64 bis) { aendern(von, bis, 1); }
    // Removing more coverings than were added leaves the range uncovered.
    void entfernen(qint64 von, qint64 bis) { aendern(von, bis, -1); }
    void leeren();

    bool leer() const { return anzahl == 0; }
    bool enthaelt(qint64 p) const;
    std::vector<Bereich> bereiche(qint64 von, qint64 bis) const;
    // Number of stored boundaries, and the memory they take in bytes.
    size_t grenzen() const { return anzahl; }
    qint64 bedarf() const;

private:
    // The boundaries in order, in blocks of at most Blockgroesse: each
    // boundary holds the number of coverings from it up to the next one
    // (0 after the last). Blocks keep inserting cheap and the memory close
    // to the boundaries' own size.
    static constexpr int Blockgroesse = 256;
    struct Block {
        int n = 0;
        qint64 stelle[Blockgroesse];
        int32_t zahl[Blockgroesse];
    };
    struct Ort {
        size_t block = 0;
        int i = 0;
    };

    void aendern(qint64 von, qint64 bis, int um);
    // The first boundary at or after p (end(): block == bloecke.size()).
    Ort ab(qint64 p) const;
    bool amEnde(Ort o) const { return o.block >= bloecke.size(); }
    Ort weiter(Ort o) const;
    qint64 stelle(Ort o) const { return bloecke[o.block]->stelle[o.i]; }
    int32_t &zahl(Ort o) { return bloecke[o.block]->zahl[o.i]; }
    int32_t zahl(Ort o) const { return bloecke[o.block]->zahl[o.i]; }
    // The count in force just before the boundary at o.
    int32_t zahlVor(Ort o) const;
    void grenzeSetzen(qint64 p);
    void grenzeAufraeumen(qint64 p);

    std::vector<std::unique_ptr<Block>> bloecke;
    size_t anzahl = 0;
};
