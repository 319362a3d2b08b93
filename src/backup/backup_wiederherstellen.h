#pragma once
#include "backup/backupdialog.h"

// "Dateien wiederherstellen": copies the marked backup files back over
// their source files and drops their lines from the catalogue; the backup
// files stay.
class TBK_wiederherstellen : public Backupdialog
{
    Q_OBJECT
public:
    explicit TBK_wiederherstellen(QWidget *eltern = nullptr);

    // Restores every marked entry and removes it, then rewrites the
    // catalogue and closes with OK.
    void BitBtn1Click();
};
