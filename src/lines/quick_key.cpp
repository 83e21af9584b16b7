/*
 * Lets the user choose the contents of a quick key and builds it from annotations in a dragged
 * rectangle. The dialog's OnOK stores the choices in g_settings, selects the tool and stores the
 * line count. AddQuickKeyAt later turns the drag into cells and calls BuildQuickKey, which reads
 * the same g_settings and collects the colours again. CountQuickKeyLines and BuildQuickKey must
 * skip the same sections and use the same lines for each, or the rows no longer fill the
 * rectangle.
 */
#include "lines/quick_key.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "lines/annotation_set.h"
#include "lines/annotation_tools.h"
#include "palette/palette_colour.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/wnd.h"
#include "printsettings/print_options.h"
#include "shell/frame_commands.h"
#include "text/printout_font.h"
#include "threadusage/colour_key_table.h"
#include "tools/current_tool.h"

namespace {

constexpr UINT kTemplate = 320;
// The print option that orders the printed key's rows.
constexpr int kKeyOrderOption = 13;

// Both tables are indexed by section. Cross stitch has no heading, which is why it counts one line
// less than the others; beads share the knot symbol.
const char* const kHeadings[4] = {nullptr, "Backstitch in:", "French Knots in:", "Beads in:"};
const int kSymbolKinds[4] = {0, 2, 1, 1};

QuickKeySettings g_settings;

BOOL SectionOn(const QuickKeySettings& settings, int section)
{
    switch (section) {
    case 0:
        return settings.crossStitch;
    case 1:
        return settings.backstitch;
    case 2:
        return settings.frenchKnots;
    default:
        return settings.beads;
    }
}

} // namespace

QuickKeySettings& GetQuickKeySettings()
{
    return g_settings;
}

int GetQuickKeyLineCount()
{
    return g_settings.lineCount;
}

// Fills all four sections whatever the settings say; the chosen ones are picked out when counting
// and building. Without a document all sections stay empty.
QuickKeyRows GetQuickKeyRows(CTavelDoc* document)
{
    QuickKeyRows rows;
    if (!document)
        return rows;
    // The rows come in the order of the printed key: by decreasing use when
    // the key names main and contrast colours, else by the key-order option
    // (0 palette order, then the table's sort keys from 0 on).
    const CPrintOptions& options = document->GetPrintOptions();
    // Option 0 becomes key -1 and option 3 becomes key 2.
    const int key = options.GetKeyAsMainAndContrast() ? 0 : options.GetOption(kKeyOrderOption) - 1;
    using Builder = int (CColourKeyTable::*)();
    // The order must follow the section numbers used by SectionOn, kHeadings and kSymbolKinds.
    const Builder builders[4] = {&CColourKeyTable::BuildCrossStitchRows, &CColourKeyTable::BuildBackstitchRows,
                                 &CColourKeyTable::BuildFrenchKnotRows, &CColourKeyTable::BuildBeadRows};
    for (int section = 0; section < 4; ++section) {
        // A new table for each section keeps the rows of one out of the next.
        CColourKeyTable table(document, 0);
        (table.*builders[section])();
        table.RemoveEmptyColumns(TRUE);
        table.SortRows(key, 0);
        for (int row = 0; row < table.GetRowCount(); ++row)
            rows.sections[section].push_back(table.GetRowColour(row));
    }
    return rows;
}

int CountQuickKeyLines(const QuickKeyRows& rows, const QuickKeySettings& settings)
{
    int n = 0;
    bool any = false;
    for (int section = 0; section < 4; ++section) {
        if (!SectionOn(settings, section) || rows.sections[section].empty())
            continue;
        any = true;
        // Each section takes its colours, a blank line after it and, except for cross stitch, a
        // heading. With 5 cross stitch and 3 backstitch colours that is 6 + 5 = 11.
        n += (int)rows.sections[section].size() + (section == 0 ? 1 : 2);
    }
    if (!any)
        return 0;
    // No blank line is needed after the last section, so the 11 lines become 10.
    n -= 1;
    return n < 1 ? 1 : n;
}

void BuildQuickKey(CAnnotationSet* set, int left, int top, int right, int bottom)
{
    if (!set)
        return;
    const QuickKeySettings& settings = g_settings;
    // Width in cells of the symbol column: 1 for a key up to 5 wide, 3 for 6 to 9, and 5 from 10
    // on. The text gets the rest, so a key 8 wide splits into 3 and 5.
    int w = 5;
    if (right - left <= 5)
        w = 1;
    else if (right - left <= 9)
        w = 3;
    // Has to come before the new key is added, as its parts are grouped too.
    if (settings.replaceExisting)
        set->DeleteGrouped();
    CTavelDoc* document = GetActiveDocument();
    QuickKeyRows rows = GetQuickKeyRows(document);
    int n = CountQuickKeyLines(rows, settings);
    // Keeps the division below from dividing by zero; a key without rows still gets its
    // background.
    if (n < 1)
        n = 1;
    int group = set->NextGroup();
    int border = settings.blankBorder;

    CAreaAnnotation background(settings.background);
    background.SetGroup(group);
    // The border widens only the background: columns 10 to 20 with a border of 1 give 9 to 21,
    // while the rows stay within 10 to 20.
    background.SetRect(left - border, top - border, right + border, bottom + border);
    set->AddArea(background);

    double lineHeight = (double)(bottom - top) / n;
    int m = 0;
    auto lineTop = [&](int line) { return top + line * lineHeight; };
    for (int section = 0; section < 4; ++section) {
        if (!SectionOn(settings, section) || rows.sections[section].empty())
            continue;
        if (kHeadings[section]) {
            CTextAnnotation heading;
            heading.SetGroup(group);
            heading.SetText(kHeadings[section]);
            heading.SetRect(left, lineTop(m), right, lineTop(m + 1));
            heading.SetAlignment(0);
            heading.SetAutoSize(settings.autoFitText);
            set->AddText(heading);
            ++m;
        }
        for (int colour : rows.sections[section]) {
            CTextAnnotation text;
            text.SetGroup(group);
            CString description;
            if (document)
                document->GetColour(document->GetChartName(), colour).Describe(&description);
            text.SetText(description);
            text.SetRect(left + w, lineTop(m), right, lineTop(m + 1));
            text.SetAlignment(0);
            text.SetAutoSize(settings.autoFitText);
            CSymbolAnnotation symbol;
            symbol.SetGroup(group);
            symbol.SetIndex(colour);
            symbol.SetKind(kSymbolKinds[section]);
            symbol.SetRect(left, lineTop(m), left + w, lineTop(m + 1));
            set->AddSymbol(symbol);
            set->AddText(text);
            RedrawAll();
            SetActiveDocumentChanged(TRUE);
            ++m;
        }
        // Leaves the blank line between sections. After the last section it only moves m past the
        // bottom, where nothing is placed.
        ++m;
    }
}

void AddQuickKeyAt(int x1, int y1, int x2, int y2)
{
    // Changes the four coordinates in place, so the call below passes cells.
    PixelRectToCells(x1, y1, x2, y2);
    if (CTavelDoc* document = GetActiveDocument())
        BuildQuickKey(&document->GetAnnotations(), x1, y1, x2, y2);
}

BEGIN_MESSAGE_MAP(CAddQuickKeyDlg, CHelpDialog)
ON_BN_CLICKED(1293, OnPrintoutFont)
END_MESSAGE_MAP()

CAddQuickKeyDlg::CAddQuickKeyDlg() : CHelpDialog(kTemplate, CWnd::FromHandle(GetMainWindowHandle())) {}

BOOL CAddQuickKeyDlg::OnInitDialog()
{
    BOOL result = CBaseDialog::OnInitDialog();
    m_swatch.SetColour(RGB(255, 255, 255));
    CTavelDoc* document = GetActiveDocument();
    // With no grouped annotations there is nothing to replace. Disabling the box does not clear
    // its check, so OK can still store TRUE.
    if (!document || !document->GetAnnotations().HasGrouped())
        if (CWnd* replace = GetDlgItem(1696))
            replace->EnableWindow(FALSE);
    return result;
}

// Runs in both directions, but only attaches the swatch; its colour is set in OnInitDialog and
// read in OnOK.
void CAddQuickKeyDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, 1041, m_swatch);
    DDX_Check(dx, 1679, m_crossStitch);
    DDX_Check(dx, 1680, m_backstitch);
    DDX_Check(dx, 1681, m_frenchKnots);
    DDX_Check(dx, 2337, m_beads);
    DDX_Check(dx, 1682, m_autoFit);
    DDX_Check(dx, 1696, m_replace);
    DDX_CBIndex(dx, 115, m_border);
}

void CAddQuickKeyDlg::OnOK()
{
    // A failed exchange leaves the dialog open and the earlier settings as they were.
    if (!UpdateData(TRUE))
        return;
    g_settings.crossStitch = m_crossStitch ? TRUE : FALSE;
    g_settings.backstitch = m_backstitch ? TRUE : FALSE;
    g_settings.frenchKnots = m_frenchKnots ? TRUE : FALSE;
    g_settings.beads = m_beads ? TRUE : FALSE;
    g_settings.autoFitText = m_autoFit ? TRUE : FALSE;
    g_settings.replaceExisting = m_replace ? TRUE : FALSE;
    // The combo box index is itself the border width in cells; -1, no selection, counts as 0.
    g_settings.blankBorder = m_border < 0 ? 0 : m_border;
    g_settings.background = m_swatch.GetColour();
    // Recorded at OK, before any key is dragged; neither AddQuickKeyAt nor BuildQuickKey records a
    // step.
    RecordUndoStep("annotate add quick key", TRUE);
    SelectTool(ANNOTATION_TOOL_GROUP, TOOL_ADD_QUICK_KEY);
    // Must follow the assignments above, since the count depends on the sections just chosen.
    g_settings.lineCount = CountQuickKeyLines(GetQuickKeyRows(GetActiveDocument()), g_settings);
    EndDialog(IDOK);
}

void CAddQuickKeyDlg::OnPrintoutFont()
{
    if (CTavelDoc* document = GetActiveDocument())
        ChoosePrintoutFont(document, this);
}
