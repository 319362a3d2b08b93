#pragma once
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The decimal/hex converter: turns a decimal number into hex or a hex number
// into decimal while it is typed. Used as a tool on its own and, in take-over
// mode, by the go-to dialog, which reads the result afterwards.
class TDezHex : public QDialog
{
    Q_OBJECT
public:
    explicit TDezHex(QWidget *eltern = nullptr);

    // Set by the caller before showing: true for take-over mode (decimal to
    // hex only, with "Übernehmen"), false for the tool on its own.
    bool uebernehmen = false;

    QLabel *Label1, *Label2, *Label3;
    QLineEdit *Edit1;
    QLabel *Panel1;
    QGroupBox *RadioGroup1;
    QRadioButton *Dezimal, *Hexadezimal; // the items 0 and 1 of RadioGroup1
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5;

    // The result as shown on Panel1.
    QString ergebnis() const;
    // Index of the selected direction: 0 decimal to hex, 1 hex to decimal.
    int richtung() const;
    void setRichtung(int index);

    void FormShow();
    void Edit1Change();
    void RadioGroup1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    // "Einfügen" is shown exactly while the clipboard holds text.
    void ZwischenablageGeaendert();

protected:
    void showEvent(QShowEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    QButtonGroup *richtungen;
    // Selection the input had when it last lost the focus.
    struct Textauswahl {
        int anfang = -1;
        int laenge = 0;
    } verlasseneAuswahl;
};
