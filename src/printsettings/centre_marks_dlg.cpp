/*
 * Offers arrow and mark styles as buttons the dialog paints itself, plus a box that switches a
 * manual centre off or on. The constructor copies the active print settings into members, clicks
 * change only those members and repaint, and Store writes them back when the dialog ends by OK or
 * by the set-centre button. WindowProc picks out the paint requests of the style buttons and hands
 * them to DrawStyleButton, which draws each style at button size.
 */
#include "printsettings/centre_marks_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/sys_colors.h"
#include "printing/output_device.h"
#include "printing/printed_grid.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings.h"
#include "printsettings/print_settings_session.h"
#include "view/tavel_view.h"

namespace {

// A button's position in its table is the style number that gets stored, so the order matters:
// 1924 is arrow style 5. The two tables must share no id.
constexpr int kArrowButtons[] = {1915, 1916, 1917, 1918, 1919, 1924};
constexpr int kMarkButtons[] = {1920, 1921, 1922, 1923};
constexpr int kTurnOffManualCentre = 1760;
constexpr int kSetManualCentre = 1848;

int IndexOf(const int* ids, int count, int id)
{
    for (int i = 0; i < count; ++i)
        if (ids[i] == id)
            return i;
    return -1;
}

} // namespace

CCentreMarksDlg::CCentreMarksDlg(CWnd* parent) : CHelpTopicDialog(374, parent, "Print Settings: Centre Marks:")
{
    // Without active settings the members keep their defaults: style 0 in both groups and the
    // manual centre off.
    if (CPrintOptions* options = GetActivePrintSettings()) {
        m_arrowStyle = options->GetCentreArrowStyle();
        m_markStyle = options->GetCentreMarkStyle();
        m_manualCentreOff = options->GetManualCentreX() < 0 ? 1 : 0;
    }
}

void CCentreMarksDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, kTurnOffManualCentre, m_manualCentreOff);
}

BOOL CCentreMarksDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CPrintOptions* options = GetActivePrintSettings();
    // A centre switched off keeps its place as the complement, so the box
    // can switch it on again; -1 means none was ever set.
    if (CWnd* box = GetDlgItem(kTurnOffManualCentre))
        box->EnableWindow(options && options->GetManualCentreX() != -1);
    // A page layout's design area has no chart to point at.
    if (CWnd* set = GetDlgItem(kSetManualCentre))
        set->EnableWindow(!IsPrintSettingsPageAreaMode());
    return TRUE;
}

BOOL CCentreMarksDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Fetches the box's state first; otherwise UpdateData(FALSE) below would put the old value
    // back and lose a tick the user has just changed.
    UpdateData(TRUE);
    const int arrow = IndexOf(kArrowButtons, 6, id), mark = IndexOf(kMarkButtons, 4, id);
    // At most one of the two indexes is non-negative. A click on the style already chosen changes
    // nothing and goes on to the base class.
    if ((arrow >= 0 && arrow != m_arrowStyle) || (mark >= 0 && mark != m_markStyle)) {
        (arrow >= 0 ? m_arrowStyle : m_markStyle) = arrow >= 0 ? arrow : mark;
        // Both groups are repainted whole, because the button that was chosen before has to change
        // its frame as well as the new one.
        for (int button : kArrowButtons)
            GetDlgItem(button)->Invalidate();
        for (int button : kMarkButtons)
            GetDlgItem(button)->Invalidate();
        UpdateData(FALSE);
        return TRUE;
    }
    // The id becomes the dialog's result, so the caller can tell the set-centre button from OK.
    // Other ways out do not pass through Store, and the settings stay as they were.
    if (id == IDOK || id == kSetManualCentre) {
        Store();
        EndDialog(id);
        return TRUE;
    }
    return CHelpTopicDialog::OnCommand(wParam, lParam);
}

void CCentreMarksDlg::Store()
{
    CPrintOptions* options = GetActivePrintSettings();
    if (!options)
        return;
    options->SetCentreArrowStyle(m_arrowStyle);
    options->SetCentreMarkStyle(m_markStyle);
    const BOOL off = options->GetManualCentreX() < 0;
    // Flipped only when the box differs from the stored state, since a second flip would undo the
    // first. A place of 120 becomes -121 when switched off and 120 again when switched on. Only X
    // is tested for the state, so X and Y must be flipped together.
    if ((m_manualCentreOff != 0) != (off != 0)) {
        // The complement keeps the place for switching it on again.
        options->SetManualCentreX(~options->GetManualCentreX());
        options->SetManualCentreY(~options->GetManualCentreY());
        if (CTavelView* view = GetActiveView())
            view->InvalidateRulers();
    }
}

void CCentreMarksDlg::DrawStyleButton(const DRAWITEMSTRUCT* item)
{
    const int id = (int)item->CtlID;
    const int arrow = IndexOf(kArrowButtons, 6, id), mark = IndexOf(kMarkButtons, 4, id);
    CDC* dc = CDC::FromHandle(item->hDC);
    CRect rect(item->rcItem);
    // The caller has made sure that the id is in one of the tables, so a negative arrow index
    // means a mark button.
    const bool chosen = arrow >= 0 ? arrow == m_arrowStyle : mark == m_markStyle;
    dc->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
    DrawBevelFrame(dc, rect, chosen ? FALSE : TRUE);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush brush(RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    COutputDevice device(dc);
    const CRect whole(item->rcItem);
    const int cx = whole.CenterPoint().x, cy = whole.CenterPoint().y;
    if (arrow >= 0)
        DrawCentreArrow(&device, arrow, cx, cy, whole.Width() / 2, whole.Height(), 0);
    else
        DrawCentreMark(&device, mark, cx, cy, whole.Height(), whole.Height());
    // The old pen and brush go back before the local ones are destroyed at the end of the
    // function; GDI objects must not be deleted while selected.
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

LRESULT CCentreMarksDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // Other owner-drawn controls fall through to the base class.
        if (item && (IndexOf(kArrowButtons, 6, (int)item->CtlID) >= 0 || IndexOf(kMarkButtons, 4, (int)item->CtlID) >= 0)) {
            DrawStyleButton(item);
            return TRUE;
        }
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}
