/*
 * Builds the dialog templates for adding and editing arrows, text, outside text, areas and
 * symbols, and for adding a quick key, and hands each one to RegisterDialogTemplate. Arrows, text,
 * outside text and areas each have a builder that is called once for the add dialog and once for
 * the edit dialog, so a change in a builder shows in both. The edit version then gets one more
 * button before it is registered. Fixed labels and group boxes have the id -1; the other controls
 * have ids of their own, some of them shared between dialogs.
 */
#include "resources/annotation_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

#include <vector>

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;
using template_builders::AddButtons;
using template_builders::kButton;

} // namespace

namespace {

// The edit dialogs add "Redefine Position" under Help.
void AddRedefineButton(DialogTemplate& dialog, int x)
{
    // The x must be the one the dialog gave to AddButtons. The button starts 20 units to its left
    // to fit the longer caption: 193 gives 173 to 243 in a dialog 250 wide, and 149 gives 129 to
    // 199 in one 206 wide, which leaves a margin of 7 in both.
    dialog.controls.push_back(Item(1343, WC_BUTTON, "Redefine Position", kButton, x - 20, 58, 70, 14));
}

DialogTemplate ArrowDialog(int id, const char* caption)
{
    DialogTemplate arrow = Dialog(id, caption, kModalStyle, 206, 79);
    arrow.controls.push_back(Item(-1, WC_BUTTON, "Arrowhead Positions:", BS_GROUPBOX, 7, 7, 112, 48));
    // The check boxes have no caption in the template, so any text beside them has to be set at
    // run time.
    arrow.controls.push_back(Item(1341, WC_BUTTON, "", BS_AUTOCHECKBOX | WS_TABSTOP, 15, 20, 96, 10));
    arrow.controls.push_back(Item(1342, WC_BUTTON, "", BS_AUTOCHECKBOX | WS_TABSTOP, 15, 36, 96, 10));
    AddButtons(arrow, 149);
    return arrow;
}

DialogTemplate TextDialog(int id, const char* caption, const char* prompt)
{
    DialogTemplate text = Dialog(id, caption, kModalStyle, 250, 130);
    text.controls.push_back(Item(-1, WC_STATIC, prompt, SS_LEFT, 7, 7, 176, 8));
    // ES_WANTRETURN lets Enter start a new line here; without it Enter would press the default
    // button.
    text.controls.push_back(Item(1152, WC_EDIT, "",
                                 ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER |
                                     WS_TABSTOP,
                                 7, 18, 160, 70));
    text.controls.push_back(Item(-1, WC_STATIC, "Point Size", SS_LEFT, 7, 96, 40, 8));
    // The height of 120 includes the dropped-down list. CBS_DROPDOWN also lets a size be typed,
    // while the alignment below can only be picked.
    text.controls.push_back(
        Item(1727, WC_COMBOBOX, "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 7, 107, 60, 120));
    text.controls.push_back(Item(-1, WC_STATIC, "Alignment", SS_LEFT, 80, 96, 40, 8));
    // The list has no sort style, so the choices keep this order: Left is index 0, Right 1 and
    // Centre 2.
    text.controls.push_back(Item(2771, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 80, 107,
                                 60, 60, {"Left", "Right", "Centre"}));
    AddButtons(text, 193);
    return text;
}

DialogTemplate OutsideTextDialog(int id, const char* caption, const char* prompt)
{
    DialogTemplate outside = Dialog(id, caption, kModalStyle, 250, 86);
    outside.controls.push_back(Item(-1, WC_STATIC, prompt, SS_LEFT, 7, 7, 176, 8));
    outside.controls.push_back(Item(1152, WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 7, 18, 176, 14));
    // WS_GROUP starts the radio group here and the second button joins it by leaving the flag out,
    // so choosing one clears the other.
    outside.controls.push_back(Item(1403, WC_BUTTON, "Place at the top of the design",
                                    BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 7, 42, 160, 10));
    outside.controls.push_back(
        Item(1404, WC_BUTTON, "Place at the bottom of the design", BS_AUTORADIOBUTTON, 7, 58, 160, 10));
    AddButtons(outside, 193);
    return outside;
}

DialogTemplate AreaDialog(int id, const char* caption)
{
    DialogTemplate area = Dialog(id, caption, kModalStyle, 206, 79);
    area.controls.push_back(Item(-1, WC_STATIC, "Background Colour", SS_LEFT, 7, 9, 70, 8));
    // An owner-drawn button has no face of its own: the dialog's code must paint the colour.
    area.controls.push_back(Item(1041, WC_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP, 80, 7, 30, 14));
    AddButtons(area, 149);
    return area;
}

} // namespace

void RegisterAnnotationDialogTemplates()
{
    const char* addPrompt = "Please enter the text to be added to the design";
    const char* editPrompt = "Please enter the new text";

    RegisterDialogTemplate(ArrowDialog(214, "Add Arrow"));
    DialogTemplate editArrow = ArrowDialog(216, "Edit Arrow");
    AddRedefineButton(editArrow, 149);
    RegisterDialogTemplate(editArrow);

    RegisterDialogTemplate(TextDialog(215, "Add Text", addPrompt));
    DialogTemplate editText = TextDialog(217, "Edit Text", editPrompt);
    // TextDialog places its buttons at 193. With 149 the extra button would start at 129 and cover
    // part of the text box, which reaches 167.
    AddRedefineButton(editText, 193);
    RegisterDialogTemplate(editText);

    RegisterDialogTemplate(OutsideTextDialog(231, "Add Outside Text", addPrompt));
    DialogTemplate editOutside = OutsideTextDialog(232, "Edit Outside Text", editPrompt);
    AddRedefineButton(editOutside, 193);
    RegisterDialogTemplate(editOutside);

    RegisterDialogTemplate(AreaDialog(326, "Add Area"));
    DialogTemplate editArea = AreaDialog(325, "Edit Area");
    AddRedefineButton(editArea, 149);
    RegisterDialogTemplate(editArea);

    DialogTemplate quickKey = Dialog(320, "Add Quick Key", kModalStyle, 220, 150);
    // These boxes toggle themselves when clicked, with no code needed in the dialog.
    const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
    quickKey.controls.push_back(Item(1679, WC_BUTTON, "Cross Stitch Key", check, 7, 7, 140, 10));
    quickKey.controls.push_back(Item(1680, WC_BUTTON, "Backstitch Key", check, 7, 21, 140, 10));
    quickKey.controls.push_back(Item(1681, WC_BUTTON, "French Knot Key", check, 7, 35, 140, 10));
    quickKey.controls.push_back(Item(2337, WC_BUTTON, "Bead Key", check, 7, 49, 140, 10));
    quickKey.controls.push_back(Item(1682, WC_BUTTON, "Auto Fit Text", check, 7, 63, 140, 10));
    quickKey.controls.push_back(Item(1696, WC_BUTTON, "Replace Existing Key", check, 7, 77, 140, 10));
    quickKey.controls.push_back(Item(-1, WC_STATIC, "Blank Border Around Key", SS_LEFT, 7, 95, 90, 8));
    // The entries are in order of size, so an entry's index equals its number of squares, from 0
    // for "None" to 4.
    quickKey.controls.push_back(Item(115, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 100, 93,
                                     60, 70, {"None", "1 Square", "2 Squares", "3 Squares", "4 Squares"}));
    quickKey.controls.push_back(Item(-1, WC_STATIC, "Background Colour", SS_LEFT, 7, 113, 90, 8));
    quickKey.controls.push_back(Item(1041, WC_BUTTON, "", BS_OWNERDRAW | WS_TABSTOP, 100, 111, 30, 14));
    quickKey.controls.push_back(Item(1293, WC_BUTTON, "Printout Font...", kButton, 7, 129, 70, 14));
    AddButtons(quickKey, 163);
    RegisterDialogTemplate(quickKey);

    DialogTemplate addSymbol = Dialog(318, "Add Symbol", kModalStyle, 206, 79);
    // This owner-drawn square has no tab stop, so the Tab key passes over it.
    addSymbol.controls.push_back(Item(1678, WC_BUTTON, "", BS_OWNERDRAW, 7, 7, 40, 40));
    addSymbol.controls.push_back(
        Item(1675, WC_BUTTON, "Select Cross Stitch Symbol...", kButton, 55, 7, 86, 14));
    addSymbol.controls.push_back(Item(1676, WC_BUTTON, "Select Backstitch Symbol...", kButton, 55, 24, 86, 14));
    addSymbol.controls.push_back(
        Item(1677, WC_BUTTON, "Select French Knot Symbol...", kButton, 55, 41, 86, 14));
    AddButtons(addSymbol, 149);
    RegisterDialogTemplate(addSymbol);

    DialogTemplate editSymbol = Dialog(319, "Edit Symbol", kModalStyle, 206, 79);
    AddButtons(editSymbol, 149);
    // Tab order follows the order of the controls, so this button comes after those of AddButtons,
    // as in the other edit dialogs.
    AddRedefineButton(editSymbol, 149);
    RegisterDialogTemplate(editSymbol);
}
