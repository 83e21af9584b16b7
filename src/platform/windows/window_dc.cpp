/*
 * Gives out drawing contexts on the backing image of a window and remembers which window each
 * belongs to. BeginPaint and GetDC enter a context in Contexts(); EndPaint and ReleaseDC take it
 * out, destroy it and ask the widget to update. The window's invalid region links the rest:
 * ScrollWindow adds to it, GetUpdateRgn reports it and BeginPaint empties it. The classes at the
 * end pair these calls in their constructors and destructors.
 */
#include "platform/windows/window_dc.h"

#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"

#include "platform/gdi/internal/image_dc.h"
#include "platform/windows/internal/window_paint.h"
#include "platform/windows/internal/window_record.h"

#include <QPainter>
#include <QWidget>

#include <map>

namespace {

// The contexts GetDC and BeginPaint gave out, with their window (null for
// the measuring context of GetDC(nullptr)).
std::map<HDC, HWND>& Contexts()
{
    static std::map<HDC, HWND> contexts;
    return contexts;
}

// Clips a context to the region, rectangle by rectangle.
void ClipTo(HDC dc, const QRegion& region)
{
    bool first = true;
    for (const QRect& rect : region) {
        HRGN part = CreateRectRgn(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
        ExtSelectClipRgn(dc, part, first ? RGN_COPY : RGN_OR);
        DeleteObject(part);
        first = false;
    }
}

} // namespace

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint)
{
    if (!IsWindow(hwnd) || !paint)
        return nullptr;
    *paint = PAINTSTRUCT{};
    QImage& backing = EnsureBacking(hwnd);
    QRegion region = hwnd->invalid & QRect(QPoint(0, 0), backing.size());
    bool erase = hwnd->eraseInvalid;
    // Cleared before any message or drawing, so that an area invalidated during the paint is kept
    // for the next one.
    hwnd->invalid = QRegion();
    hwnd->eraseInvalid = false;
    HDC dc = CreateImageDC(&backing);
    if (!dc)
        return nullptr;
    Contexts()[dc] = hwnd;
    // The invalid region bounds the paint as the system's part of the
    // context's visible region, as on Windows: a clip the painter selects
    // (the view's drawing layer selects the visible design) narrows it
    // rather than widening the paint to the whole window again.
    SetImageDCSystemRegion(dc, &region);
    QRect bounds = region.boundingRect();
    paint->hdc = dc;
    // QRect counts its last pixel in and RECT does not: ten pixels from 0 have right() 9 but a
    // RECT right of 10.
    paint->rcPaint = bounds.isEmpty() ? RECT{0, 0, 0, 0}
                                      : RECT{bounds.left(), bounds.top(), bounds.right() + 1, bounds.bottom() + 1};
    // A handler that returns 0 has not erased the background, so fErase then tells the painter to
    // do it.
    if (erase && !region.isEmpty())
        paint->fErase = SendMessage(hwnd, WM_ERASEBKGND, (WPARAM)dc, 0) == 0;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint)
{
    // Also the way out when BeginPaint failed, as CPaintDC starts with a zeroed structure.
    if (!paint || !paint->hdc)
        return FALSE;
    Contexts().erase(paint->hdc);
    DeleteImageDC(paint->hdc);
    if (IsWindow(hwnd) && hwnd->widget) {
        const RECT& r = paint->rcPaint;
        hwnd->widget->update(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    }
    return TRUE;
}

HDC GetDC(HWND hwnd)
{
    // The null entry marks a context made by CreateDC, which ReleaseDC must free with DeleteDC and
    // not as an image context.
    if (!hwnd) {
        HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        if (dc)
            Contexts()[dc] = nullptr;
        return dc;
    }
    if (!IsWindow(hwnd))
        return nullptr;
    HDC dc = CreateImageDC(&EnsureBacking(hwnd));
    if (dc)
        Contexts()[dc] = hwnd;
    return dc;
}

HDC GetWindowDC(HWND hwnd)
{
    return GetDC(hwnd);
}

// The window is taken from the record, not from the argument. A context that is not in the record,
// such as one already released, gives 0 and is left alone.
int ReleaseDC(HWND hwnd, HDC dc)
{
    auto found = Contexts().find(dc);
    if (found == Contexts().end())
        return 0;
    HWND owner = found->second;
    Contexts().erase(found);
    if (!owner) {
        DeleteDC(dc);
        return 1;
    }
    DeleteImageDC(dc);
    // What was drawn shows at once.
    if (IsWindow(owner) && owner->widget)
        owner->widget->update();
    (void)hwnd;
    return 1;
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* rect, const RECT* clip)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return FALSE;
    QImage& backing = EnsureBacking(hwnd);
    QRect client(QPoint(0, 0), backing.size());
    QRect area = rect ? QRect(QPoint(rect->left, rect->top), QPoint(rect->right - 1, rect->bottom - 1)) & client : client;
    QRect limit = clip ? QRect(QPoint(clip->left, clip->top), QPoint(clip->right - 1, clip->bottom - 1)) & client : client;
    QRect target = area & limit;
    // Source and destination overlap in the same image, so the pixels are copied out before they
    // are drawn back.
    QImage moved = backing.copy(area);
    {
        QPainter painter(&backing);
        painter.setClipRect(target);
        painter.drawImage(area.topLeft() + QPoint(dx, dy), moved);
    }
    // Scrolling a client area 100 high by dy = -10 covers rows 0 to 89, and rows 90 to 99 become
    // invalid.
    QRegion covered = QRegion(area.translated(dx, dy)) & target;
    // Parts not yet painted move along with the pixels; otherwise stale content would be taken for
    // valid at its new place.
    QRegion stillInvalid = (hwnd->invalid - target) | ((hwnd->invalid & target).translated(dx, dy) & target);
    hwnd->invalid = stillInvalid | (QRegion(target) - covered);
    hwnd->eraseInvalid = true;
    if (!rect) {
        // Goes through a copy, because moving a child can run handlers that change the list.
        for (HWND child : std::vector<HWND>(hwnd->children)) {
            if (child->widget) {
                QPoint at = child->widget->pos();
                SetWindowPos(child, nullptr, at.x() + dx, at.y() + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }
    hwnd->widget->update();
    return TRUE;
}

// Only reports: the region stays invalid and the last argument is not used. Even a single
// rectangle is reported as COMPLEXREGION.
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL)
{
    if (!IsWindow(hwnd) || !region)
        return 0;
    bool first = true;
    for (const QRect& rect : hwnd->invalid) {
        HRGN part = CreateRectRgn(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
        CombineRgn(region, first ? part : region, part, first ? RGN_COPY : RGN_OR);
        DeleteObject(part);
        first = false;
    }
    if (first)
        SetRectRgn(region, 0, 0, 0, 0);
    return first ? NULLREGION : COMPLEXREGION;
}

CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr)
{
    // Attached so that CDC::FromHandle finds this object; released, not
    // deleted, at the end.
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    HDC dc = Detach();
    if (dc)
        ::ReleaseDC(m_hWnd, dc);
}

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    HDC dc = Detach();
    if (dc)
        ::ReleaseDC(m_hWnd, dc);
}

CPaintDC::CPaintDC(CWnd* window) : m_ps{}, m_hWnd(window ? window->m_hWnd : nullptr)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // Detached first, since EndPaint frees the context and the base class must not delete it too.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}
