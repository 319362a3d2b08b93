#pragma once
#include <QDialog>

class TDezHex : public QDialog
{
    Q_OBJECT
public:
    explicit TDezHex(QWidget *eltern = nullptr);
};
