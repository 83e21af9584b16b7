/*
 * Changes the size, fabric counts or orientation of the active design as asked for in a dialog.
 * The scale and tension square commands let the dialog fill a local state, then hand a new size to
 * ResizeDesign, which checks it, asks about large designs and passes it on to
 * ResampleActiveDesign. The rows and columns dialog and the rotate and reflect dialog keep their
 * choices themselves and edit the document in OnOK, with Auto Repeat paused meanwhile. Edits end
 * with a redraw and with the document marked as changed.
 */
#include "tools/design_resize.h"

#include "chart/design.h"
#include "chart/layer_state.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/bound_dialog.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "image/backdrop_picture.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/wnd.h"
#include "printsettings/print_options.h"
#include "tools/active_design_queries.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_settings.h"
#include "view/tavel_view.h"

#include <cmath>
#include <cstdio>

namespace {

// v plus a half, cut to a whole number.
int Rounded(double v)
{
    // The cut is toward zero, so 10.5 gives 11 and 10.49 gives 10. Below -0.5 the result is no
    // longer the nearest whole number: -1.2 gives 0.
    return (int)(v + 0.5);
}

// The Auto Repeat options are off while a whole-design edit runs: it makes
// no symmetric copies. They are in force again afterwards.
class CAutoRepeatPause {
public:
    // Holds a reference into the document's settings, so the document must outlive the pause. The
    // three switches are saved before they are set to 0, and the destructor writes them back on
    // every way out of the block, early returns included.
    explicit CAutoRepeatPause(CTavelDoc* document) : m_settings(document->GetAutoRepeatSettings())
    {
        m_across = m_settings.GetReflectAcross();
        m_down = m_settings.GetReflectDown();
        m_rotate = m_settings.GetRotate();
        m_settings.SetReflectAcross(0);
        m_settings.SetReflectDown(0);
        m_settings.SetRotate(0);
    }
    ~CAutoRepeatPause()
    {
        m_settings.SetReflectAcross(m_across);
        m_settings.SetReflectDown(m_down);
        m_settings.SetRotate(m_rotate);
    }
    // A copy would write the saved switches back a second time, at the end of its own life.
    CAutoRepeatPause(const CAutoRepeatPause&) = delete;
    CAutoRepeatPause& operator=(const CAutoRepeatPause&) = delete;

private:
    CAutoRepeatSettings& m_settings;
    int m_across, m_down, m_rotate;
};

// ---- Scale ----

struct ScaleState {
    // The design's present size stays fixed while the dialog runs. Scales and new sizes are worked
    // out from it, so rounding does not build up from one change to the next.
    int width = 1;
    int height = 1;
    double widthScale = 1.0;
    double heightScale = 1.0;
    int newWidth = 1;
    int newHeight = 1;
    int stitchSize = 14;
    int quarterStitches = 0;
    int keepAspect = 1;
    // Set while ScaleUpdate is working, because writing to a control can call it again.
    bool updating = false;
};

// The values the callback works out, written back into their controls.
// The edit being typed in (typed) keeps the text typed: written back on
// every key, "0" became "0.00" with the caret before it, and typing 0.5 over
// 1.00 read as 0.01.
void ShowScaleValues(HWND dialog, const ScaleState& s, int typed)
{
    // With typed at -1 all four edits are written. The bindings have a null target here: they
    // carry a value, its range and its format to the controls and store nothing.
    if (typed != 111)
        CBoundDialog::UpdateDoubleFields(dialog,
                                         CDoubleFieldBinding(111, 112, 0, 100, 0.01, s.widthScale, nullptr, "%.2f"));
    if (typed != 113)
        CBoundDialog::UpdateDoubleFields(dialog,
                                         CDoubleFieldBinding(113, 114, 0, 100, 0.01, s.heightScale, nullptr, "%.2f"));
    if (typed != 115)
        CBoundDialog::UpdateIntFields(dialog, CIntFieldBinding(115, 116, 1, 10000, s.newWidth, nullptr));
    if (typed != 117)
        CBoundDialog::UpdateIntFields(dialog, CIntFieldBinding(117, 118, 1, 10000, s.newHeight, nullptr));
}

// One side's scale or new size was typed: the other of the two follows,
// and the other side follows it while the aspect is kept.
void ScaleSideChanged(ScaleState& s, bool width, bool byScale)
{
    // For a 200 by 100 design with the aspect kept, a width scale of 1.5 gives 300 by 150, and a
    // new width of 250 gives a scale of 1.25 and a height of 125.
    const double size = width ? s.width : s.height, otherSize = width ? s.height : s.width;
    double& scale = width ? s.widthScale : s.heightScale;
    int& newSize = width ? s.newWidth : s.newHeight;
    // A rounded size is not turned back into a scale: 10 stitches at 0.33 become 3, and the scale
    // stays 0.33 instead of jumping to 0.30.
    if (byScale)
        newSize = Rounded(size * scale);
    else
        scale = newSize / size;
    // scale refers to the changed side's factor, so it is up to date here whichever of the two
    // values was typed.
    if (s.keepAspect) {
        (width ? s.newHeight : s.newWidth) = Rounded(otherSize * scale);
        (width ? s.heightScale : s.widthScale) = scale;
    }
}

// Takes the id of the changed control, or -1, which fills in the label with the old size and
// writes no values back. SaveFields has to come first: it brings the controls' contents into the
// state from which the dependent values are worked out.
void ScaleUpdate(HWND dialog, int id, void* context)
{
    ScaleState& s = *(ScaleState*)context;
    // The writes at the end can raise change notices of their own. Without this test they would
    // come back in here while only some of the fields are up to date.
    if (s.updating)
        return;
    s.updating = true;
    CBoundDialog::SaveFields(dialog);
    switch (id) {
    case -1: {
        char text[80];
        std::snprintf(text, sizeof(text), "Previous size : width %d by height %d", s.width, s.height);
        SetDlgItemText(dialog, 200, text);
        break;
    }
    // An edit and the control numbered one above it mean the same change, so the two ids share a
    // case.
    case 111:
    case 112:
        ScaleSideChanged(s, true, true);
        break;
    case 113:
    case 114:
        ScaleSideChanged(s, false, true);
        break;
    case 115:
    case 116:
        ScaleSideChanged(s, true, false);
        break;
    case 117:
    case 118:
        ScaleSideChanged(s, false, false);
        break;
    case 1388:
        // Keeping the aspect again: the height follows the width's scale.
        if (s.keepAspect) {
            s.newHeight = Rounded((double)s.height * s.widthScale);
            s.heightScale = s.widthScale;
        }
        break;
    default:
        break;
    }
    if (id != -1) {
        // An edit the user has typed in since it was last written.
        HWND edit = GetDlgItem(dialog, id);
        // Only the control that raised the change can be spared. If its modify flag is clear, or
        // the control is not found, all four values are written.
        const bool typing = edit && SendMessage(edit, EM_GETMODIFY, 0, 0) != 0;
        ShowScaleValues(dialog, s, typing ? id : -1);
    }
    s.updating = false;
}

// ---- Tension Square ----

struct TensionState {
    double across = 14;
    double down = 14;
    // When set, the stitch numbers are scaled along with the fabric counts, so the worked piece
    // keeps its measurements.
    int keepDesignSize = 0;
    int keepStitchSize = 1;
};

} // namespace

// Nothing is returned, so a caller cannot tell a refused or declined size from a finished resize
// except by looking at the design.
void ResizeDesign(int width, int height, BOOL useQuarterStitches)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    if (!IsValidChartSize(width, height)) {
        AfxMessageBox("The new size is larger than a design can be\n"
                      "A design holds at most 16383 stitches across or down and 16777216 in all");
        return;
    }
    CNestedWaitCursor wait;
    // Reckons 4 bytes a cell: 1024 by 1024 comes to exactly 4194304 and goes through without a
    // question, while 1024 by 1025 asks.
    if ((long long)width * height * 4 > 4194304 &&
        !AskYesNo("Warning", "The design data will exceed 4 Megabytes\nDo you wish to continue?"))
        return;
    ResampleActiveDesign(width, height, useQuarterStitches);
}

// Ends silently on an invalid size, so a caller that wants a message must test the size first. The
// selection and the backdrop are given the new size while the document still has the old one;
// moving those calls below the document's Scale would change what they find.
void ResampleActiveDesign(int width, int height, BOOL useQuarterStitches)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !IsValidChartSize(width, height))
        return;
    CNestedWaitCursor wait;
    // The lines of hidden and fixed layers are scaled with the others.
    CParkedLinesJoined parked(document);
    GetActiveAreaSelection().Scale(width, height);
    // The picture behind stays under the same stitches.
    if (CBackdropPicture* backdrop = document->GetBackdrop())
        backdrop->FitToNewDesignSize(width, height);
    document->FixAllObjects();
    document->Scale(width, height, useQuarterStitches);
    // The old scroll position belongs to the old size and may lie beyond the new edges, so the
    // view goes back to the first cell once the document has been scaled.
    if (CTavelView* view = GetActiveView()) {
        view->ZoomToFit();
        view->SetFirstColumn(0);
        view->SetFirstRow(0);
        view->ClampScrollPosition();
    }
    SetActiveDocumentChanged(TRUE);
    int l = 0, t = 0, r = 0, b = 0;
    GetActiveDesignUsedArea(&l, &t, &r, &b);
    document->Recompute();
    document->CTorchonPinSet::Refresh();
}

void ScaleCommand()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    const int type = document->GetDesignType();
    // These two design types get a dialog without the stitch count field, and their fabric counts
    // are left alone on OK.
    const bool reduced = type == DESIGN_LONG_STITCH || type == DESIGN_KNITTING;
    ScaleState s;
    s.width = document->GetWidth();
    s.height = document->GetHeight();
    s.newWidth = s.width;
    s.newHeight = s.height;
    CPrintOptions& options = document->GetPrintOptions();
    // The dialog has one whole count for both directions. It starts from the count across, so 14.4
    // is offered as 14.
    s.stitchSize = Rounded(options.GetFabricCountAcross(TRUE));
    CWnd* main = AfxGetMainWnd();
    // The dialog keeps pointers into s, both as the callback's context and as the fields' targets,
    // so s has to live until DoModal returns.
    CBoundDialog dialog(main ? main->m_hWnd : nullptr, reduced ? 4516 : 4503, ScaleUpdate, &s);
    dialog.AddDoubleField(CDoubleFieldBinding(111, 112, 0, 100, 0.01, 1.0, &s.widthScale, "%.2f"))
        .AddDoubleField(CDoubleFieldBinding(113, 114, 0, 100, 0.01, 1.0, &s.heightScale, "%.2f"))
        .AddIntField(CIntFieldBinding(115, 116, 1, 10000, s.width, &s.newWidth))
        .AddIntField(CIntFieldBinding(117, 118, 1, 10000, s.height, &s.newHeight));
    if (!reduced)
        dialog.AddIntField(CIntFieldBinding(2519, 119, 1, 100, s.stitchSize, &s.stitchSize));
    dialog.AddCheck(CCheckBinding(1158, 0, &s.quarterStitches, 0, 0))
        .AddCheck(CCheckBinding(1388, 1, &s.keepAspect, 0, 0));
    // 1 is IDOK. On any other result s is dropped, and the document has not been touched yet.
    if (dialog.DoModal() != 1)
        return;
    if (!reduced) {
        // Written on every OK of the full dialog, even when the size stays the same.
        options.SetFabricCountAcross(s.stitchSize);
        options.SetFabricCountDown(s.stitchSize);
    }
    // Either dialog resamples in whole stitches: the quarter-stitch box is
    // shown and kept in the full one, but the scale does not read it.
    if (s.newWidth != 0 && s.newHeight != 0 && (s.newWidth != s.width || s.newHeight != s.height)) {
        // ResizeDesign can still refuse the size or be declined by the user; the redraw follows
        // either way.
        ResizeDesign(s.newWidth, s.newHeight, FALSE);
        RedrawAll();
    }
}

void TensionSquareCommand()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CPrintOptions& options = document->GetPrintOptions();
    TensionState s;
    // Read before the new counts are set, since the resize further down needs the ratio of new to
    // old.
    const double oldAcross = options.GetFabricCountAcross(TRUE), oldDown = options.GetFabricCountDown(TRUE);
    CWnd* main = AfxGetMainWnd();
    CBoundDialog dialog(main ? main->m_hWnd : nullptr, 158);
    dialog.AddDoubleField(CDoubleFieldBinding(111, 112, 0.01, 100, 0.01, oldAcross, &s.across, "%.2f"))
        .AddDoubleField(CDoubleFieldBinding(113, 114, 0.01, 100, 0.01, oldDown, &s.down, "%.2f"))
        .AddCheck(CCheckBinding(115, 0, &s.keepDesignSize, 0, 0))
        .AddCheck(CCheckBinding(1439, 1, &s.keepStitchSize, 0, 0));
    if (dialog.DoModal() != 1)
        return;
    // The tolerance is well below the fields' step of 0.01, so a single step counts as a change
    // while a floating-point remainder does not.
    if (std::fabs(s.across - oldAcross) <= 0.001 && std::fabs(s.down - oldDown) <= 0.001)
        return;
    // The counts are in force before the resize is tried, so they stay changed if the user then
    // declines a large design.
    options.SetFabricCountAcross(s.across);
    options.SetFabricCountDown(s.down);
    if (CTavelView* view = GetActiveView())
        view->UpdateCellAspect();
    // A design 140 stitches wide that goes from 14 to 18 becomes 140 * 18 / 14 = 180 stitches,
    // which covers the same width of fabric. The tests on the old counts keep zero out of the
    // divisions.
    if (s.keepDesignSize && oldAcross > 0 && oldDown > 0)
        ResizeDesign(Rounded(document->GetWidth() * s.across / oldAcross),
                     Rounded(document->GetHeight() * s.down / oldDown), FALSE);
    SetActiveDocumentChanged(TRUE);
    RedrawAll();
}

// ---- Insert/Delete Rows/Columns ----

namespace {

// Each number edit has its up-down control at the next id, which is why the edits are two apart.
// The code below relies on edit + 1 throughout.
enum RowsColumnsControl {
    kRowsInsert = 1932,
    kRowsDelete = 1933,
    kRowsToInsert = 1934,
    kRowsToDelete = 1936,
    kColumnsInsert = 1938,
    kColumnsDelete = 1939,
    kColumnsToInsert = 1940,
    kColumnsToDelete = 1942,
};

// The lower bound is tested first and wins if the bounds are crossed.
int Clamp(int v, int low, int high)
{
    return v < low ? low : v > high ? high : v;
}

} // namespace

CInsertDeleteRowsColumnsDlg::CInsertDeleteRowsColumnsDlg(CWnd* parent, int column, int row)
    : CHelpDialog(375, parent), m_column(column), m_row(row)
{
}

BOOL CInsertDeleteRowsColumnsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CheckRadioButton(kRowsInsert, kRowsDelete, kRowsInsert);
    CheckRadioButton(kColumnsInsert, kColumnsDelete, kColumnsInsert);
    // The low word of the range is the upper limit, 999, and the high word is the lower one, 0.
    // The tighter limit on deletions is applied in LimitAndShow.
    for (int edit : {kRowsToInsert, kRowsToDelete, kColumnsToInsert, kColumnsToDelete})
        SendDlgItemMessage(edit + 1, UDM_SETRANGE, 0, MAKELPARAM(999, 0));
    LimitAndShow();
    UpdateEnabling();
    return TRUE;
}

// Takes the controls as they stand, with no limits applied, so LimitAndShow must follow before the
// numbers are used. An empty edit reads as 0.
void CInsertDeleteRowsColumnsDlg::ReadControls()
{
    m_rowsChoice = IsDlgButtonChecked(kRowsDelete) == BST_CHECKED ? 1 : 0;
    m_columnsChoice = IsDlgButtonChecked(kColumnsDelete) == BST_CHECKED ? 1 : 0;
    m_rowsToInsert = (int)GetDlgItemInt(kRowsToInsert);
    m_rowsToDelete = (int)GetDlgItemInt(kRowsToDelete);
    m_columnsToInsert = (int)GetDlgItemInt(kColumnsToInsert);
    m_columnsToDelete = (int)GetDlgItemInt(kColumnsToDelete);
}

// Brings the four numbers into range and writes them to both the edits and their up-downs, so that
// the next arrow click starts from the number on show.
void CInsertDeleteRowsColumnsDlg::LimitAndShow()
{
    CTavelDoc* document = GetActiveDocument();
    const int width = document ? document->GetWidth() : 0, height = document ? document->GetHeight() : 0;
    m_rowsToInsert = Clamp(m_rowsToInsert, 0, 999);
    m_columnsToInsert = Clamp(m_columnsToInsert, 0, 999);
    // Deletion runs from the clicked cell to the edge at most: in a design 100 high, row 90 allows
    // 10 rows. Without a document the limit is 0.
    m_rowsToDelete = Clamp(m_rowsToDelete, 0, std::max(height - m_row, 0));
    m_columnsToDelete = Clamp(m_columnsToDelete, 0, std::max(width - m_column, 0));
    const std::pair<int, int> fields[] = {{kRowsToInsert, m_rowsToInsert},
                                          {kRowsToDelete, m_rowsToDelete},
                                          {kColumnsToInsert, m_columnsToInsert},
                                          {kColumnsToDelete, m_columnsToDelete}};
    for (const auto& [edit, value] : fields) {
        SetDlgItemInt(edit, (UINT)value, FALSE);
        SendDlgItemMessage(edit + 1, UDM_SETPOS, 0, MAKELPARAM(value, 0));
    }
}

void CInsertDeleteRowsColumnsDlg::UpdateEnabling()
{
    const std::pair<int, bool> states[] = {{kRowsToInsert, m_rowsChoice == 0},
                                           {kRowsToDelete, m_rowsChoice == 1},
                                           {kColumnsToInsert, m_columnsChoice == 0},
                                           {kColumnsToDelete, m_columnsChoice == 1}};
    // The edit and its up-down are switched together, so the arrows cannot change a number whose
    // choice is off.
    for (const auto& [edit, on] : states)
        for (int id : {edit, edit + 1})
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(on ? TRUE : FALSE);
}

BOOL CInsertDeleteRowsColumnsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == kRowsInsert || id == kRowsDelete || id == kColumnsInsert || id == kColumnsDelete) &&
        code == BN_CLICKED) {
        ReadControls();
        UpdateEnabling();
        return TRUE;
    }
    // The limits wait until the edit loses focus; applied on each key, they would rewrite a number
    // while it is still being typed.
    if ((id == kRowsToInsert || id == kRowsToDelete || id == kColumnsToInsert || id == kColumnsToDelete) &&
        code == EN_KILLFOCUS) {
        ReadControls();
        LimitAndShow();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CInsertDeleteRowsColumnsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    // The notification is an NMUPDOWN only for this code, so its other fields are not read before
    // the test.
    if (change && change->hdr.code == UDN_DELTAPOS) {
        const int edit = (int)change->hdr.idFrom - 1;
        if (edit == kRowsToInsert || edit == kRowsToDelete || edit == kColumnsToInsert || edit == kColumnsToDelete) {
            ReadControls();
            // The step is added here because the control has not moved yet. With 5 columns left to
            // delete, position 5 and step 1 give 6, which LimitAndShow cuts back to 5.
            const int value = change->iPos + change->iDelta;
            (edit == kRowsToInsert     ? m_rowsToInsert
             : edit == kRowsToDelete   ? m_rowsToDelete
             : edit == kColumnsToInsert ? m_columnsToInsert
                                        : m_columnsToDelete) = value;
            // This has already set the control's position, so the result of 1 tells the up-down
            // not to apply the step itself.
            LimitAndShow();
            *result = 1;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CInsertDeleteRowsColumnsDlg::OnOK()
{
    // Pressing Enter can reach OK without the edit losing focus, so the numbers are read and
    // limited once more here.
    ReadControls();
    LimitAndShow();
    CTavelDoc* document = GetActiveDocument();
    if (document) {
        CAutoRepeatPause pause(document);
        CAreaSelection& selection = GetActiveAreaSelection();
        // The selection is put aside as a copy and cleared, so the edits run without one. It comes
        // back with the same coordinates; it does not move with the inserted or deleted cells.
        const CAreaSelection kept = selection;
        selection.Clear();
        const int rows = m_rowsChoice ? m_rowsToDelete : m_rowsToInsert;
        if (rows >= 1) {
            if (m_rowsChoice)
                document->DeleteRows(m_row, rows);
            else
                document->InsertRows(m_row, rows);
        }
        // The column limit worked out above still holds after the row edit, since rows do not
        // alter the width.
        const int columns = m_columnsChoice ? m_columnsToDelete : m_columnsToInsert;
        if (columns >= 1) {
            if (m_columnsChoice)
                document->DeleteColumns(m_column, columns);
            else
                document->InsertColumns(m_column, columns);
        }
        selection = kept;
        RequestViewRedraw();
        if (CTavelView* view = GetActiveView())
            view->UpdateScrollSizes();
        SetActiveDocumentChanged(TRUE);
    }
    CBaseDialog::OnOK();
}

void OpenRowsColumnsDialogAt(int px, int py)
{
    CTavelView* view = GetActiveView();
    if (!GetActiveDocument() || !view)
        return;
    // The pixel is turned into a cell once, here, and the dialog keeps that cell until it closes.
    CInsertDeleteRowsColumnsDlg dialog(AfxGetMainWnd(), view->PixelToCellX(px), view->PixelToCellY(py));
    dialog.DoModal();
}

// ---- Rotate/Reflect ----

namespace {

// The four rotation buttons have consecutive ids, and their distance from the first is the number
// of quarter turns. A button added between them would break OnOK.
constexpr int kDoNotRotate = 2194;
constexpr int kRotate270 = 2197;
constexpr int kReflectHorizontal = 2133;

} // namespace

CRotateReflectDlg::CRotateReflectDlg(CWnd* parent, BOOL design, BOOL backdrop)
    : CHelpDialog(425, parent), m_design(design), m_backdrop(backdrop)
{
}

BOOL CRotateReflectDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (!m_design)
        SetWindowText("Rotate/Reflect Backdrop");
    CheckRadioButton(kDoNotRotate, kRotate270, kDoNotRotate);
    CheckDlgButton(kReflectHorizontal, BST_UNCHECKED);
    return TRUE;
}

void CRotateReflectDlg::OnOK()
{
    // Stays 0, no turn, if no button is found checked.
    int rotation = 0;
    for (int id = kDoNotRotate; id <= kRotate270; id++)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            rotation = id - kDoNotRotate;
    const bool reflect = IsDlgButtonChecked(kReflectHorizontal) == BST_CHECKED;
    // The buttons are read before this call because it closes the dialog; the work on the document
    // comes after.
    CBaseDialog::OnOK();
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CAutoRepeatPause pause(document);
    // Turned clockwise by the angle, then mirrored left to right.
    static const int kCodes[4] = {0, 3, 2, 1};
    // The codes count quarter turns the other way round, so 90 degrees clockwise, rotation 1, is
    // code 3, and with the mirror it is 7.
    const int code = kCodes[rotation] + (reflect ? 4 : 0);
    // Neither turned nor mirrored: the selection is kept and the document is not marked as
    // changed.
    if (code == 0)
        return;
    // The backdrop turns first, within the design's size before it turns.
    if (m_backdrop && document->GetBackdrop())
        document->GetBackdrop()->RotateReflect(code);
    if (m_design)
        document->Transform(code, 1);
    // The selection is dropped and not turned, as its cells now hold other stitches.
    GetActiveAreaSelection().Clear();
    RequestViewRedraw();
    if (CTavelView* view = GetActiveView())
        view->UpdateScrollSizes();
    SetActiveDocumentChanged(TRUE);
}
