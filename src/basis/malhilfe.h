#pragma once
#include <QColor>
#include <QIcon>
#include <QLinearGradient>
#include <QPen>
#include <QPixmap>

#include <functional>

class QPainter;

// What the program's pictures are drawn with: their colours, pens, the
// rendering of a drawing at a size, the icon cache and a few shapes that
// several pictures share.
namespace malhilfe {

using Zeichnung = std::function<void(QPainter &)>;

// Colours shared by all pictures.
namespace farbe {
inline const QColor blau(0x2f, 0x6d, 0xb5);
inline const QColor blauHell(0x5a, 0x95, 0xd8);
inline const QColor blauDunkel(0x1d, 0x3f, 0x72);
inline const QColor blauBlass(0xdc, 0xe8, 0xf7);
inline const QColor gelb(0xf6, 0xc9, 0x4c);
inline const QColor gelbHell(0xff, 0xe3, 0x8a);
inline const QColor gelbDunkel(0xa8, 0x76, 0x12);
inline const QColor rot(0xd4, 0x48, 0x3c);
inline const QColor rotDunkel(0x8e, 0x26, 0x1f);
inline const QColor gruen(0x3f, 0xa0, 0x5a);
inline const QColor gruenDunkel(0x22, 0x6a, 0x38);
inline const QColor papier(0xff, 0xff, 0xff);
inline const QColor papierSchatten(0xe4, 0xe9, 0xf0);
inline const QColor rand(0x4a, 0x55, 0x63);
inline const QColor grau(0x8d, 0x97, 0xa5);
inline const QColor grauHell(0xd3, 0xd9, 0xe1);
inline const QColor grauDunkel(0x5c, 0x66, 0x73);
inline const QColor holz(0xc0, 0x82, 0x48);
inline const QColor holzDunkel(0x7a, 0x4b, 0x22);
} // namespace farbe

QPen stift(const QColor &c, qreal breite = 1.0);
QLinearGradient senkrecht(qreal oben, qreal unten, const QColor &a, const QColor &b);
// Renders a drawing made on a raster x raster canvas at groesse x groesse
// pixels on a transparent ground.
QPixmap malen(const Zeichnung &zeichnung, int groesse, qreal raster);
// A tool bar picture (24 x 24 canvas) rendered at every size a tool bar or
// menu may ask for.
QIcon symbol(const Zeichnung &zeichnung);

// Shapes on a 24 x 24 canvas.
// A sheet of paper with a folded top-right corner.
void blatt(QPainter &m, const QRectF &r, bool mitZeilen);
// A round badge with a white ring, for small signs on top of a picture.
void plakette(QPainter &m, const QPointF &mitte, qreal radius, const QColor &hell, const QColor &dunkel);
// A magnifying glass; the glass centre and radius are given.
void lupe(QPainter &m, const QPointF &mitte, qreal radius);

// The icon stored under schluessel, made by erzeugen the first time. Keys:
// the document window's pictures 0..13, the frame's own from
// rahmenVersatz on, the program icon programmIconSchluessel.
QIcon ausSpeicher(int schluessel, const std::function<QIcon()> &erzeugen);
constexpr int rahmenVersatz = 100;
constexpr int programmIconSchluessel = 1000;

} // namespace malhilfe
