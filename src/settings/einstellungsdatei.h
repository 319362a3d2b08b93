#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The settings file "Tamberlinox.ini" in the program's folder: five lines of
// Windows-1252 text, each ended by CR LF. Line 4 holds the background colour,
// line 5 the text colour, each by its name in the colour table:
//
//   Tamberlinox - Programmeinstellungen
//   ====================================
//
//   Hintergrundfarbe=Weiss
//   Schriftfarbefarbe=Schwarz
//
// The text colour's key carries the doubled word; readers find it by its
// first part "Schriftfarbe".

inline constexpr int Einstellungszeilen = 5;
inline const QString HintergrundSchluessel = QStringLiteral("Hintergrundfarbe");
inline const QString SchriftSchluessel = QStringLiteral("Schriftfarbe");
inline const QString HintergrundVorgabe = QStringLiteral("Weiss");
inline const QString SchriftVorgabe = QStringLiteral("Schwarz");

// dateiOrdner() + "/Tamberlinox.ini" (beside the program or in the user's data folder).
QString einstellungsPfad();

// The file's bytes for the two colour names.
QByteArray einstellungsInhalt(const QString &hintergrundName, const QString &schriftName);

// The lines a reader holds from the file's bytes: the text of each line up to
// its end (CR LF, LF or a lone CR), at most five, the first line first. Empty
// bytes give one empty line; a last line without a line end still counts.
QStringList einstellungszeilen(const QByteArray &daten);

// Outcome of reading or writing the settings file: on failure, the German
// message the caller shows in the application's error box.
struct [[nodiscard]] Einstellungsergebnis {
    bool ok = true;
    QString meldung;
};

// Reads the file's first lines, or creates the file with the default
// colours when it is missing and holds those lines. The file is opened
// without blocking, and only a regular file is read: anything else (a
// folder, a FIFO, a device) is a failure naming the file. On failure
// zeilen is left alone.
Einstellungsergebnis EinstellungenEinlesen(QStringList &zeilen);

// Replaces the file with the two colour names. Where the program's folder
// is writable the old file stays whole until the new one is complete;
// otherwise the file is written in place.
Einstellungsergebnis EinstellungenSchreiben(const QString &hintergrundName, const QString &schriftName);

// Value of a key in the held lines: the first line that contains the key
// (case respected, anywhere in the line) decides; its value is everything
// after its first "=". Empty when no line holds the key or that line holds
// no "=".
QString WertSuchen(const QStringList &zeilen, const QString &schluessel);
