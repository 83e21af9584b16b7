/*
 * Builds the large thread organiser dialog, with settings on the left and a scrollable preview on
 * the right, and the smaller dialog for column width ratios, then registers both. Positions are
 * absolute, so a wider control on the left can run into its neighbour or into the preview. Several
 * SpinRow values describe the columns of one dialog, and AddRow turns them into a label, an edit
 * box and a spin control at the given height.
 */
#include "resources/thread_organiser_dialogs.h"

#include "resources/template_builders.h"

namespace {

using template_builders::kModalStyle;
using template_builders::kButton;
using template_builders::kCheck;
using template_builders::kRadio;
using template_builders::kGroup;
using template_builders::kScroll;
using template_builders::kDropList;
using template_builders::Item;
using template_builders::Dialog;
using template_builders::Add;
using template_builders::AddButtons;
using template_builders::SpinRow;

// ES_WANTRETURN makes Enter start a new line in the field; without it Enter would press the
// dialog's default button.
constexpr DWORD kOrganiserNotes = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
// The preview is an owner-drawn button that takes no clicks.
constexpr DWORD kOrganiserPreview = BS_OWNERDRAW | WS_DISABLED;

DialogTemplate NewThreadOrganiserDialog()
{
    DialogTemplate d = Dialog(350, "New Thread Organiser", kModalStyle, 530, 292);
    Add(d, Item(1346, WC_BUTTON, "Select Design...", kButton, 7, 7, 62, 14));
    Add(d, Item(1715, WC_STATIC, "", SS_LEFT, 74, 10, 196, 8));
    Add(d, Item(1824, WC_BUTTON, "Select Logo...", kButton, 7, 25, 62, 14));
    Add(d, Item(1716, WC_STATIC, "", SS_LEFT, 74, 28, 118, 8));
    Add(d, Item(1826, WC_COMBOBOX, "", kDropList, 198, 25, 72, 60, {"<none>", "Top", "Bottom"}));
    Add(d, Item(1811, WC_STATIC, "", SS_LEFT, 7, 44, 263, 8));
    Add(d, Item(1823, WC_BUTTON, "Make Landscape", kCheck, 7, 58, 70, 10));
    // The values fill SpinRow in the order of its fields: labelX, labelWidth, editX, editWidth.
    // Here the label spans 80 to 102, the edit 104 to 132 and the spin 132 to 142, before the next
    // label at 150. Fields left out keep their defaults, such as the height of 13. Reordering
    // SpinRow's fields would silently change these rows.
    const SpinRow rows{80, 22, 104, 28};
    rows.AddRow(d, 56, "Rows", 1692, 1693);
    const SpinRow columns{150, 32, 184, 28};
    columns.AddRow(d, 56, "Columns", 1690, 1691);
    Add(d, Item(-1, WC_BUTTON, "Sides for Symbols", kGroup, 7, 73, 263, 25));
    // WS_GROUP starts the set of radio buttons that exclude one another, and the next WS_GROUP, on
    // "Font...", ends it. A radio button added between them joins the set.
    Add(d, Item(1804, WC_BUTTON, "Left Side Only", kRadio | WS_GROUP, 13, 84, 72, 10));
    Add(d, Item(1805, WC_BUTTON, "Right Side Only", kRadio, 92, 84, 76, 10));
    Add(d, Item(1806, WC_BUTTON, "Both Sides", kRadio, 176, 84, 60, 10));
    Add(d, Item(1293, WC_BUTTON, "Font...", kButton | WS_GROUP, 7, 102, 50, 14));
    Add(d, Item(1816, WC_BUTTON, "Vert. Font...", kButton, 61, 102, 55, 14));
    Add(d, Item(1821, WC_BUTTON, "Show Cut Lines", kCheck, 121, 104, 68, 10));
    Add(d, Item(2347, WC_BUTTON, "Mark Hole Centres", kCheck, 192, 104, 78, 10));
    const SpinRow entries{7, 92, 101, 28};
    entries.AddRow(d, 121, "Entries per Card Column", 1807, 1808);
    // The edit ends at 260 and the spin at 270, level with the right edge of the group box above
    // (7 + 263).
    const SpinRow spacing{144, 86, 230, 30};
    spacing.AddRow(d, 121, "Spacing Between Holes", 1809, 1810);
    Add(d, Item(1814, WC_BUTTON, "Repeat Cards to Use up Blanks", kCheck, 7, 140, 130, 10));
    Add(d, Item(1817, WC_BUTTON, "Column Widths...", kButton, 205, 138, 65, 14));
    Add(d, Item(-1, WC_STATIC, "Card Header", SS_LEFT, 7, 157, 60, 8));
    Add(d, Item(1812, WC_EDIT, "", kOrganiserNotes, 7, 167, 130, 36));
    Add(d, Item(-1, WC_STATIC, "Card Footer", SS_LEFT, 142, 157, 60, 8));
    Add(d, Item(1813, WC_EDIT, "", kOrganiserNotes, 142, 167, 128, 36));
    Add(d, Item(-1, WC_STATIC, "Vertical Text", SS_LEFT, 7, 208, 60, 8));
    Add(d, Item(1815, WC_EDIT, "", kOrganiserNotes, 7, 218, 130, 36));
    Add(d, Item(2348, WC_BUTTON, "Load Settings", kButton, 142, 218, 62, 14));
    Add(d, Item(1766, WC_BUTTON, "Save Settings", kButton, 208, 218, 62, 14));
    Add(d, Item(1455, WC_BUTTON, "Refresh Preview", kButton, 142, 238, 62, 14));
    Add(d, Item(-1, WC_STATIC, "Zoom Level", SS_LEFT, 208, 241, 40, 8));
    // An editable box, so a zoom level that isn't listed can be typed. It ends at 290, six units
    // before the preview.
    Add(d, Item(1838, WC_COMBOBOX, "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 250, 238, 40, 100,
                {"10%", "25%", "50%", "75%", "100%", "150%", "200%", "400%"}));
    Add(d, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 270, 50, 14));
    Add(d, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 62, 270, 50, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 117, 270, 50, 14));
    // The preview covers 296 to 510 across and 7 to 270 down. The scroll bars lie one unit outside
    // it, at 271 and 511, and match its width and height, so all three have to be resized
    // together.
    Add(d, Item(1453, WC_BUTTON, "", kOrganiserPreview, 296, 7, 214, 263));
    Add(d, Item(1720, WC_SCROLLBAR, "", SBS_HORZ, 296, 271, 214, 10));
    Add(d, Item(1482, WC_SCROLLBAR, "", kScroll, 511, 7, 10, 263));
    return d;
}

DialogTemplate ColumnWidthsDialog()
{
    DialogTemplate d = Dialog(351, "Column Widths", kModalStyle, 252, 118);
    Add(d, Item(-1, WC_STATIC,
                "The column widths are calculated according to the ratios below. To make a column twice as wide as "
                "another set it's width to twice the value. The program will scale the values to fit the available "
                "width.",
                SS_LEFT, 7, 7, 180, 40));
    // Edits span 60 to 90 and spins 90 to 100. The first row, at 50, clears the text above, which
    // ends at 47; the last ends at 98 + 13 = 111 in a dialog 118 high.
    const SpinRow row{7, 50, 60, 30};
    row.AddRow(d, 50, "Holes", 1818, 1819);
    row.AddRow(d, 66, "Chart Number", 1048, 1825);
    row.AddRow(d, 82, "Symbol", 1820, 1822);
    row.AddRow(d, 98, "Vertical Text", 1827, 1829);
    AddButtons(d, 195);
    return d;
}

} // namespace

void RegisterThreadOrganiserDialogTemplates()
{
    RegisterDialogTemplate(NewThreadOrganiserDialog());
    RegisterDialogTemplate(ColumnWidthsDialog());
}
