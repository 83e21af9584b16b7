// Page layouts as data: the stored form of layouts, pages and areas byte
// for byte, damaged files, pictures fitted and cached, the page list with
// tiling and inserted pages, and the arrangement of selected areas.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "printing/layout/design_key_page_area.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/text_page_area.h"
#include "support/memory_stream.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Little-endian pieces of a stored form, written here by hand.
struct LayoutBytes {
    // Bytes pile up in call order. The methods return the object itself, so a stored form can be
    // written as one chain and nested by passing a finished chain to Chunk.
    std::vector<BYTE> b;
    // Low byte first whatever the host's byte order; the cast to unsigned keeps the shifts well
    // defined for negatives. 7294 is 0x1C7E and becomes 7E 1C 00 00, -1 becomes four FF bytes.
    LayoutBytes& Int(int v)
    {
        for (int i = 0; i < 4; i++)
            b.push_back((BYTE)((unsigned)v >> (8 * i)));
        return *this;
    }
    LayoutBytes& Double(double d)
    {
        BYTE raw[8];
        std::memcpy(raw, &d, 8);
        b.insert(b.end(), raw, raw + 8);
        return *this;
    }
    // A two-byte length, then the characters without a terminating zero, so "x" takes three bytes
    // and an empty name two. A string above 65535 characters would not fit the length.
    LayoutBytes& Str(const std::string& s)
    {
        b.push_back((BYTE)s.size());
        b.push_back((BYTE)(s.size() >> 8));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // The length counts the body alone, not the eight bytes of tag and length before it. The body
    // must be complete when it is passed, because its size is written first: a chunk around
    // Int(42) has length 4 and takes 12 bytes.
    LayoutBytes& Chunk(int tag, const LayoutBytes& body)
    {
        Int(tag).Int((int)body.b.size());
        b.insert(b.end(), body.b.begin(), body.b.end());
        return *this;
    }
    // The end mark stands where the next tag would be and has no length after it.
    LayoutBytes& End() { return Int(-1); }
};

// The part carries its own end mark, so an area that nests it in a chunk still needs another End
// for itself. With an empty name the body of 1421 is 32 + 2 + 4 = 38 bytes.
LayoutBytes CommonPart(double l, double t, double r, double bo, const std::string& name, int link)
{
    return LayoutBytes().Chunk(1421, LayoutBytes().Double(l).Double(t).Double(r).Double(bo).Str(name).Int(link)).End();
}

// A page-layout document with one page for the duration of a test.
struct LayoutDocument {
    LayoutDocument() : scope(&doc) { doc.SetDesignType(0x4000); }
    CPageLayout& Layout() { return doc.GetPageLayout(); }
    // Dereferences without a check, so the document must have a current page when this is called.
    CLayoutPage& Page() { return *doc.GetPageLayout().GetCurrentPage(); }
    // Must stay declared before the scope: members are built in this order, so the document exists
    // when the scope takes its address, and it outlives the scope on destruction.
    CTavelDoc doc;
    CActiveDocumentScope scope;
};

// Allocated with new and passed straight to AddArea by the tests, which do not delete it
// themselves.
CLinePageArea* LayoutLine(double l, double t, double r, double b)
{
    return new CLinePageArea(0, l, t, r, b);
}

} // namespace

TEST(LayoutStoredForm, LayoutPageAndLineAreaAreWrittenAsTheFormatSays)
{
    CPageLayout layout;
    layout.AddPage();
    auto* line = new CLinePageArea(2, 0.5, 1.0, 3.5, 1.0);
    line->SetLinkId(7);
    layout.GetPage(0)->AddArea(line, FALSE);
    MemoryStream memory;
    layout.Save(memory.stream);

    // Two levels: 1746 wraps the common part with its end mark, 1747 holds the line style 2 given
    // to the constructor, and the last End closes the area.
    const LayoutBytes lineArea =
        LayoutBytes().Chunk(1746, CommonPart(0.5, 1.0, 3.5, 1.0, "", 7)).Chunk(1747, LayoutBytes().Int(2)).End();
    LayoutBytes areas;
    // One area, of kind 3. The kind stands in front of the area's chunks, not inside them, so a
    // reader knows which class to create before it reads them.
    areas.Int(1).Int(3);
    areas.b.insert(areas.b.end(), lineArea.b.begin(), lineArea.b.end());
    const LayoutBytes page = LayoutBytes().Chunk(7294, areas).End();
    LayoutBytes pages;
    pages.Int(1);
    pages.b.insert(pages.b.end(), page.b.begin(), page.b.end());
    // The current page index follows the page list in a chunk of its own; it is 0 as the one page
    // added became the current one.
    const LayoutBytes expected = LayoutBytes().Chunk(3294, pages).Chunk(3295, LayoutBytes().Int(0)).End();
    EXPECT_EQ(memory.Bytes(), expected.b);
}

TEST(LayoutStoredForm, ReadingKeepsAreasBeforeAnUnknownKindAndTheOlderCommonChunk)
{
    // Page 1: a line area in the older common chunk (no link id), then an
    // area of kind 7, then a line that must not be read.
    LayoutBytes areas;
    // Promises three areas, the first of kind 3. Reading has to end up with one, so the stored
    // count cannot be taken as the number of areas read.
    areas.Int(3).Int(3);
    const LayoutBytes oldCommon =
        LayoutBytes().Chunk(1420, LayoutBytes().Double(1).Double(2).Double(3).Double(4).Str("x")).End();
    const LayoutBytes first = LayoutBytes().Chunk(1746, oldCommon).End();
    areas.b.insert(areas.b.end(), first.b.begin(), first.b.end());
    // No length stands beside a kind, so the extent of an unknown area cannot be told. The length
    // of the enclosing 7294 chunk still lets reading go on at 7295 and at the second page.
    areas.Int(7);
    areas.b.insert(areas.b.end(), first.b.begin(), first.b.end());
    LayoutBytes pages;
    pages.Int(2);
    const LayoutBytes page = LayoutBytes().Chunk(7294, areas).Chunk(7295, LayoutBytes().Int(42)).End();
    pages.b.insert(pages.b.end(), page.b.begin(), page.b.end());
    pages.b.insert(pages.b.end(), page.b.begin(), page.b.end());
    // A second page list is skipped; the current index is taken as stored.
    const LayoutBytes file = LayoutBytes()
                                 .Chunk(3294, pages)
                                 .Chunk(3294, LayoutBytes().Int(5))
                                 .Chunk(3295, LayoutBytes().Int(9))
                                 .End();
    CPageLayout layout;
    MemoryStream memory(file.b);
    EXPECT_TRUE(layout.Load(memory.stream));
    ASSERT_EQ(layout.GetPageCount(), 2);
    // An index beyond the two pages is neither clamped nor refused, and the current page is then
    // null, which callers have to allow for.
    EXPECT_EQ(layout.GetCurrentPageIndex(), 9);
    EXPECT_EQ(layout.GetCurrentPage(), nullptr);
    const CLayoutPage* read = layout.GetPage(0);
    ASSERT_EQ(read->GetAreaCount(), 1);
    // The older chunk stores no link id, and -1 stands for none.
    EXPECT_EQ(read->GetArea(0)->GetLinkId(), -1);
    EXPECT_EQ(read->GetArea(0)->GetBottom(), 4.0);
    EXPECT_EQ(std::string(read->GetArea(0)->GetName().GetString()), "x");
    // The embedded object comes back as it was.
    EXPECT_EQ(read->GetObjectCount(), 1);
    MemoryStream again;
    layout.GetPage(0)->Save(again.stream);
    const std::vector<BYTE> saved = again.Bytes();
    // Tag, length and value are searched for together, 12 bytes in a row. The page as a whole
    // cannot be compared with what was read, since its area list now has one area instead of
    // three.
    const std::vector<BYTE> object = LayoutBytes().Chunk(7295, LayoutBytes().Int(42)).b;
    EXPECT_NE(std::search(saved.begin(), saved.end(), object.begin(), object.end()), saved.end());
}

TEST(LayoutStoredForm, PictureChunkLargerThanItsBytesLeavesThePictureWithoutPixels)
{
    // 100 x 100 pixels declared, 30 bytes present.
    LayoutBytes pixels;
    pixels.Int(100).Int(100);
    // Adds 30 bytes after the eight of width and height. At three bytes a pixel 100 x 100 would
    // need 30,000; the chunk's own length is truthful, so the shortage shows just by comparing it
    // with the dimensions.
    pixels.b.resize(pixels.b.size() + 30, 0x7F);
    const LayoutBytes area = LayoutBytes()
                                 .Chunk(2734, CommonPart(0, 0, 1, 1, "", -1))
                                 .Chunk(2737, pixels)
                                 .End();
    CPicturePageArea picture;
    MemoryStream memory(area.b);
    picture.Load(memory.stream);
    EXPECT_FALSE(picture.HasPixels());

    // A 2 x 1 picture whose bytes are all there is read.
    LayoutBytes whole;
    whole.Int(2).Int(1);
    // 2 x 1 pixels of three bytes are 6 bytes: the row is not padded to a multiple of four, which
    // would take 8.
    for (BYTE v : {1, 2, 3, 4, 5, 6})
        whole.b.push_back(v);
    const LayoutBytes sound =
        LayoutBytes().Chunk(2734, CommonPart(0, 0, 1, 1, "", 4)).Chunk(2735, LayoutBytes().Int(1)).Chunk(2737, whole).End();
    MemoryStream soundMemory(sound.b);
    // The same object is loaded again, so the earlier failed picture must not keep this one from
    // being read.
    picture.Load(soundMemory.stream);
    EXPECT_TRUE(picture.HasPixels());
    EXPECT_EQ(picture.GetPictureWidth(), 2);
    EXPECT_TRUE(picture.GetStretch());
    EXPECT_EQ(picture.GetLinkId(), 4);
}

TEST(LayoutPictures, FittedPictureKeepsItsProportionsAndIsCentred)
{
    int x = 0, y = 0, w = 0, h = 0;
    // The smaller of 300 / 200 and 300 / 100 sets the scale: 1.5 gives 300 x 150, and the 150 left
    // over in height is halved into y = 75.
    FitPictureRect(200, 100, 0, 0, 300, 300, &x, &y, &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 75);
}

TEST(LayoutPictures, CacheOfAnEightByTenInchAreaAt600DpiIsReducedThreeTimes)
{
    // 4801 x 6001 printer pixels under 4,000,000: 1600 x 2000 with divisor 3.
    EXPECT_EQ(PageAreaCacheDivisor(4801, 6001, 4000000), 3);
    EXPECT_EQ(PageAreaCacheDivisor(100, 100, 4000000), 1);
    // The divisor stops at 10 even where the limit is still exceeded: these 10^12 pixels would
    // need 500. The cache can therefore be larger than the limit asked for.
    EXPECT_EQ(PageAreaCacheDivisor(1000000, 1000000, 4000000), 10);
}

TEST(LayoutAreas, NormalisingAndLineStyles)
{
    // Left and right are exchanged, and the height of zero is widened by 0.01 at the bottom edge,
    // the top staying at 5.
    CLinePageArea swapped(0, 3, 5, 2, 5);
    swapped.Normalize();
    EXPECT_EQ(swapped.GetLeft(), 2);
    EXPECT_EQ(swapped.GetRight(), 3);
    EXPECT_NEAR(swapped.GetBottom(), 5.01, 1e-12);
    CLinePageArea point(0, 1, 1, 1, 1);
    point.Normalize();
    EXPECT_NEAR(point.GetRight(), 1.01, 1e-12);

    // Start values that match no expected result, so an output left unwritten would fail the
    // checks.
    int style = -1;
    COLORREF colour = 1;
    GetLineAreaPen(3, &style, &colour);
    EXPECT_EQ(colour, RGB(255, 255, 255));
    GetLineAreaPen(9, &style, &colour);
    EXPECT_EQ(style, PS_SOLID);
    EXPECT_EQ(colour, RGB(0, 0, 0));
}

TEST(LayoutAreas, AnAreaIsOutsideThePageWhenAnEdgePassesTheSheetsMillimetres)
{
    // A sheet of 200 x 250 mm: edges run from 0 to 201 / 25.4 inches across
    // and 251 / 25.4 down. An area hugging the top-left corner, even one
    // narrower than an inch, lies inside.
    LayoutDocument d;
    d.doc.AllocateGrid(200, 250);
    const double w = 201 / 25.4, h = 251 / 25.4;
    // The second case lies exactly on both far limits and counts as inside; the last four pass one
    // edge each by 0.01.
    const struct {
        double l, t, r, b;
        BOOL outside;
    } cases[] = {
        {0, 0, 0.5, 0.5, FALSE},  {1, 1, w, h, FALSE},         {-0.01, 1, 2, 2, TRUE},
        {1, -0.01, 2, 2, TRUE},   {1, 1, w + 0.01, 2, TRUE},   {1, 1, 2, h + 0.01, TRUE},
    };
    for (const auto& c : cases) {
        CLayoutPage& page = d.Page();
        // The page is shared by the cases, and an area left from an earlier one would decide the
        // result.
        page.Clear();
        page.AddArea(LayoutLine(c.l, c.t, c.r, c.b), FALSE);
        EXPECT_EQ(page.HasAreaOutsidePage(), c.outside) << c.l << " " << c.t << " " << c.r << " " << c.b;
    }
}

TEST(LayoutPageList, DeletingAndInsertingKeepTheCurrentPageInPlace)
{
    LayoutDocument d;
    CPageLayout& layout = d.Layout();
    // The document starts with one page and an added page becomes current, hence index 2 after two
    // calls.
    layout.AddPage();
    layout.AddPage();
    ASSERT_EQ(layout.GetCurrentPageIndex(), 2);
    layout.RemovePage(2);
    EXPECT_EQ(layout.GetCurrentPageIndex(), 1);
    layout.SetCurrentPage(0);
    CLayoutPage* second = layout.GetPage(1);
    // The index stays 0 while the page behind it changes: the former second page moves down into
    // the gap and becomes current.
    layout.RemovePage(0);
    EXPECT_EQ(layout.GetCurrentPageIndex(), 0);
    EXPECT_EQ(layout.GetCurrentPage(), second);
    layout.InsertNewPage(5); // out of range: nothing
    EXPECT_EQ(layout.GetPageCount(), 1);
}

TEST(LayoutPageList, InsertedBlankAndDuplicatedPages)
{
    // Three blank pages after page 2 of 4: pages 3 to 5 are new, page 3
    // current, the former 3 and 4 are now 6 and 7.
    LayoutDocument d;
    CPageLayout& layout = d.Layout();
    for (int i = 0; i < 3; i++)
        layout.AddPage();
    std::vector<CLayoutPage*> before;
    for (int i = 0; i < 4; i++)
        before.push_back(layout.GetPage(i));
    // Positions in the code count from 0: the new pages take indexes 2 to 4, and the pages that
    // were at 2 and 3 move on to 5 and 6 as the same objects.
    InsertLayoutPages(layout, 2, 3, FALSE, 0);
    ASSERT_EQ(layout.GetPageCount(), 7);
    EXPECT_EQ(layout.GetCurrentPageIndex(), 2);
    EXPECT_EQ(layout.GetPage(5), before[2]);
    EXPECT_EQ(layout.GetPage(6), before[3]);

    // Page 1 duplicated three times before page 1: copies as pages 1 to 3,
    // the page itself is page 4, page 1 current.
    LayoutDocument e;
    CPageLayout& other = e.Layout();
    // One area on the page tells copies from blank pages in the check below.
    other.GetPage(0)->AddArea(LayoutLine(1, 1, 2, 2), FALSE);
    CLayoutPage* original = other.GetPage(0);
    InsertLayoutPages(other, 0, 3, TRUE, 0);
    ASSERT_EQ(other.GetPageCount(), 4);
    EXPECT_EQ(other.GetPage(3), original);
    EXPECT_EQ(other.GetCurrentPageIndex(), 0);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(other.GetPage(i)->GetAreaCount(), 1);
}

TEST(LayoutPageList, TilingFromPageTwoOfThreeMakesSixPages)
{
    LayoutDocument d;
    CPageLayout& layout = d.Layout();
    layout.AddPage();
    layout.AddPage();
    layout.SetCurrentPage(1);
    auto* area = new CDesignKeyPageArea(FALSE, TRUE, "", 0, 0, 4, 4);
    area->SetName("C:\\designs\\rose.wxs");
    layout.GetPage(1)->AddArea(area, FALSE);
    CLayoutPage* last = layout.GetPage(2);

    // The area itself becomes tile 1 on its own page. Three pages are made behind it at indexes 2
    // to 4, the last of them current, and the page that followed moves from 2 to 5.
    TileDesignArea(layout, area, 4);
    ASSERT_EQ(layout.GetPageCount(), 6);
    EXPECT_EQ(layout.GetCurrentPageIndex(), 4);
    EXPECT_EQ(area->GetTileIndex(), 1);
    for (int i = 2; i <= 4; i++) {
        auto* tile = dynamic_cast<CDesignKeyPageArea*>(layout.GetPage(i)->GetArea(0));
        ASSERT_NE(tile, nullptr);
        // Tile and page index agree because the model lies on page index 1; tiles count from 1.
        EXPECT_EQ(tile->GetTileIndex(), i);
        EXPECT_EQ(tile->GetTileCount(), 4);
    }
    EXPECT_EQ(layout.GetPage(5), last);

    // Again from the model with 2 printed pages: the 3 generated pages go
    // and 1 is made.
    layout.SetCurrentPage(1);
    // 6 pages less 3 generated plus 1 new are 4. The earlier tiles are replaced, not added to, and
    // the page after them is kept.
    TileDesignArea(layout, area, 2);
    EXPECT_EQ(layout.GetPageCount(), 4);
    EXPECT_EQ(layout.GetCurrentPageIndex(), 2);
    EXPECT_EQ(layout.GetPage(3), last);
}

TEST(LayoutSelection, FindingSelectingAndMappingAreas)
{
    LayoutDocument d;
    CLayoutPage& page = d.Page();
    page.AddArea(LayoutLine(0, 0, 4, 4), FALSE);     // outer
    page.AddArea(LayoutLine(1, 1, 2, 2), FALSE);     // inner
    page.AddArea(LayoutLine(0, 0, 4, 4), FALSE);     // equal to the outer, above it
    // All three areas contain this point; the smallest wins although another lies above it. Among
    // equal sizes, as at (3, 3), the later one in the page wins.
    EXPECT_EQ(page.FindAreaAt(1.5, 1.5), page.GetArea(1));
    EXPECT_EQ(page.FindAreaAt(3, 3), page.GetArea(2));
    EXPECT_EQ(page.FindAreaAt(5, 5), nullptr);

    CPageLayout& layout = d.Layout();
    // Nothing wholly inside: the smallest area under the first corner.
    EXPECT_TRUE(layout.SelectAreasInRect(1.5, 1.5, 1.6, 1.6));
    EXPECT_EQ(layout.GetSelectedAreaCount(), 1);
    EXPECT_TRUE(page.GetArea(1)->GetSelected());
    // A rectangle that meets no area also clears the earlier selection, which is why the area is
    // selected anew before mapping.
    EXPECT_FALSE(layout.SelectAreasInRect(5, 5, 6, 6));
    EXPECT_EQ(layout.GetSelectedAreaCount(), 0);

    // Dragging the bottom handle scales the selection vertically.
    page.GetArea(1)->SetSelected(TRUE);
    // The first rectangle is mapped onto the second: the bottom edge goes from 2 to 1 + (2 - 1) x
    // 2 / 1 = 3, while the left edge stays at 1.
    layout.MapSelectedAreas(1, 1, 2, 2, 1, 1, 2, 3);
    EXPECT_EQ(page.GetArea(1)->GetLeft(), 1);
    EXPECT_EQ(page.GetArea(1)->GetBottom(), 3);
}

TEST(LayoutSelection, AlignSpaceAndSize)
{
    LayoutDocument d;
    CLayoutPage& page = d.Page();
    CPageLayout& layout = d.Layout();
    // Left edges 5, 1 and 3 in page order, each 1 inch wide.
    page.AddArea(LayoutLine(5, 0, 6, 1), FALSE);
    page.AddArea(LayoutLine(1, 0, 2, 2), FALSE);
    page.AddArea(LayoutLine(3, 0, 4, 3), FALSE);
    for (int i = 0; i < 3; i++)
        page.GetArea(i)->SetSelected(TRUE);
    EXPECT_TRUE(layout.CanAlign(4471));
    // Areas are taken by their left edge, not in page order, which would put index 0 at 1. They
    // already stand evenly, so their places must not change.
    layout.AlignSelectedAreas(4471);
    // Bounds 1..6, widths 3: gaps of 1. Second, third, first from the left.
    EXPECT_DOUBLE_EQ(page.GetArea(1)->GetLeft(), 1);
    EXPECT_DOUBLE_EQ(page.GetArea(2)->GetLeft(), 3);
    EXPECT_DOUBLE_EQ(page.GetArea(0)->GetLeft(), 5);

    layout.AlignSelectedAreas(4475); // the topmost selected (index 2) sets the size
    for (int i = 0; i < 3; i++) {
        EXPECT_DOUBLE_EQ(page.GetArea(i)->GetRight() - page.GetArea(i)->GetLeft(), 1);
        EXPECT_DOUBLE_EQ(page.GetArea(i)->GetBottom() - page.GetArea(i)->GetTop(), 3);
    }
    // A width of 2 against 1 for the others shows that aligning moves the area without resizing
    // it. The target is the leftmost edge of the selection, 1, not the topmost area's 3.
    page.GetArea(0)->SetLeft(4.5);
    page.GetArea(0)->SetRight(6.5);
    layout.AlignSelectedAreas(4467); // Left keeps each width
    EXPECT_DOUBLE_EQ(page.GetArea(0)->GetLeft(), 1);
    EXPECT_DOUBLE_EQ(page.GetArea(0)->GetRight(), 3);

    // With one area left selected, 4471 and 4467 are refused, as they work on several areas, while
    // 4470 stays available.
    page.GetArea(1)->SetSelected(FALSE);
    page.GetArea(2)->SetSelected(FALSE);
    EXPECT_FALSE(layout.CanAlign(4471));
    EXPECT_FALSE(layout.CanAlign(4467));
    EXPECT_TRUE(layout.CanAlign(4470));
    EXPECT_FALSE(layout.CanAlign(4476));
}

TEST(LayoutSelection, OrderOfSelectedAreas)
{
    LayoutDocument d;
    CLayoutPage& page = d.Page();
    // Keeps the pointers, as the indexes change with each move.
    CPageArea* a[4];
    for (int i = 0; i < 4; i++) {
        a[i] = LayoutLine(i, 0, i + 1, 1);
        page.AddArea(a[i], FALSE);
    }
    a[1]->SetSelected(TRUE);
    a[3]->SetSelected(TRUE);
    // Index 0 is the back. The selected areas keep their order among themselves: 0 1 2 3 becomes 1
    // 3 0 2, and moving them to the front then gives 0 2 1 3.
    d.Layout().MoveSelectedToBack();
    EXPECT_EQ(page.GetArea(0), a[1]);
    EXPECT_EQ(page.GetArea(1), a[3]);
    EXPECT_EQ(page.GetArea(2), a[0]);
    d.Layout().MoveSelectedToFront();
    EXPECT_EQ(page.GetArea(2), a[1]);
    EXPECT_EQ(page.GetArea(3), a[3]);
    EXPECT_EQ(page.GetArea(0), a[0]);
}

TEST(LayoutPictures, LargePicturesAreStoredOnlyWhenTheUserAgrees)
{
    auto pictureOf = [](int width, int height) {
        LayoutBytes pixels;
        pixels.Int(width).Int(height);
        // The cast comes first so that the product is computed in size_t. The chunk holds all the
        // bytes its dimensions call for, so the picture loads with its pixels.
        pixels.b.resize(pixels.b.size() + (size_t)width * height * 3, 0x40);
        const LayoutBytes area =
            LayoutBytes().Chunk(2734, CommonPart(0, 0, 1, 1, "", -1)).Chunk(2737, pixels).End();
        auto picture = std::make_unique<CPicturePageArea>();
        MemoryStream memory(area.b);
        picture->Load(memory.stream);
        return picture;
    };
    // Saves the picture and looks for the tag of the pixel chunk, bytes B1 0A 00 00. The 0x40
    // filler cannot be mistaken for it.
    auto keepsPixels = [](CPicturePageArea& picture) {
        MemoryStream out;
        picture.Save(out.stream);
        const std::vector<BYTE> bytes = out.Bytes();
        const std::vector<BYTE> tag = LayoutBytes().Int(2737).b;
        return std::search(bytes.begin(), bytes.end(), tag.begin(), tag.end()) != bytes.end();
    };
    // 599 x 500 is below 300,000 pixels: stored without a question.
    auto small = pictureOf(599, 500);
    EXPECT_TRUE(keepsPixels(*small));
    // 600 x 500 asks; No leaves the pixels out, Yes keeps them.
    auto large = pictureOf(600, 500);
    {
        ExpectMessageBox box("The picture area occupies over 1MB of space, do you wish it copying to the page layout file?",
                             IDNO);
        EXPECT_FALSE(keepsPixels(*large));
    }
    {
        ExpectMessageBox box("The picture area occupies over 1MB of space, do you wish it copying to the page layout file?",
                             IDYES);
        EXPECT_TRUE(keepsPixels(*large));
    }
}
