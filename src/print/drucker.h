#pragma once
#include "print/druckfarbe.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

// The program's printer object, shared by the print dialog and the preview:
// the current printer (one of the system's or the program's own "PDF-Datei",
// which is always there), orientation, copy count, page size and the print
// font. It lives for the whole run.
class Drucker
{
public:
    // The printer that writes PDF files; offered after the system's printers.
    static QString pdfName() { return QStringLiteral("PDF-Datei"); }
    // Resolution of the printer in pixels per inch.
    static constexpr int Aufloesung = 600;
    // Logical resolution of the page images, in pixels per inch.
    static constexpr int Bildschirmaufloesung = 96;

    Drucker();
    ~Drucker();

    // Reads the platform's printer list, selects the default printer and
    // resets orientation, copies and the print font (Arial, 10 points, in
    // the window-text colour).
    void anlegen();

    // The system's printers in the system's order, then "PDF-Datei".
    QStringList namen() const { return liste; }
    // Index of the current printer in namen().
    int index() const { return aktuell; }
    // Makes entry i the current printer; an index outside the list selects
    // the default printer.
    void setIndex(int i);
    QString name() const { return liste.value(aktuell); }
    // The system's default printer, or "PDF-Datei" when the system has none.
    QString standardName() const { return standard; }
    bool istStandard() const { return name() == standardName(); }
    bool istPdf() const { return name() == pdfName(); }

    bool querformat() const;
    void setQuerformat(bool quer);
    int kopien() const;
    void setKopien(int anzahl);
    // Printable area in printer pixels.
    int seitenhoehe() const;
    int seitenbreite() const;
    // Size of a page image: a fifth of the printable area in each direction
    // (height (PH - 10) / 5, width PW / 5).
    QSize bildgroesse() const;

    QPrinter &qdrucker() { return *geraet; }
    // Takes over the printer the platform's print dialog may have switched to.
    void nachDruckdialog();

    // The print font: name, size in points, bold, italic, underline,
    // strike-out; and its colour.
    QFont schrift;
    Druckfarbe schriftfarbe;
    // Character height h of the print font in pixels at the page images'
    // resolution: 13 for 10 points. At least 1.
    int schrifthoehe() const;
    // Character height of the page font: schrifthoehe(), or smaller where a
    // row of the printout would not fit the page image's width otherwise.
    int seitenschrifthoehe() const;
    // The print font as the page images draw it: seitenschrifthoehe()
    // pixels high.
    QFont seitenschrift() const;

private:
    void formatSetzen();

    std::unique_ptr<QPrinter> geraet;
    QStringList liste;
    QString standard;
    int aktuell = 0;
    // The last page font height worked out, and for which font and width.
    mutable QString passendSchluessel;
    mutable int passendHoehe = 1;
};

Drucker &drucker();
