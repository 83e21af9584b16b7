// Convert > Merge Conversions in the running program: the comparison design
// is chosen from the conversions of the same size, and the cells sprayed
// on the right picture take its stitches on OK, a light-grey thread as
// well as any other, an empty cell never.
#include "chart/cell.h"
#include "document/active_design.h"
#include "image/image_converter.h"
#include "image/merge_conversions_dlg.h"
#include "palette/palette_access.h"
#include "palette/palette_operations.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"

namespace {

class MergeConversionsTest : public ShellTest {
protected:
    // A 6 x 6 design made by a conversion, with a light-grey and a red
    // thread.
    CTavelDoc* NewConversion()
    {
        NewDesignOfType(1);
        Pump();
        ResizeActiveDesign(6, 6, FALSE, 0, 0, 1);
        SetPaletteColourCount(2, FALSE);
        SetPaletteColourRgb(1, 0xC0, 0xC0, 0xC0);
        SetPaletteColourRgb(2, 255, 0, 0);
        CTavelDoc* document = GetActiveDocument();
        document->SetConversionSettings(new CImageConverter(FALSE));
        return document;
    }
    static void Fill(CTavelDoc* document, int x, int y, int colour)
    {
        CCell cell;
        for (int q = 0; q < 4; ++q)
            cell.SetQuarter(q, colour);
        document->SetCellAt(x, y, cell);
    }
};

// Sprays the cells of the right picture with spray size 1, then OK.
ModalHook MergeCells(std::vector<std::pair<int, int>> cells, int* listed)
{
    return [cells, listed](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == IDD_SELECT_COMPARISON) {
            *listed = (int)SendDlgItemMessage(request.window, 2137, LB_GETCOUNT, 0, 0);
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.id != IDD_MERGE_CONVERSIONS)
            return std::nullopt;
        HWND size = GetDlgItem(request.window, 1528);
        SetWindowText(size, "1");
        SendMessage(request.window, WM_COMMAND, MAKEWPARAM(1528, EN_CHANGE), (LPARAM)size);
        HWND right = GetDlgItem(request.window, 1454);
        RECT client{};
        GetClientRect(right, &client);
        // The 6 x 6 design fitted and centred.
        const double cell = std::min(client.right / 6.0, client.bottom / 6.0);
        const double left = (client.right - 6 * cell) / 2, top = (client.bottom - 6 * cell) / 2;
        for (const auto& [x, y] : cells)
            SendMessage(right, WM_LBUTTONDOWN, MK_LBUTTON,
                        MAKELPARAM((int)(left + (x + 0.5) * cell), (int)(top + (y + 0.5) * cell)));
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    };
}

TEST_F(MergeConversionsTest, SprayedCellsTakeTheOtherConversionsStitches)
{
    CTavelDoc* comparison = NewConversion();
    Fill(comparison, 1, 1, 1); // light grey, the colour of nothing drawn
    Fill(comparison, 3, 1, 2);
    CTavelDoc* current = NewConversion();
    Fill(current, 2, 2, 2);
    int listed = 0;
    {
        ModalRecorder dialogs(MergeCells({{1, 1}, {3, 1}, {2, 2}, {4, 4}}, &listed));
        ASSERT_TRUE(Choose(4445));
    }
    EXPECT_EQ(listed, 1);
    ASSERT_EQ(GetActiveDocument(), current);
    EXPECT_EQ(current->GetCellAt(1, 1)->GetTopLeft(), 1);
    EXPECT_EQ(GetPaletteColourRef(current->GetCellAt(1, 1)->GetTopLeft()), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(current->GetCellAt(3, 1)->GetTopLeft(), 2);
    // Empty cells of the comparison design give nothing.
    EXPECT_EQ(current->GetCellAt(2, 2)->GetTopLeft(), 2);
    EXPECT_EQ(current->GetCellAt(4, 4)->GetTopLeft(), 0);
    // The cells not sprayed stay.
    EXPECT_EQ(current->GetCellAt(0, 0)->GetTopLeft(), 0);
}

TEST_F(MergeConversionsTest, WithoutAnotherConversionOnlyCancelLeaves)
{
    NewConversion();
    bool okEnabled = true;
    {
        ModalRecorder dialogs([&okEnabled](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != IDD_SELECT_COMPARISON)
                return std::nullopt;
            okEnabled = IsWindowEnabled(GetDlgItem(request.window, IDOK));
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        ASSERT_TRUE(Choose(4445));
    }
    EXPECT_FALSE(okEnabled);
}

} // namespace
