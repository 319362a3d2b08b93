/*
 * A QDialog subclass that adds a constructor with an optional parent.
 */
#pragma once
#include <QDialog>

class TEinstellungen : public QDialog
{
    Q_OBJECT
public:
    explicit TEinstellungen(QWidget *eltern = nullptr);
};
