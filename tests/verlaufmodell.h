#pragma once
#include "dokument/verlauf.h"
#include "dokument/zellenspeicher.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A plain reference for the undo history, shared by its test and its fuzz
// target. The document is a vector of cell texts changed by the rules of
// cell editing and replacement written out directly; its history is a list
// of whole copies of those texts. Beside it a session drives the real store
// and history the way the document window does, and both are compared.

// The cell texts of a document: row count, and per offset the hex cell's
// and the character cell's text, for every cell of the data rows.
struct Textmodell {
    int zeilen = 2;
    std::vector<QString> hex, ascii;

    void laden(const QByteArray &bytes);
    void setZeilen(int n);
    qint64 zellen() const { return qint64(zeilen - 1) * 32; }
    QString hexAn(qint64 p) const { return p >= 0 && p < zellen() ? hex[size_t(p)] : QString(); }
    QString asciiAn(qint64 p) const { return p >= 0 && p < zellen() ? ascii[size_t(p)] : QString(); }

    // The edit check of the hex cell at p after it took an entry, with the
    // text the cell had when its editor was loaded; true when accepted.
    bool pruefen(qint64 p, const QString &vorher);
    // A single digit gets its leading zero when its cell is left.
    void auffuellen(qint64 p);
    // Replacement entries written from p on.
    void ersetzen(qint64 p, const QStringList &eintraege);
    // The bytes a save writes: one per hex cell up to the first empty one.
    QByteArray speicherbytes() const;

    bool operator==(const Textmodell &) const = default;
};

// The history of the reference as whole copies; typing into one cell is
// one step until the cell is left or another step, undo, redo or save
// comes between.
struct Modellverlauf {
    std::vector<Textmodell> staende{Textmodell{}};
    size_t index = 0;
    long gespeichert = 0; // index of the saved state, -1 when gone
    qint64 offenAn = -1;  // cell of the typing step still open
    bool geaendert = false;
    Textmodell gesichert; // the texts last loaded or saved

    const Textmodell &jetzt() const { return staende[index]; }
    void laden(const Textmodell &m);
    // After a change to 'neu': typing into one cell (tippen) or any other
    // step.
    void eintragen(const Textmodell &neu, bool tippen, qint64 p);
    bool rueckgaengig();
    bool wiederholen();
    void speichern();
    bool kannRueckgaengig() const { return index > 0; }
    bool kannWiederholen() const { return index + 1 < staende.size(); }
};

// The real store and history driven as the document window drives them,
// with the reference beside them fed the same inputs.
class Verlaufssitzung
{
public:
    Verlaufssitzung();
    void laden(const QByteArray &bytes);

    // The cell editor: opens on the current cell, hands over a new text.
    void tippen(const QString &neuerText);
    // A key typed (its text replaces a fully selected text, else appends),
    // Backspace, a text pasted.
    void taste(QChar zeichen);
    void zuruecktaste();
    void einfuegen(const QString &text);
    // Moves the current cell (padding the cell left, closing the editor).
    void gehen(qint64 p);
    // A confirmed replacement from p on (the cells after it must not reach
    // the grid's last cell, as the search ensures).
    void ersetzen(qint64 p, const QStringList &eintraege);
    void rueckgaengig();
    void wiederholen();
    void speichern();

    // The first difference between the real document and the reference in
    // the cells [von, bis) (clipped to the grid) and in row count, changed
    // state, what can be undone or redone and the marked cells; empty when
    // they agree. mitBytes also compares what a save would write.
    QString vergleichen(qint64 von, qint64 bis, bool mitBytes) const;
    QString vergleichenAlles() const { return vergleichen(0, qint64(1) << 40, true); }

    qint64 aktuell() const { return p; }
    bool editorOffen() const { return offen; }
    const Zellenspeicher &speicher() const { return s; }
    const Verlauf &verlauf() const { return *v; }
    const Modellverlauf &modell() const { return m; }

private:
    void editorOeffnen();
    void editorNachladen();
    void ersetzeText(const QString &neu);

    Zellenspeicher s;
    std::unique_ptr<Verlauf> v;
    bool geaendert = false;
    Modellverlauf m;
    qint64 p = 0;
    bool offen = false;
    QString editorText, alterwert;
    bool ganzMarkiert = false;
};
