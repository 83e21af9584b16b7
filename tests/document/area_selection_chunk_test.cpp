// The area selection in the design file: the active document writes the
// live selection, reading brings it back, and a document that is not
// active writes back the selection it was read with.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "support/memory_stream.h"
#include "tools/area_selection.h"

#include <gtest/gtest.h>

namespace {

// The body of the top-level chunk 261 of a design image.
std::vector<BYTE> SelectionChunk(MemoryStream& image)
{
    RewindStream(image.stream);
    short version = 0;
    ReadShort(image.stream, &version);
    CStream* body = nullptr;
    int tag = 0;
    std::vector<BYTE> bytes;
    while (ReadNextChunk(image.stream, &body, &tag)) {
        if (tag == 261) {
            bytes.resize((size_t)GetStreamLength(body));
            ReadBytes(body, bytes.data(), (int)bytes.size());
        }
        CloseStream(body);
    }
    return bytes;
}

} // namespace

TEST(DesignFileSelection, TheSelectionTravelsWithItsDocument)
{
    CTavelDoc written(1, TRUE);
    MemoryStream image;
    RECT expected = {};
    {
        CActiveDocumentScope active(&written);
        GetActiveAreaSelection().SetRectangle(2, 3, 9, 7, FALSE);
        ASSERT_TRUE(GetActiveAreaSelection().GetBounds(&expected));
        ASSERT_TRUE(written.WriteDesign(image.stream));
        GetActiveAreaSelection() = CAreaSelection();
    }
    const std::vector<BYTE> chunk = SelectionChunk(image);
    // Version 6, then the flags and the rectangle at least.
    ASSERT_GE(chunk.size(), 4u);
    EXPECT_EQ(chunk[0], 6);

    // Read while active: the selection is in force again.
    CTavelDoc active(1, TRUE);
    {
        CActiveDocumentScope scope(&active);
        RewindStream(image.stream);
        ASSERT_TRUE(active.ReadDesign(image.stream, 0));
        RECT bounds = {};
        ASSERT_TRUE(GetActiveAreaSelection().IsActive());
        ASSERT_TRUE(GetActiveAreaSelection().GetBounds(&bounds));
        EXPECT_EQ(bounds.left, expected.left);
        EXPECT_EQ(bounds.top, expected.top);
        EXPECT_EQ(bounds.right, expected.right);
        EXPECT_EQ(bounds.bottom, expected.bottom);
        GetActiveAreaSelection() = CAreaSelection();
    }

    // Read while another document is active: written back as read, and
    // the live selection is left alone.
    CTavelDoc other(1, TRUE);
    CTavelDoc inactive(1, TRUE);
    CActiveDocumentScope scope(&other);
    RewindStream(image.stream);
    ASSERT_TRUE(inactive.ReadDesign(image.stream, 0));
    EXPECT_FALSE(GetActiveAreaSelection().IsActive());
    MemoryStream again;
    ASSERT_TRUE(inactive.WriteDesign(again.stream));
    EXPECT_EQ(SelectionChunk(again), chunk);
}
