#pragma once
#include <QByteArray>
#include <QString>

#include "basis/gewoehnlichedatei.h"

#include <sys/stat.h>
#include <sys/types.h>

// Replacing the contents of a file while keeping the file itself: its inode,
// hard links, owner, group, permissions and extended attributes (ACLs).
//
// Where a new file can carry all of that (the folder is writable, the file
// has one link, owner, group, mode and attributes can be given to a new
// file), the bytes go to a temporary file beside the target, which replaces
// the target by a rename only once every byte is on disk: a failure leaves
// the old file whole. Otherwise the target is written in place (written from
// the start, cut to the new length, synced), every step checked; a failure
// then leaves the file changed as far as the write got, and is reported.
// A target that does not exist is created through a temporary file as well.
//
// A target that is not a regular file (folder, device, FIFO, socket) is
// refused before anything is opened or written, and so is a target the
// process may not write ("Dateizugriff verweigert"). A symbolic link is
// followed: the file it leads to is replaced.
//
// The temporary file is named ".name.xxxxxxxx" (eight hex digits) and held
// under an advisory lock (flock) from its creation until it has replaced the
// target or is removed. A process killed in the middle leaves it behind, so
// every replacement first removes such left-overs for the same target: only
// entries of that pattern that are regular files of the user and that no
// running writer holds locked.

// What identifies a file's contents as one process saw them: the file
// (device and inode), its length and its modification time. Another program
// that writes the file or puts a new one in its place changes at least one.
struct Dateistand {
    Dateistand() = default;
    Dateistand(const QString &pfad, const struct ::stat &st);

    QString pfad; // the name the file was opened under; empty: nothing known
    dev_t geraet = 0;
    ino_t inode = 0;
    off_t groesse = 0;
    struct timespec geaendert {};

    bool bekannt() const { return !pfad.isEmpty(); }
    // Whether the file at 'pfad' is no longer the one described: changed or
    // replaced. A file that is gone or cannot be looked at counts as
    // unchanged: there is nothing of another program's to overwrite, and
    // the save itself reports what stands in its way.
    [[nodiscard]] bool veraendert() const;
};

class Dateiersetzer
{
public:
    explicit Dateiersetzer(const QString &pfad);
    // An unfinished replacement removes its temporary file; a target written
    // in place keeps what was written so far.
    ~Dateiersetzer();
    Dateiersetzer(const Dateiersetzer &) = delete;
    Dateiersetzer &operator=(const Dateiersetzer &) = delete;

    // Permissions of a target that does not exist yet (without a call:
    // 0666 less the umask).
    void setNeueRechte(mode_t rechte) { neueRechte = rechte; }

    // Checks the target and chooses how it is replaced. 'laenge', when
    // known, is the new length: room for it is taken before a file is
    // written in place, so a full disk stops the save before the first
    // byte. Returns 0, an error number or a KeineDatei reason; nothing has
    // been changed when it fails.
    [[nodiscard]] int oeffnen(qint64 laenge = -1);
    // Writes all bytes (after those written before); 0 or the error number.
    [[nodiscard]] int schreiben(const char *daten, qint64 anzahl);
    [[nodiscard]] int schreiben(const QByteArray &daten) { return schreiben(daten.constData(), daten.size()); }
    // Makes the bytes written the target's whole contents, on disk; 0 or the
    // error number.
    [[nodiscard]] int abschliessen();
    // After a successful abschliessen: the target as it is now.
    const Dateistand &stand() const { return ergebnis; }

    // True when the target itself is being written (not a temporary file).
    bool anOrt() const { return modus == Modus::AnOrt; }
    // True when the target was written in place but not finished: it holds
    // part of the new contents.
    bool unvollstaendig() const { return anOrt() && veraendert && !fertig; }

private:
    enum class Modus { Zu, Ersetzen, AnOrt };

    int tempAnlegen();
    void resteEntfernen() const;
    bool ersetzenVorbereiten(const struct ::stat &alt);
    bool attributeKopieren();
    int anOrtOeffnen(qint64 laenge);
    void verwerfen();

    QString pfad;
    QByteArray ziel;    // the file replaced (links followed), as the system names it
    QByteArray ordner;  // its folder
    QByteArray temp;    // the temporary file, while it exists
    int fd = -1;
    Modus modus = Modus::Zu;
    mode_t neueRechte = mode_t(-1);
    qint64 geschrieben = 0;
    bool veraendert = false;
    bool fertig = false;
    Dateistand ergebnis;
};

// Removes what interrupted replacements of the file at 'pfad' left beside
// it, by the rules above (the pattern, regular files of the user, none that
// a running writer holds locked). Best effort; links are followed as a
// replacement follows them.
void ersetzungsResteEntfernen(const QString &pfad);

// The whole contents at once: oeffnen, schreiben, abschliessen. 0, an error
// number or a KeineDatei reason.
[[nodiscard]] int dateiErsetzen(const QString &pfad, const QByteArray &inhalt);

// What the user is told when a file cannot be saved: "Dateizugriff
// verweigert", "E/A-Fehler %d", or for a target that is not a file and for a
// failure of the medium (full disk, quota, read-only file system)
// "Datei "%s" kann nicht gespeichert werden. <reason>."
QString speichernFehlerText(const QString &pfad, int fehler);
// The same for files the program keeps (catalogue, settings, a restored
// file): "Datei "%s" kann nicht erstellt werden. %s." with the reason.
QString ersetzenFehlerText(const QString &pfad, int fehler);
