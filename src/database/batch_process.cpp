/*
 * Converts design files one at a time with the steps set in the dialog, which also carries the
 * run: ProcessFile is called for each file on the same object. It opens the file hidden, lets
 * ProcessDesign and SaveDesign work on whichever document is active, then closes it and makes the
 * earlier document active again. The printer record, the first-file flag and the job count live in
 * the object between calls, so one answer to the print dialog lasts for the files that follow.
 */
#include "database/batch_process.h"

#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/progress_windows.h"
#include "foundation/select_folder_dialog.h"
#include "foundation/settings_file.h"
#include "foundation/streams.h"
#include "image/image_converter.h"
#include "palette/palette_operations.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/data_exchange.h"
#include "printing/print_page_loop.h"
#include "threads/chart_preference_dialogs.h"
#include "threads/colour_conversions_dlg.h"
#include "tools/reduce_backstitch_dialog.h"

#include <algorithm>

namespace {

constexpr UINT kBatchProcessTemplate = 359;
constexpr int kRemoveUnusedBox = 1759, kProcessBackstitchBox = 1760, kThreadNumbersBox = 1762, kPrintBox = 1763;
constexpr int kChartsButton = 1025, kChartListText = 1887, kFolderEdit = 1886, kBatchBrowseButton = 1888;
constexpr const char* kBatchSection = "BatchProcess";
// A design file is created or emptied, and compressed when it closes.
constexpr int kCreateDesignFile = 0x11;

// Callers may pass a null status window; the step is then simply not shown.
void ShowStep(CStatusWnd* status, const CString& text)
{
    if (status)
        status->SetLine3(text);
}

} // namespace

CString BatchOutputPath(const CString& source, const CString& folder)
{
    // Only a point of the file name starts an extension: a name without
    // one in a folder with a point keeps its folder.
    CString output = source;
    // In "C:\Work.old\rose" the last point is at 7 and the last backslash at 11, so nothing is cut
    // off and ".wxs" is added to the whole name.
    const int point = output.ReverseFind('.');
    if (point > output.ReverseFind('\\'))
        output = output.Left(point);
    // "C:\In\rose.pat" with the folder "D:\Out" becomes "D:\Out\rose.wxs". Sources that differ
    // only in their extension share one output path, and SaveDesign then asks before the second
    // replaces the first.
    if (!folder.IsEmpty()) {
        CString name = output.Mid(output.ReverseFind('\\') + 1);
        output = folder;
        if (output[output.GetLength() - 1] != '\\')
            output += '\\';
        output += name;
    }
    return output + ".wxs";
}

CBatchProcessDlg::CBatchProcessDlg(CWnd* parent)
    : CHelpDialog(kBatchProcessTemplate, parent),
      m_folder(GetSettingString(kBatchSection, "Folder", "")),
      m_processBackstitch(GetSettingInt(kBatchSection, "ProcessBS", 1)),
      m_removeUnusedColours(GetSettingInt(kBatchSection, "RemoveUnused", 1)),
      m_generateThreadNumbers(GetSettingInt(kBatchSection, "ThreadNumbers", 1)),
      m_chartList(GetSettingString(kBatchSection, "ChartList", "DMC,Anchor,Madeira")),
      m_print(GetSettingInt(kBatchSection, "Print", 0))
{
}

CBatchProcessDlg::~CBatchProcessDlg()
{
    // The printer context is kept open between files, so it is released with the object and not
    // after each job.
    if (m_printRecord.hDC)
        DeleteDC(m_printRecord.hDC);
    FreePrintDialogBlocks(&m_printRecord);
}

void CBatchProcessDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, kRemoveUnusedBox, m_removeUnusedColours);
    DDX_Check(dx, kProcessBackstitchBox, m_processBackstitch);
    DDX_Check(dx, kThreadNumbersBox, m_generateThreadNumbers);
    DDX_Check(dx, kPrintBox, m_print);
    DDX_PathText(dx, kFolderEdit, m_folder);
}

BOOL CBatchProcessDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    ShowChartList();
    return result;
}

void CBatchProcessDlg::ShowChartList()
{
    SetDlgItemText(kChartListText, m_chartList);
}

BOOL CBatchProcessDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kBatchBrowseButton: {
            CString folder;
            char current[MAX_PATH] = "";
            GetCurrentDirectory(sizeof current, current);
            CSelectFolderDlg dialog(&folder, this);
            dialog.SetStartFolder(current);
            // The choice goes into the edit box alone; m_folder takes it over when OnOK reads the
            // controls.
            if (dialog.DoModal() == IDOK)
                SetDlgItemText(kFolderEdit, DisplayFormOfPaths(folder.GetString()).c_str());
            return TRUE;
        }
        case kChartsButton: {
            // The chart dialog is handed the member itself, so the text is shown anew however that
            // dialog ends. The list reaches the settings only in OnOK.
            CSelectColourChartsDlg dialog(&m_chartList, this);
            dialog.DoModal();
            ShowChartList();
            return TRUE;
        }
        default: break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CBatchProcessDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The settings are written only on OK, so a cancelled dialog leaves those of the last run for
    // the next one to start from.
    WriteSettingInt(kBatchSection, "ProcessBS", m_processBackstitch);
    WriteSettingInt(kBatchSection, "RemoveUnused", m_removeUnusedColours);
    WriteSettingInt(kBatchSection, "ThreadNumbers", m_generateThreadNumbers);
    WriteSettingString(kBatchSection, "ChartList", m_chartList);
    WriteSettingInt(kBatchSection, "Print", m_print);
    WriteSettingString(kBatchSection, "Folder", m_folder);
    EndDialog(IDOK);
}

void CBatchProcessDlg::ProcessFile(CWnd* parent, const CString& path, CStatusWnd* status)
{
    // Kept so that it can be made active again, and to tell whether opening the file brought in a
    // new document.
    CTavelDoc* remembered = GetActiveDocument();
    if (status)
        ShowStep(status, "Loading File");
    // Other kinds of file are converted without their questions.
    SetImportDialogsEnabled(FALSE);
    const BOOL opened = OpenDesignFile(path, OPEN_HIDDEN);
    // Switched back on at once, whether or not the file opened, so that later imports ask their
    // questions again.
    SetImportDialogsEnabled(TRUE);
    // A file that fails to read leaves its new document behind as well.
    CTavelDoc* loaded = GetActiveDocument();
    // Only a document that this call brought in may be deleted. If the active one is unchanged, it
    // was there before and must stay.
    if (loaded && loaded != remembered) {
        if (opened) {
            ProcessDesign(parent, status);
            SaveDesign(BatchOutputPath(path, m_folder), status);
        }
        // The earlier document is made active before the delete, so that the active document is
        // never one already destroyed.
        SetActiveDocument(remembered, TRUE);
        delete loaded;
    }
    SetActiveDocument(remembered, FALSE);
}

void CBatchProcessDlg::ProcessDesign(CWnd* parent, CStatusWnd* status)
{
    BOOL printThis = m_print;
    if (m_print && m_firstFile) {
        // Asked until answered with OK; a cancelled file is saved unchanged.
        if (m_printRecord.hDC)
            DeleteDC(m_printRecord.hDC);
        FreePrintDialogBlocks(&m_printRecord);
        if (!RunPagesPrintDialog(&m_printRecord, 1))
            return;
        // Cleared only once the dialog has been accepted. Until then each new file asks again;
        // from then on the files share the context in m_printRecord.
        m_firstFile = FALSE;
    }
    // Runs ahead of the thread numbers, so that those are generated for the colours that remain.
    if (m_removeUnusedColours) {
        ShowStep(status, "Removing unused colours");
        RemoveUnusedColours(TRUE);
    }
    if (m_processBackstitch) {
        ShowStep(status, "Processing backstitch");
        CReduceBackstitchMemoryDlg reduce;
        reduce.ProcessLineStitches(FALSE);
    }
    if (m_generateThreadNumbers) {
        // Names are taken as written, an empty one included.
        CString rest = m_chartList;
        // Takes one name off the front in each pass: "DMC,Anchor,Madeira" gives three.
        // "DMC,,Anchor" has an empty name as its second, but "DMC," gives only one, because the
        // loop ends once nothing is left after the comma.
        while (!rest.IsEmpty()) {
            const int comma = rest.Find(',');
            const CString name = comma >= 0 ? rest.Left(comma) : rest;
            rest = comma >= 0 ? rest.Mid(comma + 1) : CString();
            ShowStep(status, "Generating " + name + " numbers");
            CColourConversionsDlg conversions(0, parent);
            conversions.GenerateApproximations(name, FALSE);
        }
    }
    // Every file is a job of its own.
    if (printThis && m_printRecord.hDC)
        PrintActiveDesignAsJob(&m_printRecord, "Batch Process", &m_printJobs);
}

void CBatchProcessDlg::SaveDesign(const CString& output, CStatusWnd* status)
{
    // Replacing the source or an older result is the user's choice.
    if (crt_access(output, 0) == 0) {
        CString question;
        question.Format("%s already exists.\nDo you want to replace it?", output.GetString());
        if (!AskYesNo("Batch Process", question))
            return;
    }
    // Opened only after the question, since opening with this mode empties an existing file.
    CStream* stream = OpenStream(output, kCreateDesignFile, TRUE);
    if (!stream)
        return;
    ShowStep(status, "Saving File");
    // Writes the active document, so ProcessFile must call this before it brings the earlier one
    // back.
    GetActiveDocument()->WriteDesign(stream);
    CloseStream(stream);
}
