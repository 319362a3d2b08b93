/*
 * Draws vector pictures at several sizes and caches finished icons. A drawing is a function that
 * paints on a small logical canvas; malen scales it to pixels, symbol collects the tool bar sizes
 * into one icon, and ausSpeicher keeps icons by key. The shapes leave their pen and brush set in
 * the painter.
 */
#include "basis/malhilfe.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace malhilfe {

QPen stift(const QColor &c, qreal breite)
{
    return QPen(c, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QLinearGradient senkrecht(qreal oben, qreal unten, const QColor &a, const QColor &b)
{
    QLinearGradient g(0, oben, 0, unten);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

QPixmap malen(const Zeichnung &zeichnung, int groesse, qreal raster)
{
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    // From here on the drawing works in raster units: 48 pixels for a raster of 24 double every
    // length, pen widths included.
    maler.scale(groesse / raster, groesse / raster);
    zeichnung(maler);
    return bild;
}

QIcon symbol(const Zeichnung &zeichnung)
{
    QIcon icon;
    // Each size is drawn anew instead of scaled from one bitmap, so zeichnung runs seven times and
    // must paint the same each time.
    for (int groesse : {16, 18, 20, 22, 24, 32, 48})
        icon.addPixmap(malen(zeichnung, groesse, 24));
    return icon;
}

// ---- Building blocks (24 x 24 canvas) ------------------------------------

// A sheet of paper with a folded top-right corner.
void blatt(QPainter &m, const QRectF &r, bool mitZeilen)
{
    const qreal knick = r.width() * 0.32;
    QPainterPath umriss;
    umriss.moveTo(r.left(), r.top());
    umriss.lineTo(r.right() - knick, r.top());
    umriss.lineTo(r.right(), r.top() + knick);
    umriss.lineTo(r.right(), r.bottom());
    umriss.lineTo(r.left(), r.bottom());
    umriss.closeSubpath();
    m.setPen(stift(farbe::rand, 1.0));
    m.setBrush(senkrecht(r.top(), r.bottom(), farbe::papier, farbe::papierSchatten));
    m.drawPath(umriss);

    // The path stays open: the fill closes it by itself, and the slanted edge was already drawn
    // with the outline.
    QPainterPath ecke;
    ecke.moveTo(r.right() - knick, r.top());
    ecke.lineTo(r.right() - knick, r.top() + knick);
    ecke.lineTo(r.right(), r.top() + knick);
    m.setBrush(farbe::grauHell);
    m.drawPath(ecke);

    if (mitZeilen) {
        m.setPen(stift(farbe::grau, 1.0));
        const qreal links = r.left() + 2.5;
        // A sheet 14 wide and 20 high at top 2 has a fold of 4.48, giving lines at 8.98, 11.98,
        // 14.98 and 17.98; 20.98 is past the limit of 20.5.
        for (qreal y = r.top() + knick + 2.5; y < r.bottom() - 1.5; y += 3.0)
            m.drawLine(QPointF(links, y), QPointF(r.right() - 2.5, y));
    }
}

// A round badge with a white ring, for small signs on top of a picture.
void plakette(QPainter &m, const QPointF &mitte, qreal radius, const QColor &hell, const QColor &dunkel)
{
    QRadialGradient g(mitte - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    g.setColorAt(0, hell.lighter(125));
    g.setColorAt(1, hell);
    m.setPen(stift(Qt::white, 1.2));
    m.setBrush(g);
    // The 1.2 wide pen at radius + 0.6 covers radius to radius + 1.2, so the white ring lies
    // outside the badge.
    m.drawEllipse(mitte, radius + 0.6, radius + 0.6);
    m.setPen(stift(dunkel, 0.8));
    m.setBrush(Qt::NoBrush);
    m.drawEllipse(mitte, radius, radius);
}

// A magnifying glass; the glass centre and radius are given.
void lupe(QPainter &m, const QPointF &mitte, qreal radius)
{
    // Handle first, so the rim covers its end.
    const QPointF richtung(0.7071, 0.7071);
    // The handle starts 0.5 outside the radius, and the rim, 1.8 wide, reaches 0.9 out, so no gap
    // shows between them.
    const QPointF griffAnfang = mitte + richtung * (radius + 0.5);
    const QPointF griffEnde = mitte + richtung * (radius + 7.0);
    m.setPen(QPen(farbe::grauDunkel, 4.2, Qt::SolidLine, Qt::RoundCap));
    m.drawLine(griffAnfang, griffEnde);
    m.setPen(QPen(farbe::grau, 2.0, Qt::SolidLine, Qt::RoundCap));
    m.drawLine(griffAnfang + richtung * 0.8, griffEnde - richtung * 0.4);

    QRadialGradient glas(mitte - QPointF(radius * 0.4, radius * 0.4), radius * 1.6);
    glas.setColorAt(0, QColor(0xff, 0xff, 0xff));
    glas.setColorAt(1, farbe::blauBlass);
    m.setPen(QPen(farbe::blauDunkel, 1.8));
    m.setBrush(glas);
    m.drawEllipse(mitte, radius, radius);
}

namespace {

// Icons are cached for the life of the application; the cache is emptied
// before the application object goes, while pixmaps may still be freed.
QHash<int, QIcon> *&iconSpeicher()
{
    static QHash<int, QIcon> *speicher = nullptr;
    return speicher;
}

void iconSpeicherLeeren()
{
    delete iconSpeicher();
    iconSpeicher() = nullptr;
}

} // namespace

QIcon ausSpeicher(int schluessel, const std::function<QIcon()> &erzeugen)
{
    if (!iconSpeicher()) {
        iconSpeicher() = new QHash<int, QIcon>;
        qAddPostRoutine(iconSpeicherLeeren);
    }
    auto it = iconSpeicher()->constFind(schluessel);
    if (it != iconSpeicher()->constEnd())
        return *it;
    // The first icon made for a key stays, whatever erzeugen a later call brings, so keys must not
    // overlap.
    const QIcon icon = erzeugen();
    iconSpeicher()->insert(schluessel, icon);
    return icon;
}

} // namespace malhilfe
