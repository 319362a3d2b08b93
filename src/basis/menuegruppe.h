#pragma once
#include <QList>

class QMenu;

// A top-level menu with its group number.
struct MenueGruppe {
    int gruppe;
    QMenu *menue;
};

// Merges a document window's top-level menus into the frame's: each of the
// document's menus replaces the frame's menu of the same group number, the
// others are inserted in group order.
QList<QMenu *> menuesZusammenfuehren(const QList<MenueGruppe> &rahmen, const QList<MenueGruppe> &dokument);
