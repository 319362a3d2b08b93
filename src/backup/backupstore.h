#pragma once
#include <QString>

#include <functional>

#include <sys/stat.h>

// Largest file the program opens: offsets are 32-bit signed numbers.
constexpr qint64 GroessteDatei = 2147483647;

// Message for a file that grew past the largest size while it was opened.
QString dateiGewachsenText(const QString &pfad);

// Outcome of making a backup copy. On failure 'meldung' names the file and
// the reason ("Von „…“ konnte keine Sicherungskopie angelegt werden (…).")
// and there is neither a copy nor a catalogue line. A success may carry a
// note as well (a copy whose name or path the catalogue cannot hold).
struct [[nodiscard]] BackupErgebnis {
    bool ok = false;
    QString kopie; // full path of the copy
    QString meldung;
};

// Makes the backup copy of the file P and appends its catalogue line.
// 'quelle' is a descriptor of P that the caller has opened and checked to
// be a regular file, 'beimOeffnen' the file's state (fstat) taken when it
// was opened (null: now); with -1 P is opened here (without blocking, and
// only a regular file is copied). 'laenge' is the number of bytes loaded:
// exactly that many are copied; with -1 the file is copied to its end (at
// most GroessteDatei bytes). If the opened file's size or modification time
// differ at the end of the copy from what they were when it was opened, or
// the file ends early, the copy would not hold the loaded bytes: it fails.
// Its change time does not count (a chmod, a new link, another file renamed
// over the name leave the opened file's bytes as they were).
//
// The copy is written under a temporary name (or none) in the backup
// folder and put on disk; then, with the catalogue locked (see
// Katalogsperre), its line is recorded and only then the copy is given the
// name the line holds. A name is free when no directory entry has it and
// no catalogue line names it; nothing is ever removed to make room.
// Thread-safe; shows nothing.
BackupErgebnis BackupAnlegen(const QString &P, int quelle = -1, qint64 laenge = -1,
                             const struct stat *beimOeffnen = nullptr);

// The same in the background: 'quelle' is duplicated (the caller may close
// its own descriptor at once); the copy runs on a thread of its own, and
// 'fertig' is called on the main thread when it is done. Backups of
// different files run side by side, so a small file's backup never waits
// for a large one; backups of one file run one after the other, in the
// order they were started.
void BackupImHintergrund(const QString &P, int quelle, const struct stat &beimOeffnen, qint64 laenge,
                         std::function<void(const BackupErgebnis &)> fertig);

// While one lives (main thread only), the 'fertig' calls of background
// backups wait, and run from the event loop once the last one is gone: a
// dialog that lets messages run while it holds the catalogue's lock must
// not have a backup's message box come up then, which would keep the lock
// until the user answered it.
class BackupMeldungenZurueckhalten
{
public:
    BackupMeldungenZurueckhalten();
    ~BackupMeldungenZurueckhalten();
    BackupMeldungenZurueckhalten(const BackupMeldungenZurueckhalten &) = delete;
    BackupMeldungenZurueckhalten &operator=(const BackupMeldungenZurueckhalten &) = delete;
};

// Whether a backup of the file at 'pfad' started in this run is not yet
// complete. The file is matched by identity (device and inode) and by path.
bool SicherungLaeuft(const QString &pfad);
// Waits until every backup of the file at 'pfad' started in this run is
// complete and on disk (or has failed). Whatever replaces or overwrites a
// file calls this first.
void SicherungAbwarten(const QString &pfad);
// Waits for every backup still running or waiting; called when the program
// ends, so that no backup is cut off.
void SicherungenBeenden();

// Seams for tests, called on the thread that copies: 'kopieBeginnt' just
// before a copy starts, 'blockKopiert' after each block with the bytes
// copied so far (a copy is made in blocks of at most 'blockgroesse' bytes
// then, instead of 64 MiB).
struct Sicherungshaken {
    std::function<void()> kopieBeginnt;
    std::function<void(qint64 kopiert)> blockKopiert;
    qint64 blockgroesse = 0;
};
void setzeSicherungshaken(Sicherungshaken haken);

// Further seams for tests: 'eingetragen' runs between recording a backup's
// line and giving its copy the name (with the catalogue locked);
// 'wiederhergestellt' after each block a restore has copied, with the bytes
// so far (blocks of 'blockgroesse' bytes then, instead of 1 MiB).
struct Schritthaken {
    std::function<void()> eingetragen;
    std::function<void(qint64 kopiert)> wiederhergestellt;
    qint64 blockgroesse = 0;
};
void setzeSchritthaken(Schritthaken haken);

// The file name a backup name is made from: tabs and line ends, which a
// catalogue line cannot hold, become "_".
QString backupGrundname(const QString &dateiname);

// Copies the backup file S over T, keeping T itself (its links, owner and
// permissions; see basis/abschliessen.h): through a temporary file beside T
// where its folder allows, so that T is replaced whole or not at all;
// otherwise T is written in place. A new T gets the permissions of S. S must
// be a regular file (a link in its place is not followed). On failure the
// result is false and 'fehlertext' receives the message: "Datei %s kann
// nicht geöffnet werden. %s" for the backup, "Datei "%s" kann nicht
// erstellt werden. %s" for the target. With 'erwartet' (S's lstat, taken
// while its catalogue line was seen under the lock), S must still be that
// file: another instance may have deleted it and its line since, and a new
// backup taken the free name.
[[nodiscard]] bool DateiWiederherstellen(const QString &S, const QString &T, QString *fehlertext = nullptr,
                                         const struct stat *erwartet = nullptr);

// "Die Backup-Datei "%s" ist nicht mehr die, die der Katalog nannte, ..."
QString backupErsetztText(const QString &S);
