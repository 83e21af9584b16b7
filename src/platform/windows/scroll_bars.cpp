// A window's own scroll bars. Like the system's, a bar only reports what
// the user asks for (WM_HSCROLL, WM_VSCROLL) and moves when the window sets
// its position; only a dragged thumb follows the mouse by itself. The bar
// does its own mouse handling so that the toolkit never moves it.
#include "platform/windows/scroll_bars.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/scroll_tracking.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/scroll_bars.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

// Held arrows and tracks repeat after a first pause, as the system's do.
constexpr int kFirstRepeatMs = 200;
constexpr int kRepeatMs = 50;

// Only windows that draw through their procedure have bars of their own;
// controls with WS_VSCROLL show the toolkit's bars inside their widget.
bool HasOwnBars(HWND hwnd)
{
    return hwnd->widget && !hwnd->windowClass->createWidget;
}

bool Wanted(HWND hwnd, int bar)
{
    return HasOwnBars(hwnd) && (hwnd->style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL));
}

int Thickness()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

class WindowScrollBar : public QScrollBar {
public:
    WindowScrollBar(int bar, QWidget* parent)
        : QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, parent), m_bar(bar)
    {
        setFocusPolicy(Qt::NoFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
        // Mouse input over a bar is not the client area's.
        setAttribute(Qt::WA_NoMousePropagation);
        setCursor(Qt::ArrowCursor);
        m_repeat.setSingleShot(false);
        QObject::connect(&m_repeat, &QTimer::timeout, this, [this]() { Repeat(); });
    }

    void Show(const WindowScrollState& state)
    {
        QSignalBlocker block(this);
        long long highest = (long long)state.maximum - std::max<long long>((long long)state.page - 1, 0);
        highest = std::clamp<long long>(highest, state.minimum, INT_MAX);
        // The toolkit repaints the bar for every step size set, changed or
        // not; views set their scroll state at every idle moment.
        if (minimum() != state.minimum || maximum() != (int)highest)
            setRange(state.minimum, (int)highest);
        const int page = state.page ? (int)std::min<UINT>(state.page, INT_MAX) : 1;
        if (pageStep() != page)
            setPageStep(page);
        setValue(state.tracking ? state.trackPosition : state.position);
        setEnabled(state.disabledArrows != ESB_DISABLE_BOTH);
    }

    // The scroll code of the part under a point; -1 for none.
    int PartAt(const QPoint& point) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        switch (style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, point, this)) {
        case QStyle::SC_ScrollBarSubLine: return SB_LINEUP;
        case QStyle::SC_ScrollBarAddLine: return SB_LINEDOWN;
        case QStyle::SC_ScrollBarSubPage: return SB_PAGEUP;
        case QStyle::SC_ScrollBarAddPage: return SB_PAGEDOWN;
        case QStyle::SC_ScrollBarSlider: return SB_THUMBTRACK;
        case QStyle::SC_ScrollBarFirst: return SB_TOP;
        case QStyle::SC_ScrollBarLast: return SB_BOTTOM;
        default: return -1;
        }
    }

    QRect PartRect(int part) const
    {
        QStyle::SubControl control = QStyle::SC_None;
        switch (part) {
        case SB_LINEUP: control = QStyle::SC_ScrollBarSubLine; break;
        case SB_LINEDOWN: control = QStyle::SC_ScrollBarAddLine; break;
        case SB_PAGEUP: control = QStyle::SC_ScrollBarSubPage; break;
        case SB_PAGEDOWN: control = QStyle::SC_ScrollBarAddPage; break;
        case SB_THUMBTRACK: control = QStyle::SC_ScrollBarSlider; break;
        default: return QRect();
        }
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton || m_pressed != -1)
            return;
        HWND hwnd = Window();
        if (!hwnd || !isEnabled())
            return;
        HWND top = TopLevelOf(hwnd);
        if (top && !IsWindowEnabled(top))
            return;
        m_mouse = event->position().toPoint();
        int part = PartAt(m_mouse);
        UINT disabled = hwnd->scroll[m_bar].disabledArrows;
        if (part == -1 || (part == SB_LINEUP && (disabled & ESB_DISABLE_UP)) ||
            (part == SB_LINEDOWN && (disabled & ESB_DISABLE_DOWN)))
            return;
        m_pressed = part;
        if (part == SB_THUMBTRACK) {
            QRect thumb = PartRect(SB_THUMBTRACK);
            m_dragOffset = Along(m_mouse) - (orientation() == Qt::Horizontal ? thumb.left() : thumb.top());
            hwnd->scroll[m_bar].tracking = false;
            hwnd->scroll[m_bar].trackPosition = hwnd->scroll[m_bar].position;
            return;
        }
        m_repeat.start(kFirstRepeatMs);
        Send(hwnd, part);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->accept();
        m_mouse = event->position().toPoint();
        if (m_pressed != SB_THUMBTRACK)
            return;
        if (HWND hwnd = Window())
            MoveWindowScrollThumb(hwnd, m_bar, ValueAt(m_mouse));
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton || m_pressed == -1)
            return;
        int part = m_pressed;
        m_pressed = -1;
        m_repeat.stop();
        HWND hwnd = Window();
        if (!hwnd)
            return;
        if (part == SB_THUMBTRACK)
            ReleaseWindowScrollThumb(hwnd, m_bar);
        else
            Send(hwnd, SB_ENDSCROLL);
    }

    // The wheel over a bar scrolls the window, as over its client area.
    void wheelEvent(QWheelEvent* event) override
    {
        event->accept();
        QWidget* window = parentWidget();
        if (!window || !Window())
            return;
        QPointF at = mapTo(window, event->position().toPoint());
        QWheelEvent forwarded(at, event->globalPosition(), event->pixelDelta(), event->angleDelta(), event->buttons(),
                              event->modifiers(), event->phase(), event->inverted());
        QCoreApplication::sendEvent(window, &forwarded);
    }

    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

    // A bar hidden or disabled under the mouse never sees the release:
    // the press ends there, without messages, as the window is busy
    // changing the bar.
    void hideEvent(QHideEvent* event) override
    {
        QScrollBar::hideEvent(event);
        Abandon();
    }

    void changeEvent(QEvent* event) override
    {
        QScrollBar::changeEvent(event);
        if (event->type() == QEvent::EnabledChange && !isEnabled())
            Abandon();
    }

private:
    // The bar's window; null once it is destroyed.
    HWND Window() const
    {
        HWND hwnd = WindowFromWidget(parentWidget());
        return hwnd && hwnd->scrollBars[m_bar] == this ? hwnd : nullptr;
    }

    int Along(const QPoint& point) const { return orientation() == Qt::Horizontal ? point.x() : point.y(); }

    // The position that puts the thumb's grip under the point.
    int ValueAt(const QPoint& point) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
        QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
        bool horizontal = orientation() == Qt::Horizontal;
        int length = horizontal ? thumb.width() : thumb.height();
        int start = horizontal ? groove.left() : groove.top();
        int span = (horizontal ? groove.width() : groove.height()) - length;
        return QStyle::sliderValueFromPosition(minimum(), maximum(), Along(point) - m_dragOffset - start, span,
                                               option.upsideDown);
    }

    void Send(HWND hwnd, int code)
    {
        SendMessage(hwnd, m_bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM((WORD)code, 0), 0);
    }

    void Abandon()
    {
        if (m_pressed == -1)
            return;
        m_pressed = -1;
        m_repeat.stop();
        if (HWND hwnd = Window()) {
            hwnd->scroll[m_bar].tracking = false;
            Show(hwnd->scroll[m_bar]);
        }
    }

    // A held arrow or track goes on while the mouse stays on it; a track
    // stops once the thumb reaches the mouse.
    void Repeat()
    {
        HWND hwnd = Window();
        if (!hwnd || m_pressed == -1 || m_pressed == SB_THUMBTRACK) {
            m_repeat.stop();
            return;
        }
        // A release the bar never saw (the mouse grab went elsewhere).
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            m_pressed = -1;
            m_repeat.stop();
            Send(hwnd, SB_ENDSCROLL);
            return;
        }
        m_repeat.setInterval(kRepeatMs);
        if (PartAt(m_mouse) == m_pressed)
            Send(hwnd, m_pressed);
    }

    int m_bar;
    int m_pressed = -1;
    int m_dragOffset = 0;
    QPoint m_mouse;
    QTimer m_repeat;
};

WindowScrollBar* BarOf(HWND hwnd, int bar)
{
    if (!IsWindow(hwnd) || (bar != SB_HORZ && bar != SB_VERT))
        return nullptr;
    return static_cast<WindowScrollBar*>(hwnd->scrollBars[bar].data());
}

WindowScrollBar* ShownBar(HWND hwnd, int bar)
{
    WindowScrollBar* widget = BarOf(hwnd, bar);
    return widget && Wanted(hwnd, bar) && !widget->isHidden() ? widget : nullptr;
}

} // namespace

QSize WindowClientSize(HWND hwnd)
{
    if (!hwnd->widget)
        return QSize();
    int width = hwnd->widget->width();
    int height = hwnd->widget->height();
    if (Wanted(hwnd, SB_VERT))
        width -= Thickness();
    if (Wanted(hwnd, SB_HORZ))
        height -= Thickness();
    return QSize(std::max(width, 0), std::max(height, 0));
}

void LayoutWindowScrollBars(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return;
    const bool horizontal = Wanted(hwnd, SB_HORZ);
    const bool vertical = Wanted(hwnd, SB_VERT);
    if (!horizontal && !vertical && !hwnd->scrollBars[SB_HORZ] && !hwnd->scrollBars[SB_VERT])
        return;
    QWidget* widget = hwnd->widget;
    const int thickness = Thickness();
    const int width = widget->width();
    const int height = widget->height();
    for (int bar : {SB_HORZ, SB_VERT}) {
        if ((bar == SB_HORZ ? horizontal : vertical) && !hwnd->scrollBars[bar]) {
            auto* made = new WindowScrollBar(bar, widget);
            hwnd->scrollBars[bar] = made;
            made->Show(hwnd->scroll[bar]);
        }
    }
    if (WindowScrollBar* bar = BarOf(hwnd, SB_VERT)) {
        bar->setGeometry(std::max(width - thickness, 0), 0, std::min(thickness, width),
                         std::max(height - (horizontal ? thickness : 0), 0));
        bar->setVisible(vertical);
    }
    if (WindowScrollBar* bar = BarOf(hwnd, SB_HORZ)) {
        bar->setGeometry(0, std::max(height - thickness, 0), std::max(width - (vertical ? thickness : 0), 0),
                         std::min(thickness, height));
        bar->setVisible(horizontal);
    }
    if (horizontal && vertical && !hwnd->scrollCorner) {
        auto* corner = new QWidget(widget);
        QPalette palette = corner->palette();
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        palette.setColor(QPalette::Window, QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
        corner->setPalette(palette);
        corner->setAutoFillBackground(true);
        corner->setAttribute(Qt::WA_NoMousePropagation);
        hwnd->scrollCorner = corner;
    }
    if (hwnd->scrollCorner) {
        hwnd->scrollCorner->setGeometry(width - thickness, height - thickness, thickness, thickness);
        hwnd->scrollCorner->setVisible(horizontal && vertical);
    }
    RaiseWindowScrollBars(hwnd);
}

void ShowWindowScrollBarState(HWND hwnd, int bar)
{
    if (WindowScrollBar* widget = BarOf(hwnd, bar))
        widget->Show(hwnd->scroll[bar]);
}

void RaiseWindowScrollBars(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return;
    std::vector<QWidget*> order;
    for (const QPointer<QWidget>& bar : hwnd->scrollBars) {
        if (bar)
            order.push_back(bar);
    }
    if (hwnd->scrollCorner)
        order.push_back(hwnd->scrollCorner);
    // Raising repaints the raised widget even where it was on top already
    // in this order (the first one raised goes over the others): the bars
    // are laid out at every idle moment, so they are raised only when
    // something has come over them.
    if (hwnd->widget) {
        const QObjectList& children = hwnd->widget->children();
        if (children.size() >= (qsizetype)order.size() &&
            std::equal(order.begin(), order.end(), children.end() - (qsizetype)order.size()))
            return;
    }
    for (QWidget* widget : order)
        widget->raise();
}

BOOL IsWindowScrollBarShown(HWND hwnd, int bar)
{
    return ShownBar(hwnd, bar) != nullptr;
}

BOOL IsWindowScrollBarEnabled(HWND hwnd, int bar)
{
    WindowScrollBar* widget = ShownBar(hwnd, bar);
    return widget && widget->isEnabled();
}

int GetWindowScrollBarShownPosition(HWND hwnd, int bar)
{
    WindowScrollBar* widget = BarOf(hwnd, bar);
    return widget ? widget->value() : 0;
}

BOOL GetWindowScrollBarPartRect(HWND hwnd, int bar, int part, LPRECT rect)
{
    WindowScrollBar* widget = ShownBar(hwnd, bar);
    if (!widget || !rect)
        return FALSE;
    QRect area = widget->PartRect(part);
    if (area.isEmpty())
        return FALSE;
    area.translate(widget->pos());
    *rect = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    return TRUE;
}
