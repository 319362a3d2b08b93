#include "settings/einstellungsdatei.h"

#include "basis/abschliessen.h"
#include "basis/gewoehnlichedatei.h"
#include "basis/iofehler.h"
#include "basis/programmordner.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const Zeichensatz = "windows-1252";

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
Einstellungsergebnis dateiSchreiben(const QString &pfad, const QByteArray &inhalt)
{
    if (const int nummer = dateiErsetzen(pfad, inhalt))
        return {false, ersetzenFehlerText(pfad, nummer)};
    return {};
}

} // namespace

QString einstellungsPfad()
{
    return dateiOrdner() + QStringLiteral("/Tamberlinox.ini");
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

Einstellungsergebnis EinstellungenEinlesen(QStringList &zeilen)
{
    const QString pfad = einstellungsPfad();
    // A missing file, also behind a link that leads to no file yet, is
    // created with the defaults (through the link).
    struct stat vorher {};
    if (::stat(QFile::encodeName(pfad).constData(), &vorher) != 0 && errno == ENOENT) {
        const QByteArray vorgabe = einstellungsInhalt(HintergrundVorgabe, SchriftVorgabe);
        if (Einstellungsergebnis e = dateiSchreiben(pfad, vorgabe); !e.ok)
            return e;
        zeilen = einstellungszeilen(vorgabe);
        return {};
    }

    // Without blocking, and only a regular file is read: a FIFO or device
    // in the file's place must not hold the program.
    const GewoehnlicheDatei datei = gewoehnlicheDateiOeffnen(pfad);
    if (!datei.offen())
        return {false, dateiOeffnenFehlerText(pfad, datei.fehler)};
    const int fd = datei.fd.get();
    const struct stat &st = datei.st;

    // Only the first five lines count; the rest of the file is never read.
    // The pieces go straight behind what was read, in room reserved for the
    // file's size, and only the new bytes are counted.
    constexpr qsizetype Stueck = 4096;
    QByteArray daten;
    daten.reserve(qMax<qint64>(st.st_size, 0) + Stueck);
    int enden = 0;
    while (enden < Einstellungszeilen) {
        const qsizetype alt = daten.size();
        daten.resize(alt + Stueck);
        const ssize_t gelesen = ::read(fd, daten.data() + alt, Stueck);
        if (gelesen < 0 && errno == EINTR) {
            daten.resize(alt);
            continue;
        }
        if (gelesen < 0)
            return {false, ioFehlerText(errno)};
        daten.resize(alt + gelesen);
        if (gelesen == 0)
            break;
        zeilenendenZaehlen(daten, alt, enden);
    }
    zeilen = einstellungszeilen(daten);
    return {};
}

Einstellungsergebnis EinstellungenSchreiben(const QString &hintergrundName, const QString &schriftName)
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
