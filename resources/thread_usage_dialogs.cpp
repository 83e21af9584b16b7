/*
 * Defines the dialogs around thread usage: the report windows, their settings and output choices,
 * thread lengths, the threads table, stock editing and booking out. The builders return plain
 * templates, and the exported function registers them; one builder serves three template ids and
 * hides or shows controls according to the id it is given. Lists without entries and labels
 * without text start blank, and controls created disabled or hidden stay so until other code
 * changes them. Ids are shared between dialogs, at times for different kinds of control, so they
 * identify a control only within its dialog.
 */
#include "resources/thread_usage_dialogs.h"

#include "resources/template_builders.h"

namespace {

using template_builders::kModalStyle;
using template_builders::kButton;
using template_builders::kCheck;
using template_builders::kRadio;
using template_builders::kEdit;
using template_builders::kSpin;
using template_builders::kScroll;
using template_builders::kDropList;
using template_builders::Item;
using template_builders::Dialog;
using template_builders::Add;
using template_builders::AddButtons;

// The report page (1083) is an owner-drawn button, disabled so that it
// takes no clicks; the scroll bar beside it scrolls it by lines.
constexpr DWORD kReportPage = BS_OWNERDRAW | WS_DISABLED;

// The page and its scroll bar lie inside the tab control, which spans 7 to 367 across and 7 to 245
// down: the page runs from 12 to 351 and the bar from 352 to 362. Change the three together.
DialogTemplate ShowReportDialog()
{
    DialogTemplate d = Dialog(166, "Show", kModalStyle, 374, 290);
    Add(d, Item(1307, WC_TABCONTROL, "", WS_TABSTOP, 7, 7, 360, 238));
    Add(d, Item(1083, WC_BUTTON, "", kReportPage, 12, 23, 339, 219));
    Add(d, Item(1084, WC_SCROLLBAR, "", kScroll, 352, 23, 10, 219));
    Add(d, Item(2303, WC_BUTTON, "Output Settings...", kButton, 7, 249, 70, 14));
    Add(d, Item(1088, WC_BUTTON, "&Settings...", kButton, 87, 249, 50, 14));
    Add(d, Item(1953, WC_BUTTON, "Lengths...", kButton, 147, 249, 50, 14));
    Add(d, Item(2428, WC_STATIC, "&Order", SS_LEFT, 206, 253, 18, 8));
    Add(d, Item(1087, WC_COMBOBOX, "", kDropList, 225, 250, 142, 76));
    // The caption says "Close", but the button reports IDOK. There is no Cancel button beside it.
    Add(d, Item(IDOK, WC_BUTTON, "Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 22, 269, 50, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 88, 269, 50, 14));
    Add(d, Item(1293, WC_BUTTON, "Font...", kButton, 154, 269, 50, 14));
    Add(d, Item(1085, WC_BUTTON, "&Print", kButton, 220, 269, 50, 14));
    Add(d, Item(1189, WC_BUTTON, "Copy to Clipboard", kButton, 286, 269, 65, 14));
    // The units label and its list are part of the template but hidden, so the ids stay valid for
    // code that looks the list up. Their places, at 3 and 0, overlap the top of the tab control.
    Add(d, Item(-1, WC_STATIC, "&Units of Measurement", SS_LEFT, 244, 3, 70, 8), true);
    Add(d, Item(1097, WC_COMBOBOX, "", kDropList, 319, 0, 48, 81), true);
    return d;
}

// Tabs, page, scroll bar, print and copy buttons have the same ids as in the "Show" dialog, so
// code that finds them by id can work with either. The settings, lengths, order and font controls
// don't exist here, and a lookup of their ids finds nothing.
DialogTemplate ThreadQuantitiesReportDialog()
{
    DialogTemplate d = Dialog(405, "Thread Quantities Report", kModalStyle, 374, 271);
    Add(d, Item(1307, WC_TABCONTROL, "", WS_TABSTOP, 7, 6, 360, 238));
    Add(d, Item(1083, WC_BUTTON, "", kReportPage, 11, 22, 339, 219));
    Add(d, Item(1084, WC_SCROLLBAR, "", kScroll, 351, 22, 10, 219));
    Add(d, Item(IDOK, WC_BUTTON, "Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 79, 250, 40, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 129, 250, 40, 14));
    Add(d, Item(1085, WC_BUTTON, "&Print", kButton, 179, 250, 40, 14));
    Add(d, Item(1189, WC_BUTTON, "Copy to Clipboard", kButton, 229, 250, 65, 14));
    return d;
}

DialogTemplate ThreadLengthsDialog()
{
    DialogTemplate d = Dialog(370, "Thread Lengths", kModalStyle, 250, 190);
    Add(d, Item(-1, WC_STATIC, "Range:", SS_LEFT, 7, 9, 40, 8));
    Add(d, Item(1995, WC_COMBOBOX, "", kDropList | CBS_SORT, 50, 7, 130, 100));
    Add(d, Item(-1, WC_STATIC, "Number:", SS_LEFT, 7, 27, 40, 8));
    // Starts disabled, as do "Add" and "Remove" below, while the range list can be used at once.
    Add(d, Item(1960, WC_COMBOBOX, "", kDropList | CBS_SORT | WS_DISABLED, 50, 25, 130, 100));
    Add(d, Item(-1, WC_STATIC, "Length:", SS_LEFT, 7, 45, 40, 8));
    Add(d, Item(1958, WC_EDIT, "", kEdit, 50, 43, 50, 12));
    // The spin is placed against the edit by its coordinates (50 + 50 = 100). kSpin has no
    // UDS_AUTOBUDDY, so the styles alone don't link the two; under Windows' rules that takes a
    // message at run time.
    Add(d, Item(1959, UPDOWN_CLASS, "", kSpin, 100, 43, 10, 12));
    Add(d, Item(1956, WC_BUTTON, "Add", kButton | WS_DISABLED, 7, 63, 50, 14));
    Add(d, Item(1957, WC_BUTTON, "Remove", kButton | WS_DISABLED, 62, 63, 50, 14));
    Add(d, Item(-1, WC_STATIC, "Manually Specified Thread Lengths:", SS_LEFT, 7, 84, 150, 8));
    Add(d, Item(2025, WC_LISTBOX, "", LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 95, 173, 88));
    AddButtons(d, 193);
    return d;
}

DialogTemplate CreateThreadsTableDialog()
{
    // LBS_EXTENDEDSEL allows several entries to be picked with Shift and Ctrl, so the selection
    // has to be read as a set, not as one index. LBS_SORT places added strings in order, so an
    // index may change its meaning after an insertion.
    constexpr DWORD kMultiList = LBS_SORT | LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    DialogTemplate d = Dialog(369, "Create Threads Table", kModalStyle, 330, 170);
    Add(d, Item(-1, WC_STATIC, "Select Range(s) From List:", SS_LEFT, 7, 7, 110, 8));
    Add(d, Item(1993, WC_LISTBOX, "", kMultiList, 7, 18, 110, 145));
    // The four buttons stand between the lists, from 122 to 146, where the left list ends at 117
    // and the right one starts at 151.
    Add(d, Item(2018, WC_BUTTON, ">", kButton, 122, 40, 24, 14));
    Add(d, Item(1456, WC_BUTTON, ">>", kButton, 122, 58, 24, 14));
    Add(d, Item(2019, WC_BUTTON, "<", kButton, 122, 76, 24, 14));
    Add(d, Item(2001, WC_BUTTON, "<<", kButton, 122, 94, 24, 14));
    Add(d, Item(-1, WC_STATIC, "Add To Threads Table:", SS_LEFT, 151, 7, 110, 8));
    Add(d, Item(1994, WC_LISTBOX, "", kMultiList, 151, 18, 110, 145));
    AddButtons(d, 271);
    return d;
}

DialogTemplate EditThreadStockDialog()
{
    // LVS_SHOWSELALWAYS keeps the selected rows marked when the focus moves to the fields on the
    // right.
    constexpr DWORD kReport = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    DialogTemplate d = Dialog(365, "Edit Thread Stock", kModalStyle, 510, 250);
    Add(d, Item(-1, WC_STATIC, "Select Range:", SS_LEFT, 7, 9, 50, 8));
    Add(d, Item(1995, WC_COMBOBOX, "", kDropList | CBS_SORT, 60, 7, 150, 120));
    Add(d, Item(2636, WC_LISTVIEW, "", kReport, 7, 25, 340, 200));
    Add(d, Item(2637, WC_BUTTON, "Only Show Used", kCheck, 7, 230, 100, 10));
    Add(d, Item(-1, WC_STATIC, "On Hand:", SS_LEFT, 355, 27, 50, 8));
    Add(d, Item(2000, WC_EDIT, "", kEdit | ES_READONLY, 410, 25, 45, 12));
    Add(d, Item(2002, WC_STATIC, "", SS_LEFT, 460, 27, 45, 8));
    // First of three radio buttons that exclude one another. The edits and spins between them
    // belong to the same group but don't disturb this, as Windows clears only the other radio
    // buttons of the group. The group lasts until the re-order level's edit box, which has
    // WS_GROUP too.
    Add(d, Item(2003, WC_BUTTON, "Increase by:", kRadio | WS_GROUP, 355, 45, 55, 10));
    Add(d, Item(1997, WC_EDIT, "", kEdit, 410, 44, 38, 12));
    Add(d, Item(2021, UPDOWN_CLASS, "", kSpin, 448, 44, 10, 12));
    Add(d, Item(2008, WC_STATIC, "", SS_LEFT, 460, 46, 45, 8));
    Add(d, Item(2004, WC_BUTTON, "Decrease by:", kRadio, 355, 62, 55, 10));
    Add(d, Item(1998, WC_EDIT, "", kEdit, 410, 61, 38, 12));
    Add(d, Item(2022, UPDOWN_CLASS, "", kSpin, 448, 61, 10, 12));
    Add(d, Item(2009, WC_STATIC, "", SS_LEFT, 460, 63, 45, 8));
    Add(d, Item(2005, WC_BUTTON, "Set to :", kRadio, 355, 79, 55, 10));
    Add(d, Item(2006, WC_EDIT, "", kEdit, 410, 78, 38, 12));
    Add(d, Item(2023, UPDOWN_CLASS, "", kSpin, 448, 78, 10, 12));
    Add(d, Item(2011, WC_STATIC, "", SS_LEFT, 460, 80, 45, 8));
    Add(d, Item(-1, WC_STATIC, "Re-order Level:", SS_LEFT, 355, 98, 55, 8));
    // WS_GROUP here closes the radio group above. Without it the following controls would count as
    // part of that group for the arrow keys.
    Add(d, Item(2007, WC_EDIT, "", kEdit | WS_GROUP, 410, 96, 38, 12));
    Add(d, Item(2024, UPDOWN_CLASS, "", kSpin, 448, 96, 10, 12));
    Add(d, Item(2014, WC_STATIC, "", SS_LEFT, 460, 98, 45, 8));
    Add(d, Item(2020, WC_BUTTON, "Apply", kButton | WS_DISABLED, 355, 116, 60, 14));
    Add(d, Item(2769, WC_BUTTON, "Remove Selected Threads", kButton, 355, 136, 100, 14));
    Add(d, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 355, 229, 45, 14));
    Add(d, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 405, 229, 45, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 455, 229, 45, 14));
    return d;
}

DialogTemplate BookOutThreadsDialog()
{
    DialogTemplate d = Dialog(362, "Book Out Threads", kModalStyle, 330, 200);
    Add(d, Item(-1, WC_STATIC, "Design:", SS_LEFT, 7, 9, 30, 8));
    // Editable, so a design can be typed as well as picked; CBS_AUTOHSCROLL lets the text run past
    // the width of the field.
    Add(d, Item(2012, WC_COMBOBOX, "", CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 40, 7,
                210, 120));
    Add(d, Item(1012, WC_BUTTON, "Browse...", kButton, 40, 24, 60, 14));
    Add(d, Item(2027, WC_BUTTON, "Search Database...", kButton, 105, 24, 75, 14));
    Add(d, Item(-1, WC_STATIC, "Quantity:", SS_LEFT, 7, 46, 35, 8));
    // ES_NUMBER accepts typed digits only, and UDS_SETBUDDYINT makes the spin write its position
    // into its buddy as a number. Edit, spin and "Add" all start disabled and need enabling
    // separately.
    Add(d, Item(1992, WC_EDIT, "", kEdit | ES_NUMBER | WS_DISABLED, 45, 44, 35, 12));
    Add(d, Item(2015, UPDOWN_CLASS, "", kSpin | UDS_SETBUDDYINT | WS_DISABLED, 80, 44, 10, 12));
    Add(d, Item(1956, WC_BUTTON, "Add", kButton | WS_DISABLED, 100, 43, 50, 14));
    Add(d, Item(-1, WC_STATIC, "Designs to be booked out :", SS_LEFT, 7, 64, 150, 8));
    // WS_HSCROLL alone doesn't bring up a horizontal bar: Windows shows it once the list has been
    // given a horizontal extent wider than itself.
    Add(d, Item(2017, WC_LISTBOX, "", LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP, 7,
                75, 243, 100));
    Add(d, Item(1957, WC_BUTTON, "Remove", kButton | WS_DISABLED, 7, 179, 50, 14));
    // The default button has its own id, so clicking it reports 4409. A handler that waits for
    // IDOK would miss it.
    Add(d, Item(4409, WC_BUTTON, "Book Out", BS_DEFPUSHBUTTON | WS_TABSTOP, 265, 7, 55, 14));
    Add(d, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 265, 24, 55, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 265, 41, 55, 14));
    return d;
}

// Show Settings: one layout for the three templates; 413 (long stitch)
// and 4760 (knitting) hide what they do not use.
DialogTemplate ShowSettingsDialog(int id)
{
    // An id other than 157 and 4760 gets the form of 413, so a new variant needs its own case
    // here.
    const bool full = id == 157, knitting = id == 4760;
    DialogTemplate d = Dialog(id, full ? "Settings" : "Show Settings", kModalStyle, 330, full ? 250 : 200);
    const char* knot = full ? "Length per &French Knot" : "Length per &French Knot (cm)";
    // One line of label, edit box and spin control. shown also decides whether the line takes up
    // height in the loop below.
    struct Row {
        int label;
        const char* text;
        int edit;
        int spin;
        bool shown;
    };
    // The first two edits are hidden in all three templates. In 157 drop-down lists with the same
    // captions stand in their place, but the edits still exist under ids 118 and 119.
    const Row rows[] = {
        {2590, "Strands for &Cross Stitch", 118, 1090, false},
        {-1, "Strands for Cross Stitch &Over 1", 119, 1091, false},
        {2591, "Strands for &Single Backstitch", 120, 1092, !knitting},
        {2593, "Strands for &Double Backstitch", 122, 1093, !knitting},
        {-1, "Percent &Wastage", 124, 1094, !knitting},
        {2592, knot, 126, 1095, !knitting},
        {-1, "Start/Stop Length", 1866, 1870, full},
        {-1, "Maximum Gap to Stitch Across", 1872, 1873, full},
        {-1, "A Length is:", 1958, 1959, full},
        {-1, "Backstitch Multiplier", 1863, 1867, full},
        {-1, "Cross Stitch Multiplier", 1864, 1868, full},
    };
    // y is the top of the next row. It moves on by 17 twice even where these two lists are hidden,
    // so the rows below start at 41 in every variant.
    int y = 7;
    Add(d, Item(-1, WC_STATIC, "Strands for &Cross Stitch", SS_LEFT, 7, y + 2, 120, 8), !full);
    Add(d, Item(2362, WC_COMBOBOX, "", kDropList, 130, y, 60, 100), !full);
    y += 17;
    Add(d, Item(-1, WC_STATIC, "Strands for Cross Stitch &Over 1", SS_LEFT, 7, y + 2, 120, 8), !full);
    Add(d, Item(2363, WC_COMBOBOX, "", kDropList, 130, y, 60, 100), !full);
    y += 17;
    // A hidden row is still added, at the place of the next visible one, and doesn't move y. For
    // 157 nine rows show, so the units list lands at 41 + 9 * 17 = 194; for 413 four show, giving
    // 109; for 4760 none does, giving 41. Showing a further row in 157 would push the check box
    // from 213 to 230, close to the lower edge at 250.
    for (const Row& row : rows) {
        const bool hidden = !row.shown;
        Add(d, Item(row.label, WC_STATIC, row.text, SS_LEFT, 7, y + 2, 120, 8), hidden);
        Add(d, Item(row.edit, WC_EDIT, "", kEdit, 130, y, 50, 12), hidden);
        Add(d, Item(row.spin, UPDOWN_CLASS, "", kSpin, 180, y, 10, 12), hidden);
        if (row.shown)
            y += 17;
    }
    Add(d, Item(-1, WC_STATIC, "&Units of Measurement", SS_LEFT, 7, y + 2, 120, 8));
    Add(d, Item(1097, WC_COMBOBOX, "", kDropList, 130, y, 60, 100));
    y += 19;
    Add(d, Item(1661, WC_BUTTON, "Show Blended Threads Separately", kCheck, 7, y, 150, 10), knitting);
    // The two explanations exist only in 157, the one variant 250 units high. They fill the space
    // right of the spins, which end at 190, and below the buttons, which end at 55.
    if (full) {
        Add(d, Item(-1, WC_STATIC,
                    "The Backstitch Multiplier is the ratio of the length of thread used divided by the length of "
                    "thread on the top of the fabric. If stitched in running style this is normally set to 2, if "
                    "stitched in backstitch style this is normall \n\ny set to 3.",
                    SS_LEFT, 200, 110, 120, 60));
        // The 4.83 is 2 * 1.414 + 2 for a square of side 1: two diagonals on the front and two
        // sides on the back.
        Add(d, Item(-1, WC_STATIC,
                    "The Cross Stitch Multiplier is the ratio of the length of thread used divided by the width of "
                    "one square. To give two diagonals on the front of the fabric and two horizontal/vertical lines "
                    "on the back a value of 4.83 would be use \n\nd.",
                    SS_LEFT, 200, 175, 120, 60));
    }
    AddButtons(d, 270);
    return d;
}

DialogTemplate OutputSettingsDialog()
{
    DialogTemplate d = Dialog(446, "Output Settings", kModalStyle, 330, 250);
    Add(d, Item(-1, WC_STATIC, "Select the items you wish to appear on the thread usage output", SS_LEFT, 7, 7,
                250, 8));
    Add(d, Item(2291, WC_BUTTON, "Design Title", kCheck, 7, 22, 80, 10));
    Add(d, Item(-1, WC_STATIC, "Text to appear below design title:", SS_LEFT, 7, 36, 150, 8));
    constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    Add(d, Item(2292, WC_EDIT, "", kMultiLine, 7, 46, 250, 30));
    Add(d, Item(2294, WC_BUTTON, "Number of Strands", kCheck, 7, 82, 80, 10));
    // Within this dialog 1088 is a check box, while in the "Show" dialog the same id belongs to
    // the push button that reads "&Settings...".
    Add(d, Item(1088, WC_BUTTON, "Settings", kCheck, 92, 82, 60, 10));
    Add(d, Item(2295, WC_BUTTON, "Length of Skein", kCheck, 157, 82, 80, 10));
    Add(d, Item(-1, WC_STATIC, "Text to appear below settings:", SS_LEFT, 7, 96, 150, 8));
    Add(d, Item(2293, WC_EDIT, "", kMultiLine, 7, 106, 250, 30));
    Add(d, Item(-1, WC_STATIC, "Show lengths for the following counts:", SS_LEFT, 7, 142, 150, 8));
    // Two rows of three check boxes with ids 2297 to 2302. For i = 4 the id is 2301, the column 4
    // % 3 = 1 gives x = 67 and the row 4 / 3 = 1 gives y = 167. The captions are empty, so the
    // counts have to be filled in at run time.
    for (int i = 0; i < 6; ++i)
        Add(d, Item(2297 + i, WC_BUTTON, "", kCheck, 7 + (i % 3) * 60, 154 + (i / 3) * 13, 55, 10));
    Add(d, Item(-1, WC_STATIC, "Text to appear below thread lengths", SS_LEFT, 7, 184, 150, 8));
    Add(d, Item(2296, WC_EDIT, "", kMultiLine, 7, 194, 250, 30));
    AddButtons(d, 270);
    return d;
}

} // namespace

void RegisterThreadUsageDialogTemplates()
{
    RegisterDialogTemplate(ShowReportDialog());
    RegisterDialogTemplate(ThreadQuantitiesReportDialog());
    RegisterDialogTemplate(ThreadLengthsDialog());
    RegisterDialogTemplate(CreateThreadsTableDialog());
    RegisterDialogTemplate(EditThreadStockDialog());
    RegisterDialogTemplate(BookOutThreadsDialog());
    // The same builder runs once per id, so the three variants become separate templates. An id
    // missing from this list isn't registered, even if the builder handles it.
    for (int id : {157, 413, 4760})
        RegisterDialogTemplate(ShowSettingsDialog(id));
    RegisterDialogTemplate(OutputSettingsDialog());
}
