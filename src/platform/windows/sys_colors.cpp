/*
 * Answers system colour requests from the application's Qt palette. GetSysColor maps an index to a
 * palette role on each call, and GetSysColorBrush builds on it, keeping one current brush per
 * index in static arrays shared by all callers. Neither function takes a lock.
 */
#include "platform/windows/sys_colors.h"

#include "platform/framework/application_runtime.h"
#include "platform/gdi/gdi.h"

#include <QApplication>
#include <QPalette>

#include <array>

namespace {

// COLORREF has no room for opacity, so the alpha of the palette colour is dropped.
COLORREF FromColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace

COLORREF GetSysColor(int index)
{
    // Has to come before the palette is read, so that the application is set up by then. The
    // palette is fetched anew each time, so a change of theme shows in the next call.
    EnsurePlatformStarted();
    QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_WINDOW: return FromColor(palette.color(QPalette::Base));
    case COLOR_WINDOWTEXT:
    case COLOR_MENUTEXT:
    case COLOR_CAPTIONTEXT: return FromColor(palette.color(QPalette::WindowText));
    case COLOR_BTNFACE:
    case COLOR_MENU:
    case COLOR_SCROLLBAR:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVEBORDER: return FromColor(palette.color(QPalette::Button));
    case COLOR_BTNTEXT: return FromColor(palette.color(QPalette::ButtonText));
    case COLOR_BTNSHADOW: return FromColor(palette.color(QPalette::Mid));
    case COLOR_3DDKSHADOW: return FromColor(palette.color(QPalette::Shadow));
    case COLOR_BTNHIGHLIGHT: return FromColor(palette.color(QPalette::Light));
    case COLOR_3DLIGHT: return FromColor(palette.color(QPalette::Midlight));
    case COLOR_HIGHLIGHT:
    case COLOR_ACTIVECAPTION: return FromColor(palette.color(QPalette::Highlight));
    case COLOR_HIGHLIGHTTEXT: return FromColor(palette.color(QPalette::HighlightedText));
    case COLOR_GRAYTEXT:
    case COLOR_INACTIVECAPTIONTEXT: return FromColor(palette.color(QPalette::Disabled, QPalette::Text));
    case COLOR_INFOTEXT: return FromColor(palette.color(QPalette::ToolTipText));
    case COLOR_INFOBK: return FromColor(palette.color(QPalette::ToolTipBase));
    case COLOR_APPWORKSPACE:
    case COLOR_BACKGROUND:
    case COLOR_INACTIVECAPTION: return FromColor(palette.color(QPalette::Dark));
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    }
    // An index with no case gives 0, which is also black, so a caller cannot tell the two apart.
    return 0;
}

HBRUSH GetSysColorBrush(int index)
{
    // The brushes belong to this cache. A caller that deleted one would leave a dead handle here
    // for the next caller.
    static std::array<HBRUSH, 32> brushes{};
    static std::array<COLORREF, 32> colours{};
    // Only indexes from 0 to 31 have a slot; one in that range without a colour of its own gets a
    // black brush.
    if (index < 0 || index >= (int)brushes.size())
        return nullptr;
    COLORREF colour = GetSysColor(index);
    // A brush is made on first use and again when the palette colour has changed, so callers
    // should ask again after a theme change and not keep the old handle.
    if (!brushes[(size_t)index] || colours[(size_t)index] != colour) {
        brushes[(size_t)index] = CreateSolidBrush(colour);
        colours[(size_t)index] = colour;
    }
    return brushes[(size_t)index];
}
