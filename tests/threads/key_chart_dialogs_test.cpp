// The dialogs that work on the charts of the active design's key: Show/Hide
// Charts moves charts between its two lists and stores the hidden ones in
// the design; Colour Conversions gives the palette colours numbers in a
// further chart.
#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "palette/palette_colour.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "resources/chart_dialogs.h"
#include "support/modal_expectations.h"
#include "threads/chart_list_item.h"
#include "threads/colour_conversions_dlg.h"
#include "threads/show_hide_charts_dlg.h"
#include "threads/thread_chart.h"
#include "threads_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class KeyDoc : public CTavelDoc {};

class KeyChartsTest : public ThreadsTest {
protected:
    void SetUp() override
    {
        ThreadsTest::SetUp();
        RegisterChartDialogTemplates();
        SetChartDefineLevel(810);
        SetHasSetChartPreference(1);
        m_doc = std::make_unique<KeyDoc>();
        m_doc->CDesign::AllocateGrid(4, 4);
        m_doc->CTavelDoc::AllocateGrid(4, 4);
        m_doc->SetLastColourIndex(0);
        SetActiveDocument(m_doc.get());
    }
    void TearDown() override
    {
        SetActiveDocument(nullptr);
        m_doc.reset();
        ThreadsTest::TearDown();
    }


    // Colour i gets the number in the chart (and the RGB as its own).
    CPaletteColour& Colour(int i) { return m_doc->GetColourRef(m_doc->GetChartName(), i); }
    void SetColour(int i, const char* chart, const char* number, COLORREF rgb = 0, const char* name = "")
    {
        if (i > m_doc->GetLastColourIndex())
            m_doc->SetLastColourIndex(i);
        CPaletteColour& colour = Colour(i);
        colour.SetThreadNumber(chart, number);
        colour.SetChartRgb("", rgb);
        colour.SetName(name);
    }
    std::string Number(int i, const char* chart)
    {
        CString out;
        return (const char*)*Colour(i).GetThreadNumber(&out, chart);
    }
    std::vector<std::string> Stored()
    {
        std::vector<std::string> names;
        const CNameList& list = m_doc->GetPrintSettings();
        for (int i = 0; i < list.GetCount(); ++i)
            names.push_back((const char*)list.GetAt(i));
        return names;
    }

    std::unique_ptr<KeyDoc> m_doc;
};

std::vector<std::string> ListTexts(HWND dialog, int id)
{
    std::vector<std::string> texts;
    const int count = (int)SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        char text[128] = "";
        SendDlgItemMessage(dialog, id, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        texts.push_back(text);
    }
    return texts;
}

void Click(HWND dialog, int id)
{
    SimulateClick(GetDlgItem(dialog, id));
}

// Runs the dialog with the hook acting on its window and pressing `last`.
INT_PTR RunShowHide(std::function<void(HWND)> act, int last)
{
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 190)
            return std::nullopt;
        act(request.window);
        Click(request.window, last);
        return IDCANCEL;
    });
    CShowHideChartsDlg dialog(nullptr);
    return dialog.DoModal();
}

TEST_F(KeyChartsTest, ShowHideChartsListsTheKeyChartsAndStoresTheHiddenOnes)
{
    AddChunkedChart(0, "DMC", "dmc.lst", {{"310", 0, nullptr}});
    AddChunkedChart(1, "Anchor", "anc.lst", {{"403", 0, nullptr}});
    AddChunkedChart(2, "Madeira", "mad.lst", {{"2400", 0, nullptr}});
    SetColour(1, "DMC", "310", 0, "Black");
    SetColour(2, "Anchor", "47");
    // Madeira has no key column (no colour lists it) and "anchor" differs
    // in case from the key's title.
    m_doc->GetPrintSettings().Add("Anchor");
    m_doc->GetPrintSettings().Add("Madeira");

    EXPECT_EQ(RunShowHide(
                  [](HWND dialog) {
                      EXPECT_EQ(ListTexts(dialog, 1273), (std::vector<std::string>{"Colour Names", "DMC"}));
                      EXPECT_EQ(ListTexts(dialog, 1278), std::vector<std::string>{"Anchor"});
                      // Nothing selected: the moves change nothing.
                      Click(dialog, 1274);
                      Click(dialog, 1277);
                      EXPECT_EQ(ListTexts(dialog, 1278), std::vector<std::string>{"Anchor"});
                      SendDlgItemMessage(dialog, 1273, LB_SETSEL, TRUE, 1);
                      Click(dialog, 1274);
                      EXPECT_EQ(ListTexts(dialog, 1273), std::vector<std::string>{"Colour Names"});
                      EXPECT_EQ(ListTexts(dialog, 1278), (std::vector<std::string>{"DMC", "Anchor"}));
                  },
                  IDOK),
              IDOK);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"DMC", "Anchor"}));
    EXPECT_TRUE(m_doc->IsChanged());

    // ">>" hides the name column as the empty name; Cancel keeps the list.
    EXPECT_EQ(RunShowHide([](HWND dialog) { Click(dialog, 1275); }, IDCANCEL), IDCANCEL);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"DMC", "Anchor"}));
    EXPECT_EQ(RunShowHide([](HWND dialog) { Click(dialog, 1275); }, IDOK), IDOK);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"", "DMC", "Anchor"}));
    EXPECT_TRUE(IsChartHiddenInActiveDocument(""));
    // The design file keeps the list in chunk 238.
    {
        MemoryStream saved;
        ASSERT_TRUE(m_doc->WriteDesign(saved));
        RewindStream(saved);
        KeyDoc read;
        ASSERT_TRUE(read.ReadDesign(saved, 0));
        EXPECT_TRUE(read.GetPrintSettings().Contains(""));
        EXPECT_TRUE(read.GetPrintSettings().Contains("Anchor"));
        EXPECT_EQ(read.GetPrintSettings().GetCount(), 3);
    }
    EXPECT_EQ(RunShowHide(
                  [](HWND dialog) {
                      SendDlgItemMessage(dialog, 1278, LB_SETSEL, TRUE, 0);
                      Click(dialog, 1277);
                      EXPECT_EQ(ListTexts(dialog, 1273), std::vector<std::string>{"Colour Names"});
                      Click(dialog, 1276);
                  },
                  IDOK),
              IDOK);
    EXPECT_EQ(Stored(), std::vector<std::string>{});
}

TEST_F(KeyChartsTest, ShowHideChartsWithoutNamedColoursKeepsTheFirstChart)
{
    AddChunkedChart(0, "DMC", "dmc.lst", {{"310", 0, nullptr}});
    AddChunkedChart(1, "Anchor", "anc.lst", {{"403", 0, nullptr}});
    SetColour(1, "DMC", "310");
    SetColour(2, "Anchor", "47");
    RunShowHide(
        [](HWND dialog) {
            EXPECT_EQ(ListTexts(dialog, 1273), (std::vector<std::string>{"Colour Names", "DMC", "Anchor"}));
        },
        IDCANCEL);
}

// Equivalents from the colour's own chart, else the nearest colour of the
// target; a blend converts component by component. The blends' numbers
// are those worked in the conversion's rules: 310 + 321 with equivalents
// 403 and 47 gives "403 + 47"; 310 + 666, 666 without one, gives "403 + ";
// 666 + 321 gives "47".
TEST_F(KeyChartsTest, ColourConversionsGivesEveryColourANumberInTheChosenChart)
{
    AddChunkedChart(0, "DMC", "dmc.lst",
             {{"310", RGB(0, 0, 0), "403"}, {"321", RGB(200, 0, 0), "47"}, {"666", RGB(230, 0, 50), nullptr}});
    AddChunkedChart(1, "Anchor", "anc.lst",
             {{"403", RGB(0, 0, 0), nullptr},
              {"47", RGB(200, 10, 10), nullptr},
              {"9046", RGB(230, 10, 50), nullptr},
              {"1", RGB(255, 255, 255), nullptr}});
    SetColour(1, "DMC", "310");
    SetColour(2, "DMC", "666", RGB(250, 250, 250));
    SetColour(3, "DMC + DMC", "310 + 321");
    Colour(3).SetBlendCount(2);
    SetColour(4, "DMC + DMC", "310 + 666");
    Colour(4).SetBlendCount(2);
    SetColour(5, "DMC", "310");
    Colour(5).SetThreadNumber("Anchor", "999");
    SetColour(6, "dmc", "310", RGB(225, 5, 45));
    SetColour(7, "DMC + DMC", "666 + 321");
    Colour(7).SetBlendCount(2);

    ScopedModalHook hook([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 189)
            return std::nullopt;
        EXPECT_EQ(SendDlgItemMessage(request.window, 1073, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(SendDlgItemMessage(request.window, 1073, CB_GETCURSEL, 0, 0), -1);
        SendDlgItemMessage(request.window, 1073, CB_SETCURSEL, 1, 0);
        Click(request.window, IDOK);
        return IDCANCEL;
    });
    CColourConversionsDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);

    EXPECT_EQ(Number(1, "Anchor"), "403");
    EXPECT_EQ(Number(2, "Anchor"), "1");    // no equivalent: nearest to its own white
    EXPECT_EQ(Number(3, "Anchor"), "403 + 47");
    // 666 has no equivalent: the blend keeps what its first component gave
    // and the joining " + ".
    EXPECT_EQ(Number(4, "Anchor"), "403 + ");
    EXPECT_EQ(Number(5, "Anchor"), "999");  // an existing number stays
    EXPECT_EQ(Number(6, "Anchor"), "9046"); // "dmc" is no chart of the list
    // 666 first adds nothing, so 321's equivalent stands alone.
    EXPECT_EQ(Number(7, "Anchor"), "47");
    EXPECT_TRUE(m_doc->IsChanged());
}

TEST_F(KeyChartsTest, ColourConversionsWithoutAChoiceOrForAnUnknownChartChangesNothing)
{
    AddChunkedChart(0, "DMC", "dmc.lst", {{"310", RGB(0, 0, 0), "403"}});
    SetColour(1, "DMC", "310");
    ScopedModalHook hook([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 189)
            return std::nullopt;
        Click(request.window, IDOK);
        return IDCANCEL;
    });
    CColourConversionsDlg dialog(0, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    dialog.GenerateApproximations("Anchor", FALSE);
    EXPECT_EQ(Number(1, "Anchor"), "");
    EXPECT_FALSE(m_doc->IsChanged());
}

} // namespace
