/*
 * Turns two pairs of buttons into either an immediate outlining of the whole design or a change of
 * tool. The colour choice is stored through SetOutlineColourChoice before either path starts.
 */
#include "tools/all_colours_dialog.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "lines/area_outlines.h"
#include "platform/windows/wnd.h"
#include "tools/current_tool.h"
#include "tools/outline_colour_choice.h"

namespace {

constexpr int kEntireDesign = 2350;
constexpr int kAllColoursSelectArea = 1299;
constexpr int kCurrentColour = 2352;
constexpr int kCrossStitchColour = 2351;

} // namespace

CAllColoursDlg::CAllColoursDlg(CWnd* parent) : CHelpDialog(450, parent)
{
}

BOOL CAllColoursDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CheckDlgButton(m_area ? kAllColoursSelectArea : kEntireDesign, BST_CHECKED);
    CheckDlgButton(m_colour ? kCrossStitchColour : kCurrentColour, BST_CHECKED);
    return TRUE;
}

void CAllColoursDlg::OnOK()
{
    m_area = IsDlgButtonChecked(kAllColoursSelectArea) == BST_CHECKED ? 1 : 0;
    m_colour = IsDlgButtonChecked(kCrossStitchColour) == BST_CHECKED ? 1 : 0;
    SetOutlineColourChoice(m_colour);
    // The undo step is recorded before OutlineColourAreas changes the design; for a selected area
    // that is before the rectangle tool is even current.
    RecordUndoStep("auto backstitch area", TRUE);
    if (m_area) {
        SetCurrentTool(4, 153, 0);
    } else if (CTavelDoc* document = GetActiveDocument()) {
        OutlineColourAreas(0, 0, document->GetWidth() - 1, document->GetHeight() - 1);
        SetActiveDocumentChanged(TRUE);
    }
    CBaseDialog::OnOK();
}
