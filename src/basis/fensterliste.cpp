/*
 * Hands out one shared window list, built on the first call.
 */
#include "basis/fensterliste.h"

Fensterliste &fenster()
{
    static Fensterliste liste;
    return liste;
}
