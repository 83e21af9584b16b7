/*
 * Turns a page setup record into a request, lets a dialog change the request, and writes the
 * answer back into the record. PageSetupDlg fills the request and hands it to RunCommonDialog,
 * with ShowQtPageSetupDialog as the way to show it; Apply then stores the printer blocks, paper
 * size and margins. With PSD_RETURNDEFAULT the request goes straight to Apply. Margins stay in the
 * record's unit throughout, while paper sizes start as tenths of a millimetre.
 */
#include "platform/framework/page_setup_dialog.h"

#include "platform/framework/application_runtime.h"
#include "platform/framework/common_dialog.h"
#include "platform/framework/internal/common_dialog_extra.h"
#include "platform/base/global_memory.h"
#include "platform/framework/internal/common_dialog_owner.h"
#include "platform/base/internal/qt_text.h"
#include "platform/windows/message_box.h"
#include "platform/base/modal_hook.h"
#include "platform/framework/print_dialog.h"
#include "platform/gdi/printers.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrinter>

#include <algorithm>
#include <cstring>

namespace {
// Tenths of a millimetre to the record's unit.
int ToUnits(int mm10, bool inches)
{
    // An inch is 254 tenths of a millimetre; both sides are scaled by ten so that adding 1270,
    // half the divisor, rounds to the nearest unit. A width of 2100 gives 8268 thousandths of an
    // inch, or 21000 hundredths of a millimetre.
    return inches ? (int)((mm10 * 1000LL * 10 + 1270) / 2540) : mm10 * 10;
}

double ToMillimetres(int units, bool inches)
{
    return inches ? units * 25.4 / 1000.0 : units / 100.0;
}

int FromMillimetres(double mm, bool inches)
{
    // Rounds to the nearest unit, since a value turned into millimetres and back can land just
    // below a whole number; 6.35 mm gives 250 thousandths of an inch.
    return (int)std::lround(inches ? mm * 1000.0 / 25.4 : mm * 100.0);
}

bool ShowQtPageSetupDialog(PageSetupDialogRequest& request, HWND owner, CommonDialogExtra& extra)
{
    QPrinter printer(QPrinter::HighResolution);
    if (request.printer == PdfPrinterName)
        printer.setOutputFormat(QPrinter::PdfFormat);
    else
        printer.setPrinterName(ToQString(request.printer.c_str()));
    int width, height;
    PaperSizeOf(request.mode, &width, &height);
    const RECT& m = request.margins;
    QPageLayout layout(QPageSize(QSizeF(width / 10.0, height / 10.0), QPageSize::Millimeter),
                       request.mode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait,
                       QMarginsF(ToMillimetres(m.left, request.inches), ToMillimetres(m.top, request.inches),
                                 ToMillimetres(m.right, request.inches), ToMillimetres(m.bottom, request.inches)),
                       QPageLayout::Millimeter);
    // In full page mode the paintable area is the whole sheet, so the margins are only values to
    // edit and read back.
    layout.setMode(QPageLayout::FullPageMode);
    printer.setPageLayout(layout);
    QPageSetupDialog dialog(&printer, DialogOwnerWidget(owner));
    extra.Show(&dialog);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Released on Cancel as well as on OK, while the dialog still exists.
    extra.Release();
    if (!accepted)
        return false;
    const QPageLayout chosen = printer.pageLayout();
    StoreChosenPageLayout(chosen, request.mode);
    const QMarginsF margins = chosen.margins(QPageLayout::Millimeter);
    request.margins = RECT{FromMillimetres(margins.left(), request.inches), FromMillimetres(margins.top(), request.inches),
                           FromMillimetres(margins.right(), request.inches),
                           FromMillimetres(margins.bottom(), request.inches)};
    return true;
}

// Serves both the accepted dialog and the default answer. The printer blocks go first: if they
// can't be stored, the paper size, margins and unit flags stay as they were.
BOOL Apply(LPPAGESETUPDLG record, const PageSetupDialogRequest& answer)
{
    DEVMODE mode = answer.mode;
    if (!StoreChosenPrinter(&record->hDevNames, &record->hDevMode, mode, answer.printer, ""))
        return FALSE;
    int width, height;
    PaperSizeOf(mode, &width, &height);
    // The size is reported as the paper lies: 2100 by 2970 in landscape becomes 29700 by 21000
    // hundredths of a millimetre.
    if (mode.dmOrientation == DMORIENT_LANDSCAPE)
        std::swap(width, height);
    record->ptPaperSize = POINT{ToUnits(width, answer.inches), ToUnits(height, answer.inches)};
    // Margins stay on the paper and outside the printer's own.
    RECT margins = answer.margins;
    // The left margin is settled first and the right one gets what remains: on paper 21000 wide
    // with a left margin of 15000, a right margin of 8000 becomes 6000. Top and bottom work the
    // same way.
    margins.left = std::clamp<LONG>(margins.left, answer.minMargins.left, record->ptPaperSize.x);
    margins.right = std::clamp<LONG>(margins.right, answer.minMargins.right, record->ptPaperSize.x - margins.left);
    margins.top = std::clamp<LONG>(margins.top, answer.minMargins.top, record->ptPaperSize.y);
    margins.bottom = std::clamp<LONG>(margins.bottom, answer.minMargins.bottom, record->ptPaperSize.y - margins.top);
    record->rtMargin = margins;
    // Both unit bits are cleared first, so one alone is set on return even if the record came with
    // neither or both.
    record->Flags &= ~(DWORD)(PSD_INTHOUSANDTHSOFINCHES | PSD_INHUNDREDTHSOFMILLIMETERS);
    record->Flags |= answer.inches ? PSD_INTHOUSANDTHSOFINCHES : PSD_INHUNDREDTHSOFMILLIMETERS;
    return TRUE;
}
}

BOOL PageSetupDlg(LPPAGESETUPDLG record)
{
    if (!CheckPrinterRecord(record, PSD_RETURNDEFAULT))
        return FALSE;
    PageSetupDialogRequest request;
    request.record = record;
    request.flags = record->Flags;
    request.inches = (record->Flags & PSD_INTHOUSANDTHSOFINCHES) != 0;
    // A starting value that stands when the record has no hDevNames block.
    request.printer = DefaultPrinterName();
    std::string output;
    if (record->hDevNames && !ReadDevNamesBlock(record->hDevNames, &request.printer, &output)) {
        SetCommDlgExtendedError(PDERR_PRINTERNOTFOUND);
        return FALSE;
    }
    // A missing or unreadable settings block is replaced by the defaults of the printer settled
    // above, so the printer must be known first. An unreadable names block, in contrast, ends the
    // call.
    if (!record->hDevMode || !ReadDevModeBlock(record->hDevMode, &request.mode))
        request.mode = DefaultDevMode(request.printer);
    // Without this flag the minimum margins stay zero.
    if (record->Flags & PSD_MINMARGINS)
        request.minMargins = record->rtMinMargin;
    // A quarter of an inch all round unless the caller gives margins.
    const int quarterInch = request.inches ? 250 : 635;
    // The default of 635 hundredths of a millimetre is 6.35 mm, the same length as 250 thousandths
    // of an inch.
    request.margins = (record->Flags & PSD_MARGINS) ? record->rtMargin
                                                    : RECT{quarterInch, quarterInch, quarterInch, quarterInch};
    if (record->Flags & PSD_RETURNDEFAULT)
        return Apply(record, request);

    CommonDialogExtra extra;
    if (!extra.MakeFromRecord(record->hwndOwner, (record->Flags & PSD_ENABLEPAGESETUPTEMPLATE) != 0,
                              record->lpPageSetupTemplateName, (record->Flags & PSD_ENABLEPAGESETUPHOOK) != 0,
                              record->lpfnPageSetupHook, reinterpret_cast<LPARAM>(record)))
        return FALSE;
    request.extraControls = extra.Window();

    const bool accepted =
        RunCommonDialog(ModalKind::PageSetupDialog, record->hwndOwner, "Page Setup", record->Flags, request.extraControls, &request,
                        [&] { return ShowQtPageSetupDialog(request, record->hwndOwner, extra); });
    if (!accepted)
        return FALSE;
    return Apply(record, request);
}
