#pragma once
#include <QString>
#include <QUrl>

class QWidget;

// Help pages: compiled Qt Help files beside the program, shown in one help
// window that opens a topic by its keyword.

// Full path of the compiled help file (program folder + "Tamberlinox.qch").
QString hilfeDatei();

// Shows the help window in front with the topic of the given keyword
// ("Übersicht", "Editorfenster", ...). Unknown keywords show the overview
// page. Asked for from a modal dialog, the help window takes input while the
// dialog stays open. Missing help files are reported in an error box.
void HilfeZeigen(const QString &stichwort);

// The page (file name inside the help project) that belongs to a keyword,
// or an empty text when the help files do not know it. Used by tests.
QString hilfeSeiteFuer(const QString &stichwort);

// The help window once HilfeZeigen has created it, otherwise nullptr.
QWidget *hilfefenster();

// Address of the page the help window shows (empty without a window).
QUrl hilfeAktuelleSeite();

