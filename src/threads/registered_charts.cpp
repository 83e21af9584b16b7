/*
 * Keeps a chart and a loaded flag side by side at the same index, refilled together by
 * ReadMenuEntries; LoadOnce then loads a chart at most once per refill.
 */
#include "threads/registered_charts.h"

#include "threads/thread_chart.h"

CRegisteredCharts::CRegisteredCharts() = default;

// Defined here, where CThreadChart is complete, since unique_ptr must be able to delete it.
CRegisteredCharts::~CRegisteredCharts() = default;

void CRegisteredCharts::ReadMenuEntries(int limit)
{
    m_charts.clear();
    m_loaded.clear();
    for (int i = 0; i < limit; ++i) {
        auto chart = std::make_unique<CThreadChart>();
        if (!chart->ReadMenuEntry(i))
            break;
        m_charts.push_back(std::move(chart));
        m_loaded.push_back(FALSE);
    }
}

void CRegisteredCharts::LoadOnce(int index)
{
    if (index < 0 || index >= GetCount() || m_loaded[(size_t)index])
        return;
    m_charts[(size_t)index]->LoadByIndex(index);
    m_loaded[(size_t)index] = TRUE;
}

BOOL CRegisteredCharts::IsLoaded(int index) const
{
    return index >= 0 && index < GetCount() && m_loaded[(size_t)index];
}
