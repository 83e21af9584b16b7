#include "resources/knitting_dialogs.h"

#include "resources/template_builders.h"

using namespace template_builders;

namespace {

// The garment designer panel: the wearer's measurements and, below them,
// what the garment's pieces come to. The five templates hold the same
// controls at the sizes the designer bar tries, largest first.
DialogTemplate GarmentDesigner(int id, int cx, int cy)
{
    DialogTemplate dialog = Dialog(id, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, cx, cy);
    Add(dialog, Item(1191, WC_BUTTON, "Measurements in inches", kGroup, 4, 2, 222, 156));
    Add(dialog, Item(-1, WC_STATIC, "For", SS_LEFT, 10, 16, 30, 8));
    Add(dialog, Item(2614, WC_COMBOBOX, "", kDropList, 42, 14, 64, 80, {"Woman", "Man", "Child", "Baby"}));
    const struct {
        const char* label;
        int edit;
    } left[] = {{"Bust/Chest", 2600},         {"Waist", 2601},     {"Hip", 2602},   {"High hip", 2608},
                {"Mid back to wrist", 2604}, {"Upper arm", 2605}, {"Wrist", 2607}, {"Shoulder to bust", 2625}},
      right[] = {{"Waist to hip ", 2628},      {"Waist to high hip", 2629}, {"Width across shoulders", 2630},
                 {"Under arm length", 2626},   {"Armhole depth", 2627},     {"Head circumference", 2631},
                 {"Back waist length", 2603}};
    const SpinRow leftRow{.labelX = 10, .labelWidth = 62, .editX = 74, .editWidth = 30};
    const SpinRow rightRow{.labelX = 112, .labelWidth = 76, .editX = 190, .editWidth = 30};
    int y = 32;
    for (const auto& row : left) {
        leftRow.AddEditRow(dialog, y, row.label, row.edit);
        y += 15;
    }
    y = 32;
    for (const auto& row : right) {
        rightRow.AddEditRow(dialog, y, row.label, row.edit);
        y += 15;
    }
    Add(dialog, Item(-1, WC_STATIC, "Pieces", SS_LEFT, 6, 164, 100, 8));
    Add(dialog, Item(2799, WC_STATIC, "", SS_LEFT, 6, 176, cx - 12, cy - 182));
    return dialog;
}

} // namespace

void RegisterKnittingDialogTemplates()
{
    const struct {
        int id, cx, cy;
    } sizes[] = {{4747, 230, 410}, {4749, 263, 437}, {4774, 263, 438}, {4775, 263, 437}, {4776, 263, 437}};
    for (const auto& size : sizes)
        RegisterDialogTemplate(GarmentDesigner(size.id, size.cx, size.cy));
}
