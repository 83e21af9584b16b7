/*
 * Turns fonts kept in points, one per settings section, into LOGFONTs and back. Both directions
 * work with a factor of logical units per point: the DC variants derive it from the context's
 * resolution and mapping mode, then call the plain reader or writer. The factor scales the height
 * alone; the other numeric fields pass unchanged through two shared key tables. A file-wide switch
 * makes the factor disregard the mapping mode.
 */
#include "text/settings_font.h"

#include "foundation/settings_file.h"
#include "platform/gdi/cdc.h"
#include "printing/print_metrics_override.h"
#include "printing/printer_dc.h"

#include <cstring>

namespace {

BOOL g_ignoreMapMode = FALSE;

constexpr double kSettingsPointsPerInch = 72.0;

const char* SectionOrFallback(const char* section)
{
    return section ? section : SETTINGS_FONT_FALLBACK;
}

// Needs a non-null section, so the fallback must be resolved before the call.
double DefaultHeight(const char* section)
{
    if (std::strcmp(section, "Rulers") == 0)
        return -7.0;
    if (std::strcmp(section, "KnitTitleFont") == 0)
        return -14.0;
    return -10.0;
}

struct ByteKey {
    const char* key;
    BYTE LOGFONT::*field;
};

// Reading and writing both walk these tables, so a field added here is stored and restored without
// further code.
constexpr ByteKey kByteKeys[] = {
    {"Italic", &LOGFONT::lfItalic},
    {"Underline", &LOGFONT::lfUnderline},
    {"StrikeOut", &LOGFONT::lfStrikeOut},
    {"CharSet", &LOGFONT::lfCharSet},
    {"OutPrecision", &LOGFONT::lfOutPrecision},
    {"ClipPrecision", &LOGFONT::lfClipPrecision},
    {"Quality", &LOGFONT::lfQuality},
    {"PitchAndFamily", &LOGFONT::lfPitchAndFamily},
};

struct LongKey {
    const char* key;
    LONG LOGFONT::*field;
};

constexpr LongKey kLongKeys[] = {
    {"Width", &LOGFONT::lfWidth},
    {"Escapement", &LOGFONT::lfEscapement},
    {"Orientation", &LOGFONT::lfOrientation},
    {"Weight", &LOGFONT::lfWeight},
};

} // namespace

void SetFontFactorIgnoresMapMode(BOOL ignore)
{
    g_ignoreMapMode = ignore ? TRUE : FALSE;
}

double GetPointsToDeviceFactor(const CDC* dc)
{
    // Device units per point; GetLogPixelsY counts a missing resolution as 300.
    const double perPoint = GetLogPixelsY(dc, FALSE) * GetPrintMetricsOverrideScale() / kSettingsPointsPerInch;
    if (g_ignoreMapMode || !dc)
        return perPoint;
    // The metric, English and twips modes need no device resolution: MM_LOMETRIC has 254 units to
    // the inch, so a point is 254 / 72 = 3.53 units.
    switch (dc->GetMapMode()) {
    case MM_TEXT:
        return perPoint;
    case MM_LOMETRIC:
        return 254.0 / kSettingsPointsPerInch;
    case MM_HIMETRIC:
        return 2540.0 / kSettingsPointsPerInch;
    case MM_LOENGLISH:
        return 100.0 / kSettingsPointsPerInch;
    case MM_HIENGLISH:
        return 1000.0 / kSettingsPointsPerInch;
    case MM_TWIPS:
        return 20.0;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC: {
        // If 1000 logical units span 500 device units, the result is 2 * perPoint.
        POINT points[2] = {{0, 0}, {0, 1000}};
        dc->LPtoDP(points, 2);
        const int span = points[1].y - points[0].y;
        // A degenerate viewport would divide by zero; keep the device factor.
        if (span == 0)
            return perPoint;
        // Keeps the sign of the y direction.
        return 1000.0 / span * perPoint;
    }
    default:
        return 1.0;
    }
}

void ReadSettingsFont(double factor, LOGFONT* out, const char* section)
{
    section = SectionOrFallback(section);
    // The zero fill also terminates the face name, since at most LF_FACESIZE - 1 characters are
    // copied over it.
    std::memset(out, 0, sizeof(*out));
    const double points = GetSettingDouble(section, "Height", DefaultHeight(section));
    // The cast cuts toward zero, so subtracting 0.5 first rounds a negative height to the nearest
    // unit: -10 points at 1.36 give -13.6, then -14.1, then -14.
    out->lfHeight = (LONG)(points * factor - 0.5);
    for (const LongKey& key : kLongKeys)
        out->*key.field = GetSettingInt(section, key.key, 0);
    for (const ByteKey& key : kByteKeys)
        out->*key.field = (BYTE)GetSettingInt(section, key.key, 0);
    const CString face = GetSettingString(section, "FaceName", "Arial");
    std::memcpy(out->lfFaceName, face.GetString(), (size_t)std::min(face.GetLength(), LF_FACESIZE - 1));
    if (std::strcmp(section, "ColourChanges") == 0)
        out->lfHeight = out->lfHeight * 2 / 3;
}

void WriteSettingsFont(double factor, const LOGFONT& in, const char* section)
{
    section = SectionOrFallback(section);
    // A zero factor cannot be divided by, so the height is stored as 0.
    WriteSettingDouble(section, "Height", factor != 0 ? in.lfHeight / factor : 0.0);
    for (const LongKey& key : kLongKeys)
        WriteSettingInt(section, key.key, in.*key.field);
    for (const ByteKey& key : kByteKeys)
        WriteSettingInt(section, key.key, in.*key.field);
    // The face field of a LOGFONT from outside need not be terminated.
    const CString face(in.lfFaceName, (int)strnlen(in.lfFaceName, LF_FACESIZE - 1));
    WriteSettingString(section, "FaceName", face.GetString());
}

void ReadSettingsFontForDC(const CDC* dc, LOGFONT* out, const char* section)
{
    ReadSettingsFont(GetPointsToDeviceFactor(dc), out, section);
}

void WriteSettingsFontForDC(const CDC* dc, const LOGFONT& in, const char* section)
{
    WriteSettingsFont(GetPointsToDeviceFactor(dc), in, section);
}
