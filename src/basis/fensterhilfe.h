#pragma once
#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

enum class Platz { Bildschirmmitte, Hauptfenstermitte, Fest };

// Caption, client size and place of one of the program's windows.
void fensterEinrichten(QWidget *fenster, const QString &titel, QSize client, Platz platz,
                       QPoint fest = QPoint());
// Moves a window to the middle of the screen (or of the main window).
void zentrieren(QWidget *fenster, Platz platz = Platz::Bildschirmmitte);
// A font of the program's windows: a family at a size in pixels.
QFont fensterschrift(const QString &familie, int pixel, bool fett = false);
