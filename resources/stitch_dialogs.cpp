/*
 * Lays out the stitch library's dialogs, from the library list to the properties, end points and
 * widths, together with the Stitch Type dialog. Each template function returns a finished value,
 * and RegisterStitchDialogTemplates passes them on for registration. Lists and owner-drawn areas
 * start empty here, so the code that runs a dialog has to fill and paint them. Control ids are
 * unique only within a dialog: 1346 is Change Name in the library, the end points button in the
 * properties and the drawing area in Stitch End Points.
 */
#include "resources/stitch_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/message_box.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;
using template_builders::AddOkCancelHelp;

using template_builders::kButton;
using template_builders::kCheck;
using template_builders::SpinRow;
// The rows are painted by the dialog through WM_DRAWITEM, while LBS_HASSTRINGS keeps their text in
// the list so that it can still be read and searched. LBS_NOINTEGRALHEIGHT keeps the list at its
// full height instead of shrinking it to whole rows. There is no LBS_SORT, so rows stay in the
// order they are inserted.
constexpr DWORD kStitchList = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                              WS_BORDER | WS_TABSTOP;

DialogTemplate StitchLibraryTemplate()
{
    // The list and the button column share the top edge at y 7. Close carries IDOK and is the
    // default button, so Enter presses it.
    DialogTemplate dialog = Dialog(220, "Stitch Library", kModalStyle, 250, 180);
    dialog.controls = {
        Item(1349, "LISTBOX", "", kStitchList, 7, 7, 170, 166),
        Item(IDOK, "BUTTON", "Close", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 184, 7, 60, 14),
        Item(9, "BUTTON", "Help", kButton, 184, 24, 60, 14),
        Item(1347, "BUTTON", "Add", kButton, 184, 50, 60, 14),
        Item(1121, "BUTTON", "Delete", kButton, 184, 67, 60, 14),
        Item(1346, "BUTTON", "Change Name...", kButton, 184, 84, 60, 14),
        Item(1386, "BUTTON", "Properties...", kButton, 184, 101, 60, 14),
        Item(1377, "BUTTON", "How To Do...", kButton, 184, 118, 60, 14),
    };
    return dialog;
}

DialogTemplate StitchNameTemplate()
{
    // CBS_SIMPLE keeps the list open below the edit field, so a name can be typed or picked.
    // CBS_SORT orders the entries by text, so an entry's index need not match the order in which
    // it was added.
    DialogTemplate dialog = Dialog(221, "Stitch Name", kModalStyle, 200, 100);
    dialog.controls = {
        Item(1349, "COMBOBOX", "", CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 7, 7, 130, 86),
    };
    AddOkCancelHelp(dialog, 143);
    return dialog;
}

DialogTemplate HowToDoTemplate()
{
    // The picture is an owner-drawn button that is disabled, so it can be painted but takes
    // neither clicks nor the focus.
    DialogTemplate dialog = Dialog(226, "How To Do", kModalStyle, 230, 170);
    dialog.controls = {
        Item(1378, "BUTTON", "", BS_OWNERDRAW | WS_DISABLED, 7, 7, 216, 110),
        // The diagrams are the program's own, drawn from the stitches'
        // lines: the two lines below the diagram say how to read them.
        Item(1420, "STATIC", "Dots are holes; each thread runs from its number", 0, 7, 122, 216, 10),
        Item(1440, "STATIC", "to the hole at its arrow, in the order numbered.", 0, 7, 134, 216, 10),
        Item(IDOK, "BUTTON", "Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 60, 150, 50, 14),
        Item(9, "BUTTON", "Help", kButton, 120, 150, 50, 14),
    };
    return dialog;
}

DialogTemplate StitchPropertiesTemplate()
{
    // The order of the controls matters: WS_GROUP on Continuous opens the radio group and WS_GROUP
    // on Stretch to Fit closes it, so only Continuous and Block exclude each other. The three
    // boxes stand 56 apart, and each one's first row is 12 below its top: 5 and 17, 61 and 73, 117
    // and 129.
    DialogTemplate dialog = Dialog(227, "Stitch Properties", kModalStyle, 230, 196);
    dialog.controls = {
        Item(-1, "BUTTON", "Style", BS_GROUPBOX, 7, 5, 160, 52),
        Item(1380, "BUTTON", "Continuous", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 17, 70, 10),
        Item(1381, "BUTTON", "Block", BS_AUTORADIOBUTTON, 14, 29, 70, 10),
        Item(1421, "BUTTON", "Stretch to Fit", kCheck | WS_GROUP, 90, 17, 70, 10),
        Item(-1, "BUTTON", "Symbol Display", BS_GROUPBOX, 7, 61, 160, 52),
        Item(1389, "BUTTON", "Show Stitches", kCheck, 14, 73, 140, 10),
        Item(1384, "BUTTON", "Outline Symbol", kCheck, 14, 85, 140, 10),
        Item(1385, "BUTTON", "Symbol per Colour", kCheck, 14, 97, 140, 10),
        Item(-1, "BUTTON", "Misc", BS_GROUPBOX, 7, 117, 160, 52),
        Item(1383, "BUTTON", "Spray Stitches", kCheck, 14, 129, 140, 10),
        Item(1387, "BUTTON", "Scalable", kCheck, 14, 141, 140, 10),
        Item(1388, "BUTTON", "Keep Aspect", kCheck, 14, 153, 140, 10),
        Item(2766, "BUTTON", "Auto Cut Fabric", kCheck, 14, 174, 80, 10),
        Item(2768, "BUTTON", "Multiple Scale Only", kCheck, 94, 174, 90, 10),
        Item(1346, "BUTTON", "Ends Points...", kButton, 173, 75, 50, 14),
    };
    AddOkCancelHelp(dialog, 173);
    return dialog;
}

DialogTemplate StitchEndPointsTemplate()
{
    // The drawing area is a square of 146 units with a margin of 7, which gives the height of 160.
    // Unlike the picture in How To Do it is enabled and a tab stop, so it can take clicks and the
    // focus.
    DialogTemplate dialog = Dialog(229, "Stitch End Points", kModalStyle, 220, 160);
    dialog.controls = {
        Item(1346, "BUTTON", "", BS_OWNERDRAW | WS_TABSTOP, 7, 7, 146, 146),
    };
    AddOkCancelHelp(dialog, 163);
    return dialog;
}

DialogTemplate ToolbarStitchesTemplate()
{
    // LBS_MULTIPLESEL makes each click toggle one row, so any number of stitches can be selected;
    // the selection has to be read as a set, not as one current row.
    DialogTemplate dialog = Dialog(230, "Toolbar Stitches", kModalStyle, 240, 180);
    dialog.controls = {
        Item(1349, "LISTBOX", "", kStitchList | LBS_MULTIPLESEL, 7, 7, 170, 166),
    };
    AddOkCancelHelp(dialog, 183);
    return dialog;
}

DialogTemplate StitchTypeTemplate()
{
    DialogTemplate dialog = Dialog(253, "Stitch Type", kModalStyle, 220, 80);
    dialog.controls = {
        Item(-1, "STATIC", "Stitch Type", 0, 7, 9, 60, 10),
        Item(1532, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 70, 7, 80, 60),
        Item(-1, "STATIC", "Stitch Description", 0, 7, 30, 60, 10),
        Item(1533, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 70, 28, 80, 14),
    };
    // The second argument is the dialog's width less 57, here 220 - 57 = 163, as in the other
    // dialogs of this file that use the helper. Change both together when resizing.
    AddOkCancelHelp(dialog, 163);
    return dialog;
}

// The modeless Stitch Widths window; it fits itself around its controls.
DialogTemplate StitchWidthsTemplate()
{
    DialogTemplate dialog = Dialog(222, "Stitch Widths", WS_POPUP | WS_CAPTION | WS_SYSMENU, 90, 44);
    // UDS_AUTOBUDDY ties a spin to the control created just before it, so each edit must come
    // directly before its spin. UDS_SETBUDDYINT then writes the spin's value into that edit, and
    // ES_NUMBER lets only digits be typed there.
    const SpinRow width{.labelX = 5,
                        .labelWidth = 34,
                        .editX = 42,
                        .editWidth = 30,
                        .labelHeight = 10,
                        .labelStyle = 0,
                        .editStyle = ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP,
                        .spinStyle = UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT | UDS_AUTOBUDDY};
    width.AddRow(dialog, 5, "Single", 1352, 1353);
    width.AddRow(dialog, 23, "Double", 1354, 1355);
    return dialog;
}

} // namespace

// A new template function has to be called here as well, or its dialog is not registered by this
// file.
void RegisterStitchDialogTemplates()
{
    RegisterDialogTemplate(StitchLibraryTemplate());
    RegisterDialogTemplate(StitchNameTemplate());
    RegisterDialogTemplate(HowToDoTemplate());
    RegisterDialogTemplate(StitchPropertiesTemplate());
    RegisterDialogTemplate(StitchEndPointsTemplate());
    RegisterDialogTemplate(ToolbarStitchesTemplate());
    RegisterDialogTemplate(StitchTypeTemplate());
    RegisterDialogTemplate(StitchWidthsTemplate());
}
