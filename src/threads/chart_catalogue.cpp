/*
 * Answers row-count and single-row requests by fetching the whole table of a kind and checking the
 * index against its count.
 */
#include "threads/chart_catalogue.h"

int GetCatalogueRowCount(int kind)
{
    int count = 0;
    GetCatalogueTableRows(kind, &count);
    return count;
}

const ChartRecord* GetCatalogueRow(int kind, int index)
{
    int count = 0;
    const ChartRecord* rows = GetCatalogueTableRows(kind, &count);
    if (!rows || index < 0 || index >= count)
        return nullptr;
    return &rows[index];
}
