/*
 * Edits the active document's machine output settings and fabric count, and in save mode goes on
 * to write the machine files. The constructor copies the settings and converts the two sizes for
 * display when counts are metric; OnOK converts them back, clamps them and stores them. In
 * between, UpdateInfo reads the controls at each relevant change and shows the resulting sizes,
 * leaving the document alone. Outside the dialog both sizes are counts per inch.
 */
#include "embroidery/save_as_machine_format_dlg.h"

#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "embroidery/machine_file_saving.h"
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "shell/file_dialogs.h"
#include "shell/info_bar.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kCrossSize = 2137;
constexpr int kBackstitchSize = 2139;
constexpr int kAcross = 2084;
constexpr int kDown = 2085;
constexpr int kMarkJoins = 2546;
constexpr int kMachineFileType = 16;

} // namespace

// Rounds to the nearest count: 14 per inch is 55.1 and gives 55. The rounding is worth at most
// 0.127 per inch, so Per10cmToPerInch gets the same count back.
int PerInchToPer10cm(int perInch)
{
    return (int)(perInch * 10 / 2.54 + 0.5);
}

// Several metric counts share one count per inch: 55 and 56 both give 14, so a typed 56 is shown
// as 55 when the dialog is next opened.
int Per10cmToPerInch(int per10cm)
{
    return (int)(per10cm * 2.54 / 10 + 0.5);
}

CSaveAsMachineFormatDlg::CSaveAsMachineFormatDlg(BOOL saveMode, CWnd* parent)
    : CHelpDialog(saveMode ? 428 : 4504, parent), m_saveMode(saveMode), m_metric(GetStitchCountsAreMetric() ? 1 : 0)
{
    // With no document the settings keep their defaults and the fabric count stays 0, which
    // UpdateInfo replaces by 1 before dividing.
    if (CTavelDoc* document = GetActiveDocument()) {
        m_settings.CopyFrom(document->GetMachineOutputSettings());
        m_crossSize = (int)(document->GetPrintOptions().GetFabricCountAcross(TRUE) + 0.5);
    }
    GetActiveDesignUsedArea(&m_left, &m_top, &m_right, &m_bottom);
    m_backstitchSize = m_settings.GetBackstitchSize();
    if (m_metric) {
        m_crossSize = PerInchToPer10cm(m_crossSize);
        m_backstitchSize = PerInchToPer10cm(m_backstitchSize);
    }
    // Stored values outside the lists and spins are brought into them.
    m_crossTimes = PositiveMod3(m_settings.GetCrossTimes());
    m_singleTimes = PositiveMod3(m_settings.GetSingleBackstitchTimes());
    m_doubleTimes = PositiveMod3(m_settings.GetDoubleBackstitchTimes());
    m_across = std::clamp(m_settings.GetSectionsAcross(), 1, 10);
    m_down = std::clamp(m_settings.GetSectionsDown(), 1, 10);
    m_markJoins = m_settings.GetMarkSectionJoins() ? 1 : 0;
}

void CSaveAsMachineFormatDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kCrossSize, m_crossSize);
    DDX_Text(dx, kBackstitchSize, m_backstitchSize);
    DDX_CBIndex(dx, 2474, m_crossTimes);
    DDX_CBIndex(dx, 2475, m_singleTimes);
    DDX_CBIndex(dx, 2476, m_doubleTimes);
    DDX_Check(dx, 2520, m_saveDesignAlso);
    DDX_Text(dx, kAcross, m_across);
    DDX_Text(dx, kDown, m_down);
    DDX_Check(dx, kMarkJoins, m_markJoins);
}

BOOL CSaveAsMachineFormatDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(2138, UDM_SETRANGE32, 1, 1000);
    SendDlgItemMessage(2140, UDM_SETRANGE32, 1, 1000);
    SendDlgItemMessage(2544, UDM_SETRANGE32, 1, 10);
    SendDlgItemMessage(2545, UDM_SETRANGE32, 1, 10);
    const char* unit = m_metric ? "per 10cm" : "per inch";
    SetDlgItemText(2665, unit);
    SetDlgItemText(2666, unit);
    UpdateData(FALSE);
    // Set only after the controls are filled. Filling an edit raises EN_CHANGE, and UpdateInfo
    // would then read the joins box before its tick is set and overwrite m_markJoins.
    m_initialised = TRUE;
    UpdateInfo();
    return TRUE;
}

void CSaveAsMachineFormatDlg::UpdateInfo()
{
    if (!m_initialised)
        return;
    // Read while the user types: a field emptied on the way to a new
    // number keeps its last value instead of raising a message.
    const auto readNumber = [this](int id, int& value) {
        BOOL translated = FALSE;
        const int typed = static_cast<int>(GetDlgItemInt(id, &translated, TRUE));
        if (translated)
            value = typed;
    };
    readNumber(kCrossSize, m_crossSize);
    readNumber(kAcross, m_across);
    readNumber(kDown, m_down);
    m_markJoins = IsDlgButtonChecked(kMarkJoins) == BST_CHECKED;
    // Only these copies are clamped, so a number out of range stays in its field while the user
    // types and OnOK corrects it later.
    const int across = std::clamp(m_across, 1, 10), down = std::clamp(m_down, 1, 10);
    // Divides rounding up, so the size is that of the largest section: 100 stitches in 3 sections
    // give (100 + 3 - 1) / 3 = 34.
    int sectionWidth = (m_right + across - m_left - 1) / across;
    int sectionHeight = (m_bottom + down - m_top - 1) / down;
    if (m_markJoins) {
        if (across > 1)
            sectionHeight += 3;
        if (down > 1)
            sectionWidth += 3;
    }
    // The sizes are worked out from a count per inch, here left unrounded so that each metric
    // count shows its own size. A design 140 stitches wide at 14 per inch gives 10. A count of 0
    // or less becomes 1 to keep the divisions valid.
    double count = m_metric ? m_crossSize * 2.54 / 10 : m_crossSize;
    if (!(count > 0))
        count = 1;
    m_designSize = "Design Size: " + FormatLength((m_right - m_left) / count) + " x " +
                   FormatLength((m_bottom - m_top) / count);
    m_sectionSize = "Maximum Section Size: " + FormatLength(sectionWidth / count) + " x " +
                    FormatLength(sectionHeight / count);
    SetDlgItemText(2547, m_designSize.GetString());
    SetDlgItemText(2548, m_sectionSize.GetString());
    // A single section has no joins to mark; the tick itself is kept.
    if (HWND join = ::GetDlgItem(m_hWnd, kMarkJoins))
        ::EnableWindow(join, across * down > 1);
}

BOOL CSaveAsMachineFormatDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // The backstitch size is left out because the sizes shown don't depend on it.
    if ((id == kCrossSize || id == kAcross || id == kDown) && code == EN_CHANGE) {
        UpdateInfo();
        return TRUE;
    }
    if (id == kMarkJoins && code == BN_CLICKED) {
        UpdateInfo();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CSaveAsMachineFormatDlg::OnOK()
{
    UpdateData(TRUE);
    int crossSize = m_crossSize, backstitchSize = m_backstitchSize;
    // Conversion comes before the clamping below, so the limits of 1 and 1000 apply to counts per
    // inch in both modes.
    if (m_metric) {
        crossSize = Per10cmToPerInch(crossSize);
        backstitchSize = Per10cmToPerInch(backstitchSize);
    }
    // Typed values are held to the spins' ranges: no size of 0 reaches a
    // division.
    m_settings.SetBackstitchSize(std::clamp(backstitchSize, 1, 1000));
    m_settings.SetCrossTimes(PositiveMod3(m_crossTimes));
    m_settings.SetSingleBackstitchTimes(PositiveMod3(m_singleTimes));
    m_settings.SetDoubleBackstitchTimes(PositiveMod3(m_doubleTimes));
    m_settings.SetSectionsAcross(std::clamp(m_across, 1, 10));
    m_settings.SetSectionsDown(std::clamp(m_down, 1, 10));
    m_settings.SetMarkSectionJoins(m_markJoins);
    CTavelDoc* document = GetActiveDocument();
    if (document) {
        // The fabric count belongs to the print options, not to the machine output settings, so it
        // is stored separately.
        document->GetMachineOutputSettings().CopyFrom(m_settings);
        document->GetPrintOptions().SetFabricCountAcross(std::clamp(crossSize, 1, 1000));
    }
    m_settings.SaveToSettings();
    // The settings are already stored here, so the settings-only dialog is finished, as is one
    // with no document to save.
    if (!m_saveMode || !document) {
        CBaseDialog::OnOK();
        return;
    }
    char path[MAX_PATH] = {};
    // The machine file saved last for the design; before the first, the
    // design's own name without its extension, so that the dialog opens
    // in the design's folder rather than wherever a file dialog was last.
    std::string offered = m_settings.GetFileName().GetString();
    if (offered.empty() && !document->GetPathName().IsEmpty() && document->GetPathName()[0] != '<') {
        offered = document->GetPathName().GetString();
        // Only a dot after the last slash starts an extension: "C:\my.charts\rose" stays whole,
        // while "C:\charts\rose.abc" loses its last four characters.
        const size_t slash = offered.find_last_of("\\/"), dot = offered.find_last_of('.');
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
            offered.erase(dot);
    }
    // The array starts zeroed and its last byte is never written, so a name that is too long is
    // cut but still terminated.
    std::strncpy(path, offered.c_str(), MAX_PATH - 1);
    // Owned by this dialog, so that it opens in front of it whichever
    // window the window system last reported active.
    if (!RunSaveFileDialog(path, "Save as Machine Output", kMachineFileType, m_hWnd)) {
        // Cancelling the file name still closes this dialog as OK, with the settings kept.
        CBaseDialog::OnOK();
        return;
    }
    // The document got its copy of the settings before the name was known, so both copies need it.
    document->GetMachineOutputSettings().SetFileName(path);
    m_settings.SetFileName(path);
    std::vector<CString> written;
    SaveMachineFiles(document, path, m_saveDesignAlso, &written);
    CBaseDialog::OnOK();
    // Said after the dialog has closed, in the tool prompt's pane, until the
    // next prompt takes it.
    GetInfoBarPromptText() = MachineFilesWrittenText(written);
    if (HWND pane = GetInfoBarPromptPane())
        ::InvalidateRect(pane, nullptr, FALSE);
}
