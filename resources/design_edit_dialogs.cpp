/*
 * Builds the templates of the dialogs that resize, turn, shade and convert a design. Pairs of
 * dialogs that differ in wording or in a few controls come from one function with parameters: the
 * two Scale forms, the two ring dialogs and the two line stitch dialogs. Repeated parts inside a
 * dialog have helpers that derive ids and positions from a starting value. The function at the end
 * builds each template and registers it at once. Ids are reused from dialog to dialog with other
 * meanings, so code must always read them together with the dialog.
 */
#include "resources/design_edit_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;
using template_builders::Add;
using template_builders::AddButtons;
using template_builders::AddField;
using template_builders::kButton;
using template_builders::kEdit;
using template_builders::kScroll;

// Four fields in a two by two grid, at x 7 and 90 and y 30 and 50. Each field takes a pair of ids
// from 111 to 118. Scale uses the same eight ids for its widths and heights, and in Tension Square
// 115 is a radio button.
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

using template_builders::kCheck;
using template_builders::kRadio;
using template_builders::kGroup;
using template_builders::SpinRow;
// Without UDS_AUTOBUDDY the up-down does not choose a buddy for itself. UDS_SETBUDDYINT takes
// effect once an edit has been assigned to it with UDM_SETBUDDY.
constexpr DWORD kSetBuddyIntSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT;

// Scale (4503) and its form for long-stitch and knitting designs (4516),
// without the stitch size and with the quarter-stitch box hidden.
DialogTemplate Scale(bool full)
{
    // The full form is 42 units higher to hold the stitch size frame at the bottom. Everything
    // above that frame has the same place in both forms.
    DialogTemplate dialog = Dialog(full ? 4503 : 4516, "Scale", kModalStyle, 262, full ? 182 : 140);
    Add(dialog, Item(200, WC_STATIC, "Previous Size:", SS_LEFT, 7, 7, 180, 8));
    Add(dialog, Item(-1, WC_BUTTON, "Adjust the number of stitches in the design", kGroup, 7, 20, 180, 84));
    AddField(dialog, "Width, scale by", 111, 112, 14, 33, 70);
    AddField(dialog, "Height, scale by", 113, 114, 14, 50, 70);
    AddField(dialog, "New Width", 115, 116, 14, 67, 70);
    AddField(dialog, "New Height", 117, 118, 14, 84, 70);
    // The frame above ends at 20 + 84 = 104. What follows is placed relative to this value, so the
    // lower part moves as one.
    const int below = 110;
    // The third argument of Add hides the control, which is the case in the short form. The box
    // still exists there, so code can look up 1158 in either dialog.
    Add(dialog, Item(1158, WC_BUTTON, full ? "Use Quarter Stitches when reducing the design" : "Use &Quarter Stitches",
                     kCheck, 7, below, 180, 10),
        !full);
    Add(dialog, Item(1388, WC_BUTTON, "Keep the same aspect ratio", kCheck, 7, below + 14, 180, 10));
    // The frame, the size field 2519 and its unit exist in the full form alone, so code for 4516
    // will not find 2519. The frame runs from 140 to 174 in a dialog 182 high.
    if (full) {
        Add(dialog, Item(-1, WC_BUTTON, "Adjust the size of the stitches", kGroup, 7, below + 30, 192, 34));
        AddField(dialog, "Cross stitch size", 2519, 119, 14, below + 43, 70);
        Add(dialog, Item(-1, WC_STATIC, "stitches per inch", SS_LEFT, 140, below + 45, 56, 8));
    }
    AddButtons(dialog, 205);
    return dialog;
}

DialogTemplate TensionSquare()
{
    DialogTemplate dialog = Dialog(158, "Tension Square", kModalStyle, 230, 90);
    Add(dialog, Item(-1, WC_STATIC, "Enter new stitch counts", SS_LEFT, 7, 7, 160, 8));
    AddField(dialog, "Stitches per inch &Across", 111, 112, 7, 22, 100);
    AddField(dialog, "Stitches per inch &Down", 113, 114, 7, 40, 100);
    // The two choices form one group, started by WS_GROUP on the first, so one of the two sizes is
    // kept and not both.
    Add(dialog, Item(115, WC_BUTTON, "Keep Design Size", kRadio | WS_GROUP, 7, 60, 100, 10));
    Add(dialog, Item(1439, WC_BUTTON, "Keep Stitch Size", kRadio, 7, 74, 100, 10));
    AddButtons(dialog, 173);
    return dialog;
}

// One group of Insert/Delete Rows/Columns: the two choices with their
// counts and spins.
void AddRowsColumnsGroup(DialogTemplate& dialog, const char* title, int first, int x)
{
    // One starting id yields six: the two choices, then a count and its spin for each. From 1938,
    // Insert is 1938 with 1940 and 1941, and Delete is 1939 with 1942 and 1943.
    Add(dialog, Item(-1, WC_BUTTON, title, kGroup, x, 7, 90, 62));
    const SpinRow count{.editX = x + 50, .editWidth = 28, .editStyle = kEdit | ES_NUMBER, .spinStyle = kSetBuddyIntSpin};
    // Each call opens a new radio group here. Without WS_GROUP, choosing for the columns would
    // clear the choice made for the rows. The count placed between Insert and Delete does not
    // split them, since the styles passed for it carry no such flag.
    Add(dialog, Item(first, WC_BUTTON, "Insert", kRadio | WS_GROUP, x + 7, 20, 40, 10));
    count.AddSpinEdit(dialog, 18, first + 2, first + 3);
    Add(dialog, Item(first + 1, WC_BUTTON, "Delete", kRadio, x + 7, 42, 40, 10));
    count.AddSpinEdit(dialog, 40, first + 4, first + 5);
}

// The starting ids are exactly six apart, so the rows use 1932 to 1937 and the columns carry on at
// 1938. A seventh control in the helper would need a wider gap.
DialogTemplate InsertDeleteRowsColumns()
{
    DialogTemplate dialog = Dialog(375, "Insert/Delete Rows/Columns", kModalStyle, 260, 76);
    AddRowsColumnsGroup(dialog, "Rows", 1932, 7);
    AddRowsColumnsGroup(dialog, "Columns", 1938, 102);
    AddButtons(dialog, 203);
    return dialog;
}

DialogTemplate RotateReflect()
{
    DialogTemplate dialog = Dialog(425, "Rotate/Reflect Design", kModalStyle, 200, 96);
    Add(dialog, Item(-1, WC_BUTTON, "Rotate clockwise by:", kGroup, 7, 7, 120, 66));
    // The four ids rise with the quarter turns: 2196 less 2194 is 2, which is 180 degrees. Keep
    // them consecutive and in this order if code computes the angle that way.
    Add(dialog, Item(2194, WC_BUTTON, "Do not rotate", kRadio | WS_GROUP, 14, 20, 100, 10));
    Add(dialog, Item(2195, WC_BUTTON, "90  Degrees", kRadio, 14, 32, 100, 10));
    Add(dialog, Item(2196, WC_BUTTON, "180 Degrees", kRadio, 14, 44, 100, 10));
    Add(dialog, Item(2197, WC_BUTTON, "270 Degrees", kRadio, 14, 56, 100, 10));
    // WS_GROUP ends the rotation choices, so the arrow keys stay within those four. Being a check
    // box, reflection can be combined with any of them.
    Add(dialog, Item(2133, WC_BUTTON, "Reflect Horizontal", kCheck | WS_GROUP, 7, 80, 120, 10));
    AddButtons(dialog, 143);
    return dialog;
}

DialogTemplate AutoShading()
{
    DialogTemplate dialog = Dialog(455, "Auto Shading", kModalStyle, 290, 150);
    // The preview is a button, so the dialog both paints it and is told of clicks on it. The click
    // message carries no position, which code has to get from the mouse.
    Add(dialog, Item(1453, WC_BUTTON, "", BS_OWNERDRAW, 7, 7, 140, 120));
    Add(dialog, Item(2423, WC_STATIC, "Click on the preview to set the light source", SS_LEFT, 7, 132, 160, 8));
    Add(dialog, Item(2419, WC_BUTTON, "Ripple", kRadio | WS_GROUP, 155, 7, 70, 10));
    // Light Source stands second but has the highest of the four ids, 2419 to 2422. The place on
    // screen can therefore not be worked out from the id.
    Add(dialog, Item(2422, WC_BUTTON, "Light Source", kRadio, 155, 21, 70, 10));
    Add(dialog, Item(2420, WC_BUTTON, "Top/Bottom", kRadio, 155, 35, 70, 10));
    Add(dialog, Item(2421, WC_BUTTON, "Left/Right", kRadio, 155, 49, 70, 10));
    Add(dialog, Item(2418, WC_BUTTON, "Reverse Colours", kCheck | WS_GROUP, 155, 67, 75, 10));
    Add(dialog, Item(2429, WC_BUTTON, "Gradual Change", kCheck, 155, 81, 75, 10));
    Add(dialog, Item(1299, WC_BUTTON, "Select Area", kButton, 155, 97, 75, 14));
    Add(dialog, Item(1367, WC_BUTTON, "Select Colours...", kButton, 155, 114, 75, 14));
    AddButtons(dialog, 233);
    return dialog;
}

// One group of Change Stitches: a frame with its choices one below the
// other.
void AddChoiceGroup(DialogTemplate& dialog, const char* title, std::vector<std::pair<int, const char*>> choices, int x,
                    int y)
{
    // The frame grows with the choices: four give a height of 62, three 50 and two 38. Callers
    // stack groups by these heights, so changing the 14 or the 12 means moving the groups in
    // Change Stitches.
    Add(dialog, Item(-1, WC_BUTTON, title, kGroup, x, y, 110, 14 + 12 * (int)choices.size()));
    // The first choice opens the radio group and the rest join it. Each choice brings its own id,
    // because the ids within a group are often not consecutive.
    for (size_t i = 0; i < choices.size(); i++)
        Add(dialog, Item(choices[i].first, WC_BUTTON, choices[i].second, kRadio | (i == 0 ? WS_GROUP : 0), x + 6,
                         y + 11 + 12 * (int)i, 100, 10));
}

DialogTemplate ChangeStitches()
{
    // The first column has three groups of 62 at y 7, 72 and 137, ending at 199. The second has
    // heights of 50, 38, 50 and 50 and ends at 202, which leaves 7 of the dialog's 209. An added
    // choice makes its group 12 higher, so the groups below and the dialog have to follow.
    DialogTemplate dialog = Dialog(4457, "Change Stitches", kModalStyle, 420, 209);
    AddChoiceGroup(dialog, "Quarter Stitches",
                   {{1171, "Leave Alone"}, {1172, "Remove"}, {1173, "Convert to Full Stitch"}, {2797, "Convert to 3/4"}},
                   7, 7);
    AddChoiceGroup(dialog, "Half Stitches",
                   {{1177, "Leave Alone"}, {1178, "Remove"}, {1179, "Convert to Full Stitch"}, {2798, "Flip Direction"}},
                   7, 72);
    AddChoiceGroup(dialog, "Three Quarter Stitches",
                   {{1180, "Leave Alone"}, {1181, "Remove"}, {1182, "Convert to Full Stitch"}, {2799, "Convert to Quarter"}},
                   7, 137);
    // The ids jump from 1192 to 1194, and the third choice is 2800. Code has to test each one and
    // not a range.
    AddChoiceGroup(dialog, "Full Stitch", {{1192, "Leave Alone"}, {1194, "Remove"}, {2800, "Convert to Half Stitch"}}, 123,
                   7);
    AddChoiceGroup(dialog, "French Knots", {{1189, "Leave Alone"}, {1190, "Remove"}}, 123, 60);
    AddChoiceGroup(dialog, "Single Backstitch to:",
                   {{1650, "Single Thickness"}, {1651, "Double Thickness"}, {2304, "Remove"}}, 123, 101);
    AddChoiceGroup(dialog, "Double Backstitch to:",
                   {{1652, "Single Thickness"}, {1653, "Double Thickness"}, {2305, "Remove"}}, 123, 152);
    Add(dialog, Item(-1, WC_STATIC, "Stitches to be removed:", SS_LEFT, 239, 7, 110, 8));
    // Six empty lines, 2810 to 2815, 11 apart from y 19, which code fills with text. The last ends
    // at 82, just above the button at 90, so a seventh would run into it.
    for (int i = 0; i < 6; i++)
        Add(dialog, Item(2810 + i, WC_STATIC, "", SS_LEFT, 239, 19 + 11 * i, 110, 8));
    Add(dialog, Item(2758, WC_BUTTON, "Select More Stitches...", kButton, 239, 90, 110, 14));
    AddButtons(dialog, 363);
    return dialog;
}

DialogTemplate MoreStitches()
{
    DialogTemplate dialog = Dialog(513, "More Stitches", kModalStyle, 230, 120);
    // The dialog draws the entries, while the list keeps their strings. No multiple selection
    // style is set, so the list itself tracks one selected entry.
    Add(dialog, Item(1349, WC_LISTBOX, "", LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER |
                                                WS_TABSTOP,
                     7, 7, 160, 106));
    AddButtons(dialog, 173);
    return dialog;
}

// Two independent pairs of choices, each opened by WS_GROUP on its first button. Id 1299 is one of
// these radio buttons, while in Auto Shading it is a push button.
DialogTemplate AllColours()
{
    DialogTemplate dialog = Dialog(450, "All Colours", kModalStyle, 200, 96);
    Add(dialog, Item(-1, WC_STATIC, "Select area to work on:", SS_LEFT, 7, 7, 120, 8));
    Add(dialog, Item(2350, WC_BUTTON, "Entire Design", kRadio | WS_GROUP, 14, 19, 110, 10));
    Add(dialog, Item(1299, WC_BUTTON, "Select Area", kRadio, 14, 31, 110, 10));
    Add(dialog, Item(-1, WC_STATIC, "Colour to draw outline:", SS_LEFT, 7, 49, 120, 8));
    Add(dialog, Item(2352, WC_BUTTON, "Current Colour", kRadio | WS_GROUP, 14, 61, 110, 10));
    Add(dialog, Item(2351, WC_BUTTON, "Cross Stitch Colour", kRadio, 14, 73, 110, 10));
    AddButtons(dialog, 143);
    return dialog;
}

// Reduce Backstitch Memory (255) and Process Lace Stitch (294): the same
// controls with the line stitch named for the design.
DialogTemplate ProcessLineStitches(int id, const char* caption, const char* word)
{
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 230, 100);
    const std::string w = word;
    // The word completes four texts, giving for example "Remove Duplicate Backstitch" or "Lace
    // Stitch Removed". The joined string lives only to the end of its statement, so the pointer
    // must not be kept beyond it.
    Add(dialog, Item(1654, WC_BUTTON, ("Remove Duplicate " + w).c_str(), BS_AUTOCHECKBOX | WS_TABSTOP, 7, 7, 160, 10));
    Add(dialog, Item(1655, WC_BUTTON, ("Merge Consecutive " + w).c_str(), BS_AUTOCHECKBOX | WS_TABSTOP, 7, 21, 160, 10));
    Add(dialog, Item(1540, WC_STATIC, ("Total " + w).c_str(), SS_LEFT, 7, 40, 160, 8));
    Add(dialog, Item(1539, WC_STATIC, (w + " Removed").c_str(), SS_LEFT, 7, 52, 160, 8));
    Add(dialog, Item(1538, PROGRESS_CLASS, "", WS_BORDER, 7, 66, 160, 12));
    AddButtons(dialog, 173, true, "Process");
    return dialog;
}

// Crop Design (2200) and Extend Design (2210) of the ring lace outlines.
DialogTemplate RingDialog(int id, const char* caption, const char* prompt, int first)
{
    // Four ids follow from the first one, two for the outer radius and then two for the inner.
    // Crop Design gets 2041 to 2044 and Extend Design 2032 to 2035, so code for one dialog cannot
    // use the other's ids.
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 230, 70);
    Add(dialog, Item(-1, WC_STATIC, prompt, SS_LEFT, 7, 7, 160, 18));
    AddField(dialog, "&On outer radius", first, first + 1, 7, 30, 60);
    AddField(dialog, "On &inner radius", first + 2, first + 3, 7, 48, 60);
    AddButtons(dialog, 173);
    return dialog;
}

} // namespace

// Each call builds one template and registers it before the next is built. Functions that serve
// two dialogs are called twice and must get a different dialog id each time.
void RegisterDesignEditDialogTemplates()
{
    RegisterDialogTemplate(Extend());
    RegisterDialogTemplate(RingDialog(2200, "Crop Design", "Enter the number of grid points to crop the design by", 2041));
    RegisterDialogTemplate(
        RingDialog(2210, "Extend Design", "Enter the number of grid points to extend the design by", 2032));
    RegisterDialogTemplate(Scale(true));
    RegisterDialogTemplate(Scale(false));
    RegisterDialogTemplate(TensionSquare());
    RegisterDialogTemplate(InsertDeleteRowsColumns());
    RegisterDialogTemplate(RotateReflect());
    RegisterDialogTemplate(AutoShading());
    RegisterDialogTemplate(ChangeStitches());
    RegisterDialogTemplate(MoreStitches());
    RegisterDialogTemplate(AllColours());
    RegisterDialogTemplate(ProcessLineStitches(255, "Reduce Backstitch Memory", "Backstitch"));
    RegisterDialogTemplate(ProcessLineStitches(294, "Process Lace Stitch", "Lace Stitch"));
}
