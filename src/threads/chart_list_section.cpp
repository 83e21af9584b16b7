#include "threads/chart_list_section.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"

const char* GetChartListSection()
{
    CTavelDoc* document = GetActiveDocument();
    int type = document ? document->GetDesignType() : 0;
    if (type == 0x200000)
        return "BeadCharts";
    if (type == 2 || type == 64)
        return "KnitCharts";
    if (type == 0x20000)
        return "RugCharts";
    return "MachineCharts";
}
