#pragma once
#include <QDialog>

class QFrame;
class QLabel;

// Borderless status window shown while backups are deleted or restored.
// It has no logic of its own: the dialogs set Label1 and show and hide it.
class TMeldungsfenster : public QDialog
{
    Q_OBJECT
public:
    explicit TMeldungsfenster(QWidget *eltern = nullptr);

    QFrame *Panel1;
    QLabel *Image1;
    QLabel *Label1;
};
