#pragma once
#include "print/adressbox.h"
#include "print/aufab.h"
#include "print/druckquelle.h"

#include <QDialog>
#include <QFont>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

// The print dialog: printer, orientation, copies, print font and the range
// of grid rows to print, with the printer's properties and a page estimate.
// "Vorschau und Drucken" opens the print preview. Created once at start-up.
class TDruckerdialog : public QDialog
{
    Q_OBJECT
public:
    explicit TDruckerdialog(QWidget *eltern = nullptr);

    // The document the dialog prints from; the document window's print
    // command sets it before showing the dialog.
    Druckquelle dokument;

    // Print range: grid rows of the hex grid, inclusive; endadresse may be
    // one past the last row.
    int startadresse = 1;
    int endadresse = 1;
    int kopien = 1;

    QLabel *Label1;
    QListWidget *ListBox1;
    QFrame *Informationsblock;
    QPushButton *Button1;
    QGroupBox *RadioGroup1;
    QButtonGroup *Druckbereich;
    QGroupBox *RadioGroup2;
    QButtonGroup *Orientierung;
    AufAb *UpDown1;
    QComboBox *ComboBox3;
    QPushButton *Button2;
    QLabel *Label2, *Label3;
    Adressbox *ComboBox1, *ComboBox2;
    QPushButton *BitBtn3, *BitBtn2, *BitBtn4;

    // Value labels of the information block, by their captions.
    QLabel *DruckerWert, *StandardWert, *AusrichtungWert, *KopienWert, *HoeheWert, *BreiteWert, *SchriftWert,
        *GroesseWert, *AttributeWert, *FarbeWert, *ProAusdruckWert, *InsgesamtWert;
    // Whether "Querformat" is chosen under "Orientierung".
    bool querformatGewaehlt() const;
    // Sets "Orientierung" to the printer's orientation (after a dialog of
    // the system changed it) and shows the information anew.
    void orientierungUebernehmen();

    void FormCreate();
    void FormShow();
    void ListBox1Click();
    void Button1Click();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void UpDown1Click();
    void ComboBox3Change();
    void Button2Click();
    void ComboBox1Change();
    void ComboBox2Change();
    void BitBtn3Click();
    void BitBtn4Click();
    void DruckerinfoAnzeigen();

protected:
    void showEvent(QShowEvent *ereignis) override;

private:
    void informationAnlegen();
    void adresslistenZeigen(bool an);
    QLabel *infozeile(const QString &titel, int x, int y, int wertX, int wertBreite, Qt::Alignment ausrichtung);

    Adressliste *startliste;
    Adressliste *endliste;
    // What the font dialog showed last: it opens with that, not with the
    // print font.
    QFont dialogSchrift;
    int dialogFarbe = 0;
};
