/*
 * Builds the fixed-size window shown while a file loads. The button and Esc both end in
 * BitBtn1Click, which only sets abbruch on the attached document; the load looks at that flag
 * after letting messages run and then stops with the bytes read so far. Close requests are ignored
 * as long as dokument is set, so the load decides when the window goes.
 */
#include "editor/ladefortschritt.h"

#include "basis/fensterhilfe.h"
#include "editor/hauptfenster.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QThread>
#include <QWindow>

TStartmeldung::TStartmeldung(QWidget *eltern) : QDialog(eltern)
{
    // Single border, no title text and no title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("Startmeldung"));
    fensterEinrichten(this, QString(), QSize(317, 147), Platz::Bildschirmmitte);
    setFixedSize(317, 147);

    auto *rahmen = new QFrame(this);
    rahmen->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Created first, so it lies beneath the panel and the button and does not take their clicks.
    rahmen->setGeometry(0, 0, 317, 147);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(8, 8, 301, 90);

    Label1 = new QLabel(QStringLiteral("Datei wird geladen ..."), Panel1);
    QFont schrift(QStringLiteral("Terminal"));
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setPixelSize(19);
    schrift.setBold(true);
    Label1->setFont(schrift);
    Label1->setStyleSheet(QStringLiteral("color: red"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(4, 10, 293, 28);

    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(10, 54, 281, 17);

    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Abbrechen"), this);
    // Centred: (317 - 101) / 2 = 108.
    BitBtn1->setGeometry(108, 108, 101, 27);
    // Otherwise Enter could press the button and cancel the load.
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TStartmeldung::BitBtn1Click);
}

void TStartmeldung::BitBtn1Click()
{
    if (dokument)
        dokument->abbruch = true;
}

void TStartmeldung::reject()
{
    // Esc presses "Abbrechen"; the window itself is closed by the load.
    BitBtn1Click();
}

void TStartmeldung::closeEvent(QCloseEvent *ereignis)
{
    if (dokument)
        ereignis->ignore();
    else
        QDialog::closeEvent(ereignis);
}

void TStartmeldung::zeichnen()
{
    show();
    QElapsedTimer uhr;
    uhr.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QWindow *w = windowHandle();
        // The 250 ms limit covers a window that is never reported as exposed.
        if ((w && w->isExposed()) || uhr.elapsed() > 250)
            break;
        QThread::msleep(2);
    }
    // Paints at once; update() would only queue a paint for the event loop.
    repaint();
}
