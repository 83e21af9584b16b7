/*
 * Gathers the cell sizes of a page and the backstitch and fabric settings into one record, which
 * is returned by value.
 */
#include "printing/print_line_layout.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "printing/print_cell_metrics.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "view/fabric_types.h"

CPageLayoutValues GetPrintLineLayout(const CPrintCellMetrics& metrics, int referenceSize)
{
    CPageLayoutValues layout;
    layout.cellWidth = metrics.cellWidth;
    layout.cellHeight = metrics.cellHeight;
    layout.lineUnit = metrics.lineFactor;
    layout.referenceSize = referenceSize;
    layout.printOption3 = GetPrintOption(3);
    layout.coloured = IsBackstitchPrintColoured();
    layout.patterned = IsBackstitchPrintPatterned();
    layout.white = IsBackstitchPrintWhite();
    CTavelDoc* document = GetActiveDocument();
    // The document test comes first and guards the access to its options: without an active
    // document no fabric is printed, while the other values are still filled in.
    layout.printFabric =
        document && document->GetPrintOptions().GetPrintFabricType() != GetNoFabricType() ? TRUE : FALSE;
    return layout;
}
