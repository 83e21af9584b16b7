// The design title above a printed chart is set in the print settings'
// title font, not in the printout font of the other lines.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/title_lines.h"
#include "printsettings/print_settings.h"
#include "text/font_definition.h"

#include <gtest/gtest.h>

TEST(TitleLinesTest, TitleLineTakesTheHeightOfTheTitleFont)
{
    CTavelDoc doc;
    SetActiveDocument(&doc);
    doc.CDesignInfo::GetTitle() = "Roses";
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(64, 64, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    COutputDevice device(&dc);
    int advance[2] = {};
    const double sizes[2] = {10.0, 40.0};
    for (int i = 0; i < 2; i++) {
        doc.GetPrintSettings().GetTitleFont()->SetSize(sizes[i]);
        advance[i] = DrawTitleLine(&device, 0, 0, FALSE);
    }
    // Four times the points: about four times the line (d + d / 3 each).
    EXPECT_GT(advance[0], 0);
    EXPECT_GE(advance[1], 3 * advance[0]);
    EXPECT_LE(advance[1], 5 * advance[0]);
    dc.SelectObject(old);
    SetActiveDocument(nullptr);
}
