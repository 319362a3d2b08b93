#pragma once
#include <QFileDevice>
#include <QString>

// German texts of input/output failures, as the program reports them.

// Text for an errno value: "Dateizugriff verweigert" for denied access,
// otherwise "E/A-Fehler %d" with the number.
QString ioFehlerText(int fehlernummer);

// A German reason for a failed file operation (used inside the messages
// Failures of the medium rather than of the file: a full disk, a used-up
// quota, a file system mounted read-only. A bare number would not tell the
// user what to do, so these are reported with the file's name and reason.
bool fehlerDesDatentraegers(int fehlernummer);

// "Datei %s kann nicht geöffnet werden. %s" and the like).
QString ioFehlerGrund(int fehlernummer);

// Failures of the medium rather than of the file: a full disk, a used-up
// quota, a file system mounted read-only. A bare number would not tell the
// user what to do, so these are reported with the file's name and reason.
bool fehlerDesDatentraegers(int fehlernummer);

// "Datei %s kann nicht geöffnet werden. %s"
QString oeffnenFehlerText(const QString &pfad, int fehlernummer);
// "Datei "%s" kann nicht erstellt werden. %s"
QString erstellenFehlerText(const QString &pfad, int fehlernummer);
