#pragma once
#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class THauptfenster;

// Progress window of a running load, with "Abbrechen" (also Esc).
class TStartmeldung : public QDialog
{
    Q_OBJECT
public:
    explicit TStartmeldung(QWidget *eltern = nullptr);

    QFrame *Panel1;
    QLabel *Label1;
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn1;

    // The document window whose load is running.
    QPointer<THauptfenster> dokument;

    // "Abbrechen": asks the running load to stop; nothing else.
    void BitBtn1Click();

    // Shows the window and paints it before returning, for a step that lets
    // no messages run (the backup copy). Waits a moment at most for the
    // window system to put it on the screen; user input waits meanwhile.
    void zeichnen();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *ereignis) override;
};
