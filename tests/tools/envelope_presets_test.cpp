// Text Art hands the chosen preset to the envelope tool the right way up:
// the text shape table stores y upward (0 bottom), the envelope's points
// run downward, so a preset's stored point (x, y) lands at (x, 1 - y) of
// the box the user drags. The box below is dragged from pixel (0, 0) to
// (200, 100) on cells of 10 pixels: 20 x 10 cells, 5120 x 2560 in 1/256
// cell. Each expected point is worked by hand from the shape table, e.g.
// "Inflate Bottom" point 0 (0, 0.2) -> (0, 0.8) of the box -> (0, 2048).
// Then the key T straightens or curves the side whose middle point is under
// the pointer, and a free shape's point moves where it is dropped.
#include "frame_tool_fixture.h"

#include "support/dialog_driving.h"
#include "text/true_type_text.h"
#include "text/true_type_text_dlg.h"
#include "tools/envelope_tool.h"

#include <cstring>
#include <vector>

namespace {

class EnvelopePresetsTest : public FrameToolTest {
protected:
    void SetUp() override
    {
        FrameToolTest::SetUp();
        if (HasFatalFailure())
            return;
        CTrueTypeTextSettings settings;
        LOGFONT face{};
        face.lfHeight = -20;
        face.lfWeight = 400;
        std::strcpy(face.lfFaceName, "DejaVu Sans");
        settings.SetFont(face);
        settings.SetPointSize(10);
        GetCurrentTrueTypeText() = settings;
    }
    // Text Art of "Art" with the preset, then the box dragged.
    void TextArtInBox(int shape)
    {
        {
            ModalRecorder recorder(DriveDialog(IDD_TRUETYPE_TEXT, [shape](HWND dialog) {
                SetDlgItemText(dialog, 1152, "Art");
                SimulateClick(GetDlgItem(dialog, TRUETYPE_TEXT_ART));
                SendDlgItemMessage(dialog, TRUETYPE_SHAPES, CB_SETCURSEL, (WPARAM)shape, 0);
            }));
            ASSERT_TRUE(Choose(4136));
        }
        ASSERT_EQ(GetCurrentToolId(), 80);
        DragPixels(0, 0, 200, 100);
        ASSERT_EQ(GetEnvelopeOutline().step, 12);
    }
    static std::vector<CIntPoint> ControlPoints()
    {
        const EnvelopeOutline outline = GetEnvelopeOutline();
        return std::vector<CIntPoint>(outline.points, outline.points + 8);
    }
    static std::vector<BOOL> Curved()
    {
        const EnvelopeOutline outline = GetEnvelopeOutline();
        return std::vector<BOOL>(outline.curved, outline.curved + 4);
    }
};

} // namespace

TEST_F(EnvelopePresetsTest, PresetsLoadTheirEightPointsAndSideKindsTheRightWayUp)
{
    struct Case {
        int shape;
        std::vector<CIntPoint> points;
        std::vector<BOOL> curved;
    };
    const Case cases[] = {
        // "Inflate Bottom": (0,0.2) (0.5,0) (1,0.2) (1,0.5) (1,1) (0.5,1)
        // (0,1) (0,0.5), only side 0 curved: its middle point sags to the
        // box's bottom edge.
        {15,
         {{0, 2048}, {2560, 2560}, {5120, 2048}, {5120, 1280}, {5120, 0}, {2560, 0}, {0, 0}, {0, 1280}},
         {TRUE, FALSE, FALSE, FALSE}},
        // "Arc Down": (0,1) (0.5,0) (1,1) (0.9,1) (0.8,1) (0.5,0.4) (0.2,1)
        // (0.1,1), sides 0 and 2 curved.
        {5,
         {{0, 0}, {2560, 2560}, {5120, 0}, {4608, 0}, {4096, 0}, {2560, 1536}, {1024, 0}, {512, 0}},
         {TRUE, FALSE, TRUE, FALSE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        ASSERT_NO_FATAL_FAILURE(TextArtInBox(c.shape));
        EXPECT_EQ(ControlPoints(), c.points);
        EXPECT_EQ(Curved(), c.curved);
        RightClick(25, 15);
        EXPECT_EQ(GetCurrentToolId(), 0);
    }
}

TEST_F(EnvelopePresetsTest, TTogglesTheSideWhoseMiddlePointIsUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(TextArtInBox(15));
    // Side 0's middle point, P1, stands at (2560, 2560): pixel (100, 100).
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));
    SimulateKey(view->m_hWnd, 'T');
    Pump();
    EXPECT_EQ(Curved(), (std::vector<BOOL>{FALSE, FALSE, FALSE, FALSE}));
    // Side 2's middle point, P5, at (2560, 0): pixel (100, 0).
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 0));
    SimulateKey(view->m_hWnd, 'T');
    Pump();
    EXPECT_EQ(Curved(), (std::vector<BOOL>{FALSE, FALSE, TRUE, FALSE}));

}

// The free shape ("General") places its corners in two drags, its middle
// points halfway; a middle point picked and dropped elsewhere takes the
// half cell it is dropped on: P3, halfway down the right side at (5120,
// 1280), pixel (200, 50), dropped on pixel (240, 60), half cell (48, 12),
// stands at (6144, 1536); the others stay.
TEST_F(EnvelopePresetsTest, AFreeShapesMiddlePointMovesWhereItIsDropped)
{
    {
        ModalRecorder recorder(DriveDialog(IDD_TRUETYPE_TEXT, [](HWND dialog) {
            SetDlgItemText(dialog, 1152, "Art");
            SimulateClick(GetDlgItem(dialog, TRUETYPE_TEXT_ART));
            SendDlgItemMessage(dialog, TRUETYPE_SHAPES, CB_SETCURSEL, 0, 0);
        }));
        ASSERT_TRUE(Choose(4136));
    }
    DragPixels(0, 0, 200, 0);
    DragPixels(200, 100, 0, 100);
    ASSERT_EQ(GetEnvelopeOutline().step, 12);
    const std::vector<CIntPoint> placed{{0, 0},       {2560, 0}, {5120, 0},    {5120, 1280},
                                        {5120, 2560}, {2560, 2560}, {0, 2560}, {0, 1280}};
    ASSERT_EQ(ControlPoints(), placed);
    DragPixels(200, 50, 240, 60);
    std::vector<CIntPoint> moved = placed;
    moved[3] = CIntPoint(6144, 1536);
    EXPECT_EQ(ControlPoints(), moved);
}
