#include "threadusage/show_report_dlg.h"

#include "chart/line_stitch_names.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "embroidery/save_as_machine_format_dlg.h"
#include "foundation/dialog_helpers.h"
#include "foundation/program_settings.h"
#include "foundation/string_helpers.h"
#include "image/image_converter.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/wnd.h"
#include "text/font_selection.h"
#include "text/printout_font.h"
#include "text/text_style.h"
#include "threadusage/show_settings_dlg.h"
#include "threadusage/thread_lengths_dlg.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kReportOutputSettings = 2303;
constexpr int kReportSettings = 1088;
constexpr int kReportLengths = 1953;
constexpr int kReportOrderLabel = 2428;
constexpr int kReportOrderBox = 1087;
constexpr int kReportFont = 1293;
constexpr int kReportUnitsBox = 1097;
constexpr int kReportMaxTabs = 14;

// The page id of each tab, shared by every opening of the dialog.
int g_reportTabPages[kReportMaxTabs] = {};
int g_reportTabCount = 0;

struct ReportUnit {
    const char* name;
    double metres;
};
constexpr ReportUnit kReportUnits[] = {
    {"Centimetres", 0.01}, {"Metres", 1.0}, {"Inches", 0.0254}, {"Feet", 0.3048}, {"Yards", 0.9144}};

CString ReportFormat(const char* format, double value)
{
    CString text;
    text.Format(format, value);
    return text;
}

CString ReportFormatInt(const char* format, int value)
{
    CString text;
    text.Format(format, value);
    return text;
}

CString ComboItemText(CWnd* dialog, int combo, int index)
{
    char text[256] = {};
    if (index < 0 || dialog->SendDlgItemMessage(combo, CB_GETLBTEXTLEN, (WPARAM)index) >= (LRESULT)sizeof text)
        return CString();
    dialog->SendDlgItemMessage(combo, CB_GETLBTEXT, (WPARAM)index, (LPARAM)text);
    return CString(text);
}

} // namespace

CShowReportDlg::CShowReportDlg(CWnd* parent, CTavelDoc* document, BOOL conversionOnly)
    : CReportDialog(166, parent), m_document(document ? document : GetActiveDocument()),
      m_conversionOnly(conversionOnly)
{
    m_table = std::make_unique<CColourKeyTable>(m_document, 6);
    m_converter = m_document ? m_document->GetConversionSettings() : nullptr;
    if (!conversionOnly)
        CountSections();
}

CShowReportDlg::~CShowReportDlg() = default;

void CShowReportDlg::CountSections()
{
    std::fill(std::begin(m_sections), std::end(m_sections), 0);
    if (m_document)
        m_document->CountColourSections(m_sections, maximumGap + 1, TRUE);
}

void CShowReportDlg::AddTab(const CString& label, int page)
{
    if (g_reportTabCount >= kReportMaxTabs)
        return;
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(label.GetString());
    SendDlgItemMessage(kTabControl, TCM_INSERTITEM, (WPARAM)g_reportTabCount, (LPARAM)&item);
    g_reportTabPages[g_reportTabCount++] = page;
}

BOOL CShowReportDlg::OnInitDialog()
{
    CReportDialog::OnInitDialog();
    SendDlgItemMessage(kScrollBar, SBM_SETRANGE, 0, 100);
    g_reportTabCount = 0;
    const int type = m_document ? m_document->GetDesignType() : 1;
    const BOOL isKnit = type == 2 || type == 0x800000;
    if (!m_conversionOnly)
        AddTab("Design Size", 0);
    else
        SetWindowText("Conversion Settings");
    if (!isKnit && m_converter)
        AddTab("Conversion", 1);
    if (isKnit) {
        AddTab("Yarn Usage", 4);
    } else if (!m_conversionOnly) {
        if (type != 0x200000)
            AddTab("Thread Usage", 2);
        AddTab("Machine Thread Usage", 3);
        if (type == 0x40000) {
            AddTab(GetLineStitchTermPlural(TRUE), 7);
        } else {
            if (type != 256 && type != 2048 && type != 8192) {
                AddTab(type == 64 ? "Stitches" : "Crosses", 5);
                AddTab("Stitches Over 1", 6);
            }
            AddTab(GetLineStitchTermPlural(TRUE), 7);
            if (type != 2048 && type != 8192) {
                AddTab("French Knots", 8);
                if (m_document && m_document->CanHaveBeads())
                    AddTab("Beads", 9);
            }
            if (type == 16)
                AddTab("Needlepoint Stitches", 10);
            else if (type == 128)
                AddTab("Hardanger Stitches", 10);
        }
    }
    AddTab("Colour Changes", 11);

    auto findTab = [](int page) {
        for (int i = 0; i < g_reportTabCount; ++i)
            if (g_reportTabPages[i] == page)
                return i;
        return -1;
    };
    int tab = findTab(pageNumber);
    if (tab < 0) {
        pageNumber = m_conversionOnly ? 1 : 0;
        tab = findTab(pageNumber);
    }
    if (tab < 0) {
        pageNumber = g_reportTabPages[0];
        tab = 0;
    }
    SendDlgItemMessage(kTabControl, TCM_SETCURSEL, (WPARAM)tab);

    SendDlgItemMessage(kReportOrderBox, CB_RESETCONTENT);
    for (const char* item : {"By Decreasing Use", "By Increasing Use", "By Name"})
        SendDlgItemMessage(kReportOrderBox, CB_ADDSTRING, 0, (LPARAM)item);
    Refresh();
    for (int j = 1; j < m_table->GetColumnCount() && !m_table->IsExtraColumn(j); ++j) {
        CString title;
        m_table->GetColumnTitle(&title, j);
        for (const char* kind : {"Number", "Chart Order"}) {
            const CString item = CString("By") + " " + title + " " + kind;
            SendDlgItemMessage(kReportOrderBox, CB_ADDSTRING, 0, (LPARAM)item.GetString());
        }
    }
    SendDlgItemMessage(kReportOrderBox, CB_SETCURSEL, (WPARAM)order);
    RepaintPage();

    SendDlgItemMessage(kReportUnitsBox, CB_RESETCONTENT);
    const BOOL metric = GetMetric();
    for (int i = 0; i < 5; ++i) {
        if (units.CompareNoCase(kReportUnits[i].name) == 0)
            SendDlgItemMessage(kReportUnitsBox, CB_ADDSTRING, 0, (LPARAM)units.GetString());
        else if (metric ? i < 2 : i >= 2)
            SendDlgItemMessage(kReportUnitsBox, CB_ADDSTRING, 0, (LPARAM)kReportUnits[i].name);
    }
    SendDlgItemMessage(kReportUnitsBox, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)units.GetString());
    return TRUE;
}

int CShowReportDlg::GetCurrentPage()
{
    if (m_conversionOnly)
        return 1;
    const int tab = GetSafeHwnd() ? (int)SendDlgItemMessage(kTabControl, TCM_GETCURSEL) : -1;
    if (tab >= 0 && tab < g_reportTabCount)
        pageNumber = g_reportTabPages[tab];
    return pageNumber;
}

void CShowReportDlg::Refresh()
{
    const int page = GetCurrentPage();
    m_table->SetShortChartNames(TRUE);
    switch (page) {
    case 0: m_table->BuildUsedRows(FALSE); break;
    case 1: break;
    case 3:
    case 4: m_table->BuildThreadRows(); break;
    case 5: m_table->BuildCrossStitchRows(); break;
    case 6: m_table->BuildPartStitchRows(); break;
    case 7: m_table->BuildBackstitchRows(); break;
    case 8: m_table->BuildFrenchKnotRows(); break;
    case 9: m_table->BuildBeadRows(); break;
    case 10: m_table->BuildSpecialtyStitchRows(); break;
    case 11: m_table->Build(TRUE, TRUE, FALSE); break;
    default:
        m_table->BuildThreadRows();
        if (showBlendsSeparately)
            m_table->SplitBlends();
        break;
    }
    m_table->SetShortChartNames(FALSE);
    if (page != 1) {
        m_table->MeasureColumns(GetDlgItem(kPageControl));
        m_table->RemoveEmptyColumns(FALSE);
        if (page != 11)
            m_table->SortRows(order, 0);
    }
    UpdateScrolling();
    const BOOL usage = page == 2 || page == 3 || page == 4;
    EnableDlgItem(this, kReportSettings, usage);
    EnableDlgItem(this, kReportUnitsBox, page == 2);
    EnableDlgItem(this, kReportOutputSettings, usage);
    const BOOL ordered = page != 0 && page != 1 && page != 11;
    EnableDlgItem(this, kReportOrderBox, ordered);
    EnableDlgItem(this, kReportOrderLabel, ordered);
}

int CShowReportDlg::CountLines()
{
    m_currentLine = 0;
    m_countOnly = TRUE;
    WritePage(nullptr, FALSE, 0);
    m_countOnly = FALSE;
    return m_currentLine;
}

std::unique_ptr<CFontSelection> CShowReportDlg::SelectPageFont(HDC dc)
{
    if (!dc)
        return nullptr;
    // Bold, italic and size as the settings font has them.
    const CTextStyle style(-1, -1, -1.0);
    return std::make_unique<CFontSelection>(CDC::FromHandle(dc), RGB(0, 0, 0), "ShowFont", &style);
}

void CShowReportDlg::DrawPage(HDC dc, BOOL printing, int page)
{
    const std::unique_ptr<CFontSelection> font = SelectPageFont(dc);
    const int indent = BeginPage(dc, printing, page);
    WritePage(dc, printing, indent);
}

void CShowReportDlg::WritePage(HDC dc, BOOL printing, int x)
{
    int page = GetCurrentPage();
    if (page == 1 && !m_converter)
        page = pageNumber = 0;
    switch (page) {
    case 0:
        WriteHeading(dc, "Design Area");
        WriteDesignSize(dc, x);
        break;
    case 1:
        WriteHeading(dc, "Conversion");
        WriteConversionSettings(dc, x);
        break;
    case 3:
        if (showDesignTitle)
            WriteHeading(dc, "Thread Usage");
        WriteThreadUsage(dc, printing, x, TRUE);
        break;
    case 4:
        WriteHeading(dc, "Design Area");
        WriteDesignSize(dc, x);
        NewLine();
        if (showDesignTitle)
            WriteHeading(dc, "Yarn Usage");
        WriteYarnUsage(dc, printing, x);
        break;
    case 5:
    case 6:
        WriteHeading(dc, "Block Stitches");
        WriteCounts(dc, printing, x, page);
        break;
    case 7:
        WriteHeading(dc, GetLineStitchTermPlural(TRUE));
        WriteLines(dc, printing, x, FALSE);
        break;
    case 8:
        WriteHeading(dc, "French Knots");
        WriteCounts(dc, printing, x, page);
        break;
    case 9:
        WriteHeading(dc, "Beads");
        WriteCounts(dc, printing, x, page);
        break;
    case 10:
        WriteHeading(dc, "Needlepoint Stitches");
        WriteLines(dc, printing, x, TRUE);
        break;
    case 11:
        WriteHeading(dc, "Colour Changes");
        WriteColourChanges(dc, printing, x);
        break;
    default:
        if (showDesignTitle)
            WriteHeading(dc, "Thread Usage");
        WriteThreadUsage(dc, printing, x, FALSE);
        break;
    }
}

void CShowReportDlg::WriteHeading(HDC dc, const char* section)
{
    NewLine();
    NewLine();
    const CString title = m_document ? CString(m_document->UpdateTitle(FALSE)) : CString();
    CString text;
    text.Format("%s Information for Design %s", section, AbbreviatePath(title, 60).GetString());
    WriteText(dc, 5, text);
    NewLine();
}

int CShowReportDlg::ColumnsBefore(int column) const
{
    int width = 0;
    for (int i = 0; i < column && i < m_table->GetColumnCount(); ++i)
        width += m_table->GetColumnWidth(i);
    return width;
}

int CShowReportDlg::FirstExtraColumn() const
{
    for (int i = 0; i < m_table->GetColumnCount(); ++i)
        if (m_table->IsExtraColumn(i))
            return i;
    return m_table->GetColumnCount();
}

void CShowReportDlg::WriteKeyTable(HDC dc, int x, const int* rowOrder)
{
    const int columns = m_table->GetColumnCount();
    auto writeRow = [&](auto cellText) {
        int p = x;
        for (int i = 0; i < columns; ++i) {
            const int width = m_table->GetColumnWidth(i);
            const CString text = cellText(i);
            if (m_table->IsExtraColumn(i)) {
                p += width;
                WriteTextRight(dc, p, text);
            } else {
                WriteText(dc, p, text);
                p += width;
            }
        }
    };
    NewLine();
    writeRow([&](int i) {
        CString title;
        m_table->GetColumnTitle(&title, i);
        return title;
    });
    for (int j = 0; j < m_table->GetRowCount(); ++j) {
        const int row = rowOrder ? rowOrder[j] : j;
        NewLine();
        writeRow([&](int i) { return m_table->GetText(row, i); });
    }
}

void CShowReportDlg::MeasureTable(HDC dc, BOOL printing, int width)
{
    if (printing && dc) {
        m_table->MeasureColumns(dc);
        return;
    }
    CWnd* page = GetDlgItem(kPageControl);
    if (!page)
        return;
    if (width <= 0) {
        m_table->MeasureColumns(page);
        return;
    }
    HDC client = ::GetDC(page->GetSafeHwnd());
    m_table->MeasureColumns(CDC::FromHandle(client), width);
    ::ReleaseDC(page->GetSafeHwnd(), client);
}

void CShowReportDlg::WriteDesignSize(HDC dc, int x)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int w = 0, h = 0;
    if (GetActiveDesignUsedArea(&left, &top, &right, &bottom)) {
        w = right - left;
        h = bottom - top;
    }
    NewLine();
    if (CDesignTemplate* designTemplate = m_document ? m_document->GetDesignTemplate() : nullptr) {
        NewLine();
        WriteText(dc, 5, CString("The design is based on the template: ") + designTemplate->GetDisplayName());
        NewLine();
        NewLine();
    }
    CString text;
    text.Format("Design size = %d x %d stitches", w, h);
    WriteText(dc, x, text);
    NewLine();
    const CPrintOptions* options = m_document ? &m_document->GetPrintOptions() : nullptr;
    const int counts = FabricCountsOrNote(dc, x, options);
    // Cells are as tall as the count down makes them: rows of knitting or
    // of an uneven weave are not as many per inch as stitches across, and
    // dividing the height by the count across gave a wrong height (not the
    // one the rulers show).
    auto sizeLines = [&](int width, int height) {
        for (int i = 0; i < counts; ++i) {
            const double c = options->GetFabricCountAcrossAt(i);
            const double down = options->GetFabricCountDownAt(i);
            NewLine();
            CString line;
            if (GetMetric())
                line.Format("%5.1f x %5.1f cm", width * 2.54 / c, height * 2.54 / down);
            else
                line.Format("%5.1f x %5.1f inches", width / c, height / down);
            WriteText(dc, x, line + " at " + FormatFabricCount(c));
        }
    };
    sizeLines(w, h);
    if (m_document && m_document->GetDesignType() == 2)
        return;
    w = m_document ? m_document->GetWidth() : 0;
    h = m_document ? m_document->GetHeight() : 0;
    NewLine();
    NewLine();
    text.Format("Fabric size = %d x %d stitches", w, h);
    WriteText(dc, x, text);
    NewLine();
    sizeLines(w, h);
}

int CShowReportDlg::FabricCountsOrNote(HDC dc, int x, const CPrintOptions* options)
{
    const int counts = options ? options->CountFabricCounts() : 0;
    if (counts == 0) {
        NewLine();
        WriteText(dc, x, "There is no Size or Thread Usage information available");
        NewLine();
        WriteText(dc, x, "Use the option 'Set Fabric Count' in the 'Tools' menu");
        NewLine();
    }
    return counts;
}

void CShowReportDlg::WriteConversionSettings(HDC dc, int x)
{
    const CImageConverter* c = m_converter;
    if (!c)
        return;
    const int x2 = 2 * x;
    NewLine();
    CString source;
    c->GetSourcePicture(source);
    WriteText(dc, x, CString("Image file: ") + (source.IsEmpty() ? CString("direct from scanner") : AbbreviatePath(source, 60)));
    NewLine();
    NewLine();
    if (c->HasAdjustments()) {
        WriteText(dc, x, "Adjust Image options used were:");
        NewLine();
        const char* levels[] = {"", " Low", " Med", " High"};
        auto level = [&](int index) { return levels[std::clamp(c->GetAdjustment(index), 0, 3)]; };
        if (c->GetAdjustment(7))
            WriteText(dc, x2, "Auto Contrast On"), NewLine();
        if (c->GetAdjustment(10))
            WriteText(dc, x2, "Trim          On"), NewLine();
        if (c->GetAdjustment(9) >= 1 && c->GetAdjustment(9) <= 3)
            WriteText(dc, x2, CString("Sharpen    - ") + level(9)), NewLine();
        if (c->GetAdjustment(8) >= 1 && c->GetAdjustment(8) <= 3)
            WriteText(dc, x2, CString("Despeckle  - ") + level(8)), NewLine();
        const struct {
            int index;
            const char* format;
        } values[] = {{3, "Brightness - %3d"}, {4, "Contrast   - %3d"}, {0, "Red        - %3d"},
                      {1, "Green      - %3d"}, {2, "Blue       - %3d"}, {5, "Colour     - %3d"},
                      {6, "Saturation - %3d"}};
        for (const auto& value : values)
            if (c->GetAdjustment(value.index))
                WriteText(dc, x2, ReportFormatInt(value.format, c->GetAdjustment(value.index))), NewLine();
        NewLine();
    }
    CString kind = "full stitch";
    if (c->IsBackdropConversion())
        kind = "a backdrop";
    else if (c->IsBackstitchAndOutlined())
        kind = "back stitch and outlined full stitch";
    else if (c->IsBackstitchAndFull())
        kind = "back stitch and full stitch";
    else if (c->IsBackstitchOnly())
        kind = "back stitch";
    else if (c->IsOverOne())
        kind = "full stitch over 1";
    else if (c->IsPartStitchType())
        kind = "full and part stitch";
    CString text = "Converted to: " + kind;
    if (kind == "full stitch" && m_document && m_document->GetFullStitchStyle() != 0) {
        WriteText(dc, x, text);
        NewLine();
        text.Format("being displayed as %s", m_document->GetFullStitchName().GetString());
    }
    WriteText(dc, x, text);
    NewLine();
    NewLine();
    if (!c->IsBackdropConversion()) {
        if (c->IsChartMatch()) {
            text.Format("Chosen from: the %s chart", c->GetChartName().GetString());
        } else if (c->IsPaletteMatch()) {
            text.Format("Chosen from: the %s palette", c->GetPaletteFile().GetString());
        } else if (c->IsMultiMatch()) {
            WriteText(dc, x, "Chosen from: these charts and palettes");
            CString entry;
            int number = 0;
            int position = c->GetMultiListFirst(entry, &number);
            for (int guard = c->GetMultiChartPal().GetLength() + 1; position >= 0 && guard-- > 0;
                 position = c->GetMultiListEntry(position, entry, &number)) {
                NewLine();
                WriteText(dc, x, entry);
            }
            text.Empty();
        } else {
            text = "Chosen from: the designs' own colours";
        }
        WriteText(dc, x, text);
        NewLine();
        NewLine();
    }
    const double count = c->GetFabricCount(TRUE);
    const double perInch = c->GetFabricCount(FALSE);
    text.Format("Design size is %d by %d stitches at %s count", c->GetDesignWidth(), c->GetDesignHeight(),
                FormatNumber(count).GetString());
    CString which;
    if (perInch > 0.0) {
        if (GetMetric())
            which.Format("which is %s by %s cm", FormatNumber(c->GetDesignWidth() * 2.54 / perInch).GetString(),
                         FormatNumber(c->GetDesignHeight() * 2.54 / perInch).GetString());
        else
            which.Format("which is %s by %s inches", FormatNumber(c->GetDesignWidth() / perInch).GetString(),
                         FormatNumber(c->GetDesignHeight() / perInch).GetString());
    }
    WriteText(dc, x, text + " " + which);
    NewLine();
    if (m_document && (m_document->GetWidth() != c->GetDesignWidth() || m_document->GetHeight() != c->GetDesignHeight())) {
        text.Format("Fabric size = %d x %d stitches", m_document->GetWidth(), m_document->GetHeight());
        WriteText(dc, x, text);
        NewLine();
    }
    NewLine();
    const BOOL hasTemplate = m_document && m_document->GetDesignTemplate();
    if (!c->IsBackdropConversion()) {
        CString detail = "Take Sample";
        if (c->IsTakeAverage())
            detail = "Take Average";
        else if (c->IsEnhanceDark())
            detail = "Enhance Dark Detail";
        else if (c->IsEnhanceLight())
            detail = "Enhance Light Detail";
        WriteText(dc, x, "Image Detail: " + detail);
        NewLine();
        NewLine();
        WriteText(dc, x, CString("Number of colours: ") + (c->IsSensibleNumber() ? CString("a sensible number of colours")
                                                                                 : ReportFormatInt("%d", c->GetNumCols())));
        NewLine();
        if (c->IsChartMatch() && c->GetNumBlended() > 0) {
            WriteText(dc, x2, ReportFormatInt("(up to %d blended colours)", c->GetNumBlended()));
            NewLine();
        }
        NewLine();
        if (c->IsConvertArea() || c->GetBGSave() || c->GetSelectArea() || c->GetDither() || hasTemplate) {
            WriteText(dc, x, "Other options used were:");
            NewLine();
            const struct {
                BOOL used;
                const char* name;
            } options[] = {{c->IsConvertArea(), "Convert Area"},
                           {c->GetBGSave(), "Backdrop Also"},
                           {c->GetSelectArea(), "Select Important Colours"},
                           {c->GetDither(), "Dither Colours"}};
            for (const auto& option : options)
                if (option.used)
                    WriteText(dc, x2, option.name), NewLine();
        }
    }
    if (hasTemplate) {
        WriteText(dc, x, "Convert Into Template: ");
        NewLine();
        WriteText(dc, x2, m_document->GetDesignTemplate()->GetDisplayName());
        NewLine();
        NewLine();
    }
}

void CShowReportDlg::WriteCounts(HDC dc, BOOL printing, int x, int page)
{
    long total = 0;
    for (int r = 0; r < m_table->GetRowCount(); ++r) {
        int n = 0;
        CString cell;
        switch (page) {
        case 5:
            n = m_table->GetCrossStitchCount(r);
            cell = ReportFormatInt("%d ", n) + "Stitches";
            break;
        case 6:
            n = m_table->GetPartStitchCount(r);
            cell = ReportFormatInt("%d ", n) + "stitches over 1";
            break;
        case 8:
            n = m_table->GetFrenchKnotCount(r);
            cell = ReportFormatInt("%d knots", n);
            break;
        default:
            n = m_table->GetBeadCount(r);
            cell = ReportFormatInt("%d beads", n);
            break;
        }
        m_table->SetExtraCell(r, 0, cell);
        total += n;
    }
    CRect client;
    if (CWnd* control = GetDlgItem(kPageControl))
        control->GetClientRect(&client);
    MeasureTable(dc, printing, page == 9 && !printing ? client.Width() - 2 * x : 0);
    WriteKeyTable(dc, x, nullptr);
    const int p = x + ColumnsBefore(FirstExtraColumn() + 1);
    NewLine();
    const BOOL any = page == 5 || page == 6 ? total != 0 : total > 0;
    if (any) {
        const char* formats[] = {"Total = %d Stitches", "Total = %d knots", "Total = %d beads"};
        WriteTextRight(dc, p, ReportFormatInt(formats[page <= 6 ? 0 : (page == 8 ? 1 : 2)], (int)total));
        return;
    }
    CString none;
    if (page == 5)
        none.Format("There is no %s in this design", m_document ? m_document->GetFullStitchNameLower().GetString() : "");
    else if (page == 6)
        none.Format("There is no %s in this design", "stitching over 1");
    else
        none = page == 8 ? "There are no French knots in this design" : "There are no beads in this design";
    WriteText(dc, x, none);
}

void CShowReportDlg::WriteLines(HDC dc, BOOL printing, int x, BOOL needlepoint)
{
    const BOOL longStitch = !needlepoint && m_document && m_document->GetDesignType() == 0x40000;
    if (!longStitch) {
        m_table->SetExtraColumnTitle(0, "Single");
        m_table->SetExtraColumnTitle(1, "Double");
    }
    double singleTotal = 0.0, doubleTotal = 0.0;
    for (int r = 0; r < m_table->GetRowCount(); ++r) {
        const double single = needlepoint ? m_table->GetSpecialtySingleLength(r) : m_table->GetSingleBackstitchLength(r);
        const double twice = needlepoint ? m_table->GetSpecialtyDoubleLength(r) : m_table->GetDoubleBackstitchLength(r);
        if (single >= 0.01) {
            m_table->SetExtraCell(r, 0, ReportFormat("%5.1f sq", single));
            singleTotal += single;
        }
        if (twice >= 0.01) {
            m_table->SetExtraCell(r, longStitch ? 0 : 1, ReportFormat("%5.1f sq", twice));
            doubleTotal += twice;
        }
    }
    MeasureTable(dc, printing);
    if (singleTotal < 0.01 && doubleTotal < 0.01) {
        NewLine();
        WriteText(dc, x, needlepoint ? CString("There are no needlepoint stitches in this design")
                                     : "There is no " + GetLineStitchTerm(FALSE) + " in this design");
        return;
    }
    WriteKeyTable(dc, x, nullptr);
    const int first = FirstExtraColumn();
    int p = x + ColumnsBefore(first);
    NewLine();
    WriteTextRight(dc, p, "Total = ");
    if (!longStitch) {
        p += m_table->GetColumnWidth(first);
        WriteTextRight(dc, p, ReportFormat("%6.1f sq", singleTotal));
        p += m_table->GetColumnWidth(first + 1);
    } else {
        p += m_table->GetColumnWidth(first);
    }
    WriteTextRight(dc, p, ReportFormat("%6.1f sq", doubleTotal));
}

void CShowReportDlg::CollectMachineStitches()
{
    if (m_machineCollected || !m_document)
        return;
    m_document->GenerateAll(TRUE);
    m_machineCollected = TRUE;
}

void CShowReportDlg::WriteColourChanges(HDC dc, BOOL printing, int x)
{
    TEXTMETRIC metrics{};
    if (dc)
        GetTextMetrics(dc, &metrics);
    const int a = (int)metrics.tmAveCharWidth;
    CollectMachineStitches();
    NewLine();
    const int changes = m_document ? m_document->GetColourChangeCount() : 0;
    const int jumps = m_document ? m_document->GetJumpCount() : 0;
    const int x0 = x + 11 * a;
    CRect client;
    if (CWnd* control = GetDlgItem(kPageControl))
        control->GetClientRect(&client);
    MeasureTable(dc, printing, printing ? 0 : std::max(1, client.Width() - x0));
    int p = x0;
    for (int i = 0; i < m_table->GetColumnCount(); ++i) {
        const int width = m_table->GetColumnWidth(i);
        CString title;
        m_table->GetColumnTitle(&title, i);
        if (m_table->IsExtraColumn(i)) {
            p += width;
            WriteTextRight(dc, p, title);
        } else {
            WriteText(dc, p, title);
            p += width;
        }
    }
    for (int k = 0; k < changes; ++k) {
        NewLine();
        const int colour = m_document->GetColourChange(k);
        WriteText(dc, x, ReportFormatInt("Colour %2d: ", k + 1));
        p = x0;
        for (int i = 0; i < m_table->GetColumnCount(); ++i) {
            WriteText(dc, p, m_table->GetText(colour, i));
            p += m_table->GetColumnWidth(i);
        }
    }
    NewLine();
    NewLine();
    WriteText(dc, x0, ReportFormatInt("There are %d jumps", jumps));
}

BOOL CShowReportDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case kReportSettings: OnSettings(); return TRUE;
        case kReportOutputSettings: OnOutputSettings(); return TRUE;
        case kReportLengths: OnLengths(); return TRUE;
        case kReportFont: OnFont(); return TRUE;
        default: break;
        }
    }
    if (code == CBN_SELCHANGE && id == kReportOrderBox) {
        OnOrderChange();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kReportUnitsBox) {
        OnUnitsChange();
        return TRUE;
    }
    return CReportDialog::OnCommand(wParam, lParam);
}

BOOL CShowReportDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->idFrom == (UINT_PTR)kTabControl && header->code == TCN_SELCHANGE) {
        GetCurrentPage();
        RepaintPage();
        ScrollToTop();
        Refresh();
        return TRUE;
    }
    return CReportDialog::OnNotify(wParam, lParam, result);
}

void CShowReportDlg::OnOrderChange()
{
    order = (int)SendDlgItemMessage(kReportOrderBox, CB_GETCURSEL);
    RepaintPage();
    Refresh();
}

void CShowReportDlg::OnUnitsChange()
{
    units = ComboItemText(this, kReportUnitsBox, (int)SendDlgItemMessage(kReportUnitsBox, CB_GETCURSEL));
    for (const ReportUnit& unit : kReportUnits)
        if (units.CompareNoCase(unit.name) == 0)
            unitsPerMetre = unit.metres;
    RepaintPage();
}

void CShowReportDlg::OnSettings()
{
    CThreadLengthSettings::Save();
    if (GetCurrentPage() == 3) {
        CSaveAsMachineFormatDlg dialog(FALSE, this);
        if (dialog.DoModal() != IDOK)
            return;
        CThreadLengthSettings::Load();
        Refresh();
        RepaintPage();
        return;
    }
    CShowSettingsDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    CThreadLengthSettings::Load();
    Refresh();
    CountSections();
    RepaintPage();
}

void CShowReportDlg::OnOutputSettings()
{
    CThreadOutputSettings::Save();
    COutputSettingsDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    CThreadOutputSettings::Load();
    Refresh();
    RepaintPage();
}

void CShowReportDlg::OnLengths()
{
    CThreadLengthsDlg dialog(this);
    if (dialog.DoModal() == IDOK)
        RepaintPage();
}

void CShowReportDlg::OnFont()
{
    ChooseSettingsFont("ShowFont", this);
    RepaintPage();
}

void RunShowReportCommand(CWnd* parent)
{
    if (!GetActiveDocument())
        return;
    CShowReportDlg dialog(parent);
    dialog.DoModal();
}
