/*
 * Lays out the dialogs for creating, opening, saving and describing designs and templates, and
 * registers them. Builders add controls in tab order, and those that serve several dialogs, such
 * as NewDesignDialog and FabricCount, take the dialog id and use it to pick controls, labels and
 * ranges. RegisterDocumentDialogTemplates calls such a builder once for each id, so the ids passed
 * there must match the ones tested inside. Combo and list boxes mostly start empty here and depend
 * on the dialog's own code to fill them.
 */
#include "resources/document_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;
using template_builders::Add;
using template_builders::AddButtons;
using template_builders::AddField;
using template_builders::kButton;
using template_builders::kEdit;
using template_builders::kCheck;
using template_builders::kRadio;
using template_builders::kScroll;
using template_builders::SpinRow;
using template_builders::kDropList;
// CBS_DROPDOWN has an edit field, so a category not in the list can be typed. Dialogs that may
// only pick an existing one use kDropList instead.
constexpr DWORD kDropDown = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
// CBS_SIMPLE keeps the list open below the edit field, so the height given to the control is what
// decides how many entries show.
constexpr DWORD kOpenCombo = CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
// LBS_SORT orders entries by text, so an entry's position need not be the order it was added in.
// LBS_NOTIFY sends clicks and double-clicks to the dialog.
constexpr DWORD kSortedList = LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
using template_builders::kGroup;

constexpr const char* kCreateNote = "Please select the template you wish to create. This will allow you to design the "
                                    "aperture. If you wish to use a template for a design instead please select New "
                                    "in the File menu.";
constexpr const char* kOpenNote = "Please select the template you wish to open. This will allow you to design the "
                                  "aperture. If you wish to use a template for a design instead please select New "
                                  "in the File menu.";

// Ids 101, 102 and 103 stand for category, description and aperture here and in
// SaveTemplateDialog. All three boxes accept typed text, so a template can get names that don't
// exist yet.
DialogTemplate NewTemplateDialog()
{
    DialogTemplate dialog = Dialog(142, "New Template", kModalStyle, 300, 226);
    Add(dialog, Item(-1, WC_STATIC, "C&ategory", SS_LEFT, 7, 9, 50, 8));
    Add(dialog, Item(101, WC_COMBOBOX, "", kDropDown, 60, 7, 170, 80));
    Add(dialog, Item(-1, WC_BUTTON, "Size", kGroup, 7, 25, 223, 48));
    // Width uses ids 116 and 117 and height 118 and 119, the same pairs NewDesignDialog uses for
    // its size in stitches.
    AddField(dialog, "&Width", 116, 117, 14, 38, 30);
    AddField(dialog, "&Height", 118, 119, 114, 38, 30);
    Add(dialog, Item(1191, WC_STATIC, "(Measurements in inches)", SS_LEFT, 14, 57, 200, 8));
    Add(dialog, Item(-1, WC_STATIC, "&Description", SS_LEFT, 7, 80, 50, 8));
    Add(dialog, Item(102, WC_COMBOBOX, "", kOpenCombo, 60, 78, 170, 50));
    Add(dialog, Item(1436, WC_STATIC, "&Aperture", SS_LEFT, 7, 132, 50, 8));
    Add(dialog, Item(103, WC_COMBOBOX, "", kOpenCombo, 60, 130, 170, 40));
    Add(dialog, Item(-1, WC_STATIC, "Design the aperture using single and double thickness backstitch", SS_LEFT, 7,
                     176, 223, 8));
    Add(dialog, Item(-1, WC_STATIC, kCreateNote, SS_LEFT, 7, 190, 286, 30));
    AddButtons(dialog, 243);
    return dialog;
}

// Picks from what exists: the category is a plain drop list and the description a sorted list box,
// neither of which takes typed text. Id 102 is therefore a list box here but a combo box in the
// New and Save dialogs, and the two answer to different messages (LB_ and CB_).
DialogTemplate OpenTemplateDialog()
{
    DialogTemplate dialog = Dialog(148, "Open Template", kModalStyle, 300, 190);
    Add(dialog, Item(-1, WC_STATIC, "C&ategory", SS_LEFT, 7, 9, 50, 8));
    Add(dialog, Item(101, WC_COMBOBOX, "", kDropList, 60, 7, 170, 80));
    Add(dialog, Item(-1, WC_STATIC, "&Description", SS_LEFT, 7, 27, 50, 8));
    Add(dialog, Item(102, WC_LISTBOX, "", kSortedList, 60, 25, 170, 115));
    Add(dialog, Item(-1, WC_STATIC, kOpenNote, SS_LEFT, 7, 150, 286, 30));
    AddButtons(dialog, 243);
    // Added after the standard buttons, so Tab reaches Rename and Delete after them.
    Add(dialog, Item(2046, WC_BUTTON, "Rename", kButton, 243, 65, 50, 14));
    Add(dialog, Item(1121, WC_BUTTON, "Delete", kButton, 243, 82, 50, 14));
    return dialog;
}

// The name fields of NewTemplateDialog without the size, moved up to fill the space.
DialogTemplate SaveTemplateDialog()
{
    DialogTemplate dialog = Dialog(155, "Save Template", kModalStyle, 300, 150);
    Add(dialog, Item(-1, WC_STATIC, "C&ategory", SS_LEFT, 7, 9, 50, 8));
    Add(dialog, Item(101, WC_COMBOBOX, "", kDropDown, 60, 7, 170, 80));
    Add(dialog, Item(-1, WC_STATIC, "&Description", SS_LEFT, 7, 27, 50, 8));
    Add(dialog, Item(102, WC_COMBOBOX, "", kOpenCombo, 60, 25, 170, 60));
    Add(dialog, Item(1436, WC_STATIC, "&Aperture", SS_LEFT, 7, 91, 50, 8));
    Add(dialog, Item(103, WC_COMBOBOX, "", kOpenCombo, 60, 89, 170, 50));
    AddButtons(dialog, 243);
    return dialog;
}

DialogTemplate RenameTemplate()
{
    DialogTemplate dialog = Dialog(407, "Rename", kModalStyle, 260, 92);
    Add(dialog, Item(-1, WC_STATIC, "Original Template:", SS_LEFT, 7, 9, 76, 8));
    // Starts empty and has its own id, so the name of the template being renamed can be written
    // into it when the dialog opens.
    Add(dialog, Item(2047, WC_STATIC, "", SS_LEFT, 85, 9, 110, 8));
    Add(dialog, Item(-1, WC_STATIC, "Category", SS_LEFT, 7, 27, 50, 8));
    // 101 and 103 are plain edit fields in this dialog, and the description is 1075 rather than
    // 102. Code shared with the other template dialogs can't treat these ids as combo boxes.
    Add(dialog, Item(101, WC_EDIT, "", kEdit, 60, 25, 130, 13));
    Add(dialog, Item(-1, WC_STATIC, "Description", SS_LEFT, 7, 45, 50, 8));
    Add(dialog, Item(1075, WC_EDIT, "", kEdit, 60, 43, 130, 13));
    Add(dialog, Item(-1, WC_STATIC, "Aperture", SS_LEFT, 7, 63, 50, 8));
    Add(dialog, Item(103, WC_EDIT, "", kEdit, 60, 61, 130, 13));
    AddButtons(dialog, 203, false);
    return dialog;
}

// The New Design dialogs: 150 cross stitch and its relatives, 151
// knitting (crochet), 183 punched card, 271 torchon lace, 330 lace, 4517
// bead. Every one holds the cell size fields; the rest by kind.
DialogTemplate NewDesignDialog(int id, const char* caption)
{
    // These flags sort the kinds. 150 and 183 have all four; 151 has templates and palette; 271
    // has count and templates; 330 has count alone; 4517 has palette alone. Passed negated as the
    // last argument of Add or AddField, a flag marks a control that this kind doesn't use. An id
    // not listed here would get templates and nothing else.
    const bool inches = id == 150 || id == 183;
    const bool count = id == 150 || id == 183 || id == 271 || id == 330;
    const bool templates = id != 330 && id != 4517;
    const bool palette = id == 150 || id == 151 || id == 183 || id == 4517;
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 330, 246);
    // Opens the radio group that "Use Template" (108) joins much further down. A control with
    // WS_GROUP added between the two would part them, and choosing one would no longer clear the
    // other.
    Add(dialog, Item(105, WC_BUTTON, "New Design", kRadio | WS_GROUP, 7, 7, 80, 10), !templates);
    Add(dialog, Item(-1, WC_BUTTON, "Size", kGroup, 7, 20, 150, 92));
    const char* unit = id == 4517 ? "Beads" : "Stitches";
    Add(dialog, Item(-1, WC_STATIC, unit, SS_LEFT, 14, 32, 40, 8));
    AddField(dialog, "Design &Height", 118, 119, 14, 43, 50);
    AddField(dialog, "&Width", 116, 117, 14, 59, 50);
    // The size a second time, in inches, for 150 and 183. The ids don't follow the stitch fields:
    // height is 2053 with 121, width is 1991 with 123.
    AddField(dialog, "Height", 2053, 121, 14, 77, 50, !inches);
    Add(dialog, Item(2314, WC_STATIC, "Inches", SS_LEFT, 123, 79, 30, 8), !inches);
    AddField(dialog, "&Width", 1991, 123, 14, 93, 50, !inches);
    Add(dialog, Item(2315, WC_STATIC, "Inches", SS_LEFT, 123, 95, 30, 8), !inches);
    // The label falls to "Pin Count" for the other four kinds, but the field is in use only for
    // 150, 183 and 271: 151 and 4517 have no count, and the extra test rules out 330 although its
    // count flag is set.
    const char* countLabel = id == 183 ? "&Hole Count" : id == 150 ? "&Fabric Count" : "&Pin Count";
    AddField(dialog, countLabel, 126, 127, 7, 118, 57, !count || id == 330);
    // Knitting takes its gauge from tension squares, so these lines and two buttons stand where
    // other kinds have the count. The labels have ids rather than -1, which lets code rewrite
    // their text once a square is defined.
    if (id == 151) {
        Add(dialog, Item(1423, WC_STATIC, "Stitches per Inch &Across", SS_LEFT, 7, 136, 150, 8));
        Add(dialog, Item(1424, WC_STATIC, "Stitches per Inch D&own", SS_LEFT, 7, 147, 150, 8));
        Add(dialog, Item(1425, WC_STATIC, "Rib Stitches per Inch Ac&ross", SS_LEFT, 7, 158, 150, 8));
        Add(dialog, Item(1426, WC_STATIC, "Rib Stitches per Inch Dow&n", SS_LEFT, 7, 169, 150, 8));
        Add(dialog, Item(1002, WC_BUTTON, "Define &Tension Square", kButton, 7, 182, 100, 14));
        Add(dialog, Item(1003, WC_BUTTON, "Define &Rib Tension Square", kButton, 7, 199, 110, 14));
    }
    if (id == 330) {
        Add(dialog, Item(-1, WC_STATIC, "Type", SS_LEFT, 7, 138, 40, 8));
        // The entries are given in the template itself, unlike most lists here, so code that acts
        // on the chosen type depends on these names and their order.
        Add(dialog, Item(103, WC_COMBOBOX, "", kDropList, 60, 136, 97, 90,
                         {"Rectangular", "Pointed Bookmark", "6 Section Hexagon", "Circular", "Ellipse", "Corner"}));
        AddField(dialog, "Grid &Angle", 1709, 1710, 7, 156, 51);
    }
    if (id == 4517) {
        Add(dialog, Item(-1, WC_STATIC, "&Stitch", SS_LEFT, 7, 138, 40, 8));
        // Gets no entries here, so the bead dialog has to fill it on opening.
        Add(dialog, Item(1532, WC_COMBOBOX, "", kDropList, 60, 136, 97, 90));
    }
    // Left out altogether for 271 and 330, not merely marked as unused. Looking up 2164 in those
    // two dialogs finds no control.
    if (palette) {
        Add(dialog, Item(-1, WC_STATIC, "&Palette", SS_LEFT, 7, 222, 40, 8));
        Add(dialog, Item(2164, WC_COMBOBOX, "", kDropList, 60, 220, 97, 90));
    }
    // The right-hand column, from x 165. For 330 and 4517 these controls are still added but
    // marked as unused, so their ids exist in every kind.
    Add(dialog, Item(108, WC_BUTTON, "Use Template", kRadio, 165, 7, 80, 10), !templates);
    Add(dialog, Item(-1, WC_STATIC, "C&ategory", SS_LEFT, 165, 24, 50, 8), !templates);
    Add(dialog, Item(101, WC_COMBOBOX, "", kDropList, 165, 34, 100, 80), !templates);
    Add(dialog, Item(-1, WC_STATIC, "&Description", SS_LEFT, 165, 52, 50, 8), !templates);
    Add(dialog, Item(102, WC_LISTBOX, "", kSortedList, 165, 62, 100, 96), !templates);
    if (id == 150) {
        // Both controls pass a fixed true where their neighbours pass !templates. They start out
        // marked as unused even though 150 works with templates.
        Add(dialog, Item(-1, WC_STATIC, "Rotate Template (degrees)", SS_LEFT, 165, 162, 100, 8), true);
        Add(dialog, Item(2763, WC_COMBOBOX, "", kDropList, 165, 172, 100, 60, {"0", "90", "180", "270"}), true);
    }
    Add(dialog, Item(1633, WC_BUTTON, "Show Framecraft", kCheck, 165, 188, 100, 10), !templates);
    Add(dialog, Item(1634, WC_BUTTON, "Show Impress", kCheck, 165, 200, 100, 10), !templates);
    if (id == 183) {
        Add(dialog, Item(1415, WC_BUTTON, "Holes Only Within Aperture", kCheck, 165, 214, 110, 10));
        Add(dialog, Item(1416, WC_BUTTON, "Hide Aperture", kCheck, 165, 226, 110, 10));
    }
    AddButtons(dialog, 273);
    return dialog;
}

DialogTemplate ChangeDesignType()
{
    // The ids follow no sequence, so the chosen type has to be found by testing or mapping each
    // id; it can't be worked out from an offset to the first.
    DialogTemplate dialog = Dialog(408, "Change Design Type", kModalStyle, 170, 180);
    const struct {
        int id;
        const char* caption;
    } radios[] = {{1662, "Cross Stitch"}, {1329, "Needlepoint"},  {1330, "Hardanger"}, {1328, "Blackwork"},
                  {1911, "Punched Card"}, {1327, "Knitting"},     {1913, "Crochet"},   {1536, "Torchon Lace"},
                  {1534, "Bobbin Lace"},  {2471, "Rug Making"},   {2472, "Long Stitch"}};
    // Eleven buttons at steps of 15 run from y 9 to y 159. The last ends at 169 in a dialog 180
    // high, so one more type needs a taller dialog.
    int y = 9;
    for (const auto& radio : radios) {
        // WS_GROUP is tied to id 1662, not to the first position. If the table is reordered, the
        // test must name whichever button then comes first, or the group would start in the
        // middle.
        Add(dialog, Item(radio.id, WC_BUTTON, radio.caption, kRadio | (radio.id == 1662 ? WS_GROUP : 0), 10, y, 90, 10));
        y += 15;
    }
    AddButtons(dialog, 113);
    return dialog;
}

// 210 "Set Fabric Count" and 295 "Pin Count": the same controls.
DialogTemplate FabricCount(int id, const char* caption)
{
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 200, 150);
    Add(dialog, Item(1109, WC_BUTTON, "Per &Inch", kRadio | WS_GROUP, 10, 9, 60, 10));
    Add(dialog, Item(1110, WC_BUTTON, "Per 10 &cm", kRadio, 75, 9, 60, 10));
    // Edit ids go up in steps of 5 and each row's second id is the next number, so row 3 uses 1122
    // and 1123.
    const int edits[] = {1112, 1117, 1122, 1127, 1132, 1137};
    const char* labels[] = {"&1", "&2", "&3", "&4", "&5", "&6"};
    const SpinRow row{.labelX = 10, .labelWidth = 12, .editX = 25, .editWidth = 60};
    // Rows stand at y 28, 46, 64 and so on to 118. For Pin Count (295) the last argument is true
    // from the second row on, which leaves one row in use; Set Fabric Count (210) uses all six.
    for (int i = 0; i < 6; ++i)
        row.AddRow(dialog, 28 + i * 18, labels[i], edits[i], edits[i] + 1, -1, id == 295 && i > 0);
    AddButtons(dialog, 143);
    return dialog;
}

// 241 Convert to Cross Stitch, 242 Convert to Knitting.
DialogTemplate ConvertDesign(int id, const char* caption)
{
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 230, 90);
    // Converting to cross stitch asks for a fabric count. Any other id, which means 242 here, gets
    // two empty labels instead, with the ids 1423 and 1424 that the knitting New Design dialog
    // uses for its stitches per inch.
    if (id == 241) {
        SpinRow{.labelWidth = 50, .editX = 60}.AddRow(dialog, 9, "Fabric Count", 1430, 1431);
        Add(dialog, Item(1434, WC_STATIC, "per inch", SS_LEFT, 114, 11, 50, 8));
    } else {
        Add(dialog, Item(1423, WC_STATIC, "", SS_LEFT, 7, 7, 160, 8));
        Add(dialog, Item(1424, WC_STATIC, "", SS_LEFT, 7, 18, 160, 8));
    }
    // For 242 the group of two ends at the WS_GROUP of the tension square button below, so the
    // arrow keys stay between these choices.
    Add(dialog, Item(1432, WC_BUTTON, "Keep Design Size", kRadio | WS_GROUP, 7, 34, 100, 10));
    Add(dialog, Item(1433, WC_BUTTON, "Keep Stitch Size", kRadio, 7, 48, 100, 10));
    // After the size choice, so that the dialog opens on the choice and
    // Enter converts rather than opening the tension square.
    if (id != 241)
        Add(dialog, Item(1002, WC_BUTTON, "Define Tension Square...", kButton | WS_GROUP, 7, 70, 100, 14));
    AddButtons(dialog, 173);
    return dialog;
}

DialogTemplate Layers()
{
    static const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8",
                                           "9", "10", "11", "12", "13", "14", "15", "16"};
    DialogTemplate dialog = Dialog(4495, "Layers", kModalStyle, 262, 262);
    Add(dialog, Item(-1, WC_STATIC, "Display", SS_LEFT, 7, 5, 40, 8));
    Add(dialog, Item(-1, WC_STATIC, "Colour", SS_LEFT, 50, 5, 36, 8));
    Add(dialog, Item(-1, WC_STATIC, "Fix", SS_LEFT, 90, 5, 16, 8));
    // Row i takes its ids from four blocks: the third row (i = 2) has 303, 2455, 2471 and 2487 at
    // y 46. The last three blocks lie end to end, 16 ids each, so a 17th row would give its swatch
    // 2469, the id of the first Fix box.
    for (int i = 0; i < 16; ++i) {
        const int y = 16 + i * 15;
        Add(dialog, Item(301 + i, WC_BUTTON, kNumbers[i], kCheck, 7, y + 1, 30, 10));
        // Owner-drawn, so the dialog must paint the colour itself in answer to WM_DRAWITEM.
        // WS_TABSTOP lets the keyboard reach it.
        Add(dialog, Item(2453 + i, WC_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP, 50, y, 25, 12));
        Add(dialog, Item(2469 + i, WC_BUTTON, "", kCheck, 90, y + 1, 12, 10));
        Add(dialog, Item(2485 + i, WC_COMBOBOX, "", kDropList, 110, y, 80, 120));
    }
    AddButtons(dialog, 205);
    return dialog;
}

DialogTemplate DesignInformation()
{
    DialogTemplate dialog = Dialog(336, "Design Information", kModalStyle, 330, 266);
    // Without WS_TABSTOP, Tab passes over these fields, though their text can still be selected
    // with the mouse and copied.
    constexpr DWORD kReadOnly = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
    // No ES_WANTRETURN, so Enter presses the default button and Ctrl+Enter starts a new line.
    // Without ES_AUTOHSCROLL, long lines wrap.
    constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    Add(dialog, Item(-1, WC_STATIC, "&Filename: ", SS_LEFT, 7, 9, 60, 8));
    Add(dialog, Item(1736, WC_EDIT, "", kReadOnly, 70, 7, 190, 13));
    Add(dialog, Item(1758, WC_BUTTON, "&Active: ", kCheck, 7, 24, 60, 10));
    Add(dialog, Item(-1, WC_STATIC, "Date Modified", SS_LEFT, 7, 42, 60, 8));
    Add(dialog, Item(1741, WC_EDIT, "", kReadOnly, 70, 40, 60, 13));
    Add(dialog, Item(-1, WC_STATIC, "Date Created:", SS_LEFT, 136, 42, 60, 8));
    Add(dialog, Item(1757, WC_EDIT, "", kReadOnly, 200, 40, 60, 13));
    const struct {
        int id;
        const char* label;
        bool multiLine;
    } texts[] = {{1756, "Design &Title: ", false}, {1739, "&Designer: ", false}, {1745, "&Copyright: ", false},
                 {1075, "&Description: ", true},   {1744, "&Notes: ", true}};
    // Runs on through both loops. The three single lines add 16 each and the two tall ones 34, so
    // y goes 58, 74, 90, 106, 140 and the user fields start at 174. The last of them ends at 235
    // in a dialog 266 high.
    int y = 58;
    for (const auto& text : texts) {
        Add(dialog, Item(-1, WC_STATIC, text.label, SS_LEFT, 7, y + 2, 60, 8));
        Add(dialog, Item(text.id, WC_EDIT, "", text.multiLine ? kMultiLine : kEdit, 70, y, 190, text.multiLine ? 30 : 13));
        y += text.multiLine ? 34 : 16;
    }
    const int fields[] = {1769, 1887, 1888, 1889};
    // Each label's id is its field's id plus 3. Having ids of their own, the captions can be
    // replaced at run time.
    const int labels[] = {1772, 1890, 1891, 1892};
    const char* captions[] = {"User Field 1:", "User Field 2:", "User Field 3:", "User Field 4:"};
    for (int i = 0; i < 4; ++i, y += 16) {
        Add(dialog, Item(labels[i], WC_STATIC, captions[i], SS_LEFT, 7, y + 2, 60, 8));
        Add(dialog, Item(fields[i], WC_EDIT, "", kEdit, 70, y, 190, 13));
    }
    AddButtons(dialog, 273);
    return dialog;
}

// The save dialog's extra controls for designs.
DialogTemplate SaveDialogExtra()
{
    // A child dialog set inside another window, so it adds no standard buttons. DS_CONTROL lets
    // Tab and mnemonics pass between its button and the controls of the dialog around it.
    DialogTemplate dialog = Dialog(340, "", DS_CONTROL | WS_CHILD | WS_VISIBLE, 200, 24);
    Add(dialog, Item(4388, WC_BUTTON, "Database Information...", kButton, 7, 5, 100, 14));
    return dialog;
}

} // namespace

void RegisterDocumentDialogTemplates()
{
    RegisterDialogTemplate(NewTemplateDialog());
    RegisterDialogTemplate(OpenTemplateDialog());
    RegisterDialogTemplate(SaveTemplateDialog());
    RegisterDialogTemplate(RenameTemplate());
    // The ids here are the ones that NewDesignDialog tests. A changed id still builds a dialog,
    // but one with the wrong fields.
    RegisterDialogTemplate(NewDesignDialog(150, "New Cross Stitch Design"));
    RegisterDialogTemplate(NewDesignDialog(151, "New Knitting Design"));
    RegisterDialogTemplate(NewDesignDialog(183, "New Punched Card Design"));
    RegisterDialogTemplate(NewDesignDialog(271, "New Torchon Lace Design"));
    RegisterDialogTemplate(NewDesignDialog(330, "New Lace Design"));
    RegisterDialogTemplate(NewDesignDialog(4517, "New Bead Design"));
    RegisterDialogTemplate(ChangeDesignType());
    RegisterDialogTemplate(FabricCount(210, "Set Fabric Count"));
    RegisterDialogTemplate(FabricCount(295, "Pin Count"));
    RegisterDialogTemplate(ConvertDesign(241, "Convert to Cross Stitch"));
    RegisterDialogTemplate(ConvertDesign(242, "Convert to Knitting"));
    RegisterDialogTemplate(Layers());
    RegisterDialogTemplate(DesignInformation());
    RegisterDialogTemplate(SaveDialogExtra());
}
