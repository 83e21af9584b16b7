/*
 * Runs the dialogs that change an existing text, outside text, arrow, symbol or area annotation.
 * The dialog members take the annotation's values, the data exchange moves them to and from the
 * controls and, except for symbols, OK writes them back through ApplyAndClose, which marks the
 * design as changed and redraws. Redefine Position first remembers the annotation and selects its
 * tool, then ends in the same OK. The annotation may be null: the dialog then opens on its
 * defaults and OK changes none.
 */
#include "lines/annotation_edit_dialogs.h"

#include "document/active_design.h"
#include "document/active_document.h"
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
#include "tools/current_tool.h"


namespace {

constexpr UINT kEditArrowTemplate = 216;
constexpr UINT kEditTextTemplate = 217;
constexpr UINT kEditOutsideTextTemplate = 232;
constexpr UINT kEditSymbolTemplate = 319;
constexpr UINT kEditAreaTemplate = 325;
// The handler sits in the shared base's message map, so a template gets Redefine Position by
// having a button with this id.
constexpr int kRedefine = 1343;

} // namespace

BEGIN_MESSAGE_MAP(CAnnotationEditDlg, CAnnotationDlg)
ON_BN_CLICKED(kRedefine, OnRedefine)
END_MESSAGE_MAP()

CAnnotationEditDlg::CAnnotationEditDlg(UINT templateId, const char* undoStep, int redefineTool)
    : CAnnotationDlg(templateId), m_undoStep(undoStep), m_redefineTool(redefineTool)
{
}

// The undo step is recorded before OnOK can change the annotation. OnOK is virtual, so the kind's
// own override runs here and the entries made in the dialog are applied too.
void CAnnotationEditDlg::OnRedefine()
{
    RememberForRedefine();
    RecordUndoStep(m_undoStep, TRUE);
    SelectTool(ANNOTATION_TOOL_GROUP, m_redefineTool);
    OnOK();
}

void CAnnotationEditDlg::ApplyAndClose(bool hasAnnotation, const std::function<void()>& apply)
{
    if (!UpdateData(TRUE))
        return;
    if (hasAnnotation) {
        apply();
        // The edit belongs to the design: closing it asks to save.
        SetActiveDocumentChanged(TRUE);
        RedrawAll();
    }
    EndDialog(IDOK);
}

CEditTextDlg::CEditTextDlg(CTextAnnotation* annotation)
    : CAnnotationKindEditDlg(kEditTextTemplate, annotation, "annotate edit text", TOOL_REDEFINE_TEXT, SetRedefinedText)
{
    // Without an annotation the members keep their initial values, an empty text and alignment 2.
    if (m_annotation) {
        m_text = m_annotation->GetText();
        m_alignment = m_annotation->GetAlignment();
    }
}

void CEditTextDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    ExchangeTextControls(dx, m_pointSize, m_text, m_alignment);
}

BOOL CEditTextDlg::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that ties the size box to its
    // control; only then can the box be filled.
    BOOL result = CBaseDialog::OnInitDialog();
    if (!m_annotation || m_annotation->IsAutoSize())
        FillPointSizes(m_pointSize, "auto");
    else
        FillPointSizes(m_pointSize, FormatNumber(m_annotation->GetPointSize()).GetString());
    return result;
}

void CEditTextDlg::OnOK()
{
    ApplyAndClose([&] {
        m_annotation->SetText(m_text);
        // A negative alignment, as a radio exchange gives when no button is chosen, leaves the
        // annotation's own in place.
        if (m_alignment >= 0)
            m_annotation->SetAlignment(m_alignment);
        SetPointSizeFromText(*m_annotation, GetComboText(&m_pointSize));
    });
}

CEditOutsideTextDlg::CEditOutsideTextDlg(COutsideTextAnnotation* annotation)
    : CAnnotationKindEditDlg(kEditOutsideTextTemplate, annotation, "annotate edit outside text",
                             TOOL_REDEFINE_OUTSIDE_TEXT, SetRedefinedOutsideText)
{
    if (m_annotation) {
        m_text = m_annotation->GetText();
        // The index of the radio button counted from kPlaceTop: 0 top, 1 bottom.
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
    ApplyAndClose([&] {
        m_annotation->SetText(m_text);
        m_annotation->SetPosition(m_place == 1 ? kOutsideTextBottom : kOutsideTextTop);
    });
}

CEditArrowDlg::CEditArrowDlg(CArrowAnnotation* annotation)
    : CAnnotationKindEditDlg(kEditArrowTemplate, annotation, "annotate edit arrows",
                             TOOL_REDEFINE_ARROW, SetRedefinedArrow)
{
    if (m_annotation) {
        m_startHead = m_annotation->HasStartHead() ? 1 : 0;
        m_endHead = m_annotation->HasEndHead() ? 1 : 0;
    }
}

BOOL CEditArrowDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    if (m_annotation)
        ShowArrowEndNames(this, m_annotation->GetLeft(), m_annotation->GetTop(), m_annotation->GetRight(),
                          m_annotation->GetBottom());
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
    // The heads are packed as bits, 1 for the start and 2 for the end: both boxes ticked give 3,
    // neither gives 0.
    ApplyAndClose([&] { m_annotation->SetHeads((m_startHead ? 1 : 0) + (m_endHead ? 2 : 0)); });
}

CEditSymbolDlg::CEditSymbolDlg(CSymbolAnnotation* annotation)
    : CAnnotationKindEditDlg(kEditSymbolTemplate, annotation, "annotate edit symbol",
                             TOOL_REDEFINE_SYMBOL, SetRedefinedSymbol)
{
}

// There are no entries to read back, so the dialog closes without UpdateData and without marking
// the design as changed.
void CEditSymbolDlg::OnOK()
{
    RedrawAll();
    EndDialog(IDOK);
}

CEditAreaDlg::CEditAreaDlg(CAreaAnnotation* annotation)
    : CAnnotationKindEditDlg(kEditAreaTemplate, annotation, "annotate edit area", TOOL_REDEFINE_AREA, SetRedefinedArea)
{
}

BOOL CEditAreaDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    // Set after the base call, once DDX_Control has attached the button.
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
    ApplyAndClose([&] { m_annotation->SetColour(m_swatch.GetColour()); });
}

