/*
 * Checks how a placed chart item relates to its source, the untransformed chart it keeps beside
 * the content it shows. The tests build a small asymmetric sample, apply Transform, ScaleTo,
 * ReplaceSource, Save or Load, and compare the result with pictures written as text. Transform
 * composes its two codes with those the item already has and leaves the source alone, whereas a
 * resize after a turn, a reset or a reload makes the shown content the new source at orientation
 * 0. The last test sets item transforms against CDesign::Transform and needs an active document
 * while it runs.
 */
#include "chart/chart_item.h"

#include "item_test_helpers.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/curve.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "text/stitch_text_chart.h"
#include "text/true_type_text_chart.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

namespace {

// 3 x 2:  1 2 .
//         . q 4     with q = TL 5, TR 6, BL 7, BR 8
void FillSample(CChart& chart)
{
    // Each of the eight orientations gives a different picture of this grid: its sides differ in
    // length, the filled cells differ and so do the four quarters. A wrong turn, or quarters left
    // in place while their cell moves, therefore shows up.
    chart.AllocateGrid(3, 2);
    chart.SetCellAt(0, 0, CCell(1));
    chart.SetCellAt(1, 0, CCell(2));
    chart.SetCellAt(1, 1, CCell(5, 6, 7, 8));
    chart.SetCellAt(2, 1, CCell(4));
}

std::unique_ptr<CObjectChart> SampleItem()
{
    // This chart dies on return, so the item has to hold content and a source of its own. An item
    // that merely pointed here would be left dangling.
    CChart chart;
    FillSample(chart);
    return std::make_unique<CObjectChart>(chart);
}

// Picture format: a text line for each row, a digit for a whole cell, a dot for an empty one, and
// brackets around split quarters in the order top left, top right, bottom left, bottom right.
const char* const kSample = "12.\n.[5678]4\n";

} // namespace

TEST(ChartItemTest, OrientationsCompose)
{
    // The expected code stands for current followed by applied. Codes 0 to 3 add modulo 4, so 3
    // after 2 gives 1. With a mirror the order matters: 1 after 4 is 7, but 4 after 1 is 5.
    struct Case {
        int applied, current, expected;
    } cases[] = {
        {1, 0, 1}, {1, 1, 2}, {1, 3, 0}, {3, 2, 1}, // quarter turns add
        {4, 0, 4}, {4, 4, 0},                       // mirroring twice undoes it
        {1, 4, 7}, {2, 5, 7}, {3, 4, 5},            // on a mirrored item turns go the other way
        {4, 1, 5}, {6, 0, 6}, {7, 7, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeOrientation(c.applied, c.current), c.expected) << c.applied << " after " << c.current;
}

TEST(ChartItemTest, ScaleCodesComposeAlongTheSequence)
{
    // Scale codes are steps on the sequence ..., -3, -2, 1, 2, 3, ..., where 1 is unscaled.
    // Composing adds steps and does not multiply factors: 2 after 2 is 3, not 4, and 3 after -2
    // goes two steps up from one below 1 and ends at 2.
    struct Case {
        int applied, current, expected;
    } cases[] = {
        {2, 1, 2}, {2, 2, 3}, {2, 3, 4}, {3, 1, 3}, {-2, 1, -2}, {-2, -2, -3},
        {2, -2, 1}, {3, -2, 2}, {-3, 2, -2}, {-2, 2, 1}, {1, 5, 5}, {1, -4, -4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeScale(c.applied, c.current), c.expected) << c.applied << " after " << c.current;
}

TEST(ChartItemTest, NewItemsStartUntransformed)
{
    CObjectChart plain;
    EXPECT_EQ(plain.GetWidth(), 1);
    // A default item has no source, so callers of GetSource must allow for null. Items built from
    // a chart or from a size have one at once, as the checks below show.
    EXPECT_EQ(plain.GetSource(), nullptr);
    EXPECT_FALSE(plain.IsSelected());
    EXPECT_EQ(plain.GetOrientation(), 0);
    EXPECT_EQ(plain.GetScaleCode(), 1);
    EXPECT_FALSE(plain.IsText());

    auto item = SampleItem();
    EXPECT_EQ(item_test::Picture(*item), kSample);
    ASSERT_NE(item->GetSource(), nullptr);
    EXPECT_EQ(item_test::Picture(*item->GetSource()), kSample);

    COverlayChart sheet(5, 4);
    EXPECT_EQ(sheet.GetWidth(), 5);
    EXPECT_EQ(sheet.GetSource()->GetHeight(), 4);
    EXPECT_EQ(sheet.GetTypeId(), ITEM_TYPE_SHEET);
    EXPECT_EQ(COutsideChart(2, 2).GetTypeId(), ITEM_TYPE_OUTSIDE);
    EXPECT_EQ(item->GetTypeId(), ITEM_TYPE_OBJECT);
}

TEST(ChartItemTest, TurnsAndMirrorsMoveCellsAndQuarters)
{
    // Orientation 1 is a quarter turn to the left: the right column, empty over 4, becomes the top
    // row, and quarters 5678 become 6857. Orientation 7 swaps rows with columns, so 1 stays in its
    // corner while quarters 6 and 7 change places.
    struct Case {
        int orientation;
        const char* picture;
    } cases[] = {
        {1, ".4\n2[6857]\n1.\n"},
        {2, "4[8765].\n.21\n"},
        {3, ".1\n[7586]2\n4.\n"},
        {4, ".21\n4[6587].\n"},
        {6, ".[7856]4\n12.\n"},
        {7, "1.\n2[5768]\n.4\n"},
    };
    for (const Case& c : cases) {
        // Each code needs a fresh item because Transform composes with what is already there. On a
        // reused item the second row would show 2 after 1, which is orientation 3.
        auto item = SampleItem();
        item->Transform(c.orientation, 1, FALSE);
        EXPECT_EQ(item_test::Picture(*item), c.picture) << "orientation " << c.orientation;
        EXPECT_EQ(item->GetOrientation(), c.orientation);
        EXPECT_EQ(item_test::Picture(*item->GetSource()), kSample);
    }
}

TEST(ChartItemTest, AnySequenceOfTurnsIsExact)
{
    auto item = SampleItem();
    // The codes run 1, 2, 3, 0. Ending on exactly the first picture shows that no step loses cells
    // or mixes up quarters.
    for (int i = 0; i < 4; i++)
        item->Transform(1, 1, FALSE);
    EXPECT_EQ(item->GetOrientation(), 0);
    EXPECT_EQ(item_test::Picture(*item), kSample);

    item->Transform(4, 1, FALSE);
    item->Transform(4, 1, FALSE);
    EXPECT_EQ(item->GetOrientation(), 0);
    EXPECT_EQ(item_test::Picture(*item), kSample);

    // A mirror and then a turn shows what orientation 7 shows.
    auto stepwise = SampleItem();
    stepwise->Transform(4, 1, FALSE);
    stepwise->Transform(1, 1, FALSE);
    auto direct = SampleItem();
    direct->Transform(7, 1, FALSE);
    EXPECT_EQ(stepwise->GetOrientation(), 7);
    EXPECT_EQ(item_test::Picture(*stepwise), item_test::Picture(*direct));
}

TEST(ChartItemTest, ScalingRebuildsFromTheSource)
{
    auto item = SampleItem();
    item->Transform(0, 2, FALSE);
    EXPECT_EQ(item->GetScaleCode(), 2);
    EXPECT_EQ(item->GetWidth(), 6);
    EXPECT_EQ(item->GetHeight(), 4);
    // Doubling spreads each source cell over a 2 x 2 block, so (1, 1) still shows the 1 from (0,
    // 0).
    EXPECT_EQ(*item->GetCellAt(1, 1), CCell(1));
    // Code -2 after 2 is one step back to 1, which brings back the full sample.
    item->Transform(0, -2, FALSE);
    EXPECT_EQ(item->GetScaleCode(), 1);
    EXPECT_EQ(item_test::Picture(*item), kSample);

    item->Transform(0, -2, FALSE);
    EXPECT_EQ(item->GetScaleCode(), -2);
    EXPECT_EQ(item->GetWidth(), 2); // 3 / 2 rounded up
    EXPECT_EQ(item->GetHeight(), 1);
    // The picture agrees with taking the top left cell of each 2 x 2 block: 1 from column 0 and
    // the empty cell from column 2. The split cell and the 4 vanish here, though the source still
    // has them.
    EXPECT_EQ(item_test::Picture(*item), "1.\n");
}

TEST(ChartItemTest, IdentityTransformChangesNothing)
{
    CChart chart;
    FillSample(chart);
    CObjectChart item;
    // CopyTo fills the shown content but sets no source, so the null check after the identity
    // transform proves that none is made for it.
    chart.CopyTo(&item);
    item.Transform(0, 1, FALSE);
    EXPECT_EQ(item.GetSource(), nullptr);
    EXPECT_EQ(item_test::Picture(item), kSample);

    auto turned = SampleItem();
    turned->Transform(2, 1, FALSE);
    CChart* source = turned->GetSource();
    std::string shown = item_test::Picture(*turned);
    turned->Transform(0, 1, FALSE);
    // Compares the pointer, not the content: the identity must keep the very same source object.
    EXPECT_EQ(turned->GetSource(), source);
    EXPECT_EQ(turned->GetOrientation(), 2);
    EXPECT_EQ(item_test::Picture(*turned), shown);
}

TEST(ChartItemTest, ResizeAfterTurnStartsFromTheTurnedContent)
{
    auto item = SampleItem();
    item->Transform(1, 1, FALSE); // 2 x 3
    item->ScaleTo(4, 6);
    // Resizing a turned item adopts the turned 2 x 3 content as source and clears both codes.
    // Later transforms count from there, and the 3 x 2 sample is no longer what the item starts
    // from.
    EXPECT_EQ(item->GetOrientation(), 0);
    EXPECT_EQ(item->GetScaleCode(), 1);
    EXPECT_EQ(item_test::Picture(*item->GetSource()), ".4\n2[6857]\n1.\n");
    EXPECT_EQ(item->GetWidth(), 4);
    EXPECT_EQ(item->GetHeight(), 6);

    // A later resize resamples the same source, so it can go back exactly.
    item->ScaleTo(2, 3);
    EXPECT_EQ(item_test::Picture(*item), ".4\n2[6857]\n1.\n");

    // A later turn turns the resized content.
    item->ScaleTo(4, 6);
    item->Transform(3, 1, FALSE);
    EXPECT_EQ(item->GetWidth(), 6);
    EXPECT_EQ(item->GetHeight(), 4);
    // The source is 4 wide, not 2: the turn adopted the 4 x 6 resized content as source before
    // composing its code, just as the resize had adopted the turned content.
    EXPECT_EQ(item->GetSource()->GetWidth(), 4);
}

TEST(ChartItemTest, LinesTurnWithTheCells)
{
    CChart chart;
    chart.AllocateGrid(4, 2);
    // Line ends are in units of 256 to a cell, so this line goes from the top left corner to one
    // cell right and two down. The chart measures 1024 x 512, and a half turn maps (x, y) to (1024
    // - x, 512 - y).
    chart.AddLine(item_test::LineFixed(0, 0, 256, 512));
    CObjectChart item(chart);
    item.Transform(2, 1, FALSE);
    ASSERT_EQ(item.GetLineCount(), 1);
    EXPECT_EQ(item_test::LineEnds(item)[0], std::make_pair(CIntPoint(1024, 512), CIntPoint(768, 0)));

    item.Transform(2, 2, FALSE); // back to orientation 0, twice the size
    EXPECT_EQ(item_test::LineEnds(item)[0], std::make_pair(CIntPoint(0, 0), CIntPoint(512, 1024)));
}

TEST(ChartItemTest, CloneIsUnselectedButOtherwiseEqual)
{
    auto item = SampleItem();
    item->Transform(5, 2, FALSE);
    item->SetSelected(1);
    std::unique_ptr<CPlacedChart> clone(item->Clone());
    EXPECT_EQ(clone->GetTypeId(), ITEM_TYPE_OBJECT);
    EXPECT_FALSE(clone->IsSelected());
    EXPECT_EQ(clone->GetOrientation(), 5);
    EXPECT_EQ(clone->GetScaleCode(), 2);
    ASSERT_NE(clone->GetSource(), nullptr);
    // The clone needs a source of its own, or changing or destroying one item would reach into the
    // other.
    EXPECT_NE(clone->GetSource(), item->GetSource());
    EXPECT_EQ(item_test::Picture(*clone->GetSource()), kSample);
    EXPECT_EQ(item_test::Picture(*clone), item_test::Picture(*item));

    // The temporary sheet is destroyed at the end of this statement, so the clone has to stand
    // without it.
    std::unique_ptr<CPlacedChart> sheet(COverlayChart(2, 2).Clone());
    EXPECT_EQ(sheet->GetTypeId(), ITEM_TYPE_SHEET);
}

TEST(ChartItemTest, ReplaceAndResetSource)
{
    auto item = SampleItem();
    item->Transform(2, 1, FALSE);
    CChart other;
    other.AllocateGrid(2, 1);
    other.SetCellAt(0, 0, CCell(9));
    // Replacing the source keeps the orientation and redraws: the new chart reads 9 then empty,
    // and the half turn shows it as empty then 9.
    item->ReplaceSource(other);
    EXPECT_EQ(item->GetOrientation(), 2);
    EXPECT_EQ(item_test::Picture(*item), ".9\n");

    // Resetting goes the other way: the shown content becomes the source and the orientation drops
    // to 0, so the picture stays as it is.
    item->ResetSource();
    EXPECT_EQ(item->GetOrientation(), 0);
    EXPECT_EQ(item_test::Picture(*item->GetSource()), ".9\n");
}

TEST(ChartItemTest, SavedItemLoadsUntransformedWithTheTurnedContentAsSource)
{
    auto item = SampleItem();
    item->Transform(1, 1, FALSE);
    item->SetSelected(1);
    std::vector<BYTE> bytes = item_test::Saved([&](CStream* s) { item->Save(s); });

    CObjectChart loaded;
    item_test::Loaded(bytes, [&](CStream* s) { loaded.Load(s); });
    EXPECT_EQ(item_test::Picture(loaded), ".4\n2[6857]\n1.\n");
    EXPECT_EQ(loaded.GetOrientation(), 0);
    EXPECT_FALSE(loaded.IsSelected());
    ASSERT_NE(loaded.GetSource(), nullptr);
    EXPECT_EQ(item_test::Picture(*loaded.GetSource()), ".4\n2[6857]\n1.\n");
    // The first item was turned and selected, the loaded one is neither, yet both write the same
    // bytes. Orientation and selection are thus not stored, and a reload cannot bring back the
    // unturned sample.
    EXPECT_EQ(item_test::Saved([&](CStream* s) { loaded.Save(s); }), bytes);
}

TEST(ChartItemTest, EachKindReadsOnlyItsOwnTag)
{
    auto item = SampleItem();
    COutsideChart outside(*item);
    std::vector<BYTE> asObject = item_test::Saved([&](CStream* s) { item->Save(s); });
    std::vector<BYTE> asOutside = item_test::Saved([&](CStream* s) { outside.Save(s); });
    int tagObject = 0, tagOutside = 0;
    std::memcpy(&tagObject, asObject.data(), 4);
    std::memcpy(&tagOutside, asOutside.data(), 4);
    EXPECT_EQ(tagObject, ITEM_TAG_PLACED);
    EXPECT_EQ(tagOutside, ITEM_TAG_OUTSIDE);

    // Load on a foreign tag leaves the item as constructed, hence the width of 1 rather than the
    // sample's 3.
    COutsideChart outsideFromObject;
    item_test::Loaded(asObject, [&](CStream* s) { outsideFromObject.Load(s); });
    EXPECT_EQ(outsideFromObject.GetWidth(), 1);
    COverlayChart sheetFromOutside;
    item_test::Loaded(asOutside, [&](CStream* s) { sheetFromOutside.Load(s); });
    EXPECT_EQ(sheetFromOutside.GetWidth(), 1);
    // A sheet does accept the tag written by an object, so the two kinds are interchangeable when
    // read, while the outside kind has its own tag.
    COverlayChart sheetFromObject;
    item_test::Loaded(asObject, [&](CStream* s) { sheetFromObject.Load(s); });
    EXPECT_EQ(item_test::Picture(sheetFromObject), kSample);
}

TEST(ChartItemTest, TextItemsKeepWhatTheyDoNotReadOnARoundTrip)
{
    CChart chart;
    FillSample(chart);
    // A stitched text body of chunks this program does not read yet.
    std::vector<BYTE> body = item_test::Saved([](CStream* s) {
        {
            // The inner braces destroy the chunk writer before the end marker is written, so the
            // marker follows the chunk instead of landing in it.
            CChunkWriter chunk(s, 1943);
            WriteString(s, CString("C:\\fonts\\block.wfn"));
            WriteInt(s, 2);
            WriteString(s, CString("Ab"));
        }
        WriteEndOfChunks(s);
    });
    // Builds the expected file by hand: the placed part, the text body wrapped in a chunk, then
    // the character chunk, whose three numbers come back as GetCharacter, IsLineEnd and GetTextId.
    std::vector<BYTE> saved = item_test::Saved([&](CStream* s) {
        CObjectChart part(chart);
        part.SavePlacedPart(s, STITCH_TEXT_TAG_PLACED);
        {
            CChunkWriter chunk(s, STITCH_TEXT_TAG_TEXT);
            WriteBytes(s, body.data(), (int)body.size());
        }
        {
            CChunkWriter chunk(s, STITCH_TEXT_TAG_CHARACTER);
            WriteInt(s, 'A');
            WriteInt(s, 1);
            WriteInt(s, 4711);
        }
        WriteEndOfChunks(s);
    });
    CStitchTextChart letter;
    item_test::Loaded(saved, [&](CStream* s) { letter.Load(s); });
    EXPECT_TRUE(letter.IsText());
    EXPECT_EQ(letter.GetCharacter(), 'A');
    EXPECT_TRUE(letter.IsLineEnd());
    EXPECT_EQ(letter.GetTextId(), 4711);
    EXPECT_EQ(item_test::Picture(letter), kSample);
    // Byte equality holds only if the letter carries the unread body along and writes its chunks
    // in the same order. The clone below must carry the body too.
    EXPECT_EQ(item_test::Saved([&](CStream* s) { letter.Save(s); }), saved);
    std::unique_ptr<CPlacedChart> clone(letter.Clone());
    EXPECT_EQ(item_test::Saved([&](CStream* s) { clone->Save(s); }), saved);

    std::vector<BYTE> trueType = item_test::Saved([&](CStream* s) {
        CObjectChart part(chart);
        part.SavePlacedPart(s, ITEM_TAG_PLACED);
        {
            CChunkWriter chunk(s, TRUETYPE_TEXT_TAG_SETTINGS);
            WriteBytes(s, body.data(), (int)body.size());
        }
        WriteEndOfChunks(s);
    });
    // A TrueType object reads its settings: what it writes then reads back
    // to the same bytes and the same stitches.
    CTrueTypeTextChart text;
    item_test::Loaded(trueType, [&](CStream* s) { text.Load(s); });
    EXPECT_EQ(text.GetTypeId(), ITEM_TYPE_TRUETYPE_TEXT);
    // The reference is the first saved form, not the handmade input: loading may settle the
    // settings once, but a second pass must change nothing.
    const std::vector<BYTE> once = item_test::Saved([&](CStream* s) { text.Save(s); });
    CTrueTypeTextChart again;
    item_test::Loaded(once, [&](CStream* s) { again.Load(s); });
    EXPECT_EQ(item_test::Saved([&](CStream* s) { again.Save(s); }), once);
    EXPECT_EQ(item_test::Picture(again), kSample);
}

TEST(ChartItemTest, SpecialtyStitchesAndLineObjectsTurnWithTheCells)
{
    CChart stitchChart;
    stitchChart.AllocateGrid(1, 1);
    stitchChart.AddLine(item_test::LineFixed(0, 0, 256, 256, 1));
    CStitchGeometry geometry;
    geometry.FromChart(stitchChart);
    // The placed stitch gets this definition by address. Being declared before the charts, it is
    // destroyed after them.
    CStitchDefinition definition(CString("small"), geometry);

    CChart chart;
    chart.AllocateGrid(3, 2);
    chart.AppendSpecialtyStitch(CPlacedStitch(0, 0, 4, &definition), FALSE);
    chart.AddLineObject(CLineObject(0, 0, 5, 0));
    // Expected place of the corner cell (0, 0) of the 3 x 2 chart. After a left turn the chart is
    // 2 x 3 and that cell lies at the bottom left, (0, 2).
    struct Case {
        int orientation;
        int x, y;
    } cases[] = {{1, 0, 2}, {2, 2, 1}, {3, 1, 0}, {4, 2, 0}, {6, 0, 1}, {7, 0, 0}};
    for (const Case& c : cases) {
        CObjectChart item(chart);
        item.Transform(c.orientation, 1, FALSE);
        ASSERT_EQ(item.GetSpecialtyStitchCount(), 1);
        EXPECT_EQ(item.GetSpecialtyStitch(0)->GetX(), c.x) << c.orientation;
        EXPECT_EQ(item.GetSpecialtyStitch(0)->GetY(), c.y) << c.orientation;
        ASSERT_EQ(item.GetLineObjectCount(), 1);
        CLineObject object;
        item.GetLineObject(&object, 0);
        EXPECT_EQ(object.GetX(), c.x) << c.orientation;
        EXPECT_EQ(object.GetY(), c.y) << c.orientation;
    }
    // Enlarged, the stitch keeps its corner at the item's.
    CObjectChart item(chart);
    item.Transform(2, 2, FALSE);
    // The doubled item is 6 x 4 and the stitch covers 2 x 2 cells in its far corner, so its top
    // left cell is (6 - 2, 4 - 2) = (4, 2).
    EXPECT_EQ(item.GetSpecialtyStitch(0)->GetX(), 4);
    EXPECT_EQ(item.GetSpecialtyStitch(0)->GetY(), 2);
}

namespace {

// A chart's curves as their points, in order.
std::vector<std::vector<std::pair<double, double>>> CurvePoints(CChart& chart)
{
    std::vector<std::vector<std::pair<double, double>>> curves;
    // One curve object is refilled on each pass, so its points are copied out before the next
    // GetCurve. Only coordinates are kept; colour and the third value of a point are not compared.
    CCurve curve;
    CCurvePoint point;
    for (int i = 0; i < chart.GetCurveCount(); i++) {
        chart.GetCurve(&curve, i);
        curves.emplace_back();
        for (int k = 0; k < curve.GetPointCount(); k++) {
            curve.GetPoint(point, k);
            curves.back().emplace_back(point.point.x, point.point.y);
        }
    }
    return curves;
}

} // namespace

// An item turned or scaled shows what the whole design's Rotate/Reflect
// gives for the same content: a temporary design holding the item's
// source, turned by CDesign::Transform. Cells with split quarters, a line
// and a curve, for every orientation unscaled, enlarged and reduced.
TEST(ChartItemTest, AnItemTurnsAsADesignOfItsContentTurns)
{
    CChart source;
    FillSample(source);
    source.AddLine(item_test::LineFixed(0, 0, 256 + 128, 512));
    CCurve curve;
    curve.SetColour(2);
    curve.AddPoint(CCurvePoint(0.5, 0.25, 1));
    curve.AddPoint(CCurvePoint(2.0, 1.5, 0));
    curve.AddPoint(CCurvePoint(3.0, 2.0, 1));
    source.AddCurve(curve);
    // The active design, beside which the temporary design is turned.
    CTavelDoc active;
    active.AllocateGrid(10, 10);
    SetActiveDocument(&active);
    for (int scale : {1, 2, -2}) {
        for (int orientation = 0; orientation < 8; orientation++) {
            // Nothing is transformed in this case, so it would only compare two copies.
            if (orientation == 0 && scale == 1)
                continue;
            CObjectChart item(source);
            item.Transform(orientation, scale, FALSE);
            CDesign design;
            source.CopyTo(&design);
            design.Transform(orientation, scale);
            const std::string where = std::to_string(orientation) + " at " + std::to_string(scale);
            EXPECT_EQ(item_test::Picture(item), item_test::Picture(design)) << where;
            EXPECT_EQ(item_test::LineEnds(item), item_test::LineEnds(design)) << where;
            EXPECT_EQ(CurvePoints(item), CurvePoints(design)) << where;
        }
    }
    // The active document is a local, so it has to be unset before it is destroyed. The checks
    // above are EXPECT, not ASSERT, so a failure cannot return early and skip this.
    SetActiveDocument(nullptr);
}
