#include "backup/melden1.h"

#include "app/fensterhilfe.h"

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

    Panel1 = new QFrame(this);
    Panel1->setGeometry(0, 0, 495, 90);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(4);

    Image1 = new QLabel(Panel1);
    Image1->setGeometry(16, 13, 64, 64);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(64, 64));

    Label1 = new QLabel(Panel1);
    QFont schrift(QStringLiteral("Tahoma"));
    schrift.setPixelSize(13);
    schrift.setBold(true);
    Label1->setFont(schrift);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setContentsMargins(0, 0, 0, 0);
    // The text starts at (86, 34) and runs to the right as far as the
    // window reaches.
    Label1->setGeometry(86, 34, 495 - 86 - 4, 20);
}
