// Measures the undo history: one undo and redo of one step through the
// window's commands in a large document, beside writing the same cells
// straight into the store; and the memory a million confirmed replacements
// keep in the history, beside the bytes they replaced.
//
//   bench_verlauf [MiB]     (default 1024)

#include "basis/skriptplattform.h"
#include "dokument/hexcodec.h"
#include "dokument/verlauf.h"
#include "editor/hauptfenster.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "benchhilfe.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

// Resident memory now (not the peak).
qint64 rssBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> felder = f.readAll().split(' ');
    return felder.size() > 1 ? felder[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// A confirmed replacement of four bytes at p, recorded as the window does.
void ersetzen(Zellenspeicher &s, Verlauf &v, qint64 p, quint32 wert)
{
    const Verlauf::Aufnahme a = v.aufnehmen(Schrittart::Ersetzung, p, 4);
    for (int i = 0; i < 4; ++i) {
        const auto b = uint8_t(wert >> (8 * i));
        s.setHexTextAn(p + i, HexZelle(b));
        s.setAsciiTextAn(p + i, AsciiZeichen(b));
    }
    v.eintragen(a);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1024;
    const qint64 groesse = (mib << 20) - 16;

    QTemporaryDir tmp;
    programmordnerEinrichten(tmp.path());
    benchfensterAnlegen();
    fenster().MDIForm1->Neu2Click();
    THauptfenster *d = fenster().MDIForm1->aktivesDokument();
    if (!d) {
        std::fprintf(stderr, "no document window\n");
        return 1;
    }
    QCoreApplication::processEvents();

    // The document: random bytes, filled as loading fills it.
    d->speicher.leeren();
    d->speicher.reservieren(groesse);
    zufall(d->speicher.platzAmEnde(groesse), groesse, 4711);
    d->speicher.angehaengt(groesse);
    d->speicher.geladen();
    d->verlauf.leeren();

    // One replacement in the middle of the document, then undo and redo
    // through the window's commands, many times.
    const qint64 mitte = groesse / 2;
    ersetzen(d->speicher, d->verlauf, mitte, 0x11223344);
    std::vector<double> schritt, direkt;
    for (int i = 0; i < 2001; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        d->Rueckgaengig1Click();
        d->Wiederholen1Click();
        schritt.push_back(uhr.nsecsElapsed() / 1e3);
        if (i % 100 == 0)
            QCoreApplication::processEvents();
    }
    // Baseline: the same cells written straight into the store, both ways.
    const QByteArray alt = d->speicher.bytes(mitte, 4);
    for (int i = 0; i < 2001; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        for (int k = 0; k < 2; ++k) {
            for (int j = 0; j < 4; ++j) {
                const auto b = uint8_t(k ? alt[j] : char(0x55));
                d->speicher.setHexTextAn(mitte + j, HexZelle(b));
                d->speicher.setAsciiTextAn(mitte + j, AsciiZeichen(b));
            }
        }
        direkt.push_back(uhr.nsecsElapsed() / 1e3);
    }
    std::printf("document_mib: %lld\n", static_cast<long long>(mib));
    messwert("undo_step_us", median(schritt));
    messwert("baseline_store_write_us", median(direkt));

    // A million confirmed replacements of four bytes at scattered places in
    // a document of its own, with the history's bound lifted so that it
    // keeps them all.
    d->verlauf.leeren();
    d->speicher.leeren();
    QCoreApplication::processEvents();
    const qint64 million = 1000000;
    const qint64 bound = Verlauf::groessterBedarf;
    Verlauf::groessterBedarf = qint64(1) << 40;
    {
        Zellenspeicher s;
        const qint64 laenge = qint64(64) << 20;
        s.reservieren(laenge);
        zufall(s.platzAmEnde(laenge), laenge, 17);
        s.angehaengt(laenge);
        s.geladen();
        Verlauf v(s);
        const qint64 vorher = rssBytes();
        QElapsedTimer uhr;
        uhr.start();
        quint32 x = 99;
        for (qint64 i = 0; i < million; ++i) {
            x = x * 1664525u + 1013904223u;
            ersetzen(s, v, qint64(x % quint32(laenge - 4)), x);
        }
        const double sekunden = uhr.nsecsElapsed() / 1e9;
        // The steps and the marks of the cells they changed.
        messwert("history_mb_per_million_replacements", double(v.bedarf() + v.geaenderte().bedarf()) / 1e6);
        messwert("history_rss_mb_per_million_replacements", double(rssBytes() - vorher) / 1e6);
        messwert("baseline_replaced_bytes_mb", double(million * 4 * 2) / 1e6);
        messwert("replacement_recorded_us", sekunden * 1e6 / double(million));
    }
    Verlauf::groessterBedarf = bound;
    return 0;
}
