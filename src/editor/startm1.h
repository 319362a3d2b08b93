#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;

// Progress window of a running save. It has no cancel button and cannot be
// closed by the user.
class Tstartmeldung1 : public QDialog
{
    Q_OBJECT
public:
    explicit Tstartmeldung1(QWidget *eltern = nullptr);

    QFrame *Panel1;
    QLabel *Beschriftung;
    QProgressBar *ProgressBar1;
    QLabel *Label1;

    // Set while a save runs; the user cannot close the window then.
    bool beschaeftigt = false;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *ereignis) override;
};
