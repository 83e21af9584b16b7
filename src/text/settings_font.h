// Settings fonts: a complete LOGFONT kept per section of the settings file,
// its height in points so that one setting serves screen, printer and
// preview; and the one conversion from points to a context's logical units.
#pragma once

#include "platform/gdi/gdi_types.h"

class CDC;

// The section used when none is given.
constexpr const char* SETTINGS_FONT_FALLBACK = "PrintNotesFont";

// Logical units of the context per point.
double GetPointsToDeviceFactor(const CDC* dc);
// While on, the factor ignores the context's mapping mode. Off at start.
void SetFontFactorIgnoresMapMode(BOOL ignore);

// section: nullptr for the fallback section; "" is a section of its own.
void ReadSettingsFont(double factor, LOGFONT* out, const char* section);
void WriteSettingsFont(double factor, const LOGFONT& in, const char* section);
void ReadSettingsFontForDC(const CDC* dc, LOGFONT* out, const char* section);
void WriteSettingsFontForDC(const CDC* dc, const LOGFONT& in, const char* section);
