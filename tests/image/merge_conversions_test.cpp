// Convert > Merge Conversions in the running program: the comparison design
// is chosen from the conversions of the same size, and the cells sprayed
// on the right picture take its stitches on OK, a light-grey thread as
// well as any other, an empty cell never.
#include "chart/cell.h"
#include "document/active_design.h"
#include "foundation/memory.h"
#include "foundation/wait_cursor_tally.h"
#include "image/image_converter.h"
#include "image/merge_conversions_dlg.h"
#include "palette/palette_access.h"
#include "palette/palette_operations.h"
#include "shell/help.h"
#include "tools/area_selection.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "platform/windows/button.h"
#include "platform/windows/window_dc.h"

#include <algorithm>
#include <functional>

namespace {

class MergeConversionsTest : public ShellTest {
protected:
    // A 6 x 6 design (or size x size) made by a conversion, with a
    // light-grey and a red thread.
    CTavelDoc* NewConversion(int size = 6, int height = -1)
    {
        NewDesignOfType(1);
        Pump();
        ResizeActiveDesign(size, height > 0 ? height : size, FALSE, 0, 0, 1);
        SetPaletteColourCount(2, FALSE);
        SetPaletteColourRgb(1, 0xC0, 0xC0, 0xC0);
        SetPaletteColourRgb(2, 255, 0, 0);
        CTavelDoc* document = GetActiveDocument();
        document->SetConversionSettings(new CImageConverter(FALSE));
        return document;
    }
    // A 5 x 3 conversion whose cell (1, 0) has red, green, blue and
    // yellow quarters (colours 2 to 5).
    CTavelDoc* NewFourQuarterConversion()
    {
        CTavelDoc* document = NewConversion(5, 3);
        SetPaletteColourCount(5, FALSE);
        SetPaletteColourRgb(3, 0, 200, 0);
        SetPaletteColourRgb(4, 0, 0, 255);
        SetPaletteColourRgb(5, 250, 250, 0);
        document->SetCellAt(1, 0, CCell(2, 3, 4, 5));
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

// Makes both previews width x height and their pictures again for that
// size; gives the right preview.
HWND SizePreviews(HWND dialog, int width, int height)
{
    HWND right = GetDlgItem(dialog, 1454);
    MoveWindow(GetDlgItem(dialog, 1453), 0, 0, width, height, FALSE);
    MoveWindow(right, width + 10, 0, width, height, FALSE);
    SendMessage(dialog, WM_COMMAND, 6999, 0);
    return right;
}

void SetSpraySizeOne(HWND dialog)
{
    HWND size = GetDlgItem(dialog, 1528);
    SetWindowText(size, "1");
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1528, EN_CHANGE), (LPARAM)size);
}

void ChooseShowSame(HWND dialog, int index)
{
    SendDlgItemMessage(dialog, 2287, CB_SETCURSEL, (WPARAM)index, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(2287, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, 2287));
}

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
        SetSpraySizeOne(request.window);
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

// Takes the first design offered for comparison and acts on the merge
// dialog, which ends as act answers; other dialogs go to others.
ModalHook OnMergeDialog(std::function<INT_PTR(HWND)> act, ModalHook others = nullptr)
{
    return [act, others](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == IDD_SELECT_COMPARISON) {
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.kind == ModalKind::Dialog && request.id == IDD_MERGE_CONVERSIONS)
            return act(request.window);
        return others ? others(request) : std::nullopt;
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

// A merged cell whose four quarters hold threads the current design lacks
// adds them in the reading order of the quarters: top-left, top-right,
// bottom-left, bottom-right become colours 3, 4, 5 and 6 after the two
// the design has.
TEST_F(MergeConversionsTest, NewColoursAreAddedInReadingOrderOfTheQuarters)
{
    CTavelDoc* comparison = NewConversion();
    SetPaletteColourCount(6, FALSE);
    const COLORREF rgb[4] = {RGB(0, 0, 255), RGB(0, 200, 0), RGB(250, 250, 0), RGB(0, 250, 250)};
    // Colours 3 to 6 of the comparison: top-left 6, top-right 5,
    // bottom-left 4, bottom-right 3, so that no quarter keeps its index.
    for (int i = 0; i < 4; ++i)
        SetPaletteColourRgb(6 - i, GetRValue(rgb[i]), GetGValue(rgb[i]), GetBValue(rgb[i]));
    comparison->SetCellAt(2, 3, CCell(6, 5, 4, 3));
    CTavelDoc* current = NewConversion();
    int listed = 0;
    {
        ModalRecorder dialogs(MergeCells({{2, 3}}, &listed));
        ASSERT_TRUE(Choose(4445));
    }
    ASSERT_EQ(GetActiveDocument(), current);
    const CCell merged = *current->GetCellAt(2, 3);
    EXPECT_EQ(merged.GetTopLeft(), 3);
    EXPECT_EQ(merged.GetTopRight(), 4);
    EXPECT_EQ(merged.GetBottomLeft(), 5);
    EXPECT_EQ(merged.GetBottomRight(), 6);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(GetPaletteColourRef(3 + i), rgb[i]) << i;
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

// The colour the right picture shows at a client point, drawn as the
// dialog draws it.
COLORREF MergePreviewPixel(HWND preview, int x, int y)
{
    RECT client{};
    GetClientRect(preview, &client);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = preview;
    item.hDC = dc;
    item.rcItem = client;
    static_cast<CButton*>(CWnd::FromHandle(preview))->DrawItem(&item);
    const COLORREF pixel = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixel;
}

TEST_F(MergeConversionsTest, ShowSameTintsAgreeingCellsAndASixCellPictureIsNotZoomed)
{
    CTavelDoc* comparison = NewConversion();
    Fill(comparison, 2, 2, 2);
    Fill(comparison, 3, 2, 1);
    CTavelDoc* current = NewConversion();
    Fill(current, 2, 2, 2);
    Fill(current, 3, 2, 2);
    std::vector<COLORREF> shown;
    bool barsAt100 = true;
    int zoomAfter = -1;
    {
        ModalRecorder dialogs(OnMergeDialog([&](HWND dialog) -> INT_PTR {
            HWND right = GetDlgItem(dialog, 1454);
            RECT client{};
            GetClientRect(right, &client);
            const double cell = std::min(client.right / 6.0, client.bottom / 6.0);
            const double left = (client.right - 6 * cell) / 2, top = (client.bottom - 6 * cell) / 2;
            auto centreOf = [&](int x, int y) {
                return std::pair<int, int>{(int)(left + (x + 0.5) * cell), (int)(top + (y + 0.5) * cell)};
            };
            auto choose = [&](int list, int index) {
                SendDlgItemMessage(dialog, list, CB_SETCURSEL, (WPARAM)index, 0);
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, list));
            };
            // "Darker": the red both designs have at (2, 2) is halved, the
            // red only this design has at (3, 2) stays.
            choose(2287, 1);
            auto [x1, y1] = centreOf(2, 2);
            auto [x2, y2] = centreOf(3, 2);
            shown.push_back(MergePreviewPixel(right, x1, y1));
            shown.push_back(MergePreviewPixel(right, x2, y2));
            choose(2287, 2);
            shown.push_back(MergePreviewPixel(right, x1, y1));
            choose(2287, 0);
            // At 100% the bars move nothing.
            HWND bar = GetDlgItem(dialog, 2282);
            SendMessage(dialog, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)bar);
            barsAt100 = MergePreviewPixel(right, x1, y1) != RGB(255, 0, 0);
            // 200% of a picture 6 cells across shows 3 cells, 6 pixels at
            // two a cell: fewer than 8, so the zoom is refused and the list
            // goes back to 100%.
            choose(1719, 1);
            zoomAfter = (int)SendDlgItemMessage(dialog, 1719, CB_GETCURSEL, 0, 0);
            shown.push_back(MergePreviewPixel(right, x2, y2));
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }));
        ASSERT_TRUE(Choose(4445));
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], RGB(127, 0, 0));
    EXPECT_EQ(shown[1], RGB(255, 0, 0));
    EXPECT_EQ(shown[2], RGB(255, 127, 127));
    EXPECT_EQ(shown[3], RGB(255, 0, 0));
    EXPECT_FALSE(barsAt100);
    EXPECT_EQ(zoomAfter, 0);
}

// Each preview draws its design at two by two pixels a cell, in a picture
// of the preview's proportions inside a one-pixel frame, and stretches the
// picture within the frame onto the button. Worked by hand for a 5 x 3
// design in a preview of 100 x 90 pixels: taller than the design, so the
// picture is 2 * 5 = 10 pixels across and trunc(10 * 90 / 100) = 9 down,
// the chart's 6 rows starting (9 - 6) / 2 = 1 row down; each picture pixel
// shows as 10 x 10 button pixels. Cell (x, y) quarter (i, j) thus covers
// the button's x from 10 * (2x + i), y from 10 * (1 + 2y + j). The quarters
// of a cell are one pixel each; a stitch record is drawn over its cell;
// only the cells of the area selection are drawn.
// Made 100 x 40, the preview is wider than the design: the picture is
// 2 * 3 = 6 pixels down and trunc(6 * 100 / 40) = 15 across, the chart's
// 10 columns starting (15 - 10) / 2 = 2 pixels in; each picture pixel
// shows as 100 / 15 x 40 / 6 (6.67 x 6.67) button pixels, cell (x, y)
// quarter (i, j) centred on 6.67 * (2.5 + 2x + i), 6.67 * (0.5 + 2y + j).
TEST_F(MergeConversionsTest, PreviewsDrawTwoByTwoPixelsACellInsideTheAreaSelection)
{
    NewConversion(5, 3);
    CTavelDoc* current = NewFourQuarterConversion();
    Fill(current, 1, 2, 3);
    Fill(current, 4, 2, 4);
    CStitchCell record;
    record.SetPart(3, CCell(2)); // the bottom-right quarter, red
    current->SetStitchCellAt(3, 1, record);
    // Columns 0 to 3 of every row: column 4 is left out.
    GetActiveAreaSelection().SetRectangle(0, 0, 3, 2, FALSE);
    std::vector<std::pair<std::string, COLORREF>> shown;
    {
        ModalRecorder dialogs(OnMergeDialog([&](HWND dialog) -> INT_PTR {
            HWND right = SizePreviews(dialog, 100, 90);
            const std::pair<const char*, POINT> points[] = {
                {"top margin", {25, 5}},       {"top-left red", {20, 10}},  {"top-left red, low", {29, 19}},
                {"top-right green", {35, 15}}, {"bottom-left blue", {25, 25}}, {"bottom-right yellow", {35, 25}},
                {"record's bottom-right", {75, 45}}, {"record's top-left", {65, 35}}, {"row 2 green", {25, 69}},
                {"bottom margin", {25, 72}},  {"outside the selection", {85, 55}},
            };
            for (const auto& [name, at] : points)
                shown.emplace_back(name, MergePreviewPixel(right, at.x, at.y));
            SizePreviews(dialog, 100, 40);
            const std::pair<const char*, POINT> wide[] = {
                {"wide: left margin", {10, 16}},         {"wide: top-left red", {30, 3}},
                {"wide: top-right green", {36, 3}},      {"wide: bottom-left blue", {30, 10}},
                {"wide: bottom-right yellow", {36, 10}}, {"wide: record's bottom-right", {63, 23}},
                {"wide: record's top-left", {56, 16}},   {"wide: row 2 green", {30, 30}},
                {"wide: outside the selection", {70, 30}}, {"wide: right margin", {90, 20}},
            };
            for (const auto& [name, at] : wide)
                shown.emplace_back(name, MergePreviewPixel(right, at.x, at.y));
            // A preview of no width (in a main window made narrow) is laid
            // out as if one pixel wide: its picture is made and drawn
            // without fault, and made 100 x 40 again it shows as before.
            MergePreviewPixel(SizePreviews(dialog, 0, 40), 0, 0);
            right = SizePreviews(dialog, 100, 40);
            shown.emplace_back("wide again: top-left red", MergePreviewPixel(right, 30, 3));
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }));
        ASSERT_TRUE(Choose(4445));
    }
    GetActiveAreaSelection().Clear();
    const COLORREF grey = RGB(0xC0, 0xC0, 0xC0);
    const COLORREF expected[] = {grey, RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 200, 0), RGB(0, 0, 255),
                                 RGB(250, 250, 0), RGB(255, 0, 0), grey, RGB(0, 200, 0), grey, grey,
                                 // wide
                                 grey, RGB(255, 0, 0), RGB(0, 200, 0), RGB(0, 0, 255), RGB(250, 250, 0),
                                 RGB(255, 0, 0), grey, RGB(0, 200, 0), grey, grey,
                                 // wide again
                                 RGB(255, 0, 0)};
    ASSERT_EQ(shown.size(), std::size(expected));
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].second, expected[i]) << shown[i].first;
}

// A spray of size 1 takes the cell under the pointer. In the 100 x 90
// preview of a 5 x 3 design worked above (10 button pixels a picture
// pixel, the chart one picture row down): the point (98, 45) shows picture
// pixel (9, 4), the right half of cell (4, 1), the last column; the point
// (25, 5) shows the row above the chart, no cell at all.
// The right picture shows each spray at once: cell (4, 1)'s quarters
// centre on (85, 35), (95, 35), (85, 45) and (95, 45); the points (75, 35),
// (85, 25) and (85, 55) lie in the cells left of, above and below it. The
// sprayed cell takes the comparison's red, a right-button spray gives it
// back its own nothing drawn (light grey), and with Show Same "Darker" the
// red both designs then show is halved: 255 / 2 = 127.
TEST_F(MergeConversionsTest, ASprayTakesTheCellUnderThePointerAtTheEdgesOfThePicture)
{
    CTavelDoc* comparison = NewConversion(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            Fill(comparison, x, y, 2);
    CTavelDoc* current = NewConversion(5, 3);
    const POINT quarters[] = {{85, 35}, {95, 35}, {85, 45}, {95, 45}}, around[] = {{75, 35}, {85, 25}, {85, 55}};
    std::vector<std::vector<COLORREF>> shown;
    {
        ModalRecorder dialogs(OnMergeDialog([&](HWND dialog) -> INT_PTR {
            HWND right = SizePreviews(dialog, 100, 90);
            SetSpraySizeOne(dialog);
            auto look = [&] {
                shown.emplace_back();
                for (const POINT& at : quarters)
                    shown.back().push_back(MergePreviewPixel(right, at.x, at.y));
                for (const POINT& at : around)
                    shown.back().push_back(MergePreviewPixel(right, at.x, at.y));
            };
            SendMessage(right, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(98, 45));
            look();
            ChooseShowSame(dialog, 1);
            look();
            SendMessage(right, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(98, 45));
            look();
            SendMessage(right, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(98, 45));
            look();
            SendMessage(right, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 5));
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        }));
        ASSERT_TRUE(Choose(4445));
    }
    ASSERT_EQ(GetActiveDocument(), current);
    int merged = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            merged += current->GetCellAt(x, y)->GetTopLeft() != 0 ? 1 : 0;
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(current->GetCellAt(4, 1)->GetTopLeft(), 2);
    const COLORREF red = RGB(255, 0, 0), halved = RGB(127, 0, 0), grey = RGB(0xC0, 0xC0, 0xC0);
    const std::vector<std::vector<COLORREF>> expected = {
        {red, red, red, red, grey, grey, grey},
        {halved, halved, halved, halved, grey, grey, grey},
        {grey, grey, grey, grey, grey, grey, grey},
        {halved, halved, halved, halved, grey, grey, grey},
    };
    EXPECT_EQ(shown, expected);
}

// Show Same made again draws each quarter of a merged cell from the
// comparison's own quarter. In the 100 x 90 preview worked above, cell
// (1, 0)'s quarters centre on (25, 15), (35, 15), (25, 25) and (35, 25);
// merged from a comparison cell of red, green, blue and yellow quarters
// and halved by "Darker": (127, 0, 0), (0, 100, 0), (0, 0, 127) and
// (125, 125, 0).
TEST_F(MergeConversionsTest, ShowSameDrawsEachQuarterOfAMergedCellFromTheComparison)
{
    NewFourQuarterConversion();
    NewConversion(5, 3);
    std::vector<COLORREF> shown;
    {
        ModalRecorder dialogs(OnMergeDialog([&](HWND dialog) -> INT_PTR {
            HWND right = SizePreviews(dialog, 100, 90);
            SetSpraySizeOne(dialog);
            SendMessage(right, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 20));
            ChooseShowSame(dialog, 1);
            for (const POINT& at : {POINT{25, 15}, POINT{35, 15}, POINT{25, 25}, POINT{35, 25}})
                shown.push_back(MergePreviewPixel(right, at.x, at.y));
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }));
        ASSERT_TRUE(Choose(4445));
    }
    EXPECT_EQ(shown, (std::vector<COLORREF>{RGB(127, 0, 0), RGB(0, 100, 0), RGB(0, 0, 127), RGB(125, 125, 0)}));
}

// A 16 x 16 design is 32 pixels across at two a cell (the preview being
// taller than wide; wider, the picture widens with it). At 200% the centre
// stays: a point one and a half cells (of 100%) left of and above the
// centre lies in cell (6, 6) at 100% and in cell (7, 7) at 200%, the red
// one; a page down moves both previews' window down the design. The
// highest zoom showing at least 8 of those pixels across is taken, the
// next one refused; 100% (all 32 pixels) is taken back from there.
TEST_F(MergeConversionsTest, ZoomKeepsTheCentreAndIsRefusedBelowEightPixelsAcross)
{
    NewConversion(16);
    CTavelDoc* current = NewConversion(16);
    Fill(current, 7, 7, 2);
    std::vector<COLORREF> shown;
    bool movedByPage = false;
    int highest = -1, afterHighest = -1, afterRefused = -1, afterWhole = -1;
    {
        ModalRecorder dialogs(OnMergeDialog([&](HWND dialog) -> INT_PTR {
            HWND right = GetDlgItem(dialog, 1454);
            RECT client{};
            GetClientRect(right, &client);
            const double cell = std::min(client.right / 16.0, client.bottom / 16.0);
            auto choose = [&](int index) {
                SendDlgItemMessage(dialog, 1719, CB_SETCURSEL, (WPARAM)index, 0);
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1719, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, 1719));
                return (int)SendDlgItemMessage(dialog, 1719, CB_GETCURSEL, 0, 0);
            };
            const int px = client.right / 2 - (int)(1.5 * cell), py = client.bottom / 2 - (int)(1.5 * cell);
            shown.push_back(MergePreviewPixel(right, px, py));
            choose(1);
            shown.push_back(MergePreviewPixel(right, px, py));
            SendMessage(dialog, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), (LPARAM)GetDlgItem(dialog, 2282));
            movedByPage = MergePreviewPixel(right, px, py) != RGB(255, 0, 0);
            // Worked from the preview's size: the picture's width at two
            // pixels a cell, and the last zoom index i with width / (i + 1)
            // of at least 8.
            const int width = client.bottom >= client.right ? 32 : (int)(32.0 * client.right / client.bottom);
            highest = width / 8 - 1;
            afterHighest = choose(highest);
            afterRefused = choose(highest + 1);
            afterWhole = choose(0);
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }));
        ASSERT_TRUE(Choose(4445));
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], RGB(255, 0, 0));
    EXPECT_EQ(shown[1], RGB(255, 0, 0));
    EXPECT_TRUE(movedByPage);
    ASSERT_GE(highest, 1);
    ASSERT_LE(highest + 1, 9);
    EXPECT_EQ(afterHighest, highest);
    EXPECT_EQ(afterRefused, highest);
    EXPECT_EQ(afterWhole, 0);
}

// The zoom limit counts the picture's width at two pixels a cell, which
// follows the design's width in a preview taller than the design's shape
// and the height (stretched to the preview's proportions) in one wider.
// Worked by hand: 24 x 6 cells in a preview whose height per row is at
// least its width per column: 2 * 24 = 48 pixels, the highest zoom index
// with 48 / (i + 1) >= 8 is 5. For 6 x 24 cells in a preview whose
// height per row is below its width per column: trunc(2 * 24 * cw / ch).
TEST_F(MergeConversionsTest, TheZoomLimitFollowsTheWidthOfAnOblongDesign)
{
    struct Case {
        int width, height;
    };
    for (const Case& c : {Case{24, 6}, Case{6, 24}}) {
        NewConversion(c.width, c.height);
        NewConversion(c.width, c.height);
        int highest = -1, afterHighest = -1, afterRefused = -1;
        {
            ModalRecorder dialogs(OnMergeDialog([&](HWND dialog) -> INT_PTR {
                RECT client{};
                GetClientRect(GetDlgItem(dialog, 1454), &client);
                const double cw = client.right, ch = client.bottom;
                const int width = ch / c.height >= cw / c.width ? 2 * c.width : (int)(2.0 * c.height * cw / ch);
                highest = std::min(width / 8 - 1, 9);
                auto choose = [&](int index) {
                    SendDlgItemMessage(dialog, 1719, CB_SETCURSEL, (WPARAM)index, 0);
                    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1719, CBN_SELCHANGE),
                                (LPARAM)GetDlgItem(dialog, 1719));
                    return (int)SendDlgItemMessage(dialog, 1719, CB_GETCURSEL, 0, 0);
                };
                afterHighest = choose(highest);
                afterRefused = choose(highest + 1);
                SimulateClick(GetDlgItem(dialog, IDCANCEL));
                return IDCANCEL;
            }));
            ASSERT_TRUE(Choose(4445));
        }
        // Both shapes stay clear of the list's ends, so that a slip of
        // width for height moves the limit.
        ASSERT_GE(highest, 1) << c.width;
        ASSERT_LE(highest, 8) << c.width;
        EXPECT_EQ(afterHighest, highest) << c.width;
        EXPECT_EQ(afterRefused, highest) << c.width;
        if (c.width == 24) {
            EXPECT_EQ(highest, 5);
        }
    }
}

// The pictures drawn whole (their first drawing), and the right one made
// again after Merge All, Clear All and a new Show Same choice, take the
// wait cursor once each; a second drawing and a spray take none.
TEST_F(MergeConversionsTest, WholePictureRedrawsRunUnderTheWaitCursor)
{
    NewConversion();
    CTavelDoc* current = NewConversion();
    Fill(current, 2, 2, 2);
    std::vector<long long> started;
    {
        ModalRecorder dialogs(OnMergeDialog([&](HWND dialog) -> INT_PTR {
            HWND right = GetDlgItem(dialog, 1454);
            // The wait cursors an action and the drawing after it take.
            auto drawnAfter = [&](const std::function<void()>& action) {
                const long long before = GetWaitCursorsStarted();
                action();
                MergePreviewPixel(right, 1, 1);
                started.push_back(GetWaitCursorsStarted() - before);
            };
            drawnAfter([] {});
            drawnAfter([] {});
            drawnAfter([&] { SimulateClick(GetDlgItem(dialog, 1456)); });
            drawnAfter([&] { SendMessage(right, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(2, 2)); });
            drawnAfter([&] {
                SendDlgItemMessage(dialog, 2287, CB_SETCURSEL, 1, 0);
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(2287, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, 2287));
            });
            drawnAfter([&] { SimulateClick(GetDlgItem(dialog, 1544)); });
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }));
        ASSERT_TRUE(Choose(4445));
    }
    EXPECT_EQ(started, (std::vector<long long>{1, 0, 1, 0, 1, 1}));
}

TEST_F(MergeConversionsTest, TheDialogFillsTheMainWindowAndClearAllLeavesTheDesignAsItWas)
{
    CTavelDoc* comparison = NewConversion();
    Fill(comparison, 1, 1, 2);
    CTavelDoc* current = NewConversion();
    current->SetChanged(FALSE);
    RECT frameRect{}, dialogRect{}, client{}, left{}, right{}, ok{}, bar{}, showSame{};
    std::string sprayShown[2];
    {
        ModalRecorder dialogs(OnMergeDialog([&](HWND dialog) -> INT_PTR {
            GetWindowRect(frame->m_hWnd, &frameRect);
            GetWindowRect(dialog, &dialogRect);
            GetClientRect(dialog, &client);
            auto inClient = [dialog](int id) {
                RECT r{};
                GetWindowRect(GetDlgItem(dialog, id), &r);
                POINT a{r.left, r.top}, b{r.right, r.bottom};
                ScreenToClient(dialog, &a);
                ScreenToClient(dialog, &b);
                return RECT{a.x, a.y, b.x, b.y};
            };
            left = inClient(1453);
            right = inClient(1454);
            ok = inClient(IDOK);
            bar = inClient(2136);
            showSame = inClient(2287);
            // A spray size out of 1..100 shows as the size taken.
            HWND size = GetDlgItem(dialog, 1528);
            const char* typed[] = {"500", "0"};
            for (int i = 0; i < 2; ++i) {
                SetWindowText(size, typed[i]);
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1528, EN_CHANGE), (LPARAM)size);
                sprayShown[i] = DialogItemText(dialog, 1528);
            }
            SimulateClick(GetDlgItem(dialog, 1456)); // Merge All
            SimulateClick(GetDlgItem(dialog, 1544)); // Clear All
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        }));
        ASSERT_TRUE(Choose(4445));
    }
    // The dialog takes the main window's place; the two previews share its
    // width alike and take the height the bars, buttons and bottom row
    // leave, all inside the dialog.
    EXPECT_EQ(dialogRect.left, frameRect.left);
    EXPECT_EQ(dialogRect.top, frameRect.top);
    EXPECT_EQ(dialogRect.right, frameRect.right);
    EXPECT_EQ(dialogRect.bottom, frameRect.bottom);
    EXPECT_EQ(right.right - right.left, left.right - left.left);
    EXPECT_EQ(right.bottom - right.top, left.bottom - left.top);
    EXPECT_GT(right.left, left.right);
    EXPECT_LE(right.right, client.right);
    EXPECT_GE(bar.top, right.bottom);
    EXPECT_GT(ok.top, bar.bottom);
    EXPECT_LE(ok.bottom, client.bottom);
    EXPECT_GT(client.bottom - ok.bottom, 0);
    EXPECT_LE(showSame.right, client.right);
    EXPECT_GT(showSame.left, ok.right);
    EXPECT_EQ(sprayShown[0], "100");
    EXPECT_EQ(sprayShown[1], "1");
    // Nothing merged: the design is as it was and not marked changed.
    EXPECT_EQ(current->GetCellAt(1, 1)->GetTopLeft(), 0);
    EXPECT_FALSE(current->IsChanged());
}

TEST_F(MergeConversionsTest, PreviewsShowTheSecondChartsColoursAndTheSettingsHaveTheirOwnHelp)
{
    CTavelDoc* comparison = NewConversion();
    CTavelDoc* current = NewConversion();
    Fill(current, 2, 2, 2);
    // Red lists DMC 321, shown in that chart as (199, 43, 59); the design
    // shows its colours as DMC lists them.
    current->GetColourRef(current->GetChartName(), 2).SetThreadNumber("DMC", "321");
    current->GetColourRef(current->GetChartName(), 2).SetChartRgb("DMC", RGB(199, 43, 59));
    current->SetSecondChartName("DMC");
    COLORREF shown = 0;
    int helpInReport = 0, helpAfter = 0;
    {
        // The report of the conversion settings, closed at once.
        ModalHook report = [&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 166)
                return std::nullopt;
            helpInReport = GetHelpContextId();
            return IDCANCEL;
        };
        ModalRecorder dialogs(OnMergeDialog([&](HWND dialog) -> INT_PTR {
            HWND preview = GetDlgItem(dialog, 1454);
            RECT client{};
            GetClientRect(preview, &client);
            const double cell = std::min(client.right / 6.0, client.bottom / 6.0);
            const double left = (client.right - 6 * cell) / 2, top = (client.bottom - 6 * cell) / 2;
            shown = MergePreviewPixel(preview, (int)(left + 2.5 * cell), (int)(top + 2.5 * cell));
            SimulateClick(GetDlgItem(dialog, 2188));
            helpAfter = GetHelpContextId();
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }, report));
        ASSERT_TRUE(Choose(4445));
    }
    (void)comparison;
    EXPECT_EQ(shown, RGB(199, 43, 59));
    EXPECT_EQ(helpInReport, 4088);
    EXPECT_EQ(helpAfter, 4445);
}

} // namespace

namespace {

// Convert > Merge Conversions has its prompt for the status bar:
// "Merge Conversions", as the command's description gives it.
TEST_F(MergeConversionsTest, TheMenuItemsPromptNamesTheCommand)
{
    CString prompt;
    frame->GetMessageString(4445, prompt);
    EXPECT_EQ(std::string(prompt.GetString()), "Merge Conversions");
}

} // namespace
