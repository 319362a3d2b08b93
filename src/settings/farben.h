#pragma once
#include <QColor>
#include <QString>

#include <array>

// The colour table shared by the settings file and the settings dialog:
// 16 names with their values, in a fixed order. An index into the dialog's
// colour lists is an index into these arrays.
constexpr int Farbanzahl = 16;
extern const std::array<QString, Farbanzahl> Farbnamen;
extern const std::array<QColor, Farbanzahl> Farbwerte;

// Index of the entry whose name equals name exactly (case and blanks
// count), or -1.
int farbIndex(const QString &name);
