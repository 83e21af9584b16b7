// Browsing stitch fonts: the facts a font's thumbnail records (cross
// stitch, backstitch, part stitches, colours, the height of "I"), the Font
// Selector that asks for them from the Browse dialog of Text > Browse
// Font, and the criteria that let a font through.
#include "database_fixture.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "database/browser/browse_dlg.h"
#include "database/browser/thumbnail_item.h"
#include "database/browser/thumbnail_list.h"
#include "lines/line_segment.h"
#include "platform/base/files.h"
#include "support/dialog_driving.h"
#include "support/memory_stream.h"
#include "text/font_selector_dlg.h"
#include "text/stitch_font.h"
#include "platform/windows/tool_tip_messages.h"

namespace {

// A thumbnail item whose font facts come from an index record written
// byte by byte: font flag set, then the five facts.
struct FontFactsItem {
    CThumbnailList list;
    CThumbnailItem item{&list};

    FontFactsItem(int cross, int lines, int part, int several, int height)
    {
        std::string body = Counted("C:\\fonts\\a.wfn") + Le32(0) + Le32(0xFFFFFFFF) + Le32(0xFFFFFFFF) + Le64(0) +
                           Counted("") + Le32(1) + Le32((uint32_t)cross) + Le32((uint32_t)lines) +
                           Le32((uint32_t)part) + Le32((uint32_t)several) + Le32((uint32_t)height);
        const std::string bytes = Chunk(1311, body) + EndOfChunks();
        MemoryStream memory(std::vector<BYTE>(bytes.begin(), bytes.end()));
        item.ReadIndexRecord(memory.stream);
    }
};

TEST(FontSelectorCriteria, EachAnswerAndTheHeightRangeDecide)
{
    // A font of cross stitch in one colour, 12 stitches high, without
    // backstitch or part stitches.
    FontFactsItem plain(1, 0, 0, 0, 12);
    ASSERT_TRUE(plain.item.IsFont());
    ASSERT_EQ(plain.item.GetLetterHeight(), 12);
    // And one with everything.
    FontFactsItem rich(1, 1, 1, 1, 30);
    struct Case {
        int cross, back, part, several, minimum, maximum;
        bool plainPasses, richPasses;
    };
    const Case cases[] = {
        {2, 2, 2, 2, 0, 999, true, true},    // every "Don't Mind" passes all
        {2, 1, 2, 2, 0, 999, true, false},   // backstitch: no
        {2, 0, 2, 2, 0, 999, false, true},   // backstitch: yes
        {1, 2, 2, 2, 0, 999, false, false},  // cross stitch: no
        {2, 2, 0, 2, 0, 999, false, true},   // part stitches: yes
        {2, 2, 2, 1, 0, 999, true, false},   // one colour only
        {2, 2, 2, 2, 13, 999, false, true},  // at least 13 high
        {2, 2, 2, 2, 12, 12, true, false},   // exactly 12
        {2, 2, 2, 2, 0, 29, true, false},    // at most 29
        {2, 2, 2, 2, 0, 99, true, true},     // 99 is no maximum
        {2, 2, 2, 2, 0, 10000, true, true},  // as the dialog stores it
    };
    for (const Case& c : cases) {
        CStitchFontCriteria criteria;
        criteria.SetCrossStitch(c.cross);
        criteria.SetBackstitch(c.back);
        criteria.SetPartStitches(c.part);
        criteria.SetSeveralColours(c.several);
        criteria.SetMinimumHeight(c.minimum);
        criteria.SetMaximumHeight(c.maximum);
        EXPECT_EQ(criteria.Matches(plain.item) != FALSE, c.plainPasses)
            << c.cross << c.back << c.part << c.several << " " << c.minimum << "-" << c.maximum;
        EXPECT_EQ(criteria.Matches(rich.item) != FALSE, c.richPasses)
            << c.cross << c.back << c.part << c.several << " " << c.minimum << "-" << c.maximum;
    }
    // The defaults a new Browse dialog starts with.
    const CStitchFontCriteria fresh;
    EXPECT_EQ(fresh.GetCrossStitch(), 2);
    EXPECT_EQ(fresh.GetMinimumHeight(), 0);
    EXPECT_EQ(fresh.GetMaximumHeight(), 999);
}

class FontBrowsingTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        folder = TestProgramFolder() + "/fonts";
        std::filesystem::create_directories(folder);
    }
    // The next test of the process finds neither this one's fonts nor its
    // thumbnail cache.
    void TearDown() override
    {
        DatabaseTest::TearDown();
        std::error_code ignored;
        for (const char* name : {"filehdr.dat", "filedat.dat", "fonts"})
            std::filesystem::remove_all(TestProgramFolder() + "/" + name, ignored);
    }

    // A font of 5 x 9 cells whose "I" is a column of 7 stitches of colour
    // 1; with extras, "A" also has a backstitch line of colour 2 and a
    // half-filled cell.
    std::string SaveFont(const std::string& name, bool extras)
    {
        CStitchFont font;
        font.SetCellSize(5, 9, 2);
        CChart i;
        i.AllocateGrid(5, 9);
        for (int y = 1; y < 8; ++y)
            i.SetCellAt(2, y, CCell(1));
        auto* glyphI = new CStitchFontGlyph;
        glyphI->SetChart(&i);
        font.SetGlyph('I', glyphI);
        if (extras) {
            CChart a;
            a.AllocateGrid(5, 9);
            a.SetCellAt(1, 4, CCell(1));
            a.SetCellAt(3, 4, CCell(1, 1, 0, 0));
            a.AddLine(CLineSegment(CShortPoint(2, 2), CShortPoint(8, 14), 2, FALSE));
            auto* glyphA = new CStitchFontGlyph;
            glyphA->SetChart(&a);
            font.SetGlyph('A', glyphA);
        }
        const std::string path = WindowsPathFromNative(folder + "/" + name);
        EXPECT_TRUE(font.SaveToFile(path.c_str()));
        return path;
    }

    std::string folder;
};

TEST_F(FontBrowsingTest, AFontsThumbnailRecordsItsFactsAndKeepsThemInTheCache)
{
    const std::string plain = SaveFont("plain.wfn", false);
    const std::string rich = SaveFont("rich.WFN", true);
    {
        CThumbnailList list;
        list.LoadIndex();
        list.AddFile(plain.c_str());
        list.AddFile(rich.c_str());
        CThumbnailItem* first = list.GetItem(list.FindByPath(plain.c_str()));
        CThumbnailItem* second = list.GetItem(list.FindByPath(rich.c_str()));
        ASSERT_NE(first->RenderPreview(), nullptr);
        ASSERT_NE(second->RenderPreview(), nullptr);
        EXPECT_TRUE(first->IsFont());
        EXPECT_TRUE(first->HasCrossStitches());
        EXPECT_FALSE(first->HasLines());
        EXPECT_FALSE(first->HasPartStitches());
        EXPECT_FALSE(first->HasSeveralColours());
        EXPECT_TRUE(second->IsFont());
        EXPECT_TRUE(second->HasCrossStitches());
        EXPECT_TRUE(second->HasLines());
        EXPECT_TRUE(second->HasPartStitches());
        EXPECT_TRUE(second->HasSeveralColours());
        // "I" laid out alone is as high as its 7 stitches.
        EXPECT_EQ(first->GetLetterHeight(), 7);
        EXPECT_EQ(first->GetCaption(), "");
        EXPECT_TRUE(first->IsTrueColour());
        EXPECT_GT(first->GetCacheLength(), 0);
    }
    // A second list reads the facts from the cache index.
    CThumbnailList again;
    again.LoadIndex();
    CThumbnailItem* cached = again.GetItem(again.FindByPath(rich.c_str()));
    ASSERT_NE(cached, nullptr);
    EXPECT_TRUE(cached->IsFont());
    EXPECT_TRUE(cached->HasLines());
    EXPECT_EQ(cached->GetLetterHeight(), 7);
}

// Text > Browse Font shows the folder's fonts; the Font Selector narrows
// them to fonts without backstitch, and its heights come back in order.
TEST_F(FontBrowsingTest, TheFontSelectorOfBrowseFontNarrowsTheFontsShown)
{
    const std::string plain = SaveFont("plain.wfn", false);
    const std::string rich = SaveFont("rich.wfn", true);
    OpenedBeforeFrom(2, folder);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4000, 0), 0);
    Pump();
    bool partRadiosOff = false, partRadiosBack = false;
    std::string second, afterwards;
    ModalRecorder selector([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_FONT_SELECTOR)
            return std::nullopt;
        HWND dialog = request.window;
        EXPECT_TRUE(IsDlgButtonChecked(dialog, 2170));
        EXPECT_EQ(DialogItemText(dialog, 2180), "0");
        EXPECT_EQ(DialogItemText(dialog, 2182), "99"); // 999 shown as 99
        SimulateClick(GetDlgItem(dialog, 2169));
        partRadiosOff = !IsWindowEnabled(GetDlgItem(dialog, 2174)) && !IsWindowEnabled(GetDlgItem(dialog, 2176));
        SimulateClick(GetDlgItem(dialog, 2170));
        partRadiosBack = IsWindowEnabled(GetDlgItem(dialog, 2175));
        SimulateClick(GetDlgItem(dialog, 2172));
        SetDlgItemText(dialog, 2180, "20");
        SetDlgItemText(dialog, 2182, "5");
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    });
    CFontCriteria chosen;
    ModalRecorder browse([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 4778)
            return std::nullopt;
        HWND dialog = request.window;
        auto* browser = static_cast<CBrowseDlg*>(request.data);
        auto path = [&](int i) {
            CThumbnailItem* item = static_cast<CThumbnailButton*>(CWnd::FromHandle(GetDlgItem(dialog, 1487 + i)))->GetItem();
            return item ? std::string(item->GetPath()) : std::string();
        };
        EXPECT_EQ(path(0), plain);
        second = path(1);
        // The tool tips ask for their text when they show: the path (a
        // font has no caption); nothing for a button without a file.
        auto tip = [&](int i) {
            NMTTDISPINFO info{};
            info.hdr.hwndFrom = nullptr;
            info.hdr.idFrom = (UINT_PTR)GetDlgItem(dialog, 1487 + i);
            info.hdr.code = TTN_NEEDTEXT;
            info.uFlags = TTF_IDISHWND;
            info.lpszText = LPSTR_TEXTCALLBACK;
            SendMessage(dialog, WM_NOTIFY, (WPARAM)info.hdr.idFrom, (LPARAM)&info);
            return std::string(info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK ? info.lpszText : "?");
        };
        EXPECT_EQ(tip(0), plain);
        EXPECT_EQ(tip(2), "");
        SimulateClick(GetDlgItem(dialog, 2819));
        afterwards = path(0) + "|" + path(1);
        chosen = browser->GetFontCriteria();
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4253));
    EXPECT_EQ(second, rich);
    EXPECT_TRUE(partRadiosOff);
    EXPECT_TRUE(partRadiosBack);
    EXPECT_EQ(afterwards, plain + "|");
    EXPECT_EQ(chosen.GetBackstitch(), 1);
    EXPECT_EQ(chosen.GetCrossStitch(), 2);
    EXPECT_EQ(chosen.GetMinimumHeight(), 5);
    EXPECT_EQ(chosen.GetMaximumHeight(), 20);
}

// Heights of 0 and 99 ask for any height: the maximum is stored as no
// maximum at all.
TEST_F(FontBrowsingTest, HeightsZeroAndNinetyNineMeanAnyHeight)
{
    CStitchFontCriteria criteria;
    criteria.SetMinimumHeight(7);
    criteria.SetMaximumHeight(9);
    ModalRecorder selector([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_FONT_SELECTOR)
            return std::nullopt;
        EXPECT_EQ(DialogItemText(request.window, 2180), "7");
        EXPECT_EQ(DialogItemText(request.window, 2182), "9");
        SetDlgItemText(request.window, 2180, "99");
        SetDlgItemText(request.window, 2182, "0");
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    });
    CFontSelectorDlg dialog(&criteria, frame);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(criteria.GetMinimumHeight(), 0);
    EXPECT_EQ(criteria.GetMaximumHeight(), 10000);
    FontFactsItem tall(1, 0, 0, 0, 500);
    EXPECT_TRUE(criteria.Matches(tall.item));
}

} // namespace
