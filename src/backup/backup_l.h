/*
 * Declares a dialog whose whole setup happens in its constructor.
 */
#pragma once
#include <QDialog>

class TBK_loeschen : public QDialog
{
    Q_OBJECT
public:
    explicit TBK_loeschen(QWidget *eltern = nullptr);
};
