/*
 * Runs the print and print setup dialogs by copying a PRINTDLG record into a request, letting a
 * dialog change the request, and copying the answer back. PrintDialogRequestOf reads the record,
 * ShowQtPrintDialog edits the request in place, and ApplyPrintDialogAnswer stores the printer
 * blocks and, if asked, makes a printer context. The request is a working copy, so a Cancel simply
 * drops it. With PD_RETURNDEFAULT the dialog step is left out.
 */
#include "platform/framework/print_dialog.h"

#include "platform/framework/application_runtime.h"
#include "platform/framework/common_dialog.h"
#include "platform/framework/internal/common_dialog_extra.h"
#include "platform/windows/dialog.h"
#include "platform/base/global_memory.h"
#include "platform/framework/internal/common_dialog_owner.h"
#include "platform/base/internal/qt_text.h"
#include "platform/windows/message_box.h"
#include "platform/base/modal_hook.h"
#include "platform/base/paths.h"
#include "platform/gdi/printers.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstring>

namespace {
bool Known(const std::vector<std::string>& printers, const std::string& name)
{
    // The match is exact, letter case included.
    return std::find(printers.begin(), printers.end(), name) != printers.end();
}

bool ShowQtPrintDialog(PrintDialogRequest& request, HWND owner, CommonDialogExtra& extra)
{
    QPrinter printer(QPrinter::HighResolution);
    if (request.printer == PdfPrinterName) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // Qt works with native paths, so the name is translated from its Windows form here and
        // back again once the dialog is accepted.
        printer.setOutputFileName(QString::fromStdString(ResolveWindowsPath(request.outputFile.c_str())));
    } else {
        printer.setPrinterName(ToQString(request.printer.c_str()));
    }
    int width, height;
    PaperSizeOf(request.mode, &width, &height);
    // PaperSizeOf gives tenths of a millimetre: 2100 by 2970 becomes 210 by 297 mm.
    printer.setPageSize(QPageSize(QSizeF(width / 10.0, height / 10.0), QPageSize::Millimeter));
    printer.setPageOrientation(request.mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                : QPageLayout::Portrait);
    printer.setCopyCount(request.copies);
    printer.setCollateCopies(request.collate);
    QPrintDialog dialog(&printer, DialogOwnerWidget(owner));
    // Setup offers the page size alone; collation, file output, selection and page range are added
    // only for a real print dialog.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (!request.setupOnly) {
        options |= QAbstractPrintDialog::PrintCollateCopies;
        if (!(request.flags & PD_DISABLEPRINTTOFILE) && !(request.flags & PD_HIDEPRINTTOFILE))
            options |= QAbstractPrintDialog::PrintToFile;
        if (!(request.flags & PD_NOSELECTION))
            options |= QAbstractPrintDialog::PrintSelection;
        if (!(request.flags & PD_NOPAGENUMS))
            options |= QAbstractPrintDialog::PrintPageRange;
        // The limits come before the range, because setFromTo sets limits of its own when there
        // are none yet.
        dialog.setMinMax(request.minPage, request.maxPage);
        dialog.setFromTo(request.fromPage, request.toPage);
        dialog.setPrintRange(request.range == PD_PAGENUMS   ? QAbstractPrintDialog::PageRange
                             : request.range == PD_SELECTION ? QAbstractPrintDialog::Selection
                                                             : QAbstractPrintDialog::AllPages);
    }
    // This has to follow setMinMax, which turns the page range option on by itself; in this order
    // PD_NOPAGENUMS still holds.
    dialog.setOptions(options);
    if (request.setupOnly)
        dialog.setWindowTitle(QStringLiteral("Print Setup"));
    extra.Show(&dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    extra.Release();
    if (!accepted)
        return false;
    // The user may have moved between the PDF printer and another one, so the printer's output
    // format decides here, not the name the request started with.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        request.printer = PdfPrinterName;
        request.outputFile = WindowsPathFromNative(printer.outputFileName().toStdString());
    } else {
        request.printer = ToCString(printer.printerName()).GetString();
    }
    StoreChosenPageLayout(printer.pageLayout(), request.mode);
    if (!request.setupOnly) {
        request.copies = printer.copyCount();
        request.collate = printer.collateCopies();
        switch (dialog.printRange()) {
        case QAbstractPrintDialog::PageRange: request.range = PD_PAGENUMS; break;
        case QAbstractPrintDialog::Selection: request.range = PD_SELECTION; break;
        default: request.range = PD_ALLPAGES; break;
        }
        // For all pages or a selection the request keeps the from and to pages it came with.
        if (request.range == PD_PAGENUMS) {
            request.fromPage = printer.fromPage();
            request.toPage = printer.toPage();
        }
    }
    return true;
}
}

bool PrintDialogRequestOf(const PRINTDLG* record, PrintDialogRequest* request)
{
    request->record = record;
    request->flags = record->Flags;
    request->setupOnly = (record->Flags & PD_PRINTSETUP) != 0;
    request->printers = AvailablePrinterNames();
    request->printer = DefaultPrinterName();
    // The default printer set above stands unless this block names another.
    if (record->hDevNames && !ReadDevNamesBlock(record->hDevNames, &request->printer, &request->outputFile))
        return false;
    // A printer that is not (or no longer) there, or none named, leaves the
    // dialog on the default printer rather than on no printer at all.
    if (!Known(request->printers, request->printer)) {
        request->printer = DefaultPrinterName();
        // The file belonged to the printer just given up, so it goes too.
        request->outputFile.clear();
    }
    if (record->hDevMode) {
        // A settings block that is there but can't be read fails the request; only a missing one
        // is filled in with defaults.
        if (!ReadDevModeBlock(record->hDevMode, &request->mode))
            return false;
    } else {
        // Asked only now, since the settings must be those of the printer finally settled on.
        request->mode = DefaultDevMode(request->printer);
    }
    // The name is either a pointer to a string or a number packed into the pointer. Only the
    // number becomes templateId; a string leaves it at 0.
    if ((record->Flags & PD_ENABLEPRINTTEMPLATE) && record->lpPrintTemplateName &&
        IS_INTRESOURCE(record->lpPrintTemplateName))
        request->templateId = (UINT)(UINT_PTR)record->lpPrintTemplateName;
    request->minPage = record->nMinPage;
    // A maximum below the minimum is raised to it, so the limits can't cross: 5 and 0 become 5 to
    // 5.
    request->maxPage = std::max(record->nMaxPage, record->nMinPage);
    request->fromPage = record->nFromPage;
    request->toPage = record->nToPage;
    request->copies = record->nCopies ? record->nCopies : 1;
    request->collate = (record->Flags & PD_COLLATE) != 0;
    // If both flags are set, the page range wins over the selection.
    request->range = (record->Flags & PD_PAGENUMS) ? PD_PAGENUMS : (record->Flags & PD_SELECTION) ? PD_SELECTION
                                                                                                 : PD_ALLPAGES;
    return true;
}

BOOL ApplyPrintDialogAnswer(LPPRINTDLG record, const PrintDialogRequest& answer)
{
    // A request built by the program may carry no printer list; the available printers are then
    // looked up here.
    if (!Known(answer.printers.empty() ? AvailablePrinterNames() : answer.printers, answer.printer)) {
        SetCommDlgExtendedError(PDERR_PRINTERNOTFOUND);
        return FALSE;
    }
    DEVMODE mode = answer.mode;
    // The stored settings and the context made below ask for one uncollated copy. Otherwise the
    // printer would repeat pages that the program already repeats.
    mode.dmCopies = 1;
    mode.dmCollate = DMCOLLATE_FALSE;
    if (!StoreChosenPrinter(&record->hDevNames, &record->hDevMode, mode, answer.printer, answer.outputFile))
        return FALSE;
    // Setup leaves the page fields, copies and collation alone, which PrintDlg also relies on for
    // PD_RETURNDEFAULT.
    if (!(record->Flags & PD_PRINTSETUP)) {
        // PD_ALLPAGES is zero, so setting it would not remove an earlier selection or page range;
        // the old bits have to be cleared first.
        record->Flags &= ~(DWORD)(PD_SELECTION | PD_PAGENUMS | PD_COLLATE | PD_PRINTTOFILE);
        record->Flags |= answer.range;
        if (answer.collate)
            record->Flags |= PD_COLLATE;
        const int low = record->nMinPage, high = std::max(record->nMaxPage, record->nMinPage);
        // With limits of 1 to 10, an answer of 12 to 3 is first held to 10 and 3, then swapped to
        // 3 to 10.
        int from = std::clamp(answer.fromPage, low, high), to = std::clamp(answer.toPage, low, high);
        if (to < from)
            std::swap(from, to);
        record->nFromPage = (WORD)from;
        record->nToPage = (WORD)to;
        record->nCopies = (WORD)std::clamp(answer.copies, 1, 9999);
    }
    // Cleared first, so a failure or a record without the context flags doesn't return an old
    // handle. Both flags are served by the same kind of context.
    record->hDC = nullptr;
    if (record->Flags & (PD_RETURNDC | PD_RETURNIC)) {
        record->hDC = CreatePrinterContext(answer.printer.c_str(), answer.outputFile.c_str(), &mode);
        if (!record->hDC) {
            SetCommDlgExtendedError(PDERR_CREATEICFAILURE);
            return FALSE;
        }
    }
    return TRUE;
}

BOOL PrintDlg(LPPRINTDLG record)
{
    if (!CheckPrinterRecord(record, PD_RETURNDEFAULT))
        return FALSE;
    PrintDialogRequest request;
    if (!PrintDialogRequestOf(record, &request)) {
        SetCommDlgExtendedError(PDERR_PRINTERNOTFOUND);
        return FALSE;
    }
    if (record->Flags & PD_RETURNDEFAULT) {
        request.range = PD_ALLPAGES;
        const DWORD flags = record->Flags;
        record->Flags |= PD_PRINTSETUP;  // the page fields stay as they are
        const BOOL done = ApplyPrintDialogAnswer(record, request);
        // The caller's flags come back whole, on failure too, so the borrowed PD_PRINTSETUP
        // doesn't show.
        record->Flags = flags;
        return done;
    }

    // The print dialog's own template and hook, or the setup dialog's.
    const bool setup = (record->Flags & PD_PRINTSETUP) != 0;
    CommonDialogExtra extra;
    // The setup flag picks the template and hook as a pair, so a record filled for both dialogs
    // uses only the ones that fit.
    if (!extra.MakeFromRecord(record->hwndOwner,
                              (record->Flags & (setup ? PD_ENABLESETUPTEMPLATE : PD_ENABLEPRINTTEMPLATE)) != 0,
                              setup ? record->lpSetupTemplateName : record->lpPrintTemplateName,
                              (record->Flags & (setup ? PD_ENABLESETUPHOOK : PD_ENABLEPRINTHOOK)) != 0,
                              setup ? record->lpfnSetupHook : record->lpfnPrintHook, reinterpret_cast<LPARAM>(record)))
        return FALSE;
    request.extraControls = extra.Window();

    const char* caption = request.setupOnly ? "Print Setup" : "Print";
    // The lambda works on the request by reference, so the user's choices are already in it when
    // it is applied below.
    const bool accepted =
        RunCommonDialog(ModalKind::PrintDialog, record->hwndOwner, caption, record->Flags, request.extraControls,
                        &request, [&] { return ShowQtPrintDialog(request, record->hwndOwner, extra); },
                        request.templateId);
    if (!accepted)
        return FALSE;
    return ApplyPrintDialogAnswer(record, request);
}
