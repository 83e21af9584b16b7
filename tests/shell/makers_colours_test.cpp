// The makers' colours as a user meets them: New Design offers the shipped
// maker palettes and a new design starts from one; Add Colours offers the
// DMC, Anchor and Madeira charts by number and name; the information bar
// names the colour, and a saved design reopens with the same numbers and
// names.
#include "document/active_design.h"
#include "shell_fixture.h"

#include "document/new_design.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "shell/info_bar.h"
#include "support/dialog_driving.h"
#include "threads/chart_registry.h"
#include "threads/edit_thread_charts_dlg.h"
#include "threads/thread_chart.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

class MakersColours : public ShellTest {
protected:
    void SetUp() override
    {
        InstallShippedThreadData();
        // The chart list is made again from the list files now there, as
        // at a first start; the chart preference was given already.
        std::ofstream(TestProgramFolder() + "/resetcht.dat") << "";
        SetHasSetChartPreference(1);
        ShellTest::SetUp();
    }
    void TearDown() override
    {
        GetNewDesignChoices().palette[0] = '\0';
        ShellTest::TearDown();
        RemoveShippedThreadData();
    }
};

std::vector<std::string> ComboItems(HWND combo)
{
    std::vector<std::string> items;
    const int count = (int)SendMessage(combo, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        char text[100] = {};
        SendMessage(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        items.push_back(text);
    }
    return items;
}

bool Contains(const std::vector<std::string>& items, const std::string& wanted)
{
    for (const std::string& item : items)
        if (item == wanted)
            return true;
    return false;
}

TEST_F(MakersColours, NewDesignOffersTheMakerPalettesAndStartsFromTheChosenOne)
{
    std::vector<std::string> offered;
    ScopedModalHook answer(DriveDialog(150, [&](HWND dialog) {
        offered = ComboItems(GetDlgItem(dialog, 2164));
        SendMessage(GetDlgItem(dialog, 2164), CB_SELECTSTRING, (WPARAM)-1, (LPARAM) "anc60");
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(2164, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, 2164));
    }));
    ASSERT_TRUE(Choose(4093));
    for (const char* name : {"dmc60", "anc60", "mad60"})
        EXPECT_TRUE(Contains(offered, name)) << name;
    // Sixty Anchor colours, each with the number, name and RGB of its
    // entry in the Anchor chart.
    ASSERT_EQ(GetActiveLastColourIndex(), 60);
    CThreadChart anchor;
    ASSERT_TRUE(anchor.LoadByName("Anchor"));
    for (int i = 1; i <= 60; ++i) {
        CString number, name;
        GetPaletteColourThreadNumber(&number, i, "Anchor");
        GetPaletteColourName(&name, i);
        int column = -1, index = -1;
        ASSERT_TRUE(anchor.FindByNumber(number, &column, &index)) << i << " " << number.GetString();
        EXPECT_EQ(anchor.GetEntry(column, index).GetName(), name) << i;
        EXPECT_EQ(GetPaletteColourRef(i), anchor.GetRgb(column, index)) << i;
    }
}

TEST_F(MakersColours, NewDesignStartsWithThePreferredMakersPaletteSelected)
{
    // A first start: no palette chosen before, none configured, DMC first
    // in the chart list; the box shows the DMC palette of sixty colours.
    std::string shown;
    int selected = -1;
    ScopedModalHook answer(DriveDialog(150, [&](HWND dialog) {
        HWND box = GetDlgItem(dialog, 2164);
        selected = (int)SendMessage(box, CB_GETCURSEL, 0, 0);
        char text[100] = {};
        GetWindowText(box, text, sizeof text);
        shown = text;
    }));
    ASSERT_TRUE(Choose(4093));
    EXPECT_GE(selected, 0);
    EXPECT_EQ(shown, "dmc60");
    EXPECT_EQ(GetActiveLastColourIndex(), 60);
    CString number;
    GetPaletteColourThreadNumber(&number, 1, "DMC");
    EXPECT_FALSE(number.IsEmpty());
}

TEST_F(MakersColours, AddColoursOffersTheMakersChartsAndTheColourKeepsItsNumberAndName)
{
    ASSERT_TRUE(Choose(4093));
    const int before = GetActiveLastColourIndex();
    std::vector<std::string> makers;
    ScopedModalHook addColours([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_EDIT_THREAD_CHARTS)
            return std::nullopt;
        makers = TabItemTexts(GetDlgItem(request.window, 2783));
        // The dialog opens on DMC: its colour 310 typed by number.
        SetDlgItemText(request.window, 1048, "310"); // the chart numbers field
        SimulateClick(GetDlgItem(request.window, 1310)); // OK
        return IDOK;
    });
    ASSERT_TRUE(Choose(4061));
    // The maker tabs over the chart tabs.
    for (const char* name : {"DMC", "Anchor", "Madeira"})
        EXPECT_TRUE(Contains(makers, name)) << name;
    const int added = GetActiveLastColourIndex();
    ASSERT_EQ(added, before + 1);
    CString number, name;
    GetPaletteColourThreadNumber(&number, added, "DMC");
    GetPaletteColourName(&name, added);
    EXPECT_EQ(std::string(number), "310");
    EXPECT_EQ(std::string(name), "Black");
    EXPECT_EQ(GetPaletteColourRef(added), RGB(0, 0, 0));
    // The information bar names the current colour.
    EXPECT_NE(std::string(GetInfoBar()->GetPaneText(kCurrentNamePane)).find("Black"), std::string::npos)
        << GetInfoBar()->GetPaneText(kCurrentNamePane).GetString();

    // Saved and opened again: the same number and name.
    ASSERT_NO_FATAL_FAILURE(SaveCloseAndOpen("black.wxs"));
    ASSERT_NE(GetActiveDocument(), nullptr);
    ASSERT_GE(GetActiveLastColourIndex(), added);
    GetPaletteColourThreadNumber(&number, added, "DMC");
    GetPaletteColourName(&name, added);
    EXPECT_EQ(std::string(number), "310");
    EXPECT_EQ(std::string(name), "Black");
}

} // namespace
