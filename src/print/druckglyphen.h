#pragma once
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QString>

class QPainter;

// The glyphs of a printed page, gathered straight from the font instead of
// through the full text layout. A page's texts are plain runs of Latin
// characters (addresses, hex texts, the bytes' characters), so each
// character is one glyph, advanced by the font's (kerned) advance: the same
// places the text layout gives them. The page's glyphs then go to the
// printer as one run, in a font 64 times the page font under a 1/64 scale,
// so every position is a whole number and blanks are left out; a PDF page
// gets far shorter that way, and quicker to write.
class Druckglyphen
{
public:
    explicit Druckglyphen(const QFont &schrift);

    // Adds 'text' with its baseline starting at 'grundlinie' (page pixels).
    // False, and nothing added, where the text needs the full text layout:
    // a character the font lacks, or one that shaping drops, joins or
    // reorders (soft hyphens, marks, format characters, other scripts).
    bool hinzufuegen(const QString &text, QPointF grundlinie);

    // Draws the gathered glyphs with the painter's pen and forgets them.
    void zeichnen(QPainter &maler);

    // The gathered glyphs and their positions in page pixels.
    const QList<quint32> &glyphen() const { return indizes; }
    QList<QPointF> orte() const;

private:
    QRawFont seitenschrift;
    QRawFont druckschrift;
    QList<quint32> indizes;
    QList<QPointF> positionen; // in 1/64 page pixels
};
