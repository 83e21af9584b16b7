/*
 * Paints the items of a view by having the control's parent draw each one off screen. The style
 * state becomes ODS flags, the parent draws into an image the size of the item, and the image goes
 * to the view's painter. Row height also comes from the parent, through WM_MEASUREITEM, and is
 * kept after the first measurement.
 */
#include "platform/windows/internal/owner_draw_delegate.h"

#include "platform/gdi/gdi.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/gdi/internal/image_dc.h"
#include "platform/windows/internal/owner_draw.h"
#include "platform/windows/internal/window_record.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QWidget>

void DrawOwnerItemAt(HWND control, QPainter* painter, UINT controlType, UINT itemId, UINT state, const QRect& target,
                     const QRect& itemRect, ULONG_PTR itemData)
{
    // An empty target would give a null image with nothing to draw on.
    if (!IsWindow(control) || !IsWindow(control->parent) || target.isEmpty())
        return;
    QImage face(target.size(), QImage::Format_RGB32);
    face.fill(control->widget ? control->widget->palette().color(QPalette::Base) : QColor(Qt::white));
    HDC dc = CreateImageDC(&face);
    if (!dc)
        return;
    // The item draws at its rectangle in the control; the image holds
    // just that rectangle.
    SetViewportOrgEx(dc, -itemRect.left(), -itemRect.top(), nullptr);
    // An item at (0, 40) sets the origin to (0, -40), so what the parent draws at y 40 lands in
    // image row 0. The whole item is asked for because the image starts blank.
    SendDrawItem(control, controlType, itemId, ODA_DRAWENTIRE, state, dc, itemRect, itemData);
    DeleteImageDC(dc);
    painter->drawImage(target.topLeft(), face);
}

OwnerDrawDelegate::OwnerDrawDelegate(HWND control, UINT controlType, QObject* parent)
    : QStyledItemDelegate(parent), m_control(control), m_type(controlType)
{
}

int OwnerDrawDelegate::ItemHeight() const
{
    // Without a window the fallback of 16 is returned but not stored, so a later call can still
    // measure.
    if (m_height > 0 || !IsWindow(m_control))
        return m_height > 0 ? m_height : 16;
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = m_type;
    measure.CtlID = (UINT)m_control->id;
    // The font height is filled in first and stands if the parent leaves the field alone.
    measure.itemHeight = m_control->widget ? (UINT)m_control->widget->fontMetrics().height() : 16;
    if (IsWindow(m_control->parent))
        SendMessage(m_control->parent, WM_MEASUREITEM, (WPARAM)m_control->id, (LPARAM)&measure);
    // An answer of 0 becomes 16, since m_height counts as measured only above 0.
    m_height = measure.itemHeight > 0 ? (int)measure.itemHeight : 16;
    return m_height;
}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    UINT state = 0;
    if (option.state & QStyle::State_Selected)
        state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
        state |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled))
        state |= ODS_DISABLED;
    // An item with no data under this role gives 0.
    ULONG_PTR data = (ULONG_PTR)index.data(kOwnerItemDataRole).value<qlonglong>();
    // The same rectangle serves as target and item rectangle, so the parent gets view coordinates,
    // and the row number is the item id.
    DrawOwnerItemAt(m_control, painter, m_type, (UINT)index.row(), state, option.rect, option.rect, data);
}

// Keeps the width of the base class and gives every row the same height.
QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(ItemHeight());
    return size;
}
