/*
 * Builds one tall modal dialog from the top down and registers it once it is complete. A Rows
 * object holds a reference to the template and a running y: its other methods place controls at
 * that y, and Next alone moves down, so controls added between two Next calls share a row.
 * Controls that fit no row pattern are pushed straight into the template at rows.y. The height
 * starts as 0 and is set from the last y.
 */
#include "resources/options_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Item;
using template_builders::kEdit;
using template_builders::SpinRow;
using template_builders::kCheck;
using template_builders::kDropList;
// Fields are 12 high, so a pitch of 15 leaves 3 between rows.
constexpr int kRow = 15;

// One row: a label, then an edit with its spin or a drop list.
struct Rows {
    // A reference, so the template must outlive the Rows, and direct pushes mix with its methods
    // in call order.
    DialogTemplate& dialog;
    int y = 7;

    // The text is 8 high beside a field of 12, so y + 2 centres it: 2 above, 2 below.
    void Label(int id, const char* text, int width = 150)
    {
        dialog.controls.push_back(Item(id, WC_STATIC, text, SS_LEFT, 7, y + 2, width, 8));
    }
    void Edit(int label, const char* text, int edit, int spin, int width = 40)
    {
        SpinRow{.labelWidth = 150, .editX = 160, .editWidth = width, .height = 12}.AddRow(dialog, y, text, edit, spin,
                                                                                         label);
    }
    // The 60 is the combo box's height with its list dropped down, so it may exceed the row pitch.
    void List(int label, const char* text, int list)
    {
        Label(label, text);
        dialog.controls.push_back(Item(list, WC_COMBOBOX, "", kDropList, 160, y, 90, 60));
    }
    // Leaves y alone; checks with different x and a narrower width can stand side by side.
    void Check(int id, const char* text, int x = 7, int width = 240)
    {
        dialog.controls.push_back(Item(id, WC_BUTTON, text, kCheck, x, y, width, 10));
    }
    void Next() { y += kRow; }
};

} // namespace

void RegisterOptionsDialogTemplates()
{
    DialogTemplate options = template_builders::Dialog(141, "Options", template_builders::kModalStyle, 310, 0);
    Rows rows{options};
    rows.List(-1, "Units of Measurement", 1097);
    rows.Next();
    rows.List(-1, "Stitch Size", 1098);
    rows.Next();
    rows.Check(1281, "Show Area to Place");
    rows.Next();
    rows.Edit(2126, "Grid Square &Spacing", 117, 1198);
    rows.Next();
    // The thickness in pixels and, for blackwork, in percent share a row.
    rows.Edit(1671, "", 126, 1062);
    // The edit before it ends at 160 + 40 = 200; starting at 215 leaves room for that one's spin.
    SpinRow{.editX = 215, .height = 12}.AddSpinEdit(options, rows.y, 131, 1067);
    rows.Next();
    rows.Edit(1667, "", 127, 1064);
    rows.Next();
    rows.List(2599, "", 129);
    rows.Next();
    rows.Edit(1672, "Backstitch Symbol Repeat Length", 128, 1065, 60);
    rows.Next();
    rows.Edit(1668, "Maximum Backstitch Length", 130, 1066);
    rows.Next();
    rows.Check(100, "&Undo on");
    rows.Next();
    rows.Edit(2762, "U&ndo Memory (KB)", 116, 1063);
    rows.Next();
    rows.Check(1874, "Remind to Save Design Every", 7, 150);
    // The check is narrowed to 150 so that it ends at 157, just before this edit.
    SpinRow{.editX = 160, .height = 12}.AddSpinEdit(options, rows.y, 1875, 1876);
    options.controls.push_back(Item(-1, WC_STATIC, "minutes", SS_LEFT, 215, rows.y + 2, 40, 8));
    rows.Next();
    rows.Check(1280, "Auto Backup");
    rows.Next();
    rows.Label(-1, "&Working Folder", 70);
    options.controls.push_back(Item(118, WC_EDIT, "", kEdit, 80, rows.y, 170, 12));
    options.controls.push_back(Item(2806, WC_BUTTON, "Browse...", BS_PUSHBUTTON | WS_TABSTOP, 255, rows.y - 1, 48, 14));
    rows.Next();
    rows.Check(1555, "Use Print Wizard", 7, 90);
    rows.Check(2445, "Alternate Printing", 100, 90);
    rows.Check(2444, "High Quality Thread Display", 193, 112);
    rows.Next();
    rows.Check(1554, "Use Convert Wizard");
    rows.Next();
    rows.Check(2313, "Enable Smooth Scrolling");
    rows.Next();
    rows.List(2054, "Scanning Method", 2010);
    rows.Next();
    rows.Check(2587, "Show True Thread Width");
    rows.Next();
    rows.Check(2588, "Automatically Split Backstitch");
    rows.Next();
    rows.Check(2823, "Disable Background Jump Stitch Processing");
    rows.Next();
    options.controls.push_back(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 143, rows.y + 4, 50, 14));
    options.controls.push_back(Item(2, WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 198, rows.y + 4, 50, 14));
    options.controls.push_back(Item(9, WC_BUTTON, "Help", BS_PUSHBUTTON | WS_TABSTOP, 253, rows.y + 4, 50, 14));
    // The 21 steps of 15 bring y from 7 to 322; the buttons end at 322 + 4 + 14 = 340, and a
    // height of 347 leaves a margin of 7.
    options.cy = rows.y + 25;
    RegisterDialogTemplate(options);
}
