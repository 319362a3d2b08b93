#pragma once
#include "print/druckquelle.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QFrame>
#include <QPointer>

class QScrollBar;

// The address texts of a document's grid rows from one row to its last, as
// a list model that reads them when shown; a document of millions of rows
// costs nothing to list.
class Adressliste : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit Adressliste(QObject *eltern = nullptr) : QAbstractListModel(eltern) {}
    // Entry i is grid row erste + i; rows up to the grid's last one.
    void setzen(const Druckquelle &dokument, int erste);
    int ersteZeile() const { return erste; }
    int rowCount(const QModelIndex &eltern = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int rolle) const override;

private:
    Druckquelle dokument;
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
