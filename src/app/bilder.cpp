/*
 * Supplies the program's icons and title picture without image files: the icons come from the
 * current style whatever the index, and the title picture is painted afresh on each call.
 */
#include "app/bilder.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

QIcon rahmenBild(int)
{
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

QIcon hauptBild(int)
{
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

QPixmap titelbild()
{
    QPixmap bild(400, 400);
    bild.fill(Qt::darkBlue);
    QPainter maler(&bild);
    maler.setPen(Qt::white);
    maler.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("Tamberlinox " TAMBERLINOX_VERSION));
    return bild;
}

QIcon programmIcon()
{
    return QIcon(titelbild());
}
