/*
 * Wraps one QPrinter together with the list of printer names and the print font. anlegen() has to
 * run first, as it creates the device that most other methods use unchecked. Choosing a printer
 * goes through setIndex() to formatSetzen(), which reconfigures the device; the page size read
 * from it then determines the page image and the height of the page font.
 */
#include "print/drucker.h"

#include "basis/plattform.h"
#include "print/seitenbild.h"
#include "print/seitenlayout.h"

#include <QPrinter>

#include <cmath>
#include <map>

// Constructor and destructor are defined here because the header only forward-declares QPrinter,
// and the unique_ptr needs the full type to delete it.
Drucker::Drucker() = default;
Drucker::~Drucker() = default;

Drucker &drucker()
{
    static Drucker d;
    return d;
}

void Drucker::anlegen()
{
    liste = plattform().druckerNamen();
    // Removed before it is appended, so that the PDF entry appears once and last even if the
    // system lists a printer of that name.
    liste.removeAll(pdfName());
    liste.append(pdfName());
    standard = plattform().standardDrucker();
    if (standard.isEmpty() || !liste.contains(standard))
        standard = pdfName();
    geraet = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // -1 matches no entry, so the setIndex() below cannot return early and the new device is set
    // up. Its own -1 selects the default printer, which is in the list by now.
    aktuell = -1;
    setIndex(-1);
    setQuerformat(false);
    setKopien(1);
    schrift = QFont(QStringLiteral("Arial"));
    schrift.setPointSize(10);
    schriftfarbe = Druckfarbe::system(FensterTextIndex);
}

void Drucker::setIndex(int i)
{
    if (i < 0 || i >= liste.size())
        i = liste.indexOf(standard);
    if (i == aktuell)
        return;
    aktuell = i;
    formatSetzen();
}

void Drucker::formatSetzen()
{
    // Switching between PDF and a system printer replaces Qt's print
    // engine; resolution, orientation and copies are carried over.
    const bool quer = querformat();
    // Orientation and copies are read before the engine changes and set again after it.
    const int anzahl = kopien();
    if (istPdf()) {
        geraet->setOutputFormat(QPrinter::PdfFormat);
    } else {
        // A file name left from printing to PDF would send the job to the file.
        geraet->setOutputFileName(QString());
        geraet->setOutputFormat(QPrinter::NativeFormat);
        geraet->setPrinterName(name());
    }
    geraet->setResolution(Aufloesung);
    setQuerformat(quer);
    setKopien(anzahl);
}

void Drucker::nachDruckdialog()
{
    // The device has already been switched, so only the index follows; setIndex() would configure
    // it again. A printer missing from the list leaves the index as it was.
    const QString neu = geraet->outputFormat() == QPrinter::PdfFormat ? pdfName() : geraet->printerName();
    const int i = liste.indexOf(neu);
    if (i >= 0)
        aktuell = i;
}

bool Drucker::querformat() const
{
    return geraet && geraet->pageLayout().orientation() == QPageLayout::Landscape;
}

void Drucker::setQuerformat(bool quer)
{
    geraet->setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int Drucker::kopien() const
{
    return geraet ? qMax(1, geraet->copyCount()) : 1;
}

void Drucker::setKopien(int anzahl)
{
    geraet->setCopyCount(qMax(1, anzahl));
}

int Drucker::seitenhoehe() const
{
    return geraet->height();
}

int Drucker::seitenbreite() const
{
    return geraet->width();
}

int Drucker::schrifthoehe() const
{
    // pointSizeF() is negative for a font sized in pixels; such a size is first converted to
    // points. 10 points give 10 * 96 / 72 = 13.3, so 13 pixels.
    const double punkte = schrift.pointSizeF() > 0 ? schrift.pointSizeF() : schrift.pixelSize() * 72.0 / Bildschirmaufloesung;
    return qMax(1, int(std::lround(punkte * Bildschirmaufloesung / 72.0)));
}

QSize Drucker::bildgroesse() const
{
    // A printable area of 4760 by 6800 pixels gives an image of 952 by 1358.
    return QSize(qMax(0, seitenbreite() / 5), qMax(0, (seitenhoehe() - 10) / 5));
}

int Drucker::seitenschrifthoehe() const
{
    // The print dialog asks at every change; the answer only changes with
    // the font and the page width.
    const QString schluessel = schrift.toString() + QLatin1Char('/') + QString::number(bildgroesse().width());
    if (schluessel == passendSchluessel)
        return passendHoehe;
    // One measuring function per tried height, made at its first use, so the font is not set up
    // again for each text.
    std::map<int, std::function<int(const QString &)>> masse;
    const auto breite = [this, &masse](int hoehe, const QString &text) {
        auto &b = masse[hoehe];
        if (!b) {
            QFont f = schrift;
            f.setPixelSize(hoehe);
            b = Textbreite(f);
        }
        return b(text);
    };
    passendHoehe = PassendeSchrifthoehe(bildgroesse().width(), schrifthoehe(), breite);
    passendSchluessel = schluessel;
    return passendHoehe;
}

QFont Drucker::seitenschrift() const
{
    QFont f = schrift;
    f.setPixelSize(seitenschrifthoehe());
    return f;
}
