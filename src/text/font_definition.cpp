/*
 * Keeps a font as LOGFONT-style fields, with the height as a fraction in points, and builds device
 * fonts from them for a given scale and angle. ToLogFont multiplies the height by the scale and
 * SetFromLogFont divides by it. GetScaledFont holds the two latest fonts; methods that change the
 * fields set m_stale, and the next request then throws both away. Save and Load share one fixed
 * field order.
 */
#include "text/font_definition.h"

#include "document/tavel_doc.h"
#include "foundation/single_chunk.h"
#include "foundation/streams.h"
#include "platform/gdi/gdi_objects.h"
#include "text/settings_font.h"

#include <cmath>
#include <cstring>

namespace {

// The face field holds 31 characters and its terminator.
constexpr int kMaxFaceName = LF_FACESIZE - 1;

// Keeps names short enough for ToLogFont to copy them with room left for the terminator.
CString Bounded(const CString& name)
{
    return name.GetLength() > kMaxFaceName ? name.Left(kMaxFaceName) : name;
}

} // namespace

CFontDefinition::CFontDefinition()
{
    // Read at 100 units per point, so the height keeps hundredths of a point.
    constexpr double kHundredths = 100.0;
    LOGFONT font;
    ReadSettingsFont(kHundredths, &font, "DefaultTextArea");
    // A height read as -1050 is stored as -10.5 points.
    m_height = font.lfHeight / kHundredths;
    TakeLogFontFields(font);
}

CFontDefinition::~CFontDefinition() = default;

CFontDefinition::CFontDefinition(const CFontDefinition& other)
{
    Copy(other);
}

void CFontDefinition::Copy(const CFontDefinition& other)
{
    // Copying onto itself changes nothing, so the cached fonts stay usable.
    if (&other == this)
        return;
    m_height = other.m_height;
    m_width = other.m_width;
    m_escapement = other.m_escapement;
    m_orientation = other.m_orientation;
    m_weight = other.m_weight;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
    m_strikeOut = other.m_strikeOut;
    m_charSet = other.m_charSet;
    m_outPrecision = other.m_outPrecision;
    m_clipPrecision = other.m_clipPrecision;
    m_quality = other.m_quality;
    m_pitchAndFamily = other.m_pitchAndFamily;
    m_faceName = other.m_faceName;
    // The other object's cached fonts are not taken over; this one builds its own on the next
    // request.
    m_stale = TRUE;
}

// Compares the definition alone, with heights matched exactly; the cached fonts and m_stale play
// no part.
BOOL CFontDefinition::IsEqual(const CFontDefinition& other) const
{
    return m_height == other.m_height && m_width == other.m_width && m_escapement == other.m_escapement &&
                   m_orientation == other.m_orientation && m_weight == other.m_weight &&
                   m_italic == other.m_italic && m_underline == other.m_underline &&
                   m_strikeOut == other.m_strikeOut && m_charSet == other.m_charSet &&
                   m_outPrecision == other.m_outPrecision && m_clipPrecision == other.m_clipPrecision &&
                   m_quality == other.m_quality && m_pitchAndFamily == other.m_pitchAndFamily &&
                   m_faceName == other.m_faceName
               ? TRUE
               : FALSE;
}

void CFontDefinition::ToLogFont(double factor, LOGFONT* out) const
{
    // The zeros also end the face name, since the copy below brings no terminator.
    std::memset(out, 0, sizeof(*out));
    // The height is negative, so this rounds to the nearest device unit.
    out->lfHeight = (LONG)(m_height * factor - 0.5);
    // The width is passed on unscaled, unlike the height: -10.5 points at a factor of 1.5 give
    // -15.75 and are stored as -16.
    out->lfWidth = m_width;
    out->lfEscapement = m_escapement;
    out->lfOrientation = m_orientation;
    out->lfWeight = m_weight;
    out->lfItalic = (BYTE)m_italic;
    out->lfUnderline = (BYTE)m_underline;
    out->lfStrikeOut = (BYTE)m_strikeOut;
    out->lfCharSet = (BYTE)m_charSet;
    out->lfOutPrecision = (BYTE)m_outPrecision;
    out->lfClipPrecision = (BYTE)m_clipPrecision;
    out->lfQuality = (BYTE)m_quality;
    out->lfPitchAndFamily = (BYTE)m_pitchAndFamily;
    CString face = Bounded(m_faceName);
    std::memcpy(out->lfFaceName, face.GetString(), (size_t)face.GetLength());
}

// Leaves the height to the caller, who knows the scale of the LOGFONT.
void CFontDefinition::TakeLogFontFields(const LOGFONT& in)
{
    m_width = in.lfWidth;
    m_escapement = in.lfEscapement;
    m_orientation = in.lfOrientation;
    m_weight = in.lfWeight;
    m_italic = in.lfItalic;
    m_underline = in.lfUnderline;
    m_strikeOut = in.lfStrikeOut;
    m_charSet = in.lfCharSet;
    m_outPrecision = in.lfOutPrecision;
    m_clipPrecision = in.lfClipPrecision;
    m_quality = in.lfQuality;
    m_pitchAndFamily = in.lfPitchAndFamily;
    // The face field of a LOGFONT from outside need not be terminated.
    m_faceName = CString(in.lfFaceName, (int)strnlen(in.lfFaceName, LF_FACESIZE));
}

void CFontDefinition::SetFromLogFont(double factor, const LOGFONT& in)
{
    m_stale = TRUE;
    // A factor of zero or less cannot be divided by, so the old height is kept.
    m_height = factor > 0 ? in.lfHeight / factor : m_height;
    TakeLogFontFields(in);
    // An unterminated face field yields 32 characters, one more than ToLogFont has room for.
    m_faceName = Bounded(m_faceName);
    if (CTavelDoc* document = GetDocument())
        document->SetChanged(TRUE);
}

void CFontDefinition::SetFaceName(const CString& name)
{
    m_faceName = Bounded(name);
    m_stale = TRUE;
}

// The returned font belongs to this object. It can be destroyed by a later call that has to build
// another font or that follows a change, so callers should not keep the pointer.
CFont* CFontDefinition::GetScaledFont(double factor, double angle)
{
    // With both entries emptied neither can match, so the code below builds a new font and clears
    // the flag.
    if (m_stale) {
        m_older = CachedFont();
        m_newer = CachedFont();
    }
    auto matches = [&](const CachedFont& cached) {
        return cached.font && std::fabs(factor - cached.factor) < 0.001 && std::fabs(angle - cached.angle) < 0.001;
    };
    if (matches(m_older))
        return m_older.font.get();
    if (matches(m_newer))
        return m_newer.font.get();
    // The older entry makes way, so switching between two scales, such as screen and printer,
    // creates no new fonts.
    if (m_newer.font)
        m_older = std::move(m_newer);
    m_stale = FALSE;
    LOGFONT font;
    // Must come before the escapement is set, as it writes the whole structure. An angle of 90
    // then gives 2700, in tenths of a degree.
    ToLogFont(factor, &font);
    // The turn comes from the angle alone; the stored escapement plays no
    // part, so an angle of 0 gives 3600.
    font.lfEscapement = (LONG)((360 - angle) * 10 + 0.5);
    m_newer.font = std::make_unique<CFont>();
    m_newer.font->CreateFontIndirect(&font);
    m_newer.factor = factor;
    m_newer.angle = angle;
    return m_newer.font.get();
}

CString CFontDefinition::GetDescription() const
{
    CString text;
    // Rounds to whole points for display: a size of 10.5 reads "11pt".
    text.Format("%s %dpt", m_faceName.GetString(), (int)(GetSize() + 0.5));
    if (IsBold())
        text += ";bold";
    if (m_italic)
        text += ";italic";
    if (m_underline)
        text += ";underline";
    if (m_strikeOut)
        text += ";strikeout";
    return text;
}

BOOL CFontDefinition::Save(CStream* stream) const
{
    return WriteSingleChunk(stream, FONT_DEFINITION_TAG, [&] {
        WriteDouble(stream, m_height);
        // The order of these twelve values is the stored format, and Load has to read them in the
        // same sequence.
        for (int value : {m_width, m_escapement, m_orientation, m_weight, m_italic, m_underline, m_strikeOut,
                          m_charSet, m_outPrecision, m_clipPrecision, m_quality, m_pitchAndFamily})
            WriteInt(stream, value);
        WriteString(stream, m_faceName);
    });
}

BOOL CFontDefinition::Load(CStream* stream)
{
    // Set before reading, so the cached fonts are dropped however much of the stream is read.
    m_stale = TRUE;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        // Chunks with other tags are ignored; if this one is absent, the fields keep their values.
        if (tag == FONT_DEFINITION_TAG) {
            ReadDouble(body, &m_height);
            for (int* value : {&m_width, &m_escapement, &m_orientation, &m_weight, &m_italic, &m_underline,
                               &m_strikeOut, &m_charSet, &m_outPrecision, &m_clipPrecision, &m_quality,
                               &m_pitchAndFamily})
                ReadInt(body, value);
            CString face;
            ReadString(body, face);
            // A stored name may be longer than the face field holds.
            m_faceName = Bounded(face);
        }
    });
    return TRUE;
}
