#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

// The dialog "Vergleichen": what the active document is to be compared
// with. A document window fills angebote (one text per choice), auswahl
// (the choice preselected), ergebnis (the outcome of its running
// comparison, empty for none) and laeuft, shows the dialog modally and reads
// the outcome: Accepted with the chosen index in auswahl, Beenden to end the
// running comparison, or Rejected.
class TVergleichsfenster : public QDialog
{
    Q_OBJECT
public:
    explicit TVergleichsfenster(QWidget *eltern = nullptr);

    // exec() result of "Vergleich beenden".
    static constexpr int Beenden = 2;

    QStringList angebote;
    int auswahl = 0;
    QString ergebnis;
    bool laeuft = false;

    QLabel *Label1, *Label2;
    QListWidget *ListBox1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;

    void BitBtn1Click();
    void BitBtn4Click();

protected:
    void showEvent(QShowEvent *ereignis) override;
};
