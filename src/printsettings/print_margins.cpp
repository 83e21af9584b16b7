/*
 * Edits two sets of four margins through one shared dialog routine. The callers load the sides in
 * inches in the order left, right, top, bottom, RunSidesDialog converts them to the shown unit and
 * back, and the callers store them only after OK. The metric setting is read once per call, so the
 * template and the conversion use the same unit.
 */
#include "printsettings/print_margins.h"

#include "foundation/bound_dialog.h"
#include "foundation/config_file.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "platform/windows/control_messages.h"

namespace {

constexpr double kCmPerInch = 2.54;
constexpr char kMarginsHelp[] = "Print Settings: Margins:";
constexpr int kMirrorMarginsCheck = 2251;

// Runs a margins dialog on the four sides (left, right, top, bottom, in
// inches): 0 to 100 in steps of 0.1 of the shown unit, each an edit with
// its scroll bar from 118 on. FALSE on Cancel, sides untouched.
BOOL RunSidesDialog(CBoundDialog& dialog, BOOL metric, double (&sides)[4])
{
    // One inch is passed to the edit as 2.54 in metric mode and divided by 2.54 on the way back.
    double shown[4];
    for (int i = 0; i < 4; ++i)
        shown[i] = sides[i] * (metric ? kCmPerInch : 1.0);
    dialog.SetHelpKeyword(kMarginsHelp);
    // Side 0 takes ids 118 and 119, side 3 takes 124 and 125. Each binding is given the address of
    // shown[i], so the array must live until DoModal returns.
    for (int i = 0; i < 4; ++i)
        dialog.AddDoubleField(CDoubleFieldBinding(118 + 2 * i, 119 + 2 * i, 0.0, 100.0, 0.1, shown[i], &shown[i], "%.1f"));
    if (!dialog.DoModal())
        return FALSE;
    for (int i = 0; i < 4; ++i)
        sides[i] = shown[i] / (metric ? kCmPerInch : 1.0);
    return TRUE;
}

} // namespace

BOOL EditPrintBorders(HWND parent)
{
    double sides[4] = {GetPrintBorderLeft(), GetPrintBorderRight(), GetPrintBorderTop(), GetPrintBorderBottom()};
    const BOOL metric = GetMetric();
    CBoundDialog dialog(parent, metric ? 154 : 212);
    if (!RunSidesDialog(dialog, metric, sides))
        return FALSE;
    SetPrintBorderLeft(sides[0]);
    SetPrintBorderRight(sides[1]);
    SetPrintBorderTop(sides[2]);
    SetPrintBorderBottom(sides[3]);
    // Runs once all four borders are set and before saving, so the file gets the borders as the
    // check leaves them.
    CheckPrintBorders(nullptr);
    SaveConfigFile();
    return TRUE;
}

BOOL EditPageMargins(HWND parent, const char* section)
{
    double sides[4] = {GetMarginLeft(section), GetMarginRight(section), GetMarginTop(section), GetMarginBottom(section)};
    int mirror = GetMirrorMargins(section) ? BST_CHECKED : BST_UNCHECKED;
    const BOOL metric = GetMetric();
    CBoundDialog dialog(parent, metric ? 4453 : 4454);
    dialog.AddCheck(CCheckBinding(kMirrorMarginsCheck, mirror, &mirror, 0, 0));
    if (!RunSidesDialog(dialog, metric, sides))
        return FALSE;
    SetMarginLeft(section, sides[0]);
    SetMarginRight(section, sides[1]);
    SetMarginTop(section, sides[2]);
    SetMarginBottom(section, sides[3]);
    SetMirrorMargins(section, mirror == BST_CHECKED);
    return TRUE;
}
