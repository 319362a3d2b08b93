#pragma once

// Names the application and loads Qt's own German texts (file dialogs,
// the sub-window's system menu, "Strg+" in menus). Runs once, after the
// application object exists and before any window is created.
void AnwendungEinrichten();
