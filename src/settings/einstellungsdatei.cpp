#include "settings/einstellungsdatei.h"

#include "basis/abschliessen.h"

#include "basis/iofehler.h"
#include "basis/plattform.h"
#include "basis/programmordner.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>

namespace {

const char *const Zeichensatz = "windows-1252";

// The system's error number of a failed file operation. errno is cleared
// before each call, so a value left there belongs to that call; when Qt
// failed without one, the device's error kind stands in.
int fehlernummer(const QFileDevice &datei, int gemerkt)
{
    if (gemerkt != 0)
        return gemerkt;
    switch (datei.error()) {
    case QFileDevice::PermissionsError:
        return EACCES;
    case QFileDevice::ResourceError:
        return ENOSPC;
    default:
        return EIO;
    }
}

// Adds the line ends in daten from position ab on to anzahl (CR LF counts
// once, also when the CR ended the previous piece read), so that each byte
// is looked at once however the file arrives.
void zeilenendenZaehlen(const QByteArray &daten, qsizetype ab, int &anzahl)
{
    for (qsizetype i = ab; i < daten.size(); ++i) {
        if (daten[i] == '\r' || (daten[i] == '\n' && (i == 0 || daten[i - 1] != '\r')))
            ++anzahl;
    }
}

// Replaces the file, keeping the file itself (see basis/abschliessen.h):
// a settings file that is writable in a folder that is not is written in
// place; one the user made read-only is refused.
bool dateiSchreiben(const QString &pfad, const QByteArray &inhalt)
{
    if (const int nummer = dateiErsetzen(pfad, inhalt)) {
        plattform().anwendungsFehler(ersetzenFehlerText(pfad, nummer));
        return false;
    }
    return true;
}

} // namespace

QString einstellungsPfad()
{
    return programmOrdner() + QStringLiteral("/Tamberlinox.ini");
}

QByteArray einstellungsInhalt(const QString &hintergrundName, const QString &schriftName)
{
    const QString text = QStringLiteral("Tamberlinox - Programmeinstellungen\r\n")
                         + QString(36, QLatin1Char('=')) + QStringLiteral("\r\n")
                         + QStringLiteral("\r\n")
                         + QStringLiteral("Hintergrundfarbe=") + hintergrundName + QStringLiteral("\r\n")
                         + QStringLiteral("Schriftfarbefarbe=") + schriftName + QStringLiteral("\r\n");
    QStringEncoder kodierer(Zeichensatz);
    return kodierer.encode(text);
}

QStringList einstellungszeilen(const QByteArray &daten)
{
    QStringDecoder dekodierer(Zeichensatz);
    QStringList zeilen;
    qsizetype pos = 0;
    const qsizetype n = daten.size();
    do {
        qsizetype ende = pos;
        while (ende < n && daten[ende] != '\r' && daten[ende] != '\n')
            ++ende;
        zeilen.append(dekodierer.decode(QByteArrayView(daten.constData() + pos, ende - pos)));
        if (ende < n)
            ende += (daten[ende] == '\r' && ende + 1 < n && daten[ende + 1] == '\n') ? 2 : 1;
        pos = ende;
    } while (pos < n && zeilen.size() < Einstellungszeilen);
    return zeilen;
}

bool EinstellungenEinlesen(QStringList &zeilen)
{
    const QString pfad = einstellungsPfad();
    const QFileInfo info(pfad);
    if (!info.exists() || info.isDir()) {
        const QByteArray vorgabe = einstellungsInhalt(HintergrundVorgabe, SchriftVorgabe);
        if (!dateiSchreiben(pfad, vorgabe))
            return false;
        zeilen = einstellungszeilen(vorgabe);
        return true;
    }

    QFile datei(pfad);
    errno = 0;
    if (!datei.open(QIODevice::ReadOnly)) {
        plattform().anwendungsFehler(oeffnenFehlerText(pfad, fehlernummer(datei, errno)));
        return false;
    }
    // Only the first five lines count; the rest of the file is never read.
    // The pieces go straight behind what was read, in room reserved for the
    // file's size when it is known, and only the new bytes are counted.
    constexpr qsizetype Stueck = 4096;
    QByteArray daten;
    daten.reserve(qMax<qint64>(datei.size(), 0) + Stueck);
    int enden = 0;
    while (enden < Einstellungszeilen) {
        const qsizetype alt = daten.size();
        daten.resize(alt + Stueck);
        errno = 0;
        const qint64 gelesen = datei.read(daten.data() + alt, Stueck);
        if (gelesen < 0 || datei.error() != QFileDevice::NoError) {
            plattform().anwendungsFehler(ioFehlerText(fehlernummer(datei, errno)));
            return false;
        }
        daten.resize(alt + gelesen);
        if (gelesen == 0)
            break;
        zeilenendenZaehlen(daten, alt, enden);
    }
    zeilen = einstellungszeilen(daten);
    return true;
}

bool EinstellungenSchreiben(const QString &hintergrundName, const QString &schriftName)
{
    return dateiSchreiben(einstellungsPfad(), einstellungsInhalt(hintergrundName, schriftName));
}

QString WertSuchen(const QStringList &zeilen, const QString &schluessel)
{
    for (const QString &zeile : zeilen) {
        if (!zeile.contains(schluessel, Qt::CaseSensitive))
            continue;
        const qsizetype gleich = zeile.indexOf(QLatin1Char('='));
        return gleich < 0 ? QString() : zeile.mid(gleich + 1);
    }
    return QString();
}
