/*
 * Keeps the colour table as two parallel arrays, names and values, and finds a name by linear
 * search; the position found indexes both arrays.
 */
#include "settings/farben.h"

// The names mix German and English words; they are stored in the settings
// file as they stand here.
const std::array<QString, Farbanzahl> Farbnamen = {
    QStringLiteral("Schwarz"), QStringLiteral("Maroon"),     QStringLiteral("Grün"),
    QStringLiteral("Olive"),   QStringLiteral("Marineblau"), QStringLiteral("Purpur"),
    QStringLiteral("Teal"),    QStringLiteral("Grau"),       QStringLiteral("Silber"),
    QStringLiteral("Rot"),     QStringLiteral("Lime"),       QStringLiteral("Gelb"),
    QStringLiteral("Blau"),    QStringLiteral("Fuchsia"),    QStringLiteral("Aqua"),
    QStringLiteral("Weiss"),
};

// Same order as Farbnamen: "Rot" is entry 9 there and QColor(255, 0, 0) is entry 9 here.
// Reordering one array needs the same change in the other.
const std::array<QColor, Farbanzahl> Farbwerte = {
    QColor(0, 0, 0),       QColor(128, 0, 0),   QColor(0, 128, 0),     QColor(128, 128, 0),
    QColor(0, 0, 128),     QColor(128, 0, 128), QColor(0, 128, 128),   QColor(128, 128, 128),
    QColor(192, 192, 192), QColor(255, 0, 0),   QColor(0, 255, 0),     QColor(255, 255, 0),
    QColor(0, 0, 255),     QColor(255, 0, 255), QColor(0, 255, 255),   QColor(255, 255, 255),
};

int farbIndex(const QString &name)
{
    for (int i = 0; i < Farbanzahl; ++i)
        if (Farbnamen[i] == name)
            return i;
    // An empty or unknown name ends here, so test for -1 before indexing.
    return -1;
}
