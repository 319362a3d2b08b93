#include "backup/backupstore.h"

bool BackupAnlegen(const QString &)
{
    return true;
}
