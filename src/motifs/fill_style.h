// A fill style: how a fill area is stitched. So far the solid fill in the
// current thread colour with the current stitch kind (long stitches in
// long-stitch designs); the style also holds the pattern design that the
// pattern fill repeats over an area. One style is current for the whole
// program; each document keeps its own while another one is active.
#pragma once

#include "platform/base/windows_types.h"

class CDesign;
class CFillArea;

class CFillStyle {
public:
    CFillStyle() = default;
    CFillStyle(const CFillStyle& other);
    CFillStyle& operator=(const CFillStyle& other);
    ~CFillStyle();

    // A copy of design replaces the pattern; the style counts as changed.
    void SetPattern(const CDesign* design);
    // A new copy of the pattern, or null.
    CDesign* ClonePattern() const;
    BOOL HasPattern() const { return m_pattern ? TRUE : FALSE; }
    // TRUE once after the pattern was replaced since the last call.
    BOOL TakeChanged();

    // Writes the area into the active design: erase empties it, otherwise
    // the current thread colour fills it.
    void Apply(CFillArea* area, BOOL erase, BOOL joinLines);

private:
    CDesign* m_pattern = nullptr;
    int m_changed = 0;
};

// The current fill style of the active document.
CFillStyle& GetCurrentFillStyle();
