#pragma once
#include <QDialog>

class Tgehezu : public QDialog
{
    Q_OBJECT
public:
    explicit Tgehezu(QWidget *eltern = nullptr);
};
