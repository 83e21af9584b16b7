// Gives a dialog's controls a normal-weight copy of its font while the
// "UseNormalFonts" setting is on.
#pragma once

#include "platform/base/windows_types.h"

class CNormalFontSetter {
public:
    explicit CNormalFontSetter(HWND dialog);
    ~CNormalFontSetter();
    CNormalFontSetter(const CNormalFontSetter&) = delete;
    CNormalFontSetter& operator=(const CNormalFontSetter&) = delete;

private:
    HFONT m_font = nullptr;
};
