#pragma once
#include <QString>
#include <QUrl>

class QWidget;

// Help pages: compiled Qt Help files beside the program, shown in one help
// window that opens a topic by its keyword.

// Full path of the compiled help file (program folder + "Tamberlinox.qch").
// The environment variable TAMBERLINOX_HILFE, when set, names another folder
// holding the help files (the tests use the build's own help).
QString hilfeDatei();

// Shows the help window with the topic of the given keyword ("Übersicht",
// "Editorfenster", ...). Unknown keywords show the overview page. Missing
// help files are reported in an error box.
void HilfeZeigen(const QString &stichwort);

// The page (file name inside the help project) that belongs to a keyword,
// or an empty text when the help files do not know it. Used by tests.
QString hilfeSeiteFuer(const QString &stichwort);

// The help window once HilfeZeigen has created it, otherwise nullptr.
QWidget *hilfefenster();

// Address of the page the help window shows (empty without a window).
QUrl hilfeAktuelleSeite();

