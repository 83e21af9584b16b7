/*
 * Describes four dialogs as data and hands them to the dialog template registry. The local
 * functions start from a frame with id, caption, style and size, fill its list of controls and
 * return the finished template by value; the exported function registers the results. Ids are
 * fixed here as plain numbers, so code that works with these dialogs has to use the same ones. A
 * label with id -1 shares that id with other labels and can't be addressed by it.
 */
#include "resources/symbol_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/message_box.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;

// WS_TABSTOP lets the Tab key reach the button. The default style also makes it answer Enter, so a
// dialog should hold just one of those.
constexpr DWORD kSymbolDialogPush = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kSymbolDialogDefault = BS_DEFPUSHBUTTON | WS_TABSTOP;

// "Edit Symbol" with its menu; the six drawing surfaces are placed by the
// dialog as it lays out the tab shown.
DialogTemplate SymbolEditorTemplate()
{
    DialogTemplate dialog = Dialog(186, "Edit Symbol", kModalStyle, 427, 234);
    dialog.menuId = 187;
    dialog.controls = {
        Item(1208, WC_TABCONTROL, "", WS_TABSTOP, 7, 7, 413, 199),
        Item(1207, "BUTTON", "&Select...", kSymbolDialogPush, 7, 213, 50, 14),
        Item(1282, "STATIC", "Box:", SS_LEFT, 63, 215, 15, 8),
        Item(1215, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 84, 213, 20, 14),
        Item(1216, UPDOWN_CLASS, "", UDS_ARROWKEYS, 103, 213, 7, 14),
        Item(1346, "BUTTON", "Add TT Symbols...", kSymbolDialogPush, 117, 213, 70, 14),
        Item(IDOK, "BUTTON", "OK", kSymbolDialogDefault, 203, 213, 50, 14),
        Item(IDCANCEL, "BUTTON", "Cancel", kSymbolDialogPush, 260, 213, 50, 14),
        Item(9, "BUTTON", "Help", kSymbolDialogPush, 317, 213, 50, 14),
    };
    // The order of the names sets the ids: "XS 16" gets 1209, "FK" 1213 and "BS" 1214. The edit
    // box already has 1215, so a seventh surface would clash with it. The loop must follow the
    // assignment to controls, which replaces the whole list.
    const char* surfaces[] = {"XS 16", "XS 24", "XS 32", "XS 64", "FK", "BS"};
    for (int k = 0; k < 6; ++k)
        dialog.controls.push_back(Item(1209 + k, "BUTTON", surfaces[k], BS_OWNERDRAW, 0, 0, 0, 0));
    return dialog;
}

DialogTemplate AddTrueTypeSymbolsTemplate()
{
    // The edit box ends at 148 + 25 = 173 and its spin control starts at 172, so they overlap by
    // one unit. Moving one means moving the other.
    DialogTemplate dialog = Dialog(287, "Add TT Symbols", kModalStyle, 293, 236);
    dialog.controls = {
        Item(1656, "BUTTON", "Characters", BS_OWNERDRAW, 7, 7, 279, 201),
        Item(IDOK, "BUTTON", "OK", kSymbolDialogDefault, 7, 215, 50, 14),
        Item(1153, "BUTTON", "Select Font...", kSymbolDialogPush, 60, 215, 50, 14),
        Item(-1, "STATIC", "Enlarge By", SS_LEFT, 114, 218, 33, 8),
        Item(1658, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 148, 215, 25, 14),
        Item(1659, UPDOWN_CLASS, "", UDS_ARROWKEYS, 172, 215, 7, 14),
        Item(IDCANCEL, "BUTTON", "Cancel", kSymbolDialogPush, 183, 215, 50, 14),
        Item(9, "BUTTON", "Help", kSymbolDialogPush, 236, 215, 50, 14),
    };
    return dialog;
}

DialogTemplate SymbolFilesTemplate()
{
    DialogTemplate dialog = Dialog(510, "Symbol Files", kModalStyle, 201, 167);
    dialog.controls = {
        Item(2346, WC_LISTBOX, "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 7, 129, 103),
        Item(1961, "BUTTON", "Copy...", kSymbolDialogPush, 144, 7, 50, 14),
        Item(2046, "BUTTON", "Rename...", kSymbolDialogPush, 144, 26, 50, 14),
        Item(1121, "BUTTON", "Delete...", kSymbolDialogPush, 144, 45, 50, 14),
        Item(2752, "BUTTON", "Use for the current design", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 114, 97, 10),
        Item(2753, "BUTTON", "Use for new designs", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 130, 80, 10),
        Item(IDOK, "BUTTON", "OK", kSymbolDialogDefault, 7, 146, 50, 14),
        Item(IDCANCEL, "BUTTON", "Cancel", kSymbolDialogPush, 75, 146, 50, 14),
        Item(9, "BUTTON", "Help", kSymbolDialogPush, 144, 146, 50, 14),
    };
    return dialog;
}

DialogTemplate SymbolFileNameTemplate()
{
    // CBS_SIMPLE keeps the list open below the edit field, so the height of 98 is space taken up
    // all the time. The buttons at 122 stay clear of it, as the box ends at 20 + 98 = 118.
    DialogTemplate dialog = Dialog(512, "Symbol File Name", kModalStyle, 186, 143);
    dialog.controls = {
        Item(-1, "STATIC", "Enter the new name for the symbol file", SS_LEFT, 7, 7, 120, 8),
        Item(2757, WC_COMBOBOX, "", CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 7, 20, 172,
             98),
        Item(IDOK, "BUTTON", "OK", kSymbolDialogDefault, 7, 122, 50, 14),
        Item(IDCANCEL, "BUTTON", "Cancel", kSymbolDialogPush, 68, 122, 50, 14),
        Item(9, "BUTTON", "Help", kSymbolDialogPush, 129, 122, 50, 14),
    };
    return dialog;
}

} // namespace

void RegisterSymbolDialogTemplates()
{
    RegisterDialogTemplate(SymbolEditorTemplate());
    RegisterDialogTemplate(AddTrueTypeSymbolsTemplate());
    RegisterDialogTemplate(SymbolFilesTemplate());
    RegisterDialogTemplate(SymbolFileNameTemplate());
}
