#pragma once
#include <QString>

// The folder that holds the program file. The help lives there. Tests
// point it at a temporary folder.
QString programmOrdner();
void setzeProgrammOrdner(const QString &ordner);

// Where the user's files live: the backup folder BACKUP with its catalogue
// backup.lis, and the settings file Tamberlinox.ini.
//
// They stay beside the program when its folder belongs to the user running
// it and can be written by them (a build tree, a personal installation).
// Otherwise (a folder of another owner, a write-protected one, one that does
// not exist, and always a folder under /usr, whose files belong to the
// system's packages, root included) they live in the user's data folder,
// $XDG_DATA_HOME/tamberlinox, by default ~/.local/share/tamberlinox.
struct Dateiort {
    QString ordner;             // the folder that holds BACKUP and Tamberlinox.ini
    bool nebenProgramm = true;  // false: the user's data folder
};

// The decision for a given program folder and environment (the values of
// XDG_DATA_HOME and HOME; a relative XDG_DATA_HOME counts as unset, an empty
// HOME as the home folder of the user's account).
Dateiort dateiortWaehlen(const QString &programm, const QString &xdgDataHome, const QString &home);

// The decision for the running program. It is made once for each program
// folder and environment, so files never move while the program runs,
// whatever happens to the folder's rights meanwhile. Every reader and writer
// of BACKUP, backup.lis and Tamberlinox.ini asks it.
Dateiort dateiort();
QString dateiOrdner();

// Sets up the user's data folder where dateiort() chooses it: the folder
// itself (created for the user alone), BACKUP in it and an empty catalogue,
// as the installation ships it; what exists is kept. Beside the program
// nothing is created, as there the installation brings the folder.
struct Dateiorteinrichtung {
    enum Ergebnis { Vorhanden, Angelegt, Fehler };
    Ergebnis ergebnis = Vorhanden;
    // Angelegt: the one-time note where the files now live; Fehler: the
    // message naming the folder and the reason.
    QString meldung;
};
Dateiorteinrichtung dateiortEinrichten();
