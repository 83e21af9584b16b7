#include "lines/line_list.h"

#include "foundation/program_settings.h"
#include "lines_test_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

CLineSegment ListLine(double x1, double y1, double x2, double y2, int colour = 1)
{
    CLineSegment s;
    s.SetStart(CDoublePoint(x1, y1));
    s.SetEnd(CDoublePoint(x2, y2));
    s.SetColour(colour);
    s.SetWidth(256);
    return s;
}

std::vector<std::pair<CDoublePoint, CDoublePoint>> Pieces(const CLineList& list)
{
    std::vector<std::pair<CDoublePoint, CDoublePoint>> out;
    CLineSegment s;
    for (int i = 0; list.GetAtChecked(i, s); i++)
        out.push_back({s.GetStart(), s.GetEnd()});
    return out;
}

// The body of a segment chunk: colour word, width, the ends' coordinates.
ByteVector SegmentBody(int colour, int width, std::vector<int> points)
{
    ByteVector body;
    PutValue(body, colour, 2);
    PutValue(body, width, 2);
    for (int v : points)
        PutInt(body, v);
    return body;
}

// Loads a list from the body of its list chunk.
void LoadListBody(CLineList& list, const ByteVector& body)
{
    ByteVector bytes;
    PutChunk(bytes, 333, body);
    PutInt(bytes, -1);
    LoadFrom(list, bytes);
}

} // namespace

TEST(LineListTest, AccessCopyAndInsert)
{
    CLineList list;
    list.Add(ListLine(0, 0, 1, 1, 3));
    list.Add(ListLine(1, 1, 2, 2, 4));

    CLineSegment out = ListLine(9, 9, 9, 9, 7);
    EXPECT_FALSE(list.GetAtChecked(-1, out));
    EXPECT_FALSE(list.GetAtChecked(2, out));
    EXPECT_EQ(out.GetColour(), 7);
    EXPECT_TRUE(list.GetAtChecked(1, out));
    EXPECT_EQ(out.GetColour(), 4);

    // Inserting past the end grows the list with default lines between.
    list.InsertAt(4, ListLine(5, 5, 6, 6, 5));
    ASSERT_EQ(list.GetCount(), 5);
    list.GetAt(out, 2);
    EXPECT_EQ(out.GetColour(), 0);
    list.InsertAt(0, ListLine(0, 0, 0, 0, 8));
    list.GetAt(out, 1);
    EXPECT_EQ(out.GetColour(), 3);

    CLineList copy(list);
    CLineList assigned;
    assigned.Add(ListLine(0, 0, 1, 0));
    assigned = list;
    EXPECT_EQ(SavedBytes(copy), SavedBytes(list));
    EXPECT_EQ(SavedBytes(assigned), SavedBytes(list));
    copy.Append(list);
    EXPECT_EQ(copy.GetCount(), 12);
    copy.RemoveAt(0);
    EXPECT_EQ(copy.GetCount(), 11);
    copy.RemoveAll();
    EXPECT_EQ(copy.GetCount(), 0);
}

TEST(LineListTest, Searches)
{
    CLineList list;
    list.Add(ListLine(0, 0, 2, 0));
    list.Add(ListLine(5, 5, 6, 6));
    list.Add(ListLine(2, 0, 2, 3));
    EXPECT_EQ(list.FindLineWithEndpoint(CIntPoint(512, 0), CIntPoint(-1, -1)), 2);
    EXPECT_EQ(list.FindLineWithEndpoint(CIntPoint(7, 7), CIntPoint(1536, 1536)), 1);
    EXPECT_EQ(list.FindLineWithEndpoint(CIntPoint(7, 7), CIntPoint(8, 8)), -1);

    CLineSegment scratch;
    EXPECT_TRUE(list.HasLineStartAt(CDoublePoint(5.005, 5.0), scratch));
    EXPECT_EQ(scratch.GetStart(), CDoublePoint(5, 5));
    // End points are not start points.
    EXPECT_FALSE(list.HasLineStartAt(CDoublePoint(2, 3), scratch));
}

TEST(LineListTest, FindNearestLineKeepsTheFirstOfEqualDistances)
{
    CLineList list;
    for (int i = 0; i < 6; i++)
        list.Add(ListLine(20 + i, 20, 21 + i, 20)); // far away
    list.SetAt(2, ListLine(0, 0, 4, 0));
    list.SetAt(5, ListLine(0, 0.6, 4, 0.6));
    EXPECT_EQ(list.FindNearestLine(2.0, 0.3, 0.5), 2);
    EXPECT_EQ(list.FindNearestLine(2.0, 0.5, 0.5), 5);
    EXPECT_EQ(list.FindNearestLine(10.0, 10.0, 0.5), -1);
    EXPECT_EQ(CLineList().FindNearestLine(0, 0, 1.0), -1);
}

TEST(LineListTest, NearestLacePoint)
{
    CLineList list;
    list.Add(ListLine(1, 1, 3, 3));
    CDoublePoint p(2.9, 3.1);
    list.GetNearestLacePoint(p);
    EXPECT_EQ(p, CDoublePoint(0, 0));

    list.Add(ListLine(4, 4, 4, 4)); // knots are lace points
    list.Add(ListLine(3, 3, 3, 3));
    list.Add(ListLine(3, 3, 3, 3, 9));
    p = CDoublePoint(2.9, 3.1);
    list.GetNearestLacePoint(p);
    EXPECT_EQ(p, CDoublePoint(3, 3));
}

TEST(LineListTest, AddSplitTable)
{
    struct Case {
        int maxLen;
        CLineSegment line;
        std::vector<std::pair<CDoublePoint, CDoublePoint>> pieces;
    };
    using P = CDoublePoint;
    const Case cases[] = {
        {1, ListLine(2, 0, 2, 5), {{P(2, 0), P(2, 1)}, {P(2, 1), P(2, 2)}, {P(2, 2), P(2, 3)}, {P(2, 3), P(2, 4)}, {P(2, 4), P(2, 5)}}},
        {1, ListLine(0, 0, 2.5, 0), {{P(0, 0), P(1, 0)}, {P(1, 0), P(2.5, 0)}}},
        {1, ListLine(2, 2, 2, 2), {{P(2, 2), P(2, 2)}}},
        {1, ListLine(0, 0, 2, 0), {{P(0, 0), P(1, 0)}, {P(1, 0), P(2, 0)}}},
        {1, ListLine(0, 0, 1.9, 0), {{P(0, 0), P(1.8984375, 0)}}},
        {0, ListLine(0, 0, 9, 0), {{P(0, 0), P(9, 0)}}},
        {-3, ListLine(0, 0, 9, 4), {{P(0, 0), P(9, 4)}}},
        // Upwards, seven cells in pieces of two: cuts at trunc(5.75), 4 and
        // trunc(2.25).
        {2, ListLine(0, 7, 0, 0), {{P(0, 7), P(0, 5)}, {P(0, 5), P(0, 4)}, {P(0, 4), P(0, 2)}, {P(0, 2), P(0, 0)}}},
    };
    for (const Case& c : cases) {
        SetMaxBSLength(c.maxLen);
        CLineList list;
        list.AddSplit(c.line);
        EXPECT_EQ(Pieces(list), c.pieces) << "max " << c.maxLen << " to " << c.line.GetEnd().x << "," << c.line.GetEnd().y;
    }

    // An oblique line is cut into equal pieces, copies of the line.
    SetMaxBSLength(1);
    CLineSegment oblique = ListLine(0, 0, 10, 1, 6);
    oblique.SetLayer(3);
    oblique.SetStyle(11);
    CLineList list;
    list.AddSplit(oblique);
    ASSERT_EQ(list.GetCount(), 9);
    auto pieces = Pieces(list);
    EXPECT_EQ(pieces.front().first, P(0, 0));
    EXPECT_EQ(pieces.back().second, P(10, 1));
    CLineSegment piece;
    list.GetAt(piece, 4);
    EXPECT_EQ(piece.GetLayer(), 3);
    EXPECT_EQ(piece.GetStyle(), 11);
    EXPECT_EQ(piece.GetColour(), 6);
    EXPECT_NEAR(piece.GetEnd().x - piece.GetStart().x, 10.0 / 9, 1.0 / 256);
}

// How many equal pieces an oblique line is cut into, worked by hand from
// minor = trunc(min(dx, dy) / max + 0.5) and major likewise: minor pieces,
// or (major - 1) / max (whole numbers) when minor < major / 2.
TEST(LineListTest, ObliqueLinesArePiecedByTheirMinorOrMajorExtent)
{
    const struct {
        int maxLen;
        double x2, y2;
        int pieces;
    } cases[] = {
        {1, 4, 3, 3},   // minor 3, major 4: 3 is not below 2
        {1, 4, 2, 2},   // minor 2, major 4: 2 is not below 2, so not 3
        {2, 9, 4, 2},   // minor trunc(2.5) = 2, major trunc(5) = 5: 2 is not below 2
        {2, 12, 1, 2},  // minor 1, major 6: 1 < 3, (6 - 1) / 2 = 2
        {1, 1, -6, 5},  // minor 1, major 6: 1 < 3, (6 - 1) / 1 = 5
        {3, 12, 8, 3},  // minor trunc(3.17) = 3, major trunc(4.5) = 4
    };
    for (const auto& c : cases) {
        SetMaxBSLength(c.maxLen);
        CLineList list;
        list.AddSplit(ListLine(0, 0, c.x2, c.y2));
        ASSERT_EQ(list.GetCount(), c.pieces) << c.maxLen << " to " << c.x2 << "," << c.y2;
        CLineSegment first;
        list.GetAt(first, 0);
        EXPECT_NEAR(first.GetEnd().x, c.x2 / c.pieces, 1.0 / 256);
        EXPECT_NEAR(first.GetEnd().y, c.y2 / c.pieces, 1.0 / 256);
    }
    SetMaxBSLength(1);
}

TEST(LineListTest, ChunkedFormKeepsLayersAndStyles)
{
    CLineList list;
    for (int layer = 0; layer < 4; layer++) {
        CLineSegment s = ListLine(layer, 0, layer + 1.5, 2.25, layer + 1);
        s.SetLayer(layer);
        s.SetStyle(layer == 2 ? 7 : 0);
        list.Add(s);
    }
    ByteVector bytes = SavedBytes(list);
    // Chunk 333 first, the end marker last.
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 333);
    EXPECT_EQ(bytes[8], 4);
    EXPECT_EQ(ByteVector(bytes.end() - 4, bytes.end()), ByteVector(4, 0xFF));

    CLineList loaded;
    loaded.Add(ListLine(9, 9, 9, 9)); // emptied by the load
    LoadFrom(loaded, bytes);
    ASSERT_EQ(loaded.GetCount(), 4);
    EXPECT_EQ(SavedBytes(loaded), bytes);
    CLineSegment s;
    loaded.GetAt(s, 2);
    EXPECT_EQ(s.GetLayer(), 2);
    EXPECT_EQ(s.GetStyle(), 7);
}

TEST(LineListTest, RawFormDropsLayersAndStyles)
{
    CLineList list;
    CLineSegment s = ListLine(1, 2, 3, 4, 5);
    s.SetLayer(2);
    s.SetStyle(9);
    list.Add(s);
    list.Add(ListLine(0, 0, 0, 0, 6));
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    list.SaveRaw(stream);
    EXPECT_EQ(GetStreamLength(stream), 4 + 2 * 20);
    SeekStream(stream, 0);
    CLineList loaded;
    loaded.LoadRaw(stream);
    CloseStream(stream);
    ASSERT_EQ(loaded.GetCount(), 2);
    loaded.GetAt(s, 0);
    EXPECT_EQ(s.GetLayer(), 0);
    EXPECT_EQ(s.GetStyle(), 0);
    EXPECT_EQ(s.GetEnd(), CDoublePoint(3, 4));
}

TEST(LineListTest, DamagedCountsStopAtTheData)
{
    // A chunk claiming two billion lines but holding one.
    CLineList one;
    one.Add(ListLine(1, 1, 2, 2, 3));
    ByteVector saved = SavedBytes(one);
    ByteVector body(saved.begin() + 8, saved.end() - 4);
    body[0] = 0xFF, body[1] = 0xFF, body[2] = 0xFF, body[3] = 0x7F;
    CLineList loaded;
    LoadListBody(loaded, body);
    EXPECT_EQ(loaded.GetCount(), 1);

    // Raw: the count says INT_MAX, 30 bytes follow: one whole record and
    // one cut short.
    ByteVector raw;
    PutInt(raw, INT_MAX);
    raw.resize(raw.size() + 30, 1);
    CStream* stream = StreamHolding(raw);
    loaded.LoadRaw(stream);
    CloseStream(stream);
    EXPECT_EQ(loaded.GetCount(), 2);

    ByteVector negative;
    PutInt(negative, -5);
    stream = StreamHolding(negative);
    loaded.LoadRaw(stream);
    CloseStream(stream);
    EXPECT_EQ(loaded.GetCount(), 0);
}

TEST(LineListTest, OlderSegmentTagsLoadAndSaveInTheCurrentForm)
{
    // One line in half cells (433) with the old thick flag, one in fixed
    // point (434).
    ByteVector body;
    PutInt(body, 2);
    ByteVector half;
    PutValue(half, 0x4000 | 7, 2);
    for (int v : {2, 4, 6, 4})
        PutValue(half, v, 2);
    PutChunk(body, 433, half);
    PutInt(body, -1);
    ByteVector fixed;
    PutValue(fixed, 3, 2);
    for (int v : {0, 0, 512, 256})
        PutInt(fixed, v);
    PutChunk(body, 434, fixed);
    PutInt(body, -1);

    CLineList list;
    LoadListBody(list, body);
    ASSERT_EQ(list.GetCount(), 2);
    CLineSegment s;
    list.GetAt(s, 0);
    EXPECT_EQ(s.GetColour(), 7);
    EXPECT_TRUE(s.IsThick());
    EXPECT_EQ(s.GetStart(), CDoublePoint(1, 2));
    EXPECT_EQ(s.GetEnd(), CDoublePoint(3, 2));
    list.GetAt(s, 1);
    EXPECT_EQ(s.GetEnd(), CDoublePoint(2, 1));

    ByteVector saved = SavedBytes(list);
    CLineList again;
    LoadFrom(again, saved);
    EXPECT_EQ(SavedBytes(again), saved);
}

// Lines as Save writes them, and lines in other forms between them (a
// longer segment body, a chunk the reader does not know, a style before
// the segment, a last line without its end marker): each reads as its
// bytes say, whichever way it is read.
TEST(LineListTest, UsualAndUnusualLineFormsReadAsTheirBytesSay)
{
    auto segment = SegmentBody;
    ByteVector body;
    PutInt(body, 7);
    // 1: a plain segment; the colour word keeps its bead flag.
    PutChunk(body, 435, segment(0x105, 256, {128, 256, 384, 512}));
    PutInt(body, -1);
    // 2: with a layer and a style.
    ByteVector layered = segment(6, 384, {1, 2, 3, 4});
    PutValue(layered, 3, 2);
    PutChunk(body, 436, layered);
    PutChunk(body, 437, {9, 0, 0, 0});
    PutInt(body, -1);
    // 3: four bytes more than a segment, which are not read.
    ByteVector longer = segment(7, 256, {5, 6, 7, 8});
    PutInt(longer, 0x7777);
    PutChunk(body, 435, longer);
    PutInt(body, -1);
    // 4: an unknown chunk after the segment.
    PutChunk(body, 435, segment(8, 256, {9, 10, 11, 12}));
    PutChunk(body, 999, {1, 2});
    PutInt(body, -1);
    // 5: the style first.
    PutChunk(body, 437, {4, 0, 0, 0});
    PutChunk(body, 435, segment(9, 256, {13, 14, 15, 16}));
    PutInt(body, -1);
    // 6: a layer of 0 written with the layer tag, then a plain line.
    ByteVector zeroLayer = segment(10, 256, {17, 18, 19, 20});
    PutValue(zeroLayer, 0, 2);
    PutChunk(body, 436, zeroLayer);
    PutInt(body, -1);
    // 7: the list's chunk ends before this line's end marker.
    PutChunk(body, 435, segment(11, 512, {21, 22, 23, 24}));

    struct Expected {
        int colourWord, width, x1, y1, x2, y2, layer, style;
    };
    const Expected expected[] = {
        {0x105, 256, 128, 256, 384, 512, 0, 0}, {6, 384, 1, 2, 3, 4, 3, 9},     {7, 256, 5, 6, 7, 8, 0, 0},
        {8, 256, 9, 10, 11, 12, 0, 0},          {9, 256, 13, 14, 15, 16, 0, 4}, {10, 256, 17, 18, 19, 20, 0, 0},
        {11, 512, 21, 22, 23, 24, 0, 0},
    };
    CLineList list;
    list.Add(ListLine(0, 0, 1, 1)); // replaced by the load
    const std::uint64_t before = list.GetChangeCount();
    LoadListBody(list, body);
    EXPECT_NE(list.GetChangeCount(), before);
    ASSERT_EQ(list.GetCount(), 7);
    for (int i = 0; i < 7; i++) {
        SCOPED_TRACE(i + 1);
        CLineSegment s;
        list.GetAt(s, i);
        const Expected& e = expected[i];
        EXPECT_EQ(s.GetColourWord(), e.colourWord);
        EXPECT_EQ(s.GetWidth(), e.width);
        EXPECT_EQ(s.GetStartFixed(), CIntPoint(e.x1, e.y1));
        EXPECT_EQ(s.GetEndFixed(), CIntPoint(e.x2, e.y2));
        EXPECT_EQ(s.GetLayer(), e.layer);
        EXPECT_EQ(s.GetStyle(), e.style);
    }
}

// The list holds exactly the lines read, whether they take more bytes
// than the usual form (fewer lines than the count and than the data could
// hold in that form) or fewer (bare end markers after two usual lines).
TEST(LineListTest, LoadedListHoldsExactlyTheLinesRead)
{
    auto segment = [](int colour) { return SegmentBody(colour, 256, {1, 2, 3, 4}); };
    struct Case {
        const char* name;
        int count;
        int styledLines; // with a layer and a style: 46 bytes each
        int usualLines; // 32 bytes each
        int bareMarkers; // 4 bytes each
        int expected;
    };
    const Case cases[] = {
        {"longer lines than the count", 5, 3, 0, 0, 3},
        {"smaller lines after usual ones", 8, 0, 2, 6, 8},
        {"count below the lines present", 2, 0, 4, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteVector body;
        PutInt(body, c.count);
        int colour = 1;
        for (int i = 0; i < c.styledLines; i++, colour++) {
            ByteVector layered = segment(colour);
            PutValue(layered, 2, 2);
            PutChunk(body, 436, layered);
            PutChunk(body, 437, {5, 0, 0, 0});
            PutInt(body, -1);
        }
        for (int i = 0; i < c.usualLines; i++, colour++) {
            PutChunk(body, 435, segment(colour));
            PutInt(body, -1);
        }
        for (int i = 0; i < c.bareMarkers; i++)
            PutInt(body, -1);
        CLineList list;
        LoadListBody(list, body);
        ASSERT_EQ(list.GetCount(), c.expected);
        for (int i = 0; i < c.expected; i++) {
            CLineSegment s;
            list.GetAt(s, i);
            const bool written = i < c.styledLines + c.usualLines;
            EXPECT_EQ(s.GetColour(), written ? i + 1 : CLineSegment().GetColour()) << i;
            EXPECT_EQ(s.GetStyle(), i < c.styledLines ? 5 : 0) << i;
        }
    }
}

// Edits of a long list in random order held against a plain vector: reads
// in turn up and down and at random, replacing, inserting, removing (most
// from the middle, which leaves gaps the list closes later), adding and
// appending, then every way the list is read as a whole (copy, raw save,
// searches) sees the same lines in the same order.
TEST(LineListTest, ManyRemovalsKeepTheOrderOfTheLines)
{
    std::vector<CLineSegment> model;
    CLineList list;
    std::uint32_t seed = 99;
    auto next = [&](std::uint32_t range) {
        seed = seed * 1664525u + 1013904223u;
        return (int)((seed >> 8) % range);
    };
    auto line = [&]() { return ListLine(next(100), next(100), next(100), next(100), 1 + next(200)); };
    auto same = [&](const CLineList& got, const char* what) {
        ASSERT_EQ(got.GetCount(), (int)model.size()) << what;
        CLineSegment s;
        for (int i = 0; i < (int)model.size(); i++) {
            got.GetAt(s, i);
            ASSERT_TRUE(s.GetStart() == model[(size_t)i].GetStart() && s.GetEnd() == model[(size_t)i].GetEnd() &&
                        s.GetColour() == model[(size_t)i].GetColour())
                << what << " at " << i;
        }
    };
    for (int i = 0; i < 300; i++) {
        model.push_back(line());
        list.Add(model.back());
    }
    for (int step = 0; step < 4000; step++) {
        const int op = next(20);
        const int n = (int)model.size();
        if (op < 9 && n > 0) {
            const int at = next((std::uint32_t)n);
            list.RemoveAt(at);
            model.erase(model.begin() + at);
        } else if (op < 13) {
            model.push_back(line());
            list.Add(model.back());
        } else if (op < 15) {
            CLineList more;
            for (int k = next(4); k >= 0; k--) {
                model.push_back(line());
                more.Add(model.back());
            }
            list.Append(more);
        } else if (op < 17 && n > 0) {
            const int at = next((std::uint32_t)n);
            model[(size_t)at] = line();
            list.SetAt(at, model[(size_t)at]);
        } else if (op == 17 && n > 0) {
            const int at = next((std::uint32_t)n);
            const CLineSegment added = line();
            model.insert(model.begin() + at, added);
            list.InsertAt(at, added);
        } else if (n > 2) {
            // A read around one place, down and up, as a merge walks.
            const int at = 1 + next((std::uint32_t)(n - 2));
            CLineSegment s;
            for (int i : {at, at - 1, at + 1, at, at + 1}) {
                list.GetAt(s, i);
                ASSERT_TRUE(s.GetStart() == model[(size_t)i].GetStart()) << "step " << step << " index " << i;
            }
        }
        if (step % 500 == 0)
            same(list, "in turn");
    }
    same(list, "at the end");
    CLineSegment outside;
    EXPECT_FALSE(list.GetAtChecked((int)model.size(), outside));
    const CLineList copy(list);
    same(copy, "copy");
    CLineList loaded;
    {
        CStream* stream = OpenStream(nullptr, 65, FALSE);
        list.SaveRaw(stream);
        RewindStream(stream);
        loaded.LoadRaw(stream);
        CloseStream(stream);
    }
    ASSERT_EQ(loaded.GetCount(), (int)model.size());
    CLineSegment a, b;
    for (int i = 0; i < (int)model.size(); i++) {
        loaded.GetAt(a, i);
        EXPECT_TRUE(a.GetStartFixed() == model[(size_t)i].GetStartFixed() &&
                    a.GetEndFixed() == model[(size_t)i].GetEndFixed());
    }
    EXPECT_EQ(list.GetLines().GetCount(), (int)model.size());
}
