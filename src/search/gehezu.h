#pragma once
#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

// The go-to dialog: shows the range of addresses, checks the address while
// it is typed and turns it into a grid row and column. A document window sets
// letzteadresse, shows the dialog modally and, after OK, goes to col and row.
class Tgehezu : public QDialog
{
    Q_OBJECT
public:
    explicit Tgehezu(QWidget *eltern = nullptr);

    // Column (1..32) and data row (from 0) of the address last converted.
    int32_t col = 0;
    int32_t row = 0;
    // Address of the document's last byte; -1 for a document without bytes.
    qint64 letzteadresse = -1;

    QLabel *Label1, *Label2, *Label3, *Label4;
    QLineEdit *Edit1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5;

    void Edit1Change();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    // Checks and converts the field; true when every character was right.
    bool pruefen();
    // Lays the three labels of the top line out as one sentence.
    void kopfzeileSetzen();
};
