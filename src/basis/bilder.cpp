/*
 * Draws small pictures and hands them out as icons by index. hauptBild finds the drawing function
 * through bildZeichnung and passes its rendering to ausSpeicher with the index as key; rahmenBild
 * does the same except for index 0. The drawing functions share nothing but the painter, which
 * keeps its pen and brush from one shape to the next. Shapes are painted back to front, so the
 * order of calls decides what covers what.
 */
#include "basis/bilder.h"

#include "basis/malhilfe.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

// The tool bar pictures, drawn with QPainter on a 24 x 24 canvas and rendered
// at every size a tool bar or menu may ask for, so the icon never has to
// scale a bitmap.

using namespace malhilfe;

namespace {

// ---- Tool bar pictures ----------------------------------------------------

void zeichneBeenden(QPainter &m)
{
    // Door frame with the door swung open, and an arrow leaving through it.
    m.setPen(stift(farbe::rand, 1.0));
    m.setBrush(senkrecht(2, 22, farbe::grauHell, farbe::grau));
    m.drawRect(QRectF(3.5, 2.5, 11, 19));
    m.setBrush(QColor(0x2b, 0x33, 0x3d));
    m.drawRect(QRectF(5.5, 4.5, 7, 15));

    // The hinge side matches the left edge of the dark opening, y 4.5 to 19.5, while the free side
    // runs from 2.5 to 21.5. That difference makes the door seem to swing towards the viewer.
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
    // The badge sits on the sheet's right edge, 3.5 + 13 = 16.5. Each stroke reaches about 3.3
    // along the diagonal plus 0.95 for the round cap, less than the 5.5 given to plakette.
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
    // The flap shares both bottom corners with the back, and its top edge is shifted right to
    // 22.8. Painted last, it hides most of the sheet below y 11.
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
    // The cut corner starts at x 18, which leaves room for the shutter ending at 17.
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
    // The body starts at y 8.5 and covers the end of the paper above, which reaches 9.5, so the
    // paper seems to go in. The printed sheet must follow the body to lie over its lower edge.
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
    // The letters become outlines filled like other shapes; (1, 10.5) is the left end of their
    // baseline.
    text.addText(1.0, 10.5, schrift, QStringLiteral("Ab"));
    m.setPen(Qt::NoPen);
    m.setBrush(farbe::blauDunkel);
    m.drawPath(text);
    lupe(m, QPointF(13.0, 13.0), 5.0);
    m.setPen(stift(farbe::blau, 1.2));
    m.drawLine(QPointF(10.8, 13.0), QPointF(15.2, 13.0));
    m.drawLine(QPointF(10.8, 10.8), QPointF(14.0, 10.8));
}

// Both zoom pictures share this code: the horizontal stroke alone is a minus, and groesser adds
// the vertical one to make a plus.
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
    // Rows lie 3 units apart; those at 11.5 and 14.5 are left out because the marked bar fills y
    // 10.5 to 14.5.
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
    // Without save and restore the shift and rotation would stay in the painter and displace what
    // the caller draws next, such as the padlock.
    m.save();
    m.translate(12, 12);
    // With y pointing down, -45 degrees turns anticlockwise: the tip at (-10.5, 0) lands near
    // (4.6, 19.4). The shift comes first so that the pencil turns about the canvas centre.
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
    // The lead follows the slope of the wood: at x -8.6 the cone's half width is 2.8 * 1.9 / 5.5 =
    // 0.97, just above the 0.95 used here.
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
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
    // the upper half of the shackle. The body, painted later from y 15.5, hides the ends of the
    // two side lines.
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
    // This shift lies outside bleistift's own transformation and so follows the canvas axes: the
    // tip moves to about (6.6, 17.9). The rear end then reaches x 23.6, which leaves hardly any
    // room on the right.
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
            // Keys start at x 5.6, 10.2 and 14.8 and at y 10.8, 14.6 and 18.4. The last one ends
            // at (18.4, 21.2), inside the case, whose edges are at 20.5 and 22.5.
            m.drawRoundedRect(QRectF(5.6 + spalte * 4.6, 10.8 + zeile * 3.8, 3.6, 2.8), 0.7, 0.7);
        }
    }
}

void zeichneInfo(QPainter &m)
{
    const QPointF mitte(12, 12);
    // The light spot lies up and left of the centre. The far rim is about 4.95 + 10.5 = 15.45 from
    // it, beyond the radius of 14, where the gradient continues in its end colour.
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
    // The disc's gradient is still the brush here; left on, it would fill the open curve of the
    // question mark.
    m.setBrush(Qt::NoBrush);
    m.drawPath(frage);
    m.setPen(Qt::NoPen);
    m.setBrush(Qt::white);
    m.drawEllipse(QPointF(12.0, 18.0), 1.6, 1.6);
}

// Maps an index to its drawing function, or to null when there is none. Renumbering changes the
// picture a given index yields, and case 0 must stay the one that rahmenBild replaces.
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

} // namespace

QIcon rahmenBild(int index)
{
    // The frame shares the document window's pictures, except that its first
    // button ends the program instead of closing a document.
    if (index != 0)
        return hauptBild(index);
    // The index is 0 here. The offset keeps this key apart from the 0 under which hauptBild asks
    // for zeichneSchliessen.
    return ausSpeicher(rahmenVersatz + index, [] { return symbol(zeichneBeenden); });
}

QIcon hauptBild(int index)
{
    const Zeichnung zeichnung = bildZeichnung(index);
    // An index outside 0 to 13 ends here with an empty icon, before ausSpeicher is asked.
    if (!zeichnung)
        return QIcon();
    // The lambda refers to a local variable, so ausSpeicher has to call it before returning and
    // must not keep it.
    return ausSpeicher(index, [&zeichnung] { return symbol(zeichnung); });
}
