#pragma once
#include "basis/fensterliste.h"

// Creates the window set (frame first). Nothing is shown.
void FensterAnlegen();
// Destroys the window set (end of the program, or between tests).
void FensterFreigeben();
