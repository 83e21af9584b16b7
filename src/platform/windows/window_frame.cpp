// The frame of a child window with a caption (an MDI document window): a
// widget behind the window's own, as large as its window rectangle, that
// draws the border and the caption with the program's icon, the title and
// the Minimize, Maximize and Close buttons, and turns clicks and drags on
// them into moves, sizes and system commands.
#include "platform/base/geometry_types.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/program_icon.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_frame.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

QColor SystemColour(int index)
{
    COLORREF colour = GetSysColor(index);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Parts of the frame, as a hit test names them.
enum class Part { None, Caption, Icon, Minimize, Maximize, Close, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// Sits beside the window's widget under the same parent and acts on the window only through
// messages and MoveWindow. A press stores the part, the mouse position and the window's rectangle;
// moves and the release are then judged against them.
class ChildFrameWidget : public QWidget {
public:
    ChildFrameWidget(HWND hwnd, QWidget* parent) : QWidget(parent), m_hwnd(hwnd)
    {
        // Without tracking, moves arrive only while a button is held, and the sizing cursors would
        // not show on hovering.
        setMouseTracking(true);
        // paintEvent fills the whole rectangle, so the toolkit need not clear it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // DestroyChildFrame deletes this widget only later, so events can still arrive when the
        // window is gone. The mouse handlers check for the same reason.
        if (!IsWindow(m_hwnd))
            return;
        QPainter painter(this);
        const RECT margins = NonClientMargins(m_hwnd);
        const bool active = IsActiveChildFrame(m_hwnd);
        // Border: the face colour with a raised edge.
        painter.fillRect(rect(), SystemColour(COLOR_BTNFACE));
        painter.setPen(SystemColour(COLOR_BTNHIGHLIGHT));
        painter.drawLine(0, 0, width() - 1, 0);
        painter.drawLine(0, 0, 0, height() - 1);
        painter.setPen(SystemColour(COLOR_BTNSHADOW));
        painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        // Caption.
        const QRect caption = CaptionRect();
        painter.fillRect(caption, SystemColour(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        PaintProgramIcon(painter, QRectF(IconRect()));
        QFont font = this->font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(SystemColour(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        // Leaves room for three buttons and their gaps: the text ends one pixel before the left
        // edge of the Minimize button that ButtonRect gives.
        QRect text = caption.adjusted(IconRect().width() + 6, 0, -(3 * ButtonSize() + 8), 0);
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(ShownTextFromAnsi(m_hwnd->text), Qt::ElideRight, text.width()));
        const bool maximised = margins.top > 0 && IsZoomedChild();
        PaintButton(painter, ButtonRect(Part::Minimize), QStyle::SP_TitleBarMinButton);
        // Shows the restore picture in the same cases in which mouseReleaseEvent sends SC_RESTORE
        // for this button.
        PaintButton(painter, ButtonRect(Part::Maximize),
                    maximised || IsMinimisedChild() ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMaxButton);
        PaintButton(painter, ButtonRect(Part::Close), QStyle::SP_TitleBarCloseButton);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!IsWindow(m_hwnd) || event->button() != Qt::LeftButton)
            return;
        const Part part = HitTest(event->position().toPoint());
        m_pressed = part;
        // Kept in screen coordinates, because the frame moves under the mouse during a drag and
        // local positions would shift with it.
        m_pressAt = event->globalPosition().toPoint();
        GetWindowRect(m_hwnd, &m_startRect);
        // GetWindowRect answers in screen coordinates, while MoveWindow takes a child's place in
        // its parent's. The fields of a RECT lie in memory like two POINTs, so each corner is
        // converted in place.
        if (HWND parent = GetParent(m_hwnd)) {
            ScreenToClient(parent, reinterpret_cast<POINT*>(&m_startRect.left));
            ScreenToClient(parent, reinterpret_cast<POINT*>(&m_startRect.right));
        }
        // Any press activates the window, as moving or sizing it does.
        SendMessage(m_hwnd, WM_SYSCOMMAND, part == Part::Caption ? SC_MOVE : SC_SIZE, 0);
        // The message just sent may have destroyed the window. The icon opens the menu and starts
        // no drag, so the pressed part is forgotten.
        if (part == Part::Icon && IsWindow(m_hwnd)) {
            m_pressed = Part::None;
            PostMessage(m_hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, 0);
        }
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (IsWindow(m_hwnd) && HitTest(event->position().toPoint()) == Part::Caption)
            PostMessage(m_hwnd, WM_SYSCOMMAND, IsMinimisedChild() ? SC_RESTORE : SC_MAXIMIZE, 0);
        // Keeps the mouse from dragging the window before the second release. That release also
        // matches no button, so a quick second click on a button sends nothing.
        m_pressed = Part::None;
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!IsWindow(m_hwnd))
            return;
        // With nothing pressed the mouse only hovers, and just the cursor changes.
        if (m_pressed == Part::None || !(event->buttons() & Qt::LeftButton)) {
            setCursor(CursorFor(HitTest(event->position().toPoint())));
            return;
        }
        // Measured from the press and not from the last move. Dragging past the smallest size and
        // back thus brings the edge back under the mouse.
        const QPoint delta = event->globalPosition().toPoint() - m_pressAt;
        RECT place = m_startRect;
        const Part part = m_pressed;
        if (part == Part::Caption) {
            OffsetRect(&place, delta.x(), delta.y());
        } else {
            if (part == Part::Left || part == Part::TopLeft || part == Part::BottomLeft)
                place.left += delta.x();
            if (part == Part::Right || part == Part::TopRight || part == Part::BottomRight)
                place.right += delta.x();
            if (part == Part::Top || part == Part::TopLeft || part == Part::TopRight)
                place.top += delta.y();
            if (part == Part::Bottom || part == Part::BottomLeft || part == Part::BottomRight)
                place.bottom += delta.y();
            // Depends on the order of Part: the values before Left are not edges. A new part that
            // cannot be dragged must go before Left.
            if (part < Part::Left)
                return;
            // Never smaller than the caption with its buttons.
            const int least = 3 * ButtonSize() + 60;
            // The edge being dragged gives way and the opposite one stays. With left 100, right
            // 300 and a least width of 102, dragging left to 250 puts it at 198.
            if (place.right - place.left < least)
                (part == Part::Left || part == Part::TopLeft || part == Part::BottomLeft) ? place.left = place.right - least : place.right = place.left + least;
            const RECT margins = NonClientMargins(m_hwnd);
            // The frame's own margins are the limit, so the client area can shrink to no height at
            // all.
            const int lowest = margins.top + margins.bottom;
            if (place.bottom - place.top < lowest)
                (part == Part::Top || part == Part::TopLeft || part == Part::TopRight) ? place.top = place.bottom - lowest : place.bottom = place.top + lowest;
        }
        MoveWindow(m_hwnd, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const Part pressed = m_pressed;
        m_pressed = Part::None;
        if (!IsWindow(m_hwnd) || event->button() != Qt::LeftButton)
            return;
        const Part part = HitTest(event->position().toPoint());
        // A button works only when the mouse is released on the part where it was pressed, so
        // sliding off cancels the click.
        if (part != pressed)
            return;
        // The commands are posted, so they run after this handler has returned.
        if (part == Part::Minimize)
            PostMessage(m_hwnd, WM_SYSCOMMAND, IsMinimisedChild() ? SC_RESTORE : SC_MINIMIZE, 0);
        else if (part == Part::Maximize)
            PostMessage(m_hwnd, WM_SYSCOMMAND, IsMinimisedChild() || IsZoomedChild() ? SC_RESTORE : SC_MAXIMIZE, 0);
        else if (part == Part::Close)
            PostMessage(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    }

private:
    // The left margin stands for the border on the other sides as well.
    int Border() const { return NonClientMargins(m_hwnd).left; }
    // With a top margin of 22 and a border of 4 the caption is 18 high and the buttons are 14.
    int ButtonSize() const { return std::max(8, CaptionRect().height() - 4); }
    QRect CaptionRect() const
    {
        const RECT margins = NonClientMargins(m_hwnd);
        return QRect(Border(), Border(), width() - 2 * Border(), margins.top - Border());
    }
    QRect IconRect() const
    {
        const QRect caption = CaptionRect();
        const int size = std::min(16, caption.height() - 2);
        return QRect(caption.left() + 2, caption.top() + (caption.height() - size) / 2, size, size);
    }
    QRect ButtonRect(Part part) const
    {
        const QRect caption = CaptionRect();
        const int size = ButtonSize();
        const int index = part == Part::Close ? 0 : part == Part::Maximize ? 1 : 2;
        // Places the buttons from the right, with a wider gap beside Close. With caption.right()
        // 195 and size 14, Close covers 180 to 193, Maximize 162 to 175 and Minimize 146 to 159.
        const int right = caption.right() - 2 - index * (size + 2) - (index > 0 ? 2 : 0);
        return QRect(right - size + 1, caption.top() + (caption.height() - size) / 2, size, size);
    }
    bool IsZoomedChild() const { return (m_hwnd->style & WS_MAXIMIZE) != 0; }
    bool IsMinimisedChild() const { return (m_hwnd->style & WS_MINIMIZE) != 0; }

    void PaintButton(QPainter& painter, const QRect& place, QStyle::StandardPixmap picture)
    {
        painter.fillRect(place, SystemColour(COLOR_BTNFACE));
        painter.setPen(SystemColour(COLOR_BTNHIGHLIGHT));
        painter.drawLine(place.topLeft(), place.topRight());
        painter.drawLine(place.topLeft(), place.bottomLeft());
        // The shadow is drawn after the highlight, so the corners they share come out dark and the
        // button looks raised.
        painter.setPen(SystemColour(COLOR_BTNSHADOW));
        painter.drawLine(place.bottomLeft(), place.bottomRight());
        painter.drawLine(place.topRight(), place.bottomRight());
        style()->standardIcon(picture).paint(&painter, place.adjusted(1, 1, -1, -1));
    }

    // The order decides where areas overlap. Buttons and icon come first, so the sizing grip
    // cannot take their clicks; corners come before sides, as a point in a corner also lies on two
    // sides. The caption gets what is left.
    Part HitTest(QPoint at) const
    {
        for (Part button : {Part::Close, Part::Maximize, Part::Minimize}) {
            if (ButtonRect(button).contains(at))
                return button;
        }
        if (IconRect().contains(at))
            return Part::Icon;
        // A border thinner than four pixels still gets a grip of four, which then reaches into the
        // area beside it.
        const int grip = std::max(Border(), 4);
        const bool left = at.x() < grip, right = at.x() >= width() - grip;
        const bool top = at.y() < grip, bottom = at.y() >= height() - grip;
        // Without a sizing border, or while minimised, the edges are no parts at all and a drag
        // there does nothing.
        if ((m_hwnd->style & WS_THICKFRAME) && !IsMinimisedChild()) {
            if (top && left)
                return Part::TopLeft;
            if (top && right)
                return Part::TopRight;
            if (bottom && left)
                return Part::BottomLeft;
            if (bottom && right)
                return Part::BottomRight;
            if (left)
                return Part::Left;
            if (right)
                return Part::Right;
            if (top)
                return Part::Top;
            if (bottom)
                return Part::Bottom;
        }
        return CaptionRect().contains(at) ? Part::Caption : Part::None;
    }

    static Qt::CursorShape CursorFor(Part part)
    {
        switch (part) {
        case Part::Left:
        case Part::Right: return Qt::SizeHorCursor;
        case Part::Top:
        case Part::Bottom: return Qt::SizeVerCursor;
        case Part::TopLeft:
        case Part::BottomRight: return Qt::SizeFDiagCursor;
        case Part::TopRight:
        case Part::BottomLeft: return Qt::SizeBDiagCursor;
        default: return Qt::ArrowCursor;
        }
    }

    HWND m_hwnd;
    Part m_pressed = Part::None;
    QPoint m_pressAt;
    RECT m_startRect{};
};

} // namespace

bool HasChildFrame(HWND hwnd)
{
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole value is compared; a
    // child with only a border gets no frame.
    return IsWindow(hwnd) && (hwnd->style & WS_CHILD) && (hwnd->style & WS_CAPTION) == WS_CAPTION &&
           !hwnd->windowClass->dialog && !hwnd->windowClass->createWidget;
}

bool IsActiveChildFrame(HWND hwnd)
{
    // The frame on top of its siblings is the active one.
    if (!IsWindow(hwnd) || !hwnd->parent)
        return false;
    // The list runs from the top down, so the first visible sibling with a frame decides. Hidden
    // windows and children without a frame are passed over, and a hidden window is never active.
    for (HWND sibling : hwnd->parent->children) {
        if (HasChildFrame(sibling) && (sibling->style & WS_VISIBLE))
            return sibling == hwnd;
    }
    return false;
}

// Creates the frame on the first call and only brings it up to date on later ones, so it can be
// called after each change of the widget's place or visibility. Windows without a caption or a
// widget are left alone.
void UpdateChildFrame(HWND hwnd)
{
    if (!HasChildFrame(hwnd) || !hwnd->widget)
        return;
    QWidget* widget = hwnd->widget;
    if (!hwnd->frameWidget) {
        hwnd->frameWidget = new ChildFrameWidget(hwnd, widget->parentWidget());
        hwnd->frameWidget->setFont(widget->font());
    }
    QWidget* frame = hwnd->frameWidget;
    const RECT margins = NonClientMargins(hwnd);
    // Margins of 4, 22, 4 and 4 turn a widget at (54, 72) of 200 by 100 into a frame at (50, 50)
    // of 208 by 126.
    frame->setGeometry(widget->geometry().adjusted(-margins.left, -margins.top, margins.right, margins.bottom));
    // The frame covers the whole window rectangle, so above the widget it would hide the client
    // area.
    frame->stackUnder(widget);
    // isHidden tells whether the widget itself was hidden, whereas isVisible would also be false
    // while only the parent is not shown yet.
    frame->setVisible(!widget->isHidden());
    // The sibling frames may have changed from active to inactive.
    if (hwnd->parent) {
        for (HWND sibling : hwnd->parent->children) {
            if (sibling->frameWidget)
                sibling->frameWidget->update();
        }
    }
}

void DestroyChildFrame(HWND hwnd)
{
    if (hwnd->frameWidget) {
        hwnd->frameWidget->hide();
        // Deleted later, because the window can be destroyed by a message sent from the frame's
        // own mousePressEvent, which is then still running.
        hwnd->frameWidget->deleteLater();
    }
}
