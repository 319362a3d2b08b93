/*
 * Trims clipboard text before it enters a line edit. An event filter on the field catches the
 * paste key and the context menu, and both lead to AblagewertEinfuegen.
 */
#include "search/zahlenfeld.h"

#include "search/zahlkonvertierung.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <memory>

void AblagewertEinfuegen(QLineEdit *feld, const QString &ablage)
{
    const QString wert = Ablagewert(ablage);
    // insert() with an empty text would still delete the selection.
    if (!wert.isEmpty())
        feld->insert(wert);
}

namespace {

class Einfuegewache : public QObject
{
public:
    explicit Einfuegewache(QLineEdit *feld) : QObject(feld), feld(feld) {}

    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // A read-only field keeps Qt's own handling, its context menu included.
        if (objekt != feld || feld->isReadOnly())
            return false;
        if (ereignis->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(ereignis)->matches(QKeySequence::Paste)) {
            einfuegen();
            return true;
        }
        if (ereignis->type() == QEvent::ContextMenu) {
            // The field's own menu, with its "Einfügen" pasting as above.
            std::unique_ptr<QMenu> menue(feld->createStandardContextMenu());
            if (QAction *einfuegenAktion = einfuegenIn(menue.get())) {
                // Qt's own paste slot must go first, or the untrimmed text would be inserted as
                // well.
                disconnect(einfuegenAktion, &QAction::triggered, nullptr, nullptr);
                connect(einfuegenAktion, &QAction::triggered, this, &Einfuegewache::einfuegen);
            }
            // exec() returns once the menu is closed, so the menu can be destroyed at the end of
            // this block.
            menue->exec(static_cast<QContextMenuEvent *>(ereignis)->globalPos());
            return true;
        }
        return false;
    }

private:
    // The menu's paste item, by its name where Qt gives one, else by its
    // (translated) text.
    static QAction *einfuegenIn(QMenu *menue)
    {
        const QString text = QLineEdit::tr("&Paste");
        for (QAction *a : menue->actions())
            if (a->objectName() == QLatin1String("edit-paste") || a->text().startsWith(text))
                return a;
        return nullptr;
    }

    void einfuegen() { AblagewertEinfuegen(feld, QGuiApplication::clipboard()->text()); }

    QLineEdit *feld;
};

} // namespace

void RandlosEinfuegen(QLineEdit *feld)
{
    // The filter object is a child of the field and is deleted with it.
    feld->installEventFilter(new Einfuegewache(feld));
}
