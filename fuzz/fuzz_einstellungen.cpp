// The settings file. Any bytes in Tamberlinox.ini are read without a crash,
// giving the first five lines; the colours the program takes from them,
// written back, read back the same.
//
// An input starting with the bytes FF FF and a count stands for a file longer
// than the reader's pieces: the rest of it repeated to a few pieces' length,
// so that lines and CR LF pairs are split between pieces in every way. (That
// the reader stays linear on a file of many megabytes is the settings file
// test's business: here it would only slow every input down.)

#include "fuzzhilfe.h"

#include "basis/skriptplattform.h"
#include "settings/einstellungsdatei.h"
#include "settings/farben.h"

#include <cstdint>

namespace {

SkriptPlattform *skript = nullptr;

constexpr qsizetype Stueck = 4096; // the reader's piece

QByteArray langeDatei(const QByteArray &muster, uint8_t anzahl)
{
    const QByteArray stueck = muster.isEmpty() ? QByteArray("x") : muster;
    // Up to four pieces, ending anywhere near a piece boundary.
    const qsizetype laenge = Stueck * (1 + anzahl % 4) + (anzahl / 4) - 32;
    QByteArray ergebnis;
    ergebnis.reserve(laenge + stueck.size());
    while (ergebnis.size() < laenge)
        ergebnis += stueck;
    ergebnis.truncate(laenge);
    return ergebnis;
}

// The entry the settings readers select for a name: an unknown name leaves
// the default.
int gewaehlt(const QString &name, const QString &vorgabe)
{
    const int i = farbIndex(name);
    return i >= 0 ? i : farbIndex(vorgabe);
}

QStringList lesen()
{
    QStringList zeilen;
    PRUEFEN(EinstellungenEinlesen(zeilen).ok);
    return zeilen;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    skript = &fuzzumgebungAnlegen();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    QByteArray inhalt(reinterpret_cast<const char *>(daten), static_cast<qsizetype>(groesse));
    if (inhalt.size() >= 3 && inhalt.startsWith("\xFF\xFF"))
        inhalt = langeDatei(inhalt.mid(3), static_cast<uint8_t>(inhalt.at(2)));
    dateiSetzen(einstellungsPfad(), inhalt.constData(), inhalt.size());

    const QStringList zeilen = lesen();
    PRUEFEN(zeilen.size() >= 1 && zeilen.size() <= Einstellungszeilen);
    PRUEFEN(zeilen == einstellungszeilen(inhalt));

    const int hintergrund = gewaehlt(WertSuchen(zeilen, HintergrundSchluessel), HintergrundVorgabe);
    const int schrift = gewaehlt(WertSuchen(zeilen, SchriftSchluessel), SchriftVorgabe);
    PRUEFEN(hintergrund >= 0 && schrift >= 0);
    PRUEFEN(EinstellungenSchreiben(Farbnamen[hintergrund], Farbnamen[schrift]).ok);
    const QStringList zurueck = lesen();
    PRUEFEN(WertSuchen(zurueck, HintergrundSchluessel) == Farbnamen[hintergrund]);
    PRUEFEN(WertSuchen(zurueck, SchriftSchluessel) == Farbnamen[schrift]);

    PRUEFEN(skript->protokoll.isEmpty());
    return 0;
}
