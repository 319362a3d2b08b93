#pragma once
#include "dokument/bereichsmenge.h"
#include "dokument/zellenspeicher.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// The undo history of one document, beside its cell store and without any
// window. A step holds the cells it changed (a run of consecutive offsets)
// with their old and new texts, hex and character cell alike (one-digit and
// empty cells are texts too), and the row count before and after, so that
// undoing gives back exactly the texts and the length the document had.
//
// Recording a change:
//     const Verlauf::Aufnahme a = verlauf.aufnehmen(Schrittart::Ersetzung, von, anzahl);
//     ... change the cells [von, von + anzahl) and perhaps the row count ...
//     verlauf.eintragen(a);    // a step, unless nothing changed
// Typing into one cell makes one step however many keys it takes: entries
// (Eingabe, Loeschen) into the same single cell merge into the last step
// until abschliessen() (the cell is left), any other step, an undo, a redo
// or a save ends it.
//
//     rueckgaengig() / wiederholen()       undo / redo one step
//     kannRueckgaengig() / kannWiederholen()
//     hinweisRueckgaengig() / hinweisWiederholen()
//                                          "Eingabe in 0000x0025 rückgängig machen"
//     gespeichert()                        the document is as loaded or saved now
//     amGespeichertenStand()               undo or redo has led back to that state
//     geaenderte()                         cells changed since then, as ranges
//     leeren()                             forget every step
// Signals: angewandt(von, bis) after every recorded, undone or redone step
// with the offsets it touched (the row count may have changed too);
// standGewechselt() whenever what can be undone or redone, the saved state
// or the changed cells change.
//
// A new step after undoing drops the steps that could have been redone.
// Memory grows with the changes, never with the document: a step whose
// cells hold their bytes' two digits and characters costs two bytes a cell
// and a small header. Beyond groessterBedarf the oldest steps are dropped.

enum class Schrittart : uint8_t {
    Eingabe,   // typed or pasted into a cell
    Loeschen,  // a cell emptied
    Ersetzung, // a confirmed replacement
    Wert,      // a value written at the cursor
};

// "Eingabe", "Löschen", "Ersetzung", "Wert".
QString SchrittartText(Schrittart art);

class Verlauf : public QObject
{
    Q_OBJECT
public:
    explicit Verlauf(Zellenspeicher &speicher, QObject *eltern = nullptr);
    ~Verlauf() override;

    // Memory the history may take before its oldest steps go (64 MiB).
    static qint64 groessterBedarf;

    // The cells and row count before a change.
    struct Zelltexte {
        QString hex, ascii;
        bool operator==(const Zelltexte &) const = default;
    };
    struct Aufnahme {
        Schrittart art = Schrittart::Eingabe;
        qint64 von = 0;
        int zeilen = 0;
        std::vector<Zelltexte> vorher;
    };
    Aufnahme aufnehmen(Schrittart art, qint64 von, qint64 anzahl) const;
    // Records what changed since the snapshot; false when nothing did.
    bool eintragen(const Aufnahme &aufnahme);
    // No later entry merges into the last step.
    void abschliessen() { offen = false; }
    // Whether the last step is typing into the cell at p that is still open.
    bool offenAn(qint64 p) const;

    bool kannRueckgaengig() const { return position > erster; }
    bool kannWiederholen() const { return position < erster + static_cast<qint64>(schritte.size()); }
    bool rueckgaengig();
    bool wiederholen();
    // Offsets touched by the last recorded, undone or redone step.
    Bereichsmenge::Bereich letzterBereich() const { return zuletzt; }
    QString hinweisRueckgaengig() const;
    QString hinweisWiederholen() const;

    void gespeichert();
    bool amGespeichertenStand() const { return gespeichertBei >= 0 && position == gespeichertBei; }
    // Cells whose texts may differ from the state last loaded or saved: the
    // ranges of the steps between that state and the current one. A cell
    // changed and changed back by two separate steps stays in it.
    const Bereichsmenge &geaenderte() const { return markiert; }

    void leeren();

    // Steps held, and the memory they take in bytes (headers, cell bytes,
    // texts of cells that are not canonical).
    qint64 anzahl() const { return static_cast<qint64>(schritte.size()); }
    qint64 bedarf() const { return belegt; }

signals:
    void angewandt(qint64 von, qint64 bis);
    void standGewechselt();

private:
    struct Sonderzelle {
        int32_t index; // cell within the step
        bool neu;      // the new state (else the old one)
        Zelltexte texte;
    };
    struct Schritt {
        qint64 von = 0;
        qint64 ablage = 0; // absolute index of its old bytes; the new ones follow
        int32_t anzahl = 0;
        int32_t zeilenVorher = 0;
        int32_t zeilenNachher = 0;
        Schrittart art = Schrittart::Eingabe;
        std::unique_ptr<std::vector<Sonderzelle>> sonder;
    };

    Zelltexte texteAn(qint64 p) const;
    void ablegen(Schritt &s, const std::vector<Zelltexte> &vorher, const std::vector<Zelltexte> &nachher);
    Zelltexte zustand(const Schritt &s, int32_t index, bool neu) const;
    void anwenden(const Schritt &s, bool neu);
    qint64 schrittBedarf(const Schritt &s) const;
    void letztenEntfernen();
    void erstenEntfernen();
    void melden(const Schritt &s);

    Zellenspeicher &speicher;
    std::deque<Schritt> schritte;
    std::deque<char> ablage;   // old and new bytes of every step
    qint64 ablageAnfang = 0;   // absolute index of ablage.front()
    qint64 erster = 0;         // absolute number of schritte.front()
    qint64 position = 0;       // steps before it are applied
    qint64 gespeichertBei = 0; // position of the saved state; -1 when gone
    qint64 bezug = 0;          // position the changed ranges are counted from
    bool offen = false;
    qint64 belegt = 0;
    Bereichsmenge markiert;
    Bereichsmenge::Bereich zuletzt;
};
