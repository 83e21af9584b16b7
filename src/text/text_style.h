// CTextStyle: an override laid over a font just before it is created:
// bold, italic and a point size. There is no way to switch bold or italic
// off through a style.
#pragma once

#include "platform/gdi/gdi_types.h"

class CTextStyle {
public:
    // (-1, -1, -1.0) overrides nothing.
    CTextStyle(int bold = -1, int italic = -1, double size = -1.0) : m_bold(bold), m_italic(italic), m_size(size) {}

    // factor: logical units of the target device per point.
    void ApplyTo(LOGFONT* font, double factor) const
    {
        if (m_bold > 0)
            font->lfWeight = 700;
        if (m_italic > 0)
            font->lfItalic = 1;
        if (m_size > 0.05)
            font->lfHeight = (LONG)(-(m_size * factor));
    }

    double GetSize() const { return m_size; }

private:
    int m_bold;
    int m_italic;
    double m_size;
};
