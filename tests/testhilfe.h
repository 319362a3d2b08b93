#pragma once
#include "basis/skriptplattform.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>

class THauptfenster;

// One test's world: a temporary program folder (with BACKUP and an empty
// catalogue), the scripted platform (or one derived from it, taken over),
// and the program's window set.
class Testumgebung
{
public:
    explicit Testumgebung(bool mitFenstern = true, SkriptPlattform *skript = nullptr);
    ~Testumgebung();

    // Links the build's compiled help into the program folder.
    bool hilfeBereitstellen() const;

    QString ordner() const { return tmp.path(); }
    // Path of a file inside the temporary folder.
    QString pfad(const QString &name) const;
    // Writes a file into the temporary folder and returns its path.
    QString datei(const QString &name, const QByteArray &inhalt) const;
    static QByteArray lesen(const QString &pfad);

    SkriptPlattform &skript() { return *plattform; }

    // Creates a document window through the frame's commands.
    THauptfenster *neu();
    THauptfenster *laden(const QString &pfad);

private:
    QTemporaryDir tmp;
    SkriptPlattform *plattform;
    bool fenster;
};

// Write protection of a file or folder that also holds for root (chattr +i
// there, permissions otherwise). Returns false where neither works.
bool schuetzen(const QString &pfad, bool an);

// Bytes 0, 1, 2, ... (mod 256) of the given length.
QByteArray zaehlbytes(int laenge);

// The build's own program folder (with the compiled help). Tests never
// write there.
QString gebauterProgrammordner();

// The changed state of the active document window (the last one created
// when none is active); reading gives false without a document.
bool geaendert();
void setzeGeaendert(bool wert);

// The directory entry at 'pfad', following a link (or, with folgen false,
// the link itself); st_ino is 0 when there is none.
struct stat eintrag(const QString &pfad, bool folgen = true);

// The files in a folder, hidden ones too, sorted by name, so that a
// left-over temporary file shows; the settings file the program keeps in
// its folder does not count.
QStringList dateienIn(const QString &ordner);
