// Measures the print preview of a 1 GiB document: opening it for the whole
// document, memory while paging through its 101 pages, and printing all 101
// pages into a PDF file beside drawing the same pages into images (each the
// best of three runs). Prints one "name: value" line per figure.
//
//   bench_drucken          (the document is always 1 GiB; an argument for
//                           the other benchmarks is ignored)

#include "backup/backupstore.h"
#include "basis/fensterliste.h"
#include "basis/skriptplattform.h"
#include "editor/hauptfenster.h"
#include "print/drucker.h"
#include "print/druckerdialog.h"
#include "print/druckvorschau.h"
#include "print/seitenbild.h"
#include "print/seitenlayout.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTabWidget>
#include <QTemporaryDir>

#include "benchhilfe.h"

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Current resident memory of this process.
qint64 rssBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> teile = f.readAll().split(' ');
    return teile.size() > 1 ? teile[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// Processor time of this thread in milliseconds: on a machine shared with
// other work it varies far less than the time on the clock.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A sparse file of 'groesse' bytes whose first 4 MiB (every page the
// preview holds) are pseudo-random.
bool dokumentAnlegen(const QString &pfad, qint64 groesse)
{
    if (!testdateiAnlegen(pfad, 4 << 20, 777))
        return false;
    QFile f(pfad);
    return f.resize(groesse);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication anwendung(argc, argv);
    const qint64 mib = 1024;
    const qint64 groesse = mib << 20;

    QTemporaryDir tmp;
    programmordnerEinrichten(tmp.path());
    const QString pfad = tmp.path() + QStringLiteral("/gross.bin");
    if (!dokumentAnlegen(pfad, groesse)) {
        std::fprintf(stderr, "cannot create the test file\n");
        return 1;
    }
    SkriptPlattform *skript = benchfensterAnlegen();

    skript->dateinamen.append(pfad);
    fenster().MDIForm1->Laden1Click();
    THauptfenster *d = fenster().MDIForm1->aktivesDokument();
    if (!d || d->speicher.zellen() != groesse) {
        std::fprintf(stderr, "the file was not loaded completely\n");
        return 1;
    }
    // The backup copy is not needed any more.
    SicherungAbwarten(pfad);
    QFile::remove(tmp.path() + QStringLiteral("/BACKUP/gross.bin.bak"));

    // The print dialog as its showing fills it: range "Alles", address lists
    // over every row.
    TDruckerdialog *dialog = fenster().Druckerdialog;
    TDruckvorschau *vorschau = fenster().Druckvorschau;
    QElapsedTimer uhr;
    uhr.start();
    dialog->dokument = Druckquelle(d, d->speicher, d->dateiname);
    dialog->FormShow();
    const double dialogMs = uhr.nsecsElapsed() / 1e6;

    // "Vorschau und Drucken": laying out and showing the first page.
    uhr.restart();
    if (!vorschau->zeigen()) {
        std::fprintf(stderr, "the preview did not open\n");
        return 1;
    }
    vorschau->image1.first()->grab();
    const double oeffnenMs = uhr.nsecsElapsed() / 1e6;
    if (vorschau->pagecontrol1->count() != Seitenlayout::HoechstSeiten) {
        std::fprintf(stderr, "expected %d pages, got %d\n", Seitenlayout::HoechstSeiten,
                     vorschau->pagecontrol1->count());
        return 1;
    }

    // Paging through all pages, each one drawn on screen.
    QCoreApplication::processEvents();
    const qint64 rssVorher = rssBytes();
    qint64 rssSpitze = rssVorher;
    uhr.restart();
    for (int i = 0; i < vorschau->pagecontrol1->count(); ++i) {
        vorschau->pagecontrol1->setCurrentIndex(i);
        vorschau->image1.at(i)->grab();
        rssSpitze = qMax(rssSpitze, rssBytes());
    }
    const double blaetternMs = uhr.nsecsElapsed() / 1e6;

    // Drawing every page into an image, from a fresh page store, and
    // printing the same pages into a PDF file: three rounds, each drawing
    // right before printing so both meet the machine in the same state; the
    // best of each (the first round also warms the glyph caches).
    const int Seiten = vorschau->pagecontrol1->count();
    const QFont schrift = drucker().seitenschrift();
    const QSize bildgroesse(vorschau->sweite, vorschau->shoehe);
    std::shared_ptr<const Seitenlayout> layout(vorschau->layout(), [](const Seitenlayout *) {});
    const QString pdf = tmp.path() + QStringLiteral("/gross.pdf");
    double zeichnenMs = 1e300, zeichnenCpu = 1e300;
    double druckenMs = 1e300, druckenCpu = 1e300;
    for (int lauf = 0; lauf < 3; ++lauf) {
        uhr.restart();
        double cpu = cpuMs();
        Seitenbilder bilder(layout, bildgroesse, schrift, Qt::black);
        for (int i = 0; i < Seiten; ++i)
            bilder.bild(i);
        zeichnenCpu = qMin(zeichnenCpu, (cpuMs() - cpu) / Seiten);
        zeichnenMs = qMin(zeichnenMs, uhr.nsecsElapsed() / 1e6 / Seiten);

        drucker().qdrucker().setOutputFileName(pdf);
        uhr.restart();
        cpu = cpuMs();
        vorschau->DruckenAusfuehren(0, Seiten - 1, 1);
        druckenCpu = qMin(druckenCpu, (cpuMs() - cpu) / Seiten);
        druckenMs = qMin(druckenMs, uhr.nsecsElapsed() / 1e6 / Seiten);
    }
    if (!QFileInfo::exists(pdf) || !skript->texte(QStringLiteral("anwendungsfehler")).isEmpty()) {
        std::fprintf(stderr, "the PDF was not written\n");
        return 1;
    }

    messwert("document_mib", double(mib));
    messwert("print_dialog_open_ms", dialogMs);
    messwert("preview_open_ms", oeffnenMs);
    messwert("preview_page_through_101_ms", blaetternMs);
    messwert("preview_rss_mb", double(rssSpitze - rssVorher) / (1 << 20));
    messwert("baseline_draw_page_ms", zeichnenMs);
    messwert("print_pdf_ms_per_page", druckenMs);
    messwert("print_pdf_vs_draw", druckenMs / zeichnenMs);
    messwert("baseline_draw_page_cpu_ms", zeichnenCpu);
    messwert("print_pdf_cpu_ms_per_page", druckenCpu);
    messwert("print_pdf_vs_draw_cpu", druckenCpu / zeichnenCpu);
    messwert("pdf_kib_per_page", double(QFileInfo(pdf).size()) / 1024 / Seiten);

    vorschau->close();
    FensterFreigeben();
    return 0;
}
