/*
 * Builds the templates of the Print Settings dialog, of the smaller dialogs on single topics
 * around it, and of the Print Wizard's pages, then registers them. Builders create a template,
 * append controls in Tab order and return it by value, while helpers append shared blocks such as
 * the designer texts or the button row to a template passed by reference. Control IDs are unique
 * only within a template as far as they are looked up, and one number can mean different things in
 * two dialogs. Several wizard pages repeat the IDs the full dialogs use for the same setting, so
 * renumbering one side affects whether both can be handled alike.
 */
#include "resources/print_settings_dialogs.h"

#include "resources/template_builders.h"

namespace {

using template_builders::kModalStyle;
using template_builders::kLabel;
using template_builders::kButton;
using template_builders::kCheck;
using template_builders::kRadio;
using template_builders::kGroup;
using template_builders::kEdit;
using template_builders::kSpin;
using template_builders::kDropList;
using template_builders::Item;
using template_builders::Dialog;
using template_builders::Add;

// ES_WANTRETURN makes Enter start a new line instead of pressing the default button. Without
// ES_AUTOHSCROLL long lines wrap at the edge; the key layout editor adds that style to turn
// wrapping off.
constexpr DWORD kNotesEdit = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP;

// The controls both Print Settings templates hold; lace designs leave out
// those the lace template lacks and label some their own way.
DialogTemplate PrintSettingsDialog(bool lace)
{
    // Lace differs in two ways that matter to code using the dialog. Controls added with the
    // hidden argument set to lace still exist and can be found by ID, while those inside a !lace
    // branch are missing from template 296, so looking them up there finds nothing.
    DialogTemplate d = Dialog(lace ? 296 : 152, "Print Settings", kModalStyle, 440, 316);
    auto add = [&](DialogItemTemplate item, bool hidden = false) { Add(d, std::move(item), hidden); };
    // Left column: what prints and the key.
    add(Item(-1, WC_STATIC, "Print", kLabel, 7, 8, 40, 8));
    add(Item(101, WC_COMBOBOX, "", kDropList, 50, 6, 100, 80));
    // Both the label and its combo box are hidden together for lace; hiding just one would leave a
    // stray label or an unnamed box.
    add(Item(-1, WC_STATIC, "Key &Order", kLabel, 7, 24, 40, 8), lace);
    add(Item(1104, WC_COMBOBOX, "", kDropList, 50, 22, 100, 120), lace);
    add(Item(108, WC_BUTTON, "Key and Information on &Separate Pages", kCheck, 7, 38, 150, 10));
    // Left out for lace rather than hidden. The rows below keep their fixed y, so the lace dialog
    // has a gap here.
    if (!lace) {
        add(Item(-1, WC_STATIC, "Abbrev key", kLabel, 7, 54, 40, 8));
        add(Item(1270, WC_COMBOBOX, "", kDropList, 50, 52, 100, 80));
    }
    add(Item(109, WC_BUTTON, "&Copyright on Chart", kCheck, 7, 68, 100, 10));
    if (!lace)
        add(Item(2263, WC_BUTTON, "Designed By on Chart", kCheck, 7, 80, 100, 10));
    add(Item(102, WC_BUTTON, "Print &Grid", kCheck, 7, 94, 100, 10));
    add(Item(105, WC_BUTTON, "Print Centre &Arrows", kCheck, 7, 106, 100, 10), lace);
    add(Item(104, WC_BUTTON, "&Blank Border Around Design", kCheck, 7, 118, 110, 10));
    // The width of the border, placed beside its checkbox. The scroll bar, only 8 by 12, serves as
    // a pair of up and down arrows.
    add(Item(115, WC_EDIT, "", kEdit, 120, 117, 24, 12));
    add(Item(112, WC_SCROLLBAR, "", SBS_VERT, 144, 117, 8, 12));
    add(Item(-1, WC_STATIC, lace ? "Centre Printout" : "Centre Design", kLabel, 7, 134, 60, 8));
    // Across and Down are independent checkboxes, so the design can be centred in one direction,
    // in both or in neither. The wizard's Centre page uses the same two IDs.
    add(Item(1660, WC_BUTTON, "Across", kCheck, 70, 133, 40, 10));
    add(Item(1661, WC_BUTTON, "Down", kCheck, 112, 133, 40, 10));
    add(Item(1188, WC_BUTTON, "Print Selected Area Only", kCheck, 7, 148, 100, 10));
    add(Item(1299, WC_BUTTON, "Select Area", kButton, 110, 146, 50, 14));
    add(Item(1636, WC_BUTTON, "Show All Schemes", kCheck, 7, 162, 100, 10), lace);
    add(Item(1411, WC_BUTTON, "Print Template Guide", kCheck, 7, 174, 100, 10));
    add(Item(1345, WC_BUTTON, "Print Annotations", kCheck, 7, 186, 100, 10));
    if (!lace) {
        // The same number as the Postscript dialog's "Use Level 2 Bitmap Features". That causes no
        // clash, because IDs are looked up within one dialog, but a handler must know which dialog
        // it serves.
        add(Item(1759, WC_BUTTON, "List Half Stitches Separately", kCheck, 7, 198, 120, 10));
        add(Item(2273, WC_BUTTON, "Centre Key", kCheck, 7, 210, 100, 10));
        add(Item(2277, WC_BUTTON, "List Colours by Chart", kCheck, 7, 222, 100, 10));
        add(Item(2278, WC_BUTTON, "Add Thread Usage Information", kCheck, 7, 234, 120, 10));
        add(Item(2279, WC_BUTTON, "Print Grid Line Numbers", kCheck, 7, 246, 100, 10));
        add(Item(1761, WC_BUTTON, "Print Frame", kCheck, 7, 258, 100, 10));
    } else {
        // Takes the place of the first of the six checkboxes above, at the same y.
        add(Item(2134, WC_BUTTON, "Print Pins Only", kCheck, 7, 198, 100, 10));
    }
    add(Item(1205, WC_COMBOBOX, "", kDropList, 7, 272, 80, 60));

    // Middle column: how the design prints.
    add(Item(-1, WC_STATIC, "Printout Stitch &Display", kLabel, 170, 8, 90, 8), lace);
    add(Item(103, WC_COMBOBOX, "", kDropList, 170, 18, 110, 120), lace);
    // The label's ID depends on the design kind, though the combo box below is 1256 in both. Code
    // that shows, hides or renames this label has to pick 1258 for lace and 2598 otherwise.
    add(Item(lace ? 1258 : 2598, WC_STATIC, "Fabric", kLabel, 170, 36, 90, 8), lace);
    add(Item(1256, WC_COMBOBOX, "", kDropList, 170, 46, 110, 120), lace);
    add(Item(lace ? 1259 : 2597, WC_STATIC, lace ? "Gimp Style" : "Backstitch/French Knot Style", kLabel, 170, 64,
             110, 8));
    // One combo box for two meanings: the gimp style for lace, the backstitch and French knot
    // style otherwise. It stays visible for both, so its entries must suit the kind of design.
    add(Item(1257, WC_COMBOBOX, "", kDropList, 170, 74, 110, 100));
    add(Item(1634, WC_BUTTON, "Print Fabric Colour", kCheck, 170, 92, 100, 10), lace);
    add(Item(-1, WC_STATIC, lace ? "Pin Spacing" : "Printout Size", kLabel, 170, 108, 60, 8));
    // The edit and its scroll bar keep their IDs for pin spacing and for printout size; only the
    // label in front and the unit behind change.
    add(Item(114, WC_EDIT, "", kEdit, 170, 118, 48, 12));
    add(Item(107, WC_SCROLLBAR, "", SBS_VERT, 220, 118, 8, 12));
    if (lace)
        add(Item(2133, WC_STATIC, "Pins per Inch", kLabel, 232, 120, 60, 8));
    else
        add(Item(1906, WC_STATIC, "S&quares per Inch", kLabel, 232, 120, 60, 8));
    add(Item(110, WC_STATIC, "(Fit to one page: )", kLabel, 170, 134, 110, 8));
    add(Item(111, WC_STATIC, "Number of pages : ", kLabel, 170, 146, 110, 8));
    // These rows exist only for lace and fill the space below the page count, which the other
    // template leaves empty.
    if (lace) {
        add(Item(-1, WC_STATIC, "Gimp Thickness", kLabel, 170, 162, 60, 8));
        add(Item(116, WC_EDIT, "", kEdit, 232, 160, 30, 12));
        add(Item(113, WC_SCROLLBAR, "", SBS_VERT, 262, 160, 8, 12));
        add(Item(-1, WC_STATIC, "Total Print Width", kLabel, 170, 178, 60, 8));
        add(Item(117, WC_EDIT, "", kEdit, 232, 176, 40, 12));
        add(Item(118, WC_SCROLLBAR, "", SBS_VERT, 272, 176, 8, 12));
        add(Item(2129, WC_STATIC, "Inches", kLabel, 284, 178, 40, 8));
    }

    // Right column: the dialogs behind the buttons.
    struct Button {
        int id;
        const char* text;
        bool lace;
    };
    const Button buttons[] = {
        {1286, "Tiling...", true},
        {1169, "Select Stitches...", true},
        {1041, "Printout Colour...", true},
        {1290, "Margins...", true},
        {1291, "Grid/Line Settings...", false},
        {1292, "Design Information...", true},
        {1293, "Font...", true},
        {1279, "Select Charts...", true},
        {1637, "Chart Order...", false},
        {1184, "Key Layout...", true},
        {1914, "Centre Marks...", false},
        {2274, "Advanced Stitch Display...", false},
        {2283, "Layout of Design Pages...", false},
        {1346, "Knitting...", true},
        {1418, "Layers...", true},
        {1295, "Ole Page...", true},
    };
    int y = 6;
    // Leaving a button out and hiding it have different effects on the layout. A skipped one takes
    // no room, a hidden one still uses up its 16 units. In the lace template Select Charts is
    // hidden at y = 102, so there is a gap between Font at 86 and Key Layout at 118.
    for (const Button& button : buttons) {
        if (lace && !button.lace)
            continue;
        // Ole Page (1295) is hidden in both templates, while the other three are hidden only for
        // lace.
        const bool hidden = button.id == 1295 || (lace && (button.id == 1279 || button.id == 1346 || button.id == 1418));
        add(Item(button.id, WC_BUTTON, button.text, kButton, 330, y, 100, 14), hidden);
        y += 16;
    }
    add(Item(1332, WC_BUTTON, "Print Preview", kButton, 170, 280, 60, 14));
    if (!lace)
        add(Item(1555, WC_BUTTON, "Use Print Wizard...", kButton, 236, 280, 70, 14));
    // The closing buttons follow the column. All 16 entries take y to 262, so OK stands at 270 and
    // Help ends at 302 of 316. Lace keeps 11 entries, y ends at 182 and OK stands at 190. Another
    // entry in the table would push Help past the bottom edge of the dialog.
    add(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 330, y + 8, 48, 14));
    add(Item(2, WC_BUTTON, "Cancel", kButton, 382, y + 8, 48, 14));
    add(Item(9, WC_BUTTON, "Help", kButton, 330, y + 26, 48, 14));
    return d;
}

// Holds the overlap, the shading and the page guides for designs spread over several pages. The
// wizard's Tiling page offers the same settings under the same IDs for the overlap, the shading
// and both checkboxes.
DialogTemplate TilingDialog()
{
    DialogTemplate d = Dialog(206, "Tiling", kModalStyle, 200, 100);
    Add(d, Item(-1, WC_STATIC, "O&verlap", kLabel, 7, 9, 40, 8));
    Add(d, Item(112, WC_EDIT, "", kEdit, 50, 7, 30, 12));
    Add(d, Item(1285, UPDOWN_CLASS, "", kSpin, 80, 7, 10, 12));
    Add(d, Item(-1, WC_STATIC, "S&hading", kLabel, 7, 27, 40, 8));
    Add(d, Item(115, WC_COMBOBOX, "", kDropList, 50, 25, 70, 80));
    // Owner-drawn and in the Tab order, so this swatch can itself be pressed. On the wizard page
    // the swatch with this ID is disabled and a separate button stands beside it.
    Add(d, Item(1911, WC_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP, 126, 24, 24, 14));
    Add(d, Item(1187, WC_BUTTON, "Show Guide for Page Order", kCheck, 7, 46, 120, 10));
    Add(d, Item(2795, WC_BUTTON, "Show Page Numbers", kCheck, 7, 60, 120, 10));
    Add(d, Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 34, 80, 48, 14));
    Add(d, Item(2, WC_BUTTON, "Cancel", kButton, 86, 80, 48, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 138, 80, 48, 14));
    return d;
}

// The four borders, each an edit with its scroll bar.
DialogTemplate BordersDialog(int id, const char* units)
{
    // The units change only the text line, not the controls, so templates 154 and 212 share their
    // control IDs.
    DialogTemplate d = Dialog(id, "Margins", kModalStyle, 180, 110);
    Add(d, Item(-1, WC_STATIC, units, kLabel, 7, 6, 160, 8));
    const char* const sides[] = {"Left", "Right", "Top", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        const int y = 22 + 16 * i;
        Add(d, Item(-1, WC_STATIC, sides[i], kLabel, 7, y + 2, 40, 8));
        // IDs run in pairs from 118: Right is 120 with scroll bar 121 at y = 38, Bottom 124 with
        // 125 at y = 70. The order of sides must therefore stay as it is unless the code using the
        // IDs changes too.
        Add(d, Item(118 + 2 * i, WC_EDIT, "", kEdit, 50, y, 40, 12));
        Add(d, Item(119 + 2 * i, WC_SCROLLBAR, "", SBS_VERT, 90, y, 8, 12));
    }
    Add(d, Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 124, 22, 48, 14));
    Add(d, Item(2, WC_BUTTON, "Cancel", kButton, 124, 40, 48, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 124, 58, 48, 14));
    return d;
}

// The designer, copyright and notes rows from y down, as both the design's
// information and the defaults of new designs show them.
void AddDesignTexts(DialogTemplate& d, int y, int width, int notesHeight)
{
    // Takes up 32 + notesHeight units from y, with each label 2 lower than its edit. The caller
    // has to leave that room: in the Design Information dialog y = 49 and a notes height of 60 end
    // at 141, just above the next row at 148. IDs 105, 106 and 102 are the same wherever the block
    // is used.
    Add(d, Item(-1, WC_STATIC, "D&esign By", kLabel, 7, y + 2, 50, 8));
    Add(d, Item(105, WC_EDIT, "", kEdit, 60, y, width, 12));
    Add(d, Item(-1, WC_STATIC, "Cop&yright By", kLabel, 7, y + 18, 50, 8));
    Add(d, Item(106, WC_EDIT, "", kEdit, 60, y + 16, width, 12));
    Add(d, Item(-1, WC_STATIC, "&Notes", kLabel, 7, y + 34, 50, 8));
    Add(d, Item(102, WC_EDIT, "", kNotesEdit, 60, y + 32, width, notesHeight));
}

// The texts of a design's printout; with the design area also the stitch
// count and the six design-area boxes.
DialogTemplate DesignInformationDialog(int id, bool designArea)
{
    // The design area adds 36 units of rows and 40 units of height.
    DialogTemplate d = Dialog(id, "Design Information", kModalStyle, 300, designArea ? 220 : 180);
    Add(d, Item(-1, WC_STATIC, "Design &Title", kLabel, 7, 9, 50, 8));
    Add(d, Item(101, WC_EDIT, "", kEdit, 60, 7, 180, 12));
    Add(d, Item(107, WC_BUTTON, "Title to appear &above the grid", kCheck, 60, 22, 140, 10));
    Add(d, Item(108, WC_BUTTON, "Title to appear a&bove the key", kCheck, 60, 34, 140, 10));
    AddDesignTexts(d, 49, 180, 60);
    // The first y below the designer texts, which end at 141.
    int y = 148;
    if (designArea) {
        Add(d, Item(110, WC_BUTTON, "Stitch &Count", kCheck, 60, y, 80, 10));
        Add(d, Item(-1, WC_STATIC, "Design Area:", kLabel, 7, y + 16, 50, 8));
        for (int i = 0; i < 6; ++i)
            Add(d, Item(111 + i, WC_BUTTON, "", kCheck, 60 + 40 * i, y + 15, 38, 10));
        y += 36;
    }
    // The button row hangs on y: at 190 when the design area is present, at 154 when it is not.
    Add(d, Item(1913, WC_BUTTON, "Design Defaults...", kButton, 7, y + 6, 70, 14));
    Add(d, Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 140, y + 6, 48, 14));
    Add(d, Item(2, WC_BUTTON, "Cancel", kButton, 192, y + 6, 48, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 244, y + 6, 48, 14));
    return d;
}

// A garment's texts, the fonts and margins of its written pattern, and
// its preview.
DialogTemplate KnitDesignInformationDialog()
{
    // Title and design texts have the same IDs as in the other Design Information dialogs, but the
    // two checkboxes for the title's place are absent, so code shared between them must not count
    // on 107 and 108.
    DialogTemplate d = Dialog(499, "Design Information", kModalStyle, 300, 190);
    Add(d, Item(-1, WC_STATIC, "Design &Title", kLabel, 7, 9, 50, 8));
    Add(d, Item(101, WC_EDIT, "", kEdit, 60, 7, 180, 12));
    AddDesignTexts(d, 25, 180, 80);
    Add(d, Item(2710, WC_BUTTON, "Font...", kButton, 7, 148, 56, 14));
    Add(d, Item(2270, WC_BUTTON, "Title Font...", kButton, 67, 148, 56, 14));
    Add(d, Item(1290, WC_BUTTON, "Margins...", kButton, 127, 148, 56, 14));
    Add(d, Item(1453, WC_BUTTON, "Preview", kButton, 187, 148, 56, 14));
    Add(d, Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 140, 170, 48, 14));
    Add(d, Item(2, WC_BUTTON, "Cancel", kButton, 192, 170, 48, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 244, 170, 48, 14));
    return d;
}

DialogTemplate DesignDefaultsDialog()
{
    DialogTemplate d = Dialog(372, "Design Defaults", kModalStyle, 260, 140);
    AddDesignTexts(d, 7, 190, 70);
    Add(d, Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 98, 118, 48, 14));
    Add(d, Item(2, WC_BUTTON, "Cancel", kButton, 150, 118, 48, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 202, 118, 48, 14));
    return d;
}

// Pairs a list with buttons that move the chosen entry up or down.
DialogTemplate ChartOrderDialog()
{
    DialogTemplate d = Dialog(282, "Chart Order", kModalStyle, 200, 130);
    Add(d, Item(-1, WC_STATIC, "&Colour Charts:", kLabel, 7, 6, 100, 8));
    // There is no LBS_SORT, so entries keep the order in which they are inserted; a sorted list
    // could not show a chart order chosen by the user. LBS_NOTIFY sends the dialog selection
    // changes and double clicks.
    Add(d, Item(1020, WC_LISTBOX, "", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 16, 120, 100));
    Add(d, Item(1051, WC_BUTTON, "Move &Up", kButton, 134, 16, 58, 14));
    Add(d, Item(1052, WC_BUTTON, "Move D&own", kButton, 134, 34, 58, 14));
    Add(d, Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 134, 66, 58, 14));
    Add(d, Item(2, WC_BUTTON, "Cancel", kButton, 134, 84, 58, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 134, 102, 58, 14));
    return d;
}

// OK, Cancel and Help in a row ending at the right edge.
void AddOkCancelHelpRow(DialogTemplate& d, int y)
{
    // Works back from the right edge with a margin of 7: three buttons of 48 and two gaps of 4
    // make 152. In a dialog 180 wide, OK starts at 21, Cancel at 73 and Help at 125, ending at
    // 173. The width must be final before the call, and below 159 the OK button would start left
    // of the dialog.
    const int right = d.cx - 7;
    Add(d, Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, right - 152, y, 48, 14));
    Add(d, Item(2, WC_BUTTON, "Cancel", kButton, right - 100, y, 48, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, right - 48, y, 48, 14));
}

// Each button that chooses a colour has an owner-drawn swatch beside it. The swatches are
// disabled, so they show a colour but take neither clicks nor focus.
DialogTemplate PrintoutColourDialog()
{
    DialogTemplate d = Dialog(208, "Printout Colour", kModalStyle, 180, 70);
    Add(d, Item(1271, WC_BUTTON, "Print Colour...", kButton, 7, 7, 70, 14));
    Add(d, Item(1272, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, 82, 7, 30, 14));
    Add(d, Item(1273, WC_BUTTON, "Font Colour...", kButton, 7, 27, 70, 14));
    Add(d, Item(1274, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, 82, 27, 30, 14));
    AddOkCancelHelpRow(d, 50);
    return d;
}

// Each font button has an empty, centred text beside it with an ID of its own, to be filled at run
// time.
DialogTemplate PrintFontsDialog()
{
    DialogTemplate d = Dialog(440, "Fonts", kModalStyle, 220, 76);
    Add(d, Item(2269, WC_BUTTON, "Printout Font...", kButton, 7, 7, 70, 14));
    Add(d, Item(2271, WC_STATIC, "", SS_CENTER, 82, 10, 130, 8));
    Add(d, Item(2270, WC_BUTTON, "Title Font...", kButton, 7, 27, 70, 14));
    Add(d, Item(2272, WC_STATIC, "", SS_CENTER, 82, 30, 130, 8));
    AddOkCancelHelpRow(d, 56);
    return d;
}

// Holds four independent radio sets: the order, the left side, the right side and the kind of key.
// Each set begins with a button carrying WS_GROUP. The group boxes are only frames and do not
// separate radios.
DialogTemplate NumberingDialog()
{
    DialogTemplate d = Dialog(228, "Numbering", kModalStyle, 230, 162);
    Add(d, Item(-1, WC_BUTTON, "Order", kGroup, 7, 4, 100, 40));
    Add(d, Item(1399, WC_BUTTON, "Number from bottom", kRadio | WS_GROUP, 12, 15, 90, 10));
    Add(d, Item(1400, WC_BUTTON, "Number from top", kRadio, 12, 28, 90, 10));
    const char* const sides[] = {"None", "Odd", "Even", "All"};
    Add(d, Item(-1, WC_BUTTON, "Left", kGroup, 7, 48, 100, 60));
    for (int i = 0; i < 4; ++i)
        Add(d, Item(1391 + i, WC_BUTTON, sides[i], kRadio | (i == 0 ? WS_GROUP : 0), 12, 58 + 12 * i, 80, 10));
    Add(d, Item(-1, WC_BUTTON, "Right", kGroup, 115, 48, 100, 60));
    for (int i = 0; i < 4; ++i)
        Add(d, Item(1395 + i, WC_BUTTON, sides[i], kRadio | (i == 0 ? WS_GROUP : 0), 120, 58 + 12 * i, 80, 10));
    // WS_GROUP closes the radio set of the right side. Although it stands near the top, this
    // checkbox comes after both sides in the Tab order.
    Add(d, Item(1390, WC_BUTTON, "Show Numbers", kCheck | WS_GROUP, 115, 15, 90, 10));
    Add(d, Item(101, WC_BUTTON, "Show Key with Colour Names", kRadio | WS_GROUP, 7, 112, 150, 10));
    Add(d, Item(1410, WC_BUTTON, "Show Key as Main and Contrast", kRadio, 7, 124, 150, 10));
    AddOkCancelHelpRow(d, 141);
    return d;
}

// Lists three percentage rows from a table and then the checkboxes, placed by the y left over. The
// rows lie at 7, 23 and 39, so y ends at 55 and the button row stands at 99.
DialogTemplate AdvancedStitchDisplayDialog()
{
    DialogTemplate d = Dialog(442, "Advanced Stitch Display", kModalStyle, 220, 120);
    struct SizeRow {
        const char* label;
        int edit;
        int spin;
    };
    const SizeRow rows[] = {{"Full Stitch Symbol Size (%):", 2280, 2281},
                            {"Part Stitch Symbol Size (%):", 2282, 2283},
                            {"French Knot Symbol Size (%):", 2284, 2285}};
    int y = 7;
    for (const SizeRow& row : rows) {
        Add(d, Item(-1, WC_STATIC, row.label, kLabel, 7, y + 2, 110, 8));
        Add(d, Item(row.edit, WC_EDIT, "", kEdit | ES_NUMBER, 120, y, 36, 12));
        // UDS_AUTOBUDDY ties the arrows to the control directly before them in the list, and
        // UDS_SETBUDDYINT makes them write their position into it. Nothing may be added between
        // the edit and its arrows, or they would attach to the wrong control.
        Add(d, Item(row.spin, UPDOWN_CLASS, "", kSpin | UDS_SETBUDDYINT | UDS_AUTOBUDDY, 156, y, 10, 12));
        y += 16;
    }
    Add(d, Item(1849, WC_BUTTON, "Outline Symbols on Key", kCheck, 7, y + 2, 120, 10));
    Add(d, Item(2275, WC_BUTTON, "Light Colours as Symbols", kCheck, 7, y + 14, 120, 10));
    Add(d, Item(2276, WC_BUTTON, "Add Colour Blocks to Key", kCheck, 7, y + 26, 120, 10));
    AddOkCancelHelpRow(d, y + 44);
    return d;
}

// Two tables of rows fill the left box with line thicknesses and the right box with line weights.
// The same y is used for both, restarting at 16 for the second.
DialogTemplate GridLineSettingsDialog()
{
    DialogTemplate d = Dialog(376, "Grid/Line Settings", kModalStyle, 290, 150);
    Add(d, Item(-1, WC_BUTTON, "Printout Line Thicknesses", kGroup, 7, 4, 135, 110));
    // Shared by both tables. For the weights, edit holds the ID of a combo box, and spin is 0
    // because that loop does not read it.
    struct Row {
        int label;
        const char* text;
        int edit;
        int spin;
    };
    // Backstitch has to stay the last row, since the percentage edit added after the loop goes
    // back one row to cover it.
    const Row rows[] = {{-1, "Grid 1", 128, 1936},
                        {2031, "Grid 5", 130, 1937},
                        {2032, "Grid 10", 132, 1938},
                        {2765, "Backstitch", 126, 1062}};
    int y = 16;
    for (const Row& row : rows) {
        Add(d, Item(row.label, WC_STATIC, row.text, kLabel, 14, y + 2, 60, 8));
        Add(d, Item(row.edit, WC_EDIT, "", kEdit | ES_NUMBER, 80, y, 36, 12));
        Add(d, Item(row.spin, UPDOWN_CLASS, "", kSpin | UDS_SETBUDDYINT | UDS_AUTOBUDDY, 116, y, 10, 12));
        y += 16;
    }
    // The backstitch as a percentage, in the same place, shown instead
    // for blackwork.
    Add(d, Item(131, WC_EDIT, "", kEdit, 80, y - 16, 36, 12), true);
    // Unlike the arrows in the rows, these get no UDS_SETBUDDYINT or UDS_AUTOBUDDY added, and the
    // edit no ES_NUMBER.
    Add(d, Item(1067, UPDOWN_CLASS, "", kSpin, 116, y - 16, 10, 12), true);
    Add(d, Item(2266, WC_BUTTON, "Centre Line", kCheck, 14, y + 2, 60, 10));
    Add(d, Item(2267, WC_EDIT, "", kEdit | ES_NUMBER, 80, y, 36, 12));
    Add(d, Item(2268, UPDOWN_CLASS, "", kSpin | UDS_SETBUDDYINT | UDS_AUTOBUDDY, 116, y, 10, 12));
    Add(d, Item(2744, WC_COMBOBOX, "", kDropList, 14, y + 18, 112, 100));
    Add(d, Item(-1, WC_BUTTON, "Printout Line Weight", kGroup, 148, 4, 135, 70));
    const std::vector<std::string> weights = {"Off", "Faint", "Solid"};
    // The three grid labels have other IDs here than in the thickness table, such as 2029 against
    // 2031 for Grid 5, so both can be changed separately within this one dialog.
    const Row weightRows[] = {{-1, "Grid 1", 1939, 0}, {2029, "Grid 5", 1940, 0}, {2030, "Grid 10", 1941, 0}};
    y = 16;
    for (const Row& row : weightRows) {
        Add(d, Item(row.label, WC_STATIC, row.text, kLabel, 155, y + 2, 50, 8));
        Add(d, Item(row.edit, WC_COMBOBOX, "", kDropList, 210, y, 66, 60, weights));
        y += 18;
    }
    Add(d, Item(1944, WC_BUTTON, "Set Grid Origin", kButton, 148, 80, 70, 14));
    AddOkCancelHelpRow(d, 130);
    return d;
}

// Places a text editor on the left and a preview of the same height on the right, with the column,
// spacing and command controls below. The bottom row holds six buttons, so OK, Cancel and Help are
// set by hand at 40 units wide instead of using the shared row.
DialogTemplate KeyLayoutDialog()
{
    DialogTemplate d = Dialog(180, "Key Layout", kModalStyle, 400, 250);
    // Horizontal scrolling keeps each line of the layout on one line instead of wrapping it, so
    // the line breaks seen are those in the text.
    Add(d, Item(1184, WC_EDIT, "", kNotesEdit | ES_AUTOHSCROLL | WS_HSCROLL, 7, 7, 180, 200));
    // The preview is painted by the dialog. The scroll bars beside and below it are separate
    // controls, so their range and position have to be kept in step with the picture by code.
    Add(d, Item(1319, WC_BUTTON, "", BS_OWNERDRAW, 194, 7, 188, 200));
    Add(d, Item(1320, WC_SCROLLBAR, "", SBS_VERT, 383, 7, 10, 200));
    Add(d, Item(1321, WC_SCROLLBAR, "", SBS_HORZ, 194, 208, 188, 10));
    Add(d, Item(2127, WC_STATIC, "Columns:", kLabel, 7, 214, 34, 8));
    Add(d, Item(1690, WC_EDIT, "", kEdit | ES_NUMBER, 42, 212, 24, 12));
    Add(d, Item(1691, UPDOWN_CLASS, "", kSpin, 66, 212, 10, 12));
    Add(d, Item(-1, WC_STATIC, "Line Spacing:", kLabel, 84, 214, 46, 8));
    // CBS_DROPDOWN allows a typed line spacing besides the listed ones.
    Add(d, Item(1776, WC_COMBOBOX, "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 132, 212, 55, 60));
    Add(d, Item(1323, WC_BUTTON, "Refresh Preview", kButton, 194, 222, 64, 14));
    Add(d, Item(1331, WC_BUTTON, "Expand", kButton, 7, 230, 40, 14));
    Add(d, Item(1346, WC_BUTTON, "Reset", kButton, 50, 230, 40, 14));
    Add(d, Item(1837, WC_BUTTON, "Fabric Count Display...", kButton, 93, 230, 94, 14));
    Add(d, Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 262, 230, 40, 14));
    Add(d, Item(2, WC_BUTTON, "Cancel", kButton, 306, 230, 40, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 350, 230, 40, 14));
    return d;
}

// Gives the imperial and the metric count a block each, 36 units apart, made of an edit, a unit
// list and a sample line.
DialogTemplate FabricCountDisplayDialog()
{
    DialogTemplate d = Dialog(353, "Fabric Count Display", kModalStyle, 260, 110);
    const char* const kinds[] = {"Imperial", "Metric"};
    // The IDs follow no regular step, so they are listed: the metric block at y = 43 uses 1840,
    // 1843 and 1845. The three arrays are read with one index and must stay the same length as
    // kinds.
    const int outputs[] = {1839, 1840}, units[] = {1841, 1843}, samples[] = {1842, 1845};
    for (int i = 0; i < 2; ++i) {
        const int y = 7 + 36 * i;
        Add(d, Item(-1, WC_STATIC, kinds[i], kLabel, 7, y + 2, 40, 8));
        Add(d, Item(outputs[i], WC_EDIT, "", kEdit, 50, y, 120, 12));
        Add(d, Item(units[i], WC_COMBOBOX, "", kDropList, 176, y, 70, 60));
        // Read-only, so the user can select and copy the sample but not type into it.
        Add(d, Item(samples[i], WC_EDIT, "", kEdit | ES_READONLY, 50, y + 16, 196, 12));
    }
    AddOkCancelHelpRow(d, 88);
    return d;
}

// Offers the arrow styles and the centre mark styles as rows of owner-drawn buttons without
// captions, 38 units apart. Being push buttons, they do not exclude one another, so code has to
// track and paint the chosen one.
DialogTemplate CentreMarksDialog()
{
    DialogTemplate d = Dialog(374, "Centre Marks", kModalStyle, 250, 120);
    Add(d, Item(-1, WC_BUTTON, "Arrows", kGroup, 7, 4, 236, 34));
    // The sixth arrow is 1924, because 1920 to 1923 belong to the marks below. A style index
    // therefore cannot be worked out by subtracting 1915 for every arrow.
    const int arrows[] = {1915, 1916, 1917, 1918, 1919, 1924};
    for (int i = 0; i < 6; ++i)
        Add(d, Item(arrows[i], WC_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP, 14 + 38 * i, 15, 34, 18));
    Add(d, Item(-1, WC_BUTTON, "Centre Marks", kGroup, 7, 42, 236, 34));
    const int marks[] = {1920, 1921, 1922, 1923};
    for (int i = 0; i < 4; ++i)
        Add(d, Item(marks[i], WC_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP, 14 + 38 * i, 53, 34, 18));
    Add(d, Item(1760, WC_BUTTON, "Turn Off Manual Centre", kCheck, 7, 82, 110, 10));
    Add(d, Item(1848, WC_BUTTON, "Set Manual Centre", kButton, 130, 80, 70, 14));
    AddOkCancelHelpRow(d, 100);
    return d;
}

// One radio set of three choices, with a button for picking the stitches.
DialogTemplate SelectStitchesDialog()
{
    DialogTemplate d = Dialog(207, "Select Stitches", kModalStyle, 200, 80);
    Add(d, Item(1166, WC_BUTTON, "Print All Stitches", kRadio | WS_GROUP, 7, 8, 110, 10));
    Add(d, Item(1167, WC_BUTTON, "Print Selected Stitches", kRadio, 7, 22, 110, 10));
    Add(d, Item(1168, WC_BUTTON, "Print Displayed Stitches", kRadio, 7, 36, 110, 10));
    // Starts disabled and has to be enabled by code before the stitches can be picked. WS_GROUP
    // ends the radio set above it.
    Add(d, Item(1169, WC_BUTTON, "Select...", kButton | WS_DISABLED | WS_GROUP, 130, 20, 60, 14));
    AddOkCancelHelpRow(d, 60);
    return d;
}

// The pages of the Print Wizard: child dialogs the sheet places.
constexpr DWORD kPageStyle = WS_CHILD | DS_CONTROL;

// Gives the pages one size and style, so they can replace each other in the same area of the
// sheet. They carry no OK or Cancel of their own.
DialogTemplate WizardPage(int id, const char* caption)
{
    return Dialog(id, caption, kPageStyle, 260, 140);
}

// Writes the question at 12 units per line and puts the answers below it: with one line Yes stands
// at y = 30, with two at 42. The five pages made this way share 1548 and 1549, so only the page's
// ID tells which question was answered.
DialogTemplate YesNoPage(int id, const char* caption, std::vector<const char*> lines)
{
    DialogTemplate d = WizardPage(id, caption);
    int y = 10;
    for (const char* line : lines) {
        Add(d, Item(-1, WC_STATIC, line, kLabel, 10, y, 240, 8));
        y += 12;
    }
    Add(d, Item(1548, WC_BUTTON, "Yes", kRadio | WS_GROUP, 20, y + 8, 60, 10));
    Add(d, Item(1549, WC_BUTTON, "No", kRadio, 20, y + 22, 60, 10));
    return d;
}

// Returns 14 pages from Items to Print to Finish, in an order that does not follow their IDs.
// Questions that apply only to some designs, such as annotations or a template, are built
// regardless of any design. The blocks limit each d to its own page.
std::vector<DialogTemplate> PrintWizardPages()
{
    std::vector<DialogTemplate> pages;
    {
        DialogTemplate d = WizardPage(377, "Items to Print");
        Add(d, Item(-1, WC_STATIC, "Which items do you wish to print:", kLabel, 10, 10, 240, 8));
        const char* const items[] = {"Design Only", "Key Only", "Design and Key", "Design and Key on Separate Pages"};
        const int ids[] = {1709, 1710, 1711, 1946};
        for (int i = 0; i < 4; ++i)
            Add(d, Item(ids[i], WC_BUTTON, items[i], kRadio | (i == 0 ? WS_GROUP : 0), 20, 26 + 14 * i, 180, 10));
        // WS_GROUP ends the radio set, so the arrow keys stay within the four choices.
        Add(d, Item(1964, WC_BUTTON, "Use Print Settings Dialog...", kButton | WS_GROUP, 10, 110, 110, 14));
        pages.push_back(d);
    }
    {
        DialogTemplate d = WizardPage(391, "Design Information");
        Add(d, Item(-1, WC_STATIC, "Please enter additional information you wish to appear on the printout", kLabel,
                    10, 4, 240, 8));
        Add(d, Item(-1, WC_STATIC, "Design &Title", kLabel, 7, 18, 50, 8));
        Add(d, Item(101, WC_EDIT, "", kEdit, 60, 16, 190, 12));
        // The notes end at 32 + 32 + 60 = 124, inside the page height of 140.
        AddDesignTexts(d, 32, 190, 60);
        pages.push_back(d);
    }
    pages.push_back(YesNoPage(392, "Grid Lines", {"Do you wish the grid lines to be printed?"}));
    pages.push_back(YesNoPage(397, "Arrows", {"Do you wish the centre arrows to be printed?"}));
    pages.push_back(YesNoPage(398, "Annotations",
                              {"There are annotations included in this design", "Do you wish them to be printed?"}));
    pages.push_back(YesNoPage(399, "Template",
                              {"This design is based on a template", "Do you wish the template lines to be printed?"}));
    pages.push_back(YesNoPage(400, "Colour Schemes",
                              {"There are colour schemes used in this design", "Do you wish them all to be printed?"}));
    {
        DialogTemplate d = WizardPage(394, "Blank Border");
        Add(d, Item(-1, WC_STATIC, "Would you like:", kLabel, 10, 10, 200, 8));
        Add(d, Item(1949, WC_BUTTON, "The entire design's grid printing", kRadio | WS_GROUP, 20, 26, 200, 10));
        Add(d, Item(1950, WC_BUTTON, "Just the used grid with a border of", kRadio, 20, 40, 140, 10));
        // Belongs to the second choice and completes its sentence together with the word
        // "squares". WS_GROUP ends the radio set, and the arrows after it attach to this edit
        // because it comes directly before them.
        Add(d, Item(1951, WC_EDIT, "", kEdit | ES_NUMBER | WS_GROUP, 162, 39, 28, 12));
        Add(d, Item(1952, UPDOWN_CLASS, "", kSpin | UDS_SETBUDDYINT | UDS_AUTOBUDDY, 190, 39, 10, 12));
        Add(d, Item(-1, WC_STATIC, "squares", kLabel, 204, 41, 40, 8));
        pages.push_back(d);
    }
    {
        DialogTemplate d = WizardPage(396, "Centre");
        Add(d, Item(-1, WC_STATIC, "How would you like the design positioning on the page(s)?", kLabel, 10, 10, 240, 8));
        Add(d, Item(1660, WC_BUTTON, "Centre Across", kCheck, 20, 26, 100, 10));
        Add(d, Item(1661, WC_BUTTON, "Centre Down", kCheck, 20, 40, 100, 10));
        pages.push_back(d);
    }
    {
        DialogTemplate d = WizardPage(380, "Stitch Style");
        Add(d, Item(-1, WC_STATIC, "Printout Stitch &Display", kLabel, 10, 10, 110, 8));
        // This list, the fabric list and the style list have the same IDs as in template 152, as
        // has the style label 2597; the fabric label has no ID of its own here.
        Add(d, Item(103, WC_COMBOBOX, "", kDropList, 10, 20, 130, 120));
        Add(d, Item(-1, WC_STATIC, "Fabric", kLabel, 10, 40, 110, 8));
        Add(d, Item(1256, WC_COMBOBOX, "", kDropList, 10, 50, 130, 120));
        Add(d, Item(2597, WC_STATIC, "Backstitch/French Knot Style", kLabel, 10, 70, 130, 8));
        Add(d, Item(1257, WC_COMBOBOX, "", kDropList, 10, 80, 130, 100));
        pages.push_back(d);
    }
    {
        DialogTemplate d = WizardPage(382, "Fabric Colour");
        Add(d, Item(-1, WC_STATIC, "What colour do you wish using for the fabric?", kLabel, 10, 10, 240, 8));
        Add(d, Item(1871, WC_BUTTON, "White", kRadio | WS_GROUP, 20, 26, 160, 10));
        Add(d, Item(1968, WC_BUTTON, "The same as displayed on screen", kRadio, 20, 40, 160, 10));
        pages.push_back(d);
    }
    {
        DialogTemplate d = WizardPage(384, "Printout Size");
        Add(d, Item(-1, WC_STATIC, "Printout Size", kLabel, 10, 10, 100, 8));
        // The size edit, its arrows and the two result lines have other IDs here than in the Print
        // Settings dialog, where they are 114, 107, 110 and 111. Only the unit label 1906 is the
        // same.
        Add(d, Item(1966, WC_EDIT, "", kEdit, 10, 22, 50, 12));
        Add(d, Item(1965, UPDOWN_CLASS, "", kSpin, 60, 22, 10, 12));
        Add(d, Item(1906, WC_STATIC, "S&quares per Inch", kLabel, 76, 24, 80, 8));
        Add(d, Item(1967, WC_STATIC, "(Fit to one page: )", kLabel, 10, 42, 150, 8));
        Add(d, Item(1707, WC_STATIC, "Number of pages : ", kLabel, 10, 56, 150, 8));
        pages.push_back(d);
    }
    {
        DialogTemplate d = WizardPage(386, "Tiling");
        // The line break in the text gives two lines, which is why the label is 18 high instead of
        // 8.
        Add(d, Item(-1, WC_STATIC, "The design will be printed over several pages,\nplease select how you would like these pages to appear",
                    kLabel, 10, 4, 240, 18));
        Add(d, Item(-1, WC_STATIC, "O&verlap", kLabel, 10, 28, 40, 8));
        // Takes digits only and has its arrows attached by the added styles, whereas the Tiling
        // dialog adds none of these to its overlap field.
        Add(d, Item(112, WC_EDIT, "", kEdit | ES_NUMBER, 60, 26, 28, 12));
        Add(d, Item(1285, UPDOWN_CLASS, "", kSpin | UDS_SETBUDDYINT | UDS_AUTOBUDDY, 88, 26, 10, 12));
        Add(d, Item(-1, WC_STATIC, "S&hading", kLabel, 10, 46, 40, 8));
        Add(d, Item(115, WC_COMBOBOX, "", kDropList, 60, 44, 70, 80));
        // The shading colour's swatch and its chooser.
        Add(d, Item(1911, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, 134, 44, 20, 12));
        Add(d, Item(1912, WC_BUTTON, "...", kButton, 158, 44, 16, 12));
        Add(d, Item(1187, WC_BUTTON, "Show Guide for Page Order", kCheck, 10, 64, 120, 10));
        Add(d, Item(2795, WC_BUTTON, "Show Page Numbers", kCheck, 10, 78, 120, 10));
        Add(d, Item(-1, WC_STATIC, "Abbreviated key on design pages:", kLabel, 10, 96, 120, 8));
        // The abbreviated key choice, which the Print Settings dialog keeps in its left column
        // under the same ID.
        Add(d, Item(1270, WC_COMBOBOX, "", kDropList, 134, 94, 100, 80));
        pages.push_back(d);
    }
    {
        DialogTemplate d = WizardPage(378, "Finish");
        Add(d, Item(-1, WC_STATIC, "The design is now ready to be printed.", kLabel, 10, 10, 240, 8));
        pages.push_back(d);
    }
    return pages;
}

} // namespace

// Registers the two variants of Print Settings first, then the topic dialogs and the wizard's
// pages. Variants of one layout, such as centimetres and inches, are registered as separate
// templates under their own dialog IDs.
void RegisterPrintSettingsDialogTemplates()
{
    RegisterDialogTemplate(PrintSettingsDialog(false));
    RegisterDialogTemplate(PrintSettingsDialog(true));
    RegisterDialogTemplate(TilingDialog());
    RegisterDialogTemplate(BordersDialog(154, "Measurements in centimetres"));
    RegisterDialogTemplate(BordersDialog(212, "Measurements in inches"));
    // Template 143 includes the stitch count and design area boxes, 243 does not, so 110 to 116
    // exist only in the first.
    RegisterDialogTemplate(DesignInformationDialog(143, true));
    RegisterDialogTemplate(DesignInformationDialog(243, false));
    RegisterDialogTemplate(DesignDefaultsDialog());
    RegisterDialogTemplate(KnitDesignInformationDialog());
    RegisterDialogTemplate(ChartOrderDialog());
    RegisterDialogTemplate(PrintoutColourDialog());
    RegisterDialogTemplate(PrintFontsDialog());
    RegisterDialogTemplate(NumberingDialog());
    RegisterDialogTemplate(AdvancedStitchDisplayDialog());
    RegisterDialogTemplate(GridLineSettingsDialog());
    RegisterDialogTemplate(KeyLayoutDialog());
    RegisterDialogTemplate(FabricCountDisplayDialog());
    RegisterDialogTemplate(CentreMarksDialog());
    RegisterDialogTemplate(SelectStitchesDialog());
    // The vector returned by the call lives until the loop ends, so the references to its pages
    // stay valid throughout.
    for (const DialogTemplate& page : PrintWizardPages())
        RegisterDialogTemplate(page);
}
