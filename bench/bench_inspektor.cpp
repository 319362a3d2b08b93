// Measures what the data inspector adds to moving the cursor: arrow keys on
// the hex grid of a large document with the inspector hidden (the baseline)
// and shown, near the start and near the end of the document, in the same
// run; and one update of all lines after a cell under the cursor changed.
// Prints one "name: value" line per figure.
//
//   bench_inspektor [MiB]     (default 256)

#include "basis/skriptplattform.h"
#include "dokument/hexcodec.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "inspektor/dateninspektor.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include "benchhilfe.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Best of a few rounds, in microseconds per step.
double mikrosekundenJeSchritt(int schritte, const std::function<void(int)> &schritt)
{
    double beste = 1e30;
    for (int runde = 0; runde < 5; ++runde) {
        QElapsedTimer uhr;
        uhr.start();
        for (int i = 0; i < schritte; ++i)
            schritt(i);
        beste = std::min(beste, uhr.nsecsElapsed() / 1e3 / schritte);
    }
    return beste;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const qint64 mib = argc > 1 ? QByteArray(argv[1]).toLongLong() : 256;
    const qint64 groesse = mib << 20;

    QTemporaryDir tmp;
    programmordnerEinrichten(tmp.path());
    benchfensterAnlegen();
    fenster().MDIForm1->Neu2Click();
    THauptfenster *d = fenster().MDIForm1->aktivesDokument();
    TDateninspektor *inspektor = fenster().Dateninspektor;
    if (!d || !inspektor) {
        std::fprintf(stderr, "no document window or no inspector\n");
        return 1;
    }
    d->speicher.leeren();
    d->speicher.reservieren(groesse);
    zufall(d->speicher.platzAmEnde(groesse), groesse, 4711);
    d->speicher.angehaengt(groesse);
    d->speicher.geladen();
    QCoreApplication::processEvents();
    StringGrid *gitter = d->StringGrid1;

    // 31 steps right, then back left: the cursor stays within one row.
    constexpr int schritte = 62;
    auto pfeile = [gitter](int i) { QTest::keyClick(gitter, i < schritte / 2 ? Qt::Key_Right : Qt::Key_Left); };
    auto messen = [&](int zeile) {
        gitter->setAktuelleZelle(1, zeile);
        return mikrosekundenJeSchritt(schritte, pfeile);
    };
    const int letzteZeile = gitter->zeilenzahl() - 2;

    const double ohneAnfang = messen(1);
    const double ohneEnde = messen(letzteZeile);
    d->Dateninspektor1->trigger();
    if (!inspektor->isVisible()) {
        std::fprintf(stderr, "the inspector did not show\n");
        return 1;
    }
    const double mitAnfang = messen(1);
    const double mitEnde = messen(letzteZeile);
    gitter->setAktuelleZelle(5, letzteZeile);
    const QString erwartet = Deutung(Wertart::U64, BytefensterLesen(d->speicher, Gitter::positionHex(5, letzteZeile)),
                                     inspektor->bytefolge());
    if (inspektor->text(Wertart::U64) != erwartet) {
        std::fprintf(stderr, "the inspector does not show the bytes at the cursor\n");
        return 1;
    }

    // A cell under the cursor changes back and forth: every time all lines
    // are read and written anew.
    const qint64 p = Gitter::positionHex(5, letzteZeile) + 3;
    const uint8_t alt = d->speicher.byteAn(p);
    const double zelle = mikrosekundenJeSchritt(1000, [&](int i) {
        d->speicher.setHexTextAn(p, HexZelle(static_cast<uint8_t>(i & 1 ? alt : alt ^ 0xFF)));
    });
    inspektor->hide();
    const double zelleOhne = mikrosekundenJeSchritt(1000, [&](int i) {
        d->speicher.setHexTextAn(p, HexZelle(static_cast<uint8_t>(i & 1 ? alt : alt ^ 0xFF)));
    });

    const QByteArray suffix = QByteArray::number(mib) + "MiB";
    messwert("baseline_arrow_key_start_us", ohneAnfang);
    messwert("arrow_key_with_inspector_start_us", mitAnfang);
    messwert(("baseline_arrow_key_end_of_" + suffix + "_us").constData(), ohneEnde);
    messwert(("arrow_key_with_inspector_end_of_" + suffix + "_us").constData(), mitEnde);
    messwert("inspector_share_per_key_us", std::max(mitAnfang - ohneAnfang, mitEnde - ohneEnde));
    messwert("baseline_cell_change_hidden_us", zelleOhne);
    messwert("cell_change_with_inspector_us", zelle);

    FensterFreigeben();
    return 0;
}
