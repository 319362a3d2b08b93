#pragma once
#include <QIcon>

// The pictures of the tool buttons "Rückgängig" (a curved arrow turning
// back to the left) and "Wiederholen" (the same arrow turning right).
QIcon verlaufBild(bool wiederholen);
