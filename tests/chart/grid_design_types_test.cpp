#include "chart/chart.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "support/memory_stream.h"

#include <gtest/gtest.h>

// Knitting (2) and garment (0x800000) designs keep one colour a cell: on
// loading, the top-left quarter fills the cell. Other designs keep their
// quarters as stored.
TEST(GridDesignTypesTest, KnittingAndGarmentCellsFillFromTheTopLeft)
{
    struct Case {
        int designType;
        CCell expected;
    };
    const Case cases[] = {
        {2, CCell(6)},
        {0x800000, CCell(6)},
        {1, CCell(6, 1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designType);
        MemoryStream file;
        {
            CChunkWriter chunk(file.stream, CHART_TAG_GRID);
            WriteInt(file.stream, 1);
            WriteInt(file.stream, 1);
            // (count, byte) pairs of the one cell: 6, 1, 0, 0.
            const BYTE row[] = {1, 6, 1, 1, 2, 0};
            WriteBytes(file.stream, row, sizeof row);
        }
        WriteEndOfChunks(file.stream);
        RewindStream(file.stream);

        CTavelDoc document;
        document.SetDesignType(c.designType);
        SetActiveDocument(&document);
        CChart chart;
        chart.Load(file.stream);
        SetActiveDocument(nullptr);
        ASSERT_EQ(chart.GetWidth(), 1);
        EXPECT_EQ(*chart.GetCellAt(0, 0), c.expected);
    }
}
