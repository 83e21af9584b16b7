// Auto Shading: the levels of each kind by the worked examples, the merge
// of levels into the colours, areas beyond 255 levels, and the command run
// from the Draw menu: the area picked with the tool, the dialog's preview
// and OK stamping the shaded colours.
#include "design_edit_fixture.h"

#include "foundation/import_settings.h"
#include "threads/chart_entry.h"
#include "threads/chart_list_item.h"
#include "threads/edit_thread_charts_dlg.h"
#include "platform/windows/window_capture.h"
#include "support/test_environment.h"
#include "tools/auto_shading_dialog.h"

#include <fstream>

namespace {

// A rectangle of whole cells at (x, y) in a design-sized area.
ShadingArea ShadingRectangle(int designWidth, int designHeight, int x, int y, int w, int h)
{
    ShadingArea area;
    area.width = 2 * designWidth;
    area.height = 2 * designHeight;
    area.set.assign((size_t)area.width * (size_t)area.height, 0);
    for (int hy = 2 * y; hy < 2 * (y + h); hy++)
        for (int hx = 2 * x; hx < 2 * (x + w); hx++)
            area.set[(size_t)hy * (size_t)area.width + (size_t)hx] = 1;
    return area;
}

// Each cell's top-left quarter, row by row.
std::string Levels(CChart& chart)
{
    std::string s;
    for (int y = 0; y < chart.GetHeight(); y++) {
        for (int x = 0; x < chart.GetWidth(); x++)
            s += std::to_string(chart.GetCellAt(x, y)->GetTopLeft());
        s += "/";
    }
    return s;
}

TEST(AutoShadingLevels, KindsAndMerges)
{
    struct Case {
        const char* name;
        int w, h, kind, colours;
        const char* expected;
    };
    const Case cases[] = {
        {"ripple 3 x 3", 3, 3, kShadingRipple, 9, "111/121/111/"},
        {"ripple with two colours", 3, 3, kShadingRipple, 2, "111/121/111/"},
        {"top/bottom, more colours than rows", 2, 5, kShadingTopBottom, 10, "11/22/33/44/55/"},
        {"left/right", 4, 1, kShadingLeftRight, 4, "1234/"},
        // Ten rows into five colours: adjacent rows merge two by two.
        {"top/bottom merged", 1, 10, kShadingTopBottom, 5, "1/1/2/2/3/3/4/4/5/5/"},
    };
    for (const Case& c : cases) {
        CChart chart;
        int left = -1, top = -1;
        ASSERT_TRUE(ComputeShadingChart(ShadingRectangle(20, 20, 2, 3, c.w, c.h), c.kind, FALSE, c.colours, 0, 0, FALSE,
                                        &chart, &left, &top))
            << c.name;
        EXPECT_EQ(left, 2);
        EXPECT_EQ(top, 3);
        EXPECT_EQ(Levels(chart), c.expected) << c.name;
    }
    // Gradual Change, five rows top to bottom into two colours: the merge
    // stops at once (target (5 / 2 + 2) / 4 = 1 is met by every row), and
    // each row of level L takes ((L - 1) x 100 / 4 + rand() % 100) / 100 + 1
    // with the generator seeded 345 for each computation. Worked by hand
    // from the generator's steps (x 214013 + 2531011, bits 16 to 30): the
    // draws 65, 35, 93, 76, 39 give 1, 1, 2, 2, 2; the same again on the
    // second computation, as the preview and OK must agree.
    for (int computation = 0; computation < 2; computation++) {
        CChart gradual;
        int x = 0, y = 0;
        ASSERT_TRUE(ComputeShadingChart(ShadingRectangle(20, 20, 2, 3, 1, 5), kShadingTopBottom, TRUE, 2, 0, 0, FALSE,
                                        &gradual, &x, &y));
        EXPECT_EQ(Levels(gradual), "1/1/2/2/2/") << computation;
    }
    // Light source without a preview: the centre of the area is lightest.
    CChart chart;
    int left = 0, top = 0;
    ASSERT_TRUE(ComputeShadingChart(ShadingRectangle(5, 5, 0, 0, 5, 5), kShadingLightSource, FALSE, 255, 0, 0, FALSE, &chart,
                                    &left, &top));
    const int centre = chart.GetCellAt(2, 2)->GetTopLeft();
    EXPECT_GT(centre, chart.GetCellAt(0, 0)->GetTopLeft());
    EXPECT_GE(centre, chart.GetCellAt(4, 4)->GetTopLeft());
    // An empty area computes nothing.
    EXPECT_FALSE(ComputeShadingChart(ShadingRectangle(5, 5, 0, 0, 0, 0), kShadingRipple, FALSE, 2, 0, 0, FALSE, &chart,
                                     &left, &top));
}

// Over 255 rows, columns or light-source distances the levels are counted
// whole before they merge into the colours.
TEST(AutoShadingLevels, MoreThan255LevelsMergeIntoTheColours)
{
    struct Case {
        int w, h, kind;
    };
    for (const Case& c : {Case{1, 300, kShadingTopBottom}, Case{300, 1, kShadingLeftRight},
                          Case{200, 200, kShadingLightSource}, Case{600, 600, kShadingRipple}}) {
        CChart chart;
        int left = 0, top = 0;
        ASSERT_TRUE(ComputeShadingChart(ShadingRectangle(c.w, c.h, 0, 0, c.w, c.h), c.kind, FALSE, 3, 0, 0, FALSE, &chart,
                                        &left, &top));
        int low = 255, high = 0;
        for (int y = 0; y < c.h; y++)
            for (int x = 0; x < c.w; x++) {
                low = std::min<int>(low, chart.GetCellAt(x, y)->GetTopLeft());
                high = std::max<int>(high, chart.GetCellAt(x, y)->GetTopLeft());
            }
        EXPECT_EQ(low, 1) << c.kind;
        EXPECT_EQ(high, 3) << c.kind;
    }
}

using AutoShadingTest = DesignEditTest;

CChartEntry Entry(const char* number, int grey)
{
    CChartEntry e;
    e.SetChartName("DMC");
    e.SetNumber(number);
    e.SetRed(grey);
    e.SetGreen(grey);
    e.SetBlue(grey);
    return e;
}

TEST_F(AutoShadingTest, PickedAreaIsShadedFromDarkToLight)
{
    SizeDesign(10, 10);
    // A 3 x 3 square of colour 1; its top-left cell holds a half stitch.
    for (int y = 2; y < 5; y++)
        for (int x = 2; x < 5; x++)
            SetCell(x, y, 1);
    doc->SetCellAt(2, 2, CCell(0, 1, 1, 0));
    CChartColumn& colours = GetShadingColours();
    colours.RemoveAll();
    colours.AddEntry(Entry("light", 200));
    colours.AddEntry(Entry("dark", 20));
    GetLastShadingKind() = kShadingRipple;

    // Select Area closes the dialog with the area tool current; a press on
    // the square picks it and the dialog comes back.
    {
        ModalRecorder recorder([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 455)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 1299));
            return IDCANCEL;
        });
        Command(4484);
    }
    ASSERT_EQ(GetCurrentToolId(), 154);
    bool okEnabled = false;
    {
        ScopedModalHook hook(DriveDialog(455, [&](HWND dialog) {
            CaptureWindow(GetDlgItem(dialog, 1453));
            okEnabled = IsWindowEnabled(GetDlgItem(dialog, 1)) != FALSE;
        }));
        Click(3, 3);
        Pump();
    }
    EXPECT_EQ(GetShadingArea().width, 20);
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(LastStepName(), "auto shade");
    // The border takes the dark colour, the centre the light one; the half
    // stitch stays a half stitch.
    const int dark = Colour(3, 2), light = Colour(3, 3);
    ASSERT_NE(dark, light);
    EXPECT_EQ(GetPaletteColourRef(dark), RGB(20, 20, 20));
    EXPECT_EQ(GetPaletteColourRef(light), RGB(200, 200, 200));
    EXPECT_EQ(Colour(4, 4), dark);
    EXPECT_EQ(*doc->GetCellAt(2, 2), CCell(0, dark, dark, 0));
    Undo();
    EXPECT_EQ(Colour(3, 3), 1);

    // Reverse Colours: the lightest colour on the border.
    {
        ScopedModalHook hook(DriveDialog(455, [](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 2418));
            CaptureWindow(GetDlgItem(dialog, 1453));
        }));
        Command(4484);
    }
    EXPECT_EQ(GetPaletteColourRef(Colour(3, 2)), RGB(200, 200, 200));
    EXPECT_EQ(GetPaletteColourRef(Colour(3, 3)), RGB(20, 20, 20));
}

// Select Colours takes the colours as the chart shows them, after its
// brightness correction. The chart's grey of value 48 is RGB 51 (48 x 255
// / 240); at brightness 2.0, k = trunc(0.2 ^ (1 / 2) x 240 + 0.5) = 107,
// the value 48 moves to 107, which is RGB trunc(107 x 255 / 240) = 113.
TEST_F(AutoShadingTest, SelectColoursTakesTheChartsCorrectedColours)
{
    ProgramFileKeeper list("GREYS.LST");
    for (int i = 0; i < 200; ++i)
        DeleteChartListItem(i);
    CChartListItem item;
    item.m_menuName = "Greys";
    item.m_fileName = "GREYS.LST";
    item.m_brightness = 2.0;
    item.Save(0);
    {
        std::ofstream out(TestProgramFolder() + "/GREYS.LST", std::ios::binary);
        out << "0 0 48 G1 Grey\r\n";
    }
    SetChartDefineLevel(810);
    GetShadingColours().RemoveAll();
    bool chartsOpened = false;
    ModalRecorder answers([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == 455) {
            SimulateClick(GetDlgItem(request.window, 1367));
            return IDCANCEL;
        }
        if (request.id != IDD_EDIT_THREAD_CHARTS)
            return std::nullopt;
        chartsOpened = true;
        SetDlgItemText(request.window, 1048, "G1");
        SimulateClick(GetDlgItem(request.window, 1310));
        return IDOK;
    });
    Command(4484);
    EXPECT_TRUE(chartsOpened);
    ASSERT_EQ(GetShadingColours().GetCount(), 1);
    EXPECT_EQ(GetShadingColours().GetEntry(0)->GetRgb(), RGB(113, 113, 113));
}

TEST_F(AutoShadingTest, WithoutAnAreaOrColoursOkStaysDisabled)
{
    GetShadingArea() = ShadingArea();
    GetShadingColours().RemoveAll();
    bool okEnabled = true;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 455)
            return std::nullopt;
        CaptureWindow(GetDlgItem(request.window, 1453));
        okEnabled = IsWindowEnabled(GetDlgItem(request.window, 1)) != FALSE;
        return IDCANCEL;
    });
    Command(4484);
    EXPECT_FALSE(okEnabled);
}

} // namespace
