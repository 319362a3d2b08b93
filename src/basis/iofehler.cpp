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
    case ENXIO:
        return QStringLiteral("Das Gerät oder die Adresse ist nicht vorhanden; der Pfad ist keine gewöhnliche Datei");
    case ELOOP:
        return QStringLiteral("Die symbolischen Verknüpfungen des Pfades bilden eine Schleife");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien geöffnet");
    case ENOMEM:
        return QStringLiteral("Nicht genügend Arbeitsspeicher");
    case ENODEV:
        return QStringLiteral("Das Gerät ist nicht vorhanden");
    case EAGAIN:
        return QStringLiteral("Die Datei ist vorübergehend nicht verfügbar");
    case EINVAL:
        return QStringLiteral("Der Pfad oder der Vorgang ist ungültig");
    case EOVERFLOW:
        return QStringLiteral("Die Datei ist zu groß für diesen Vorgang");
    case ESTALE:
        return QStringLiteral("Die Datei auf dem Netzlaufwerk ist nicht mehr gültig");
    case ETIMEDOUT:
        return QStringLiteral("Die Zeit für den Vorgang ist abgelaufen");
    default:
        return QStringLiteral("Systemfehler %1").arg(fehlernummer);
    }
}

bool fehlerDesDatentraegers(int fehlernummer)
{
    return fehlernummer == ENOSPC || fehlernummer == EDQUOT || fehlernummer == EROFS;
}

namespace {
QString dateiSatz(const QString &was, const QString &pfad, const QString &grund)
{
    return QStringLiteral("Datei \"%1\" kann nicht %2 werden. %3.").arg(pfad, was, grund);
}
} // namespace

QString oeffnenFehlerText(const QString &pfad, const QString &grund)
{
    return dateiSatz(QStringLiteral("geöffnet"), pfad, grund);
}

QString oeffnenFehlerText(const QString &pfad, int fehlernummer)
{
    return oeffnenFehlerText(pfad, ioFehlerGrund(fehlernummer));
}

QString erstellenFehlerText(const QString &pfad, const QString &grund)
{
    return dateiSatz(QStringLiteral("erstellt"), pfad, grund);
}

QString erstellenFehlerText(const QString &pfad, int fehlernummer)
{
    return erstellenFehlerText(pfad, ioFehlerGrund(fehlernummer));
}

QString gespeichertFehlerText(const QString &pfad, const QString &grund)
{
    return dateiSatz(QStringLiteral("gespeichert"), pfad, grund);
}
