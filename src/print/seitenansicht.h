#pragma once
#include <QWidget>

#include <memory>

class Seitenbilder;

// One page image on its tab, drawn when the tab shows it; at a zoom other
// than its natural size it is stretched.
class Seitenansicht : public QWidget
{
    Q_OBJECT
public:
    Seitenansicht(std::shared_ptr<Seitenbilder> bilder, int seite, QWidget *eltern = nullptr);
    int seite() const { return nummer; }

protected:
    void paintEvent(QPaintEvent *ereignis) override;

private:
    std::shared_ptr<Seitenbilder> bilder;
    int nummer;
};
