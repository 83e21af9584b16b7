/*
 * Runs the dialog that edits a border generator of its own and, after OK, makes it the program's
 * current border. The settings live in the dialog's fields and pieces, apart from the style, which
 * is held in m_border; CopyIntoBorder carries the fields over before a build. A change sets
 * m_countdown, and the timer later drops what was built and repaints the preview, which reads the
 * controls and builds anew. A border that fits the preview is assembled whole, a larger one as a
 * window of cells. OnOK and SaveBorderFile build the whole border at once, without waiting for the
 * timer.
 */
#include "motifs/border_generator_dlg.h"

#include "chart/design.h"
#include "document/undo_steps.h"
#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "foundation/streams.h"
#include "motifs/border_generator.h"
#include "motifs/library_browser_dlg.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"
#include "platform/windows/sys_colors.h"
#include "shell/file_dialogs.h"
#include "shell/frame_commands.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"

#include <algorithm>
#include <cstdio>

namespace {

// The style at the last OK, kept in memory for the next time the dialog opens; Cancel leaves it
// alone.
int g_lastBorderStyle = 0;

// The hide check boxes and their bits, in the order of the dialog's array.
constexpr int kHideChecks[8] = {2768, 2769, 2766, 2767, 2770, 2771, 2773, 2772};
// Entry i belongs to check box kHideChecks[i] and to m_hide[i], so the two arrays must be
// reordered together. UpdateControls also relies on the positions: 0 and 1 are top and bottom, 2
// and 3 left and right, 4 to 7 the corners.
constexpr int kHideBits[8] = {BORDER_HIDE_TOP,      BORDER_HIDE_BOTTOM,       BORDER_HIDE_LEFT,
                              BORDER_HIDE_RIGHT,    BORDER_HIDE_TOP_LEFT,     BORDER_HIDE_TOP_RIGHT,
                              BORDER_HIDE_BOTTOM_RIGHT, BORDER_HIDE_BOTTOM_LEFT};
constexpr int kFlipTop = 2356, kFlipBottom = 2354, kFlipLeft = 2355, kFlipRight = 2357;

// A piece that is missing gives a null pointer, which PiecesChosen later reads as not chosen. The
// caller owns the clone.
std::unique_ptr<CDesign> CopyOfPiece(const CDesign* design)
{
    return std::unique_ptr<CDesign>(design ? const_cast<CDesign*>(design)->Clone() : nullptr);
}

} // namespace

CBorderGeneratorDlg::CBorderGeneratorDlg(CWnd* parent)
    : CHelpDialog(IDD_BORDER_GENERATOR, parent), m_border(std::make_unique<CBorderGenerator>())
{
    // The dialog starts from the current border's values and pieces and
    // leaves that border in place until OK.
    if (const CBorderGenerator* previous = GetCurrentBorder()) {
        m_straight = CopyOfPiece(previous->GetStraightPiece());
        m_corner = CopyOfPiece(previous->GetCornerPiece());
        m_circle = CopyOfPiece(previous->GetCirclePiece());
        m_drawOutline = previous->GetDrawOutline() ? 1 : 0;
        // A count outside the range becomes 1 and not the nearest limit: 100 stays 100, but 0 and
        // 150 both give 1. This keeps the first validation in DoDataExchange from failing on a
        // value the user did not type.
        const auto oneTo100 = [](int n) { return n >= 1 && n <= 100 ? n : 1; };
        m_repeatsAcross = oneTo100(previous->GetRepeatsAcross());
        m_repeatsDown = oneTo100(previous->GetRepeatsDown());
        m_spacingAcross = previous->GetSpacingAcross();
        m_spacingDown = previous->GetSpacingDown();
        m_rotate = previous->GetRotate() ? 1 : 0;
        m_flipTop = previous->GetFlipTop();
        m_flipBottom = previous->GetFlipBottom();
        m_flipLeft = previous->GetFlipLeft();
        m_flipRight = previous->GetFlipRight();
        // Unpacks the mask into one check box value per bit; CopyIntoBorder packs them again.
        for (int i = 0; i < 8; ++i)
            m_hide[i] = previous->GetHideMask() & kHideBits[i] ? 1 : 0;
    }
}

CBorderGeneratorDlg::~CBorderGeneratorDlg() = default;

// Moves the fields to and from the controls, except for the style and the outline choice, which
// OnCommand handles itself.
void CBorderGeneratorDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, BORDER_REPEATS_ACROSS, m_repeatsAcross);
    // The range matters just where the repeat fields can be in use, the same condition
    // UpdateControls enables them by. With a circle style or a drawn outline, a number out of
    // range in a disabled field must not block OK. The check directly follows its own DDX_Text so
    // that a failure points at that field.
    if (dx->m_bSaveAndValidate && m_border->GetStyle() <= 1 && !m_drawOutline)
        DDV_MinMaxInt(dx, m_repeatsAcross, 1, 100);
    DDX_Text(dx, BORDER_REPEATS_DOWN, m_repeatsDown);
    if (dx->m_bSaveAndValidate && m_border->GetStyle() <= 1 && !m_drawOutline)
        DDV_MinMaxInt(dx, m_repeatsDown, 1, 100);
    DDX_Text(dx, BORDER_SPACING_ACROSS, m_spacingAcross);
    DDX_Text(dx, BORDER_SPACING_DOWN, m_spacingDown);
    DDX_Check(dx, BORDER_ROTATE, m_rotate);
    DDX_Check(dx, kFlipTop, m_flipTop);
    DDX_Check(dx, kFlipBottom, m_flipBottom);
    DDX_Check(dx, kFlipLeft, m_flipLeft);
    DDX_Check(dx, kFlipRight, m_flipRight);
    for (int i = 0; i < 8; ++i)
        DDX_Check(dx, kHideChecks[i], m_hide[i]);
}

BOOL CBorderGeneratorDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The outline choice and the style go into m_border before UpdateData and UpdateControls,
    // which both consult it.
    m_border->SetDrawOutline(m_drawOutline);
    // The clamp keeps the style within the four buttons, 0 to 3, whatever was remembered.
    m_border->SetStyle(std::clamp(g_lastBorderStyle, 0, 3));
    CheckRadioButton(BORDER_SPECIFY_DIMENSIONS, BORDER_SPECIFY_DIMENSIONS, BORDER_SPECIFY_DIMENSIONS);
    CheckDlgButton(BORDER_SPECIFY_DIMENSIONS, m_drawOutline ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(BORDER_DRAW_OUTLINE, m_drawOutline ? BST_CHECKED : BST_UNCHECKED);
    // The same 1 to 100 that DoDataExchange enforces for typed repeats.
    SendDlgItemMessage(2086, UDM_SETRANGE32, 1, 100);
    SendDlgItemMessage(2087, UDM_SETRANGE32, 1, 100);
    SendDlgItemMessage(2775, UDM_SETRANGE32, 0, 100);
    SendDlgItemMessage(2777, UDM_SETRANGE32, 0, 100);
    UpdateData(FALSE);
    UpdateControls();
    // The timer ticks twice a second while the dialog is open and does nothing unless Changed has
    // started a countdown.
    SetTimer(1, 500);
    return TRUE;
}

// Style 0 needs the straight piece, style 1 the straight piece and the corner, and styles 2 and 3
// the circle piece. Pieces chosen for another style are kept but do not count.
BOOL CBorderGeneratorDlg::PiecesChosen() const
{
    switch (m_border->GetStyle()) {
    case 0: return m_straight != nullptr;
    case 1: return m_straight && m_corner;
    default: return m_circle != nullptr;
    }
}

// Works from the style and outline choice in m_border and from the chosen pieces, so it has to be
// called after a change to one of these.
void CBorderGeneratorDlg::UpdateControls()
{
    const int style = m_border->GetStyle();
    const BOOL chosen = PiecesChosen();
    EnableDlgItem(this, BORDER_SELECT_STRAIGHT, style <= 1);
    EnableDlgItem(this, BORDER_SELECT_CORNER, style == 1);
    EnableDlgItem(this, BORDER_SELECT_CIRCLE, style >= 2);
    // Left and right parts exist up to style 2, top and bottom parts in styles 0 and 1, corner
    // parts in styles 1 and 3. Style 2, made of two halves, therefore keeps left and right alone.
    for (int id : {kHideChecks[2], kHideChecks[3], kFlipLeft, kFlipRight})
        EnableDlgItem(this, id, style <= 2);
    for (int id : {kHideChecks[0], kHideChecks[1], kFlipTop, kFlipBottom})
        EnableDlgItem(this, id, style <= 1);
    for (int i = 4; i < 8; ++i)
        EnableDlgItem(this, kHideChecks[i], style == 1 || style == 3);
    EnableDlgItem(this, IDOK, chosen);
    EnableDlgItem(this, BORDER_SAVE, chosen);
    EnableDlgItem(this, BORDER_SPECIFY_DIMENSIONS, chosen && style <= 1);
    EnableDlgItem(this, BORDER_DRAW_OUTLINE, chosen && style <= 1);
    for (int id : {BORDER_REPEATS_ACROSS_LABEL, BORDER_REPEATS_DOWN_LABEL, BORDER_REPEATS_ACROSS, BORDER_REPEATS_DOWN,
                   2086, 2087})
        EnableDlgItem(this, id, chosen && style <= 1 && !m_border->GetDrawOutline());
}

// Takes the fields as they stand, so UpdateData(TRUE) must come first if the controls may have
// changed. It builds nothing.
void CBorderGeneratorDlg::CopyIntoBorder(BOOL repeatsAsEntered)
{
    // For a drawn outline the entered repeats are replaced by 2 in each direction while building:
    // with 5 across entered, the border gets 2, or 5 when repeatsAsEntered is set.
    const BOOL outline = m_border->GetDrawOutline() && !repeatsAsEntered;
    m_border->SetRepeatsAcross(outline ? 2 : m_repeatsAcross);
    m_border->SetRepeatsDown(outline ? 2 : m_repeatsDown);
    m_border->SetSpacingAcross(m_spacingAcross);
    m_border->SetSpacingDown(m_spacingDown);
    m_border->SetRotate(m_rotate);
    m_border->SetFlipTop(m_flipTop);
    m_border->SetFlipBottom(m_flipBottom);
    m_border->SetFlipLeft(m_flipLeft);
    m_border->SetFlipRight(m_flipRight);
    // With the top and right boxes ticked, entries 0 and 3, the mask is BORDER_HIDE_TOP |
    // BORDER_HIDE_RIGHT.
    int mask = 0;
    for (int i = 0; i < 8; ++i)
        if (m_hide[i])
            mask |= kHideBits[i];
    m_border->SetHideMask(mask);
    // A piece not yet chosen is skipped, and the dialog keeps ownership of those it passes.
    if (m_straight)
        m_border->SetStraightPiece(m_straight.get());
    if (m_corner)
        m_border->SetCornerPiece(m_corner.get());
    if (m_circle)
        m_border->SetCirclePiece(m_circle.get());
}

// Assembles the whole border, whatever its size. Callers read the controls first.
void CBorderGeneratorDlg::ApplyToBorder()
{
    CopyIntoBorder(FALSE);
    m_border->Build();
}

// Starts the countdown again from 3, so a run of quick changes, such as typing a number digit by
// digit, leads to one rebuild after the last of them.
void CBorderGeneratorDlg::Changed()
{
    m_countdown = 3;
}

void CBorderGeneratorDlg::ChoosePiece(int button)
{
    const int style = m_border->GetStyle();
    // The straight and corner buttons ask the browser for kinds 0 and 1; the circle button passes
    // the style itself, 2 or 3, since halves and quarters are different kinds of piece.
    const int kind = button == BORDER_SELECT_STRAIGHT ? 0 : button == BORDER_SELECT_CORNER ? 1 : style;
    // The browser leaves the chosen repeat as the current motif, which is
    // put back afterwards.
    CDesign* saved = ExchangeFloatingCopy(nullptr);
    CDrawLibraryDlg browser(1, kind, FALSE, FALSE, this);
    const BOOL chosen = browser.DoModal() == IDOK;
    // One exchange puts the user's motif back and takes out what the browser left. It stands
    // before the test for Cancel so that the motif returns either way, and a leftover piece is
    // freed by the unique_ptr.
    std::unique_ptr<CDesign> piece(ExchangeFloatingCopy(saved));
    if (!chosen || !piece)
        return;
    if (button == BORDER_SELECT_STRAIGHT) {
        m_straight = std::move(piece);
        if (style != 1 || m_corner) {
            for (int id : {BORDER_ROTATE, kFlipBottom})
                GetDlgItem(id)->EnableWindow(TRUE);
        }
    } else if (button == BORDER_SELECT_CORNER) {
        m_corner = std::move(piece);
    } else {
        m_circle = std::move(piece);
    }
    // OK and Save depend on the pieces, so they are looked at again now that one has arrived.
    UpdateControls();
    Changed();
}

void CBorderGeneratorDlg::SaveBorderFile()
{
    if (!UpdateData(TRUE))
        return;
    // Built from the controls as they are now, since the preview may still lag behind the last
    // change or hold just a window of the border.
    ApplyToBorder();
    char path[MAX_PATH] = "";
    if (!RunSaveFileDialog(path, "Save Border", 15))
        return;
    CStream* stream = OpenStream(path, 0x11, TRUE);
    if (!stream) {
        ShowErrorForFile("Could not write file %s!", path);
        return;
    }
    m_border->Save(stream);
    // Closing can report a failure that the writing did not show, so its result decides whether
    // the file counts as written.
    if (CloseStream(stream) != 0)
        ShowErrorForFile("Could not write file %s!", path);
}

BOOL CBorderGeneratorDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id >= BORDER_STYLE_BUTTON_FIRST && id < BORDER_STYLE_BUTTON_FIRST + 4 && code == BN_CLICKED) {
        // The fields are read while the old style still stands, because DoDataExchange chooses its
        // range checks by the style in m_border.
        UpdateData(TRUE);
        m_border->SetStyle(id - BORDER_STYLE_BUTTON_FIRST);
        UpdateControls();
        ForgetBuiltBorder();
        // Both the button let go and the one now pressed must change their look. Nothing needs
        // erasing, as DrawStyleButton fills the entire face.
        for (int i = 0; i < 4; ++i)
            GetDlgItem(BORDER_STYLE_BUTTON_FIRST + i)->Invalidate(FALSE);
        Changed();
        return TRUE;
    }
    if ((id == BORDER_SPECIFY_DIMENSIONS || id == BORDER_DRAW_OUTLINE) && code == BN_CLICKED) {
        // The choice is held twice and must agree: DoDataExchange tests m_drawOutline, while
        // UpdateControls and CopyIntoBorder ask m_border.
        m_drawOutline = id == BORDER_DRAW_OUTLINE ? 1 : 0;
        m_border->SetDrawOutline(m_drawOutline);
        CheckDlgButton(BORDER_SPECIFY_DIMENSIONS, m_drawOutline ? BST_UNCHECKED : BST_CHECKED);
        CheckDlgButton(BORDER_DRAW_OUTLINE, m_drawOutline ? BST_CHECKED : BST_UNCHECKED);
        UpdateControls();
        ForgetBuiltBorder();
        Changed();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case BORDER_SELECT_STRAIGHT:
        case BORDER_SELECT_CORNER:
        case BORDER_SELECT_CIRCLE: ChoosePiece(id); return TRUE;
        case BORDER_SAVE: SaveBorderFile(); return TRUE;
        default: break;
        }
        // The new value is not read here; DrawPreview fetches it through UpdateData when the
        // countdown has run out.
        if (std::find(std::begin(kHideChecks), std::end(kHideChecks), id) != std::end(kHideChecks) ||
            id == BORDER_ROTATE || id == kFlipTop || id == kFlipBottom || id == kFlipLeft || id == kFlipRight) {
            Changed();
            return TRUE;
        }
    }
    if (code == EN_CHANGE && (id == BORDER_REPEATS_ACROSS || id == BORDER_REPEATS_DOWN ||
                              id == BORDER_SPACING_ACROSS || id == BORDER_SPACING_DOWN)) {
        Changed();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

LRESULT CBorderGeneratorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == 1) {
        // The third tick after the last change does the work: 3, 2, 1, 0. As the first tick may
        // come at once or after 500 ms, the delay lies between about 1 and 1.5 seconds. At 0 the
        // count stays put until Changed sets it again.
        if (m_countdown > 0 && --m_countdown == 0) {
            ForgetBuiltBorder();
            GetDlgItem(BORDER_PREVIEW)->Invalidate(FALSE);
        }
        return 0;
    }
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const int id = item ? (int)item->CtlID : 0;
        if (id >= BORDER_STYLE_BUTTON_FIRST && id < BORDER_STYLE_BUTTON_FIRST + 4) {
            DrawStyleButton(item);
            return TRUE;
        }
        if (id == BORDER_PREVIEW) {
            DrawPreview(item);
            return TRUE;
        }
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

void CBorderGeneratorDlg::DrawStyleButton(const DRAWITEMSTRUCT* item)
{
    const int style = (int)item->CtlID - BORDER_STYLE_BUTTON_FIRST;
    CDC* dc = CDC::FromHandle(item->hDC);
    const RECT& r = item->rcItem;
    dc->FillSolidRect(r.left, r.top, r.right - r.left, r.bottom - r.top, ::GetSysColor(COLOR_BTNFACE));
    const bool pressed = style == m_border->GetStyle();
    CRect face(r);
    DrawBevelFrame(dc, face, !pressed);
    // A picture of the style in black lines, the part it repeats in
    // magenta.
    const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush magenta(RGB(255, 0, 255));
    CPen* oldPen = dc->SelectObject(&black);
    CBrush* oldBrush = dc->SelectObject(&magenta);
    auto line = [dc](int x1, int y1, int x2, int y2) {
        dc->MoveTo(x1, y1);
        dc->LineTo(x2, y2);
    };
    // LineTo leaves out its end pixel; going round, each side starts on the corner the side before
    // left out.
    auto box = [&](int x1, int y1, int x2, int y2) {
        line(x1, y1, x2, y1);
        line(x2, y1, x2, y2);
        line(x2, y2, x1, y2);
        line(x1, y2, x1, y1);
    };
    switch (style) {
    case 0:
        // A ring cut into four pieces that turn round it; the top one is
        // the straight piece.
        dc->FillSolidRect(l + 5, t + 5, rt - 15 - (l + 5), 10, RGB(255, 0, 255));
        box(l + 5, t + 5, rt - 5, b - 5);
        box(l + 15, t + 15, rt - 15, b - 15);
        line(rt - 15, t + 5, rt - 15, t + 15);
        line(rt - 5, b - 15, rt - 15, b - 15);
        line(l + 15, b - 5, l + 15, b - 15);
        line(l + 5, t + 15, l + 15, t + 15);
        break;
    case 1:
        // Sides and corners: the top side and the top-left corner.
        dc->FillSolidRect(l + 5, t + 5, rt - 15 - (l + 5), 10, RGB(255, 0, 255));
        for (const int y : {t + 5, t + 15, b - 15, b - 5})
            line(l, y, rt, y);
        for (const int x : {l + 5, l + 15, rt - 15, rt - 5})
            line(x, t, x, b);
        break;
    default: {
        // A ring of two ellipses cut at the top and bottom middle (and for
        // the quarters at the left and right middle too); the left half or
        // the top-left quarter is the piece.
        const int cx = (l + 5 + rt - 4) / 2, cy = (t + 5 + b - 4) / 2;
        dc->SelectStockObject(pressed ? LTGRAY_BRUSH : GRAY_BRUSH);
        // GDI leaves out the right and bottom edges of the bounding box, so rt - 4 makes the
        // ellipse end at rt - 5, like the boxes of the other pictures.
        dc->Ellipse(l + 5, t + 5, rt - 4, b - 4);
        dc->SelectObject(&magenta);
        // The pie runs counter-clockwise from the top middle, to the bottom middle for style 2 and
        // to the left middle for style 3.
        dc->Pie(l + 5, t + 5, rt - 4, b - 4, cx, t, style == 2 ? cx : l, style == 2 ? b : cy);
        line(cx, t + 5, cx, b - 4);
        if (style == 3)
            line(l + 5, cy, rt - 4, cy);
        // Drawn last in the face's grey, the inner ellipse covers the middle of the pie and of the
        // cut lines, which leaves the ring.
        dc->SelectStockObject(pressed ? LTGRAY_BRUSH : GRAY_BRUSH);
        dc->Ellipse(l + 15, t + 15, rt - 14, b - 14);
        break;
    }
    }
    // The old objects go back before the local pen and brush are destroyed, because GDI does not
    // delete an object still selected.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// Drops both forms a build can take. DrawPreview builds again when it finds neither.
void CBorderGeneratorDlg::ForgetBuiltBorder()
{
    m_border->ClearAssembled();
    m_previewWindow.reset();
}

// Tries to assemble just the cells near the preview. FALSE means no window was made, be it that
// the border fits, its size is not valid or the build gave nothing; DrawPreview then builds the
// whole border.
BOOL CBorderGeneratorDlg::BuildPreviewWindow(const RECT& area)
{
    CopyIntoBorder(FALSE);
    const int style = m_border->GetStyle();
    int width = 0, height = 0;
    if (style < BORDER_STRAIGHT || style > BORDER_QUARTERS || !m_border->ComputeSize(width, height) ||
        !IsValidChartSize(width, height))
        return FALSE;
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (width <= w && height <= h)
        return FALSE;
    // Drawn whole, the border would take a pixel a cell, centred, and be
    // clipped to the preview; the window is the cells that reach it.
    const int left = area.left + (w - width) / 2, top = area.top + (h - height) / 2;
    // The margin lets pieces that start outside the preview but reach into it be included. With a
    // preview 200 wide, a border 1000 wide and a largest side of 20, left lies 400 before the
    // preview's edge and reach is 21, so columns 379 up to 621 are built: 242 instead of 1000.
    const int reach = m_border->GetLargestPieceSide() + 1;
    const int firstColumn = std::max(0, (int)area.left - left - reach);
    const int lastColumn = std::min(width, (int)area.right - left + reach);
    const int firstRow = std::max(0, (int)area.top - top - reach);
    const int lastRow = std::min(height, (int)area.bottom - top + reach);
    if (lastColumn <= firstColumn || lastRow <= firstRow)
        return FALSE;
    m_previewWindow.reset(
        m_border->BuildWindow(firstColumn, firstRow, lastColumn - firstColumn, lastRow - firstRow));
    // The pixel of the window's first cell; in the example above that is 21 pixels left of the
    // preview.
    m_previewWindowAt = POINT{left + firstColumn, top + firstRow};
    m_previewWindowFor = area;
    return m_previewWindow != nullptr;
}

void CBorderGeneratorDlg::DrawPreview(const DRAWITEMSTRUCT* item)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    const RECT& r = item->rcItem;
    dc->FillSolidRect(r.left, r.top, r.right - r.left, r.bottom - r.top, RGB(255, 255, 255));
    if (!PiecesChosen())
        return;
    const RECT& was = m_previewWindowFor;
    // The window was cut for one preview rectangle, and another one would need other cells and
    // another position.
    if (m_previewWindow &&
        (was.left != r.left || was.top != r.top || was.right != r.right || was.bottom != r.bottom))
        ForgetBuiltBorder();
    // Building happens here, on demand, so a repaint with a border already built costs no new
    // build.
    if (!m_border->GetAssembledDesign() && !m_previewWindow) {
        UpdateData(TRUE);
        if (!BuildPreviewWindow(r))
            ApplyToBorder();
    }
    if (m_previewWindow) {
        // At a pixel a cell the window lands where its cells would have
        // landed in the whole border, clipped to the preview as that is.
        const int saved = dc->SaveDC();
        dc->IntersectClipRect(r.left, r.top, r.right, r.bottom);
        const RECT at{m_previewWindowAt.x, m_previewWindowAt.y, m_previewWindowAt.x + m_previewWindow->GetWidth(),
                      m_previewWindowAt.y + m_previewWindow->GetHeight()};
        m_previewWindow->DrawPreview(dc, at, FALSE);
        dc->RestoreDC(saved);
    } else if (CDesign* assembled = m_border->GetAssembledDesign()) {
        assembled->DrawPreview(dc, r, FALSE);
    } else {
        return;
    }
    CString size;
    // The size is asked of m_border because the window covers just a part of it.
    size.Format("Width %d, Height %d", m_border->GetWidth(), m_border->GetHeight());
    SetDlgItemText(BORDER_SIZE_TEXT, size);
}

void CBorderGeneratorDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    g_lastBorderStyle = m_border->GetStyle();
    // The border is built as the dialog now shows it: a change made within
    // the preview's one-second delay would otherwise be left out, and the
    // border drawn would not be the one the settings describe.
    ApplyToBorder();
    // For an outline the build used 2 by 2 repeats; this puts the entered numbers back into the
    // border that is handed over. Nothing is built after it.
    CopyIntoBorder(TRUE);
    EndDialog(IDOK);
}

void GenerateBorderCommand()
{
    RecordUndoStep("Generate Border", FALSE);
    CBorderGeneratorDlg dialog(CWnd::FromHandle(GetMainWindowHandle()));
    if (dialog.DoModal() != IDOK)
        return;
    // Ownership leaves the dialog here and its m_border becomes null, so nothing that uses the
    // border may be called on the dialog afterwards.
    SetCurrentBorder(dialog.TakeBorder().release());
    if (CBorderGenerator* border = GetCurrentBorder())
        SetCurrentTool(4, border->GetDrawOutline() ? 136 : 132, 0);
}
