// The New Design dialog's control logic: the cell and inch fields kept in
// step through the fabric count, the controls of a design from scratch
// or from a template, the lace shapes, the gauge texts and the title.
#include "document/new_design.h"

#include "document/template_commands.h"
#include "foundation/bound_dialog.h"
#include "foundation/program_settings.h"
#include "knitting/dialogs/tension_square_dlg.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_box.h"
#include "platform/windows/window.h"
#include "shell/product.h"

#include <cstdio>
#include <cstring>

namespace {

// True while the callback is at work. Writing to a field can send a change notice straight back,
// and without this flag a cell count worked out from a size would set off the sum in the other
// direction.
bool g_inCallback = false;
// The dialog whose opening call has come: notices its controls send while
// they are being filled, before it, would read fields not filled yet.
HWND g_opened = nullptr;

// Null for a type not listed; the caller then leaves the dialog's title as it is.
const char* TitleOf(int type)
{
    switch (type) {
    case 1: return "New Cross Stitch Design";
    case 2: return "New Knitting Design";
    case 4: return "New Blackwork Design";
    case 16: return "New Needlepoint Design";
    case 64: return "New Crochet Design";
    case 128: return "New Hardanger Design";
    case 256: return "New Punched Card Design";
    case 0x40000: return "New Long Stitch Design";
    case 2048: return "New Torchon Lace Design";
    case 8192: return GetProductIdentity() == kProductLace ? "New" : "New Lace Design";
    case 0x20000: return "New Rug Design";
    case 0x200000: return "New Bead Design";
    case 0x800000: return "New Knitting Outline Design";
    default: return nullptr;
    }
}

void ShowCells(HWND dialog, int editId, int value)
{
    // The paired control has the id after the edit's: 117 for 116, 119 for 118.
    CBoundDialog::UpdateIntFields(dialog, CIntFieldBinding(editId, editId + 1, 1, 9999, value, nullptr));
}

void ShowInches(HWND dialog, int editId, int scrollId, double value)
{
    // These pairs do not have neighbouring ids (1991 goes with 123, 2053 with 121), so both are
    // passed.
    CBoundDialog::UpdateDoubleFields(dialog, CDoubleFieldBinding(editId, scrollId, 0.1, 1000, 0.05, value, nullptr,
                                                                 "%.2f"));
}

void Enable(HWND dialog, int id, bool enable)
{
    CBoundDialog::DisableControl(dialog, id, !enable);
}

void ShowGauge(HWND dialog, int id, double gauge, const char* direction)
{
    // A dialog without this gauge text is passed over.
    if (GetDlgItem(dialog, id))
        SetDlgItemText(dialog, id, FormatGaugeText(gauge, direction));
}

} // namespace

// The gauge is held in stitches per inch whatever the setting; only the text is converted. A gauge
// of 7.5 reads 30.0 per 4 inches or 29.5 per 10cm.
CString FormatGaugeText(double gauge, const char* direction)
{
    const bool metric = GetStitchCountsAreMetric() != 0;
    CString text;
    text.Format("%.1f stitches per %s %s.", metric ? gauge * 10 / 2.54 : gauge * 4, metric ? "10cm" : "4 inches",
                direction);
    return text;
}

void ForgetClosedNewDesignDialog()
{
    g_opened = nullptr;
}

void NewDesignDialogCallback(HWND dialog, int id, void* bindings)
{
    // The opening call has id -1 and makes this dialog the current one; notices from another
    // window are dropped.
    if (id == -1)
        g_opened = dialog;
    else if (dialog != g_opened)
        return;
    // Runs ahead of the re-entry check, so nested notices reach the template logic too.
    TemplateDialogCallback(dialog, id, static_cast<CBoundDialog*>(bindings));
    if (g_inCallback)
        return;
    g_inCallback = true;
    // Must come before the choices are used, as the sums and enabling below work from them.
    CBoundDialog::SaveFields(dialog);
    CNewDesignChoices& choices = GetNewDesignChoices();
    const CTemplateDialogState& state = GetTemplateDialogState();
    if (const char* title = TitleOf(choices.designType))
        SetWindowText(dialog, title);
    // With metric on, widthInches and heightInches hold centimetres despite their names; dividing
    // by unit gives inches.
    const double unit = GetMetric() ? 2.54 : 1.0;
    const bool fromScratch = choices.newDesign != 0;
    // Rounds to the nearest cell: 10 cm at 14 per inch is 55.1, so 55 cells.
    auto cellsOf = [&](double inches) { return (int)(choices.fabricCount * inches / unit + 0.5); };
    switch (id) {
    case 1991:
    case 123:
        choices.width = cellsOf(choices.widthInches);
        ShowCells(dialog, 116, choices.width);
        break;
    case 2053:
    case 121:
        choices.height = cellsOf(choices.heightInches);
        ShowCells(dialog, 118, choices.height);
        break;
    case 126:
    case 127:
        // Here the physical size is kept and both cell counts follow the fabric count.
        choices.width = cellsOf(choices.widthInches);
        choices.height = cellsOf(choices.heightInches);
        ShowCells(dialog, 116, choices.width);
        ShowCells(dialog, 118, choices.height);
        break;
    case 116:
    case 117:
        // The reverse sum keeps its fraction: 100 cells at 14 per inch are stored as 7.1428...
        // inches and shown as 7.14.
        choices.widthInches = unit * choices.width / choices.fabricCount;
        ShowInches(dialog, 1991, 123, choices.widthInches);
        break;
    case 118:
    case 119:
        choices.heightInches = unit * choices.height / choices.fabricCount;
        ShowInches(dialog, 2053, 121, choices.heightInches);
        break;
    case 105:
    case 108:
    // Opening takes the same path as 105 and 108, so the controls start out matching the
    // remembered choice.
    case -1:
        for (int field : {118, 119, 116, 117, 2053, 121, 1991, 123})
            Enable(dialog, field, fromScratch);
        for (int field : {101, 102, 2763})
            Enable(dialog, field, !fromScratch);
        CBoundDialog::HideControl(dialog, 1633, !state.framecraftAvailable);
        CBoundDialog::HideControl(dialog, 1634, !state.impressAvailable);
        Enable(dialog, 1633, !fromScratch);
        Enable(dialog, 1634, !fromScratch);
        Enable(dialog, 103, fromScratch);
        break;
    case 1002:
    case 1003: {
        // The gauges change only when the square's dialog ends with OK.
        double& across = id == 1002 ? choices.gaugeAcross : choices.ribGaugeAcross;
        double& down = id == 1002 ? choices.gaugeDown : choices.ribGaugeDown;
        double squareAcross = across, squareDown = down;
        CWnd* parent = CWnd::FromHandle(dialog);
        // The flag stays set while this modal dialog runs, so New Design's own notices then get no
        // further than the template callback.
        const INT_PTR result = id == 1002 ? CTensionSquareDlg(&squareAcross, &squareDown, parent).DoModal()
                                          : CRibTensionSquareDlg(&squareAcross, &squareDown, parent).DoModal();
        if (result == IDOK) {
            across = squareAcross;
            down = squareDown;
        }
        break;
    }
    default: break;
    }
    // Follows the switch so that the lace shape overrules what the opening case enabled. Circular,
    // Ellipse and Corner lock both dimensions; 6 Section Hexagon locks only the width.
    if (choices.designType == 8192) {
        const char* lace = choices.laceType;
        const bool sized = std::strcmp(lace, "Circular") && std::strcmp(lace, "Ellipse") && std::strcmp(lace, "Corner");
        for (int field : {118, 119, 2053, 121})
            Enable(dialog, field, sized);
        for (int field : {116, 117, 1991, 123})
            Enable(dialog, field, sized && std::strcmp(lace, "6 Section Hexagon") != 0);
    }
    // Refreshed on each pass, which also shows gauges just taken from a tension square.
    ShowGauge(dialog, 1423, choices.gaugeAcross, "across");
    ShowGauge(dialog, 1424, choices.gaugeDown, "down");
    ShowGauge(dialog, 1425, choices.ribGaugeAcross, "across");
    ShowGauge(dialog, 1426, choices.ribGaugeDown, "down");
    // A design from a template needs both a category and a description before OK can be pressed.
    Enable(dialog, IDOK, fromScratch || (state.category[0] && state.description[0]));
    if (choices.designType == 256) {
        Enable(dialog, 1416, !fromScratch && choices.holesWithinAperture);
        Enable(dialog, 1415, !fromScratch);
    }
    // Without metric the labels keep the text they already have.
    if (GetMetric()) {
        SetDlgItemText(dialog, 2314, "cm");
        SetDlgItemText(dialog, 2315, "cm");
    }
    // Each case must break, not return, to get here: a flag left set would stop all later
    // handling.
    g_inCallback = false;
}
