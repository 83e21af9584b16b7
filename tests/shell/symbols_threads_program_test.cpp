// The Symbols and Threads dialog in the running program: opened from the
// Palette menu, reopened by the main frame after a change of stitch kind
// or a sub-dialog, and the charts chosen in Show/Hide Charts kept by the
// design.
#include "chart/cell.h"
#include "shell_fixture.h"

#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window.h"

#include <string>
#include <vector>

namespace {

class SymbolsThreadsProgramTest : public ShellTest {};

TEST_F(SymbolsThreadsProgramTest, PaletteMenuOpensItAndTheFrameReopensItAfterAChange)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    document->SetCellAt(0, 0, CCell(1));
    const int before = document->GetLastColourIndex();

    // First opening: switch to lines, which reopens the dialog on lines;
    // there Show/Hide Charts hides every chart and reopens it again; the
    // third opening is cancelled.
    std::vector<std::string> seen;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND dialog = request.window;
        if (request.id == 190) {
            seen.push_back("show/hide");
            SimulateClick(GetDlgItem(dialog, 1275));
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        }
        if (request.id != 144)
            return std::nullopt;
        char caption[64] = "";
        GetWindowText(dialog, caption, sizeof caption);
        seen.push_back(caption);
        switch (seen.size()) {
        case 1:
            EXPECT_EQ(IsDlgButtonChecked(dialog, 14), 1u);
            SimulateClick(GetDlgItem(dialog, 15));
            break;
        case 2:
            EXPECT_EQ(IsDlgButtonChecked(dialog, 15), 1u);
            SimulateClick(GetDlgItem(dialog, 22));
            break;
        default:
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            break;
        }
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4007));
    EXPECT_EQ(seen, (std::vector<std::string>{"Symbols and Threads", "Symbols and Threads", "show/hide",
                                              "Symbols and Threads"}));
    EXPECT_TRUE(document->GetPrintSettings().Contains(""));
    EXPECT_EQ(document->GetLastColourIndex(), before);
}

// Palette > Thread Names opens the same dialog with its thread columns
// alone, under its own undo step; Colour Conversions and Show/Hide Charts
// open their dialogs from the same menu.
TEST_F(SymbolsThreadsProgramTest, ThePaletteMenuOpensThreadNamesConversionsAndCharts)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* document = GetActiveDocument();
    ASSERT_NE(document, nullptr);
    document->SetCellAt(0, 0, CCell(1));
    std::vector<std::string> seen;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        char caption[64] = "";
        GetWindowText(request.window, caption, sizeof caption);
        seen.push_back(std::to_string(request.id) + " " + caption);
        if (request.id == 144) {
            // No symbol buttons: the row buttons start at 1000.
            EXPECT_EQ(GetDlgItem(request.window, 1001), nullptr);
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
        }
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4525));
    EXPECT_EQ(std::string(document->GetStep(document->GetCurrentStep()).name), "thread names");
    ASSERT_TRUE(Choose(4526));
    ASSERT_TRUE(Choose(4527));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "144 Thread Names");
    EXPECT_EQ(seen[1].substr(0, 4), "189 ");
    EXPECT_EQ(seen[2], "190 Show/Hide Charts");
}

} // namespace
