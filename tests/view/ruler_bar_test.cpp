// The rulers of a design window, in the running program: where they dock,
// the ticks they draw at a zoom, the centre mark, the mouse marker, and
// their right-button menu, whose commands share numbers with File commands.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "chart/design_extents.h"
#include "document/active_design.h"
#include "document/tavel_doc.h"
#include "tools/crop_extend.h"
#include "foundation/program_settings.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window_capture.h"
#include "shell/child_frame.h"
#include "view/ruler_bar.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF kRulerBlack = RGB(0, 0, 0);

// Where a view pixel lands on the bar, along the bar.
int ViewToBarX(CTavelView* view, CRulerBar* bar, int x)
{
    CRect viewRect, barRect;
    view->GetWindowRect(&viewRect);
    bar->GetWindowRect(&barRect);
    return x + viewRect.left - barRect.left;
}

} // namespace

class RulerBarTest : public ShellTest {
protected:
    void OpenDesign(int newCommand = 4093)
    {
        ASSERT_TRUE(Choose(newCommand));
        Pump();
        view = GetActiveView();
        ASSERT_NE(view, nullptr);
        child = dynamic_cast<CChildFrame*>(view->GetParentFrame());
        ASSERT_NE(child, nullptr);
        horz = &child->GetHorzRuler();
        vert = &child->GetVertRuler();
        ASSERT_EQ(horz->GetView(), view);
        ASSERT_EQ(vert->GetView(), view);
    }

    WindowImage Capture(CRulerBar* bar)
    {
        bar->Invalidate(TRUE);
        Pump();
        bar->UpdateWindow();
        return CaptureWindow(bar->m_hWnd);
    }

    CTavelView* view = nullptr;
    CChildFrame* child = nullptr;
    CRulerBar* horz = nullptr;
    CRulerBar* vert = nullptr;
};

TEST_F(RulerBarTest, RulersDockAroundTheViewAndTickAtTheStepTheZoomAllows)
{
    OpenDesign();
    ASSERT_TRUE(horz->IsWindowVisible());
    ASSERT_TRUE(vert->IsWindowVisible());
    const int h = horz->GetTextHeight();
    ASSERT_GT(h, 1);
    const int thickness = 2 * h + 4;
    CRect viewRect, horzRect, vertRect;
    view->GetWindowRect(&viewRect);
    horz->GetWindowRect(&horzRect);
    vert->GetWindowRect(&vertRect);
    EXPECT_EQ(horzRect.Height(), thickness);
    EXPECT_EQ(vertRect.Width(), thickness);
    EXPECT_LE(horzRect.bottom, viewRect.top);
    EXPECT_LE(vertRect.right, viewRect.left);

    // Stitches: a step of one cell while a cell is more than 3 pixels wide,
    // else ten cells. Ticks start 2 pixels above the bar's bottom; every
    // tenth is 2h long, every fifth 3h/2, the others h.
    struct Case {
        int cellWidth;
        int step;
    } cases[] = {{4, 1}, {7, 1}, {3, 10}, {2, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellWidth);
        view->SetCellWidth(c.cellWidth);
        view->SetFirstColumn(0);
        const WindowImage image = Capture(horz);
        const int bottom = thickness - 2;
        for (int i = 1; i <= 6; ++i) {
            const int cell = i * c.step;
            const int x = ViewToBarX(view, horz, cell * c.cellWidth);
            if (x <= thickness || x >= image.width)
                continue;
            const int length = i % 10 == 0 ? 2 * h : i % 5 == 0 ? 3 * h / 2 : h;
            EXPECT_EQ(image.At(x, bottom), kRulerBlack) << "tick " << i;
            EXPECT_EQ(image.At(x, bottom - length + 1), kRulerBlack) << "tick " << i;
            EXPECT_NE(image.At(x, bottom - length), kRulerBlack) << "tick " << i;
            // Nothing between two ticks.
            if (c.step == 10) {
                EXPECT_NE(image.At(ViewToBarX(view, horz, (cell - 5) * c.cellWidth), bottom), kRulerBlack);
            }
        }
    }
}

// Cropping the top five rows off a 40 x 40 design moves its grid origin
// to row -5 with the stitches, and the view's heavy lines to rows 5, 15,
// 25 and 35. The vertical ruler's long ticks follow them (every tenth row
// from the origin: 5, 15, 25), the middle ones fall between (0, 10, 20),
// the others are short (7). The horizontal ruler, whose origin did not
// move, keeps its long ticks at 0, 10, 20.
TEST_F(RulerBarTest, AfterACropTheLongTicksStayOnTheHeavyLines)
{
    OpenDesign();
    SetActiveDesignSize(40, 40);
    ASSERT_TRUE(CropToRect(0, 5, 40, 40));
    ASSERT_EQ(GetActiveDocument()->GetGridOriginY(), -5);
    view->SetCellWidth(10);
    view->SetCellHeight(10);
    view->SetFirstColumn(0);
    view->SetFirstRow(0);
    const int h = vert->GetTextHeight();
    const int thickness = 2 * h + 4, bottom = thickness - 2;
    CRect viewRect, horzRect, vertRect;
    view->GetWindowRect(&viewRect);
    horz->GetWindowRect(&horzRect);
    vert->GetWindowRect(&vertRect);
    const WindowImage down = Capture(vert);
    const WindowImage across = Capture(horz);
    struct Case {
        int cell;
        int length;
    };
    for (const Case& c : {Case{5, 2 * h}, Case{15, 2 * h}, Case{25, 2 * h}, Case{10, 3 * h / 2},
                          Case{20, 3 * h / 2}, Case{7, h}}) {
        SCOPED_TRACE(c.cell);
        const int y = 10 * c.cell + viewRect.top - vertRect.top;
        EXPECT_EQ(down.At(bottom - c.length + 1, y), kRulerBlack);
        EXPECT_NE(down.At(bottom - c.length, y), kRulerBlack);
    }
    for (const Case& c : {Case{10, 2 * h}, Case{20, 2 * h}, Case{5, 3 * h / 2}, Case{15, 3 * h / 2}}) {
        SCOPED_TRACE(c.cell);
        const int x = 10 * c.cell + viewRect.left - horzRect.left;
        EXPECT_EQ(across.At(x, bottom - c.length + 1), kRulerBlack);
        EXPECT_NE(across.At(x, bottom - c.length), kRulerBlack);
    }
}

TEST_F(RulerBarTest, PageLayoutRulersMeasureTheLayoutsMillimetreCells)
{
    // A page layout's cells are millimetres of its paper: in centimetres at
    // 4 pixels a cell, a tick each cell, the long labelled ones every ten
    // cells and the middle ones at five, whatever its fabric count says.
    SetMetric(1);
    OpenDesign(4307);
    ASSERT_TRUE(GetActiveDocument()->IsPageLayoutType());
    ASSERT_GE(GetActiveDocument()->GetHeight(), 60);
    const int h = horz->GetTextHeight();
    const int thickness = 2 * h + 4, bottom = thickness - 2;
    view->SetCellWidth(4);
    view->SetCellHeight(4);
    view->SetFirstColumn(0);
    view->SetFirstRow(0);
    CRect viewRect, horzRect, vertRect;
    view->GetWindowRect(&viewRect);
    horz->GetWindowRect(&horzRect);
    vert->GetWindowRect(&vertRect);
    const WindowImage across = Capture(horz);
    const WindowImage down = Capture(vert);
    struct Case {
        int cell;
        int length;
    } cases[] = {{10, 2 * h}, {20, 2 * h}, {50, 2 * h}, {15, 3 * h / 2}, {25, 3 * h / 2}, {13, h}, {27, h}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        const int x = 4 * c.cell + viewRect.left - horzRect.left;
        const int y = 4 * c.cell + viewRect.top - vertRect.top;
        EXPECT_EQ(across.At(x, bottom - c.length + 1), kRulerBlack);
        EXPECT_NE(across.At(x, bottom - c.length), kRulerBlack);
        EXPECT_EQ(down.At(bottom - c.length + 1, y), kRulerBlack);
        EXPECT_NE(down.At(bottom - c.length, y), kRulerBlack);
    }
}

TEST_F(RulerBarTest, CentreMarkFollowsTheStitchedExtentsAndTheMouseMarkerFollowsTheMouse)
{
    OpenDesign();
    const int h = horz->GetTextHeight();
    view->SetCellWidth(6);
    view->SetFirstColumn(0);
    const int tipY = 15 * h / 8 + 2;

    // An empty design has no centre.
    WindowImage image = Capture(horz);
    CTavelDoc* document = GetActiveDocument();
    // Cells 10 to 20 span the cell edges 10 to 21.
    const int centreOfCells = ViewToBarX(view, horz, (10 + 21) * 6 / 2);
    EXPECT_NE(image.At(centreOfCells, tipY - 1), kRulerBlack);

    // Stitched from column 10 to 20: the triangle's tip at the middle.
    document->SetCellAt(10, 5, CCell(1));
    document->SetCellAt(20, 5, CCell(1));
    CDesignExtents& extents = *document;
    extents.ExtendByCell(10, 5);
    extents.ExtendByCell(20, 5);
    image = Capture(horz);
    EXPECT_EQ(image.At(centreOfCells, tipY - 1), kRulerBlack);
    EXPECT_NE(image.At(centreOfCells + 6, tipY - 1), kRulerBlack);

    // A centre set by hand wins: column 4 is half cell 8.
    document->GetPrintOptions().SetManualCentreX(8);
    image = Capture(horz);
    EXPECT_EQ(image.At(ViewToBarX(view, horz, 4 * 6), tipY - 1), kRulerBlack);
    EXPECT_NE(image.At(centreOfCells, tipY - 1), kRulerBlack);

    // The mouse over the view: the marker moves to the same x on the
    // horizontal ruler and the same y on the vertical one.
    SimulateMouseMove(view->m_hWnd, 37, 41);
    Pump();
    EXPECT_EQ(horz->GetMarkerPosition(), ViewToBarX(view, horz, 37));
    CRect viewRect, vertRect;
    view->GetWindowRect(&viewRect);
    vert->GetWindowRect(&vertRect);
    EXPECT_EQ(vert->GetMarkerPosition(), 41 + viewRect.top - vertRect.top);
}

TEST_F(RulerBarTest, RulerMenuSetsAndClearsGuidesWithoutRunningFileCommands)
{
    OpenDesign();
    view->SetCellWidth(8);
    view->SetFirstColumn(0);
    CTavelDoc* document = GetActiveDocument();
    const int x = ViewToBarX(view, horz, 8 * 12 + 3);

    // Set Ruler Guide (4001, also File Open) at a point between cells: a
    // guide at 12.375 cells, and no file dialog.
    std::vector<ModalKind> asked;
    int answer = RULER_SET_GUIDE;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        asked.push_back(request.kind);
        if (request.kind == ModalKind::PopupMenu)
            return answer;
        if (request.kind == ModalKind::Dialog && request.id == 283)
            return IDCANCEL;
        return ModalCancelResult(request);
    });
    SimulateRightClickAt(horz->m_hWnd, x, 3);
    Pump();
    ASSERT_EQ(document->GetGuideCount(1), 1);
    EXPECT_DOUBLE_EQ(document->GetGuide(1, 0), 12.375);
    EXPECT_EQ(document->GetGuideCount(0), 0);
    ASSERT_EQ(asked, std::vector<ModalKind>{ModalKind::PopupMenu});
    // The guide shows on the ruler in red across its thickness.
    WindowImage image = Capture(horz);
    EXPECT_EQ(image.At(ViewToBarX(view, horz, 99), 0), RGB(255, 0, 0));

    // Clear Ruler Guide (4002, also File Save) near it.
    answer = RULER_CLEAR_GUIDE;
    SimulateRightClickAt(horz->m_hWnd, x + 5, 3);
    Pump();
    EXPECT_EQ(document->GetGuideCount(1), 0);

    // Settings opens the Ruler Settings dialog through the frame.
    answer = RULER_SETTINGS;
    asked.clear();
    SimulateRightClickAt(vert->m_hWnd, 3, 20);
    Pump();
    EXPECT_EQ(asked, (std::vector<ModalKind>{ModalKind::PopupMenu, ModalKind::Dialog}));
    EXPECT_FALSE(document->IsChanged());
}

TEST_F(RulerBarTest, RulerSettingsHideAndShowTheRulers)
{
    OpenDesign();
    CRect before;
    view->GetWindowRect(&before);
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 283)
            return std::nullopt;
        auto* dialog = static_cast<CWnd*>(request.data);
        SimulateClick(dialog->GetDlgItem(1639)->m_hWnd);
        SimulateClick(dialog->GetDlgItem(IDOK)->m_hWnd);
        return IDOK;
    });
    ASSERT_TRUE(Choose(4257));
    Pump();
    EXPECT_FALSE(horz->IsWindowVisible());
    EXPECT_FALSE(vert->IsWindowVisible());
    EXPECT_FALSE(view->GetShowRuler());
    CRect after;
    view->GetWindowRect(&after);
    EXPECT_LT(after.top, before.top);
    EXPECT_LT(after.left, before.left);
    view->SetShowRuler(TRUE);
    EXPECT_TRUE(horz->IsWindowVisible());
}

// With the rulers hidden the dialog opens with Show Design Centre and the
// measurement list greyed; Show Guides stays enabled until Show Rulers is
// toggled, which then greys or enables all three together.
TEST_F(RulerBarTest, ShowGuidesIsGreyedOnlyByTogglingShowRulers)
{
    OpenDesign();
    view->SetShowRuler(FALSE);
    std::vector<std::vector<bool>> states;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 283)
            return std::nullopt;
        auto* dialog = static_cast<CWnd*>(request.data);
        const auto record = [&] {
            std::vector<bool> state;
            for (int id : {1642, 1641, 2777})
                state.push_back(dialog->GetDlgItem(id)->IsWindowEnabled() != FALSE);
            states.push_back(state);
        };
        record();
        SimulateClick(dialog->GetDlgItem(1639)->m_hWnd);
        record();
        SimulateClick(dialog->GetDlgItem(1639)->m_hWnd);
        record();
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4257));
    Pump();
    EXPECT_EQ(states, (std::vector<std::vector<bool>>{
                          {false, false, true}, {true, true, true}, {false, false, false}}));
    view->SetShowRuler(TRUE);
}

TEST_F(RulerBarTest, BeadDesignsChooseBeadsCentimetresOrInches)
{
    // A bead design's rulers count beads at measurement 0 (their label is
    // "Beads"), centimetres at 1 and inches at 2: the list holds those
    // three, one entry per value, and the entry chosen is the value kept.
    std::vector<std::string> entries;
    int shown = -1;
    // A new bead design asks for bead colours from the charts: declined.
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 162)
            return IDCANCEL;
        if (request.kind != ModalKind::Dialog || request.id != 283)
            return std::nullopt;
        auto* dialog = static_cast<CWnd*>(request.data);
        const int count = (int)dialog->SendDlgItemMessage(1641, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[64] = "";
            dialog->SendDlgItemMessage(1641, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
            entries.push_back(text);
        }
        shown = (int)dialog->SendDlgItemMessage(1641, CB_GETCURSEL, 0, 0);
        const auto centimetres = std::find(entries.begin(), entries.end(), "Centimetres") - entries.begin();
        dialog->SendDlgItemMessage(1641, CB_SETCURSEL, (WPARAM)centimetres, 0);
        SimulateClick(dialog->GetDlgItem(IDOK)->m_hWnd);
        return IDOK;
    });
    OpenDesign(4721);
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 0x200000);
    view->SetMeasurements(2);
    ASSERT_TRUE(Choose(4257));
    Pump();
    EXPECT_EQ(entries, (std::vector<std::string>{"Beads", "Centimetres", "Inches"}));
    ASSERT_GE(shown, 0);
    ASSERT_LT(shown, (int)entries.size());
    EXPECT_EQ(entries[(size_t)shown], "Inches");
    EXPECT_EQ(view->GetMeasurements(), 1);
}

TEST_F(RulerBarTest, RulersRepaintWhenTheViewScrollsOrZooms)
{
    OpenDesign();
    view->SetCellWidth(20);
    view->SetCellHeight(20);
    view->SetFirstColumn(10);
    view->SetFirstRow(10);
    // What the user does, and the ruler whose numbers must move.
    const struct {
        const char* action;
        CWnd* target;
        UINT message;
        WPARAM wParam;
        CRulerBar* ruler;
    } cases[] = {
        {"scroll bar right", view, WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), horz},
        {"scroll bar down", view, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), vert},
        {"wheel", view, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), vert},
        {"zoom in", frame, WM_COMMAND, 4075, horz},
        {"zoom out", frame, WM_COMMAND, 4076, vert},
    };
    for (const auto& c : cases) {
        Pump();
        horz->UpdateWindow();
        vert->UpdateWindow();
        ASSERT_FALSE(::GetUpdateRect(c.ruler->m_hWnd, nullptr, FALSE)) << c.action;
        const int column = view->GetFirstColumn(), row = view->GetFirstRow(), width = view->GetCellWidth();
        c.target->SendMessage(c.message, c.wParam, MAKELPARAM(50, 50));
        EXPECT_TRUE(column != view->GetFirstColumn() || row != view->GetFirstRow() || width != view->GetCellWidth())
            << c.action;
        EXPECT_TRUE(::GetUpdateRect(c.ruler->m_hWnd, nullptr, FALSE)) << c.action;
    }
}

// Tools > Set Fabric Count...: on OK the rulers, which measure in the
// counts, and the view, whose picture frame mount is sized by them, are
// repainted.
TEST_F(RulerBarTest, RulersAndViewRepaintAfterTheFabricCountIsSet)
{
    OpenDesign();
    Pump();
    horz->UpdateWindow();
    vert->UpdateWindow();
    view->UpdateWindow();
    ASSERT_FALSE(::GetUpdateRect(horz->m_hWnd, nullptr, FALSE));
    ASSERT_FALSE(::GetUpdateRect(vert->m_hWnd, nullptr, FALSE));
    ASSERT_FALSE(::GetUpdateRect(view->m_hWnd, nullptr, FALSE));
    bool shown = false;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 210)
            return std::nullopt;
        shown = true;
        SendMessage(request.window, WM_COMMAND, IDOK, 0);
        return IDOK;
    });
    ASSERT_TRUE(ChooseMenuCommand(frame->m_hWnd, 4108));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(::GetUpdateRect(horz->m_hWnd, nullptr, FALSE));
    EXPECT_TRUE(::GetUpdateRect(vert->m_hWnd, nullptr, FALSE));
    EXPECT_TRUE(::GetUpdateRect(view->m_hWnd, nullptr, FALSE));
}

// The centre mark follows the stitched extents: the rulers are repainted
// when a stitch widens them, and when the idle recount finds them
// shrunk, but not for a stitch inside them.
TEST_F(RulerBarTest, RulersRepaintWhenTheStitchedExtentsChange)
{
    OpenDesign();
    view->SetCellWidth(10);
    view->SetCellHeight(10);
    view->SetFirstColumn(0);
    view->SetFirstRow(0);
    CTavelDoc* document = GetActiveDocument();
    const auto settle = [&] {
        Pump();
        horz->UpdateWindow();
        vert->UpdateWindow();
    };
    const auto click = [&](int column, int row) {
        const LPARAM at = MAKELPARAM(column * 10 + 5, row * 10 + 5);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        view->SendMessage(WM_LBUTTONUP, 0, at);
    };
    const auto repainting = [&] { return ::GetUpdateRect(horz->m_hWnd, nullptr, FALSE) != FALSE; };
    const auto recount = [&] {
        for (int i = 0; i < 1000 && document->RunIdleStep(); ++i) {
        }
    };
    settle();

    click(3, 4);
    EXPECT_TRUE(repainting()) << "the first stitch";
    EXPECT_EQ(document->CDesignExtents::GetLeft(), 3);
    EXPECT_EQ(document->CDesignExtents::GetRight(), 4);
    recount();
    settle();
    click(8, 4);
    EXPECT_TRUE(repainting()) << "a stitch further right";
    recount();
    settle();
    click(5, 4);
    EXPECT_FALSE(repainting()) << "a stitch inside the extents";
    recount();
    settle();
    EXPECT_FALSE(repainting()) << "a recount that finds the extents as they were";

    // Erased by a right click: the extents shrink when the recount commits.
    const LPARAM at = MAKELPARAM(8 * 10 + 5, 4 * 10 + 5);
    view->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, at);
    view->SendMessage(WM_RBUTTONUP, 0, at);
    ASSERT_EQ(document->GetCellAt(8, 4)->GetTopLeft(), 0);
    settle();
    recount();
    EXPECT_TRUE(repainting()) << "the recount after an erasure";
    EXPECT_EQ(document->CDesignExtents::GetRight(), 6);
}

TEST_F(RulerBarTest, RulersRepaintThemselvesWhenTheViewZoomsAndScrolls)
{
    OpenDesign();
    const int h = horz->GetTextHeight();
    const int bottom = 2 * h + 4 - 2;
    // The long tick of the first tenth cell the view shows, where the view
    // has the cell now, with no repaint asked of the bar: only the view's
    // own messages redraw it.
    auto tickAtTenth = [&](const char* step) {
        Pump();
        horz->UpdateWindow();
        const WindowImage image = CaptureWindow(horz->m_hWnd);
        ASSERT_GT(view->GetCellWidth(), 3) << step;
        const int cell = (std::max(view->GetFirstColumn(), 0) / 10 + 1) * 10;
        const int x = ViewToBarX(view, horz, view->UnitsToPixelX(cell * 100, 100.0));
        ASSERT_GT(x, 2 * h + 4) << step;
        ASSERT_LT(x, (int)image.width) << step;
        EXPECT_EQ(image.At(x, bottom - 2 * h + 1), kRulerBlack) << step;
        EXPECT_EQ(image.At(x, bottom - 3 * h / 2), kRulerBlack) << step;
    };
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LEFT, 0), 0);
    tickAtTenth("fitted");
    ASSERT_TRUE(Choose(4075));
    tickAtTenth("zoom in");
    ASSERT_TRUE(Choose(4075));
    tickAtTenth("zoom in again");
    view->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_LINERIGHT, 0), 0);
    tickAtTenth("line right");
    ASSERT_TRUE(Choose(4076));
    tickAtTenth("zoom out");
}

// A ruler names the unit of its own window's design: a cross-stitch
// window's corner reads the same ("sts") while a lace design is active
// beside it as while its own design is active, and not the lace design's
// "pins", which the lace window's own corner shows.
TEST_F(RulerBarTest, TheCornerNamesTheUnitOfItsOwnWindowsDesign)
{
    auto corner = [this](CRulerBar* bar) {
        const WindowImage image = Capture(bar);
        const int side = std::min(bar->GetThickness(), image.height);
        std::vector<COLORREF> square;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                square.push_back(image.At(x, y));
        return square;
    };
    OpenDesign();
    CRulerBar* crossRuler = horz;
    const std::vector<COLORREF> own = corner(crossRuler);
    ASSERT_FALSE(own.empty());
    OpenDesign(4302);
    ASSERT_TRUE(GetActiveDocument()->IsLace());
    const std::vector<COLORREF> lace = corner(horz);
    EXPECT_NE(lace, own);
    EXPECT_EQ(corner(crossRuler), own);
}
