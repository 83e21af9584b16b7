// The "STATIC" class: texts, frames and owner-drawn statics.
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/image_list_data.h"
#include "platform/windows/internal/owner_draw.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

namespace {

struct StaticState : ControlState {
    // The handle last set by STM_SETIMAGE or STM_SETICON. It is only remembered: this state does
    // not free it.
    HANDLE image = nullptr;
};

// The type is one value held in the masked bits, not a set of flags, so it must be compared as a
// whole and not tested bit by bit.
DWORD StaticType(HWND hwnd)
{
    return hwnd->style & SS_TYPEMASK;
}

// With SS_NOPREFIX an ampersand is ordinary text; without it, it marks a mnemonic, so the two
// cases need different conversions.
QString LabelText(HWND hwnd)
{
    return (hwnd->style & SS_NOPREFIX) ? ShownTextFromAnsi(hwnd->text) : WidgetTextWithoutMnemonics(hwnd->text);
}

class StaticWidget : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // The click is reported on release, for the left button only. Qt sends a second release after
    // a double click, so the parent gets STN_CLICKED, STN_DBLCLK and STN_CLICKED again.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        HWND hwnd = WindowFromWidget(this);
        if (hwnd && (hwnd->style & SS_NOTIFY) && event->button() == Qt::LeftButton)
            NotifyParent(hwnd, STN_CLICKED);
        QLabel::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        HWND hwnd = WindowFromWidget(this);
        if (hwnd && (hwnd->style & SS_NOTIFY))
            NotifyParent(hwnd, STN_DBLCLK);
        QLabel::mouseDoubleClickEvent(event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        HWND hwnd = WindowFromWidget(this);
        // The parent draws the whole item, so QLabel's painting is skipped; otherwise it would
        // draw over the result.
        if (hwnd && StaticType(hwnd) == SS_OWNERDRAW) {
            DrawOwnerItem(hwnd, this, ODT_STATIC, 0, ODA_DRAWENTIRE, isEnabled() ? 0 : ODS_DISABLED, rect(), 0);
            return;
        }
        QLabel::paintEvent(event);
    }
};

// Turns the style bits into label settings. It runs once, from CreateStaticWidget, so style bits
// changed later do not reach the label through it.
void ApplyStyle(HWND hwnd, QLabel* label)
{
    DWORD type = StaticType(hwnd);
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (type == SS_CENTER)
        horizontal = Qt::AlignHCenter;
    else if (type == SS_RIGHT)
        horizontal = Qt::AlignRight;
    Qt::Alignment vertical = (hwnd->style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    label->setAlignment(horizontal | vertical);
    // Only these three types break lines; SS_SIMPLE and SS_LEFTNOWORDWRAP stay unwrapped.
    label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    switch (type) {
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case SS_ETCHEDHORZ:
        label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        break;
    case SS_ETCHEDVERT:
        label->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        break;
    case SS_ETCHEDFRAME:
        label->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        label->setAutoFillBackground(true);
        break;
    // SS_SUNKEN counts only for types without a look of their own, because setFrameStyle replaces
    // the earlier frame and does not add to it.
    default:
        if (hwnd->style & SS_SUNKEN)
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
}

QWidget* CreateStaticWidget(HWND hwnd, QWidget* parent)
{
    // Must be in place before StaticProc handles an image message, which uses the state without a
    // null test.
    hwnd->control = std::make_unique<StaticState>();
    auto* label = new StaticWidget(parent);
    ApplyStyle(hwnd, label);
    // The comparison covers SS_LEFT, SS_CENTER and SS_RIGHT, whose values are 0, 1 and 2. Types
    // such as frames and bitmaps start with no label text.
    if (StaticType(hwnd) <= SS_RIGHT || StaticType(hwnd) == SS_SIMPLE || StaticType(hwnd) == SS_LEFTNOWORDWRAP)
        label->setText(LabelText(hwnd));
    // Without SS_NOTIFY the mouse passes through to what lies beneath, in step with the
    // HTTRANSPARENT answer to WM_NCHITTEST.
    if (!(hwnd->style & SS_NOTIFY))
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = static_cast<StaticState*>(hwnd->control.get());
    switch (message) {
    case WM_SETTEXT:
        // This comes first because LabelText reads hwnd->text, which must already hold the new
        // text.
        DefWindowProc(hwnd, message, wParam, lParam);
        // An owner-drawn static gets a repaint instead of label text, so that its parent draws the
        // new state.
        if (auto* label = qobject_cast<QLabel*>(hwnd->widget.data()); label && StaticType(hwnd) != SS_OWNERDRAW)
            label->setText(LabelText(hwnd));
        else if (hwnd->widget)
            hwnd->widget->update();
        return TRUE;
    case STM_SETIMAGE:
    case STM_SETICON: {
        HANDLE previous = state->image;
        // STM_SETICON carries the handle in wParam; STM_SETIMAGE carries the image kind there and
        // the handle in lParam.
        state->image = (HANDLE)(message == STM_SETICON ? wParam : lParam);
        // Only a bitmap given to an SS_BITMAP static reaches the label. In other cases the handle
        // is stored for STM_GETIMAGE and the widget is repainted. A bitmap that yields no image
        // clears the picture shown before.
        if (auto* label = qobject_cast<QLabel*>(hwnd->widget.data());
            label && message == STM_SETIMAGE && wParam == IMAGE_BITMAP && StaticType(hwnd) == SS_BITMAP) {
            QImage image = ImageOfBitmap((HBITMAP)lParam);
            label->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
        }
        if (hwnd->widget)
            hwnd->widget->update();
        // The replaced handle goes back to the caller, who can then free it.
        return (LRESULT)previous;
    }
    case STM_GETIMAGE:
    case STM_GETICON:
        return (LRESULT)state->image;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_NCHITTEST:
        return (hwnd->style & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

const WindowClass& StaticWindowClass()
{
    static const WindowClass staticClass{WC_STATIC, StaticProc, CreateStaticWidget, nullptr, nullptr, 0, false};
    return staticClass;
}
