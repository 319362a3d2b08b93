#pragma once
#include <QString>

// Makes the backup copy of a file that is being opened and appends its line
// to the backup catalogue. Returns false when a catalogue error was reported
// and the load must not go on.
bool BackupAnlegen(const QString &P);
