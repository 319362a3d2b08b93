#pragma once
#include <QFileDevice>
#include <QString>

// German texts of input/output failures, as the program reports them.

// Text for an errno value: "Dateizugriff verweigert" for denied access,
// otherwise "E/A-Fehler %d" with the number.
QString ioFehlerText(int fehlernummer);

// A German reason for a failed file operation (used inside the messages
// "Datei %s kann nicht geöffnet werden. %s" and the like).
QString ioFehlerGrund(int fehlernummer);

// "Datei %s kann nicht geöffnet werden. %s"
QString oeffnenFehlerText(const QString &pfad, int fehlernummer);
// "Datei "%s" kann nicht erstellt werden. %s"
QString erstellenFehlerText(const QString &pfad, int fehlernummer);
