/*
 * Lets the user add annotations to the active design. Each dialog takes its rectangle in the
 * constructor, moves its control values into members by data exchange and, on OK, builds the
 * annotation in a callback passed to AddAndClose. AddAndClose does the shared part: it runs the
 * exchange, finds the active design's annotation set, calls the callback, then redraws, marks the
 * document changed and closes the dialog. The helpers for point sizes, text controls and arrow end
 * names take all they need as arguments and keep no state.
 */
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
    // Adding 1 turns -1 to 1 into a table index, so the arguments must come from Side or its
    // negation. Name(-1, 1) reads names[0][2], Top Right.
    return names[rowSide + 1][columnSide + 1];
}

int Side(double a, double b)
{
    return a > b ? 1 : a < b ? -1 : 0;
}

} // namespace

void GetArrowEndNames(double startX, double startY, double endX, double endY, CString& first, CString& second)
{
    // Each end is named by where it lies as seen from the other, with y growing downwards. An
    // arrow from (2, 8) to (5, 3) gives row 1 and column -1, so the start is Bottom Left and the
    // end, with both signs turned, Top Right. When the two ends coincide, both names are empty.
    int row = Side(startY, endY);
    int column = Side(startX, endX);
    first = Name(row, column);
    second = Name(-row, -column);
}

void FillPointSizes(CComboBox& combo, const char* shown)
{
    combo.ResetContent();
    for (const char* size : kAnnotationPointSizes)
        combo.AddString(size);
    combo.SetWindowText(shown);
}

void SetPointSizeFromText(CTextAnnotation& text, const CString& size)
{
    // The word is accepted in any mix of upper and lower case; other text is read as a number.
    if (strcasecmp(size.GetString(), "auto") == 0) {
        text.SetAutoSize(TRUE);
    } else {
        text.SetAutoSize(FALSE);
        text.SetPointSize(std::atof(size.GetString()));
    }
}

void ExchangeTextControls(CDataExchange* dx, CComboBox& pointSize, CString& text, int& alignment)
{
    DDX_Control(dx, kPointSizeCombo, pointSize);
    DDX_Text(dx, kTextEdit, text);
    DDX_CBIndex(dx, kAlignmentCombo, alignment);
}

void ShowArrowEndNames(CDialog* dialog, double startX, double startY, double endX, double endY)
{
    CString first;
    CString second;
    GetArrowEndNames(startX, startY, endX, endY, first, second);
    dialog->SetDlgItemText(kStartHead, first.GetString());
    dialog->SetDlgItemText(kEndHead, second.GetString());
}

CAnnotationDlg::CAnnotationDlg(UINT templateId) : CHelpDialog(templateId, MainWindow()) {}

CAddAnnotationDlg::CAddAnnotationDlg(UINT templateId, double x1, double y1, double x2, double y2, bool orderCorners)
    : CAnnotationDlg(templateId), m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2)
{
    // Ordering gives left <= right and top <= bottom whichever corner came first. The arrow dialog
    // passes false, because its points are a start and an end and sorting x and y apart could even
    // change its slope: (5, 3) to (2, 8) would become (2, 3) to (5, 8).
    if (orderCorners) {
        Order(m_x1, m_x2);
        Order(m_y1, m_y2);
    }
}

void CAddAnnotationDlg::AddAndClose(const std::function<void(CAnnotationSet& set)>& add)
{
    // A failed exchange leaves the dialog open with nothing added. Without an active design the
    // callback is skipped, yet the dialog still closes with IDOK.
    if (!UpdateData(TRUE))
        return;
    if (CAnnotationSet* set = ActiveAnnotations()) {
        add(*set);
        Changed();
    }
    EndDialog(IDOK);
}

CAddTextDlg::CAddTextDlg(double left, double top, double right, double bottom)
    : CAddAnnotationDlg(kAddTextTemplate, left, top, right, bottom, true)
{
}

void CAddTextDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    ExchangeTextControls(dx, m_pointSize, m_text, m_alignment);
}

BOOL CAddTextDlg::OnInitDialog()
{
    // Set before the base call, so that the first data exchange already shows this alignment.
    m_alignment = 2;
    BOOL result = CBaseDialog::OnInitDialog();
    // The combo is attached by the data exchange, so it is filled only after the base call.
    FillPointSizes(m_pointSize, "auto");
    return result;
}

void CAddTextDlg::OnOK()
{
    AddAndClose([&](CAnnotationSet& set) {
        CTextAnnotation text;
        text.SetRect(m_x1, m_y1, m_x2, m_y2);
        text.SetText(m_text);
        // The index is negative when nothing is selected in the combo; the starting alignment is
        // used then.
        text.SetAlignment(m_alignment < 0 ? 2 : m_alignment);
        // The exchange only attaches the size combo and copies no value from it, so its text is
        // read here.
        SetPointSizeFromText(text, GetComboText(&m_pointSize));
        set.AddText(text);
    });
}

CAddOutsideTextDlg::CAddOutsideTextDlg(double left, double top, double right, double bottom)
    : CAddAnnotationDlg(kAddOutsideTextTemplate, left, top, right, bottom, true)
{
}

void CAddOutsideTextDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kTextEdit, m_text);
    DDX_Radio(dx, kPlaceTop, m_place);
}

void CAddOutsideTextDlg::OnOK()
{
    AddAndClose([&](CAnnotationSet& set) {
        COutsideTextAnnotation text;
        text.SetRect(m_x1, m_y1, m_x2, m_y2);
        text.SetText(m_text);
        // m_place is the index of the chosen radio button in its group: 0 is the top, anything
        // else the bottom.
        text.SetPosition(m_place == 0 ? kOutsideTextTop : kOutsideTextBottom);
        set.AddOutsideText(text);
    });
}

CAddArrowDlg::CAddArrowDlg(double startX, double startY, double endX, double endY)
    : CAddAnnotationDlg(kAddArrowTemplate, startX, startY, endX, endY, false)
{
}

BOOL CAddArrowDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    // The two check boxes are captioned with where each end lies, which works because the ends
    // were not sorted.
    ShowArrowEndNames(this, m_x1, m_y1, m_x2, m_y2);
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
    AddAndClose([&](CAnnotationSet& set) {
        CArrowAnnotation arrow;
        arrow.SetRect(m_x1, m_y1, m_x2, m_y2);
        // The start head counts 1 and the end head 2, so both together give 3 and neither gives 0.
        arrow.SetHeads((m_startHead ? 1 : 0) + (m_endHead ? 2 : 0));
        set.AddArrow(arrow);
    });
}

CAddAreaDlg::CAddAreaDlg(double left, double top, double right, double bottom)
    : CAddAnnotationDlg(kAddAreaTemplate, left, top, right, bottom, true)
{
}

void CAddAreaDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kSwatch, m_swatch);
}

void CAddAreaDlg::OnOK()
{
    AddAndClose([&](CAnnotationSet& set) {
        CAreaAnnotation area(m_swatch.GetColour());
        area.SetRect(m_x1, m_y1, m_x2, m_y2);
        set.AddArea(area);
    });
}

void CSymbolAnnotationPreviewButton::SetSymbol(const CSymbolAnnotation& annotation)
{
    m_symbol = annotation;
    // The button keeps its own copy in a rectangle of one cell, so the place of the annotation on
    // the chart plays no part in the preview.
    m_symbol.SetRect(0, 0, 1, 1);
    // The symbol can be set before the button has a window, when there is nothing to repaint.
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
    // Black stays in use for the other kinds, without a document and when the colour has no symbol
    // of this kind.
    COLORREF ink = RGB(0, 0, 0);
    if (document && symbolId >= 0 && kind == SELECT_SYMBOL_BACKSTITCH)
        ink = document->GetColour(document->GetChartName(), m_symbol.GetIndex())
                  .GetChartRgb(document->GetSecondChartName());
    DrawSymbolSample(item->hDC, item->rcItem, kind, symbolId, ink);
}

BEGIN_MESSAGE_MAP(CAddSymbolDlg, CAddAnnotationDlg)
ON_BN_CLICKED(kSelectCrossStitch, OnSelectCrossStitch)
ON_BN_CLICKED(kSelectBackstitch, OnSelectBackstitch)
ON_BN_CLICKED(kSelectFrenchKnot, OnSelectFrenchKnot)
END_MESSAGE_MAP()

CAddSymbolDlg::CAddSymbolDlg(double left, double top, double right, double bottom)
    : CAddAnnotationDlg(kAddSymbolTemplate, left, top, right, bottom, true)
{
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
    // The colour held was picked for its symbol of the old kind, so a change of kind drops it.
    // This reset and the new kind remain even when the chooser returns no choice.
    if (m_kind != kind)
        m_index = 0;
    // The chooser lists symbols; a symbol annotation keeps a palette
    // colour. The chooser opens on the symbol of the colour held, and the
    // symbol chosen becomes the colour that has it. A symbol no colour of
    // the design has changes nothing.
    CTavelDoc* document = GetActiveDocument();
    int currentId = GetColourSymbolId(document, m_index, kind);
    // The chooser works with positions in the symbol list, the palette with symbol ids, so the id
    // becomes a position here and is turned back after the choice. A colour without a symbol gives
    // position 0, which is also a real position; the test of m_index > 0 below therefore lets the
    // first symbol be chosen while no colour is held.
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
    // Must come after both m_index and m_kind are settled, as the preview is built from the pair.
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
    AddAndClose([&](CAnnotationSet& set) {
        CSymbolAnnotation symbol(m_index, m_kind);
        symbol.SetRect(m_x1, m_y1, m_x2, m_y2);
        set.AddSymbol(symbol);
    });
}
