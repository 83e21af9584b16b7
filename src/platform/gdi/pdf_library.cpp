#include "platform/gdi/pdf_library.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/paths.h"
#include "platform/base/replacing_file.h"
#include "platform/base/text_encoding.h"
#include "platform/framework/application_runtime.h"
#include "platform/gdi/internal/gdi_data.h"

namespace {

// Device units of every document: 254 dots an inch make one a tenth of a
// millimetre.
constexpr int kUnitsPerInch = 254;

QColor ColourOf(int colour)
{
    const COLORREF c = (COLORREF)colour;
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// One drawing of a page, kept until the page ends so that the page's
// pictures can go beneath it.
struct PdfOp {
    enum Kind { Line, Rect, Ellipse, Polygon, Text } kind;
    QColor colour;
    double width = 0;
    QPolygonF points;
    QRectF rect;
    QString text;
    QFont font;
};

struct PdfPicture {
    QRectF target;
    QImage image;
};

struct PdfDoc {
    std::string path; // as the program named it
    // The document is written into a new file that takes the place of the
    // one named only when whole, so that a write failing part-way (a full
    // disk) leaves that one as it was.
    CReplacingFile file;
    QFile device;
    int pageWidth = 2100, pageHeight = 2970;
    int penColour = 0, penWidth = 0, fillColour = 0, textColour = 0, textPoints = 10;
    int textEmHeight = 0, textWeight = 0, textItalic = 0;
    std::string textFace;
    QPointF current;
    QPolygonF pending;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    bool begun = false, failed = false;
    std::vector<PdfOp> ops;
    std::vector<PdfPicture> pictures;

    QPageSize Paper() const
    {
        return QPageSize(QSizeF(pageWidth / 10.0, pageHeight / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    }

    void FlushPage()
    {
        if (!painter.isActive())
            return;
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::LosslessImageRendering, true);
        for (const PdfPicture& picture : pictures)
            painter.drawImage(picture.target, picture.image);
        for (const PdfOp& op : ops) {
            switch (op.kind) {
            case PdfOp::Line: {
                QPen pen(op.colour, op.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawLine(op.points.value(0), op.points.value(1));
                break;
            }
            case PdfOp::Rect:
                painter.fillRect(op.rect, op.colour);
                break;
            case PdfOp::Ellipse:
                painter.setPen(Qt::NoPen);
                painter.setBrush(op.colour);
                painter.drawEllipse(op.rect);
                break;
            case PdfOp::Polygon:
                painter.setPen(Qt::NoPen);
                painter.setBrush(op.colour);
                painter.drawPolygon(op.points, Qt::OddEvenFill);
                break;
            case PdfOp::Text: {
                painter.setFont(op.font);
                painter.setPen(op.colour);
                const QFontMetricsF metrics(op.font, painter.device());
                painter.drawText(QPointF(op.rect.left(), op.rect.top() + metrics.ascent()), op.text);
                break;
            }
            }
        }
        ops.clear();
        pictures.clear();
    }
};

std::map<int, std::unique_ptr<PdfDoc>>& Docs()
{
    static std::map<int, std::unique_ptr<PdfDoc>> docs;
    return docs;
}

PdfDoc* Find(int doc)
{
    auto it = Docs().find(doc);
    return it == Docs().end() ? nullptr : it->second.get();
}

// A drawing document: begun and not failed.
PdfDoc* Drawing(int doc)
{
    PdfDoc* d = Find(doc);
    return d && d->begun && !d->failed ? d : nullptr;
}

} // namespace

int PdfCreatePdf()
{
    static int next = 0;
    Docs()[++next] = std::make_unique<PdfDoc>();
    return next;
}

void PdfFreePdf(int doc)
{
    if (PdfDoc* d = Find(doc)) {
        if (d->painter.isActive())
            d->painter.end();
        Docs().erase(doc);
    }
}

void PdfSetStrProp(int doc, int property, const char* value)
{
    PdfDoc* d = Find(doc);
    if (!d || !value)
        return;
    if (property == PDF_PROP_OUTPUT_PATH)
        d->path = value;
    else if (property == PDF_PROP_TEXT_FACE)
        d->textFace.assign(value, strnlen(value, LF_FACESIZE - 1));
}

void PdfSetNumProp(int doc, int property, int value)
{
    PdfDoc* d = Find(doc);
    if (!d)
        return;
    switch (property) {
    case PDF_PROP_FILL_COLOUR: d->fillColour = value; break;
    case PDF_PROP_TEXT_COLOUR: d->textColour = value; break;
    case PDF_PROP_TEXT_SIZE: d->textPoints = value; break;
    case PDF_PROP_TEXT_EM_HEIGHT: d->textEmHeight = std::clamp(value, 0, 20000); break;
    case PDF_PROP_TEXT_WEIGHT: d->textWeight = std::clamp(value, 0, 900); break;
    case PDF_PROP_TEXT_ITALIC: d->textItalic = value; break;
    case PDF_PROP_PEN_COLOUR: d->penColour = value; break;
    case PDF_PROP_PEN_WIDTH: d->penWidth = value; break;
    case PDF_PROP_PAGE_WIDTH:
        if (value > 0 && value <= 100000)
            d->pageWidth = value;
        break;
    case PDF_PROP_PAGE_HEIGHT:
        if (value > 0 && value <= 100000)
            d->pageHeight = value;
        break;
    default: break;
    }
}

BOOL PdfBeginDoc(int doc)
{
    PdfDoc* d = Find(doc);
    if (!d || d->begun)
        return FALSE;
    EnsurePlatformStarted();
    d->begun = true;
    if (d->path.empty() || !d->file.Open(d->path.c_str()) ||
        !d->device.open(d->file.Descriptor(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        d->file.Discard();
        d->failed = true;
        return FALSE;
    }
    d->writer = std::make_unique<QPdfWriter>(&d->device);
    d->writer->setCreator(QStringLiteral("Tavelle"));
    d->writer->setResolution(kUnitsPerInch);
    d->writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    d->writer->setPageSize(d->Paper());
    if (!d->painter.begin(d->writer.get())) {
        d->failed = true;
        return FALSE;
    }
    return TRUE;
}

void PdfNewPage(int doc)
{
    if (PdfDoc* d = Drawing(doc)) {
        d->FlushPage();
        d->writer->setPageSize(d->Paper());
        d->writer->newPage();
    }
}

BOOL PdfEndDoc(int doc)
{
    PdfDoc* d = Drawing(doc);
    if (!d || !d->painter.isActive())
        return FALSE;
    d->FlushPage();
    bool whole = d->painter.end();
    d->writer.reset();
    d->begun = false;
    // The writer does not tell of a write that fell short; the file does.
    whole = d->device.flush() && whole;
    whole = d->device.error() == QFileDevice::NoError && whole;
    d->device.close();
    if (!whole)
        d->file.MarkFailed();
    return d->file.Commit();
}

void PdfMoveTo(int doc, int x, int y)
{
    if (PdfDoc* d = Drawing(doc))
        d->current = QPointF(x, y);
}

void PdfLineTo(int doc, int x, int y)
{
    PdfDoc* d = Drawing(doc);
    if (!d)
        return;
    PdfOp op{PdfOp::Line, ColourOf(d->penColour)};
    op.width = std::max(1, d->penWidth);
    op.points << d->current << QPointF(x, y);
    d->ops.push_back(std::move(op));
    d->current = QPointF(x, y);
}

namespace {

// A shape of the kind filling the rectangle, in the fill colour.
void AddFilledShape(int doc, PdfOp::Kind kind, int left, int top, int right, int bottom)
{
    PdfDoc* d = Drawing(doc);
    if (!d)
        return;
    PdfOp op{kind, ColourOf(d->fillColour)};
    op.rect = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    d->ops.push_back(std::move(op));
}

} // namespace

void PdfEllipse(int doc, int left, int top, int right, int bottom)
{
    AddFilledShape(doc, PdfOp::Ellipse, left, top, right, bottom);
}

void PdfFillRect(int doc, int left, int top, int right, int bottom)
{
    AddFilledShape(doc, PdfOp::Rect, left, top, right, bottom);
}

void PdfAddPoint(int doc, int x, int y)
{
    if (PdfDoc* d = Drawing(doc))
        d->pending << QPointF(x, y);
}

void PdfPolygon(int doc)
{
    PdfDoc* d = Drawing(doc);
    if (!d)
        return;
    if (d->pending.size() > 2) {
        PdfOp op{PdfOp::Polygon, ColourOf(d->fillColour)};
        op.points = d->pending;
        d->ops.push_back(std::move(op));
    }
    d->pending.clear();
}

void PdfTextOut(int doc, int x, int y, const char* text)
{
    PdfDoc* d = Drawing(doc);
    if (!d || !text || !*text)
        return;
    PdfOp op{PdfOp::Text, ColourOf(d->textColour)};
    op.rect = QRectF(x, y, 0, 0);
    op.text = QString::fromStdString(Utf8FromAnsi(text));
    // The font realised as a device context realises it, so that text
    // takes the width the program measured it at.
    LOGFONT log{};
    const double em = d->textEmHeight > 0 ? d->textEmHeight : d->textPoints * (double)kUnitsPerInch / 72.0;
    log.lfHeight = -std::max(1L, std::lround(em));
    log.lfWeight = d->textWeight;
    log.lfItalic = d->textItalic ? 1 : 0;
    std::memcpy(log.lfFaceName, d->textFace.data(), d->textFace.size());
    op.font = gdi::QtFontOf(log, (double)log.lfHeight);
    d->ops.push_back(std::move(op));
}

void PdfStretchDraw(int doc, int left, int top, int right, int bottom, HBITMAP bitmap)
{
    PdfDoc* d = Drawing(doc);
    gdi::Bitmap* source = gdi::As<gdi::Bitmap>(bitmap, gdi::Kind::Bitmap);
    if (!d || !source || source->image.isNull() || right <= left || bottom <= top)
        return;
    // The page keeps its own copy: the caller may draw the next page into
    // the same bitmap before this one ends (the image is shared until then
    // and copied only if it is). Opaque pixels are written losslessly: the
    // PDF writer takes 32-bit opaque pixels as they are, where any other
    // format it first converts to them, so a page-sized picture is not
    // converted twice.
    QImage image = source->image.format() == QImage::Format_RGB32 ? source->image
                                                                   : source->image.convertToFormat(QImage::Format_RGB32);
    d->pictures.push_back({QRectF(QPointF(left, top), QPointF(right, bottom)), std::move(image)});
}
