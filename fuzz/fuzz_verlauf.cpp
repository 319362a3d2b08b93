// The undo history against its plain reference (tests/verlaufmodell.h): a
// loaded file of a few rows gets typing, deleting, pasting, moving,
// replacing, undo, redo and saving in any order, driven as the document
// window drives the store and its history. After every step the cells that
// step could have written (the current cell, the cell left, the step's own
// cells, the last cell of the grid) agree with the
// reference, and so do the row count, the changed state, what can be undone
// or redone and the marks of changed cells; every save writes the bytes the
// reference's cells give. The whole document is compared in the end.

#include "fuzzhilfe.h"

#include "verlaufmodell.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

const char zeichen[] = "0123456789abcdefABCDEFgx #";
const char *const eintraege[] = {"00", "7", "4F", "A", "FF", "0"};

// Compares the cells of the given ranges (merged where they overlap) and
// what holds for the whole document; with mitBytes also what a save writes.
void pruefen(const Verlaufssitzung &s, std::vector<std::pair<qint64, qint64>> bereiche, bool mitBytes)
{
    std::sort(bereiche.begin(), bereiche.end());
    std::vector<std::pair<qint64, qint64>> vereint;
    for (const auto &b : bereiche) {
        if (!vereint.empty() && b.first <= vereint.back().second)
            vereint.back().second = std::max(vereint.back().second, b.second);
        else
            vereint.push_back(b);
    }
    for (const auto &[von, bis] : vereint) {
        const QString fehler = s.vergleichen(von, bis, mitBytes);
        if (!fehler.isEmpty()) {
            fprintf(stderr, "%s\n", qPrintable(fehler));
            PRUEFEN(fehler.isEmpty());
        }
        mitBytes = false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    FuzzedDataProvider eingabe(daten, groesse);
    const std::vector<char> bytes = eingabe.ConsumeBytes<char>(eingabe.ConsumeIntegralInRange<size_t>(0, 3 * 32));
    Verlaufssitzung s;
    s.laden(QByteArray(bytes.data(), qsizetype(bytes.size())));

    for (int schritt = 0; schritt < 60 && eingabe.remaining_bytes() > 0; ++schritt) {
        const qint64 vorher = s.aktuell();
        const qint64 zellen = Gitter::zeilenAdresse(s.speicher().zeilenzahl());
        const qint64 ende = s.speicher().dokumentEnde();
        bool gespeichert = false;
        switch (eingabe.ConsumeIntegralInRange(0, 11)) {
        case 0:
        case 1:
        case 2:
            s.taste(QLatin1Char(zeichen[eingabe.ConsumeIntegralInRange<size_t>(0, sizeof zeichen - 2)]));
            break;
        case 3:
            s.zuruecktaste();
            break;
        case 4:
            s.einfuegen(QString::fromUtf8(eingabe.ConsumeRandomLengthString(4)));
            break;
        case 5:
            // Any cell, or one near the end of the data where rows get
            // appended.
            if (eingabe.ConsumeBool())
                s.gehen(eingabe.ConsumeIntegralInRange<qint64>(0, zellen - 1));
            else
                s.gehen(ende - 2 + eingabe.ConsumeIntegralInRange<qint64>(0, 3));
            break;
        case 6:
            s.gehen(vorher + 1);
            break;
        case 7: {
            // A replacement at a hit: inside the data, short of the grid's
            // last cell.
            const int n = eingabe.ConsumeIntegralInRange(1, 4);
            if (ende < n || ende + 1 >= zellen)
                break;
            QStringList kette;
            for (int i = 0; i < n; ++i)
                kette << QLatin1String(eintraege[eingabe.ConsumeIntegralInRange<size_t>(0, std::size(eintraege) - 1)]);
            s.ersetzen(eingabe.ConsumeIntegralInRange<qint64>(0, ende - n), kette);
            break;
        }
        case 8:
        case 9:
            s.rueckgaengig();
            break;
        case 10:
            s.wiederholen();
            break;
        case 11:
            s.speichern();
            gespeichert = true;
            break;
        }
        const Bereichsmenge::Bereich b = s.verlauf().letzterBereich();
        const qint64 grenze = Gitter::zeilenAdresse(s.speicher().zeilenzahl());
        pruefen(s, {{s.aktuell(), s.aktuell() + 1}, {vorher, vorher + 1}, {b.von, b.bis}, {grenze - 1, grenze}},
                gespeichert);
    }
    const QString fehler = s.vergleichenAlles();
    if (!fehler.isEmpty())
        fprintf(stderr, "%s\n", qPrintable(fehler));
    PRUEFEN(fehler.isEmpty());
    return 0;
}
