#pragma once
#include <QDialog>

class TDruckvorschau : public QDialog
{
    Q_OBJECT
public:
    explicit TDruckvorschau(QWidget *eltern = nullptr);
};
