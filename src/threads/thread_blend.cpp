/*
 * Packs thread colours into parallel byte planes, one index for all three. Write stores the planes
 * whole whatever the count, so Read can take back fixed lengths in the same order.
 */
#include "threads/thread_blend.h"

#include "foundation/streams.h"

#include <algorithm>

COLORREF CThreadBlend::ColourAt(int i, COLORREF fallback) const
{
    // count is public and may exceed the arrays, so both limits are tested.
    if (i < 0 || i >= count || i >= kMaxColours)
        return fallback;
    return RGB(red[i], green[i], blue[i]);
}

void CThreadBlend::SetColour(int i, COLORREF rgb)
{
    if (i < 0 || i >= kMaxColours)
        return;
    red[i] = GetRValue(rgb);
    green[i] = GetGValue(rgb);
    blue[i] = GetBValue(rgb);
}

void CThreadBlend::Write(CStream* stream, int tag) const
{
    CChunkWriter chunk(stream, tag);
    WriteInt(stream, count);
    WriteBytes(stream, red, kMaxColours);
    WriteBytes(stream, green, kMaxColours);
    WriteBytes(stream, blue, kMaxColours);
}

void CThreadBlend::Read(CStream* body)
{
    int stored = 0;
    if (ReadInt(body, &stored))
        count = std::clamp(stored, 0, kMaxColours);
    ReadBytes(body, red, kMaxColours);
    ReadBytes(body, green, kMaxColours);
    ReadBytes(body, blue, kMaxColours);
}
