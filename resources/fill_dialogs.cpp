/*
 * Builds and registers the dialogs for choosing, repeating, editing and drawing fill patterns and
 * pattern lines, and for the two pads. Blocks that recur are added by shared helpers: the pattern
 * choice, the library buttons with the source radios, and the repeat styles. A control in such a
 * block keeps its id in every dialog that uses the block, so the same handling code can serve
 * them. Radio groups depend on the order in which controls are added, with WS_GROUP marking where
 * each begins and the next control after it ends.
 */
#include "resources/fill_dialogs.h"

#include "platform/windows/dialog_template.h"
#include "resources/template_builders.h"

#include <cstring>

namespace {

using template_builders::Add;
using template_builders::Dialog;
using template_builders::Item;
using template_builders::kButton;
using template_builders::kCheck;
using template_builders::kDropList;
using template_builders::kModalStyle;
using template_builders::kRadio;
using template_builders::SpinRow;

// Windows does not paint these buttons but asks the dialog to, through WM_DRAWITEM. They can be
// clicked and reached with Tab, unlike the diagrams and large previews below, which are
// owner-drawn too but disabled.
constexpr DWORD kOwnerDrawn = BS_OWNERDRAW | WS_TABSTOP;

// The six repeat style radios with their diagrams, the origin check box,
// the spacing, zig-zag and (hidden) scale fields, in a block at (x, y).
void AddRepeatStyleBlock(DialogTemplate& dialog, int x, int y)
{
    Add(dialog, Item(-1, WC_BUTTON, "Repeat Style", BS_GROUPBOX, x, y, 150, 108));
    // The three arrays run in parallel: entry i gives the radio, the diagram and the caption of
    // one style. The ids have gaps, 1135 being followed by 1141, so a style's number cannot be
    // worked out by subtracting ids.
    const int radios[] = {1133, 1134, 1135, 1141, 1142, 1147};
    const int diagrams[] = {1318, 1319, 1321, 1322, 1323, 1324};
    const char* names[] = {"Standard &Repeat", "Offset &Across", "Offset Do&wn",
                           "Zig Zag &Down",    "Zig Zag &Right", "&Manual Grid"};
    for (int i = 0; i < 6; ++i) {
        // Rows are 15 units apart. With y at 7 they fall at 18, 33, 48, 63, 78 and 93, and the
        // last ends at 103, inside the box that ends at 115.
        const int row = y + 11 + i * 15;
        // Only the first radio carries WS_GROUP; on the others it would split the group, and
        // choosing one style would no longer clear the rest.
        Add(dialog, Item(radios[i], WC_BUTTON, names[i], kRadio | (i == 0 ? WS_GROUP : 0), x + 6, row, 80, 10));
        // A diagram reaches three thirds of its width down: a button no
        // wider than it is tall keeps it inside its own row.
        Add(dialog, Item(diagrams[i], WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, x + 90, row - 2, 12, 14));
    }
    // WS_GROUP closes the radio group above, so the arrow keys do not run on from the styles into
    // this box.
    Add(dialog, Item(1148, WC_BUTTON, "Specify &Origin", kCheck | WS_GROUP, x + 6, y + 112, 80, 10));
    SpinRow row{.labelX = x + 6, .labelWidth = 30, .editX = x + 40, .editWidth = 30, .height = 12};
    Add(dialog, Item(-1, WC_BUTTON, "Spacing", BS_GROUPBOX, x, y + 126, 150, 34));
    row.AddRow(dialog, y + 138, "A&cross", 1136, 1138);
    // The right-hand column starts as a copy of the left, taking over its height, and then gets
    // its own positions. A later change to row does not reach it.
    SpinRow right = row;
    right.labelX = x + 84;
    right.editX = x + 110;
    right.editWidth = 28;
    right.labelWidth = 24;
    right.AddRow(dialog, y + 138, "&Down", 1137, 1139);
    // The zig-zag pair, below the Spacing box. The two captions read alike but have different
    // access keys, B and y.
    row.AddRow(dialog, y + 164, "&By", 1143, 1144);
    right.AddRow(dialog, y + 164, "B&y", 1145, 1146);
    // The hidden row. Its label gets an id of its own, 1435, because a label with the usual -1
    // could not be found and shown together with its box and spin. The block reaches down to y +
    // 192 with this row, which matters when something is placed under it.
    row.AddRow(dialog, y + 180, "Scale By", 1412, 1413, 1435, true);
}

// The group and pattern lists, and under them six pattern previews in a
// row with their scroll bar.
void AddPatternChoice(DialogTemplate& dialog, DWORD groupSorting)
{
    // groupSorting is added to the style of the group list: 0 leaves the groups in the order they
    // are inserted, while CBS_SORT orders them by name, so that a position in the list no longer
    // tells the order of insertion. The pattern list is left unsorted in both cases.
    Add(dialog, Item(-1, WC_STATIC, "Group", SS_LEFT, 7, 9, 30, 8));
    Add(dialog, Item(1354, WC_COMBOBOX, "", kDropList | groupSorting, 38, 7, 90, 120));
    Add(dialog, Item(-1, WC_STATIC, "Pattern", SS_LEFT, 136, 9, 30, 8));
    // Ends with the previews under it, clear of the box beside it.
    Add(dialog, Item(1355, WC_COMBOBOX, "", kDropList, 168, 7, 77, 120));
    // Left to right order of the previews. The first id is 2312, not the lowest, so code must go
    // through the order of this list and not count up from an id.
    const int previews[6] = {2312, 2306, 2307, 2308, 2309, 2310};
    // The last preview starts at 207 and ends at 245, level with the right edge of the scroll bar
    // and of the pattern list.
    for (int i = 0; i < 6; ++i)
        Add(dialog, Item(previews[i], WC_BUTTON, "", kOwnerDrawn, 7 + i * 40, 26, 38, 38));
    Add(dialog, Item(1482, WC_SCROLLBAR, "", SBS_HORZ, 7, 66, 238, 10));
    // Shown in place of the previews while the library has no pattern.
    Add(dialog, Item(2993, WC_STATIC, "", SS_CENTER, 7, 30, 238, 32), true);
}

// The library choice with its New, Edit, Delete, Save and Save As
// buttons, and under them what is laid: solid, the last style, the
// clipboard, a motif (with its chooser button) or a library pattern.
void AddLibraryAndSourceChoice(DialogTemplate& dialog, const char* box, const char* solid, const char* last,
                               const char* chooser)
{
    AddPatternChoice(dialog, 0);
    // Ids and captions are matched by position, so both arrays have to be changed together. Edit
    // Fill Styles uses the same five ids and adds a sixth.
    const int buttons[] = {1356, 1357, 1358, 1361, 1422};
    const char* captions[] = {"New", "Edit...", "Delete", "Save", "Save As"};
    for (int i = 0; i < 5; ++i)
        Add(dialog, Item(buttons[i], WC_BUTTON, captions[i], kButton, 7 + i * 48, 80, 44, 14));
    Add(dialog, Item(-1, WC_BUTTON, box, BS_GROUPBOX, 7, 100, 100, 96));
    // Starts the group of five source radios. Use Last is added before Use Clipboard although its
    // id is higher: position, not id, sets the order for the arrow keys.
    Add(dialog, Item(1127, WC_BUTTON, solid, kRadio | WS_GROUP, 13, 112, 90, 10));
    Add(dialog, Item(1129, WC_BUTTON, last, kRadio, 13, 126, 90, 10));
    Add(dialog, Item(1128, WC_BUTTON, "Use Cli&pboard", kRadio, 13, 140, 90, 10));
    Add(dialog, Item(1131, WC_BUTTON, "Use Moti&f", kRadio, 13, 154, 48, 10));
    Add(dialog, Item(1360, WC_BUTTON, "Use Pattern", kRadio, 13, 168, 90, 10));
    // A chooser caption of up to three characters gets the narrow button. "..." gives 20 and
    // "Select..." gives 36.
    const int chooserWidth = std::strlen(chooser) > 3 ? 36 : 20;
    // The button is placed from its right edge, which stays at 98: it starts at 78 when narrow and
    // at 62 when wide. The motif radio beside it ends at 61, so a wider button would cover it.
    // WS_GROUP ends the radio group.
    Add(dialog, Item(1365, WC_BUTTON, chooser, kButton | WS_GROUP, 98 - chooserWidth, 152, chooserWidth, 13));
    Add(dialog, Item(1367, WC_BUTTON, "Colours...", kButton, 13, 180, 60, 13));
}

DialogTemplate FillStyleTemplate()
{
    DialogTemplate dialog = Dialog(223, "Fill Style", kModalStyle, 420, 262);
    AddLibraryAndSourceChoice(dialog, "Fill With", "&Solid Fill", "Use &Last Fill Style", "...");
    // The large preview, disabled so that it can be painted but neither clicked nor given the
    // focus.
    Add(dialog, Item(1346, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, 113, 100, 132, 150));
    AddRepeatStyleBlock(dialog, 252, 7);
    // The three buttons are narrower than the usual 50 units so that the row ends at 107, clear of
    // the preview that starts at 113.
    Add(dialog, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 7, 241, 30, 14));
    Add(dialog, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 40, 241, 32, 14));
    Add(dialog, Item(9, WC_BUTTON, "Help", kButton, 75, 241, 32, 14));
    return dialog;
}

DialogTemplate PatternNamesTemplate()
{
    DialogTemplate dialog = Dialog(224, "Pattern Name", kModalStyle, 200, 66);
    // CBS_DROPDOWN has an edit field, so a new group or pattern name can be typed as well as
    // picked. The lists in the other dialogs only allow picking.
    constexpr DWORD kComboEdit = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
    Add(dialog, Item(-1, WC_STATIC, "Group", SS_LEFT, 7, 9, 34, 8));
    Add(dialog, Item(1122, WC_COMBOBOX, "", kComboEdit | CBS_SORT, 44, 7, 90, 120));
    Add(dialog, Item(-1, WC_STATIC, "Name", SS_LEFT, 7, 29, 34, 8));
    Add(dialog, Item(1355, WC_COMBOBOX, "", kComboEdit, 44, 27, 90, 120));
    template_builders::AddButtons(dialog, 143);
    return dialog;
}

DialogTemplate SelectFillStyleTemplate()
{
    DialogTemplate dialog = Dialog(4496, "Select Fill Style", kModalStyle, 330, 226);
    Add(dialog, Item(-1, WC_STATIC, "Group", SS_LEFT, 7, 9, 30, 8));
    Add(dialog, Item(1354, WC_COMBOBOX, "", kDropList | CBS_SORT, 40, 7, 90, 120));
    Add(dialog, Item(-1, WC_STATIC, "Pattern", SS_LEFT, 140, 9, 30, 8));
    Add(dialog, Item(1355, WC_COMBOBOX, "", kDropList, 172, 7, 90, 120));
    // The first six ids are the ones used in the preview row of the other dialogs, in the same
    // order; twelve more follow for the two further rows.
    const int samples[18] = {2312, 2306, 2307, 2308, 2309, 2310, 2313, 2311, 2314,
                             2315, 2316, 2317, 2318, 2319, 2320, 2321, 2322, 2323};
    // Three rows of six, 42 units apart. Sample 7 is in column 1 of row 1, at 49, 68. The last
    // one, 17, starts at 217, 110 and ends at 150, level with the end of the scroll bar.
    for (int i = 0; i < 18; ++i)
        Add(dialog, Item(samples[i], WC_BUTTON, "", kOwnerDrawn, 7 + (i % 6) * 42, 26 + (i / 6) * 42, 40, 40));
    // Same id as the horizontal bar under the preview row, but this one is vertical and so reports
    // through WM_VSCROLL, not WM_HSCROLL.
    Add(dialog, Item(1482, WC_SCROLLBAR, "", SBS_VERT, 261, 26, 10, 124));
    Add(dialog, Item(-1, WC_STATIC, "Sort by", SS_LEFT, 7, 158, 50, 8));
    Add(dialog, Item(2488, WC_COMBOBOX, "", kDropList, 60, 156, 80, 60, {"Name", "Size", "Density"}));
    Add(dialog, Item(-1, WC_STATIC, "Colours", SS_LEFT, 7, 176, 50, 8));
    Add(dialog, Item(1305, WC_COMBOBOX, "", kDropList, 60, 174, 80, 60, {"Use Current Colour", "As Pattern"}));
    Add(dialog, Item(-1, WC_STATIC, "Line Thickness", SS_LEFT, 7, 194, 52, 8));
    Add(dialog, Item(1291, WC_COMBOBOX, "", kDropList, 60, 192, 80, 60,
                     {"As Pattern", "All Single", "All Double", "Swap Single/Double"}));
    Add(dialog, Item(2487, WC_BUTTON, "Repeat Settings...", kButton, 150, 174, 70, 14));
    // Hidden here, while the Colours button of Repeat Settings, with the same id, is visible.
    Add(dialog, Item(1367, WC_BUTTON, "Colours...", kButton, 150, 192, 70, 14), true);
    template_builders::AddButtons(dialog, 276);
    return dialog;
}

DialogTemplate RepeatSettingsTemplate()
{
    DialogTemplate dialog = Dialog(4512, "Repeat Settings", kModalStyle, 330, 226);
    // The block is 150 wide and so ends at 157; the second column starts at 164.
    AddRepeatStyleBlock(dialog, 7, 7);
    Add(dialog, Item(-1, WC_STATIC, "Rotate", SS_LEFT, 164, 9, 30, 8));
    // Index times 90 gives the angle, None being 0. Edit Fill Styles has the same list under the
    // same id.
    Add(dialog, Item(1847, WC_COMBOBOX, "", kDropList, 196, 7, 50, 60, {"None", "90", "180", "270"}));
    Add(dialog, Item(2493, WC_BUTTON, "Flip", kCheck, 164, 26, 40, 10));
    Add(dialog, Item(1367, WC_BUTTON, "Colours...", kButton, 164, 40, 60, 14));
    Add(dialog, Item(1346, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, 164, 60, 100, 140));
    template_builders::AddButtons(dialog, 273);
    return dialog;
}

DialogTemplate EditFillStylesTemplate()
{
    DialogTemplate dialog = Dialog(4497, "Edit Fill Styles", kModalStyle, 420, 262);
    // The groups are sorted by name here, unlike in Fill Style and Pattern Line, which pass 0.
    AddPatternChoice(dialog, CBS_SORT);
    const int buttons[] = {1356, 1357, 1358, 1361, 1422, 2046};
    const char* captions[] = {"New", "Edit...", "Delete", "Save", "Save As", "Rename..."};
    // Two rows of three. Button 4, Save As, goes to column 1 of row 1, at 55, 97. The right-hand
    // column ends at 147, just short of the preview at 150.
    for (int i = 0; i < 6; ++i)
        Add(dialog, Item(buttons[i], WC_BUTTON, captions[i], kButton, 7 + (i % 3) * 48, 80 + (i / 3) * 17, 44, 14));
    Add(dialog, Item(1367, WC_BUTTON, "Colours...", kButton, 7, 116, 60, 14));
    Add(dialog, Item(2250, WC_BUTTON, "Print Fill Styles", kButton, 70, 116, 70, 14));
    Add(dialog, Item(-1, WC_STATIC, "Rotate", SS_LEFT, 7, 138, 30, 8));
    Add(dialog, Item(1847, WC_COMBOBOX, "", kDropList, 40, 136, 50, 60, {"None", "90", "180", "270"}));
    Add(dialog, Item(2493, WC_BUTTON, "Flip", kCheck, 96, 138, 40, 10));
    Add(dialog, Item(1346, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, 150, 80, 96, 140));
    Add(dialog, Item(2589, WC_STATIC, "", SS_CENTER, 150, 222, 96, 8));
    AddRepeatStyleBlock(dialog, 252, 7);
    Add(dialog, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 7, 241, 30, 14));
    Add(dialog, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 40, 241, 32, 14));
    Add(dialog, Item(9, WC_BUTTON, "Help", kButton, 75, 241, 32, 14));
    return dialog;
}

// The pattern editor: the canvas, the six line tools (push-like radios
// showing their pictures),
// the three stitch buttons it does not use, the palette area and, in the
// new form, the start choices.
DialogTemplate PatternEditorTemplate(int id, const char* caption, bool startChoices)
{
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 330, 230);
    // The canvas is owner-drawn but not disabled, so it receives the mouse. It has no WS_TABSTOP,
    // and Tab passes it by.
    Add(dialog, Item(2558, WC_BUTTON, "", BS_OWNERDRAW, 7, 7, 200, 200));
    // Listed in pairs, a line and its thick form, to fill a grid of two columns: entry 3, Thick
    // Half, goes to 264, 23. The ids do not follow that order.
    const int tools[6] = {2562, 2563, 2566, 2564, 2567, 2568};
    const char* names[6] = {"Cell Line", "Thick Cell", "Half Line", "Thick Half", "Free Line", "Thick Free"};
    constexpr DWORD kToolStyle = BS_AUTORADIOBUTTON | BS_PUSHLIKE | WS_TABSTOP;
    // The six tools are one radio group, so pressing one releases the others. BS_BITMAP makes them
    // show a picture, while the names stay as their window text.
    for (int i = 0; i < 6; ++i)
        Add(dialog, Item(tools[i], WC_BUTTON, names[i], kToolStyle | BS_BITMAP | (i == 0 ? WS_GROUP : 0),
                         214 + (i % 2) * 50, 7 + (i / 2) * 16, 48, 14));
    // The hidden stitch buttons each carry WS_GROUP. The first thereby ends the group of tools,
    // and none of the three is released when a tool is pressed.
    Add(dialog, Item(2565, WC_BUTTON, "Full", kToolStyle | WS_GROUP, 214, 56, 30, 14), true);
    Add(dialog, Item(2571, WC_BUTTON, "3/4", kToolStyle | WS_GROUP, 246, 56, 30, 14), true);
    Add(dialog, Item(2573, WC_BUTTON, "1/4", kToolStyle | WS_GROUP, 278, 56, 30, 14), true);
    Add(dialog, Item(2572, WC_BUTTON, "Resize", kButton | WS_GROUP, 214, 74, 48, 14));
    Add(dialog, Item(2595, WC_STATIC, "", SS_LEFT, 214, 150, 108, 56), true);
    // The start choices are in the edit form too, hidden, so looking them up by id works in both
    // forms.
    Add(dialog, Item(1365, WC_BUTTON, "Select Motif", kButton, 264, 130, 58, 14), !startChoices);
    Add(dialog, Item(2570, WC_BUTTON, "Start Blank", kRadio | WS_GROUP, 214, 94, 60, 10), !startChoices);
    Add(dialog, Item(1128, WC_BUTTON, "Use Clipboard", kRadio, 214, 106, 60, 10), !startChoices);
    Add(dialog, Item(1131, WC_BUTTON, "Use Motif", kRadio, 214, 118, 60, 10), !startChoices);
    Add(dialog, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 160, 212, 50, 14));
    Add(dialog, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 214, 212, 50, 14));
    Add(dialog, Item(9, WC_BUTTON, "Help", kButton, 268, 212, 50, 14));
    return dialog;
}

// Pattern Line: the library choice and buttons as in Fill Style, what the
// line is laid with, its direction, count, spacing and band width.
DialogTemplate PatternLineTemplate()
{
    DialogTemplate dialog = Dialog(225, "Pattern Line", kModalStyle, 400, 220);
    // "Select..." is longer than three characters and therefore gets the wide chooser button.
    AddLibraryAndSourceChoice(dialog, "Line With", "&Solid Line", "Use &Last Line Style", "Select...");
    Add(dialog, Item(1346, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, 113, 100, 133, 96));
    Add(dialog, Item(-1, WC_BUTTON, "Direction", BS_GROUPBOX, 252, 7, 86, 38));
    Add(dialog, Item(1369, WC_BUTTON, "&Vertical", kRadio | WS_GROUP, 258, 18, 70, 10));
    Add(dialog, Item(1195, WC_BUTTON, "&Horizontal", kRadio, 258, 30, 70, 10));
    Add(dialog, Item(-1, WC_BUTTON, "Length", BS_GROUPBOX, 252, 48, 86, 90));
    // Full Length and Set Number each begin a group, with the End Patterns pair as a group of its
    // own between them. Choosing an end style thus leaves Full Length set, but Windows does not
    // clear Full Length or Set Number when the other is pressed.
    Add(dialog, Item(1373, WC_BUTTON, "F&ull Length", kRadio | WS_GROUP, 258, 60, 70, 10));
    Add(dialog, Item(1371, WC_BUTTON, "&End Patterns", kRadio | WS_GROUP, 266, 72, 66, 10));
    Add(dialog, Item(1372, WC_BUTTON, "N&o End Patterns", kRadio, 266, 84, 66, 10));
    Add(dialog, Item(1374, WC_BUTTON, "Set &Number", kRadio | WS_GROUP, 258, 98, 70, 10));
    SpinRow row{.labelX = 264, .labelWidth = 30, .editX = 296, .editWidth = 28, .height = 12};
    row.AddRow(dialog, 112, "Repeats", 1074, 1376);
    // The same SpinRow is reused: Repeats is indented inside the Length box, then the label column
    // moves left for the two rows below it. Calls already made keep their positions.
    row.labelX = 252;
    row.labelWidth = 40;
    row.AddRow(dialog, 146, "Spa&cing", 1136, 1138);
    row.AddRow(dialog, 164, "&Width", 116, 1581);
    Add(dialog, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 344, 7, 50, 14));
    Add(dialog, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 344, 24, 50, 14));
    Add(dialog, Item(9, WC_BUTTON, "Help", kButton, 344, 41, 50, 14));
    return dialog;
}

// The pattern and motif pads' dialogs: whether the pad shows, its maximum
// and, for the motif pad, whether used motifs are added.
DialogTemplate PadTemplate(int id, const char* caption, const char* show, const char* maximum, bool autoAdd)
{
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 200, 62);
    Add(dialog, Item(2253, WC_BUTTON, show, kCheck, 7, 9, 110, 10));
    // Left out here, not hidden: the Pattern Pad has no control 1537, and looking it up there
    // finds nothing. It is added before the number row, so Tab comes to it first although it sits
    // lower.
    if (autoAdd)
        Add(dialog, Item(1537, WC_BUTTON, "Automatically Add Used Motifs", kCheck, 7, 45, 120, 10));
    SpinRow row{.labelWidth = 88, .editX = 98, .editWidth = 28};
    row.AddRow(dialog, 25, maximum, 2254, 2255);
    template_builders::AddButtons(dialog, 143);
    return dialog;
}

DialogTemplate EnterNewSizeTemplate()
{
    DialogTemplate dialog = Dialog(484, "Enter New Size", kModalStyle, 160, 62);
    SpinRow row{.labelWidth = 30, .editX = 40, .editWidth = 36};
    // Width uses the same pair of ids, 116 and 1581, as the band width in Pattern Line.
    row.AddRow(dialog, 9, "Width", 116, 1581);
    row.AddRow(dialog, 29, "Height", 118, 1582);
    template_builders::AddButtons(dialog, 103);
    return dialog;
}

} // namespace

void RegisterFillDialogTemplates()
{
    RegisterDialogTemplate(FillStyleTemplate());
    RegisterDialogTemplate(PatternNamesTemplate());
    RegisterDialogTemplate(SelectFillStyleTemplate());
    RegisterDialogTemplate(RepeatSettingsTemplate());
    RegisterDialogTemplate(EditFillStylesTemplate());
    // One builder makes both editor forms: true shows the start choices for a new pattern, false
    // hides them when an existing one is edited.
    RegisterDialogTemplate(PatternEditorTemplate(4513, "New Pattern", true));
    RegisterDialogTemplate(PatternEditorTemplate(482, "Edit Pattern", false));
    RegisterDialogTemplate(EnterNewSizeTemplate());
    RegisterDialogTemplate(PatternLineTemplate());
    RegisterDialogTemplate(PadTemplate(4498, "Pattern Pad", "Show Pattern Pad", "Maximum Number of Patterns", false));
    RegisterDialogTemplate(PadTemplate(436, "Motif Pad", "Show Motif Pad", "Maximum Number of Motifs", true));
}
