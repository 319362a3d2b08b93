// The data inspector's reading and writing of values. A small document
// (bytes, now and then a cell with one digit or an emptied one) is read at
// the positions whose eight cells reach such a cell or the end, and typed
// texts of any kind go through the number lines:
//   - a line that needs more whole bytes than there are shows "–";
//   - every number a line shows, typed back into it, gives the same bytes;
//   - the integer handed to the converter is the number the line shows;
//   - any typed text gives either exactly the line's width in bytes or a
//     message, never both;
//   - bytes written where writing is allowed read back as written, and the
//     last row is never full.

#include "fuzzhilfe.h"

#include "dokument/zellenspeicher.h"
#include "inspektor/wertdeutung.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr Bytefolge folgen[] = {Bytefolge::Little, Bytefolge::Big};

void positionPruefen(const Zellenspeicher &s, qint64 p)
{
    const Bytefenster f = BytefensterLesen(s, p);
    PRUEFEN(f.anzahl >= 0 && f.anzahl <= 8);
    for (int i = 0; i < f.anzahl; ++i) {
        PRUEFEN(s.kanonisch(p + i));
        PRUEFEN(s.byteAn(p + i) == f.bytes[i]);
    }
    PRUEFEN(f.anzahl == 8 || !s.kanonisch(p + f.anzahl));

    for (const Wertzeile &zeile : Wertzeilen()) {
        for (Bytefolge folge : folgen) {
            const QString text = Deutung(zeile.art, f, folge);
            PRUEFEN(!text.isEmpty());
            if (zeile.art != Wertart::Utf8 && f.anzahl < zeile.breite)
                PRUEFEN(text == KeinWert());
            if (zeile.schreibbar && text != KeinWert() && text != QLatin1String("NaN")) {
                const Kodierung k = WertKodieren(zeile.art, text, folge);
                PRUEFEN(k.ok());
                PRUEFEN(k.bytes == QByteArray(reinterpret_cast<const char *>(f.bytes), zeile.breite));
            }
            // The converter gets the number shown (an unsigned value above
            // the signed range as the same bits, which shows no sign).
            const std::optional<qint64> wert = Ganzzahlwert(zeile.art, f, folge);
            if (wert && (zeile.schreibbar || zeile.art == Wertart::AdresseDezimal)
                && (*wert >= 0 || text.startsWith(QLatin1Char('-'))))
                PRUEFEN(QString::number(*wert) == text);
        }
    }
}

void textPruefen(const QString &text)
{
    for (const Wertzeile &zeile : Wertzeilen()) {
        for (Bytefolge folge : folgen) {
            const Kodierung k = WertKodieren(zeile.art, text, folge);
            if (!zeile.schreibbar) {
                PRUEFEN(!k.ok());
                continue;
            }
            PRUEFEN(k.ok() != k.bytes.isEmpty());
            if (!k.ok())
                continue;
            PRUEFEN(k.bytes.size() == zeile.breite);
            // What the bytes show reads back as the same bytes.
            const QString gezeigt = Deutung(zeile.art, BytefensterAus(0, k.bytes), folge);
            if (gezeigt != QLatin1String("NaN"))
                PRUEFEN(WertKodieren(zeile.art, gezeigt, folge).bytes == k.bytes);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    FuzzedDataProvider eingabe(daten, groesse);
    Zellenspeicher s;
    const std::string bytes = eingabe.ConsumeRandomLengthString(80);
    s.fuellen(bytes.data(), static_cast<qint64>(bytes.size()));
    // The positions whose eight cells hold something of interest: those
    // reaching a cell that is not two digits, those reaching the end, and
    // one the input picks. Every position of the document would cost more
    // than the fuzzer gains from it.
    std::vector<bool> pruefen(bytes.size() + 2, false);
    auto fenstervor = [&pruefen](qint64 p) {
        for (qint64 q = std::max<qint64>(0, p - 7); q <= p && q < static_cast<qint64>(pruefen.size()); ++q)
            pruefen[static_cast<size_t>(q)] = true;
    };
    if (!bytes.empty()) {
        const int abweichungen = eingabe.ConsumeIntegralInRange(0, 3);
        for (int i = 0; i < abweichungen; ++i) {
            const auto p = eingabe.ConsumeIntegralInRange<qint64>(0, static_cast<qint64>(bytes.size()) - 1);
            s.setHexTextAn(p, eingabe.ConsumeBool() ? QStringLiteral("7") : QString());
            fenstervor(p);
        }
    }
    fenstervor(s.zellen() + 1);
    pruefen[eingabe.ConsumeIntegralInRange<size_t>(0, pruefen.size() - 1)] = true;
    for (size_t p = 0; p < pruefen.size(); ++p)
        if (pruefen[p])
            positionPruefen(s, static_cast<qint64>(p));

    const QString text = QString::fromUtf8(eingabe.ConsumeRandomLengthString(40));
    textPruefen(text);

    // Writing a typed value at a position where it is allowed.
    const Wertzeile &zeile = Wertzeilen()[eingabe.ConsumeIntegralInRange<size_t>(0, Wertzeilen().size() - 1)];
    const Bytefolge folge = eingabe.ConsumeBool() ? Bytefolge::Little : Bytefolge::Big;
    const qint64 p = eingabe.ConsumeIntegralInRange<qint64>(0, s.zellen() + 1);
    const Kodierung k = WertKodieren(zeile.art, text, folge);
    if (k.ok() && SchreibenPruefen(s, p, static_cast<int>(k.bytes.size())).isEmpty()) {
        BytesSchreiben(s, p, k.bytes);
        PRUEFEN(s.bytes(p, k.bytes.size()) == k.bytes);
        for (qint64 i = p; i < p + k.bytes.size(); ++i)
            PRUEFEN(s.kanonisch(i));
        PRUEFEN(s.hexText(Gitter::Spalten, s.zeilenzahl() - 1).isEmpty());
        positionPruefen(s, p);
    }
    return 0;
}
