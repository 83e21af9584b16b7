/*
 * Fills four modal dialog templates one after another, each registered when its last control is
 * in. They share a layout: the content on the left and, from AddButtons, the standard buttons in a
 * column whose left edge is passed in, 57 short of the dialog's width (230 - 173, 260 - 203). The
 * order of the Add calls matters, since Windows takes the tab order and the extent of radio groups
 * from the order of the controls.
 */
#include "resources/page_layout_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Add;
using template_builders::AddButtons;
using template_builders::Dialog;
using template_builders::Item;
using template_builders::kButton;
using template_builders::kEdit;
using template_builders::kGroup;
using template_builders::kModalStyle;
using template_builders::kRadio;
using template_builders::kSpin;

} // namespace

void RegisterPageLayoutDialogTemplates()
{
    DialogTemplate design = Dialog(332, "Design/Key Area", kModalStyle, 230, 100);
    Add(design, Item(1715, WC_STATIC, "", SS_CENTER, 7, 9, 160, 10));
    Add(design, Item(1346, WC_BUTTON, "Select Design...", kButton, 7, 24, 75, 14));
    Add(design, Item(1713, WC_BUTTON, "Print Settings...", kButton, 92, 24, 75, 14));
    Add(design, Item(-1, WC_BUTTON, "Display Items", kGroup, 7, 44, 160, 50));
    // WS_GROUP opens a group that runs until the next control with that style. The two radios
    // below go without it and so belong to this group; keep the three together.
    Add(design, Item(1709, WC_BUTTON, "Design Only", kRadio | WS_GROUP, 14, 55, 140, 10));
    Add(design, Item(1710, WC_BUTTON, "Key Only", kRadio, 14, 67, 140, 10));
    Add(design, Item(1711, WC_BUTTON, "Design and Key", kRadio, 14, 79, 140, 10));
    AddButtons(design, 173);
    RegisterDialogTemplate(design);

    DialogTemplate picture = Dialog(333, "Picture Area", kModalStyle, 230, 62);
    Add(picture, Item(1715, WC_STATIC, "", SS_CENTER, 7, 9, 160, 10));
    Add(picture, Item(1716, WC_BUTTON, "Select Picture...", kButton, 50, 26, 75, 14));
    AddButtons(picture, 173);
    RegisterDialogTemplate(picture);

    DialogTemplate insert = Dialog(352, "Insert Page", kModalStyle, 230, 126);
    Add(insert, Item(-1, WC_STATIC, "Number of new pages", SS_LEFT, 7, 10, 80, 8));
    Add(insert, Item(1828, WC_EDIT, "", kEdit | ES_NUMBER, 92, 8, 36, 13));
    // Starts where the edit ends, 92 + 36 = 128, with the same top and height, so the two look
    // like one field.
    Add(insert, Item(1830, UPDOWN_CLASS, "", kSpin, 128, 8, 10, 13));
    Add(insert, Item(1831, WC_BUTTON, "Before Current Page", kRadio | WS_GROUP, 7, 28, 150, 10));
    Add(insert, Item(1832, WC_BUTTON, "After Current Page", kRadio, 7, 40, 150, 10));
    Add(insert, Item(-1, WC_BUTTON, "Options", kGroup, 7, 56, 160, 62));
    // The frame only draws a border. The WS_GROUP on the radio after it separates these choices
    // from Before and After.
    Add(insert, Item(1833, WC_BUTTON, "Insert Blank Pages", kRadio | WS_GROUP, 14, 68, 150, 10));
    Add(insert, Item(1834, WC_BUTTON, "Duplicate all Areas on Page Number", kRadio, 14, 80, 150, 10));
    // WS_GROUP here ends the radio group above, so the page number is not part of it.
    Add(insert, Item(1835, WC_EDIT, "", kEdit | ES_NUMBER | WS_GROUP, 24, 96, 36, 13));
    Add(insert, Item(1836, UPDOWN_CLASS, "", kSpin, 60, 96, 10, 13));
    AddButtons(insert, 173);
    RegisterDialogTemplate(insert);

    DialogTemplate open = Dialog(453, "Page Layout Open", kModalStyle, 260, 120);
    Add(open, Item(-1, WC_STATIC,
                   "Select a design to change within the layout and press Change to select a new design.", SS_LEFT,
                   7, 7, 190, 20));
    // LBS_SORT orders the entries by text, so an entry's index need not follow the order of
    // adding. LBS_NOTIFY sends selection changes and double clicks to the dialog.
    Add(open, Item(2349, WC_LISTBOX, "", LBS_SORT | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 7, 30, 190,
                   82));
    Add(open, Item(1766, WC_BUTTON, "Change...", kButton, 203, 58, 50, 14));
    AddButtons(open, 203);
    RegisterDialogTemplate(open);
}
