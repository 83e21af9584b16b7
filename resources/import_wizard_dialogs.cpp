/*
 * Builds and registers the templates of the Convert Wizard's pages and of the Template Selector.
 * ImportPage makes each page with its question as the first control, AddImportRadios stacks the
 * choices under it, and the page's own fields follow before it is registered. The pages are child
 * windows of one size, while the Template Selector is a modal dialog with its own buttons. Many
 * control numbers recur from page to page and in the Convert Image dialog, so a number means
 * something only together with its page.
 */
#include "resources/import_wizard_dialogs.h"

#include "platform/windows/control_messages.h"
#include "resources/size_field_builders.h"
#include "resources/template_builders.h"

namespace {

// WS_CHILD puts the page inside another window, and DS_CONTROL lets Tab and the mnemonics pass
// between its controls and those of the window around it.
constexpr DWORD kImportPageStyle = WS_CHILD | DS_CONTROL;
// SS_LEFT wraps between words, so a box 8 units high shows one line and one of 16 shows two.
constexpr DWORD kImportText = SS_LEFT;

// The question box leaves 10 units on either side: 10 + 250 + 10 = 270. It is always the first
// and, on return, the last entry in controls, which the Set Design Size page relies on.
DialogTemplate ImportPage(int id, const char* caption, const char* question)
{
    using namespace template_builders;
    DialogTemplate d = Dialog(id, caption, kImportPageStyle, 270, 150);
    Add(d, Item(-1, WC_STATIC, question, kImportText, 10, 8, 250, 16));
    return d;
}

// Radio buttons one under another from y, the first starting the group.
void AddImportRadios(DialogTemplate& d, int x, int y, std::initializer_list<std::pair<int, const char*>> radios,
                     int width = 220)
{
    using namespace template_builders;
    bool first = true;
    // y is the function's own copy and grows by 14 for each button, so a list starting at 32 goes
    // on at 46, 60 and 74. Nothing closes the group here: radios added afterwards still belong to
    // it until a control with WS_GROUP follows. An empty list adds nothing.
    for (const auto& [id, text] : radios) {
        Add(d, Item(id, WC_BUTTON, text, first ? (kRadio | WS_GROUP) : BS_AUTORADIOBUTTON, x, y, width, 10));
        first = false;
        y += 14;
    }
}

void RegisterWizardPages()
{
    using namespace template_builders;
    DialogTemplate type = ImportPage(2214, "Convert Wizard - Type of Image",
                                     "Please choose the type of picture you are "
                                     "converting and the wizard will give the "
                                     "relevant options.");
    // The width of 150 ends the buttons at 170, exactly where the column on the right begins; the
    // default of 220 would run under it.
    AddImportRadios(type, 20, 32,
                    {{1545, "Photo of People/Objects"},
                     {1546, "Photo of Landscape/Scenery"},
                     {1547, "Clipart with shading"},
                     {2413, "Solid Colour Clipart/Drawing"},
                     {1568, "Line Drawing - Black/White"},
                     {2555, "Backdrop"}},
                    150);
    // WS_GROUP closes the radio group above. The number 1346 is also that of "Use Wizard..." in
    // Convert Image, so the same number leads from either one to the other.
    Add(type, Item(1346, WC_BUTTON, "Use Convert Image Dialog", kButton | WS_GROUP, 170, 32, 90, 14));
    Add(type, Item(2109, WC_BUTTON, "Restore Defaults", kCheck | WS_DISABLED, 170, 52, 90, 10), true);
    RegisterDialogTemplate(type);

    DialogTemplate area = ImportPage(2227, "Convert Wizard - Convert Area",
                                     "Do you wish to convert all of the image or only part of it?");
    AddImportRadios(
        area, 20, 36,
        {{2121, "Convert All of the Image"}, {2122, "Convert an Area of the Image, which has a backdrop copy"}}, 240);
    // Continues the radio group at the next step, 36 + 2 * 14 = 64. It starts both hidden and
    // disabled, so code has to undo both before it can be chosen.
    Add(area, Item(2082, WC_BUTTON, "Import as &Backdrop", BS_AUTORADIOBUTTON | WS_DISABLED, 20, 64, 200, 10), true);
    RegisterDialogTemplate(area);

    DialogTemplate match = ImportPage(419, "Convert Wizard - Colour Match", "Choose the method for matching colours");
    AddImportRadios(match, 20, 30, {{104, "Matching to a &Chart"}, {103, "Match to a  &Palette"}}, 100);
    // Third in the group at 30 + 2 * 14 = 58. This choice, the note and the Selection button all
    // start hidden, and the radio and button are disabled as well.
    Add(match, Item(2062, WC_BUTTON, "&Multiple Palettes / Charts", BS_AUTORADIOBUTTON | WS_DISABLED, 20, 58, 120, 10),
        true);
    // The lists stand beside their radios, 1073 by the chart choice and 1446 by the palette
    // choice. Here both are visible, whereas in Convert Image they share one place.
    Add(match, Item(1073, WC_COMBOBOX, "", kDropList, 125, 28, 135, 120));
    Add(match, Item(1446, WC_COMBOBOX, "", kDropList | CBS_SORT, 125, 43, 135, 120));
    Add(match,
        Item(2066, WC_STATIC,
             "(Palettes colours are always in the final design and chart colours "
             "are optional )",
             kImportText, 20, 76, 240, 16),
        true);
    Add(match, Item(2081, WC_BUTTON, "Selection", kButton | WS_DISABLED, 125, 58, 60, 14), true);
    RegisterDialogTemplate(match);

    DialogTemplate shade = ImportPage(4485, "Convert Wizard - Picture to Shaded Palette",
                                      "Choose the palette of shades to convert the picture to");
    Add(shade, Item(1446, WC_COMBOBOX, "", kDropList | CBS_SORT, 20, 30, 150, 120));
    RegisterDialogTemplate(shade);

    DialogTemplate size = ImportPage(409, "Convert Wizard - Set Design Size", "The image size in pixels is:");
    // Narrows the question from 250 to 100 units so that it ends at 110 and leaves room for the
    // pixel size at 115. It must come before the next Add, while back() is still the question.
    size.controls.back().cx = 100;
    // The words are a filler to be replaced by the real size at run time.
    Add(size, Item(1557, WC_STATIC, "size appears here", kImportText, 115, 8, 140, 8));
    Add(size, Item(-1, WC_STATIC, "Smaller", kImportText, 10, 28, 32, 8));
    Add(size, Item(2058, WC_SCROLLBAR, "", SBS_HORZ | WS_TABSTOP, 44, 27, 170, 10));
    Add(size, Item(-1, WC_STATIC, "Larger", kImportText, 218, 28, 40, 8));
    // The sentence reads on one line: "Create a design [n] stitches wide
    // by [n] stitches high".
    Add(size, Item(-1, WC_STATIC, "Create a design ", kImportText, 4, 50, 58, 8));
    AddNumberWithSpin(size, 2054, 2181, 62, 48);
    Add(size, Item(-1, WC_STATIC, "stitches wide by", kImportText, 109, 50, 58, 8));
    AddNumberWithSpin(size, 2055, 2182, 168, 48);
    Add(size, Item(-1, WC_STATIC, "stitches high", kImportText, 215, 50, 52, 8));
    Add(size, Item(-1, WC_STATIC, "This will be", kImportText, 10, 84, 60, 8));
    AddNumberWithSpin(size, 2052, 2179, 72, 82);
    Add(size, Item(-1, WC_STATIC, "by", kImportText, 120, 84, 10, 8));
    AddNumberWithSpin(size, 2053, 2180, 132, 82);
    // Both units are given the same place, so code has to show the one in use and hide the other.
    AddUnitLabels(size, 2183, "inches", 2186, "cm", 182, 84, 40);
    Add(size, Item(-1, WC_STATIC, "on fabric count", kImportText, 10, 104, 60, 8));
    AddNumberWithSpin(size, 1112, 1113, 72, 102);
    AddUnitLabels(size, 2185, "per inch", 2184, "per 10 cm", 120, 104, 50);
    RegisterDialogTemplate(size);

    DialogTemplate back =
        ImportPage(267, "Convert Wizard - Backstitch", "Do you wish to use backstitch in the conversion?");
    // 1549 stands for "No" here and on the dither and important colours pages, so an answer has to
    // be read from the right page.
    AddImportRadios(back, 20, 32,
                    {{1549, "No"},
                     {1551, "Yes, use backstitch only"},
                     {1552, "Yes, use backstitch and cross stitch"},
                     {1553, "Yes, use backstitch and outlined cross stitch"}});
    RegisterDialogTemplate(back);

    DialogTemplate colours = ImportPage(261, "Convert Wizard - Number of Colours",
                                        "How many colours do you wish to be used in the final design?");
    Add(colours, Item(-1, WC_STATIC, "Number of &Colours", kImportText, 20, 34, 70, 8));
    // The radios are added one after another, before the number field, so that WS_GROUP on the
    // field closes the group behind all three. The third is hidden, and the user cannot pick it.
    Add(colours, Item(2060, WC_BUTTON, "Up to", kRadio | WS_GROUP, 20, 48, 45, 10));
    Add(colours, Item(2130, WC_BUTTON, "Use a Sensible Number", BS_AUTORADIOBUTTON, 20, 62, 100, 10));
    Add(colours, Item(2134, WC_BUTTON, "Maximum (not vis)", BS_AUTORADIOBUTTON, 20, 76, 100, 10), true);
    Add(colours, Item(1362, WC_EDIT, "", kEdit | WS_GROUP, 70, 46, 30, 12));
    Add(colours, Item(1556, UPDOWN_CLASS, "", kSpin | UDS_SETBUDDYINT, 100, 46, 10, 12));
    // The blended threads row is hidden piece by piece: label, field, spin, second label and note.
    // They have to be shown or hidden together, or a part of the row would stand alone.
    Add(colours, Item(2094, WC_STATIC, "Use a maximum of", kImportText, 20, 94, 70, 8), true);
    Add(colours, Item(2075, WC_EDIT, "", kEdit, 92, 92, 30, 12), true);
    Add(colours, Item(2073, UPDOWN_CLASS, "", kSpin | UDS_SETBUDDYINT, 122, 92, 10, 12), true);
    Add(colours, Item(2126, WC_STATIC, "Blended Threads", kImportText, 136, 94, 70, 8), true);
    Add(colours,
        Item(2238, WC_STATIC, "(blended threads are only available with match to chart)", kImportText, 20, 108, 240, 8),
        true);
    RegisterDialogTemplate(colours);

    DialogTemplate dither = ImportPage(259, "Convert Wizard - Dither", "Do you want to dither the image?");
    AddImportRadios(dither, 20, 30, {{1548, "Yes"}, {1549, "No"}}, 60);
    Add(dither, Item(2064, WC_STATIC,
                     "Dithering an image will give shading when using a low "
                     "number of colours, like a newspaper "
                     "picture made up of dots.",
                     kImportText, 20, 64, 240, 24));
    Add(dither,
        Item(2063, WC_STATIC, "Note: This will produce a lot more lone stitches.", kImportText, 20, 92, 240, 8));
    RegisterDialogTemplate(dither);

    DialogTemplate detail =
        ImportPage(263, "Convert Wizard - Image Detail", "How would you like to treat the small detail of the image?");
    // The order here is average, sample, light, dark, while Convert Image lists dark before light.
    // The choice has to be carried over by meaning, not by its place.
    AddImportRadios(
        detail, 20, 30,
        {{1561, "Take Average"}, {1560, "Take Sample"}, {1562, "Enhance Light Detail"}, {1563, "Enhance Dark Detail"}},
        90);
    // Each note stands 1 unit below the top of its radio, at 31, 45, 59 and 73, and belongs to it
    // by position alone. The numbers do not follow the order: 2435 is beside the light choice and
    // 2434 beside the dark one.
    Add(detail, Item(2432, WC_STATIC, "Suitable for general use or photographs", kImportText, 115, 31, 150, 8));
    Add(detail, Item(2433, WC_STATIC, "Suitable for solid colour clipart", kImportText, 115, 45, 150, 8));
    Add(detail, Item(2435, WC_STATIC, "suitable for clipart on a white background", kImportText, 115, 59, 150, 8));
    Add(detail, Item(2434, WC_STATIC, "Suitable for clipart on a black background", kImportText, 115, 73, 150, 8));
    RegisterDialogTemplate(detail);

    DialogTemplate important = ImportPage(266, "Convert Wizard - Select Important Colours",
                                          "Do you wish to select the colours which are important?");
    Add(important, Item(-1, WC_STATIC,
                        "This will allow the colour selection to be concentrated "
                        "within a specified area.",
                        kImportText, 10, 26, 250, 16));
    AddImportRadios(important, 20, 48, {{1548, "Yes"}, {1549, "No"}}, 60);
    RegisterDialogTemplate(important);

    DialogTemplate finish = ImportPage(258, "Convert Wizard - Finish", "The image is now ready to be converted");
    RegisterDialogTemplate(finish);
}

void RegisterTemplateSelector()
{
    using namespace template_builders;
    DialogTemplate d = Dialog(4481, "Template Selector", kModalStyle, 380, 206);
    Add(d, Item(-1, WC_STATIC, "C&ategory", kImportText, 7, 9, 40, 8));
    Add(d, Item(101, WC_COMBOBOX, "", kDropList, 50, 7, 150, 120));
    Add(d, Item(-1, WC_STATIC, "&Description", kImportText, 7, 25, 60, 8));
    // LBS_SORT orders the entries by text, so an index here does not tell the order in which
    // templates were added.
    Add(d, Item(102, WC_LISTBOX, "", LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 35, 193, 66));
    Add(d, Item(1633, WC_BUTTON, "Show Framecraft", kCheck, 7, 105, 90, 10));
    Add(d, Item(1634, WC_BUTTON, "Show Impress", kCheck, 100, 105, 90, 10));
    // The two %d are filled with width and height in that order, so a new wording must keep both
    // as integers.
    Add(d, Item(2424, WC_STATIC, "Template Size %d by %d stitches", kImportText, 7, 121, 193, 8));
    Add(d, Item(-1, WC_STATIC, "at", kImportText, 7, 137, 12, 8));
    Add(d, Item(1112, WC_EDIT, "", kEdit, 20, 135, 35, 12));
    Add(d, Item(1113, UPDOWN_CLASS, "", kSpin, 55, 135, 10, 12));
    // Shares its place with the inch text below, which is the one shown at first. Each has two
    // %.1f placeholders that need floating-point values, and each reads on from "at" and the count
    // field.
    Add(d, Item(2426, WC_STATIC, "per 10 cm it will be %.1f by %.1f cm", kImportText, 68, 137, 132, 8), true);
    Add(d, Item(2427, WC_STATIC, "per inch it will be %.1f by %.1f inches", kImportText, 68, 137, 132, 8));
    Add(d, Item(-1, WC_STATIC, "Move Across", kImportText, 7, 155, 50, 8));
    // Has no buddy field: it is a bare pair of arrows that reports through WM_HSCROLL because of
    // UDS_HORZ. The upright pair for up and down reports through WM_VSCROLL.
    Add(d, Item(2358, UPDOWN_CLASS, "", UDS_HORZ | UDS_ARROWKEYS, 60, 153, 20, 12));
    Add(d, Item(-1, WC_STATIC, "Move Up/Down", kImportText, 90, 155, 55, 8));
    Add(d, Item(2359, UPDOWN_CLASS, "", UDS_ARROWKEYS, 148, 151, 10, 16));
    Add(d, Item(-1, WC_STATIC, "Scale Image", kImportText, 7, 175, 50, 8));
    Add(d, Item(2058, WC_SCROLLBAR, "", SBS_HORZ | WS_TABSTOP, 60, 175, 140, 10));
    Add(d, Item(1453, WC_BUTTON, "", BS_OWNERDRAW, 207, 7, 166, 170));
    Add(d, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 207, 185, 50, 14));
    Add(d, Item(IDCANCEL, WC_BUTTON, "Cancel", kButton, 265, 185, 50, 14));
    Add(d, Item(9, WC_BUTTON, "Help", kButton, 323, 185, 50, 14));
    RegisterDialogTemplate(d);
}

} // namespace

void RegisterImportWizardDialogTemplates()
{
    RegisterWizardPages();
    RegisterTemplateSelector();
}
