#include "backup/meldungsfenster.h"

#include "basis/fensterhilfe.h"

#include <QFrame>
#include <QLabel>
#include <QStyle>

TMeldungsfenster::TMeldungsfenster(QWidget *eltern) : QDialog(eltern)
{
    // No border and no title bar; it stays above the modal dialog that
    // shows it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("Meldungsfenster"));
    fensterEinrichten(this, QString(), QSize(495, 90), Platz::Bildschirmmitte);
    setFixedSize(495, 90);

    // A flat outline, then the panel's lowered bevel four pixels wide.
    auto *umriss = new QFrame(this);
    umriss->setGeometry(0, 0, 495, 90);
    umriss->setFrameStyle(QFrame::Box | QFrame::Plain);
    umriss->setLineWidth(1);

    Panel1 = new QFrame(umriss);
    Panel1->setGeometry(1, 1, 493, 88);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(4);

    Image1 = new QLabel(Panel1);
    Image1->setGeometry(15, 12, 64, 64);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64));

    Label1 = new QLabel(Panel1);
    // Tahoma where it is installed, else the closest in width.
    QFont schrift;
    schrift.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    schrift.setPixelSize(13);
    schrift.setBold(true);
    Label1->setFont(schrift);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setContentsMargins(0, 0, 0, 0);
    // The picture sits at (16, 13) and the text starts at (86, 34) of the
    // window (the panel is one pixel in); the text runs to the right as far
    // as the window reaches.
    Label1->setGeometry(85, 33, 493 - 85 - 4, 20);
}
