#include "platform/gdi/printer_dc.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

#include "platform/framework/application_runtime.h"
#include "platform/gdi/internal/dc_data.h"
#include "platform/gdi/internal/paged_device_dc.h"
#include "platform/base/paths.h"
#include "platform/base/replacing_file.h"
#include "platform/base/text_encoding.h"

namespace {

// One print job: the device, its painter and where the document stands.
// Shared by the context's page hooks.
struct PrintJob {
    QPagedPaintDevice* device = nullptr;
    // A file the job writes goes into a new file that takes the place of
    // the one named only when the document ends whole: a write failing
    // part-way (a full disk) or an aborted job leaves that one as it was.
    CReplacingFile file;
    QFile fileDevice;
    std::unique_ptr<QPdfWriter> ownedWriter;
    QPainter painter;
    bool inDoc = false, inPage = false, pageStarted = false;
};

// Ends the painting and puts the written file in its place; false when the
// painting or any write of it failed (the file named is then as it was).
bool FinishJobFile(PrintJob& job)
{
    bool whole = !job.painter.isActive() || job.painter.end();
    if (!job.file.IsOpen())
        return whole;
    job.ownedWriter.reset();
    // The writer does not tell of a write that fell short; the file does.
    whole = job.fileDevice.flush() && whole;
    whole = job.fileDevice.error() == QFileDevice::NoError && whole;
    job.fileDevice.close();
    if (!whole)
        job.file.MarkFailed();
    return job.file.Commit();
}

HDC CreateJobDC(std::shared_ptr<PrintJob> job)
{
    QPagedPaintDevice* device = job->device;
    auto dc = std::make_unique<gdi::Dc>();
    dc->kind = gdi::DcKind::Printer;
    dc->technology = DT_RASPRINTER;
    dc->device = device;
    dc->dpiX = device->logicalDpiX();
    dc->dpiY = device->logicalDpiY();
    QPageLayout layout = device->pageLayout();
    QRect full = layout.fullRectPixels(dc->dpiX), paint = layout.paintRectPixels(dc->dpiX);
    dc->physicalWidth = full.width();
    dc->physicalHeight = full.height();
    dc->offsetX = paint.left() - full.left();
    dc->offsetY = paint.top() - full.top();
    dc->horzRes = paint.width();
    dc->vertRes = paint.height();
    gdi::Dc* raw = dc.get();
    raw->startDoc = [job](const DOCINFO* info) {
        if (job->inDoc) return SP_ERROR;
        if (info && info->lpszDocName && job->ownedWriter)
            job->ownedWriter->setTitle(QString::fromStdString(Utf8FromAnsi(info->lpszDocName)));
        job->inDoc = true;
        return 1;
    };
    raw->startPage = [job, raw]() {
        if (!job->inDoc || job->inPage) return SP_ERROR;
        if (!job->pageStarted) {
            if (!job->painter.begin(job->device)) return SP_ERROR;
            job->pageStarted = true;
        } else if (!job->device->newPage()) {
            return SP_ERROR;
        }
        job->inPage = true;
        raw->painter = &job->painter;
        return 1;
    };
    raw->endPage = [job, raw]() {
        if (!job->inPage) return SP_ERROR;
        job->inPage = false;
        raw->painter = nullptr;
        return 1;
    };
    raw->endDoc = [job, raw]() {
        if (!job->inDoc) return SP_ERROR;
        job->inDoc = job->inPage = false;
        raw->painter = nullptr;
        if (!job->pageStarted) {
            if (job->painter.isActive()) job->painter.end();
            return SP_ERROR;
        }
        return FinishJobFile(*job) ? 1 : SP_ERROR;
    };
    raw->abortDoc = [job, raw]() {
        if (job->painter.isActive()) job->painter.end();
        job->inDoc = job->inPage = job->pageStarted = false;
        raw->painter = nullptr;
        job->file.Discard();
        return 1;
    };
    raw->onDelete = [job]() {
        // A document never ended is finished as far as it got.
        if (job->painter.isActive()) FinishJobFile(*job);
    };
    gdi::InitState(*dc);
    return gdi::RegisterDc(std::move(dc));
}

}  // namespace

HDC CreatePagedDeviceDC(QPagedPaintDevice* device)
{
    EnsurePlatformStarted();
    if (!device) return nullptr;
    auto job = std::make_shared<PrintJob>();
    job->device = device;
    return CreateJobDC(job);
}

HDC CreatePdfPrinterDC(LPCSTR pdfPath, const PrinterSetup& setup)
{
    EnsurePlatformStarted();
    if (!pdfPath || !*pdfPath || setup.dpi <= 0 || setup.dpi > 4800 || setup.paperWidthMm10 <= 0 ||
        setup.paperHeightMm10 <= 0)
        return nullptr;
    auto job = std::make_shared<PrintJob>();
    if (!job->file.Open(pdfPath) ||
        !job->fileDevice.open(job->file.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return nullptr;
    job->ownedWriter = std::make_unique<QPdfWriter>(&job->fileDevice);
    QPdfWriter& w = *job->ownedWriter;
    w.setPageSize(QPageSize(QSizeF(setup.paperWidthMm10 / 10.0, setup.paperHeightMm10 / 10.0), QPageSize::Millimeter));
    w.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(setup.dpi);
    w.setCreator(QStringLiteral("Tavelle"));
    job->device = &w;
    return CreateJobDC(job);
}

namespace {

gdi::Dc* PrinterOf(HDC h)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    return dc && dc->kind == gdi::DcKind::Printer ? dc : nullptr;
}

// A step of the printer context's job (starting or ending the document or
// a page); SP_ERROR without a printer context or a job that takes it.
template <class Step, class... Args>
int RunJobStep(HDC h, Step gdi::Dc::*step, Args... args)
{
    gdi::Dc* dc = PrinterOf(h);
    return dc && dc->*step ? (dc->*step)(args...) : SP_ERROR;
}

}  // namespace

int StartDoc(HDC h, const DOCINFO* info)
{
    return RunJobStep(h, &gdi::Dc::startDoc, info);
}

int EndDoc(HDC h)
{
    return RunJobStep(h, &gdi::Dc::endDoc);
}

int AbortDoc(HDC h)
{
    return RunJobStep(h, &gdi::Dc::abortDoc);
}

int StartPage(HDC h)
{
    return RunJobStep(h, &gdi::Dc::startPage);
}

int EndPage(HDC h)
{
    return RunJobStep(h, &gdi::Dc::endPage);
}
