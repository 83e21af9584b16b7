/*
 * Moves one chart list item between memory and its numbered menu entry; a delete is a write of
 * empty names and zero brightness and saturation.
 */
#include "threads/chart_list_item.h"

#include "foundation/import_settings.h"

CChartListItem::CChartListItem() : m_brightness(1.0), m_saturation(1.0)
{
}

BOOL CChartListItem::Load(int i)
{
    return ReadChartMenuEntry(i, &m_menuName, &m_brightness, &m_saturation, &m_fileName) ? TRUE : FALSE;
}

void CChartListItem::Save(int i) const
{
    WriteChartMenuEntry(i, m_menuName, m_brightness, m_saturation, m_fileName);
}

void DeleteChartListItem(int i)
{
    WriteChartMenuEntry(i, "", 0.0, 0.0, "");
}
