/*
 * Paints one page, asking the shared Seitenbilder for its image only when a paint event arrives.
 */
#include "print/seitenansicht.h"

#include "print/seitenbild.h"

#include <QPaintEvent>
#include <QPainter>

Seitenansicht::Seitenansicht(std::shared_ptr<Seitenbilder> bilder, int seite, QWidget *eltern)
    : QWidget(eltern), bilder(std::move(bilder)), nummer(seite)
{
    setFixedSize(this->bilder->groesse());
}

void Seitenansicht::paintEvent(QPaintEvent *ereignis)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter maler(this);
    const QImage bild = bilder->bild(nummer);
    if (size() == bild.size()) {
        // At natural size just the exposed rectangle is copied, unscaled.
        maler.drawImage(ereignis->rect().topLeft(), bild, ereignis->rect());
        return;
    }
    // The whole image is stretched over the widget; the clip limits painting to the exposed part.
    maler.setClipRect(ereignis->rect());
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.drawImage(rect(), bild);
}
