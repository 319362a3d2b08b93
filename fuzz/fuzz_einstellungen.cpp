// The settings file. Any bytes in Tamberlinox.ini are read without a crash,
// in time linear in the file's length, giving the first five lines; the
// colours the program takes from them, written back, read back the same.
//
// An input starting with the bytes FF FF stands for a very long file: the
// rest of it, with its line ends taken out, repeated to 8 MiB. A reader that
// is not linear takes minutes on it, which the run's time-out per input
// reports; a linear one about a second (under the sanitizers).

#include "fuzzhilfe.h"

#include "basis/skriptplattform.h"
#include "settings/einstellungsdatei.h"
#include "settings/farben.h"

#include <cstdint>

namespace {

SkriptPlattform *skript = nullptr;

constexpr qsizetype LangeDatei = 8 * 1024 * 1024;

QByteArray langeZeile(const QByteArray &muster)
{
    QByteArray stueck = muster;
    stueck.replace('\r', ' ').replace('\n', ' ');
    if (stueck.isEmpty())
        stueck = "x";
    QByteArray ergebnis;
    ergebnis.reserve(LangeDatei + stueck.size());
    while (ergebnis.size() < LangeDatei)
        ergebnis += stueck;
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
    const bool lang = inhalt.startsWith("\xFF\xFF");
    if (lang)
        inhalt = langeZeile(inhalt.mid(2));
    dateiSetzen(einstellungsPfad(), inhalt.constData(), inhalt.size());

    const QStringList zeilen = lesen();
    PRUEFEN(zeilen.size() >= 1 && zeilen.size() <= Einstellungszeilen);
    // (The long file is one line by construction; reading it twice would
    // only cost time.)
    if (lang)
        PRUEFEN(zeilen.size() == 1 && zeilen.first().size() == inhalt.size());
    else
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
