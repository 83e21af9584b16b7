/*
 * Turns the main frame's print command ids into print jobs. RunPrintFrameCommand picks the
 * destination and whether the settings are shown, PrintCommand sets the worksheet mode and asks
 * for the settings, and PrintDesign passes the job to the frame's print command or to the bitmap,
 * EPS or PDF writer. Commands given from the preview close it first, and the undo step is recorded
 * before the settings dialog can change anything. Printer setup and printing a design inside a
 * page layout run on paths of their own.
 */
#include "printing/print_commands.h"

#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/win_app.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/printers.h"
#include "platform/windows/messages.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/page_layout_dialogs.h"
#include "printing/print_file_jobs.h"
#include "printing/print_page_state.h"
#include "printing/printer_dc.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings_session.h"
#include "shell/file_dialogs.h"
#include "shell/main_frame.h"
#include "shell/post_frame_command.h"
#include "shell/tavel_app.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstring>

namespace {

void LeavePrintPreview()
{
    CMainFrame* frame = GetMainFrame();
    // The test matters: outside the preview the same WM_CLOSE would go to the main window itself.
    // SendMessage returns only after the message is handled, so the caller goes on with the close
    // already processed.
    if (frame && frame->IsPrintPreview())
        frame->SendMessage(WM_CLOSE, 0, 0);
}

// The printer setup: the chosen printer and paper become the
// application's.
BOOL RunPrinterSetup()
{
    CTavelDoc* document = GetActiveDocument();
    // A page layout's or organiser's own paper is the one the dialog shows.
    CPrinterSetupScope paper(document);
    // Stored before option 9 is read below, so that the record's page range is that of the layout.
    if (paper.IsApplied())
        SetPrintOption(9, document->GetPageLayout().GetPageCount());
    PRINTDLG record{};
    record.lStructSize = sizeof record;
    CMainFrame* frame = GetMainFrame();
    record.hwndOwner = frame ? frame->GetSafeHwnd() : nullptr;
    CWinApp* app = AfxGetApp();
    DEVMODE mode{};
    if (app && app->GetPrinterDeviceDefaults(&mode) && mode.dmDeviceName[0]) {
        // A device name that fills its whole field has no terminating zero, so the length is
        // bounded.
        const std::string name(mode.dmDeviceName, strnlen(mode.dmDeviceName, CCHDEVICENAME));
        record.hDevNames = MakeDevNamesBlock(name, "", name == DefaultPrinterName());
        record.hDevMode = MakeDevModeBlock(mode);
    }
    const int pages = std::max(1, GetPrintOption(9));
    record.nFromPage = record.nMinPage = record.nCopies = 1;
    // The record holds pages as WORDs, so the count is kept between 1 and 0xFFFF.
    record.nToPage = record.nMaxPage = (WORD)std::min(pages, 0xFFFF);
    record.Flags = PD_PRINTSETUP;
    // On Cancel nothing is stored and the application keeps its printer.
    if (PrintDlg(&record) && app && record.hDevMode && ReadDevModeBlock(record.hDevMode, &mode)) {
        std::string printer, output;
        if (record.hDevNames && ReadDevNamesBlock(record.hDevNames, &printer, &output)) {
            // Only the DEVMODE is handed to the application, so the printer name from the names
            // block is written into it. The field is zeroed and one byte left over, which keeps
            // even a cut name terminated.
            std::memset(mode.dmDeviceName, 0, CCHDEVICENAME);
            std::strncpy(mode.dmDeviceName, printer.c_str(), CCHDEVICENAME - 1);
        }
        app->SetPrinterDeviceDefaults(mode);
        // The paper chosen is the document's own from now on.
        if (paper.IsApplied() && GetTavelApp() && GetTavelApp()->GetPrinterPaper(&document->GetPrinterSetup())) {
            document->SetChanged(TRUE);
            RequestViewRedraw();
        }
    }
    // The handles are taken from the record again because PrintDlg may have replaced the blocks
    // passed in.
    GlobalFree(record.hDevNames);
    GlobalFree(record.hDevMode);
    return TRUE;
}

// File > Print Layout: a page-layout file opened to print the active
// design in, its design areas showing that design.
void PrintDesignInLayout()
{
    CTavelDoc* design = GetActiveDocument();
    // A page layout cannot itself be the design shown in a layout.
    if (!design || design->IsPageLayoutType())
        return;
    const CString path = design->GetPathName();
    // Set before the file is opened, so that the design is already known while the layout loads
    // and is redrawn.
    SetLayoutSourceDocument(design);
    char chosen[MAX_PATH] = "";
    if (RunOpenFileDialog(GetBrowseFiles(), chosen, "Open", 18, FALSE, FALSE)) {
        if (OpenDesignFile(chosen, 0))
            RedrawAll();
        else
            ShowErrorForFile("Could not load file %s!", chosen);
    }
    // Opening may have taken the design's path; it keeps its own.
    if (GetActiveDocument() == design)
        design->SetPathName(path, FALSE);
    // Reached after Cancel and after a failed load too, so the design does not remain the source
    // for layouts opened later.
    SetLayoutSourceDocument(nullptr);
}

CTavelView* ActiveDesignView()
{
    return GetActiveDocument() ? GetActiveView() : nullptr;
}

} // namespace

BOOL PrintCommand(BOOL showSettings, int destination, BOOL machineWorksheet)
{
    // Set on each call, FALSE included, so that a worksheet print does not carry over into the
    // next ordinary one.
    SetMachineWorksheetPrint(machineWorksheet);
    CTavelDoc* document = GetActiveDocument();
    const CString title = document ? CString(document->UpdateTitle(FALSE)) : CString();
    // Page layouts skip the settings dialog and go straight to the job.
    if (showSettings && document && !document->IsPageLayoutType() &&
        !SetupPrintSettings(TRUE, FALSE, destination, 0))
        return FALSE;
    // The job's result is not passed on: TRUE from PrintCommand means that the settings were not
    // cancelled, not that a file was written.
    PrintDesign(title.GetString(), FALSE, destination);
    return TRUE;
}

BOOL PrintDesign(const char*, BOOL setupOnly, int destination)
{
    if (destination == PRINT_TO_PRINTER) {
        if (setupOnly)
            return RunPrinterSetup();
        // The view does the printing in answer to this command, so TRUE here does not mean that
        // pages have come out.
        PostFrameCommand(ID_FILE_PRINT);
        return TRUE;
    }
    switch (destination) {
    case PRINT_TO_BITMAP: return PrintDesignToBitmapFile();
    case PRINT_TO_EPS: return PrintDesignToEpsFile();
    case PRINT_TO_PDF: return PrintDesignToPdfFile();
    default: return TRUE;
    }
}

// TRUE means that the id was dealt with, even when the user cancelled or the job failed.
BOOL RunPrintFrameCommand(int id)
{
    switch (id) {
    case 4005:
    case 4770:
        RecordUndoStep("Print Settings", TRUE);
        PrintCommand(TRUE, PRINT_TO_PRINTER, FALSE);
        return TRUE;
    case 4771:
        RecordUndoStep("Print Settings", TRUE);
        PrintCommand(TRUE, PRINT_TO_PRINTER, TRUE);
        return TRUE;
    case 4325:
    case 4343:
    case 4780:
        RecordUndoStep("Print Settings", TRUE);
        PrintCommand(TRUE, id == 4325 ? PRINT_TO_BITMAP : id == 4343 ? PRINT_TO_EPS : PRINT_TO_PDF, FALSE);
        return TRUE;
    case 4006:
        PrintDesign("", TRUE, PRINT_TO_PRINTER);
        return TRUE;
    case 4768:
        PrintDesignInLayout();
        return TRUE;
    case 4917:
    case 4918:
    case 4919:
    case 5920:
        if (CTavelView* view = ActiveDesignView())
            view->PrintPreviewOfKind(id == 5920 ? 4 : id - 4916);
        return TRUE;
    case 2445:
    case 2446:
    case 2447:
    case 2824: {
        LeavePrintPreview();
        RecordUndoStep("Print Settings", TRUE);
        // The ids follow the order of the destinations: 2445 is the printer, 2446 a bitmap, 2447
        // EPS, and 2824 stands apart for PDF.
        const int destination = id == 2824 ? 4 : id - 2444;
        PrintCommand(TRUE, destination, FALSE);
        return TRUE;
    }
    case 2448:
    case 2449:
    case 2450:
    case 2825: {
        LeavePrintPreview();
        // These ids run the other way: 2448 gives 3 for EPS, 2449 gives 2 for a bitmap and 2450
        // gives 1 for the printer. No settings are shown, so no undo step is recorded.
        const int destination = id == 2825 ? 4 : 2451 - id;
        PrintCommand(FALSE, destination, FALSE);
        return TRUE;
    }
    case 4141:
        // The settings leave the preview first; the Print Settings dialog
        // itself is answered by the frame's other handlers.
        LeavePrintPreview();
        return FALSE;
    default: return FALSE;
    }
}
