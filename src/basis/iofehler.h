#pragma once
#include <QFileDevice>
#include <QString>

// German texts of input/output failures, as the program reports them.

// Text for an errno value: "Dateizugriff verweigert" for denied access,
// otherwise "E/A-Fehler %d" with the number.
QString ioFehlerText(int fehlernummer);

// A German reason for a failed file operation, without a full stop (it is
// also used inside parentheses and after a colon); "Systemfehler %d" for an
// errno value the table does not know.
QString ioFehlerGrund(int fehlernummer);

// Failures of the medium rather than of the file: a full disk, a used-up
// quota, a file system mounted read-only. A bare number would not tell the
// user what to do, so these are reported with the file's name and reason.
bool fehlerDesDatentraegers(int fehlernummer);

// The messages naming a file, each one sentence for what failed and one for
// why, the path in quotes: "Datei "%s" kann nicht geöffnet werden. %s.",
// "Datei "%s" kann nicht erstellt werden. %s." and "Datei "%s" kann nicht
// gespeichert werden. %s.". The reason is an errno value (ioFehlerGrund) or
// a text of its own.
QString oeffnenFehlerText(const QString &pfad, int fehlernummer);
QString oeffnenFehlerText(const QString &pfad, const QString &grund);
QString erstellenFehlerText(const QString &pfad, int fehlernummer);
QString erstellenFehlerText(const QString &pfad, const QString &grund);
QString gespeichertFehlerText(const QString &pfad, const QString &grund);
