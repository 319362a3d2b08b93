#pragma once
#include <QString>

// Waits until the backups of the file at 'pfad' made in this run are
// complete and on disk (see SicherungAbwarten), with a wait cursor while
// one is still running. Whatever saves or restores over a file calls this
// first.
void sicherungAbwartenMitAnzeige(const QString &pfad);
