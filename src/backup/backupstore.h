#pragma once
#include <QString>

#include <functional>

// Largest file the program opens: offsets are 32-bit signed numbers.
constexpr qint64 GroessteDatei = 2147483647;

// Message for a file that grew past the largest size while it was opened.
QString dateiGewachsenText(const QString &pfad);

// Makes the backup copy of a file that is being opened and appends its line
// to the backup catalogue. 'quelle' is a descriptor of P that the caller has
// opened and checked to be a regular file; with -1 P is opened here (without
// blocking, and only a regular file is copied). The copy reads no more than
// 'grenze' bytes, whatever the directory entry says; it is written at once
// but reaches the disk in the background (see SicherungAbwarten). Returns
// false when an error was reported and the load must not go on: a catalogue
// error, or a file that grew past 'grenze' during the copy (then neither the
// copy nor a line is kept). A file whose name or path the catalogue cannot
// hold gets its copy but no line; a message says where the copy is.
bool BackupAnlegen(const QString &P, int quelle = -1, qint64 grenze = GroessteDatei);

// Waits until every backup copy of the file at 'pfad' made in this run is on
// disk or its flush has failed. The file is matched by identity (device and
// inode) and by path. Whatever replaces or overwrites a file calls this
// first, so the copy is durable before the original changes.
void SicherungAbwarten(const QString &pfad);

// Seams for tests. 'kopieBeginnt' runs on the calling thread just before a
// backup copy starts; 'flush' puts a written copy on disk, on a background
// thread, and returns 0 or an errno (empty: fdatasync).
struct Sicherungshaken {
    std::function<void()> kopieBeginnt;
    std::function<int(int fd)> flush;
};
void setzeSicherungshaken(Sicherungshaken haken);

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
