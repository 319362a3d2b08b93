#pragma once
#include "dokument/bereichsmenge.h"

#include <QObject>
#include <QPointer>

#include <memory>

class GitterModell;
class StringGrid;
class Vergleich;

// Draws the differing bytes of a comparison in a document's two grids
// (Markierung::Verglichen). The grids get a set that holds only the runs
// around the rows they show: it is filled again just before a grid paints
// rows it does not cover, so a million runs cost no more than a screenful.
class Vergleichsmarken : public QObject
{
public:
    Vergleichsmarken(const Vergleich &vergleich, StringGrid *hex, StringGrid *ascii);
    ~Vergleichsmarken() override;
    // The runs have changed: the grids repaint from them.
    void erneuern();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // Offsets of the rows a grid shows, [von, bis).
    static std::pair<qint64, qint64> sichtbar(const StringGrid *gitter);
    void abdecken(const StringGrid *gitter);

    const Vergleich &vergleich;
    QPointer<StringGrid> gitter[2];
    Bereichsmenge marken;
    qint64 von = 0, bis = 0; // offsets the set covers
};

// A running comparison of a document with another side, kept up to date
// through the grid models' change notices (typing, replacing, undo and redo
// all reach the cells through the store, which reports every cell): the
// touched offsets are gathered and compared again at the next turn of the
// event loop, or at once when the comparison is read.
class Vergleichslauf : public QObject
{
    Q_OBJECT
public:
    // 'hex' and 'ascii' show side A of 'v'; 'modell' is their hex model.
    Vergleichslauf(std::unique_ptr<Vergleich> v, GitterModell *modell, StringGrid *hex, StringGrid *ascii);
    ~Vergleichslauf() override;

    // Side B is an open document too: its changes count and its grids are
    // marked as well.
    void andereSeiteZeigen(GitterModell *modell, StringGrid *hex, StringGrid *ascii);

    // Compares the gathered changes now. False when a side could not be
    // read: gescheitert has been sent, and the comparison is best ended.
    bool nachholen();
    // The comparison, with every change compared.
    const Vergleich &vergleich();
    // Reads no side any more, takes its marks away and goes at the next
    // turn of the event loop (for a side that is gone, or a failure found
    // while a change notice is being handled).
    void aufgeben();

signals:
    // Changes were compared (the counts may be new).
    void aktualisiert();
    void gescheitert(const QString &meldung);

private:
    void beobachten(GitterModell *modell);
    void vormerken(qint64 von, qint64 bis);

    std::unique_ptr<Vergleich> v;
    std::unique_ptr<Vergleichsmarken> eigene, fremde;
    // Offsets changed since the last comparison, as one range; a change far
    // from it has the range compared first.
    qint64 offenVon = 0, offenBis = 0;
    bool offen = false;
    bool alles = false;
    bool geplant = false;
    bool kaputt = false;
};
