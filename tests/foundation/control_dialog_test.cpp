/*
 * Exercises the small button classes and the popup dialog inside a real dialog window built from a
 * template made in code. The fixture creates a popup with four buttons, and the tests attach a
 * control class to one or two of them by subclassing. Drawing is checked by calling DrawItem on a
 * memory bitmap and reading one pixel, and input by simulated clicks. Modal colour dialogs are
 * answered by a recorder that has to exist before the click.
 */
#include "foundation/small_controls.h"

#include "platform/gdi/cdc.h"
#include "platform/framework/colour_dialog.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/window_styles.h"
#include "support/modal_expectations.h"
#include "tools/auto_shading_dialog.h"

#include <gtest/gtest.h>

namespace {

constexpr int kControlTemplate = 9103;
constexpr int kSwatch = 10;
constexpr int kForward = 11;
constexpr int kBuffered = 12;
constexpr int kOther = 13;

// Supplies the hooks that the buffered base class calls. The flag is a plain member so that a test
// can ask for a redraw, and the counter tells a real redraw from a copy of the buffered picture,
// which look the same on screen.
class CountingButton : public CBufferedDropButton<> {
public:
    BOOL IsRedrawNeeded() override { return m_needed; }
    void SetRedrawNeeded(BOOL needed) override { m_needed = needed; }
    void DrawContent(CDC* dc, CRect rect) override
    {
        ++draws;
        HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
        FillRect(dc->GetSafeHdc(), &rect, brush);
        DeleteObject(brush);
    }
    int draws = 0;
    BOOL m_needed = FALSE;
};

// Stands in as the owner of the forwarding button and keeps the last point, so no auto shading
// window has to be opened.
class ShadingOwner : public CAutoShadingDlg {
public:
    void OnPreviewPoint(int x, int y) override
    {
        ++calls;
        last = POINT{x, y};
    }
    int calls = 0;
    POINT last{};
};

class ControlDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTemplate t;
        t.id = kControlTemplate;
        t.caption = "Controls";
        t.style = WS_POPUP | WS_CAPTION;
        t.cx = 120;
        t.cy = 60;
        // The buttons share one row and differ in id, position and style. At 20 units wide and 25
        // apart they do not overlap.
        auto add = [&](int id, int x, DWORD style) {
            DialogItemTemplate item;
            item.id = id;
            item.className = WC_BUTTON;
            item.style = style | WS_VISIBLE;
            item.x = x;
            item.y = 5;
            item.cx = 20;
            item.cy = 14;
            t.controls.push_back(item);
        };
        add(kSwatch, 5, BS_OWNERDRAW);
        add(kForward, 30, BS_PUSHBUTTON);
        add(kBuffered, 55, BS_OWNERDRAW);
        add(kOther, 80, BS_OWNERDRAW);
        RegisterDialogTemplate(t);
        // The template must be registered first, since Create finds it by its id. If this fails,
        // the test body is skipped.
        ASSERT_TRUE(popup.Create(kControlTemplate, nullptr));
    }
    void TearDown() override
    {
        // The window goes before the template it was made from.
        popup.DestroyWindow();
        UnregisterDialogTemplate(kControlTemplate);
    }

    // Draws an owner-drawn button into a memory context of its size.
    static COLORREF DrawAndRead(CButton& button, int x, int y)
    {
        RECT client{};
        button.GetClientRect(&client);
        // A colour bitmap: one compatible with a fresh memory context
        // would be monochrome.
        HDC display = GetDC(nullptr);
        HDC screen = CreateCompatibleDC(display);
        HBITMAP bitmap = CreateCompatibleBitmap(display, client.right, client.bottom);
        ReleaseDC(nullptr, display);
        // The old bitmap is kept to be selected again before the cleanup, because a bitmap still
        // selected into a context cannot be deleted.
        HGDIOBJ old = SelectObject(screen, bitmap);
        DRAWITEMSTRUCT item{};
        item.hDC = screen;
        item.rcItem = client;
        item.hwndItem = button.GetSafeHwnd();
        // Calling DrawItem directly avoids waiting for a paint message. The bitmap is new in each
        // call, so a button that skips its redraw must still copy its picture here for the pixel
        // to be right.
        button.DrawItem(&item);
        COLORREF pixel = GetPixel(screen, x, y);
        SelectObject(screen, old);
        DeleteObject(bitmap);
        DeleteDC(screen);
        return pixel;
    }

    CPopupDialog popup;
};

TEST_F(ControlDialogTest, ColourButtonShowsItsColourAndTakesAChosenOne)
{
    CColourButton swatch;
    ASSERT_TRUE(swatch.SubclassDlgItem(kSwatch, &popup));
    // The corner belongs to a black edge, while the point 5, 5 lies in the swatch, which starts
    // out white.
    EXPECT_EQ(DrawAndRead(swatch, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(DrawAndRead(swatch, 5, 5), RGB(255, 255, 255));

    swatch.SetColour(RGB(1, 2, 3));
    ColourDialogRequest seen;
    {
        // The handler plays the user: it copies the request before changing it, so seen shows what
        // the button asked for, then fills in a colour and answers OK.
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            auto* colour = static_cast<ColourDialogRequest*>(request.data);
            seen = *colour;
            colour->chosen = RGB(40, 50, 60);
            return IDOK;
        });
        SimulateClick(swatch.GetSafeHwnd());
        ASSERT_EQ(recorder.Requests().size(), 1u);
    }
    EXPECT_EQ(seen.initial, RGB(1, 2, 3));
    EXPECT_TRUE(seen.fullOpen);
    EXPECT_EQ(seen.customColours[7], RGB(255, 255, 255));
    EXPECT_EQ(swatch.GetColour(), RGB(40, 50, 60));
    EXPECT_EQ(DrawAndRead(swatch, 5, 5), RGB(40, 50, 60));

    // This recorder is given no handler that picks a colour, so the button must keep the one
    // chosen before. The earlier recorder has already gone with its block.
    ModalRecorder cancel;
    SimulateClick(swatch.GetSafeHwnd());
    EXPECT_EQ(swatch.GetColour(), RGB(40, 50, 60));
}

TEST_F(ControlDialogTest, MouseForwardButtonHandsPointsToItsOwner)
{
    CMouseForwardButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kForward, &popup));
    ShadingOwner owner;
    button.SetOwner(&owner);
    // One click must give just one call, with the point in the button's own coordinates.
    SimulateClickAt(button.GetSafeHwnd(), 4, 6);
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(owner.last.x, 4);
    EXPECT_EQ(owner.last.y, 6);
}

TEST_F(ControlDialogTest, BufferedButtonRedrawsOnlyWhenNeededOrResized)
{
    CountingButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kBuffered, &popup));
    // The first drawing calls DrawContent although the flag is FALSE, as there is no picture to
    // copy yet. The second, at the same size and without the flag, leaves the count at 1.
    EXPECT_EQ(DrawAndRead(button, 2, 2), RGB(10, 200, 30));
    DrawAndRead(button, 2, 2);
    EXPECT_EQ(button.draws, 1);
    button.m_needed = TRUE;
    DrawAndRead(button, 2, 2);
    EXPECT_EQ(button.draws, 2);
    RECT r{};
    button.GetClientRect(&r);
    // The client area becomes 5 pixels wider, so a picture of the old size no longer fits and the
    // content is drawn a third time.
    button.MoveWindow(0, 0, r.right + 5, r.bottom);
    EXPECT_EQ(DrawAndRead(button, 2, 2), RGB(10, 200, 30));
    EXPECT_EQ(button.draws, 3);
}

TEST_F(ControlDialogTest, DropTargetRefusesTheDraggedButtonItself)
{
    CountingButton dragged;
    CountingButton other;
    ASSERT_TRUE(dragged.SubclassDlgItem(kBuffered, &popup));
    ASSERT_TRUE(other.SubclassDlgItem(kOther, &popup));
    // Both buttons share this record. It is how a drop target learns which button is being dragged
    // and how the drag source learns where it was dropped.
    CButtonDragRecord record;
    dragged.SetDragRecord(&record);
    other.SetDragRecord(&record);
    // Set by hand in place of a real drag. The target with this id refuses, and the other one
    // offers a move.
    record.draggedId = kBuffered;
    EXPECT_EQ(dragged.GetDropTarget()->OnDragEnter(), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_EQ(other.GetDropTarget()->OnDragOver(), (DROPEFFECT)DROPEFFECT_MOVE);
    // Leaving must clear the move effect that the drag over has just set.
    other.GetDropTarget()->OnDragLeave();
    EXPECT_EQ(other.GetDropTarget()->GetLastEffect(), (DROPEFFECT)DROPEFFECT_NONE);
    EXPECT_TRUE(other.GetDropTarget()->OnDrop());
    EXPECT_EQ(record.targetId, kOther);
}

TEST_F(ControlDialogTest, PopupFitsItsControlsWithThreePixels)
{
    HWND last = GetDlgItem(popup.GetSafeHwnd(), kOther);
    RECT client{};
    popup.GetClientRect(&client);
    // Move a control beyond the right edge: the window must widen.
    MoveWindow(last, client.right + 10, 2, 20, 10, TRUE);
    // Measured after the control has moved but before the fit, so the difference comes from
    // FitToControls alone.
    RECT before{};
    popup.GetWindowRect(&before);
    popup.FitToControls();
    popup.GetClientRect(&client);
    RECT after{};
    popup.GetWindowRect(&after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_GT(after.right, before.right);
    RECT control{};
    GetWindowRect(last, &control);
    // The control's corner is taken in screen coordinates and converted, to be comparable with the
    // client area. The right edge must lie exactly 3 pixels beyond it.
    POINT corner{control.right, control.bottom};
    ScreenToClient(popup.GetSafeHwnd(), &corner);
    EXPECT_EQ(client.right, corner.x + 3);
}

} // namespace
