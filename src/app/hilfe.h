#pragma once
#include <QString>

// Help pages: compiled Qt Help files beside the program, shown in one help
// window that opens a topic by its keyword.

// Full path of the compiled help file (program folder + "Tamberlinox.qch").
QString hilfeDatei();

// Shows the help window with the topic of the given keyword ("Übersicht",
// "Editorfenster", ...). Unknown keywords show the overview page.
void HilfeZeigen(const QString &stichwort);

// The page (file name inside the help project) that belongs to a keyword,
// or an empty text when the help files do not know it. Used by tests.
QString hilfeSeiteFuer(const QString &stichwort);
