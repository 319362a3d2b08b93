#include "print/druckglyphen.h"

#include <QGlyphRun>
#include <QPainter>
#include <QVarLengthArray>

#include <cmath>

namespace {

// Positions are kept in 1/64 page pixels: the text layout's own unit, so
// they stay exact and print as whole numbers.
constexpr int Teile = 64;

// Control characters: the text layout draws the font's "missing" glyph for
// them and never looks for another font.
bool steuerzeichen(char16_t u)
{
    return u < 0x20 || (u >= 0x7F && u < 0xA0);
}

// A character that is one glyph whatever comes before or after it.
bool einfachesZeichen(QChar c)
{
    const char16_t u = c.unicode();
    if (steuerzeichen(u))
        return true;
    if (u < 0x0300)
        return true; // Latin letters, their accented forms, spacing modifiers
    // General punctuation, currency and letter-like symbols (Windows-1252's
    // dagger, per mille, euro and trade mark among them).
    if (u >= 0x2010 && u < 0x2200) {
        const QChar::Category k = c.category();
        return k != QChar::Other_Format && k != QChar::Separator_Line && k != QChar::Separator_Paragraph
               && k != QChar::Mark_NonSpacing && k != QChar::Mark_Enclosing && k != QChar::Mark_SpacingCombining;
    }
    return false;
}

} // namespace

Druckglyphen::Druckglyphen(const QFont &schrift)
{
    // Lines, spacing, letter cases and stretched or slanted-by-program faces
    // are the text layout's work; such a font takes the full path.
    if (schrift.underline() || schrift.strikeOut() || schrift.overline() || schrift.letterSpacing() != 0
        || schrift.wordSpacing() != 0 || schrift.capitalization() != QFont::MixedCase
        || (schrift.stretch() != QFont::AnyStretch && schrift.stretch() != QFont::Unstretched))
        return;
    const QRawFont roh = QRawFont::fromFont(schrift);
    if (!roh.isValid() || (schrift.italic() && roh.style() == QFont::StyleNormal)
        || (schrift.weight() >= QFont::DemiBold && roh.weight() < QFont::DemiBold))
        return;
    seitenschrift = roh;
    druckschrift = roh;
    druckschrift.setPixelSize(roh.pixelSize() * Teile);
}

bool Druckglyphen::hinzufuegen(const QString &text, QPointF grundlinie)
{
    if (!seitenschrift.isValid() || !druckschrift.isValid())
        return false;
    // A soft hyphen only shows where a line breaks; these texts never break,
    // so the text layout leaves it out, and so does this.
    QString ohne;
    const QString *quelle = &text;
    if (text.contains(QChar(0xAD))) {
        ohne = text;
        ohne.remove(QChar(0xAD));
        quelle = &ohne;
    }
    for (QChar c : *quelle)
        if (!einfachesZeichen(c))
            return false;
    const QString &zeichen = *quelle;
    const int laenge = int(zeichen.size());
    QVarLengthArray<quint32, 128> g(laenge);
    QVarLengthArray<QPointF, 128> vorschub(laenge);
    int n = laenge;
    if (!seitenschrift.glyphIndexesForChars(zeichen.constData(), laenge, g.data(), &n) || n != laenge)
        return false;
    for (int i = 0; i < n; ++i)
        if (g[i] == 0 && !steuerzeichen(zeichen[i].unicode()))
            return false; // the font lacks it; the text layout finds another
    if (!seitenschrift.advancesForGlyphIndexes(g.data(), vorschub.data(), n,
                                               QRawFont::SeparateAdvances | QRawFont::KernedAdvances))
        return false;
    qreal x = grundlinie.x();
    const qreal y = std::round(grundlinie.y() * Teile);
    for (int i = 0; i < n; ++i) {
        if (zeichen[i] != QLatin1Char(' ') && zeichen[i] != QChar(0xA0)) { // blanks leave no mark
            indizes.append(g[i]);
            positionen.append(QPointF(std::round(x * Teile), y));
        }
        x += vorschub[i].x();
    }
    return true;
}

void Druckglyphen::zeichnen(QPainter &maler)
{
    if (indizes.isEmpty())
        return;
    QGlyphRun lauf;
    lauf.setRawFont(druckschrift);
    lauf.setGlyphIndexes(indizes);
    lauf.setPositions(positionen);
    maler.save();
    maler.scale(1.0 / Teile, 1.0 / Teile);
    maler.drawGlyphRun(QPointF(0, 0), lauf);
    maler.restore();
    indizes.clear();
    positionen.clear();
}

QList<QPointF> Druckglyphen::orte() const
{
    QList<QPointF> o;
    o.reserve(positionen.size());
    for (const QPointF &p : positionen)
        o.append(p / Teile);
    return o;
}
