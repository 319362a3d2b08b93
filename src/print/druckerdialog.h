#pragma once
#include <QDialog>

class TDruckerdialog : public QDialog
{
    Q_OBJECT
public:
    explicit TDruckerdialog(QWidget *eltern = nullptr);
};
