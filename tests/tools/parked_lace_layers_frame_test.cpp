// Lace designs show and hide their kinds of element as layers: a change
// of the grid angle and the refit after a corner convert and move the
// pins of a kind hidden or fixed as they do the shown ones, so that the
// kind comes back where its twins are.
#include "chart/chart_item.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "platform/windows/messages.h"
#include "shell/new_design_defaults.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "tools/floating_copy_at_point.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kLaceCellPixels = 10;

class ParkedLaceLayersTest : public ShellTest {
protected:
    // A new bobbin lace design at 45 degrees (or a bead design) through
    // File > New, shown at 10-pixel cells, with a pin at (x, y) on each of
    // layers 0 and 1 and layer 1 hidden or fixed.
    void Open(double x, double y, bool hidden, int type = 8192)
    {
        SetDefaultDesignType(type);
        SetNewDesignWidth(20);
        SetNewDesignHeight(20);
        SetNewDesignAngle(45);
        {
            // The bead tool a bead design starts with asks for bead
            // colours from the charts: declined.
            ModalRecorder beadColours([](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind == ModalKind::Dialog && request.id == 162)
                    return IDCANCEL;
                return std::nullopt;
            });
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(4000, 0), 0);
            Pump();
        }
        doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetDesignType(), type);
        view = ::GetActiveView();
        ASSERT_NE(view, nullptr);
        view->SetViewPosition(ViewPosition{kLaceCellPixels, kLaceCellPixels, 0, 0});
        CRect client;
        view->GetClientRect(&client);
        view->UpdateVisibleCells(client.Width(), client.Height());
        for (int layer : {0, 1}) {
            CLineSegment pin;
            pin.SetStart(CDoublePoint(x, y));
            pin.SetEnd(CDoublePoint(x, y));
            pin.SetColour(0);
            pin.SetLayer(layer);
            doc->AddLine(pin);
        }
        if (hidden)
            doc->SetLayerVisible(1, FALSE);
        else
            doc->SetLayerFixed(1, TRUE);
        doc->ApplyLayerState();
        ASSERT_EQ(doc->GetParkedLineCount(), 1);
    }
    // Layer 1 shown and unfixed: both pins, layer 0's first.
    void ShowAll(CDoublePoint pins[2])
    {
        doc->SetLayerVisible(1, TRUE);
        doc->SetLayerFixed(1, FALSE);
        doc->ApplyLayerState();
        ASSERT_EQ(doc->GetParkedLineCount(), 0);
        ASSERT_EQ(doc->GetLineCount(), 2);
        CLineSegment line;
        for (int i = 0; i < 2; i++) {
            doc->GetLine(&line, i);
            ASSERT_EQ(line.GetLayer(), i);
            pins[i] = line.GetStart();
        }
    }
    static int Px(double cells) { return (int)std::lround(cells * kLaceCellPixels); }
    void Click(double x, double y)
    {
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Px(x), Px(y)));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Px(x), Px(y)));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Px(x), Px(y)));
        Pump();
    }
    void Drag(double x1, double y1, double x2, double y2)
    {
        view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Px(x1), Px(y1)));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Px(x1), Px(y1)));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Px(x2), Px(y2)));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(Px(x2), Px(y2)));
        Pump();
    }

    CTavelDoc* doc = nullptr;
    CTavelView* view = nullptr;
};

} // namespace

// Bobbin Lace Grid from 45 to 60 degrees with a pin at (7, 5) on layers 0
// and 1. The rows of a section at angle g lie 0.5 / tan g apart: y = 5 is
// row 10 at 45 degrees (0.5 apart), and row 10 at 60 degrees lies at
// 10 x 0.5 / tan 60 = 5 / sqrt 3 = 2.88675; x stays 7. With layer 1 hidden
// or fixed during the change, both pins end there.
TEST_F(ParkedLaceLayersTest, GridAngleConvertsThePinsOfHiddenAndFixedKinds)
{
    for (const bool hidden : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(Open(7, 5, hidden));
        {
            ScopedModalHook hook(DriveDialog(2217, [](HWND dialog) {
                SetDlgItemText(dialog, 1445, "60");
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1445, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, 1445));
            }));
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(4350, 0), 0);
            Pump();
        }
        // The kind stays as it was set: hidden or fixed, its pin parked.
        EXPECT_EQ(doc->IsLayerVisible(1), hidden ? FALSE : TRUE) << hidden;
        EXPECT_EQ(doc->IsLayerFixed(1), hidden ? FALSE : TRUE) << hidden;
        EXPECT_EQ(doc->GetParkedLineCount(), 1) << hidden;
        CDoublePoint pins[2];
        ASSERT_NO_FATAL_FAILURE(ShowAll(pins));
        for (const CDoublePoint& pin : pins) {
            EXPECT_NEAR(pin.x, 7, 1.0 / 256) << hidden;
            EXPECT_NEAR(pin.y, 5 / std::sqrt(3.0), 1.0 / 256) << hidden;
        }
    }
}

// Create Corner Design: the drag from the inside point (10, 10) to the
// outside point (4, 16) and a click insert a corner spanning (4, 4) ..
// (16, 16), and the refit moves everything by (-4, -4). Twin pins at
// (3, 3), outside the corner's outline, both end at (-1, -1).
TEST_F(ParkedLaceLayersTest, CornerRefitMovesThePinsOfHiddenAndFixedKinds)
{
    for (const bool hidden : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(Open(3, 3, hidden));
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(4331, 0), 0);
        Pump();
        ASSERT_EQ(GetCurrentToolId(), 144);
        Drag(10, 10, 4, 16);
        Click(8, 8);
        ASSERT_EQ(doc->GetWidth(), 13) << hidden;
        CDoublePoint pins[2];
        ASSERT_NO_FATAL_FAILURE(ShowAll(pins));
        for (const CDoublePoint& pin : pins) {
            EXPECT_NEAR(pin.x, -1, 1.0 / 256) << hidden;
            EXPECT_NEAR(pin.y, -1, 1.0 / 256) << hidden;
        }
    }
}

// Create Corner Design with twin pins at (7, 13), inside the corner's
// outline: the lace is copied round the corner, each kind with its own
// pin, so after it every kind holds two pins, the original and its turned
// copy, both at its twin's places, whether the second kind was shown,
// hidden or fixed during it.
TEST_F(ParkedLaceLayersTest, CornerCopiesThePinsOfEveryKindRoundTheCorner)
{
    enum { kKindShown, kKindHidden, kKindFixed };
    for (const int state : {kKindShown, kKindHidden, kKindFixed}) {
        ASSERT_NO_FATAL_FAILURE(Open(7, 13, state == kKindHidden));
        if (state == kKindShown) {
            doc->SetLayerFixed(1, FALSE);
            doc->ApplyLayerState();
        }
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(4331, 0), 0);
        Pump();
        ASSERT_EQ(GetCurrentToolId(), 144);
        Drag(10, 10, 4, 16);
        Click(8, 8);
        doc->SetLayerVisible(1, TRUE);
        doc->SetLayerFixed(1, FALSE);
        doc->ApplyLayerState();
        std::vector<std::pair<long, long>> pins[2];
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            ASSERT_TRUE(line.GetLayer() == 0 || line.GetLayer() == 1) << state;
            pins[line.GetLayer()].emplace_back(std::lround(line.GetStart().x * 256), std::lround(line.GetStart().y * 256));
        }
        for (auto& kind : pins)
            std::sort(kind.begin(), kind.end());
        EXPECT_EQ(pins[0].size(), 2u) << state;
        EXPECT_EQ(pins[1], pins[0]) << state;
    }
}

// A floating copy stamped at the lace point (7, 5) (a motif saved with the
// second kind hidden): a pin at its own point (0, 0) and a pin line one
// lattice step long, each on layer 0 and again parked on layer 1. The pin
// lands on the point itself, (7, 5); every parked element of layer 1
// lands where its layer-0 twin does, and stays parked while layer 1 is
// hidden in the design.
TEST_F(ParkedLaceLayersTest, StampingACopyAtAPointCarriesItsHiddenKinds)
{
    for (const bool hiddenHere : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(Open(3, 3, true));
        doc->DeleteAllLines();
        doc->SetLayerVisible(1, !hiddenHere);
        doc->ApplyLayerState();
        CDesign* copy = doc->Clone();
        copy->DeleteAllLines();
        for (const CDoublePoint end : {CDoublePoint(0, 0), CDoublePoint(1, 0)}) {
            CLineSegment line;
            line.SetStart(CDoublePoint(0, 0));
            line.SetEnd(end);
            line.SetColour(0);
            copy->AddLine(line);
            line.SetLayer(1);
            copy->AddParkedLine(line);
        }
        ReplaceFloatingCopy(copy);
        PasteFloatingDesignAtPoint(7, 5, 0, 1);
        ReplaceFloatingCopy(nullptr);
        EXPECT_EQ(doc->GetParkedLineCount(), hiddenHere ? 2 : 0) << hiddenHere;
        doc->SetLayerVisible(1, TRUE);
        doc->ApplyLayerState();
        std::vector<std::vector<long>> kinds[2];
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            ASSERT_TRUE(line.GetLayer() == 0 || line.GetLayer() == 1) << hiddenHere;
            kinds[line.GetLayer()].push_back({std::lround(line.GetStart().x * 256), std::lround(line.GetStart().y * 256),
                                              std::lround(line.GetEnd().x * 256), std::lround(line.GetEnd().y * 256)});
        }
        for (auto& kind : kinds)
            std::sort(kind.begin(), kind.end());
        ASSERT_EQ(kinds[0].size(), 2u) << hiddenHere;
        EXPECT_EQ(kinds[1], kinds[0]) << hiddenHere;
        EXPECT_EQ(kinds[0][0], (std::vector<long>{7 * 256, 5 * 256, 7 * 256, 5 * 256})) << hiddenHere;
    }
}

// The same change with twin pins at (7, 5) also inside a placed item at
// (0, 0) (the item's own pins on layers 0 and 1, layer 1 hidden): the
// four pins end at (7, 5 / sqrt 3) = (7, 2.88675), the item's as the
// design's.
TEST_F(ParkedLaceLayersTest, GridAngleConvertsThePinsOfHiddenKindsInPlacedItems)
{
    ASSERT_NO_FATAL_FAILURE(Open(7, 5, true));
    CChart content;
    content.AllocateGrid(10, 10);
    content.SetCellAt(0, 0, CCell(1));
    for (int layer : {0, 1}) {
        CLineSegment pin;
        pin.SetStart(CDoublePoint(7, 5));
        pin.SetEnd(CDoublePoint(7, 5));
        pin.SetColour(0);
        pin.SetLayer(layer);
        content.AddLine(pin);
    }
    doc->AddObject(0, 0, new CObjectChart(content), 0, 1);
    ASSERT_EQ(doc->GetObjectCount(), 1);
    doc->ApplyLayerState();
    ASSERT_EQ(doc->GetObject(0)->GetParkedLineCount(), 1);
    {
        ScopedModalHook hook(DriveDialog(2217, [](HWND dialog) {
            SetDlgItemText(dialog, 1445, "60");
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1445, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, 1445));
        }));
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(4350, 0), 0);
        Pump();
    }
    doc->SetLayerVisible(1, TRUE);
    doc->ApplyLayerState();
    ASSERT_EQ(doc->GetObjectCount(), 1);
    ASSERT_EQ(doc->GetLineCount(), 4);
    CLineSegment line;
    for (int i = 0; i < 4; i++) {
        doc->GetLine(&line, i);
        EXPECT_NEAR(line.GetStart().x, 7, 1.0 / 256) << i;
        EXPECT_NEAR(line.GetStart().y, 5 / std::sqrt(3.0), 1.0 / 256) << i;
    }
}

// After a corner made with the second kind hidden or fixed, the copy left
// floating (and on the clipboard) was taken while every kind was joined.
// Put down again at (2, 2), its twin pins at one point are placed as with
// every kind shown, where one pin of a point is kept: the corner's two
// shown pins of the first kind stay as they were, and no pin of the
// second kind is shown; three of them are kept apart (the corner's two
// and the one put down; counted by hand).
TEST_F(ParkedLaceLayersTest, ACopyLeftByACornerKeepsAHiddenOrFixedKindApartWhenPutDown)
{
    for (const bool hidden : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(Open(7, 13, hidden));
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(4331, 0), 0);
        Pump();
        ASSERT_EQ(GetCurrentToolId(), 144);
        Drag(10, 10, 4, 16);
        Click(8, 8);
        ASSERT_NE(GetFloatingCopy(), nullptr) << hidden;
        ASSERT_EQ(doc->GetParkedLineCount(), 2) << hidden;
        ASSERT_EQ(doc->GetLineCount(), 2) << hidden;
        PasteFloatingDesignAtPoint(2, 2, 0, 1);
        EXPECT_EQ(doc->GetLineCount(), 2) << hidden;
        EXPECT_EQ(doc->GetParkedLineCount(), 3) << hidden;
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++)
            EXPECT_EQ(doc->GetLine(&line, i)->GetLayer(), 0) << hidden;
        for (int i = 0; i < doc->GetParkedLineCount(); i++)
            EXPECT_EQ(doc->GetParkedLine(&line, i)->GetLayer(), 1) << hidden;
    }
}

// Edit > Copy dragged from (6, 4) to (9, 6) over a pin at (7, 5) on the
// first kind and one at (8, 5) on the second, put down with a click at
// (12, 10): the copy's corner is its first pin, so the pins come again
// moved by (5, 5), at (12, 10) and (13, 10) (worked by hand); a second
// click there puts pins where pins of their kinds stand, and they take
// their places. With the second kind hidden or fixed during it, the copy
// takes that kind too and every kind ends as with every kind shown.
// Edit > Move over the same
// pins leaves a hidden or fixed kind where it was, once, and moves the
// first pin to (12, 10).
// A copy wider than 1 is centred on the pointer: pins at (7, 5) and
// (11, 7), dragged over from (6, 4) to (12, 8), span 4 x 2, so a click at
// (12, 10) puts them back by (4 / 2, 2 / 2) = (2, 1) from it, at (10, 9)
// and (14, 11) (worked by hand), in bobbin lace and torchon alike.
// A bead design (square beads, rows turned upright, every odd column half
// a bead down: centres at (c + 0.5, k) in even columns c and
// (c + 0.5, k + 0.5) in odd ones) does the same with beads at (7.5, 5.5)
// and (8.5, 5). Points snap to the nearest centre: the drag from
// (6.2, 4.2) to (9.2, 6.2) spans (6.5, 4)..(9.5, 6.5), and the click at
// (12.2, 10.2) is (12.5, 10). The copy keeps the beads' places from the
// span's corner, so they move by (12.5, 10) - (6.5, 4) = (6, 6), an even
// number of columns: to (13.5, 11.5) and (14.5, 11) (worked by hand).
TEST_F(ParkedLaceLayersTest, CopyAndMoveTakeTheHiddenAndFixedKindsAsCellDesignsDo)
{
    using Pins = std::vector<std::pair<long, long>>;
    const auto pin = [](double x, double y) { return std::pair{std::lround(x * 256), std::lround(y * 256)}; };
    enum { kKindShown, kKindHidden, kKindFixed };
    const struct {
        int type;
        std::pair<double, double> pins[2], from, to, click, pasted[2];
    } designs[] = {
        {8192, {{7, 5}, {8, 5}}, {6, 4}, {9, 6}, {12, 10}, {{12, 10}, {13, 10}}},
        {0x200000, {{7.5, 5.5}, {8.5, 5}}, {6.2, 4.2}, {9.2, 6.2}, {12.2, 10.2}, {{13.5, 11.5}, {14.5, 11}}},
        {8192, {{7, 5}, {11, 7}}, {6, 4}, {12, 8}, {12, 10}, {{10, 9}, {14, 11}}},
        {2048, {{7, 5}, {11, 7}}, {6, 4}, {12, 8}, {12, 10}, {{10, 9}, {14, 11}}},
    };
    for (const auto& design : designs) {
        for (const int command : {4010, 4011}) {
            for (const int state : {kKindShown, kKindHidden, kKindFixed}) {
                const std::string what =
                    std::to_string(design.type) + " " + std::to_string(command) + " " + std::to_string(state);
                ASSERT_NO_FATAL_FAILURE(Open(3, 3, state == kKindHidden, design.type));
                doc->DeleteAllLines();
                doc->SetLayerVisible(1, TRUE);
                doc->SetLayerFixed(1, FALSE);
                doc->ApplyLayerState();
                for (int layer : {0, 1}) {
                    const auto [x, y] = design.pins[layer];
                    CLineSegment line;
                    line.SetStart(CDoublePoint(x, y));
                    line.SetEnd(CDoublePoint(x, y));
                    line.SetColour(design.type == 8192 ? 0 : 1);
                    line.SetBeadFlag(design.type == 8192 ? FALSE : TRUE);
                    line.SetLayer(layer);
                    doc->AddLine(line);
                }
                doc->SetLayerVisible(1, state != kKindHidden);
                doc->SetLayerFixed(1, state == kKindFixed);
                doc->ApplyLayerState();
                frame->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
                Pump();
                Drag(design.from.first, design.from.second, design.to.first, design.to.second);
                Click(design.click.first, design.click.second);
                if (command == 4010)
                    Click(design.click.first, design.click.second);
                CancelCurrentTool();
                ReplaceFloatingCopy(nullptr);
                doc->SetLayerVisible(1, TRUE);
                doc->SetLayerFixed(1, FALSE);
                doc->ApplyLayerState();
                Pins pins[2];
                CLineSegment line;
                for (int i = 0; i < doc->GetLineCount(); i++) {
                    doc->GetLine(&line, i);
                    ASSERT_TRUE(line.GetLayer() == 0 || line.GetLayer() == 1) << what;
                    pins[line.GetLayer()].push_back(pin(line.GetStart().x, line.GetStart().y));
                }
                for (auto& kind : pins)
                    std::sort(kind.begin(), kind.end());
                const bool moved = command == 4011;
                const auto at = [&](const std::pair<double, double>& p) { return pin(p.first, p.second); };
                const Pins first = moved ? Pins{at(design.pasted[0])} : Pins{at(design.pins[0]), at(design.pasted[0])};
                EXPECT_EQ(pins[0], first) << what;
                const Pins second = moved && state != kKindShown ? Pins{at(design.pins[1])}
                                    : moved                      ? Pins{at(design.pasted[1])}
                                                                 : Pins{at(design.pins[1]), at(design.pasted[1])};
                EXPECT_EQ(pins[1], second) << what;
            }
        }
    }
}
