#pragma once
#include <QWidget>

#include <memory>

class Seitenbilder;

// One page image on its tab, drawn when the tab shows it. Its size is given
// in the screen's device pixels, so that at its natural size every pixel of
// the image is one pixel of the screen, sharp, whatever the desktop's scale
// (at a font DPI of 144 a logical pixel is 1.5 device pixels). At any other
// size it is stretched.
class Seitenansicht : public QWidget
{
    Q_OBJECT
public:
    Seitenansicht(std::shared_ptr<Seitenbilder> bilder, int seite, QWidget *eltern = nullptr);
    int seite() const { return nummer; }

    // Shows the image 'punkte' device pixels large (its natural size at
    // first).
    void setzeGroesse(QSize punkte);
    QSize groesse() const { return punkte; }

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;

private:
    // The widget's size in logical pixels for 'punkte' at the screen's
    // current scale.
    void anpassen();

    std::shared_ptr<Seitenbilder> bilder;
    int nummer;
    QSize punkte;
};
