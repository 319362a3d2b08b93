#pragma once
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class Bereichsmenge;
class Zellenspeicher;

// Comparing two sides byte by byte, offset by offset, without windows. The
// differences are kept as runs of neighbouring differing bytes, so a million
// scattered differences cost a few megabytes; a change to a few cells of
// either side is compared again for those cells only.

// One side of a comparison: bytes that can be read in blocks.
class Vergleichsseite
{
public:
    virtual ~Vergleichsseite() = default;
    // Number of bytes now.
    virtual qint64 laenge() const = 0;
    // The bytes [pos, pos + anzahl), inside laenge(): a pointer into the
    // side's own memory, or into 'puffer' (room for 'anzahl' bytes), which
    // it fills. Null when they cannot be read; meldung() then says why.
    virtual const char *block(qint64 pos, qint64 anzahl, char *puffer) = 0;
    // The German message of the last failed read.
    QString meldung() const { return fehlertext; }

protected:
    QString fehlertext;
};

// A document's cells as a save would write them: the bytes up to the first
// empty hex cell, a one-digit cell as its value. Reads the store live; the
// store must outlive the side.
class Speicherseite : public Vergleichsseite
{
public:
    explicit Speicherseite(const Zellenspeicher &speicher) : speicher(speicher) {}
    qint64 laenge() const override;
    const char *block(qint64 pos, qint64 anzahl, char *puffer) override;

private:
    const Zellenspeicher &speicher;
};

// A file read in blocks through a descriptor of its own, never held whole.
// Its length is the one it had when it was opened.
class Dateiseite : public Vergleichsseite
{
public:
    ~Dateiseite() override;
    // Opens a regular file of at most 2 GiB - 1 bytes without blocking. Null
    // on failure, with the German message in 'meldung'.
    static std::unique_ptr<Dateiseite> oeffnen(const QString &pfad, QString *meldung);
    qint64 laenge() const override { return groesse; }
    const char *block(qint64 pos, qint64 anzahl, char *puffer) override;

private:
    Dateiseite(int fd, qint64 groesse, const QString &pfad) : fd(fd), groesse(groesse), pfad(pfad) {}
    int fd;
    qint64 groesse;
    QString pfad;
};

// A run of differing bytes [von, bis).
struct Lauf {
    int32_t von = 0;
    int32_t bis = 0;
    bool operator==(const Lauf &) const = default;
};

class Vergleich
{
public:
    Vergleich(std::unique_ptr<Vergleichsseite> a, std::unique_ptr<Vergleichsseite> b);

    // Compares the two sides from the first byte. False when a side could
    // not be read (meldung() says why); the runs are empty then.
    bool vergleichen();
    // Bytes [von, bis) of either side have changed, and perhaps the length
    // of one: compares those bytes again, and the bytes that a longer side
    // now brings into the common length. False when a side could not be
    // read (meldung() says why); the runs are then no longer to be trusted
    // and the comparison is best ended.
    bool aktualisieren(qint64 von, qint64 bis);

    // The runs, in order, none empty, none touching the next.
    const std::vector<Lauf> &laeufe() const { return liste; }
    // Number of differing bytes inside the common length.
    qint64 bytes() const { return summe; }
    // Lengths of the sides as last compared; the comparison covers the
    // shorter one.
    qint64 laengeA() const { return laengen[0]; }
    qint64 laengeB() const { return laengen[1]; }

    // Index of the first run that starts after 'pos', of the last run that
    // starts before it, and of the run that holds it; -1 for none.
    int naechster(qint64 pos) const;
    int voriger(qint64 pos) const;
    int laufBei(qint64 pos) const;

    QString meldung() const { return fehlertext; }

    Vergleichsseite &seiteA() { return *seiten[0]; }
    Vergleichsseite &seiteB() { return *seiten[1]; }

private:
    bool abtasten(qint64 von, qint64 bis, std::vector<Lauf> &aus, QString &fehler);
    bool neuVergleichen(qint64 von, qint64 bis);
    void abschneiden(qint64 ende);

    std::unique_ptr<Vergleichsseite> seiten[2];
    std::vector<Lauf> liste;
    qint64 summe = 0;
    qint64 laengen[2] = {0, 0};
    QString fehlertext;
};

// The outcome in sentences: "2 Bytes unterscheiden sich in 2 Bereichen"
// (or "Keine Unterschiede"), then, when the lengths differ, "Die Datei ist
// 32 Bytes länger" or "… kürzer": the first side against the second.
QStringList ergebnisText(const Vergleich &v);
// "Unterschied 3 von 17 bei 0000x1F00" for the run with that index.
QString laufText(const Vergleich &v, int index);

// Puts the runs that reach into [von, bis) into 'menge', cut to that range;
// what it held goes. The grids draw their marks from such a window of the
// runs around what they show, so marking costs memory by the screen, not by
// the number of runs.
void laeufeEintragen(const Vergleich &v, qint64 von, qint64 bis, Bereichsmenge &menge);
