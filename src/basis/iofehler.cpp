/*
 * Turns errno values into German texts. ioFehlerGrund supplies the reason, and the two file
 * messages put it after the path, while ioFehlerText gives a short text of its own.
 */
#include "basis/iofehler.h"

#include <cerrno>

QString ioFehlerText(int fehlernummer)
{
    // A read-only file system counts as denied access here, though ioFehlerGrund words it
    // separately. Any other value shows its number: 5 gives "E/A-Fehler 5".
    if (fehlernummer == EACCES || fehlernummer == EPERM || fehlernummer == EROFS)
        return QStringLiteral("Dateizugriff verweigert");
    return QStringLiteral("E/A-Fehler %1").arg(fehlernummer);
}

QString ioFehlerGrund(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOENT:
        return QStringLiteral("Das System kann die angegebene Datei nicht finden");
    case ENOTDIR:
        return QStringLiteral("Das System kann den angegebenen Pfad nicht finden");
    case EACCES:
    case EPERM:
        return QStringLiteral("Zugriff verweigert");
    case EROFS:
        return QStringLiteral("Das Medium ist schreibgeschützt");
    case ENOSPC:
        return QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz vorhanden");
    case EDQUOT:
        return QStringLiteral("Der Speicherplatz, der dem Benutzer auf dem Datenträger zusteht (Quota), ist "
                              "aufgebraucht");
    case EISDIR:
        return QStringLiteral("Der Pfad ist ein Ordner");
    case EFBIG:
        return QStringLiteral("Die Datei ist zu groß");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("Die Datei wird von einem anderen Prozess verwendet");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Geräts");
    default:
        // Values without a case keep their number, so the text is never empty.
        return QStringLiteral("Systemfehler %1").arg(fehlernummer);
    }
}

bool fehlerDesDatentraegers(int fehlernummer)
{
    return fehlernummer == ENOSPC || fehlernummer == EDQUOT || fehlernummer == EROFS;
}

QString oeffnenFehlerText(const QString &pfad, int fehlernummer)
{
    // Both values go into one arg call, so a %1 or %2 inside the path is not replaced in turn.
    return QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(pfad, ioFehlerGrund(fehlernummer));
}

QString erstellenFehlerText(const QString &pfad, int fehlernummer)
{
    return QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2").arg(pfad, ioFehlerGrund(fehlernummer));
}
