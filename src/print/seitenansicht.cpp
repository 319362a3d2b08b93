/*
 * Keeps a page's size in device pixels and derives the widget's fixed logical size from it, again
 * at each show. Painting asks the shared Seitenbilder for the page image, which may be drawn only
 * then, and copies or stretches it.
 */
#include "print/seitenansicht.h"

#include "print/seitenbild.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

Seitenansicht::Seitenansicht(std::shared_ptr<Seitenbilder> bilder, int seite, QWidget *eltern)
    : QWidget(eltern), bilder(std::move(bilder)), nummer(seite)
{
    setzeGroesse(this->bilder->groesse());
}

void Seitenansicht::setzeGroesse(QSize neu)
{
    punkte = neu.expandedTo(QSize(0, 0));
    anpassen();
}

void Seitenansicht::anpassen()
{
    const qreal skala = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    const auto logisch = [skala](int p) {
        // Rounds up so no device pixel is cut off: 100 at scale 1.5 gives 67. The 1e-9 keeps a
        // rounding error from adding a pixel to a whole quotient.
        return int(qMin<qreal>(std::ceil(p / skala - 1e-9), QWIDGETSIZE_MAX));
    };
    setFixedSize(logisch(punkte.width()), logisch(punkte.height()));
}

void Seitenansicht::showEvent(QShowEvent *ereignis)
{
    // The window may have come to a screen of another scale.
    anpassen();
    QWidget::showEvent(ereignis);
}

void Seitenansicht::paintEvent(QPaintEvent *ereignis)
{
    if (punkte.isEmpty() || width() <= 0 || height() <= 0)
        return;
    QPainter maler(this);
    maler.setClipRect(ereignis->rect());
    // The copy detaches when its pixel ratio is set, so the kept image stays unchanged.
    QImage bild = bilder->bild(nummer);
    const qreal skala = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    if (punkte == bild.size()) {
        // One image pixel on one device pixel.
        bild.setDevicePixelRatio(skala);
        maler.drawImage(QPointF(0, 0), bild);
        return;
    }
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.drawImage(QRectF(0, 0, punkte.width() / skala, punkte.height() / skala), bild);
}
