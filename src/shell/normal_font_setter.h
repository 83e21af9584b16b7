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

    // Gives the held font to the dialog's child windows in Z order, at most
    // kMaxChildren of them, without redrawing each; nothing without a font.
    void ApplyToChildren(HWND dialog) const;

    static constexpr int kMaxChildren = 1000;

private:
    HFONT m_font = nullptr;
};
