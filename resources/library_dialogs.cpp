/*
 * Builds the templates for browsing and editing motif libraries, generating borders, framing and
 * creating shapes, then registers them. Each builder fills one DialogTemplate in dialog units and
 * returns it; the dialogs for library entries share their fields through AddEntryFields. Some
 * controls keep one id across dialogs, such as 1475 for the library, 101 for the category and 1477
 * for the title, so changing such an id touches more than one builder. The order of adding matters
 * too: it sets the tab order and decides which field an auto-buddy spin control attaches to.
 */
#include "resources/library_dialogs.h"

#include "platform/windows/dialog_template.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Add;
using template_builders::Dialog;
using template_builders::Item;
using template_builders::kButton;
using template_builders::kCheck;
using template_builders::kRadio;
using template_builders::kModalStyle;

// CBS_SORT puts each added string in sorted order, so an entry's index is not its order of adding.
// Code that fills the list has to use the index the combo box returns.
constexpr DWORD kSortedCombo = CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP;

DialogTemplate DrawLibraryTemplate()
{
    DialogTemplate dialog = Dialog(250, "Draw", kModalStyle, 378, 282);
    const char* labels[3] = {"Library", "Category", "Title"};
    // The ids stand in a table because 101 breaks the run. With columns 120 apart, the boxes start
    // at x = 7, 127 and 247.
    const int combos[3] = {1475, 101, 1477};
    for (int i = 0; i < 3; ++i) {
        Add(dialog, Item(-1, WC_STATIC, labels[i], SS_LEFT, 7 + i * 120, 7, 60, 8));
        Add(dialog, Item(combos[i], WC_COMBOBOX, "", kSortedCombo, 7 + i * 120, 17, 112, 120));
    }
    // Five columns and three rows of owner-drawn cells, ids 1487 to 1501, which the dialog paints
    // when it receives WM_DRAWITEM. Cell 7 has i % 5 = 2 and i / 5 = 1, so it lands at x = 149, y
    // = 105. A cell of 69 in a step of 71 leaves a gap of 2.
    for (int i = 0; i < 15; ++i)
        Add(dialog, Item(1487 + i, WC_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP, 7 + (i % 5) * 71, 34 + (i / 5) * 71, 69, 69));
    // Spans exactly the three rows of cells: they end at 34 + 2 * 71 + 69 = 245, and so does 34 +
    // 211. A new cell size or row count must be carried over here.
    Add(dialog, Item(1482, WC_SCROLLBAR, "", SBS_VERT, 362, 34, 10, 211));
    // Shown in place of the thumbnails while the library has no entry.
    Add(dialog, Item(2993, WC_STATIC, "", SS_CENTER, 27, 120, 310, 40), true);
    Add(dialog, Item(1346, WC_BUTTON, "Add...", kButton, 7, 250, 40, 14));
    Add(dialog, Item(2245, WC_BUTTON, "Add Folder...", kButton, 50, 250, 52, 14));
    Add(dialog, Item(1509, WC_BUTTON, "Edit...", kButton, 105, 250, 40, 14));
    Add(dialog, Item(2246, WC_BUTTON, "Edit All...", kButton, 148, 250, 44, 14));
    Add(dialog, Item(1510, WC_BUTTON, "Delete", kButton, 7, 266, 40, 14));
    Add(dialog, Item(2247, WC_BUTTON, "Delete All", kButton, 50, 266, 44, 14));
    Add(dialog, Item(2250, WC_BUTTON, "Print...", kButton, 97, 266, 32, 14));
    Add(dialog, Item(2252, WC_BUTTON, "Add to Motif Pad", kButton, 132, 266, 64, 14));
    Add(dialog, Item(1531, WC_BUTTON, "Shape >", kButton, 199, 266, 36, 14));
    // The line has an id of its own, so code can reach it and replace the shape named in the text.
    Add(dialog, Item(2239, WC_STATIC, "Shape to draw with (currently Draw)", SS_LEFT, 196, 252, 172, 8));
    Add(dialog, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 240, 266, 40, 14));
    Add(dialog, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 284, 266, 40, 14));
    Add(dialog, Item(9, WC_BUTTON, "Help", kButton, 328, 266, 40, 14));
    return dialog;
}

// Library, category and title fields in rows from y, with OK, Cancel and
// Help at the right.
void AddEntryFields(DialogTemplate& dialog, int y, bool title, DWORD titleStyle)
{
    // Rows step by 18, and each label lies 2 units below the top of its box to level the texts.
    // With y = 25 the boxes are at 25, 43 and, if title is set, 61.
    Add(dialog, Item(-1, WC_STATIC, "Library", SS_LEFT, 7, y + 2, 40, 8));
    Add(dialog, Item(1475, WC_COMBOBOX, "", kSortedCombo, 50, y, 120, 100));
    Add(dialog, Item(-1, WC_STATIC, "Category", SS_LEFT, 7, y + 20, 40, 8));
    Add(dialog, Item(101, WC_COMBOBOX, "", kSortedCombo, 50, y + 18, 120, 100));
    // Without a title there is no control 1477, so looking it up in Edit Multiple Motifs or in the
    // folder dialog gives null. The value of titleStyle has no effect then.
    if (title) {
        // A titleStyle of 0 asks for a plain edit field; another value makes a combo box with that
        // style. Both have id 1477, so the window text is read the same way, but combo box
        // messages suit only the second.
        Add(dialog, Item(-1, WC_STATIC, "Title", SS_LEFT, 7, y + 38, 40, 8));
        // One line, also as a simple combo: a simple combo keeps the height
        // it is given, and its list would reach below the dialog.
        Add(dialog, Item(1477, titleStyle == 0 ? WC_EDIT : WC_COMBOBOX, "",
                         titleStyle == 0 ? template_builders::kEdit : titleStyle, 50, y + 36, 120, 13));
    }
    // The fixed x of 180 fits because the dialogs that call this are all 238 wide.
    template_builders::AddButtons(dialog, 180);
}

// Adding a file (with its title) or a folder of files to a library.
DialogTemplate AddToLibraryTemplate(int id, const char* caption, const char* what, bool title)
{
    // The height follows the last row: the title box ends at 61 + 13 = 74 within 84, and without
    // it the category box at 43 fits in 66.
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 238, title ? 84 : 66);
    Add(dialog, Item(-1, WC_STATIC, what, SS_LEFT, 7, 9, 40, 8));
    Add(dialog, Item(1478, WC_EDIT, "", template_builders::kEdit, 50, 7, 80, 13));
    Add(dialog, Item(1012, WC_BUTTON, "Browse...", kButton, 132, 7, 40, 13));
    AddEntryFields(dialog, 25, title, CBS_SIMPLE | CBS_SORT | WS_VSCROLL | WS_TABSTOP);
    return dialog;
}

DialogTemplate EditEntryTemplate()
{
    DialogTemplate dialog = Dialog(249, "Edit Motif Library", kModalStyle, 238, 66);
    // The fields start at y = 7, where the add dialogs have their file row, and the 0 selects an
    // edit field for the title.
    AddEntryFields(dialog, 7, true, 0);
    return dialog;
}

DialogTemplate EditMultipleTemplate()
{
    DialogTemplate dialog = Dialog(4451, "Edit Multiple Motifs", kModalStyle, 238, 62);
    AddEntryFields(dialog, 7, false, 0);
    return dialog;
}

DialogTemplate BorderGeneratorTemplate()
{
    using template_builders::kCheck;
    using template_builders::kRadio;
    using template_builders::SpinRow;
    DialogTemplate dialog = Dialog(2231, "Generate", kModalStyle, 330, 250);
    // The buttons have ids 2438 to 2441 and stand at x = 7, 41, 75 and 109, so id - 2438 gives the
    // position.
    for (int i = 0; i < 4; ++i)
        Add(dialog, Item(2438 + i, WC_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP, 7 + i * 34, 7, 30, 30));
    Add(dialog, Item(2080, WC_BUTTON, "Select Straight...", kButton, 7, 42, 80, 14));
    Add(dialog, Item(2078, WC_BUTTON, "Select Corner...", kButton, 7, 58, 80, 14));
    Add(dialog, Item(2166, WC_BUTTON, "Select Circle/Ellipse...", kButton, 7, 74, 80, 14));
    Add(dialog, Item(2167, WC_BUTTON, "Specify Dimensions", kRadio | WS_GROUP, 7, 94, 80, 10));
    Add(dialog, Item(2117, WC_BUTTON, "Draw Outline", kRadio, 7, 106, 80, 10));
    // The arrows step their fields (each spin is its field's buddy).
    constexpr DWORD kFieldSpin = template_builders::kSpin | UDS_AUTOBUDDY | UDS_SETBUDDYINT;
    // UDS_AUTOBUDDY takes the previous window in z-order, which is the order of the template, so a
    // spin must directly follow its edit. UDS_SETBUDDYINT makes the spin write its position into
    // that edit as text.
    SpinRow row{.labelWidth = 92, .editX = 100, .editWidth = 24, .height = 12, .spinStyle = kFieldSpin};
    // The labels have ids of their own: they grey with their fields.
    row.AddRow(dialog, 122, "Number of repeats across", 2084, 2086, 2082);
    row.AddRow(dialog, 138, "Number of repeats down", 2085, 2087, 2083);
    Add(dialog, Item(-1, WC_BUTTON, "Spacing", BS_GROUPBOX, 7, 154, 120, 34));
    // The two spacing fields share y = 166 and differ in x, so each needs a row description of its
    // own: the edit for Across is at 40, the one for Down at 96.
    SpinRow spacing{.labelX = 12, .labelWidth = 26, .editX = 40, .editWidth = 20, .height = 12, .spinStyle = kFieldSpin};
    spacing.AddRow(dialog, 166, "Across", 2774, 2775);
    SpinRow spacingDown{.labelX = 74, .labelWidth = 20, .editX = 96, .editWidth = 18, .height = 12,
                        .spinStyle = kFieldSpin};
    spacingDown.AddRow(dialog, 166, "Down", 2776, 2777);
    Add(dialog, Item(2353, WC_BUTTON, "Rotate Repeats", kCheck, 7, 194, 80, 10));
    Add(dialog, Item(-1, WC_BUTTON, "Flip Repeats", BS_GROUPBOX, 140, 7, 80, 62));
    // Ids and captions are matched by index, and the ids do not follow the visible order: Top is
    // 2356 while Bottom is 2354. Change both arrays together.
    const int flips[4] = {2356, 2354, 2355, 2357};
    const char* sides[4] = {"Top", "Bottom", "Left", "Right"};
    for (int i = 0; i < 4; ++i)
        Add(dialog, Item(flips[i], WC_BUTTON, sides[i], kCheck, 146, 18 + i * 12, 60, 10));
    Add(dialog, Item(-1, WC_BUTTON, "Hide Repeats", BS_GROUPBOX, 226, 7, 96, 110));
    // Matched by index like the flips, with the last two ids reversed: Bottom Right is 2773 and
    // Bottom Left 2772. The last row ends at 18 + 84 + 10 = 112, inside the frame's lower edge at
    // 117.
    const int hides[8] = {2768, 2769, 2766, 2767, 2770, 2771, 2773, 2772};
    const char* parts[8] = {"Top", "Bottom", "Left", "Right", "Top Left", "Top Right", "Bottom Right", "Bottom Left"};
    for (int i = 0; i < 8; ++i)
        Add(dialog, Item(hides[i], WC_BUTTON, parts[i], kCheck, 232, 18 + i * 12, 80, 10));
    // An owner-drawn button serves as a drawing surface: the dialog gets WM_DRAWITEM for it, while
    // WS_DISABLED keeps it from taking clicks or the focus.
    Add(dialog, Item(2437, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, 140, 122, 110, 100));
    Add(dialog, Item(2778, WC_STATIC, "", SS_LEFT, 140, 226, 110, 8));
    // These buttons are placed singly because Save stands between OK and Cancel; they step by 17
    // from 130 to 181. Save has id 1346, which is Add... in the Draw dialog.
    Add(dialog, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 272, 130, 50, 14));
    Add(dialog, Item(1346, WC_BUTTON, "Save", kButton, 272, 147, 50, 14));
    Add(dialog, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 272, 164, 50, 14));
    Add(dialog, Item(9, WC_BUTTON, "Help", kButton, 272, 181, 50, 14));
    return dialog;
}

// Framing: the mount's sizes, aperture and colour, centring, the frame,
// and the preview.
DialogTemplate FramingTemplate()
{
    using template_builders::SpinRow;
    DialogTemplate dialog = Dialog(403, "Framing", kModalStyle, 330, 236);
    Add(dialog, Item(1759, WC_BUTTON, "Show Mount", kCheck, 7, 7, 80, 10));
    Add(dialog, Item(-1, WC_BUTTON, "Mount", BS_GROUPBOX, 7, 20, 110, 46));
    // One description serves both the mount and the aperture, with only y and the ids changing. In
    // this dialog a spin's id is its field's plus 22, from 1991 and 2013 up to 1995 and 2017.
    SpinRow row{.labelX = 13, .labelWidth = 30, .editX = 46, .editWidth = 56, .height = 12};
    row.AddRow(dialog, 32, "Width", 1991, 2013);
    row.AddRow(dialog, 48, "Height", 1992, 2014);
    Add(dialog, Item(-1, WC_BUTTON, "Aperture", BS_GROUPBOX, 7, 70, 110, 46));
    row.AddRow(dialog, 82, "Width", 1993, 2015);
    row.AddRow(dialog, 98, "Height", 1994, 2016);
    Add(dialog, Item(-1, WC_BUTTON, "Aperture Shape", BS_GROUPBOX, 7, 120, 110, 34));
    Add(dialog, Item(2034, WC_BUTTON, "Rectangular", kRadio | WS_GROUP, 13, 131, 90, 10));
    Add(dialog, Item(2035, WC_BUTTON, "Oval", kRadio, 13, 142, 90, 10));
    Add(dialog, Item(-1, WC_BUTTON, "Mount Colour", BS_GROUPBOX, 7, 158, 110, 30));
    Add(dialog, Item(2038, WC_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP, 13, 169, 20, 13));
    Add(dialog, Item(2010, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 38, 169, 74, 120));
    // WS_GROUP separates these two from the aperture shape buttons; without it the four would form
    // one group. The ids run backwards here, with 2037 first and 2036 second.
    Add(dialog, Item(2037, WC_BUTTON, "Centre on Design", kRadio | WS_GROUP, 13, 194, 90, 10));
    Add(dialog, Item(2036, WC_BUTTON, "Centre on Grid", kRadio, 13, 206, 90, 10));
    Add(dialog, Item(122, WC_STATIC, "", SS_LEFT, 124, 7, 150, 8));
    Add(dialog, Item(1453, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, 124, 20, 150, 150));
    Add(dialog, Item(-1, WC_BUTTON, "Frame", BS_GROUPBOX, 124, 174, 150, 48));
    Add(dialog, Item(2779, WC_BUTTON, "Show Frame", kCheck, 130, 186, 60, 10));
    Add(dialog, Item(2781, WC_BUTTON, "Select...", kButton, 210, 184, 50, 14));
    // Label and edit both move right by 117, from 13 to 130 and from 46 to 163, so the distance
    // between them stays. A row added after this point lands in the right-hand column.
    row.labelX = 130;
    row.editX = 163;
    row.AddRow(dialog, 202, "Width", 1995, 2017);
    template_builders::AddButtons(dialog, 280);
    return dialog;
}

DialogTemplate CreateShapesTemplate()
{
    DialogTemplate dialog = Dialog(171, "Create or Replace Shapes", kModalStyle, 220, 80);
    // The same flags as kSortedCombo: a new name can be typed as well as picked, and the list
    // stays sorted.
    constexpr DWORD kEditableList = CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
    Add(dialog, Item(-1, WC_STATIC, "Group", SS_LEFT, 7, 9, 30, 8));
    Add(dialog, Item(1122, WC_COMBOBOX, "", kEditableList, 40, 7, 110, 120));
    Add(dialog, Item(-1, WC_STATIC, "Shape", SS_LEFT, 7, 27, 30, 8));
    Add(dialog, Item(103, WC_COMBOBOX, "", kEditableList, 40, 25, 110, 120));
    Add(dialog, Item(1120, WC_BUTTON, "Ne&w...", kButton, 40, 48, 50, 14));
    Add(dialog, Item(1121, WC_BUTTON, "&Delete", kButton, 96, 48, 50, 14));
    template_builders::AddButtons(dialog, 163);
    return dialog;
}

DialogTemplate FrameWidthTemplate()
{
    DialogTemplate dialog = Dialog(524, "Frame Width", kModalStyle, 180, 62);
    template_builders::SpinRow row{.labelWidth = 46, .editX = 56, .editWidth = 50};
    // These are the ids of the frame width row in Framing, so the same field code can serve both
    // dialogs.
    row.AddRow(dialog, 9, "Frame Width", 1995, 2017);
    template_builders::AddButtons(dialog, 123);
    return dialog;
}

DialogTemplate MotifBorderSettingsTemplate()
{
    DialogTemplate dialog = Dialog(437, "Motif Border Settings", kModalStyle, 250, 114);
    template_builders::SpinRow row{.labelWidth = 80, .editX = 90, .editWidth = 36,
                                   .spinStyle = template_builders::kSpin | UDS_SETBUDDYINT | UDS_AUTOBUDDY};
    row.AddRow(dialog, 9, "Distance between motifs:", 2258, 2259);
    Add(dialog, Item(2257, WC_BUTTON, "Leave as Objects", kCheck, 7, 28, 120, 10));
    // A static text wraps at its width, and 32 units hold four lines, since a line of dialog text
    // is 8 units high. The second note ends at 80 + 32 = 112, close to the dialog's height of 114,
    // so longer wording needs a taller dialog.
    Add(dialog, Item(-1, WC_STATIC,
                     "Note: The distance between motifs is approximate as the program will have to make "
                     "adjustments according to the size of the shape being drawn.",
                     SS_LEFT, 7, 44, 176, 32));
    Add(dialog, Item(-1, WC_STATIC,
                     "Note: Motif borders can add a lot of motifs at a time. By turning off Leave as Objects the "
                     "program will use less memory.",
                     SS_LEFT, 7, 80, 176, 32));
    template_builders::AddButtons(dialog, 193);
    return dialog;
}

} // namespace

void RegisterLibraryDialogTemplates()
{
    RegisterDialogTemplate(DrawLibraryTemplate());
    // One builder gives both add dialogs: the file version has a title row, the folder version
    // does not.
    RegisterDialogTemplate(AddToLibraryTemplate(248, "Add Motif To Library", "File", true));
    RegisterDialogTemplate(AddToLibraryTemplate(4450, "Add Folder of Motifs To Library", "Folder", false));
    RegisterDialogTemplate(EditEntryTemplate());
    RegisterDialogTemplate(EditMultipleTemplate());
    RegisterDialogTemplate(BorderGeneratorTemplate());
    RegisterDialogTemplate(FramingTemplate());
    RegisterDialogTemplate(FrameWidthTemplate());
    RegisterDialogTemplate(CreateShapesTemplate());
    RegisterDialogTemplate(MotifBorderSettingsTemplate());
}
