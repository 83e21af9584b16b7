#include "lines/annotation_dialogs.h"

#include "chart/chart.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "lines/annotation_dialog_ids.h"
#include "lines/annotation_set.h"
#include "palette/select_symbol_dlg.h"
#include "palette/palette_colour.h"
#include "platform/windows/data_exchange.h"
#include "shell/frame_commands.h"
#include "shell/help.h"

#include <cstdlib>
#include <strings.h>
#include <utility>

const char* const kAnnotationPointSizes[15] = {"auto", "8",  "9",  "10", "11", "12", "14", "16",
                                               "18",   "20", "22", "24", "26", "28", "36"};

namespace {

constexpr UINT kAddArrowTemplate = 214;
constexpr UINT kAddTextTemplate = 215;
constexpr UINT kAddOutsideTextTemplate = 231;
constexpr UINT kAddAreaTemplate = 326;
constexpr UINT kAddSymbolTemplate = 318;
constexpr int kSymbolPreview = 1678;
constexpr int kSelectCrossStitch = 1675;
constexpr int kSelectBackstitch = 1676;
constexpr int kSelectFrenchKnot = 1677;

CWnd* MainWindow()
{
    return CWnd::FromHandle(GetMainWindowHandle());
}

// The active design's annotations; null without an active design.
CAnnotationSet* ActiveAnnotations()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? &document->GetAnnotations() : nullptr;
}

void Changed()
{
    RedrawAll();
    SetActiveDocumentChanged(TRUE);
}

void Order(double& a, double& b)
{
    if (b < a)
        std::swap(a, b);
}

const char* Name(int rowSide, int columnSide)
{
    // rowSide/columnSide: -1 top/left, 0 same, 1 bottom/right.
    static const char* const names[3][3] = {
        {"Top Left", "Top", "Top Right"},
        {"Left", "", "Right"},
        {"Bottom Left", "Bottom", "Bottom Right"},
    };
    return names[rowSide + 1][columnSide + 1];
}

int Side(double a, double b)
{
    return a > b ? 1 : a < b ? -1 : 0;
}

} // namespace

void GetArrowEndNames(double startX, double startY, double endX, double endY, CString& first, CString& second)
{
    int row = Side(startY, endY);
    int column = Side(startX, endX);
    first = Name(row, column);
    second = Name(-row, -column);
}

BEGIN_MESSAGE_MAP(CAddTextDlg, CBaseDialog)
ON_COMMAND(9, OnHelp)
END_MESSAGE_MAP()

CAddTextDlg::CAddTextDlg(double left, double top, double right, double bottom)
    : CBaseDialog(kAddTextTemplate, MainWindow()), m_left(left), m_top(top), m_right(right), m_bottom(bottom)
{
    Order(m_left, m_right);
    Order(m_top, m_bottom);
}

void CAddTextDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kPointSizeCombo, m_pointSize);
    DDX_Text(dx, kTextEdit, m_text);
    DDX_CBIndex(dx, kAlignmentCombo, m_alignment);
}

BOOL CAddTextDlg::OnInitDialog()
{
    m_alignment = 2;
    BOOL result = CBaseDialog::OnInitDialog();
    m_pointSize.ResetContent();
    for (const char* size : kAnnotationPointSizes)
        m_pointSize.AddString(size);
    m_pointSize.SetWindowText("auto");
    return result;
}

void CAddTextDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (CAnnotationSet* set = ActiveAnnotations()) {
        CTextAnnotation text;
        text.SetRect(m_left, m_top, m_right, m_bottom);
        text.SetText(m_text);
        text.SetAlignment(m_alignment < 0 ? 2 : m_alignment);
        CString size = GetComboText(&m_pointSize);
        // Fitted into the one cell of a click alone, auto-sized text would
        // be a smudge: there it keeps its readable default point size.
        const bool clickAlone = m_right - m_left <= 1 && m_bottom - m_top <= 1;
        if (strcasecmp(size.GetString(), "auto") == 0) {
            text.SetAutoSize(clickAlone ? FALSE : TRUE);
        } else {
            text.SetAutoSize(FALSE);
            text.SetPointSize(std::atof(size.GetString()));
        }
        set->AddText(text);
        Changed();
    }
    EndDialog(IDOK);
}

void CAddTextDlg::OnHelp()
{
    ShowContextHelp();
}

BEGIN_MESSAGE_MAP(CAddOutsideTextDlg, CBaseDialog)
ON_COMMAND(9, OnHelp)
END_MESSAGE_MAP()

CAddOutsideTextDlg::CAddOutsideTextDlg(double left, double top, double right, double bottom)
    : CBaseDialog(kAddOutsideTextTemplate, MainWindow()), m_left(left), m_top(top), m_right(right),
      m_bottom(bottom)
{
    Order(m_left, m_right);
    Order(m_top, m_bottom);
}

void CAddOutsideTextDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kTextEdit, m_text);
    DDX_Radio(dx, kPlaceTop, m_place);
}

void CAddOutsideTextDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (CAnnotationSet* set = ActiveAnnotations()) {
        COutsideTextAnnotation text;
        text.SetRect(m_left, m_top, m_right, m_bottom);
        text.SetText(m_text);
        text.SetPosition(m_place == 0 ? kOutsideTextTop : kOutsideTextBottom);
        set->AddOutsideText(text);
        Changed();
    }
    EndDialog(IDOK);
}

void CAddOutsideTextDlg::OnHelp()
{
    ShowContextHelp();
}

BEGIN_MESSAGE_MAP(CAddArrowDlg, CBaseDialog)
ON_COMMAND(9, OnHelp)
END_MESSAGE_MAP()

CAddArrowDlg::CAddArrowDlg(double startX, double startY, double endX, double endY)
    : CBaseDialog(kAddArrowTemplate, MainWindow()), m_startX(startX), m_startY(startY), m_endX(endX), m_endY(endY)
{
}

BOOL CAddArrowDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    CString first;
    CString second;
    GetArrowEndNames(m_startX, m_startY, m_endX, m_endY, first, second);
    SetDlgItemText(kStartHead, first.GetString());
    SetDlgItemText(kEndHead, second.GetString());
    return result;
}

void CAddArrowDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Check(dx, kStartHead, m_startHead);
    DDX_Check(dx, kEndHead, m_endHead);
}

void CAddArrowDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (CAnnotationSet* set = ActiveAnnotations()) {
        CArrowAnnotation arrow;
        arrow.SetRect(m_startX, m_startY, m_endX, m_endY);
        arrow.SetHeads((m_startHead ? 1 : 0) + (m_endHead ? 2 : 0));
        set->AddArrow(arrow);
        Changed();
    }
    EndDialog(IDOK);
}

void CAddArrowDlg::OnHelp()
{
    ShowContextHelp();
}

BEGIN_MESSAGE_MAP(CAddAreaDlg, CBaseDialog)
ON_COMMAND(9, OnHelp)
END_MESSAGE_MAP()

CAddAreaDlg::CAddAreaDlg(double left, double top, double right, double bottom)
    : CBaseDialog(kAddAreaTemplate, MainWindow()), m_left(left), m_top(top), m_right(right), m_bottom(bottom)
{
    Order(m_left, m_right);
    Order(m_top, m_bottom);
}

void CAddAreaDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kSwatch, m_swatch);
}

void CAddAreaDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (CAnnotationSet* set = ActiveAnnotations()) {
        CAreaAnnotation area(m_swatch.GetColour());
        area.SetRect(m_left, m_top, m_right, m_bottom);
        set->AddArea(area);
        Changed();
    }
    EndDialog(IDOK);
}

void CAddAreaDlg::OnHelp()
{
    ShowContextHelp();
}

void CSymbolAnnotationPreviewButton::SetSymbol(const CSymbolAnnotation& annotation)
{
    m_symbol = annotation;
    m_symbol.SetRect(0, 0, 1, 1);
    if (m_hWnd)
        Invalidate();
}

void CSymbolAnnotationPreviewButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    // The sample of the palette colour: the colour's own symbol of the
    // kind, in the colour's display shade for lines.
    CTavelDoc* document = GetActiveDocument();
    int kind = m_symbol.GetKind();
    int symbolId = GetColourSymbolId(document, m_symbol.GetIndex(), kind);
    COLORREF ink = RGB(0, 0, 0);
    if (document && symbolId >= 0 && kind == SELECT_SYMBOL_BACKSTITCH)
        ink = document->GetColour(document->GetChartName(), m_symbol.GetIndex())
                  .GetChartRgb(document->GetSecondChartName());
    DrawSymbolSample(item->hDC, item->rcItem, kind, symbolId, ink);
}

BEGIN_MESSAGE_MAP(CAddSymbolDlg, CBaseDialog)
ON_COMMAND(9, OnHelp)
ON_BN_CLICKED(kSelectCrossStitch, OnSelectCrossStitch)
ON_BN_CLICKED(kSelectBackstitch, OnSelectBackstitch)
ON_BN_CLICKED(kSelectFrenchKnot, OnSelectFrenchKnot)
END_MESSAGE_MAP()

CAddSymbolDlg::CAddSymbolDlg(double left, double top, double right, double bottom)
    : CBaseDialog(kAddSymbolTemplate, MainWindow()), m_left(left), m_top(top), m_right(right), m_bottom(bottom)
{
    Order(m_left, m_right);
    Order(m_top, m_bottom);
}

void CAddSymbolDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kSymbolPreview, m_preview);
}

BOOL CAddSymbolDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    UpdatePreview();
    return result;
}

void CAddSymbolDlg::UpdatePreview()
{
    m_preview.SetSymbol(CSymbolAnnotation(m_index, m_kind));
}

void CAddSymbolDlg::SelectSymbol(int kind)
{
    if (m_kind != kind)
        m_index = 0;
    // The chooser lists symbols; a symbol annotation keeps a palette
    // colour. The chooser opens on the symbol of the colour held, and the
    // symbol chosen becomes the colour that has it. A symbol no colour of
    // the design has changes nothing.
    CTavelDoc* document = GetActiveDocument();
    int currentId = GetColourSymbolId(document, m_index, kind);
    int current = currentId >= 0 ? FindSymbolPosition(kind, currentId) : 0;
    int chosen = RunSelectSymbolDialog(this, kind);
    // Choosing the symbol already held keeps its colour, also when other
    // colours share that symbol.
    if (chosen >= 0 && !(chosen == current && m_index > 0)) {
        int colour = FindColourWithSymbol(document, kind, GetSymbolIdAt(kind, chosen));
        if (colour > 0)
            m_index = colour;
    }
    m_kind = kind;
    UpdatePreview();
}

void CAddSymbolDlg::OnSelectCrossStitch()
{
    SelectSymbol(SYMBOL_KIND_CROSS);
}

void CAddSymbolDlg::OnSelectBackstitch()
{
    SelectSymbol(SYMBOL_KIND_BACKSTITCH);
}

void CAddSymbolDlg::OnSelectFrenchKnot()
{
    SelectSymbol(SYMBOL_KIND_KNOT);
}

void CAddSymbolDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (CAnnotationSet* set = ActiveAnnotations()) {
        CSymbolAnnotation symbol(m_index, m_kind);
        symbol.SetRect(m_left, m_top, m_right, m_bottom);
        set->AddSymbol(symbol);
        Changed();
    }
    EndDialog(IDOK);
}

void CAddSymbolDlg::OnHelp()
{
    ShowContextHelp();
}
