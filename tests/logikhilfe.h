#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/stat.h>

// Helpers for tests of the window-free code; they need Qt Core alone.

// A temporary program folder (with BACKUP and an empty catalogue) for the
// life of a test; XDG_DATA_HOME points at its subfolder "daten" meanwhile.
class Programmumgebung
{
public:
    Programmumgebung();
    ~Programmumgebung();
    Programmumgebung(const Programmumgebung &) = delete;
    Programmumgebung &operator=(const Programmumgebung &) = delete;

    QString ordner() const { return tmp.path(); }
    // Path of a file inside the temporary folder.
    QString pfad(const QString &name) const;
    // Writes a file into the temporary folder and returns its path.
    QString datei(const QString &name, const QByteArray &inhalt) const;
    static QByteArray lesen(const QString &pfad);

private:
    QTemporaryDir tmp;
    bool hatteXdg;
    QByteArray altesXdg;
};

// Write protection of a file or folder that also holds for root (chattr +i
// there, permissions otherwise). Returns false where neither works.
bool schuetzen(const QString &pfad, bool an);

// Bytes 0, 1, 2, ... (mod 256) of the given length.
QByteArray zaehlbytes(int laenge);

// The build's own program folder (with the compiled help). Tests never
// write there.
QString gebauterProgrammordner();

// The directory entry at 'pfad', following a link (or, with folgen false,
// the link itself); st_ino is 0 when there is none.
struct stat eintrag(const QString &pfad, bool folgen = true);

// The files in a folder, hidden ones too, sorted by name, so that a
// left-over temporary file shows; the settings file the program keeps in
// its folder does not count.
QStringList dateienIn(const QString &ordner);
