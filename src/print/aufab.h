#pragma once
#include <QWidget>

class QToolButton;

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
