// The layers of a design's backstitch in the running program: a layer
// hidden in View > Layers leaves the view, the key and the printout and
// cannot be edited; a fixed layer stays shown, printed and counted but
// cannot be edited; Change Layer onto a hidden layer parks the lines until
// the layer is shown again; the layers chosen in Print Settings decide the
// printout alone. Lines are drawn with the backstitch tool, on a 10-pixel
// grid from cell (0, 0), so that grid point (c, r) is view pixel (10c, 10r).
#include "frame_tool_fixture.h"

#include "chart/layer_state.h"
#include "chart/stitch_store.h"
#include "document/active_document.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/printers.h"
#include "platform/windows/window_capture.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "shell/info_bar.h"
#include "stitches/stitch_command.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"
#include "threads/chart_registry.h"
#include "threadusage/colour_key_table.h"

#include <sstream>

namespace {

constexpr int kViewLayers = 4201;
constexpr int kLayersDialog = 4495;
constexpr int kFirstLayerButton = 4202; // "Add to layer 1"
constexpr int kLayerShown = 301;         // the first layer's Display check box
constexpr int kLayerFixed = 2469;        // the first layer's Fix check box
constexpr int kPrintSettings = 4141;
constexpr int kPrintSettingsDialog = 152;
constexpr int kPrintLayersButton = 1418;
constexpr int kChangeStitchColour = 4720;
constexpr int kChangeLayerByArea = 4503;

// The palette of the fixture: colour 2 pure blue, colour 3 green (0, 200, 0).
bool Blue(COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 60 && GetGValue(c) < 60; }
bool Green(COLORREF c) { return GetGValue(c) > 150 && GetRValue(c) < 60 && GetBValue(c) < 60; }

struct Counts {
    int blue = 0, green = 0;
};

Counts CountView(const WindowImage& image)
{
    Counts counts;
    for (COLORREF c : image.pixels) {
        counts.blue += Blue(c);
        counts.green += Green(c);
    }
    return counts;
}

// Page 1 of the PDF as poppler renders it at 72 dpi; -1 each when unread.
Counts CountPdfPage(const std::string& pdf)
{
    const PdfRgbPage page = RenderPdfRgbPage(pdf, 1, 72);
    if (page.width == 0)
        return {-1, -1};
    return {page.Count([](int r, int g, int b) { return Blue(RGB(r, g, b)); }),
            page.Count([](int r, int g, int b) { return Green(RGB(r, g, b)); })};
}

// The first line of the text holding the words, blanks squeezed, or "".
std::string LineHolding(const std::string& text, const std::string& words)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::string squeezed;
        for (char c : line)
            if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' '))
                squeezed += c;
        if (squeezed.find(words) != std::string::npos)
            return squeezed + " ";
    }
    return {};
}

class LayerLinesTest : public FrameToolTest {
protected:
    // File > New > Blackwork Design in place of the fixture's design.
    void OpenBlackwork()
    {
        doc->SetChanged(FALSE);
        doc->OnCloseDocument();
        Pump();
        OpenDesign(4218);
    }
    void ClickPixel(int x, int y)
    {
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        Pump();
    }
    // A line of the colour on the layer (0 the first), drawn with the
    // backstitch tool from grid point (x1, y) to (x2, y): clicks on the
    // cells before the points snap to them.
    void DrawOnLayer(int layer, int colour, int x1, int x2, int y)
    {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(kFirstLayerButton + layer, 0), 0);
        SetCurrentThreadColour(colour);
        ASSERT_TRUE(SelectStitchCommand(4390, TRUE));
        Click(x1 - 1, y - 1);
        Click(x2 - 1, y - 1);
        RightClick(x2 - 1, y - 1);
    }
    // View > Layers, with the layer's Display and Fix boxes set, then OK.
    void SetLayer(int layer, bool shown, bool fixed, int command = kViewLayers)
    {
        ModalRecorder layers(DriveDialog(kLayersDialog, [=](HWND dialog) {
            CheckDlgButton(dialog, kLayerShown + layer, shown ? BST_CHECKED : BST_UNCHECKED);
            CheckDlgButton(dialog, kLayerFixed + layer, fixed ? BST_CHECKED : BST_UNCHECKED);
        }));
        ASSERT_TRUE(Choose(command));
    }
    // Print Settings > Layers..., the layer's Display and Fix boxes set,
    // then OK in both dialogs: the layers chosen for printing.
    void SetPrintLayer(int layer, bool shown, bool fixed)
    {
        ModalRecorder settings([=](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != kPrintSettingsDialog)
                return std::nullopt;
            ModalRecorder layers(DriveDialog(kLayersDialog, [=](HWND dialog) {
                CheckDlgButton(dialog, kLayerShown + layer, shown ? BST_CHECKED : BST_UNCHECKED);
                CheckDlgButton(dialog, kLayerFixed + layer, fixed ? BST_CHECKED : BST_UNCHECKED);
            }));
            SimulateClick(GetDlgItem(request.window, kPrintLayersButton));
            SimulateClick(GetDlgItem(request.window, 1));
            return IDOK;
        });
        ASSERT_TRUE(Choose(kPrintSettings));
    }
    // The backstitch length (cells) the design's key gives the colour,
    // -1 when it has no row.
    double KeyLength(int colour)
    {
        CColourKeyTable key(doc, 0);
        key.Build(TRUE, FALSE, FALSE);
        for (int row = 0; row < key.GetRowCount(); ++row)
            if (key.GetRowColour(row) == colour)
                return key.GetSingleBackstitchLength(row);
        return -1;
    }
    Counts ViewCounts()
    {
        view->InvalidateRect(nullptr, FALSE);
        view->UpdateWindow();
        Pump();
        return CountView(CaptureWindow(view->m_hWnd));
    }
    // File > Print to the "PDF File" printer; the file's native path.
    std::string PrintToPdf(const std::string& name)
    {
        const std::string native = TestRootFolder() + "/" + name;
        EXPECT_TRUE(ChoosePrintToPdfFile(native));
        return native;
    }
    // The chart alone in solid colours: lines in their palette colours.
    void PrintChartInColour()
    {
        doc->GetPrintOptions().SetBackstitchStyle(BACKSTITCH_SOLID_COLOUR);
        SetPrintOption(0, 0);
        SetPrintOption(3, 1);
    }
    // The key's lengths in centimetres, with thread usage, at 14 cells an
    // inch; the key alone printed.
    void PrintKeyInCentimetres()
    {
        SetMetric(1);
        for (auto [key, value] : {std::pair{"Units", "Centimetres"}, std::pair{"UnitsPerMetre", "0.01"}})
            WriteSettingString("ShowSettings", key, value);
        CPrintOptions& options = doc->GetPrintOptions();
        options.SetAddThreadUsage(TRUE);
        options.SetFabricCountAcross(14.0);
        options.SetFabricCountDown(14.0);
        SetPrintOption(0, 2);
    }
    // Every line of the layer, visible or parked.
    int LinesOnLayer(int layer)
    {
        int count = 0;
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++)
            count += doc->GetLine(&line, i)->GetLayer() == layer;
        for (int i = 0; i < doc->GetParkedLineCount(); i++)
            count += doc->GetParkedLine(&line, i)->GetLayer() == layer;
        return count;
    }
    CString ThreadName(int colour)
    {
        CString name;
        GetPaletteColourThreadNumber(&name, colour, "");
        return name;
    }
};

} // namespace

TEST_F(LayerLinesTest, AHiddenLayerLeavesTheViewTheKeyAndTheEditingTools)
{
    OpenBlackwork();
    ASSERT_EQ(doc->GetDesignType(), 4);
    // Two 10-cell lines: blue on layer 1 along row 3, green on layer 2
    // along row 6.
    DrawOnLayer(0, 2, 2, 12, 3);
    DrawOnLayer(1, 3, 2, 12, 6);
    ASSERT_GT(LinesOnLayer(0), 0);
    ASSERT_GT(LinesOnLayer(1), 0);
    const Counts before = ViewCounts();
    ASSERT_GT(before.blue, 0);
    ASSERT_GT(before.green, 0);

    SetLayer(1, false, false);
    EXPECT_FALSE(doc->IsLayerVisible(1));
    // Off the view, and parked away from the editing tools.
    const Counts hidden = ViewCounts();
    EXPECT_EQ(hidden.green, 0);
    EXPECT_EQ(hidden.blue, before.blue);
    EXPECT_EQ(doc->GetParkedLineCount(), LinesOnLayer(1));
    Command(kChangeStitchColour);
    SetCurrentThreadColour(1);
    ClickPixel(70, 60); // on the hidden line
    CLineSegment line;
    for (int i = 0; i < doc->GetParkedLineCount(); i++)
        EXPECT_EQ(doc->GetParkedLine(&line, i)->GetColour(), 3);

    // The design's key counts the 10 cells of the blue line, none of the
    // hidden green one.
    EXPECT_DOUBLE_EQ(KeyLength(2), 10.0);
    const double green = KeyLength(3);
    EXPECT_TRUE(green == -1 || green == 0.0) << green;

    // The printout follows the layers chosen for printing, which still
    // show layer 2: both lines print.
    PrintChartInColour();
    const Counts printed = CountPdfPage(PrintToPdf("hidden_on_screen.pdf"));
    EXPECT_GT(printed.green, 0);
    EXPECT_GT(printed.blue, 0);
    EXPECT_EQ(ViewCounts().green, 0);
}

TEST_F(LayerLinesTest, AFixedLayerIsShownPrintedAndCountedButNotEdited)
{
    OpenBlackwork();
    DrawOnLayer(0, 2, 2, 12, 3);
    DrawOnLayer(1, 3, 2, 12, 6);
    const Counts before = ViewCounts();
    SetLayer(1, true, true);
    EXPECT_TRUE(doc->IsLayerFixed(1));
    EXPECT_EQ(doc->GetParkedLineCount(), LinesOnLayer(1));
    EXPECT_EQ(ViewCounts().green, before.green);
    // Neither recoloured nor erased: the right button of the backstitch
    // tool finds no line there.
    Command(kChangeStitchColour);
    SetCurrentThreadColour(1);
    ClickPixel(70, 60);
    ASSERT_TRUE(SelectStitchCommand(4390, TRUE));
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(70, 60));
    view->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(70, 60));
    Pump();
    EXPECT_EQ(LinesOnLayer(1), doc->GetParkedLineCount());
    CLineSegment line;
    for (int i = 0; i < doc->GetParkedLineCount(); i++)
        EXPECT_EQ(doc->GetParkedLine(&line, i)->GetColour(), 3);

    // Sewn all the same: the design's key counts its 10 cells as those of
    // the blue line.
    EXPECT_DOUBLE_EQ(KeyLength(2), 10.0);
    EXPECT_DOUBLE_EQ(KeyLength(3), 10.0);
    // Fixed in the layers chosen for printing too, it is printed, and the
    // printed key gives it the length of the blue line.
    SetPrintLayer(1, true, true);
    EXPECT_TRUE(doc->GetPrintOptions().GetPrintLayerState()->IsLayerFixed(1));
    PrintChartInColour();
    const Counts printed = CountPdfPage(PrintToPdf("fixed_chart.pdf"));
    EXPECT_GT(printed.green, 0);
    EXPECT_GT(printed.blue, 0);
    PrintKeyInCentimetres();
    const std::string key = CommandOutput("pdftotext -layout '" + PrintToPdf("fixed_key.pdf") + "' - 2>&1");
    // As worked in the print layers test below: 0.8 cm for each 10-cell
    // line.
    EXPECT_NE(LineHolding(key, ThreadName(3).GetString()).find(" 0.8 cm "), std::string::npos) << key;
    EXPECT_NE(LineHolding(key, ThreadName(2).GetString()).find(" 0.8 cm "), std::string::npos) << key;
    // Printing and counting left the fixed lines parked.
    EXPECT_EQ(doc->GetParkedLineCount(), LinesOnLayer(1));
}

// A fixed layer is sewn: the information bar's colours, jumps and
// stitches, the palette's used mark and the design's small picture (the
// navigator's and the preview's) are those of the same design with the
// layer free. One green line of 10 cells on layer 2, counted in the
// background with crosses of one pass.
TEST_F(LayerLinesTest, AFixedLayerIsCountedOnTheBarsAndInTheDesignsPicture)
{
    const int background = GetBackgroundJumps(), times = GetCrossTimes();
    SetBackgroundJumps(1);
    SetCrossTimes(0);
    OpenBlackwork();
    DrawOnLayer(1, 3, 2, 12, 6);
    const auto counted = [&]() {
        doc->SetChangedSinceUndoStep(TRUE);
        SetActiveDocumentChanged(TRUE);
        for (int i = 0; i < 5000 && app->OnIdle(5); ++i) {
        }
        return std::string(GetInfoBar()->GetPaneText(kColourCountPane));
    };
    const auto picture = [&]() {
        const CStitchStore& store = *doc;
        const BYTE* pixels = store.GetWorkingPixels();
        return std::vector<BYTE>(pixels, pixels + (size_t)store.GetWorkingWidth() * store.GetWorkingHeight() * 3);
    };
    const std::string free = counted();
    const std::vector<BYTE> freePicture = picture();
    EXPECT_EQ(free.rfind("1 of ", 0), 0u) << free;
    EXPECT_NE(free.find(" jumps, "), std::string::npos) << free;
    SetLayer(1, true, true);
    ASSERT_EQ(doc->GetParkedLineCount(), LinesOnLayer(1));
    EXPECT_EQ(counted(), free);
    EXPECT_TRUE(doc->IsUsed(3));
    EXPECT_TRUE(picture() == freePicture);
    SetBackgroundJumps(background);
    SetCrossTimes(times);
}

TEST_F(LayerLinesTest, ChangeLayerOntoAHiddenLayerKeepsTheLinesUntilItIsShown)
{
    OpenBlackwork();
    DrawOnLayer(0, 2, 2, 12, 3);
    const int drawn = doc->GetLineCount();
    ASSERT_GT(drawn, 0);
    const Counts before = ViewCounts();
    ASSERT_GT(before.blue, 0);
    // Layer 2 made current, then hidden.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(kFirstLayerButton + 1, 0), 0);
    SetLayer(1, false, false);
    ASSERT_EQ(doc->GetCurrentLayer(), 1);
    Command(kChangeLayerByArea);
    Drag(1, 2, 13, 4);
    EXPECT_EQ(doc->GetLineCount(), 0);
    EXPECT_EQ(doc->GetParkedLineCount(), drawn);
    EXPECT_EQ(ViewCounts().blue, 0);

    // Shown again in View > Layers: the lines are back in view and editable.
    SetLayer(1, true, false);
    EXPECT_EQ(doc->GetLineCount(), drawn);
    EXPECT_EQ(doc->GetParkedLineCount(), 0);
    EXPECT_EQ(LinesOnLayer(1), drawn);
    EXPECT_EQ(ViewCounts().blue, before.blue);
    Command(kChangeStitchColour);
    SetCurrentThreadColour(3);
    ClickPixel(70, 30);
    EXPECT_GT(ViewCounts().green, 0);

    // Hidden again; the layer bar's button for it shows it and its lines.
    SetLayer(1, false, false);
    EXPECT_EQ(doc->GetLineCount(), 0);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(kFirstLayerButton + 1, 0), 0);
    Pump();
    EXPECT_TRUE(doc->IsLayerVisible(1));
    EXPECT_EQ(doc->GetLineCount(), drawn);
}

TEST_F(LayerLinesTest, ALayerHiddenForPrintingStaysOnScreenAndLeavesThePrintout)
{
    // A cross stitch design with blue backstitch on layer 1 and green on
    // layer 2.
    DrawOnLayer(0, 2, 2, 12, 3);
    DrawOnLayer(1, 3, 2, 12, 6);
    const int lines = doc->GetLineCount();
    const Counts before = ViewCounts();
    ASSERT_GT(before.green, 0);
    // Print Settings > Layers..., layer 2's Display box cleared.
    SetPrintLayer(1, false, false);
    EXPECT_FALSE(doc->GetPrintOptions().GetPrintLayerState()->IsLayerVisible(1));
    EXPECT_TRUE(doc->IsLayerVisible(1));
    EXPECT_EQ(doc->GetLineCount(), lines);
    EXPECT_EQ(ViewCounts().green, before.green);

    PrintChartInColour();
    const Counts printed = CountPdfPage(PrintToPdf("print_layers.pdf"));
    EXPECT_EQ(printed.green, 0);
    EXPECT_GT(printed.blue, 0);
    // The printed key lists the blue thread alone, its 10-cell line with
    // the length worked by hand: 1 strand x 2.0 cell widths a cell, 20%
    // more, over 14 cells an inch: 10 x 2 x 1.2 / 14 = 1.714 inches =
    // 4.354 cm of one strand; stranded cotton is sold as 6 strands: 0.726
    // cm of thread, shown to the tenth above: 0.8 cm.
    PrintKeyInCentimetres();
    // On screen layer 2 shows: a key of the design's used colours, with the
    // two thread columns of a printed key, lists the green thread. The
    // printout's key is counted with the printout's layers all the same.
    {
        CColourKeyTable shown(doc, 2);
        shown.BuildUsedRows(FALSE);
        bool green = false;
        for (int row = 0; row < shown.GetRowCount(); ++row)
            green = green || shown.GetRowColour(row) == 3;
        EXPECT_TRUE(green);
    }
    const std::string key = CommandOutput("pdftotext -layout '" + PrintToPdf("print_layers_key.pdf") + "' - 2>&1");
    EXPECT_TRUE(LineHolding(key, ThreadName(3).GetString()).empty()) << key;
    CString chart;
    GetPaletteColourFirstChart(&chart, 2);
    ASSERT_EQ(GetChartStrands(chart), 6) << chart.GetString();
    EXPECT_NE(LineHolding(key, ThreadName(2).GetString()).find(" 0.8 cm "), std::string::npos) << key;
    // The screen's layers are back as they were after the printout.
    EXPECT_TRUE(doc->IsLayerVisible(1));
    EXPECT_EQ(doc->GetLineCount(), lines);
    EXPECT_EQ(doc->GetParkedLineCount(), 0);
    EXPECT_EQ(ViewCounts().green, before.green);
}
