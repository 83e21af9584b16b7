/*
 * Builds the templates for picture import, backdrop placement and the merging of conversions,
 * control by control, and registers each under its number. Every block runs the same way: a
 * DialogTemplate is made with its size and style, controls are added, and it is registered once
 * complete. The order of the Add calls matters, since it sets the tab order, the extent of radio
 * groups and the field that an up-down control picks as its buddy. Control numbers need to be
 * distinct only inside one dialog: 1529 is the contrast field in Adjust Image and the spray size
 * spin in Merge Conversions.
 */
#include "resources/image_dialogs.h"

#include "platform/windows/control_messages.h"
#include "resources/size_field_builders.h"
#include "resources/template_builders.h"

// The number -1 goes to texts and frames that share it, so a control whose text or state must
// change at run time needs a number of its own. An Add call that ends in true makes a control that
// starts hidden, and it may lie over another one, as 1446 does over 1073 in Convert Image.
void RegisterImageDialogTemplates()
{
    using namespace template_builders;

    // Position Backdrop: the placement in cells, and the alignments.
    DialogTemplate position = Dialog(4501, "Position Backdrop", kModalStyle, 240, 124);
    Add(position, Item(-1, WC_STATIC, "Original Backdrop Placement:", SS_LEFT, 7, 7, 170, 8));
    // Unlike the heading above it, this empty text has its own number, so the placement can be
    // written into it while the dialog is open.
    Add(position, Item(4387, WC_STATIC, "", SS_LEFT, 7, 18, 170, 8));
    // The fields use consecutive pairs of numbers, from 130 and 131 for Left to 136 and 137 for
    // Height, in rows 18 units apart: 34, 52, 70, 88. The buttons beside them step by 17, so they
    // stand at 34, 51, 68 and 85.
    AddField(position, "&Left", 130, 131, 7, 34, 30);
    AddField(position, "&Top", 132, 133, 7, 52, 30);
    AddField(position, "&Width", 134, 135, 7, 70, 30);
    AddField(position, "&Height", 136, 137, 7, 88, 30);
    Add(position, Item(2507, WC_BUTTON, "Adjust Top Left", kButton, 96, 34, 80, 14));
    Add(position, Item(2508, WC_BUTTON, "Adjust Bottom Right", kButton, 96, 51, 80, 14));
    Add(position, Item(2509, WC_BUTTON, "Reset Adjustments", kButton, 96, 68, 80, 14));
    Add(position, Item(2632, WC_BUTTON, "Auto Adjust", kButton, 96, 85, 80, 14));
    AddButtons(position, 183);
    RegisterDialogTemplate(position);

    // Import/Scanning: the picture and scanning control could not be made.
    DialogTemplate failed = Dialog(268, "Import/Scanning", kModalStyle, 260, 92);
    Add(failed, Item(-1, WC_STATIC,
                     "Failed to initialize the file import/scanning control. Certain functionality may be disabled.",
                     SS_LEFT, 7, 7, 246, 18));
    // The two literals join into one string, so the space before the first closing quote is what
    // keeps "program" and "supplier" apart. SS_LEFT wraps between words, and a height of 26 leaves
    // room for three lines of 8.
    Add(failed, Item(-1, WC_STATIC,
                     "Please try running the program a second time, if this fails please contact your program "
                     "supplier for further help.",
                     SS_LEFT, 7, 29, 246, 26));
    Add(failed, Item(1573, WC_BUTTON, "Do not display this message again", kCheck, 7, 58, 160, 10));
    // The only button is placed by hand and stands in the middle: 105 plus half of its width of 50
    // is 130, half of the dialog's 260.
    Add(failed, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 105, 72, 50, 14));
    RegisterDialogTemplate(failed);

    // Filter: lone full stitches removed or made as their surroundings.
    DialogTemplate filter = Dialog(175, "Filter", kModalStyle, 250, 86);
    Add(filter, Item(-1, WC_BUTTON, "Lone Full Stitches", kGroup, 7, 7, 180, 36));
    // WS_GROUP here opens the radio group and WS_GROUP on the edit 1900 closes it, so picking one
    // of the two clears the other. A further choice has to be added before that edit to belong
    // with them.
    Add(filter, Item(1184, WC_BUTTON, "Remove", kRadio | WS_GROUP, 14, 18, 80, 10));
    Add(filter, Item(1185, WC_BUTTON, "Make As Surrounding", BS_AUTORADIOBUTTON, 14, 29, 100, 10));
    Add(filter, Item(-1, WC_STATIC, "Minium number of stitches separating lone full stitches", SS_LEFT, 7, 50, 180, 16));
    Add(filter, Item(1900, WC_EDIT, "", kEdit | WS_GROUP, 7, 68, 30, 12));
    // UDS_AUTOBUDDY makes the spin take the control just before it in the z-order as its buddy,
    // here the edit 1900. A control added between the two would become the buddy instead.
    Add(filter, Item(1901, UPDOWN_CLASS, "", kSpin | UDS_AUTOBUDDY, 37, 68, 10, 12));
    Add(filter, Item(-1, WC_STATIC, "(stitches)", SS_LEFT, 50, 70, 50, 8));
    AddButtons(filter, 193);
    RegisterDialogTemplate(filter);

    // Adjust Image: the adjusted and the original picture, the levels and
    // the corrections.
    DialogTemplate adjust = Dialog(447, "Adjust Image", kModalStyle, 420, 236);
    Add(adjust, Item(-1, WC_STATIC, "New", SS_LEFT, 7, 7, 60, 8));
    // An owner-drawn button paints nothing by itself; the dialog gets WM_DRAWITEM and draws the
    // picture. Both pictures are 170 by 124, so the new and the original can be compared at the
    // same size.
    Add(adjust, Item(2316, WC_BUTTON, "", BS_OWNERDRAW, 7, 17, 170, 124));
    Add(adjust, Item(-1, WC_STATIC, "Original", SS_LEFT, 183, 7, 60, 8));
    Add(adjust, Item(2317, WC_BUTTON, "", BS_OWNERDRAW, 183, 17, 170, 124));
    {
        SpinRow levels;
        levels.labelWidth = 42;
        levels.editX = 52;
        levels.editWidth = 34;
        levels.height = 12;
        const struct {
            const char* label;
            int edit, spin;
        } rows[7] = {{"&Brightness", 1010, 1017}, {"C&ontrast", 1529, 1530}, {"&Red", 1038, 1044},
                     {"&Green", 1039, 1045},      {"B&lue", 1040, 1046},     {"Co&lour", 1041, 1047},
                     {"&Saturation", 1011, 1018}};
        // The first four rows form the left column and the other three the right one. Blue is i =
        // 4: its label is at 107, its field at 107 + 45 = 152 and its y is 148 + 0 * 15 = 148,
        // level with Brightness. Saturation, i = 6, comes to y 178.
        for (int i = 0; i < 7; ++i) {
            SpinRow row = levels;
            row.labelX = i < 4 ? 7 : 107;
            row.editX = row.labelX + 45;
            row.AddRow(adjust, 148 + (i % 4) * 15, rows[i].label, rows[i].edit, rows[i].spin);
        }
    }
    Add(adjust, Item(2323, WC_BUTTON, "&Auto Contrast", kCheck, 207, 148, 70, 10));
    Add(adjust, Item(2332, WC_BUTTON, "&Trim", kCheck, 207, 162, 70, 10));
    // A text cannot hold the focus, so its mnemonic moves on to the next control that can. That is
    // why each label is added right before its list.
    Add(adjust, Item(-1, WC_STATIC, "S&harpen:", SS_LEFT, 207, 178, 40, 8));
    // The height of a drop list includes the opened part, so 60 is not the height of the closed
    // box. The selection is reported by place, "Off" as 0 and "High" as 3, so entries cannot be
    // reordered without changing what an index means.
    Add(adjust, Item(2318, WC_COMBOBOX, "", kDropList, 250, 176, 50, 60, {"Off", "Low", "Medium", "High"}));
    Add(adjust, Item(-1, WC_STATIC, "&De-speckle", SS_LEFT, 207, 194, 40, 8));
    Add(adjust, Item(2325, WC_COMBOBOX, "", kDropList, 250, 192, 50, 60, {"Off", "Low", "Medium", "High"}));
    Add(adjust, Item(-1, WC_STATIC, "&Zoom", SS_LEFT, 207, 210, 40, 8));
    // "Fit to Area" takes index 0, so 100% is index 4. The steps are uneven, and the percentage
    // cannot be worked out from the index by a plain multiplication.
    Add(adjust, Item(1838, WC_COMBOBOX, "", kDropList, 250, 208, 50, 90,
                     {"Fit to Area", "10%", "25%", "50%", "100%", "200%", "400%", "600%", "1000%"}));
    Add(adjust, Item(1526, WC_BUTTON, "Use these settings for &future images", kCheck, 7, 214, 150, 10));
    AddButtons(adjust, 363);
    // Uses the same x as AddButtons above, which keeps it in that column: 363 + 50 leaves 7 units
    // to the edge at 420.
    Add(adjust, Item(2020, WC_BUTTON, "A&pply", kButton, 363, 58, 50, 14));
    RegisterDialogTemplate(adjust);

    // Convert Image: the conversion settings of a picture, with a preview.
    DialogTemplate convert = Dialog(416, "Convert Image", kModalStyle, 330, 246);
    Add(convert, Item(-1, WC_STATIC, "Convert to ", SS_LEFT, 7, 9, 46, 8));
    // The index counts from 0, so "Tent Stitch" is 3 and the last entry 11; a new kind of stitch
    // put in the middle would shift those after it. The doubled backslash is an escape and shows
    // as one.
    Add(convert, Item(2069, WC_COMBOBOX, "", kDropList, 55, 7, 140, 120,
                      {"Full Stitch", "Backdrop", "Full and Part Stitch", "Tent Stitch", "Backstitch",
                       "Backstitch & Full Stitch", "Backstitch & Outlined Full Stitch", "Full Stitch Over 1",
                       "Vertical Long Stitch", "Horizontal Long Stitch", "Diagonal Long Stitch - /",
                       "Diagonal Long Stitch - \\"}));
    Add(convert, Item(-1, WC_STATIC, "Colour Match", SS_LEFT, 7, 26, 46, 8));
    Add(convert, Item(2072, WC_COMBOBOX, "", kDropList, 55, 24, 140, 60, {"Chart", "Palette", "Palettes and Charts"}));
    Add(convert, Item(-1, WC_STATIC, "Using", SS_LEFT, 7, 43, 46, 8));
    Add(convert, Item(1073, WC_COMBOBOX, "", kDropList, 55, 41, 140, 120));
    // Lies on exactly the same rectangle as 1073 and starts hidden, so the two must be swapped and
    // never shown together. CBS_SORT orders this one by text, which means its index does not tell
    // the order in which entries were added.
    Add(convert, Item(1446, WC_COMBOBOX, "", kDropList | CBS_SORT, 55, 41, 140, 120), true);
    Add(convert, Item(2081, WC_BUTTON, "Palette and Chart Selection...", kButton, 55, 58, 140, 14));
    Add(convert, Item(2060, WC_BUTTON, "Use up to", kRadio | WS_GROUP, 7, 78, 50, 10));
    Add(convert, Item(102, WC_EDIT, "", kEdit | WS_GROUP, 60, 77, 30, 12));
    // Follows the edit 102 directly because UDS_AUTOBUDDY ties it to the control before it, and
    // UDS_SETBUDDYINT then writes the spin's position into that edit. The same order holds for
    // 2075 and 2073 below.
    Add(convert, Item(2067, UPDOWN_CLASS, "", kSpin | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 90, 77, 10, 12));
    Add(convert, Item(2130, WC_BUTTON, "Sensible Number", BS_AUTORADIOBUTTON, 108, 78, 80, 10));
    Add(convert, Item(2094, WC_STATIC, "Use up to", SS_LEFT, 7, 95, 50, 8));
    Add(convert, Item(2075, WC_EDIT, "", kEdit, 60, 93, 30, 12));
    Add(convert, Item(2073, UPDOWN_CLASS, "", kSpin | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 90, 93, 10, 12));
    Add(convert, Item(-1, WC_STATIC, "Blended Threads", SS_LEFT, 108, 95, 80, 8));
    Add(convert, Item(-1, WC_STATIC, "Image Detail", SS_LEFT, 7, 112, 46, 8));
    // Dark is index 2 and light index 3 here, while the wizard's Image Detail page offers light
    // before dark, so the two cannot be matched by position.
    Add(convert, Item(1451, WC_COMBOBOX, "", kDropList, 55, 110, 140, 60,
                      {"Take Average", "Take Sample", "Enhance Dark Detail", "Enhance Light Detail"}));
    Add(convert, Item(1447, WC_BUTTON, "Dither Colours", kCheck, 7, 128, 90, 10));
    Add(convert, Item(1299, WC_BUTTON, "Select Important Colours", kCheck, 100, 128, 100, 10));
    Add(convert, Item(2115, WC_BUTTON, "Convert Area", kCheck, 7, 142, 90, 10));
    Add(convert, Item(2092, WC_BUTTON, "Backdrop Also", kCheck, 100, 142, 90, 10));
    Add(convert, Item(2089, WC_BUTTON, "Into Template", kCheck, 7, 156, 90, 10));
    Add(convert, Item(121, WC_STATIC, "Maximum Stitch Size:", SS_LEFT, 7, 172, 190, 8));
    // The three size rows put their fields at 186, 202 and 218 and their texts 2 units lower,
    // which lines the words up with the numbers in the fields.
    Add(convert, Item(-1, WC_STATIC, "Design Size", SS_LEFT, 7, 188, 42, 8));
    AddNumberWithSpin(convert, 2054, 2181, 50, 186);
    Add(convert, Item(-1, WC_STATIC, "by", SS_LEFT, 99, 188, 10, 8));
    AddNumberWithSpin(convert, 2055, 2182, 112, 186);
    Add(convert, Item(-1, WC_STATIC, "stitches", SS_LEFT, 160, 188, 36, 8));
    Add(convert, Item(-1, WC_STATIC, "It will be", SS_LEFT, 7, 204, 42, 8));
    AddNumberWithSpin(convert, 2052, 2179, 50, 202);
    Add(convert, Item(-1, WC_STATIC, "by", SS_LEFT, 99, 204, 10, 8));
    AddNumberWithSpin(convert, 2053, 2180, 112, 202);
    // Both unit words are given one place, so just one of them may be visible, to suit the unit in
    // use. The count's units below work the same way.
    AddUnitLabels(convert, 2183, "inches", 2186, "cm", 160, 204, 36);
    Add(convert, Item(-1, WC_STATIC, "at", SS_LEFT, 7, 220, 42, 8));
    AddNumberWithSpin(convert, 1112, 1113, 50, 218);
    AddUnitLabels(convert, 2185, "per inch", 2184, "per 10 cm", 99, 220, 50);
    // Hidden here, but the wizard's Set Design Size page shows a bar with this same number between
    // "Smaller" and "Larger".
    Add(convert, Item(2058, WC_SCROLLBAR, "", SBS_HORZ, 7, 234, 100, 8), true);
    Add(convert, Item(1453, WC_BUTTON, "Preview", BS_OWNERDRAW, 210, 7, 113, 110));
    Add(convert, Item(1455, WC_BUTTON, "Refresh Preview", kButton, 210, 120, 113, 14));
    Add(convert, Item(2114, WC_BUTTON, "Save Settings", kButton, 210, 138, 55, 14));
    Add(convert, Item(2116, WC_BUTTON, "Load Settings", kButton, 268, 138, 55, 14));
    Add(convert, Item(1346, WC_BUTTON, "Use Wizard...", kButton, 210, 156, 113, 14));
    // These buttons are placed by hand because OK and Cancel stand side by side under the preview:
    // 210 + 55 and a gap of 3 gives 268. The 9 is the value of IDHELP.
    Add(convert, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 210, 186, 55, 14));
    Add(convert, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 268, 186, 55, 14));
    Add(convert, Item(9, WC_BUTTON, "Help", kButton, 268, 204, 55, 14));
    RegisterDialogTemplate(convert);

    // Palette and Chart Selection: what "Palettes and Charts" matches to.
    DialogTemplate selection = Dialog(410, "Palette and Chart Selection", kModalStyle, 316, 180);
    Add(selection, Item(-1, WC_STATIC, "Select Palette(s) From List:", SS_LEFT, 7, 7, 110, 8));
    // LBS_EXTENDEDSEL allows several entries to be picked with Shift and Ctrl, so a reader must
    // fetch a set of selections and not a single index. WS_HSCROLL has an effect only once a
    // horizontal extent wider than the list has been set.
    Add(selection, Item(1021, WC_LISTBOX, "", LBS_NOTIFY | LBS_EXTENDEDSEL | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                        7, 17, 110, 60));
    Add(selection, Item(-1, WC_STATIC, "Select Chart(s) From List:", SS_LEFT, 7, 82, 110, 8));
    Add(selection, Item(1020, WC_LISTBOX, "", LBS_NOTIFY | LBS_EXTENDEDSEL | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                        7, 92, 110, 60));
    // The three move buttons start disabled, so each stays dead until code enables it.
    Add(selection, Item(2018, WC_BUTTON, ">", kButton | WS_DISABLED, 122, 40, 20, 14));
    Add(selection, Item(2019, WC_BUTTON, "<", kButton | WS_DISABLED, 122, 60, 20, 14));
    Add(selection, Item(2001, WC_BUTTON, "<<", kButton | WS_DISABLED, 122, 80, 20, 14));
    // In a static text a single ampersand marks a mnemonic; the doubled one shows as a plain "&".
    Add(selection, Item(-1, WC_STATIC, "Match to these Palettes && Charts:", SS_LEFT, 147, 7, 104, 8));
    Add(selection, Item(1994, WC_LISTBOX, "", LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP,
                        147, 17, 104, 135));
    // The text carries a %d for the number of colours, so any new wording has to keep exactly one
    // integer placeholder.
    Add(selection, Item(2065, WC_STATIC, "There are %d colours in the selected palettes", SS_LEFT, 7, 160, 230, 8));
    AddButtons(selection, 258);
    RegisterDialogTemplate(selection);

    // Import Image as Backdrop: the picture pixels a stitch and where the
    // backdrop goes.
    DialogTemplate backdrop = Dialog(2224, "Import Image as Backdrop", kModalStyle, 200, 80);
    Add(backdrop, Item(-1, WC_STATIC, "S&cale", SS_LEFT, 7, 9, 30, 8));
    Add(backdrop, Item(116, WC_EDIT, "", kEdit, 40, 7, 40, 12));
    Add(backdrop, Item(2074, UPDOWN_CLASS, "", kSpin, 80, 7, 10, 12));
    Add(backdrop, Item(121, WC_STATIC, "File Size:", SS_LEFT, 7, 26, 130, 8));
    Add(backdrop, Item(122, WC_STATIC, "Design Size:", SS_LEFT, 7, 38, 130, 8));
    Add(backdrop, Item(2120, WC_BUTTON, "Use in Current Design", kCheck, 7, 54, 100, 10));
    AddButtons(backdrop, 143);
    RegisterDialogTemplate(backdrop);

    // Merge Conversions: the design to compare with, then the two designs
    // side by side.
    DialogTemplate comparison = Dialog(432, "Merge Conversions", kModalStyle, 230, 110);
    Add(comparison, Item(-1, WC_STATIC, "Please choose a design for comparison", SS_LEFT, 7, 7, 160, 8));
    Add(comparison, Item(2293, WC_STATIC, "These are the designs which have the same dimensions as the current design.",
                         SS_LEFT, 7, 18, 160, 24));
    // Without LBS_EXTENDEDSEL the list allows one selection, which fits the single design to
    // compare with.
    Add(comparison, Item(2137, WC_LISTBOX, "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 7, 44, 160, 58));
    AddButtons(comparison, 173);
    RegisterDialogTemplate(comparison);

    DialogTemplate merge = Dialog(4446, "Merge Conversions", kModalStyle, 560, 326);
    // The right half repeats the left one 255 units further on: 4 becomes 259 for the name,
    // picture, horizontal bar and settings button. Moving or resizing something on one side needs
    // the same change on the other. The names are read-only edits, so long text can still be
    // scrolled and copied.
    Add(merge, Item(2292, WC_EDIT, "", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, 4, 2, 242, 12));
    Add(merge, Item(1453, WC_BUTTON, "", BS_OWNERDRAW, 4, 15, 242, 254));
    Add(merge, Item(2135, WC_SCROLLBAR, "", SBS_HORZ, 4, 270, 242, 8));
    Add(merge, Item(2187, WC_BUTTON, "Conversion Settings", kButton, 4, 281, 90, 14));
    // Each picture has a horizontal bar of its own, but this one vertical bar stands in the gap
    // for both: the left picture ends at 246 and the right one begins at 259.
    Add(merge, Item(2282, WC_SCROLLBAR, "", SBS_VERT, 249, 15, 8, 254));
    Add(merge, Item(2293, WC_EDIT, "", ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, 259, 2, 242, 12));
    Add(merge, Item(1454, WC_BUTTON, "", BS_OWNERDRAW, 259, 15, 242, 254));
    Add(merge, Item(2136, WC_SCROLLBAR, "", SBS_HORZ, 259, 270, 242, 8));
    Add(merge, Item(2188, WC_BUTTON, "Conversion Settings", kButton, 259, 281, 90, 14));
    Add(merge, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 304, 50, 14));
    Add(merge, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 58, 304, 50, 14));
    Add(merge, Item(9, WC_BUTTON, "Help", kButton, 112, 304, 50, 14));
    Add(merge, Item(1456, WC_BUTTON, "Merge All", kButton, 170, 304, 50, 14));
    Add(merge, Item(1544, WC_BUTTON, "Clear All", kButton, 224, 304, 50, 14));
    Add(merge, Item(2289, WC_STATIC, "Spray Size", SS_LEFT, 284, 307, 40, 8));
    Add(merge, Item(1528, WC_EDIT, "", kEdit, 326, 305, 30, 12));
    Add(merge, Item(1529, UPDOWN_CLASS, "", kSpin | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 356, 305, 10, 12));
    Add(merge, Item(2284, WC_STATIC, "Zoom", SS_LEFT, 374, 307, 22, 8));
    // Even steps of 100, so index i means (i + 1) * 100 percent. The list with the same number in
    // the spraying dialogs steps by 50: index 3 is 400% here and 250% there.
    Add(merge, Item(1719, WC_COMBOBOX, "", kDropList, 398, 305, 50, 120,
                    {"100%", "200%", "300%", "400%", "500%", "600%", "700%", "800%", "900%", "1000%"}));
    Add(merge, Item(2288, WC_STATIC, "Show Same", SS_LEFT, 456, 307, 40, 8));
    // "Off" comes first, so "Darker" is 1 and "Lighter" 2; in the Unimportant Colours list below
    // they are 0 and 1.
    Add(merge, Item(2287, WC_COMBOBOX, "", kDropList, 498, 305, 56, 60, {"Off", "Darker", "Lighter"}));
    RegisterDialogTemplate(merge);

    // Select Important Colours (4490) and Convert Area (254): the picture
    // sprayed with the mouse.
    for (int id : {4490, 254}) {
        DialogTemplate marks = Dialog(id, "Select Important Colours", kModalStyle, 300, 206);
        Add(marks, Item(1453, WC_BUTTON, "", BS_OWNERDRAW, 7, 7, 220, 170));
        // The scroll bars and the zoom label and list start hidden, so the dialog opens with the
        // picture alone until code shows them.
        Add(marks, Item(2282, WC_SCROLLBAR, "", SBS_VERT, 227, 7, 8, 170), true);
        Add(marks, Item(2283, WC_SCROLLBAR, "", SBS_HORZ, 7, 177, 220, 8), true);
        Add(marks, Item(2284, WC_STATIC, "Zoom", SS_LEFT, 243, 60, 50, 8), true);
        Add(marks, Item(1719, WC_COMBOBOX, "", kDropList, 243, 70, 50, 100,
                        {"100%", "150%", "200%", "250%", "300%", "350%", "400%", "450%", "500%"}), true);
        Add(marks, Item(-1, WC_STATIC, "Spray Size", SS_LEFT, 7, 190, 40, 8));
        Add(marks, Item(1528, WC_EDIT, "", kEdit, 50, 188, 30, 12));
        Add(marks, Item(1529, UPDOWN_CLASS, "", kSpin | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 80, 188, 10, 12));
        Add(marks, Item(-1, WC_STATIC, "Unimportant Colours", SS_LEFT, 100, 190, 70, 8));
        Add(marks, Item(1542, WC_COMBOBOX, "", kDropList, 172, 188, 55, 40, {"Darker", "Lighter"}));
        Add(marks, Item(1456, WC_BUTTON, "Select All", kButton, 243, 100, 50, 14));
        Add(marks, Item(1544, WC_BUTTON, "Clear All", kButton, 243, 118, 50, 14));
        // "Close" carries IDOK, and no button here carries IDCANCEL.
        Add(marks, Item(IDOK, WC_BUTTON, "Close", BS_DEFPUSHBUTTON | WS_TABSTOP, 243, 7, 50, 14));
        Add(marks, Item(9, WC_BUTTON, "Help", kButton, 243, 24, 50, 14));
        RegisterDialogTemplate(marks);
    }
}
