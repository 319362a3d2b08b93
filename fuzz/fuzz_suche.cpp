// The search engine. Any document (bytes, a few cells whose text is not two
// digits, now and then a spare empty row) and any chain: the fast search and
// the plain cell-by-cell comparison agree on every hit, continued after each
// hit as "Suche fortsetzen" does, and on the last position after "not found".

#include "fuzzhilfe.h"

#include "dokument/zellenspeicher.h"
#include "search/fortsetzen.h"
#include "search/naivsuche.h"
#include "search/suche.h"

#include <cstddef>
#include <cstdint>

namespace {

const char *const Abweichend[] = {"7", "A", "0", ""};
const char *const Haeufig[] = {"00", "41", "AA", "FF"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    Leser l{daten, groesse};
    const int laenge = l.byte() % 160;
    QByteArray bytes(laenge, '\0');
    for (char &b : bytes) {
        // Mostly a few values, so that chains taken from them meet often.
        const uint8_t w = l.byte();
        b = (w & 0x80) ? char(w) : char(0x41 * ((w & 3) == 1) + 0xAA * ((w & 3) == 2) + 0xFF * ((w & 3) == 3));
    }
    Zellenspeicher s;
    s.fuellen(bytes);
    const uint8_t form = l.byte();
    if (form & 1)
        s.ZeileAnhaengen();
    const int abweichungen = laenge == 0 ? 0 : (form >> 1) % 6;
    for (int i = 0; i < abweichungen; ++i) {
        const int p = l.byte() % laenge;
        s.setHexTextAn(p, QString::fromLatin1(Abweichend[l.byte() % 4]));
    }

    tsuchkette k;
    k.kettenlaenge = l.byte() % 33;
    const int von = laenge == 0 ? 0 : l.byte() % laenge;
    for (int i = 0; i < k.kettenlaenge; ++i) {
        const uint8_t w = l.byte();
        QString t;
        switch (w % 4) {
        case 0: t = QString::fromLatin1(Haeufig[(w >> 2) % 4]); break;
        case 1: t = QString::fromLatin1(Abweichend[(w >> 2) % 3]); break;
        default: t = s.hexTextAn(von + i); break;
        }
        // Chains from the dialogs never hold an empty entry.
        k.eintrag[i] = t.isEmpty() ? QStringLiteral("00") : t;
    }

    int spalte = 1;
    int zeile = 1 + l.byte() % s.zeilenzahl();
    for (int schritt = 0; schritt < 400; ++schritt) {
        const NaivErgebnis soll = naivSuchen(s, k, spalte, zeile);
        const Suchergebnis ist = Suchen(s, k, spalte, zeile);
        PRUEFEN(ist.gefunden == soll.gefunden);
        PRUEFEN(ist.untersucht == soll.untersucht);
        if (soll.untersucht) {
            PRUEFEN(ist.spalte == soll.gc);
            PRUEFEN(ist.zeile == soll.gr);
        }
        if (!soll.gefunden)
            break;
        const Suchbeginn weiter = FortsetzenNach(soll.gc, soll.gr);
        spalte = weiter.spalte;
        zeile = weiter.zeile;
    }
    return 0;
}
