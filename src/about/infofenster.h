#pragma once
#include <QDialog>

class Tinfo_fenster : public QDialog
{
    Q_OBJECT
public:
    explicit Tinfo_fenster(QWidget *eltern = nullptr);
};
