#pragma once
#include <QDialog>

class TASCII_Suchfenster : public QDialog
{
    Q_OBJECT
public:
    explicit TASCII_Suchfenster(QWidget *eltern = nullptr);
};
