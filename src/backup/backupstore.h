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

// Copies the backup file S over T so that T is replaced whole or not at
// all: the bytes go to a temporary file beside T, which is then renamed.
// An existing T keeps its permissions; a new T gets those of S. Returns
// false when nothing was changed.
bool DateiWiederherstellen(const QString &S, const QString &T);
