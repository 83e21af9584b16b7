#include "resources/embroidery_dialogs.h"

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
using template_builders::kCheck;
using template_builders::kDropList;
using template_builders::kEdit;
using template_builders::kGroup;
using template_builders::kModalStyle;
using template_builders::SpinRow;

// The machine output form; the settings form (4504) hides the splitting
// group and "Save Cross Stitch Design Also".
DialogTemplate MachineFormat(int id, const char* caption)
{
    const bool save = id == 428;
    DialogTemplate dialog = Dialog(id, caption, kModalStyle, 300, save ? 236 : 128);
    SpinRow row;
    row.labelWidth = 110;
    row.editX = 120;
    row.editWidth = 36;
    row.AddRow(dialog, 9, "Cross Size", 2137, 2138);
    Add(dialog, Item(2665, WC_STATIC, "stitches per inch", SS_LEFT, 170, 11, 60, 8));
    row.AddRow(dialog, 27, "Maximum Backstitch Length", 2139, 2140);
    Add(dialog, Item(2666, WC_STATIC, "stitches per inch", SS_LEFT, 170, 29, 60, 8));
    const std::vector<std::string> strands = {"2", "4", "6"};
    Add(dialog, Item(-1, WC_STATIC, "Strands for Cross Stitch", SS_LEFT, 7, 49, 110, 8));
    Add(dialog, Item(2474, WC_COMBOBOX, "", kDropList, 120, 47, 36, 60, strands));
    Add(dialog, Item(-1, WC_STATIC, save ? "Strands for Thin Backstitch" : "Strands for Single Backstitch", SS_LEFT, 7,
                     67, 110, 8));
    Add(dialog, Item(2475, WC_COMBOBOX, "", kDropList, 120, 65, 36, 60, strands));
    Add(dialog, Item(-1, WC_STATIC, save ? "Strands for Thick Backstitch" : "Strands for Double Backstitch", SS_LEFT, 7,
                     85, 110, 8));
    Add(dialog, Item(2476, WC_COMBOBOX, "", kDropList, 120, 83, 36, 60, strands));
    Add(dialog, Item(2520, WC_BUTTON, "Save Cross Stitch Design Also", kCheck, 7, 104, 180, 10), !save);
    Add(dialog, Item(-1, WC_STATIC, "This enables printouts to be made of the design at future dates", SS_LEFT, 19,
                     116, 220, 8),
        !save);
    Add(dialog, Item(-1, WC_BUTTON, "Automatic Splitting", kGroup, 7, 130, 230, 98), !save);
    SpinRow split;
    split.labelX = 14;
    split.labelWidth = 40;
    split.editX = 56;
    split.editWidth = 30;
    split.AddRow(dialog, 144, "Across", 2084, 2544, -1, !save);
    split.AddRow(dialog, 162, "Down", 2085, 2545, -1, !save);
    Add(dialog, Item(2546, WC_BUTTON, save ? "Stitch Split Running Line" : "Stitch Split Crosses", kCheck, 110, 146,
                     120, 10),
        !save);
    Add(dialog, Item(2547, WC_STATIC, "", SS_LEFT, 14, 184, 216, 8), !save);
    Add(dialog, Item(2548, WC_STATIC, "", SS_LEFT, 14, 198, 216, 8), !save);
    AddButtons(dialog, 243);
    return dialog;
}

DialogTemplate ReduceJumps()
{
    DialogTemplate dialog = Dialog(478, "Reduce Jumps", kModalStyle, 230, 62);
    Add(dialog, Item(2540, WC_BUTTON, "Remove Lone Stitches", kCheck, 7, 9, 150, 10));
    Add(dialog, Item(2541, WC_BUTTON, "Connect Colour Sections", kCheck, 7, 25, 150, 10));
    AddButtons(dialog, 173);
    return dialog;
}

DialogTemplate SatinStitchSettings()
{
    DialogTemplate dialog = Dialog(4500, "Satin Stitch Settings", kModalStyle, 230, 62);
    SpinRow row;
    row.labelWidth = 110;
    row.editX = 120;
    row.editWidth = 36;
    row.AddRow(dialog, 9, "Spacing along the line (mm)", 2500, 2501);
    row.AddRow(dialog, 27, "Width of line (mm)", 2502, 2503);
    AddButtons(dialog, 173);
    return dialog;
}

} // namespace

void RegisterEmbroideryDialogTemplates()
{
    RegisterDialogTemplate(MachineFormat(428, "Save As Machine Format"));
    RegisterDialogTemplate(MachineFormat(4504, "Settings"));
    RegisterDialogTemplate(ReduceJumps());
    RegisterDialogTemplate(SatinStitchSettings());
}
