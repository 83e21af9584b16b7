// The symbol editor's drawing surface on its own: the whole-picture
// operations, the brush and the carrying over between linked sizes, with
// pixels worked out by hand.
#include "palette/symbol_bitmap_edit_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Surface {
    explicit Surface(int width, int height = 0) { control.SetBitmapSize(width, height); }
    void Set(int x, int y) { control.PaintAt(x, y, TRUE, FALSE); }
    void SetAll()
    {
        for (int y = 0; y < control.GetBitmapHeight(); ++y)
            for (int x = 0; x < control.GetBitmapWidth(); ++x)
                Set(x, y);
    }
    // The set pixels as "x,y" in reading order.
    std::vector<std::string> Pixels() const
    {
        std::vector<std::string> out;
        for (int y = 0; y < control.GetBitmapHeight(); ++y)
            for (int x = 0; x < control.GetBitmapWidth(); ++x)
                if (control.GetPixel(x, y))
                    out.push_back(std::to_string(x) + "," + std::to_string(y));
        return out;
    }
    CSymbolBitmapEditButton control;
};

using Pixels = std::vector<std::string>;

TEST(SymbolBitmapEdit, WholePictureOperations)
{
    // Rows padded to whole words: 16 and 24 pixels take 4 bytes a row,
    // 128 take 16; the most significant bit is the leftmost pixel.
    Surface s16(16);
    EXPECT_EQ(s16.control.GetStride(), 4);
    EXPECT_EQ(Surface(24).control.GetStride(), 4);
    EXPECT_EQ(Surface(128, 8).control.GetStride(), 16);
    s16.Set(1, 0);
    EXPECT_EQ(s16.control.GetBits()[0], 0x40);

    s16.Set(2, 5);
    s16.control.Mirror();
    EXPECT_EQ(s16.Pixels(), (Pixels{"14,0", "13,5"}));
    s16.control.Flip();
    EXPECT_EQ(s16.Pixels(), (Pixels{"13,10", "14,15"}));
    // A quarter turn clockwise: (x, y) goes to (15 - y, x).
    s16.control.Rotate();
    EXPECT_EQ(s16.Pixels(), (Pixels{"5,13", "0,14"}));
    for (int k = 0; k < 3; ++k)
        s16.control.Rotate();
    EXPECT_EQ(s16.Pixels(), (Pixels{"13,10", "14,15"}));

    // The backstitch pattern turns half a turn.
    Surface line(128, 8);
    line.Set(3, 1);
    line.control.Rotate();
    EXPECT_EQ(line.Pixels(), (Pixels{"124,6"}));
    line.control.Rotate();
    EXPECT_EQ(line.Pixels(), (Pixels{"3,1"}));

    // Darken a corner pixel: the 2 x 2 block at the corner.
    Surface dark(16);
    dark.Set(0, 0);
    dark.control.Darken();
    EXPECT_EQ(dark.Pixels(), (Pixels{"0,0", "1,0", "0,1", "1,1"}));

    // Lighten an inked picture: only the outer ring clears.
    Surface light(16);
    light.SetAll();
    light.control.Lighten();
    EXPECT_EQ(light.Pixels().size(), 14u * 14u);
    EXPECT_FALSE(light.control.GetPixel(0, 7));
    EXPECT_FALSE(light.control.GetPixel(15, 15));
    EXPECT_TRUE(light.control.GetPixel(1, 1));
    EXPECT_TRUE(light.control.GetPixel(14, 14));

    // A shift out and back loses the column shifted out.
    Surface shifted(16);
    shifted.SetAll();
    shifted.control.Shift(-1, 0);
    shifted.control.Shift(1, 0);
    EXPECT_EQ(shifted.Pixels().size(), 15u * 16u);
    EXPECT_FALSE(shifted.control.GetPixel(0, 9));
    EXPECT_TRUE(shifted.control.GetPixel(1, 9));

    shifted.control.Clear();
    EXPECT_TRUE(shifted.Pixels().empty());
}

TEST(SymbolBitmapEdit, BrushSquareIsClippedAtTheEdges)
{
    // A brush of 4 around (0, 0) covers -1..2 both ways.
    Surface s(16);
    s.control.SetBrushSize(4);
    s.control.PaintAt(0, 0, TRUE, FALSE);
    EXPECT_EQ(s.Pixels(), (Pixels{"0,0", "1,0", "2,0", "0,1", "1,1", "2,1", "0,2", "1,2", "2,2"}));
    // Clearing with a brush of 3 around (2, 2): 1..3.
    s.control.SetBrushSize(3);
    s.control.PaintAt(2, 2, FALSE, FALSE);
    EXPECT_EQ(s.Pixels(), (Pixels{"0,0", "1,0", "2,0", "0,1", "0,2"}));
}

TEST(SymbolBitmapEdit, EditsCarryOverToLinksNotEditedApart)
{
    Surface s64(64), s32(32), s24(24), s16(16);
    s64.control.SetLinks(&s32.control, &s24.control, &s16.control);
    s16.control.SetLinks(&s64.control, &s32.control, &s24.control);

    // A target pixel i takes source pixel 64 i / size: from 64 to 16 only
    // pixels whose coordinates are multiples of 4 land, to 32 the even
    // ones; 64 * 2 / 24 = 5 takes (5, 5) to 24's (2, 2).
    s64.control.PaintAt(5, 5, TRUE, TRUE);
    EXPECT_TRUE(s16.Pixels().empty());
    EXPECT_TRUE(s32.Pixels().empty());
    EXPECT_EQ(s24.Pixels(), Pixels{"2,2"});
    // No 24 pixel takes column 4 (64 * 1 / 24 = 2, 64 * 2 / 24 = 5).
    s64.control.PaintAt(4, 8, TRUE, TRUE);
    EXPECT_EQ(s16.Pixels(), Pixels{"1,2"});
    EXPECT_EQ(s32.Pixels(), Pixels{"2,4"});
    EXPECT_EQ(s24.Pixels(), Pixels{"2,2"});

    // From 16 to 64 a pixel fills a 4 x 4 block.
    Surface big(64), small(16);
    small.control.SetLinks(&big.control, nullptr, nullptr);
    small.control.PaintAt(1, 1, TRUE, TRUE);
    Pixels block;
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            block.push_back(std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(big.Pixels(), block);

    // A link edited apart keeps its picture.
    big.control.SetEditedApart(TRUE);
    small.control.PaintAt(0, 0, TRUE, TRUE);
    EXPECT_EQ(big.Pixels(), block);

    // Carrying the whole picture over resamples it: 24's pixel (i, j) is
    // 64's (64 i / 24, 64 j / 24), so 64's (2, 2) lands on 24's (1, 1).
    Surface from(64), to24(24), to32(32);
    from.control.SetLinks(&to24.control, &to32.control, nullptr);
    to24.Set(10, 10);
    from.Set(2, 2);
    from.control.Shift(0, 0);
    EXPECT_EQ(to24.Pixels(), Pixels{"1,1"});
    EXPECT_EQ(to32.Pixels(), Pixels{"1,1"});
}

} // namespace
