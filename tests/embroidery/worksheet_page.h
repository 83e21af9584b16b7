// A machine worksheet page drawn on a white 300 x 300 bitmap that stands
// in for the printer's page, for tests that read its pixels.
#pragma once

#include "embroidery/machine_worksheet.h"
#include "platform/gdi_canvas.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"

struct WorksheetPage : GdiCanvas {
    // Draws the given page of the active document's worksheet.
    explicit WorksheetPage(const CMachineWorksheetOptions& options, int page = 1) : GdiCanvas(300, 300)
    {
        CPrintMetricsOverride saved;
        PushPrintMetricsOverride(&saved, dc.GetSafeHdc(), 0, 0, 300, 300);
        COutputDevice device(&dc);
        RenderMachineWorksheetPage(&device, page, options);
        PopPrintMetricsOverride(&saved);
    }
};
