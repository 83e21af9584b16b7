// The positions (zoom and scroll origin) at which a view was painted, so
// that the user can step back and forward through them.
#pragma once

#include "platform/base/windows_types.h"

class CTavelView;

// Cell width, cell height, first column, first row.
struct ViewPosition {
    short cellWidth = 1;
    short cellHeight = 1;
    short firstColumn = 1;
    short firstRow = 1;
    bool operator==(const ViewPosition&) const = default;
};

constexpr int VIEW_HISTORY_SIZE = 100;

class CViewHistory {
public:
    CViewHistory() = default;
    virtual ~CViewHistory() = default;
    virtual CTavelView* GetView() = 0;

    // The view's current position, unless it equals the current entry;
    // drops the forward entries and, when full, the oldest.
    void Record();
    void Back();
    void Forward();
    BOOL CanGoBack();
    BOOL CanGoForward();
    int GetCount() const { return m_count; }
    int GetTop() const { return m_top; }

private:
    ViewPosition m_entries[VIEW_HISTORY_SIZE];
    int m_count = 0;
    int m_top = 0;
};
