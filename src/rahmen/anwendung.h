#pragma once

// Names the application, loads Qt's own German texts (file dialogs, the
// sub-window's system menu, "Strg+" in menus) and sets the style (the
// desktop's, with standard icons that are made once). Runs once, after the
// application object exists and before any window is created.
void AnwendungEinrichten();
