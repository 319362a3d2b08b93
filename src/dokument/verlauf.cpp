#include "dokument/verlauf.h"

#include "dokument/hexcodec.h"

#include <algorithm>

qint64 Verlauf::groessterBedarf = qint64(64) << 20;

namespace {

bool tippen(Schrittart art)
{
    return art == Schrittart::Eingabe || art == Schrittart::Loeschen;
}

// Whether a cell holds exactly what its byte gives: two digits and the
// byte's character. Such a cell is kept as its byte alone.
bool kanonisch(const Verlauf::Zelltexte &z)
{
    return ZweiZiffern(z.hex) && z.ascii == AsciiZeichen(static_cast<uint8_t>(HexWert(z.hex)));
}

} // namespace

QString SchrittartText(Schrittart art)
{
    switch (art) {
    case Schrittart::Eingabe: return QStringLiteral("Eingabe");
    case Schrittart::Loeschen: return QStringLiteral("Löschen");
    case Schrittart::Ersetzung: return QStringLiteral("Ersetzung");
    case Schrittart::Wert: return QStringLiteral("Wert");
    }
    return QString();
}

Verlauf::Verlauf(Zellenspeicher &speicher, QObject *eltern) : QObject(eltern), speicher(speicher) {}

Verlauf::~Verlauf() = default;

Verlauf::Zelltexte Verlauf::texteAn(qint64 p) const
{
    return {speicher.hexTextAn(p), speicher.asciiTextAn(p)};
}

Verlauf::Aufnahme Verlauf::aufnehmen(Schrittart art, qint64 von, qint64 anzahl) const
{
    if (von < 0) {
        anzahl += von;
        von = 0;
    }
    Aufnahme a;
    a.art = art;
    a.von = von;
    a.zeilen = speicher.zeilenzahl();
    a.vorher.reserve(static_cast<size_t>(std::max<qint64>(0, anzahl)));
    for (qint64 i = 0; i < anzahl; ++i)
        a.vorher.push_back(texteAn(von + i));
    return a;
}

bool Verlauf::offenAn(qint64 p) const
{
    return offen && !schritte.empty() && !kannWiederholen() && schritte.back().von == p;
}

bool Verlauf::eintragen(const Aufnahme &a)
{
    const qint64 n = static_cast<qint64>(a.vorher.size());
    std::vector<Zelltexte> nachher;
    nachher.reserve(a.vorher.size());
    for (qint64 i = 0; i < n; ++i)
        nachher.push_back(texteAn(a.von + i));
    const int zeilenNachher = speicher.zeilenzahl();

    qint64 erste = 0;
    while (erste < n && a.vorher[erste] == nachher[erste])
        ++erste;
    if (erste == n && zeilenNachher == a.zeilen)
        return false;

    Schrittart art = a.art;
    qint64 von = a.von;
    int zeilenVorher = a.zeilen;
    std::vector<Zelltexte> alt, neu;
    if (tippen(art) && n == 1) {
        // Typing keeps its one cell, so that the next key can merge in.
        alt = a.vorher;
        neu = nachher;
        art = neu[0].hex.isEmpty() ? Schrittart::Loeschen : Schrittart::Eingabe;
        if (offenAn(von)) {
            const Schritt &letzter = schritte.back();
            alt = {zustand(letzter, 0, false)};
            zeilenVorher = letzter.zeilenVorher;
            letztenEntfernen();
            if (alt == neu && zeilenVorher == zeilenNachher) {
                // Typed back to what the cell held: no step at all.
                offen = false;
                zuletzt = {von, von + 1};
                emit angewandt(von, von + 1);
                emit standGewechselt();
                return true;
            }
        }
    } else {
        // Only the changed cells, from the first to the last.
        qint64 letzte = n;
        while (letzte > erste && a.vorher[letzte - 1] == nachher[letzte - 1])
            --letzte;
        von = a.von + erste;
        alt.assign(a.vorher.begin() + erste, a.vorher.begin() + letzte);
        neu.assign(nachher.begin() + erste, nachher.begin() + letzte);
    }

    // A new step drops those that could have been redone; a saved state
    // among them cannot be reached any more. Their cells stay marked.
    while (kannWiederholen())
        letztenEntfernen();
    if (gespeichertBei > position)
        gespeichertBei = -1;
    bezug = std::min(bezug, position);

    Schritt s;
    s.von = von;
    s.anzahl = static_cast<int32_t>(alt.size());
    s.zeilenVorher = zeilenVorher;
    s.zeilenNachher = zeilenNachher;
    s.art = art;
    ablegen(s, alt, neu);
    belegt += schrittBedarf(s);
    markiert.hinzufuegen(s.von, s.von + s.anzahl);
    schritte.push_back(std::move(s));
    ++position;
    offen = tippen(art) && schritte.back().anzahl == 1;

    // The oldest steps go first; the newest always stays.
    while (belegt > groessterBedarf && schritte.size() > 1)
        erstenEntfernen();
    melden(schritte.back());
    return true;
}

void Verlauf::ablegen(Schritt &s, const std::vector<Zelltexte> &vorher, const std::vector<Zelltexte> &nachher)
{
    s.ablage = ablageAnfang + static_cast<qint64>(ablage.size());
    for (const auto *zustaende : {&vorher, &nachher}) {
        const bool neu = zustaende == &nachher;
        for (size_t i = 0; i < zustaende->size(); ++i) {
            const Zelltexte &z = (*zustaende)[i];
            if (kanonisch(z)) {
                ablage.push_back(static_cast<char>(HexWert(z.hex)));
                continue;
            }
            ablage.push_back('\0');
            if (!s.sonder)
                s.sonder = std::make_unique<std::vector<Sonderzelle>>();
            s.sonder->push_back({static_cast<int32_t>(i), neu, z});
        }
    }
}

Verlauf::Zelltexte Verlauf::zustand(const Schritt &s, int32_t index, bool neu) const
{
    if (s.sonder) {
        for (const Sonderzelle &z : *s.sonder)
            if (z.index == index && z.neu == neu)
                return z.texte;
    }
    const qint64 stelle = s.ablage - ablageAnfang + (neu ? s.anzahl : 0) + index;
    const auto b = static_cast<uint8_t>(ablage[static_cast<size_t>(stelle)]);
    return {HexZelle(b), AsciiZeichen(b)};
}

void Verlauf::anwenden(const Schritt &s, bool neu)
{
    // Rows first when the document grows, last when it shrinks, so that
    // every cell written lies inside the grid.
    const int zeilen = neu ? s.zeilenNachher : s.zeilenVorher;
    if (zeilen > speicher.zeilenzahl())
        speicher.setZeilenzahl(zeilen);
    for (int32_t i = s.anzahl - 1; i >= 0; --i) {
        const Zelltexte z = zustand(s, i, neu);
        speicher.setHexTextAn(s.von + i, z.hex);
        speicher.setAsciiTextAn(s.von + i, z.ascii);
    }
    if (zeilen < speicher.zeilenzahl())
        speicher.setZeilenzahl(zeilen);
}

bool Verlauf::rueckgaengig()
{
    if (!kannRueckgaengig())
        return false;
    offen = false;
    const Schritt &s = schritte[static_cast<size_t>(position - 1 - erster)];
    anwenden(s, false);
    --position;
    // Between the saved state and the current one, or not any more.
    if (position >= bezug)
        markiert.entfernen(s.von, s.von + s.anzahl);
    else
        markiert.hinzufuegen(s.von, s.von + s.anzahl);
    melden(s);
    return true;
}

bool Verlauf::wiederholen()
{
    if (!kannWiederholen())
        return false;
    offen = false;
    const Schritt &s = schritte[static_cast<size_t>(position - erster)];
    anwenden(s, true);
    if (position >= bezug)
        markiert.hinzufuegen(s.von, s.von + s.anzahl);
    else
        markiert.entfernen(s.von, s.von + s.anzahl);
    ++position;
    melden(s);
    return true;
}

void Verlauf::melden(const Schritt &s)
{
    zuletzt = {s.von, s.von + s.anzahl};
    emit angewandt(zuletzt.von, zuletzt.bis);
    emit standGewechselt();
}

QString Verlauf::hinweisRueckgaengig() const
{
    if (!kannRueckgaengig())
        return QStringLiteral("Rückgängig");
    const Schritt &s = schritte[static_cast<size_t>(position - 1 - erster)];
    return QStringLiteral("%1 in %2 rückgängig machen")
        .arg(SchrittartText(s.art), AdressText(static_cast<int32_t>(s.von)));
}

QString Verlauf::hinweisWiederholen() const
{
    if (!kannWiederholen())
        return QStringLiteral("Wiederholen");
    const Schritt &s = schritte[static_cast<size_t>(position - erster)];
    return QStringLiteral("%1 in %2 wiederholen").arg(SchrittartText(s.art), AdressText(static_cast<int32_t>(s.von)));
}

void Verlauf::gespeichert()
{
    offen = false;
    gespeichertBei = position;
    bezug = position;
    markiert.leeren();
    emit standGewechselt();
}

void Verlauf::leeren()
{
    schritte.clear();
    ablage.clear();
    ablageAnfang = 0;
    erster = position = gespeichertBei = bezug = 0;
    offen = false;
    belegt = 0;
    markiert.leeren();
    zuletzt = {};
    emit standGewechselt();
}

qint64 Verlauf::schrittBedarf(const Schritt &s) const
{
    qint64 b = static_cast<qint64>(sizeof(Schritt)) + 2 * qint64(s.anzahl);
    if (s.sonder) {
        b += static_cast<qint64>(sizeof(std::vector<Sonderzelle>) + s.sonder->capacity() * sizeof(Sonderzelle));
        for (const Sonderzelle &z : *s.sonder)
            b += 2 * (z.texte.hex.capacity() + z.texte.ascii.capacity());
    }
    return b;
}

void Verlauf::letztenEntfernen()
{
    const Schritt &s = schritte.back();
    const qint64 index = erster + static_cast<qint64>(schritte.size()) - 1;
    if (index < position) {
        // The last applied step goes away as if it had never been made.
        --position;
        if (index >= bezug)
            markiert.entfernen(s.von, s.von + s.anzahl);
    }
    ablage.resize(ablage.size() - 2 * static_cast<size_t>(s.anzahl));
    belegt -= schrittBedarf(s);
    schritte.pop_back();
}

void Verlauf::erstenEntfernen()
{
    const Schritt &s = schritte.front();
    ablage.erase(ablage.begin(), ablage.begin() + 2 * s.anzahl);
    ablageAnfang += 2 * qint64(s.anzahl);
    belegt -= schrittBedarf(s);
    schritte.pop_front();
    ++erster;
}
