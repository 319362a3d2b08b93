/*
 * Declares a QDialog subclass whose parent widget may be left out.
 */
#pragma once
#include <QDialog>

class TMeldungsfenster : public QDialog
{
    Q_OBJECT
public:
    explicit TMeldungsfenster(QWidget *eltern = nullptr);
};
