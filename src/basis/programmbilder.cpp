#include "basis/bilder.h"

#include "basis/malhilfe.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

// The program's own pictures besides the tool bars: the program icon (a
// 64 x 64 canvas with the same shapes as resources/tamberlinox.svg), the
// title picture of the start panel and the about window's pictures.

using namespace malhilfe;

namespace {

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

} // namespace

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
