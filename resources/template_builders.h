// Builders that keep the program's dialog template tables short.
#pragma once

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/message_box.h"
#include "platform/windows/window_styles.h"

#include <string>
#include <utility>
#include <vector>

namespace template_builders {

constexpr DWORD kModalStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The control styles most templates use; a template that needs another
// mix names it after what it adds.
constexpr DWORD kLabel = SS_LEFT;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kGroup = BS_GROUPBOX;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS;
constexpr DWORD kScroll = SBS_VERT;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

inline DialogItemTemplate Item(int id, const char* className, const char* text, DWORD style, int x, int y, int cx,
                               int cy, std::vector<std::string> items = {})
{
    DialogItemTemplate item;
    item.id = id;
    item.className = className;
    item.text = text;
    item.style = style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.items = std::move(items);
    return item;
}

inline DialogTemplate Dialog(int id, const char* caption, DWORD style, int cx, int cy)
{
    DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = caption;
    dialog.style = style;
    dialog.cx = cx;
    dialog.cy = cy;
    return dialog;
}

inline void Add(DialogTemplate& dialog, DialogItemTemplate item, bool hidden = false)
{
    item.hidden = hidden;
    dialog.controls.push_back(std::move(item));
}

// OK, Cancel and Help in a column at x; without help, OK and Cancel only.
inline void AddButtons(DialogTemplate& dialog, int x, bool help = true, const char* ok = "OK")
{
    Add(dialog, Item(IDOK, WC_BUTTON, ok, BS_DEFPUSHBUTTON | WS_TABSTOP, x, 7, 50, 14));
    Add(dialog, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, x, 24, 50, 14));
    if (help)
        Add(dialog, Item(9, WC_BUTTON, "Help", kButton, x, 41, 50, 14));
}

// OK, Cancel and Help in a column at x, OK starting a new group of
// controls (and taking okStyle).
inline void AddOkCancelHelp(DialogTemplate& dialog, int x, DWORD okStyle = 0)
{
    Add(dialog, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP | okStyle, x, 7, 50, 14));
    Add(dialog, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, x, 24, 50, 14));
    Add(dialog, Item(9, WC_BUTTON, "Help", kButton, x, 41, 50, 14));
}

// Rows of a label, an edit box and the spin control against the edit's
// right side, 10 units wide (or of the label and another field). The label
// lies 2 units below the row's top, in line with the edit's text.
struct SpinRow {
    int labelX = 7;
    int labelWidth = 40;
    int editX = 50;
    int editWidth = 40;
    int height = 13; // of the edit and the spin
    int labelHeight = 8;
    DWORD labelStyle = SS_LEFT;
    DWORD editStyle = kEdit;
    DWORD spinStyle = kSpin;

    void AddRow(DialogTemplate& dialog, int y, const char* label, int editId, int spinId, int labelId = -1,
                bool hidden = false) const
    {
        AddLabel(dialog, y, label, labelId, hidden);
        AddSpinEdit(dialog, y, editId, spinId, hidden);
    }
    // The label and the edit box without a spin control.
    void AddEditRow(DialogTemplate& dialog, int y, const char* label, int editId) const
    {
        AddLabel(dialog, y, label);
        Add(dialog, Item(editId, WC_EDIT, "", editStyle, editX, y, editWidth, height));
    }
    // The row's label alone, for a field of another kind at editX.
    void AddLabel(DialogTemplate& dialog, int y, const char* label, int labelId = -1, bool hidden = false) const
    {
        Add(dialog, Item(labelId, WC_STATIC, label, labelStyle, labelX, y + 2, labelWidth, labelHeight), hidden);
    }
    // The edit and its spin without the label.
    void AddSpinEdit(DialogTemplate& dialog, int y, int editId, int spinId, bool hidden = false) const
    {
        Add(dialog, Item(editId, WC_EDIT, "", editStyle, editX, y, editWidth, height), hidden);
        Add(dialog, Item(spinId, UPDOWN_CLASS, "", spinStyle, editX + editWidth, y, 10, height), hidden);
    }
};

// A label, an edit box and its vertical scroll bar in a row.
inline void AddField(DialogTemplate& dialog, const char* label, int editId, int scrollId, int x, int y, int labelWidth,
                     bool hidden = false)
{
    Add(dialog, Item(-1, WC_STATIC, label, SS_LEFT, x, y + 2, labelWidth, 8), hidden);
    Add(dialog, Item(editId, WC_EDIT, "", kEdit, x + labelWidth + 2, y, 40, 13), hidden);
    Add(dialog, Item(scrollId, WC_SCROLLBAR, "", kScroll, x + labelWidth + 43, y, 10, 13), hidden);
}

} // namespace template_builders
