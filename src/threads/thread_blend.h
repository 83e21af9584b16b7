// The colours of the threads a blend is stitched with, as chart entries
// and palette colours keep and store them: up to eight, in three planes of
// red, green and blue bytes.
#pragma once

#include "platform/base/windows_types.h"

struct CStream;

struct CThreadBlend {
    static constexpr int kMaxColours = 8;

    int count = 0;
    BYTE red[kMaxColours] = {};
    BYTE green[kMaxColours] = {};
    BYTE blue[kMaxColours] = {};

    // Colour i of the blend; the fallback outside the count, and past the
    // eight colours stored whatever the count says.
    COLORREF ColourAt(int i, COLORREF fallback) const;
    // Sets colour i; outside 0-7, nothing.
    void SetColour(int i, COLORREF rgb);

    // The blend as one chunk of that tag: the count, then the three planes
    // of eight bytes each.
    void Write(CStream* stream, int tag) const;
    // A chunk's body as Write puts it. A count out of 0-8 comes from a
    // damaged file and is held to that range; a missing one leaves the
    // count as it was.
    void Read(CStream* body);

    bool operator==(const CThreadBlend&) const = default;
};
