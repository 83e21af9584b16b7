/*
 * Builds the dialog templates for printing designs, catalogue pages and thumbnails, for printing
 * to a file, and for the print preview bars, then hands them over for registration. Each builder
 * creates a template from an ID, caption, style and size, and appends its controls to the
 * template's list. The order of that list matters as much as the coordinates, because Windows
 * takes Tab order, radio groups and the target of a label's mnemonic from it. The row helpers
 * append at a given y and return the next free y, so the print-to-file dialogs can stack them.
 * RegisterPrintDialogTemplates is the only entry point; the code here describes layout and handles
 * no input.
 */
#include "resources/print_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

#include <string>
#include <vector>

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;

constexpr DWORD kPrintButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kPrintLabel = SS_LEFT;

// Puts the printer at the top, the page range and copies side by side below it, and the buttons
// last. A label with a mnemonic comes directly before the control it names, since Alt plus the
// letter on a static moves the focus to the next control that can take it. Inserting a control
// between the two would redirect the shortcut.
DialogTemplate PageListPrintDialog()
{
    DialogTemplate dialog = Dialog(1538, "Print", kModalStyle, 300, 200);
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    add(Item(1075, WC_BUTTON, "Printer", BS_GROUPBOX, 7, 4, 286, 78));
    add(Item(1093, WC_STATIC, "&Name:", kPrintLabel, 14, 19, 32, 8));
    // The height of 100 covers the opened list; the closed box takes its height from the font. The
    // same holds for the other combo boxes here.
    add(Item(1139, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 50, 17, 168, 100));
    add(Item(1025, WC_BUTTON, "&Properties...", kPrintButton, 224, 16, 62, 14));
    const char* const rows[] = {"Status:", "Type:", "Where:", "Comment:"};
    for (int i = 0; i < 4; ++i) {
        // Each row uses a pair of IDs, even for the caption and odd for the value beside it. Row
        // 2, "Where:", gets 1098 and 1099 at y = 35 + 22 = 57.
        add(Item(1094 + 2 * i, WC_STATIC, rows[i], kPrintLabel, 14, 35 + 11 * i, 34, 8));
        // SS_NOPREFIX shows an ampersand in the value as it is, instead of underlining the letter
        // after it.
        add(Item(1095 + 2 * i, WC_STATIC, "", kPrintLabel | SS_NOPREFIX, 50, 35 + 11 * i, 168, 8));
    }
    add(Item(1040, WC_BUTTON, "Print to fi&le", BS_AUTOCHECKBOX | WS_TABSTOP, 224, 68, 62, 10));

    add(Item(1072, WC_BUTTON, "Print range", BS_GROUPBOX, 7, 86, 156, 90));
    // WS_GROUP here opens the radio set and WS_GROUP on edit 2282 closes it. Arrow keys follow the
    // order of the list, so Pages (1058) comes before Selection (1057) although its ID is higher.
    add(Item(1056, WC_BUTTON, "&All", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 99, 40, 10));
    add(Item(1058, WC_BUTTON, "Pa&ges", BS_AUTORADIOBUTTON, 14, 113, 40, 10));
    add(Item(1057, WC_BUTTON, "&Selection", BS_AUTORADIOBUTTON, 14, 127, 46, 10));
    add(Item(2282, WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 60, 112, 96, 12));
    add(Item(1089, WC_STATIC, "&from:", kPrintLabel, 62, 128, 20, 8));
    add(Item(1152, WC_EDIT, "", ES_NUMBER | WS_BORDER | WS_TABSTOP, 84, 126, 22, 12));
    add(Item(1090, WC_STATIC, "&to:", kPrintLabel, 110, 128, 14, 8));
    add(Item(1153, WC_EDIT, "", ES_NUMBER | WS_BORDER | WS_TABSTOP, 126, 126, 22, 12));
    // Labels share the ID -1 when they need no ID of their own. A lookup by ID cannot tell them
    // apart, so a label whose text must change at run time needs its own number.
    add(Item(-1, WC_STATIC, "Enter page numbers and.or page ranges separated by commas. For example 1,3,5-12",
             kPrintLabel, 14, 142, 142, 30));

    add(Item(1073, WC_BUTTON, "Copies", BS_GROUPBOX, 169, 86, 124, 90));
    add(Item(1092, WC_STATIC, "Number of &copies:", kPrintLabel, 176, 101, 66, 8));
    add(Item(1154, WC_EDIT, "", ES_NUMBER | WS_BORDER | WS_TABSTOP, 246, 99, 30, 12));
    add(Item(1086, WC_STATIC, "", SS_ETCHEDFRAME, 176, 118, 40, 26));
    add(Item(1041, WC_BUTTON, "C&ollate", BS_AUTOCHECKBOX | WS_TABSTOP, 224, 126, 50, 10));

    add(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 183, 181, 50, 14));
    add(Item(2, WC_BUTTON, "Cancel", kPrintButton, 243, 181, 50, 14));
    return dialog;
}

// A print preview bar: the framework's preview buttons, the destination's
// own Print... and Settings... (0 for none), and the framework's Print
// kept hidden where the destination has its own.
DialogTemplate PreviewBar(int id, int printCommand, int settingsCommand)
{
    // The width of 440 holds eight visible buttons: the last starts at 3 + 7 * 53 = 374 and ends
    // at 424.
    DialogTemplate bar = Dialog(id, "", WS_CHILD, 440, 18);
    // The ID of the framework's own Print button. A caller passing it as printCommand gets that
    // button in first place and no hidden copy.
    constexpr int kPreviewPrint = 58116;
    struct PreviewButton {
        int id;
        const char* text;
    };
    const PreviewButton buttons[] = {
        {printCommand, "&Print..."},    {58114, "&Next Page"},  {58115, "Pre&v Page"}, {58113, "&Two Page"},
        {58117, "Zoom &In"},            {58118, "Zoom &Out"},   {58112, "&Close"},     {settingsCommand, "Se&ttings..."},
    };
    int x = 3;
    for (const PreviewButton& button : buttons) {
        // A skipped button leaves no gap, because x moves on only after a button is added. Bar
        // 4763 has no settings command, so it shows seven buttons, the last at x = 321.
        if (!button.id)
            continue;
        bar.controls.push_back(Item(button.id, WC_BUTTON, button.text, kPrintButton, x, 2, 50, 14));
        // 50 for the button and 3 for the gap.
        x += 53;
    }
    // Keeps a control with the framework's Print ID in the bar even when the visible Print sends
    // another command. With all eight buttons shown it lands at x = 427 and would run past the
    // right edge at 440, which does not show because it is hidden.
    if (printCommand != kPreviewPrint) {
        DialogItemTemplate standard = Item(kPreviewPrint, WC_BUTTON, "&Print...", kPrintButton, x, 2, 50, 14);
        standard.hidden = true;
        bar.controls.push_back(standard);
    }
    return bar;
}

constexpr DWORD kFileEdit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Without UDS_AUTOBUDDY and UDS_SETBUDDYINT the template itself does not tie the arrows to an edit
// or make them write numbers into it. They are merely placed at the edit's right edge.
constexpr DWORD kFileSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS;
// CBS_DROPDOWN lets the user type a value that is not in the list, while CBS_DROPDOWNLIST below
// only allows picking one.
constexpr DWORD kEditableCombo = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kListCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Offered both for the output resolution and for the bitmap resolution of the Postscript dialog.
// The vector is filled during static initialisation, so the templates must not be built from a
// static initialiser in another source file.
const std::vector<std::string> kResolutions = {"50 dpi",  "75 dpi",  "100 dpi", "150 dpi", "200 dpi",
                                               "300 dpi", "400 dpi", "450 dpi", "500 dpi", "600 dpi"};

// Width, height and (when given) resolution rows of the print-to-file
// dialogs, from y; answers the y below them.
int AddSizeRows(DialogTemplate& dialog, int y, bool resolution)
{
    // Rows are 16 units apart and labels sit 2 lower than their edits to line up with the text.
    // Starting at 72 with the resolution row the function returns 120; starting at 24 without it,
    // 56.
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    add(Item(-1, WC_STATIC, "Width:", kPrintLabel, 7, y + 2, 50, 8));
    // No ES_NUMBER here, unlike the page edit in AddOutputRows, so a decimal separator can be
    // typed.
    add(Item(116, WC_EDIT, "", kFileEdit, 60, y, 60, 12));
    add(Item(1581, UPDOWN_CLASS, "", kFileSpin, 120, y, 10, 12));
    y += 16;
    add(Item(-1, WC_STATIC, "Height:", kPrintLabel, 7, y + 2, 50, 8));
    add(Item(118, WC_EDIT, "", kFileEdit, 60, y, 60, 12));
    add(Item(1582, UPDOWN_CLASS, "", kFileSpin, 120, y, 10, 12));
    y += 16;
    if (resolution) {
        add(Item(-1, WC_STATIC, "Resolution:", kPrintLabel, 7, y + 2, 50, 8));
        add(Item(1850, WC_COMBOBOX, "", kEditableCombo, 60, y, 70, 100, kResolutions));
        y += 16;
    }
    return y;
}

// Appends the optional page row and the output file row with its browse button, and returns the y
// below them. From y = 120 with a page row, the file row lies at 136 and the result is 152.
int AddOutputRows(DialogTemplate& dialog, int y, bool page)
{
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    if (page) {
        add(Item(-1, WC_STATIC, "Page:", kPrintLabel, 7, y + 2, 50, 8));
        add(Item(1858, WC_EDIT, "", kFileEdit | ES_NUMBER, 60, y, 40, 12));
        add(Item(1859, UPDOWN_CLASS, "", kFileSpin, 100, y, 10, 12));
        y += 16;
    }
    add(Item(-1, WC_STATIC, "Output File:", kPrintLabel, 7, y + 2, 50, 8));
    add(Item(1851, WC_EDIT, "", kFileEdit, 60, y, 150, 12));
    add(Item(1346, WC_BUTTON, "...", kPrintButton, 214, y, 18, 12));
    return y + 16;
}

// Stacks OK, Cancel and Help at x = 244, which suits the dialogs 300 wide that call it. Callers
// add it last, so Tab reaches the buttons after the fields. IDs 1, 2 and 9 are the Windows values
// IDOK, IDCANCEL and IDHELP; the dialog manager sends 2 when Esc is pressed.
void AddFileButtons(DialogTemplate& dialog)
{
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    add(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 244, 7, 50, 14));
    add(Item(2, WC_BUTTON, "Cancel", kPrintButton, 244, 24, 50, 14));
    add(Item(9, WC_BUTTON, "Help", kPrintButton, 244, 41, 50, 14));
}

// The top part has fixed positions, and everything from y = 72 down follows the values returned by
// the row helpers. The size rows end at 120 and the output rows at 152, so the trim checkbox lies
// at 166 to 176 in a dialog 190 high. A further row in a helper needs a larger height here too.
DialogTemplate PrintToFileDialog()
{
    DialogTemplate dialog = Dialog(355, "Print to File", kModalStyle, 300, 190);
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    add(Item(-1, WC_STATIC, "Format:", kPrintLabel, 7, 9, 50, 8));
    add(Item(1853, WC_COMBOBOX, "", kListCombo, 60, 7, 172, 120));
    add(Item(-1, WC_BUTTON, "Colours", BS_GROUPBOX, 7, 24, 225, 42));
    // Only the first of the four radios carries WS_GROUP, which makes them one set. The list runs
    // down the left column and then the right one, and so do the arrow keys.
    add(Item(1854, WC_BUTTON, "1    (black/white)", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 35, 100, 10));
    add(Item(1855, WC_BUTTON, "4    (16 colours)", BS_AUTORADIOBUTTON, 14, 49, 100, 10));
    add(Item(1856, WC_BUTTON, "8    (256 colours)", BS_AUTORADIOBUTTON, 120, 35, 108, 10));
    add(Item(1857, WC_BUTTON, "24  (16.7 million colours)", BS_AUTORADIOBUTTON, 120, 49, 108, 10));
    int y = AddSizeRows(dialog, 72, true);
    y = AddOutputRows(dialog, y, true);
    add(Item(1852, WC_STATIC, "File Size: 0Kb", kPrintLabel, 7, y + 2, 150, 8));
    add(Item(2332, WC_BUTTON, "Automatically Trim Excess White", BS_AUTOCHECKBOX | WS_TABSTOP, 7, y + 14, 160, 10));
    AddFileButtons(dialog);
    return dialog;
}

// Uses the shared rows without resolution and page. The paper size takes the first row, the size
// rows run from 24 to 56, and the file row at 56 is the last, so the returned y is not needed.
DialogTemplate PrintToFilePdfDialog()
{
    DialogTemplate dialog = Dialog(4781, "Print to File (PDF)", kModalStyle, 300, 100);
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    add(Item(-1, WC_STATIC, "Paper Size:", kPrintLabel, 7, 9, 50, 8));
    add(Item(2862, WC_COMBOBOX, "", kListCombo, 60, 7, 120, 160));
    const int y = AddSizeRows(dialog, 24, false);
    AddOutputRows(dialog, y, false);
    AddFileButtons(dialog);
    return dialog;
}

// Starts directly with the shared rows, which end at y = 87. The options are placed relative to
// that y, and their group box reaches 87 + 86 = 173 of the 196 units of height.
DialogTemplate PrintToFilePostscriptDialog()
{
    DialogTemplate dialog = Dialog(411, "Print to File (Postscript)", kModalStyle, 300, 196);
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    int y = AddSizeRows(dialog, 7, true);
    y = AddOutputRows(dialog, y, true);
    add(Item(-1, WC_BUTTON, "Postscript Options", BS_GROUPBOX, 7, y, 225, 86));
    add(Item(1761, WC_BUTTON, "Convert Text to Graphics", BS_AUTOCHECKBOX | WS_TABSTOP, 14, y + 12, 150, 10));
    add(Item(1760, WC_BUTTON, "Store Symbol/Fabric Bitmap", BS_AUTOCHECKBOX | WS_TABSTOP, 14, y + 25, 150, 10));
    add(Item(1759, WC_BUTTON, "Use Level 2 Bitmap Features", BS_AUTOCHECKBOX | WS_TABSTOP, 14, y + 38, 150, 10));
    add(Item(-1, WC_STATIC, "Bitmap Resolution:", kPrintLabel, 14, y + 53, 70, 8));
    add(Item(1860, WC_COMBOBOX, "", kEditableCombo, 100, y + 51, 70, 100, kResolutions));
    add(Item(-1, WC_STATIC, "Bitmap Colour Quality:", kPrintLabel, 14, y + 69, 80, 8));
    add(Item(2010, WC_COMBOBOX, "", kListCombo, 100, y + 67, 70, 80, {"Low", "Medium", "High", "B/W"}));
    AddFileButtons(dialog);
    return dialog;
}

DialogTemplate LayoutOfDesignPagesDialog()
{
    DialogTemplate dialog = Dialog(444, "Layout of Design Pages", kModalStyle, 260, 190);
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    add(Item(-1, WC_STATIC, "Printout Size", kPrintLabel, 7, 9, 50, 8));
    add(Item(2284, WC_EDIT, "", kFileEdit, 60, 7, 40, 12));
    add(Item(2285, UPDOWN_CLASS, "", kFileSpin, 100, 7, 10, 12));
    add(Item(1906, WC_STATIC, "S&quares per Inch", kPrintLabel, 114, 9, 80, 8));
    // An owner-drawn button has no look of its own; the dialog paints it on WM_DRAWITEM. Without
    // WS_TABSTOP it is left out of the Tab order.
    add(Item(2286, WC_BUTTON, "", BS_OWNERDRAW, 7, 26, 190, 157));
    add(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 204, 7, 50, 14));
    add(Item(2, WC_BUTTON, "Cancel", kPrintButton, 204, 24, 50, 14));
    add(Item(9, WC_BUTTON, "Help", kPrintButton, 204, 41, 50, 14));
    return dialog;
}

// Print Motif Thumbnails (4452) and Print Patterns (4510): the grid of a
// catalogue page, its font and margins.
DialogTemplate LibraryPrintDialog(int id, const char* caption, const char* margins, bool names)
{
    // The two name checkboxes need the extra 26 units: they end at y = 100, while without them the
    // lowest controls end at 70.
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 220, names ? 112 : 86);
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    add(Item(-1, WC_STATIC, "Columns:", kPrintLabel, 7, 9, 40, 8));
    add(Item(1690, WC_EDIT, "", kFileEdit | ES_NUMBER, 50, 7, 30, 12));
    add(Item(1691, UPDOWN_CLASS, "", kFileSpin, 80, 7, 10, 12));
    add(Item(-1, WC_STATIC, "Rows:", kPrintLabel, 7, 25, 40, 8));
    add(Item(1692, WC_EDIT, "", kFileEdit | ES_NUMBER, 50, 23, 30, 12));
    add(Item(1693, UPDOWN_CLASS, "", kFileSpin, 80, 23, 10, 12));
    add(Item(1694, WC_STATIC, "Total pages = 0", kPrintLabel, 7, 42, 100, 8));
    add(Item(1293, WC_BUTTON, "Font...", kPrintButton, 7, 56, 50, 14));
    add(Item(1290, WC_BUTTON, margins, kPrintButton, 62, 56, 50, 14));
    if (names) {
        add(Item(2248, WC_BUTTON, "Print Library Name", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 76, 100, 10));
        add(Item(2249, WC_BUTTON, "Print Category Name", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 90, 100, 10));
    }
    add(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 164, 7, 50, 14));
    add(Item(2, WC_BUTTON, "Cancel", kPrintButton, 164, 24, 50, 14));
    add(Item(9, WC_BUTTON, "Help", kPrintButton, 164, 41, 50, 14));
    return dialog;
}

// Print Thumbnails (324): the catalogue grid of the design browser's
// files, all of them or the selected ones, to a printer or a bitmap file.
DialogTemplate PrintThumbnailsDialog()
{
    // Takes the catalogue layout without the name checkboxes and extends it downwards.
    DialogTemplate dialog = LibraryPrintDialog(324, "Print Thumbnails", "Margins...", false);
    // The base height of 86 would cut off the controls added below, the last of which ends at 132.
    dialog.cy = 140;
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    // These come after OK, Cancel and Help in the list, so Tab reaches them last although they
    // stand on the left. WS_GROUP on this radio and on checkbox 1703 encloses the pair.
    add(Item(1688, WC_BUTTON, "Selected Thumbnails", BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 7, 78, 100, 10));
    add(Item(1689, WC_BUTTON, "All Thumbnails", BS_AUTORADIOBUTTON | WS_TABSTOP, 7, 92, 100, 10));
    add(Item(1703, WC_BUTTON, "Hide File Extensions", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 7, 108, 100, 10));
    add(Item(2805, WC_BUTTON, "Print to File", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 122, 100, 10));
    return dialog;
}

// "Printing" (153): the modeless window of a running printer job.
DialogTemplate PrintingDialog()
{
    // WS_VISIBLE is set because a modeless dialog created from a template stays hidden without it
    // until ShowWindow is called.
    DialogTemplate dialog = Dialog(153, "Printing", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                   160, 70);
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    add(Item(-1, WC_STATIC, "Sending", SS_CENTER, 7, 7, 146, 8));
    // The one line with an ID of its own, between two fixed texts, so it can be filled at run
    // time. SS_NOPREFIX keeps ampersands in that text intact.
    add(Item(10, WC_STATIC, "", SS_CENTER | SS_NOPREFIX, 7, 18, 146, 8));
    add(Item(-1, WC_STATIC, "to print spooler.", SS_CENTER, 7, 29, 146, 8));
    // As the default button with ID 2, Cancel answers Enter as well as Esc.
    add(Item(2, WC_BUTTON, "Cancel", BS_DEFPUSHBUTTON | WS_TABSTOP, 55, 47, 50, 14));
    return dialog;
}

// Print Margins in centimetres (4453) or inches (4454).
DialogTemplate PrintMarginsDialog(int id, const char* units)
{
    // Both unit versions have the same controls and IDs; only the dialog ID and the line naming
    // the units differ.
    DialogTemplate dialog = Dialog(id, "Print Margins", kModalStyle, 200, 112);
    auto add = [&](DialogItemTemplate item) { dialog.controls.push_back(std::move(item)); };
    add(Item(-1, WC_STATIC, units, kPrintLabel, 7, 7, 130, 8));
    const char* const sides[] = {"Left:", "Right:", "Top:", "Bottom:"};
    for (int i = 0; i < 4; ++i) {
        add(Item(-1, WC_STATIC, sides[i], kPrintLabel, 7, 23 + 16 * i, 36, 8));
        // Each side an edit with its scroll bar.
        add(Item(118 + 2 * i, WC_EDIT, "", kFileEdit, 46, 21 + 16 * i, 40, 12));
        add(Item(119 + 2 * i, WC_SCROLLBAR, "", SBS_VERT, 86, 21 + 16 * i, 8, 12));
    }
    add(Item(2251, WC_BUTTON, "Mirror Margins", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 88, 80, 10));
    add(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 144, 7, 50, 14));
    add(Item(2, WC_BUTTON, "Cancel", kPrintButton, 144, 24, 50, 14));
    add(Item(9, WC_BUTTON, "Help", kPrintButton, 144, 41, 50, 14));
    return dialog;
}

} // namespace

// Builds each template once and passes it to RegisterDialogTemplate. The dialog IDs are all
// different, and they must also stay clear of those registered by the print settings.
void RegisterPrintDialogTemplates()
{
    RegisterDialogTemplate(LibraryPrintDialog(4452, "Print Motif Thumbnails", "Margins...", true));
    RegisterDialogTemplate(LibraryPrintDialog(4510, "Print Patterns", "Margins", false));
    RegisterDialogTemplate(PrintThumbnailsDialog());
    RegisterDialogTemplate(PrintingDialog());
    RegisterDialogTemplate(PrintMarginsDialog(4453, "Measurements in centimetres"));
    RegisterDialogTemplate(PrintMarginsDialog(4454, "Measurements in inches"));
    RegisterDialogTemplate(LayoutOfDesignPagesDialog());
    RegisterDialogTemplate(PrintToFileDialog());
    RegisterDialogTemplate(PrintToFilePdfDialog());
    RegisterDialogTemplate(PrintToFilePostscriptDialog());
    RegisterDialogTemplate(PageListPrintDialog());
    // Passes the framework's own Print ID, so this bar and 4763 get no hidden Print button; the
    // four between them do.
    RegisterDialogTemplate(PreviewBar(4456, 58116, 4141));
    RegisterDialogTemplate(PreviewBar(4492, 2450, 2445));
    RegisterDialogTemplate(PreviewBar(4493, 2449, 2446));
    RegisterDialogTemplate(PreviewBar(4494, 2448, 2447));
    RegisterDialogTemplate(PreviewBar(4779, 2825, 2824));
    RegisterDialogTemplate(PreviewBar(4763, 58116, 0));
}
