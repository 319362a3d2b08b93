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

// How rare a byte value tends to be in files: 0 for the most common. Only
// breaks ties between bytes the document sample counts equally often.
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

// Finds a needle of 1 to 32 bytes in the bytes of one document. Candidates
// come from memchr on the needle byte that is rarest in the document (as a
// sample of it counts them), which skips long runs of other bytes at memory
// speed. Where candidates turn out to be dense, a stretch is scanned with
// Shift-Or instead, which looks at every byte exactly once whatever the
// needle and the bytes are, so no document makes the search slow.
class Bytesuche
{
public:
    // 'anfang'..'ende' is the range the searches will look in; it is
    // sampled to choose the candidate byte.
    Bytesuche(const char *nadel, int n, const char *anfang, const char *ende) : nadel(nadel), n(n)
    {
        waehleKandidat(anfang, ende);
        for (uint32_t &t : tabelle)
            t = ~0u;
        for (int i = 0; i < n; ++i)
            tabelle[static_cast<uint8_t>(nadel[i])] &= ~(1u << i);
    }

    // First start of the needle lying wholly inside [anfang, ende), or
    // nullptr.
    const char *finden(const char *anfang, const char *ende) const
    {
        constexpr int Probe = 64;      // candidates counted before judging
        constexpr qint64 Abstand = 64; // fewer bytes per candidate is dense
        constexpr qint64 Strecke = qint64(256) << 10; // scanned at once when dense
        if (ende - anfang < n)
            return nullptr;
        const char *letzte = ende - n; // last possible start
        const char *von = anfang;
        while (von <= letzte) {
            const char *probeAnfang = von;
            for (int kandidaten = 0; kandidaten < Probe; ++kandidaten) {
                const void *z = std::memchr(von + k, zeichen, static_cast<size_t>(letzte - von) + 1);
                if (!z)
                    return nullptr;
                const char *kandidat = static_cast<const char *>(z) - k;
                if (std::memcmp(kandidat, nadel, static_cast<size_t>(n)) == 0)
                    return kandidat;
                von = kandidat + 1;
                if (von > letzte)
                    return nullptr;
            }
            if (von - probeAnfang >= Probe * Abstand)
                continue;
            const char *streckenEnde = ende - von > Strecke + n ? von + Strecke + n - 1 : ende;
            if (const char *fund = schiebeOder(von, streckenEnde))
                return fund;
            von = streckenEnde - n + 1;
        }
        return nullptr;
    }

private:
    // The needle byte to look for with memchr: the one the sample of the
    // document counts least often. 64 slices of 1 KiB spread evenly over a
    // large range cost microseconds and tell a file of one repeated byte
    // from one of text.
    void waehleKandidat(const char *anfang, const char *ende)
    {
        constexpr qint64 Scheiben = 64;
        constexpr qint64 Scheibe = 1024;
        qint64 zaehler[256] = {};
        const qint64 laenge = ende - anfang;
        const auto zaehlen = [&](const char *von, qint64 anzahl) {
            for (qint64 i = 0; i < anzahl; ++i)
                ++zaehler[static_cast<uint8_t>(von[i])];
        };
        if (laenge <= Scheiben * Scheibe)
            zaehlen(anfang, std::max<qint64>(laenge, 0));
        else
            for (qint64 s = 0; s < Scheiben; ++s)
                zaehlen(anfang + (laenge - Scheibe) / (Scheiben - 1) * s, Scheibe);
        k = 0;
        for (int i = 1; i < n; ++i) {
            const uint8_t b = static_cast<uint8_t>(nadel[i]);
            const uint8_t bisher = static_cast<uint8_t>(nadel[k]);
            if (zaehler[b] < zaehler[bisher] || (zaehler[b] == zaehler[bisher] && seltenheit(b) > seltenheit(bisher)))
                k = i;
        }
        zeichen = nadel[k];
    }

    // Shift-Or over [anfang, ende) (at least n bytes): the first start of a
    // needle lying wholly inside, or nullptr. Two halves are scanned side by
    // side, which keeps the processor busy with two independent chains; the
    // second half begins n - 1 bytes early so that a needle across the
    // middle is seen, and its hits count only when the first half has none.
    const char *schiebeOder(const char *anfang, const char *ende) const
    {
        const uint32_t treffer = 1u << (n - 1); // clear when a needle ends here
        const qint64 gesamt = ende - anfang;
        const qint64 laenge0 = (gesamt + n - 1) / 2;
        const qint64 laenge1 = gesamt + n - 1 - laenge0; // laenge0 or one more
        const uint8_t *p0 = reinterpret_cast<const uint8_t *>(anfang);
        const uint8_t *p1 = p0 + laenge0 - (n - 1);
        uint32_t d0 = ~0u;
        uint32_t d1 = ~0u;
        qint64 i = 0;
        const char *fund1 = nullptr;
        for (; i < laenge0; ++i) {
            d0 = (d0 << 1) | tabelle[p0[i]];
            d1 = (d1 << 1) | tabelle[p1[i]];
            if (!(d0 & d1 & treffer)) {
                if (!(d0 & treffer))
                    return anfang + i - (n - 1);
                fund1 = reinterpret_cast<const char *>(p1) + i - (n - 1);
                ++i;
                break;
            }
        }
        // The second half found one: only the rest of the first half can
        // still hold an earlier start.
        for (; fund1 && i < laenge0; ++i) {
            d0 = (d0 << 1) | tabelle[p0[i]];
            if (!(d0 & treffer))
                return anfang + i - (n - 1);
        }
        if (fund1)
            return fund1;
        for (; i < laenge1; ++i) {
            d1 = (d1 << 1) | tabelle[p1[i]];
            if (!(d1 & treffer))
                return reinterpret_cast<const char *>(p1) + i - (n - 1);
        }
        return nullptr;
    }

    const char *nadel;
    int n;
    int k = 0;        // index of the candidate byte in the needle
    char zeichen = 0; // the candidate byte
    uint32_t tabelle[256];  // per byte value: bit i clear where needle[i] is that byte
};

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
    if (letzte < von)
        return -1;
    const char *daten = speicher.rohdaten();
    const Bytesuche suche(m.bytes, m.n, daten + von, daten + letzte + m.n);
    qint64 q = von;
    while (q <= letzte) {
        const char *fund = suche.finden(daten + q, daten + letzte + m.n);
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
