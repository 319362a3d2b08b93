/*
 * Turns text into hex cell texts and packs cell texts into the 32-entry chains of the search.
 */
#include "search/suchpruefung.h"

#include "dokument/hexcodec.h"

#include <algorithm>

const QString ErsatzKuerzer = QStringLiteral("Ersatzwort ist kürzer als Suchwort!\r"
                                             "Zeichenkette mit ASCII-Code \"0\" auffüllen?");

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
    k.kettenlaenge = std::clamp(n, 0, 32);
    // value() gives an empty text past the end of the list, so n may exceed its size.
    for (int i = 0; i < k.kettenlaenge; ++i)
        k.eintrag[i] = texte.value(i);
    return k;
}
