// The thread stock from the Tools menu of the running program: Create
// Threads Table, Edit Thread Stock and Book Out Threads, against the
// shipped DMC chart (8 m skeins of 6 strands).
#include "document/open_any_file.h"
#include "foundation/settings_file.h"
#include "palette/palette_colour.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/list_view_messages.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "support/file_bytes.h"
#include "threadusage/manual_thread_lengths.h"
#include "threadusage/thread_stock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kCreateTable = 4340;
constexpr int kEditStock = 4341;
constexpr int kBookOut = 4339;

std::string StockPath()
{
    return TestProgramFolder() + "/threaddb.dat";
}

class ThreadStockProgramTest : public ShellTest {
protected:
    void SetUp() override
    {
        InstallShippedThreadData();
        std::ofstream(TestProgramFolder() + "/resetcht.dat") << "";
        SetHasSetChartPreference(1);
        std::filesystem::remove_all(StockPath());
        ShellTest::SetUp();
        ASSERT_TRUE(Choose(4093));
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        std::filesystem::remove_all(StockPath());
        for (const char* key : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
            DeleteSetting("MostRecentBookOuts", key);
        RemoveShippedThreadData();
    }

    static void WriteStock(const std::vector<CThreadStockItem>& items)
    {
        CThreadStock stock;
        for (const CThreadStockItem& item : items)
            stock.AddOrUpdate(item);
        ASSERT_TRUE(stock.Save());
    }
    static const CThreadStockItem* Item(const CThreadStock& stock, const char* chart, const char* number)
    {
        const int at = stock.Find(chart, number);
        return at >= 0 ? stock.GetAt(at) : nullptr;
    }

    // Runs the command with a hook that acts on the dialog of the template
    // and answers it with the button the act returns.
    void WithDialog(int command, UINT templateId, std::function<int(HWND)> act)
    {
        bool opened = false;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != templateId)
                return std::nullopt;
            opened = true;
            const int button = act(request.window);
            if (button)
                SimulateClick(GetDlgItem(request.window, button));
            return button == IDCANCEL ? IDCANCEL : IDOK;
        });
        Choose(command);
        EXPECT_TRUE(opened);
    }

    // Types the design's path into Book Out's design box, as a user would.
    static void EnterDesign(HWND dialog, const std::string& design)
    {
        SetDlgItemText(dialog, 2012, design.c_str());
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(2012, CBN_EDITCHANGE), (LPARAM)GetDlgItem(dialog, 2012));
    }

    // Books the design out `times` times, expecting the warning that some
    // stock ran out or is missing, and closes Book Out.
    void BookOutToTheStockWarning(const std::string& design, int times = 1)
    {
        WithDialog(kBookOut, 362, [&](HWND dialog) -> int {
            EnterDesign(dialog, design);
            SetDlgItemInt(dialog, 1992, (UINT)times, FALSE);
            SimulateClick(GetDlgItem(dialog, 1956));
            ExpectMessageBox warned("Some of the thread stock has been exhausted or is not available in the database.\n"
                                    "Please check the Thread Quantities Report for more details",
                                    IDOK);
            SimulateClick(GetDlgItem(dialog, 4409));
            return 0;
        });
    }

    static std::vector<std::vector<std::string>> Rows(HWND dialog)
    {
        HWND list = GetDlgItem(dialog, 2636);
        std::vector<std::vector<std::string>> rows;
        for (int r = 0; r < (int)SendMessage(list, LVM_GETITEMCOUNT, 0, 0); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 4; ++c) {
                char text[100] = {};
                LVITEM cell = {};
                cell.iSubItem = c;
                cell.pszText = text;
                cell.cchTextMax = sizeof text;
                SendMessage(list, LVM_GETITEMTEXT, (WPARAM)r, (LPARAM)&cell);
                row.push_back(text);
            }
            rows.push_back(row);
        }
        return rows;
    }
    static void SelectRow(HWND dialog, int row)
    {
        LVITEM state = {};
        state.stateMask = LVIS_SELECTED;
        state.state = LVIS_SELECTED;
        SendMessage(GetDlgItem(dialog, 2636), LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&state);
    }
    // The active design as ten crosses of DMC 310 in one row and one cross
    // of DMC 321, on 14 count, with two strands, no wastage and 3 inches a
    // start.
    static CTavelDoc* TenAndOneDesign()
    {
        WriteSettingInt("ShowSettings", "BlockStrands", 2);
        WriteSettingInt("ShowSettings", "HasSetStrands", 1);
        WriteSettingInt("ShowSettings", "WastagePercent", 0);
        WriteSettingString("ShowSettings", "StartLen", "3");
        WriteSettingString("ShowSettings", "XSMultiplier", "4.83");
        CTavelDoc* doc = GetActiveDocument();
        doc->GetColourRef(doc->GetChartName(), 1).SetThreadNumber("DMC", "310");
        doc->GetColourRef(doc->GetChartName(), 2).SetThreadNumber("DMC", "321");
        for (int x = 0; x < 10; ++x)
            doc->SetCellAt(x, 0, CCell(1));
        doc->SetCellAt(0, 5, CCell(2));
        doc->GetPrintOptions().SetFabricCountAcross(14.0);
        return doc;
    }
    // Manual lengths in metres of DMC threads, by number.
    static void AddDmcLengths(CTavelDoc* doc, std::initializer_list<std::pair<const char*, double>> lengths)
    {
        for (const auto& [number, metres] : lengths) {
            CManualThreadLength manual;
            manual.SetChart("DMC");
            manual.SetNumber(number);
            manual.SetLength(metres);
            doc->GetManualThreadLengths().Add(manual);
        }
    }
    // A click on the row: it alone is selected.
    static void SelectOnlyRow(HWND dialog, int row)
    {
        HWND list = GetDlgItem(dialog, 2636);
        for (int r = 0; r < (int)SendMessage(list, LVM_GETITEMCOUNT, 0, 0); ++r) {
            LVITEM state = {};
            state.stateMask = LVIS_SELECTED;
            state.state = r == row ? LVIS_SELECTED : 0;
            SendMessage(list, LVM_SETITEMSTATE, (WPARAM)r, (LPARAM)&state);
        }
    }
    static void Type(HWND dialog, int id, const char* text)
    {
        SetDlgItemText(dialog, id, text);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, id));
    }
};

TEST_F(ThreadStockProgramTest, CreatingTheTableListsAChartOnceAndKeepsWhatWasEntered)
{
    auto create = [&] {
        WithDialog(kCreateTable, 369, [](HWND dialog) -> int {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 2019)));
            const LRESULT dmc = SendDlgItemMessage(dialog, 1993, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "DMC");
            EXPECT_GE(dmc, 0);
            SendDlgItemMessage(dialog, 1993, LB_SETSEL, TRUE, dmc);
            SimulateClick(GetDlgItem(dialog, 2018));
            SendDlgItemMessage(dialog, 1993, LB_SETSEL, TRUE, dmc);
            SimulateClick(GetDlgItem(dialog, 2018));
            EXPECT_EQ(SendDlgItemMessage(dialog, 1994, LB_GETCOUNT, 0, 0), 1);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 2019)));
            ExpectMessageBox done("Threads Table Updated Successfully", IDOK);
            SimulateClick(GetDlgItem(dialog, IDOK));
            return 0;
        });
    };
    create();
    CThreadStock stock;
    ASSERT_TRUE(stock.Load());
    const int threads = stock.GetCount();
    ASSERT_GT(threads, 400);
    const CThreadStockItem* black = Item(stock, "DMC", "310");
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->GetQuantity(), -99.0);
    EXPECT_EQ(black->GetReorderLevel(), 0.0);
    EXPECT_EQ(black->GetDescription(), "Black");

    CThreadStockItem changed = *black;
    changed.SetQuantity(24.0);
    stock.AddOrUpdate(changed);
    ASSERT_TRUE(stock.Save());
    create();
    CThreadStock again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetCount(), threads);
    EXPECT_EQ(Item(again, "DMC", "310")->GetQuantity(), 24.0);
}

// Success is told only of a table that reached the file.
TEST_F(ThreadStockProgramTest, AStockThatCannotBeSavedIsSaidSo)
{
    std::filesystem::create_directory(StockPath());
    WithDialog(kCreateTable, 369, [](HWND dialog) -> int {
        SimulateClick(GetDlgItem(dialog, 1456));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1456)));
        ExpectMessageBox failed("The thread stock file " + std::string(CThreadStock::GetFilePath().GetString()) + " could not be saved", IDOK);
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDCANCEL;
    });
    // Booking out says so too, in place of any warning about the stock.
    WithDialog(kBookOut, 362, [](HWND dialog) -> int {
        ExpectMessageBox failed(
            "The thread stock file " + std::string(CThreadStock::GetFilePath().GetString()) + " could not be saved", IDOK);
        SimulateClick(GetDlgItem(dialog, 4409));
        return 0;
    });
}

TEST_F(ThreadStockProgramTest, EditingSetsQuantitiesInSkeinsAndKeepsUntouchedLevels)
{
    WriteStock({{"DMC", "310", "Black", -99.0, 0.0}, {"DMC", "321", "Red", 16.0, 8.0}, {"DMC", "815", "Garnet", 4.0, 0.0}});
    WithDialog(kEditStock, 365, [&](HWND dialog) -> int {
        EXPECT_EQ(SendDlgItemMessage(dialog, 1995, CB_GETCOUNT, 0, 0), 1);
        // "Only Show Used" hides the thread without a stock recorded.
        EXPECT_EQ(Rows(dialog), (std::vector<std::vector<std::string>>{{"DMC", "321", "2 Skeins", "1 Skeins"},
                                                                       {"DMC", "815", "0.5 Skeins", "0 Skeins"}}));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 2005)));
        SelectRow(dialog, 0);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 2005)));
        EXPECT_EQ(DialogItemText(dialog, 2000), "2");
        SimulateClick(GetDlgItem(dialog, 2005));
        Type(dialog, 2006, "3");
        SimulateClick(GetDlgItem(dialog, 2020));
        EXPECT_EQ(Rows(dialog)[0], (std::vector<std::string>{"DMC", "321", "3 Skeins", "1 Skeins"}));
        // The thread just set stays chosen and shows what it now holds.
        EXPECT_EQ(SendDlgItemMessage(dialog, 2636, LVM_GETSELECTEDCOUNT, 0, 0), 1);
        EXPECT_EQ(DialogItemText(dialog, 2000), "3");
        // The values are kept within 0.0 and 1000.0.
        SelectOnlyRow(dialog, 1);
        Type(dialog, 1997, "0.005");
        EXPECT_EQ(DialogItemText(dialog, 1997), "0.0");
        Type(dialog, 1997, "2500");
        EXPECT_EQ(DialogItemText(dialog, 1997), "1000.0");
        Type(dialog, 1997, "1");
        SimulateClick(GetDlgItem(dialog, 2003));
        SimulateClick(GetDlgItem(dialog, 2020));
        EXPECT_EQ(Rows(dialog)[1], (std::vector<std::string>{"DMC", "815", "1.5 Skeins", "0 Skeins"}));
        // Shown again, the new thread turns into a used one at 0.
        SimulateClick(GetDlgItem(dialog, 2637));
        EXPECT_EQ(Rows(dialog).size(), 3u);
        EXPECT_EQ(Rows(dialog)[0], (std::vector<std::string>{"DMC", "310", "", ""}));
        SelectRow(dialog, 0);
        Type(dialog, 2007, "0.5");
        return IDOK;
    });
    CThreadStock stock;
    ASSERT_TRUE(stock.Load());
    EXPECT_EQ(Item(stock, "DMC", "321")->GetQuantity(), 24.0);
    // 321's quantity was set with the re-order box left at "0.0": its
    // level of 8 m (1 skein) is kept, not wiped to 0.
    EXPECT_EQ(Item(stock, "DMC", "321")->GetReorderLevel(), 8.0);
    EXPECT_EQ(Item(stock, "DMC", "815")->GetQuantity(), 12.0);
    EXPECT_EQ(Item(stock, "DMC", "310")->GetQuantity(), 0.0);
    EXPECT_EQ(Item(stock, "DMC", "310")->GetReorderLevel(), 4.0);
}

// Typing a value offers Apply while the box still has the keyboard: a
// user clicks Apply next, never leaving the box first. 2 skeins of 8 m set
// to 5 store 40 m (the chart's unit times the value typed).
TEST_F(ThreadStockProgramTest, TypingASetToValueEnablesApplyAtOnce)
{
    WriteStock({{"DMC", "321", "Red", 16.0, 8.0}});
    WithDialog(kEditStock, 365, [&](HWND dialog) -> int {
        SelectRow(dialog, 0);
        SimulateClick(GetDlgItem(dialog, 2005));
        HWND apply = GetDlgItem(dialog, 2020);
        HWND value = GetDlgItem(dialog, 2006);
        EXPECT_FALSE(IsWindowEnabled(apply));
        SetFocus(value);
        SendMessage(value, EM_SETSEL, 0, -1);
        SimulateTyping(value, "5");
        EXPECT_EQ(GetFocus(), value);
        EXPECT_TRUE(IsWindowEnabled(apply));
        SimulateClick(apply);
        EXPECT_EQ(Rows(dialog)[0], (std::vector<std::string>{"DMC", "321", "5 Skeins", "1 Skeins"}));
        return IDCANCEL;
    });
    CThreadStock stock;
    ASSERT_TRUE(stock.Load());
    EXPECT_EQ(Item(stock, "DMC", "321")->GetQuantity(), 40.0);
}

// The stock list shows its four columns of 120 pixels whole, Reorder too,
// without scrolling sideways.
TEST_F(ThreadStockProgramTest, TheStockListShowsItsFourColumnsWhole)
{
    WriteStock({{"DMC", "321", "Red", 16.0, 8.0}});
    WithDialog(kEditStock, 365, [&](HWND dialog) -> int {
        HWND list = GetDlgItem(dialog, 2636);
        int columns = 0;
        for (int c = 0; c < 4; ++c)
            columns += (int)SendMessage(list, LVM_GETCOLUMNWIDTH, (WPARAM)c, 0);
        EXPECT_EQ(columns, 480);
        RECT client{};
        GetClientRect(list, &client);
        EXPECT_GE(client.right - client.left, columns);
        // The controls beside it stay clear of it.
        RECT listRect{}, onHand{};
        GetWindowRect(list, &listRect);
        GetWindowRect(GetDlgItem(dialog, 2000), &onHand);
        EXPECT_LT(listRect.right, onHand.left);
        return IDCANCEL;
    });
}

TEST_F(ThreadStockProgramTest, DecreasingBelowNothingAndRemovingThenCancelling)
{
    WriteStock({{"DMC", "321", "Red", 8.0, 0.0}, {"DMC", "815", "Garnet", 4.0, 0.0}});
    const std::string before = ReadFileBytes(StockPath());
    WithDialog(kEditStock, 365, [&](HWND dialog) -> int {
        SelectRow(dialog, 1);
        {
            ExpectMessageBox ask("Do you wish to remove the selected threads from the stock database?", IDYES);
            SimulateClick(GetDlgItem(dialog, 2769));
        }
        EXPECT_EQ(Rows(dialog).size(), 1u);
        return IDCANCEL;
    });
    EXPECT_EQ(ReadFileBytes(StockPath()), before);

    WithDialog(kEditStock, 365, [&](HWND dialog) -> int {
        SelectRow(dialog, 0);
        SimulateClick(GetDlgItem(dialog, 2004));
        Type(dialog, 1998, "4");
        return IDOK;
    });
    CThreadStock stock;
    ASSERT_TRUE(stock.Load());
    EXPECT_EQ(Item(stock, "DMC", "321")->GetQuantity(), -24.0);
}

TEST_F(ThreadStockProgramTest, ADamagedStockFileIsLeftAlone)
{
    const std::string damaged("\xE8\x1E\0\0\x08\0\0\0\xFF\xFF\xFF\x7F\xFF\xFF\xFF\xFF", 16);
    WriteFileBytes(StockPath(), damaged);
    for (int command : {kCreateTable, kEditStock, kBookOut}) {
        ModalRecorder dialogs;
        ExpectMessageBox refused(
            "The thread stock file " + std::string(CThreadStock::GetFilePath().GetString()) +
                " is damaged.\nIt has not been changed; move it aside to start a new one",
            IDOK);
        Choose(command);
        for (const ModalRequest& request : dialogs.Requests())
            EXPECT_NE(request.kind, ModalKind::Dialog);
    }
    EXPECT_EQ(ReadFileBytes(StockPath()), damaged);
}

// A design of ten crosses of DMC 310 in one row and one cross of DMC 321
// with a manual length of 2.5 m, on 14 count, booked out three times.
TEST_F(ThreadStockProgramTest, BookingOutTakesThreeTimesEachThreadsLength)
{
    WriteSettingInt("ShowSettings", "PPStrands", 1);
    CTavelDoc* doc = TenAndOneDesign();
    CManualThreadLength manual;
    manual.SetChart("DMC");
    manual.SetNumber("321");
    manual.SetLength(2.5);
    doc->GetManualThreadLengths().Add(manual);
    const std::string design = TestProgramFolder() + "/booked.wxs";
    ASSERT_TRUE(WriteDesignFile(design.c_str()));
    // 10 x 4.83 x 2 / 14 + 1 x 3 x 2 = 12.9 inches, over 6 strands.
    const double perDesign = 12.9 * 0.0254 / 6;
    WriteStock({{"DMC", "310", "Black", 1.0, 1.0 - 3 * perDesign}, {"DMC", "321", "Red", 10.0, 0.0}});

    WithDialog(kBookOut, 362, [&](HWND dialog) -> int {
        EnterDesign(dialog, design);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1956)));
        SetDlgItemInt(dialog, 1992, 3, FALSE);
        SimulateClick(GetDlgItem(dialog, 1956));
        EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETCOUNT, 0, 0), 1);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1956)));
        EnterDesign(dialog, design);
        {
            ExpectMessageBox twice("An entry already exists for this Design.\nPlease select from the list box below",
                                   IDOK);
            SimulateClick(GetDlgItem(dialog, 1956));
        }
        EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETCOUNT, 0, 0), 1);
        SimulateClick(GetDlgItem(dialog, 4409));
        return 0;
    });
    EXPECT_EQ(GetActiveDocument(), doc);
    CThreadStock stock;
    ASSERT_TRUE(stock.Load());
    EXPECT_NEAR(Item(stock, "DMC", "310")->GetQuantity(), 1.0 - 3 * perDesign, 1e-9);
    EXPECT_DOUBLE_EQ(Item(stock, "DMC", "321")->GetQuantity(), 2.5);
    EXPECT_EQ(GetSettingString("MostRecentBookOuts", "0", ""), CString(WindowsPathFromNative(design).c_str()));
}

// The stock keeps metres: with the reports in lengths of 50 cm the
// booking still takes metres. A manual length of 0 counts as none and the length is
// worked out; of two manual lengths for one thread the last is taken.
// Two paths differing only in case are two designs, each listed as its
// path and its quantity. Worked by hand, per design: DMC 310, 10 x 4.83 x
// 2 / 14 + 1 start x 3 x 2 = 12.9 inches = 0.32766 m, over 6 strands
// 0.05461 m; DMC 321 the last manual length, 1.5 m. Both designs booked
// once: 310 from 5 m to 5 - 2 x 0.05461 = 4.89078 m, 321 from 5 m to 2 m.
// No level is reached: no warning.
TEST_F(ThreadStockProgramTest, BookingOutTakesMetresAndPassesOverManualLengthsOfNothing)
{
    WriteSettingString("ShowSettings", "Units", "Lengths");
    WriteSettingString("ShowSettings", "UnitsPerMetre", "0.5");
    CTavelDoc* doc = TenAndOneDesign();
    AddDmcLengths(doc, {{"310", 0.0}, {"321", 2.0}, {"321", 1.5}});
    const std::string lower = TestProgramFolder() + "/metres.wxs";
    const std::string upper = TestProgramFolder() + "/METRES.wxs";
    ASSERT_TRUE(WriteDesignFile(lower.c_str()));
    std::filesystem::copy_file(lower, upper, std::filesystem::copy_options::overwrite_existing);
    WriteStock({{"DMC", "310", "Black", 5.0, 0.0}, {"DMC", "321", "Red", 5.0, 0.0}});
    ModalRecorder boxes([](const ModalRequest& request) -> std::optional<INT_PTR> {
        return request.kind == ModalKind::MessageBox ? std::optional<INT_PTR>(IDOK) : std::nullopt;
    });
    WithDialog(kBookOut, 362, [&](HWND dialog) -> int {
        for (const std::string& design : {lower, upper}) {
            EnterDesign(dialog, design);
            SimulateClick(GetDlgItem(dialog, 1956));
        }
        EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETCOUNT, 0, 0), 2);
        EXPECT_GE(SendDlgItemMessage(dialog, 2017, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(lower + " 1").c_str()), 0);
        EXPECT_GE(SendDlgItemMessage(dialog, 2017, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(upper + " 1").c_str()), 0);
        SimulateClick(GetDlgItem(dialog, 4409));
        return 0;
    });
    for (const ModalRequest& request : boxes.Requests())
        EXPECT_NE(request.kind, ModalKind::MessageBox) << request.text;
    CThreadStock stock;
    ASSERT_TRUE(stock.Load());
    EXPECT_NEAR(Item(stock, "DMC", "310")->GetQuantity(), 4.89078, 1e-9);
    EXPECT_DOUBLE_EQ(Item(stock, "DMC", "321")->GetQuantity(), 2.0);
    std::filesystem::remove(lower);
    std::filesystem::remove(upper);
}

TEST_F(ThreadStockProgramTest, ExhaustedStockIsTheOneWarning)
{
    CTavelDoc* doc = GetActiveDocument();
    doc->GetColourRef(doc->GetChartName(), 1).SetThreadNumber("DMC", "310");
    doc->GetColourRef(doc->GetChartName(), 2).SetThreadNumber("DMC", "321");
    doc->SetCellAt(0, 0, CCell(1));
    doc->SetCellAt(5, 5, CCell(2));
    const std::string design = TestProgramFolder() + "/exhaust.wxs";
    ASSERT_TRUE(WriteDesignFile(design.c_str()));
    WriteStock({{"DMC", "310", "Black", 0.0001, 0.0}, {"DMC", "321", "Red", 10.0, 9.99999}});
    BookOutToTheStockWarning(design);
}

// Edit Thread Stock on a stock that lists nothing offers to make the
// threads table first; "Only Show Used" starts set, so none of the new
// threads (no stock yet) is listed until it is cleared, then all are.
TEST_F(ThreadStockProgramTest, EditingAnEmptyStockOffersToCreateTheTable)
{
    std::vector<ModalRequest> boxes;
    size_t editRows = 0;
    bool onlyUsed = true;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::MessageBox) {
            boxes.push_back(request);
            return IDYES;
        }
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == 369) {
            const int dmc = (int)SendDlgItemMessage(request.window, 1993, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"DMC");
            EXPECT_GE(dmc, 0);
            SendDlgItemMessage(request.window, 1993, LB_SETSEL, TRUE, dmc);
            SimulateClick(GetDlgItem(request.window, 2018));
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        if (request.id == 365) {
            onlyUsed = IsDlgButtonChecked(request.window, 2637) == BST_CHECKED;
            EXPECT_TRUE(Rows(request.window).empty());
            SimulateClick(GetDlgItem(request.window, 2637));
            editRows = Rows(request.window).size();
            return IDCANCEL;
        }
        return std::nullopt;
    });
    Choose(kEditStock);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "The thread stock lists no threads yet.\nDo you want to create the threads table now?");
    EXPECT_EQ(boxes[1].text, "Threads Table Updated Successfully");
    EXPECT_EQ(boxes[1].style & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
    CThreadStock stock;
    ASSERT_TRUE(stock.Load());
    stock.MatchAll();
    EXPECT_GT(stock.CountMatches(), 400);
    EXPECT_EQ(editRows, (size_t)stock.CountMatches());
    EXPECT_TRUE(onlyUsed);
}

// Book Out passes over a thread the stock does not list, without a word,
// and takes one listed without stock recorded (-99 m) further below: that
// counts as exhausted stock, the one warning. Worked by hand:
// 10 x 4.83 x 2 / 14 + 1 start x 3 x 2 = 12.9 inches of DMC 310, over its
// 6 strands.
TEST_F(ThreadStockProgramTest, BookingOutPassesOverThreadsTheStockDoesNotList)
{
    TenAndOneDesign();
    const std::string design = TestProgramFolder() + "/unstocked.wxs";
    ASSERT_TRUE(WriteDesignFile(design.c_str()));
    WriteStock({{"DMC", "310", "Black", kNoStockRecorded, 0.0}});
    BookOutToTheStockWarning(design);
    {
        CThreadStock stock;
        ASSERT_TRUE(stock.Load());
        EXPECT_EQ(stock.GetCount(), 1);
        EXPECT_EQ(Item(stock, "DMC", "321"), nullptr);
        ASSERT_NE(Item(stock, "DMC", "310"), nullptr);
        EXPECT_NEAR(Item(stock, "DMC", "310")->GetQuantity(), -99.0 - 12.9 * 0.0254 / 6, 1e-9);
    }

    // A stock that lists neither thread: nothing is said and nothing
    // changes but the file's save.
    WriteStock({{"DMC", "815", "Garnet", 4.0, 0.0}});
    const std::string before = ReadFileBytes(StockPath());
    ModalRecorder boxes([](const ModalRequest& request) -> std::optional<INT_PTR> {
        return request.kind == ModalKind::MessageBox ? std::optional<INT_PTR>(IDOK) : std::nullopt;
    });
    WithDialog(kBookOut, 362, [&](HWND dialog) -> int {
        EnterDesign(dialog, design);
        SimulateClick(GetDlgItem(dialog, 1956));
        SimulateClick(GetDlgItem(dialog, 4409));
        return 0;
    });
    for (const ModalRequest& request : boxes.Requests())
        EXPECT_NE(request.kind, ModalKind::MessageBox) << request.text;
    EXPECT_EQ(ReadFileBytes(StockPath()), before);
}

// Booking out more than the stock holds leaves a negative amount; once it
// is below -98 m it no longer counts as an amount in stock (the edge of a
// thread listed without stock, -99 m): "Only Show Used" hides it and its
// cells are empty. Worked by hand from the manual lengths (40 m of DMC
// 310, 33 m of DMC 321, in 8 m skeins), booked three times: 310 goes from
// 8 m to 8 - 120 = -112 m and 321 from -99 m (no stock recorded) to
// -99 - 99 = -198 m; booked once more, 310 is at -152 m.
TEST_F(ThreadStockProgramTest, AShortfallBelowMinus98IsNoLongerAnAmountInStock)
{
    CTavelDoc* doc = TenAndOneDesign();
    AddDmcLengths(doc, {{"310", 40.0}, {"321", 33.0}});
    const std::string design = TestProgramFolder() + "/short.wxs";
    ASSERT_TRUE(WriteDesignFile(design.c_str()));
    WriteStock({{"DMC", "310", "Black", 8.0, 0.0}, {"DMC", "321", "Red", kNoStockRecorded, 0.0}});
    BookOutToTheStockWarning(design, 3);
    {
        CThreadStock stock;
        ASSERT_TRUE(stock.Load());
        EXPECT_DOUBLE_EQ(Item(stock, "DMC", "310")->GetQuantity(), -112.0);
        EXPECT_DOUBLE_EQ(Item(stock, "DMC", "321")->GetQuantity(), -198.0);
    }
    BookOutToTheStockWarning(design);
    CThreadStock stock;
    ASSERT_TRUE(stock.Load());
    EXPECT_DOUBLE_EQ(Item(stock, "DMC", "310")->GetQuantity(), -152.0);
    WithDialog(kEditStock, 365, [&](HWND dialog) -> int {
        // No thread holds an amount in stock: "Only Show Used" starts set
        // all the same and hides both; cleared, it shows them with their
        // cells empty.
        EXPECT_TRUE(IsDlgButtonChecked(dialog, 2637));
        EXPECT_TRUE(Rows(dialog).empty());
        SimulateClick(GetDlgItem(dialog, 2637));
        EXPECT_EQ(Rows(dialog),
                  (std::vector<std::vector<std::string>>{{"DMC", "310", "", ""}, {"DMC", "321", "", ""}}));
        return IDCANCEL;
    });
}

// A blend is booked out to its first thread, the whole length of it.
// Worked by hand from the manual lengths of the blends' first threads:
// 4 m of DMC 310 + 321 come off the 10 m of 310 and none off 321; 3 m of
// DMC 815 + Anchor 403 come off 815, and the Anchor thread, which the
// stock does not list, is not added.
TEST_F(ThreadStockProgramTest, BookingOutABlendTakesItsLengthFromItsFirstThread)
{
    CTavelDoc* doc = GetActiveDocument();
    for (const auto& [colour, chart, numbers] :
         {std::tuple{1, "DMC", "310 + 321"}, std::tuple{2, "DMC + Anchor", "815 + 403"}}) {
        CPaletteColour& blend = doc->GetColourRef(doc->GetChartName(), colour);
        blend.Clear();
        blend.SetThreadNumber(chart, numbers);
    }
    doc->SetCellAt(0, 0, CCell(1));
    doc->SetCellAt(5, 5, CCell(2));
    AddDmcLengths(doc, {{"310", 4.0}, {"815", 3.0}});
    const std::string design = TestProgramFolder() + "/blends.wxs";
    ASSERT_TRUE(WriteDesignFile(design.c_str()));
    WriteStock({{"DMC", "310", "Black", 10.0, 0.0}, {"DMC", "321", "Red", 10.0, 0.0}, {"DMC", "815", "Garnet", 10.0, 0.0}});
    WithDialog(kBookOut, 362, [&](HWND dialog) -> int {
        EnterDesign(dialog, design);
        SimulateClick(GetDlgItem(dialog, 1956));
        SimulateClick(GetDlgItem(dialog, 4409));
        return 0;
    });
    CThreadStock stock;
    ASSERT_TRUE(stock.Load());
    const struct {
        const char* chart;
        const char* number;
        double left;
    } threads[] = {{"DMC", "310", 6.0}, {"DMC", "321", 10.0}, {"DMC", "815", 7.0}};
    for (const auto& t : threads) {
        ASSERT_NE(Item(stock, t.chart, t.number), nullptr) << t.number;
        EXPECT_DOUBLE_EQ(Item(stock, t.chart, t.number)->GetQuantity(), t.left) << t.number;
    }
    EXPECT_EQ(Item(stock, "Anchor", "403"), nullptr);
    EXPECT_EQ(stock.GetCount(), 3);
}

// Search finds the design to book out in the design database.
TEST_F(ThreadStockProgramTest, BookOutSearchesTheDatabaseForADesign)
{
    bool searched = false;
    WithDialog(kBookOut, 362, [&](HWND dialog) -> int {
        ScopedModalHook search([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 338)
                return std::nullopt;
            searched = true;
            return IDCANCEL;
        });
        SimulateClick(GetDlgItem(dialog, 2027));
        return IDCANCEL;
    });
    EXPECT_TRUE(searched);
}

} // namespace

namespace {

// The eleventh design drops the oldest of the ten remembered ones; a
// design that cannot be opened books out nothing.
// A design chosen with Browse shows in the design box as the system
// writes its path, and the box's path, in that form, is the design
// booked out.
TEST_F(ThreadStockProgramTest, BookOutShowsTheChosenDesignAsTheSystemWritesIt)
{
    TenAndOneDesign();
    const std::string design = TestProgramFolder() + "/browsed.wxs";
    ASSERT_TRUE(WriteDesignFile(design.c_str()));
    WriteStock({{"DMC", "310", "Black", 5.0, 0.0}, {"DMC", "321", "Red", 10.0, 0.0}});
    FileDialogAnswers chosen;
    chosen.answers = {{WindowsPathFromNative(design)}};
    ModalRecorder files(chosen.Hook());
    std::string shown;
    BOOL addOffered = FALSE;
    int listed = 0;
    WithDialog(kBookOut, 362, [&](HWND dialog) -> int {
        SimulateClick(GetDlgItem(dialog, 1012));
        shown = DialogItemText(dialog, 2012);
        addOffered = IsWindowEnabled(GetDlgItem(dialog, 1956));
        SimulateClick(GetDlgItem(dialog, 1956));
        listed = (int)SendDlgItemMessage(dialog, 2017, LB_GETCOUNT, 0, 0);
        return IDCANCEL;
    });
    EXPECT_EQ(shown, design);
    EXPECT_TRUE(addOffered);
    EXPECT_EQ(listed, 1);
}

TEST_F(ThreadStockProgramTest, BookingOutRemembersTheLastTenDesigns)
{
    for (int i = 0; i < 10; ++i) {
        CString key, path;
        key.Format("%d", i);
        path.Format("/designs/old%d.wxs", i);
        WriteSettingString("MostRecentBookOuts", key, path);
    }
    WriteStock({{"DMC", "310", "Black", 5.0, 0.0}});
    const std::string missing = TestProgramFolder() + "/missing.wxs";
    WithDialog(kBookOut, 362, [&](HWND dialog) -> int {
        EXPECT_EQ(SendDlgItemMessage(dialog, 2012, CB_GETCOUNT, 0, 0), 10);
        SetDlgItemText(dialog, 2012, missing.c_str());
        SimulateClick(GetDlgItem(dialog, 1956));
        // The file is not there: Add stays disabled until a file exists.
        EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETCOUNT, 0, 0), 0);
        SendDlgItemMessage(dialog, 2012, CB_SETCURSEL, 0, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(2012, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, 2012));
        // Typed over the chosen entry.
        SendDlgItemMessage(dialog, 2012, CB_SETCURSEL, (WPARAM)-1, 0);
        SetDlgItemText(dialog, 2012, missing.c_str());
        SimulateClick(GetDlgItem(dialog, 1956));
        EXPECT_EQ(SendDlgItemMessage(dialog, 2017, LB_GETCOUNT, 0, 0), 1);
        ModalRecorder opening([](const ModalRequest& request) -> std::optional<INT_PTR> {
            return request.kind == ModalKind::MessageBox ? std::optional<INT_PTR>(IDOK) : std::nullopt;
        });
        SimulateClick(GetDlgItem(dialog, 4409));
        return 0;
    });
    // Kept in the program's form, whichever form was typed.
    EXPECT_EQ(GetSettingString("MostRecentBookOuts", "9", ""), CString(WindowsPathFromNative(missing).c_str()));
    EXPECT_EQ(GetSettingString("MostRecentBookOuts", "0", ""), CString("/designs/old1.wxs"));
    CThreadStock stock;
    ASSERT_TRUE(stock.Load());
    EXPECT_EQ(Item(stock, "DMC", "310")->GetQuantity(), 5.0);
}

} // namespace
