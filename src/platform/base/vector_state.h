// The upper halves of the processor's wide vector registers. Code built
// for wide vectors (the toolkit's image fills among it) may leave them
// marked in use; until they are cleared, the program's own floating-point
// arithmetic, built for the narrow registers, runs many times slower on
// many processors (each narrow instruction then waits on the wide
// register it is part of).
#pragma once

// Marks the upper halves unused, where the processor has them; nothing
// otherwise. Cheap enough to call before any stretch of arithmetic.
void ClearUpperVectorState();
