/*
 * Builds the templates of the display dialogs and registers them. Builder functions each lay out
 * one dialog in dialog units by pushing controls onto a DialogTemplate, and
 * RegisterDisplayDialogTemplates passes the results straight to the dialog manager. The order of
 * the pushes matters, since it becomes the tab order and decides which radio buttons belong
 * together. Related dialogs use the same control ids under different dialog ids.
 */
#include "resources/display_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;
using template_builders::AddButtons;
using template_builders::kButton;
// ES_NUMBER keeps anything but digits from being typed, a decimal point or minus sign included.
constexpr DWORD kNumberEdit = ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP;
using template_builders::SpinRow;
// Carries no WS_TABSTOP. The first button of a group adds it, so that Tab enters the group once
// and the arrow keys move within it.
constexpr DWORD kUntabbedRadio = BS_AUTORADIOBUTTON;
constexpr DWORD kCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// A group of Normal, Faint and Invisible radio buttons.
void AddShadeGroup(DialogTemplate& dialog, int groupId, const char* caption, int firstRadio, int x, int y)
{
    // The box is pushed before its radio buttons. An id of -1 means that code has no need to find
    // this box on its own.
    dialog.controls.push_back(Item(groupId, WC_BUTTON, caption, BS_GROUPBOX, x, y, 80, 50));
    const char* names[] = {"Normal", "Faint", "Invisible"};
    // The three ids run on from firstRadio: 1167 gives 1167 Normal, 1168 Faint and 1169 Invisible.
    // WS_GROUP on the first button starts a new group; without it, a choice in one shade group
    // would clear the choice in the group before it.
    for (int i = 0; i < 3; ++i)
        dialog.controls.push_back(Item(firstRadio + i, WC_BUTTON, names[i], kUntabbedRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0),
                                       x + 8, y + 11 + 12 * i, 64, 10));
}

// The groups are children of the dialog, not of the tab control they are drawn over, so changing
// tab doesn't swap them by itself. Their radio ids follow on without a gap, 1161 to 1172, three to
// a group.
DialogTemplate ColourShades()
{
    DialogTemplate dialog = Dialog(174, "Show/Hide Colours", kModalStyle, 250, 150);
    dialog.controls.push_back(Item(1305, WC_TABCONTROL, "", WS_TABSTOP, 7, 7, 180, 136));
    AddShadeGroup(dialog, -1, "Full Stitches", 1161, 14, 26);
    AddShadeGroup(dialog, -1, "Part Stitches", 1164, 100, 26);
    AddShadeGroup(dialog, 1419, "Backstitches", 1167, 14, 84);
    AddShadeGroup(dialog, -1, "French Knots", 1170, 100, 84);
    AddButtons(dialog, 193);
    return dialog;
}

// Uses the ids of the Backstitches group, 1419 and 1167 to 1169, and the same tab control id 1305,
// so code written for those ids also finds its controls here.
DialogTemplate LongStitchShades()
{
    DialogTemplate dialog = Dialog(4511, "Show/Hide Colours", kModalStyle, 164, 92);
    dialog.controls.push_back(Item(1305, WC_TABCONTROL, "", WS_TABSTOP, 7, 7, 94, 78));
    AddShadeGroup(dialog, 1419, "Long Stitches", 1167, 14, 26);
    AddButtons(dialog, 107);
    return dialog;
}

// Each label comes directly before its combo box, because the label's mnemonic moves the focus to
// the next control that can take it. The combo boxes get no entries here and must be filled when
// the dialog opens. Mind the ids: 103 is the backstitch list and 102 the palette list below it.
DialogTemplate StitchDisplay()
{
    DialogTemplate dialog = Dialog(159, "Stitch Display", kModalStyle, 236, 92);
    dialog.controls.push_back(Item(-1, WC_STATIC, "&Design Stitch Display:", SS_LEFT, 7, 9, 80, 8));
    dialog.controls.push_back(Item(101, WC_COMBOBOX, "", kCombo, 90, 7, 86, 100));
    dialog.controls.push_back(Item(2822, WC_STATIC, "&Fabric Type:", SS_LEFT, 7, 29, 80, 8));
    dialog.controls.push_back(Item(1254, WC_COMBOBOX, "", kCombo, 90, 27, 86, 100));
    dialog.controls.push_back(Item(-1, WC_STATIC, "&Backstitch Display:", SS_LEFT, 7, 49, 80, 8));
    dialog.controls.push_back(Item(103, WC_COMBOBOX, "", kCombo, 90, 47, 86, 100));
    dialog.controls.push_back(Item(-1, WC_STATIC, "&Palette Stitch Display:", SS_LEFT, 7, 69, 80, 8));
    dialog.controls.push_back(Item(102, WC_COMBOBOX, "", kCombo, 90, 67, 86, 100));
    AddButtons(dialog, 182);
    return dialog;
}

// The first two rows of StitchDisplay with the same ids. Combo boxes 103 and 102 don't exist here,
// so shared code can't count on finding them.
DialogTemplate LongStitchDisplay()
{
    DialogTemplate dialog = Dialog(4515, "Stitch Display", kModalStyle, 236, 62);
    dialog.controls.push_back(Item(-1, WC_STATIC, "&Design Stitch Display:", SS_LEFT, 7, 9, 80, 8));
    dialog.controls.push_back(Item(101, WC_COMBOBOX, "", kCombo, 90, 7, 86, 100));
    dialog.controls.push_back(Item(2822, WC_STATIC, "&Fabric Type:", SS_LEFT, 7, 29, 80, 8));
    dialog.controls.push_back(Item(1254, WC_COMBOBOX, "", kCombo, 90, 27, 86, 100));
    AddButtons(dialog, 182);
    return dialog;
}

DialogTemplate Perforations()
{
    DialogTemplate dialog = Dialog(240, "Perforations", kModalStyle, 210, 62);
    // The id pairs interleave: 1425 goes with 1427 and 1426 with 1428.
    const SpinRow rows{.editStyle = kNumberEdit};
    rows.AddRow(dialog, 7, "Hole size:", 1425, 1427);
    rows.AddRow(dialog, 27, "Spacing:", 1426, 1428);
    dialog.controls.push_back(Item(1429, WC_STATIC, "per inch", SS_LEFT, 103, 29, 44, 8));
    AddButtons(dialog, 153);
    return dialog;
}

DialogTemplate ShowHideColours()
{
    DialogTemplate dialog = Dialog(496, "Show/Hide Colours", kModalStyle, 280, 150);
    int i = 0;
    // Captures i by reference, so the count carries on from one id range to the next. The 17th
    // swatch, id 2675, has i = 16 and lands in column 4 of row 1, at x 71, y 23.
    auto add = [&](int id) {
        const int column = i % 12, row = i / 12;
        dialog.controls.push_back(Item(id, WC_BUTTON, "", BS_OWNERDRAW, 7 + 16 * column, 7 + 16 * row, 14, 14));
        ++i;
    };
    // The three ranges hold 16, 8 and 36 ids, 60 in all, which fills five rows of 12. They stop
    // short of 2683 and 2684, which are the scroll bar and the Reset button.
    for (int id = 2453; id <= 2468; ++id)
        add(id);
    for (int id = 2675; id <= 2682; ++id)
        add(id);
    for (int id = 2695; id <= 2730; ++id)
        add(id);
    // Its height of 78 matches the swatch grid: four steps of 16 plus a last swatch of 14.
    dialog.controls.push_back(Item(2683, WC_SCROLLBAR, "", SBS_VERT, 201, 7, 10, 78));
    const char* kinds[] = {"Full Crosses", "Part Crosses", "Backstitch", "French Knots"};
    for (int k = 0; k < 4; ++k)
        dialog.controls.push_back(Item(2655 + k, WC_BUTTON, kinds[k], BS_AUTOCHECKBOX | WS_TABSTOP, 7 + 52 * k,
                                       92, 50, 10));
    dialog.controls.push_back(Item(2817, WC_BUTTON, "Only Show Used Colours", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 108,
                                   110, 10));
    dialog.controls.push_back(Item(2684, WC_BUTTON, "Reset", kButton, 7, 126, 50, 14));
    AddButtons(dialog, 223);
    return dialog;
}

DialogTemplate Radios(int id, const char* caption, int first, std::initializer_list<const char*> names)
{
    const int rows = (int)names.size();
    // Four names give 14 + 56 = 70; three give 56, which is raised to 62. The cast of rows to int
    // matters, as std::max needs both arguments to be of one type.
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 190, std::max(62, 14 + 14 * rows));
    int i = 0;
    for (const char* name : names) {
        // Ids count up from first, so the whole run must be free in the dialog: 1200 to 1203 for
        // the four perforation choices.
        dialog.controls.push_back(
            Item(first + i, WC_BUTTON, name, kUntabbedRadio | (i == 0 ? WS_GROUP | WS_TABSTOP : 0), 7, 9 + 14 * i, 120, 10));
        ++i;
    }
    AddButtons(dialog, 133);
    return dialog;
}

} // namespace

void RegisterDisplayDialogTemplates()
{
    RegisterDialogTemplate(ColourShades());
    RegisterDialogTemplate(LongStitchShades());
    RegisterDialogTemplate(StitchDisplay());
    RegisterDialogTemplate(LongStitchDisplay());
    RegisterDialogTemplate(Perforations());
    RegisterDialogTemplate(ShowHideColours());
    // Has the same caption as dialog 240 but a different id, and the id is what tells the two
    // apart.
    RegisterDialogTemplate(Radios(184, "Perforations", 1200,
                                  {"&Hide", "Display &All Holes", "Display &Used Holes", "Display &Shape"}));
    RegisterDialogTemplate(Radios(371, "Redraw Settings", 1907,
                                  {"Redraw at Print Quality", "Redraw directly to screen", "Display as plain boxes"}));
}
