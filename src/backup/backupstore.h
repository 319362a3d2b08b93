#pragma once
#include <QString>

// Makes the backup copy of a file that is being opened and appends its line
// to the backup catalogue. Returns false when a catalogue error was reported
// and the load must not go on. A file whose name or path the catalogue
// cannot hold gets its copy but no line; a message says where the copy is.
bool BackupAnlegen(const QString &P);

// The file name a backup name is made from: tabs and line ends, which a
// catalogue line cannot hold, become "_".
QString backupGrundname(const QString &dateiname);

// The first free backup name for a file name in a folder: name + ".bak",
// then ".bak1", ".bak2", ... Any directory entry (file, folder, even a
// dangling link) makes a name taken.
QString freierBackupName(const QString &ordner, const QString &dateiname);

// Copies the backup file S over T, keeping T itself (its links, owner and
// permissions; see basis/abschliessen.h): through a temporary file beside T
// where its folder allows, so that T is replaced whole or not at all;
// otherwise T is written in place. A new T gets the permissions of S. On
// failure the result is false and 'fehlertext' receives the message: "Datei
// %s kann nicht geöffnet werden. %s" for the backup, "Datei "%s" kann nicht
// erstellt werden. %s" for the target.
bool DateiWiederherstellen(const QString &S, const QString &T, QString *fehlertext = nullptr);
