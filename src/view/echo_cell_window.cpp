/*
 * Swaps in another window of visible cells, or another cell sink, and answers the former one, so
 * that a caller can put it back afterwards.
 */
#include "view/tavel_view.h"

CTavelView::CellWindow CTavelView::ExchangeCellWindow(const CellWindow& window)
{
    const CellWindow previous{m_firstColumn, m_firstRow, m_visibleColumns, m_visibleRows};
    m_firstColumn = window.firstColumn;
    m_firstRow = window.firstRow;
    m_visibleColumns = window.columns;
    m_visibleRows = window.rows;
    return previous;
}

CTavelView::CellSink* CTavelView::ExchangeCellSink(CellSink* sink)
{
    CellSink* previous = m_cellSink;
    m_cellSink = sink;
    return previous;
}
