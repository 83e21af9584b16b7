#include "printsettings/print_margins.h"

#include "foundation/bound_dialog.h"
#include "foundation/config_file.h"
#include "foundation/program_settings.h"

namespace {

constexpr double kCmPerInch = 2.54;
constexpr char kMarginsHelp[] = "Print Settings: Margins:";

} // namespace

BOOL EditPrintBorders(HWND parent)
{
    // Left, right, top, bottom.
    double sides[4] = {GetPrintBorderLeft(), GetPrintBorderRight(), GetPrintBorderTop(), GetPrintBorderBottom()};
    const BOOL metric = GetMetric();
    for (double& side : sides)
        side *= metric ? kCmPerInch : 1.0;
    CBoundDialog dialog(parent, metric ? 154 : 212);
    dialog.SetHelpKeyword(kMarginsHelp);
    for (int i = 0; i < 4; ++i)
        dialog.AddDoubleField(CDoubleFieldBinding(118 + 2 * i, 119 + 2 * i, 0.0, 100.0, 0.1, sides[i], &sides[i], "%.1f"));
    if (!dialog.DoModal())
        return FALSE;
    for (double& side : sides)
        side /= metric ? kCmPerInch : 1.0;
    SetPrintBorderLeft(sides[0]);
    SetPrintBorderRight(sides[1]);
    SetPrintBorderTop(sides[2]);
    SetPrintBorderBottom(sides[3]);
    CheckPrintBorders(nullptr);
    SaveConfigFile();
    return TRUE;
}
