/*
 * A QDialog without fields of its own; a given parent deletes it.
 */
#pragma once
#include <QDialog>

class TBK_wiederherstellen : public QDialog
{
    Q_OBJECT
public:
    explicit TBK_wiederherstellen(QWidget *eltern = nullptr);
};
