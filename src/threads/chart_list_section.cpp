/*
 * Turns the current chart mode into a settings section name by tests in a fixed order: fabric mode
 * wins over bead mode, and both win over the active document's design type. With neither mode and
 * no document, the machine charts apply.
 */
#include "threads/chart_list_section.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "threads/chart_registry.h"

const char* GetChartListSection()
{
    if (IsFabricChartMode())
        return "FabricCharts";
    if (IsBeadChartMode())
        return "BeadCharts";
    CTavelDoc* document = GetActiveDocument();
    if (!IsIgnoreDesignTypeCharts() && document) {
        int type = document->GetDesignType();
        // A garment (0x800000) keeps the list of its pieces' charts.
        if (type == 2 || type == 64 || type == 0x800000)
            return "KnitCharts";
        if (type == 0x20000)
            return "RugCharts";
    }
    return "MachineCharts";
}
