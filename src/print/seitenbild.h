#pragma once
#include "print/seitenlayout.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QSize>

#include <functional>
#include <memory>

class QPainter;

// The font as pages measure and draw it: one glyph per character wherever
// the script allows, so no ligature ("fi") replaces two characters and a
// PDF's text reads as the characters printed, lines or not. Scripts that
// need shaping are still shaped.
QFont Seitenschrift(const QFont &schrift);

// Width of a text in a font as the page images draw it.
std::function<int(const QString &)> Textbreite(const QFont &schrift);

// Draws the texts of page i onto a page image (white already), in the page
// font and colour. A text stands with the top of its line at its y.
void SeiteZeichnen(QPainter &maler, const Seitenlayout &layout, int i, const QFont &schrift, const QColor &farbe);

// The page images of one layout, drawn when first asked for. Only the few
// drawn last are kept, so any number of pages costs the memory of a few.
class Seitenbilder
{
public:
    static constexpr int Behalten = 4;

    Seitenbilder(std::shared_ptr<const Seitenlayout> layout, QSize groesse, const QFont &schrift,
                 const QColor &farbe);

    int seitenanzahl() const { return layout->seitenanzahl(); }
    QSize groesse() const { return bildgroesse; }
    // The image of page i (0-based), drawn now if it is not kept.
    QImage bild(int i);
    // Pages drawn so far (a page drawn again after it was dropped counts again).
    int gezeichnet() const { return anzahlGezeichnet; }
    int behalten() const { return int(kept.size()); }
    // Draws page i onto a sheet of 'blatt' device pixels as text, the page
    // image's layout scaled from image pixels to the sheet: the same lines
    // at the same places as the image, sharp at any resolution.
    void blattZeichnen(QPainter &maler, int i, QSize blatt) const;

private:
    struct Eintrag {
        int seite;
        QImage bild;
    };
    std::shared_ptr<const Seitenlayout> layout;
    QSize bildgroesse;
    QFont schrift;
    QColor farbe;
    QList<Eintrag> kept; // most recently used first
    int anzahlGezeichnet = 0;
};
