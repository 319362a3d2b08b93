/*
 * Builds the window that shows how far a save has come and holds it open against the user: Esc
 * does nothing, and a close request is ignored while beschaeftigt is set. The bar and that flag
 * are set from outside; nothing here can stop the save.
 */
#include "editor/speicherfortschritt.h"

#include "basis/fensterhilfe.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    fensterEinrichten(this, QStringLiteral("Datei wird gespeichert ..."), QSize(402, 155), Platz::Fest,
                      QPoint(416, 296));
    setFixedSize(402, 155);
    // The window only shows how far the save is: the keyboard stays in the
    // frame with the document being saved, and the document stays active.
    setAttribute(Qt::WA_ShowWithoutActivating);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(4, 4, 393, 111);

    Beschriftung = new QLabel(QStringLiteral("Datei wird gespeichert ..."), Panel1);
    Beschriftung->setFont(terminal(19));
    Beschriftung->setStyleSheet(QStringLiteral("color: red"));
    Beschriftung->setAlignment(Qt::AlignCenter);
    Beschriftung->setGeometry(4, 20, 385, 30);

    ProgressBar1 = new QProgressBar(Panel1);
    // Percent of rows: with 2048 rows, a reported 1023 gives (1023 + 1) / 2048 * 100 = 50.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(10, 72, 369, 17);

    Label1 = new QLabel(QStringLiteral("!! Programm nicht abbrechen !!"), this);
    Label1->setFont(terminal(16));
    Label1->setStyleSheet(QStringLiteral("color: green"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(4, 124, 391, 16);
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
