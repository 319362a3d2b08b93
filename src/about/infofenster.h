#pragma once
#include <QDialog>
#include <QUrl>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about window: program icon and version, a block about the maker with
// links to its web page and e-mail address, and a block about the program
// with a link to a further page. Links open through the platform's shell.
class Tinfo_fenster : public QDialog
{
    Q_OBJECT
public:
    explicit Tinfo_fenster(QWidget *eltern = nullptr);

    // Targets of the three links.
    static QUrl webseite();
    static QUrl mailadresse();
    static QUrl weitereSeite();

    // Upper block.
    QFrame *Panel1;
    QLabel *ProgramIcon, *Image1, *Version, *Label1, *Label2, *Label5, *Label6;
    QLabel *Label3; // link to the web page
    QLabel *Label4; // link to the e-mail address
    // Lower block.
    QFrame *Panel2;
    QLabel *Image2, *Label7, *Label8, *Label9, *Label12, *Label10;
    QPlainTextEdit *Memo1;
    QLabel *Label11; // link to the further page
    QPushButton *OKButton;

    void Label3Click();
    void Label4Click();
    void Label11Click();

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;

private:
    QLabel *verweis(const QString &text, QWidget *eltern);
};
