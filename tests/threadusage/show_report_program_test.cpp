// The design report from Tools > Show... in the running program: its tabs,
// the pages as copied to the clipboard, the Settings and Output Settings
// dialogs, printing; and the thread quantities report.
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "image/image_converter.h"
#include "knitting/knit_defaults.h"
#include "lines/line_segment.h"
#include "knitting/panels/garment_panel.h"
#include "knitting/panels/garment_panel_set.h"
#include "platform/base/global_memory.h"
#include "platform/framework/clipboard.h"
#include "platform/framework/print_dialog.h"
#include "platform/gdi/printers.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_capture.h"
#include "printing/key_builder.h"
#include "shell/shell_fixture.h"
#include "support/activation_watcher.h"
#include "support/dialog_driving.h"
#include "support/pdf_pages.h"
#include "threadusage/manual_thread_lengths.h"
#include "threadusage/show_report_dlg.h"
#include "threadusage/thread_stock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReportClipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HGLOBAL block = GetClipboardData(CF_TEXT)) {
        const char* bytes = static_cast<const char*>(GlobalLock(block));
        text.assign(bytes, strnlen(bytes, GlobalSize(block)));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

class ShowReportProgramTest : public ShellTest {
protected:
    void SetUp() override
    {
        InstallShippedThreadData();
        std::ofstream(TestProgramFolder() + "/resetcht.dat") << "";
        SetHasSetChartPreference(1);
        ForgetReportSettings();
        ShellTest::SetUp();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        ForgetReportSettings();
        std::filesystem::remove(TestProgramFolder() + "/threaddb.dat");
        RemoveShippedThreadData();
    }
    static void ForgetReportSettings()
    {
        DeleteSetting("Program Settings", "Metric");
        for (const char* key : {"MaximumGap", "SingleBackstitchStrands", "DoubleBackstitchStrands", "BlockStrands",
                                "PPStrands", "WastagePercent", "FrenchKnotLength", "ThreadLength", "PageNumber",
                                "Order", "Units", "UnitsPerMetre", "ShowBlendsSeparately", "BSMultiplier",
                                "StartLen", "XSMultiplier", "HasSetStrands"})
            DeleteSetting("ShowSettings", key);
        for (const char* key : {"text_below_titleLines", "text_below_title0", "text_below_title1",
                                "text_below_settingsLines", "text_below_thread_lengthsLines", "count_1", "count_2",
                                "count_3", "count_4", "count_5", "count_6"})
            DeleteSetting("ShowOutputSettings", key);
    }

    // Crosses of two strands, set by the user, with lengths in the unit.
    static void TwoStrandCrossesIn(const char* units, const char* unitsPerMetre)
    {
        WriteSettingInt("ShowSettings", "BlockStrands", 2);
        WriteSettingInt("ShowSettings", "HasSetStrands", 1);
        WriteSettingString("ShowSettings", "Units", units);
        WriteSettingString("ShowSettings", "UnitsPerMetre", unitsPerMetre);
    }

    // A cross stitch design with ten crosses of DMC 310 in a row from (2, 3)
    // and one of DMC 321 at (15, 12): 14 x 10 stitches used, on 14 count.
    CTavelDoc* NewDesign()
    {
        EXPECT_TRUE(Choose(4093));
        CTavelDoc* doc = GetActiveDocument();
        doc->GetColourRef(doc->GetChartName(), 1).SetThreadNumber("DMC", "310");
        doc->GetColourRef(doc->GetChartName(), 2).SetThreadNumber("DMC", "321");
        for (int x = 2; x < 12; ++x)
            doc->SetCellAt(x, 3, CCell(1));
        doc->SetCellAt(15, 12, CCell(2));
        for (int i = 0; i < 6; ++i)
            SetCount(doc, i, i == 0 ? 14.0 : 0.0);
        FreeColourKeyTableCache();
        return doc;
    }

    static void SetCount(CTavelDoc* doc, int index, double count)
    {
        doc->GetPrintOptions().SetFabricCountAcrossAt(index, count);
        doc->GetPrintOptions().SetFabricCountDownAt(index, count);
    }

    // Opens Tools > Show... and acts on the report.
    void WithReport(std::function<void(HWND)> act, int command = 4088, UINT templateId = 166)
    {
        bool opened = false;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != templateId)
                return std::nullopt;
            opened = true;
            act(request.window);
            return IDOK;
        });
        Choose(command);
        EXPECT_TRUE(opened);
    }
    // On the report's Thread Usage page, opens Settings (157), acts on it
    // and presses OK.
    static void WithSettings(HWND dialog, std::function<void(HWND)> act)
    {
        ChooseTab(dialog, "Thread Usage");
        ScopedModalHook settings([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 157)
                return std::nullopt;
            act(request.window);
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        SimulateClick(GetDlgItem(dialog, 1088));
    }
    static void ChooseTab(HWND dialog, const std::string& label)
    {
        const std::vector<std::string> tabs = TabItemTexts(GetDlgItem(dialog, 1307));
        for (size_t i = 0; i < tabs.size(); ++i) {
            if (tabs[i] != label)
                continue;
            SendDlgItemMessage(dialog, 1307, TCM_SETCURSEL, i, 0);
            NMHDR header{GetDlgItem(dialog, 1307), 1307, (UINT)TCN_SELCHANGE};
            SendMessage(dialog, WM_NOTIFY, 1307, (LPARAM)&header);
            return;
        }
        ADD_FAILURE() << "no tab " << label;
    }
    // Prints the listing with the PDF printer into the file pdf.
    static void PrintToPdf(HWND dialog, const std::string& pdf)
    {
        ModalRecorder printer([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::PrintDialog)
                return std::nullopt;
            auto* answer = static_cast<PrintDialogRequest*>(request.data);
            answer->printer = PdfPrinterName;
            answer->outputFile = pdf;
            return IDOK;
        });
        SimulateClick(GetDlgItem(dialog, 1085));
    }
    static std::string Copied(HWND dialog)
    {
        SimulateClick(GetDlgItem(dialog, 1189));
        return ReportClipboardText();
    }
};

TEST_F(ShowReportProgramTest, EachKindOfDesignGetsItsTabs)
{
    struct Case {
        int command;
        bool knitting;
        std::vector<std::string> tabs;
    };
    const Case cases[] = {
        {4094, true, {"Design Size", "Yarn Usage", "Colour Changes"}},
        {4514, false, {"Design Size", "Thread Usage", "Machine Thread Usage", "Long Stitch", "Colour Changes"}},
        {4093, false,
         {"Design Size", "Thread Usage", "Machine Thread Usage", "Crosses", "Stitches Over 1", "Backstitches",
          "French Knots", "Beads", "Colour Changes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (c.knitting)
            ASSERT_TRUE(ChooseNewKnitting(c.command));
        else
            ASSERT_TRUE(Choose(c.command));
        WithReport([&](HWND dialog) { EXPECT_EQ(TabItemTexts(GetDlgItem(dialog, 1307)), c.tabs); });
    }
}

TEST_F(ShowReportProgramTest, DesignSizePageCopiesAsText)
{
    NewDesign();
    WithReport([&](HWND dialog) {
        const std::string text = Copied(dialog);
        // Two empty lines, then the heading.
        EXPECT_EQ(text.rfind("\r\n\r\nDesign Area Information for Design ", 0), 0u) << text;
        EXPECT_NE(text.find("Design size = 14 x 10 stitches"), std::string::npos) << text;
        // 14 / 14 and 10 / 14 inches, the Metric setting on by default.
        EXPECT_NE(text.find("  2.5 x   1.8 cm at 14ct"), std::string::npos) << text;
        EXPECT_EQ(SendDlgItemMessage(dialog, 1087, CB_GETCOUNT, 0, 0), 3 + 2 * 1);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1087)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1088)));
    });
    WriteSettingInt("Program Settings", "Metric", 0);
    WithReport([&](HWND dialog) {
        EXPECT_NE(Copied(dialog).find("  1.0 x   0.7 inches at 14ct"), std::string::npos);
    });
}

// A fabric of 14 stitches across and 7 rows down an inch: the 14 x 10 cells
// used measure 14 / 14 = 1.0 inch (2.54 cm) across and 10 / 7 = 1.43 inches
// (3.63 cm) down, as the rulers measure them.
TEST_F(ShowReportProgramTest, DesignSizeMeasuresHeightsByTheCountDown)
{
    CTavelDoc* doc = NewDesign();
    doc->GetPrintOptions().SetFabricCountDownAt(0, 7.0);
    WithReport([&](HWND dialog) {
        const std::string text = Copied(dialog);
        EXPECT_NE(text.find("  2.5 x   3.6 cm at 14ct"), std::string::npos) << text;
    });
    WriteSettingInt("Program Settings", "Metric", 0);
    WithReport([&](HWND dialog) {
        const std::string text = Copied(dialog);
        EXPECT_NE(text.find("  1.0 x   1.4 inches at 14ct"), std::string::npos) << text;
    });
}

// Runs of spaces and tabs as one space, so that columns read as words.
std::string SingleSpaced(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (blank && !out.empty() && out.back() == ' ')
            continue;
        out += blank ? ' ' : c;
    }
    return out;
}

// Ten crosses in one section at 14 count, two strands, 20 % wastage and
// 3 inches a start: (10 x 4.83 x 2 x 1.2 / 14 + 3 x 2) x 0.0254 m over 6
// strands = 0.0605 m of DMC 310; a skein is 8 m.
TEST_F(ShowReportProgramTest, ThreadUsageGivesLengthsInTheUnitAndInSkeins)
{
    TwoStrandCrossesIn("Metres", "1");
    NewDesign();
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Thread Usage");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1088)));
        const std::string text = Copied(dialog);
        EXPECT_NE(text.find("Thread Usage Information for Design "), std::string::npos) << text;
        EXPECT_NE(text.find("Thread wastage"), std::string::npos);
        EXPECT_NE(text.find("20%"), std::string::npos);
        EXPECT_NE(text.find("All lengths are measurements of 6 strands"), std::string::npos);
        EXPECT_NE(text.find("Skein length is 8m"), std::string::npos) << text;
        EXPECT_NE(text.find("Thread Lengths at 14ct"), std::string::npos);
        // Copied, the table's columns are set apart by blanks, never tabs.
        EXPECT_EQ(text.find('\t'), std::string::npos) << text;
        EXPECT_NE(SingleSpaced(text).find(" 310 0.07 m 0.01 Skeins"), std::string::npos) << text;
        EXPECT_NE(SingleSpaced(text).find("Total = 1 m"), std::string::npos) << text;
        EXPECT_NE(SingleSpaced(text).find("Thread wastage 20%"), std::string::npos) << text;
    });
    EXPECT_EQ(GetSettingInt("ShowSettings", "PageNumber", -1), 2);
}

// The same 0.0605 m in centimetres: 6.05 cm, shown rounded up to whole
// centimetres; the skeins stay 0.0605 / 8 = 0.0076, shown as 0.01.
TEST_F(ShowReportProgramTest, ThreadUsageInCentimetresGivesSkeinsOfTheSameLength)
{
    TwoStrandCrossesIn("Centimetres", "0.01");
    NewDesign();
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Thread Usage");
        const std::string text = SingleSpaced(Copied(dialog));
        EXPECT_NE(text.find("7 cm 0.01 Skeins"), std::string::npos) << text;
    });
}

// Ten crosses of DMC 310 (6 strands, 8 m skeins) with a manual length of
// 12 m, and one cross of DMC Pearl Cotton No 5 (1 strand, 25 m skeins),
// at 14 and 18 count, both shown, in metres, 2 strands, 20 % wastage,
// 3 inches a start. Worked by hand:
//   310: 12 m in every section, 12 / 8 = 1.50 skeins;
//   the pearl cotton at 14: (4.83 x 2 x 1.2 / 14 + 1 start x 3 x 2)
//     x 0.0254 = 0.1734 m, shown 0.18 m, 0.1734 / 25 = 0.0069 skeins,
//     shown 0.01; at 18: (0.644 + 6) x 0.0254 = 0.1688 m, shown 0.17 m;
//   the total, 12.17 m, is 13 m to buy.
// The charts differ in strands, so each row names its own and there is no
// line for all; their skeins differ in length, so each units cell names
// its length and there is no line for the skein.
TEST_F(ShowReportProgramTest, ThreadUsageTakesManualLengthsAndNamesStrandsWhenChartsDiffer)
{
    TwoStrandCrossesIn("Metres", "1");
    WriteSettingInt("ShowOutputSettings", "count_1", 1);
    WriteSettingInt("ShowOutputSettings", "count_2", 1);
    CTavelDoc* doc = NewDesign();
    CPaletteColour& pearl = doc->GetColourRef(doc->GetChartName(), 2);
    pearl.Clear();
    pearl.SetThreadNumber("DMC Pearl Cotton No 5 skeins", "321");
    SetCount(doc, 1, 18.0);
    CManualThreadLength manual;
    manual.SetChart("DMC");
    manual.SetNumber("310");
    manual.SetLength(12.0);
    doc->GetManualThreadLengths().Add(manual);
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Thread Usage");
        const std::string text = SingleSpaced(Copied(dialog));
        const size_t at14 = text.find("Thread Lengths at 14ct"), at18 = text.find("Thread Lengths at 18ct");
        ASSERT_NE(at14, std::string::npos) << text;
        ASSERT_NE(at18, std::string::npos) << text;
        const std::string first = text.substr(at14, at18 - at14), second = text.substr(at18);
        for (const std::string& section : {first, second}) {
            EXPECT_NE(section.find(" 310 12 m 1.50 8m Skeins of 6 strands"), std::string::npos) << section;
            EXPECT_NE(section.find("Total = 13 m"), std::string::npos) << section;
        }
        // The pearl cotton's row (its chart not a column of the page).
        EXPECT_NE(first.find("\n 0.18 m 0.01 25m Skeins of 1 strands"), std::string::npos) << first;
        EXPECT_NE(second.find("\n 0.17 m 0.01 25m Skeins of 1 strands"), std::string::npos) << second;
        EXPECT_EQ(text.find("All lengths are measurements"), std::string::npos) << text;
        EXPECT_EQ(text.find(" length is "), std::string::npos) << text;
    });
}

// A design without stitches says so and has no length section; one
// without a fabric count says how to set one.
TEST_F(ShowReportProgramTest, ThreadUsageWithoutStitchesOrFabricCount)
{
    CTavelDoc* doc = NewDesign();
    for (int i = 0; i < 6; ++i)
        SetCount(doc, i, 0.0);
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Thread Usage");
        const std::string text = Copied(dialog);
        EXPECT_NE(text.find("There is no Size or Thread Usage information available\r\n"), std::string::npos)
            << text;
        EXPECT_NE(text.find("Use the option 'Set Fabric Count' in the 'Tools' menu"), std::string::npos);
        EXPECT_EQ(text.find("Thread Lengths at"), std::string::npos);
    });
    ASSERT_TRUE(Choose(4093));
    FreeColourKeyTableCache();
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Thread Usage");
        const std::string text = Copied(dialog);
        EXPECT_NE(text.find("There are no stitches in this design"), std::string::npos) << text;
        EXPECT_EQ(text.find("Thread Lengths at"), std::string::npos);
    });
}

// An empty design measures 0 x 0 stitches; a design whose only line is
// 1/256 of a square (under 0.01) has no backstitch to list: the page says
// so and writes no table.
TEST_F(ShowReportProgramTest, EmptyDesignsAndTinyLinesReportNothingToCount)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    CLineSegment line;
    line.SetStartFixed(CIntPoint(512, 512));
    line.SetEndFixed(CIntPoint(513, 512));
    line.SetColour(1);
    doc->AddLine(line);
    FreeColourKeyTableCache();
    WithReport([&](HWND dialog) {
        EXPECT_NE(Copied(dialog).find("Design size = 0 x 0 stitches"), std::string::npos) << Copied(dialog);
        ChooseTab(dialog, "Backstitches");
        const std::string text = Copied(dialog);
        EXPECT_NE(text.find("There is no backstitch in this design"), std::string::npos) << text;
        EXPECT_EQ(text.find("Total ="), std::string::npos) << text;
    });
}

// The page last shown is kept by its id: French Knots (8) chosen on a
// cross stitch design, a knitting design has no such page and the report
// opens on Design Size, which it then keeps (0).
TEST_F(ShowReportProgramTest, APageTheDesignLacksOpensOnDesignSize)
{
    NewDesign();
    WithReport([&](HWND dialog) { ChooseTab(dialog, "French Knots"); });
    EXPECT_EQ(GetSettingInt("ShowSettings", "PageNumber", -1), 8);
    ASSERT_TRUE(ChooseNewKnitting(4094));
    WithReport([&](HWND dialog) {
        const std::vector<std::string> tabs = TabItemTexts(GetDlgItem(dialog, 1307));
        const LRESULT chosen = SendDlgItemMessage(dialog, 1307, TCM_GETCURSEL, 0, 0);
        ASSERT_GE(chosen, 0);
        EXPECT_EQ(tabs[(size_t)chosen], "Design Size");
    });
    EXPECT_EQ(GetSettingInt("ShowSettings", "PageNumber", -1), 0);
}

// A design converted from a picture reports how its cells were taken from
// the pixels; at the picture's own scale every style samples.
TEST_F(ShowReportProgramTest, ConversionTabNamesTheImageDetailUsed)
{
    struct Case {
        int style;
        int scale;
        const char* detail;
    };
    const Case cases[] = {{1, 500, "Enhance Dark Detail"}, {2, 500, "Enhance Light Detail"},
                          {3, 500, "Take Average"},        {0, 500, "Take Sample"},
                          {2, 1000, "Take Sample"}};
    CTavelDoc* doc = NewDesign();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        auto* converter = new CImageConverter(FALSE);
        converter->SetScaleStyle(c.style);
        converter->SetImportScale(c.scale);
        doc->SetConversionSettings(converter);
        WithReport([&](HWND dialog) {
            ChooseTab(dialog, "Conversion");
            const std::string text = Copied(dialog);
            EXPECT_NE(text.find(std::string("Image Detail: ") + c.detail + "\r\n"), std::string::npos) << text;
        });
    }
}

// Lace is worked with bobbins, not crosses: its settings list no strands
// for crosses or for stitches over one thread.
TEST_F(ShowReportProgramTest, LaceUsageListsNoStrandsForCrosses)
{
    WriteSettingInt("ShowSettings", "BlockStrands", 2);
    WriteSettingInt("ShowSettings", "PPStrands", 1);
    WriteSettingInt("ShowSettings", "HasSetStrands", 1);
    CTavelDoc* doc = NewDesign();
    for (int type : {1, 2048, 8192}) {
        SCOPED_TRACE(type);
        doc->SetDesignType(type);
        const std::string crosses = "Strands for " + std::string(doc->GetFullStitchName().GetString());
        WithReport([&](HWND dialog) {
            ChooseTab(dialog, "Thread Usage");
            const std::string text = Copied(dialog);
            EXPECT_EQ(text.find(crosses) != std::string::npos, type == 1) << text;
            EXPECT_EQ(text.find("Strands for Cross Stitch Over 1") != std::string::npos, type == 1) << text;
        });
    }
}

// The page sits sunken in the dialog: black along its top and left edges,
// white along its bottom and right, over the light grey of the page.
TEST_F(ShowReportProgramTest, ThePageIsFramedAsSunken)
{
    NewDesign();
    WithReport([&](HWND dialog) {
        const WindowImage page = CaptureWindow(GetDlgItem(dialog, 1083));
        ASSERT_GT(page.width, 10);
        ASSERT_GT(page.height, 10);
        const int right = page.width - 1, bottom = page.height - 1;
        EXPECT_EQ(page.At(0, page.height / 2), RGB(0, 0, 0));
        EXPECT_EQ(page.At(page.width / 2, 0), RGB(0, 0, 0));
        EXPECT_EQ(page.At(right, page.height / 2), RGB(255, 255, 255));
        EXPECT_EQ(page.At(page.width / 2, bottom), RGB(255, 255, 255));
    });
}

TEST_F(ShowReportProgramTest, SettingsDialogKeepsValuesInRangeAndTheReportFollows)
{
    NewDesign();
    WithReport([&](HWND dialog) {
        WithSettings(dialog, [](HWND box) {
            // With Metric on, 1 cm of thread per French knot.
            EXPECT_EQ(DialogItemText(box, 126), "1 cm");
            SetDlgItemText(box, 124, "250");
            SendMessage(box, WM_COMMAND, MAKEWPARAM(124, EN_KILLFOCUS), 0);
            EXPECT_EQ(DialogItemText(box, 124), "100");
            SetDlgItemText(box, 1863, "0.05");
            SendMessage(box, WM_COMMAND, MAKEWPARAM(1863, EN_KILLFOCUS), 0);
            EXPECT_EQ(DialogItemText(box, 1863), "0.1");
            // One "length" of 50 cm is half a metre.
            const LRESULT lengths =
                SendDlgItemMessage(box, 1097, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Lengths");
            SendDlgItemMessage(box, 1097, CB_SETCURSEL, (WPARAM)lengths, 0);
            SendMessage(box, WM_COMMAND, MAKEWPARAM(1097, CBN_SELCHANGE), 0);
            SetDlgItemText(box, 1958, "50");
            SendMessage(box, WM_COMMAND, MAKEWPARAM(1958, EN_KILLFOCUS), 0);
            EXPECT_EQ(DialogItemText(box, 1958), "50 cm");
        });
        const std::string text = Copied(dialog);
        EXPECT_NE(text.find("100%"), std::string::npos) << text;
        EXPECT_NE(text.find("0.1"), std::string::npos);
    });
    EXPECT_EQ(GetSettingInt("ShowSettings", "WastagePercent", 0), 100);
    EXPECT_EQ(GetSettingString("ShowSettings", "Units", ""), CString("Lengths"));
    EXPECT_EQ(GetSettingDouble("ShowSettings", "UnitsPerMetre", 0.0), 0.5);
}

// Without Metric the lengths are in inches: 1 cm of thread per French knot
// shows as 1 / 2.54 = 0.39 ins and an entry of 0.5 ins stores 1.27 cm; the
// units offered are the imperial ones and "Lengths". With Metric, one
// "length" of 100 cm is one metre.
TEST_F(ShowReportProgramTest, SettingsDialogInInchesAndLengthsOfAMetre)
{
    const struct {
        int metric;
        std::vector<std::string> units;
    } cases[] = {{0, {"Inches", "Feet", "Yards", "Lengths"}}, {1, {"Centimetres", "Metres", "Lengths"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metric);
        SetMetric(c.metric);
        NewDesign();
        WithReport([&](HWND dialog) {
            WithSettings(dialog, [&](HWND box) {
                std::vector<std::string> offered;
                for (int i = 0; i < (int)SendDlgItemMessage(box, 1097, CB_GETCOUNT, 0, 0); ++i) {
                    char text[64] = {};
                    SendDlgItemMessage(box, 1097, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
                    offered.push_back(text);
                }
                EXPECT_EQ(offered, c.units);
                if (c.metric == 0) {
                    EXPECT_EQ(DialogItemText(box, 126), "0.39 ins");
                    SetDlgItemText(box, 126, "0.5");
                    SendMessage(box, WM_COMMAND, MAKEWPARAM(126, EN_KILLFOCUS), 0);
                    EXPECT_EQ(DialogItemText(box, 126), "0.5 ins");
                } else {
                    const LRESULT lengths =
                        SendDlgItemMessage(box, 1097, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "Lengths");
                    SendDlgItemMessage(box, 1097, CB_SETCURSEL, (WPARAM)lengths, 0);
                    SendMessage(box, WM_COMMAND, MAKEWPARAM(1097, CBN_SELCHANGE), 0);
                    SetDlgItemText(box, 1958, "100");
                    SendMessage(box, WM_COMMAND, MAKEWPARAM(1958, EN_KILLFOCUS), 0);
                }
            });
        });
        if (c.metric == 0) {
            EXPECT_DOUBLE_EQ(GetSettingDouble("ShowSettings", "FrenchKnotLength", 0.0), 1.27);
        } else {
            EXPECT_EQ(GetSettingString("ShowSettings", "Units", ""), CString("Lengths"));
            EXPECT_DOUBLE_EQ(GetSettingDouble("ShowSettings", "UnitsPerMetre", 0.0), 1.0);
            EXPECT_DOUBLE_EQ(GetSettingDouble("ShowSettings", "ThreadLength", 0.0), 100.0);
        }
    }
}

// A knitting design's settings show the unit alone: the two strand lists
// hold nothing, so OK stores -1 for both ("As Design" to the
// calculation). Cancel stores nothing typed, though the closing dialog
// writes its settings back as loaded.
TEST_F(ShowReportProgramTest, KnittingSettingsStoreNoStrandChoice)
{
    ASSERT_TRUE(ChooseNewKnitting(4094));
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        WithReport([&](HWND dialog) {
            ChooseTab(dialog, "Yarn Usage");
            bool opened = false;
            ScopedModalHook settings([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::Dialog || request.id != 4760)
                    return std::nullopt;
                opened = true;
                EXPECT_EQ(SendDlgItemMessage(request.window, 2362, CB_GETCOUNT, 0, 0), 0);
                EXPECT_EQ(SendDlgItemMessage(request.window, 2363, CB_GETCOUNT, 0, 0), 0);
                if (button == IDCANCEL)
                    SetDlgItemText(request.window, 124, "55");
                SimulateClick(GetDlgItem(request.window, button));
                return button;
            });
            SimulateClick(GetDlgItem(dialog, 1088));
            EXPECT_TRUE(opened);
        });
        EXPECT_EQ(GetSettingInt("ShowSettings", "HasSetStrands", 0), 1);
        EXPECT_EQ(GetSettingInt("ShowSettings", "WastagePercent", 0), 20);
        EXPECT_EQ(GetSettingInt("ShowSettings", "BlockStrands", 7), button == IDOK ? -1 : 0);
        EXPECT_EQ(GetSettingInt("ShowSettings", "PPStrands", 7), button == IDOK ? -1 : 0);
    }
}

TEST_F(ShowReportProgramTest, OutputSettingsShowTheDesignsCountsAndStoreTexts)
{
    CTavelDoc* doc = NewDesign();
    SetCount(doc, 1, 16.0);
    SetCount(doc, 2, 18.0);
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Thread Usage");
        ScopedModalHook output([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 446)
                return std::nullopt;
            HWND box = request.window;
            EXPECT_EQ(DialogItemText(box, 2298), "16ct");
            EXPECT_TRUE(IsWindowVisible(GetDlgItem(box, 2299)));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, 2300)));
            CheckDlgButton(box, 2297, BST_UNCHECKED);
            SetDlgItemText(box, 2292, "First line\r\nSecond line");
            SimulateClick(GetDlgItem(box, IDOK));
            return IDOK;
        });
        SimulateClick(GetDlgItem(dialog, 2303));
        const std::string text = Copied(dialog);
        EXPECT_NE(text.find("First line\r\n"), std::string::npos);
        EXPECT_EQ(text.find("Thread Lengths at 14ct"), std::string::npos);
        EXPECT_NE(text.find("Thread Lengths at 16ct"), std::string::npos);
    });
    EXPECT_EQ(GetSettingInt("ShowOutputSettings", "text_below_titleLines", 0), 2);
    EXPECT_EQ(GetSettingString("ShowOutputSettings", "text_below_title1", ""), CString("Second line"));
    EXPECT_EQ(GetSettingInt("ShowOutputSettings", "count_1", 1), 0);
}

TEST_F(ShowReportProgramTest, CountPagesTotalTheirStitches)
{
    NewDesign();
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Crosses");
        std::string text = Copied(dialog);
        EXPECT_NE(text.find("10 Stitches"), std::string::npos) << text;
        EXPECT_NE(text.find("Total = 11 Stitches"), std::string::npos) << text;
        ChooseTab(dialog, "French Knots");
        text = Copied(dialog);
        EXPECT_NE(text.find("There are no French knots in this design"), std::string::npos) << text;
        ChooseTab(dialog, "Backstitches");
        EXPECT_NE(Copied(dialog).find("There is no backstitch in this design"), std::string::npos);
    });
}

// The report counts each colour's sections, where a thread starts again,
// before it opens, with a progress meter over the design's rows.
TEST_F(ShowReportProgramTest, TheReportCountsColourSectionsUnderAProgressMeter)
{
    NewDesign();
    ActivationWatcher watcher;
    WithReport([](HWND) {});
    ASSERT_FALSE(watcher.TemplateIds().empty());
    EXPECT_EQ(watcher.TemplateIds()[0], 149) << "the progress meter showed first";
}

TEST_F(ShowReportProgramTest, PrintingTheReportWritesItsPages)
{
    NewDesign();
    const std::string pdf = TestProgramFolder() + "/report.pdf";
    WithReport([&](HWND dialog) {
        PrintToPdf(dialog, pdf);
    });
    const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(text.find("Design size = 14 x 10 stitches"), std::string::npos) << text;
    std::filesystem::remove(pdf);
}

// Notes of 150 lines under the title take more than one printed page in the
// report's font: the job prints them all, each page holding its share.
TEST_F(ShowReportProgramTest, PrintingALongReportPrintsEveryLine)
{
    std::string notes;
    for (int i = 1; i <= 150; ++i)
        notes += "Note line " + std::to_string(i) + "\n";
    WriteSettingLines("ShowOutputSettings", "text_below_title", notes.c_str());
    NewDesign();
    const std::string pdf = TestProgramFolder() + "/long.pdf";
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Thread Usage");
        PrintToPdf(dialog, pdf);
    });
    const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null");
    for (const char* line : {"Note line 1\n", "Note line 75\n", "Note line 150\n", "Thread Lengths at 14ct"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    const int pages = PdfPageCount(pdf);
    EXPECT_GT(pages, 1);
    // The last page is no empty one.
    const std::string last = CommandOutput("pdftotext -f " + std::to_string(pages) + " -l " +
                                           std::to_string(pages) + " '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(last.find_first_not_of(" \n\f"), std::string::npos);
    for (int i = 0; i < 150; ++i)
        DeleteSetting("ShowOutputSettings", ("text_below_title" + std::to_string(i)).c_str());
    std::filesystem::remove(pdf);
}

// The page a report line falls on: with 6000 units of page and lines 100
// high, a page holds 6000 / 100 - 6 = 54 lines, the second page lines 55
// to 108; a listing of 108 lines therefore takes two pages, not three.
TEST(ListingPageCountTest, PartPagesCountWholeAndFullPagesAddNone)
{
    const struct {
        int lines;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {54, 1}, {55, 2}, {108, 2}, {109, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(ListingPageCount(c.lines, 54), c.pages) << c.lines;
}

// The report's four columns, in skeins of 8 m (the DMC chart's unit), and
// only amounts above -98 m: a thread listed without stock recorded (-99)
// or taken below -98 m is not an amount in stock.
TEST_F(ShowReportProgramTest, QuantitiesReportListsLowAndFullStock)
{
    ASSERT_TRUE(Choose(4093));
    CThreadStock stock;
    stock.AddOrUpdate(CThreadStockItem("DMC", "310", "Black", 16.0, 16.0));
    stock.AddOrUpdate(CThreadStockItem("DMC", "321", "Red", 16.08, 16.0));
    stock.AddOrUpdate(CThreadStockItem("DMC", "815", "Garnet", -150.0, 0.0));
    stock.AddOrUpdate(CThreadStockItem("DMC", "816", "Garnet", -97.9, 0.0));
    stock.AddOrUpdate(CThreadStockItem("DMC", "817", "Red", kNoStockRecorded, 0.0));
    stock.AddOrUpdate(CThreadStockItem("DMC", "818", "Red", -98.0, 0.0));
    stock.AddOrUpdate(CThreadStockItem("DMC", "819", "Pink", -0.004, 0.0));
    ASSERT_TRUE(stock.Save());
    auto listed = [](const std::string& text, const char* number) {
        return text.find(std::string(" ") + number + " ") != std::string::npos;
    };
    // The line that holds the words, single-spaced and trimmed.
    auto line = [](const std::string& text, const std::string& words) {
        std::istringstream lines(SingleSpaced(text));
        for (std::string l; std::getline(lines, l);) {
            const size_t first = l.find_first_not_of(" \r"), last = l.find_last_not_of(" \r");
            l = first == std::string::npos ? std::string() : l.substr(first, last - first + 1);
            if (l.find(words) != std::string::npos)
                return l;
        }
        return std::string();
    };
    WithReport(
        [&](HWND dialog) {
            EXPECT_EQ(TabItemTexts(GetDlgItem(dialog, 1307)), (std::vector<std::string>{"Low", "Full"}));
            const std::string low = Copied(dialog);
            EXPECT_NE(low.find("Low Thread Report"), std::string::npos) << low;
            EXPECT_TRUE(listed(low, "310"));
            EXPECT_FALSE(listed(low, "321"));
            // The report's edge: -97.9 is listed, -98.0 and below are not.
            EXPECT_TRUE(listed(low, "816"));
            EXPECT_FALSE(listed(low, "815"));
            EXPECT_FALSE(listed(low, "817"));
            EXPECT_FALSE(listed(low, "818"));
            // The headings, four of them, and each line's four columns
            // worked by hand: -97.9 m is -12.2375 skeins, shown to two
            // decimals; 16 m at a level of 16 m is 2 and 2 skeins; 4 mm
            // below nothing is 0.0005 skeins short, which shows as 0.
            EXPECT_EQ(line(low, "Range"), "Range Number Current Stock Reorder Level") << low;
            EXPECT_EQ(line(low, "DMC 816"), "DMC 816 -12.24 0") << low;
            EXPECT_EQ(line(low, "DMC 310"), "DMC 310 2 2") << low;
            EXPECT_EQ(line(low, "DMC 819"), "DMC 819 0 0") << low;
            ChooseTab(dialog, "Full");
            const std::string full = Copied(dialog);
            EXPECT_NE(full.find("Full Thread Report"), std::string::npos);
            EXPECT_TRUE(listed(full, "321"));
            EXPECT_FALSE(listed(full, "815"));
            EXPECT_FALSE(listed(full, "817"));
            EXPECT_FALSE(listed(full, "818"));
            EXPECT_TRUE(listed(full, "816"));
            // 16.08 m of 8 m skeins.
            EXPECT_EQ(line(full, "DMC 321"), "DMC 321 2.01 2") << full;
        },
        4342, 405);
    // The dialog opens again on the tab last chosen.
    // Choosing "Low" again puts the run back as a fresh one starts, on the
    // tab the next opening of the report expects.
    WithReport(
        [&](HWND dialog) {
            EXPECT_EQ(SendDlgItemMessage(dialog, 1307, TCM_GETCURSEL, 0, 0), 1);
            ChooseTab(dialog, "Low");
        },
        4342, 405);
}

// Without a stock file the report is its title and headings alone; a
// thread of a chart that is not registered shows its metres (unit length
// 1.0): 3.5 m in stock at a level of 5 m reads 3.5 and 5.
TEST_F(ShowReportProgramTest, QuantitiesReportOfNoStockAndOfAnUnknownChart)
{
    ASSERT_TRUE(Choose(4093));
    std::filesystem::remove(TestProgramFolder() + "/threaddb.dat");
    WithReport(
        [&](HWND dialog) {
            ChooseTab(dialog, "Full");
            std::istringstream lines(SingleSpaced(Copied(dialog)));
            std::vector<std::string> written;
            for (std::string l; std::getline(lines, l);) {
                const size_t first = l.find_first_not_of(" \r"), last = l.find_last_not_of(" \r");
                if (first != std::string::npos)
                    written.push_back(l.substr(first, last - first + 1));
            }
            EXPECT_EQ(written, (std::vector<std::string>{"Full Thread Report", "Range Number Current Stock Reorder Level"}));
        },
        4342, 405);
    CThreadStock stock;
    stock.AddOrUpdate(CThreadStockItem("Nochart", "7", "Grey", 3.5, 5.0));
    ASSERT_TRUE(stock.Save());
    WithReport(
        [&](HWND dialog) {
            ChooseTab(dialog, "Low");
            EXPECT_NE(SingleSpaced(Copied(dialog)).find("Nochart 7 3.5 5"), std::string::npos);
        },
        4342, 405);
}

// Printed, the four columns start at 0, 3, 5 and 7 tenths of the page's
// width from the indent: read back from the PDF's word boxes, "Number"
// lies 3/5 and "Reorder" 7/5 of the way from "Range" to "Current".
TEST_F(ShowReportProgramTest, PrintedQuantitiesReportPlacesColumnsInTenthsOfThePage)
{
    ASSERT_TRUE(Choose(4093));
    CThreadStock stock;
    stock.AddOrUpdate(CThreadStockItem("DMC", "310", "Black", 16.0, 16.0));
    ASSERT_TRUE(stock.Save());
    const std::string pdf = TestProgramFolder() + "/quantities.pdf";
    WithReport([&](HWND dialog) { PrintToPdf(dialog, pdf); }, 4342, 405);
    const std::string boxes = CommandOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    auto left = [&](const char* word) {
        const std::string tag = std::string(">") + word + "</word>";
        const size_t at = boxes.find(tag);
        if (at == std::string::npos)
            return -1.0;
        const size_t x = boxes.rfind("xMin=\"", at);
        return std::atof(boxes.c_str() + x + 6);
    };
    const double range = left("Range"), number = left("Number"), current = left("Current"), reorder = left("Reorder");
    ASSERT_GE(range, 0.0) << boxes;
    ASSERT_GT(current, range) << boxes;
    EXPECT_NEAR((number - range) / (current - range), 3.0 / 5, 0.01) << boxes;
    EXPECT_NEAR((reorder - range) / (current - range), 7.0 / 5, 0.01) << boxes;
    std::filesystem::remove(pdf);
}

// The headings of the quantities report as the page shows them: from
// "Current Stock", at five tenths of the page as the report places it,
// the words "Current", "Stock", "Reorder" and "Level" stand apart, each
// ink group separated from the next by at least a space's gap, with no
// two headings run together.
TEST_F(ShowReportProgramTest, QuantitiesReportHeadingsStandApart)
{
    ASSERT_TRUE(Choose(4093));
    CThreadStock stock;
    stock.AddOrUpdate(CThreadStockItem("DMC", "310", "Black", 16.0, 16.0));
    ASSERT_TRUE(stock.Save());
    WithReport(
        [&](HWND dialog) {
            HWND page = GetDlgItem(dialog, 1083);
            const WindowImage image = CaptureWindow(page);
            ASSERT_GT(image.width, 0);
            // The heading row: the fourth row of ink from the top.
            auto inkRow = [&](int y) {
                for (int x = 3; x < image.width - 3; ++x)
                    if (GetRValue(image.At(x, y)) < 100)
                        return true;
                return false;
            };
            std::vector<std::pair<int, int>> bands;
            for (int y = 3; y < image.height - 3; ++y) {
                if (!inkRow(y))
                    continue;
                if (!bands.empty() && bands.back().second == y - 1)
                    bands.back().second = y;
                else
                    bands.push_back({y, y});
            }
            ASSERT_GE(bands.size(), 2u);
            const auto [top, bottom] = bands[1];
            std::vector<bool> ink((size_t)image.width, false);
            for (int x = 3; x < image.width - 3; ++x)
                for (int y = top; y <= bottom; ++y)
                    if (GetRValue(image.At(x, y)) < 100)
                        ink[(size_t)x] = true;
            // Ink groups from five tenths of the page on, split by gaps of
            // three or more blank columns.
            int groups = 0, blank = 3;
            for (int x = image.width * 5 / 10; x < image.width - 3; ++x) {
                if (ink[(size_t)x]) {
                    if (blank >= 3)
                        ++groups;
                    blank = 0;
                } else {
                    ++blank;
                }
            }
            EXPECT_EQ(groups, 4);
        },
        4342, 405);
}

} // namespace

namespace {

TEST(UsageQuantityTest, WholeUnitsRoundUpAndFractionsShowDecimals)
{
    const struct {
        double q;
        double perMetre;
        const char* units;
        const char* shown;
    } cases[] = {
        {3.0, 1.0, "Metres", "3 m"},         {3.00005, 1.0, "Metres", "3 m"},  {3.0002, 1.0, "Metres", "4 m"},
        {0.34, 0.9144, "Yards", "0.35 yds"}, {0.34, 0.01, "Centimetres", "0.4 cm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatUsageQuantity(c.q, c.perMetre, c.units), CString(c.shown)) << c.q << " " << c.units;
}

TEST_F(ShowReportProgramTest, MachineUsageTakesTheRepeatCounts)
{
    WriteSettingInt("ShowSettings", "WastagePercent", 0);
    WriteSettingString("ShowSettings", "Units", "Metres");
    WriteSettingString("ShowSettings", "UnitsPerMetre", "1");
    CTavelDoc* doc = NewDesign();
    doc->GetMachineOutputSettings().SetCrossTimes(1);
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Machine Thread Usage");
        const std::string text = Copied(dialog);
        // 2 x sqrt(2) x 4 x 10 / 14 x 0.0254 / 6 = 0.0342 m for ten
        // crosses of DMC 310; one cross of DMC 321 is a tenth of it.
        EXPECT_NE(text.find("0.04 m"), std::string::npos) << text;
        EXPECT_NE(text.find("0.01 m"), std::string::npos) << text;
        EXPECT_EQ(text.find("Skeins"), std::string::npos);
    });
}

// The machine page's own worked example: cross repeat count 1, one row of
// 10 full stitches at 14 count, no wastage, a chart of 2 strands, metres:
// r = 2 x 1 + 2 = 4; 2 x sqrt(2) x 4 x 10 / 14 x 0.0254 / 2 = 0.1026 m,
// shown "%.2f" of 0.1076, 0.11. Thin and thick line repeats of 5 and 3
// count by their remainder over 4: 2 x 1 + 2 = 4 and 2 x 3 + 2 = 8.
TEST_F(ShowReportProgramTest, MachineUsageOfTenStitchesOnTwoStrands)
{
    WriteSettingInt("ShowSettings", "WastagePercent", 0);
    WriteSettingString("ShowSettings", "Units", "Metres");
    WriteSettingString("ShowSettings", "UnitsPerMetre", "1");
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    CPaletteColour& wool = doc->GetColourRef(doc->GetChartName(), 1);
    wool.Clear();
    wool.SetThreadNumber("Appletons Old English Crewel Wool", "101");
    for (int x = 0; x < 10; ++x)
        doc->SetCellAt(x, 2, CCell(1));
    for (int i = 0; i < 6; ++i)
        SetCount(doc, i, i == 0 ? 14.0 : 0.0);
    doc->GetMachineOutputSettings().SetCrossTimes(1);
    doc->GetMachineOutputSettings().SetSingleBackstitchTimes(5);
    doc->GetMachineOutputSettings().SetDoubleBackstitchTimes(3);
    FreeColourKeyTableCache();
    const std::string crosses = "Strands for " + std::string(doc->GetFullStitchName().GetString()) + " 4";
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Machine Thread Usage");
        const std::string text = SingleSpaced(Copied(dialog));
        // The wool's row (its chart not a column of the page).
        EXPECT_NE(text.find("\n 0.11 m"), std::string::npos) << text;
        EXPECT_NE(text.find(crosses), std::string::npos) << text;
        EXPECT_NE(text.find("Strands for Thin Backstitch 4"), std::string::npos) << text;
        EXPECT_NE(text.find("Strands for Thick Backstitch 8"), std::string::npos) << text;
        EXPECT_NE(text.find("Total = 1 m"), std::string::npos) << text;
    });
}

// A knitting chart at 30 stitches over 4 inches (7.5 an inch), in
// centimetres: 300 stitches of a Phildar Altitudes yarn (balls of 35 m) and
// 84 of a yarn of no chart. A knitted stitch takes 4.5 stitch widths of
// yarn; worked by hand:
//   300 / 7.5 x 4.5 = 180 in = 457.2 cm; 4.572 m / 35 m = 0.13 balls
//   84 / 7.5 x 4.5 = 50.4 in = 128.016 cm; 1.28 m of a yarn sold by length
//   together 585.216 cm, and 0.1306 + 1.2802 = 1.41 (the first row's unit)
// The printed key takes the same yarn, in whole centimetres to buy: 458 and
// 129 cm (the stitching rule, 4.83 widths with wastage and starts, gives
// other figures).
TEST_F(ShowReportProgramTest, AKnittingChartsYarnIsTheSameInTheReportAndOnItsKey)
{
    WriteSettingString("ShowSettings", "Units", "Centimetres");
    WriteSettingString("ShowSettings", "UnitsPerMetre", "0.01");
    ASSERT_TRUE(ChooseNewKnitting(4094));
    CTavelDoc* doc = GetActiveDocument();
    ASSERT_EQ(doc->GetDesignType(), 2);
    ASSERT_GE(doc->GetWidth(), 20);
    ASSERT_GE(doc->GetHeight(), 22);
    doc->GetColourRef(doc->GetChartName(), 1).Clear();
    doc->GetColourRef(doc->GetChartName(), 1).SetThreadNumber("Phildar Altitudes", "1");
    doc->GetColourRef(doc->GetChartName(), 2).Clear();
    for (int y = 0; y < doc->GetHeight(); ++y)
        for (int x = 0; x < doc->GetWidth(); ++x)
            doc->SetCellAt(x, y, CCell());
    for (int i = 0; i < 300; ++i)
        doc->SetCellAt(i % 20, i / 20, CCell(1));
    for (int i = 0; i < 84; ++i)
        doc->SetCellAt(i % 12, 15 + i / 12, CCell(2));
    doc->GetPrintOptions().SetFabricCountAcross(7.5);
    doc->GetPrintOptions().SetFabricCountDown(10.0);
    FreeColourKeyTableCache();
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Yarn Usage");
        const std::string text = SingleSpaced(Copied(dialog));
        EXPECT_NE(text.find("457.20 cm 0.13 35m Balls"), std::string::npos) << text;
        EXPECT_NE(text.find("128.02 cm 1.28 m"), std::string::npos) << text;
        EXPECT_NE(text.find("Total length 585.22 cm"), std::string::npos) << text;
        EXPECT_NE(text.find("Total length 1.41 Balls"), std::string::npos) << text;
    });

    doc->GetPrintOptions().SetAddThreadUsage(TRUE);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    std::string key;
    {
        CKeyBuilder builder;
        builder.Build(&dc, "<cross stitch key>", TRUE, 7, CString(), FALSE);
        builder.SetLineTop(0);
        while (builder.NextItem())
            key += builder.GetItemText().str() + "|";
    }
    EXPECT_NE(key.find("|458 cm|"), std::string::npos) << key;
    EXPECT_NE(key.find("|129 cm|"), std::string::npos) << key;
}

// A garment whose Front and Back are plain rectangles knitted at 5
// stitches and 7 rows an inch in a Phildar Altitudes yarn (balls of 35 m),
// in metres. A piece's chart holds every row its outline reaches, the top
// one too, so, worked by hand:
//   Front, 6 x 4 in: 30 x 28 = 840 stitches, 840 / 5 x 4.5 = 756 in
//     = 19.2024 m, 0.55 balls
//   Back, 10 x 10 in: 50 x 70 = 3500 stitches, 3150 in = 80.01 m,
//     2.29 balls
//   together 99.2124 m and 2.8346 balls
TEST_F(ShowReportProgramTest, AGarmentsYarnUsageListsEachPieceAndTheTotals)
{
    WriteSettingString("ShowSettings", "Units", "Metres");
    WriteSettingString("ShowSettings", "UnitsPerMetre", "1");
    CTavelDoc* doc = NewGarmentLaidOut();
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->GetDesignType(), 0x800000);
    doc->ResetPieces();
    auto rectangle = [&](int index, double halfWidth, double height) {
        CGarmentPiece* piece = doc->GetPiece(index);
        CKnitDefaults* d = piece->GetKnitDefaults();
        d->SetStitchesPerInch1(5);
        d->SetRowsPerInch1(7);
        d->GetColour1().Clear();
        d->GetColour1().SetThreadNumber("Phildar Altitudes", "1");
        const CDoublePoint corners[] = {{0, height}, {halfWidth, height}, {halfWidth, 0}, {0, 0}};
        for (int code = 0; code < 3; ++code)
            piece->SetOutlineSegment(&corners[code], &corners[code + 1], code);
        piece->SetInGarment(TRUE);
    };
    rectangle(kPieceFront, 3, 4);
    rectangle(kPieceBack, 5, 10);
    WithReport([&](HWND dialog) {
        ChooseTab(dialog, "Yarn Usage");
        const std::string text = SingleSpaced(Copied(dialog));
        EXPECT_NE(text.find("Front\r\n Total 840\r\n length 19.20 m\r\n length 0.55 35m Balls"), std::string::npos)
            << text;
        EXPECT_NE(text.find("Back\r\n Total 3500\r\n length 80.01 m\r\n length 2.29 35m Balls"), std::string::npos)
            << text;
        EXPECT_NE(text.find("Total length 99.21 m\r\n Total length 2.83 Balls"), std::string::npos) << text;
        EXPECT_EQ(text.find("Sleeve"), std::string::npos) << text;
    });
}

} // namespace

namespace {

// The Tools toolbar carries Show and Thread Quantities: each button names
// its command in its tip and opens its report (the design report, template
// 166, and the thread quantities report, template 405) when clicked.
TEST_F(ShowReportProgramTest, TheToolsToolbarOpensBothReports)
{
    ASSERT_TRUE(Choose(4093));
    CFrameToolBar& bar = frame->GetDocToolBar(CMainFrame::kToolsBar);
    if (!bar.IsVisible()) {
        ASSERT_TRUE(Choose(4281));
    }
    ASSERT_TRUE(bar.IsVisible());
    struct Case {
        UINT command;
        const char* tip;
        UINT templateId;
    };
    for (const Case& c : {Case{4088, "Show", 166}, Case{4342, "Thread Quantities", 405}}) {
        SCOPED_TRACE(c.tip);
        const int index = bar.CommandToIndex(c.command);
        ASSERT_GE(index, 0);
        CRect button;
        bar.GetItemRect(index, &button);
        const CPoint middle = button.CenterPoint();
        EXPECT_EQ(SimulateHover(bar.m_hWnd, middle.x, middle.y), c.tip);
        SimulateMouseLeave(bar.m_hWnd);
        bool opened = false;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != c.templateId)
                return std::nullopt;
            opened = true;
            return IDOK;
        });
        SimulateClickAt(bar.m_hWnd, middle.x, middle.y);
        Pump();
        EXPECT_TRUE(opened);
    }
}

// Texts copied from a report page as the page places them, in average
// character widths a: each is padded with blanks to x / a (less its length
// when right-aligned, never below 0). Worked by hand:
//   line 1: a 23-letter name at 2a ends at 25, past the number's column
//     (20a right-aligned: 20 - 3 = 17); the number keeps one blank from
//     it instead of joining it ("Dark902"), and the length, right-aligned
//     at 40a, starts at 40 - 6 = 34
//   line 2: six letters right-aligned at 10a start at column 4
//   line 3: "Red" at 3a, "321" at 10a
//   line 4: six letters right-aligned at 2a start at column 0
class CopiedColumnsReport : public CReportDialog {
public:
    CopiedColumnsReport() : CReportDialog(0, nullptr) {}
    int CountLines() override { return 4; }
    void DrawPage(HDC dc, BOOL, int) override
    {
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        const int a = std::max(1, (int)metrics.tmAveCharWidth);
        m_currentLine = 0;
        NewLine();
        WriteText(dc, 2 * a, "Christmas Red Very Dark");
        WriteTextRight(dc, 20 * a, "902");
        WriteTextRight(dc, 40 * a, "0.07 m");
        NewLine();
        WriteTextRight(dc, 10 * a, "abcdef");
        NewLine();
        WriteText(dc, 3 * a, "Red");
        WriteText(dc, 10 * a, "321");
        NewLine();
        WriteTextRight(dc, 2 * a, "abcdef");
    }
    void Copy() { CopyToClipboard(); }
};

TEST_F(ShowReportProgramTest, CopiedTextIsPaddedWithBlanksToEachTextsColumn)
{
    CopiedColumnsReport report;
    report.Copy();
    EXPECT_EQ(ReportClipboardText(), "\r\n"
                                     "  Christmas Red Very Dark 902     0.07 m\r\n"
                                     "    abcdef\r\n"
                                     "   Red    321\r\n"
                                     "abcdef\r\n");
}

} // namespace
