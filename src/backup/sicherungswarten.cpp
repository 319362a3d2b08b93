/*
 * Blocks until a running backup of one file ends; without one it returns before the cursor is
 * changed.
 */
#include "backup/sicherungswarten.h"

#include "backup/backupstore.h"

#include <QCursor>
#include <QGuiApplication>

void sicherungAbwartenMitAnzeige(const QString &pfad)
{
    if (pfad.isEmpty() || !SicherungLaeuft(pfad))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    SicherungAbwarten(pfad);
    QGuiApplication::restoreOverrideCursor();
}
