#include "print/seitenbild.h"

#include "print/druckglyphen.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// A page image's device: the logical resolution the pages are drawn at.
const QImage &geraet()
{
    static const QImage bild(1, 1, QImage::Format_RGB32);
    return bild;
}

// Tabs and line breaks would move the rest of the line; they print as a blank,
// as the grid shows them.
QString zeichenbar(const QString &text)
{
    QString t = text;
    for (QChar &c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x0B)
            || c == QChar(0x0C) || c == QChar(0x85))
            c = QLatin1Char(' ');
    return t;
}

} // namespace

QFont Seitenschrift(const QFont &schrift)
{
    // Qt's text layout leaves ligatures out of a font with letter spacing
    // set; a spacing of 100 % keeps every advance, and kerning, as it is.
    // (Turning shaping off instead would drop the kerning the printed
    // glyphs have.)
    QFont f = schrift;
    if (f.letterSpacing() == 0)
        f.setLetterSpacing(QFont::PercentageSpacing, 100);
    return f;
}

std::function<int(const QString &)> Textbreite(const QFont &schrift)
{
    const QFontMetrics masse(Seitenschrift(schrift), const_cast<QImage *>(&geraet()));
    return [masse](const QString &text) { return masse.horizontalAdvance(zeichenbar(text)); };
}

namespace {

// Draws the texts of page i. With 'glyphen' the texts it can take are
// gathered there and drawn in one run; the others go through the text layout.
void texteZeichnen(QPainter &maler, const Seitenlayout &layout, int i, const QFont &schrift, const QColor &farbe,
                   Druckglyphen *glyphen)
{
    maler.setFont(Seitenschrift(schrift));
    maler.setPen(farbe);
    // Measured as the page images measure it, whatever the device.
    const int oben = QFontMetrics(schrift, const_cast<QImage *>(&geraet())).ascent();
    for (const Textstelle &t : layout.texte(i)) {
        if (t.text.isEmpty())
            continue;
        const QString text = zeichenbar(t.text);
        const QPoint grundlinie(t.x, t.y + oben);
        if (!glyphen || !glyphen->hinzufuegen(text, grundlinie))
            maler.drawText(grundlinie, text);
    }
    if (glyphen)
        glyphen->zeichnen(maler);
}

} // namespace

void SeiteZeichnen(QPainter &maler, const Seitenlayout &layout, int i, const QFont &schrift, const QColor &farbe)
{
    texteZeichnen(maler, layout, i, schrift, farbe, nullptr);
}

Seitenbilder::Seitenbilder(std::shared_ptr<const Seitenlayout> layout, QSize groesse, const QFont &schrift,
                           const QColor &farbe)
    : layout(std::move(layout)), bildgroesse(groesse), schrift(schrift), farbe(farbe)
{
}

QImage Seitenbilder::bild(int i)
{
    for (int k = 0; k < kept.size(); ++k)
        if (kept[k].seite == i) {
            if (k > 0)
                kept.move(k, 0);
            return kept.front().bild;
        }
    QImage neu(bildgroesse.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    neu.fill(Qt::white);
    {
        QPainter maler(&neu);
        SeiteZeichnen(maler, *layout, i, schrift, farbe);
    }
    ++anzahlGezeichnet;
    kept.prepend({i, neu});
    while (kept.size() > Behalten)
        kept.removeLast();
    return neu;
}

void Seitenbilder::blattZeichnen(QPainter &maler, int i, QSize blatt) const
{
    const QSize bild = bildgroesse.expandedTo(QSize(1, 1));
    maler.save();
    maler.scale(double(blatt.width()) / bild.width(), double(blatt.height()) / bild.height());
    Druckglyphen glyphen(schrift);
    texteZeichnen(maler, *layout, i, schrift, farbe, &glyphen);
    maler.restore();
}
