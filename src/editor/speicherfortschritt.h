#pragma once
#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QProgressBar;
class THauptfenster;

// Progress window of a running save. It has no cancel button and no system
// buttons and cannot be closed by the user.
class Tstartmeldung1 : public QDialog
{
    Q_OBJECT
public:
    explicit Tstartmeldung1(QWidget *eltern = nullptr);

    QFrame *Panel1;
    QLabel *Beschriftung;
    QProgressBar *ProgressBar1;
    QLabel *Label1;
    // The caption the window draws itself.
    QLabel *Titelzeile;

    // Set while a save runs; the user cannot close the window then.
    bool beschaeftigt = false;
    // The document window whose save the window shows. A save started from
    // inside another one (in a second document window) takes the window over
    // and hands it back when it ends.
    QPointer<THauptfenster> dokument;

protected:
    void reject() override;
    void closeEvent(QCloseEvent *ereignis) override;
    void paintEvent(QPaintEvent *ereignis) override;

private:
    static constexpr int Rand = 1;
    static constexpr int Kopfhoehe = 20;
};
