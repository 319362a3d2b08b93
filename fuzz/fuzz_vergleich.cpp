// The comparison of two documents. Any two small documents (bytes, a few
// cells whose text is not two digits or is empty) and any edits of either:
// after each edit, or a few gathered into one range, and the update of the
// offsets touched, the runs and the count are those a plain byte-by-byte
// loop finds in the bytes a save would write, and the runs are ordered, not
// empty and never touching.

#include "fuzzhilfe.h"

#include "dokument/zellenspeicher.h"
#include "vergleich/vergleich.h"

#include <cstddef>
#include <cstdint>

namespace {

const char *const Texte[] = {"00", "01", "7", "", "A", "FF", "0", "10"};

void fuellen(Zellenspeicher &s, Leser &l)
{
    const int laenge = l.byte() % 130;
    QByteArray bytes(laenge, '\0');
    // Few values, so that the sides agree often.
    for (char &b : bytes)
        b = char(l.byte() % 3);
    s.fuellen(bytes);
}

void pruefen(const Vergleich &v, const Zellenspeicher &a, const Zellenspeicher &b)
{
    const QByteArray x = a.bytes(0, a.dokumentEnde());
    const QByteArray y = b.bytes(0, b.dokumentEnde());
    PRUEFEN(v.laengeA() == x.size());
    PRUEFEN(v.laengeB() == y.size());
    const auto &laeufe = v.laeufe();
    size_t k = 0;
    qint64 summe = 0;
    const qint64 n = std::min(x.size(), y.size());
    for (qint64 i = 0; i < n;) {
        if (x[i] == y[i]) {
            ++i;
            continue;
        }
        qint64 j = i;
        while (j < n && x[j] != y[j])
            ++j;
        PRUEFEN(k < laeufe.size());
        PRUEFEN(laeufe[k].von == i && laeufe[k].bis == j);
        summe += j - i;
        ++k;
        i = j;
    }
    PRUEFEN(k == laeufe.size());
    PRUEFEN(v.bytes() == summe);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    Leser l{daten, groesse};
    Zellenspeicher a, b;
    fuellen(a, l);
    fuellen(b, l);
    Vergleich v(std::make_unique<Speicherseite>(a), std::make_unique<Speicherseite>(b));
    PRUEFEN(v.vergleichen());
    pruefen(v, a, b);
    // Edits may be gathered and their range updated at once, as the
    // document window does until the next turn of its event loop.
    qint64 von = 0, bis = 0;
    while (l.rest > 0) {
        const uint8_t w = l.byte();
        Zellenspeicher &s = (w & 1) ? b : a;
        if (w & 2)
            s.ZeileAnhaengen();
        const qint64 p = l.byte() % (s.zellen() + 4);
        s.setHexTextAn(p, QString::fromLatin1(Texte[(w >> 2) % 8]));
        von = von < bis ? std::min(von, p) : p;
        bis = std::max(bis, p + 1);
        if (w & 0x20)
            continue;
        PRUEFEN(v.aktualisieren(von, bis));
        von = bis = 0;
        pruefen(v, a, b);
    }
    PRUEFEN(v.aktualisieren(von, bis));
    pruefen(v, a, b);
    return 0;
}
