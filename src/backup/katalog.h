#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The backup catalogue "backup.lis" in the backup folder: one line per
// backup, "backup name<TAB>eight spaces<TAB>source path".
//
// Text rules: a file starting with a UTF-8 or UTF-16 (LE/BE) byte-order mark
// is read in that encoding and written back in it with the same mark;
// anything else is Windows-1252 without a mark. Lines end at CR, LF or
// CR LF; a final line without an end counts; an end at the very end of the
// file adds no empty line; the text stops at the first NUL character.
// Every written line is followed by CR LF.

enum class Katalogkodierung { Ansi, Utf8, Utf16LE, Utf16BE };

struct Katalog {
    Katalogkodierung kodierung = Katalogkodierung::Ansi;
    QStringList zeilen;
};

// programmOrdner() + "/BACKUP"
QString backupOrdner();
// backupOrdner() + "/backup.lis"
QString katalogPfad();

Katalog katalogDekodieren(const QByteArray &inhalt);
// Characters Windows-1252 cannot hold are written as "?".
QByteArray katalogKodieren(const Katalog &katalog);

// Reads the catalogue file. On failure the application's error box shows
// "Datei %s kann nicht geöffnet werden. %s" and the result is false.
bool KatalogLesen(Katalog &katalog);
// Replaces the catalogue file as a whole, keeping the file itself (see
// basis/abschliessen.h): through a temporary file and a rename where the
// backup folder allows it, so a failed write leaves the earlier file exactly
// as it was; in place where only the catalogue is writable. On failure the
// error box shows "Datei "%s" kann nicht erstellt werden. %s" and the
// result is false.
bool KatalogSchreiben(const Katalog &katalog);

// The line recorded for a new backup.
QString katalogZeile(const QString &backupName, const QString &quellpfad);

// Full path of the backup file a line names (the text before its first
// tab), or an empty text when the line has no tab or the name is not a
// plain file name inside the backup folder (empty, ".", "..", containing
// "/", or the catalogue itself). Such a line must never lead to a file
// being deleted or copied.
QString backupPfadAusZeile(const QString &zeile);

// Source path of a line (the text after its second tab), or an empty text
// when the line has fewer than two tabs or the path is not absolute.
QString quellpfadAusZeile(const QString &zeile);
