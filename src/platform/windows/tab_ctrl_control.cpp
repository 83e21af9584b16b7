// The tab control: a row of tabs over a framed page area; the pages are
// the dialog's own controls, shown and hidden by its owner.
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>

#include <algorithm>

namespace {

// Width in pixels of the border left between the framed page area and the page on each side;
// AdjustRect adds or removes it.
constexpr int kFrame = 2;

// What the program stores with a tab but QTabBar does not hold for it. The entry at position i
// belongs to the bar's tab i, so each insertion or removal must touch both lists.
struct TabItemData {
    LPARAM param = 0;
    int image = -1;
};

// Per-window state, owned by the window record's control pointer. The vector runs parallel to the
// tabs of the bar.
struct TabState : ControlState {
    std::vector<TabItemData> items;
    int paddingX = 6;
    int paddingY = 3;
    // True while the code itself changes the bar. The currentChanged handler then stays quiet, so
    // the parent gets no TCN_SELCHANGE for changes made by messages, and just one for a click.
    bool programmatic = false;
};

struct TabState;

// Clicking a tab first asks the parent, which may refuse the change.
class TabBarWidget : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TabControlWidget : public QWidget {
public:
    // The bar is a child of this widget, so Qt deletes it together with the control. It stays at
    // (0, 0), which is why bar coordinates can be used as control coordinates in TCM_GETITEMRECT.
    explicit TabControlWidget(QWidget* parent) : QWidget(parent), m_bar(new TabBarWidget(this))
    {
        // The frame is painted by paintEvent below, so the bar must not draw a base line of its
        // own.
        m_bar->setDrawBase(false);
        m_bar->setExpanding(false);
        m_bar->move(0, 0);
    }
    QTabBar* bar() const { return m_bar; }
    // The font-based floor keeps a usable height when the size hint is small: a font 16 pixels
    // high gives at least 24. Painting, resizing and AdjustRect share this value, so they agree on
    // where the page area begins.
    int barHeight() const { return std::max(m_bar->sizeHint().height(), fontMetrics().height() + 8); }

protected:
    void resizeEvent(QResizeEvent*) override { m_bar->resize(width(), barHeight()); }
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        // The frame starts one pixel inside the bar so the two join without a gap. With a height
        // of 100 and a bar of 24 it begins at 23 and is 77 high, still ending at 100.
        option.rect = QRect(0, barHeight() - 1, width(), height() - barHeight() + 1);
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
    }

private:
    QTabBar* m_bar;
};

// Null when the window has no widget or one of another type. A dynamic_cast is used because
// TabControlWidget has no Q_OBJECT, which qobject_cast needs.
TabControlWidget* Tabs(HWND hwnd)
{
    return dynamic_cast<TabControlWidget*>(hwnd->widget.data());
}

// The cast is unchecked, so call this just for windows whose control was set by CreateTabWidget.
TabState* TabStateOf(HWND hwnd)
{
    return static_cast<TabState*>(hwnd->control.get());
}

// Handles a left press on another tab as ask, switch, report. In that path the base class never
// sees the press, so Qt cannot switch the tab before the parent has agreed.
void TabBarWidget::mousePressEvent(QMouseEvent* event)
{
    HWND self = WindowFromWidget(parentWidget());
    int index = tabAt(event->position().toPoint());
    // Presses that cannot change the selection (another button, empty bar space, the current tab)
    // keep Qt's own handling and notify nobody here.
    if (!self || event->button() != Qt::LeftButton || index < 0 || index == currentIndex()) {
        QTabBar::mousePressEvent(event);
        return;
    }
    NMHDR header{};
    // The old tab is still current here, so a parent that asks for the selection gets the page
    // being left. A nonzero answer refuses the change. The handler may also destroy the control,
    // hence the IsWindow test before anything else is touched.
    if (NotifyParent(self, &header, TCN_SELCHANGING) != 0 || !IsWindow(self))
        return;
    // Without the flag, the currentChanged handler would report this switch too and the parent
    // would get TCN_SELCHANGE twice.
    TabStateOf(self)->programmatic = true;
    setCurrentIndex(index);
    TabStateOf(self)->programmatic = false;
    NMHDR changed{};
    NotifyParent(self, &changed, TCN_SELCHANGE);
}

QWidget* CreateTabWidget(HWND hwnd, QWidget* parent)
{
    // The state must exist before the bar can emit a signal, because the handler connected below
    // reads it.
    hwnd->control = std::make_unique<TabState>();
    auto* tabs = new TabControlWidget(parent);
    QTabBar* bar = tabs->bar();
    // Changes by keyboard are reported once made.
    QObject::connect(bar, &QTabBar::currentChanged, tabs, [tabs](int) {
        HWND self = WindowFromWidget(tabs);
        if (!self || TabStateOf(self)->programmatic)
            return;
        NMHDR changed{};
        NotifyParent(self, &changed, TCN_SELCHANGE);
    });
    AttachInnerWidget(hwnd, bar);
    return tabs;
}

// Converts in place between the control's rectangle and its page area; the two directions are
// exact inverses. With a bar of 24, the rectangle (0, 0, 200, 100) becomes the page area (2, 26,
// 198, 98), and larger turns that back into the first.
void AdjustRect(HWND hwnd, bool larger, RECT* rect)
{
    TabControlWidget* tabs = Tabs(hwnd);
    int top = tabs ? tabs->barHeight() : 20;
    if (larger) {
        rect->left -= kFrame;
        rect->right += kFrame;
        rect->bottom += kFrame;
        rect->top -= top + kFrame;
    } else {
        rect->left += kFrame;
        rect->right -= kFrame;
        rect->bottom -= kFrame;
        rect->top += top + kFrame;
    }
}

// Answers the TCM_ messages from the bar and the parallel item list. Messages not handled here,
// and all messages once the widget is gone, go to DefWindowProc.
LRESULT TabProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    TabControlWidget* tabs = Tabs(hwnd);
    TabState* state = TabStateOf(hwnd);
    if (!tabs)
        return DefWindowProc(hwnd, message, wParam, lParam);
    QTabBar* bar = tabs->bar();
    int index = (int)(INT_PTR)wParam;
    // Insertion does not use this test, since an index equal to the count is acceptable there.
    bool valid = index >= 0 && index < bar->count();
    switch (message) {
    case TCM_INSERTITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (!item || index < 0)
            return -1;
        // An index past the end appends: with 3 tabs, 99 becomes 3. The clamped value is also the
        // position in the item list and the result.
        index = std::min(index, bar->count());
        QString text = (item->mask & TCIF_TEXT) && item->pszText ? WidgetTextFromAnsi(item->pszText) : QString();
        // The first tab put into an empty bar becomes current, which emits currentChanged; the
        // flag keeps that from reaching the parent as a user's change.
        state->programmatic = true;
        bar->insertTab(index, text);
        state->programmatic = false;
        TabItemData data;
        if (item->mask & TCIF_PARAM)
            data.param = item->lParam;
        if (item->mask & TCIF_IMAGE)
            data.image = item->iImage;
        state->items.insert(state->items.begin() + index, data);
        return index;
    }
    case TCM_SETITEM: {
        const auto* item = reinterpret_cast<const TCITEM*>(lParam);
        if (!item || !valid)
            return FALSE;
        if ((item->mask & TCIF_TEXT) && item->pszText)
            bar->setTabText(index, WidgetTextFromAnsi(item->pszText));
        if (item->mask & TCIF_PARAM)
            state->items[(size_t)index].param = item->lParam;
        if (item->mask & TCIF_IMAGE)
            state->items[(size_t)index].image = item->iImage;
        return TRUE;
    }
    case TCM_GETITEM: {
        auto* item = reinterpret_cast<TCITEM*>(lParam);
        if (!item || !valid)
            return FALSE;
        // The text goes into the caller's buffer, so a missing buffer or a size of zero skips it
        // while the other requested fields are still filled.
        if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
            CopyTextToBuffer(AnsiFromWidgetText(bar->tabText(index)), (WPARAM)item->cchTextMax, (LPARAM)item->pszText);
        if (item->mask & TCIF_PARAM)
            item->lParam = state->items[(size_t)index].param;
        if (item->mask & TCIF_IMAGE)
            item->iImage = state->items[(size_t)index].image;
        return TRUE;
    }
    case TCM_DELETEITEM:
        if (!valid)
            return FALSE;
        // Removing the current tab makes Qt choose another one; the flag keeps that choice from
        // being reported.
        state->programmatic = true;
        bar->removeTab(index);
        state->programmatic = false;
        state->items.erase(state->items.begin() + index);
        return TRUE;
    case TCM_DELETEALLITEMS:
        state->programmatic = true;
        while (bar->count())
            bar->removeTab(0);
        state->programmatic = false;
        state->items.clear();
        return TRUE;
    case TCM_GETITEMCOUNT:
        return bar->count();
    case TCM_GETCURSEL:
        return bar->currentIndex();
    case TCM_SETCURSEL: {
        if (!valid)
            return -1;
        // Read before the switch, because the caller is given the former selection. No
        // notification follows, so a caller that wants its pages swapped must do so itself.
        int previous = bar->currentIndex();
        state->programmatic = true;
        bar->setCurrentIndex(index);
        state->programmatic = false;
        return previous;
    }
    case TCM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || !valid)
            return FALSE;
        // QRect's right and bottom are the last pixels inside, while a RECT's are one past them: a
        // tab at 0 that is 50 wide has right() 49 and gives 50.
        QRect area = bar->tabRect(index);
        *rect = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
        return TRUE;
    }
    case TCM_ADJUSTRECT:
        if (lParam)
            AdjustRect(hwnd, wParam != 0, reinterpret_cast<RECT*>(lParam));
        return 0;
    case TCM_SETPADDING:
        state->paddingX = LOWORD(lParam);
        state->paddingY = HIWORD(lParam);
        // A style sheet's two-value padding lists vertical before horizontal, so paddingY comes
        // first although x is in the low word of lParam.
        bar->setStyleSheet(QString("QTabBar::tab { padding: %1px %2px; }").arg(state->paddingY).arg(state->paddingX));
        return 0;
    case WM_GETDLGCODE:
        // Tells the dialog's keyboard handling to leave the arrow keys to the tabs.
        return DLGC_WANTARROWS;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

const WindowClass& TabControlWindowClass()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const WindowClass tabClass{WC_TABCONTROL, TabProc, CreateTabWidget, nullptr, nullptr, 0, false};
    return tabClass;
}
