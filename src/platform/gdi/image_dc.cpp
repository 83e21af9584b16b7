#include "platform/gdi/internal/image_dc.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/dc_data.h"

using namespace gdi;

HDC CreateImageDC(QImage* target)
{
    if (!target) return nullptr;
    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Image;
    dc->image = target;
    InitState(*dc);
    return RegisterDc(std::move(dc));
}

BOOL DeleteImageDC(HDC dc)
{
    return DeleteDC(dc);
}

QImage* ImageOfDC(HDC h)
{
    Dc* dc = LookupDc(h);
    return dc ? dc->image : nullptr;
}

void SetImageDCSystemRegion(HDC h, const QRegion* region)
{
    Dc* dc = LookupDc(h);
    if (!dc) return;
    dc->hasSystemRegion = region != nullptr;
    dc->systemRegion = region ? *region : QRegion();
    ClipChanged(dc->state);
}
