/*
 * Makes a printer context whose pages go into a PDF file, and carries the print calls to it.
 * CreatePdfPrinterDC stores the work of each call as a hook in the context, and the functions at
 * the end look the context up and run its hook. The hooks share one PdfJob, whose flags enforce
 * the order StartDoc, StartPage, EndPage, EndDoc; a call out of turn gets SP_ERROR. The context
 * has a painter only between StartPage and EndPage.
 */
#include "platform/printer_dc.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

#include "platform/internal/dc_data.h"
#include "platform/paths.h"
#include "platform/text_encoding.h"

using namespace gdi;

namespace {

struct PdfJob {
    QString path;
    std::unique_ptr<QPdfWriter> writer;
    // Declared after writer so that it is destroyed first: a QPainter must not outlive the device
    // it paints on.
    QPainter painter;
    bool inDoc = false, inPage = false, pageStarted = false;
};

}  // namespace

HDC CreatePdfPrinterDC(LPCSTR pdfPath, const PrinterSetup& setup)
{
    if (!pdfPath || !*pdfPath || setup.dpi <= 0 || setup.paperWidthMm10 <= 0 || setup.paperHeightMm10 <= 0)
        return nullptr;
    auto job = std::make_shared<PdfJob>();  // shared by the context's page hooks
    std::string native = ResolveWindowsPath(pdfPath);
    if (native.empty()) return nullptr;
    job->path = QString::fromStdString(native);
    job->writer = std::make_unique<QPdfWriter>(job->path);
    QPdfWriter& w = *job->writer;
    QSizeF paper(setup.paperWidthMm10 / 10.0, setup.paperHeightMm10 / 10.0);
    w.setPageSize(QPageSize(paper, QPageSize::Millimeter));
    w.setPageOrientation(setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setResolution(setup.dpi);
    w.setCreator(QStringLiteral("tavel"));

    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Printer;
    dc->technology = DT_RASPRINTER;
    dc->device = job->writer.get();
    dc->dpiX = dc->dpiY = setup.dpi;
    QSizeF page = setup.landscape ? paper.transposed() : paper;
    // Millimetres to device pixels: A4 is 210 mm wide, and 210 / 25.4 * 300 dpi gives 2480.
    // Landscape swaps the sides first, so the width becomes 3508.
    dc->physicalWidth = (int)std::lround(page.width() / 25.4 * setup.dpi);
    dc->physicalHeight = (int)std::lround(page.height() / 25.4 * setup.dpi);
    Dc* raw = dc.get();
    raw->startDoc = [job](const DOCINFO* info) {
        if (job->inDoc) return SP_ERROR;
        if (info && info->lpszDocName) job->writer->setTitle(QString::fromStdString(Utf8FromAnsi(info->lpszDocName)));
        job->inDoc = true;
        return 1;
    };
    raw->startPage = [job, raw]() {
        if (!job->inDoc || job->inPage) return SP_ERROR;
        // Beginning the painter already opens the first page; calling newPage for it as well would
        // leave a blank page in front.
        if (!job->pageStarted) {
            if (!job->painter.begin(job->writer.get())) return SP_ERROR;
            job->pageStarted = true;
        } else if (!job->writer->newPage()) {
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
        if (job->painter.isActive()) job->painter.end();
        job->inDoc = job->inPage = false;
        raw->painter = nullptr;
        return job->pageStarted ? 1 : SP_ERROR;
    };
    raw->abortDoc = [job, raw]() {
        if (job->painter.isActive()) job->painter.end();
        // Kept before the flags are cleared: the file is opened when the painter begins, so only a
        // job that started a page has one to remove. The painter ends first to let go of the file.
        bool started = job->pageStarted;
        job->inDoc = job->inPage = job->pageStarted = false;
        raw->painter = nullptr;
        if (started) QFile::remove(job->path);
        return 1;
    };
    raw->onDelete = [job]() {
        // A document never ended is finished as far as it got.
        if (job->painter.isActive()) job->painter.end();
    };
    InitState(*dc);
    return RegisterDc(std::move(dc));
}

namespace {

Dc* PrinterOf(HDC h)
{
    // An unknown handle and a context of another kind both give null, which the callers turn into
    // SP_ERROR.
    Dc* dc = LookupDc(h);
    return dc && dc->kind == DcKind::Printer ? dc : nullptr;
}

}  // namespace

int StartDoc(HDC h, const DOCINFO* info)
{
    Dc* dc = PrinterOf(h);
    return dc && dc->startDoc ? dc->startDoc(info) : SP_ERROR;
}

int EndDoc(HDC h)
{
    Dc* dc = PrinterOf(h);
    return dc && dc->endDoc ? dc->endDoc() : SP_ERROR;
}

int AbortDoc(HDC h)
{
    Dc* dc = PrinterOf(h);
    return dc && dc->abortDoc ? dc->abortDoc() : SP_ERROR;
}

int StartPage(HDC h)
{
    Dc* dc = PrinterOf(h);
    return dc && dc->startPage ? dc->startPage() : SP_ERROR;
}

int EndPage(HDC h)
{
    Dc* dc = PrinterOf(h);
    return dc && dc->endPage ? dc->endPage() : SP_ERROR;
}
