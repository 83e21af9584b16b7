// The dialogs around a chart's colours: Print Chart (from the Edit Thread
// Charts dialog's button, printing to a PDF read back as text), Edit Chart
// Names with its Select Chart, and Edit Chart Titles, each reached from its
// command and driven through its controls.
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "palette/palette_commands.h"
#include "palette/symbol_set.h"
#include "platform/base/folders.h"
#include "platform/base/paths.h"
#include "platform/framework/print_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/printers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/window.h"
#include "resources/chart_dialogs.h"
#include "resources/palette_dialogs.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "support/pdf_pages.h"
#include "support/test_environment.h"
#include "threads/chart_list_item.h"
#include "threads/chart_name_map.h"
#include "threads/chart_names_dlg.h"
#include "threads/chart_registry.h"
#include "threads/chart_titles_dlg.h"
#include "threads/edit_thread_charts_dlg.h"
#include "threads/print_chart_dlg.h"
#include "threads/thread_chart.h"
#include "threads_fixture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class ChartCardTest : public ThreadsTest {
protected:
    void SetUp() override
    {
        ThreadsTest::SetUp();
        RegisterChartDialogTemplates();
        SetChartDefineLevel(810);
        SetHasSetChartPreference(1);
        CEditThreadChartsDlg::RememberedChart() = "";
    }

    // A registered text list file: one line "hue sat val number name" a
    // colour.
    static void AddChart(int index, const char* name, const char* file, const std::vector<std::string>& lines)
    {
        CChartListItem item;
        item.m_menuName = name;
        item.m_fileName = file;
        item.Save(index);
        std::string content;
        for (const std::string& line : lines)
            content += line + "\r\n";
        WriteProgramFile(file, content);
    }

    static std::vector<std::string> Colours(int count, int firstNumber, const char* prefix)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(std::to_string(i * 7 % 240) + " 200 120 " + std::to_string(firstNumber + i) + " " + prefix +
                            std::to_string(firstNumber + i));
        return lines;
    }
};

void Notify(HWND dialog, int id, int code)
{
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(dialog, id));
}

TEST_F(ChartCardTest, PrintChartFromTheChartDialogWritesTheCardsColumns)
{
    // 70 colours: two printed columns of the card's rows on one page.
    AddChart(0, "DMC", "DMC.LST", Colours(70, 100, "Shade"));
    const std::string native = TestRootFolder() + "/card.pdf";
    std::vector<int> seen;
    int pagesOffered = 0;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::PrintDialog) {
            auto* print = static_cast<PrintDialogRequest*>(request.data);
            pagesOffered = print->maxPage;
            print->printer = PdfPrinterName;
            print->outputFile = WindowsPathFromNative(native);
            return IDOK;
        }
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        seen.push_back((int)request.id);
        if (request.id == 162) {
            SendMessage(request.window, WM_COMMAND, 5008, 0);
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(request.window, 2729)));
            SimulateClick(GetDlgItem(request.window, 2729));
            return IDCANCEL;
        }
        if (request.id == IDD_PRINT_CHART) {
            HWND dialog = request.window;
            EXPECT_EQ(DialogItemText(dialog, 1690), "1");
            // Out of range typed, clamped when the edit loses the focus.
            SetDlgItemText(dialog, 1690, "25");
            Notify(dialog, 1690, EN_KILLFOCUS);
            EXPECT_EQ(DialogItemText(dialog, 1690), "10");
            SetDlgItemText(dialog, 1690, "0");
            Notify(dialog, 1690, EN_KILLFOCUS);
            EXPECT_EQ(DialogItemText(dialog, 1690), "1");
            // The spinner moves the columns by its step, within 1..10.
            NMUPDOWN change{};
            change.hdr.hwndFrom = GetDlgItem(dialog, 1691);
            change.hdr.idFrom = 1691;
            change.hdr.code = UDN_DELTAPOS;
            change.iPos = 1;
            change.iDelta = 1;
            EXPECT_EQ(SendMessage(dialog, WM_NOTIFY, 1691, (LPARAM)&change), 1);
            EXPECT_EQ(DialogItemText(dialog, 1690), "2");
            CheckDlgButton(dialog, 2736, BST_CHECKED);
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDCANCEL;
        }
        return std::nullopt;
    });
    EXPECT_TRUE(RunPaletteCommand(4056));
    EXPECT_EQ(seen, (std::vector<int>{162, (int)IDD_PRINT_CHART}));
    EXPECT_EQ(pagesOffered, 1);
    const std::string text = CommandOutput("pdftotext -layout '" + native + "' - 2>&1");
    for (const char* expected : {"DMC", "Number", "Name", "Red", "Green", "Blue", "Shade100", "Shade169"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    EXPECT_EQ(text.find("Sat"), std::string::npos) << "CSI values are off";
    EXPECT_EQ(CommandOutput("pdfinfo '" + native + "' | grep Pages"), "Pages:           1\n");
    // The only colour on the A4 page (595.28 points across) is the boxes':
    // two columns of (595.28 - 29.76) / 2 = 282.76 points after a gap of a
    // tenth of 297.64, so at 0 and 312.52; boxes a fifth of a column, 56.55,
    // filled 7 / 8 of it, 49.48 points. Runs of 15 coloured pixels along a
    // row at 72 dots an inch begin only there.
    const PdfRgbPage page = RenderPdfRgbPage(native, 1, 72);
    ASSERT_GT(page.width, 0);
    int runs = 0, stray = 0;
    std::string first;
    for (int y = 0; y < page.height; ++y) {
        int start = -1;
        for (int x = 0; x <= page.width; ++x) {
            bool coloured = false;
            if (x < page.width) {
                const int i = y * page.width + x;
                coloured = std::max({page.Red(i), page.Green(i), page.Blue(i)}) -
                               std::min({page.Red(i), page.Green(i), page.Blue(i)}) >
                           60;
            }
            if (coloured && start < 0)
                start = x;
            if (coloured || start < 0)
                continue;
            if (x - start >= 15) {
                ++runs;
                if (!(start <= 1 || std::abs(start - 312.52) <= 1.5) || x - start > 51) {
                    if (stray++ == 0)
                        first = std::to_string(start) + ".." + std::to_string(x - 1) + " on row " + std::to_string(y);
                }
            }
            start = -1;
        }
    }
    EXPECT_GT(runs, 0);
    EXPECT_EQ(stray, 0) << "coloured beside the boxes, first " << first;
}

// Edit Colour Chart's Symbols... button opens the chart symbols dialog on
// the chart shown; a symbol picked there marks the chart changed.
TEST_F(ChartCardTest, EditColourChartSymbolsButtonGivesTheChartSymbols)
{
    RegisterPaletteDialogTemplates();
    AddChart(0, "DMC", "DMC.LST", Colours(3, 1, "S"));
    CSymbolSet symbols(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
    SetSymbolSet(&symbols);
    std::vector<int> seen;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        seen.push_back((int)request.id);
        if (request.id == 162) {
            HWND dialog = request.window;
            SendMessage(dialog, WM_COMMAND, 5008, 0);
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, 1820)));
            SimulateClick(GetDlgItem(dialog, 1820));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1069))) << "Save: the chart has changed";
            auto* charts = static_cast<CEditThreadChartsDlg*>(request.data);
            EXPECT_EQ(charts->GetCurrentChart()->GetEntry(0, 0).GetCrossStitchSymbolId(), symbols.GetCrossStitchId(2));
            ExpectMessageBox keep("Do you wish to save the changes?", IDNO);
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }
        if (request.id == 144) {
            SimulateClick(GetDlgItem(request.window, 4002));
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDCANCEL;
        }
        return std::nullopt;
    });
    EXPECT_TRUE(RunPaletteCommand(4065));
    EXPECT_EQ(seen, (std::vector<int>{162, 144}));
    SetSymbolSet(nullptr);
}

// Rows per printed column from a page's lines, also without a printer.
TEST_F(ChartCardTest, PrintChartPagesFollowTheRowsAndColumns)
{
    AddChart(0, "DMC", "DMC.LST", Colours(130, 1, "C"));
    CThreadChart chart;
    ASSERT_TRUE(chart.LoadByIndex(0));
    CPrintChartDlg dialog(&chart, nullptr);
    // Without a printer to measure: a page of 66 lines, 63 entries.
    dialog.MeasureRows(nullptr);
    EXPECT_EQ(dialog.GetRowsPerColumn(), 63);
}

// The card's page with three printed columns of 63 entries on a page 3000
// pixels wide at 600 pixels an inch (5 inches), worked by hand: column
// width 1000, gap 100, then (3000 - 200) / 3 = 933; columns at 0, 1033 and
// 2066; colour box the smaller of an inch and a fifth of the column, 186,
// filled 186 x 7 / 8 = 162 wide. At 72 / 600 points a pixel: columns at 0,
// 123.96 and 247.92 points, boxes 19.44 points wide, names from 22.3
// points past each column's left. Entries 0-62, 63-125 and 126-129 (C1 ..
// C63, C64 .. C126, C127 .. C130) fill the three columns of page 1; with
// two columns page 2 holds 126-129 and a second column of titles only.
TEST_F(ChartCardTest, PrintedColumnsAndColourBoxesFollowThePageWidth)
{
    AddChart(0, "DMC", "DMC.LST", Colours(130, 1, "C"));
    CThreadChart chart;
    ASSERT_TRUE(chart.LoadByIndex(0));
    CPrintChartDlg dialog(&chart, nullptr);
    const std::string pdf = TestRootFolder() + "/card-columns.pdf";
    const std::string second = TestRootFolder() + "/card-second-page.pdf";
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_PRINT_CHART)
            return std::nullopt;
        SetDlgItemText(request.window, 1690, "3");
        dialog.UpdateData(TRUE);
        dialog.MeasureRows(nullptr);
        EXPECT_EQ(dialog.GetColumns(), 3);
        EXPECT_EQ(dialog.GetRowsPerColumn(), 63);
        EXPECT_EQ(dialog.GetPageCount(), 1);
        PrinterSetup setup;
        setup.paperWidthMm10 = 1270;
        setup.paperHeightMm10 = 2794;
        setup.dpi = 600;
        HDC dc = CreatePdfPrinterDC(pdf.c_str(), setup);
        EXPECT_EQ(::GetDeviceCaps(dc, HORZRES), 3000);
        DOCINFO doc{sizeof(DOCINFO), "Card", nullptr, nullptr, 0};
        ::StartDoc(dc, &doc);
        ::StartPage(dc);
        dialog.DrawPage(CDC::FromHandle(dc), 1);
        ::EndPage(dc);
        ::EndDoc(dc);
        ::DeleteDC(dc);
        // Two columns: 126 entries a page, so page 2 of 2.
        SetDlgItemText(request.window, 1690, "2");
        dialog.UpdateData(TRUE);
        EXPECT_EQ(dialog.GetPageCount(), 2);
        dc = CreatePdfPrinterDC(second.c_str(), setup);
        ::StartDoc(dc, &doc);
        ::StartPage(dc);
        dialog.DrawPage(CDC::FromHandle(dc), 2);
        ::EndPage(dc);
        ::EndDoc(dc);
        ::DeleteDC(dc);
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    dialog.DoModal();

    // The colour boxes: runs of at least 15 coloured pixels along a pixel
    // row of the page at 72 dots an inch (a point a pixel); the lefts and
    // rights of all of them.
    const PdfRgbPage page = RenderPdfRgbPage(pdf, 1, 72);
    ASSERT_GT(page.width, 0);
    std::set<std::pair<int, int>> runs;
    for (int y = 0; y < page.height; ++y) {
        int start = -1;
        for (int x = 0; x <= page.width; ++x) {
            bool coloured = false;
            if (x < page.width) {
                const int i = y * page.width + x;
                coloured = std::max({page.Red(i), page.Green(i), page.Blue(i)}) -
                               std::min({page.Red(i), page.Green(i), page.Blue(i)}) >
                           60;
            }
            if (coloured && start < 0)
                start = x;
            if (!coloured && start >= 0) {
                if (x - start >= 15)
                    runs.emplace(start, x - 1);
                start = -1;
            }
        }
    }
    // Runs that begin left of a column's table are its colour boxes; the
    // table itself is black text on the white page, so no coloured run
    // begins inside it (the boxes' colour once stayed behind as the text's
    // background).
    const double lefts[3] = {0, 123.96, 247.92};
    const double tables[3] = {22.32, 146.28, 270.24};
    int boxes[3] = {};
    for (const auto& [left, right] : runs) {
        const int column = left + 1 >= lefts[2] ? 2 : left + 1 >= lefts[1] ? 1 : 0;
        if (left >= tables[column] - 1) {
            ADD_FAILURE() << "coloured from " << left << " to " << right << " in the table of column " << column;
            continue;
        }
        ++boxes[column];
        EXPECT_NEAR(left, lefts[column], 1.0) << column;
        EXPECT_NEAR(right + 1 - left, 19.44, 1.0) << column;
    }
    for (int column = 0; column < 3; ++column)
        EXPECT_GT(boxes[column], 0) << column;
    // The names: each in the table of its own column.
    std::set<int> named;
    for (const PdfWordBox& word : PageOneWordBoxes(pdf)) {
        if (word.text.size() < 2 || word.text[0] != 'C' || !std::isdigit((unsigned char)word.text[1]))
            continue;
        const int number = std::stoi(word.text.substr(1));
        named.insert(number);
        const int column = number <= 63 ? 0 : number <= 126 ? 1 : 2;
        EXPECT_GT(word.x, tables[column]) << word.text;
        if (column < 2)
            EXPECT_LT(word.x, lefts[column + 1]) << word.text;
    }
    for (int number : {1, 64, 127, 130})
        EXPECT_EQ(named.count(number), 1u) << number;

    // Page 2 with two columns (each 1425 wide after a gap of 150, boxes
    // 285): entries 126-129 in the first column's table, from 34.2 points,
    // and only the title row in the second, from 223.2 points.
    std::vector<std::string> first, titles;
    for (const PdfWordBox& word : PageOneWordBoxes(second)) {
        if (word.text == "Number" || word.text == "Name")
            titles.push_back(word.text + (word.x > 223.2 ? "@2" : "@1"));
        else if (word.text.size() > 1 && word.text[0] == 'C' && std::isdigit((unsigned char)word.text[1]))
            first.push_back(word.text + (word.x > 34.2 && word.x < 189 ? "" : "?"));
    }
    EXPECT_EQ(first, (std::vector<std::string>{"C127", "C128", "C129", "C130"}));
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string>{"Name@1", "Name@2", "Number@1", "Number@2"}));
}

// A card with numbers, RGB and CSI values but no names. The list line
// "80 240 120 X1 Sample Green" is stored as RGB (0, 127, 0) (value 120 x
// 255 / 240 = 127); its CSI worked back by hand: g' = 127 x 240 / 255 =
// 119, saturation (119 x 240 + 59) / 119 = 240, h = 59 / 119 + 480 = 480,
// hue (480 + 3) / 6 = 80, value 119. The row reads X1 0 127 0 80 240 119.
TEST_F(ChartCardTest, PrintedRgbAndCsiColumnsFollowTheTitles)
{
    AddChart(0, "DMC", "DMC.LST", {"80 240 120 X1 Sample Green"});
    CThreadChart chart;
    ASSERT_TRUE(chart.LoadByIndex(0));
    CPrintChartDlg dialog(&chart, nullptr);
    const std::string pdf = TestRootFolder() + "/card-values.pdf";
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_PRINT_CHART)
            return std::nullopt;
        CheckDlgButton(request.window, 2734, BST_UNCHECKED);
        CheckDlgButton(request.window, 2736, BST_CHECKED);
        CheckDlgButton(request.window, 2737, BST_CHECKED);
        dialog.UpdateData(TRUE);
        dialog.MeasureRows(nullptr);
        PrinterSetup setup;
        HDC dc = CreatePdfPrinterDC(pdf.c_str(), setup);
        DOCINFO doc{sizeof(DOCINFO), "Card", nullptr, nullptr, 0};
        ::StartDoc(dc, &doc);
        ::StartPage(dc);
        dialog.DrawPage(CDC::FromHandle(dc), 1);
        ::EndPage(dc);
        ::EndDoc(dc);
        ::DeleteDC(dc);
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    dialog.DoModal();
    // The words of the title row and of the colour's row, left to right.
    const std::vector<PdfWordBox> words = PageOneWordBoxes(pdf);
    auto rowOf = [&](const std::string& first) {
        std::vector<PdfWordBox> row;
        for (const PdfWordBox& at : words)
            if (at.text == first)
                for (const PdfWordBox& word : words)
                    if (std::abs(word.y - at.y) < 2)
                        row.push_back(word);
        std::sort(row.begin(), row.end(), [](const PdfWordBox& a, const PdfWordBox& b) { return a.x < b.x; });
        std::vector<std::string> texts;
        for (const PdfWordBox& word : row)
            texts.push_back(word.text);
        return texts;
    };
    EXPECT_EQ(rowOf("Number"), (std::vector<std::string>{"Number", "Red", "Green", "Blue", "Col", "Sat", "Int"}));
    EXPECT_EQ(rowOf("X1"), (std::vector<std::string>{"X1", "0", "127", "0", "80", "240", "119"}));
}

TEST_F(ChartCardTest, EditChartNamesScrollsEditsAndSavesOnYes)
{
    AddChart(0, "DMC", "DMC.LST", Colours(25, 1, "N"));
    AddChart(1, "Anchor", "ANC.LST", {"0 200 120 2 Rose", "10 200 120 10 Sky", "20 200 120 100 Sand"});
    ExpectMessageBox saving("One or more charts have been changed - do you wish them saving?", IDYES);
    std::vector<int> seen;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        seen.push_back((int)request.id);
        if (request.id == IDD_SELECT_CHART) {
            SendDlgItemMessage(request.window, 2647, CB_SETCURSEL, 1, 0);
            CheckDlgButton(request.window, 2648, BST_UNCHECKED);
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDCANCEL;
        }
        if (request.id != IDD_EDIT_CHART_NAMES)
            return std::nullopt;
        HWND dialog = request.window;
        HWND bar = GetDlgItem(dialog, 2645);
        int low = -1, high = -1;
        GetScrollRange(bar, SB_CTL, &low, &high);
        EXPECT_EQ(high, 16);
        SendMessage(dialog, WM_VSCROLL, SB_BOTTOM, (LPARAM)bar);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 16);
        EXPECT_EQ(DialogItemText(dialog, 2643), "17");
        EXPECT_EQ(DialogItemText(dialog, 2644), "N17");
        EXPECT_EQ(DialogItemText(dialog, 2646 + 2 * 7), "25");
        // A French name typed on colour 17, kept when the chart changes.
        SetDlgItemText(dialog, 2665, "Rouge");
        SendDlgItemMessage(dialog, 1073, CB_SETCURSEL, 1, 0);
        Notify(dialog, 1073, CBN_SELCHANGE);
        // Anchor by name ignores case only where the names differ.
        SendDlgItemMessage(dialog, 2641, CB_SETCURSEL, 1, 0);
        Notify(dialog, 2641, CBN_SELCHANGE);
        EXPECT_EQ(DialogItemText(dialog, 2643), "2");
        EXPECT_EQ(DialogItemText(dialog, 2646), "10");
        EXPECT_EQ(DialogItemText(dialog, 2648), "100");
        // Copying from the shown chart is refused.
        {
            ExpectMessageBox refused("Cannot copy names from the current chart - nothing to do", IDOK);
            SimulateClick(GetDlgItem(dialog, 2664));
        }
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDCANCEL;
    });
    EXPECT_TRUE(RunPaletteCommand(4747));
    EXPECT_EQ(seen, (std::vector<int>{(int)IDD_EDIT_CHART_NAMES, (int)IDD_SELECT_CHART}));
    CThreadChart saved;
    ASSERT_TRUE(saved.LoadByIndex(0));
    int column = 0, index = 0;
    ASSERT_TRUE(saved.FindByNumber("17", &column, &index));
    EXPECT_EQ(saved.GetEntry(column, index).GetFrenchName(), CString("Rouge"));
    EXPECT_EQ(saved.GetEntry(column, index).GetName(), CString("N17"));
}

// Each scroll bar code of Edit Chart Names moves the rows as a user's
// clicks on the bar do. 25 colours in rows of 9 leave positions 0-16; a
// page is 10 rows. Expected positions worked by hand from the one before,
// and the first row shows colour position + 1.
TEST_F(ChartCardTest, EditChartNamesScrollBarCodesStayWithinTheRows)
{
    AddChart(0, "DMC", "DMC.LST", Colours(25, 1, "N"));
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_EDIT_CHART_NAMES)
            return std::nullopt;
        HWND dialog = request.window;
        HWND bar = GetDlgItem(dialog, 2645);
        const struct {
            UINT code;
            int thumb;
            int position;
        } cases[] = {
            {SB_LINEDOWN, 0, 1},   {SB_PAGEDOWN, 0, 11}, {SB_PAGEDOWN, 0, 16}, {SB_LINEDOWN, 0, 16},
            {SB_LINEUP, 0, 15},    {SB_PAGEUP, 0, 5},    {SB_PAGEUP, 0, 0},    {SB_THUMBTRACK, 7, 7},
            {SB_THUMBPOSITION, 40, 16}, {SB_TOP, 0, 0},  {SB_BOTTOM, 0, 16},
        };
        for (const auto& c : cases) {
            SendMessage(dialog, WM_VSCROLL, MAKEWPARAM(c.code, c.thumb), (LPARAM)bar);
            EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.position) << "code " << c.code;
            EXPECT_EQ(DialogItemText(dialog, 2643), std::to_string(c.position + 1)) << "code " << c.code;
        }
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    EXPECT_TRUE(RunPaletteCommand(4747));
}

// Names copied from another chart: numbers it lacks keep their names with
// the box unchecked, lose them with it checked.
TEST_F(ChartCardTest, CopyColourNamesBlanksOnlyWhenAsked)
{
    AddChart(0, "DMC", "DMC.LST", {"0 200 120 1 One", "0 200 120 2 Two"});
    AddChart(1, "Anchor", "ANC.LST", {"0 200 120 2 Deux"});
    for (const bool blank : {false, true}) {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            if (request.id == IDD_SELECT_CHART) {
                EXPECT_EQ(IsDlgButtonChecked(request.window, 2648), (UINT)BST_CHECKED);
                SendDlgItemMessage(request.window, 2647, CB_SETCURSEL, 1, 0);
                CheckDlgButton(request.window, 2648, blank ? BST_CHECKED : BST_UNCHECKED);
                SimulateClick(GetDlgItem(request.window, IDOK));
                return IDCANCEL;
            }
            if (request.id != IDD_EDIT_CHART_NAMES)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 2664));
            EXPECT_EQ(DialogItemText(request.window, 2644), blank ? "" : "One");
            EXPECT_EQ(DialogItemText(request.window, 2647), "Deux");
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        EXPECT_TRUE(RunPaletteCommand(4747));
    }
    CThreadChart unchanged;
    ASSERT_TRUE(unchanged.LoadByIndex(0));
    EXPECT_EQ(unchanged.GetEntry(0, 1).GetName(), CString("Two")) << "Cancel writes nothing";
}

HTREEITEM FindTreeItem(CTreeCtrl& tree, const char* kind, const char* chart)
{
    for (HTREEITEM root = tree.GetRootItem(); root; root = tree.GetNextSiblingItem(root)) {
        if (tree.GetItemText(root) != CString(kind))
            continue;
        for (HTREEITEM item = tree.GetChildItem(root); item; item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item) == CString(chart))
                return item;
    }
    return nullptr;
}

TEST_F(ChartCardTest, EditChartTitlesMapsTheSelectedChartAndOkSavesTheMap)
{
    CString first, second;
    ASSERT_GE(GetChartCount(1), 2);
    GetChartMenuName(&first, 0, 1);
    GetChartMenuName(&second, 1, 1);
    for (const int last : {IDCANCEL, IDOK}) {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != IDD_EDIT_CHART_TITLES)
                return std::nullopt;
            auto* dialog = static_cast<CEditChartTitlesDlg*>(request.data);
            CTreeCtrl& tree = dialog->GetTree();
            std::vector<std::string> kinds;
            for (HTREEITEM root = tree.GetRootItem(); root; root = tree.GetNextSiblingItem(root))
                kinds.push_back((const char*)tree.GetItemText(root));
            EXPECT_EQ(kinds, (std::vector<std::string>{"Thread", "Knitting", "Bead", "Machine", "Rug"}));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(request.window, 2728)));
            tree.SelectItem(FindTreeItem(tree, "Thread", first));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(request.window, 2728)));
            // The mapping a cancelled run made stays for the rest of the run.
            EXPECT_EQ(DialogItemText(request.window, 2728), last == IDOK ? "Printed A" : std::string(first));
            SetDlgItemText(request.window, 2728, last == IDOK ? "Printed B" : "Printed A");
            tree.SelectItem(FindTreeItem(tree, "Thread", second));
            SimulateClick(GetDlgItem(request.window, last));
            return IDCANCEL;
        });
        EXPECT_TRUE(RunPaletteCommand(4755));
        CString mapped;
        EXPECT_EQ(*GetMappedChartName(&mapped, first), CString(last == IDOK ? "Printed B" : "Printed A"));
        // Cancel leaves the mapping in memory but not in the settings.
        EXPECT_EQ(GetSettingInt("ChartNameMap", "Count", 0), last == IDOK ? 2 : 0);
    }
}

} // namespace

namespace {

// Edit Chart Names in "Name" order: English names compared ignoring
// letter case, so blue comes between Black and Brown (a byte order would
// put it last).
TEST_F(ChartCardTest, EditChartNamesByNameIgnoresLetterCase)
{
    AddChart(0, "DMC", "DMC.LST", {"0 200 120 1 Brown", "10 200 120 2 blue", "20 200 120 3 Black"});
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_EDIT_CHART_NAMES)
            return std::nullopt;
        HWND dialog = request.window;
        SendDlgItemMessage(dialog, 2641, CB_SETCURSEL, 2, 0);
        Notify(dialog, 2641, CBN_SELCHANGE);
        EXPECT_EQ(DialogItemText(dialog, 2644), "Black");
        EXPECT_EQ(DialogItemText(dialog, 2647), "blue");
        EXPECT_EQ(DialogItemText(dialog, 2649), "Brown");
        EXPECT_EQ(DialogItemText(dialog, 2643), "3");
        EXPECT_EQ(DialogItemText(dialog, 2648), "1");
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    EXPECT_TRUE(RunPaletteCommand(4747));
}

} // namespace
