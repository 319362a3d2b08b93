#include "editor/speicherfortschritt.h"

#include "basis/fensterhilfe.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

namespace {
// Pixels, not points: the labels have fixed pixel heights, which point sizes could outgrow at a
// higher screen DPI.
QFont terminal(int pixel)
{
    QFont schrift(QStringLiteral("Terminal"));
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setPixelSize(pixel);
    schrift.setBold(true);
    return schrift;
}
}

Tstartmeldung1::Tstartmeldung1(QWidget *eltern) : QDialog(eltern)
{
    // No system buttons under any window manager: the window manager draws
    // no frame at all (several of them add their buttons to any frame they
    // draw), and the window draws its own border and caption around its
    // client area of 402 x 155.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const QSize client(402, 155);
    const QSize aussen(client.width() + 2 * Rand, client.height() + Kopfhoehe + 2 * Rand);
    fensterEinrichten(this, QStringLiteral("Datei wird gespeichert ..."), aussen, Platz::Fest, QPoint(416, 296));
    setFixedSize(aussen);
    // The window only shows how far the save is: the keyboard stays in the
    // frame with the document being saved, and the document stays active.
    setAttribute(Qt::WA_ShowWithoutActivating);

    Titelzeile = new QLabel(windowTitle(), this);
    Titelzeile->setGeometry(Rand, Rand, client.width(), Kopfhoehe);
    Titelzeile->setIndent(6);
    Titelzeile->setAutoFillBackground(true);
    QPalette kopf = Titelzeile->palette();
    kopf.setColor(QPalette::Window, kopf.color(QPalette::Active, QPalette::Highlight));
    kopf.setColor(QPalette::WindowText, kopf.color(QPalette::Active, QPalette::HighlightedText));
    Titelzeile->setPalette(kopf);
    QFont fett = Titelzeile->font();
    fett.setBold(true);
    Titelzeile->setFont(fett);

    // The controls lie in the client area below the caption.
    auto *innen = new QWidget(this);
    innen->setGeometry(Rand, Rand + Kopfhoehe, client.width(), client.height());

    Panel1 = new QFrame(innen);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(4, 4, 393, 111);

    Beschriftung = new QLabel(QStringLiteral("Datei wird gespeichert ..."), Panel1);
    Beschriftung->setFont(terminal(19));
    Beschriftung->setStyleSheet(QStringLiteral("color: red"));
    Beschriftung->setAlignment(Qt::AlignCenter);
    Beschriftung->setGeometry(4, 20, 385, 30);

    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(10, 72, 369, 17);

    Label1 = new QLabel(QStringLiteral("!! Programm nicht abbrechen !!"), innen);
    Label1->setFont(terminal(16));
    Label1->setStyleSheet(QStringLiteral("color: green"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(4, 124, 391, 16);
}

void Tstartmeldung1::paintEvent(QPaintEvent *)
{
    // The single border around caption and client area.
    QPainter maler(this);
    maler.setPen(palette().color(QPalette::Dark));
    maler.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Tstartmeldung1::reject()
{
    // Esc does not close the window.
}

void Tstartmeldung1::closeEvent(QCloseEvent *ereignis)
{
    // QDialog::closeEvent calls reject(), which is empty here, so a visible window stays up on
    // that path too; hide() uses neither.
    if (beschaeftigt)
        ereignis->ignore();
    else
        QDialog::closeEvent(ereignis);
}
