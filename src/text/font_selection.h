// CFontSelection: a scope object that creates a device font (from a
// settings font, a document font or the document's print font), selects it
// into a context with a text colour and a white background, can refit it
// to a box, and puts the previous font and text colour back when it ends.
#pragma once

#include "platform/base/cstring.h"
#include "platform/gdi/gdi_types.h"
#include "platform/base/geometry_types.h"
#include "text/text_style.h"

class CDC;
class CFont;
class CFontDefinition;
class CTavelDoc;

class CFontSelection {
public:
    // The settings font of section (nullptr: the fallback section) with the
    // style laid over it; a null style overrides nothing.
    CFontSelection(CDC* dc, COLORREF textColour, const char* section, const CTextStyle* style);
    // A document font: entry fontIndex of the document's font list (grown
    // to it) turned by angle, in the entry's colour; with a negative index
    // the given definition, or the document's print font when none is
    // given, in the print font colour.
    CFontSelection(CDC* dc, CTavelDoc* document, const CFontDefinition* definition, int fontIndex, double angle);
    // The document's print font with the style laid over it.
    CFontSelection(CDC* dc, const CTextStyle& style, CTavelDoc* document);
    ~CFontSelection();
    CFontSelection(const CFontSelection&) = delete;
    CFontSelection& operator=(const CFontSelection&) = delete;

    CDC* GetDC() const { return m_dc; }
    CFont* GetFont() const { return m_font; }

    // The widest line and the summed line heights; an empty line is as
    // high as "I", a trailing line break adds no line.
    CSize MeasureText(const CString& text) const;
    // Regrows the font so that the text fills width x height, the height
    // with 1.4 times room.
    void FitText(const CString& text, int width, int height);
    // The scale that would fit the text, 1.2 times room in the height;
    // nothing changes.
    double GetFitFactor(const CString& text, int width, int height) const;
    double ComputeFitScale(const CString& text, int width, int height) const
    {
        return GetFitFactor(text, width, height);
    }
    // The document's print font with the stored style, its height times scale.
    void RefitPrintFont(double scale, CTavelDoc* document);
    void ScaleFont(double scale, CTavelDoc* document) { RefitPrintFont(scale, document); }
    // The current font with its height times factor.
    void Rescale(double factor);

private:
    void Select(const LOGFONT& font, COLORREF textColour);
    void Replace(const LOGFONT& font);

    CDC* m_dc = nullptr;
    CFont* m_font = nullptr;
    CFont* m_previousFont = nullptr;
    COLORREF m_previousTextColour = 0;
    CString m_section;
    BOOL m_ownsFont = FALSE;
    CTextStyle m_style;
};
