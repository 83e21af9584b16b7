/*
 * Builds the templates for browsing designs and fonts, searching them, naming their user fields
 * and processing them in batches. Some functions return a template and leave the registering to
 * the caller, while the search and field name ones register their own. The two Browse dialogs come
 * from one function with a switch, and they share the thumbnail grid with Matches Found; the
 * browser window lays out a larger grid of its own. The function at the end runs everything, and
 * no step depends on an earlier one.
 */
#include "resources/database_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Add;
using template_builders::Dialog;
using template_builders::Item;
using template_builders::kButton;
using template_builders::kEdit;
using template_builders::kModalStyle;
using template_builders::kRadio;
using template_builders::kScroll;
using template_builders::kSpin;

// The dialog paints these buttons itself. BS_NOTIFY adds messages about gaining and losing the
// focus to the usual clicks.
constexpr DWORD kThumbnail = BS_OWNERDRAW | BS_NOTIFY;
constexpr DWORD kDefault = BS_DEFPUSHBUTTON | WS_TABSTOP;
// The user can type freely or pick from the list, and CBS_AUTOHSCROLL accepts text longer than the
// box is wide.
constexpr DWORD kHistoryCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;

// Six thumbnail buttons, 1487 to 1492, in two rows of three from x.
void AddThumbnails(DialogTemplate& dialog, int x)
{
    // The column is i % 3 and the row changes at i = 3, so i = 4 gives button 1491 at x + 109, y
    // 115. The grid is 323 wide: from 166 it ends at 489 and from 7 at 330, one unit short of the
    // scroll bar in either dialog.
    for (int i = 0; i < 6; ++i)
        Add(dialog, Item(1487 + i, WC_BUTTON, "", kThumbnail, x + 109 * (i % 3), i < 3 ? 7 : 115, 105, 104));
}

// Both forms keep the same tree, thumbnails and buttons and differ in the bottom row, where the
// font form has an extra button and narrower fields.
DialogTemplate BrowseTemplate(int id, bool fonts)
{
    DialogTemplate browse = Dialog(id, "Browse", kModalStyle, 507, 257);
    Add(browse, Item(1601, WC_TREEVIEW, "",
                     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
                     7, 156, 224));
    AddThumbnails(browse, 166);
    Add(browse, Item(1482, WC_SCROLLBAR, "", kScroll, 490, 7, 10, 211));
    // SS_NOPREFIX shows an ampersand in a folder name as it is, where a plain static would turn it
    // into an underline.
    Add(browse, Item(1604, WC_STATIC, "Look In: ", SS_LEFT | SS_NOPREFIX, 166, 223, 334, 8));
    Add(browse, Item(IDOK, WC_BUTTON, "OK", kDefault, 7, 236, 45, 14));
    Add(browse, Item(IDCANCEL, WC_BUTTON, "Close", kButton, 57, 236, 45, 14));
    Add(browse, Item(9, WC_BUTTON, "Help", kButton, 107, 236, 45, 14));
    // In the font form the extra button takes x 166 to 236, so the label starts at 242, the combo
    // runs from 294 to 404 and the edit from 408. Otherwise they start at 166, 218 and 372. The
    // edit ends at 500 both times, so its x and width have to change together.
    const int x = fonts ? 242 : 166;
    if (fonts)
        Add(browse, Item(2819, WC_BUTTON, "Font Selector...", kButton, 166, 236, 70, 14));
    Add(browse, Item(2549, WC_STATIC, "Files of Type:", SS_LEFT, x, 238, 50, 8));
    Add(browse, Item(1603, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, x + 52, 236, fonts ? 110 : 150,
                     80));
    Add(browse, Item(1007, WC_EDIT, "", kEdit, fonts ? 408 : 372, 236, fonts ? 92 : 128, 13));
    return browse;
}

void RegisterSearchDatabase()
{
    DialogTemplate search = Dialog(338, "Search Database", kModalStyle, 342, 252);
    struct Row {
        int labelId;
        const char* label;
        int comboId;
    };
    // Labels with -1 are fixed text. The four user field labels have ids of their own, so code can
    // find them and replace their text.
    const Row rows[] = {{-1, "File Name:", 1736},        {-1, "Description:", 1075}, {-1, "Design Title:", 1756},
                        {-1, "Designer:", 1739},          {-1, "Copyright:", 1745},   {1772, "User Field 1:", 1880},
                        {1890, "User Field 2:", 1881},    {1891, "User Field 3:", 1882}, {1892, "User Field 4:", 1883}};
    int y = 7;
    for (const Row& row : rows) {
        Add(search, Item(row.labelId, WC_STATIC, row.label, SS_LEFT, 7, y + 2, 60, 8));
        Add(search, Item(row.comboId, WC_COMBOBOX, "", kHistoryCombo, 70, y, 185, 80));
        y += 15;
    }
    // Nine rows 15 apart leave y at 142, so this box lands at 143. The controls below use fixed
    // positions from 162 on, so a tenth row would push it into them. BS_AUTO3STATE adds an
    // undetermined state to checked and clear.
    Add(search, Item(1740, WC_BUTTON, "Active", BS_AUTO3STATE | WS_TABSTOP, 70, y + 1, 60, 10));
    // WS_GROUP separates two sets of choices: all files or a date limit here, and the kind of date
    // limit from 1734 on. Without the second flag, picking a kind would clear the choice above it.
    Add(search, Item(1767, WC_BUTTON, "All files", kRadio | WS_GROUP, 7, 162, 60, 10));
    Add(search, Item(1768, WC_BUTTON, "Find all files created or &modified:", kRadio, 7, 175, 150, 10));
    Add(search, Item(1734, WC_BUTTON, "&between", kRadio | WS_GROUP, 20, 190, 45, 10));
    Add(search, Item(1749, WC_EDIT, "", kEdit, 100, 188, 50, 13));
    Add(search, Item(-1, WC_STATIC, "and", SS_LEFT, 154, 190, 16, 8));
    Add(search, Item(1747, WC_EDIT, "", kEdit, 172, 188, 50, 13));
    Add(search, Item(1735, WC_BUTTON, "during the previou&s", kRadio, 20, 206, 78, 10));
    Add(search, Item(1748, WC_EDIT, "", kEdit | ES_NUMBER, 100, 204, 30, 13));
    Add(search, Item(1802, UPDOWN_CLASS, "", kSpin, 130, 204, 10, 13));
    Add(search, Item(-1, WC_STATIC, "month(s)", SS_LEFT, 144, 206, 35, 8));
    Add(search, Item(1751, WC_BUTTON, "&during the previous", kRadio, 20, 222, 78, 10));
    Add(search, Item(1746, WC_EDIT, "", kEdit | ES_NUMBER, 100, 220, 30, 13));
    Add(search, Item(1803, UPDOWN_CLASS, "", kSpin, 130, 220, 10, 13));
    Add(search, Item(-1, WC_STATIC, "day(s)", SS_LEFT, 144, 222, 30, 8));
    // WS_GROUP on this line of text ends the radio group before it, so the arrow keys do not run
    // on from the date choices into the buttons.
    Add(search, Item(1754, WC_STATIC, "", SS_LEFT | WS_GROUP, 7, 238, 250, 8));
    Add(search, Item(1750, WC_BUTTON, "Find Now", kDefault, 262, 7, 73, 14));
    Add(search, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 262, 24, 73, 14));
    Add(search, Item(9, WC_BUTTON, "Help", kButton, 262, 41, 73, 14));
    Add(search, Item(1773, WC_BUTTON, "Setup Field Names...", kButton, 262, 62, 73, 14));
    RegisterDialogTemplate(search);
}

void RegisterSetupFieldNames()
{
    DialogTemplate names = Dialog(360, "Setup Field Names", kModalStyle, 200, 74);
    // The ids do not form a run, so the loop takes them from this table. Field 3, for example, has
    // edit 1888 at y 37 and its label at y 39.
    const int edits[] = {1769, 1887, 1888, 1889};
    for (int i = 0; i < 4; ++i) {
        const std::string label = "User Field " + std::to_string(i + 1) + ":";
        Add(names, Item(-1, WC_STATIC, "", SS_LEFT, 7, 9 + 15 * i, 50, 8));
        // The label is put together at run time and stored in the control just added. This has to
        // happen before the next Add, since back() would then be the edit box.
        names.controls.back().text = label;
        Add(names, Item(edits[i], WC_EDIT, "", kEdit, 60, 7 + 15 * i, 70, 13));
    }
    template_builders::AddOkCancelHelp(names, 143);
    RegisterDialogTemplate(names);
}

// The browser window (4741): a child of its view without caption; its
// layout follows the view's size, so only the controls' sizes count here.
DialogTemplate BrowserWindowTemplate()
{
    // DS_CONTROL lets the keyboard move between this window's controls and those of the dialog
    // around it. WS_CLIPCHILDREN keeps its background from being painted over the controls.
    DialogTemplate browser = Dialog(4741, "", DS_CONTROL | WS_CHILD | WS_CLIPCHILDREN, 507, 275);
    Add(browser, Item(2634, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 166, 238, 90, 12,
                      {"Small Previews", "Medium Previews", "Large Previews"}));
    Add(browser, Item(1601, WC_TREEVIEW, "",
                      TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
                      7, 156, 224));
    Add(browser, Item(IDOK, WC_BUTTON, "Open", kDefault, 7, 236, 45, 14));
    Add(browser, Item(9, WC_BUTTON, "Help", kButton, 107, 236, 45, 14));
    Add(browser, Item(1482, WC_SCROLLBAR, "", kScroll, 490, 7, 10, 211));
    // Thirty buttons in rows of six, with ids 1487 to 1516; i = 13 gives 1500 at x 221, y 91. The
    // first six ids match those of the Browse dialogs. The final true adds them hidden, so code
    // has to show the ones it needs.
    for (int i = 0; i < 30; ++i)
        Add(browser, Item(1487 + i, WC_BUTTON, "", kThumbnail, 166 + 55 * (i % 6), 7 + 42 * (i / 6), 50, 40), true);
    Add(browser, Item(1604, WC_STATIC, "Look In: ", SS_LEFT | SS_NOPREFIX, 166, 223, 334, 8));
    Add(browser, Item(2549, WC_STATIC, "Files of Type:", SS_LEFT, 262, 238, 50, 8));
    Add(browser, Item(1603, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 314, 236, 100, 80));
    Add(browser, Item(1007, WC_EDIT, "", kEdit, 418, 236, 82, 13));
    // Print stays hidden while the File button offers printing; it has a
    // place of its own so that the two never share one.
    Add(browser, Item(2818, WC_BUTTON, "File", kButton, 57, 236, 45, 14));
    // Id 1763 is a push button here and a check box in Batch Process, so its meaning depends on
    // the dialog.
    Add(browser, Item(1763, WC_BUTTON, "Print", kButton, 57, 254, 45, 14));
    return browser;
}

// Batch Process (359): the steps run over every file the browser window
// has selected, and where the results are saved.
DialogTemplate BatchProcessTemplate()
{
    DialogTemplate batch = Dialog(359, "Batch Process", kModalStyle, 223, 146);
    const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
    Add(batch, Item(1759, WC_BUTTON, "Remove Unused Colours", check, 7, 7, 120, 10));
    Add(batch, Item(1760, WC_BUTTON, "Process Backstitch", check, 7, 22, 120, 10));
    Add(batch, Item(1762, WC_BUTTON, "Generate Thread Numbers", check, 7, 37, 110, 10));
    Add(batch, Item(1025, WC_BUTTON, "Charts...", kButton, 118, 35, 40, 14));
    // An empty line indented under the thread number option, with an id so that code can fill it.
    // SS_NOPREFIX keeps ampersands in that text.
    Add(batch, Item(1887, WC_STATIC, "", SS_LEFT | SS_NOPREFIX, 19, 52, 140, 8));
    Add(batch, Item(1763, WC_BUTTON, "Print", check, 7, 67, 120, 10));
    Add(batch, Item(-1, WC_STATIC, "Save to Folder:", SS_LEFT, 7, 88, 60, 8));
    // Ends at x 158, the same right edge as the folder field below it.
    Add(batch, Item(1888, WC_BUTTON, "Browse...", kButton, 108, 85, 50, 14));
    Add(batch, Item(1886, WC_EDIT, "", kEdit, 7, 104, 151, 13));
    template_builders::AddOkCancelHelp(batch, 166);
    return batch;
}

} // namespace

// Registers the seven dialogs. The two Browse forms differ in the flag passed, and Matches Found
// is put together in place because no other dialog shares its layout.
void RegisterDatabaseDialogTemplates()
{
    RegisterDialogTemplate(BrowseTemplate(4740, false));
    RegisterDialogTemplate(BrowseTemplate(4778, true));

    DialogTemplate matches = Dialog(337, "Matches Found", kModalStyle, 348, 246);
    AddThumbnails(matches, 7);
    Add(matches, Item(1482, WC_SCROLLBAR, "", kScroll, 331, 7, 10, 211));
    Add(matches, Item(IDOK, WC_BUTTON, "OK", kDefault, 181, 226, 50, 14));
    Add(matches, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 236, 226, 50, 14));
    Add(matches, Item(9, WC_BUTTON, "Help", kButton, 291, 226, 50, 14));
    RegisterDialogTemplate(matches);

    RegisterSearchDatabase();
    RegisterSetupFieldNames();
    RegisterDialogTemplate(BrowserWindowTemplate());
    RegisterDialogTemplate(BatchProcessTemplate());
}
