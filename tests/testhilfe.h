#pragma once
#include "basis/skriptplattform.h"
#include "logikhilfe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

#include <sys/stat.h>

class THauptfenster;

// One test's world: a temporary program folder (with BACKUP and an empty
// catalogue), the scripted platform (or one derived from it, taken over),
// and the program's window set.
class Testumgebung : public Programmumgebung
{
public:
    explicit Testumgebung(bool mitFenstern = true, SkriptPlattform *skript = nullptr);
    ~Testumgebung();

    // Links the build's compiled help into the program folder.
    bool hilfeBereitstellen() const;

    SkriptPlattform &skript() { return *plattform; }

    // Creates a document window through the frame's commands.
    THauptfenster *neu();
    THauptfenster *laden(const QString &pfad);

private:
    SkriptPlattform *plattform;
    bool fenster;
};

// The changed state of the active document window (the last one created
// when none is active); reading gives false without a document.
bool geaendert();
void setzeGeaendert(bool wert);
