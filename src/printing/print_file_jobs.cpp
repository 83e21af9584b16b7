/*
 * Renders pages of the active design into an off-screen bitmap and turns the result into a
 * picture, EPS or PDF file. The three dialog functions at the end collect the user's choices and
 * pass them to the Write functions. The writing path makes the bitmap, blanks it white, installs
 * it as the print-metrics override and only then lets the page be laid out and drawn, because the
 * layout takes its measurements from the override. That override is state shared by the whole
 * process, so each push is undone as soon as the page's drawing ends.
 */
#include "printing/print_file_jobs.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/message_boxes.h"
#include "foundation/progress_windows.h"
#include "platform/gdi/bitmap_file_writer.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/chart_page_margins.h"
#include "printing/eps_writer.h"
#include "printing/output_device.h"
#include "printing/pdf_writer.h"
#include "printing/print_metrics_override.h"
#include "printing/print_page_renderer.h"
#include "printing/print_page_state.h"
#include "printing/print_pagination.h"
#include "printing/print_to_file_dialogs.h"
#include "printing/printer_dc.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings_session.h"
#include "shell/main_frame.h"

#include <algorithm>
#include <memory>

namespace {

// The off-screen page: a memory context with a 32-bit bitmap, white.
class CPageBitmap {
public:
    // Failure shows only through IsReady: a step that fails returns early with m_ready still
    // false. A width or height below 1 is refused before any GDI object is made.
    CPageBitmap(int width, int height) : m_width(width), m_height(height)
    {
        if (width < 1 || height < 1 || !m_dc.CreateCompatibleDC(nullptr))
            return;
        // The depth is given outright because a new memory context holds a monochrome bitmap of
        // one pixel, and a bitmap made compatible with it would have no colours.
        if (!m_bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr)))
            return;
        m_old = m_dc.SelectObject(&m_bitmap);
        m_ready = true;
    }
    ~CPageBitmap()
    {
        // GDI does not delete a bitmap that is still selected into a context, so the original one
        // goes back before the members are destroyed. m_old has a meaning only when m_ready is
        // set.
        if (m_ready)
            m_dc.SelectObject(m_old);
    }
    bool IsReady() const { return m_ready; }
    CDC* DC() { return &m_dc; }
    HBITMAP Handle() const { return (HBITMAP)m_bitmap.GetSafeHandle(); }
    void FillWhite()
    {
        const RECT all{0, 0, m_width, m_height};
        m_dc.FillSolidRect(&all, RGB(255, 255, 255));
    }

private:
    int m_width, m_height;
    // Members are destroyed in reverse order, so the bitmap goes while its context still exists,
    // after the destructor has deselected it.
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
    bool m_ready = false;
};

// The print metrics of the bitmap at the output resolution for one
// rendering.
class CBitmapMetricsScope {
public:
    // The push replaces the context and rectangle but keeps the resolutions and scale of the state
    // before it, so all three are set here. Scopes must end in the reverse order of their
    // creation, since each one restores the state it found.
    CBitmapMetricsScope(CDC* dc, const RECT& printable, int resolution)
    {
        PushPrintMetricsOverride(&m_saved, dc->GetSafeHdc(), printable.left, printable.top, printable.right,
                                 printable.bottom);
        SetPrintMetricsOverrideDpiX(resolution);
        SetPrintMetricsOverrideDpiY(resolution);
        // At 300 dots per inch on a context of 96 the scale is 300 / 96 = 3.125; the cast keeps
        // the division from being cut to 3.
        m_scale = (double)resolution / GetLogPixelsX(dc->GetSafeHdc(), FALSE);
        SetPrintMetricsOverrideScale(m_scale);
    }
    ~CBitmapMetricsScope()
    {
        SetPrintMetricsOverrideDpiX(-1);
        SetPrintMetricsOverrideDpiY(-1);
        // The pop copies the whole saved state back, so an enclosing override regains its own
        // resolutions and scale, not the -1 set just above.
        PopPrintMetricsOverride(&m_saved);
    }
    double Scale() const { return m_scale; }

private:
    CPrintMetricsOverride m_saved;
    double m_scale = 1.0;
};

CWnd* StatusParent() { return GetMainFrame(); }

// A picture or EPS file is the whole output, without the margins a
// printer page or a PDF page has around its printable part: the grid
// numbers get their room inside it, or they would be cut off at its edges.
RECT WholePagePrintableRect(int width, int height, int resolution)
{
    // The order left, right, top, bottom matches the side numbers 0 to 3 passed to
    // GetPrintMarginInches and the indices of room.
    const double borders[4] = {GetPrintBorderLeft(), GetPrintBorderRight(), GetPrintBorderTop(),
                               GetPrintBorderBottom()};
    // A margin counts only as far as it exceeds the border: 0.5 inch with a border of 0.25 at 300
    // dots per inch gives 75 pixels, and a margin smaller than the border gives 0.
    int room[4] = {};
    for (int side = 0; side < 4; ++side)
        room[side] = (int)(std::max(0.0, GetPrintMarginInches(side) - borders[side]) * resolution);
    // Margins that would leave no width or no height are dropped altogether, so the rectangle is
    // not empty for a bitmap of at least one pixel.
    if (room[0] + room[1] >= width || room[2] + room[3] >= height)
        return RECT{0, 0, width, height};
    return RECT{room[0], room[2], width - room[1], height - room[3]};
}

// Renders page of the active design into the bitmap through a device
// carrying the writers.
void RenderPageInto(CPageBitmap& bitmap, int width, int height, int resolution, int page, const RECT& area,
                    CEpsWriter* eps, CPdfWriter* pdf, BOOL rasterFills, BOOL withoutPicture = FALSE)
{
    // The PDF job has already taken the margins off the paper before sizing the bitmap, so its
    // whole area is printable; taking room off again would count them twice.
    const RECT printable = pdf ? RECT{0, 0, width, height} : WholePagePrintableRect(width, height, resolution);
    // The page leaves its origin and clipping on the context; the next
    // page's blanking and drawing start from the context as it was.
    const int saved = ::SaveDC(bitmap.DC()->GetSafeHdc());
    {
        // The scope opens before the page info is calculated, so that the layout sees the bitmap
        // and not a printer. The device is declared after it and is therefore destroyed while the
        // override still holds.
        CBitmapMetricsScope metrics(bitmap.DC(), printable, resolution);
        CPrintPageInfo info;
        // The area is counted in design cells, not pixels; only its width and height matter here.
        CalcPrintPageInfo(bitmap.DC(), &info, area.right - area.left, area.bottom - area.top);
        COutputDevice device(bitmap.DC(), eps, pdf);
        device.SetRasterFills(rasterFills);
        device.SetWithoutPicture(withoutPicture);
        RenderPrintPage(&device, &info, page, 0, metrics.Scale());
    }
    ::RestoreDC(bitmap.DC()->GetSafeHdc(), saved);
}

RECT PrintAreaRect()
{
    // RECT holds LONG fields and GetPrintArea fills ints; the casts rely on both being 32 bits
    // wide, as they are on Windows.
    RECT area{};
    GetPrintArea((int*)&area.left, (int*)&area.top, (int*)&area.right, (int*)&area.bottom);
    return area;
}

// The page bitmap of a job, width by height inches at the resolution; null
// (after saying so) when it cannot be made.
std::unique_ptr<CPageBitmap> MakePageBitmap(double widthInches, double heightInches, int resolution, int* width,
                                            int* height)
{
    // The caller's width and height are set even when the bitmap then cannot be made. The error is
    // shown here, so callers just return FALSE.
    GetPrintBitmapSize(widthInches, heightInches, resolution, width, height);
    auto bitmap = std::make_unique<CPageBitmap>(*width, *height);
    if (!bitmap->IsReady()) {
        ShowError("Insufficient memory remaining");
        return nullptr;
    }
    return bitmap;
}

void ShowFileError(const char* format, const CString& path)
{
    // The format must hold exactly one %s, which takes the path.
    CString message;
    message.Format(format, path.GetString());
    ShowError(message.GetString());
}

void RefreshPageCount()
{
    // PrintActiveDesignAsJob makes the same call before it reads option 9 as the number of pages.
    // Without an active document nothing is set up.
    if (GetActiveDocument())
        SetupPrintSettings(FALSE, FALSE, 0, 0);
}

} // namespace

// A page of 4 by 3 inches at 150 dots per inch gives 601, rounded up to a width of 608, and a
// height of 451. The added 1 means that even a size of 0 gives 8 by 1 pixels, which CPageBitmap
// accepts.
void GetPrintBitmapSize(double widthInches, double heightInches, int resolution, int* width, int* height)
{
    *width = ((int)(resolution * widthInches + 1) + 7) / 8 * 8;
    *height = (int)(resolution * heightInches + 1);
}

BOOL WritePageBitmapFile(const CString& path, double widthInches, double heightInches, int resolution, int bits,
                         int format, BOOL trimWhite, CStatusWnd* status, const CPageBitmapDrawer& draw)
{
    // A resolution of 0 or less would give an unusable scale and bitmap size, so 1 is the least.
    resolution = std::max(1, resolution);
    int width = 0, height = 0;
    auto bitmap = MakePageBitmap(widthInches, heightInches, resolution, &width, &height);
    if (!bitmap)
        return FALSE;
    bitmap->FillWhite();
    if (status)
        status->SetLine1("Printing to Memory");
    {
        // Here the whole bitmap is printable; a drawer that wants margins narrows the rectangle
        // itself, as WriteDesignBitmapFile does. The braces end the override before the file is
        // saved.
        CBitmapMetricsScope metrics(bitmap->DC(), RECT{0, 0, width, height}, resolution);
        draw(bitmap->DC(), width, height, metrics.Scale());
    }
    if (status)
        status->SetLine1("Saving to File");
    if (!SaveBitmapFile(bitmap->Handle(), path.GetString(), format, bits, resolution, trimWhite)) {
        ShowFileError("Could not write the file %s", path);
        return FALSE;
    }
    return TRUE;
}

BOOL WriteDesignBitmapFile(const CString& path, double widthInches, double heightInches, int resolution, int bits,
                           int format, BOOL trimWhite, int page, CStatusWnd* status)
{
    // The area is read once, before any override is pushed, and the drawer below uses it by
    // reference while this call is still running.
    const RECT area = PrintAreaRect();
    return WritePageBitmapFile(path, widthInches, heightInches, resolution, bits, format, trimWhite, status,
                               [&](CDC* dc, int width, int height, double scale) {
                                   const RECT printable = WholePagePrintableRect(width, height, resolution);
                                   CPrintMetricsOverride saved;
                                   // This second push nests inside the one of WritePageBitmapFile.
                                   // It narrows the rectangle to leave room for the margins, while
                                   // the resolutions and the scale set by the outer scope stay in
                                   // force.
                                   PushPrintMetricsOverride(&saved, dc->GetSafeHdc(), printable.left, printable.top,
                                                            printable.right, printable.bottom);
                                   CPrintPageInfo info;
                                   CalcPrintPageInfo(dc, &info, area.right - area.left, area.bottom - area.top);
                                   {
                                       // The inner block destroys the device before the pop below,
                                       // so it does not outlive the metrics it was drawing with.
                                       COutputDevice device(dc, nullptr, nullptr);
                                       device.SetRasterFills(FALSE);
                                       RenderPrintPage(&device, &info, page, 0, scale);
                                   }
                                   // This brings back the outer rectangle and must run before the
                                   // outer scope ends, or that scope's restore would be
                                   // overwritten by this one.
                                   PopPrintMetricsOverride(&saved);
                               });
}

BOOL WriteDesignEpsFile(const CString& path, double widthInches, double heightInches, int resolution, int page,
                        const CEpsFileOptions& options, CStatusWnd* status)
{
    resolution = std::max(1, resolution);
    int width = 0, height = 0;
    auto bitmap = MakePageBitmap(widthInches, heightInches, resolution, &width, &height);
    if (!bitmap)
        return FALSE;
    // The file is opened only after the bitmap exists, so running out of memory does not leave a
    // file behind. The renderer then writes to it through the device, so it must be open before
    // the page is drawn.
    CEpsWriter eps;
    if (!eps.Open(path.GetString(), resolution, widthInches, heightInches, options.level2, options.textAsGraphics,
                  options.epsf3)) {
        ShowFileError("Could not create the file %s", path);
        return FALSE;
    }
    bitmap->FillWhite();
    if (status)
        status->SetLine1("Printing to Memory");
    // Without the stored picture the cells and their symbols are drawn as
    // shapes, or the file would show none of them.
    RenderPageInto(*bitmap, width, height, resolution, page, PrintAreaRect(), &eps, nullptr, FALSE,
                   !options.storeBitmap);
    // The image is read from the bitmap, so it can be stored only after the page has been rendered
    // into it. Its resolution is separate from the page's and is kept at 1 or more.
    if (options.storeBitmap) {
        if (status)
            status->SetLine1("Storing Postscript Bitmap");
        eps.WriteImage(status, bitmap->DC(), width, height, options.bits, resolution,
                       std::max(1, options.bitmapResolution));
    }
    // Rendering returns no result, so success is decided by closing the file.
    if (!eps.Close()) {
        ShowFileError("Could not write the file %s", path);
        return FALSE;
    }
    return TRUE;
}

BOOL WriteDesignPdfFile(const CString& path, double paperWidthInches, double paperHeightInches, CStatusWnd* status)
{
    const RECT area = PrintAreaRect();
    // One pixel of the page bitmap is a tenth of a millimetre.
    constexpr int kResolution = 254;
    // A PDF page has no strip it cannot print on.
    const double pageWidth =
        std::max(0.5, paperWidthInches - GetChartPageMarginInches(0, 0.0) - GetChartPageMarginInches(1, 0.0));
    // Sides 0 and 1 come off the width, 2 and 3 off the height, and half an inch is kept however
    // large the margins are. Letter paper of 8.5 by 11 inches with margins of 0.5 leaves 7.5 by 10
    // inches, a bitmap of 1912 by 2541 pixels.
    const double pageHeight =
        std::max(0.5, paperHeightInches - GetChartPageMarginInches(2, 0.0) - GetChartPageMarginInches(3, 0.0));
    int width = 0, height = 0;
    auto bitmap = MakePageBitmap(pageWidth, pageHeight, kResolution, &width, &height);
    if (!bitmap)
        return FALSE;
    // The writer gets the full paper size in the same tenths of a millimetre, rounded: 8.5 by 11
    // inches becomes 2159 by 2794.
    CPdfWriter pdf(path.GetString(), (int)(paperWidthInches * kResolution + 0.5),
                   (int)(paperHeightInches * kResolution + 0.5));
    if (!pdf.HasDocument())
        return FALSE;
    // Each page is rendered once: fills and what the renderer draws on the
    // context land in the bitmap, lines, text and shapes in the PDF page,
    // which puts the bitmap beneath them when the page ends.
    int pages = 1;
    // The first page is always rendered, because the page count is known for certain only
    // afterwards. If option 9 says 3 after page 1, the loop goes on to pages 2 and 3.
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            pdf.NewPage();
        // One bitmap serves all pages, so without this the fills of the page before would show
        // through.
        bitmap->FillWhite();
        if (status)
            status->SetLine1("Printing to Memory");
        RenderPageInto(*bitmap, width, height, kResolution, page, area, nullptr, &pdf, TRUE);
        // Read after rendering, since RenderGarmentPage counts its pages for this page size and
        // stores the number while it draws.
        pages = GetPrintOption(9);
        if (status)
            status->SetLine1("Storing PDF Bitmap");
        // This must follow the rendering and come before the next NewPage, so that the bitmap goes
        // with the page it was drawn for.
        pdf.StretchDraw(bitmap->Handle(), width, height);
    }
    if (!pdf.Close()) {
        ShowError("Could not create PDF file");
        return FALSE;
    }
    return TRUE;
}

BOOL PrintDesignToBitmapFile()
{
    CPrintToFileDlg dialog(StatusParent());
    // The document is checked after the dialog has closed, just before it is needed. A missing
    // document ends the job like a cancel, without a message.
    if (dialog.DoModal() != IDOK || !GetActiveDocument())
        return TRUE;
    CStatusWnd status("Printing to File", "Creating Bitmap", StatusParent());
    // The result is not passed on: the writer shows its own errors, and TRUE here means only that
    // the command was handled.
    WriteDesignBitmapFile(dialog.GetOutputPath(), dialog.GetWidthInches(), dialog.GetHeightInches(),
                          dialog.GetResolution(), dialog.GetBits(), dialog.GetFileTypeCode(), dialog.GetTrimWhite(),
                          dialog.GetPage(), &status);
    return TRUE;
}

BOOL PrintDesignToEpsFile()
{
    // The set-up runs before the dialog is created, so the dialog opens with the print settings up
    // to date.
    RefreshPageCount();
    CPrintToFilePostscriptDlg dialog(StatusParent());
    if (dialog.DoModal() != IDOK || !GetActiveDocument())
        return TRUE;
    CStatusWnd status("Printing to File", "Creating Bitmap", StatusParent());
    // The dialog's answers replace all the defaults of the record. Without storeBitmap the bitmap
    // depth and resolution have no effect.
    CEpsFileOptions options;
    options.level2 = dialog.GetLevel2();
    options.epsf3 = dialog.GetEpsf3();
    options.textAsGraphics = dialog.GetTextAsGraphics();
    options.storeBitmap = dialog.GetStoreBitmap();
    options.bits = dialog.GetBits();
    options.bitmapResolution = dialog.GetBitmapResolution();
    WriteDesignEpsFile(dialog.GetOutputPath(), dialog.GetWidthInches(), dialog.GetHeightInches(),
                       dialog.GetResolution(), dialog.GetPage(), options, &status);
    return TRUE;
}

BOOL PrintDesignToPdfFile()
{
    RefreshPageCount();
    CPrintToFilePdfDlg dialog(StatusParent());
    if (dialog.DoModal() != IDOK || !GetActiveDocument())
        return TRUE;
    CStatusWnd status("Printing to File", "Creating Bitmap", StatusParent());
    // Neither page nor resolution is passed, since a PDF job writes every page at a fixed
    // resolution.
    WriteDesignPdfFile(dialog.GetOutputPath(), dialog.GetWidthInches(), dialog.GetHeightInches(), &status);
    return TRUE;
}
