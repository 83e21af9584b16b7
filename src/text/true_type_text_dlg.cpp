#include "text/true_type_text_dlg.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/undo_steps.h"
#include "foundation/dialog_helpers.h"
#include "foundation/memory.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"
#include "shell/main_frame.h"
#include "text/text_shapes.h"
#include "text/true_type_text_chart.h"
#include "tools/envelope_tool.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace {

CString g_lastTrueTypeText;
int g_lastTrueTypeLayout = 0;

// The first k of 1 .. last at which done(k) holds, or last when it holds at
// none, for a done that fails up to some k and holds from there on, and
// fails at 0. guess(k) is where the drawing that answered done(k) puts
// that first k. Each drawing of a large text costs much, so the search
// starts where the drawing already made points, takes a few more guesses
// from the drawings nearest the answer, and only then steps out from the
// last one in widening steps and halves what is left.
template <class Guess, class Done>
int FirstStepFrom(int last, Guess guess, Done done)
{
    // done fails at below (or below is 0); the answer lies in below + 1 .. above.
    int below = 0, above = last;
    bool heldLast = false;
    int k = guess(0);
    for (int guesses = 0; guesses < 3 && above - below > 1; guesses++) {
        k = std::clamp(k, below + 1, above - 1);
        heldLast = done(k);
        (heldLast ? above : below) = k;
        k = guess(k);
    }
    for (int gap = 1; above - below > 1; gap = std::min(2 * gap, last)) {
        k = std::clamp(heldLast ? above - gap : below + gap, below + 1, above - 1);
        const bool held = done(k);
        (held ? above : below) = k;
        if (held != heldLast)
            break;
    }
    while (above - below > 1) {
        const int middle = below + (above - below) / 2;
        (done(middle) ? above : below) = middle;
    }
    return above;
}

} // namespace

void ResetTrueTypeTextDialogState()
{
    g_lastTrueTypeText.Empty();
    g_lastTrueTypeLayout = 0;
}

CTrueTypeTextDlg::CTrueTypeTextDlg(CWnd* parent, CTrueTypeTextChart* edited)
    : CStitchTextBaseDlg(IDD_TRUETYPE_TEXT, parent), m_edited(edited)
{
    const CTrueTypeTextSettings& current = GetCurrentTrueTypeText();
    m_justification = current.GetJustification();
    m_smooth = current.GetSmoothStitches();
    m_outline = current.GetOutline();
    m_includeCrossStitch = current.GetIncludeCrossStitch();
    m_layout = g_lastTrueTypeLayout;
    m_text = edited ? current.GetText() : g_lastTrueTypeText;
    UpdateLabel();
}

void CTrueTypeTextDlg::RememberText()
{
    g_lastTrueTypeText = m_text;
}

void CTrueTypeTextDlg::DoDataExchange(CDataExchange* dx)
{
    CStitchTextBaseDlg::DoDataExchange(dx);
    DDX_Radio(dx, STITCH_TEXT_LEFT, m_justification);
    DDX_Text(dx, STITCH_TEXT_EDIT, m_text);
    DDX_Radio(dx, TRUETYPE_STRAIGHT, m_layout);
    DDX_Check(dx, TRUETYPE_INCLUDE_CROSS, m_includeCrossStitch);
    DDX_Check(dx, TRUETYPE_OUTLINE, m_outline);
    DDX_Check(dx, TRUETYPE_SMOOTH, m_smooth);
    DDX_CBIndex(dx, TRUETYPE_STITCH_KIND, m_stitchKind);
    if (m_stitchKind < 0)
        m_stitchKind = 0;
}

BOOL CTrueTypeTextDlg::OnInitDialog()
{
    CStitchTextBaseDlg::OnInitDialog();
    // The text box takes no more than a text may hold.
    SendDlgItemMessage(STITCH_TEXT_EDIT, EM_LIMITTEXT, TRUETYPE_MOST_CHARACTERS, 0);
    UpdateLabel();
    SendDlgItemMessage(TRUETYPE_STITCH_KIND, CB_SETCURSEL, (WPARAM)m_stitchKind, 0);
    if (CWnd* shapes = GetDlgItem(TRUETYPE_SHAPES))
        CTextShapeComboBox::Fill(shapes->m_hWnd);
    m_controlsFilled = true;
    UpdateEnabling();
    return TRUE;
}

CString CTrueTypeTextDlg::FontName() const
{
    return GetCurrentTrueTypeText().GetDescription();
}

void CTrueTypeTextDlg::UpdateEnabling()
{
    const BOOL full = m_stitchKind == 0;
    EnableDlgItem(this, TRUETYPE_SHAPES, full && m_layout == 2);
    EnableDlgItem(this, TRUETYPE_TEXT_ART, full);
    EnableDlgItem(this, TRUETYPE_STRAIGHT, full);
    EnableDlgItem(this, TRUETYPE_ARC, full);
    EnableDlgItem(this, TRUETYPE_OUTLINE, full && m_layout == 0);
    EnableDlgItem(this, TRUETYPE_SMOOTH, full && m_layout == 0);
    EnableDlgItem(this, TRUETYPE_INCLUDE_CROSS, full && m_layout == 0 && m_outline);
    EnableDlgItem(this, IDOK, HasVisibleText());
    UpdatePreview();
}

CDesign* CTrueTypeTextDlg::BuildText(BOOL sampleWhenEmpty)
{
    CTrueTypeTextSettings& current = GetCurrentTrueTypeText();
    current.SetSmoothStitches(m_smooth);
    current.SetOutline(m_outline);
    current.SetIncludeCrossStitch(m_includeCrossStitch);
    current.SetJustification(m_justification);
    current.SetText(sampleWhenEmpty && m_text.IsEmpty() ? CString("ABCabc\n123456") : m_text);
    return current.BuildDesign(&m_effect, m_layout == 2, m_stitchKind == 1);
}

BOOL CTrueTypeTextDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case STITCH_TEXT_SELECT_FONT:
            UpdateData(TRUE);
            GetCurrentTrueTypeText().ChooseFont(m_hWnd);
            UpdateLabel();
            UpdateData(FALSE);
            return TRUE;
        case TRUETYPE_STRAIGHT:
        case TRUETYPE_ARC:
        case TRUETYPE_TEXT_ART:
            UpdateData(TRUE);
            UpdateEnabling();
            return TRUE;
        case TRUETYPE_OUTLINE:
            UpdateData(TRUE);
            UpdateEnabling();
            return TRUE;
        case STITCH_TEXT_LEFT:
        case STITCH_TEXT_RIGHT:
        case STITCH_TEXT_CENTRE:
        case TRUETYPE_SMOOTH:
        case TRUETYPE_INCLUDE_CROSS:
            UpdateData(TRUE);
            UpdatePreview();
            return TRUE;
        case STITCH_TEXT_STYLE: {
            // Taking the values and drawing the preview again at a large
            // size takes a while.
            CNestedWaitCursor wait;
            EditTextStyle();
            return TRUE;
        }
        default:
            break;
        }
    }
    if ((id == STITCH_TEXT_EDIT && code == EN_CHANGE) || (id == TRUETYPE_STITCH_KIND && code == CBN_SELCHANGE)) {
        if (!m_controlsFilled)
            return TRUE;
        UpdateData(TRUE);
        UpdateEnabling();
        return TRUE;
    }
    return CStitchTextBaseDlg::OnCommand(wParam, lParam);
}

LRESULT CTrueTypeTextDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MEASUREITEM && wParam == (WPARAM)TRUETYPE_SHAPES && lParam) {
        ((MEASUREITEMSTRUCT*)lParam)->itemHeight = CTextShapeComboBox::kItemHeight;
        return TRUE;
    }
    if (message == WM_DRAWITEM && wParam == (WPARAM)TRUETYPE_SHAPES && lParam) {
        CTextShapeComboBox::DrawItem((const DRAWITEMSTRUCT*)lParam);
        return TRUE;
    }
    return CStitchTextBaseDlg::WindowProc(message, wParam, lParam);
}

void CTrueTypeTextDlg::UpdateObject(CDesign* design)
{
    const int colour = m_edited->GetFirstColour();
    m_edited->ReplaceContent(*design);
    m_edited->SetSettings(GetCurrentTrueTypeText());
    m_edited->SetAllColours(colour);
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

void CTrueTypeTextDlg::OnOK()
{
    UpdateData(TRUE);
    g_lastTrueTypeLayout = m_layout;
    if (m_layout != 0)
        m_outline = m_includeCrossStitch = m_smooth = 0;
    g_lastTrueTypeText = m_text;
    if (m_text.IsEmpty()) {
        EndDialog(IDOK);
        return;
    }
    std::unique_ptr<CDesign> design(BuildText(FALSE));
    if (m_edited) {
        UpdateObject(design.get());
        EndDialog(IDOK);
        return;
    }
    ReplaceFloatingCopy(design.release());
    CancelCurrentTool();
    if (m_layout == 1) {
        RecordUndoStep("add text on an arc", TRUE);
        SetCurrentTool(4, 79, 0);
    } else if (m_layout == 2) {
        RecordUndoStep("add text art", TRUE);
        StartEnvelopeTool();
        LoadTextShapeIntoEnvelope(std::max((int)SendDlgItemMessage(TRUETYPE_SHAPES, CB_GETCURSEL, 0, 0), 0));
    } else {
        StartWholeDesignCopy(78);
    }
    EndDialog(IDOK);
}

void CTrueTypeTextDlg::Resize(int width, int height)
{
    CTrueTypeTextSettings& current = GetCurrentTrueTypeText();
    const int scale = m_edited->GetScaleCode();
    if (scale > 1) {
        width /= scale;
        height /= scale;
    } else if (scale < -1) {
        width *= -scale;
        height *= -scale;
    }
    if (m_edited->GetOrientation() & 1)
        std::swap(width, height);
    if (current.GetText().IsEmpty())
        return;
    // The search draws the text at several sizes: most of a second at
    // large sizes.
    CNestedWaitCursor wait;
    const BOOL outline = current.GetOutline(), smooth = current.GetSmoothStitches();
    current.SetOutline(FALSE);
    current.SetSmoothStitches(FALSE);
    const BOOL petitPoint = FALSE;
    // The text grows a point at a time while it is narrower and lower than
    // the frame, then shrinks a point at a time while it is wider or higher.
    // Its size grows with its point size, so the size where each walk would
    // stop is found by a search instead of rendering every size passed, and
    // the search starts where the sizes already drawn point: a text at 999
    // points resized to a small frame took a rendering per point, minutes
    // in all, and halving from the end of the walk still drew a dozen large
    // sizes, most of a minute.
    struct Rendered {
        int width = 0, height = 0;
        bool blank = false;
    };
    std::map<int, Rendered> rendered;
    // The last two drawings are kept: the search ends on one of two sizes
    // drawn one after the other, and a text without outline or smoothing
    // is drawn at the size it lands on exactly as the search drew it.
    std::pair<int, std::unique_ptr<CDesign>> recent[2];
    auto renderAt = [&](int tenths) {
        auto found = rendered.find(tenths);
        if (found != rendered.end())
            return found->second;
        current.SetPointSizeTenths(tenths);
        std::unique_ptr<CDesign> design(current.BuildDesign(&m_effect, FALSE, petitPoint));
        Rendered size{design->GetWidth(), design->GetHeight(),
                      design->GetWidth() == 1 && design->GetHeight() == 1 && design->GetCellAt(0, 0)->IsAll(0) &&
                          !design->GetStitchCellAt(0, 0)};
        rendered[tenths] = size;
        recent[1] = std::move(recent[0]);
        recent[0] = {tenths, std::move(design)};
        return size;
    };
    auto reaches = [&](int tenths) {
        const Rendered size = renderAt(tenths);
        return size.width >= width || size.height >= height;
    };
    auto fits = [&](int tenths) {
        const Rendered size = renderAt(tenths);
        return size.width <= width && size.height <= height;
    };
    // The size at which the text would meet the frame, judged from its
    // drawing at tenths: its width and height grow about in step with the
    // point size.
    auto meetsFrameAt = [&](int tenths) {
        const Rendered size = renderAt(tenths);
        return tenths * std::min((double)width / size.width, (double)height / size.height);
    };
    // Steps of a point needed to cover tenths, rounded up, within -1 .. last + 1.
    auto pointSteps = [](double tenths, int last) {
        return (int)std::clamp(std::ceil(tenths / 10), -1.0, last + 1.0);
    };
    const int start = current.GetPointSizeTenths();
    // A text that draws no ink (blanks, say, in a design read from a file)
    // renders as one empty cell at every size: it does not grow.
    const bool blank = renderAt(start).blank;
    int tenths = start;
    // Growing stops below the dialog's largest size.
    const int growths = std::max(0, (TRUETYPE_MOST_TENTHS - start) / 10);
    if (!blank && growths > 0 && !reaches(start))
        tenths = start + 10 * FirstStepFrom(
                                  growths,
                                  [&](int k) { return pointSteps(meetsFrameAt(start + 10 * k) - start, growths); },
                                  [&](int k) { return reaches(start + 10 * k); });
    // Shrinking stops once the size is under 2 points.
    const int shrinks = std::max(0, (tenths - TRUETYPE_LEAST_TENTHS) / 10);
    const int grown = tenths;
    if (shrinks > 0 && !fits(grown))
        tenths = grown - 10 * FirstStepFrom(
                                  shrinks,
                                  [&](int k) { return pointSteps(grown - meetsFrameAt(grown - 10 * k), shrinks); },
                                  [&](int k) { return fits(grown - 10 * k); });
    current.SetPointSizeTenths(tenths);
    current.SetOutline(outline);
    current.SetSmoothStitches(smooth);
    std::unique_ptr<CDesign> design;
    for (auto& [drawnAt, drawn] : recent)
        if (!outline && !smooth && drawn && drawnAt == tenths)
            design = std::move(drawn);
    if (!design)
        design.reset(current.BuildDesign(&m_effect, FALSE, petitPoint));
    UpdateObject(design.get());
}

void TrueTypeTextCommand()
{
    RecordUndoStep("true type text", TRUE);
    CTrueTypeTextDlg dialog(GetMainFrame(), nullptr);
    dialog.DoModal();
}

void RunTrueTypeTextDialog(CTrueTypeTextChart* edited)
{
    CTrueTypeTextDlg dialog(GetMainFrame(), edited);
    dialog.DoModal();
}

void ResizeTrueTypeTextObject(CTrueTypeTextChart* object, int width, int height)
{
    GetCurrentTrueTypeText() = object->GetSettings();
    CTrueTypeTextDlg dialog(GetMainFrame(), object);
    dialog.Resize(width, height);
}
