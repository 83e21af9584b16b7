// The parts of a thread chart that ask the chart registry: entry labels
// with printed chart names, and the chart as one column.
#include "threads/thread_chart.h"

#include "threads/chart_registry.h"

// Builds the label from the back: the number, then the chart name in front of it, then the mark,
// as in "* Silk 12" for number 12 of a chart Silk. A chart whose entries carry no names of their
// own leaves the name out, and a missing entry gives an empty text.
CString CThreadChart::LabelOf(int column, int index, BOOL shortName, BOOL marked) const
{
    const CChartEntry* e = Entry(column, index);
    if (!e)
        return CString();
    CString label = e->GetNumber();
    if (m_ownChartNames) {
        CString chart = e->GetChartName();
        if (shortName)
            GetChartShortName(&chart, e->GetChartName());
        label = chart + " " + label;
    }
    if (marked && e->IsBackground())
        label = "* " + label;
    return label;
}

CString CThreadChart::GetEntryMarkedLabel(int column, int index) const
{
    return LabelOf(column, index, TRUE, TRUE);
}

CString CThreadChart::GetEntryShortLabel(int column, int index) const
{
    return LabelOf(column, index, TRUE, FALSE);
}

CString CThreadChart::GetEntryLabel(int column, int index) const
{
    return LabelOf(column, index, FALSE, FALSE);
}

CChartColumn* CThreadChart::MakeSingleColumn(BOOL correct) const
{
    auto* single = new CChartColumn();
    for (const auto& column : m_columns)
        single->AppendColumn(*column);
    // Once out of the chart, an entry can no longer get its name from m_name, so a registered
    // chart writes it into each.
    if (IsRegisteredChart(m_name))
        single->SetChartNameAll(m_name);
    if (correct) {
        // Correction works on the new column alone; the chart keeps its stored colours, which
        // would otherwise be corrected a second time when next asked for.
        for (int i = 0; i < single->GetCount(); ++i) {
            CChartEntry corrected = *single->GetEntry(i);
            COLORREF rgb = CorrectColour(corrected.GetRed(), corrected.GetGreen(), corrected.GetBlue());
            corrected.SetRed(GetRValue(rgb));
            corrected.SetGreen(GetGValue(rgb));
            corrected.SetBlue(GetBValue(rgb));
            single->SetEntry(i, corrected);
        }
    }
    return single;
}
