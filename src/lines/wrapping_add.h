// Cell coordinates come from files: neighbours and moves wrap in 32 bits
// instead of overflowing.
#pragma once

inline int WrappingAdd(int a, int b)
{
    return (int)((unsigned)a + (unsigned)b);
}
