#include "search/suche.h"

#include "dokument/hexcodec.h"
#include "dokument/zellenspeicher.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int Spalten = Gitter::Spalten;

// The chain as the search compares it: entries of two upper-case digits as
// bytes, the others by their text.
struct Muster {
    int n = 0;
    char bytes[32] = {};
    bool kanonisch[32] = {};
    const QString *text[32] = {};
    int ersteAbweichung = -1; // first entry that is not two digits
    bool leererEintrag = false;
};

Muster musterAus(const tsuchkette &kette)
{
    Muster m;
    m.n = std::clamp(kette.kettenlaenge, 0, 32);
    for (int i = 0; i < m.n; ++i) {
        const QString &t = kette.eintrag[i];
        m.text[i] = &t;
        m.kanonisch[i] = ZweiZiffern(t);
        if (m.kanonisch[i])
            m.bytes[i] = static_cast<char>(HexWert(t));
        else if (m.ersteAbweichung < 0)
            m.ersteAbweichung = i;
        if (t.isEmpty())
            m.leererEintrag = true;
    }
    return m;
}

// How rare a byte value tends to be in files: 0 for the most common.
int seltenheit(uint8_t b)
{
    if (b == 0x00)
        return 0;
    if (b == 0xFF || b == 0x20 || b == 0x01)
        return 1;
    if ((b >= 'a' && b <= 'z') || b < 0x10)
        return 2;
    if (b < 0x80)
        return 3;
    return 4;
}

// First start of 'nadel' (n bytes) lying wholly inside [anfang, ende), or
// nullptr. Candidates come from memchr on the needle's rarest byte, which
// skips long runs of common bytes at memory speed (memmem spends many
// nanoseconds per byte on a run of zeros when the needle is zeros and one
// other byte). Where candidates turn out to be dense, memmem does the rest.
const char *bytesuche(const char *anfang, const char *ende, const char *nadel, int n)
{
    constexpr int Probe = 64;      // candidates counted before judging
    constexpr qint64 Abstand = 32; // fewer bytes per candidate is dense
    if (ende - anfang < n)
        return nullptr;
    int k = 0;
    for (int i = 1; i < n; ++i)
        if (seltenheit(static_cast<uint8_t>(nadel[i])) > seltenheit(static_cast<uint8_t>(nadel[k])))
            k = i;
    const char zeichen = nadel[k];
    const char *letzte = ende - n; // last possible start
    const char *von = anfang;
    const char *probeAnfang = von;
    int kandidaten = 0;
    while (von <= letzte) {
        if (kandidaten == Probe) {
            if (von - probeAnfang < Probe * Abstand)
                return static_cast<const char *>(
                    memmem(von, static_cast<size_t>(ende - von), nadel, static_cast<size_t>(n)));
            kandidaten = 0;
            probeAnfang = von;
        }
        const void *z = std::memchr(von + k, zeichen, static_cast<size_t>(letzte - von) + 1);
        if (!z)
            return nullptr;
        const char *kandidat = static_cast<const char *>(z) - k;
        ++kandidaten;
        if (std::memcmp(kandidat, nadel, static_cast<size_t>(n)) == 0)
            return kandidat;
        von = kandidat + 1;
    }
    return nullptr;
}

// Whether the window of cells from q on holds exactly the chain's texts.
bool fensterPasst(const Zellenspeicher &speicher, const Muster &m, qint64 q)
{
    const auto &abweichend = speicher.abweichendeHexZellen();
    const char *daten = speicher.rohdaten();
    for (int i = 0; i < m.n; ++i) {
        const qint64 p = q + i;
        if (m.kanonisch[i]) {
            if (p >= speicher.zellen() || daten[p] != m.bytes[i] || abweichend.count(p))
                return false;
        } else {
            const auto it = abweichend.find(p);
            if (it == abweichend.end() || it->second != *m.text[i])
                return false;
        }
    }
    return true;
}

// First window start in [von, bis] that matches, or -1.
qint64 finden(const Zellenspeicher &speicher, const Muster &m, qint64 von, qint64 bis)
{
    if (bis < von)
        return -1;
    const auto &abweichend = speicher.abweichendeHexZellen();

    if (m.leererEintrag) {
        // An empty entry matches the empty cells after the data as well; the
        // dialogs never hand one over, so plain comparison is good enough.
        for (qint64 q = von; q <= bis; ++q) {
            bool gleich = true;
            for (int i = 0; i < m.n && gleich; ++i)
                gleich = speicher.hexTextAn(q + i) == *m.text[i];
            if (gleich)
                return q;
        }
        return -1;
    }

    if (m.ersteAbweichung >= 0) {
        // An entry that is not two digits matches only a non-canonical cell
        // with the same text: those few cells give the candidates.
        const int k = m.ersteAbweichung;
        for (auto it = abweichend.lower_bound(von + k); it != abweichend.end(); ++it) {
            const qint64 q = it->first - k;
            if (q > bis)
                break;
            if (it->second == *m.text[k] && fensterPasst(speicher, m, q))
                return q;
        }
        return -1;
    }

    // Every entry is a byte: a window matches where the bytes match and no
    // cell in it has a non-canonical text. All cells of a match lie before
    // the end of the stored cells.
    const qint64 letzte = std::min(bis, speicher.zellen() - m.n);
    const char *daten = speicher.rohdaten();
    qint64 q = von;
    while (q <= letzte) {
        const char *fund = bytesuche(daten + q, daten + letzte + m.n, m.bytes, m.n);
        if (!fund)
            return -1;
        const qint64 c = fund - daten;
        const auto it = abweichend.lower_bound(c);
        if (it == abweichend.end() || it->first >= c + m.n)
            return c;
        // No window over that cell can match: go on behind it.
        q = it->first + 1;
    }
    return -1;
}

} // namespace

Suchergebnis Suchen(const Zellenspeicher &speicher, const tsuchkette &kette, int32_t spalte, int32_t zeile)
{
    Suchergebnis e;
    const int R = speicher.zeilenzahl();
    // A start below the last row ends the search before any position is
    // examined.
    if (zeile >= R)
        return e;
    const Muster m = musterAus(kette);
    const qint64 start = Gitter::positionHex(spalte, zeile);
    // Position of column 32 of the last row; a window must end before it.
    const qint64 schluss = Gitter::positionHex(Spalten, R - 1);
    const qint64 letzte = schluss - m.n;

    qint64 p = start;
    if (m.n == 0) {
        e.gefunden = true;
    } else if (start > letzte) {
        // The window at the start already reaches the last cell.
    } else {
        const qint64 q = finden(speicher, m, start, letzte);
        e.gefunden = q >= 0;
        p = e.gefunden ? q : letzte + 1;
    }
    e.untersucht = true;
    e.zeile = Gitter::zeileVon(p);
    e.spalte = Gitter::hexSpalteVon(p);
    return e;
}

void Ersetzen(Zellenspeicher &speicher, const tsuchkette &ersatz, int32_t spalte, int32_t zeile)
{
    const qint64 start = Gitter::positionHex(spalte, zeile);
    const int n = std::clamp(ersatz.kettenlaenge, 0, 32);
    for (int i = 0; i < n; ++i) {
        const QString &text = ersatz.eintrag[i];
        speicher.setHexTextAn(start + i, text);
        speicher.setAsciiTextAn(start + i, AsciiZeichen(static_cast<uint8_t>(HexWert(text))));
    }
}
