#include "image/backdrop_spray.h"

void SprayFromBackdrop(CTavelView*, int, int, int)
{
    // No design has a backdrop picture yet: there is nothing to take
    // colours from.
}
