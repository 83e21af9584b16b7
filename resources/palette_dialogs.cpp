/*
 * Describes the palette and symbol dialogs, one builder function to a layout, each returning a
 * complete template by value. The builders share no state and can run in any order;
 * RegisterPaletteDialogTemplates calls them and passes on the results. Some assign the whole
 * control list at once, others append labels, fields and buttons step by step. An assignment
 * replaces what the list held, so helpers that append, such as AddOkCancelHelp, have to come after
 * it.
 */
#include "resources/palette_dialogs.h"

#include "platform/windows/dialog_template.h"
#include "platform/windows/message_box.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;
using template_builders::AddOkCancelHelp;
using template_builders::SpinRow;

// The palette dialogs' rows of a label and a field: labels 8 high.
SpinRow PaletteFieldRow(int labelWidth, int fieldX, int fieldWidth)
{
    // Members of SpinRow not named here keep their defaults.
    return {.labelWidth = labelWidth, .editX = fieldX, .editWidth = fieldWidth, .height = 14};
}

// Eight colour checks in two columns, at x 14 and 84, with rows 14 apart. The checks are
// independent, so several colours can be chosen, or none.
DialogTemplate ReassignSymbolsTemplate()
{
    DialogTemplate dialog = Dialog(356, "Reassign Symbols", kModalStyle, 236, 150);
    // BS_AUTOCHECKBOX lets Windows toggle the mark itself; the dialog's code only has to read the
    // state.
    constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
    dialog.controls = {
        Item(-1, "STATIC", "Please choose the colours you wish to use for the symbols.", 0, 7, 7, 160, 18),
        Item(1860, "BUTTON", "Black", kCheck | WS_GROUP, 14, 28, 60, 10),
        Item(1038, "BUTTON", "Red", kCheck, 84, 28, 60, 10),
        Item(1862, "BUTTON", "Cyan", kCheck, 14, 42, 60, 10),
        Item(1039, "BUTTON", "Green", kCheck, 84, 42, 60, 10),
        Item(1865, "BUTTON", "Magenta", kCheck, 14, 56, 60, 10),
        Item(1040, "BUTTON", "Blue", kCheck, 84, 56, 60, 10),
        Item(1869, "BUTTON", "Yellow", kCheck, 14, 70, 60, 10),
        Item(1871, "BUTTON", "White", kCheck, 84, 70, 60, 10),
        Item(-1, "STATIC",
                 "Please choose whether symbols are to be repeated using different colours. This can help prevent "
                 "photocopying of the symbol charts.",
                 0, 7, 88, 160, 34),
        Item(1861, "BUTTON", "Repeat symbols using different colours", kCheck, 14, 126, 150, 10),
        Item(IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 179, 7, 50, 14),
        Item(IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 179, 24, 50, 14),
        Item(9, "BUTTON", "Help", BS_PUSHBUTTON | WS_TABSTOP, 179, 41, 50, 14),
    };
    return dialog;
}

// The blank template of the dialogs built at run time (Symbols and
// Threads, chart symbols, Select Symbol): they make every control
// themselves.
DialogTemplate BlankTemplate()
{
    return Dialog(144, "", kModalStyle, 305, 120);
}

// Lays out a large preview on the right, order and limit fields below it and two rows of buttons
// at the bottom. The area under "Colours to be removed:", left of the preview, holds no control in
// this template.
DialogTemplate DecreaseColoursTemplate()
{
    // The size follows from the last button: 291 + 56 + 7 = 354 wide and 245 + 14 + 7 = 266 high.
    DialogTemplate dialog = Dialog(244, "Decrease Colours", kModalStyle, 354, 266);
    constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
    // The preview is an owner-drawn button: Windows asks the dialog to paint it, and WS_DISABLED
    // keeps it from taking clicks or the focus. WS_GROUP on 2192 starts the pair of order radios
    // and the one on edit 1462 ends it. UDS_ARROWKEYS alone neither ties the up-down to an edit
    // nor writes numbers into one; that takes other styles or messages.
    dialog.controls = {
        Item(1466, "STATIC", "Colours to be removed:", SS_LEFT, 7, 7, 123, 8),
        Item(-1, "STATIC", "Preview:", SS_LEFT, 136, 7, 28, 8),
        Item(1453, "BUTTON", "", BS_OWNERDRAW | WS_DISABLED, 136, 17, 211, 172),
        Item(2192, "BUTTON", "Palette Order", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 196, 57, 8),
        Item(2193, "BUTTON", "Used Order", BS_AUTORADIOBUTTON, 77, 196, 52, 8),
        Item(1461, "STATIC", "Used Less Than:", SS_RIGHT, 167, 196, 63, 8),
        Item(1462, "EDIT", "", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 237, 193, 40, 14),
        Item(1463, "msctls_updown32", "", UDS_ARROWKEYS, 276, 193, 9, 14),
        Item(-1, "STATIC", "Stitches", SS_LEFT, 288, 196, 26, 8),
        Item(1467, "STATIC", "", SS_CENTER, 7, 211, 340, 8),
        Item(1457, "BUTTON", "Clear All", kPush, 38, 225, 56, 14),
        Item(1456, "BUTTON", "Select All", kPush, 107, 225, 56, 14),
        Item(1455, "BUTTON", "Refresh Preview", kPush, 176, 226, 70, 14),
        Item(2020, "BUTTON", "Apply", kPush, 259, 225, 56, 14),
        Item(IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 245, 56, 14),
        Item(IDCANCEL, "BUTTON", "Cancel", kPush, 78, 245, 56, 14),
        Item(1346, "BUTTON", "Undo", kPush, 149, 245, 56, 14),
        Item(1530, "BUTTON", "Redo", kPush, 220, 245, 56, 14),
        Item(9, "BUTTON", "Help", kPush, 291, 245, 56, 14),
    };
    return dialog;
}

// Two rows of label and drop list, then the scheme buttons along the bottom. PaletteFieldRow
// supplies just the labels here, so the position and width given to it are repeated in each combo
// box and must be changed in both places.
DialogTemplate ColourSchemesTemplate()
{
    DialogTemplate dialog = Dialog(203, "Colour Schemes", kModalStyle, 250, 100);
    constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP;
    PaletteFieldRow(40, 50, 130).AddLabel(dialog, 7, "Scheme:");
    // The 80 counts the dropped list too; closed, the box is one line high and stays clear of the
    // row at 25.
    dialog.controls.push_back(Item(1260, "COMBOBOX", "", kDropList, 50, 7, 130, 80));
    PaletteFieldRow(50, 60, 120).AddLabel(dialog, 25, "Display Chart:");
    dialog.controls.push_back(Item(1073, "COMBOBOX", "", kDropList, 60, 25, 120, 80));
    // Inserted at the end, since assigning a list here would drop the labels and combo boxes added
    // above.
    dialog.controls.insert(dialog.controls.end(), {
        Item(1262, "BUTTON", "Create New Scheme...", kPush, 7, 79, 76, 14),
        Item(1267, "BUTTON", "Edit Title...", kPush, 87, 79, 56, 14),
        Item(1346, "BUTTON", "Remove Scheme", kPush, 147, 79, 60, 14),
    });
    AddOkCancelHelp(dialog, 193);
    return dialog;
}

// One layout for two dialogs that differ in id and caption. The edit is 1264, as in the first
// scheme's dialog, so the same id reads the title in all three.
DialogTemplate SchemeTitleTemplate(int id, const char* caption)
{
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 230, 62);
    PaletteFieldRow(24, 34, 130).AddEditRow(dialog, 7, "Title:", 1264);
    AddOkCancelHelp(dialog, 173);
    return dialog;
}

// The text takes 7 to 47 and the edit starts at 55, across the same width of 176, which ends at
// 183, 10 short of the buttons.
DialogTemplate CreateFirstSchemeTemplate()
{
    DialogTemplate dialog = Dialog(211, "Create First Colour Scheme", kModalStyle, 250, 80);
    dialog.controls = {
        Item(-1, "STATIC",
             "The current design has no colour schemes assigned. Please enter the name of the first scheme. This will "
             "be generated from the colours in the current palette.",
             SS_LEFT, 7, 7, 176, 40),
        Item(1264, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 55, 176, 14),
    };
    // The one call here that passes an extra style. A control created with WS_DISABLED takes no
    // input until it is enabled at run time.
    AddOkCancelHelp(dialog, 193, WS_DISABLED);
    return dialog;
}

// The sentence takes two lines, 7 to 25, which puts the chart row at 32. The combo box has the id
// 1073 that Colour Schemes uses as well; ids have to be unique only within one dialog.
DialogTemplate RefreshColoursTemplate()
{
    DialogTemplate dialog = Dialog(293, "Refresh Colours", kModalStyle, 230, 62);
    dialog.controls.push_back(
        Item(-1, "STATIC", "Select the chart you would like to refresh your colours to", SS_LEFT, 7, 7, 160, 18));
    PaletteFieldRow(24, 34, 130).AddLabel(dialog, 32, "Chart:");
    dialog.controls.push_back(Item(1073, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 34, 32, 130, 80));
    AddOkCancelHelp(dialog, 173);
    return dialog;
}

// CBS_DROPDOWNLIST limits the user to the entries of the list, and the template gives it none, so
// they have to be added at run time.
DialogTemplate SortPaletteTemplate()
{
    DialogTemplate dialog = Dialog(192, "Sort", kModalStyle, 230, 62);
    PaletteFieldRow(50, 60, 100).AddLabel(dialog, 7, "Palette Order:");
    dialog.controls.push_back(Item(1253, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 7, 100, 80));
    AddOkCancelHelp(dialog, 173);
    return dialog;
}

// The pattern's colours above the preview, the design's palette and the
// pattern's own colours as new ones left of it; the swatches are made when
// it opens.
DialogTemplate ModifyColoursTemplate()
{
    // The margins of 7 come from the controls: the preview ends at 170 + 143 = 313 of 320, the
    // buttons at 179 + 14 = 193 of 200.
    DialogTemplate dialog = Dialog(182, "Modify Colours", kModalStyle, 320, 200);
    dialog.controls = {
        Item(1193, "BUTTON", "", BS_OWNERDRAW | WS_DISABLED, 170, 60, 143, 110),
        Item(IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 149, 179, 50, 14),
        Item(IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 206, 179, 50, 14),
        Item(9, "BUTTON", "Help", BS_PUSHBUTTON | WS_TABSTOP, 263, 179, 50, 14),
    };
    return dialog;
}

} // namespace

// A builder takes effect only once it is listed here. The title layout is registered twice, under
// 204 and 205.
void RegisterPaletteDialogTemplates()
{
    RegisterDialogTemplate(ReassignSymbolsTemplate());
    RegisterDialogTemplate(BlankTemplate());
    RegisterDialogTemplate(DecreaseColoursTemplate());
    RegisterDialogTemplate(ColourSchemesTemplate());
    RegisterDialogTemplate(SchemeTitleTemplate(204, "Create New Scheme"));
    RegisterDialogTemplate(SchemeTitleTemplate(205, "Edit Scheme Title"));
    RegisterDialogTemplate(CreateFirstSchemeTemplate());
    RegisterDialogTemplate(RefreshColoursTemplate());
    RegisterDialogTemplate(SortPaletteTemplate());
    RegisterDialogTemplate(ModifyColoursTemplate());
}
