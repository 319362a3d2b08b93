#pragma once
#include <QString>
#include <array>

// A row of up to 32 cell texts: the search and replacement chains shared by
// the document window and both search dialogs.
using tkette = std::array<QString, 32>;

struct tsuchkette {
    int kettenlaenge = 0;
    tkette eintrag;
};
