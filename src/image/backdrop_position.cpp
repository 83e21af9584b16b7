// The Position Backdrop panel: the backdrop's placement typed in cells,
// the width and height keeping the picture's aspect, and dropping the
// alignment.
#include "image/backdrop_picture.h"

#include "foundation/bound_dialog.h"
#include "platform/windows/dialog.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

#include <cstdio>

namespace {

enum BackdropPositionControl {
    kBackdropOriginalText = 4387,
    kBackdropLeftEdit = 130,
    kBackdropTopEdit = 132,
    kBackdropWidthEdit = 134,
    kBackdropWidthScroll = 135,
    kBackdropHeightEdit = 136,
    kBackdropHeightScroll = 137,
    kBackdropAdjustTopLeft = 2507,
    kBackdropAdjustBottomRight = 2508,
    kBackdropResetAdjustments = 2509,
    kBackdropAutoAdjust = 2632,
};

// The panel's fields and the picture they place, for its callback.
struct BackdropPositionState {
    CBackdropPicture* picture = nullptr;
    double left = 0, top = 0, width = 0, height = 0;
    // The alignment tool to start once the panel has closed.
    int tool = 0;
};

CDoubleFieldBinding BackdropField(int editId, double minimum, double value, double* target)
{
    return CDoubleFieldBinding(editId, editId + 1, minimum, 9999, 1.0, value, target, "%.1f");
}

void BackdropPositionCallback(HWND dialog, int id, void* context)
{
    auto* state = static_cast<BackdropPositionState*>(context);
    CBackdropPicture* picture = state->picture;
    char text[128];
    std::snprintf(text, sizeof text, "Left %.1f, top %.1f, width %.1f, height %.1f", picture->GetLeft(),
                  picture->GetTop(), picture->GetWidth(), picture->GetHeight());
    SetDlgItemText(dialog, kBackdropOriginalText, text);
    CBoundDialog::SaveFields(dialog);
    const double pixelWidth = picture->GetPixelWidth(), pixelHeight = picture->GetPixelHeight();
    if ((id == kBackdropWidthEdit || id == kBackdropWidthScroll) && pixelWidth > 0) {
        CBoundDialog::UpdateDoubleFields(
            dialog, BackdropField(kBackdropHeightEdit, 1, state->width * pixelHeight / pixelWidth, &state->height));
    } else if ((id == kBackdropHeightEdit || id == kBackdropHeightScroll) && pixelHeight > 0) {
        CBoundDialog::UpdateDoubleFields(
            dialog, BackdropField(kBackdropWidthEdit, 1, state->height * pixelWidth / pixelHeight, &state->width));
    } else if (id == kBackdropResetAdjustments) {
        // The pairs go too: the next reading of the design shows the
        // picture unaligned, as the user asked.
        picture->ResetAdjustment();
        RequestViewRedraw();
    } else if (id == kBackdropAdjustTopLeft || id == kBackdropAdjustBottomRight || id == kBackdropAutoAdjust) {
        picture->DiscardAdjustment();
        state->tool = id == kBackdropAdjustTopLeft ? 160 : id == kBackdropAdjustBottomRight ? 161 : 162;
        EndDialog(dialog, 0);
        RequestViewRedraw();
    }
}

} // namespace

BOOL CBackdropPicture::RunPositionPanel()
{
    BackdropPositionState state;
    state.picture = this;
    CBoundDialog panel(nullptr, 4501, BackdropPositionCallback, &state);
    panel.AddDoubleField(BackdropField(kBackdropLeftEdit, -9999, m_left, &state.left));
    panel.AddDoubleField(BackdropField(kBackdropTopEdit, -9999, m_top, &state.top));
    panel.AddDoubleField(BackdropField(kBackdropWidthEdit, 1, m_width, &state.width));
    panel.AddDoubleField(BackdropField(kBackdropHeightEdit, 1, m_height, &state.height));
    if (panel.DoModal() != 1) {
        // The drag or click on the view is done with the tool.
        if (state.tool)
            SetCurrentTool(4, state.tool, 0);
        return FALSE;
    }
    m_left = state.left;
    m_top = state.top;
    m_width = state.width;
    m_height = state.height;
    return TRUE;
}
