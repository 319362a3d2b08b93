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

// Modal result of a search dialog ended with its button "Abbruch" (or Esc).
// Start and closing the dialog through its window frame end it with
// QDialog::Rejected; the document window then searches with the dialog's
// chains.
constexpr int SuchAbbruch = 3;
