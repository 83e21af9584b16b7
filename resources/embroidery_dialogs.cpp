/*
 * Builds the machine embroidery dialogs in memory and registers them under their numbers. A
 * builder makes the empty dialog, appends its controls at fixed positions in dialog units and
 * returns the finished template, which the function at the end passes on to
 * RegisterDialogTemplate. No state is kept between builders. Control ids need to be distinct only
 * inside one dialog: the two forms made by MachineFormat share theirs on purpose, so code that
 * reads a field can serve both.
 */
#include "resources/embroidery_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Add;
using template_builders::AddButtons;
using template_builders::Dialog;
using template_builders::Item;
using template_builders::kButton;
using template_builders::kCheck;
using template_builders::kDropList;
using template_builders::kEdit;
using template_builders::kGroup;
using template_builders::kModalStyle;
using template_builders::SpinRow;

// The machine output form; the settings form (4504) hides the splitting
// group and "Save Cross Stitch Design Also".
DialogTemplate MachineFormat(int id, const char* caption)
{
    // The id alone picks the form: 428 gives the full one, and another id gives the settings form,
    // whatever the caption says.
    const bool save = id == 428;
    // The settings form ends at 128, just under the three strands lists. The splitting group
    // starts at 130, so its controls lie below that form's edge as well as being hidden.
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 300, save ? 236 : 128);
    // Each spin steps the number in the box beside it.
    constexpr DWORD kBoxSpin = template_builders::kSpin | UDS_AUTOBUDDY | UDS_SETBUDDYINT;
    // A SpinRow holds the columns shared by several rows; AddRow supplies the height, the label
    // and the ids of the box and its spin.
    SpinRow row;
    row.labelWidth = 110;
    row.editX = 120;
    row.editWidth = 36;
    row.spinStyle = kBoxSpin;
    row.AddRow(dialog, 9, "Cross Size", 2137, 2138);
    Add(dialog, Item(2665, WC_STATIC, "stitches per inch", SS_LEFT, 170, 11, 60, 8));
    row.AddRow(dialog, 27, "Maximum Backstitch Length", 2139, 2140);
    Add(dialog, Item(2666, WC_STATIC, "stitches per inch", SS_LEFT, 170, 29, 60, 8));
    // The three lists offer the same entries in the same order, so index 0, 1 or 2 means 2, 4 or 6
    // strands in each. Changing the order here changes what a selected index means.
    const std::vector<std::string> strands = {"2", "4", "6"};
    Add(dialog, Item(-1, WC_STATIC, "Strands for Cross Stitch", SS_LEFT, 7, 49, 110, 8));
    Add(dialog, Item(2474, WC_COMBOBOX, "", kDropList, 120, 47, 36, 60, strands));
    // Just the wording differs between the forms, Thin and Thick against Single and Double; the
    // lists keep the ids 2475 and 2476 in both.
    Add(dialog, Item(-1, WC_STATIC, save ? "Strands for Thin Backstitch" : "Strands for Single Backstitch", SS_LEFT, 7,
                     67, 110, 8));
    Add(dialog, Item(2475, WC_COMBOBOX, "", kDropList, 120, 65, 36, 60, strands));
    Add(dialog, Item(-1, WC_STATIC, save ? "Strands for Thick Backstitch" : "Strands for Double Backstitch", SS_LEFT, 7,
                     85, 110, 8));
    Add(dialog, Item(2476, WC_COMBOBOX, "", kDropList, 120, 83, 36, 60, strands));
    // The last argument hides a control instead of leaving it out. The settings form therefore
    // still contains it, and code that looks it up by id finds it in both forms.
    Add(dialog, Item(2520, WC_BUTTON, "Save Cross Stitch Design Also", kCheck, 7, 104, 180, 10), !save);
    Add(dialog, Item(-1, WC_STATIC, "This enables printouts to be made of the design at future dates", SS_LEFT, 19,
                     116, 220, 8),
        !save);
    Add(dialog, Item(-1, WC_BUTTON, "Automatic Splitting", kGroup, 7, 130, 230, 98), !save);
    // A second row layout, narrower and moved right, so that Across and Down sit inside the group
    // box, which runs from 7 to 237.
    SpinRow split;
    split.labelX = 14;
    split.labelWidth = 40;
    split.editX = 56;
    split.editWidth = 30;
    split.spinStyle = kBoxSpin;
    split.AddRow(dialog, 144, "Across", 2084, 2544, -1, !save);
    split.AddRow(dialog, 162, "Down", 2085, 2545, -1, !save);
    Add(dialog, Item(2546, WC_BUTTON, save ? "Stitch Split Running Line" : "Stitch Split Crosses", kCheck, 110, 146,
                     120, 10),
        !save);
    // Two lines left blank in the template. They carry their own ids so that text can be put into
    // them while the dialog is open.
    Add(dialog, Item(2547, WC_STATIC, "", SS_LEFT, 14, 184, 216, 8), !save);
    Add(dialog, Item(2548, WC_STATIC, "", SS_LEFT, 14, 198, 216, 8), !save);
    // The number is the left edge of the button column. 243 in a dialog 300 wide leaves 57 units,
    // the same strip that 173 leaves in the dialogs 230 wide below.
    AddButtons(dialog, 243);
    return dialog;
}

DialogTemplate ReduceJumps()
{
    DialogTemplate dialog = Dialog(478, "Reduce Jumps", kModalStyle, 230, 62);
    Add(dialog, Item(2540, WC_BUTTON, "Remove Lone Stitches", kCheck, 7, 9, 150, 10));
    Add(dialog, Item(2541, WC_BUTTON, "Connect Colour Sections", kCheck, 7, 25, 150, 10));
    AddButtons(dialog, 173);
    return dialog;
}

DialogTemplate SatinStitchSettings()
{
    DialogTemplate dialog = Dialog(4500, "Satin Stitch Settings", kModalStyle, 230, 62);
    SpinRow row;
    row.labelWidth = 110;
    row.editX = 120;
    row.editWidth = 36;
    row.AddRow(dialog, 9, "Spacing along the line (mm)", 2500, 2501);
    row.AddRow(dialog, 27, "Width of line (mm)", 2502, 2503);
    AddButtons(dialog, 173);
    return dialog;
}

// Machine Print: the parts of the worksheet on the left with the design's
// texts under them, what the information block and pictures show on the
// right, the buttons in a column.
DialogTemplate MachinePrint()
{
    DialogTemplate dialog = Dialog(473, "Machine Print", kModalStyle, 372, 236);
    Add(dialog, Item(-1, WC_BUTTON, "Print", kGroup, 7, 4, 160, 82));
    Add(dialog, Item(2497, WC_BUTTON, "Print Design", kCheck, 14, 16, 140, 10));
    Add(dialog, Item(2496, WC_BUTTON, "Print Colour Changes", kCheck, 14, 30, 140, 10));
    Add(dialog, Item(2535, WC_BUTTON, "Print Information", kCheck, 14, 44, 140, 10));
    Add(dialog, Item(2498, WC_BUTTON, "Changes on Separate Page", kCheck, 14, 58, 140, 10));
    Add(dialog, Item(2536, WC_BUTTON, "Information on Separate Page", kCheck, 14, 72, 140, 10));
    Add(dialog, Item(-1, WC_STATIC, "Title", SS_LEFT, 7, 94, 50, 8));
    Add(dialog, Item(1477, WC_EDIT, "", kEdit, 7, 104, 160, 13));
    Add(dialog, Item(-1, WC_STATIC, "Copyright", SS_LEFT, 7, 122, 50, 8));
    Add(dialog, Item(1745, WC_EDIT, "", kEdit, 7, 132, 160, 13));
    Add(dialog, Item(-1, WC_STATIC, "Notes", SS_LEFT, 7, 150, 50, 8));
    // ES_WANTRETURN lets Enter start a new line in the notes; without it Enter would press the
    // dialog's default button.
    Add(dialog, Item(1744, WC_EDIT, "", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_BORDER | WS_VSCROLL |
                                            WS_TABSTOP, 7, 160, 160, 68));
    Add(dialog, Item(-1, WC_BUTTON, "Show", kGroup, 174, 4, 132, 226));
    const struct {
        int id;
        const char* text;
    } checks[] = {{2523, "Show Number of Colours"}, {2524, "Show Number of Colour Changes"},
                  {2525, "Show Number of Jumps"},   {2527, "Show Total Stitch Count"},
                  {2553, "Show Design Size"}};
    // y runs down the right-hand group and is carried on through both loops. The five boxes land
    // at 16, 29, 42, 55 and 68 and leave y at 81, so one more entry in the table pushes everything
    // after it down by 13.
    int y = 16;
    for (const auto& check : checks) {
        Add(dialog, Item(check.id, WC_BUTTON, check.text, kCheck, 181, y, 120, 10));
        y += 13;
    }
    // The unit for the design size, indented 12 units under the last box of the first table. Show
    // Design Size must stay last there, or the list would appear to belong to another box.
    Add(dialog, Item(2522, WC_COMBOBOX, "", kDropList, 193, y - 1, 60, 40, {"Inches", "mm"}));
    y += 17;
    const struct {
        int id;
        const char* text;
    } more[] = {{2526, "Show List of Colours"}, {2529, "Show Date"},
                {2530, "Show Machine Filename"}, {2531, "Show Thread Usage"},
                {2528, "Show Stitch Count per Layer"}, {2532, "Show Jumps"}};
    // With y at 98 the six boxes reach 163 and leave y at 176, where the stitch style row goes.
    for (const auto& check : more) {
        Add(dialog, Item(check.id, WC_BUTTON, check.text, kCheck, 181, y, 120, 10));
        y += 13;
    }
    Add(dialog, Item(-1, WC_STATIC, "Stitch Style:", SS_LEFT, 181, y + 2, 50, 8));
    Add(dialog, Item(2533, WC_COMBOBOX, "", kDropList, 233, y, 60, 40, {"Crosses", "Blocks"}));
    y += 18;
    // These two land at 194 and 207, so the lower one ends at 217. The group box ends at 230,
    // which leaves room for one more row of 13 units at most.
    Add(dialog, Item(2537, WC_BUTTON, "Show Grid", kCheck, 181, y, 120, 10));
    Add(dialog, Item(2554, WC_BUTTON, "Show True Colours", kCheck, 181, y + 13, 120, 10));
    AddButtons(dialog, 314);
    // Continues the button column at the same left edge of 314, in steps of 17: 14 for a button
    // and 3 for the gap.
    Add(dialog, Item(1293, WC_BUTTON, "Font...", kButton, 314, 65, 50, 14));
    Add(dialog, Item(1290, WC_BUTTON, "Margins...", kButton, 314, 82, 50, 14));
    Add(dialog, Item(1332, WC_BUTTON, "Preview...", kButton, 314, 99, 50, 14));
    return dialog;
}

} // namespace

void RegisterEmbroideryDialogTemplates()
{
    RegisterDialogTemplate(MachineFormat(428, "Save As Machine Format"));
    RegisterDialogTemplate(MachineFormat(4504, "Settings"));
    RegisterDialogTemplate(ReduceJumps());
    RegisterDialogTemplate(SatinStitchSettings());
    RegisterDialogTemplate(MachinePrint());
}
