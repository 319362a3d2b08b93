#pragma once
#include "backup/backupdialog.h"

// "Backupdateien löschen": deletes the marked backup files and drops their
// lines from the catalogue.
class TBK_loeschen : public Backupdialog
{
    Q_OBJECT
public:
    explicit TBK_loeschen(QWidget *eltern = nullptr);

    // Deletes the backup file of every marked entry and removes the entry,
    // then rewrites the catalogue and closes with OK.
    void BitBtn1Click();
};
