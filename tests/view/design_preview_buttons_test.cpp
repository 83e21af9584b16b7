// The design preview buttons: a sunken frame on grey with the design scaled
// into it; one keeps its own copy, the other shows its dialog's design as it
// is at each repaint.
#include "view_fixture.h"

#include "chart/cell.h"
#include "view/design_preview_buttons.h"

namespace {

constexpr COLORREF kPreviewGrey = RGB(192, 192, 192);
constexpr COLORREF kPreviewRed = RGB(200, 0, 0);
constexpr COLORREF kPreviewBlue = RGB(0, 0, 200);

// An 80 x 80 button: 3 pixels of frame leave 74 x 74, into which a 4 x 2
// design goes with 18-pixel cells, 72 x 36, centred at (4, 22); its first
// cell spans (4, 22) - (21, 39).
struct PreviewButtonCanvas {
    Canvas canvas{80, 80};
    DRAWITEMSTRUCT Item()
    {
        DRAWITEMSTRUCT item{};
        item.hDC = canvas.dc.GetSafeHdc();
        item.rcItem = RECT{0, 0, 80, 80};
        return item;
    }
};

class DesignPreviewButtonTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        doc->AllocateGrid(4, 2);
        doc->SetCellAt(0, 0, CCell(1));
    }
};

} // namespace

TEST_F(DesignPreviewButtonTest, KeepsItsOwnCopyWhileTheOtherFollowsTheDesign)
{
    CDesignPreviewButton copying;
    CStitchPreviewButton pointing;
    copying.SetDesign(doc.get());
    pointing.SetDesign(doc.get());
    // The dialog's design changes after both were given it.
    doc->SetCellAt(0, 0, CCell(2));
    PreviewButtonCanvas a, b;
    DRAWITEMSTRUCT itemA = a.Item(), itemB = b.Item();
    copying.DrawItem(&itemA);
    pointing.DrawItem(&itemB);
    EXPECT_EQ(a.canvas.At(12, 30), kPreviewRed);
    EXPECT_EQ(b.canvas.At(12, 30), kPreviewBlue);
    for (PreviewButtonCanvas* c : {&a, &b}) {
        EXPECT_EQ(c->canvas.At(40, 10), kPreviewGrey); // above the design
        EXPECT_EQ(c->canvas.At(40, 70), kPreviewGrey); // below it
        EXPECT_NE(c->canvas.At(0, 40), kPreviewGrey);  // the frame
    }
}

TEST_F(DesignPreviewButtonTest, WithoutADesignTheButtonStaysBlank)
{
    CDesignPreviewButton copying;
    copying.SetDesign(doc.get());
    copying.SetDesign(nullptr);
    EXPECT_EQ(copying.GetDesign(), nullptr);
    CStitchPreviewButton pointing;
    for (CButton* button : {static_cast<CButton*>(&copying), static_cast<CButton*>(&pointing)}) {
        PreviewButtonCanvas c;
        DRAWITEMSTRUCT item = c.Item();
        button->DrawItem(&item);
        EXPECT_EQ(c.canvas.Inked(), 0);
    }
}
