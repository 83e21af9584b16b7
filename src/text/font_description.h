// CFontDescription: a font definition with a text colour, the entry of a
// document's font list. Saved as chunk 6295 (the definition's own list)
// and chunk 6296 (red, green, blue).
#pragma once

#include "text/font_definition.h"

constexpr int FONT_DESCRIPTION_TAG_FONT = 6295;
constexpr int FONT_DESCRIPTION_TAG_COLOUR = 6296;

class CFontDescription : public CFontDefinition {
public:
    // The default font definition in black.
    CFontDescription() = default;
    CFontDescription(const CFontDescription& other) = default;
    CFontDescription& operator=(const CFontDescription& other) = default;

    BOOL IsEqual(const CFontDescription& other) const;
    COLORREF GetColour() const { return RGB(m_red, m_green, m_blue); }
    void SetColour(COLORREF colour);

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    BYTE m_red = 0;
    BYTE m_green = 0;
    BYTE m_blue = 0;
};
