// Thread organiser cards: their settings as the design file, the settings
// section and ".TST" files hold them, the card geometry, and the New
// Thread Organiser dialog from the running program's File > New and the
// organiser's Edit menu.
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "foundation/settings_file.h"
#include "palette/palette_colour.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/text_page_area.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "support/file_bytes.h"
#include "support/memory_stream.h"
#include "text/areas/text_area.h"
#include "text/areas/text_cell.h"
#include "text/areas/text_paragraph.h"
#include "threadusage/thread_organiser_cards.h"
#include "threadusage/thread_organiser_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct OrganiserBytes {
    std::vector<BYTE> bytes;
    OrganiserBytes& Int(int value) { return Raw(&value, 4); }
    OrganiserBytes& Text(const char* text)
    {
        const short length = (short)std::strlen(text);
        Raw(&length, 2);
        return Raw(text, (int)std::strlen(text));
    }
    OrganiserBytes& Raw(const void* data, int count)
    {
        const BYTE* at = (const BYTE*)data;
        bytes.insert(bytes.end(), at, at + count);
        return *this;
    }
};

std::vector<BYTE> SavedOrganiser(const CThreadOrganiserSettings& settings)
{
    MemoryStream out;
    settings.Save(out.stream);
    return out.Bytes();
}

} // namespace

TEST(OrganiserSettingsTest, StoredFormIsTheChunkListOfItsFields)
{
    CThreadOrganiserSettings settings;
    settings.designFile = "C:\\R.wxs";
    settings.header = "Top\r\nLine";
    settings.logoFile = "L.bmp";
    settings.logoPosition = 2;
    settings.markHoles = FALSE;
    // Defaults: ratios 2, 2, 4, 4; 2 x 2 cards, both sides, 8 entries,
    // "20pt", repeat cards, cut lines and landscape on.
    const std::vector<BYTE> main = OrganiserBytes()
                                       .Text("C:\\R.wxs")
                                       .Int(2).Int(2).Int(4).Int(4).Int(2).Int(2).Int(2).Int(8)
                                       .Text("20pt").Text("").Text("Top\r\nLine").Text("")
                                       .Int(1).Text("").Int(1).Int(1)
                                       .bytes;
    const std::vector<BYTE> head = OrganiserBytes().Int(1742).Int((int)main.size()).Raw(main.data(), (int)main.size()).bytes;
    const std::vector<BYTE> tail =
        OrganiserBytes().Int(1744).Int(11).Text("L.bmp").Int(2).Int(1745).Int(4).Int(0).Int(-1).bytes;
    const std::vector<BYTE> saved = SavedOrganiser(settings);
    ASSERT_GT(saved.size(), head.size() + tail.size() + 8);
    EXPECT_EQ(std::vector<BYTE>(saved.begin(), saved.begin() + (long)head.size()), head);
    EXPECT_EQ(std::vector<BYTE>(saved.end() - (long)tail.size(), saved.end()), tail);
    // Between them the two fonts, each a chunk list of its own.
    int tag = 0;
    std::memcpy(&tag, saved.data() + head.size(), 4);
    EXPECT_EQ(tag, 1743);
}

TEST(OrganiserSettingsTest, LoadKeepsWhatTheChunksDoNotHoldAndBoundsTheCounts)
{
    // Only the main chunk, cut short after the columns.
    const std::vector<BYTE> shortMain = OrganiserBytes().Text("X.wxs").Int(1).Int(0).Int(7).Int(9).Int(5).bytes;
    MemoryStream in(OrganiserBytes().Int(1742).Int((int)shortMain.size()).Raw(shortMain.data(), (int)shortMain.size()).Int(-1).bytes);
    CThreadOrganiserSettings settings;
    settings.logoFile = "kept.bmp";
    settings.markHoles = FALSE;
    settings.spacing = "33pt";
    settings.Load(in.stream);
    EXPECT_STREQ(settings.designFile.GetString(), "X.wxs");
    EXPECT_EQ(settings.holesWidth, 1);
    EXPECT_EQ(settings.verticalTextWidth, 0);
    EXPECT_EQ(settings.symbolsWidth, 7);
    EXPECT_EQ(settings.numbersWidth, 9);
    EXPECT_EQ(settings.columns, 5);
    EXPECT_EQ(settings.rows, 2);
    EXPECT_STREQ(settings.spacing.GetString(), "33pt");
    EXPECT_STREQ(settings.logoFile.GetString(), "kept.bmp");
    EXPECT_FALSE(settings.markHoles);

    // Counts from a hostile file are held to what the dialog allows, so
    // that building cards costs no more than ten by ten cards of a
    // hundred entries.
    const std::vector<BYTE> hostile = OrganiserBytes()
                                          .Text("")
                                          .Int(-5).Int(5000).Int(2).Int(2).Int(100000).Int(-3).Int(7).Int(5000)
                                          .Text("99999999999pt").Text("").Text("").Text("")
                                          .Int(1).Text("").Int(1).Int(1)
                                          .bytes;
    MemoryStream bad(OrganiserBytes().Int(1742).Int((int)hostile.size()).Raw(hostile.data(), (int)hostile.size())
                         .Int(1744).Int(6).Text("").Int(-9).Int(-1).bytes);
    CThreadOrganiserSettings loaded;
    loaded.Load(bad.stream);
    EXPECT_EQ(loaded.holesWidth, 0);
    EXPECT_EQ(loaded.verticalTextWidth, 1000);
    EXPECT_EQ(loaded.columns, 10);
    EXPECT_EQ(loaded.rows, 1);
    EXPECT_EQ(loaded.sides, 2);
    EXPECT_EQ(loaded.entries, 100);
    EXPECT_EQ(loaded.logoPosition, 0);
    EXPECT_EQ(loaded.GetSpacingPoints(), 1440);
}

TEST(OrganiserSettingsTest, TheSettingsSectionHoldsTheLastConfirmedSettings)
{
    CThreadOrganiserSettings settings;
    EXPECT_STREQ(settings.zoom.GetString(), "100%");
    settings.columns = 3;
    settings.footer = "One\r\nTwo";
    settings.spacing = "12pt";
    settings.zoom = "50%";
    settings.cardFont.SetColour(RGB(200, 10, 20));
    settings.WriteSettings();
    EXPECT_EQ(GetSettingInt("ThreadOrganiser", "Columns", 0), 3);
    EXPECT_EQ(GetSettingInt("ThreadOrganiser", "FooterLines", 0), 2);
    EXPECT_STREQ(GetSettingString("ThreadOrganiser", "Footer1", "").GetString(), "Two");
    EXPECT_STREQ(GetSettingString("ThreadOrganiser", "Spacing", "").GetString(), "12pt");
    const CThreadOrganiserSettings next;
    EXPECT_EQ(next.columns, 3);
    EXPECT_STREQ(next.footer.GetString(), "One\r\nTwo");
    EXPECT_STREQ(next.zoom.GetString(), "50%");
    EXPECT_EQ(next.cardFont.GetColour(), RGB(200, 10, 20));
    // A copy takes everything but the zoom.
    CThreadOrganiserSettings copy;
    copy.zoom = "25%";
    copy.columns = 1;
    copy.Assign(next);
    EXPECT_EQ(copy.columns, 3);
    EXPECT_STREQ(copy.zoom.GetString(), "25%");
}

TEST(OrganiserCardGeometryTest, CardsTablesAndThreadNumbers)
{
    CThreadOrganiserSettings settings;
    // 20 threads, 8 entries on both sides of 2 x 2 cards on a page of
    // 254 x 127 mm (10 x 5 inches): cards of 5 x 2.5 inches.
    auto geometry = ComputeOrganiserCardGeometry(settings, 254, 127, 20);
    EXPECT_DOUBLE_EQ(geometry.cardWidth, 5);
    EXPECT_DOUBLE_EQ(geometry.cardHeight, 2.5);
    EXPECT_EQ(geometry.entriesPerCard, 16);
    EXPECT_EQ(geometry.pages, 1);
    EXPECT_EQ(geometry.wrap, 32);
    EXPECT_DOUBLE_EQ(geometry.ratioTotal, 20);
    EXPECT_DOUBLE_EQ(geometry.stripWidth, 0);
    // Card (column 1, row 0), left side: threads 16..19.
    EXPECT_EQ(geometry.ThreadIndex(settings, 0, 0, 1, 0, 0), 16);
    // Card (0, 1) repeats threads 0..15; (1, 1) repeats 16...
    EXPECT_EQ(geometry.ThreadIndex(settings, 0, 1, 0, 0, 0), 0);
    EXPECT_EQ(geometry.ThreadIndex(settings, 0, 1, 0, 1, 7), 15);
    EXPECT_EQ(geometry.ThreadIndex(settings, 0, 1, 1, 0, 0), 16);
    settings.repeatCards = FALSE;
    geometry = ComputeOrganiserCardGeometry(settings, 254, 127, 20);
    EXPECT_EQ(geometry.ThreadIndex(settings, 0, 1, 0, 0, 0), 32);
    // No strip: the two tables share the card.
    double lefts[2] = {}, rights[2] = {};
    ASSERT_EQ(geometry.Tables(settings, 5, lefts, rights), 2);
    EXPECT_DOUBLE_EQ(lefts[0], 5);
    EXPECT_DOUBLE_EQ(rights[0], 7.5);
    EXPECT_DOUBLE_EQ(lefts[1], 7.5);
    EXPECT_DOUBLE_EQ(rights[1], 10);

    // 40 threads, one side, no repeat: two pages, the second starting at 32.
    settings.sides = 0;
    geometry = ComputeOrganiserCardGeometry(settings, 254, 127, 40);
    EXPECT_EQ(geometry.pages, 2);
    EXPECT_EQ(geometry.ThreadIndex(settings, 1, 0, 0, 0, 0), 32);

    // Vertical text: a strip of 2 / (10 + 2) of the card; sides 0 puts it on
    // the right edge, sides 1 on the left, both sides in the middle.
    settings.verticalText = "V";
    struct StripCase {
        int sides;
        double strip, tableLeft, tableRight;
    };
    const double vw = 2 * 5.0 / 12;
    for (const StripCase& c : {StripCase{0, 5 - vw, 0, 5 - vw}, StripCase{1, 0, vw, 5}}) {
        settings.sides = c.sides;
        geometry = ComputeOrganiserCardGeometry(settings, 254, 127, 40);
        EXPECT_DOUBLE_EQ(geometry.stripWidth, vw) << c.sides;
        EXPECT_DOUBLE_EQ(geometry.StripLeft(settings, 0), c.strip) << c.sides;
        ASSERT_EQ(geometry.Tables(settings, 0, lefts, rights), 1);
        EXPECT_DOUBLE_EQ(lefts[0], c.tableLeft) << c.sides;
        EXPECT_DOUBLE_EQ(rights[0], c.tableRight) << c.sides;
    }
    settings.sides = 2;
    geometry = ComputeOrganiserCardGeometry(settings, 254, 127, 40);
    EXPECT_DOUBLE_EQ(geometry.stripWidth, 2 * 5.0 / 22);
    EXPECT_DOUBLE_EQ(geometry.StripLeft(settings, 0), (5 - 2 * 5.0 / 22) / 2);
    // No threads at all still give one page.
    EXPECT_EQ(ComputeOrganiserCardGeometry(settings, 254, 127, 0).pages, 1);
}
