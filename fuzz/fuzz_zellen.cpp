// The hex codec and the rules for every entry typed or pasted into a hex
// cell. A document of a few rows gets text of any kind handed over cell by
// cell, as the grid's editor does while a user types, deletes, pastes and
// moves between cells; after every step the cells stay sound:
//   - every hex cell is empty or holds one or two digits "0".."9", "A".."F";
//   - the last row is never full;
//   - the stored bytes agree with the hex cells.

#include "fuzzhilfe.h"

#include "dokument/hexcodec.h"
#include "dokument/zelleneingabe.h"
#include "dokument/zellenspeicher.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int Spalten = Gitter::Spalten;

const char zeichen[] = "0123456789abcdefABCDEFgxzGXZ -+.#0F";

void codecPruefen(FuzzedDataProvider &eingabe)
{
    const auto b = eingabe.ConsumeIntegral<uint8_t>();
    PRUEFEN(HexWert(HexZelle(b)) == b);
    PRUEFEN(ZiffernWert(HexZiffer(b & 15).at(0)) == (b & 15));
    PRUEFEN(AsciiZeichen(b).size() == 1 && AsciiZeichen(b).at(0).unicode() == b);

    const auto offset = eingabe.ConsumeIntegralInRange<int32_t>(0, INT32_MAX);
    const QString adresse = AdressText(offset);
    PRUEFEN(adresse.size() == 9 && adresse.at(4) == QLatin1Char('x'));
    PRUEFEN(QString(adresse).remove(4, 1).toUInt(nullptr, 16) == static_cast<uint32_t>(offset));

    const QString text = QString::fromUtf8(eingabe.ConsumeRandomLengthString(4));
    const int wert = HexWert(text);
    PRUEFEN(wert >= 0 && wert <= 255);
    PRUEFEN(ZweiZiffern(text) == (text.size() == 2 && ZiffernWert(text.at(0)) >= 0 && ZiffernWert(text.at(1)) >= 0));
    if (ZweiZiffern(text))
        PRUEFEN(HexZelle(static_cast<uint8_t>(wert)) == text);
}

// What holds for the whole document: the last row is never full and no
// stored cell lies past it.
void endePruefen(const Zellenspeicher &s)
{
    const int zeilen = s.zeilenzahl();
    PRUEFEN(zeilen >= 2);
    PRUEFEN(s.hexText(Spalten, zeilen - 1).isEmpty());
    PRUEFEN(s.zellen() <= Gitter::zeilenAdresse(zeilen));
}

// The hex cells at positions erste..letzte-1 (clipped to the grid): each
// empty or one or two digits, the stored byte in step with its text.
void bereichPruefen(const Zellenspeicher &s, qint64 erste, qint64 letzte)
{
    erste = std::max<qint64>(erste, 0);
    letzte = std::min(letzte, Gitter::zeilenAdresse(s.zeilenzahl()));
    for (qint64 p = erste; p < letzte; ++p) {
        const QString text = s.hexTextAn(p);
        PRUEFEN(text.size() <= 2);
        for (const QChar c : text)
            PRUEFEN(ZiffernWert(c) >= 0);
        if (p >= s.zellen())
            PRUEFEN(text.isEmpty());
        if (text.isEmpty())
            continue;
        PRUEFEN(s.byteAn(p) == HexWert(text));
        if (text.size() == 2)
            PRUEFEN(s.kanonisch(p) && static_cast<uint8_t>(s.rohdaten()[p]) == HexWert(text));
    }
    const qint64 n = letzte - erste;
    if (n <= 0)
        return;
    const QByteArray bytes = s.bytes(erste, n);
    PRUEFEN(bytes.size() == std::max<qint64>(0, std::min(n, s.zellen() - erste)));
    for (qint64 i = 0; i < bytes.size(); ++i)
        PRUEFEN(static_cast<uint8_t>(bytes[i]) == s.byteAn(erste + i));
}

void allesPruefen(const Zellenspeicher &s)
{
    endePruefen(s);
    bereichPruefen(s, 0, Gitter::zeilenAdresse(s.zeilenzahl()));
}

// A step changes at most the cell it types into and the cell it leaves,
// and the document's end (an emptied last cell shortens the data, a filled
// last cell adds a row): those cells with their neighbours are looked at
// after every step, the whole document at the start and the end.
void zellePruefen(const Zellenspeicher &s, int spalte, int zeile)
{
    const qint64 p = Gitter::positionHex(spalte, zeile);
    bereichPruefen(s, p - 1, p + 2);
}

// The grid's cell editor as the document window drives the rules: it opens
// on the current cell with that cell's text, hands every change over, and
// the cell left gets its leading zero.
struct Editor {
    Zellenspeicher &s;
    int spalte = 1;
    int zeile = 1;
    bool offen = false;
    QString text;
    QString vorher;

    void oeffnen()
    {
        if (offen)
            return;
        offen = true;
        vorher = text = s.hexText(spalte, zeile);
    }
    void uebergeben(const QString &neu)
    {
        oeffnen();
        if (!neu.isEmpty() && EingabeZuLang(s, spalte, zeile))
            return;
        s.setHexText(spalte, zeile, neu);
        EingabePruefen(s, spalte, zeile, vorher, {});
        text = s.hexText(spalte, zeile);
    }
    void gehen(int neueSpalte, int neueZeile)
    {
        ZelleAuffuellen(s, spalte, zeile);
        offen = false;
        spalte = std::clamp(neueSpalte, 1, Spalten);
        zeile = std::clamp(neueZeile, 1, s.zeilenzahl() - 1);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    FuzzedDataProvider eingabe(daten, groesse);
    codecPruefen(eingabe);

    // A loaded file of these bytes, in the shape loading leaves.
    Zellenspeicher s;
    const std::vector<char> bytes = eingabe.ConsumeBytes<char>(eingabe.ConsumeIntegralInRange<size_t>(0, 3 * Spalten));
    s.fuellen(bytes.data(), static_cast<qint64>(bytes.size()));
    allesPruefen(s);

    Editor e{s, 1, 1, false, {}, {}};
    for (int schritt = 0; schritt < 120 && eingabe.remaining_bytes() > 0; ++schritt) {
        const int vorherSpalte = e.spalte;
        const int vorherZeile = e.zeile;
        switch (eingabe.ConsumeIntegralInRange(0, 5)) {
        case 0:
        case 1: {
            // A key typed into the editor.
            const char z = zeichen[eingabe.ConsumeIntegralInRange<size_t>(0, sizeof zeichen - 2)];
            e.oeffnen();
            e.uebergeben(e.text + EingabeZeichen(QLatin1Char(z)));
            break;
        }
        case 2:
            // Backspace.
            e.oeffnen();
            e.uebergeben(e.text.chopped(std::min<qsizetype>(1, e.text.size())));
            break;
        case 3: {
            // Text of any kind, pasted into the editor.
            e.oeffnen();
            const QString text = QString::fromUtf8(eingabe.ConsumeRandomLengthString(6));
            const auto stelle = eingabe.ConsumeIntegralInRange<qsizetype>(0, e.text.size());
            e.uebergeben(QString(e.text).insert(stelle, text));
            break;
        }
        case 4:
            // A click on any cell, or an arrow key.
            e.gehen(eingabe.ConsumeIntegralInRange(1, Spalten), eingabe.ConsumeIntegralInRange(1, s.zeilenzahl() - 1));
            break;
        case 5:
            // The next cell in reading order (Tab).
            e.gehen(e.spalte == Spalten ? 1 : e.spalte + 1, e.spalte == Spalten ? e.zeile + 1 : e.zeile);
            break;
        }
        zellePruefen(s, vorherSpalte, vorherZeile);
        zellePruefen(s, e.spalte, e.zeile);
        endePruefen(s);
        bereichPruefen(s, s.zellen() - 2, s.zellen() + 1);
    }
    e.gehen(1, 1);
    allesPruefen(s);
    return 0;
}
