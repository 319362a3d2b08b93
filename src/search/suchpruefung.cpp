/*
 * Checks and converts the texts of hex cells and packs cell texts into the fixed 32-entry chain of
 * a search.
 */
#include "search/suchpruefung.h"

#include "dokument/hexcodec.h"

#include <algorithm>

const QString FalscheEingabe = QStringLiteral("False Eingabe - nur Ziffern von 0 bis 9 bzw. A,B,C,D,E,F eingegaben!");
const QString ErsatzKuerzer = QStringLiteral("Ersatzwort ist kürzer als Suchwort!\r"
                                             "Zeichenkette mit ASCII-Code \"0\" auffüllen?");

HexEingabe HexEingabePruefen(const QString &text)
{
    HexEingabe e;
    e.falsch = (text.size() >= 1 && ZiffernWert(text.at(0)) < 0) || (text.size() >= 2 && ZiffernWert(text.at(1)) < 0);
    e.text = e.falsch ? text : text.left(2);
    // One digit is a right but unfinished entry: "A" leaves wert at -1, while "1Fz" is cut to "1F"
    // and gives 31.
    if (!e.falsch && e.text.size() == 2)
        e.wert = HexWert(e.text);
    return e;
}

QStringList HexZeileAus(const QString &text)
{
    QStringList zellen;
    for (int i = 0; i < std::min<qsizetype>(text.size(), 32); ++i)
        zellen.append(HexZelle(static_cast<uint8_t>(text.at(i).unicode())));
    return zellen;
}

tsuchkette KetteAus(const QStringList &texte, int n)
{
    tsuchkette k;
    // The limit 32 is the size of eintrag. Past the end of texte, value(i) returns an empty
    // string, so a short list still fills the whole length.
    k.kettenlaenge = std::clamp(n, 0, 32);
    for (int i = 0; i < k.kettenlaenge; ++i)
        k.eintrag[i] = texte.value(i);
    return k;
}
