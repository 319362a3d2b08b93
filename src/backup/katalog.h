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
// file adds no empty line. Every written line is followed by CR LF.
//
// Every byte of a line survives a read and a write: a NUL is kept as a
// character, and a byte that is not valid in the catalogue's encoding
// (invalid UTF-8, an undefined Windows-1252 code) is held as the character
// U+DC00 + byte and written back as that byte; UTF-16 keeps its code units,
// unpaired surrogates included, and an odd byte at the file's end, which is
// no whole code unit, stays the file's last byte.

enum class Katalogkodierung { Ansi, Utf8, Utf16LE, Utf16BE };

struct Katalog {
    Katalogkodierung kodierung = Katalogkodierung::Ansi;
    QStringList zeilen;
    // UTF-16 only: the odd last byte of the file, written back after the
    // lines.
    QByteArray rest;
};

// dateiOrdner() + "/BACKUP" (beside the program or in the user's data folder)
QString backupOrdner();
// backupOrdner() + "/backup.lis"
QString katalogPfad();

Katalog katalogDekodieren(const QByteArray &inhalt);
// The file's bytes in the catalogue's encoding. A Windows-1252 catalogue
// that holds a character the code page lacks, or whose first bytes would
// read as a byte-order mark, is written as UTF-8 with its mark instead, so
// that its lines always read back as written (lines never hold CR or LF:
// the reader yields none and no such line is recorded).
QByteArray katalogKodieren(const Katalog &katalog);

// Outcome of reading or writing the catalogue: on failure, the German
// message the caller shows in the application's error box.
struct [[nodiscard]] Katalogergebnis {
    bool ok = true;
    QString meldung;
};

// Reads the catalogue file, opened without blocking; only a regular file is
// read. On failure the message is "Datei "%s" kann nicht geöffnet werden. %s."
Katalogergebnis KatalogLesen(Katalog &katalog);
// Replaces the catalogue file as a whole, keeping the file itself (see
// basis/abschliessen.h): through a temporary file and a rename where the
// backup folder allows it, so a failed write leaves the earlier file exactly
// as it was; in place where only the catalogue is writable. On failure the
// message is "Datei "%s" kann nicht erstellt werden. %s."
Katalogergebnis KatalogSchreiben(const Katalog &katalog);

// The lock every read-modify-write of the catalogue holds from the read to
// the write, so that running instances of the program (and threads of one)
// take turns and no line is lost. It is an advisory lock (flock) on the
// backup folder, waited for when another holder has it, and released when
// this goes.
class Katalogsperre
{
public:
    Katalogsperre();
    ~Katalogsperre();
    Katalogsperre(const Katalogsperre &) = delete;
    Katalogsperre &operator=(const Katalogsperre &) = delete;

    bool gesperrt() const { return fd >= 0; }
    // The backup folder, open (while locked).
    int ordner() const { return fd; }
    // Why the lock could not be had (the catalogue's open error text).
    QString meldung;

private:
    int fd = -1;
};

// The line recorded for a new backup.
QString katalogZeile(const QString &backupName, const QString &quellpfad);
// True when that line reads back as exactly this backup name and source
// path. A line end in the name or path, or a tab in the name, cannot be
// held: such a backup gets no line.
bool katalogZeileMoeglich(const QString &backupName, const QString &quellpfad);

// True when a line has exactly the shape the program writes: the source's
// file name with ".bak" and an optional number, a tab, eight spaces, a tab,
// the absolute source path; no line end and no NUL. Only such lines are
// taken apart for copying or deleting.
bool zeileWohlgeformt(const QString &zeile);

// Whether a line may be used to copy or delete a file: it is well formed,
// and so is the line after it (folgezeile, null for the last line). A name
// or path with a line end, recorded by an earlier version, was split over
// several lines, and its first part can look whole.
bool zeileVerwendbar(const QString &zeile, const QString *folgezeile);

// Full path of the backup file a well-formed line names (the backup folder
// and the text before its first tab); empty for any other line.
QString backupPfadAusZeile(const QString &zeile);

// Source path of a well-formed line (the text after its second tab); empty
// for any other line.
QString quellpfadAusZeile(const QString &zeile);
