#include "basis/bilder.h"

#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <functional>

// All pictures are drawn here with QPainter. Tool bar pictures are drawn on a
// 24 x 24 canvas and rendered at every size a tool bar or menu may ask for, so
// the icon never has to scale a bitmap. The program icon uses a 64 x 64
// canvas with the same shapes as resources/tamberlinox.svg.

namespace {

using Zeichnung = std::function<void(QPainter &)>;

// Colours shared by all pictures.
namespace farbe {
const QColor blau(0x2f, 0x6d, 0xb5);
const QColor blauHell(0x5a, 0x95, 0xd8);
const QColor blauDunkel(0x1d, 0x3f, 0x72);
const QColor blauBlass(0xdc, 0xe8, 0xf7);
const QColor gelb(0xf6, 0xc9, 0x4c);
const QColor gelbHell(0xff, 0xe3, 0x8a);
const QColor gelbDunkel(0xa8, 0x76, 0x12);
const QColor rot(0xd4, 0x48, 0x3c);
const QColor rotDunkel(0x8e, 0x26, 0x1f);
const QColor gruen(0x3f, 0xa0, 0x5a);
const QColor gruenDunkel(0x22, 0x6a, 0x38);
const QColor papier(0xff, 0xff, 0xff);
const QColor papierSchatten(0xe4, 0xe9, 0xf0);
const QColor rand(0x4a, 0x55, 0x63);
const QColor grau(0x8d, 0x97, 0xa5);
const QColor grauHell(0xd3, 0xd9, 0xe1);
const QColor grauDunkel(0x5c, 0x66, 0x73);
const QColor holz(0xc0, 0x82, 0x48);
const QColor holzDunkel(0x7a, 0x4b, 0x22);
} // namespace farbe

QPen stift(const QColor &c, qreal breite = 1.0)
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
    maler.scale(groesse / raster, groesse / raster);
    zeichnung(maler);
    return bild;
}

QIcon symbol(const Zeichnung &zeichnung)
{
    QIcon icon;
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

    QPainterPath ecke;
    ecke.moveTo(r.right() - knick, r.top());
    ecke.lineTo(r.right() - knick, r.top() + knick);
    ecke.lineTo(r.right(), r.top() + knick);
    m.setBrush(farbe::grauHell);
    m.drawPath(ecke);

    if (mitZeilen) {
        m.setPen(stift(farbe::grau, 1.0));
        const qreal links = r.left() + 2.5;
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

// ---- Tool bar pictures ----------------------------------------------------

void zeichneBeenden(QPainter &m)
{
    // Door frame with the door swung open, and an arrow leaving through it.
    m.setPen(stift(farbe::rand, 1.0));
    m.setBrush(senkrecht(2, 22, farbe::grauHell, farbe::grau));
    m.drawRect(QRectF(3.5, 2.5, 11, 19));
    m.setBrush(QColor(0x2b, 0x33, 0x3d));
    m.drawRect(QRectF(5.5, 4.5, 7, 15));

    QPainterPath tuer;
    tuer.moveTo(5.5, 4.5);
    tuer.lineTo(10.5, 2.5);
    tuer.lineTo(10.5, 21.5);
    tuer.lineTo(5.5, 19.5);
    tuer.closeSubpath();
    m.setPen(stift(farbe::holzDunkel, 1.0));
    m.setBrush(senkrecht(2, 22, farbe::holz.lighter(115), farbe::holz));
    m.drawPath(tuer);
    m.setPen(Qt::NoPen);
    m.setBrush(farbe::gelbHell);
    m.drawEllipse(QPointF(9.3, 12.3), 0.8, 0.8);

    QPainterPath pfeil;
    pfeil.moveTo(12.0, 10.0);
    pfeil.lineTo(17.0, 10.0);
    pfeil.lineTo(17.0, 6.5);
    pfeil.lineTo(22.5, 12.0);
    pfeil.lineTo(17.0, 17.5);
    pfeil.lineTo(17.0, 14.0);
    pfeil.lineTo(12.0, 14.0);
    pfeil.closeSubpath();
    m.setPen(stift(farbe::rotDunkel, 1.0));
    m.setBrush(senkrecht(6, 18, farbe::rot.lighter(120), farbe::rot));
    m.drawPath(pfeil);
}

void zeichneSchliessen(QPainter &m)
{
    blatt(m, QRectF(3.5, 1.5, 13, 17), true);
    const QPointF mitte(16.5, 16.5);
    plakette(m, mitte, 5.5, farbe::rot, farbe::rotDunkel);
    m.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap));
    m.drawLine(mitte + QPointF(-2.3, -2.3), mitte + QPointF(2.3, 2.3));
    m.drawLine(mitte + QPointF(2.3, -2.3), mitte + QPointF(-2.3, 2.3));
}

void zeichneLaden(QPainter &m)
{
    // Back of the folder with its tab.
    QPainterPath hinten;
    hinten.moveTo(1.5, 19.5);
    hinten.lineTo(1.5, 5.5);
    hinten.lineTo(2.5, 4.5);
    hinten.lineTo(8.0, 4.5);
    hinten.lineTo(10.0, 6.5);
    hinten.lineTo(18.5, 6.5);
    hinten.lineTo(19.5, 7.5);
    hinten.lineTo(19.5, 19.5);
    hinten.closeSubpath();
    m.setPen(stift(farbe::gelbDunkel, 1.0));
    m.setBrush(senkrecht(4, 20, farbe::gelb, farbe::gelb.darker(115)));
    m.drawPath(hinten);

    // A sheet sticking out.
    m.setPen(stift(farbe::grau, 0.8));
    m.setBrush(farbe::papier);
    m.drawRect(QRectF(4.5, 8.5, 13, 8));

    // Front flap, tilted open.
    QPainterPath vorn;
    vorn.moveTo(1.5, 19.5);
    vorn.lineTo(5.0, 11.0);
    vorn.lineTo(22.8, 11.0);
    vorn.lineTo(19.5, 19.5);
    vorn.closeSubpath();
    m.setPen(stift(farbe::gelbDunkel, 1.0));
    m.setBrush(senkrecht(11, 20, farbe::gelbHell, farbe::gelb));
    m.drawPath(vorn);
}

void zeichneSpeichern(QPainter &m)
{
    // Floppy disk.
    QPainterPath koerper;
    koerper.moveTo(3.5, 2.5);
    koerper.lineTo(18.0, 2.5);
    koerper.lineTo(21.5, 6.0);
    koerper.lineTo(21.5, 21.5);
    koerper.lineTo(3.5, 21.5);
    koerper.closeSubpath();
    m.setPen(stift(farbe::blauDunkel, 1.0));
    m.setBrush(senkrecht(2, 22, farbe::blauHell, farbe::blau));
    m.drawPath(koerper);

    // Metal shutter with its window.
    m.setPen(stift(farbe::grauDunkel, 0.8));
    m.setBrush(senkrecht(2, 9, QColor(0xf2, 0xf4, 0xf7), farbe::grauHell));
    m.drawRect(QRectF(7.0, 2.5, 10.0, 6.5));
    m.setPen(Qt::NoPen);
    m.setBrush(farbe::grauDunkel);
    m.drawRect(QRectF(13.0, 3.7, 2.4, 4.0));

    // Label.
    m.setPen(stift(farbe::blauDunkel, 0.8));
    m.setBrush(farbe::papier);
    m.drawRect(QRectF(6.5, 12.5, 12.0, 9.0));
    m.setPen(stift(farbe::blauHell, 0.9));
    m.drawLine(QPointF(8.5, 15.5), QPointF(16.5, 15.5));
    m.drawLine(QPointF(8.5, 18.5), QPointF(16.5, 18.5));
}

void zeichneNeu(QPainter &m)
{
    blatt(m, QRectF(3.5, 1.5, 13, 17), false);
    const QPointF mitte(16.5, 16.5);
    plakette(m, mitte, 5.5, farbe::gruen, farbe::gruenDunkel);
    m.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap));
    m.drawLine(mitte + QPointF(-2.8, 0), mitte + QPointF(2.8, 0));
    m.drawLine(mitte + QPointF(0, -2.8), mitte + QPointF(0, 2.8));
}

void zeichneDrucken(QPainter &m)
{
    // Paper waiting at the top.
    m.setPen(stift(farbe::grau, 0.8));
    m.setBrush(farbe::papier);
    m.drawRect(QRectF(6.5, 2.5, 11, 7));

    // Printer body.
    m.setPen(stift(farbe::rand, 1.0));
    m.setBrush(senkrecht(8, 18, farbe::grauHell, farbe::grauDunkel));
    m.drawRoundedRect(QRectF(2.5, 8.5, 19, 9), 2, 2);
    m.setPen(Qt::NoPen);
    m.setBrush(farbe::gruen);
    m.drawEllipse(QPointF(18.3, 11.3), 1.0, 1.0);

    // Printed sheet coming out.
    m.setPen(stift(farbe::rand, 0.9));
    m.setBrush(farbe::papier);
    m.drawRect(QRectF(6.5, 14.5, 11, 7));
    m.setPen(stift(farbe::blau, 0.9));
    m.drawLine(QPointF(8.5, 17.0), QPointF(15.5, 17.0));
    m.drawLine(QPointF(8.5, 19.3), QPointF(13.5, 19.3));
}

void zeichneTextSuchen(QPainter &m)
{
    // Letters "Ab" behind a magnifying glass.
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setBold(true);
    schrift.setPixelSize(11);
    QPainterPath text;
    text.addText(1.0, 10.5, schrift, QStringLiteral("Ab"));
    m.setPen(Qt::NoPen);
    m.setBrush(farbe::blauDunkel);
    m.drawPath(text);
    lupe(m, QPointF(13.0, 13.0), 5.0);
    m.setPen(stift(farbe::blau, 1.2));
    m.drawLine(QPointF(10.8, 13.0), QPointF(15.2, 13.0));
    m.drawLine(QPointF(10.8, 10.8), QPointF(14.0, 10.8));
}

void zeichneZoom(QPainter &m, bool groesser)
{
    const QPointF mitte(9.5, 9.5);
    lupe(m, mitte, 7.0);
    m.setPen(QPen(farbe::blauDunkel, 2.0, Qt::SolidLine, Qt::RoundCap));
    m.drawLine(mitte + QPointF(-3.6, 0), mitte + QPointF(3.6, 0));
    if (groesser)
        m.drawLine(mitte + QPointF(0, -3.6), mitte + QPointF(0, 3.6));
}

void zeichneGeheZu(QPainter &m)
{
    // A page of rows with one marked row and an arrow pointing at it.
    m.setPen(stift(farbe::rand, 1.0));
    m.setBrush(senkrecht(2, 22, farbe::papier, farbe::papierSchatten));
    m.drawRect(QRectF(8.5, 2.5, 13, 19));
    m.setPen(stift(farbe::grau, 1.0));
    for (qreal y : {5.5, 8.5, 17.5})
        m.drawLine(QPointF(10.5, y), QPointF(19.5, y));
    m.setPen(stift(farbe::gelbDunkel, 0.8));
    m.setBrush(farbe::gelb);
    m.drawRect(QRectF(9.5, 10.5, 11, 4));

    QPainterPath pfeil;
    pfeil.moveTo(1.0, 11.0);
    pfeil.lineTo(5.5, 11.0);
    pfeil.lineTo(5.5, 8.0);
    pfeil.lineTo(10.5, 12.5);
    pfeil.lineTo(5.5, 17.0);
    pfeil.lineTo(5.5, 14.0);
    pfeil.lineTo(1.0, 14.0);
    pfeil.closeSubpath();
    m.setPen(stift(farbe::blauDunkel, 1.0));
    m.setBrush(senkrecht(8, 17, farbe::blauHell, farbe::blau));
    m.drawPath(pfeil);
}

// A pencil lying from bottom left to top right; grey when editing is off.
void bleistift(QPainter &m, bool aktiv)
{
    m.save();
    m.translate(12, 12);
    m.rotate(-45);
    // Drawn along the x axis, tip on the left.
    const QColor schaft = aktiv ? farbe::gelb : farbe::grau;
    const QColor schaftDunkel = aktiv ? farbe::gelbDunkel : farbe::rand;
    m.setPen(stift(schaftDunkel, 0.9));
    m.setBrush(senkrecht(-3, 3, aktiv ? farbe::gelbHell : farbe::grauHell, schaft));
    m.drawRect(QRectF(-5.0, -2.8, 13.0, 5.6));
    m.setBrush(aktiv ? farbe::rot : farbe::grau);
    m.drawRect(QRectF(8.0, -2.8, 2.8, 5.6));

    QPainterPath spitze;
    spitze.moveTo(-5.0, -2.8);
    spitze.lineTo(-10.5, 0);
    spitze.lineTo(-5.0, 2.8);
    spitze.closeSubpath();
    m.setBrush(QColor(0xf1, 0xd9, 0xb5));
    m.drawPath(spitze);
    QPainterPath mine;
    mine.moveTo(-8.6, -0.95);
    mine.lineTo(-10.5, 0);
    mine.lineTo(-8.6, 0.95);
    mine.closeSubpath();
    m.setPen(Qt::NoPen);
    m.setBrush(aktiv ? QColor(0x2b, 0x33, 0x3d) : farbe::grauDunkel);
    m.drawPath(mine);
    m.restore();
}

void zeichneEditAus(QPainter &m)
{
    bleistift(m, false);
    // Closed padlock: editing is locked.
    m.setPen(QPen(farbe::grauDunkel, 1.5));
    m.setBrush(Qt::NoBrush);
    m.drawArc(QRectF(14.2, 11.0, 6.6, 7.5), 0, 180 * 16);
    m.drawLine(QPointF(14.2, 14.7), QPointF(14.2, 16.0));
    m.drawLine(QPointF(20.8, 14.7), QPointF(20.8, 16.0));
    m.setPen(stift(farbe::gelbDunkel, 0.9));
    m.setBrush(senkrecht(15, 22, farbe::gelbHell, farbe::gelb));
    m.drawRoundedRect(QRectF(12.5, 15.5, 10, 7), 1.2, 1.2);
    m.setPen(Qt::NoPen);
    m.setBrush(farbe::gelbDunkel);
    m.drawEllipse(QPointF(17.5, 18.6), 1.0, 1.0);
}

void zeichneEditEin(QPainter &m)
{
    // The pencil writing a line.
    m.setPen(QPen(farbe::blau, 1.6, Qt::SolidLine, Qt::RoundCap));
    QPainterPath linie;
    linie.moveTo(2.0, 21.5);
    linie.cubicTo(6.0, 18.5, 8.0, 23.5, 12.0, 21.0);
    linie.cubicTo(15.0, 19.0, 17.0, 22.5, 21.5, 21.0);
    m.setBrush(Qt::NoBrush);
    m.drawPath(linie);
    m.save();
    m.translate(2.0, -1.5);
    bleistift(m, true);
    m.restore();
}

void zeichneRechner(QPainter &m)
{
    // Calculator: display with a cursor and a block of keys.
    m.setPen(stift(farbe::blauDunkel, 1.0));
    m.setBrush(senkrecht(1, 23, farbe::blauHell, farbe::blau));
    m.drawRoundedRect(QRectF(3.5, 1.5, 17, 21), 2.2, 2.2);
    m.setPen(stift(farbe::blauDunkel, 0.8));
    m.setBrush(QColor(0xe6, 0xf4, 0xdc));
    m.drawRect(QRectF(5.5, 3.5, 13, 5.5));
    QFont schrift(QStringLiteral("DejaVu Sans Mono"));
    schrift.setBold(true);
    schrift.setPixelSize(6);
    QPainterPath text;
    text.addText(8.3, 8.0, schrift, QStringLiteral("0x"));
    m.setPen(Qt::NoPen);
    m.setBrush(QColor(0x22, 0x40, 0x2a));
    m.drawPath(text);

    for (int zeile = 0; zeile < 3; ++zeile) {
        for (int spalte = 0; spalte < 3; ++spalte) {
            const bool gleich = zeile == 2 && spalte == 2;
            m.setBrush(gleich ? farbe::gelb : farbe::papier);
            m.drawRoundedRect(QRectF(5.6 + spalte * 4.6, 10.8 + zeile * 3.8, 3.6, 2.8), 0.7, 0.7);
        }
    }
}

void zeichneInfo(QPainter &m)
{
    const QPointF mitte(12, 12);
    QRadialGradient g(mitte - QPointF(3.5, 3.5), 14);
    g.setColorAt(0, farbe::blauHell.lighter(115));
    g.setColorAt(1, farbe::blau);
    m.setPen(stift(farbe::blauDunkel, 1.0));
    m.setBrush(g);
    m.drawEllipse(mitte, 10.5, 10.5);
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::white);
    m.drawEllipse(QPointF(12, 6.8), 1.7, 1.7);
    m.drawRoundedRect(QRectF(10.4, 9.8, 3.2, 8.8), 0.8, 0.8);
    m.drawRect(QRectF(9.3, 9.8, 2.2, 1.4));
    m.drawRect(QRectF(9.3, 17.2, 5.4, 1.4));
}

void zeichneHilfe(QPainter &m)
{
    const QPointF mitte(12, 12);
    QRadialGradient g(mitte - QPointF(3.5, 3.5), 14);
    g.setColorAt(0, farbe::gruen.lighter(130));
    g.setColorAt(1, farbe::gruen);
    m.setPen(stift(farbe::gruenDunkel, 1.0));
    m.setBrush(g);
    m.drawEllipse(mitte, 10.5, 10.5);

    QPainterPath frage;
    frage.moveTo(8.6, 9.2);
    frage.cubicTo(8.6, 6.8, 10.2, 5.6, 12.1, 5.6);
    frage.cubicTo(14.2, 5.6, 15.6, 6.9, 15.6, 8.7);
    frage.cubicTo(15.6, 10.6, 13.9, 11.2, 12.9, 12.0);
    frage.cubicTo(12.2, 12.6, 12.0, 13.2, 12.0, 14.4);
    m.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m.setBrush(Qt::NoBrush);
    m.drawPath(frage);
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::white);
    m.drawEllipse(QPointF(12.0, 18.0), 1.6, 1.6);
}

// ---- Program icon (64 x 64 canvas) ---------------------------------------

void zeichneProgrammIcon(QPainter &m)
{
    // Shapes and colours mirror resources/tamberlinox.svg.
    QLinearGradient grund(0, 3, 0, 61);
    grund.setColorAt(0, QColor(0x34, 0x79, 0xc4));
    grund.setColorAt(1, QColor(0x17, 0x3a, 0x6e));
    m.setPen(QPen(QColor(0x0f, 0x2a, 0x52), 1.5));
    m.setBrush(grund);
    m.drawRoundedRect(QRectF(3, 3, 58, 58), 13, 13);

    // Soft highlight on the upper half.
    QLinearGradient glanz(0, 4, 0, 32);
    glanz.setColorAt(0, QColor(255, 255, 255, 56));
    glanz.setColorAt(1, QColor(255, 255, 255, 0));
    m.setPen(Qt::NoPen);
    m.setBrush(glanz);
    m.drawRoundedRect(QRectF(4.5, 4.5, 55, 28), 11.5, 11.5);

    // "0x" drawn from strokes, so it looks the same with any font.
    const QColor bernstein(0xff, 0xd3, 0x5c);
    m.setPen(QPen(bernstein, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m.setBrush(Qt::NoBrush);
    m.drawRoundedRect(QRectF(12, 11, 16, 27), 8, 8);
    m.drawLine(QPointF(35, 20), QPointF(51, 38));
    m.drawLine(QPointF(51, 20), QPointF(35, 38));

    // A row of byte cells, the third one under the cursor.
    m.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        m.setBrush(i == 2 ? bernstein : QColor(255, 255, 255, 120));
        m.drawRoundedRect(QRectF(12 + i * 10.5, 46, 8, 6), 1.5, 1.5);
    }
}

// ---- About window (24 x 24 canvas for its picture) -----------------------

void zeichneInfoBild(QPainter &m)
{
    // A page of byte rows, one of them marked, under a magnifying glass.
    blatt(m, QRectF(2.5, 1.5, 15, 20), false);
    m.setPen(stift(farbe::grau, 1.0));
    for (qreal y : {8.0, 11.0, 17.0})
        m.drawLine(QPointF(4.5, y), QPointF(15.5, y));
    m.setPen(stift(farbe::gelbDunkel, 0.6));
    m.setBrush(farbe::gelb);
    m.drawRect(QRectF(4.0, 12.8, 12.0, 2.6));
    lupe(m, QPointF(14.5, 13.5), 4.6);
    m.setPen(stift(farbe::blau, 1.1));
    m.drawLine(QPointF(12.3, 13.5), QPointF(16.7, 13.5));
}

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

QIcon ausSpeicher(int schluessel, const std::function<QIcon()> &erzeugen)
{
    if (!iconSpeicher()) {
        iconSpeicher() = new QHash<int, QIcon>;
        qAddPostRoutine(iconSpeicherLeeren);
    }
    auto it = iconSpeicher()->constFind(schluessel);
    if (it != iconSpeicher()->constEnd())
        return *it;
    const QIcon icon = erzeugen();
    iconSpeicher()->insert(schluessel, icon);
    return icon;
}

Zeichnung bildZeichnung(int index)
{
    switch (index) {
    case 0: return zeichneSchliessen;
    case 1: return zeichneLaden;
    case 2: return zeichneSpeichern;
    case 3: return zeichneNeu;
    case 4: return zeichneDrucken;
    case 5: return zeichneTextSuchen;
    case 6: return [](QPainter &m) { zeichneZoom(m, false); };
    case 7: return [](QPainter &m) { zeichneZoom(m, true); };
    case 8: return zeichneGeheZu;
    case 9: return zeichneEditAus;
    case 10: return zeichneEditEin;
    case 11: return zeichneRechner;
    case 12: return zeichneInfo;
    case 13: return zeichneHilfe;
    default: return nullptr;
    }
}

constexpr int programmIconSchluessel = 1000;
constexpr int rahmenVersatz = 100;

} // namespace

QIcon rahmenBild(int index)
{
    // The frame shares the document window's pictures, except that its first
    // button ends the program instead of closing a document.
    if (index != 0)
        return hauptBild(index);
    return ausSpeicher(rahmenVersatz + index, [] { return symbol(zeichneBeenden); });
}

QIcon hauptBild(int index)
{
    const Zeichnung zeichnung = bildZeichnung(index);
    if (!zeichnung)
        return QIcon();
    return ausSpeicher(index, [&zeichnung] { return symbol(zeichnung); });
}

QPixmap titelbild()
{
    const int seite = 400;
    QPixmap bild(seite, seite);
    QPainter m(&bild);
    m.setRenderHint(QPainter::Antialiasing);
    m.setRenderHint(QPainter::TextAntialiasing);

    // Deep blue ground, lighter towards the lower right.
    QLinearGradient grund(0, 0, seite, seite);
    grund.setColorAt(0, QColor(0x0c, 0x1f, 0x3d));
    grund.setColorAt(0.55, QColor(0x15, 0x3a, 0x6b));
    grund.setColorAt(1, QColor(0x1f, 0x5a, 0x8c));
    m.fillRect(bild.rect(), grund);

    // A faint hex dump of the product name filling the background.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setPixelSize(11);
    m.setFont(mono);
    const QByteArray muster("Tamberlinox " TAMBERLINOX_VERSION " - Hex-Editor. ");
    const qreal zeilenhoehe = 16.0;
    int versatz = 0;
    for (int zeile = 0; zeile * zeilenhoehe < seite + zeilenhoehe; ++zeile) {
        QString text = QStringLiteral("%1x%2 ")
                           .arg(QString::number((versatz >> 16) & 0xFFFF, 16).rightJustified(4, QLatin1Char('0')).toUpper(),
                                QString::number(versatz & 0xFFFF, 16).rightJustified(4, QLatin1Char('0')).toUpper());
        for (int i = 0; i < 16; ++i) {
            const unsigned char b = static_cast<unsigned char>(muster.at((versatz + i) % muster.size()));
            text += QStringLiteral(" %1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
        }
        const qreal y = 12 + zeile * zeilenhoehe;
        m.setPen(QColor(0x9f, 0xc4, 0xef, 30));
        m.drawText(QPointF(8, y), text);
        versatz += 16;
    }

    // Soft light behind the emblem and the name.
    QRadialGradient licht(QPointF(seite / 2.0, 175), 190);
    licht.setColorAt(0, QColor(0x6f, 0xa8, 0xe8, 90));
    licht.setColorAt(1, QColor(0x6f, 0xa8, 0xe8, 0));
    m.setPen(Qt::NoPen);
    m.setBrush(licht);
    m.drawRect(bild.rect());

    // The program icon as emblem.
    {
        const qreal groesse = 112;
        m.save();
        m.translate(seite / 2.0 - groesse / 2, 62);
        m.scale(groesse / 64.0, groesse / 64.0);
        // Shadow under the emblem.
        m.setPen(Qt::NoPen);
        m.setBrush(QColor(0, 0, 0, 60));
        m.drawRoundedRect(QRectF(5, 6, 58, 58), 13, 13);
        zeichneProgrammIcon(m);
        m.restore();
    }

    // Product name with a slight shadow.
    QFont titel(QStringLiteral("DejaVu Sans"));
    titel.setBold(true);
    titel.setPixelSize(44);
    titel.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    m.setFont(titel);
    const QRectF nameRechteck(0, 196, seite, 60);
    m.setPen(QColor(0, 0, 0, 90));
    m.drawText(nameRechteck.translated(0, 2), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Tamberlinox"));
    m.setPen(Qt::white);
    m.drawText(nameRechteck, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Tamberlinox"));

    // Amber rule between name and subtitle.
    QLinearGradient linie(110, 0, 290, 0);
    linie.setColorAt(0, QColor(0xff, 0xd3, 0x5c, 0));
    linie.setColorAt(0.5, QColor(0xff, 0xd3, 0x5c, 230));
    linie.setColorAt(1, QColor(0xff, 0xd3, 0x5c, 0));
    m.setPen(Qt::NoPen);
    m.setBrush(linie);
    m.drawRect(QRectF(110, 262, 180, 2));

    QFont unter(QStringLiteral("DejaVu Sans"));
    unter.setPixelSize(15);
    unter.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    m.setFont(unter);
    m.setPen(QColor(0xff, 0xe0, 0x8a));
    m.drawText(QRectF(0, 272, seite, 24), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("HEX-EDITOR"));

    QFont version(QStringLiteral("DejaVu Sans"));
    version.setPixelSize(17);
    m.setFont(version);
    m.setPen(QColor(0xd6, 0xe4, 0xf5));
    m.drawText(QRectF(0, 318, seite, 26), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("Version " TAMBERLINOX_VERSION));

    return bild;
}

QIcon programmIcon()
{
    return ausSpeicher(programmIconSchluessel, [] {
        QIcon icon;
        for (int groesse : {16, 22, 24, 32, 48, 64, 128, 256})
            icon.addPixmap(malen(zeichneProgrammIcon, groesse, 64));
        return icon;
    });
}

QPixmap infoLogo()
{
    const QSize groesse(200, 70);
    QPixmap bild(groesse);
    bild.fill(Qt::transparent);
    QPainter m(&bild);
    m.setRenderHint(QPainter::Antialiasing);

    // The name as an outline scaled to the width, so it fits with any font.
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setBold(true);
    schrift.setPixelSize(40);
    QPainterPath name;
    name.addText(0, 0, schrift, QStringLiteral("Tamberlinox"));
    const QRectF umriss = name.boundingRect();
    const qreal faktor = std::min(190.0 / umriss.width(), 36.0 / umriss.height());
    m.save();
    m.translate(groesse.width() / 2.0, 4 + umriss.height() * faktor / 2);
    m.scale(faktor, faktor);
    m.translate(-umriss.center());
    m.setPen(Qt::NoPen);
    m.setBrush(QColor(0, 0, 0, 40));
    m.drawPath(name.translated(0.8 / faktor * 2, 1.2 / faktor * 2));
    m.setBrush(senkrecht(umriss.top(), umriss.bottom(), QColor(0x34, 0x79, 0xc4), QColor(0x17, 0x3a, 0x6e)));
    m.drawPath(name);
    m.restore();

    // A row of byte cells, one under the cursor, as in the program icon.
    const int zellen = 12;
    const qreal breite = 12, luecke = 3;
    const qreal links = (groesse.width() - (zellen * breite + (zellen - 1) * luecke)) / 2;
    const QColor bernstein(0xff, 0xd3, 0x5c);
    for (int i = 0; i < zellen; ++i) {
        const bool cursor = i == 4;
        m.setPen(stift(cursor ? farbe::gelbDunkel : farbe::blauDunkel, 0.8));
        m.setBrush(cursor ? bernstein : farbe::blauBlass);
        m.drawRoundedRect(QRectF(links + i * (breite + luecke), 50, breite, 8), 2, 2);
    }
    return bild;
}

QPixmap infoBild()
{
    return malen(zeichneInfoBild, 72, 24);
}
