// The thread charts of the chart list as the chart editing dialogs hold
// them: every menu entry read up to the first missing one, each chart's
// colours loaded from its file only when first needed, so that only the
// charts loaded are written back.
#pragma once

#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

class CThreadChart;

class CRegisteredCharts {
public:
    CRegisteredCharts();
    ~CRegisteredCharts();

    // Reads the chart list's entries 0..limit-1 up to the first that
    // cannot be read, none of them loaded yet.
    void ReadMenuEntries(int limit);
    int GetCount() const { return (int)m_charts.size(); }
    // Chart index, loaded or not; index must lie in 0..count-1.
    CThreadChart& GetAt(int index) { return *m_charts[(size_t)index]; }
    // Loads chart index from its file the first time; an index outside
    // the list does nothing.
    void LoadOnce(int index);
    BOOL IsLoaded(int index) const;

private:
    std::vector<std::unique_ptr<CThreadChart>> m_charts;
    std::vector<BOOL> m_loaded;
};
