// Owner-drawn items of list and combo boxes: a delegate that has the
// parent draw each item (WM_DRAWITEM) and measure it (WM_MEASUREITEM).
// Platform-internal.
#pragma once

#include "platform/windows/messages.h"

#include <QStyledItemDelegate>

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(HWND control, UINT controlType, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The fixed item height, asked once; variable heights are asked per
    // item.
    void SetItemHeight(int height) { m_height = height; }
    int ItemHeight() const;

private:
    HWND m_control;
    UINT m_type;
    mutable int m_height = 0;
};

// Draws one item through WM_DRAWITEM on the painter; the rectangle is in
// the coordinates the parent expects (the control's client area).
void DrawOwnerItemAt(HWND control, QPainter* painter, UINT controlType, UINT itemId, UINT state, const QRect& target,
                     const QRect& itemRect, ULONG_PTR itemData);

// The item data role shared by list and combo boxes.
constexpr int kOwnerItemDataRole = Qt::UserRole + 1;
