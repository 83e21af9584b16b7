/*
 * Reorders pixel bytes between interleaved and planar form through a temporary buffer, since
 * writing straight into the data would overwrite bytes not yet read.
 */
#include "document/colour_planes.h"

#include "foundation/memory.h"

#include <climits>
#include <cstring>

void SplitRgbPlanes(BYTE* data, int count)
{
    // The upper limit keeps count * 3 within an int for the allocation.
    if (!data || count < 1 || count > INT_MAX / 3)
        return;
    auto* planes = (BYTE*)MemAlloc(count * 3);
    if (!planes)
        return;
    // Two pixels R0 G0 B0 R1 G1 B1 become R0 R1 G0 G1 B0 B1.
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c)
            planes[(size_t)c * count + i] = data[(size_t)i * 3 + c];
    std::memcpy(data, planes, (size_t)count * 3);
    MemFree(planes);
}

void JoinRgbPlanes(BYTE* data, int count)
{
    if (!data || count < 1 || count > INT_MAX / 3)
        return;
    auto* pixels = (BYTE*)MemAlloc(count * 3);
    if (!pixels)
        return;
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 3; ++c)
            pixels[(size_t)i * 3 + c] = data[(size_t)c * count + i];
    std::memcpy(data, pixels, (size_t)count * 3);
    MemFree(pixels);
}
