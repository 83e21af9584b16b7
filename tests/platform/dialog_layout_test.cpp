// Every dialog template of the program, laid out as the platform lays it
// out: each text of a static, button, check box and radio button fits its
// control in the dialog's font, and no two controls overlap unless one of
// them is a group box or a frame.
#include "platform/base/geometry_types.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/window_styles.h"
#include "resources/dialog_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <strings.h>
#include <vector>

namespace {

INT_PTR QuietProcedure(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

bool IsClass(const DialogItemTemplate& item, const char* name)
{
    return strcasecmp(item.className.c_str(), name) == 0;
}

// Group boxes, frames and tab controls surround other controls by design.
bool MayEnclose(const DialogItemTemplate& item)
{
    const DWORD type = item.style & 0x1F;
    if (IsClass(item, WC_TABCONTROL))
        return true;
    if (IsClass(item, WC_BUTTON))
        return (item.style & BS_TYPEMASK) == BS_GROUPBOX;
    if (IsClass(item, WC_STATIC))
        return type == SS_BLACKFRAME || type == SS_GRAYFRAME || type == SS_WHITEFRAME || type == SS_ETCHEDFRAME ||
               type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT || type == SS_ETCHEDHORZ ||
               type == SS_ETCHEDVERT;
    return false;
}

// The text a control shows: its label without the '&' of its mnemonic.
std::string ShownText(const std::string& text)
{
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// How many lines the text takes when broken between words at the width.
int WrappedLines(HDC dc, const std::string& text, int width)
{
    std::istringstream words(text);
    std::string word, line;
    int lines = 1;
    while (words >> word) {
        std::string candidate = line.empty() ? word : line + " " + word;
        SIZE extent{};
        GetTextExtentPoint32(dc, candidate.c_str(), (int)candidate.size(), &extent);
        if (extent.cx > width && !line.empty()) {
            ++lines;
            line = word;
        } else {
            line = candidate;
        }
    }
    return lines;
}

// Pixels a control needs beside its text: the push button's edges, the
// box of a check box or radio button and the gap after it.
int ChromeWidth(const DialogItemTemplate& item)
{
    if (!IsClass(item, WC_BUTTON))
        return 0;
    switch (item.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return 13 + 4;
    default: return 2 * 4;
    }
}

bool HasMeasuredText(const DialogItemTemplate& item)
{
    if (item.hidden || ShownText(item.text).empty())
        return false;
    if (IsClass(item, WC_STATIC)) {
        const DWORD type = item.style & 0x1F;
        return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
               type == SS_LEFTNOWORDWRAP;
    }
    if (IsClass(item, WC_BUTTON)) {
        const DWORD type = item.style & BS_TYPEMASK;
        return type != BS_GROUPBOX && type != BS_OWNERDRAW && !(item.style & (BS_ICON | BS_BITMAP));
    }
    return false;
}

// The rectangle a control covers; a closed combo box is as high as its
// edit field, the rest of the template's height is for its list.
RECT ShownRect(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    return rect;
}

TEST(DialogLayout, EveryTemplatesTextsFitAndItsControlsDoNotOverlap)
{
    RegisterProgramDialogTemplates();
    const std::vector<int> ids = RegisteredDialogTemplateIds();
    ASSERT_FALSE(ids.empty());
    for (int id : ids) {
        const DialogTemplate* dialogTemplate = FindDialogTemplate(id);
        ASSERT_NE(dialogTemplate, nullptr);
        // Templates of dialog bars are children: they get a window to sit in.
        HWND owner = nullptr;
        if (dialogTemplate->style & WS_CHILD)
            owner = CreateWindowEx(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 2000, 400, nullptr, nullptr, nullptr, nullptr);
        HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(id), owner, QuietProcedure);
        ASSERT_NE(dialog, nullptr) << "template " << id;
        // The controls are the dialog's children in template order.
        std::vector<HWND> controls;
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            controls.push_back(child);
        ASSERT_EQ(controls.size(), dialogTemplate->controls.size()) << "template " << id;

        HDC dc = GetDC(dialog);
        HGDIOBJ old = SelectObject(dc, (HFONT)SendMessage(dialog, WM_GETFONT, 0, 0));
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        for (size_t i = 0; i < controls.size(); ++i) {
            const DialogItemTemplate& item = dialogTemplate->controls[i];
            if (!HasMeasuredText(item))
                continue;
            RECT rect{};
            GetWindowRect(controls[i], &rect);
            const std::string text = ShownText(item.text);
            SIZE extent{};
            GetTextExtentPoint32(dc, text.c_str(), (int)text.size(), &extent);
            const int room = rect.right - rect.left - ChromeWidth(item);
            const int lines = std::max(1, (int)(rect.bottom - rect.top) / (int)metrics.tmHeight);
            const bool wraps = IsClass(item, WC_STATIC) && (item.style & 0x1F) != SS_LEFTNOWORDWRAP &&
                               (item.style & 0x1F) != SS_SIMPLE;
            if (wraps && lines > 1)
                EXPECT_LE(WrappedLines(dc, text, room), lines)
                    << "template " << id << " \"" << dialogTemplate->caption << "\": \"" << text << "\"";
            else
                EXPECT_LE(extent.cx, room) << "template " << id << " \"" << dialogTemplate->caption << "\": \""
                                           << text << "\" needs " << extent.cx << " pixels";
        }
        SelectObject(dc, old);
        ReleaseDC(dialog, dc);

        for (size_t i = 0; i < controls.size(); ++i) {
            const DialogItemTemplate& first = dialogTemplate->controls[i];
            if (MayEnclose(first) || first.hidden)
                continue;
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const DialogItemTemplate& second = dialogTemplate->controls[j];
                if (MayEnclose(second) || second.hidden)
                    continue;
                // An up-down control sits on the edge of the field before it.
                if (j == i + 1 && IsClass(second, UPDOWN_CLASS))
                    continue;
                RECT a = ShownRect(controls[i]), b = ShownRect(controls[j]), both{};
                EXPECT_FALSE(IntersectRect(&both, &a, &b))
                    << "template " << id << " \"" << dialogTemplate->caption << "\": \"" << first.text << "\" ("
                    << first.id << ") overlaps \"" << second.text << "\" (" << second.id << ")";
            }
        }
        // Every control lies inside the dialog's client area: none is cut
        // off at its edges.
        RECT client{};
        GetClientRect(dialog, &client);
        POINT corner{0, 0};
        ClientToScreen(dialog, &corner);
        OffsetRect(&client, corner.x, corner.y);
        for (size_t i = 0; i < controls.size(); ++i) {
            const DialogItemTemplate& item = dialogTemplate->controls[i];
            if (item.hidden || (dialogTemplate->style & WS_CHILD))
                continue;
            const RECT rect = ShownRect(controls[i]);
            EXPECT_TRUE(rect.left >= client.left && rect.top >= client.top && rect.right <= client.right &&
                        rect.bottom <= client.bottom)
                << "template " << id << " \"" << dialogTemplate->caption << "\": \"" << item.text << "\" ("
                << item.id << ") reaches outside the dialog";
        }
        DestroyWindow(dialog);
        if (owner)
            DestroyWindow(owner);
    }
}

} // namespace
