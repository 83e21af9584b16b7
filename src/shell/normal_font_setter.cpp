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
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessage(child, WM_SETFONT, (WPARAM)m_font, TRUE);
}

CNormalFontSetter::~CNormalFontSetter()
{
    if (m_font)
        DeleteObject(m_font);
}
