/*
 * Lets the user type a text and see it laid out in a stitch font, then turns it into chart
 * objects. Each change is read into the members, and BuildText copies text and justification into
 * the shared current stitched text and has it build a design, used for the preview and again on
 * OK. A new text becomes the floating copy, while an edited one replaces the selected characters
 * in the active design. The base class holds the preview, label and style steps and leaves the
 * font name, layout and remembered text to the derived dialog.
 */
#include "text/stitch_text_dlg.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/undo_steps.h"
#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "foundation/settings_file.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"
#include "shell/main_frame.h"
#include "shell/post_frame_command.h"
#include "text/stitch_text_chart.h"
#include "text/stitched_text.h"
#include "tools/active_design_queries.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

// The top-left of the objects of a design, selected ones only when asked;
// FALSE when there are none.
BOOL StitchTextObjectsTopLeft(CDesign* design, BOOL selectedOnly, int* x, int* y)
{
    // The first object counted sets both coordinates outright, so the caller's starting values do
    // not affect the minimum. When nothing counts they stay untouched.
    BOOL any = FALSE;
    for (int i = 0; i < design->GetObjectCount(); i++) {
        if (selectedOnly && !design->GetObject(i)->IsSelected())
            continue;
        const int ox = design->GetObjectX(i), oy = design->GetObjectY(i);
        *x = any ? std::min(*x, ox) : ox;
        *y = any ? std::min(*y, oy) : oy;
        any = TRUE;
    }
    return any;
}

} // namespace

// Returns the stored string itself for reading and writing. Preview updates write it as well as
// OK, so a cancelled dialog also leaves its text for the next one.
CString& GetLastStitchText()
{
    static CString last;
    return last;
}

CStitchTextDlg::CStitchTextDlg(CWnd* parent, CStitchTextChart* edited)
    : CStitchTextBaseDlg(IDD_STITCH_TEXT, parent), m_edited(edited)
{
    const CStitchedText& current = GetCurrentStitchedText();
    // Three radio buttons exist, so the stored value is held to 0 to 2.
    m_justification = std::clamp(current.GetJustification(), 0, 2);
    m_modifyColours = GetSettingInt("CrossStitchText", "ModifyColours", 1) ? 1 : 0;
    m_text = GetLastStitchText();
    if (edited) {
        m_text = current.GetText();
        // Drops the single line break that collecting adds after a final line end, which would
        // show as an empty last line: "A" with CR LF becomes "A". A text that is only a line break
        // stays.
        if (m_text.GetLength() > 2 && m_text.Right(2) == "\r\n")
            m_text = m_text.Left(m_text.GetLength() - 2);
    }
    // No window exists yet, so this only fills m_fontLabel; OnInitDialog calls it again to show
    // the label.
    UpdateLabel();
}

CStitchTextBaseDlg::~CStitchTextBaseDlg() = default;

BOOL CStitchTextBaseDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    // Attaching needs the real control window, so it waits until the dialog is created, and it
    // comes before a derived class draws its first preview.
    m_preview.SubclassDlgItem(STITCH_TEXT_PREVIEW, this);
    return result;
}

void CStitchTextBaseDlg::UpdatePreview()
{
    // Comes before the empty check so that clearing the text is remembered too. With an empty text
    // the preview keeps its former design.
    RememberText();
    if (m_text.IsEmpty())
        return;
    std::unique_ptr<CDesign> laidOut(BuildText(FALSE));
    // The preview draws the grid: the objects go into it.
    if (laidOut)
        laidOut->FixAllObjects();
    m_preview.SetDesign(laidOut.get());
}

void CStitchTextBaseDlg::UpdateLabel()
{
    m_fontLabel = FontName() + ", Style: " + m_effect.GetDescription();
    if (m_hWnd)
        SetDlgItemText(STITCH_TEXT_FONT_LABEL, m_fontLabel);
}

void CStitchTextBaseDlg::EditTextStyle()
{
    // Typed text is read first because the closing UpdateData(FALSE) writes the members back over
    // the controls.
    UpdateData(TRUE);
    m_effect.EditStyle(this);
    UpdateLabel();
    UpdatePreview();
    UpdateData(FALSE);
}

BOOL CStitchTextBaseDlg::HasVisibleText() const
{
    // isspace is undefined for negative values, which a plain char above 127 can have, hence the
    // cast.
    for (int i = 0; i < m_text.GetLength(); i++)
        if (!std::isspace((unsigned char)m_text[i]))
            return TRUE;
    return FALSE;
}

void CStitchTextDlg::RememberText()
{
    GetLastStitchText() = m_text;
}

void CStitchTextDlg::DoDataExchange(CDataExchange* dx)
{
    CStitchTextBaseDlg::DoDataExchange(dx);
    DDX_Radio(dx, STITCH_TEXT_LEFT, m_justification);
    DDX_Text(dx, STITCH_TEXT_EDIT, m_text);
    DDX_Check(dx, STITCH_TEXT_MODIFY_COLOURS, m_modifyColours);
}

BOOL CStitchTextDlg::OnInitDialog()
{
    // The base class attaches the preview control, so it must run before UpdatePreview.
    CStitchTextBaseDlg::OnInitDialog();
    UpdateLabel();
    UpdateEnabling();
    UpdatePreview();
    return TRUE;
}

CString CStitchTextDlg::FontName() const
{
    return GetCurrentStitchedText().GetFontPath();
}

void CStitchTextDlg::UpdateEnabling()
{
    // A text of blanks alone, or no chosen font, disables both OK and Style.
    const BOOL on = HasVisibleText() && !GetCurrentStitchedText().GetFontPath().IsEmpty();
    for (int id : {IDOK, STITCH_TEXT_STYLE})
        EnableDlgItem(this, id, on);
}

CDesign* CStitchTextDlg::BuildText(BOOL sampleWhenEmpty)
{
    // Changes the shared current text, not a copy, and must set both values before building. The
    // result is null when no design could be built, so callers test it.
    CStitchedText& current = GetCurrentStitchedText();
    current.SetJustification(m_justification);
    current.SetText(sampleWhenEmpty && m_text.IsEmpty() ? CString("ABCabc\n123456") : m_text);
    return current.BuildDesign(&m_effect);
}

void CStitchTextDlg::ChooseFont(BOOL browse)
{
    // Reads the typed text before the font choice, since the last step writes it back. The font
    // decides the label, the enabling and the preview, so all three are renewed.
    UpdateData(TRUE);
    GetCurrentStitchedText().ChooseFontFile(browse);
    UpdateLabel();
    UpdateEnabling();
    UpdatePreview();
    UpdateData(FALSE);
}

BOOL CStitchTextDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case STITCH_TEXT_SELECT_FONT:
    case STITCH_TEXT_BROWSE_FONT:
        if (code == BN_CLICKED) {
            ChooseFont(id == STITCH_TEXT_BROWSE_FONT);
            return TRUE;
        }
        break;
    case STITCH_TEXT_EDIT:
        if (code == EN_CHANGE) {
            // Only reads the controls; nothing is written back while the user is typing.
            UpdateData(TRUE);
            UpdateEnabling();
            UpdatePreview();
            return TRUE;
        }
        break;
    case STITCH_TEXT_LEFT:
    case STITCH_TEXT_RIGHT:
    case STITCH_TEXT_CENTRE:
        if (code == BN_CLICKED) {
            // Justification has no bearing on which buttons are enabled, so only the preview is
            // renewed.
            UpdateData(TRUE);
            UpdatePreview();
            return TRUE;
        }
        break;
    case STITCH_TEXT_STYLE:
        if (code == BN_CLICKED) {
            EditTextStyle();
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CStitchTextBaseDlg::OnCommand(wParam, lParam);
}

void CStitchTextDlg::PlaceEdited(CDesign* laidOut)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return;
    // Both corners are measured before anything is added or deleted, so the new text starts where
    // the old one did. With the selection at (40, 30) and the layout at (2, 1), an object laid out
    // at (5, 1) goes to (43, 30).
    int ax = 0, ay = 0, lx = 0, ly = 0;
    StitchTextObjectsTopLeft(design, TRUE, &ax, &ay);
    StitchTextObjectsTopLeft(laidOut, FALSE, &lx, &ly);
    // Marks where the old objects end. Clones are added because the laid-out design is freed by
    // OnOK. Deletion then runs downwards, so removing one object does not shift the indexes still
    // to be visited.
    const int before = design->GetObjectCount();
    for (int i = 0; i < laidOut->GetObjectCount(); i++)
        design->AddObject(ax + laidOut->GetObjectX(i) - lx, ay + laidOut->GetObjectY(i) - ly,
                          laidOut->GetObject(i)->Clone(), 0, 1);
    // The new characters come after the old ones and are never selected.
    for (int i = before - 1; i >= 0; i--)
        if (design->GetObject(i)->IsSelected())
            design->DeleteObject(i);
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

void CStitchTextDlg::OnOK()
{
    UpdateData(TRUE);
    GetLastStitchText() = m_text;
    WriteSettingInt("CrossStitchText", "ModifyColours", m_modifyColours);
    // An empty text closes the dialog without building anything; when editing, the selected
    // characters stay as they are.
    if (m_text.IsEmpty()) {
        EndDialog(IDOK);
        return;
    }
    std::unique_ptr<CDesign> laidOut(BuildText(FALSE));
    // Returning without EndDialog keeps the dialog open so that another font can be chosen.
    if (!laidOut) {
        ShowError("Failed to open the cross stitch font");
        return;
    }
    if (m_edited) {
        PlaceEdited(laidOut.get());
        EndDialog(IDOK);
        return;
    }
    // A design of 1 x 1 is taken to mean that the font had none of the characters. The test
    // applies only to new texts, as editing has already returned.
    if (laidOut->GetWidth() == 1 && laidOut->GetHeight() == 1) {
        ShowError("None of the characters selected are defined within the font");
        return;
    }
    // Ownership passes to the floating copy and laidOut is null from here on, so its size must be
    // tested before this.
    ReplaceFloatingCopy(laidOut.release());
    CancelCurrentTool();
    StartWholeDesignCopy(75);
    if (m_modifyColours)
        PostFrameCommand(4143);
    EndDialog(IDOK);
}

void CrossStitchTextCommand()
{
    // The step is recorded before the dialog opens and remains even if the user cancels.
    RecordUndoStep("text", TRUE);
    CStitchTextDlg dialog(GetMainFrame(), nullptr);
    dialog.DoModal();
}

// The caller must have filled the current stitched text first, as Edit does: with edited set, the
// dialog starts from that text instead of the last one typed.
void RunStitchTextDialog(CStitchTextChart* edited)
{
    CStitchTextDlg dialog(GetMainFrame(), edited);
    dialog.DoModal();
}
