#include "shell/normal_font_setter.h"

#include "foundation/program_settings.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"

CNormalFontSetter::CNormalFontSetter(HWND dialog)
{
    if (!dialog || !GetUseNormalFonts())
        return;
    HFONT dialogFont = (HFONT)SendMessage(dialog, WM_GETFONT, 0, 0);
    LOGFONT font{};
    if (!dialogFont || GetObject(dialogFont, sizeof(font), &font) == 0)
        return;
    font.lfWeight = 400;
    m_font = CreateFontIndirect(&font);
    if (!m_font)
        return;
    ApplyToChildren(dialog);
}

void CNormalFontSetter::ApplyToChildren(HWND dialog) const
{
    if (!m_font || !dialog)
        return;
    // The dialog paints its controls once when it shows; a repaint per
    // control would make a dialog of many controls slow to open.
    int given = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child && given < kMaxChildren;
         child = GetWindow(child, GW_HWNDNEXT), ++given)
        SendMessage(child, WM_SETFONT, (WPARAM)m_font, FALSE);
}

CNormalFontSetter::~CNormalFontSetter()
{
    if (m_font)
        DeleteObject(m_font);
}
