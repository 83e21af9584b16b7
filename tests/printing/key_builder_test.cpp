// The key builder reading key layout templates: the expansion of key tags
// into key lines, the tags of the second pass, left-out sections, design
// information lines and the notes' wrapping.
#include "chart/cell.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "printing/chart_page_margins.h"
#include "printing/key_builder.h"
#include "threads/chart_registry.h"
#include "printing/output_device.h"
#include "text/font_selection.h"
#include "threadusage/manual_thread_lengths.h"
#include "printing/printed_key.h"

#include "printing/print_metrics_override.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "support/bare_print_options.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kDpi = 300;
constexpr int kPageWidth = 2400;

struct KeyItem {
    int kind;
    int x;
    int y;
    std::string text;
    int colour;
};

// A design of 20 x 10 cells in a memory context that stands in for a
// 300 dpi printer 8 inches wide.
class KeyBuilderTest : public ::testing::Test {
protected:
    CTavelDoc doc;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    CPrintMetricsOverride saved;

    void SetUp() override
    {
        SetActiveDocument(&doc);
        SwitchOffPrintOptions(doc.GetPrintOptions());
        doc.GetPrintOptions().SetKeyColumns(1);
        doc.GetPrintOptions().SetLineSpacing(1.0);
        SetActiveDesignSize(20, 10);
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(64, 64, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        PushPrintMetricsOverride(&saved, dc.GetSafeHdc(), 0, 0, kPageWidth, 3300);
        SetPrintMetricsOverrideDpiX(kDpi);
        SetPrintMetricsOverrideDpiY(kDpi);
    }
    void TearDown() override
    {
        SetPrintMetricsOverrideDpiX(-1);
        SetPrintMetricsOverrideDpiY(-1);
        PopPrintMetricsOverride(&saved);
        dc.SelectObject(old);
        SetActiveDocument(nullptr);
    }

    // count full stitches of colour in a row of their own.
    void Stitch(int colour, int count, int row)
    {
        if (GetActiveLastColourIndex() < colour)
            SetActiveLastColourIndex(colour);
        for (int x = 0; x < count; x++)
            doc.SetCellAt(x, row, CCell(colour));
    }

    std::vector<KeyItem> Items(CKeyBuilder& builder, const CString& layout, int sections = 7)
    {
        builder.Build(&dc, layout, TRUE, sections, CString(), FALSE);
        builder.SetLineTop(0);
        std::vector<KeyItem> items;
        while (builder.NextItem())
            items.push_back({builder.GetItemKind(), (int)builder.GetItemPosition().x, (int)builder.GetItemPosition().y,
                             builder.GetItemText().str(), builder.GetItemColour()});
        return items;
    }

    // The texts of the items, one string per line of the key (by y).
    std::vector<std::string> Lines(const std::vector<KeyItem>& items)
    {
        std::vector<std::string> lines;
        int y = -1;
        for (const KeyItem& item : items) {
            if (item.kind != KEY_ITEM_TEXT)
                continue;
            if (item.text.empty())
                continue;
            if (item.y != y)
                lines.emplace_back();
            y = item.y;
            lines.back() += item.text;
        }
        return lines;
    }

    int TextWidth(const char* text) { return dc.GetTextExtent(CString(text)).cx; }
};

} // namespace

TEST_F(KeyBuilderTest, KeyTagsExpandIntoKeyLinesByColumns)
{
    const struct {
        int rows;
        int columns;
        const char* expected;
    } cases[] = {
        {2, 1, "<cross stitch key line 1>\r\n<cross stitch key line 2>"},
        {2, 2, "<cross stitch key line 1><cross stitch key line 2>"},
        {7, 3,
         "<cross stitch key line 1><cross stitch key line 2><cross stitch key line 3>\r\n"
         "<cross stitch key line 4><cross stitch key line 5><cross stitch key line 6>\r\n"
         "<cross stitch key line 7>"},
    };
    for (const auto& c : cases) {
        for (int colour = 1; colour <= c.rows; colour++)
            Stitch(colour, colour, colour - 1);
        doc.GetPrintOptions().SetKeyColumns(c.columns);
        CKeyBuilder builder;
        builder.Build(&dc, "", TRUE, 7, CString(), FALSE);
        BOOL empty = TRUE;
        EXPECT_EQ(builder.ExpandKeyTag("<cross stitch key>", &empty).str(), c.expected) << c.rows << " rows";
        EXPECT_FALSE(empty);
        // No knots: nothing, reported empty; typed capitals are not a key tag.
        EXPECT_EQ(builder.ExpandKeyTag("<french knot key>", &empty).str(), "");
        EXPECT_TRUE(empty);
        EXPECT_EQ(builder.ExpandKeyTag("<Cross Stitch Key>", &empty).str(), "<Cross Stitch Key>");
        EXPECT_FALSE(empty);
    }
}

TEST_F(KeyBuilderTest, KeyLinesCarryTheRowColourAndTheRowsCells)
{
    Stitch(3, 5, 0);
    Stitch(2, 9, 1);
    // Key order 1: most stitches first.
    SetPrintOption(13, 1);
    CKeyBuilder builder;
    const std::vector<KeyItem> items = Items(builder, "<cross stitch key>\r\n<cross stitch key line 3>");
    std::vector<int> colours;
    for (const KeyItem& item : items)
        if (item.kind == KEY_ITEM_FULL_STITCH)
            colours.push_back(item.colour);
    // The tag numbering a third row names none and gives nothing.
    EXPECT_EQ(colours, (std::vector<int>{2, 3}));
    // The symbol takes one inch (one key column), the cells follow it.
    for (const KeyItem& item : items) {
        if (item.kind == KEY_ITEM_TEXT && !item.text.empty()) {
            EXPECT_GE(item.x, kDpi) << item.text;
        }
    }
}

TEST_F(KeyBuilderTest, RowsOfOneThreadHeadingStandTogetherInKeyOrder)
{
    // Most stitches first orders the colours 1 (9 stitches), 2 (6), 3 (3).
    // Colour 2 is worked in one strand, the others in two, so the key
    // heads its rows with their thread and ", 2 strands" or ", 1 strands":
    // colours 1 and 3 gather under the first heading, colour 2 follows
    // under the second, and each key line keeps its own colour.
    Stitch(1, 9, 0);
    Stitch(2, 6, 1);
    Stitch(3, 3, 2);
    GetActivePaletteColour(1)->SetStrands(2);
    GetActivePaletteColour(2)->SetStrands(1);
    GetActivePaletteColour(3)->SetStrands(2);
    SetPrintOption(13, 1);
    CKeyBuilder builder;
    std::vector<std::string> order;
    for (const KeyItem& item : Items(builder, "<cross stitch key>")) {
        if (item.kind == KEY_ITEM_FULL_STITCH)
            order.push_back("colour " + std::to_string(item.colour));
        else if (item.kind == KEY_ITEM_TEXT && item.text.find("strands") != std::string::npos)
            order.push_back(item.text);
    }
    EXPECT_EQ(order, (std::vector<std::string>{", 2 strands", "colour 1", "colour 3", ", 1 strands", "colour 2"}));
}

// A row's heading is the thread type of the first key column holding a
// cell of the row. The key's columns are DMC and DMC Pearl Cotton No 3;
// colour 1 has a DMC number (Stranded Cotton), colour 2 a Pearl Cotton
// No 3 number, colour 3 a number only in DMC Tapestry, which is no
// column of the key: its row has no heading, though its thread has a type.
TEST_F(KeyBuilderTest, ARowWithNoCellInAnyKeyColumnHasNoHeading)
{
    Stitch(1, 9, 0);
    Stitch(2, 6, 1);
    Stitch(3, 3, 2);
    // The two key charts are the ones registered; the third is not.
    struct Registered {
        Registered()
        {
            WriteChartMenuEntry(0, "DMC", 1.0, 1.0, "DMC.LST");
            WriteChartMenuEntry(1, "DMC Pearl Cotton No 3", 1.0, 1.0, "DMCPERL3.LST");
        }
        ~Registered()
        {
            WriteChartMenuEntry(1, "", 0.0, 0.0, "");
            WriteChartMenuEntry(0, "", 0.0, 0.0, "");
        }
    } registered;
    CStringArray& order = doc.GetPrintSettings().GetChartOrder();
    order.RemoveAll();
    order.Add("DMC");
    order.Add("DMC Pearl Cotton No 3");
    const struct {
        int colour;
        const char* chart;
        const char* number;
    } numbers[] = {{1, "DMC", "310"}, {2, "DMC Pearl Cotton No 3", "5"}, {3, "DMC Tapestry", "7777"}};
    for (const auto& n : numbers) {
        CPaletteColour* colour = GetActivePaletteColour(n.colour);
        for (const char* chart : {"DMC", "DMC Pearl Cotton No 3", "DMC Tapestry"})
            colour->SetThreadNumber(chart, "");
        colour->SetThreadNumber(n.chart, n.number);
        colour->SetStrands(2);
    }
    SetPrintOption(13, 1);
    CKeyBuilder builder;
    builder.Build(&dc, "", TRUE, 7, CString(), FALSE);
    BOOL empty = TRUE;
    EXPECT_EQ(builder.ExpandKeyTag("<cross stitch key>", &empty).str(),
              "Stranded Cotton\r\n<cross stitch key line 1>\r\n"
              "Pearl Cotton No 3\r\n<cross stitch key line 2>\r\n"
              "<cross stitch key line 3>");
}

TEST_F(KeyBuilderTest, SecondPassTagsMoveThePenOrPrintLiterally)
{
    CKeyBuilder builder;
    std::vector<KeyItem> items = Items(builder, "<Hello><Hello:World><+20><-20>x\r\n<t>a<t>b<300><t>c\r\n<Abc");
    std::vector<std::string> texts;
    for (const KeyItem& item : items)
        if (!item.text.empty())
            texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"<hello>", "<hello:World>", "<+20>", "x", "a", "b", "c", "<abc>"}));
    const int afterLiterals = TextWidth("<hello>") + TextWidth("<hello:World>") + TextWidth("<+20>");
    auto find = [&](const char* text) {
        for (const KeyItem& item : items)
            if (item.text == text)
                return item;
        return KeyItem{};
    };
    EXPECT_EQ(find("x").x, afterLiterals - 20);
    // "<t>" goes to the next whole inch: from 0 to one inch, from a's end
    // to two inches; from exactly three inches to four.
    EXPECT_EQ(find("a").x, kDpi);
    EXPECT_EQ(find("b").x, 2 * kDpi);
    EXPECT_EQ(find("c").x, 4 * kDpi);
    EXPECT_GT(find("a").y, find("x").y);
}

TEST_F(KeyBuilderTest, LeftOutLinesTakeNoHeight)
{
    doc.CDesignInfo::GetTitle() = "Roses";
    doc.SetChartName("Scheme Two", FALSE);
    SetPrintInfoItem(1, 1);
    const struct {
        int sections;
        std::vector<std::string> lines;
        int linesAboveA;
    } cases[] = {
        // Without the heading the title's line takes no height.
        {6, {"A"}, 1},
        // With it the title prints and A sits under it.
        {7, {"Roses", "A"}, 2},
        // The scheme title shows the current chart instead, even without
        // the heading.
        {2 | 8, {"Scheme Two", "A"}, 2},
    };
    int lineHeight = 0;
    for (const auto& c : cases) {
        CKeyBuilder builder;
        const std::vector<KeyItem> items = Items(builder, "\r\n<title>\r\nA", c.sections);
        EXPECT_EQ(Lines(items), c.lines) << c.sections;
        ASSERT_EQ(items.back().text, "A");
        if (c.sections == 6)
            lineHeight = items.back().y;
        EXPECT_GT(items.back().y, 0);
        if (lineHeight > 0) {
            EXPECT_EQ(items.back().y, c.linesAboveA * lineHeight) << c.sections;
        }
    }
}

TEST_F(KeyBuilderTest, InformationTagsShowOnlyWhatTheDesignHas)
{
    Stitch(1, 12, 2);
    Stitch(1, 3, 6);
    SetPrintInfoItem(3, 1);
    doc.GetDesigner() = "Ann";
    const CString layout = "<stitch count:Stitch Count >\r\n<notes:Note: >\r\n\r\n<design by:Design By: >\r\n"
                           "<copyright:Copyright<c>By: >\r\nEnd";
    CKeyBuilder builder;
    std::vector<KeyItem> items = Items(builder, layout);
    // Used area: columns 0..11, rows 2..6. No notes: their line goes and
    // the empty line after it stays; no copyright: its line goes.
    EXPECT_EQ(Lines(items), (std::vector<std::string>{"Stitch Count   12 x 5", "Design By: Ann", "End"}));
    int ends = 0, empties = 0;
    for (const KeyItem& item : items)
        ends += item.text == "End" ? item.y : 0;
    for (const KeyItem& item : items)
        empties += item.text == "Design By: Ann" ? item.y : 0;
    EXPECT_GT(empties, 0);
    EXPECT_GT(ends, empties);

    // The copyright line carries the sign between its label parts.
    doc.GetCopyright() = "2024 Ann";
    CKeyBuilder second;
    items = Items(second, "<copyright:Copyright<c>By: >");
    std::vector<int> kinds;
    for (const KeyItem& item : items)
        if (item.kind != KEY_ITEM_TEXT || !item.text.empty())
            kinds.push_back(item.kind);
    EXPECT_EQ(kinds, (std::vector<int>{KEY_ITEM_TEXT, KEY_ITEM_COPYRIGHT, KEY_ITEM_TEXT}));

    // Without the information section all of it goes with two line breaks.
    CKeyBuilder third;
    EXPECT_EQ(Lines(Items(third, layout, 3)), (std::vector<std::string>{"End"}));
}

TEST_F(KeyBuilderTest, DesignTextsNamingTheirOwnTagsEnd)
{
    // Design texts are read from files: one that names its own tag must
    // not make the key read it again for ever. Tags in a design's text
    // are shown as they stand, once.
    doc.GetDesigner() = "<design by:>";
    doc.GetNotes() = "<notes>";
    CKeyBuilder builder;
    const std::vector<KeyItem> items = Items(builder, "<design by:By >\r\n<notes:Note: >\r\nEnd");
    EXPECT_EQ(Lines(items), (std::vector<std::string>{"By <design by:>", "Note: <notes>", "End"}));
}

// A tag's keyword is matched whatever its capitals, its label keeps them:
// "<Notes:Remarks >" prints the label "Remarks " and the notes as
// "<notes:Remarks >" does.
TEST_F(KeyBuilderTest, KeywordsMatchWhateverTheirCapitalsAndLabelsKeepTheirs)
{
    doc.GetNotes() = "rose garden";
    for (const char* layout : {"<notes:Remarks >", "<Notes:Remarks >", "<NOTES:Remarks >"}) {
        CKeyBuilder builder;
        EXPECT_EQ(Lines(Items(builder, layout)), (std::vector<std::string>{"Remarks rose garden"})) << layout;
    }
}

TEST_F(KeyBuilderTest, LongNotesWrapAtTheNotesStartingColumn)
{
    // Two inches of page width left: a long word is split with a hyphen,
    // words wrap at blanks, and every line starts where the notes began.
    PopPrintMetricsOverride(&saved);
    PushPrintMetricsOverride(&saved, dc.GetSafeHdc(), 0, 0, 2 * kDpi, 3300);
    doc.GetNotes() = CString(std::string(200, 'w')) + " short words here\r\nnext line";
    CKeyBuilder builder;
    const std::vector<KeyItem> items = Items(builder, "<notes:Notes: >");
    const int indent = TextWidth("Notes: ");
    int lines = 0;
    bool hyphen = false;
    for (const KeyItem& item : items) {
        if (item.text.empty())
            continue;
        if (item.text == "Notes: ") {
            EXPECT_EQ(item.x, 0);
            continue;
        }
        lines++;
        EXPECT_EQ(item.x, indent) << item.text;
        EXPECT_LE(TextWidth(item.text.c_str()), 2 * kDpi - indent) << item.text;
        hyphen = hyphen || item.text.back() == '-';
    }
    EXPECT_TRUE(hyphen);
    EXPECT_GT(lines, 3);
    EXPECT_EQ(Lines(items).back(), "next line");
}

TEST_F(KeyBuilderTest, KeyColumnsShareTheWidthAndHalveTheSymbol)
{
    Stitch(1, 4, 0);
    Stitch(2, 6, 1);
    // One inch of symbol with one key column, half an inch with several.
    for (auto [columns, symbol] : {std::pair{1, kDpi}, std::pair{3, kDpi / 2}}) {
        doc.GetPrintOptions().SetKeyColumns(columns);
        CKeyBuilder builder;
        builder.Build(&dc, "<cross stitch key line 1>", TRUE, 7, CString(), FALSE);
        builder.SetLineTop(0);
        ASSERT_TRUE(builder.NextItem());
        EXPECT_EQ(builder.GetItemKind(), KEY_ITEM_FULL_STITCH);
        EXPECT_EQ(builder.GetPenPosition().x - builder.GetItemPosition().x, symbol) << columns;
    }
}

TEST_F(KeyBuilderTest, PrintedKeyRunsOnToFurtherKeyPages)
{
    // Thirty colours in blocks of their own colour; a key page of a few
    // lines. Measuring gives the same page count whichever page is asked;
    // each colour's sample is drawn on exactly one key page.
    constexpr int kColours = 30;
    SetActiveDesignSize(20, kColours);
    for (int colour = 1; colour <= kColours; colour++) {
        SetPaletteColourRgb(colour, 8 * colour, 255 - 8 * colour, 17);
        Stitch(colour, 1 + colour % 7, colour - 1);
    }
    SetPrintOption(3, 1);
    CBitmap page;
    page.Attach(::CreateBitmap(kPageWidth, 700, 1, 32, nullptr));
    dc.SelectObject(&page);
    COutputDevice device(&dc);
    int pages[2] = {};
    DrawPrintKey(&device, 0, 200, 0, 3, 1, FALSE, &pages[0]);
    DrawPrintKey(&device, 0, 200, 0, 3, 3, FALSE, &pages[1]);
    EXPECT_EQ(pages[0], pages[1]);
    ASSERT_GT(pages[0], 1);
    std::vector<int> seen(kColours + 1, 0);
    for (int keyPage = 1; keyPage <= pages[0]; keyPage++) {
        dc.FillSolidRect(0, 0, kPageWidth, 700, RGB(255, 255, 255));
        DrawPrintKey(&device, 0, 200, 0, 3, keyPage, TRUE);
        std::set<COLORREF> colours;
        for (int y = 0; y < 700; y++)
            for (int x = 0; x < kPageWidth; x++)
                colours.insert(dc.GetPixel(x, y));
        for (int colour = 1; colour <= kColours; colour++)
            seen[colour] += colours.count(RGB(8 * colour, 255 - 8 * colour, 17)) ? 1 : 0;
    }
    for (int colour = 1; colour <= kColours; colour++)
        EXPECT_EQ(seen[colour], 1) << colour;
    dc.SelectObject(&bitmap);
}

TEST_F(KeyBuilderTest, KeyTextStandsOnThePaperNotOnTheLastSwatchColour)
{
    // Green blocks (and blocks with symbols) on a white page: the swatch is
    // the only green, a square; the colour's name and numbers beside it
    // keep the paper behind them.
    Stitch(1, 4, 0);
    SetPaletteColourRgb(1, 0, 200, 0);
    SetPaletteColourName(1, "Kingfisher Blue");
    CBitmap page;
    page.Attach(::CreateBitmap(kPageWidth, 400, 1, 32, nullptr));
    dc.SelectObject(&page);
    for (const int style : {1, 5}) {
        SCOPED_TRACE(style);
        SetPrintOption(3, style);
        dc.FillSolidRect(0, 0, kPageWidth, 400, RGB(255, 255, 255));
        COutputDevice device(&dc);
        DrawPrintKey(&device, 0, 3000, 0, 3, 1, TRUE);
        int left = kPageWidth, right = -1, top = 400, bottom = -1;
        for (int y = 0; y < 400; y++)
            for (int x = 0; x < kPageWidth; x++)
                if (dc.GetPixel(x, y) == RGB(0, 200, 0)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left);
        EXPECT_LE(std::abs((right - left) - (bottom - top)), 2) << left << " " << right << " " << top << " " << bottom;
    }
    dc.SelectObject(&bitmap);
}

TEST_F(KeyBuilderTest, ABeadsSampleIsCentredInItsSymbolColumn)
{
    // A round green bead of 2.5 mm, 30 pixels at 300 dpi, listed in the
    // key: its sample stands in the middle of the inch (300 pixels) that
    // the symbol column takes before the colour's text, about x 150.
    SetActiveLastColourIndex(2);
    SetPaletteColourRgb(2, 0, 200, 0);
    CPaletteColour* bead = GetActivePaletteColour(2);
    bead->SetBeadLength(2.5);
    bead->SetBeadDiameter(2.5);
    CLineSegment line;
    line.SetStart(CDoublePoint(2, 2));
    line.SetEnd(CDoublePoint(2, 2));
    line.SetColour(2);
    line.SetBeadFlag(TRUE);
    doc.GetLines()->Add(line);
    doc.GetPrintOptions().SetBackstitchStyle(BACKSTITCH_SOLID_COLOUR);
    CBitmap page;
    page.Attach(::CreateBitmap(kPageWidth, 400, 1, 32, nullptr));
    dc.SelectObject(&page);
    dc.FillSolidRect(0, 0, kPageWidth, 400, RGB(255, 255, 255));
    {
        COutputDevice device(&dc);
        DrawPrintKey(&device, 0, 3000, 0, 3, 1, TRUE);
    }
    int left = kPageWidth, right = -1;
    for (int y = 0; y < 400; y++)
        for (int x = 0; x < kPageWidth; x++)
            if (dc.GetPixel(x, y) == RGB(0, 200, 0)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    EXPECT_NEAR((left + right) / 2, kDpi / 2, 2) << left << " " << right;
    dc.SelectObject(&bitmap);
}

TEST_F(KeyBuilderTest, AFatBeadsSampleStaysWithinItsKeyLine)
{
    // Two beads of 10 mm by 10.5 mm, 118 by 124 pixels at 300 dpi, listed
    // on two lines of the key: an oblong sample's height is limited by the
    // line's height (to nine tenths of it less 1.8 pixels), its length by
    // the symbol column's inch. Each sample therefore stays within its own
    // line: each is shorter than the distance from one line's sample to
    // the next, and the first ends above the second.
    SetActiveLastColourIndex(3);
    for (int colour : {2, 3}) {
        SetPaletteColourRgb(colour, 0, colour == 2 ? 200 : 100, 0);
        CPaletteColour* bead = GetActivePaletteColour(colour);
        bead->SetBeadLength(10.0);
        bead->SetBeadDiameter(10.5);
        CLineSegment line;
        line.SetStart(CDoublePoint(colour, 2));
        line.SetEnd(CDoublePoint(colour, 2));
        line.SetColour(colour);
        line.SetBeadFlag(TRUE);
        doc.GetLines()->Add(line);
    }
    doc.GetPrintOptions().SetBackstitchStyle(BACKSTITCH_SOLID_COLOUR);
    CBitmap page;
    page.Attach(::CreateBitmap(kPageWidth, 800, 1, 32, nullptr));
    dc.SelectObject(&page);
    dc.FillSolidRect(0, 0, kPageWidth, 800, RGB(255, 255, 255));
    {
        COutputDevice device(&dc);
        DrawPrintKey(&device, 0, 3000, 0, 3, 1, TRUE);
    }
    auto rows = [&](COLORREF colour) {
        int top = 800, bottom = -1;
        for (int y = 0; y < 800; y++)
            for (int x = 0; x < kDpi; x++)
                if (dc.GetPixel(x, y) == colour) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return std::pair<int, int>{top, bottom};
    };
    const auto [top2, bottom2] = rows(RGB(0, 200, 0));
    const auto [top3, bottom3] = rows(RGB(0, 100, 0));
    ASSERT_GE(bottom2, top2);
    ASSERT_GE(bottom3, top3);
    const auto first = top2 < top3 ? std::pair{top2, bottom2} : std::pair{top3, bottom3};
    const auto second = top2 < top3 ? std::pair{top3, bottom3} : std::pair{top2, bottom2};
    const int pitch = second.first - first.first;
    EXPECT_GT(pitch, 0);
    EXPECT_LT(first.second - first.first + 1, pitch) << first.first << " " << first.second << " " << second.first;
    EXPECT_LT(second.second - second.first + 1, pitch) << second.first << " " << second.second;
    EXPECT_LT(first.second, second.first);
    dc.SelectObject(&bitmap);
}

TEST_F(KeyBuilderTest, AReservedWidthLeavingTwoUnitsSqueezesTheCellsIntoThem)
{
    Stitch(1, 4, 0);
    SetPaletteColourName(1, "Kingfisher Blue");
    // 1000 units of printable width at 300 dpi: one key column's symbol is
    // 300 units. Keeping 998 free leaves 2, too little: the 2 is raised by
    // one symbol before the symbol is taken off again, so the cells get 2
    // units (without the raise they would get none, and be measured on the
    // whole page instead).
    PopPrintMetricsOverride(&saved);
    PushPrintMetricsOverride(&saved, dc.GetSafeHdc(), 0, 0, 1000, 3300);
    SetPrintMetricsOverrideDpiX(kDpi);
    SetPrintMetricsOverrideDpiY(kDpi);
    auto lineEnd = [&](int reserved) {
        CKeyBuilder builder;
        builder.SetReservedWidth(reserved);
        builder.Build(&dc, "<cross stitch key line 1>", TRUE, 7, CString(), FALSE);
        builder.SetLineTop(0);
        int end = 0;
        while (builder.NextItem())
            end = (int)builder.GetPenPosition().x;
        return end;
    };
    // The line's cells: the name and the table's two (empty) extra columns.
    const int name = TextWidth("Kingfisher Blue");
    // Room enough: each column gets a fifth of an inch beside its text.
    EXPECT_EQ(lineEnd(0), kDpi + name + 3 * (kDpi / 5));
    // Two units for three columns: each gives up its share of the excess
    // and one unit more, so the line ends short of its text.
    const int spacing = (2 - name) / 3 - 1;
    EXPECT_EQ(lineEnd(998), kDpi + name + 3 * spacing);
}

TEST_F(KeyBuilderTest, FabricCountLinesEndInTheUsersFabricCountText)
{
    Stitch(1, 12, 2);
    doc.GetPrintOptions().SetFabricCountAcross(14.0);
    SetPrintInfoItem(4, 1);
    const int metric = GetMetric();
    const struct {
        int metric;
        int imperialUnit;
        const char* ending;
    } cases[] = {
        {0, 1, " at 14ct"},             // per inch, as counted
        {0, 0, " at 5.5ct"},            // 14 / 2.54 per cm
        {1, 1, " at 55 sts per 10cm"},  // 14 x 10 / 2.54 = 55.1 per 10 cm
    };
    for (const auto& c : cases) {
        SetMetric(c.metric);
        WriteSettingInt("FabricCountOutput", "ImpMeasurements", c.imperialUnit);
        CKeyBuilder builder;
        const std::vector<std::string> lines = Lines(Items(builder, "<fabric counts:Design Area >"));
        ASSERT_EQ(lines.size(), 1u) << c.ending;
        const std::string& line = lines[0];
        const std::string ending = c.ending;
        EXPECT_EQ(line.rfind("Design Area ", 0), 0u) << line;
        ASSERT_GE(line.size(), ending.size()) << line;
        EXPECT_EQ(line.substr(line.size() - ending.size()), ending) << line;
    }
    DeleteSetting("FabricCountOutput", "ImpMeasurements");
    SetMetric(metric);
}

// 14 x 10 stitches on a fabric of 14 stitches across and 7 rows down an
// inch: 14 / 14 = 1 inch (2.54 cm) wide and 10 / 7 = 1.43 inches (3.63 cm)
// high, as the rulers and the design report measure it.
TEST_F(KeyBuilderTest, FabricCountLinesMeasureHeightsByTheCountDown)
{
    for (int row = 0; row < 10; row++)
        Stitch(1, 14, row);
    doc.GetPrintOptions().SetFabricCountAcross(14.0);
    doc.GetPrintOptions().SetFabricCountDown(7.0);
    SetPrintInfoItem(4, 1);
    const int metric = GetMetric();
    SetMetric(1);
    CKeyBuilder builder;
    const std::vector<std::string> lines = Lines(Items(builder, "<fabric counts:Design Area >"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("  2.5 x   3.6 cm "), std::string::npos) << lines[0];
    SetMetric(metric);
}

TEST_F(KeyBuilderTest, ThreadQuantitiesRoundUpToTheWholeUnitsToBuy)
{
    // Worked by hand: 10 whole stitches, each taking 4 cell widths of
    // thread in 2 strands, no wastage or starts, 10 stitches an inch:
    // 10 x 4 x 2 / 10 = 8 inches = 20.32 cm of single strand. The colour
    // belongs to no thread chart, whose thread is sold strand by strand, so
    // the key shows the 21 cm to buy (never 20).
    Stitch(1, 10, 2);
    CString chart;
    GetPaletteColourFirstChart(&chart, 1);
    ASSERT_TRUE(chart.IsEmpty());
    ASSERT_EQ(GetChartStrands(chart), 1);
    doc.GetPrintOptions().SetAddThreadUsage(TRUE);
    doc.GetPrintOptions().SetFabricCountAcross(10.0);
    const std::pair<const char*, const char*> settings[] = {
        {"BlockStrands", "2"}, {"HasSetStrands", "1"}, {"WastagePercent", "0"},       {"XSMultiplier", "4"},
        {"StartLen", "0"},     {"Units", "Centimetres"}, {"UnitsPerMetre", "0.01"}};
    for (auto [key, value] : settings)
        WriteSettingString("ShowSettings", key, value);
    std::string line;
    {
        CKeyBuilder builder;
        const std::vector<std::string> lines = Lines(Items(builder, "<cross stitch key line 1>"));
        ASSERT_EQ(lines.size(), 1u);
        line = lines[0];
    }
    EXPECT_NE(line.find("21 cm"), std::string::npos) << line;
    EXPECT_EQ(line.find("20 cm"), std::string::npos) << line;
    for (auto [key, value] : settings)
        DeleteSetting("ShowSettings", key);
}

// A length the user gave for the row's chart and number replaces the
// computed one, the last such entry counting; the whole units to buy are
// the integer part of the quantity plus 0.9999, worked by hand: 0.0200005
// m at 0.01 m a centimetre is 2.00005 cm, shown 2; 0.025 m is 2.5, shown 3.
TEST_F(KeyBuilderTest, AGivenThreadLengthIsRoundedUpToWholeUnitsAlmostOnly)
{
    Stitch(1, 10, 2);
    struct Registered {
        Registered() { WriteChartMenuEntry(0, "DMC", 1.0, 1.0, "DMC.LST"); }
        ~Registered() { WriteChartMenuEntry(0, "", 0.0, 0.0, ""); }
    } registered;
    GetActivePaletteColour(1)->SetThreadNumber("DMC", "310");
    CString chart, number;
    GetPaletteColourFirstChart(&chart, 1);
    GetPaletteColourFirstNumber(&number, 1);
    ASSERT_EQ(std::string(chart.GetString()) + " " + number.GetString(), "DMC 310");
    doc.GetPrintOptions().SetAddThreadUsage(TRUE);
    const std::pair<const char*, const char*> settings[] = {{"Units", "Centimetres"}, {"UnitsPerMetre", "0.01"}};
    for (auto [key, value] : settings)
        WriteSettingString("ShowSettings", key, value);
    struct Given {
        const char* number;
        double metres;
    };
    const struct {
        std::vector<Given> given;
        const char* shown;
    } cases[] = {
        {{{"310", 0.0200005}}, "2 cm"},
        {{{"310", 0.0200005}, {"310", 0.025}, {"311", 0.09}}, "3 cm"},
    };
    for (const auto& c : cases) {
        CManualThreadLengthList& manual = doc.GetManualThreadLengths();
        manual.RemoveAll();
        for (const Given& g : c.given) {
            CManualThreadLength entry;
            entry.SetChart("DMC");
            entry.SetNumber(g.number);
            entry.SetLength(g.metres);
            manual.Add(entry);
        }
        CKeyBuilder builder;
        const std::vector<std::string> lines = Lines(Items(builder, "<cross stitch key line 1>"));
        ASSERT_EQ(lines.size(), 1u);
        // The thread's number, then its quantity.
        EXPECT_NE(lines[0].find(std::string("310") + c.shown), std::string::npos) << lines[0];
    }
    doc.GetManualThreadLengths().RemoveAll();
    for (auto [key, value] : settings)
        DeleteSetting("ShowSettings", key);
}

// The abbreviated key under a chart page is a line for its heading and
// one per row of its blocks: three colours side by side on a page 8
// inches wide take one row, 2 line heights; on a page 40 units wide they
// go one under another, three rows, 4 line heights; with "<none>" chosen
// it takes nothing.
TEST_F(KeyBuilderTest, TheAbbreviatedKeyTakesALinePerRowOfItsBlocksPlusOne)
{
    struct Registered {
        Registered() { WriteChartMenuEntry(0, "DMC", 1.0, 1.0, "DMC.LST"); }
        ~Registered() { WriteChartMenuEntry(0, "", 0.0, 0.0, ""); }
    } registered;
    for (int colour = 1; colour <= 3; ++colour) {
        Stitch(colour, 4, colour);
        GetActivePaletteColour(colour)->SetThreadNumber("DMC", std::to_string(309 + colour).c_str());
    }
    COutputDevice device(&dc);
    TEXTMETRIC metrics{};
    {
        CFontSelection font(&dc, &doc, nullptr, -1, 0.0);
        dc.GetTextMetrics(&metrics);
    }
    const int lh = metrics.tmHeight + metrics.tmExternalLeading;
    ASSERT_GT(lh, 0);
    doc.GetPrintOptions().SetAbbreviatedKey(0);
    EXPECT_EQ(DrawAbbreviatedKey(&device, 0, 3, 0, 0, 20, 10, FALSE), 0);
    doc.GetPrintOptions().SetAbbreviatedKey(1);
    EXPECT_EQ(DrawAbbreviatedKey(&device, 0, 3, 0, 0, 20, 10, FALSE), 2 * lh);
    CPrintMetricsOverride wide;
    PushPrintMetricsOverride(&wide, dc.GetSafeHdc(), 0, 0, 40, 3300);
    EXPECT_EQ(DrawAbbreviatedKey(&device, 0, 3, 0, 0, 20, 10, FALSE), 4 * lh);
    PopPrintMetricsOverride(&wide);
}

TEST_F(KeyBuilderTest, APreviewFitsTheKeyColumnsToItsOwnPicture)
{
    // Three colours of long names in three key columns, built on a memory
    // context as the Key Layout dialog's preview is, without the stand-in
    // printer of the other tests. Worked by hand for the preview: the
    // context's printable width W shared by 3 entries, each a symbol of
    // half an inch (dpi / 2) and cells squeezed into W / 3 - dpi / 2, so
    // entry j starts at most j x W / 3 in. Printing instead fits the cells
    // to the printer page, which in the context's pixels is far wider, and
    // the names keep their whole width.
    PopPrintMetricsOverride(&saved);
    SetPrintMetricsOverrideDpiX(-1);
    SetPrintMetricsOverrideDpiY(-1);
    doc.GetPrintOptions().SetKeyColumns(3);
    doc.GetPrintOptions().SetKeyColumnWarning(FALSE);
    for (int colour = 1; colour <= 3; ++colour) {
        Stitch(colour, 2, colour - 1);
        SetPaletteColourName(colour, "Antique Rose Very Light Pink Shade");
    }
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    const int width = GetChartPrintableWidth(&screen);
    auto entryStarts = [&]() {
        CKeyBuilder builder;
        builder.Build(&screen, "<cross stitch key>", TRUE, 7, CString(), FALSE);
        builder.SetLineTop(0);
        std::vector<int> starts;
        while (builder.NextItem())
            if (builder.GetItemKind() == KEY_ITEM_FULL_STITCH)
                starts.push_back((int)builder.GetItemPosition().x);
        return starts;
    };
    const std::vector<int> printed = entryStarts();
    std::vector<int> previewed;
    {
        CKeyPreviewScope preview;
        previewed = entryStarts();
    }
    ASSERT_EQ(previewed.size(), 3u);
    ASSERT_EQ(printed.size(), 3u);
    for (int j = 0; j < 3; ++j)
        EXPECT_LE(previewed[(size_t)j], j * (width / 3)) << j;
    EXPECT_GT(printed[2], 2 * (width / 3));
    // TearDown pops the override again.
    PushPrintMetricsOverride(&saved, dc.GetSafeHdc(), 0, 0, kPageWidth, 3300);
}
