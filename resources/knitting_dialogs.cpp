/*
 * Registers five templates of the garment designer panel, which GarmentDesigner fills with the
 * same controls in the same places. Measurements come from two tables laid out in columns, and the
 * style choices from small helpers that pair a label with a list. Only the panel's size, and the
 * height of two hidden buttons, differ between the five.
 */
#include "resources/knitting_dialogs.h"

#include "resources/template_builders.h"

namespace {

using template_builders::kButton;
using template_builders::kCheck;
using template_builders::kGroup;
using template_builders::kDropList;
using template_builders::Item;
using template_builders::Dialog;
using template_builders::Add;
using template_builders::SpinRow;

// The garment designer panel: the wearer's measurements in a group at the
// top, the garment's style choices below. The five templates hold the
// same controls at the sizes the designer bar tries, largest first.
DialogTemplate GarmentDesigner(int id, int cx, int cy)
{
    DialogTemplate dialog = Dialog(id, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, cx, cy);
    // This frame has a number, unlike "Sleeve" and "Pockets", so its caption can be changed when
    // the unit is not inches.
    Add(dialog, Item(1191, WC_BUTTON, "Measurements in inches", kGroup, 4, 2, 222, 164));
    Add(dialog, Item(-1, WC_STATIC, "For", SS_LEFT, 10, 16, 20, 8));
    Add(dialog, Item(2614, WC_COMBOBOX, "", kDropList, 32, 14, 56, 80));
    Add(dialog, Item(-1, WC_STATIC, "Standard sizes", SS_LEFT, 94, 16, 52, 8));
    Add(dialog, Item(2669, WC_COMBOBOX, "", kDropList, 148, 14, 72, 120));
    // The numbers of field and spin have no fixed distance, 2600 with 1412 but 2602 with 2606, so
    // each row spells out both. The left column has eight rows from 30 to 128; a ninth at 142
    // would run into the buttons at 146.
    const struct {
        const char* label;
        int edit, spin;
    } left[] = {{"Bust/Chest", 2600, 1412},       {"Waist", 2601, 1411},     {"Hip", 2602, 2606},
                {"High hip", 2608, 2635},         {"Mid back to wrist", 2604, 1414},
                {"Upper arm", 2605, 1415},        {"Wrist", 2607, 1416},     {"Shoulder to bust", 2625, 2639}},
      right[] = {{"Waist to hip ", 2628, 2640},    {"Waist to high hip", 2629, 2641},
                 {"Width across shoulders", 2630, 2643}, {"Under arm length", 2626, 1417},
                 {"Armhole depth", 2627, 2645},     {"Head circumference", 2631, 1418},
                 {"Back waist length", 2603, 1413}};
    const SpinRow leftRow{.labelX = 10, .labelWidth = 62, .editX = 74, .editWidth = 24};
    const SpinRow rightRow{.labelX = 112, .labelWidth = 76, .editX = 190, .editWidth = 22};
    int y = 30;
    for (const auto& row : left) {
        leftRow.AddRow(dialog, y, row.label, row.edit, row.spin);
        y += 14;
    }
    y = 30;
    for (const auto& row : right) {
        rightRow.AddRow(dialog, y, row.label, row.edit, row.spin);
        y += 14;
    }
    Add(dialog, Item(2670, WC_BUTTON, "Save As Profile...", kButton, 10, 146, 100, 14));
    Add(dialog, Item(2671, WC_BUTTON, "Edit Profiles...", kButton, 118, 146, 100, 14));

    // The style: a list or field in each column of a row.
    const SpinRow leftField{.labelX = 6, .labelWidth = 58, .editX = 66, .editWidth = 42};
    const SpinRow rightField{.labelX = 122, .labelWidth = 52, .editX = 176, .editWidth = 38};
    // Lists other than "Type" get no entries here and stay empty until code fills them. The helper
    // holds dialog by reference and adds straight to it.
    auto leftList = [&](int rowY, const char* label, int list, std::vector<std::string> items = {}) {
        leftField.AddLabel(dialog, rowY, label);
        Add(dialog, Item(list, WC_COMBOBOX, "", kDropList, 66, rowY, 52, 100, std::move(items)));
    };
    auto rightList = [&](int rowY, const char* label, int list) {
        rightField.AddLabel(dialog, rowY, label);
        Add(dialog, Item(list, WC_COMBOBOX, "", kDropList, 176, rowY, 48, 100));
    };
    y = 170;
    leftList(y, "Type", 2667, {"Jumper", "Cardigan"});
    rightList(y, "Fit", 2613);
    // The step in the argument moves y for the lines after it too, so a control for the right half
    // must follow its left one to share the row. From 170 the rows reach 282 with "Front overlap",
    // just above the Sleeve frame at 298, which is placed by fixed numbers and does not move
    // along.
    leftList(y += 14, "Body shape", 2609);
    Add(dialog, Item(2616, WC_BUTTON, "Shoulder shaping", kCheck, 122, y + 1, 100, 10));
    leftList(y += 14, "Body length", 2610);
    Add(dialog, Item(2619, WC_BUTTON, "Saddle shoulder", kCheck, 122, y + 1, 100, 10));
    leftList(y += 14, "Hem style", 2615);
    rightField.AddRow(dialog, y, "Width", 2646, 2647);
    leftList(y += 14, "Neckline", 2612);
    leftList(y += 14, "Collar", 2624);
    rightField.AddRow(dialog, y, "Width", 2632, 2633);
    leftList(y += 14, "Front join", 2621);
    leftList(y += 14, "Front band style", 2623);
    leftField.AddRow(dialog, y += 14, "Front overlap", 2648, 2649);
    rightField.AddRow(dialog, y, "Button spacing", 2642, 2644);

    Add(dialog, Item(-1, WC_BUTTON, "Sleeve", kGroup, 4, 298, 222, 56));
    leftList(310, "Length", 2611);
    rightList(310, "Shape", 2618);
    leftList(325, "Style", 2617);
    rightList(325, "Hem style", 2620);
    Add(dialog, Item(2622, WC_BUTTON, "Raglan bead edging", kCheck, 10, 341, 100, 10));
    Add(dialog, Item(-1, WC_BUTTON, "Pockets", kGroup, 4, 356, 222, 44));
    leftList(368, "Hip", 2634);
    rightList(368, "Breast", 2637);
    leftList(383, "Hip style", 2636);
    rightList(383, "Breast style", 2638);

    // Kept from the form the panel is made of; never shown.
    Add(dialog, Item(IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_DISABLED, 4, cy - 16, 40, 14), true);
    Add(dialog, Item(2767, WC_BUTTON, "&Valider", kButton | WS_DISABLED, 50, cy - 16, 40, 14), true);
    return dialog;
}

} // namespace

void RegisterKnittingDialogTemplates()
{
    // The controls reach 226 across and 400 down, so they fit even the smallest panel of 230 by
    // 410. Larger sizes merely add empty space at the right and bottom.
    const struct {
        int id, cx, cy;
    } sizes[] = {{4747, 230, 410}, {4749, 263, 437}, {4774, 263, 438}, {4775, 263, 437}, {4776, 263, 437}};
    for (const auto& size : sizes)
        RegisterDialogTemplate(GarmentDesigner(size.id, size.cx, size.cy));
}
