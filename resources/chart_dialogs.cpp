/*
 * Builds the templates of the colour chart dialogs in memory and hands them over by id. A builder
 * starts from an empty dialog with its size in dialog units, adds controls, often by looping over
 * a small table of ids, and returns the result by value. Two row helpers hold the shared heights
 * and styles, and the registering function at the end calls the builders and passes on what they
 * return. No state is kept here. Control ids must stay stable because dialog code finds controls
 * by them, and the order of controls matters because Windows takes tab order and radio groups from
 * it.
 */
#include "resources/chart_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/message_box.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;
using template_builders::AddOkCancelHelp;

using template_builders::kButton;
using template_builders::kEdit;
using template_builders::kLabel;
using template_builders::SpinRow;
// UDS_AUTOBUDDY makes the up-down adopt the control just before it, so an edit has to come
// directly before its spin in the template. UDS_SETBUDDYINT then lets the spin write its position
// into that edit without help from the dialog's code.
constexpr DWORD kBuddyIntSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_AUTOBUDDY;
// LBS_SORT is left out, so entries stay in the order in which they are added. Lists with Move Up
// and Move Down depend on that; a list that should be alphabetical adds the flag itself.
constexpr DWORD kList = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// Neither UDS_AUTOBUDDY nor UDS_SETBUDDYINT is set, so the style alone ties the spin to no edit
// and writes no number. Dialog code has to react to the arrows and update the text.
constexpr DWORD kArrowSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS;

// The chart dialogs' spin rows: 12 units high, their labels 9.
SpinRow ChartSpinRow(int labelX, int labelWidth, int editX, int editWidth, DWORD spinStyle, DWORD editStyle = kEdit)
{
    // This only describes a row; nothing reaches a dialog until AddRow, AddEditRow or AddLabel is
    // called on the result. One description can therefore serve several rows with different
    // heights on the page and different ids. The designated initializers have to stay in the order
    // in which SpinRow declares its members.
    return {.labelX = labelX,
            .labelWidth = labelWidth,
            .editX = editX,
            .editWidth = editWidth,
            .height = 12,
            .labelHeight = 9,
            .labelStyle = kLabel,
            .editStyle = editStyle,
            .spinStyle = spinStyle};
}

// Their rows of a label and an edit box or another field.
SpinRow ChartFieldRow(int labelX, int labelWidth, int editX, int editWidth, DWORD editStyle = kEdit)
{
    // The spin style only fills the parameter: the callers use AddEditRow or AddLabel on the
    // result and pass no spin id.
    return ChartSpinRow(labelX, labelWidth, editX, editWidth, kArrowSpin, editStyle);
}

// The chart colour grid: maker tabs around chart tabs, the information
// lines, the chart-number entry and the scroll bar below; buttons and the
// colour edits on the right.
DialogTemplate EditThreadCharts()
{
    // OK has the id 1310 here instead of IDOK, so the dialog's code has to handle that command
    // itself, while Cancel keeps the standard id.
    DialogTemplate dialog = Dialog(162, "Edit Thread Charts", kModalStyle, 470, 300);
    auto& c = dialog.controls;
    // The two tab controls and what appears inside them are all siblings in the template. The
    // outer tab spans y 4 to 296 and the inner one 20 to 248, which leaves the strip from 250 on
    // for the information lines and the chart-number entry.
    c.push_back(Item(2783, WC_TABCONTROL, "", WS_TABSTOP, 4, 4, 390, 292));
    c.push_back(Item(1025, WC_TABCONTROL, "", WS_TABSTOP | TCS_MULTILINE, 8, 20, 382, 228));
    c.push_back(Item(1301, WC_STATIC, "", kLabel, 8, 250, 382, 9));
    c.push_back(Item(1300, WC_STATIC, "", kLabel, 8, 261, 382, 9));
    c.push_back(Item(1048, WC_EDIT, "", kEdit, 8, 276, 100, 12));
    c.push_back(Item(2289, WC_STATIC, "", kLabel, 112, 278, 110, 9));
    c.push_back(Item(1071, WC_SCROLLBAR, "", SBS_HORZ, 226, 277, 164, 10));
    // The outer tab ends at x 394, so the column starts 6 units further on, and its 64 unit
    // buttons end at 464 in a dialog 470 wide.
    const int x = 400;
    c.push_back(Item(1310, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, x, 4, 64, 14));
    c.push_back(Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, x, 20, 64, 14));
    c.push_back(Item(9, WC_BUTTON, "Help", kButton, x, 36, 64, 14));
    c.push_back(Item(1069, WC_BUTTON, "Save", kButton, x, 52, 64, 14));
    c.push_back(Item(1070, WC_BUTTON, "Save All", kButton, x, 68, 64, 14));
    c.push_back(Item(1313, WC_BUTTON, "Setup Charts...", kButton, x, 84, 64, 14));
    c.push_back(Item(2165, WC_BUTTON, "Sort Chart...", kButton, x, 100, 64, 14));
    c.push_back(Item(2729, WC_BUTTON, "Print Chart...", kButton, x, 116, 64, 14));
    c.push_back(Item(1820, WC_BUTTON, "Symbols...", kButton, x, 132, 64, 14));
    c.push_back(Item(1078, WC_BUTTON, "Add Colours", kButton, x, 148, 64, 14));
    // The ids are written out because they do not form clean runs. Sat uses 1011 and 1018; the
    // place in the spin run that it skips, 1048, already belongs to the chart-number entry above.
    const struct {
        int label;
        const char* text;
        int edit;
        int spin;
    } rows[] = {{1058, "Red", 1038, 1044},   {1059, "Green", 1039, 1045}, {1060, "Blue", 1040, 1046},
                {1061, "Col", 1041, 1047},   {1062, "Sat", 1011, 1018},   {1063, "Int", 1043, 1049}};
    // The last button ends at 162. Six rows 16 apart from 168 put Int at 248, ending at 260, well
    // inside the height of 300.
    int y = 168;
    for (const auto& row : rows) {
        // ES_NUMBER refuses typed characters other than digits, the minus sign included. The last
        // argument gives the label an id, so that dialog code can reach it as well.
        ChartSpinRow(x, 24, x + 25, 29, kArrowSpin, kEdit | ES_NUMBER)
            .AddRow(dialog, y, row.text, row.edit, row.spin, row.label);
        y += 16;
    }
    return dialog;
}

// Stacks five rows 17 units apart, at y 7, 24, 41, 58 and 75. The description edit is 2793 here
// but 1075 in Fabric Information, so code shared between the two dialogs cannot assume one id.
DialogTemplate ThreadColourNames()
{
    DialogTemplate dialog = Dialog(164, "Colour Names", kModalStyle, 236, 100);
    const struct {
        const char* label;
        int id;
    } rows[] = {{"&Chart", 1073}, {"&Number", 1074}, {"&Description", 2793}, {"French", 2796}, {"Dutch", 2798}};
    int y = 7;
    for (const auto& row : rows) {
        ChartFieldRow(7, 50, 60, 110).AddEditRow(dialog, y, row.label, row.id);
        y += 17;
    }
    // Starting at 179 leaves 57 units of the width of 236, room for a 50 unit button and a margin
    // of 7. Most dialogs here keep the same distance, so a change of width has to move this number
    // too.
    AddOkCancelHelp(dialog, 179);
    return dialog;
}

DialogTemplate EnterNewTitle()
{
    DialogTemplate dialog = Dialog(328, "Enter New Title", kModalStyle, 236, 62);
    ChartFieldRow(7, 30, 40, 130).AddEditRow(dialog, 7, "Title", 1477);
    AddOkCancelHelp(dialog, 179);
    return dialog;
}

// The loop leaves y at 75 after four rows, and the count row with its unit choices is placed
// relative to that. Adding a row to the table moves them down by 17, and the dialog's height of
// 118 then has to grow as well.
DialogTemplate FabricInformation()
{
    DialogTemplate dialog = Dialog(329, "Fabric Information", kModalStyle, 250, 118);
    auto& c = dialog.controls;
    const struct {
        const char* label;
        int id;
    } rows[] = {{"&Chart", 1073}, {"&Number", 1074}, {"&Description", 1075}, {"Fabric Type", 1254}};
    int y = 7;
    for (const auto& row : rows) {
        ChartFieldRow(7, 50, 60, 120).AddEditRow(dialog, y, row.label, row.id);
        y += 17;
    }
    ChartSpinRow(7, 50, 60, 34, kBuddyIntSpin).AddRow(dialog, y, "Count", 1430, 1431);
    c.push_back(Item(-1, WC_STATIC, "Per", kLabel, 108, y + 2, 16, 9));
    // WS_GROUP opens a radio group here and the next button carries on without it, so Inch and 10
    // cm exclude each other. They must stay next to each other in this order.
    c.push_back(Item(1665, WC_BUTTON, "Inch", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 126, y + 1, 32, 10));
    c.push_back(Item(1666, WC_BUTTON, "10 cm", BS_AUTORADIOBUTTON, 160, y + 1, 34, 10));
    AddOkCancelHelp(dialog, 193);
    return dialog;
}

DialogTemplate ColourName()
{
    DialogTemplate dialog = Dialog(140, "Colour Names", kModalStyle, 236, 62);
    ChartFieldRow(7, 48, 58, 112).AddEditRow(dialog, 7, "Colour Name", 103);
    AddOkCancelHelp(dialog, 179);
    return dialog;
}

// The row supplies the label alone and the combo box is added by hand, so its x of 58 and width of
// 76 repeat the row's arguments and have to change with them. Its height of 60 includes the
// dropped list.
DialogTemplate SortChart()
{
    DialogTemplate dialog = Dialog(434, "Sort Chart", kModalStyle, 200, 62);
    ChartFieldRow(7, 48, 58, 76).AddLabel(dialog, 7, "Chart Order:");
    dialog.controls.push_back(Item(1637, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 58, 7, 76, 60));
    AddOkCancelHelp(dialog, 143);
    return dialog;
}

DialogTemplate SetupChartPreference()
{
    DialogTemplate dialog = Dialog(430, "Setup Chart Preference", kModalStyle, 300, 150);
    auto& c = dialog.controls;
    c.push_back(Item(-1, WC_STATIC,
                     "Please select your prefered thread manufacturer - this will cause those charts to be listed "
                     "first when selecting colours",
                     kLabel, 7, 7, 230, 28));
    // A static cannot take the focus, so its Alt key goes on to the next control in template
    // order. Each label must therefore come directly before its list.
    c.push_back(Item(-1, WC_STATIC, "&Thread Manufacturers:", kLabel, 7, 38, 110, 9));
    c.push_back(Item(2161, WC_LISTBOX, "", kList, 7, 49, 110, 94));
    c.push_back(Item(-1, WC_STATIC, "Default &Palette", kLabel, 125, 38, 110, 9));
    // This list sorts itself, so an entry's index need not match the order in which the entries
    // were added. The manufacturer list beside it keeps that order.
    c.push_back(Item(2162, WC_LISTBOX, "", kList | LBS_SORT, 125, 49, 110, 94));
    AddOkCancelHelp(dialog, 243);
    return dialog;
}

// The move buttons continue the right-hand column at y 62 and 79. Moving entries has a lasting
// effect in the list because kList does not sort.
DialogTemplate SortOrder()
{
    DialogTemplate dialog = Dialog(454, "Sort Order", kModalStyle, 236, 120);
    auto& c = dialog.controls;
    c.push_back(Item(-1, WC_STATIC, "&Colour Charts:", kLabel, 7, 7, 100, 9));
    c.push_back(Item(2355, WC_LISTBOX, "", kList, 7, 18, 160, 95));
    AddOkCancelHelp(dialog, 179);
    c.push_back(Item(2356, WC_BUTTON, "Move Up", kButton, 179, 62, 50, 14));
    c.push_back(Item(2357, WC_BUTTON, "Move Down", kButton, 179, 79, 50, 14));
    return dialog;
}

// LBS_OWNERDRAWFIXED leaves the drawing of entries to the dialog, while LBS_HASSTRINGS keeps their
// text in the list so that it can still be read back. With LBS_EXTENDEDSEL several entries can be
// selected, so code has to ask for the set of selected items and not for one current index.
DialogTemplate SelectColourCharts()
{
    DialogTemplate dialog = Dialog(361, "Select Colour Charts", kModalStyle, 236, 140);
    dialog.controls.push_back(
        Item(1025, WC_LISTBOX, "", kList | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL, 7, 7, 160, 126));
    AddOkCancelHelp(dialog, 179);
    return dialog;
}

// Two lists side by side with the move buttons between them.
DialogTemplate ShowHideCharts()
{
    DialogTemplate dialog = Dialog(190, "Show/Hide Charts", kModalStyle, 300, 140);
    auto& c = dialog.controls;
    c.push_back(Item(-1, WC_STATIC, "Shown Charts:", kLabel, 7, 7, 100, 9));
    c.push_back(Item(1273, WC_LISTBOX, "", kList | LBS_EXTENDEDSEL, 7, 18, 100, 115));
    // The buttons span x 113 to 133, 6 units from the list on either side, and stand at y 30, 50,
    // 70 and 90. They are added between the two lists, so Tab moves from left to right.
    const struct {
        int id;
        const char* text;
    } moves[] = {{1274, ">"}, {1275, ">>"}, {1276, "<<"}, {1277, "<"}};
    int y = 30;
    for (const auto& move : moves) {
        c.push_back(Item(move.id, WC_BUTTON, move.text, kButton, 113, y, 20, 14));
        y += 20;
    }
    c.push_back(Item(-1, WC_STATIC, "Hidden Charts", kLabel, 139, 7, 100, 9));
    c.push_back(Item(1278, WC_LISTBOX, "", kList | LBS_EXTENDEDSEL, 139, 18, 100, 115));
    AddOkCancelHelp(dialog, 245);
    return dialog;
}

// Id 1073 is a combo box here but an edit box in Colour Names and Fabric Information. Ids need to
// be unique within one dialog only, so code must know which dialog it is looking at.
DialogTemplate ColourConversions()
{
    DialogTemplate dialog = Dialog(189, "Colour Conversions", kModalStyle, 220, 62);
    auto& c = dialog.controls;
    c.push_back(Item(-1, WC_STATIC, "Generate thread numbers for the chart:", kLabel, 7, 7, 150, 9));
    c.push_back(Item(1073, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 20, 150, 100));
    AddOkCancelHelp(dialog, 163);
    return dialog;
}

DialogTemplate SetupThreadCharts()
{
    DialogTemplate dialog = Dialog(160, "Setup Thread Charts", kModalStyle, 250, 150);
    auto& c = dialog.controls;
    c.push_back(Item(1020, WC_LISTBOX, "", kList, 7, 7, 170, 136));
    AddOkCancelHelp(dialog, 193);
    const struct {
        int id;
        const char* text;
    } buttons[] = {{1021, "Create New..."}, {1024, "Settings..."}, {1014, "Delete"}, {1051, "Move Up"},
                   {1052, "Move Down"}};
    // Five buttons 17 apart from 62 put Move Down at 130, ending at 144 in a dialog 150 high; a
    // sixth would not fit.
    int y = 62;
    for (const auto& button : buttons) {
        c.push_back(Item(button.id, WC_BUTTON, button.text, kButton, 193, y, 50, 14));
        y += 17;
    }
    return dialog;
}

DialogTemplate EditColourChart()
{
    DialogTemplate dialog = Dialog(161, "Thread Chart Settings", kModalStyle, 270, 84);
    auto& c = dialog.controls;
    ChartFieldRow(7, 40, 50, 140).AddEditRow(dialog, 7, "Name", 1022);
    ChartFieldRow(7, 40, 50, 100).AddEditRow(dialog, 24, "File Name", 1007);
    // The file name field is 40 units shorter than the name field, and this button fills the gap
    // up to the same right edge at 190. It sits one unit higher than the field because it is 14
    // high and not 12, which puts both centres at y 30.
    c.push_back(Item(1012, WC_BUTTON, "Browse...", kButton, 154, 23, 36, 14));
    const SpinRow level = ChartSpinRow(7, 40, 50, 40, kArrowSpin);
    level.AddRow(dialog, 41, "Brightness", 1010, 1017);
    level.AddRow(dialog, 58, "Saturation", 1011, 1018);
    AddOkCancelHelp(dialog, 213);
    return dialog;
}

DialogTemplate SelectUserThreadChart()
{
    DialogTemplate dialog = Dialog(4499, "Select User Thread Chart", kModalStyle, 236, 120);
    dialog.controls.push_back(Item(1020, WC_LISTBOX, "", kList, 7, 7, 160, 106));
    AddOkCancelHelp(dialog, 179);
    return dialog;
}

DialogTemplate UserChartSetup()
{
    DialogTemplate dialog = Dialog(472, "User Chart Setup", kModalStyle, 270, 150);
    auto& c = dialog.controls;
    // CBS_DROPDOWN lets the user type a value that is not in the list, unlike the CBS_DROPDOWNLIST
    // combos elsewhere in these dialogs.
    constexpr DWORD kCombo = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
    const SpinRow field = ChartFieldRow(7, 80, 90, 110);
    // ES_READONLY blocks typing, while dialog code can still set the text and the user can still
    // select and copy it.
    ChartFieldRow(7, 80, 90, 110, kEdit | ES_READONLY).AddEditRow(dialog, 7, "Chart Name", 2496);
    field.AddEditRow(dialog, 24, "Print Name", 2498);
    field.AddLabel(dialog, 41, "Thread Type");
    c.push_back(Item(2500, WC_COMBOBOX, "", kCombo, 90, 41, 110, 70));
    c.push_back(Item(2507, WC_BUTTON, "Tapestry Wool", BS_AUTOCHECKBOX | WS_TABSTOP, 90, 58, 80, 10));
    const SpinRow amount = ChartSpinRow(7, 80, 90, 30, kArrowSpin);
    amount.AddRow(dialog, 72, "Strands", 2505, 2506);
    amount.AddRow(dialog, 89, "Length (meters)", 2501, 2503);
    field.AddLabel(dialog, 106, "Standard amount name");
    c.push_back(Item(2495, WC_COMBOBOX, "", kCombo, 90, 106, 110, 70));
    field.AddLabel(dialog, 123, "Length Name");
    c.push_back(Item(2502, WC_COMBOBOX, "", kCombo, 90, 123, 110, 70));
    AddOkCancelHelp(dialog, 213);
    return dialog;
}

// The strands bar and the strands dialog of the information bar.
DialogTemplate StrandsBar()
{
    // WS_CHILD and an empty caption make this a strip to be placed inside another window, not a
    // dialog that opens by itself.
    DialogTemplate dialog = Dialog(485, "", WS_CHILD, 250, 16);
    int x = 2;
    // XS Strands has its edit id one above its spin id, and the other two have it one below. The
    // pairs are listed so that no rule has to be assumed.
    const struct {
        const char* label;
        int edit;
        int spin;
    } rows[] = {{"XS Strands", 2361, 2360}, {"Thin BS", 2583, 2584}, {"Thick BS", 2585, 2586}};
    for (const auto& row : rows) {
        ChartSpinRow(x, 40, x + 41, 24, kBuddyIntSpin).AddRow(dialog, 2, row.label, row.edit, row.spin);
        x += 82;
    }
    return dialog;
}

// Reuses ids 2361 and 2360 of the XS Strands pair in the bar above, and adds an id for the label.
DialogTemplate StrandsDialog()
{
    DialogTemplate dialog = Dialog(4483, "", WS_CHILD, 80, 14);
    ChartSpinRow(1, 30, 32, 24, kBuddyIntSpin).AddRow(dialog, 1, "Strands", 2361, 2360, 2431);
    return dialog;
}

// A colour card of a chart: the columns a page and what each row shows.
DialogTemplate PrintChart()
{
    DialogTemplate dialog = Dialog(506, "Print Chart", kModalStyle, 200, 112);
    auto& c = dialog.controls;
    ChartSpinRow(7, 34, 44, 30, kArrowSpin, kEdit | ES_NUMBER).AddRow(dialog, 7, "Columns", 1690, 1691);
    // The order on screen is not the order of the ids: 2731 comes third and 2737 before 2736. Code
    // should name each box and not count up from the first.
    const struct {
        int id;
        const char* text;
    } checks[] = {{2734, "Print Colour Names"}, {2735, "Print Colour Numbers"}, {2731, "Print Colour Boxes"},
                  {2737, "Print CSI Values"},   {2736, "Print RGB Values"}};
    int y = 26;
    for (const auto& check : checks) {
        c.push_back(Item(check.id, WC_BUTTON, check.text, BS_AUTOCHECKBOX | WS_TABSTOP, 7, y, 120, 10));
        y += 14;
    }
    AddOkCancelHelp(dialog, 143);
    c.push_back(Item(1293, WC_BUTTON, "Font...", kButton, 143, 58, 50, 14));
    return dialog;
}

// The built-in charts by kind, and the name the selected one prints under.
DialogTemplate EditChartTitles()
{
    DialogTemplate dialog = Dialog(505, "Edit Chart Titles", kModalStyle, 250, 170);
    auto& c = dialog.controls;
    // TVS_SHOWSELALWAYS keeps the selected chart marked while the focus is in the name field
    // below, so the user still sees which title is being edited. Tree and field both end at x 183.
    c.push_back(Item(2727, WC_TREEVIEW, "",
                     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
                     7, 176, 130));
    ChartFieldRow(7, 50, 60, 123).AddEditRow(dialog, 143, "Printed Name", 2728);
    AddOkCancelHelp(dialog, 193);
    return dialog;
}

DialogTemplate SelectChart()
{
    DialogTemplate dialog = Dialog(495, "Select Chart", kModalStyle, 250, 62);
    auto& c = dialog.controls;
    ChartFieldRow(7, 24, 34, 150).AddLabel(dialog, 7, "Chart");
    c.push_back(Item(2647, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 34, 7, 150, 100));
    c.push_back(Item(2648, WC_BUTTON, "Blank names for colours that do not exist in the chart",
                     BS_AUTOCHECKBOX | WS_TABSTOP, 7, 26, 180, 20));
    AddOkCancelHelp(dialog, 193);
    return dialog;
}

// Ten rows of number, swatch and the English, French and Dutch names,
// with the scroll bar on their right.
DialogTemplate EditChartNames()
{
    DialogTemplate dialog = Dialog(4769, "Edit Chart Names", kModalStyle, 446, 226);
    auto& c = dialog.controls;
    constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    ChartFieldRow(7, 24, 34, 120).AddLabel(dialog, 7, "Chart");
    c.push_back(Item(1073, WC_COMBOBOX, "", kDropList, 34, 7, 120, 100));
    ChartFieldRow(164, 24, 190, 80).AddLabel(dialog, 7, "Order");
    c.push_back(Item(2641, WC_COMBOBOX, "", kDropList, 190, 7, 80, 60, {"Chart Order", "Number", "Name"}));
    const struct {
        const char* text;
        int x;
    } headers[] = {{"Number", 7}, {"English", 74}, {"French", 174}, {"Dutch", 274}};
    for (const auto& header : headers)
        c.push_back(Item(-1, WC_STATIC, header.text, kLabel, header.x, 26, 40, 9));
    // Rows start 16 apart at y 37, so the last one ends at 193, level with the scroll bar.
    for (int v = 0; v < 10; ++v) {
        const int y = 37 + v * 16;
        // The number and English edits share one interleaved run of ids that the scroll bar's 2645
        // interrupts, hence the special case for row 0. Row 0 has 2643 and 2644, row 1 has 2646
        // and 2647, and row 9 has 2662 and 2663, just below the copy button's 2664. A further row
        // would collide with that button.
        c.push_back(Item(v == 0 ? 2643 : 2646 + 2 * (v - 1), WC_EDIT, "", kEdit | ES_READONLY, 7, y, 44, 12));
        c.push_back(Item(2453 + v, WC_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP, 54, y, 16, 12));
        c.push_back(Item(v == 0 ? 2644 : 2647 + 2 * (v - 1), WC_EDIT, "", kEdit, 74, y, 96, 12));
        c.push_back(Item(2665 + v, WC_EDIT, "", kEdit, 174, y, 96, 12));
        c.push_back(Item(2675 + v, WC_EDIT, "", kEdit, 274, y, 96, 12));
    }
    // A scroll bar control moves nothing by itself; it notifies the dialog, whose code has to
    // refill the ten fixed rows.
    c.push_back(Item(2645, WC_SCROLLBAR, "", SBS_VERT, 373, 37, 10, 156));
    c.push_back(Item(2664, WC_BUTTON, "Copy Colour Names From Chart...", kButton, 7, 202, 130, 14));
    AddOkCancelHelp(dialog, 389);
    return dialog;
}

// Twenty rows of a chart's numbers in two blocks of ten, each row with the
// colour's swatch, its equivalent in the conversion chart and that swatch.
DialogTemplate EditConversionCharts()
{
    DialogTemplate dialog = Dialog(188, "Edit Conversion Charts", kModalStyle, 352, 222);
    auto& c = dialog.controls;
    constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    const SpinRow list = ChartFieldRow(7, 56, 66, 120);
    list.AddLabel(dialog, 7, "Colour List");
    c.push_back(Item(1218, WC_COMBOBOX, "", kDropList, 66, 7, 120, 100));
    list.AddLabel(dialog, 23, "Conversion List");
    c.push_back(Item(1219, WC_COMBOBOX, "", kDropList, 66, 23, 120, 100));
    // Row 13 shows the arithmetic: it is the fourth of the second block, so x is 142 and y is 44 +
    // 3 * 15 = 89. Its label is 1086, its edit 1236 and its swatches 2406 and 2386.
    for (int v = 0; v < 20; ++v) {
        const int x = v < 10 ? 7 : 142;
        const int y = 44 + (v % 10) * 15;
        // The label ids come in four pieces: 1230 for row 0, 1075 to 1083 for rows 1 to 9, 1232
        // for row 10 and 1084 to 1092 for the rest. The scroll bar's 1231 lies between the two
        // single ids, so they cannot be joined into a run.
        const int label = v == 0 ? 1230 : v < 10 ? 1075 + v - 1 : v == 10 ? 1232 : 1084 + v - 11;
        const int edit = v < 10 ? 1220 + v : 1233 + v - 10;
        c.push_back(Item(label, WC_STATIC, "", SS_RIGHT, x, y + 2, 40, 9));
        // WS_DISABLED keeps the swatch from taking clicks or the focus, while BS_OWNERDRAW still
        // has the dialog paint it.
        c.push_back(Item(2393 + v, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, x + 43, y, 14, 12));
        c.push_back(Item(edit, WC_EDIT, "", kEdit, x + 60, y, 50, 12));
        c.push_back(Item(2373 + v, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, x + 113, y, 14, 12));
    }
    c.push_back(Item(1231, WC_SCROLLBAR, "", SBS_VERT, 275, 44, 10, 147));
    c.push_back(Item(1189, WC_BUTTON, "Copy to Clipboard", kButton, 7, 200, 70, 14));
    AddOkCancelHelp(dialog, 295);
    return dialog;
}

} // namespace

// A new builder has to be added to this list, or its dialog is never registered. The dialog ids in
// the list are all different and have to remain so.
void RegisterChartDialogTemplates()
{
    // All the templates are built before the first one is registered, and they are destroyed when
    // the loop ends, so the references passed on are good only until then.
    for (const DialogTemplate& dialog :
         {EditThreadCharts(), ThreadColourNames(), EnterNewTitle(), FabricInformation(), ColourName(), SortChart(),
          SetupChartPreference(), SortOrder(), SelectColourCharts(), SetupThreadCharts(), EditColourChart(),
          SelectUserThreadChart(), UserChartSetup(), StrandsBar(), StrandsDialog(), ShowHideCharts(),
          ColourConversions(), PrintChart(), EditChartTitles(), SelectChart(), EditChartNames(),
          EditConversionCharts()})
        RegisterDialogTemplate(dialog);
}
