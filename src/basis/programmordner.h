#pragma once
#include <QString>

// The folder that holds the program file. Settings, backups and help live
// there. Tests point it at a temporary folder.
QString programmOrdner();
void setzeProgrammOrdner(const QString &ordner);
