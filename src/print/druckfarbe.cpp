/*
 * Names, compares and resolves the colours the print font can take. Plain colours are found in one
 * table by their red, green and blue parts, system colours in another by index, and both supply
 * the name shown to the user. The head of the colour table also makes up the choice offered with
 * the font dialog. On paper only a plain colour keeps its own value.
 */
#include "print/druckfarbe.h"

#include <array>

namespace {

// Names hold umlauts, so FarbName reads them as UTF-8; the system names are plain ASCII.
struct Benannt {
    const char *name;
    QRgb rgb;
};

// The colour-name table; the first sixteen are the basic colours.
const std::array<Benannt, 20> Farbtabelle = {{
    {"Schwarz", qRgb(0, 0, 0)},
    {"Kastanienbraun", qRgb(128, 0, 0)},
    {"Grün", qRgb(0, 128, 0)},
    {"Olivgrün", qRgb(128, 128, 0)},
    {"Marineblau", qRgb(0, 0, 128)},
    {"Purpur", qRgb(128, 0, 128)},
    {"Blaugrün", qRgb(0, 128, 128)},
    {"Grau", qRgb(128, 128, 128)},
    {"Hellgrau", qRgb(192, 192, 192)},
    {"Rot", qRgb(255, 0, 0)},
    {"Gelbgrün", qRgb(0, 255, 0)},
    {"Gelb", qRgb(255, 255, 0)},
    {"Blau", qRgb(0, 0, 255)},
    {"Lila", qRgb(255, 0, 255)},
    {"Hellblau", qRgb(0, 255, 255)},
    {"Weiß", qRgb(255, 255, 255)},
    {"Minzgrün", qRgb(192, 220, 192)},
    {"Himmelblau", qRgb(166, 202, 240)},
    {"Creme", qRgb(255, 251, 240)},
    {"Mittelgrau", qRgb(160, 160, 164)},
}};
// SchriftdialogFarben takes this many rows from the top of Farbtabelle, so further colours belong
// behind them.
constexpr int Grundfarben = 16;

// Names of the system colours by index; empty where the index has none.
const std::array<const char *, 29> Systemfarben = {
    "ScrollBar",       "Background",         "Active Caption",          "Inactive Caption",
    "Menu",            "Window",             "WindowFrame",             "MenuText",
    "WindowText",      "CaptionText",        "ActiveBorder",            "InactiveBorder",
    "AppWorkSpace",    "Highlight",          "HightlightText",          "BtnFace",
    "BtnShadow",       "GrayText",           "BtnText",                 "InactiveCaptionText",
    "BtnHighlight",    "3DDkShadow",         "3DLight",                 "InfoText",
    "Infobackground",  "",                   "",                        "Gradient active caption",
    "Gradient inactive caption",
};

} // namespace

bool Druckfarbe::operator==(const Druckfarbe &andere) const
{
    if (art != andere.art)
        return false;
    // Only the field that belongs to the kind is compared: index plays no part between plain
    // colours, nor does the alpha byte.
    if (art == Art::Farbe)
        return qRed(rgb) == qRed(andere.rgb) && qGreen(rgb) == qGreen(andere.rgb) && qBlue(rgb) == qBlue(andere.rgb);
    if (art == Art::System)
        return index == andere.index;
    return true;
}

QString FarbName(const Druckfarbe &farbe)
{
    switch (farbe.art) {
    case Druckfarbe::Art::Keine:
        return QStringLiteral("None");
    case Druckfarbe::Art::Vorgabe:
        return QStringLiteral("Default");
    case Druckfarbe::Art::System:
        // The range test must come before the table access. Indexes 25 and 26 have empty names and
        // end as "sonstige Farbe", like an index outside the table.
        if (farbe.index >= 0 && farbe.index < int(Systemfarben.size()) && *Systemfarben[farbe.index])
            return QString::fromLatin1(Systemfarben[farbe.index]);
        break;
    case Druckfarbe::Art::Farbe:
        // The mask drops alpha: qRgb sets it to 255, yet a bare rgb of 0 must still match
        // "Schwarz".
        for (const Benannt &e : Farbtabelle)
            if ((e.rgb & 0xFFFFFF) == (farbe.rgb & 0xFFFFFF))
                return QString::fromUtf8(e.name);
        break;
    }
    return QStringLiteral("sonstige Farbe");
}

QColor Papierfarbe(const Druckfarbe &farbe)
{
    if (farbe.art == Druckfarbe::Art::Farbe)
        return QColor(qRed(farbe.rgb), qGreen(farbe.rgb), qBlue(farbe.rgb));
    return QColor(Qt::black);
}

QList<Druckfarbe> SchriftdialogFarben()
{
    QList<Druckfarbe> liste{Druckfarbe::system(FensterTextIndex)};
    for (int i = 0; i < Grundfarben; ++i)
        liste.append({Druckfarbe::Art::Farbe, Farbtabelle[i].rgb, 0});
    return liste;
}
