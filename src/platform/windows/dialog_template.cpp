/*
 * Keeps the registered dialog templates in one map by id and converts their dialog units to
 * pixels. A template's face and point size become a LOGFONT, which is used both to measure the
 * base units and to make the Qt font, so layout and text follow the same description.
 * DialogUnitsToPixels then scales rectangles by the measured units.
 */
#include "platform/windows/dialog_template.h"

#include "platform/framework/application_runtime.h"
#include "platform/gdi/gdi.h"

#include "platform/windows/internal/dialog_font.h"
#include "platform/gdi/internal/gdi_data.h"


#include <algorithm>
#include <cstring>
#include <map>

namespace {

std::map<int, DialogTemplate>& Templates()
{
    static std::map<int, DialogTemplate> templates;
    return templates;
}

// Halves round away from zero: 7 * 6 / 4 is 10.5 and gives 11, and -7 gives -11.
int MulDivRounded(int value, int numerator, int denominator)
{
    long long product = (long long)value * numerator;
    long long half = denominator / 2;
    return (int)(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

} // namespace

LOGFONT DialogLogFont(const std::string& faceName, int pointSize)
{
    // Point sizes are for a 96 dots-per-inch screen, as dialog layouts expect.
    LOGFONT log{};
    // A negative height asks for character height without internal leading: 8 points give 8 * 96 /
    // 72 = 10.67, stored as -11. The minimum of 1 avoids 0, which would mean a default height.
    log.lfHeight = -std::max(1, MulDivRounded(pointSize > 0 ? pointSize : 8, 96, 72));
    log.lfWeight = FW_NORMAL;
    log.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(log.lfFaceName, faceName.c_str(), LF_FACESIZE - 1);
    return log;
}

QFont DialogFont(const std::string& faceName, int pointSize)
{
    EnsurePlatformStarted();
    // The same face mapping and measures as text drawn on device contexts.
    LOGFONT log = DialogLogFont(faceName, pointSize);
    return gdi::QtFontOf(log, log.lfHeight);
}

void RegisterDialogTemplate(const DialogTemplate& dialogTemplate)
{
    Templates()[dialogTemplate.id] = dialogTemplate;
}

void UnregisterDialogTemplate(int id)
{
    Templates().erase(id);
}

const DialogTemplate* FindDialogTemplate(int id)
{
    auto found = Templates().find(id);
    // The pointer leads into the map: unregistering the id makes it dangle, and registering the id
    // again changes what it shows.
    return found == Templates().end() ? nullptr : &found->second;
}

std::vector<int> RegisteredDialogTemplateIds()
{
    std::vector<int> ids;
    for (const auto& entry : Templates())
        ids.push_back(entry.first);
    return ids;
}

SIZE DialogFontBaseUnits(const std::string& fontName, int pointSize)
{
    // Measured through a screen context, like all text the program draws.
    SIZE units{6, 13};
    HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    if (!dc)
        return units;
    LOGFONT log = DialogLogFont(fontName, pointSize);
    HFONT font = CreateFontIndirect(&log);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE letters{};
    TEXTMETRIC metrics{};
    if (GetTextExtentPoint32(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &letters) &&
        GetTextMetrics(dc, &metrics))
        units = SIZE{(letters.cx + 51) / 52, metrics.tmHeight};
    // The font is taken out of the context first, because GDI does not delete a font that is still
    // selected.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return units;
}

RECT DialogUnitsToPixels(const RECT& units, SIZE baseUnits)
{
    return RECT{MulDivRounded(units.left, baseUnits.cx, 4), MulDivRounded(units.top, baseUnits.cy, 8),
                MulDivRounded(units.right, baseUnits.cx, 4), MulDivRounded(units.bottom, baseUnits.cy, 8)};
}
