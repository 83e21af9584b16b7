/*
 * Turns a mouse click into the centre of symmetric drawing and lets the user switch the symmetry
 * options in a dialog with a live preview. The dialog edits copies of the options; they reach the
 * document's settings through one storing step, which both OK and the Set Centre button run, so
 * leaving by Cancel changes nothing. Set Centre then closes the dialog and hands over to a tool,
 * and a click at a pixel position is converted by the active view before it is stored. Both paths
 * end by asking for a redraw.
 */
#include "tools/auto_repeat_dialog.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/data_exchange.h"
#include "shell/frame_commands.h"
#include "tools/active_design_queries.h"
#include "tools/auto_repeat_settings.h"
#include "tools/current_tool.h"
#include "view/tavel_view.h"

namespace {

// The frame window as a CWnd, the parent given to the dialog.
CWnd* MainWindow()
{
    return CWnd::FromHandle(GetMainWindowHandle());
}

} // namespace

void SnapAutoRepeatCentre(int* px, int* py)
{
    CTavelView* view = GetActiveView();
    // Without a view the caller's values stay as they came, still in pixels.
    if (!view)
        return;
    int hx = view->PixelToHalfCellX(*px), hy = view->PixelToHalfCellY(*py);
    // Half cells (7, 4) become (6, 4) and (4, 7) become (4, 6), both grid crossings; (7, 5) is a
    // cell's middle and stays.
    if ((hx & 1) != (hy & 1)) {
        if (hx & 1)
            hx--;
        else
            hy--;
    }
    *px = hx;
    *py = hy;
}

void SetAutoRepeatCentreAt(CAutoRepeatSettings& settings, int px, int py)
{
    CTavelView* view = GetActiveView();
    CTavelDoc* document = GetActiveDocument();
    if (!view)
        return;
    // The two kinds of centre live in separate fields, so setting one leaves the other as it was.
    // With no document the half-cell branch is taken.
    if (document && document->GetDesignType() == DESIGN_BEAD) {
        CDoublePoint point;
        view->PixelToDesignPoint(&point, CShortPoint((short)px, (short)py));
        SnapToBeadGrid(&point);
        settings.SetCentreXDouble(point.x);
        settings.SetCentreYDouble(point.y);
    } else {
        SnapAutoRepeatCentre(&px, &py);
        settings.SetCentreX(px);
        settings.SetCentreY(py);
    }
    RequestViewRedraw();
}

void CAutoRepeatPreview::SetOptions(BOOL rotate, BOOL across, BOOL down)
{
    m_rotate = rotate;
    m_across = across;
    m_down = down;
    // Options can be set before the control has a window, and then there is nothing to repaint
    // yet.
    if (m_hWnd)
        Invalidate();
}

void CAutoRepeatPreview::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    const RECT& r = item->rcItem;
    FillRect(item->hDC, &r, (HBRUSH)GetStockObject(WHITE_BRUSH));
    // The flag is placed relative to this middle, which is also the point the turns and mirrors go
    // round.
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The flag: three segments through four points.
    static const double kFlag[4][2] = {{0.1, -0.1}, {0.1, -0.9}, {0.3, -0.7}, {0.1, -0.5}};
    // The factors are fractions of half the control's size: in a 40 by 40 control the pole runs
    // from (2, -2) to (2, -18) off the middle, and the flag's tip is at (6, -14).
    POINT flag[4];
    for (int i = 0; i < 4; i++)
        flag[i] = POINT{cx + (int)(w * kFlag[i][0] / 2), cy + (int)(h * kFlag[i][1] / 2)};
    HGDIOBJ oldPen = SelectObject(item->hDC, GetStockObject(BLACK_PEN));
    // Every copy starts from the untouched flag, is turned first and mirrored after. With all
    // options on, 16 lines are drawn in 8 different places, since a half turn equals both mirrors
    // together.
    for (int r90 = 0; r90 < (m_rotate ? 4 : 1); r90++) {
        for (int a = 0; a < (m_across ? 2 : 1); a++) {
            for (int d = 0; d < (m_down ? 2 : 1); d++) {
                POINT p[4];
                for (int i = 0; i < 4; i++) {
                    int x = flag[i].x, y = flag[i].y;
                    // A quarter turn takes the offset (dx, dy) from the middle to (dy, -dx), so
                    // (2, -18) goes to (-18, -2); three quarters give the opposite, (18, 2).
                    if (r90 == 1) {
                        const int nx = cx + (y - cy), ny = cy + cx - x;
                        x = nx;
                        y = ny;
                    } else if (r90 == 2) {
                        x = 2 * cx - x;
                        y = 2 * cy - y;
                    } else if (r90 == 3) {
                        const int nx = cx + cy - y, ny = x + cy - cx;
                        x = nx;
                        y = ny;
                    }
                    if (a)
                        x = 2 * cx - x;
                    if (d)
                        y = 2 * cy - y;
                    p[i] = POINT{x, y};
                }
                Polyline(item->hDC, p, 4);
            }
        }
    }
    SelectObject(item->hDC, oldPen);
}

// The three check boxes share one handler, because it reads them together anyway.
BEGIN_MESSAGE_MAP(CAutoRepeatDlg, CHelpDialog)
ON_BN_CLICKED(AUTO_REPEAT_ACROSS, OnOptionClicked)
ON_BN_CLICKED(AUTO_REPEAT_DOWN, OnOptionClicked)
ON_BN_CLICKED(AUTO_REPEAT_ROTATE, OnOptionClicked)
ON_BN_CLICKED(AUTO_REPEAT_SET_CENTRE, OnSetCentre)
END_MESSAGE_MAP()

CAutoRepeatDlg::CAutoRepeatDlg(CAutoRepeatSettings& settings)
    : CHelpDialog(AUTO_REPEAT_TEMPLATE, MainWindow()), m_settings(settings),
      m_across(settings.GetReflectAcross() ? 1 : 0), m_down(settings.GetReflectDown() ? 1 : 0),
      m_rotate(settings.GetRotate() ? 1 : 0)
{
}

void CAutoRepeatDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, AUTO_REPEAT_PREVIEW, m_preview);
    DDX_Check(dx, AUTO_REPEAT_ACROSS, m_across);
    DDX_Check(dx, AUTO_REPEAT_DOWN, m_down);
    DDX_Check(dx, AUTO_REPEAT_ROTATE, m_rotate);
}

BOOL CAutoRepeatDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    // Shows the options the constructor copied from the settings; until this call the preview has
    // all three off.
    m_preview.SetOptions(m_rotate, m_across, m_down);
    return result;
}

void CAutoRepeatDlg::OnOptionClicked()
{
    UpdateData(TRUE);
    m_preview.SetOptions(m_rotate, m_across, m_down);
}

void CAutoRepeatDlg::Store()
{
    // Fetches the check boxes once more, so that what is stored is what the dialog shows.
    UpdateData(TRUE);
    m_settings.SetReflectAcross(m_across ? 1 : 0);
    m_settings.SetReflectDown(m_down ? 1 : 0);
    m_settings.SetRotate(m_rotate ? 1 : 0);
    RequestViewRedraw();
}

void CAutoRepeatDlg::OnOK()
{
    Store();
    CBaseDialog::OnOK();
}

void CAutoRepeatDlg::OnSetCentre()
{
    Store();
    // The options are stored before the tool changes. EndDialog is called directly, not through
    // OnOK, which would store them a second time.
    SetCurrentTool(44, 142, 0);
    EndDialog(IDOK);
}

int RunAutoRepeatDialog()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return IDCANCEL;
    // The dialog keeps a reference to the document's settings, so the document must outlive the
    // modal loop.
    CAutoRepeatDlg dialog(document->GetAutoRepeatSettings());
    return (int)dialog.DoModal();
}
