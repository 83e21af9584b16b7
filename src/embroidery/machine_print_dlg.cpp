/*
 * Runs the dialog that chooses what a machine worksheet prints, and keeps the page count in the
 * print options in step with it. The constructor copies the active document's options into
 * members, DoDataExchange moves them to and from the controls, and Store puts them back into the
 * document. Store is reached only from OK and Preview, so plain cancelling leaves those options
 * alone. RunMachinePrintSettings is the way in, with or without showing the dialog.
 */
#include "embroidery/machine_print_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "embroidery/machine_worksheet.h"
#include "foundation/dialog_helpers.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/dialog.h"
#include "platform/windows/wnd.h"
#include "printsettings/machine_print_options.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_margins.h"
#include "printsettings/print_option_dialogs.h"
#include "shell/post_frame_command.h"

namespace {

// These controls are also used outside DoDataExchange, or only there; the remaining ones appear by
// number in the exchange.
constexpr int kPrintDesign = 2497;
constexpr int kPrintChanges = 2496;
constexpr int kPrintInformation = 2535;
constexpr int kChangesApart = 2498;
constexpr int kInformationApart = 2536;
constexpr int kShowDesignSize = 2553;
constexpr int kDesignSizeUnit = 2522;
constexpr int kMachineFileName = 2530;
constexpr int kFont = 1293;
constexpr int kMargins = 1290;
constexpr int kPreview = 1332;

// Asks the control itself, because the members lag behind the user's clicks until UpdateData(TRUE)
// runs.
BOOL Checked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

} // namespace

// Without an active document no option is loaded. Flags are reduced to 0 or 1 because they serve
// as check box states, where 2 would mean the indeterminate mark.
CMachinePrintDlg::CMachinePrintDlg(BOOL settingsOnly, CWnd* parent)
    : CHelpDialog(473, parent), m_settingsOnly(settingsOnly)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const CMachinePrintOptions& options = document->GetPrintSettings().GetMachinePrintOptions();
    m_printDesign = options.GetPrintDesign() ? 1 : 0;
    m_printChanges = options.GetPrintColourChanges() ? 1 : 0;
    m_printInformation = options.GetPrintInformation() ? 1 : 0;
    m_changesApart = options.GetChangesOnSeparatePage() ? 1 : 0;
    m_informationApart = options.GetInfoOnSeparatePage() ? 1 : 0;
    m_title = document->GetDesignInfo().GetTitle();
    m_copyright = document->GetDesignInfo().GetCopyright();
    m_notes = document->GetDesignInfo().GetNotes();
    m_colourCount = options.GetShowColourCount() ? 1 : 0;
    m_changeCount = options.GetShowColourChangeCount() ? 1 : 0;
    m_jumpCount = options.GetShowJumpCount() ? 1 : 0;
    m_totalStitches = options.GetShowTotalStitchCount() ? 1 : 0;
    // 0 inches, 1 mm, 2 not shown (the list then stays on inches).
    m_showDesignSize = options.GetDesignSize() == 0 || options.GetDesignSize() == 1;
    m_designSizeUnit = options.GetDesignSize() == 1 ? 1 : 0;
    m_colourList = options.GetShowColourList() ? 1 : 0;
    m_date = options.GetShowDate() ? 1 : 0;
    m_machineFileName = options.GetShowMachineFileName() ? 1 : 0;
    m_threadUsage = options.GetShowThreadUsage() ? 1 : 0;
    m_layerStitches = options.GetShowLayerStitchCounts() ? 1 : 0;
    m_jumps = options.GetShowJumps() ? 1 : 0;
    m_stitchStyle = options.GetStitchStyle() == 1 ? 1 : 0;
    // The grid is a general print option rather than one of the machine options, so it is read,
    // and later stored, separately.
    m_grid = GetPrintOption(1) ? 1 : 0;
    m_trueColours = options.GetShowTrueColours() ? 1 : 0;
}

// One list serves both directions: UpdateData(FALSE) fills the controls from the members and
// UpdateData(TRUE) reads them back. A new option needs a line here as well as in the constructor
// and Store.
void CMachinePrintDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, kPrintDesign, m_printDesign);
    DDX_Check(dx, kPrintChanges, m_printChanges);
    DDX_Check(dx, kPrintInformation, m_printInformation);
    DDX_Check(dx, kChangesApart, m_changesApart);
    DDX_Check(dx, kInformationApart, m_informationApart);
    DDX_Text(dx, 1477, m_title);
    DDX_Text(dx, 1745, m_copyright);
    DDX_Text(dx, 1744, m_notes);
    DDX_Check(dx, 2523, m_colourCount);
    DDX_Check(dx, 2524, m_changeCount);
    DDX_Check(dx, 2525, m_jumpCount);
    DDX_Check(dx, 2527, m_totalStitches);
    DDX_Check(dx, kShowDesignSize, m_showDesignSize);
    DDX_CBIndex(dx, kDesignSizeUnit, m_designSizeUnit);
    DDX_Check(dx, 2526, m_colourList);
    DDX_Check(dx, 2529, m_date);
    DDX_Check(dx, kMachineFileName, m_machineFileName);
    DDX_Check(dx, 2531, m_threadUsage);
    DDX_Check(dx, 2528, m_layerStitches);
    DDX_Check(dx, 2532, m_jumps);
    DDX_CBIndex(dx, 2533, m_stitchStyle);
    DDX_Check(dx, 2537, m_grid);
    DDX_Check(dx, 2554, m_trueColours);
}

BOOL CMachinePrintDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SetWindowText(m_settingsOnly ? "Print Settings" : "Print");
    UpdateData(FALSE);
    CTavelDoc* document = GetActiveDocument();
    // The filename line needs a machine file to name.
    EnableDlgItem(this, kMachineFileName,
               document && !document->GetMachineOutputSettings().GetFileName().IsEmpty());
    // Has to follow UpdateData(FALSE), since it reads the check marks from the controls.
    UpdateStates();
    return TRUE;
}

// A separate page makes sense only for a part printed along with the design: with the design
// unchecked, both "apart" boxes are disabled even if their parts are checked. Disabling does not
// clear a mark, so the choice is still there when the box is enabled again, and is stored
// meanwhile.
void CMachinePrintDlg::UpdateStates()
{
    const BOOL design = Checked(m_hWnd, kPrintDesign);
    EnableDlgItem(this, kChangesApart, design && Checked(m_hWnd, kPrintChanges));
    EnableDlgItem(this, kInformationApart, design && Checked(m_hWnd, kPrintInformation));
    EnableDlgItem(this, kDesignSizeUnit, Checked(m_hWnd, kShowDesignSize));
}

BOOL CMachinePrintDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case kPrintDesign:
        case kPrintChanges:
        case kPrintInformation: {
            // At least one part of the worksheet is printed.
            const int parts[] = {kPrintDesign, kPrintChanges, kPrintInformation};
            BOOL any = FALSE;
            for (int part : parts)
                any = any || Checked(m_hWnd, part);
            // The click has already cleared the box when this message arrives, so the last part
            // left cannot be switched off. UpdateStates comes afterwards in order to see the
            // restored mark.
            if (!any)
                ::CheckDlgButton(m_hWnd, id, BST_CHECKED);
            UpdateStates();
            return TRUE;
        }
        case kShowDesignSize:
            UpdateStates();
            return TRUE;
        case kFont: {
            CPrintFontsDlg fonts(this);
            fonts.DoModal();
            return TRUE;
        }
        case kMargins:
            EditPrintBorders(m_hWnd);
            return TRUE;
        case kPreview:
            // If the exchange fails, the dialog stays open and nothing is stored.
            if (!UpdateData(TRUE))
                return TRUE;
            Store();
            // Ending with IDCANCEL makes RunMachinePrintSettings return FALSE, so its caller does
            // not go on as after OK. The options are already stored by then, and the preview
            // command is posted to the frame instead of being run from inside the dialog.
            EndDialog(IDCANCEL);
            PostFrameCommand(ID_FILE_PRINT_PREVIEW);
            return TRUE;
        default:
            break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CMachinePrintDlg::Store()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CMachinePrintOptions& options = document->GetPrintSettings().GetMachinePrintOptions();
    options.SetPrintDesign(m_printDesign);
    options.SetPrintColourChanges(m_printChanges);
    options.SetPrintInformation(m_printInformation);
    options.SetChangesOnSeparatePage(m_changesApart);
    options.SetInfoOnSeparatePage(m_informationApart);
    document->GetDesignInfo().SetTitle(m_title);
    document->GetDesignInfo().SetCopyright(m_copyright);
    document->GetDesignInfo().SetNotes(m_notes);
    options.SetShowColourCount(m_colourCount);
    options.SetShowColourChangeCount(m_changeCount);
    options.SetShowJumpCount(m_jumpCount);
    options.SetShowTotalStitchCount(m_totalStitches);
    // Packs two controls into one value: shown in inches gives 0, shown in mm gives 1, not shown
    // gives 2. The unit is lost when the size is hidden, so the list is back on inches the next
    // time.
    options.SetDesignSize(m_showDesignSize ? (m_designSizeUnit == 1 ? 1 : 0) : 2);
    options.SetShowColourList(m_colourList);
    options.SetShowDate(m_date);
    options.SetShowMachineFileName(m_machineFileName);
    options.SetShowThreadUsage(m_threadUsage);
    options.SetShowLayerStitchCounts(m_layerStitches);
    options.SetShowJumps(m_jumps);
    options.SetStitchStyle(m_stitchStyle == 1 ? 1 : 0);
    SetPrintOption(1, m_grid);
    options.SetShowTrueColours(m_trueColours);
}

void CMachinePrintDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Storing comes before counting, because the count is made from the document's options and not
    // from the dialog's members.
    Store();
    UpdateMachinePageCount();
    CBaseDialog::OnOK();
}

// The count depends on the document's current options, so this must be called again after they
// change. It does nothing without an active document.
void UpdateMachinePageCount()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    SetPrintOption(8, 1);
    SetPrintOption(9, CountMachineWorksheetPages(MachineWorksheetOptionsOf(document)));
}

// A destination of 0 only changes the dialog's title to "Print Settings" here. FALSE means the
// dialog did not end with OK, which includes leaving it through Preview.
BOOL RunMachinePrintSettings(BOOL showDialog, int destination)
{
    if (showDialog) {
        CMachinePrintDlg dialog(destination == 0, AfxGetMainWnd());
        if (dialog.DoModal() != IDOK)
            return FALSE;
    }
    // OnOK has already done this, but a call without the dialog depends on it for a current page
    // count.
    UpdateMachinePageCount();
    return TRUE;
}
