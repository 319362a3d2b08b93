// Measures comparing two documents of 1 GiB with a few differences against
// one memcmp of the same two buffers while they were equal, in the same run;
// then a million scattered differences: the time, the memory their runs
// take, and stepping to the next run; and a document against a file of
// 1 GiB (in the page cache), read in blocks, beside reading the file whole
// into memory and one memcmp. Prints one "name: value" line per figure. The
// size is always 1 GiB.
//
//   bench_vergleichen

#include "dokument/hexcodec.h"
#include "dokument/zellenspeicher.h"
#include "vergleich/vergleich.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "benchhilfe.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Fills a document with the bytes of 'vorlage', or pseudo-random ones;
// 'danach' may change them before they are counted.
void fuellen(Zellenspeicher &s, qint64 groesse, const char *vorlage,
             const std::function<void(char *)> &danach = nullptr)
{
    s.reservieren(groesse);
    char *ziel = s.platzAmEnde(groesse);
    if (vorlage) {
        std::memcpy(ziel, vorlage, size_t(groesse));
    } else {
        quint32 x = 4711;
        for (qint64 i = 0; i < groesse; i += 4) {
            x = x * 1664525u + 1013904223u;
            std::memcpy(ziel + i, &x, 4);
        }
    }
    if (danach)
        danach(ziel);
    s.angehaengt(groesse);
    s.geladen();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication anwendung(argc, argv);
    const qint64 groesse = qint64(1) << 30;
    Zellenspeicher a, b;
    fuellen(a, groesse, nullptr);
    fuellen(b, groesse, a.rohdaten());
    volatile int senke = 0;

    const double memcmpZeit = bestzeit([&] { senke = senke + std::memcmp(a.rohdaten(), b.rohdaten(), size_t(groesse)); });

    // A few differences: single bytes and one run, spread over the document.
    for (qint64 i = 1; i <= 8; ++i)
        b.setHexTextAn(groesse / 9 * i, QStringLiteral("7"));
    for (qint64 p = groesse / 2; p < groesse / 2 + 100; ++p)
        b.setHexTextAn(p, HexZelle(static_cast<uint8_t>(~a.rohdaten()[p])));
    Vergleich wenige(std::make_unique<Speicherseite>(a), std::make_unique<Speicherseite>(b));
    bool ok = true;
    const double vergleichZeit = bestzeit([&] { ok = ok && wenige.vergleichen(); });
    if (!ok || wenige.bytes() < 100 || wenige.laeufe().size() > 9) {
        std::fprintf(stderr, "the comparison went wrong: %lld bytes in %zu runs\n", (long long)wenige.bytes(),
                     wenige.laeufe().size());
        return 1;
    }

    // A million scattered differences, written straight into the bytes.
    Zellenspeicher c;
    fuellen(c, groesse, a.rohdaten(), [&](char *roh) {
        for (qint64 i = 0; i < 1000000; ++i)
            roh[i * (groesse / 1000000)] ^= 0x5A;
    });
    Vergleich viele(std::make_unique<Speicherseite>(a), std::make_unique<Speicherseite>(c));
    const double vieleZeit = bestzeit([&] { ok = ok && viele.vergleichen(); }, 1);
    if (!ok || viele.laeufe().size() != 1000000) {
        std::fprintf(stderr, "the comparison with a million differences went wrong\n");
        return 1;
    }
    const double laufMiB = double(viele.laeufe().capacity() * sizeof(Lauf)) / (1 << 20);
    // Stepping through all of them, one "next" at a time.
    qint64 pos = -1;
    int schritte = 0;
    const double schrittZeit = bestzeit([&] {
        pos = -1;
        schritte = 0;
        for (int i = viele.naechster(pos); i >= 0; i = viele.naechster(pos)) {
            pos = viele.laeufe()[size_t(i)].von;
            ++schritte;
        }
    });
    // One changed cell in the middle, updated.
    const qint64 mitte = groesse / 2 + 3;
    c.setHexTextAn(mitte, QStringLiteral("7"));
    const double aktualisierenZeit = bestzeit([&] { ok = ok && viele.aktualisieren(mitte, mitte + 1); });

    // The same few differences with the second side a file.
    QTemporaryDir ordner;
    const QString pfad = ordner.path() + QStringLiteral("/b.bin");
    {
        QFile f(pfad);
        const QByteArray bytes = b.bytes(0, groesse);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != groesse || !f.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(pfad));
            return 1;
        }
    }
    QString meldung;
    auto dateiseite = Dateiseite::oeffnen(pfad, &meldung);
    if (!dateiseite) {
        std::fprintf(stderr, "%s\n", qPrintable(meldung));
        return 1;
    }
    Vergleich mitDatei(std::make_unique<Speicherseite>(a), std::move(dateiseite));
    const double dateiZeit = bestzeit([&] { ok = ok && mitDatei.vergleichen(); });
    if (!ok || mitDatei.laeufe() != wenige.laeufe()) {
        std::fprintf(stderr, "the comparison with a file went wrong\n");
        return 1;
    }
    const double lesenZeit = bestzeit([&] {
        const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_CLOEXEC);
        std::unique_ptr<char[]> puffer(new char[size_t(groesse)]);
        qint64 gelesen = 0;
        while (fd >= 0 && gelesen < groesse) {
            const ssize_t n = ::read(fd, puffer.get() + gelesen, size_t(groesse - gelesen));
            if (n <= 0)
                break;
            gelesen += n;
        }
        if (fd >= 0)
            ::close(fd);
        senke = senke + std::memcmp(a.rohdaten(), puffer.get(), size_t(gelesen));
    });

    messwert("compare_1GiB_ms", vergleichZeit * 1e3);
    messwert("baseline_memcmp_1GiB_ms", memcmpZeit * 1e3);
    messwert("compare_1GiB_vs_memcmp", vergleichZeit / memcmpZeit);
    messwert("compare_1M_runs_1GiB_ms", vieleZeit * 1e3);
    messwert("compare_1M_runs_MiB", laufMiB);
    messwert("next_run_us", schrittZeit * 1e6 / std::max(1, schritte));
    messwert("update_one_cell_1M_runs_us", aktualisierenZeit * 1e6);
    messwert("compare_file_1GiB_ms", dateiZeit * 1e3);
    messwert("baseline_read_memcmp_1GiB_ms", lesenZeit * 1e3);
    messwert("compare_file_1GiB_vs_read_memcmp", dateiZeit / lesenZeit);
    return ok ? 0 : 1;
}
