/*
 * Lays out the dialogs for editing formatted text, from the main text area down to paragraph,
 * table and cell settings, and registers them as templates. The local functions create a frame,
 * append controls one by one and return it; rows of label, edit box and spin control come from a
 * SpinRow whose fields are changed between calls to shift the columns. Such a change holds for the
 * later rows of that function, so the order of these statements matters. Some ids recur in several
 * dialogs, and a control is identified by its dialog and id together.
 */
#include "resources/text_dialogs.h"

#include "resources/template_builders.h"

namespace {

using template_builders::kModalStyle;
using template_builders::kButton;
using template_builders::kCheck;
using template_builders::kGroup;
using template_builders::kEdit;
using template_builders::kSpin;
using template_builders::kDropList;
using template_builders::Item;
using template_builders::Dialog;
using template_builders::Add;
using template_builders::AddOkCancelHelp;
using template_builders::SpinRow;

constexpr DWORD kTextLabel = SS_LEFT;
// CBS_DROPDOWN leaves the field open for typing, so the text may be a value that isn't in the
// list, unlike with kDropList. Code that reads it has to cope with that.
constexpr DWORD kTextDropDown = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;

DialogTemplate TextAreaDialog()
{
    DialogTemplate d = Dialog(334, "Text Area", kModalStyle, 440, 262);
    Add(d, Item(1718, WC_BUTTON, "Text Area", BS_OWNERDRAW | WS_TABSTOP, 7, 7, 330, 216));
    Add(d, Item(1482, WC_SCROLLBAR, "", SBS_VERT, 337, 7, 10, 216));
    Add(d, Item(1720, WC_SCROLLBAR, "", SBS_HORZ, 7, 223, 330, 10));
    Add(d, Item(-1, WC_STATIC, "Zoom", kTextLabel, 7, 242, 24, 8));
    // The height of a drop-down box includes its opened list: 120 is the room for the list, while
    // the closed field takes up about one line.
    Add(d, Item(1719, WC_COMBOBOX, "", kTextDropDown, 32, 240, 50, 120,
                {"10%", "25%", "50%", "75%", "100%", "150%", "200%", "300%", "400%", "500%"}));
    Add(d, Item(1961, WC_BUTTON, "Copy", kButton, 100, 240, 40, 14));
    Add(d, Item(1962, WC_BUTTON, "Cut", kButton, 144, 240, 40, 14));
    Add(d, Item(1963, WC_BUTTON, "Paste", kButton, 188, 240, 40, 14));
    Add(d, Item(1121, WC_BUTTON, "Delete", kButton, 232, 240, 40, 14));

    // Left edge of the right-hand column. Its widest control is 78 units, ending at 433 and
    // leaving a margin of 7 in the 440-unit dialog.
    const int x = 355;
    Add(d, Item(1723, WC_BUTTON, "Bold", kCheck, x, 7, 70, 10));
    Add(d, Item(1724, WC_BUTTON, "Italic", kCheck, x, 19, 70, 10));
    Add(d, Item(1725, WC_BUTTON, "Underline", kCheck, x, 31, 70, 10));
    // No entries are given here, so the list starts empty. CBS_SORT orders added strings, so an
    // entry's index need not follow the order of adding.
    Add(d, Item(1726, WC_COMBOBOX, "", kTextDropDown | CBS_SORT, x, 45, 78, 120));
    Add(d, Item(1727, WC_COMBOBOX, "", kTextDropDown, x, 61, 40, 120,
                {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"}));
    Add(d, Item(1346, WC_BUTTON, "Font...", kButton, x, 78, 50, 14));
    Add(d, Item(-1, WC_STATIC, "Alignment:", kTextLabel, x, 98, 50, 8));
    Add(d, Item(1753, WC_COMBOBOX, "", kDropList, x, 108, 70, 80, {"Left", "Centered", "Right", "Justified"}));
    Add(d, Item(1775, WC_BUTTON, "Paragraph...", kButton, x, 126, 60, 14));
    Add(d, Item(1795, WC_BUTTON, "Table", kButton, x, 146, 60, 14));
    Add(d, Item(1678, WC_BUTTON, "Symbol", kButton, x, 164, 60, 14));
    Add(d, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, x, 190, 50, 14));
    Add(d, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, x, 207, 50, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, x, 224, 50, 14));
    return d;
}

DialogTemplate ParagraphStyleDialog()
{
    DialogTemplate d = Dialog(346, "Paragraph Style", kModalStyle, 280, 170);
    SpinRow row;
    row.labelWidth = 40;
    // With the edit at 150 and 50 wide, AddSpinEdit puts the spin at 200, the same places as the
    // two controls written out below.
    row.editX = 150;
    row.editWidth = 50;
    Add(d, Item(-1, WC_STATIC, "Alignment:", kTextLabel, 7, 9, 40, 8));
    Add(d, Item(1753, WC_COMBOBOX, "", kDropList, 50, 7, 70, 80, {"Left", "Centered", "Right", "Justified"}));
    Add(d, Item(-1, WC_STATIC, "Line Spacing:", kTextLabel, 7, 27, 45, 8));
    Add(d, Item(1778, WC_COMBOBOX, "", kDropList, 55, 25, 65, 100,
                {"Single", "1.5", "Double", "At Least", "Exactly", "Multiple"}));
    Add(d, Item(-1, WC_STATIC, "At:", kTextLabel, 130, 27, 15, 8));
    // The factor and the points share the placeholder's place; the dialog
    // shows the one the rule uses.
    row.AddSpinEdit(d, 25, 1776, 1777, true);
    row.AddSpinEdit(d, 25, 1779, 1780, true);
    // This disabled pair is the one visible at first, as the two pairs before it are created
    // hidden.
    Add(d, Item(1781, WC_EDIT, "", kEdit | WS_DISABLED, 150, 25, 50, 13));
    Add(d, Item(1782, UPDOWN_CLASS, "", kSpin | WS_DISABLED, 200, 25, 10, 13));
    row.labelX = 7;
    // The first column now: the edit runs from 50 to 100 and the spin from 100 to 110, since
    // editWidth keeps the 50 set above.
    row.editX = 50;
    row.AddRow(d, 47, "Before:", 1783, 1785);
    row.AddRow(d, 63, "After:", 1784, 1786);
    row.AddRow(d, 83, "Left:", 130, 1787);
    row.AddRow(d, 99, "Right:", 1030, 1788);
    Add(d, Item(-1, WC_STATIC, "Special:", kTextLabel, 7, 119, 40, 8));
    Add(d, Item(1789, WC_COMBOBOX, "", kDropList, 50, 117, 60, 60, {"(none)", "First Line", "Hanging"}));
    Add(d, Item(-1, WC_STATIC, "By:", kTextLabel, 130, 119, 15, 8));
    // Back to the right-hand column for this one field, in line with the "By:" label at 130; the
    // next change returns to 50 for the tabs row.
    row.editX = 150;
    row.AddSpinEdit(d, 117, 1790, 1791);
    row.editX = 50;
    row.AddRow(d, 139, "Tabs:", 1792, 1793);
    AddOkCancelHelp(d, 223);
    return d;
}

DialogTemplate TablePropertiesDialog()
{
    DialogTemplate d = Dialog(347, "Table Properties", kModalStyle, 220, 60);
    // Item takes its entries by value, so both boxes get their own copy of this list.
    const std::vector<std::string> styles = {"None", "Dot", "Dash", "Solid"};
    Add(d, Item(-1, WC_STATIC, "Border Line Style:", kTextLabel, 7, 9, 70, 8));
    Add(d, Item(1796, WC_COMBOBOX, "", kDropList, 80, 7, 70, 80, styles));
    Add(d, Item(-1, WC_STATIC, "Inner Line Style:", kTextLabel, 7, 27, 70, 8));
    Add(d, Item(1797, WC_COMBOBOX, "", kDropList, 80, 25, 70, 80, styles));
    AddOkCancelHelp(d, 163);
    return d;
}

DialogTemplate CreateTableDialog()
{
    DialogTemplate d = Dialog(348, "Create Table", kModalStyle, 160, 60);
    // The defaults fit: label from 7, edit from 50 to 90, spin from 90 to 100, just short of the
    // buttons at 103.
    SpinRow row;
    row.AddRow(d, 7, "Rows:", 1692, 1693);
    row.AddRow(d, 25, "Columns:", 1690, 1691);
    AddOkCancelHelp(d, 103);
    return d;
}

DialogTemplate CellStyleDialog()
{
    DialogTemplate d = Dialog(349, "Cell Style", kModalStyle, 200, 100);
    Add(d, Item(1800, WC_BUTTON, "Row", kGroup, 7, 4, 130, 42));
    Add(d, Item(-1, WC_STATIC, "Height:", kTextLabel, 13, 17, 30, 8));
    // Paragraph Style uses 1778 too, for a list with other entries, so an index read from one
    // dialog means something else in the other.
    Add(d, Item(1778, WC_COMBOBOX, "", kDropList, 45, 15, 60, 60, {"Auto", "At Least", "Exactly"}));
    SpinRow row;
    row.labelX = 13;
    row.labelWidth = 30;
    // The columns are moved in to lie inside the group boxes, which span 7 to 137; the spin ends
    // at 45 + 40 + 10 = 95. The width row below reuses them.
    row.editX = 45;
    row.AddRow(d, 30, "At:", 1798, 1799);
    Add(d, Item(-1, WC_BUTTON, "Column", kGroup, 7, 50, 130, 42));
    Add(d, Item(1801, WC_BUTTON, "Auto Fit", kCheck, 13, 61, 60, 10));
    row.AddRow(d, 74, "Width:", 116, 1581);
    AddOkCancelHelp(d, 143);
    return d;
}

} // namespace

void RegisterTextDialogTemplates()
{
    RegisterDialogTemplate(TextAreaDialog());
    RegisterDialogTemplate(ParagraphStyleDialog());
    RegisterDialogTemplate(TablePropertiesDialog());
    RegisterDialogTemplate(CreateTableDialog());
    RegisterDialogTemplate(CellStyleDialog());
}
