// What HDC points at: a device context's target and its drawing state.
// Platform-internal; includes Qt.
#pragma once

#include <QImage>
#include <QRegion>

#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/internal/gdi_data.h"

class CDC;
class QPainter;
class QPaintDevice;

namespace gdi {

enum class DcKind {
    Memory,   // draws on the bitmap selected into it
    Image,    // draws on a QImage owned by someone else (window contexts)
    Printer,  // draws through a QPainter on a printer or PDF writer
    Info,     // answers questions only (screen information context)
};

// Deletes context wrappers made by FromHandle (defined where CDC is complete).
struct CdcDeleter {
    void operator()(CDC* wrapper) const;
};

struct DcState {
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    HFONT font = nullptr;
    HBITMAP bitmap = nullptr;
    HPALETTE palette = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF dcPenColor = RGB(0, 0, 0);
    COLORREF dcBrushColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    UINT textAlign = TA_TOP | TA_LEFT;
    int charExtra = 0;
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    POINT brushOrg{0, 0};
    POINT position{0, 0};  // logical
    bool hasClip = false;
    QRegion clip;          // device units
    unsigned clipId = 0;   // new for every change of the clip (ClipChanged)
};

// Marks a change of the clip, so that cached visible rectangles renew.
void ClipChanged(DcState& state);

struct Dc {
    DcKind kind = DcKind::Memory;
    QImage* image = nullptr;  // raster target (memory and image contexts)
    QPaintDevice* device = nullptr;  // printer target
    QPainter* painter = nullptr;     // printer's painter while a page is open
    int dpiX = 96, dpiY = 96;
    int bitsPixel = 32;
    int technology = DT_RASDISPLAY;
    // Printer page geometry in device pixels.
    int physicalWidth = 0, physicalHeight = 0, offsetX = 0, offsetY = 0, horzRes = 0, vertRes = 0;
    DcState state;
    std::vector<DcState> saved;
    // The part of the target the context may touch at all, in device units
    // (a paint context's update region); the clip region only narrows it.
    bool hasSystemRegion = false;
    QRegion systemRegion;
    CDC* wrapper = nullptr;
    std::unique_ptr<CDC, CdcDeleter> tempWrapper;
    // Set by the owner of special contexts (printers): runs at DeleteDC.
    std::function<void()> onDelete;
    // Printer jobs: page hooks.
    std::function<int()> startPage, endPage, endDoc, abortDoc;
    std::function<int(const DOCINFO*)> startDoc;
    ~Dc();

    // Pixel drawing needs a 32-bit image; others are left alone.
    bool raster() const
    {
        return image != nullptr && !image->isNull() &&
               (image->format() == QImage::Format_RGB32 || image->format() == QImage::Format_ARGB32 ||
                image->format() == QImage::Format_ARGB32_Premultiplied);
    }
    bool monochrome() const { return mono; }
    bool mono = false;  // a 1-bit bitmap is selected (memory contexts)
    QSize size() const;
    // The target's bounds intersected with the clip, in device units.
    QRegion visible() const;
    QRect deviceBounds() const { return QRect(QPoint(0, 0), size()); }
    // visible() as rectangles, kept until the clip or the target changes.
    const std::vector<QRect>& visibleRects() const;
    bool visibleAt(QPoint p) const
    {
        for (const QRect& r : visibleRects())
            if (r.contains(p)) return true;
        return false;
    }
    bool clipped() const { return state.hasClip || hasSystemRegion; }

private:
    mutable std::vector<QRect> m_rects;
    mutable unsigned m_rectsClipId = ~0u;
    mutable const QImage* m_rectsImage = nullptr;
    mutable QSize m_rectsSize;
};

Dc* LookupDc(HDC dc);
// A point or size attribute of the context into out; FALSE without a
// context or a target.
template <class T>
BOOL ReadDcState(HDC h, T DcState::*member, T* out)
{
    Dc* dc = LookupDc(h);
    if (!dc || !out) return FALSE;
    *out = dc->state.*member;
    return TRUE;
}
// A point attribute (an origin, the current position) moved to (x, y), or
// by (x, y) with offset, handing back the old one when previous is given;
// FALSE without a context.
inline BOOL MoveDcPoint(HDC h, POINT DcState::*member, int x, int y, bool offset, POINT* previous)
{
    Dc* dc = LookupDc(h);
    if (!dc) return FALSE;
    POINT& point = dc->state.*member;
    if (previous) *previous = point;
    if (offset) {
        point.x += x;
        point.y += y;
    } else {
        point = {x, y};
    }
    return TRUE;
}
HDC RegisterDc(std::unique_ptr<Dc> dc);
HDC HandleOfDc(const Dc* dc);
void UnregisterDc(HDC dc);
// The default objects and attributes of a new context.
void InitState(Dc& dc);

// Colours resolved for the context: palette-relative and palette-index
// colours through the selected palette, black or white on 1-bit targets.
QRgb Resolve(const Dc& dc, COLORREF color);
// Without the monochrome reduction: the colour as meant.
QRgb ResolveTrue(const Dc& dc, COLORREF color);

// Coordinates.
struct Transform {
    double sx = 1, sy = 1, dx = 0, dy = 0;
    bool identity() const { return sx == 1 && sy == 1 && dx == 0 && dy == 0; }
};
Transform TransformOf(const DcState& s);
QPoint ToDevice(const Dc& dc, int x, int y);
QPointF ToDeviceF(const Dc& dc, double x, double y);
// A logical rectangle in device units, normalised.
QRect ToDeviceRect(const Dc& dc, const RECT& r);
int ToDeviceWidth(const Dc& dc, int width);
int ToDeviceHeight(const Dc& dc, int height);
double ToLogicalHeight(const Dc& dc, double deviceHeight);
double ToLogicalWidth(const Dc& dc, double deviceWidth);

}  // namespace gdi
