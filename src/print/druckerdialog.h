#pragma once
#include <QAbstractListModel>
#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QPointer>

class QButtonGroup;
class QGroupBox;
class QScrollBar;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class THauptfenster;

// The address texts of a document's grid rows from one row to its last, as
// a list model that reads them when shown; a document of millions of rows
// costs nothing to list.
class Adressliste : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit Adressliste(QObject *eltern = nullptr) : QAbstractListModel(eltern) {}
    // Entry i is grid row erste + i; rows up to the grid's last one.
    void setzen(THauptfenster *dokument, int erste);
    int ersteZeile() const { return erste; }
    int rowCount(const QModelIndex &eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int rolle) const override;

private:
    QPointer<THauptfenster> dokument;
    int erste = 1;
    int anzahl = 0;
};

class Adressbox;

// The opened list of an Adressbox: paints only the rows in sight, so it opens
// at once for any number of rows.
class Adressaufklappliste : public QFrame
{
    Q_OBJECT
public:
    explicit Adressaufklappliste(Adressbox *box);
    static constexpr int Sichtbar = 12; // rows in sight at most
    int obersteZeile() const;
    int markierteZeile() const { return markiert; }

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    void mouseMoveEvent(QMouseEvent *ereignis) override;
    void wheelEvent(QWheelEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    int zeilenhoehe() const;
    int zeileBei(int y) const;
    void markieren(int zeile);

    Adressbox *box;
    QScrollBar *leiste;
    int markiert = 0;
};

// A drop-down list without typing over an address list of any length. The
// box itself is Qt's; its opened list is our own, because Qt's list views
// lay out every row before they show (seconds for millions of rows).
class Adressbox : public QComboBox
{
    Q_OBJECT
public:
    explicit Adressbox(QWidget *eltern = nullptr);
    void showPopup() override;
    void hidePopup() override;
    bool aufgeklappt() const { return liste && liste->isVisible(); }
    Adressaufklappliste *aufklappliste() const { return liste; }
    // Picks entry i as a click in the opened list does.
    void waehlen(int i);

protected:
    void keyPressEvent(QKeyEvent *ereignis) override;

private:
    QPointer<Adressaufklappliste> liste;
};

// Up and down arrows without a text box, counting from 1 to 1000.
class AufAb : public QWidget
{
    Q_OBJECT
public:
    explicit AufAb(QWidget *eltern = nullptr);
    int position() const { return pos; }
    void setPosition(int neu);
    void schritt(int richtung);
signals:
    void geklickt();

private:
    QToolButton *auf;
    QToolButton *ab;
    int pos = 1;
};

// The print dialog: printer, orientation, copies, print font and the range
// of grid rows to print, with the printer's properties and a page estimate.
// "Vorschau und Drucken" opens the print preview. Created once at start-up.
class TDruckerdialog : public QDialog
{
    Q_OBJECT
public:
    explicit TDruckerdialog(QWidget *eltern = nullptr);

    // The document window the dialog prints from; its print command sets it
    // before showing the dialog.
    QPointer<THauptfenster> dokument;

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
