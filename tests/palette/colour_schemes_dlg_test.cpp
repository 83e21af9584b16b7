// The colour scheme dialogs driven through their controls: the first
// scheme's title, creating, renaming and removing schemes, and the choice
// of the current scheme and the display chart.
#include "palette/colour_schemes_dlg.h"

#include "palette/palette_colour.h"
#include "palette_fixture.h"
#include "platform/windows/message_queue.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window.h"
#include "resources/palette_dialogs.h"
#include "support/modal_expectations.h"
#include "palette/palette_commands.h"
#include "threads/chart_list_item.h"
#include "threads/thread_chart.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class ColourSchemesTest : public PaletteTest {
protected:
    // Colour 1 alone gets a thread number, on DMC. The Anchor chart is on the menu too but no
    // colour lists it, and the first test relies on that difference when it reads the display
    // chart list.
    void SetUp() override
    {
        PaletteTest::SetUp();
        RegisterPaletteDialogTemplates();
        const char* charts[2][2] = {{"DMC", "dmc.lst"}, {"Anchor", "anc.lst"}};
        for (int i = 0; i < 2; ++i) {
            CChartListItem item;
            item.m_menuName = charts[i][0];
            item.m_fileName = charts[i][1];
            item.Save(i);
        }
        Doc().SetLastColourIndex(2);
        Colour(1).SetThreadNumber("DMC", "310");
    }
    // Scheme titles in palette order, so a comparison covers the number of schemes and their order
    // as well as the names.
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (int i = 0; i < Doc().GetPaletteCount(); ++i)
            titles.push_back((const char*)Doc().GetPaletteChartName(i));
        return titles;
    }
};

// Reads the rows back as text in list order. CB_GETLBTEXT is told nothing of the buffer's size, so
// a row has to fit in 127 characters.
std::vector<std::string> ComboItems(HWND dialog, int id)
{
    std::vector<std::string> items;
    const int count = (int)SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        char text[128] = "";
        SendDlgItemMessage(dialog, id, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        items.push_back(text);
    }
    return items;
}

void ClickSchemesItem(HWND dialog, int id)
{
    SimulateClick(GetDlgItem(dialog, id));
}

// Both dialogs that ask for a title, 211 and 204, use edit 1264. EN_CHANGE is sent explicitly so
// that the dialog has dealt with the new text before the caller looks at the OK button.
void Type(HWND dialog, const char* text)
{
    HWND edit = GetDlgItem(dialog, 1264);
    SetWindowText(edit, text);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1264, EN_CHANGE), (LPARAM)edit);
}

// Answers each dialog of the map by its template id.
ModalHook Answer(std::map<UINT, std::function<void(HWND)>> acts, std::vector<UINT>* seen)
{
    // The map is captured by copy because the returned hook outlives the parameter. The vector is
    // held only by pointer, so the caller must declare it before the hook and keep it alive as
    // long.
    return [acts, seen](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || !acts.count(request.id))
            return std::nullopt;
        // Noted before the act runs: should an act open a further dialog, the ids still stand in
        // order of opening.
        seen->push_back(request.id);
        acts.at(request.id)(request.window);
        // Tests that click IDOK expect the effects of OK, so the outcome comes from the click in
        // the act and not from this value.
        return IDCANCEL;
    };
}

// One run passes through three dialogs: 211 asks for the first scheme's title, 203 lists the
// schemes, and its button 1262 leads to 204 for the new scheme's title.
TEST_F(ColourSchemesTest, FirstTitleThenANewSchemeFromTheDefault)
{
    std::vector<UINT> seen;
    ScopedModalHook hook(Answer(
        {{211,
          [](HWND dialog) {
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
              Type(dialog, "Spring");
              EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
              ClickSchemesItem(dialog, IDOK);
          }},
         {203,
          [](HWND dialog) {
              EXPECT_EQ(ComboItems(dialog, 1260), std::vector<std::string>{"Spring"});
              // Button 1346 removes a scheme. With Spring the only one it is greyed, so a design
              // cannot lose its last scheme here.
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1346)));
              // Only the charts the colours list: DMC, not Anchor.
              EXPECT_EQ(ComboItems(dialog, 1073), (std::vector<std::string>{"Assigned Colours", "DMC"}));
              ClickSchemesItem(dialog, 1262);
          }},
         {204, [](HWND dialog) {
              EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
              Type(dialog, "Autumn");
              ClickSchemesItem(dialog, IDOK);
          }}},
        &seen));
    RunColourSchemesDialogs();
    EXPECT_EQ(seen, (std::vector<UINT>{211, 203, 204}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Spring", "Autumn"}));
    // The newly created scheme becomes the current one.
    EXPECT_EQ(Doc().GetChartName(), CString("Autumn"));
    CString number;
    // SetUp gave the number 310 to the first scheme only, so finding it under Autumn shows that
    // the new scheme began as a copy.
    EXPECT_EQ(*Doc().GetColourRef("Autumn", 1).GetThreadNumber(&number, "DMC"), CString("310"));
}

// Without a title for the first scheme the list dialog 203 is not reached, and the design still
// has its single scheme.
TEST_F(ColourSchemesTest, CancellingTheFirstTitleEndsEverything)
{
    std::vector<UINT> seen;
    ScopedModalHook hook(Answer({{211, [](HWND dialog) { ClickSchemesItem(dialog, IDCANCEL); }}}, &seen));
    RunColourSchemesDialogs();
    EXPECT_EQ(seen, std::vector<UINT>{211});
    EXPECT_EQ(Titles(), std::vector<std::string>{""});
}

TEST_F(ColourSchemesTest, RemovingTheSecondOfThreeSelectsTheFirstAndOkTakesTheChoice)
{
    // Each duplicate goes to the end of the list and is titled by its index straight after, which
    // gives A, B, C. Making B current is what opens the list on row 1.
    Doc().SetPaletteChartName(0, "A");
    Doc().DuplicatePalette(0);
    Doc().SetPaletteChartName(1, "B");
    Doc().DuplicatePalette(0);
    Doc().SetPaletteChartName(2, "C");
    Doc().SetChartName("B", FALSE);
    std::vector<UINT> seen;
    // Answers the confirmation that the remove button raises. Both this and the hook must be in
    // place before the dialogs run.
    ExpectMessageBox box("Do you wish to remove the scheme permanently from the design?", IDYES);
    ScopedModalHook hook(Answer(
        {{203,
          [](HWND dialog) {
              EXPECT_EQ(SendDlgItemMessage(dialog, 1260, CB_GETCURSEL, 0, 0), 1);
              ClickSchemesItem(dialog, 1346);
              EXPECT_EQ(ComboItems(dialog, 1260), (std::vector<std::string>{"A", "C"}));
              // C has moved up into row 1, yet the selection goes to row 0, A, and does not stay
              // on the row number.
              EXPECT_EQ(SendDlgItemMessage(dialog, 1260, CB_GETCURSEL, 0, 0), 0);
              // Row 1 is DMC, after Assigned Colours in row 0. CB_SETCURSEL sends no
              // CBN_SELCHANGE, so the dialog has to read the list itself for OK to take this
              // choice.
              SendDlgItemMessage(dialog, 1073, CB_SETCURSEL, 1, 0);
              ClickSchemesItem(dialog, IDOK);
          }}},
        &seen));
    RunColourSchemesDialogs();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Doc().GetChartName(), CString("A"));
    EXPECT_EQ(Doc().GetSecondChartName(), CString("DMC"));
}

} // namespace

namespace {

// Refresh Colours: the colours listing the chosen chart take its colours;
// a number the chart does not know keeps the colour's own.
TEST_F(ColourSchemesTest, RefreshColoursTakesTheChartsRgbForTheNumbersItKnows)
{
    CThreadChart chart;
    chart.Load("DMC", 1.0, 1.0, "dmc.lst");
    CChartColumn column;
    CChartEntry entry;
    entry.SetNumber("310");
    entry.SetRed(10);
    entry.SetGreen(20);
    entry.SetBlue(30);
    column.AddEntry(entry);
    chart.AddColumn(column, TRUE);
    ASSERT_TRUE(chart.Save());
    // A starting colour far from the chart's 10, 20, 30, so that a refresh that did nothing would
    // show.
    Colour(1).SetChartRgb("", RGB(200, 200, 200));
    // Colour 2 lists the chart but with a number the chart has no entry for, which makes it the
    // colour that must stay at 1, 2, 3.
    Colour(2).SetThreadNumber("DMC", "9999");
    Colour(2).SetChartRgb("", RGB(1, 2, 3));

    std::vector<UINT> seen;
    ScopedModalHook hook(Answer({{293,
                                  [](HWND dialog) {
                                      // Unlike list 1073 in dialog 203, this one has no Assigned
                                      // Colours row: DMC is row 0 and already selected.
                                      EXPECT_EQ(ComboItems(dialog, 1073), std::vector<std::string>{"DMC"});
                                      EXPECT_EQ(SendDlgItemMessage(dialog, 1073, CB_GETCURSEL, 0, 0), 0);
                                      ClickSchemesItem(dialog, IDOK);
                                  }}},
                                &seen));
    EXPECT_TRUE(RunPaletteCommand(4293));
    EXPECT_EQ(seen, std::vector<UINT>{293});
    // The chart's colour as the chart shows it, corrected by its factors.
    CThreadChart registered;
    // Loaded by its menu name, through the entry SetUp saved. The chart's one entry, 310, is at
    // column 0, position 0.
    registered.LoadByName("DMC");
    EXPECT_EQ(Colour(1).GetChartRgb(""), registered.GetCorrectedRgb(0, 0));
    // Guards the comparison above: the colour must really have moved away from its starting value.
    EXPECT_NE(Colour(1).GetChartRgb(""), RGB(200, 200, 200));
    EXPECT_EQ(Colour(2).GetChartRgb(""), RGB(1, 2, 3));
    EXPECT_TRUE(Doc().IsChanged());
}

} // namespace
