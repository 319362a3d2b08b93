#pragma once
#include <QKeyCombination>

class QAction;
class QWidget;

// Gives 'befehl' a key of the numeric keypad (for example Ctrl with the
// keypad's divide key) that works in the whole window 'fenster', whichever
// of its widgets has the focus. Qt does not match every keypad shortcut on
// X11, so the window catches the key itself before any shortcut is looked
// for and triggers the command once; the command's own shortcut (shown in
// its menu) is left as it is.
void ZiffernblockTaste(QWidget *fenster, QAction *befehl, QKeyCombination taste);
