#include "resources/design_edit_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

#include <string>

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kScroll = SBS_VERT;

void Add(DialogTemplate& dialog, DialogItemTemplate item, bool hidden = false)
{
    item.hidden = hidden;
    dialog.controls.push_back(std::move(item));
}

void AddButtons(DialogTemplate& dialog, int x, const char* ok = "OK")
{
    Add(dialog, Item(1, WC_BUTTON, ok, BS_DEFPUSHBUTTON | WS_TABSTOP, x, 7, 50, 14));
    Add(dialog, Item(2, WC_BUTTON, "Cancel", kButton, x, 24, 50, 14));
    Add(dialog, Item(9, WC_BUTTON, "Help", kButton, x, 41, 50, 14));
}

// A label, a number field and its scroll bar on one row.
void AddField(DialogTemplate& dialog, const char* label, int editId, int scrollId, int x, int y, int labelWidth,
              bool hidden = false)
{
    Add(dialog, Item(-1, WC_STATIC, label, SS_LEFT, x, y + 2, labelWidth, 8), hidden);
    Add(dialog, Item(editId, WC_EDIT, "", kEdit, x + labelWidth + 2, y, 40, 13), hidden);
    Add(dialog, Item(scrollId, WC_SCROLLBAR, "", kScroll, x + labelWidth + 43, y, 10, 13), hidden);
}

DialogTemplate Extend()
{
    DialogTemplate dialog = Dialog(146, "Extend", kModalStyle, 230, 84);
    Add(dialog, Item(-1, WC_STATIC, "Enter the number of squares to extend the design by", SS_LEFT, 7, 7, 160, 18));
    AddField(dialog, "&Left", 111, 112, 7, 30, 28);
    AddField(dialog, "&Right", 113, 114, 90, 30, 28);
    AddField(dialog, "&Up", 115, 116, 7, 50, 28);
    AddField(dialog, "&Down", 117, 118, 90, 50, 28);
    AddButtons(dialog, 173);
    return dialog;
}

// Reduce Backstitch Memory (255) and Process Lace Stitch (294): the same
// controls with the line stitch named for the design.
DialogTemplate ProcessLineStitches(int id, const char* caption, const char* word)
{
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 230, 100);
    const std::string w = word;
    Add(dialog, Item(1654, WC_BUTTON, ("Remove Duplicate " + w).c_str(), BS_AUTOCHECKBOX | WS_TABSTOP, 7, 7, 160, 10));
    Add(dialog, Item(1655, WC_BUTTON, ("Merge Consecutive " + w).c_str(), BS_AUTOCHECKBOX | WS_TABSTOP, 7, 21, 160, 10));
    Add(dialog, Item(1540, WC_STATIC, ("Total " + w).c_str(), SS_LEFT, 7, 40, 160, 8));
    Add(dialog, Item(1539, WC_STATIC, (w + " Removed").c_str(), SS_LEFT, 7, 52, 160, 8));
    Add(dialog, Item(1538, PROGRESS_CLASS, "", WS_BORDER, 7, 66, 160, 12));
    AddButtons(dialog, 173, "Process");
    return dialog;
}

} // namespace

void RegisterDesignEditDialogTemplates()
{
    RegisterDialogTemplate(Extend());
    RegisterDialogTemplate(ProcessLineStitches(255, "Reduce Backstitch Memory", "Backstitch"));
    RegisterDialogTemplate(ProcessLineStitches(294, "Process Lace Stitch", "Lace Stitch"));
}
