/*
 * Wraps a caller's QImage, held by plain pointer, in a registered context whose HDC the other
 * functions look up again.
 */
#include "platform/gdi/internal/image_dc.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/dc_data.h"

HDC CreateImageDC(QImage* target)
{
    if (!target) return nullptr;
    auto dc = std::make_unique<gdi::Dc>();
    dc->kind = gdi::DcKind::Image;
    dc->image = target;
    gdi::InitState(*dc);
    return gdi::RegisterDc(std::move(dc));
}

BOOL DeleteImageDC(HDC dc)
{
    return DeleteDC(dc);
}

QImage* ImageOfDC(HDC h)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    return dc ? dc->image : nullptr;
}

void SetImageDCSystemRegion(HDC h, const QRegion* region)
{
    gdi::Dc* dc = gdi::LookupDc(h);
    if (!dc) return;
    dc->hasSystemRegion = region != nullptr;
    dc->systemRegion = region ? *region : QRegion();
    // The cached visible rectangles are tied to the clip's id, so without this they would still
    // show the old region.
    gdi::ClipChanged(dc->state);
}
