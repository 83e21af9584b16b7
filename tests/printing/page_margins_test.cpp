// The page margins of a library printout, reached from the library
// browser's Print dialog: shown in the user's unit, stored in inches in the
// printout's own settings section.
#include "../shell/shell_fixture.h"

#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/motif_library.h"
#include "chart/design.h"
#include "support/dialog_driving.h"

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <string>
#include <vector>

namespace {

// Gives each test a motif library into which one design, "Rose", has been written, and puts the
// user's unit back afterwards.
class PageMarginsProgramTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Both files go before the header is read, so entries left by an earlier test cannot join
        // the one added below.
        std::remove((TestProgramFolder() + "/motifhdr.dat").c_str());
        std::remove((TestProgramFolder() + "/motifdat.dat").c_str());
        CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
        library.ReadHeader();
        CDesign design;
        design.AllocateGrid(4, 4);
        design.SetCellAt(1, 1, CCell(1));
        CMotifLibraryEntry* entry = library.AddNewEntry();
        entry->SetDesign(&design);
        entry->SetTitle("Rose");
        ASSERT_TRUE(library.AppendDesign(entry));
        ASSERT_TRUE(library.WriteHeader());
        ASSERT_TRUE(Choose(4093));
        metric = GetMetric();
    }
    void TearDown() override
    {
        SetMetric(metric);
        ShellTest::TearDown();
    }

    // Opens the motif library browser's Print and its Margins, where act
    // answers the margins dialog; the print dialog is then cancelled.
    void OpenMargins(int marginsTemplate, const std::function<INT_PTR(HWND)>& act)
    {
        // The dialogs nest: the command sent at the end opens the browser, whose hook clicks 2250
        // for the print dialog, whose hook clicks 1290 for the margins. Each hook passes over
        // dialogs that are not its own by returning nullopt. All three must stay in scope until
        // SendMessage returns, since everything happens inside that call.
        int shown = 0;
        ModalRecorder margins([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != marginsTemplate)
                return std::nullopt;
            ++shown;
            const INT_PTR answer = act(request.window);
            // Clicking the real button lets the dialog's own handling of OK or Cancel run before
            // the answer is returned. An answer other than IDOK counts as Cancel.
            SimulateClick(GetDlgItem(request.window, answer == IDOK ? IDOK : IDCANCEL));
            return answer;
        });
        ScopedModalHook print([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 4452)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 1290));
            return IDCANCEL;
        });
        ScopedModalHook browser([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != IDD_DRAW_LIBRARY)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 2250));
            return IDCANCEL;
        });
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(4237, 0), 0);
        Pump();
        // Without this count, a margins dialog that never opened would leave the checks inside act
        // unrun and unnoticed.
        EXPECT_EQ(shown, 1);
    }

    int metric = 0;
};

// The texts of a dialog's controls, in their order.
std::vector<std::string> ControlTexts(HWND dialog)
{
    std::vector<std::string> texts;
    // Walks the direct children only; a text longer than 99 characters is cut to fit the buffer.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[100] = "";
        GetWindowText(child, text, sizeof text);
        texts.push_back(text);
    }
    return texts;
}

bool HasText(const std::vector<std::string>& texts, const std::string& text)
{
    // The whole text must match; a part of a longer label does not count.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// Each unit's dialog says which unit its numbers are in.
TEST_F(PageMarginsProgramTest, EachUnitsDialogSaysItsUnit)
{
    for (const auto& [useMetric, id, says] : {std::tuple<int, int, const char*>{1, 4453, "Measurements in centimetres"},
                                             {0, 4454, "Measurements in inches"}}) {
        // The unit picks the template: if the other one opened, OpenMargins would count no dialog
        // and fail.
        SetMetric(useMetric);
        std::vector<std::string> texts;
        OpenMargins(id, [&](HWND d) {
            texts = ControlTexts(d);
            return IDCANCEL;
        });
        EXPECT_TRUE(HasText(texts, says)) << id;
        EXPECT_TRUE(HasText(texts, "Mirror Margins")) << id;
    }
}

TEST_F(PageMarginsProgramTest, MetricMarginsShowInCentimetresAndStoreInches)
{
    SetMetric(1);
    SetMarginLeft("MotifBrowser", 0.5);
    SetMarginRight("MotifBrowser", 1.0);
    SetMirrorMargins("MotifBrowser", 0);
    std::vector<std::string> shown;
    OpenMargins(4453, [&](HWND d) {
        // The fields in the order left, right, top, bottom. Top and bottom are not set here, so
        // their 0.0 is what the section already holds.
        for (int edit : {118, 120, 122, 124})
            shown.push_back(DialogItemText(d, edit));
        SetDlgItemText(d, 118, "2.5");
        SetDlgItemText(d, 124, "5.1");
        // Mirroring was stored as 0, so one click ticks the box and OK should store 1.
        SimulateClick(GetDlgItem(d, 2251));
        return IDOK;
    });
    // 0.5 in is 1.27 cm, shown with one decimal; 1 in is 2.54 cm.
    EXPECT_EQ(shown, (std::vector<std::string>{"1.3", "2.5", "0.0", "0.0"}));
    // The settings file keeps three decimals.
    EXPECT_NEAR(GetMarginLeft("MotifBrowser"), 2.5 / 2.54, 5e-4);
    // 5.1 / 2.54 is 2.00787, kept as 2.008: within the half thousandth allowed.
    EXPECT_NEAR(GetMarginBottom("MotifBrowser"), 5.1 / 2.54, 5e-4);
    EXPECT_EQ(GetMirrorMargins("MotifBrowser"), 1);
}

TEST_F(PageMarginsProgramTest, InchesStayInchesAndCancelWritesNothing)
{
    SetMetric(0);
    SetMarginTop("MotifBrowser", 0.75);
    SetMirrorMargins("MotifBrowser", 1);
    std::string top;
    OpenMargins(4454, [&](HWND d) {
        top = DialogItemText(d, 122);
        EXPECT_EQ(IsDlgButtonChecked(d, 2251), (UINT)BST_CHECKED);
        SetDlgItemText(d, 122, "3.0");
        // Unticks the box, so a Cancel that still wrote would leave 0 instead of 1.
        SimulateClick(GetDlgItem(d, 2251));
        return IDCANCEL;
    });
    EXPECT_EQ(top, "0.8");
    // The field showed 0.75 rounded to 0.8, so this also catches the rounded text being written
    // back.
    EXPECT_DOUBLE_EQ(GetMarginTop("MotifBrowser"), 0.75);
    EXPECT_EQ(GetMirrorMargins("MotifBrowser"), 1);

    OpenMargins(4454, [&](HWND d) {
        SetDlgItemText(d, 122, "150");
        return IDOK;
    });
    // The field's limit is 100.
    EXPECT_DOUBLE_EQ(GetMarginTop("MotifBrowser"), 100.0);
}
