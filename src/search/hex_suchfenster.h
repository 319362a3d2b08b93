#pragma once
#include <QDialog>

class THex_Suchfenster : public QDialog
{
    Q_OBJECT
public:
    explicit THex_Suchfenster(QWidget *eltern = nullptr);
};
