#include "lines/annotation_edit_dialogs.h"

#include "document/active_design.h"
#include "document/undo_steps.h"
#include "foundation/dialog_helpers.h"
#include "foundation/string_helpers.h"
#include "lines/annotation_dialog_ids.h"
#include "lines/annotation_dialogs.h"
#include "lines/annotation_tools.h"
#include "lines/area_annotation.h"
#include "lines/arrow_annotation.h"
#include "lines/outside_text_annotation.h"
#include "lines/symbol_annotation.h"
#include "lines/text_annotation.h"
#include "platform/windows/data_exchange.h"
#include "shell/frame_commands.h"
#include "shell/help.h"
#include "tools/current_tool.h"

#include <cstdlib>
#include <strings.h>

namespace {

constexpr UINT kEditArrowTemplate = 216;
constexpr UINT kEditTextTemplate = 217;
constexpr UINT kEditOutsideTextTemplate = 232;
constexpr UINT kEditSymbolTemplate = 319;
constexpr UINT kEditAreaTemplate = 325;
constexpr int kRedefine = 1343;

CWnd* EditDialogParent()
{
    return CWnd::FromHandle(GetMainWindowHandle());
}

// What every "Redefine Position" does after remembering its annotation:
// names the undo step and hands the user the kind's redefine tool; the
// dialog's OK follows.
void BeginRedefine(const char* undoStep, int tool)
{
    RecordUndoStep(undoStep, TRUE);
    SelectTool(ANNOTATION_TOOL_GROUP, tool);
}

} // namespace

BEGIN_MESSAGE_MAP(CAnnotationEditDlg, CBaseDialog)
ON_COMMAND(9, OnHelp)
ON_BN_CLICKED(kRedefine, OnRedefine)
END_MESSAGE_MAP()

CAnnotationEditDlg::CAnnotationEditDlg(UINT templateId) : CBaseDialog(templateId, EditDialogParent()) {}

void CAnnotationEditDlg::OnHelp() { ShowContextHelp(); }

CEditTextDlg::CEditTextDlg(CTextAnnotation* annotation)
    : CAnnotationEditDlg(kEditTextTemplate), m_annotation(annotation)
{
    if (m_annotation) {
        m_text = m_annotation->GetText();
        m_alignment = m_annotation->GetAlignment();
    }
}

void CEditTextDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kPointSizeCombo, m_pointSize);
    DDX_Text(dx, kTextEdit, m_text);
    DDX_CBIndex(dx, kAlignmentCombo, m_alignment);
}

BOOL CEditTextDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    m_pointSize.ResetContent();
    for (const char* size : kAnnotationPointSizes)
        m_pointSize.AddString(size);
    if (!m_annotation || m_annotation->IsAutoSize())
        m_pointSize.SetWindowText("auto");
    else
        m_pointSize.SetWindowText(FormatNumber(m_annotation->GetPointSize()).GetString());
    return result;
}

void CEditTextDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_annotation) {
        m_annotation->SetText(m_text);
        if (m_alignment >= 0)
            m_annotation->SetAlignment(m_alignment);
        CString size = GetComboText(&m_pointSize);
        if (strcasecmp(size.GetString(), "auto") == 0) {
            m_annotation->SetAutoSize(TRUE);
        } else {
            m_annotation->SetAutoSize(FALSE);
            m_annotation->SetPointSize(std::atof(size.GetString()));
        }
        RedrawAll();
    }
    EndDialog(IDOK);
}

void CEditTextDlg::OnRedefine()
{
    SetRedefinedText(m_annotation);
    BeginRedefine("annotate edit text", TOOL_REDEFINE_TEXT);
    OnOK();
}

CEditOutsideTextDlg::CEditOutsideTextDlg(COutsideTextAnnotation* annotation)
    : CAnnotationEditDlg(kEditOutsideTextTemplate), m_annotation(annotation)
{
    if (m_annotation) {
        m_text = m_annotation->GetText();
        m_place = m_annotation->GetPosition() == kOutsideTextBottom ? 1 : 0;
    }
}

void CEditOutsideTextDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kTextEdit, m_text);
    DDX_Radio(dx, kPlaceTop, m_place);
}

void CEditOutsideTextDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_annotation) {
        m_annotation->SetText(m_text);
        m_annotation->SetPosition(m_place == 1 ? kOutsideTextBottom : kOutsideTextTop);
        RedrawAll();
    }
    EndDialog(IDOK);
}

void CEditOutsideTextDlg::OnRedefine()
{
    SetRedefinedOutsideText(m_annotation);
    BeginRedefine("annotate edit outside text", TOOL_REDEFINE_OUTSIDE_TEXT);
    OnOK();
}

CEditArrowDlg::CEditArrowDlg(CArrowAnnotation* annotation)
    : CAnnotationEditDlg(kEditArrowTemplate), m_annotation(annotation)
{
    if (m_annotation) {
        m_startHead = m_annotation->HasStartHead() ? 1 : 0;
        m_endHead = m_annotation->HasEndHead() ? 1 : 0;
    }
}

BOOL CEditArrowDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    if (m_annotation) {
        CString first;
        CString second;
        GetArrowEndNames(m_annotation->GetLeft(), m_annotation->GetTop(), m_annotation->GetRight(),
                         m_annotation->GetBottom(), first, second);
        SetDlgItemText(kStartHead, first.GetString());
        SetDlgItemText(kEndHead, second.GetString());
    }
    return result;
}

void CEditArrowDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, kStartHead, m_startHead);
    DDX_Check(dx, kEndHead, m_endHead);
}

void CEditArrowDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_annotation) {
        m_annotation->SetHeads((m_startHead ? 1 : 0) + (m_endHead ? 2 : 0));
        RedrawAll();
    }
    EndDialog(IDOK);
}

void CEditArrowDlg::OnRedefine()
{
    SetRedefinedArrow(m_annotation);
    BeginRedefine("annotate edit arrows", TOOL_REDEFINE_ARROW);
    OnOK();
}

CEditSymbolDlg::CEditSymbolDlg(CSymbolAnnotation* annotation)
    : CAnnotationEditDlg(kEditSymbolTemplate), m_annotation(annotation)
{
}

void CEditSymbolDlg::OnOK()
{
    RedrawAll();
    EndDialog(IDOK);
}

void CEditSymbolDlg::OnRedefine()
{
    SetRedefinedSymbol(m_annotation);
    BeginRedefine("annotate edit symbol", TOOL_REDEFINE_SYMBOL);
    OnOK();
}

CEditAreaDlg::CEditAreaDlg(CAreaAnnotation* annotation)
    : CAnnotationEditDlg(kEditAreaTemplate), m_annotation(annotation)
{
}

BOOL CEditAreaDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    if (m_annotation)
        m_swatch.SetColour(m_annotation->GetColour());
    return result;
}

void CEditAreaDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kSwatch, m_swatch);
}

void CEditAreaDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_annotation) {
        m_annotation->SetColour(m_swatch.GetColour());
        RedrawAll();
    }
    EndDialog(IDOK);
}

void CEditAreaDlg::OnRedefine()
{
    SetRedefinedArea(m_annotation);
    BeginRedefine("annotate edit area", TOOL_REDEFINE_AREA);
    OnOK();
}
