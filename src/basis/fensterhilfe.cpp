/*
 * Sizes, titles and places windows; fensterEinrichten resizes before it calls zentrieren, which
 * computes the position from the window's current size.
 */
#include "basis/fensterhilfe.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

void fensterEinrichten(QWidget *fenster, const QString &titel, QSize client, Platz platz, QPoint fest)
{
    fenster->setWindowTitle(titel);
    fenster->resize(client);
    if (platz == Platz::Fest)
        fenster->move(fest);
    else
        zentrieren(fenster, platz);
}

void zentrieren(QWidget *fenster, Platz platz)
{
    // Stays invalid when no visible main window is found, and the screen's available area is used
    // instead.
    QRect bereich;
    if (platz == Platz::Hauptfenstermitte) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("TMDIForm1") && w->isVisible())
                bereich = w->frameGeometry();
    }
    if (!bereich.isValid()) {
        QScreen *bildschirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
        if (!bildschirm)
            return;
        bereich = bildschirm->availableGeometry();
    }
    QRect r(QPoint(), fenster->size());
    // A 400 x 300 window in a 1920 x 1080 area at 0,0 lands at 760,390.
    r.moveCenter(bereich.center());
    fenster->move(r.topLeft());
}

QFont fensterschrift(const QString &familie, int pixel, bool fett)
{
    QFont schrift(familie);
    schrift.setPixelSize(pixel);
    schrift.setBold(fett);
    return schrift;
}
