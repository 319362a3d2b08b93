#pragma once
#include <QComboBox>
#include <QDialog>
#include <QStyledItemDelegate>

#include <functional>

class QLabel;
class QPushButton;
class QTabWidget;

// Draws one entry of a colour list into rect; markiert for the highlighted
// entry.
using EintragZeichner = std::function<void(QPainter *maler, int index, const QRect &rect, bool markiert)>;

// A drop-down list without typing whose entries the program draws itself,
// in the closed box as well as in the opened list.
class FarbListe : public QComboBox
{
    Q_OBJECT
public:
    // Fixed height of an entry in the opened list.
    static constexpr int Eintragshoehe = 16;

    explicit FarbListe(QWidget *eltern = nullptr);
    void setZeichner(EintragZeichner zeichner);
    const EintragZeichner &zeichner() const { return eintragZeichner; }

protected:
    void paintEvent(QPaintEvent *ereignis) override;

private:
    EintragZeichner eintragZeichner;
};

// Item delegate of a FarbListe's opened list.
class FarbDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit FarbDelegate(FarbListe *liste);
    void paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    FarbListe *liste;
};

// The settings dialog: background and text colour of the document grids,
// chosen from the colour table, with a sample. OK writes the settings file.
// Created once at start-up; the settings readers keep its selections in step
// with the file.
class TEinstellungen : public QDialog
{
    Q_OBJECT
public:
    explicit TEinstellungen(QWidget *eltern = nullptr);

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QLabel *Label1;
    FarbListe *ComboBox1;
    QLabel *Label2;
    FarbListe *ComboBox2;
    QLabel *Panel2;
    QWidget *Panel1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3;

    // Used by the settings readers: select the entry named exactly name
    // (empty: the setting's default name) in the background or text list.
    // An unknown name keeps the selection; if the list has none yet, the
    // default entry is selected. The sample takes the selected colour, which
    // is returned.
    QColor hintergrundWaehlen(const QString &name);
    QColor schriftfarbeWaehlen(const QString &name);

    // The sample's colours.
    QColor beispielHintergrund() const;
    QColor beispielSchriftfarbe() const;

    void FormCreate();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox1DrawItem(QPainter *maler, int index, const QRect &rect, bool markiert);
    void ComboBox2DrawItem(QPainter *maler, int index, const QRect &rect, bool markiert);
    void BitBtn1Click();
    void BitBtn3Click();

private:
    void eintragZeichnen(QComboBox *liste, QPainter *maler, int index, const QRect &rect, bool markiert);
    int waehlen(QComboBox *liste, const QString &name, const QString &vorgabe);
    void setBeispielFarbe(QPalette::ColorRole rolle, const QColor &farbe);
};
