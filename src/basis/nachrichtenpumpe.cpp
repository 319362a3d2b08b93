#include "basis/nachrichtenpumpe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

int Nachrichtenpumpe::abstandMs = 15;

void Nachrichtenpumpe::pumpen()
{
    QCoreApplication::processEvents();
    gelaufen = true;
    uhr.start();
}

void Nachrichtenpumpe::sofortPumpen(QWidget *fenster)
{
    // The window system maps a new window a moment after show(); until then
    // nothing can be painted into it. The wait is bounded and happens once
    // per loop, so a window that never appears (minimised) costs little.
    const QWindow *systemfenster = fenster && fenster->isVisible() ? fenster->window()->windowHandle() : nullptr;
    if (systemfenster && !systemfenster->isExposed() && !gewartet) {
        gewartet = true;
        const QDeadlineTimer frist(200);
        for (;;) {
            QCoreApplication::processEvents();
            if (systemfenster->isExposed() || frist.hasExpired())
                break;
            QThread::msleep(2);
        }
    }
    pumpen();
}
