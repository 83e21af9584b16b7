// CFontDefinition: one font as the user chose it, a height in points and
// the other fields of a LOGFONT with a face name, independent of any
// device. So far only its value and the LOGFONT conversions; the device
// font cache and the stored form come with the text subsystem.
#pragma once

#include "platform/base/cstring.h"
#include "platform/gdi/gdi_types.h"

class CTavelDoc;

class CFontDefinition {
public:
    // The settings font of section "DefaultTextArea": 10-point Arial with
    // every other field 0 unless the settings say otherwise.
    CFontDefinition();
    virtual ~CFontDefinition() = default;
    CFontDefinition(const CFontDefinition&) = default;
    CFontDefinition& operator=(const CFontDefinition&) = default;

    BOOL IsEqual(const CFontDefinition& other) const;

    // factor: logical units of the target device per point.
    void ToLogFont(double factor, LOGFONT* out) const;
    void SetFromLogFont(double factor, const LOGFONT& in);

    // The document whose change mark a new font sets; none here.
    virtual CTavelDoc* GetDocument() { return nullptr; }

    double GetSize() const { return -m_height; }
    void SetSize(double points) { m_height = -points; }
    BOOL IsBold() const { return m_weight > 400; }
    int IsItalic() const { return m_italic; }
    const CString& GetFaceName() const { return m_faceName; }
    void SetFaceName(const CString& name);

private:
    double m_height = -10.0;  // points, negative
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
};
