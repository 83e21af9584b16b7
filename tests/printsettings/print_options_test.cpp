/*
 * Checks how a CPrintOptions object saves, loads, copies, resets and bounds its values. The saving
 * and loading tests build chunk lists by hand, each chunk a tag with its body, and either compare
 * them with SavedBytes or feed them to LoadBytes. The copy tests go through CopyFrom: one looks at
 * the fields that get special treatment, the other compares the saved bytes of both objects. Each
 * test makes its own objects, so none relies on another having run first.
 */
#include "chart/layer_state.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "printsettings/symbol_colours.h"
#include "support/memory_stream.h"
#include "printsettings/chunk_bytes.h"

#include <gtest/gtest.h>

#include <vector>

// Compares the complete saved list with one built by hand, so a changed tag, field order, field
// width or default anywhere in it fails. An edit to an expected body here is a change of the saved
// format.
TEST(PrintOptionsTest, SavesTheWrittenTagsInOrderWithTheirDocumentedBodies)
{
    CPrintOptions options;
    options.SetInfoItem(0, 1);
    options.SetInfoItem(9, 1);
    options.SetOption(0, 2);
    options.SetOption(18, 7);
    options.SetKeyLayout("<k>");
    options.SetPrintSelectedAreaOnly(TRUE);
    options.SetPunchCardHoleDisplay(1);
    options.SetAbbreviatedKey(3);
    options.SetPrintColour(0x00112233);
    options.SetFontColour(0x00445566);
    options.SetBlankBorderWidth(5);
    options.SetNumberFromTop(TRUE);
    options.SetKeyAsMainAndContrast(1);
    options.SetShowAllSchemes(TRUE);
    options.SetBackstitchStyle(1);
    options.SetCentreDown(TRUE);
    options.SetKeyColumns(4);
    options.SetSymbolColours(0x81);
    options.SetPrintoutSize(12.5);
    options.SetFabricCountAcrossAt(1, 18.0);
    options.SetFabricCountDownAt(1, 16.0);
    options.SetManualCentreX(40);
    options.SetManualCentreY(30);
    options.SetPrintMount(TRUE);
    options.SetPrintPinsOnly(TRUE);
    options.SetPrintDesignedBy(TRUE);
    options.SetLineSpacing(1.5);
    options.SetAddThreadUsage(TRUE);
    options.SetPrintAreaRect({1, 2, 30, 40});
    options.SetPrintFrame(TRUE);
    options.SetShowPageNumbers(FALSE);

    // Items 0 and 9 are on, then option 0 is 2 and option 18 is 7. The zeros are what a newly
    // constructed object holds; the starting values come only from ResetPrintOptionsOf, tested
    // last.
    Bytes b123 = Ints({1, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    b123 = Cat({b123, Ints({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7})});
    // Ten items and nineteen options make 29 ints of 4 bytes, 116 in all. The next test uses the
    // same size for a chunk 123 of zeros.
    ASSERT_EQ(b123.size(), 116u);
    Bytes b130;
    PutString(b130, "<k>");
    // area only, page guide, holes, fabric type, reserved, abbreviated key,
    // print colour, font colour, border.
    b130 = Cat({b130, Ints({1, 1, 1, options.GetPrintFabricType(), 0, 3, 0x00112233, 0x00445566, 5})});
    // annotations, numbering 9 | 16, numbers, main and contrast, template guide.
    const Bytes b134 = Ints({1, 25, 1, 1, 1});
    // fabric colour, all schemes, backstitch, across, down.
    const Bytes b139 = Ints({0, 1, 1, 1, 1});
    // After the first int come 4 key columns, outlined symbols off, the symbol colour bits 0x81
    // and repeated colours off. The older tag 143 below carries the same five ints without the
    // printout size that follows here.
    Bytes b144 = Ints({0, 4, 0, 0x81, 0});
    PutDouble(b144, 12.5);
    Bytes b145;
    // Six counts across, then six down. The first of each six is the default, 14 and 10, the
    // second is the 18 and 16 set above, and -1 marks a count that is not set.
    for (double v : {14.0, 18.0, -1.0, -1.0, -1.0, -1.0, 10.0, 16.0, -1.0, -1.0, -1.0, -1.0})
        PutDouble(b145, v);
    const Bytes b149 = Ints({0xFFFFFF, 1, 0, 40, 30, 0, 1});
    Bytes b151 = Ints({1});
    PutDouble(b151, 1.5);
    Bytes expected;
    PutChunk(expected, 123, b123);
    PutChunk(expected, 130, b130);
    PutChunk(expected, 134, b134);
    // This body comes from the layer state itself, so the test fixes its tag and its place in the
    // list but not the bytes inside it.
    PutChunk(expected, 135, SavedBytes(*options.GetPrintLayerState()));
    PutChunk(expected, 139, b139);
    PutChunk(expected, 144, b144);
    PutChunk(expected, 145, b145);
    PutChunk(expected, 149, b149);
    PutChunk(expected, 150, Ints({1}));
    PutChunk(expected, 151, b151);
    // centre key, light as symbols, blocks, by chart, grid numbers, usage.
    PutChunk(expected, 152, Ints({1, 0, 0, 0, 0, 1}));
    PutChunk(expected, 153, Ints({1, 2, 30, 40}));
    PutChunk(expected, 154, Ints({1}));
    PutChunk(expected, 155, Ints({0}));
    expected = Cat({expected, EndMarker()});
    EXPECT_EQ(SavedBytes(options), expected);

    CPrintOptions read;
    // Loading into a fresh object and saving again must give the same bytes. This also needs the
    // order of the chunks: 123 holds stitch display 0 and option 12 as 0, from which backstitch
    // style 2 and size 0 are derived, and only the later 139 and 144 put back 1 and 12.5.
    LoadBytes(read, expected);
    EXPECT_EQ(SavedBytes(read), expected);
}

TEST(PrintOptionsTest, OlderTagsReadToTheirFieldsAndLegacyDerivations)
{
    // Chunk 123 alone: option 12 becomes the printout size and the stitch
    // display gives the backstitch style; other fields keep their values.
    const struct {
        int stitchDisplay;
        int backstitch;
    } derived[] = {{0, 2}, {1, 2}, {3, 2}, {2, 5}, {4, 3}, {5, 3}, {6, 1}, {8, 1}};
    for (const auto& c : derived) {
        CPrintOptions options;
        // Begins at 1 so that a result of 2, 3 or 5 can only have come from the load.
        options.SetBackstitchStyle(1);
        options.SetBlankBorderWidth(7);
        Bytes list;
        Bytes body = Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        // The nineteen options: the stitch display is option 3 and the old printout size is option
        // 12, here 12, which is read back as 12.0.
        body = Cat({body, Ints({1, 1, 0, c.stitchDisplay, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0})});
        PutChunk(list, 123, body);
        LoadBytes(options, Cat({list, EndMarker()}));
        EXPECT_EQ(options.GetBackstitchStyle(), c.backstitch) << c.stitchDisplay;
        EXPECT_DOUBLE_EQ(options.GetPrintoutSize(), 12.0);
        EXPECT_EQ(options.GetBlankBorderWidth(), 7);
        EXPECT_FALSE(options.HasPrintAreaRect());
    }

    // The written order lets later tags override what 123 derived; tags of
    // older files carry fewer fields; 139 gives the centre key.
    CPrintOptions options;
    // Switched on first, so that finding it off after the load shows that chunk 139 changed it.
    options.SetCentreKey(TRUE);
    Bytes list;
    PutChunk(list, 123, Bytes(116, 0));
    Bytes b126;
    PutString(b126, "<x>");
    b126 = Cat({b126, Ints({1, 0})});
    PutChunk(list, 126, b126);
    PutChunk(list, 125, Ints({0, 99, 1}));
    // Annotations off, numbering 3, numbers off. Numbering is a set of bits: 3 is 1 for odd rows
    // on the left plus 2 for odd rows on the right, so the even rows on the left stay unnumbered.
    PutChunk(list, 132, Ints({0, 3, 0}));
    // Backstitch style 4 replaces the 2 derived from stitch display 0. Centre across is 0 and
    // centre down 1, and with these the centre key comes out off.
    PutChunk(list, 139, Ints({1, 1, 4, 0, 1}));
    PutChunk(list, 143, Ints({55, 6, 1, 0x10, 1}));
    PutChunk(list, 147, Ints({0x123456, 4, 2, 10, 12}));
    // A short body sets only the fields it holds.
    PutChunk(list, 128, Ints({}));
    LoadBytes(options, Cat({list, EndMarker()}));
    EXPECT_EQ(std::string(options.GetStoredKeyLayout()), "<x>");
    EXPECT_FALSE(options.GetPrintSelectedAreaOnly());
    EXPECT_TRUE(options.GetShowPageOrderGuide());
    EXPECT_FALSE(options.GetPrintAnnotations());
    EXPECT_TRUE(options.GetNumberLeftOdd() && options.GetNumberRightOdd());
    EXPECT_FALSE(options.GetNumberLeftEven());
    EXPECT_FALSE(options.GetShowNumbers());
    EXPECT_EQ(options.GetBackstitchStyle(), 4);
    EXPECT_FALSE(options.GetCentreAcross());
    EXPECT_FALSE(options.GetCentreKey());
    EXPECT_TRUE(options.GetCentreDown());
    EXPECT_EQ(options.GetKeyColumns(), 6);
    EXPECT_TRUE(options.GetOutlineSymbolsOnKey());
    EXPECT_TRUE(options.HasSymbolColour(0x10));
    EXPECT_TRUE(options.GetRepeatSymbolColours());
    EXPECT_EQ(options.GetCustomShadingColour(), 0x123456u);
    EXPECT_EQ(options.GetManualCentreX(), 10);
    EXPECT_EQ(options.GetManualCentreY(), 12);
    // Tag 143 carries no printout size, so the 0 derived from option 12 of chunk 123 stands.
    EXPECT_DOUBLE_EQ(options.GetPrintoutSize(), 0.0);
}

TEST(PrintOptionsTest, ADamagedChunkEndsReadingAndKeepsWhatCameBefore)
{
    CPrintOptions options;
    Bytes list;
    PutChunk(list, 150, Ints({1}));
    PutInt(list, 155);
    // The length claims 2 to the power 30 bytes, but a single int follows. Had that 0 been taken
    // as the body of 155, page numbers would be off; they keep their default of on, while chunk
    // 150 before it still counts.
    PutInt(list, 1 << 30);
    PutInt(list, 0);
    LoadBytes(options, list);
    EXPECT_TRUE(options.GetPrintPinsOnly());
    EXPECT_TRUE(options.GetShowPageNumbers());
}

TEST(PrintOptionsTest, FabricCountsAndTheirDefaults)
{
    CPrintOptions options;
    // The default counts are 14 across and 10 down, and 14 / 10 = 1.4.
    EXPECT_DOUBLE_EQ(options.GetStitchAspectRatio(), 1.4);
    EXPECT_EQ(options.CountFabricCounts(), 1);
    options.SetFabricCountAcross(0.004);
    // With TRUE a count too small to use is replaced by 10; with FALSE the stored 0.004 comes back
    // as it is.
    EXPECT_DOUBLE_EQ(options.GetFabricCountAcross(TRUE), 10.0);
    EXPECT_DOUBLE_EQ(options.GetFabricCountAcross(FALSE), 0.004);
    EXPECT_DOUBLE_EQ(options.GetFabricCountAcrossAt(6), -1.0);
    // The slots run from 0 to 5. Setting one outside them is ignored and leaves slot 0 alone, and
    // reading one gives -1, the same as a slot that is not set.
    options.SetFabricCountAcrossAt(-1, 5.0);
    options.SetFabricCountAcrossAt(6, 5.0);
    EXPECT_DOUBLE_EQ(options.GetFabricCountAcrossAt(0), 0.004);
    // Counts 1 and 2 set, 3 unset, 4 set: two leading counts.
    options.SetFabricCountAcross(14.0);
    options.SetFabricCountAcrossAt(1, 16.0);
    options.SetFabricCountDownAt(1, 16.0);
    options.SetFabricCountAcrossAt(3, 22.0);
    options.SetFabricCountDownAt(3, 22.0);
    // Counting stops at the first gap: slots 0 and 1 are set, slot 2 is not, so slot 3 is left out
    // although it has both counts.
    EXPECT_EQ(options.CountFabricCounts(), 2);
}

TEST(PrintOptionsTest, OptionsOutsideTheTableAreNeitherStoredNorRead)
{
    // The table holds PRINT_OPTIONS_COUNT options numbered from 0: an
    // index before or past it reads 0 and a value set there goes nowhere.
    CPrintOptions options;
    // Fills the last valid slot, so that a write one past the end that landed on it would be
    // noticed.
    options.SetOption(PRINT_OPTIONS_COUNT - 1, 7);
    options.SetOption(PRINT_OPTIONS_COUNT, 5);
    options.SetOption(-1, 5);
    for (int index : {-1, PRINT_OPTIONS_COUNT, PRINT_OPTIONS_COUNT + 100})
        EXPECT_EQ(options.GetOption(index), 0) << index;
    EXPECT_EQ(options.GetOption(PRINT_OPTIONS_COUNT - 1), 7);
}

// Most fields are copied, but three things differ. The column warning ends on whether the source
// or the target had it off, the page metrics arrive marked invalid, and of the two heights checked
// the key's is kept while the title's returns to 0.
TEST(PrintOptionsTest, CopyKeepsTheWarningAndRemeasures)
{
    CPrintOptions source;
    source.SetKeyColumnWarning(FALSE);
    source.SetBlankBorderWidth(9);
    source.GetPrintLayerState()->SetLayerVisible(3, FALSE);
    source.GetPageMetrics().valid = TRUE;
    source.GetPageMetrics().keyHeight = 321;
    source.GetPageMetrics().titleHeight = 55;
    CPrintOptions target;
    target.CopyFrom(source);
    EXPECT_TRUE(target.GetKeyColumnWarning());
    EXPECT_EQ(target.GetBlankBorderWidth(), 9);
    EXPECT_FALSE(target.GetPrintLayerState()->IsLayerVisible(3));
    // The copy must have a layer state of its own; with a shared one, hiding a layer in either
    // object would hide it in both.
    EXPECT_NE(target.GetPrintLayerState(), source.GetPrintLayerState());
    EXPECT_FALSE(target.GetPageMetrics().valid);
    EXPECT_EQ(target.GetPageMetrics().keyHeight, 321);
    EXPECT_EQ(target.GetPageMetrics().titleHeight, 0);
    source.SetKeyColumnWarning(TRUE);
    target.SetKeyColumnWarning(FALSE);
    target.CopyFrom(source);
    EXPECT_TRUE(target.GetKeyColumnWarning());
}

TEST(PrintOptionsTest, ManualCentreShiftsInHalfCellsOnlyWhileSwitchedOn)
{
    CPrintOptions options;
    options.SetManualCentreX(10);
    options.SetManualCentreY(20);
    // The shift is given in cells and the centre is stored in half cells, so 3 across adds 6 (10
    // to 16) and -1 down takes off 2 (20 to 18).
    options.ShiftManualCentre(3, -1);
    EXPECT_EQ(options.GetManualCentreX(), 16);
    EXPECT_EQ(options.GetManualCentreY(), 18);
    // A centre that is switched off is stored as the complement of its place, -11 for 10 and -21
    // for 20. Shifting must leave it alone, or it would come back somewhere else when switched on.
    options.SetManualCentreX(-11);
    options.SetManualCentreY(-21);
    options.ShiftManualCentre(3, -1);
    EXPECT_EQ(options.GetManualCentreX(), -11);
    EXPECT_EQ(options.GetManualCentreY(), -21);
    EXPECT_EQ(SymbolColourToRgb(3), 0u);
    EXPECT_EQ(SymbolColourToRgb(8), 0xFF0000u);
}

TEST(PrintOptionsTest, ACopyWritesTheSameBytesAsItsSource)
{
    // Every saved choice set away from its default: a copy that dropped one
    // would write a different chunk list.
    CPrintOptions source;
    for (int i = 0; i < 10; ++i)
        source.SetInfoItem(i, i % 2);
    // Each option gets a different value, 1 to 19, so two slots exchanged by the copy would show
    // as well as one left out.
    for (int i = 0; i < 19; ++i)
        source.SetOption(i, i + 1);
    source.SetKeyLayout("<title>");
    source.SetKeyColumns(3);
    source.SetOutlineSymbolsOnKey(TRUE);
    source.SetShowAllSchemes(TRUE);
    source.SetColourBlocksOnKey(TRUE);
    source.SetListColoursByChart(TRUE);
    source.SetAddThreadUsage(TRUE);
    source.SetPrintSelectedAreaOnly(TRUE);
    source.SetPrintAreaRect(RECT{1, 2, 30, 40});
    source.SetShowPageOrderGuide(FALSE);
    source.SetShowPageNumbers(FALSE);
    source.SetPunchCardHoleDisplay(1);
    source.SetBlankBorderWidth(7);
    source.SetPrintAnnotations(FALSE);
    source.SetPrintTemplateGuide(FALSE);
    source.SetPrintFabricColour(TRUE);
    source.SetAbbreviatedKey(2);
    source.SetFontColour(0x123456);
    source.SetNumberFromTop(TRUE);
    source.SetShowNumbers(FALSE);
    source.SetPrintGridLineNumbers(TRUE);
    source.SetCentreAcross(FALSE);
    source.SetCentreDown(TRUE);
    source.SetCentreKey(FALSE);
    source.SetCustomShadingColour(0x654321);
    source.SetCentreArrowStyle(4);
    source.SetCentreMarkStyle(2);
    source.SetPrintMount(TRUE);
    source.SetPrintFrame(TRUE);
    source.SetPrintDesignedBy(TRUE);
    source.SetLineSpacing(1.5);
    source.SetLightColoursAsSymbols(TRUE);
    source.SetListHalfStitchesSeparately(TRUE);
    source.SetPrintoutSize(12.5);
    source.SetBackstitchStyle(4);
    source.SetPrintColour(0x0000FF);
    source.SetPrintFabricType(3);
    source.SetPrintPinsOnly(TRUE);
    source.SetSymbolColours(0x05);
    source.SetRepeatSymbolColours(TRUE);
    source.SetKeyAsMainAndContrast(1);
    source.SetFabricCountAcross(18.0);
    source.SetFabricCountDown(16.0);
    source.SetManualCentreX(9);
    source.SetManualCentreY(11);
    CPrintOptions copy;
    copy.CopyFrom(source);
    // Only saved fields can differ here. A newly saved field needs its own line above with a value
    // other than its default, otherwise a copy that forgets it still passes.
    EXPECT_EQ(SavedBytes(copy), SavedBytes(source));
}

// The starting print options: the ten information items 0 but the two
// titles, the nineteen options 0 but what is printed (1, design and key),
// the grid (1), the stitch display (4, black/white symbols), the overlap
// (2), its shading (1, light), the centre arrows (1) and the copyright
// line (1). Nothing outside the two arrays changes.
TEST(PrintOptionsTest, TheStartingOptionsSetTheTwoArraysOnly)
{
    CPrintOptions options;
    // No starting value is 7, so a slot that the reset passes over is caught.
    for (int i = 0; i < PRINT_INFO_ITEMS_COUNT; ++i)
        options.SetInfoItem(i, 7);
    for (int i = 0; i < PRINT_OPTIONS_COUNT; ++i)
        options.SetOption(i, 7);
    options.SetPrintoutSize(12.5);
    options.SetPrintGridLineNumbers(TRUE);
    options.SetAddThreadUsage(TRUE);
    options.SetBlankBorderWidth(6);
    ResetPrintOptionsOf(options);
    const std::vector<int> items = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<int> values = {1, 1, 0, 4, 0, 0, 2, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    // These sizes must agree before the loops run, because the loops count to the constants and
    // index the two lists without a check.
    ASSERT_EQ(PRINT_INFO_ITEMS_COUNT, (int)items.size());
    ASSERT_EQ(PRINT_OPTIONS_COUNT, (int)values.size());
    for (int i = 0; i < PRINT_INFO_ITEMS_COUNT; ++i)
        EXPECT_EQ(options.GetInfoItem(i), items[(size_t)i]) << "item " << i;
    for (int i = 0; i < PRINT_OPTIONS_COUNT; ++i)
        EXPECT_EQ(options.GetOption(i), values[(size_t)i]) << "option " << i;
    EXPECT_DOUBLE_EQ(options.GetPrintoutSize(), 12.5);
    EXPECT_TRUE(options.GetPrintGridLineNumbers());
    EXPECT_TRUE(options.GetAddThreadUsage());
    EXPECT_EQ(options.GetBlankBorderWidth(), 6);
}
