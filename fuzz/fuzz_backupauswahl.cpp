// Which catalogue lines a backup dialog acts on, and what the catalogue is
// afterwards. Any list of shown lines with any marks, any catalogue as it
// is by the time the action runs (lines removed, added, doubled by another
// instance), and any of the acted-on lines failing: the one-pass selection
// (auswahlTreffen, nochImKatalog, ohneErledigte) agrees with a plain model
// that walks the list entry by entry and searches the catalogue for each,
// on the lines acted on, the lines left alone and named, and the catalogue
// written back.

#include "fuzzhilfe.h"

#include "backup/katalog.h"
#include "backup/katalogauswahl.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString Z = QStringLiteral("\t        \t");

// Lines of every kind the dialogs meet: the program's own, foreign ones,
// blank ones, the parts of a line split by a line end, and one made of
// input bytes.
QString zeileAus(Leser &l, uint8_t wahl)
{
    switch (wahl % 12) {
    case 0:
        return QStringLiteral("a.txt.bak") + Z + QStringLiteral("/x/a.txt");
    case 1:
        return QStringLiteral("a.txt.bak1") + Z + QStringLiteral("/x/a.txt");
    case 2:
        return QStringLiteral("b.bin.bak") + Z + QStringLiteral("/y/b.bin");
    case 3:
        return QStringLiteral("b.bin.bak2") + Z + QStringLiteral("/z/b.bin");
    case 4:
        return QString();
    case 5:
        return QStringLiteral("/irgendwo/rest");
    case 6:
        return QStringLiteral("a.txt.bak\t\t/x/a.txt");
    case 7:
        return QStringLiteral("fremd");
    case 8:
        return QStringLiteral("opfer.txt.bak") + Z + QStringLiteral("/t/opfer.txt");
    case 9:
        return QStringLiteral("z/opfer.txt");
    case 10:
        return QStringLiteral("c.bak01") + Z + QStringLiteral("/c");
    default: {
        // A few input bytes between the two fields.
        QString name = QStringLiteral("d");
        QString pfad = QStringLiteral("/d");
        const int n = l.byte() % 4;
        for (int i = 0; i < n; ++i) {
            const char16_t c = char16_t(l.byte() % 0x80);
            (i % 2 ? pfad : name).append(QChar(c));
        }
        return name + QStringLiteral(".bak") + Z + pfad;
    }
    }
}

struct Ergebnis {
    QStringList bearbeitet;  // lines acted on, in order
    QStringList uebergangen; // marked lines left alone and named
    QStringList katalog;     // the catalogue written back
};

// The dialogs as they once were: entry by entry, each looked up in the
// catalogue with a search of its own.
Ergebnis modell(const QStringList &zeilen, const QList<bool> &marken, const QList<bool> &gelingt,
                const QStringList &aktuell)
{
    Ergebnis e;
    QStringList verfuegbar = aktuell;
    e.katalog = aktuell;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (!marken[i] || zeilen[i].isEmpty())
            continue;
        const bool folgeLeerOderFehlt = i + 1 >= zeilen.size() || zeilen[i + 1].isEmpty();
        const bool verwendbar = zeileWohlgeformt(zeilen[i]) && (folgeLeerOderFehlt || zeileWohlgeformt(zeilen[i + 1]));
        if (!verwendbar) {
            e.uebergangen.append(zeilen[i]);
            continue;
        }
        if (!verfuegbar.contains(zeilen[i]))
            continue;
        verfuegbar.removeOne(zeilen[i]);
        e.bearbeitet.append(zeilen[i]);
        if (gelingt[i])
            e.katalog.removeOne(zeilen[i]);
    }
    return e;
}

// The same through the one-pass functions, as the dialogs now use them.
Ergebnis einDurchgang(const QStringList &zeilen, const QList<bool> &marken, const QList<bool> &gelingt,
                      const QStringList &aktuell)
{
    Ergebnis e;
    const Katalogauswahl auswahl = auswahlTreffen(zeilen, marken);
    QStringList gewaehlt;
    for (const qsizetype i : auswahl.gewaehlt) {
        PRUEFEN(i >= 0 && i < zeilen.size() && marken[i]);
        gewaehlt.append(zeilen[i]);
    }
    for (const qsizetype i : auswahl.uebergangen) {
        PRUEFEN(i >= 0 && i < zeilen.size() && marken[i]);
        e.uebergangen.append(zeilen[i]);
    }
    QStringList erledigt;
    qsizetype vorige = -1;
    for (const qsizetype k : nochImKatalog(aktuell, gewaehlt)) {
        PRUEFEN(k > vorige && k < gewaehlt.size());
        vorige = k;
        e.bearbeitet.append(gewaehlt[k]);
        if (gelingt[auswahl.gewaehlt[k]])
            erledigt.append(gewaehlt[k]);
    }
    e.katalog = ohneErledigte(aktuell, erledigt);
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    Leser l{daten, groesse};
    const int gezeigt = l.byte() % 48;
    QStringList zeilen;
    QList<bool> marken;
    QList<bool> gelingt;
    for (int i = 0; i < gezeigt; ++i) {
        const uint8_t b = l.byte();
        zeilen.append(zeileAus(l, b & 0x0F));
        marken.append(b & 0x10);
        gelingt.append(!(b & 0x20));
    }
    // The catalogue by the time the action runs: lines of the list (some
    // perhaps gone or doubled) and lines of its own.
    const int imKatalog = l.byte() % 64;
    QStringList aktuell;
    for (int i = 0; i < imKatalog; ++i) {
        const uint8_t b = l.byte();
        if (b & 0x80 && !zeilen.isEmpty())
            aktuell.append(zeilen[(b & 0x7F) % zeilen.size()]);
        else
            aktuell.append(zeileAus(l, b));
    }

    const Ergebnis erwartet = modell(zeilen, marken, gelingt, aktuell);
    const Ergebnis ist = einDurchgang(zeilen, marken, gelingt, aktuell);
    PRUEFEN(ist.bearbeitet == erwartet.bearbeitet);
    PRUEFEN(ist.uebergangen == erwartet.uebergangen);
    PRUEFEN(ist.katalog == erwartet.katalog);

    // The report names every line left alone, or at least counts it.
    const QString text = uebergangenText(ist.uebergangen, 5);
    PRUEFEN(text.isEmpty() == ist.uebergangen.isEmpty());
    for (qsizetype i = 0; i < std::min<qsizetype>(ist.uebergangen.size(), 5); ++i)
        PRUEFEN(ist.uebergangen[i].size() > 240 || text.contains(ist.uebergangen[i]));
    if (ist.uebergangen.size() > 5)
        PRUEFEN(text.contains(QStringLiteral("und %1 weitere").arg(ist.uebergangen.size() - 5)));
    return 0;
}
