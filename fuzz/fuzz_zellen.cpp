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

// The cells of rows 'von'..'bis' (1-based, clipped to the grid), and what
// holds for the whole document.
void zellenPruefen(const Zellenspeicher &s, int von, int bis)
{
    const int zeilen = s.zeilenzahl();
    PRUEFEN(zeilen >= 2);
    PRUEFEN(s.hexText(Spalten, zeilen - 1).isEmpty());
    const qint64 ende = Gitter::zeilenAdresse(zeilen);
    PRUEFEN(s.zellen() <= ende);
    const qint64 erste = Gitter::zeilenAdresse(std::max(von, 1));
    const qint64 letzte = std::min(ende, Gitter::zeilenAdresse(std::min(bis, zeilen - 1) + 1));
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
    s.anhaengen(bytes.data(), static_cast<qint64>(bytes.size()));
    s.setZeilenzahl(Gitter::zeilenFuer(static_cast<qint64>(bytes.size())));
    s.setErsteAdresseLeer(bytes.empty());
    zellenPruefen(s, 1, s.zeilenzahl());

    Editor e{s, 1, 1, false, {}, {}};
    for (int schritt = 0; schritt < 300 && eingabe.remaining_bytes() > 0; ++schritt) {
        const int vorher = e.zeile;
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
        // A step changes the cells around the current one and the one left
        // (a full last cell adds a row); the whole document is looked at in
        // the end.
        zellenPruefen(s, vorher - 1, vorher + 1);
        zellenPruefen(s, e.zeile - 1, e.zeile + 1);
        zellenPruefen(s, s.zeilenzahl() - 2, s.zeilenzahl());
    }
    e.gehen(1, 1);
    zellenPruefen(s, 1, s.zeilenzahl());
    return 0;
}
