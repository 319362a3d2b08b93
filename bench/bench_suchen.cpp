// Measures searching a large document through the window's search command
// against memmem over the same bytes in the same run, and a replacement
// followed by continuing to the next hit. Prints one "name: value" line per
// figure.
//
//   bench_suchen [MiB]     (default 256)
//
// The worst real cases always search 1 GiB: documents of one repeated byte
// or a short repeated pattern, with chains whose bytes are all common there
// and that do not occur (an erased flash image is all FF); the slowest of
// them through the window's command, and memmem's slowest on the same.

#include "basis/skriptplattform.h"
#include "editor/hauptfenster.h"
#include "dokument/hexcodec.h"
#include "editor/stringgrid.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "benchhilfe.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

tsuchkette ketteAus(const QByteArray &bytes)
{
    tsuchkette k;
    k.kettenlaenge = static_cast<int>(bytes.size());
    for (int i = 0; i < bytes.size(); ++i)
        k.eintrag[i] = HexZelle(static_cast<uint8_t>(bytes[i]));
    return k;
}

// Fills the document of a new window with 'groesse' bytes in place, in
// the shape loading leaves.
void fuellen(THauptfenster *d, qint64 groesse, const std::function<void(char *, qint64)> &inhalt)
{
    d->speicher.leeren();
    d->speicher.reservieren(groesse);
    char *ziel = d->speicher.platzAmEnde(groesse);
    inhalt(ziel, groesse);
    d->speicher.angehaengt(groesse);
    d->speicher.geladen();
}

// F8 from the first byte with the window's chains: the whole command,
// selection and scrolling included.
void vonVorn(THauptfenster *d)
{
    d->gr = 0;
    d->gc = 0;
    d->Suchefortsetzen1Click();
}

qint64 memmemPosition(const THauptfenster *d, const QByteArray &nadel)
{
    const char *daten = d->speicher.rohdaten();
    const void *fund = memmem(daten, d->speicher.zellen(), nadel.constData(), nadel.size());
    return fund ? static_cast<const char *>(fund) - daten : -1;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 256;
    // The last row holds 16 bytes.
    const qint64 groesse = (mib << 20) - 16;

    QTemporaryDir tmp;
    programmordnerEinrichten(tmp.path());
    auto *skript = new SkriptPlattform;
    setzePlattform(skript);
    FensterAnlegen();
    fenster().MDIForm1->show();
    fenster().MDIForm1->Neu2Click();
    THauptfenster *d = fenster().MDIForm1->aktivesDokument();
    if (!d) {
        std::fprintf(stderr, "no document window\n");
        return 1;
    }
    QCoreApplication::processEvents();
    volatile qint64 senke = 0;

    // An 8-byte chain only in the last row.
    const QByteArray ende("\x8F\x11\xC3\x5A\x00\xE7\x42\x99", 8);
    const qint64 endePos = groesse - 12;
    fuellen(d, groesse, [&](char *z, qint64 n) {
        zufall(z, n, 4711);
        std::memcpy(z + endePos, ende.constData(), ende.size());
    });
    if (memmemPosition(d, ende) != endePos) {
        std::fprintf(stderr, "the chain occurs before the last row\n");
        return 1;
    }
    d->suchkette = ketteAus(ende);
    d->ersatzkette = tsuchkette();
    const double endeSuche = bestzeit([&] { vonVorn(d); });
    if (!skript->protokoll.isEmpty() || qint64(d->gr - 1) * 32 + d->gc - 1 != endePos) {
        std::fprintf(stderr, "the search did not find the chain in the last row\n");
        return 1;
    }
    const double endeMemmem = bestzeit([&] { senke = senke + memmemPosition(d, ende); });

    // The same with 10 000 one-digit cells scattered through the document.
    for (qint64 i = 0; i < 10000; ++i)
        d->speicher.setHexTextAn((endePos - 64) / 10000 * i + (i * 7919) % 1000, QStringLiteral("7"));
    const double abweichendSuche = bestzeit([&] { vonVorn(d); });
    if (qint64(d->gr - 1) * 32 + d->gc - 1 != endePos) {
        std::fprintf(stderr, "the search with one-digit cells did not find the chain\n");
        return 1;
    }
    const double abweichendMemmem = bestzeit([&] { senke = senke + memmemPosition(d, ende); });

    // 31 bytes 00 then 01, in a document of bytes 00 with that chain only at
    // its end.
    QByteArray schlimm(32, '\0');
    schlimm[31] = '\x01';
    fuellen(d, groesse, [&](char *z, qint64 n) {
        std::memset(z, 0, n);
        z[n - 1] = '\x01';
    });
    d->suchkette = ketteAus(schlimm);
    const double schlimmSuche = bestzeit([&] { vonVorn(d); });
    if (qint64(d->gr - 1) * 32 + d->gc - 1 != groesse - 32) {
        std::fprintf(stderr, "the search did not find the chain at the end\n");
        return 1;
    }
    const double schlimmMemmem = bestzeit([&] { senke = senke + memmemPosition(d, schlimm); });

    // Replace at a hit, then F8 to the next hit 1 MiB further on.
    const QByteArray treffer("\xA5" "HIT\xA5" "HIT", 8);
    const qint64 erster = groesse / 2;
    const qint64 zweiter = erster + (1 << 20);
    fuellen(d, groesse, [&](char *z, qint64 n) {
        zufall(z, n, 815);
        std::memcpy(z + erster, treffer.constData(), treffer.size());
        std::memcpy(z + zweiter, treffer.constData(), treffer.size());
    });
    d->suchkette = ketteAus(treffer);
    d->ersatzkette = ketteAus(QByteArray("REPLACED"));
    // Each round includes the repaint of both grids after each command, as
    // the user sees it; the best of a few rounds is taken.
    double ersetzenMs = 1e30;
    for (int runde = 0; runde < 5; ++runde) {
        // Back to the bytes of the first hit, the position just before it.
        for (int i = 0; i < treffer.size(); ++i)
            d->speicher.setHexTextAn(erster + i, HexZelle(static_cast<uint8_t>(treffer[i])));
        const qint64 vorher = erster - 1;
        d->gr = static_cast<int32_t>(vorher / 32 + 1);
        d->gc = static_cast<int32_t>(vorher % 32 + 1);
        skript->protokoll.clear();
        skript->antworten = {Antwort::Ja, Antwort::Nein};
        QElapsedTimer uhr;
        uhr.start();
        d->Suchefortsetzen1Click();
        QCoreApplication::processEvents();
        d->Suchefortsetzen1Click();
        QCoreApplication::processEvents();
        ersetzenMs = std::min(ersetzenMs, uhr.nsecsElapsed() / 1e6);
        if (skript->texte(QStringLiteral("bestaetigen")).size() != 2
            || qint64(d->gr - 1) * 32 + d->gc - 1 != zweiter
            || d->speicher.bytes(erster, 8) != QByteArray("REPLACED")) {
            std::fprintf(stderr, "replace and continue went wrong\n");
            return 1;
        }
    }
    const double mibMemmemMs = bestzeit([&] {
        const void *f = memmem(d->speicher.rohdaten() + erster + 1, (1 << 20) + 8, treffer.constData(), 8);
        senke = senke + (f != nullptr);
    }) * 1e3;

    // The worst real cases in 1 GiB, each chain absent from its document.
    struct Fall {
        QByteArray muster; // repeated to fill the document
        QByteArray nadel;
    };
    const Fall faelle[] = {
        {QByteArray("\xFF"), QByteArray("\xFF\xFF\x00", 3)},
        {QByteArray("\xFF"), QByteArray("\x00\xFF\xFF\xFF", 4)},
        {QByteArray(31, '\xFF') + QByteArray(1, '\0'), QByteArray(32, '\xFF')},
        {QByteArray("AB"), QByteArray("ABBA")},
        {QByteArray("AB"), QByteArray("AB").repeated(15) + "BA"},
    };
    const qint64 gib = (qint64(1) << 30) - 16;
    double schlimmsteSuche = 0;
    double schlimmsterMemmem = 0;
    for (const Fall &f : faelle) {
        fuellen(d, gib, [&](char *z, qint64 n) {
            for (qint64 i = 0; i < n; i += f.muster.size())
                std::memcpy(z + i, f.muster.constData(), size_t(std::min<qint64>(f.muster.size(), n - i)));
        });
        d->suchkette = ketteAus(f.nadel);
        d->ersatzkette = tsuchkette();
        skript->protokoll.clear();
        const double suche = bestzeit([&] { vonVorn(d); });
        if (skript->texte(QStringLiteral("fehler")).size() != 3) {
            std::fprintf(stderr, "a worst-case search did not end with \"not found\"\n");
            return 1;
        }
        // memmem takes seconds here: one round.
        const double mm = bestzeit([&] { senke = senke + memmemPosition(d, f.nadel); }, 1);
        schlimmsteSuche = std::max(schlimmsteSuche, suche);
        schlimmsterMemmem = std::max(schlimmsterMemmem, mm);
    }

    const QByteArray suffix = QByteArray::number(mib) + "MiB";
    messwert(("search_end_" + suffix + "_ms").constData(), endeSuche * 1e3);
    messwert(("baseline_memmem_end_" + suffix + "_ms").constData(), endeMemmem * 1e3);
    messwert("search_end_vs_memmem", endeSuche / endeMemmem);
    messwert(("search_worst_" + suffix + "_ms").constData(), schlimmSuche * 1e3);
    messwert(("baseline_memmem_worst_" + suffix + "_ms").constData(), schlimmMemmem * 1e3);
    messwert("search_worst_vs_memmem", schlimmSuche / schlimmMemmem);
    messwert(("search_end_with_overrides_" + suffix + "_ms").constData(), abweichendSuche * 1e3);
    messwert(("baseline_memmem_end_with_overrides_" + suffix + "_ms").constData(), abweichendMemmem * 1e3);
    messwert("search_end_with_overrides_vs_memmem", abweichendSuche / abweichendMemmem);
    messwert("search_worst_real_1GiB_ms", schlimmsteSuche * 1e3);
    messwert("baseline_memmem_worst_real_1GiB_ms", schlimmsterMemmem * 1e3);
    messwert("replace_then_continue_ms", ersetzenMs);
    messwert("baseline_memmem_1MiB_ms", mibMemmemMs);

    FensterFreigeben();
    return 0;
}
