#include "image/imaging_loader.h"

#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/base_dialog.h"
#include "foundation/program_settings.h"
#include "foundation/progress_windows.h"
#include "platform/windows/message_queue.h"
#include "foundation/view_settings.h"
#include "image/adjust_image_dlg.h"
#include "image/image_converter.h"
#include "image/picture_readers.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_requests.h"
#include "platform/base/files.h"
#include "platform/imaging/imaging_control.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"
#include "shell/frame_commands.h"
#include "shell/tavel_app.h"
#include "stitches/stitch_bar_requests.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The controls live for the rest of the run once made.
std::unique_ptr<CLead> g_imagingControl;
std::unique_ptr<CLead> g_pictureControl;
std::unique_ptr<CLead51> g_scannerControl;

constexpr UINT kImagingFailedDialog = 268;
constexpr int kDontDisplayBox = 1573;

const char* const kNotEnabled = "File/scanning control not enabled";
const char* const kNotReady = "TWAIN device was not ready";
const char* const kScanningNotAvailable = "Scanning options not available in this version";

int RoundedSide(double side)
{
    return (int)std::lround(side);
}

// Every row of the control's picture into the converter, read a scan line
// at a time.
void FeedPicture(CLead* control, CImageConverter* converter, int width, int height)
{
    std::vector<BYTE> row((size_t)std::max(width, 1) * 3);
    for (int y = 0; y < height; ++y) {
        if (!control->GetRowRgb(y, row.data()))
            break;
        const BYTE* p = row.data();
        for (int x = 0; x < width; ++x, p += 3)
            converter->SetPixel(x, y, p[0], p[1], p[2]);
    }
}

// The palette bar is held still while the dialogs choose the conversion
// and the preview design is made and converted: it shows the user's
// design, not the preview's colours as they come and go.
class PaletteBarHold {
public:
    PaletteBarHold() : m_was(ArePaletteBarUpdatesEnabled()) { SetPaletteBarUpdatesEnabled(FALSE); }
    ~PaletteBarHold() { SetPaletteBarUpdatesEnabled(m_was); }
    PaletteBarHold(const PaletteBarHold&) = delete;
    PaletteBarHold& operator=(const PaletteBarHold&) = delete;

private:
    BOOL m_was;
};

// The design the picture went into takes its name from the picture; a scan
// leaves it unnamed.
void NameImportedDesign(const char* path, BOOL keepSource)
{
    if (!keepSource)
        NamePictureDesign(path);
    else
        SetActiveDocumentChanged(TRUE);
}

// Dialog 268: the import and scanning control could not be made. Its check
// box is stored at every click.
class CImagingControlFailedDlg : public CBaseDialog {
public:
    explicit CImagingControlFailedDlg(CWnd* parent) : CBaseDialog(kImagingFailedDialog, parent) {}

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CBaseDialog::DoDataExchange(dx);
        DDX_Check(dx, kDontDisplayBox, m_dontDisplay);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kDontDisplayBox && HIWORD(wParam) == BN_CLICKED) {
            UpdateData(TRUE);
            SetDontDisplayControl1(m_dontDisplay ? 1 : 0);
            return TRUE;
        }
        return CBaseDialog::OnCommand(wParam, lParam);
    }

private:
    BOOL m_dontDisplay = FALSE;
};

// A control made on first use, or none when it cannot be made; a control
// that could not be made is tried again at the next request. The setting
// asks the next start to set the imaging controls up again.
template <class Control>
Control* MadeControl(std::unique_ptr<Control>& slot)
{
    if (!slot) {
        if (!CLead::CanBeMade()) {
            SetRefreshOLE(0);
            return nullptr;
        }
        slot = std::make_unique<Control>();
    }
    return slot.get();
}

} // namespace

CLead* GetImagingControl()
{
    return MadeControl(g_imagingControl);
}

CLead* GetPictureControl()
{
    return MadeControl(g_pictureControl);
}

CLead51* GetScannerControl()
{
    CLead51* control = MadeControl(g_scannerControl);
    if (!control) {
        // Without the scanning control pictures go to the program's own
        // readers from now on, and the menus offer only what they read.
        if (!GetDontDisplayControl1()) {
            CImagingControlFailedDlg dialog(AfxGetMainWnd());
            dialog.DoModal();
        }
        if (CTavelApp* app = GetTavelApp())
            app->SetImagingAvailable(FALSE);
    }
    return control;
}

BOOL IsImagingPictureFile(const char* path)
{
    return CLead::IsPictureFile(path);
}

BOOL AcquireWithScannerControl(CImageConverter* converter, const char* path, BOOL direct)
{
    CLead51* scanner = GetScannerControl();
    if (!scanner) {
        ShowError(kNotEnabled);
        return FALSE;
    }
    if (path) {
        if (LoadPictureWaiting(scanner, path) != 0)
            return FALSE;
    } else {
        scanner->SetAutoRepaint(FALSE);
        const int result = scanner->Acquire(GetMainWindowHandle());
        scanner->SetAutoRepaint(TRUE);
        if (result != 0) {
            ShowError(kNotReady);
            return FALSE;
        }
    }
    const int width = RoundedSide(scanner->GetBitmapWidth()), height = RoundedSide(scanner->GetBitmapHeight());
    if (width <= 0 || height <= 0)
        return FALSE;
    converter->SetImagingControl(scanner);
    if (converter->BeginImageOnce(width, height, direct, TRUE, 0) == 0)
        return FALSE;
    converter->SetImageFormat(24, nullptr, 0);
    FeedPicture(scanner, converter, width, height);
    if (!direct)
        NameImportedDesign(path, FALSE);
    return TRUE;
}

BOOL SaveScannedPicture(CLead* control, CImageConverter* converter)
{
    if (!control)
        control = GetImagingControl();
    if (!control || !converter)
        return FALSE;
    char* base = crt_tempnam(nullptr, "~tv");
    if (!base)
        return FALSE;
    CString name = base;
    std::free(base);
    const BOOL trueColour = control->GetBitsPerPixel() > 23;
    name += trueColour ? ".jpg" : ".tif";
    if (control->Save(name, trueColour ? IMAGING_FORMAT_JPEG : IMAGING_FORMAT_TIFF, trueColour ? 24 : 8) != 0)
        return FALSE;
    converter->SetSourcePicture(name, FALSE);
    return TRUE;
}

namespace {

// The wait for a picture being read: the program's windows stay alive, and
// a read that takes more than a second shows a status window whose close
// box or Escape stops the waiting.
class CPictureLoadWait {
public:
    bool operator()(int waitedMilliseconds)
    {
        if (!m_status && waitedMilliseconds >= 1000) {
            m_status = std::make_unique<CStatusWnd>("Loading Picture", "Reading the picture...", AfxGetMainWnd(),
                                                    StatusStop::Offered);
            m_status->SetLine2("Press Esc to stop");
        }
        DispatchWaiting(AfxGetMainWnd());
        if (m_status)
            DispatchWaiting(m_status.get());
        return !(m_status && m_status->IsStopAsked());
    }

private:
    static void DispatchWaiting(CWnd* window)
    {
        if (!window || !window->m_hWnd)
            return;
        MSG msg;
        while (PeekMessage(&msg, window->m_hWnd, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    std::unique_ptr<CStatusWnd> m_status;
};

} // namespace

int LoadPictureWaiting(CLead* control, const char* path)
{
    CPictureLoadWait wait;
    control->SetLoadWait([&wait](int waited) { return wait(waited); });
    const int result = control->Load(path);
    control->SetLoadWait(nullptr);
    return result;
}

BOOL LoadImageWithImagingControl(CImageConverter* converter, const char* path, BOOL direct, BOOL reportErrors,
                                 int modeFlags, BOOL fitToDesign, BOOL keepSource)
{
    if (!converter)
        return FALSE;
    CTavelDoc* remembered = GetActiveDocument();
    converter->SetImportMode((modeFlags & 0x10) ? 1 : (modeFlags & 0x08) ? 2 : 0);
    if (!path && GetScanningMethod() == 2)
        return AcquireWithScannerControl(converter, nullptr, direct);
    CLead* control = GetImagingControl();
    if (!control)
        return AcquireWithScannerControl(converter, path, direct);
    if (path) {
        control->SetAutoRepaint(FALSE);
        // A quiet read comes from painting a page (a layout's picture area):
        // dispatching messages there would paint the page again inside the
        // paint, so only a read the user asked for waits with live windows.
        const int result = reportErrors ? LoadPictureWaiting(control, path) : control->Load(path);
        control->SetAutoRepaint(TRUE);
        if (result == IMAGING_LOAD_CANCELLED)
            return FALSE;
        if (result != 0) {
            if (reportErrors)
                ShowError(result == IMAGING_PICTURE_TOO_COSTLY
                              ? "The picture was not loaded: drawing it would take too long (it paints its area "
                                "over and over)."
                              : "Failed to load image file");
            return FALSE;
        }
    } else {
        control->SetAutoRepaint(FALSE);
        const int result = control->Acquire(GetMainWindowHandle());
        control->SetAutoRepaint(TRUE);
        if (result != 0) {
            if (reportErrors && result != IMAGING_SCAN_CANCELLED && result != IMAGING_SCAN_CLOSED)
                ShowError(kNotReady);
            return FALSE;
        }
    }
    if (keepSource)
        SaveScannedPicture(control, converter);
    if (!control->HasPicture())
        return FALSE;

    CTavelDoc* preview = nullptr;
    int pass = 1;
    while (pass != 0) {
        pass = (!direct && AreImportDialogsEnabled() && GetUseImportWizard() == 0) ? 1 : 0;
        if (!direct && AreImportDialogsEnabled() && !preview) {
            if (RunAdjustImageDialog(control, converter) != IDOK) {
                return FALSE;
            }
        }
        const int width = RoundedSide(control->GetBitmapWidth()), height = RoundedSide(control->GetBitmapHeight());
        converter->SetImagingControl(control);
        int r;
        {
            PaletteBarHold hold;
            r = converter->BeginImage(pass, &preview, width, height, direct, fitToDesign, modeFlags);
        }
        if (r == 0) {
            delete preview;
            return FALSE;
        }
        if (r == -2) {
            pass = 1;
            continue;
        }
        if (r == -1) {
            PaletteBarHold hold;
            SetActiveDocument(preview, TRUE);
            converter->SetImageFormat(24, nullptr, 0);
            SetActiveDocument(remembered, TRUE);
        } else {
            converter->SetImageFormat(24, nullptr, 0);
        }
        FeedPicture(control, converter, width, height);
        if (r == -1) {
            PaletteBarHold hold;
            SetActiveDocument(preview, TRUE);
            converter->Convert(pass);
            SetActiveDocument(remembered, TRUE);
        }
        if (r == 1)
            pass = 0;
    }
    if (!direct)
        NameImportedDesign(path, keepSource);
    delete preview;
    return TRUE;
}

void AcquireCommand(BOOL backdrop)
{
    if (!CanUseImagingControl()) {
        ShowError(kScanningNotAvailable);
        return;
    }
    auto converter = std::make_unique<CImageConverter>(backdrop);
    if (!LoadImageWithImagingControl(converter.get(), nullptr, FALSE, TRUE, 0, TRUE, FALSE))
        return;
    converter->Convert(FALSE);
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    if (!backdrop)
        document->SetConversionSettings(converter.release());
    RebuildPaletteBar();
    RefreshStitchBar();
    document->Restart(TRUE);
    RedrawAll();
}

void SelectSourceCommand()
{
    if (!CanUseImagingControl()) {
        ShowError(kScanningNotAvailable);
        return;
    }
    CLead* control = GetImagingControl();
    if (!control)
        control = GetScannerControl();
    if (!control) {
        ShowError(kNotEnabled);
        return;
    }
    control->SetAutoRepaint(FALSE);
    const int result = control->SelectSource(GetMainWindowHandle());
    control->SetAutoRepaint(TRUE);
    if (result == IMAGING_SCAN_NO_DEVICE)
        ShowError(kNotReady);
}
