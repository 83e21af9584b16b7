// CFontDefinition: one font as the user chose it, a height in points and
// the other fields of a LOGFONT with a face name, independent of any
// device. It turns itself into a LOGFONT for a device, keeps the last two
// device fonts it made, and saves itself as chunk 2313.
#pragma once

#include "platform/base/cstring.h"
#include "platform/gdi/gdi_types.h"

#include <memory>

struct CStream;
class CFont;
class CTavelDoc;

constexpr int FONT_DEFINITION_TAG = 2313;

class CFontDefinition {
public:
    // The settings font of section "DefaultTextArea": 10-point Arial with
    // every other field 0 unless the settings say otherwise.
    CFontDefinition();
    virtual ~CFontDefinition();
    // Copying takes the value only; the copy makes its own device fonts.
    CFontDefinition(const CFontDefinition& other);
    CFontDefinition& operator=(const CFontDefinition& other) { Copy(other); return *this; }
    void Copy(const CFontDefinition& other);

    BOOL IsEqual(const CFontDefinition& other) const;
    // factor: logical units of the target device per point.
    void ToLogFont(double factor, LOGFONT* out) const;
    void SetFromLogFont(double factor, const LOGFONT& in);
    // A device font at factor turned by angle degrees, owned by the
    // definition: valid until the second following miss or a change.
    CFont* GetScaledFont(double factor, double angle);

    // The document whose change mark a new font sets; none here.
    virtual CTavelDoc* GetDocument() { return nullptr; }

    double GetSize() const { return -m_height; }
    void SetSize(double points) { m_height = -points; m_stale = TRUE; }
    BOOL IsBold() const { return m_weight > 400; }
    void SetBold(BOOL bold) { m_weight = bold ? 700 : 400; m_stale = TRUE; }
    int IsItalic() const { return m_italic; }
    void SetItalic(int italic) { m_italic = italic; m_stale = TRUE; }
    int IsUnderline() const { return m_underline; }
    void SetUnderline(int underline) { m_underline = underline; m_stale = TRUE; }
    const CString& GetFaceName() const { return m_faceName; }
    void SetFaceName(const CString& name);
    // "Arial 10pt;bold;italic".
    CString GetDescription() const;

    // Chunk 2313, then the end marker.
    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    // Every field of a LOGFONT but the height.
    void TakeLogFontFields(const LOGFONT& in);

    struct CachedFont {
        std::unique_ptr<CFont> font;
        double factor = 0;
        double angle = 0;
    };

    double m_height = -10.0; // points, negative
    int m_width = 0;
    int m_escapement = 0;
    int m_orientation = 0;
    int m_weight = 0;
    int m_italic = 0;
    int m_underline = 0;
    int m_strikeOut = 0;
    int m_charSet = 0;
    int m_outPrecision = 0;
    int m_clipPrecision = 0;
    int m_quality = 0;
    int m_pitchAndFamily = 0;
    CString m_faceName;

    CachedFont m_older;
    CachedFont m_newer;
    BOOL m_stale = FALSE;
};
