#include "editor/verlaufbilder.h"

#include "basis/malhilfe.h"

#include <QPainter>
#include <QPainterPath>

using namespace malhilfe;

namespace {

// Icon cache keys beside the tool bar's and the frame's pictures.
constexpr int verlaufSchluessel = 200;

// A curved arrow on the 24 x 24 canvas whose head points to the left; the
// redo picture is its mirror image.
void zeichnePfeil(QPainter &m, bool gespiegelt)
{
    if (gespiegelt) {
        m.translate(24, 0);
        m.scale(-1, 1);
    }
    // The arc from the right, bending over to the head at the left.
    QPainterPath bogen;
    bogen.moveTo(19.5, 19.0);
    bogen.cubicTo(21.5, 12.0, 17.0, 7.0, 10.0, 8.0);
    m.setPen(QPen(farbe::blauDunkel, 5.2, Qt::SolidLine, Qt::RoundCap));
    m.drawPath(bogen);
    m.setPen(QPen(farbe::blauHell, 3.0, Qt::SolidLine, Qt::RoundCap));
    m.drawPath(bogen);

    QPainterPath spitze;
    spitze.moveTo(2.5, 8.5);
    spitze.lineTo(11.0, 2.0);
    spitze.lineTo(11.0, 15.0);
    spitze.closeSubpath();
    m.setPen(stift(farbe::blauDunkel, 1.0));
    m.setBrush(senkrecht(2, 15, farbe::blauHell, farbe::blau));
    m.drawPath(spitze);
}

} // namespace

QIcon verlaufBild(bool wiederholen)
{
    return ausSpeicher(verlaufSchluessel + (wiederholen ? 1 : 0),
                       [wiederholen] { return symbol([wiederholen](QPainter &m) { zeichnePfeil(m, wiederholen); }); });
}
