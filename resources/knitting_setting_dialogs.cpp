/*
 * Builds the templates of the knitting settings dialogs and passes them to RegisterDialogTemplate.
 * Each builder starts from Dialog with an id, caption and size, adds its controls one by one in
 * dialog units, and returns the finished template by value. The rows of a tension square and the
 * needle and stitch type rows come from two helpers, which take a position and the control ids, so
 * several dialogs share one layout. The builders are private to this file, so a new one also needs
 * a call in the register function at the end.
 */
#include "resources/knitting_setting_dialogs.h"

#include "resources/template_builders.h"

#include <cstdio>

namespace {

using template_builders::kModalStyle;
using template_builders::kButton;
using template_builders::kCheck;
using template_builders::kRadio;
using template_builders::kGroup;
using template_builders::Item;
using template_builders::Dialog;
using template_builders::Add;
using template_builders::AddButtons;
using template_builders::SpinRow;

// CBS_DROPDOWN keeps the edit part open to typing, so a needle size or stitch type need not be one
// of the listed entries.
constexpr DWORD kComboEdit = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;

// The four rows of a tension square at x, y: its size, then the counts.
struct SquareRows {
    // Each number field id is followed by the id of its spin control. Callers fill the struct by
    // position, so swapping two members would join fields to the wrong arrows without a compile
    // error.
    int width, widthSpin, height, heightSpin, across, acrossSpin, down, downSpin;
};

void AddSquareRows(DialogTemplate& dialog, const SquareRows& ids, int x, int y)
{
    // The edit starts 70 units right of x, 4 units after the end of the label. Rows step by 16, so
    // y = 22 gives rows at 22, 38, 54 and 70.
    const SpinRow row{.labelX = x, .labelWidth = 66, .editX = x + 70, .editWidth = 34};
    row.AddRow(dialog, y, "Width of Square", ids.width, ids.widthSpin);
    row.AddRow(dialog, y + 16, "Height of Square", ids.height, ids.heightSpin);
    row.AddRow(dialog, y + 32, "Stitches Across", ids.across, ids.acrossSpin);
    row.AddRow(dialog, y + 48, "Stitches Down", ids.down, ids.downSpin);
}

DialogTemplate KnitTensionSquare(int id, const char* caption, const SquareRows& ids, int unitLabel)
{
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 190, 94);
    // This line starts empty and has a real id, unlike the -1 labels, so its text can be set once
    // the dialog exists.
    Add(dialog, Item(unitLabel, WC_STATIC, "", SS_CENTER, 7, 7, 114, 8));
    AddSquareRows(dialog, ids, 7, 22);
    // The button x is the dialog width less 57: 190 - 57 = 133. The other dialogs here that call
    // AddButtons keep this rule, such as 230 - 57 = 173, so change width and x together.
    AddButtons(dialog, 133);
    return dialog;
}

DialogTemplate StitchCounts()
{
    DialogTemplate dialog = Dialog(170, "Stitch Counts", kModalStyle, 230, 150);
    Add(dialog, Item(1109, WC_BUTTON, "Per Inch", kRadio | WS_GROUP, 7, 7, 60, 10));
    Add(dialog, Item(1110, WC_BUTTON, "Per 10cm", kRadio, 72, 7, 60, 10));
    Add(dialog, Item(-1, WC_STATIC, "Across", SS_LEFT, 30, 24, 40, 8));
    Add(dialog, Item(-1, WC_STATIC, "Down", SS_LEFT, 84, 24, 40, 8));
    // Each pair has a block of five ids from 1112, of which four are used: pair 0 has 1112 to 1115
    // and pair 5 has 1137 to 1140. Code that reads the fields needs the same step of five.
    for (int pair = 0; pair < 6; ++pair) {
        const int y = 36 + 18 * pair;
        char number[4];
        std::snprintf(number, sizeof number, "%d", pair + 1);
        Add(dialog, Item(-1, WC_STATIC, number, SS_LEFT, 7, y + 2, 16, 8));
        const SpinRow across{.editX = 28, .editWidth = 40};
        const SpinRow down{.editX = 82, .editWidth = 40};
        across.AddSpinEdit(dialog, y, 1112 + 5 * pair, 1113 + 5 * pair);
        down.AddSpinEdit(dialog, y, 1114 + 5 * pair, 1115 + 5 * pair);
        // These ids run without gaps, 1346 to 1351, so id - 1346 gives the pair.
        Add(dialog, Item(1346 + pair, WC_BUTTON, "T/S...", kButton, 137, y, 30, 13));
    }
    AddButtons(dialog, 173);
    return dialog;
}

// The needle and stitch type rows under a square.
void AddNeedleAndStitch(DialogTemplate& dialog, int x, int y, int needle, int stitch)
{
    Add(dialog, Item(-1, WC_STATIC, "Needle Size", SS_LEFT, x, y + 2, 66, 8));
    // For a drop-down combo box the height of 90 is its extent with the list open. The closed box
    // is one line high, so the next row can start 16 units lower.
    Add(dialog, Item(needle, WC_COMBOBOX, "", kComboEdit, x + 70, y, 44, 90));
    Add(dialog, Item(-1, WC_STATIC, "Stitch Type", SS_LEFT, x, y + 18, 66, 8));
    Add(dialog, Item(stitch, WC_COMBOBOX, "", kComboEdit, x + 70, y + 16, 74, 90));
}

DialogTemplate GarmentInformation()
{
    DialogTemplate dialog = Dialog(4754, "Garment Information", kModalStyle, 380, 200);
    Add(dialog, Item(2689, WC_STATIC, "", SS_CENTER, 7, 7, 310, 8));
    Add(dialog, Item(-1, WC_BUTTON, "Main Stitching", kGroup, 7, 18, 152, 150));
    // The ids follow the struct's order, not their numbers: across takes 2678 and 2679, down takes
    // 2676 and 2677.
    AddSquareRows(dialog, {2672, 2673, 2674, 2675, 2678, 2679, 2676, 2677}, 12, 30);
    AddNeedleAndStitch(dialog, 12, 96, 2680, 2715);
    Add(dialog, Item(2708, WC_STATIC, "", SS_LEFT, 12, 134, 144, 28));
    Add(dialog, Item(-1, WC_BUTTON, "Edge Stitching", kGroup, 165, 18, 152, 150));
    AddSquareRows(dialog, {2690, 2682, 2683, 2684, 2685, 2686, 2687, 2688}, 170, 30);
    AddNeedleAndStitch(dialog, 170, 96, 2681, 2716);
    Add(dialog, Item(2707, WC_STATIC, "", SS_LEFT, 170, 134, 144, 28));
    Add(dialog, Item(2709, WC_BUTTON, "Copy the above settings to all garment sections", kCheck, 7, 174, 250, 10));
    Add(dialog, Item(2705, WC_BUTTON, "Select Wool...", kButton, 323, 60, 50, 14));
    AddButtons(dialog, 323);
    return dialog;
}

DialogTemplate NewPictureKnit()
{
    // Shares control ids with Garment Information, such as 2672 to 2680, 2689 and 2705, which
    // works because an id must be unique only inside one dialog. Text 2707 changes its place:
    // there it sits under the edge stitching column, here under the only square.
    DialogTemplate dialog = Dialog(4759, "New Picture Knit", kModalStyle, 230, 210);
    Add(dialog, Item(-1, WC_BUTTON, "Size", kGroup, 7, 7, 160, 56));
    const SpinRow rows{.labelX = 12, .labelWidth = 30, .editX = 44, .editWidth = 40};
    rows.AddRow(dialog, 19, "Width", 116, 1581);
    Add(dialog, Item(-1, WC_STATIC, "stitches", SS_LEFT, 98, 21, 40, 8));
    rows.AddRow(dialog, 35, "Height", 118, 1582);
    Add(dialog, Item(-1, WC_STATIC, "stitches", SS_LEFT, 98, 37, 40, 8));
    Add(dialog, Item(2722, WC_STATIC, "", SS_LEFT, 12, 51, 150, 8));
    Add(dialog, Item(2689, WC_STATIC, "", SS_CENTER, 7, 70, 160, 8));
    AddSquareRows(dialog, {2672, 2673, 2674, 2675, 2678, 2679, 2676, 2677}, 7, 82);
    AddNeedleAndStitch(dialog, 7, 148, 2680, 2715);
    Add(dialog, Item(2707, WC_STATIC, "", SS_LEFT, 7, 182, 160, 20));
    Add(dialog, Item(2705, WC_BUTTON, "Select Wool...", kButton, 173, 60, 50, 14));
    AddButtons(dialog, 173);
    return dialog;
}

DialogTemplate CrochetStitchProperties()
{
    DialogTemplate dialog = Dialog(237, "Crochet Stitch Properties", kModalStyle, 180, 60);
    Add(dialog, Item(1385, WC_BUTTON, "Symbol per Colour", kCheck, 7, 9, 100, 10));
    Add(dialog, Item(1383, WC_BUTTON, "Spray Stitches", kCheck, 7, 25, 100, 10));
    Add(dialog, Item(1389, WC_BUTTON, "Show Stitches", kCheck, 7, 41, 100, 10));
    AddButtons(dialog, 123);
    return dialog;
}

DialogTemplate EditProfiles()
{
    DialogTemplate dialog = Dialog(4756, "Edit Profiles", kModalStyle, 242, 142);
    // The access key of a static label moves the focus to the control after it, so the list box
    // has to be added next.
    Add(dialog, Item(-1, WC_STATIC, "&Profiles:", SS_LEFT, 7, 7, 60, 8));
    Add(dialog, Item(1020, WC_LISTBOX, "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 7, 18, 160, 96));
    Add(dialog, Item(2046, WC_BUTTON, "Rename...", kButton, 178, 18, 57, 14));
    Add(dialog, Item(1014, WC_BUTTON, "&Delete", kButton, 178, 36, 57, 14));
    Add(dialog, Item(1051, WC_BUTTON, "Move &Up", kButton, 178, 54, 57, 14));
    Add(dialog, Item(1052, WC_BUTTON, "Move D&own", kButton, 178, 72, 57, 14));
    // The buttons stand in a row at the bottom, 50 wide with 6 between them. They reach from 40 to
    // 202 in a width of 242, which leaves 40 on both sides.
    Add(dialog, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 121, 50, 14));
    Add(dialog, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 96, 121, 50, 14));
    Add(dialog, Item(9, WC_BUTTON, "Help", kButton, 152, 121, 50, 14));
    return dialog;
}

DialogTemplate ProfileName()
{
    DialogTemplate dialog = Dialog(502, "Profile Name", kModalStyle, 186, 148);
    // CBS_SIMPLE shows its list permanently, so the whole height is occupied: 7 + 115 = 122, just
    // above the buttons at 127. CBS_AUTOHSCROLL lets a name run past the width of the box.
    Add(dialog, Item(2714, WC_COMBOBOX, "", CBS_SIMPLE | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 7, 7, 172, 115));
    Add(dialog, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 12, 127, 50, 14));
    Add(dialog, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 68, 127, 50, 14));
    Add(dialog, Item(9, WC_BUTTON, "Help", kButton, 124, 127, 50, 14));
    return dialog;
}

} // namespace

void RegisterKnittingSettingDialogTemplates()
{
    // The lists follow the rows on screen: after the width pair comes the height pair, 1409 and
    // 1410, and only then 1407 and 1408 for the stitches across.
    RegisterDialogTemplate(KnitTensionSquare(233, "Tension Square", {1405, 1406, 1409, 1410, 1407, 1408, 1411, 1412}, 1191));
    RegisterDialogTemplate(
        KnitTensionSquare(4738, "Rib Tension Square", {2623, 2627, 2624, 2628, 2625, 2629, 2626, 2630}, 2631));
    RegisterDialogTemplate(StitchCounts());
    RegisterDialogTemplate(GarmentInformation());
    RegisterDialogTemplate(NewPictureKnit());
    RegisterDialogTemplate(CrochetStitchProperties());
    RegisterDialogTemplate(EditProfiles());
    RegisterDialogTemplate(ProfileName());
}
