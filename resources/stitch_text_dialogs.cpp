/*
 * Lays out the dialogs for placing text, styling it, and converting, creating, editing and finding
 * stitch fonts. Each function builds its template from the top down and returns it by value, and
 * RegisterStitchTextDialogTemplates hands the results on for registration. The two text dialogs
 * give the fields they have in common the same ids, so those ids have to be changed in both.
 * Elsewhere an id can mean something else: 1614 is the Style button in the text dialogs but the
 * style list in Text Style.
 */
#include "resources/stitch_text_dialogs.h"

#include "resources/template_builders.h"

namespace {

using template_builders::kModalStyle;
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
using template_builders::AddOkCancelHelp;
using template_builders::SpinRow;

DialogTemplate StitchTextDialog()
{
    // The right-hand column starts at the width less 57, here 350 - 57 = 293. The other templates
    // in this file keep the same distance, so a new width needs a new argument to AddOkCancelHelp.
    DialogTemplate d = Dialog(273, "Text", kModalStyle, 350, 236);
    Add(d, Item(-1, WC_STATIC, "Text:", SS_LEFT, 7, 7, 40, 8));
    // ES_WANTRETURN makes Enter start a new line in the text; without it Enter would press the
    // dialog's default button.
    Add(d, Item(1152, WC_EDIT, "", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                7, 17, 200, 50));
    Add(d, Item(-1, WC_BUTTON, "Justification", kGroup, 214, 7, 70, 60));
    Add(d, Item(1154, WC_BUTTON, "&Left Justify", kRadio | WS_GROUP, 218, 18, 64, 10));
    Add(d, Item(1155, WC_BUTTON, "&Right Justify", kRadio, 218, 32, 64, 10));
    Add(d, Item(1156, WC_BUTTON, "&Centre Justify", kRadio, 218, 46, 64, 10));
    // WS_GROUP here ends the justification radio group, so the three choices above exclude only
    // each other.
    Add(d, Item(1153, WC_BUTTON, "&Select Font", kButton | WS_GROUP, 7, 74, 60, 14));
    Add(d, Item(1158, WC_BUTTON, "&Browse Font", kButton, 71, 74, 60, 14));
    Add(d, Item(1614, WC_BUTTON, "Style...", kButton, 135, 74, 50, 14));
    Add(d, Item(1583, WC_BUTTON, "Modify Colours", kCheck, 192, 76, 70, 10));
    // This line starts blank and has to be given its text at run time.
    Add(d, Item(1157, WC_STATIC, "", SS_LEFT, 7, 94, 255, 16));
    // Owner-drawn, so the dialog has to paint it. It ends at 114 + 115 = 229, which leaves a
    // margin of 7 in the height of 236.
    Add(d, Item(2804, WC_BUTTON, "", BS_OWNERDRAW, 7, 114, 255, 115));
    AddOkCancelHelp(d, 293);
    return d;
}

DialogTemplate TrueTypeTextDialog()
{
    // This has the same text and justification block as StitchTextDialog, at the same positions;
    // the Layout box and the stitch options push the font buttons down from y 74 to 128 and leave
    // the drawing area 79 high instead of 115.
    DialogTemplate d = Dialog(173, "True Type Text", kModalStyle, 350, 250);
    Add(d, Item(-1, WC_STATIC, "Text:", SS_LEFT, 7, 7, 40, 8));
    Add(d, Item(1152, WC_EDIT, "", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                7, 17, 200, 50));
    Add(d, Item(-1, WC_BUTTON, "Justification", kGroup, 214, 7, 70, 60));
    Add(d, Item(1154, WC_BUTTON, "&Left Justify", kRadio | WS_GROUP, 218, 18, 64, 10));
    Add(d, Item(1155, WC_BUTTON, "&Right Justify", kRadio, 218, 32, 64, 10));
    Add(d, Item(1156, WC_BUTTON, "&Centre Justify", kRadio, 218, 46, 64, 10));
    Add(d, Item(-1, WC_BUTTON, "Layout", kGroup, 7, 72, 70, 50));
    Add(d, Item(1195, WC_BUTTON, "S&traight", kRadio | WS_GROUP, 11, 83, 60, 10));
    Add(d, Item(1196, WC_BUTTON, "&Arc", kRadio, 11, 95, 60, 10));
    Add(d, Item(1577, WC_BUTTON, "Text Art", kRadio, 11, 107, 60, 10));
    // WS_GROUP ends the Layout radio group. The entries are drawn by the dialog, and
    // CBS_HASSTRINGS keeps their text in the list. The height of 160 includes the dropped part.
    Add(d, Item(1578, WC_COMBOBOX, "", kDropList | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_GROUP, 82, 72, 70, 160));
    // Unlike the list above, this one gets its entries from the template, so filling it again at
    // run time would double them.
    Add(d, Item(1532, WC_COMBOBOX, "", kDropList, 82, 90, 70, 60, {"Full Stitch", "Petit Point"}));
    Add(d, Item(2236, WC_BUTTON, "Outline in Backstitch", kCheck, 160, 74, 110, 10));
    Add(d, Item(2237, WC_BUTTON, "Include Cross Stitch", kCheck, 160, 88, 110, 10));
    Add(d, Item(2234, WC_BUTTON, "Smooth Stitches", kCheck, 160, 102, 110, 10));
    Add(d, Item(1153, WC_BUTTON, "&Select Font", kButton, 7, 128, 60, 14));
    Add(d, Item(1614, WC_BUTTON, "Style...", kButton, 71, 128, 50, 14));
    Add(d, Item(1157, WC_STATIC, "", SS_LEFT, 7, 146, 265, 16));
    Add(d, Item(2804, WC_BUTTON, "", BS_OWNERDRAW, 7, 164, 265, 79));
    AddOkCancelHelp(d, 293);
    return d;
}

DialogTemplate ConvertTrueTypeFontDialog()
{
    DialogTemplate d = Dialog(281, "Convert True Type Font", kModalStyle, 260, 130);
    Add(d, Item(1618, WC_STATIC, "", SS_LEFT, 7, 9, 140, 16));
    Add(d, Item(1153, WC_BUTTON, "Select Font...", kButton, 150, 7, 50, 14));
    Add(d, Item(1621, WC_BUTTON, "Convert to Cross Stitch Only", kRadio | WS_GROUP, 7, 32, 150, 10));
    Add(d, Item(1622, WC_BUTTON, "Convert to Backstitch Only", kRadio, 7, 46, 150, 10));
    Add(d, Item(1623, WC_BUTTON, "Convert to Mixed Stitches", kRadio, 7, 60, 150, 10));
    // WS_GROUP separates this check box from the three conversion choices, so it is switched on
    // its own. It is indented by 10 under them.
    Add(d, Item(1625, WC_BUTTON, "Outline Cross Stitch", kCheck | WS_GROUP, 17, 74, 130, 10));
    Add(d, Item(-1, WC_STATIC, "Number of Characters to Convert", SS_LEFT, 7, 94, 120, 8));
    // The same three counts are offered in Font Attributes; keep the two lists in step.
    Add(d, Item(1631, WC_COMBOBOX, "", kDropList, 130, 92, 50, 60, {"96", "128", "256"}));
    AddOkCancelHelp(d, 203);
    return d;
}

DialogTemplate TextStyleDialog()
{
    DialogTemplate d = Dialog(280, "Text Style", kModalStyle, 300, 170);
    Add(d, Item(-1, WC_STATIC, "Style:", SS_LEFT, 7, 9, 30, 8));
    Add(d, Item(1614, WC_COMBOBOX, "", kDropList, 40, 7, 130, 160));
    // Per Line and Full Text form one radio group, Dither and Stripes a second that opens with its
    // own WS_GROUP. Without that flag all four would be a single choice.
    Add(d, Item(1609, WC_BUTTON, "Per Line", kRadio | WS_GROUP, 7, 28, 60, 10));
    Add(d, Item(1610, WC_BUTTON, "Full Text", kRadio, 7, 40, 60, 10));
    Add(d, Item(1447, WC_BUTTON, "Dither", kRadio | WS_GROUP, 80, 28, 50, 10));
    Add(d, Item(1612, WC_BUTTON, "Stripes", kRadio, 80, 40, 50, 10));
    // The number box stands on the Stripes row, and its WS_GROUP closes the radio group. The spin
    // touches its right edge: 134 + 30 = 164.
    Add(d, Item(1615, WC_EDIT, "", kEdit | WS_GROUP, 134, 39, 30, 13));
    Add(d, Item(1616, UPDOWN_CLASS, "", kSpin, 164, 39, 10, 13));
    Add(d, Item(1346, WC_BUTTON, "Fill Style...", kButton, 180, 7, 50, 14));
    Add(d, Item(1453, WC_BUTTON, "", BS_OWNERDRAW, 7, 58, 230, 105));
    AddOkCancelHelp(d, 243);
    return d;
}

DialogTemplate CreateStitchFontDialog()
{
    DialogTemplate d = Dialog(272, "Create Cross Stitch Font", kModalStyle, 200, 80);
    // The prompt is too long for one line and wraps within its 130 by 26 area. It ends at y 33,
    // just above the first row at 38.
    Add(d, Item(-1, WC_STATIC, "Please enter the initial maxmimum size (in stitches) for the characters within the font",
                SS_LEFT, 7, 7, 130, 26));
    // Only the label width and the edit position are set here; the other measures are SpinRow's
    // defaults. The edit starts 10 units after the label width, as in the two dialogs below.
    SpinRow row;
    row.labelWidth = 30;
    row.editX = 40;
    row.AddRow(d, 38, "Width", 116, 1581);
    row.AddRow(d, 56, "Height", 118, 1582);
    AddOkCancelHelp(d, 143);
    return d;
}

DialogTemplate StitchFontAttributesDialog()
{
    DialogTemplate d = Dialog(274, "Font Attributes", kModalStyle, 250, 130);
    SpinRow row;
    row.labelWidth = 110;
    row.editX = 120;
    row.AddRow(d, 7, "Word Spacing", 1584, 1585);
    row.AddRow(d, 25, "Character Spacing", 1586, 1587);
    row.AddRow(d, 43, "Design Border", 1588, 1589);
    // This row holds a list instead of a number, so only its label comes from SpinRow. The list's
    // x of 120 repeats row.editX and has to follow it if the column moves.
    row.AddLabel(d, 61, "Number of Displayed Characters");
    Add(d, Item(1590, WC_COMBOBOX, "", kDropList, 120, 61, 50, 60, {"96", "128", "256"}));
    Add(d, Item(1632, WC_BUTTON, "Joined Text", kCheck, 7, 81, 100, 10));
    Add(d, Item(1346, WC_BUTTON, "Alter Character Size", kButton, 7, 99, 100, 14));
    AddOkCancelHelp(d, 193);
    return d;
}

DialogTemplate AlterCharacterSizeDialog()
{
    DialogTemplate d = Dialog(276, "Alter Character Size", kModalStyle, 260, 150);
    SpinRow row;
    row.labelWidth = 60;
    row.editX = 70;
    // The rows are 18 units apart. Their ids cannot be worked out from the row number, because
    // 1593 and 1594, between the first two pairs, belong to the size readouts below.
    row.AddRow(d, 7, "Extend Left", 1591, 1592);
    row.AddRow(d, 25, "Extend Right", 1595, 1596);
    row.AddRow(d, 43, "Extend Up", 1597, 1598);
    row.AddRow(d, 61, "Extend Down", 1599, 1600);
    row.AddRow(d, 79, "Move Base Line", 1601, 1602);
    Add(d, Item(-1, WC_STATIC, "Original character size (stitches)", SS_LEFT, 7, 101, 130, 8));
    // The two readouts have ids of their own so that their text can be set at run time; the
    // captions beside them use -1 because they do not change.
    Add(d, Item(1593, WC_STATIC, "", SS_LEFT, 140, 101, 50, 8));
    Add(d, Item(-1, WC_STATIC, "New character size (stitches)", SS_LEFT, 7, 115, 130, 8));
    Add(d, Item(1594, WC_STATIC, "", SS_LEFT, 140, 115, 50, 8));
    AddOkCancelHelp(d, 203);
    return d;
}

DialogTemplate FontSelectorDialog()
{
    DialogTemplate d = Dialog(433, "Font Selector", kModalStyle, 250, 150);
    Add(d, Item(-1, WC_STATIC, "Enter details about the font you require:", SS_LEFT, 7, 7, 180, 8));
    const char* const questions[] = {"Contains Cross Stitch", "Contains Backstitch", "Contains Part Stitches",
                                     "More Than One Colour"};
    for (int q = 0; q < 4; ++q) {
        // Each question takes three ids in the order Yes, No, Don't Mind, and 24 units of height.
        // Question 0 has 2168 to 2170 at y 20; question 3 has 2177 to 2179 at y 92. The height
        // fields start at 2180, so a fifth question would collide with them.
        const int y = 20 + 24 * q, yes = 2168 + 3 * q;
        Add(d, Item(-1, WC_BUTTON, questions[q], kGroup, 7, y, 180, 22));
        // WS_GROUP on each Yes starts a new radio group, so the answer to one question leaves the
        // others alone.
        Add(d, Item(yes, WC_BUTTON, "Yes", kRadio | WS_GROUP, 13, y + 9, 40, 10));
        Add(d, Item(yes + 1, WC_BUTTON, "No", kRadio, 63, y + 9, 40, 10));
        Add(d, Item(yes + 2, WC_BUTTON, "Don't Mind", kRadio, 113, y + 9, 60, 10));
    }
    // WS_GROUP on this label closes the last question's radio group.
    Add(d, Item(-1, WC_STATIC, "Height Between", SS_LEFT | WS_GROUP, 7, 121, 55, 8));
    // ES_NUMBER lets only digits be typed, but nothing in the template keeps the first height
    // below the second.
    Add(d, Item(2180, WC_EDIT, "", kEdit | ES_NUMBER, 64, 119, 30, 13));
    Add(d, Item(2181, UPDOWN_CLASS, "", kSpin, 94, 119, 10, 13));
    Add(d, Item(-1, WC_STATIC, "and", SS_LEFT, 108, 121, 16, 8));
    Add(d, Item(2182, WC_EDIT, "", kEdit | ES_NUMBER, 126, 119, 30, 13));
    Add(d, Item(2183, UPDOWN_CLASS, "", kSpin, 156, 119, 10, 13));
    Add(d, Item(-1, WC_STATIC, "stitches", SS_LEFT, 170, 121, 30, 8));
    AddOkCancelHelp(d, 193);
    return d;
}

} // namespace

// Each template is built afresh for its call. A dialog added above has to be listed here too, or
// this file does not register it.
void RegisterStitchTextDialogTemplates()
{
    RegisterDialogTemplate(StitchTextDialog());
    RegisterDialogTemplate(TrueTypeTextDialog());
    RegisterDialogTemplate(TextStyleDialog());
    RegisterDialogTemplate(ConvertTrueTypeFontDialog());
    RegisterDialogTemplate(CreateStitchFontDialog());
    RegisterDialogTemplate(StitchFontAttributesDialog());
    RegisterDialogTemplate(AlterCharacterSizeDialog());
    RegisterDialogTemplate(FontSelectorDialog());
}
