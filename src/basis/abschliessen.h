#pragma once
#include <QSaveFile>

#include <cerrno>

// Finishes a QSaveFile: flushes its buffer and renames the temporary file
// over the target only when every byte was written. Qt 6.4's commit() does
// not look at the result of its own flush and would put a truncated file in
// place (for example on a full disk). Returns 0 on success, otherwise the
// system's error number (EIO when none is known); the target is then
// unchanged and the temporary file removed.
inline int speichernAbschliessen(QSaveFile &datei)
{
    errno = 0;
    if (!datei.flush()) {
        const int fehler = errno != 0 ? errno : EIO;
        datei.cancelWriting();
        datei.commit();
        return fehler;
    }
    errno = 0;
    if (!datei.commit())
        return errno != 0 ? errno : EIO;
    return 0;
}
