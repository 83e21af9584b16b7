/*
 * Keeps the program's single caret in one static record and draws it by inverting pixels. The
 * calls only change the record and ask the owner's widget to redraw the caret's rectangle; the
 * drawing itself is left to PaintCaret. Showing, hiding and moving fail while no window owns a
 * caret.
 */
#include "platform/windows/caret.h"

#include "platform/framework/application_runtime.h"
#include "platform/windows/window.h"
#include "platform/windows/internal/window_paint.h"
#include "platform/windows/internal/window_record.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

struct Caret {
    HWND owner = nullptr;
    int width = 1;
    int height = 1;
    POINT position{0, 0};
    // Created hidden: one ShowCaret makes it visible.
    int hidden = 1;
};

Caret g_caret;

QRect CaretRect()
{
    return QRect(g_caret.position.x, g_caret.position.y, g_caret.width, g_caret.height);
}

void Repaint()
{
    if (IsWindow(g_caret.owner) && g_caret.owner->widget)
        g_caret.owner->widget->update(CaretRect());
}

} // namespace

void PaintCaret(HWND hwnd, QPainter& painter)
{
    if (hwnd != g_caret.owner || g_caret.hidden > 0 || !IsWindow(hwnd))
        return;
    // XOR with white flips the pixels underneath, so this has to run after the content has been
    // painted.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(CaretRect(), Qt::white);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height)
{
    if (!IsWindow(hwnd))
        return FALSE;
    DestroyCaret();
    g_caret.owner = hwnd;
    g_caret.width = width > 0 ? width : 1;
    g_caret.height = height > 0 ? height : 1;
    g_caret.position = POINT{0, 0};
    g_caret.hidden = 1;
    return TRUE;
}

BOOL DestroyCaret()
{
    if (!g_caret.owner)
        return FALSE;
    // Must come before the reset, since it needs the old owner and rectangle.
    Repaint();
    g_caret = Caret{};
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    // A null window stands for the owner. Failing at 0 keeps the count from going negative: after
    // two HideCaret calls on a shown caret it is 2, and two ShowCaret calls bring it back to 0.
    if (!g_caret.owner || (hwnd && hwnd != g_caret.owner) || g_caret.hidden == 0)
        return FALSE;
    if (--g_caret.hidden == 0)
        Repaint();
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    if (!g_caret.owner || (hwnd && hwnd != g_caret.owner))
        return FALSE;
    if (g_caret.hidden++ == 0)
        Repaint();
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    if (!g_caret.owner)
        return FALSE;
    Repaint();
    g_caret.position = POINT{x, y};
    Repaint();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT point)
{
    if (!g_caret.owner || !point)
        return FALSE;
    *point = g_caret.position;
    return TRUE;
}

UINT GetCaretBlinkTime()
{
    EnsurePlatformStarted();
    // Qt gives the whole on-and-off cycle, this call the time of one phase: 1000 ms gives 500.
    return (UINT)QApplication::cursorFlashTime() / 2;
}
