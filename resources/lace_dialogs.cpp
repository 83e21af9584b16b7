/*
 * Builds the templates of the lace dialogs and registers them. A builder creates an empty dialog
 * with Dialog, adds labels, number fields and choices to it, ends with AddButtons and returns it
 * by value. Number rows go through AddSpinField so that they share one layout. The builders are
 * local to this file, so a new dialog also needs a call in RegisterLaceDialogTemplates. Control
 * ids may repeat between dialogs: 2115 is a radio button in Corner Grid Size and a number field in
 * Pin Line Settings.
 */
#include "resources/lace_dialogs.h"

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
using template_builders::kButton;
using template_builders::kRadio;
using template_builders::SpinRow;
using template_builders::kDropList;

const char* const kMultipleText = "Please enter a multiple for the number of pins around the circumference. For "
                                  "example entering 8 will give an octagonal repeat of pins.";

// A label, a number field and its spin control on one row.
void AddSpinField(DialogTemplate& dialog, const char* label, int editId, int spinId, int y, int labelWidth)
{
    // The edit moves right with the label: a labelWidth of 40 puts it at x = 49, one of 170 at x =
    // 179. Rows of one dialog must pass the same width to line up.
    const SpinRow row{.labelWidth = labelWidth, .editX = 9 + labelWidth, .editWidth = 36};
    row.AddRow(dialog, y, label, editId, spinId);
}

DialogTemplate LoadIntoBobbinLace()
{
    DialogTemplate dialog = Dialog(331, "Load into Bobbin Lace", kModalStyle, 270, 80);
    Add(dialog, Item(-1, WC_STATIC, "The design should be loaded as a bobbin lace design", SS_LEFT, 7, 7, 200, 8));
    Add(dialog, Item(-1, WC_STATIC, "if you wish to use the new features.", SS_LEFT, 7, 17, 200, 8));
    // WS_GROUP on the first radio button opens the group and the second joins it by lacking the
    // flag, so the arrow keys move between the two.
    Add(dialog, Item(1711, WC_BUTTON, "Load as Bobbin Lace Design", kRadio | WS_GROUP, 7, 36, 150, 10));
    Add(dialog, Item(1712, WC_BUTTON, "Keep as Torchon Lace Design", kRadio, 7, 50, 150, 10));
    AddButtons(dialog, 213);
    return dialog;
}

DialogTemplate BobbinLaceGrid()
{
    DialogTemplate dialog = Dialog(2217, "Bobbin Lace Grid", kModalStyle, 170, 64);
    AddSpinField(dialog, "Angle", 1445, 1446, 9, 40);
    AddButtons(dialog, 113);
    return dialog;
}

DialogTemplate CircularGridSize()
{
    DialogTemplate dialog = Dialog(2206, "Circular Grid Size", kModalStyle, 240, 110);
    AddSpinField(dialog, "Inner Radius", 2028, 2029, 9, 70);
    AddSpinField(dialog, "Outer Radius", 2030, 2031, 27, 70);
    // The text wraps within 170 units and its area ends at 48 + 34 = 82, so the row it explains
    // can start at 86. Longer wording would need that row and the dialog's height moved as well.
    Add(dialog, Item(-1, WC_STATIC, kMultipleText, SS_LEFT, 7, 48, 170, 34));
    AddSpinField(dialog, "Multiple", 2111, 2112, 86, 70);
    AddButtons(dialog, 183);
    return dialog;
}

DialogTemplate CornerGridSize()
{
    DialogTemplate dialog = Dialog(2226, "Corner Grid Size", kModalStyle, 250, 90);
    AddSpinField(dialog, "Height of lace corner", 2113, 2117, 9, 90);
    AddSpinField(dialog, "Width of lace corner", 2114, 2118, 27, 90);
    Add(dialog, Item(2115, WC_BUTTON, "Continue Grid into Corner", kRadio | WS_GROUP, 7, 50, 140, 10));
    Add(dialog, Item(2116, WC_BUTTON, "Insert to Fill Corner", kRadio, 7, 64, 140, 10));
    AddButtons(dialog, 193);
    return dialog;
}

DialogTemplate EllipticalGridSize()
{
    DialogTemplate dialog = Dialog(2212, "Elliptical Grid Size", kModalStyle, 270, 130);
    AddSpinField(dialog, "Height", 2036, 2038, 9, 110);
    AddSpinField(dialog, "Width", 2037, 2039, 27, 110);
    AddSpinField(dialog, "Number of pins across radius", 1991, 2040, 45, 110);
    Add(dialog, Item(-1, WC_STATIC, kMultipleText, SS_LEFT, 7, 66, 200, 34));
    AddSpinField(dialog, "Multiple", 2041, 2042, 104, 110);
    AddButtons(dialog, 213);
    return dialog;
}

DialogTemplate PinsInFan()
{
    DialogTemplate dialog = Dialog(277, "Number of pins in fan", kModalStyle, 250, 74);
    AddSpinField(dialog, "Number of pins", 1603, 1604, 9, 60);
    Add(dialog, Item(1669, WC_BUTTON, "Space Evenly Between the Arc End Points", kRadio | WS_GROUP, 7, 32, 180, 10));
    Add(dialog, Item(1670, WC_BUTTON, "Space Evenly Along the Line of the Arc", kRadio, 7, 46, 180, 10));
    AddButtons(dialog, 193);
    return dialog;
}

DialogTemplate PinLineSettings()
{
    DialogTemplate dialog = Dialog(423, "Pin Line Settings", kModalStyle, 300, 112);
    AddSpinField(dialog, "Pin spacing along the line", 2115, 2116, 9, 170);
    AddSpinField(dialog, "Pin spacing across the line (for double lines)", 2117, 2118, 27, 170);
    Add(dialog, Item(-1, WC_STATIC, "Style for double pin lines", SS_LEFT, 7, 47, 170, 8));
    // The x of 179 is 9 plus the label width of 170, which puts the list under the number fields
    // made by AddSpinField.
    Add(dialog, Item(2119, WC_COMBOBOX, "", kDropList, 179, 45, 56, 40, {"Zig-Zag", "Opposite"}));
    Add(dialog, Item(-1, WC_STATIC,
                     "The pin spacings are as a multiple of the current grid spacing so to keep the pins the same "
                     "distance apart use a value of 1.",
                     SS_LEFT, 7, 66, 228, 26));
    AddButtons(dialog, 243);
    return dialog;
}

DialogTemplate ShowHideLaceStitches()
{
    static const char* const kGroups[] = {"Pins",        "Cloth Stitch", "Gimps",  "Fans",     "Rosegrounds",
                                          "Spiders",     "Leaves",       "Tallies", "Pin Lines"};
    // The ids are listed rather than computed because they do not run evenly: Fans start at 2139
    // and Rosegrounds at 2145, six later instead of three.
    static const int kFirst[] = {2130, 2133, 2136, 2139, 2145, 2148, 2151, 2154, 2157};
    DialogTemplate dialog = Dialog(426, "Show/Hide Stitches", kModalStyle, 270, 150);
    // Name and first id come from the same index of the two arrays, so a new group needs an entry
    // in each, a higher bound here and a taller dialog. For k = 3, Fans lie at y = 52 with ids
    // 2139, 2140 and 2141.
    for (int k = 0; k < 9; ++k) {
        const int y = 7 + k * 15;
        Add(dialog, Item(-1, WC_STATIC, kGroups[k], SS_LEFT, 7, y + 1, 55, 8));
        // WS_GROUP starts a new group in each row; without it the 27 buttons would form a single
        // group. The order Normal, Faint, Invisible gives the offsets 0, 1 and 2 from the first
        // id.
        Add(dialog, Item(kFirst[k], WC_BUTTON, "Normal", kRadio | WS_GROUP, 64, y, 42, 10));
        Add(dialog, Item(kFirst[k] + 1, WC_BUTTON, "Faint", kRadio, 108, y, 36, 10));
        Add(dialog, Item(kFirst[k] + 2, WC_BUTTON, "Invisible", kRadio, 146, y, 52, 10));
    }
    AddButtons(dialog, 213);
    return dialog;
}

DialogTemplate TallySize()
{
    DialogTemplate dialog = Dialog(366, "Tally Size", kModalStyle, 170, 80);
    // The values are percentages of a pin spacing, so 100 means one whole spacing. Pin Line
    // Settings takes plain multiples instead, where 1 keeps the grid spacing.
    AddSpinField(dialog, "&Width", 1911, 1916, 9, 40);
    AddSpinField(dialog, "&Height", 1913, 1917, 27, 40);
    Add(dialog, Item(-1, WC_STATIC, "Measurements as % of  pin spacings", SS_LEFT, 7, 62, 150, 8));
    AddButtons(dialog, 113);
    return dialog;
}

} // namespace

void RegisterLaceDialogTemplates()
{
    RegisterDialogTemplate(LoadIntoBobbinLace());
    RegisterDialogTemplate(BobbinLaceGrid());
    RegisterDialogTemplate(CircularGridSize());
    RegisterDialogTemplate(CornerGridSize());
    RegisterDialogTemplate(EllipticalGridSize());
    RegisterDialogTemplate(PinsInFan());
    RegisterDialogTemplate(PinLineSettings());
    RegisterDialogTemplate(ShowHideLaceStitches());
    RegisterDialogTemplate(TallySize());
}
