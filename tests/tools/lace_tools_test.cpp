// The lace element tools in the running program: chosen from the Stitches
// toolbar's commands and the Tools menu, driven by the mouse messages the
// view receives, on bobbin-lace designs of every outline and on torchon
// designs. Cells are 10 pixels wide, so a design point is the pixel / 10.
#include "chart/design.h"
#include "chart/layer_state.h"
#include "chart/tally.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "foundation/view_settings.h"
#include "lines/line_segment.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_capture.h"
#include "palette/palette_access.h"
#include "shell/info_bar.h"
#include "shell/new_design_defaults.h"
#include "shell/shell_fixture.h"
#include "stitches/lace_grid.h"
#include "stitches/lace_grid_corner.h"
#include "support/modal_expectations.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "tools/lace_tools.h"
#include "tools/tool_feedback.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kCell = 10;
const double kRow = 0.5 / std::tan(0.785398163375); // the row distance at 45 degrees

class LaceToolTest : public ShellTest {
protected:
    // A new design of the type through File > New, shown at 10-pixel cells.
    void Open(int type, int width, int height)
    {
        SetDefaultDesignType(type);
        SetNewDesignWidth(width);
        SetNewDesignHeight(height);
        SetNewDesignAngle(45);
        // File > New without its dialog, as the New toolbar button does.
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(4000, 0), 0);
        Pump();
        doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetDesignType(), type);
        view = ::GetActiveView();
        ASSERT_NE(view, nullptr);
        view->SetViewPosition(ViewPosition{kCell, kCell, 0, 0});
        CRect client;
        view->GetClientRect(&client);
        view->UpdateVisibleCells(client.Width(), client.Height());
        ResetPinLineState();
    }
    // The outline rebuilt on the open design.
    void Outline(int shape, int size, int multiple = 1)
    {
        doc->SetOutlineShape(shape);
        doc->BuildOutline(45, size, multiple);
    }
    void Command(int id)
    {
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump();
    }
    static int Px(double cells) { return (int)std::lround(cells * kCell); }
    void Move(double x, double y, WPARAM buttons = 0)
    {
        view->SendMessage(WM_MOUSEMOVE, buttons, MAKELPARAM(Px(x), Px(y)));
    }
    void Press(double x, double y) { view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Px(x), Px(y))); }
    void Release(double x, double y) { view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Px(x), Px(y))); }
    void Click(double x, double y)
    {
        Move(x, y);
        Press(x, y);
        Release(x, y);
        Pump();
    }
    void RightClick(double x, double y)
    {
        view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(Px(x), Px(y)));
        view->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(Px(x), Px(y)));
        Pump();
    }
    void Drag(double x1, double y1, double x2, double y2)
    {
        Move(x1, y1);
        Press(x1, y1);
        Move(x2, y2, MK_LBUTTON);
        Release(x2, y2);
        Pump();
    }
    // The pins (knots of colour 0) and the other lines of the design.
    std::vector<CDoublePoint> Pins()
    {
        std::vector<CDoublePoint> pins;
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            if (line.GetStart() == line.GetEnd() && line.GetColour() == 0)
                pins.push_back(line.GetStart());
        }
        return pins;
    }
    std::vector<CLineSegment> Lines()
    {
        std::vector<CLineSegment> lines;
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            if (!(line.GetStart() == line.GetEnd()))
                lines.push_back(line);
        }
        return lines;
    }

    CTavelDoc* doc = nullptr;
    CTavelView* view = nullptr;
};

// Stored pins are whole 1/256 cells.
void ExpectPin(const CDoublePoint& pin, double x, double y, const char* what)
{
    EXPECT_NEAR(pin.x, x, 1.0 / 256) << what;
    EXPECT_NEAR(pin.y, y, 1.0 / 256) << what;
}

bool Near(const CDoublePoint& a, const CDoublePoint& b)
{
    return std::fabs(a.x - b.x) <= 1.0 / 256 && std::fabs(a.y - b.y) <= 1.0 / 256;
}

} // namespace

TEST_F(LaceToolTest, EveryOutlineShowsItsPinsAndThePinToolPlacesOnThem)
{
    struct Case {
        int shape, width, height, size;
        CDoublePoint click;
        bool straight; // the expected pin worked out by hand
        CDoublePoint expected;
    };
    // Straight lattices at 45 degrees: rows kRow apart, the origin at the
    // anchor. (3.1, 2.05) is nearest the pin (3, 4 rows) of a lattice whose
    // origin is (0, 0); the bookmark's origin is (10, 0) and the corners'
    // (10, 30), rows counted from there.
    const Case cases[] = {
        {1, 30, 20, 0, {3.1, 2.05}, true, {3, 4 * kRow}},
        {0, 20, 60, 0, {3.1, 20.05}, true, {3, 40 * kRow}},
        {5, 40, 40, 10, {3.1, 2.05}, true, {3, 30 - 56 * kRow}},
        {6, 40, 40, 10, {3.1, 2.05}, true, {3, 30 - 56 * kRow}},
        {2, 40, 40, 0, {25.1, 12.3}, false, {}},
        {3, 40, 40, 10, {33.1, 20.2}, false, {}},
        {4, 40, 30, 6, {37.2, 15.1}, false, {}},
    };
    for (const Case& c : cases) {
        Open(8192, c.width, c.height);
        Outline(c.shape, c.size, 1);
        ASSERT_GT(doc->GetGridCount(), 0) << c.shape;

        // The view paints the pins of every section: a pin's pixel changes
        // colour with the sections, and loses it without them.
        std::vector<CDoublePoint> shown;
        for (int i = 0; i < doc->GetGridCount(); i++)
            doc->GetGrid(i)->ForEachPin([&](const CDoublePoint& p) { shown.push_back(p); });
        ASSERT_FALSE(shown.empty()) << c.shape;
        view->InvalidateRect(nullptr, FALSE);
        view->UpdateWindow();
        const WindowImage painted = CaptureWindow(view->m_hWnd);
        // A pin in sight, near the click.
        CDoublePoint probe(-1, -1);
        for (const CDoublePoint& p : shown)
            if (Px(p.x) > 2 && Px(p.y) > 2 && Px(p.x) < painted.width - 3 && Px(p.y) < painted.height - 3 &&
                std::hypot(p.x - c.click.x, p.y - c.click.y) < std::hypot(probe.x - c.click.x, probe.y - c.click.y))
                probe = p;
        ASSERT_GE(probe.x, 0) << c.shape;
        const COLORREF withPins = painted.At(Px(probe.x), Px(probe.y));

        Command(4284);
        ASSERT_EQ(GetCurrentToolId(), 124);
        Click(c.click.x, c.click.y);
        const std::vector<CDoublePoint> pins = Pins();
        ASSERT_EQ(pins.size(), 1u) << c.shape;
        if (c.straight) {
            ExpectPin(pins[0], c.expected.x, c.expected.y, BobbinLaceOutlineNames[c.shape]);
        } else {
            // On a ring the pin is one the section draws, near the click.
            const bool drawn = std::any_of(shown.begin(), shown.end(), [&](auto& p) { return Near(p, pins[0]); });
            EXPECT_TRUE(drawn) << c.shape << " " << pins[0].x << "," << pins[0].y;
            EXPECT_LT(std::hypot(pins[0].x - c.click.x, pins[0].y - c.click.y), 1.5) << c.shape;
        }

        doc->DeleteAllGrids();
        doc->DeleteAllLines();
        view->InvalidateRect(nullptr, FALSE);
        view->UpdateWindow();
        const WindowImage bare = CaptureWindow(view->m_hWnd);
        EXPECT_NE(bare.At(Px(probe.x), Px(probe.y)), withPins) << c.shape;
        doc->SetChanged(FALSE);
        doc->OnCloseDocument();
    }
}

TEST_F(LaceToolTest, PinLinesSingleDoubleAndDrawnOn)
{
    Open(8192, 20, 10);
    SetPinSpacing(1.0);
    SetDoublePinSpacing(1.0);
    SetDoubleStyle(0);
    // A single line of length 4: pins 0, 1, 2 and 3 cells from its start.
    Command(4420);
    ASSERT_EQ(GetCurrentToolId(), 126);
    Click(2, 3);
    Click(6, 3);
    std::vector<CDoublePoint> pins = Pins();
    ASSERT_EQ(pins.size(), 4u);
    for (int i = 0; i < 4; i++)
        ExpectPin(pins[(size_t)i], 2 + i, 3, "single");
    // Drawn on from the end pixel: it starts one step beyond the last pin,
    // (5, 3), towards (6, 5).
    Click(6, 5);
    pins = Pins();
    ASSERT_EQ(pins.size(), 6u);
    const double step = 1 / std::sqrt(5.0);
    ExpectPin(pins[4], 5 + step, 3 + 2 * step, "drawn on");
    ExpectPin(pins[5], 5 + 2 * step, 3 + 4 * step, "drawn on");
    RightClick(6, 5);
    EXPECT_EQ(GetCurrentToolState().group, 0);

    // Double, zig-zag: half a spacing apart, alternately half a spacing
    // below and above the line.
    doc->DeleteAllLines();
    Command(4421);
    ASSERT_EQ(GetCurrentToolId(), 127);
    Click(2, 6);
    Click(4, 6);
    pins = Pins();
    ASSERT_EQ(pins.size(), 4u);
    const double zigzag[4][2] = {{2, 6.5}, {2.5, 5.5}, {3, 6.5}, {3.5, 5.5}};
    for (int i = 0; i < 4; i++)
        ExpectPin(pins[(size_t)i], zigzag[i][0], zigzag[i][1], "zig-zag");
    RightClick(4, 6);

    // Opposite: pairs a whole spacing apart; with the gimp the thread runs
    // from pin to pin in the current colour, thick.
    doc->DeleteAllLines();
    SetDoubleStyle(1);
    Command(4422);
    ASSERT_EQ(GetCurrentToolId(), 128);
    Click(2, 8);
    Click(5, 8);
    pins = Pins();
    ASSERT_EQ(pins.size(), 6u);
    ExpectPin(pins[0], 2, 7.5, "opposite");
    ExpectPin(pins[1], 2, 8.5, "opposite");
    ExpectPin(pins[5], 4, 8.5, "opposite");
    const std::vector<CLineSegment> gimps = Lines();
    ASSERT_EQ(gimps.size(), 2u);
    EXPECT_EQ(gimps[0].GetWidth(), 512);
    EXPECT_TRUE(gimps[0].HasBeadFlag());
    ExpectPin(gimps[1].GetEnd(), 4, 8, "gimp");

    // Evenly spaced, a line of length 4 gets five pins, the last at its
    // end.
    doc->DeleteAllLines();
    DrawPinLine(Px(2), Px(1), Px(6), Px(1), 126, TRUE);
    pins = Pins();
    ASSERT_EQ(pins.size(), 5u);
    for (int i = 0; i < 5; i++)
        ExpectPin(pins[(size_t)i], 2 + i, 1, "even");
}

// Escape takes back the pin line waiting for its end, as the right button
// does: the click after it starts a new line instead of drawing one from
// the first click, so no pin is placed until the new line's end; a run
// drawn on ends the same way (4 pins for the line of length 4 and no more).
TEST_F(LaceToolTest, EscapeTakesBackThePinLineWaitingForItsEnd)
{
    Open(8192, 20, 10);
    SetPinSpacing(1.0);
    Command(4420);
    ASSERT_EQ(GetCurrentToolId(), 126);
    Click(2, 3);
    ASSERT_NE(GetCurrentToolState().group, 0);
    SimulateKey(view->m_hWnd, VK_ESCAPE);
    Pump();
    EXPECT_EQ(GetCurrentToolState().group, 0);
    Click(12, 3);
    EXPECT_EQ(Pins().size(), 0u);
    Click(16, 3);
    EXPECT_EQ(Pins().size(), 4u);
    SimulateKey(view->m_hWnd, VK_ESCAPE);
    Pump();
    Click(16, 7);
    EXPECT_EQ(Pins().size(), 4u);
    RightClick(16, 7);
}

TEST_F(LaceToolTest, PinLinePromptsGiveTheLengthDrawn)
{
    for (int type : {8192, 2048})
    for (int command : {4420, 4422}) {
        Open(type, 20, 10);
        Command(command);
        Click(2, 3);
        // 3 across and 4 down from the first click: length 5 (3, 4), in
        // whole design points as lace counts them.
        Move(5, 7);
        Pump();
        const std::string prompt(GetInfoBar()->GetPaneText(kPromptPane));
        EXPECT_NE(prompt.find("length 5 (3,4)"), std::string::npos) << type << " " << command << ": " << prompt;
        RightClick(5, 7);
    }
}

TEST_F(LaceToolTest, FanAsksForItsPinsAndSpacesThemByHeight)
{
    Open(8192, 20, 10);
    // Ends (4, 2) and (4, 6) on one column, the arc through (5, 4): a
    // circle about (2.5, 4) of radius 2.5, less than half a turn. Five pins
    // at even heights y = 2 .. 6, x = 2.5 + sqrt(6.25 - (y - 4)^2).
    int suggested = 0;
    BOOL choiceEnabled = FALSE;
    ModalRecorder fan([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 277)
            return std::nullopt;
        char text[16] = "";
        GetDlgItemText(request.window, 1603, text, sizeof text);
        suggested = std::atoi(text);
        choiceEnabled = IsWindowEnabled(GetDlgItem(request.window, 1669));
        SetDlgItemText(request.window, 1603, "5");
        SendMessage(GetDlgItem(request.window, 1669), BM_CLICK, 0, 0);
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    });
    Command(4287);
    ASSERT_EQ(GetCurrentToolId(), 129);
    Drag(4, 2, 4, 6);
    ASSERT_EQ(GetCurrentToolState().group, 21);
    Click(5, 4);
    ASSERT_EQ(fan.Requests().size(), 1u);
    EXPECT_EQ(suggested, 6); // trunc(4 / column spacing + 2.5)
    EXPECT_TRUE(choiceEnabled);
    const std::vector<CDoublePoint> pins = Pins();
    ASSERT_EQ(pins.size(), 5u);
    const double xs[5] = {4, 2.5 + std::sqrt(5.25), 5, 2.5 + std::sqrt(5.25), 4};
    for (int i = 0; i < 5; i++)
        ExpectPin(pins[(size_t)i], xs[i], 2 + i * kRow * 2, "fan");
}

TEST_F(LaceToolTest, SpiderLeafAndTalliesByDrag)
{
    Open(8192, 20, 10);
    // A spider from (4, 4) to (4, 6): centre (4, 5) and four legs of
    // half a cell each way.
    Command(4294);
    ASSERT_EQ(GetCurrentToolId(), 130);
    Drag(4, 4, 4, 6);
    // The drag is one undo step, named for the spiders it adds: one Undo
    // takes the whole spider off, one Redo brings it back.
    EXPECT_STREQ(doc->GetStep(doc->GetCurrentStep()).name.GetString(), "add spiders");
    Command(4144); // Undo
    EXPECT_TRUE(Pins().empty());
    EXPECT_TRUE(Lines().empty());
    Command(4266); // Redo
    std::vector<CDoublePoint> pins = Pins();
    ASSERT_EQ(pins.size(), 5u);
    ExpectPin(pins[0], 4, 10 * kRow, "centre");
    const double legs[4][2] = {{4.5, 5.5}, {3.5, 5.5}, {4.5, 4.5}, {3.5, 4.5}};
    for (int i = 0; i < 4; i++)
        ExpectPin(pins[(size_t)i + 1], legs[i][0], legs[i][1], "leg end");
    std::vector<CLineSegment> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    // Each leg starts 0.3 from the centre towards its end.
    const double foot = 0.3 / std::sqrt(2.0);
    ExpectPin(lines[0].GetStart(), 4 + foot, 5 + foot, "leg");
    ExpectPin(lines[0].GetEnd(), 4.5, 5.5, "leg");

    // A leaf from (10, 6) to (10, 2): two arcs of colour 0 bulging a fifth
    // of its length either way.
    doc->DeleteAllLines();
    Command(4418);
    ASSERT_EQ(GetCurrentToolId(), 145);
    Drag(10, 6, 10, 2);
    lines = Lines();
    ASSERT_GT(lines.size(), 8u);
    double left = 100, right = 0;
    for (const CLineSegment& line : lines) {
        EXPECT_EQ(line.GetColour(), 0);
        left = std::min(left, line.GetStart().x);
        right = std::max(right, line.GetStart().x);
    }
    EXPECT_NEAR(left, 10 - 0.8, 0.05);
    EXPECT_NEAR(right, 10 + 0.8, 0.05);

    // Tallies with Auto Repeat's rotation and both reflections: eight
    // copies, not sixteen.
    CAutoRepeatSettings& symmetry = doc->GetAutoRepeatSettings();
    symmetry.SetCentreX(20); // half cells: (10, 5)
    symmetry.SetCentreY(10);
    symmetry.SetRotate(1);
    symmetry.SetReflectAcross(1);
    symmetry.SetReflectDown(1);
    Command(4419);
    ASSERT_EQ(GetCurrentToolId(), 146);
    Click(12, 4);
    EXPECT_EQ(doc->GetTallyCount(), 8);
    EXPECT_DOUBLE_EQ(doc->GetTally(0).GetWidth(), 0.25);
    EXPECT_DOUBLE_EQ(doc->GetTally(0).GetHeight(), 0.5);
    // The right button takes the tally under it away.
    symmetry.Clear();
    RightClick(12, 4);
    EXPECT_EQ(doc->GetTallyCount(), 7);
}

TEST_F(LaceToolTest, RoseGroundOnTorchonAndBobbinLace)
{
    Open(2048, 10, 4);
    ASSERT_EQ(doc->GetPinCount(), 84);
    Command(4288);
    ASSERT_EQ(GetCurrentToolId(), 131);
    EXPECT_EQ(GetCurrentToolState().group, 40);
    // The pin (1, 0): the diamond (1, 0), (0.5, 0.5), (1, 1), (1.5, 0.5).
    Click(1.1, 0.1);
    std::vector<CDoublePoint> pins = Pins();
    ASSERT_EQ(pins.size(), 4u);
    const double diamond[4][2] = {{1, 0}, {0.5, kRow}, {1, 2 * kRow}, {1.5, kRow}};
    for (int i = 0; i < 4; i++)
        ExpectPin(pins[(size_t)i], diamond[i][0], diamond[i][1], "diamond");
    EXPECT_EQ(Lines().size(), 4u);
    // The first pin of a long row and a pin of the last two rows: nothing.
    Click(0.1, 1.0);
    Click(5, 3.4);
    EXPECT_EQ(Pins().size(), 4u);
    // The right button deletes the diamond again.
    RightClick(1.1, 0.1);
    EXPECT_EQ(doc->GetLineCount(), 0);

    Open(8192, 10, 10);
    Command(4288);
    EXPECT_EQ(GetCurrentToolState().group, 42);
    Click(2.6, 4.45);
    pins = Pins();
    ASSERT_EQ(pins.size(), 4u);
    ExpectPin(pins[0], 2.5, 9 * kRow, "bobbin diamond");
    ExpectPin(pins[2], 2.5, 11 * kRow, "bobbin diamond");
}

TEST_F(LaceToolTest, CornerToolWaitsForAnOutsidePointApartFromTheInsideOne)
{
    Open(8192, 20, 20);
    ASSERT_TRUE(Choose(4331));
    // A click without a drag gives no outside point: the tool waits, and
    // the next click does not turn the lace into a corner of no size.
    Click(10, 10);
    EXPECT_EQ(GetCurrentToolState().group, 45);
    Click(10, 16);
    EXPECT_EQ(GetCurrentToolState().group, 45);
    Click(4, 16);
    ASSERT_EQ(GetCurrentToolState().group, 51);
    EXPECT_EQ(GetCurrentToolState().orientation, 11);
    Click(8, 8);
    EXPECT_EQ(doc->GetGridCount(), 4);
    EXPECT_EQ(doc->GetWidth(), 13);
    EXPECT_EQ(doc->GetHeight(), 13);
}

TEST_F(LaceToolTest, CornerToolRebuildsTheSectionsAndRefitsTheDesign)
{
    Open(8192, 20, 20);
    doc->AddLine(CLineSegment(CShortPoint(20, 20), CShortPoint(24, 20), 0, FALSE));
    // A pin inside the corner's outline (10, 10), (10, 16), (4, 16), (4, 4).
    doc->AddLine(CLineSegment(CShortPoint(14, 24), CShortPoint(14, 24), 0, FALSE));
    ASSERT_TRUE(Choose(4331));
    ASSERT_EQ(GetCurrentToolId(), 144);
    // The drag from the inside point (10, 10) to the outside point (4, 16),
    // then a click inserts the corner.
    Drag(10, 10, 4, 16);
    ASSERT_EQ(GetCurrentToolState().group, 51);
    EXPECT_EQ(GetCurrentToolState().orientation, 11);
    Click(8, 8);
    EXPECT_NE(GetCurrentToolId(), 144);
    ASSERT_EQ(doc->GetGridCount(), 4);
    EXPECT_EQ(doc->GetOutlineShape(), 5);
    // The corner spans (4, 4) .. (16, 16): the design becomes 13 x 13 and
    // everything moves by (-4, -4).
    EXPECT_EQ(doc->GetWidth(), 13);
    EXPECT_EQ(doc->GetHeight(), 13);
    double l = 0, t = 0, r = 0, b = 0;
    doc->GetGrid(0)->GetBounds(&l, &t, &r, &b);
    EXPECT_NEAR(l, 0, 1e-6);
    EXPECT_NEAR(t, 6, 1e-6);
    EXPECT_NEAR(r, 6, 1e-6);
    CLineSegment line;
    doc->GetLine(&line, 0);
    ExpectPin(line.GetStart(), 6, 6, "moved line");
    // The pin (7, 12) is copied across the corner's diagonal through the
    // inside point (10, 10) to (12, 7); both move by (-4, -4).
    const std::vector<CDoublePoint> pins = Pins();
    ASSERT_EQ(pins.size(), 2u);
    ExpectPin(pins[0], 3, 8, "pin kept");
    ExpectPin(pins[1], 8, 3, "pin turned into the corner");
}

// A tally inside the corner's outline is carried round the corner with
// the pins: the outline (10, 10), (10, 16), (4, 16), (4, 4) holds the
// tally at (7, 12) and the pin beside it; the corner mirrors both across
// the falling diagonal through (10, 10) to (12, 7) and turns the tally a
// quarter (orientation 11), and the refit moves everything by (-4, -4).
TEST_F(LaceToolTest, CornerToolCarriesTheTalliesInsideItsOutlineRoundTheCorner)
{
    Open(8192, 20, 20);
    doc->AddLine(CLineSegment(CShortPoint(14, 24), CShortPoint(14, 24), 0, FALSE));
    doc->AddTally(CRotatedRectItem(0.25, 0.5, CDoublePoint(7, 12), 0), FALSE);
    ASSERT_TRUE(Choose(4331));
    Drag(10, 10, 4, 16);
    ASSERT_EQ(GetCurrentToolState().orientation, 11);
    Click(8, 8);
    const std::vector<CDoublePoint> pins = Pins();
    ASSERT_EQ(pins.size(), 2u);
    ExpectPin(pins[1], 8, 3, "pin turned into the corner");
    ASSERT_EQ(doc->GetTallyCount(), 2);
    ExpectPin(doc->GetTally(0).GetCentre(), 3, 8, "tally kept");
    ExpectPin(doc->GetTally(1).GetCentre(), 8, 3, "tally turned into the corner");
    EXPECT_NEAR(doc->GetTally(1).GetAngle(), 1.57079632675, 1e-9);
    EXPECT_DOUBLE_EQ(doc->GetTally(1).GetWidth(), 0.25);
}

// While the corner waits for its click, the preview draws the corner's
// outline through the placement transform: from the inside point (10, 10)
// to the outside point (4, 16) the outline is (10, 10), (10, 16), (4, 16)
// and E = (4, 10 - 6 / tan 45) = (4, 4); direction code 1 (left and
// below, orientation 11) mirrors it across the falling diagonal through
// (10, 10), (x, y) -> (y, x): (10, 10), (16, 10), (16, 4), (4, 4). The
// side x = 16 from y = 4 to 10 is drawn, the side x = 10 from y = 10 to
// 16 is not.
TEST_F(LaceToolTest, TheCornerPreviewIsTheOutlineMirroredAcrossItsDiagonal)
{
    Open(8192, 20, 20);
    ASSERT_TRUE(Choose(4331));
    Drag(10, 10, 4, 16);
    ASSERT_EQ(GetCurrentToolState().group, 51);
    ASSERT_EQ(GetCurrentToolState().orientation, 11);
    view->InvalidateRect(nullptr, FALSE);
    view->UpdateWindow();
    Pump();
    ToggleToolFeedback(FALSE);
    const WindowImage before = CaptureWindow(view->m_hWnd);
    DrawToolFeedback(Px(12), Px(12), TRUE, 51);
    const WindowImage shown = CaptureWindow(view->m_hWnd);
    DrawToolFeedback(-1, -1, FALSE, 51);
    const auto changed = [&](double x, double y) {
        const size_t at = (size_t)Px(y) * before.width + Px(x);
        return shown.pixels[at] != before.pixels[at];
    };
    EXPECT_TRUE(changed(16, 7));
    EXPECT_TRUE(changed(13, 10));
    EXPECT_FALSE(changed(10, 13));
    EXPECT_FALSE(changed(7, 16));
    RightClick(1, 1);
}

// Whichever way the corner opens, its second edging piece is the first
// one mirrored across the corner's diagonal through the inside point.
TEST_F(LaceToolTest, CornerToolMirrorsTheSecondEdgingInEveryDirection)
{
    for (auto [outX, outY] : {std::pair{4, 16}, std::pair{16, 16}, std::pair{16, 4}, std::pair{4, 4}}) {
        SCOPED_TRACE(std::to_string(outX) + "," + std::to_string(outY));
        Open(8192, 20, 20);
        ASSERT_TRUE(Choose(4331));
        Drag(10, 10, outX, outY);
        ASSERT_EQ(GetCurrentToolState().group, 51);
        Click(8, 8);
        ASSERT_EQ(doc->GetGridCount(), 4);
        double l = 0, t = 0, r = 0, b = 0;
        doc->GetGrid(0)->GetBounds(&l, &t, &r, &b);
        EXPECT_NEAR(r - l, 6, 1e-6);
        EXPECT_NEAR(b - t, 6, 1e-6);
        // The inside point is the first piece's corner away from the
        // outside point; the design has moved, so find it there.
        const int sx = outX > 10 ? 1 : -1, sy = outY > 10 ? 1 : -1;
        const double px = sx > 0 ? l : r, py = sy > 0 ? t : b;
        // Across the diagonal: (x, y) -> (y, x) when the outside point lies
        // across a falling diagonal, (-y, -x) across a rising one.
        auto mirror = [&](double x, double y) {
            const double vx = x - px, vy = y - py;
            return sx == sy ? CDoublePoint(px - vy, py - vx) : CDoublePoint(px + vy, py + vx);
        };
        const CDoublePoint a = mirror(l, t), c = mirror(r, b);
        double l2 = 0, t2 = 0, r2 = 0, b2 = 0;
        doc->GetGrid(2)->GetBounds(&l2, &t2, &r2, &b2);
        EXPECT_NEAR(l2, std::min(a.x, c.x), 1e-6);
        EXPECT_NEAR(r2, std::max(a.x, c.x), 1e-6);
        EXPECT_NEAR(t2, std::min(a.y, c.y), 1e-6);
        EXPECT_NEAR(b2, std::max(a.y, c.y), 1e-6);
        doc->SetChanged(FALSE);
        doc->OnCloseDocument();
        Pump();
    }
}

// Copy, move, cut and paste, and the freehand copy, on a bobbin-lace design
// without snapping: the line (2, 2)-(4, 2) is lifted with the rectangle
// (1, 1)-(5, 3) and carried round the rectangle's centre (3, 2), so a click
// at (10, 10) stamps it at (9, 10)-(11, 10); turned by T, T, T, R
// (orientation 7, across the falling diagonal) at (10, 9)-(10, 11).
TEST_F(LaceToolTest, CopyMoveCutAndPasteStampAtTheDesignPoint)
{
    struct Case {
        const char* name;
        std::vector<int> commands; // before the gesture
        bool freehand;
        const char* keys;
        bool sourceKept;
        CDoublePoint a, b; // the stamped line
        bool toolGoesOn;
        // The lace corners of the placed rectangle (lattice = design
        // units on the 45-degree rectangle from (0, 0)): the dragged one,
        // or the whole copy from (0, 0), which the copy trims to its line
        // (2 x 1).
        CDoublePoint first, third;
    };
    const Case cases[] = {
        {"copy", {4010}, false, "", true, {9, 10}, {11, 10}, true, {1, 1}, {5, 3}},
        {"copy turned", {4010}, false, "TTTR", true, {10, 9}, {10, 11}, true, {1, 1}, {5, 3}},
        {"move", {4011}, false, "", false, {9, 10}, {11, 10}, false, {1, 1}, {5, 3}},
        {"cut, then paste", {4012}, false, "", false, {9, 10}, {11, 10}, true, {0, 0}, {2, 1}},
        {"freehand copy", {4010}, true, "", true, {9, 10}, {11, 10}, true, {0, 0}, {2, 1}},
    };
    Open(8192, 20, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc->DeleteAllLines();
        doc->AddLine(CLineSegment(CShortPoint(4, 4), CShortPoint(8, 4), 0, FALSE));
        Command(4290); // no snapping
        for (int command : c.commands)
            Command(command);
        if (c.freehand) {
            SimulateKey(view->m_hWnd, 'Y');
            Pump();
            for (const CDoublePoint& p : {CDoublePoint(1, 1), CDoublePoint(5, 1), CDoublePoint(5, 3), CDoublePoint(1, 3)})
                Click(p.x, p.y);
            RightClick(1, 3);
        } else {
            Drag(1, 1, 5, 3);
        }
        if (c.commands[0] == 4012) {
            // Cut ends with the area on the clipboard, nothing under the mouse.
            EXPECT_TRUE(Lines().empty());
            Command(4013);
        }
        ASSERT_EQ(GetCurrentToolState().group, 52);
        const CurrentTool& tool = GetCurrentToolState();
        ExpectPin(tool.laceCorners[0], c.first.x, c.first.y, "first lace corner");
        ExpectPin(tool.laceCorners[1], c.third.x, c.first.y, "second lace corner");
        ExpectPin(tool.laceCorners[2], c.third.x, c.third.y, "third lace corner");
        ExpectPin(tool.laceOrigin, c.first.x, c.first.y, "lace origin");
        for (const char* k = c.keys; *k; ++k) {
            SimulateKey(view->m_hWnd, (UINT)*k);
            Pump();
        }
        Click(10, 10);
        const std::vector<CLineSegment> lines = Lines();
        ASSERT_EQ(lines.size(), c.sourceKept ? 2u : 1u);
        const CLineSegment& stamped = lines.back();
        ExpectPin(stamped.GetStart(), c.a.x, c.a.y, "start");
        ExpectPin(stamped.GetEnd(), c.b.x, c.b.y, "end");
        EXPECT_EQ(GetCurrentToolState().group == 52, c.toolGoesOn);
        RightClick(1, 1);
    }
}

// A copy pasted on a lace section is laid out along that section's
// lattice: its line ends and tally centres are lattice offsets from the
// clicked point. The copy on the clipboard is one cell, so the paste does
// not shift it: the line (0, 0)-(1, 1) leads to the second diagonal pin,
// the tally sits at (0.5, 0). By hand, with the section's rotation r and
// grid angle g, the lattice step (u, v) is the design step
// (u cos r + w sin r, w cos r - u sin r) with w = v / tan g.
TEST_F(LaceToolTest, PasteStepsAlongTheLatticeOfTurnedAndSteeperSections)
{
    struct Case {
        const char* name;
        int shape, size, gridAngle;
        CDoublePoint at;
        CDoublePoint lineEnd, tallyCentre;
        double tallyAngle;
    };
    const Case cases[] = {
        // The hexagon's upper right section, (10, 10), (10, 0),
        // (18.66, 5), turned by 60 degrees: the step (1, 1) is
        // (0.5 + 0.8660254, 0.5 - 0.8660254).
        {"hexagon", 2, 0, 45, {12, 5}, {13.3660254, 4.6339746}, {12.25, 4.5669873}, 1.0471975511666667},
        // The corner's bottom rectangle, x 5..20, y 15..20, turned by 90
        // degrees: (1, 1) is (1, -1), (0.5, 0) is (0, -0.5).
        {"corner turned", 5, 5, 45, {10, 17}, {11, 16}, {10, 16.5}, 1.57079632675},
        // A rectangle at 60 degrees: a column step is 1 / tan 60.
        {"steeper grid", 1, 0, 60, {10, 10}, {11, 10.5773503}, {10.5, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(8192, 20, 20);
        doc->SetOutlineShape(c.shape);
        doc->BuildOutline(c.gridAngle, c.size, 1);
        doc->DeleteAllLines();
        CDesign copy;
        copy.AllocateGrid(1, 1);
        CLineSegment line;
        line.SetStart(CDoublePoint(0, 0));
        line.SetEnd(CDoublePoint(1, 1));
        copy.AddLine(line);
        copy.AddTally(CRotatedRectItem(0.25, 0.5, CDoublePoint(0.5, 0), 0), FALSE);
        ASSERT_TRUE(CopyDesignToClipboard(&copy));
        Command(4290); // no snapping
        Command(4013);
        ASSERT_EQ(GetCurrentToolState().group, 52);
        Click(c.at.x, c.at.y);
        const std::vector<CLineSegment> lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        ExpectPin(lines[0].GetStart(), c.at.x, c.at.y, "line start");
        ExpectPin(lines[0].GetEnd(), c.lineEnd.x, c.lineEnd.y, "line end");
        ASSERT_EQ(doc->GetTallyCount(), 1);
        ExpectPin(doc->GetTally(0).GetCentre(), c.tallyCentre.x, c.tallyCentre.y, "tally");
        EXPECT_NEAR(doc->GetTally(0).GetAngle(), c.tallyAngle, 1e-9);
        RightClick(1, 1);
    }
}

// The copy under the pointer is shown with the copy echo over the saved
// screen and taken away by putting it back: on a bobbin-lace section
// (group 52) and on a torchon design (group 39, with its outline); a
// click stamps it at the design point on both.
TEST_F(LaceToolTest, FloatingCopyEchoShownAndTakenAway)
{
    for (int type : {8192, 2048}) {
        Open(type, 20, 20);
        doc->AddLine(CLineSegment(CShortPoint(4, 4), CShortPoint(8, 4), 0, FALSE));
        Command(4290);
        Command(4010);
        Drag(1, 1, 5, 3);
        const int group = GetCurrentToolState().group;
        EXPECT_EQ(group, type == 8192 ? 52 : 39);
        view->InvalidateRect(nullptr, FALSE);
        view->UpdateWindow();
        Pump();
        ToggleToolFeedback(FALSE);
        const WindowImage before = CaptureWindow(view->m_hWnd);
        DrawToolFeedback(Px(12), Px(12), TRUE, group);
        EXPECT_NE(CaptureWindow(view->m_hWnd).pixels, before.pixels) << type;
        DrawToolFeedback(-1, -1, FALSE, group);
        EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, before.pixels) << type;
        // A click stamps the line round the point, as on bobbin lace.
        Click(10, 10);
        const std::vector<CLineSegment> lines = Lines();
        ASSERT_EQ(lines.size(), 2u) << type;
        ExpectPin(lines.back().GetStart(), 9, 10, "start");
        ExpectPin(lines.back().GetEnd(), 11, 10, "end");
        RightClick(1, 1);
    }
}

TEST_F(LaceToolTest, FeedbackDrawnTwiceLeavesTheView)
{
    // The lace rubber bands are inverted figures: shown and hidden again
    // the view is as it was; each draws something where it is shown.
    struct Case {
        int command;
        bool drag; // the figure follows a press
        double x, y;
    };
    const Case cases[] = {
        {4288, false, 2.6, 4.45}, // rose ground
        {4419, false, 5.0, 5.0},  // tally
        {4294, true, 4.0, 7.0},   // spider
        {4418, true, 6.0, 2.0},   // leaf
    };
    Open(8192, 20, 10);
    for (const Case& c : cases) {
        Command(c.command);
        if (c.drag) {
            Move(4, 3);
            Press(4, 3);
        }
        view->InvalidateRect(nullptr, FALSE);
        view->UpdateWindow();
        Pump();
        ToggleToolFeedback(FALSE);
        const WindowImage before = CaptureWindow(view->m_hWnd);
        DrawToolFeedback(Px(c.x), Px(c.y), TRUE, GetCurrentToolGroup());
        EXPECT_NE(CaptureWindow(view->m_hWnd).pixels, before.pixels) << c.command;
        DrawToolFeedback(-1, -1, FALSE, GetCurrentToolGroup());
        EXPECT_EQ(CaptureWindow(view->m_hWnd).pixels, before.pixels) << c.command;
        if (c.drag)
            Release(4, 3);
        RightClick(1, 1);
        doc->DeleteAllLines();
    }
}

// Lace rubber bands that draw nothing: the torchon rose ground over the
// first or last pin of a long row (x 0 and 20 on row 0) or over a pin of
// the last two rows (y 9.5 of a 10-row design, rows half a cell apart), a spider
// whose pointer is still on its anchor, and without the copy echo the
// bobbin-lace copy (group 52); the torchon copy (group 39) still draws its
// outline.
TEST_F(LaceToolTest, LaceFeedbackThatDrawsNothing)
{
    Open(2048, 20, 10);
    const auto drawsSomething = [this](double x, double y) {
        view->InvalidateRect(nullptr, FALSE);
        view->UpdateWindow();
        Pump();
        ToggleToolFeedback(FALSE);
        const WindowImage before = CaptureWindow(view->m_hWnd);
        DrawToolFeedback(Px(x), Px(y), TRUE, GetCurrentToolGroup());
        const bool drawn = CaptureWindow(view->m_hWnd).pixels != before.pixels;
        DrawToolFeedback(-1, -1, FALSE, GetCurrentToolGroup());
        return drawn;
    };
    Command(4288);
    EXPECT_TRUE(drawsSomething(2.6, 4.45));
    EXPECT_FALSE(drawsSomething(0.05, 0.05));
    EXPECT_FALSE(drawsSomething(19.95, 0.05));
    EXPECT_FALSE(drawsSomething(5.55, 9.45));
    RightClick(1, 1);
    Open(8192, 20, 10);
    Command(4294);
    Move(4, 3);
    Press(4, 3);
    EXPECT_FALSE(drawsSomething(4, 3));
    EXPECT_TRUE(drawsSomething(4, 7));
    Release(4, 3);
    RightClick(1, 1);
    doc->DeleteAllLines();

    SetShowCopyEcho(0);
    for (int type : {8192, 2048}) {
        Open(type, 20, 20);
        doc->AddLine(CLineSegment(CShortPoint(4, 4), CShortPoint(8, 4), 0, FALSE));
        Command(4290);
        Command(4010);
        Drag(1, 1, 5, 3);
        ASSERT_EQ(GetCurrentToolGroup(), type == 8192 ? 52 : 39);
        EXPECT_EQ(drawsSomething(12, 12), type == 2048) << type;
        RightClick(1, 1);
    }
    SetShowCopyEcho(1);
}

TEST_F(LaceToolTest, TorchonDesignOpenedConvertsToBobbinLaceThroughItsDialog)
{
    struct Case {
        int choice; // -1 cancels
        int type;
        int sections;
    };
    const Case cases[] = {{0, 8192, 1}, {1, 2048, 0}, {-1, 2048, 0}};
    for (const Case& c : cases) {
        Open(2048, 12, 8);
        // A colour of the user's own, which the conversion keeps.
        SetPaletteColourRgb(1, 12, 34, 56);
        const std::string path = ProgramFile("torchon.wlc");
        ASSERT_TRUE(WriteDocumentFile(doc, path.c_str()));
        doc->SetChanged(FALSE);
        ASSERT_TRUE(Choose(4070));
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder opening(files.Hook());
        ModalRecorder question([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 331)
                return std::nullopt;
            if (c.choice < 0) {
                SimulateClick(GetDlgItem(request.window, IDCANCEL));
                return IDCANCEL;
            }
            SendMessage(GetDlgItem(request.window, c.choice == 0 ? 1711 : 1712), BM_CLICK, 0, 0);
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        ASSERT_TRUE(Choose(4001));
        const auto& asked = question.Requests();
        EXPECT_EQ(std::count_if(asked.begin(), asked.end(), [](auto& r) { return r.id == 331; }), 1) << c.choice;
        doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetDesignType(), c.type) << c.choice;
        EXPECT_EQ(doc->GetGridCount(), c.sections) << c.choice;
        EXPECT_EQ(GetPaletteColourRef(1), RGB(12, 34, 56)) << c.choice;
        if (c.type == 2048) {
            // Kept, or cancelled: torchon with its pins, 16 rows of which
            // half are long.
            EXPECT_EQ(doc->GetPinCount(), 13 * 8 + 12 * 8) << c.choice;
        }
        doc->SetChanged(FALSE);
        ASSERT_TRUE(Choose(4070));
    }
}

// A rectangle of the half-length backstitch in a bobbin-lace design: its
// four sides go onto layer 2 with the thick width (512), whatever the
// current width, and the layer current before (4) is current again.
TEST_F(LaceToolTest, ShapeLinesOfALaceDesignGoOntoLayerTwoThick)
{
    Open(8192, 20, 10);
    Command(4391); // Half Length Single Backstitch
    Command(4025);
    ASSERT_EQ(GetCurrentToolId(), 62);
    CLayerState& layers = doc->GetLayerState();
    layers.ShowLayer(4, FALSE);
    Drag(2, 2, 6, 4);
    const std::vector<CLineSegment> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    for (const CLineSegment& line : lines) {
        EXPECT_EQ(line.GetLayer(), 2);
        EXPECT_EQ(line.GetWidth(), 512);
    }
    EXPECT_EQ(layers.GetCurrentLayer(), 4);
}

TEST_F(LaceToolTest, ShapesDrawnWithPinLineStitchesPlaceEvenlySpacedPins)
{
    Open(8192, 20, 10);
    SetPinSpacing(1.0);
    SetDoubleStyle(0);
    // The single pin line stitch, then the rectangle tool: its sides run
    // (2, 2) -> (2, 4) -> (6, 4) -> (6, 2) -> (2, 2), 12 cells round at a
    // spacing of 1, so a pin on every whole cell of the outline (worked by
    // hand: 3 on the first side, then 4, 2 and 3 more, the last side
    // ending on the first pin).
    Command(4420);
    Command(4025);
    ASSERT_EQ(GetCurrentToolId(), 62);
    Drag(2, 2, 6, 4);
    std::vector<CDoublePoint> expected;
    for (int x = 2; x <= 6; x++) {
        expected.push_back(CDoublePoint(x, 2));
        expected.push_back(CDoublePoint(x, 4));
    }
    expected.push_back(CDoublePoint(2, 3));
    expected.push_back(CDoublePoint(6, 3));
    const std::vector<CDoublePoint> pins = Pins();
    // The pin that the last side ends on is not stored twice.
    EXPECT_EQ(pins.size(), expected.size());
    for (const CDoublePoint& e : expected)
        EXPECT_TRUE(std::any_of(pins.begin(), pins.end(), [&](const CDoublePoint& p) { return Near(p, e); }))
            << e.x << ", " << e.y;
    for (const CDoublePoint& p : pins)
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [&](const CDoublePoint& e) { return Near(p, e); }))
            << p.x << ", " << p.y;
    EXPECT_TRUE(Lines().empty());
}

TEST_F(LaceToolTest, GimpAndClothStitchLinesCarryTheirKindAndMeetThePins)
{
    Open(8192, 20, 10);
    // A gimp drawn with the Gimp tool is a line with the gimp flag (the
    // bead flag of a lace design), as the gimp of a pin line is.
    Command(4286);
    Click(2, 3);
    Click(6, 5);
    RightClick(6, 5);
    std::vector<CLineSegment> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].HasBeadFlag());
    ExpectPin(lines[0].GetStart(), 2, 3, "gimp");
    ExpectPin(lines[0].GetEnd(), 6, 5, "gimp");

    // Cloth stitch with snapping to pins: pins placed at (3, 3) and (6, 3)
    // without snapping, then clicks a few tenths of a cell off them; the
    // line runs from pin to pin, in colour 0.
    doc->DeleteAllLines();
    Command(4290);
    Command(4284);
    Click(3, 3);
    Click(6, 3);
    Command(4295);
    Command(4285);
    Click(3.3, 2.8);
    Click(5.8, 3.2);
    RightClick(5.8, 3.2);
    Command(4297);
    lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Colour 0 and width 256, whatever the current colour (1) and width.
    EXPECT_EQ(lines[0].GetColour(), 0);
    EXPECT_EQ(lines[0].GetWidth(), 256);
    ExpectPin(lines[0].GetStart(), 3, 3, "cloth stitch");
    ExpectPin(lines[0].GetEnd(), 6, 3, "cloth stitch");
    EXPECT_EQ(Pins().size(), 2u);
}
