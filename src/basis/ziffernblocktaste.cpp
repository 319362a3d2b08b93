#include "basis/ziffernblocktaste.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class Tastenfaenger : public QObject
{
public:
    Tastenfaenger(QWidget *fenster, QAction *befehl, QKeyCombination taste)
        : QObject(fenster), fenster(fenster), befehl(befehl), taste(taste)
    {
        // On the application: the key is seen before the focused widget
        // (a text box would take "/" as typed text) gets it.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *ziel, QEvent *ereignis) override
    {
        const QEvent::Type art = ereignis->type();
        if (art != QEvent::ShortcutOverride && art != QEvent::KeyPress)
            return QObject::eventFilter(ziel, ereignis);
        auto *t = static_cast<QKeyEvent *>(ereignis);
        auto *empfaenger = qobject_cast<QWidget *>(ziel);
        if (t->keyCombination() != taste || !befehl || !empfaenger
            || (empfaenger != fenster && !fenster->isAncestorOf(empfaenger)))
            return QObject::eventFilter(ziel, ereignis);
        if (art == QEvent::ShortcutOverride) {
            // Claimed here, so no shortcut of Qt's runs as well; the key
            // press that follows is the one that triggers.
            t->accept();
            return true;
        }
        if (!t->isAutoRepeat() || befehl->autoRepeat())
            if (befehl->isEnabled())
                befehl->trigger();
        t->accept();
        return true;
    }

private:
    QWidget *fenster; // owns this filter
    QPointer<QAction> befehl;
    QKeyCombination taste;
};

} // namespace

void ZiffernblockTaste(QWidget *fenster, QAction *befehl, QKeyCombination taste)
{
    new Tastenfaenger(fenster, befehl, taste);
}
