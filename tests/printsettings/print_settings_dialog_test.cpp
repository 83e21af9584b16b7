// File > Print Settings through the frame: the dialog over the active
// design, its coupled controls, its sub-dialogs and its settings files.
#include "shell/shell_fixture.h"

#include "document/active_design.h"
#include "foundation/program_settings.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "printing/layout/page_layout.h"
#include "printsettings/eight_by_ten_page.h"
#include "document/document_parts.h"
#include "palette/palette_colour.h"
#include "platform/framework/property_sheet.h"
#include "platform/framework/colour_dialog.h"
#include "platform/framework/help_window.h"
#include "shell/help.h"
#include "tools/current_tool.h"
#include "tools/tool_mouse_event.h"
#include "view/tavel_view.h"
#include "printsettings/print_settings.h"
#include "printsettings/print_settings_session.h"
#include "printsettings/key_layout_dlg.h"
#include "foundation/import_settings.h"
#include "chart/cell.h"
#include "lines/annotation_set.h"
#include "lines/arrow_annotation.h"
#include "palette/palette_access.h"
#include "support/dialog_driving.h"
#include "support/test_environment.h"
#include "support/file_bytes.h"
#include "platform/windows/window_capture.h"

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

constexpr int kPrintSettings = 4141;

class PrintSettingsDialogTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(Choose(4093));
        document = GetActiveDocument();
        SetActiveDesignSize(100, 100);
        document->SetChanged(FALSE);
    }

    // Runs the Print Wizard up to its Printout Size page, acting on the
    // way (answer gets the sheet), types the size there and cancels; the
    // text the page then shows in control item.
    std::string PrintoutSizePageText(std::function<void(HWND)> answer, const char* size, int item);

    // Runs File > Print Settings, acting in the dialog and then answering
    // it (IDOK presses OK).
    void RunDialog(std::function<void(HWND)> act, int answer = IDOK, UINT templateId = 152)
    {
        int shown = 0;
        ModalRecorder hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != templateId)
                return std::nullopt;
            ++shown;
            act(request.window);
            if (IsWindow(request.window) && answer == IDOK)
                SimulateClick(GetDlgItem(request.window, 1));
            return answer;
        });
        ASSERT_TRUE(Choose(kPrintSettings));
        EXPECT_EQ(shown, 1);
    }

    // A pixel of the active view just inside the cell's left and top edges.
    static CPoint PixelOf(int cellX, int cellY)
    {
        CTavelView* view = GetActiveView();
        CPoint p(0, 0);
        while (view->PixelToCellX(p.x) < cellX)
            ++p.x;
        while (view->PixelToCellY(p.y) < cellY)
            ++p.y;
        return CPoint(p.x + 1, p.y + 1);
    }

    CTavelDoc* document = nullptr;
};

void Select(HWND dialog, int id, int entry)
{
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, (WPARAM)entry, 0);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, id));
}

void Click(HWND dialog, int id)
{
    SimulateClick(GetDlgItem(dialog, id));
}

bool Checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

bool Enabled(HWND dialog, int id)
{
    return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE;
}


} // namespace

TEST_F(PrintSettingsDialogTest, ShowsThePageCountAndFitAndStoresTheChoicesOnOk)
{
    EightByTenPage page;
    CPrintOptions& options = document->GetPrintOptions();
    options.SetOption(4, 1);
    options.SetOption(6, 0);
    options.SetPrintoutSize(10.0);
    std::string pages, fit, caption;
    RunDialog([&](HWND d) {
        char text[64] = {};
        GetWindowText(d, text, sizeof text);
        caption = text;
        // 80 across, 92 down: four design pages and the key page.
        pages = DialogItemText(d, 111);
        // With the key on its own page the larger of 101 / 8 and 101 / 10
        // plus one.
        Click(d, 108);
        fit = DialogItemText(d, 110);
        Select(d, 101, 2);
    });
    EXPECT_EQ(caption, "Print Settings");
    EXPECT_EQ(pages, "Number of pages: 5    ");
    EXPECT_EQ(fit, "(Fit to one page: 13 )");
    EXPECT_EQ(options.GetOption(0), 2);
    EXPECT_TRUE(document->IsChanged());
}

TEST_F(PrintSettingsDialogTest, KeyOnlyDisablesTheDesignControls)
{
    RunDialog([&](HWND d) {
        EXPECT_TRUE(Enabled(d, 102));
        Select(d, 101, 2);
        for (int id : {102, 104, 1660, 1661, 114, 107, 1914, 2279, 2283, 1299})
            EXPECT_FALSE(Enabled(d, id)) << id;
        Select(d, 101, 1);
        EXPECT_TRUE(Enabled(d, 102));
    }, IDCANCEL);
    EXPECT_EQ(document->GetPrintOptions().GetOption(0), 1);
    EXPECT_FALSE(document->IsChanged());
}

TEST_F(PrintSettingsDialogTest, FabricGridCentreArrowsAndStitchDisplayFollowEachOther)
{
    RunDialog([&](HWND d) {
        Select(d, 103, 4);
        // Black/white symbols print backstitches in the black pattern.
        EXPECT_EQ(SendDlgItemMessage(d, 1257, CB_GETCURSEL, 0, 0), 3);
        Select(d, 103, 2);
        EXPECT_EQ(SendDlgItemMessage(d, 1257, CB_GETCURSEL, 0, 0), 5);
        Select(d, 1256, 1);
        EXPECT_FALSE(Checked(d, 102));
        EXPECT_FALSE(Checked(d, 105));
        EXPECT_EQ(SendDlgItemMessage(d, 103, CB_GETCURSEL, 0, 0), 0);
        Select(d, 1256, 0);
        EXPECT_TRUE(Checked(d, 102));
        EXPECT_TRUE(Checked(d, 105));
        Select(d, 1256, 2);
    });
    EXPECT_EQ(document->GetPrintOptions().GetPrintFabricType(), 2);
    EXPECT_EQ(document->GetPrintOptions().GetOption(1), 0);
}

TEST_F(PrintSettingsDialogTest, SelectedAreaAndBlankBorderExcludeEachOther)
{
    document->GetPrintOptions().SetPrintAreaRect({0, 0, 10, 10});
    RunDialog([&](HWND d) {
        ASSERT_TRUE(Checked(d, 104));
        Click(d, 1188);
        EXPECT_TRUE(Checked(d, 1188));
        EXPECT_FALSE(Checked(d, 104));
        Click(d, 104);
        EXPECT_FALSE(Checked(d, 1188));
    });
    EXPECT_FALSE(document->GetPrintOptions().GetPrintSelectedAreaOnly());
    EXPECT_EQ(document->GetPrintOptions().GetOption(4), 0);
}

TEST_F(PrintSettingsDialogTest, ACancelledOpenKeepsTheDialogAndItsChanges)
{
    // The settings file menu: Open cancelled, then Save As, then Open.
    const std::string path = ProgramFile("dialog.pst");
    FileDialogAnswers files;
    files.answers = {{}, {path}, {path}};
    ModalRecorder fileHook(files.Hook());
    bool stillOpen = false;
    RunDialog([&](HWND d) {
        Click(d, 102);
        SendMessage(d, WM_COMMAND, MAKEWPARAM(2185, 0), 0);
        stillOpen = IsWindow(d) && !Checked(d, 102);
        SendMessage(d, WM_COMMAND, MAKEWPARAM(2187, 0), 0);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(document->GetPrintOptions().GetOption(1), 0);
    EXPECT_EQ(std::string(document->GetPrintSettings().GetSettingsFilePath()), path);
    ASSERT_EQ(files.asked.size(), 2u);
    EXPECT_EQ(files.asked[1].filters.at(0).label, "Print Settings Files (*.PST)");

    // Opening the file starts the dialog over from what it loaded.
    document->GetPrintOptions().SetOption(1, 1);
    int shown = 0;
    ModalRecorder hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 152)
            return std::nullopt;
        if (++shown == 1) {
            SendMessage(request.window, WM_COMMAND, MAKEWPARAM(2185, 0), 0);
            return IsWindow(request.window) ? std::optional<INT_PTR>(IDCANCEL) : std::nullopt;
        }
        EXPECT_FALSE(Checked(request.window, 102));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(kPrintSettings));
    EXPECT_EQ(shown, 2);
}

TEST_F(PrintSettingsDialogTest, TilingAndMarginsOpenFromTheDialog)
{
    const int metric = GetMetric();
    SetMetric(1);
    std::string border;
    ModalRecorder sub([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND d = request.window;
        if (request.id == 206) {
            SetDlgItemText(d, 112, "15");
            SendMessage(d, WM_COMMAND, MAKEWPARAM(112, EN_KILLFOCUS), (LPARAM)GetDlgItem(d, 112));
            EXPECT_EQ(DialogItemText(d, 112), "10");
            Select(d, 115, 3);
            Click(d, 2795);
            Click(d, 1);
            return IDOK;
        }
        if (request.id == 154) {
            border = DialogItemText(d, 118);
            SetDlgItemText(d, 118, "2.5");
            Click(d, 1);
            return IDOK;
        }
        return std::nullopt;
    });
    SetPrintBorderLeft(0.5);
    // Tiling is offered for a design over several pages.
    EightByTenPage page;
    document->GetPrintOptions().SetPrintoutSize(10.0);
    document->GetPrintOptions().SetOption(4, 1);
    RunDialog([&](HWND d) {
        EXPECT_TRUE(Enabled(d, 1286));
        Click(d, 1286);
        Click(d, 1290);
    });
    SetMetric(metric);
    const CPrintOptions& options = document->GetPrintOptions();
    EXPECT_EQ(options.GetOption(6), 10);
    EXPECT_EQ(options.GetOption(7), 3);
    EXPECT_FALSE(options.GetShowPageNumbers());
    // Half an inch shows as 1.3 cm and 2.5 cm is stored in inches.
    EXPECT_EQ(border, "1.3");
    EXPECT_NEAR(GetPrintBorderLeft(), 2.5 / 2.54, 1e-9);
    SetPrintBorderLeft(0.0);
    SaveConfigFile();
}

// OK (or Enter) straight after typing stores the overlap within the 0..10
// that leaving the edit would have shown.
// The Tiling dialog's shade button shows the shade chosen: white, then
// greys 0x2B2B2B darker a step (0xD4D4D4, 0xA9A9A9, 0x7E7E7E, worked by
// hand). The overlap edit holds 0..10 when it loses the focus, and a spin
// step up from 10 stays at 10.
TEST_F(PrintSettingsDialogTest, TilingShowsItsShadesAndKeepsTheOverlapInRange)
{
    EightByTenPage page;
    document->GetPrintOptions().SetPrintoutSize(10.0);
    document->GetPrintOptions().SetOption(4, 1);
    std::vector<COLORREF> shades;
    std::vector<std::string> overlaps;
    ModalRecorder tiling([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 206)
            return std::nullopt;
        HWND d = request.window;
        HWND button = GetDlgItem(d, 1911);
        RECT client{};
        GetClientRect(button, &client);
        for (int entry = 0; entry < 4; ++entry) {
            Select(d, 115, entry);
            CDC dc;
            dc.CreateCompatibleDC(nullptr);
            CBitmap bitmap;
            bitmap.Attach(::CreateBitmap(client.right, client.bottom, 1, 32, nullptr));
            CBitmap* old = dc.SelectObject(&bitmap);
            DRAWITEMSTRUCT item{};
            item.CtlType = ODT_BUTTON;
            item.CtlID = 1911;
            item.hwndItem = button;
            item.hDC = dc.m_hDC;
            item.rcItem = client;
            SendMessage(d, WM_DRAWITEM, 1911, (LPARAM)&item);
            shades.push_back(dc.GetPixel(client.right / 2, client.bottom / 2) & 0xFFFFFF);
            dc.SelectObject(old);
        }
        for (const char* typed : {"-3", "15"}) {
            SetDlgItemText(d, 112, typed);
            SendMessage(d, WM_COMMAND, MAKEWPARAM(112, EN_KILLFOCUS), (LPARAM)GetDlgItem(d, 112));
            overlaps.push_back(DialogItemText(d, 112));
        }
        NMUPDOWN step{};
        step.hdr.hwndFrom = GetDlgItem(d, 1285);
        step.hdr.idFrom = 1285;
        step.hdr.code = UDN_DELTAPOS;
        step.iDelta = 1;
        SendMessage(d, WM_NOTIFY, 1285, (LPARAM)&step);
        overlaps.push_back(DialogItemText(d, 112));
        SimulateClick(GetDlgItem(d, IDCANCEL));
        return IDCANCEL;
    });
    RunDialog([&](HWND d) { Click(d, 1286); });
    EXPECT_EQ(shades, (std::vector<COLORREF>{0xFFFFFF, 0xD4D4D4, 0xA9A9A9, 0x7E7E7E}));
    EXPECT_EQ(overlaps, (std::vector<std::string>{"0", "10", "10"}));
}

TEST_F(PrintSettingsDialogTest, TilingOkKeepsATypedOverlapInRange)
{
    EightByTenPage page;
    document->GetPrintOptions().SetPrintoutSize(10.0);
    document->GetPrintOptions().SetOption(4, 1);
    for (const auto& [typed, stored] : {std::pair<const char*, int>{"25", 10}, {"-3", 0}, {"7", 7}}) {
        ModalRecorder tiling([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 206)
                return std::nullopt;
            SetDlgItemText(request.window, 112, typed);
            Click(request.window, 1);
            return IDOK;
        });
        RunDialog([&](HWND d) { Click(d, 1286); });
        EXPECT_EQ(document->GetPrintOptions().GetOption(6), stored) << typed;
    }
}

TEST_F(PrintSettingsDialogTest, ChoicesPersistInTheDesignFile)
{
    RunDialog([&](HWND d) {
        SetDlgItemText(d, 115, "7");
        SendMessage(d, WM_COMMAND, MAKEWPARAM(115, EN_CHANGE), (LPARAM)GetDlgItem(d, 115));
        Click(d, 1661);
    });
    const std::string path = ProgramFile("kept.wxs");
    FileDialogAnswers files;
    files.answers = {{path}, {path}};
    ModalRecorder recorder(files.Hook());
    ASSERT_TRUE(Choose(4003));
    document->SetChanged(FALSE);
    document->OnCloseDocument();
    Pump();
    ASSERT_TRUE(Choose(4001));
    CTavelDoc* opened = GetActiveDocument();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPrintOptions().GetBlankBorderWidth(), 7);
    EXPECT_TRUE(opened->GetPrintOptions().GetCentreDown());
}

TEST_F(PrintSettingsDialogTest, DesignInformationShowsTheSetFabricCountsAndStoresOnOk)
{
    CPrintOptions& options = document->GetPrintOptions();
    for (int i = 0; i < 6; ++i) {
        options.SetFabricCountAcrossAt(i, i < 2 ? 14.0 + 4 * i : -1.0);
        options.SetFabricCountDownAt(i, i < 2 ? 14.0 + 4 * i : -1.0);
    }
    options.SetInfoItem(3, 0);
    options.SetInfoItem(9, 1);
    std::vector<std::string> labels;
    std::vector<bool> shown;
    ModalRecorder info([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 143)
            return std::nullopt;
        HWND d = request.window;
        for (int i = 0; i < 6; ++i) {
            labels.push_back(DialogItemText(d, 111 + i));
            shown.push_back(IsWindowVisible(GetDlgItem(d, 111 + i)) != FALSE);
        }
        SetDlgItemText(d, 101, "Roses");
        Click(d, 112);
        Click(d, 110);
        Click(d, 1);
        return IDOK;
    });
    RunDialog([&](HWND d) { Click(d, 1292); }, IDCANCEL);
    EXPECT_EQ(labels[0], "14ct");
    EXPECT_EQ(labels[1], "18ct");
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(std::string(GetDocumentInfo(document)->GetTitle()), "Roses");
    EXPECT_EQ(options.GetInfoItem(5), 1);
    EXPECT_EQ(options.GetInfoItem(3), 1);
    // A hidden box keeps its stored value.
    EXPECT_EQ(options.GetInfoItem(9), 1);
    EXPECT_TRUE(document->IsChanged());
}

TEST_F(PrintSettingsDialogTest, ChartOrderListsTheUsedChartsAndWritesTheOrderBack)
{
    CChartOrderList& order = document->GetPrintSettings().GetChartOrder();
    order.RemoveAll();
    order.SetAt(0, "Unused A");
    order.SetAt(1, "Unused B");
    int listed = -1;
    ModalRecorder chartOrder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 282)
            return std::nullopt;
        HWND d = request.window;
        listed = (int)SendDlgItemMessage(d, 1020, LB_GETCOUNT, 0, 0);
        Click(d, 1051);
        Click(d, 1);
        return IDOK;
    });
    RunDialog([&](HWND d) { Click(d, 1637); }, IDCANCEL);
    // A design whose colours use no chart lists none and keeps the order.
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(std::string(order.GetAt(0)), "Unused A");
    EXPECT_EQ(std::string(order.GetAt(1)), "Unused B");
}

// A combo list keeps 50 entries: with 30 charts in the key, the key order
// list holds its 4 fixed entries and two for each of the first 23 charts
// (4 + 2 x 23 = 50), ending "By C23 Chart Order".
TEST_F(PrintSettingsDialogTest, KeyOrderListStopsAtFiftyEntriesWithThirtyCharts)
{
    CChartOrderList& order = document->GetPrintSettings().GetChartOrder();
    order.RemoveAll();
    CPaletteColour& colour = document->GetColourRef(document->GetChartName(), 1);
    for (int i = 0; i < 30; ++i) {
        char chart[8];
        std::snprintf(chart, sizeof chart, "C%02d", i + 1);
        WriteChartMenuEntry(i, chart, 1.0, 1.0, CString(chart) + ".LST");
        order.SetAt(i, chart);
        colour.SetThreadNumber(chart, "7");
    }
    if (GetActiveLastColourIndex() < 1)
        SetActiveLastColourIndex(1);
    document->SetCellAt(0, 0, CCell(1));
    std::vector<std::string> items;
    RunDialog(
        [&](HWND d) {
            const int count = (int)SendDlgItemMessage(d, 1104, CB_GETCOUNT, 0, 0);
            for (int i = 0; i < count; ++i) {
                char text[100] = "";
                SendDlgItemMessage(d, 1104, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
                items.push_back(text);
            }
        },
        IDCANCEL);
    ASSERT_EQ(items.size(), 50u);
    EXPECT_EQ(items[3], "By Name");
    EXPECT_EQ(items[4], "By C01 Number");
    EXPECT_EQ(items[5], "By C01 Chart Order");
    EXPECT_EQ(items[48], "By C23 Number");
    EXPECT_EQ(items[49], "By C23 Chart Order");
}

TEST_F(PrintSettingsDialogTest, ChartOrderStartsOnTheFirstChartSoMoveDownWorksAtOnce)
{
    // Three charts registered and stored in this order; the stitched colour
    // has numbers in the first and the third only, so the key shows those.
    const char* charts[] = {"Chart One", "Chart Two", "Chart Three"};
    CChartOrderList& order = document->GetPrintSettings().GetChartOrder();
    order.RemoveAll();
    for (int i = 0; i < 3; ++i) {
        WriteChartMenuEntry(i, charts[i], 1.0, 1.0, CString(charts[i]) + ".LST");
        order.SetAt(i, charts[i]);
    }
    CPaletteColour& colour = document->GetColourRef(document->GetChartName(), 1);
    colour.SetThreadNumber("Chart One", "310");
    colour.SetThreadNumber("Chart Three", "2400");
    if (GetActiveLastColourIndex() < 1)
        SetActiveLastColourIndex(1);
    document->SetCellAt(0, 0, CCell(1));
    std::vector<std::string> listed, afterMove, afterUp;
    int selected = -1;
    ModalRecorder chartOrder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 282)
            return std::nullopt;
        HWND d = request.window;
        auto entries = [&] {
            std::vector<std::string> texts;
            const int count = (int)SendDlgItemMessage(d, 1020, LB_GETCOUNT, 0, 0);
            for (int i = 0; i < count; ++i) {
                char text[64] = "";
                SendDlgItemMessage(d, 1020, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
                texts.push_back(text);
            }
            return texts;
        };
        listed = entries();
        selected = (int)SendDlgItemMessage(d, 1020, LB_GETCURSEL, 0, 0);
        // Move Down without picking an entry first moves the highlighted
        // first chart; a second Move Down finds it at the bottom already.
        Click(d, 1052);
        Click(d, 1052);
        afterMove = entries();
        // Move Up takes it back to the top, where a second Move Up leaves
        // it; Move Down then puts it last again.
        Click(d, 1051);
        Click(d, 1051);
        afterUp = entries();
        Click(d, 1052);
        Click(d, 1);
        return IDOK;
    });
    RunDialog([&](HWND d) { Click(d, 1637); }, IDCANCEL);
    for (int i = 0; i < 3; ++i)
        WriteChartMenuEntry(i, "", 1.0, 1.0, "");
    EXPECT_EQ(listed, (std::vector<std::string>{"Chart One", "Chart Three"}));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(afterMove, (std::vector<std::string>{"Chart Three", "Chart One"}));
    EXPECT_EQ(afterUp, (std::vector<std::string>{"Chart One", "Chart Three"}));
    // The charts the key shows first, the unused one after them.
    EXPECT_EQ(std::string(order.GetAt(0)), "Chart Three");
    EXPECT_EQ(std::string(order.GetAt(1)), "Chart One");
    EXPECT_EQ(std::string(order.GetAt(2)), "Chart Two");
}

TEST_F(PrintSettingsDialogTest, OptionDialogsStoreOnOkOnly)
{
    CPrintSettings& settings = document->GetPrintSettings();
    std::vector<int> numbering;
    bool keyAsMainAndContrastShown = false, numberFromBottomShown = false;
    ModalRecorder colours([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::ColourDialog)
            return std::nullopt;
        static_cast<ColourDialogRequest*>(request.data)->chosen = RGB(10, 20, 30);
        return IDOK;
    });
    ModalRecorder options([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND d = request.window;
        switch (request.id) {
        case 208:
            // A colour chosen and then Cancel: nothing stored.
            Click(d, 1271);
            return IDCANCEL;
        case 228:
            // The default numbering 9: odd on the left, even on the right.
            for (int id = 1391; id <= 1398; ++id)
                if (Checked(d, id))
                    numbering.push_back(id);
            // The key as main and contrast, as stored below, then back to
            // colour names.
            keyAsMainAndContrastShown = Checked(d, 1410) && !Checked(d, 101);
            Click(d, 101);
            Click(d, 1394);
            Click(d, 1398);
            // "Number from top" in place of the default "from bottom".
            numberFromBottomShown = Checked(d, 1399) && !Checked(d, 1400);
            Click(d, 1400);
            Click(d, 1);
            return IDOK;
        case 442:
            SetDlgItemText(d, 2280, "150");
            Click(d, 1849);
            Click(d, 1);
            return IDOK;
        default: return std::nullopt;
        }
    });
    // Numbering is offered for knitting and crochet designs.
    document->SetDesignType(64, FALSE);
    settings.SetKeyAsMainAndContrast(1);
    RunDialog([&](HWND d) {
        Click(d, 1041);
        Click(d, 1346);
        Click(d, 2274);
    }, IDCANCEL);
    EXPECT_EQ(settings.GetPrintColour(), 0u);
    EXPECT_EQ(numbering, (std::vector<int>{1392, 1397}));
    EXPECT_TRUE(settings.GetNumberLeftOdd() && settings.GetNumberLeftEven());
    EXPECT_TRUE(settings.GetNumberRightOdd() && settings.GetNumberRightEven());
    EXPECT_TRUE(numberFromBottomShown);
    EXPECT_TRUE(settings.GetNumberFromTop());
    EXPECT_TRUE(keyAsMainAndContrastShown);
    EXPECT_EQ(settings.GetKeyAsMainAndContrast(), 0);
    EXPECT_TRUE(document->IsChanged());
    EXPECT_EQ(GetFullSymbolSize(), 150);
    EXPECT_TRUE(settings.GetOutlineSymbolsOnKey());
    SetFullSymbolSize(100);
}

TEST_F(PrintSettingsDialogTest, GridLineSettingsEditTheConfigurationValues)
{
    SetCentreLines(-3);
    SetCentreColour((int)RGB(250, 250, 250));
    const int grid1 = GetGrid1Lines(), grid5 = GetGrid5Lines(), grid10 = GetGrid10Lines();
    SetGrid5Lines(7);
    SetGrid10Lines(9);
    int rangeMessages = 0;
    bool centreEnabled = true;
    std::string centreWidth, colour, percentLow, percentHigh, grid5Shown, grid10Shown;
    ModalRecorder lines([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::MessageBox) {
            ++rangeMessages;
            return IDOK;
        }
        if (request.kind != ModalKind::Dialog || request.id != 376)
            return std::nullopt;
        HWND d = request.window;
        centreEnabled = IsWindowEnabled(GetDlgItem(d, 2267)) != FALSE;
        centreWidth = DialogItemText(d, 2267);
        colour = DialogItemText(d, 2744);
        grid5Shown = DialogItemText(d, 130);
        grid10Shown = DialogItemText(d, 132);
        for (auto [typed, shown] : {std::pair{"0", &percentLow}, std::pair{"5000", &percentHigh}}) {
            SetDlgItemText(d, 131, typed);
            SendMessage(d, WM_COMMAND, MAKEWPARAM(131, EN_KILLFOCUS), (LPARAM)GetDlgItem(d, 131));
            *shown = DialogItemText(d, 131);
        }
        // A thickness of 0 is refused and the dialog stays open.
        SetDlgItemText(d, 128, "0");
        Click(d, 1);
        EXPECT_TRUE(IsWindow(d));
        SetDlgItemText(d, 128, "4");
        Click(d, 2266);
        Click(d, 1);
        return IDOK;
    });
    RunDialog([&](HWND d) { Click(d, 1291); }, IDCANCEL);
    EXPECT_FALSE(centreEnabled);
    EXPECT_EQ(centreWidth, "3");
    EXPECT_EQ(colour, "White");
    EXPECT_EQ(percentLow, "1%");
    EXPECT_EQ(percentHigh, "999%");
    EXPECT_EQ(rangeMessages, 1);
    EXPECT_EQ(GetCentreLines(), 3);
    EXPECT_EQ(GetGrid1Lines(), 4);
    // The thicknesses not touched show as stored and stay so.
    EXPECT_EQ(grid5Shown, "7");
    EXPECT_EQ(grid10Shown, "9");
    EXPECT_EQ(GetGrid5Lines(), 7);
    EXPECT_EQ(GetGrid10Lines(), 9);
    SetGrid1Lines(grid1);
    SetGrid5Lines(grid5);
    SetGrid10Lines(grid10);
    SaveConfigFile();
}

// A garment's Print Settings is its Design Information dialog: it shows
// the garment's title, copyright, notes and designer, and OK keeps the
// texts as typed.
TEST_F(PrintSettingsDialogTest, AGarmentsDesignInformationShowsAndKeepsItsTexts)
{
    CTavelDoc* garment = NewGarmentLaidOut();
    ASSERT_NE(garment, nullptr);
    CDesignInfo* info = GetDocumentInfo(garment);
    ASSERT_NE(info, nullptr);
    info->SetTitle("Aran Cardigan");
    info->SetCopyright("2024 Ann Lee");
    info->SetNotes("Wash cold");
    info->SetDesigner("Ann Lee");
    std::vector<std::string> shown;
    RunDialog(
        [&](HWND d) {
            for (int id : {101, 106, 102, 105})
                shown.push_back(DialogItemText(d, id));
            SetDlgItemText(d, 106, "2025 Bea Hart");
        },
        IDOK, 499);
    EXPECT_EQ(shown, (std::vector<std::string>{"Aran Cardigan", "2024 Ann Lee", "Wash cold", "Ann Lee"}));
    EXPECT_EQ(std::string(info->GetCopyright().GetString()), "2025 Bea Hart");
    EXPECT_EQ(std::string(info->GetTitle().GetString()), "Aran Cardigan");
}

// In inches the print borders are edited in the inch dialog: half an inch
// shows as 0.5 and 1.25 typed is stored as it is.
TEST_F(PrintSettingsDialogTest, PrintBordersInInchesAreEditedInInches)
{
    const int metric = GetMetric();
    SetMetric(0);
    SetPrintBorderLeft(0.5);
    std::string border;
    int seen = 0;
    ModalRecorder margins([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 212)
            return std::nullopt;
        ++seen;
        border = DialogItemText(request.window, 118);
        SetDlgItemText(request.window, 118, "1.25");
        Click(request.window, 1);
        return IDOK;
    });
    RunDialog([&](HWND d) { Click(d, 1290); }, IDCANCEL);
    SetMetric(metric);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(border.substr(0, 3), "0.5");
    EXPECT_NEAR(GetPrintBorderLeft(), 1.25, 1e-9);
    SetPrintBorderLeft(0.0);
    SaveConfigFile();
}

// A blackwork design shows the backstitch thickness in per cent. A click on
// the spin steps from where the spin stands (100, the stored value), not
// from a number still being typed; Cancel then stores none of it.
TEST_F(PrintSettingsDialogTest, GridLinePercentSpinStepsFromItsPositionAndCancelStoresNothing)
{
    document->SetDesignType(4, FALSE);
    SetBstitchLinesPercent(100);
    const int grid1 = GetGrid1Lines(), centre = GetCentreLines();
    std::string stepped;
    ModalRecorder lines([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 376)
            return std::nullopt;
        HWND d = request.window;
        SetDlgItemText(d, 131, "50");
        HWND spin = GetDlgItem(d, 1067);
        RECT area{};
        GetClientRect(spin, &area);
        SimulateClickAt(spin, area.right / 2, 2);
        stepped = DialogItemText(d, 131);
        SetDlgItemText(d, 128, "7");
        Click(d, 2266);
        Click(d, IDCANCEL);
        return IDCANCEL;
    });
    RunDialog([&](HWND d) { Click(d, 1291); }, IDCANCEL);
    EXPECT_EQ(stepped, "101%");
    EXPECT_EQ(GetBstitchLinesPercent(), 100);
    EXPECT_EQ(GetGrid1Lines(), grid1);
    EXPECT_EQ(GetCentreLines(), centre);
}

TEST_F(PrintSettingsDialogTest, SelectAreaReturnsToTheDialogWithTheAreaToPrint)
{
    ASSERT_NE(GetActiveView(), nullptr);
    RunDialog([&](HWND d) { Click(d, 1299); }, IDCANCEL);
    ASSERT_EQ(GetCurrentToolId(), 99);
    bool areaOnly = false;
    ModalRecorder back([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 152)
            return std::nullopt;
        areaOnly = Checked(request.window, 1188);
        Click(request.window, 1);
        return IDOK;
    });
    const CPoint from = PixelOf(2, 3), to = PixelOf(6, 8);
    ToolMouseEvent(from.x, from.y, 1, 0, FALSE);
    ToolMouseEvent(to.x, to.y, 1, 0, FALSE);
    EXPECT_TRUE(areaOnly);
    const RECT area = document->GetPrintOptions().GetPrintAreaRect();
    EXPECT_EQ(area.left, 2);
    EXPECT_EQ(area.top, 3);
    EXPECT_EQ(area.right, 7);
    EXPECT_EQ(area.bottom, 9);
    EXPECT_TRUE(document->GetPrintOptions().GetPrintSelectedAreaOnly());

    // Dragged up and left, from cell (5, 5) to cell (2, 3): the corners
    // are ordered and the area is (2, 3, 6, 6), right and bottom exclusive.
    RunDialog([&](HWND d) { Click(d, 1299); }, IDCANCEL);
    ASSERT_EQ(GetCurrentToolId(), 99);
    const CPoint upFrom = PixelOf(5, 5), upTo = PixelOf(2, 3);
    ToolMouseEvent(upFrom.x, upFrom.y, 1, 0, FALSE);
    ToolMouseEvent(upTo.x, upTo.y, 1, 0, FALSE);
    const RECT up = document->GetPrintOptions().GetPrintAreaRect();
    EXPECT_EQ(up.left, 2);
    EXPECT_EQ(up.top, 3);
    EXPECT_EQ(up.right, 6);
    EXPECT_EQ(up.bottom, 6);
}

// Select Area ended by the right button before any corner: Print Settings
// comes back, with F1 on its own topic (4141), and the area to print is
// the one set before. Started from File > Print to File > PDF, the same
// right button brings back the dialog of that print, and its OK goes on
// to the print: the Print to File (PDF) dialog (4781) asks where. The
// release of a dragged area gives the dialog's topic too.
TEST_F(PrintSettingsDialogTest, TheRightButtonEndsSelectAreaAndThePrintItWasForComesBack)
{
    ASSERT_NE(GetActiveView(), nullptr);
    document->GetPrintOptions().SetPrintAreaRect({2, 3, 7, 9});
    struct Case {
        int command;   // opens Print Settings for this print
        int tool;      // Select Area's tool for its destination
        std::vector<UINT> dialogs; // shown after the right button
    };
    for (const Case& c : {Case{0, 99, {152}}, Case{4780, 103, {152, 4781}}}) {
        SCOPED_TRACE(c.tool);
        {
            ModalRecorder start([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::Dialog || request.id != 152)
                    return std::nullopt;
                Click(request.window, 1299);
                return IDCANCEL;
            });
            if (c.command)
                ASSERT_TRUE(Choose(c.command));
            else
                ASSERT_TRUE(Choose(kPrintSettings));
        }
        ASSERT_EQ(GetCurrentToolId(), c.tool);
        // Meanwhile the user reached another topic (a zoom from the menu).
        SetHelpContext(4074, nullptr);
        std::vector<UINT> reopened;
        int help = 0;
        ModalRecorder back([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::FileDialog)
                return IDCANCEL;
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            reopened.push_back(request.id);
            if (request.id == 152) {
                help = GetHelpContextId();
                Click(request.window, 1);
                return IDOK;
            }
            return IDCANCEL;
        });
        const CPoint at = PixelOf(4, 6);
        ToolMouseEvent(at.x, at.y, 2, 0, FALSE);
        Pump();
        EXPECT_EQ(reopened, c.dialogs);
        EXPECT_EQ(help, 4141);
        EXPECT_NE(GetCurrentToolId(), c.tool);
        const RECT area = document->GetPrintOptions().GetPrintAreaRect();
        EXPECT_EQ(area.left, 2);
        EXPECT_EQ(area.bottom, 9);
    }
    RunDialog([&](HWND d) { Click(d, 1299); }, IDCANCEL);
    ASSERT_EQ(GetCurrentToolId(), 99);
    int help = 0;
    ModalRecorder released([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 152)
            return std::nullopt;
        help = GetHelpContextId();
        return IDCANCEL;
    });
    const CPoint from = PixelOf(2, 3), to = PixelOf(6, 8);
    ToolMouseEvent(from.x, from.y, 1, 0, FALSE);
    SetHelpContext(4074, nullptr);
    ToolMouseEvent(to.x, to.y, 1, 0, FALSE);
    EXPECT_EQ(help, 4141);
}

TEST_F(PrintSettingsDialogTest, ManualCentreAndGridOriginArePlacedOnTheChartAndTheDialogComesBack)
{
    ASSERT_NE(GetActiveView(), nullptr);
    const struct {
        int subDialog;   // opened from Print Settings by this button
        int subTemplate;
        int handOver;    // the sub-dialog's button that starts the tool
        int tool;
    } cases[] = {{1914, 374, 1848, 3}, {1291, 376, 1944, 8}};
    // An area to print is set but not chosen: coming back from any tool on
    // the chart sets print selected area only.
    document->GetPrintOptions().SetPrintAreaRect({2, 3, 7, 9});
    document->GetPrintOptions().SetPrintSelectedAreaOnly(FALSE);
    for (const auto& c : cases) {
        {
            ModalRecorder sub([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::Dialog || request.id != (UINT)c.subTemplate)
                    return std::nullopt;
                EXPECT_TRUE(Enabled(request.window, c.handOver));
                // The button ends the sub-dialog itself; had it not, the
                // Cancel answered here starts no tool.
                Click(request.window, c.handOver);
                return IDCANCEL;
            });
            RunDialog([&](HWND d) { Click(d, c.subDialog); }, IDCANCEL);
        }
        ASSERT_EQ(GetCurrentToolId(), c.tool) << c.subDialog;
        const CPoint at = PixelOf(4, 6);
        ToolMouseEvent(at.x, at.y, 1, 0, FALSE);
        // The right button ends the tool: Print Settings comes back and
        // opens the same sub-dialog again.
        std::vector<UINT> reopened;
        ModalRecorder back([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            reopened.push_back(request.id);
            return IDCANCEL;
        });
        bool areaOnly = true;
        ModalRecorder settingsBack([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 152)
                return std::nullopt;
            reopened.push_back(request.id);
            Pump();
            areaOnly = Checked(request.window, 1188);
            Click(request.window, 1);
            return IDOK;
        });
        ToolMouseEvent(at.x, at.y, 2, 0, FALSE);
        EXPECT_EQ(reopened, (std::vector<UINT>{152, (UINT)c.subTemplate})) << c.subDialog;
        EXPECT_TRUE(areaOnly) << c.subDialog;
        EXPECT_TRUE(document->GetPrintOptions().GetPrintSelectedAreaOnly()) << c.subDialog;
        document->GetPrintOptions().SetPrintSelectedAreaOnly(FALSE);
        EXPECT_NE(GetCurrentToolId(), c.tool);
    }
    // The centre in half cells: the left half of cell (4, 6); the origin in
    // cells.
    EXPECT_EQ(document->GetPrintOptions().GetManualCentreX(), 8);
    EXPECT_EQ(document->GetPrintOptions().GetManualCentreY(), 12);
    EXPECT_EQ(document->GetGridOriginX(), 4);
    EXPECT_EQ(document->GetGridOriginY(), 6);
}

TEST_F(PrintSettingsDialogTest, KeyLayoutLimitsColumnsPreviewsAndWarnsOfNewColumns)
{
    CPrintOptions& options = document->GetPrintOptions();
    options.SetKeyLayout("<cross stitch key>");
    options.SetKeyColumns(2);
    options.SetKeyColumnWarning(FALSE);
    options.SetFabricCountAcross(14.0);
    std::vector<std::string> columns;
    std::string imperial, metric, perCm;
    int keyLayouts = 0;
    ModalRecorder layout([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND d = request.window;
        if (request.id == 353) {
            imperial = DialogItemText(d, 1842);
            metric = DialogItemText(d, 1845);
            Select(d, 1841, 0);
            perCm = DialogItemText(d, 1842);
            return IDCANCEL;
        }
        if (request.id != 180)
            return std::nullopt;
        if (++keyLayouts == 1) {
            for (const char* typed : {"0", "-3", "25"}) {
                SetDlgItemText(d, 1690, typed);
                SendMessage(d, WM_COMMAND, MAKEWPARAM(1690, EN_KILLFOCUS), (LPARAM)GetDlgItem(d, 1690));
                columns.push_back(DialogItemText(d, 1690));
            }
            SetDlgItemText(d, 1184, "<other>");
            Click(d, 1323);
            Click(d, 1837);
            return IDCANCEL;
        }
        // Three columns instead of two: the overflow warning comes back.
        SetDlgItemText(d, 1690, "3");
        Click(d, 1);
        return IDOK;
    });
    RunDialog([&](HWND d) { Click(d, 1184); }, IDCANCEL);
    EXPECT_EQ(columns, (std::vector<std::string>{"1", "1", "10"}));
    // The preview and Cancel leave the document's key as it was.
    EXPECT_EQ(std::string(options.GetStoredKeyLayout()), "<cross stitch key>");
    EXPECT_EQ(options.GetKeyColumns(), 2);
    EXPECT_FALSE(options.GetKeyColumnWarning());
    EXPECT_EQ(imperial, " at 14ct");
    EXPECT_EQ(metric, " at 55 sts per 10cm");
    EXPECT_EQ(perCm, " at 5.5ct");

    RunDialog([&](HWND d) { Click(d, 1184); }, IDCANCEL);
    EXPECT_EQ(options.GetKeyColumns(), 3);
    EXPECT_TRUE(options.GetKeyColumnWarning());
}

// Line spacings typed into Key Layout: a number is stored, "Double" is 2;
// a text that is no spacing above nothing (a word, 0, below 0) leaves the
// spacing the key had, 1.5 here, rather than printing its lines on top of
// each other.
TEST_F(PrintSettingsDialogTest, KeyLayoutKeepsTheLineSpacingForATextThatIsNone)
{
    CPrintOptions& options = document->GetPrintOptions();
    const struct {
        const char* typed;
        double stored;
    } cases[] = {{"abc", 1.5}, {"0", 1.5}, {"-2", 1.5}, {"2.5", 2.5}, {"Double", 2.0}};
    for (const auto& c : cases) {
        options.SetLineSpacing(1.5);
        ModalRecorder layout([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 180)
                return std::nullopt;
            SetDlgItemText(request.window, 1776, c.typed);
            Click(request.window, 1);
            return IDOK;
        });
        RunDialog([&](HWND d) { Click(d, 1184); }, IDCANCEL);
        EXPECT_DOUBLE_EQ(options.GetLineSpacing(), c.stored) << c.typed;
    }
}

TEST(KeyLayoutTagTest, FindsTheTagAroundTheCaret)
{
    const struct {
        const char* text;
        int caret;
        bool found;
        int start, end;
    } cases[] = {
        {"Key: <cross stitch key> end", 10, true, 5, 23},
        {"Key: <cross stitch key> end", 5, false, 0, 0},   // before the "<"
        {"Key: <cross stitch key> end", 23, false, 0, 0},  // after the ">"
        {"<a> x", 5, false, 0, 0},                         // a closed pair left of the caret
        {"<outer <inner> still outer> x", 20, true, 0, 27},
        {"<open without close", 8, false, 0, 0},
        {"", 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        int start = -1, end = -1;
        EXPECT_EQ(CKeyLayoutDlg::FindEnclosingTag(c.text, c.caret, &start, &end) != FALSE, c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(start, c.start) << c.text;
            EXPECT_EQ(end, c.end) << c.text;
        }
    }
}

TEST_F(PrintSettingsDialogTest, KeyLayoutExpandReplacesTheTagAtTheCaretWithItsKeyLines)
{
    for (int colour = 1; colour <= 3; ++colour)
        for (int x = 0; x < colour; ++x)
            document->SetCellAt(x, colour, CCell(colour));
    if (GetActiveLastColourIndex() < 3)
        SetActiveLastColourIndex(3);
    CPrintOptions& options = document->GetPrintOptions();
    options.SetKeyLayout("<cross stitch key>");
    options.SetKeyColumns(1);
    std::string expanded, outside;
    ModalRecorder layout([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 180)
            return std::nullopt;
        HWND d = request.window;
        // Two columns in the dialog, one in the document: the dialog's count
        // lays out the lines.
        SetDlgItemText(d, 1690, "2");
        SetDlgItemText(d, 1184, "Key: <cross stitch key> end");
        SendDlgItemMessage(d, 1184, EM_SETSEL, 3, 3);
        Click(d, 1331);
        outside = DialogItemText(d, 1184);
        SendDlgItemMessage(d, 1184, EM_SETSEL, 12, 12);
        Click(d, 1331);
        expanded = DialogItemText(d, 1184);
        return IDCANCEL;
    });
    RunDialog([&](HWND d) { Click(d, 1184); }, IDCANCEL);
    EXPECT_EQ(outside, "Key: <cross stitch key> end");
    EXPECT_EQ(expanded, "Key: <cross stitch key line 1><cross stitch key line 2>\r\n<cross stitch key line 3> end");
    // Expanding borrows the document's key only for the moment.
    EXPECT_EQ(std::string(options.GetStoredKeyLayout()), "<cross stitch key>");
    EXPECT_EQ(options.GetKeyColumns(), 1);
}

TEST_F(PrintSettingsDialogTest, CentreMarksChooseStylesAndSwitchTheManualCentre)
{
    CPrintOptions& options = document->GetPrintOptions();
    bool boxEnabled = true, boxTicked = false;
    ModalRecorder marks([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 374)
            return std::nullopt;
        HWND d = request.window;
        if (options.GetManualCentreX() < 0 && options.GetManualCentreX() == -1) {
            boxEnabled = Enabled(d, 1760);
            boxTicked = Checked(d, 1760);
            Click(d, 1918);
            Click(d, 1922);
        } else {
            Click(d, 1760);
        }
        Click(d, 1);
        return IDOK;
    });
    RunDialog([&](HWND d) { Click(d, 1914); }, IDCANCEL);
    EXPECT_FALSE(boxEnabled);
    EXPECT_TRUE(boxTicked);
    EXPECT_EQ(options.GetCentreArrowStyle(), 3);
    EXPECT_EQ(options.GetCentreMarkStyle(), 2);
    EXPECT_EQ(options.GetManualCentreX(), -1);

    // Switched off, the centre keeps its place as the complement.
    options.SetManualCentreX(10);
    options.SetManualCentreY(20);
    RunDialog([&](HWND d) { Click(d, 1914); }, IDCANCEL);
    EXPECT_EQ(options.GetManualCentreX(), -11);
    EXPECT_EQ(options.GetManualCentreY(), -21);
    RunDialog([&](HWND d) { Click(d, 1914); }, IDCANCEL);
    EXPECT_EQ(options.GetManualCentreX(), 10);
    EXPECT_EQ(options.GetManualCentreY(), 20);
}

TEST_F(PrintSettingsDialogTest, SelectStitchesPrintsColoursAsTheScreenShowsThem)
{
    document->SetLastColourIndex(std::max(2, document->GetLastColourIndex()));
    CPaletteColour& first = document->GetColourRef(document->GetChartName(), 1);
    first.SetFullStitchShade(SHADE_FAINT);
    first.SetBackstitchShade(SHADE_INVISIBLE);
    std::vector<std::vector<bool>> ways;
    std::vector<bool> selectEnabled;
    ModalRecorder stitches([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 207)
            return std::nullopt;
        HWND d = request.window;
        ways.push_back({Checked(d, 1166), Checked(d, 1167), Checked(d, 1168)});
        selectEnabled.push_back(Enabled(d, 1169));
        Click(d, 1168);
        Click(d, 1);
        return IDOK;
    });
    RunDialog([&](HWND d) { Click(d, 1169); }, IDCANCEL);
    EXPECT_EQ(first.GetFullStitchPrintShade(), SHADE_FAINT);
    EXPECT_EQ(first.GetBackstitchPrintShade(), SHADE_INVISIBLE);
    EXPECT_EQ(first.GetPartStitchPrintShade(), SHADE_NORMAL);
    // Opened again, the shades match the screen: "Print Displayed Stitches".
    RunDialog([&](HWND d) { Click(d, 1169); }, IDCANCEL);
    ASSERT_EQ(ways.size(), 2u);
    EXPECT_EQ(ways[0], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ways[1], (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(selectEnabled[0]);
}

// "Print Selected Stitches" gives every colour the print shades that
// options 14 to 17 name, for full stitches, part stitches, French knots
// and backstitches in that order (0 normal, 1 faint, any other value, 5
// here, invisible); opened again the dialog shows that way. "Print All
// Stitches" then prints every stitch kind of every colour normally, and
// the dialog opens on that way.
TEST_F(PrintSettingsDialogTest, SelectStitchesPrintsTheSelectedShadesOrEverythingNormally)
{
    document->SetLastColourIndex(std::max(2, document->GetLastColourIndex()));
    CPrintOptions& options = document->GetPrintOptions();
    const int selected[4] = {1, 5, 0, 2};
    for (int i = 0; i < 4; ++i)
        options.SetOption(14 + i, selected[i]);
    const std::vector<int> expected = {SHADE_FAINT, SHADE_INVISIBLE, SHADE_NORMAL, SHADE_INVISIBLE};
    auto printShades = [&](int index) {
        const CPaletteColour& colour = document->GetColourRef(document->GetChartName(), index);
        return std::vector<int>{colour.GetFullStitchPrintShade(), colour.GetPartStitchPrintShade(),
                                colour.GetFrenchKnotPrintShade(), colour.GetBackstitchPrintShade()};
    };
    std::vector<std::vector<bool>> ways;
    int way = 0;
    ModalRecorder stitches([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 207)
            return std::nullopt;
        HWND d = request.window;
        ways.push_back({Checked(d, 1166), Checked(d, 1167), Checked(d, 1168)});
        Click(d, 1166 + way);
        EXPECT_EQ(Enabled(d, 1169), way == 1);
        Click(d, 1);
        return IDOK;
    });
    way = 1;
    RunDialog([&](HWND d) { Click(d, 1169); }, IDCANCEL);
    for (int index = 1; index <= document->GetLastColourIndex(); ++index)
        EXPECT_EQ(printShades(index), expected) << index;
    way = 0;
    RunDialog([&](HWND d) { Click(d, 1169); }, IDCANCEL);
    for (int index = 1; index <= document->GetLastColourIndex(); ++index)
        EXPECT_EQ(printShades(index), std::vector<int>(4, SHADE_NORMAL)) << index;
    RunDialog([&](HWND d) { Click(d, 1169); }, IDCANCEL);
    ASSERT_EQ(ways.size(), 3u);
    EXPECT_EQ(ways[0], (std::vector<bool>{true, false, false}));
    EXPECT_EQ(ways[1], (std::vector<bool>{false, true, false}));
    EXPECT_EQ(ways[2], (std::vector<bool>{true, false, false}));
}

TEST_F(PrintSettingsDialogTest, LaceDesignsSetPinSpacingAgainstTotalWidthAndTheGimpStyle)
{
    // Inches and pins per inch.
    const int metric = GetMetric();
    SetMetric(0);
    document->SetDesignType(8192, FALSE);
    SetActiveDesignSize(200, 50);
    CPrintOptions& options = document->GetPrintOptions();
    options.SetOption(4, 1);
    options.SetBackstitchStyle(5);
    options.SetPrintoutSize(20.0);
    std::string gimp, width;
    RunDialog([&](HWND d) {
        gimp = DialogItemText(d, 1257);
        width = DialogItemText(d, 117);
        SetDlgItemText(d, 117, "5");
        SendMessage(d, WM_COMMAND, MAKEWPARAM(117, EN_CHANGE), (LPARAM)GetDlgItem(d, 117));
        EXPECT_EQ(DialogItemText(d, 114), "40.00");
        Select(d, 1257, 0);
    }, IDOK, 296);
    EXPECT_EQ(gimp, "Colour");
    EXPECT_EQ(width, "10.00");
    EXPECT_DOUBLE_EQ(options.GetPrintoutSize(), 40.0);
    EXPECT_EQ(options.GetBackstitchStyle(), 0);
    SetMetric(metric);
}

namespace {

// The page the wizard shows, by its template's caption.
std::string WizardPageCaption(HWND sheet)
{
    auto* wizard = static_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
    CPropertyPage* page = wizard ? wizard->GetActivePage() : nullptr;
    char text[64] = "";
    if (page)
        GetWindowText(page->m_hWnd, text, sizeof text);
    return text;
}

// Presses Next until the page of that caption shows; that page.
HWND NextUntilWizardPage(HWND sheet, const std::string& caption)
{
    for (int i = 0; i < 20 && WizardPageCaption(sheet) != caption; ++i)
        Click(sheet, ID_WIZNEXT);
    return static_cast<CPropertySheet*>(CWnd::FromHandle(sheet))->GetActivePage()->m_hWnd;
}

// Types the text into the edit as a user does: its change is announced.
void TypeInto(HWND page, int id, const char* text)
{
    SetDlgItemText(page, id, text);
    SendMessage(page, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), (LPARAM)GetDlgItem(page, id));
}

std::string PrintSettingsDialogTest::PrintoutSizePageText(std::function<void(HWND)> answer, const char* size,
                                                          int item)
{
    std::string text;
    ModalRecorder wizard([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND sheet = request.window;
        answer(sheet);
        HWND page = NextUntilWizardPage(sheet, "Printout Size");
        TypeInto(page, 1966, size);
        text = DialogItemText(page, item);
        Click(sheet, IDCANCEL);
        return IDCANCEL;
    });
    EXPECT_TRUE(Choose(kPrintSettings));
    return text;
}

} // namespace

TEST_F(PrintSettingsDialogTest, ThePrintWizardTakesOverWhenTheSettingSaysSo)
{
    SetUsePrintWizard(1);
    CPrintSettings& settings = document->GetPrintSettings();
    for (int item = 0; item < 10; ++item)
        document->GetPrintOptions().SetInfoItem(item, 0);
    std::string caption;
    std::vector<std::string> visited;
    bool backOnFirst = true;
    std::string size;
    ModalRecorder wizard([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND sheet = request.window;
        char text[64] = "";
        GetWindowText(sheet, text, sizeof text);
        caption = text;
        visited.push_back(WizardPageCaption(sheet));
        backOnFirst = IsWindowEnabled(GetDlgItem(sheet, ID_WIZBACK)) && IsWindowVisible(GetDlgItem(sheet, ID_WIZBACK));
        auto* pages = static_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
        // Key only: the design's questions are passed over.
        Click(pages->GetActivePage()->m_hWnd, 1710);
        for (int i = 0; i < 20 && WizardPageCaption(sheet) != "Finish"; ++i) {
            Click(sheet, ID_WIZNEXT);
            visited.push_back(WizardPageCaption(sheet));
        }
        Click(sheet, ID_WIZFINISH);
        return ID_WIZFINISH;
    });
    ASSERT_TRUE(Choose(kPrintSettings));
    // The sheet carries the caption string it shares with the picture
    // conversion wizard.
    EXPECT_EQ(caption, "Convert Wizard");
    EXPECT_FALSE(backOnFirst);
    EXPECT_EQ(visited, (std::vector<std::string>{"Items to Print", "Design Information", "Stitch Style", "Finish"}));
    EXPECT_EQ(settings.GetOption(0), 2);
    EXPECT_EQ(settings.GetInfoItem(2), 0);
    // Leaving Design Information, with no text changed, switches on the
    // titles above grid and key (items 0 and 1), the stitch count (3) and
    // the six design-area items (4 to 9); the key stays on the design's
    // pages (2).
    for (int item : {0, 1, 3, 4, 5, 6, 7, 8, 9})
        EXPECT_EQ(settings.GetInfoItem(item), 1) << item;
    EXPECT_EQ(settings.GetInfoItem(2), 0);
    SetUsePrintWizard(0);
}

// With a printout of the key only, Back from the Finish page crosses the
// skipped pages about the design the other way: Stitch Style, Design
// Information, Items to Print, each shown once, as Next showed them going
// forward; the first page has no Back.
TEST_F(PrintSettingsDialogTest, BackFromTheWizardsLastPageCrossesTheSkippedPagesAgain)
{
    SetUsePrintWizard(1);
    std::vector<std::string> forward, back;
    bool backOnFirst = true;
    ModalRecorder wizard([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND sheet = request.window;
        auto* pages = static_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
        Click(pages->GetActivePage()->m_hWnd, 1710);
        forward.push_back(WizardPageCaption(sheet));
        for (int i = 0; i < 20 && WizardPageCaption(sheet) != "Finish"; ++i) {
            Click(sheet, ID_WIZNEXT);
            forward.push_back(WizardPageCaption(sheet));
        }
        for (int i = 0; i < 20 && WizardPageCaption(sheet) != "Items to Print"; ++i) {
            Click(sheet, ID_WIZBACK);
            back.push_back(WizardPageCaption(sheet));
        }
        backOnFirst = IsWindowEnabled(GetDlgItem(sheet, ID_WIZBACK)) && IsWindowVisible(GetDlgItem(sheet, ID_WIZBACK));
        Click(sheet, IDCANCEL);
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(kPrintSettings));
    EXPECT_EQ(forward, (std::vector<std::string>{"Items to Print", "Design Information", "Stitch Style", "Finish"}));
    EXPECT_EQ(back, (std::vector<std::string>{"Stitch Style", "Design Information", "Items to Print"}));
    EXPECT_FALSE(backOnFirst);
    SetUsePrintWizard(0);
}

// Every page of the wizard has a Help button, and it opens the help at the
// topic of the command that started the wizard (Print Settings).
TEST_F(PrintSettingsDialogTest, HelpOnTheWizardsPagesOpensThePrintSettingsTopic)
{
    SetUsePrintWizard(1);
    const std::string helpFile = TestProgramFolder() + "/tv2004e.html";
    std::ofstream(helpFile) << "<html><head><title>Help</title></head><body><p>Contents</p></body></html>";
    std::vector<std::string> shown;
    ModalRecorder wizard([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND sheet = request.window;
        for (int i = 0; i < 3; ++i) {
            HWND help = GetDlgItem(sheet, IDHELP);
            if (!help || !IsWindowVisible(help))
                shown.push_back("no Help button on " + WizardPageCaption(sheet));
            else {
                Click(sheet, IDHELP);
                shown.push_back(IsHelpWindowShown() ? GetShownHelpKeyword() : "no help shown");
                CloseHelpWindow();
            }
            Click(sheet, ID_WIZNEXT);
        }
        Click(sheet, IDCANCEL);
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(kPrintSettings));
    EXPECT_EQ(shown, std::vector<std::string>(3, "Print Settings:"));
    std::filesystem::remove(helpFile);
    SetUsePrintWizard(0);
}

TEST_F(PrintSettingsDialogTest, WizardQuestionsShowTheStoredAnswersAndKeepTheNewOnes)
{
    // Design and key: each design question is asked once, showing what the
    // design holds; the opposite answer given is what the design keeps.
    SetUsePrintWizard(1);
    CPrintSettings& settings = document->GetPrintSettings();
    settings.SetOption(0, 1);
    settings.SetOption(1, 1);   // grid lines printed
    settings.SetOption(10, 0);  // no centre arrows
    settings.SetCentreAcross(FALSE);
    settings.SetCentreDown(TRUE);
    struct Question {
        const char* page;
        std::vector<int> tickedBefore; // of the buttons below, in order
        std::vector<int> buttons;
        std::vector<int> clicked;
    };
    const std::vector<Question> questions = {
        {"Grid Lines", {1, 0}, {1548, 1549}, {1549}},
        {"Arrows", {0, 1}, {1548, 1549}, {1548}},
        {"Centre", {0, 1}, {1660, 1661}, {1660, 1661}},
    };
    std::vector<std::string> asked;
    std::vector<std::vector<int>> ticked;
    ModalRecorder wizard([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND sheet = request.window;
        auto* pages = static_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
        for (int i = 0; i < 20 && WizardPageCaption(sheet) != "Finish"; ++i) {
            const std::string caption = WizardPageCaption(sheet);
            for (const Question& q : questions)
                if (caption == q.page) {
                    HWND page = pages->GetActivePage()->m_hWnd;
                    asked.push_back(caption);
                    std::vector<int> now;
                    for (int id : q.buttons)
                        now.push_back(Checked(page, id) ? 1 : 0);
                    ticked.push_back(now);
                    for (int id : q.clicked)
                        Click(page, id);
                }
            Click(sheet, ID_WIZNEXT);
        }
        Click(sheet, ID_WIZFINISH);
        return ID_WIZFINISH;
    });
    ASSERT_TRUE(Choose(kPrintSettings));
    SetUsePrintWizard(0);
    ASSERT_EQ(asked, (std::vector<std::string>{"Grid Lines", "Arrows", "Centre"}));
    for (size_t i = 0; i < questions.size(); ++i)
        EXPECT_EQ(ticked[i], questions[i].tickedBefore) << questions[i].page;
    EXPECT_EQ(settings.GetOption(1), 0);
    EXPECT_EQ(settings.GetOption(10), 1);
    EXPECT_TRUE(settings.GetCentreAcross());
    EXPECT_FALSE(settings.GetCentreDown());
}

// Make Default in the Print Settings dialog's menu reaches the next new
// design: its what-to-print choice (design only) and its page overlap (5)
// are those made the default, not the starting ones (design and key,
// overlap 2). A new design's print options start from the starting ones
// when its document is made and when it is cleared for its size; the
// defaults must come after both.
TEST_F(PrintSettingsDialogTest, MakeDefaultReachesTheNextNewDesign)
{
    // The default file the program ships goes back in place afterwards.
    struct PutBack {
        std::string path = TestProgramFolder() + "/default.pst";
        std::string bytes = ReadFileBytes(path);
        ~PutBack()
        {
            if (!bytes.empty())
                WriteFileBytes(path, bytes);
            else
                std::remove(path.c_str());
        }
    } putBack;
    CPrintOptions& options = document->GetPrintOptions();
    options.SetOption(0, 0);
    options.SetOption(6, 5);
    RunDialog(
        [&](HWND d) {
            ExpectMessageBox ask("Do you wish to make these the default print settings for new designs?", IDYES);
            SendMessage(d, WM_COMMAND, 2188, 0);
        },
        IDCANCEL);
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* fresh = GetActiveDocument();
    ASSERT_NE(fresh, document);
    EXPECT_EQ(fresh->GetPrintOptions().GetOption(0), 0);
    EXPECT_EQ(fresh->GetPrintOptions().GetOption(6), 5);
}

// A page layout prints its own pages: a silent count for no destination
// gives option 9 the layout's page count (three pages here) and shows
// nothing; the Print Settings command (as the print preview bar's button
// sends it) shows the Print Settings dialog for the layout.
TEST_F(PrintSettingsDialogTest, APageLayoutCountsItsPagesSilentlyAndShowsTheDialogWhenAsked)
{
    ASSERT_TRUE(Choose(4307));
    CTavelDoc* layout = GetActiveDocument();
    ASSERT_TRUE(layout->IsPageLayoutType());
    layout->GetPageLayout().AddPage();
    layout->GetPageLayout().AddPage();
    ASSERT_EQ(layout->GetPageLayout().GetPageCount(), 3);
    {
        ModalRecorder nothing;
        EXPECT_TRUE(SetupPrintSettings(FALSE, FALSE, 0, 0));
        EXPECT_TRUE(nothing.Requests().empty());
    }
    EXPECT_EQ(layout->GetPrintOptions().GetOption(8), 1);
    EXPECT_EQ(layout->GetPrintOptions().GetOption(9), 3);
    int shown = 0;
    ModalRecorder dialog([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 152)
            return std::nullopt;
        ++shown;
        return IDCANCEL;
    });
    frame->SendMessage(WM_COMMAND, kPrintSettings, 0);
    Pump();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(GetActiveDocument(), layout);
}

namespace {

// Walks the wizard to its Stitch Style page, reads the displays offered and
// the one selected, and finishes the wizard.
INT_PTR ReadWizardStitchStyle(HWND sheet, std::vector<std::string>& items, std::string& shown)
{
    HWND page = NextUntilWizardPage(sheet, "Stitch Style");
    for (int i = 0; i < (int)SendDlgItemMessage(page, 103, CB_GETCOUNT, 0, 0); ++i) {
        char text[64] = "";
        SendDlgItemMessage(page, 103, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
        items.push_back(text);
    }
    const int selected = (int)SendDlgItemMessage(page, 103, CB_GETCURSEL, 0, 0);
    shown = selected >= 0 && selected < (int)items.size() ? items[(size_t)selected] : "";
    while (WizardPageCaption(sheet) != "Finish" && IsWindowEnabled(GetDlgItem(sheet, ID_WIZNEXT)))
        Click(sheet, ID_WIZNEXT);
    Click(sheet, ID_WIZFINISH);
    return ID_WIZFINISH;
}

} // namespace

// A needlepoint design's Stitch Style page lists "Stitches", then the
// cross stitch displays, and shows the display the design holds: passing
// the page with Next keeps it.
TEST_F(PrintSettingsDialogTest, WizardStitchStyleOfANeedlepointDesignShowsItsOwnDisplay)
{
    ASSERT_TRUE(Choose(4180));
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 16);
    CPrintSettings& settings = GetActiveDocument()->GetPrintSettings();
    SetUsePrintWizard(1);
    const struct {
        int display;
        const char* shown;
    } cases[] = {{0, "Stitches"}, {1, "Blocks"}, {2, "Colour Symbols"}, {3, "Strokes"}, {6, "Blocks With B/W Symbols"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        settings.SetOption(3, c.display);
        std::vector<std::string> items;
        std::string shown;
        ModalRecorder wizard([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            return ReadWizardStitchStyle(request.window, items, shown);
        });
        ASSERT_TRUE(Choose(kPrintSettings));
        EXPECT_EQ(items, (std::vector<std::string>{"Stitches", "Crosses", "Blocks", "Colour Symbols", "Strokes",
                                                   "Black/White Symbols", "Blocks With Symbols",
                                                   "Blocks With B/W Symbols"}));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(settings.GetOption(3), c.display);
    }
    SetUsePrintWizard(0);
}

TEST_F(PrintSettingsDialogTest, WizardFitToOnePageReachesToThePrintedAnnotations)
{
    // Stitches in cells 0 to 9 and an arrow from cell (0, 0) to (79, 9):
    // with annotations printed and the used grid only, 79 cells across and
    // 9 down are printed; on the 8 x 10 inch page (no key beside the
    // design) 80 / 8 = 10 squares an inch fit across, 10 / 10 = 1 down,
    // so the page fits one more than the larger: 11.
    EightByTenPage page;
    SetUsePrintWizard(1);
    document->SetCellAt(0, 0, CCell(1));
    document->SetCellAt(9, 9, CCell(1));
    if (GetActiveLastColourIndex() < 1)
        SetActiveLastColourIndex(1);
    CArrowAnnotation arrow;
    arrow.SetRect(0, 0, 79, 9);
    document->GetAnnotations().AddArrow(arrow);
    CPrintSettings& settings = document->GetPrintSettings();
    settings.SetOption(0, 0);
    settings.SetOption(4, 0);
    settings.SetBlankBorderWidth(0);
    settings.SetPrintAnnotations(TRUE);
    const std::string fit = PrintoutSizePageText([](HWND) {}, "10", 1967);
    SetUsePrintWizard(0);
    EXPECT_EQ(fit, "(Fit to one page: 11 )");
}

TEST_F(PrintSettingsDialogTest, WizardPageCountFollowsTheBlankBorderAnswer)
{
    // The design only, of one stitch in a 100 x 100 grid, stored to print
    // the used grid with a border of 2 (5 x 5 squares: one page). Answering
    // "The entire design's grid printing" puts the whole grid on the 8 x 10
    // inch page at ten squares an inch: 80 across and, less 0.75 inch for
    // the page-order guide, 92 down, so 2 x 2 pages.
    EightByTenPage page;
    SetUsePrintWizard(1);
    document->SetCellAt(0, 0, CCell(1));
    CPrintSettings& settings = document->GetPrintSettings();
    settings.SetOption(0, 0);
    settings.SetOption(4, 0);
    settings.SetBlankBorderWidth(2);
    settings.SetPrintAnnotations(FALSE);
    settings.SetShowPageOrderGuide(TRUE);
    const std::string pages = PrintoutSizePageText(
        [](HWND sheet) { Click(NextUntilWizardPage(sheet, "Blank Border"), 1949); }, "10", 1707);
    SetUsePrintWizard(0);
    EXPECT_EQ(pages, "Number of pages: 4    ");
}

TEST_F(PrintSettingsDialogTest, WizardPrintoutSizeKeepsLargeSizesAndCancelKeepsTheSettings)
{
    SetUsePrintWizard(1);
    CPrintSettings& settings = document->GetPrintSettings();
    settings.SetOption(0, 0);
    settings.SetOption(4, 1);
    // A size of 250, which the Print Settings dialog takes (up to 1000),
    // is shown as it stands when the wizard opens, not cut to 100.
    settings.SetPrintoutSize(250.0);
    std::string shown, shownOnOpen;
    ModalRecorder wizard([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND sheet = request.window;
        HWND page = NextUntilWizardPage(sheet, "Printout Size");
        shownOnOpen = DialogItemText(page, 1966);
        TypeInto(page, 1966, "150");
        shown = DialogItemText(page, 1966);
        Click(sheet, ID_WIZNEXT);
        Click(sheet, ID_WIZFINISH);
        return ID_WIZFINISH;
    });
    ASSERT_TRUE(Choose(kPrintSettings));
    EXPECT_EQ(shownOnOpen, "250");
    EXPECT_EQ(shown, "150");
    EXPECT_DOUBLE_EQ(settings.GetPrintoutSize(), 150.0);

    ModalRecorder cancel([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND sheet = request.window;
        auto* pages = static_cast<CPropertySheet*>(CWnd::FromHandle(sheet));
        Click(pages->GetActivePage()->m_hWnd, 1710);
        Click(sheet, ID_WIZNEXT);
        Click(sheet, IDCANCEL);
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(kPrintSettings));
    EXPECT_EQ(settings.GetOption(0), 0);
    SetUsePrintWizard(0);
}

// The selected entry of a drop-down list.
std::string SelectedComboText(HWND page, int id)
{
    char text[100] = "";
    const LRESULT selected = SendDlgItemMessage(page, id, CB_GETCURSEL, 0, 0);
    if (selected >= 0)
        SendDlgItemMessage(page, id, CB_GETLBTEXT, (WPARAM)selected, (LPARAM)text);
    return text;
}

// Crochet and lace designs offer shorter lists of displays, so the stored
// display picks its item by position: crochet drops "Stitches", "Crosses"
// and "Strokes" (item n - 1 below 3, n - 2 from 3 on), lace keeps only the
// even displays (item n / 2). Each display is stored back unchanged.
TEST_F(PrintSettingsDialogTest, WizardStitchStyleOfCrochetAndLaceSelectsByTheStoredDisplay)
{
    SetUsePrintWizard(1);
    const std::vector<std::string> crochet{"Blocks", "Colour Symbols", "Black/White Symbols", "Blocks With Symbols",
                                           "Blocks With B/W Symbols"};
    const std::vector<std::string> lace{"Stitches", "Colour Symbols", "Black/White Symbols"};
    const struct {
        int type;
        int display;
        const std::vector<std::string>* items;
        const char* shown;
    } cases[] = {{64, 1, &crochet, "Blocks"},
                 {64, 2, &crochet, "Colour Symbols"},
                 {64, 4, &crochet, "Black/White Symbols"},
                 {64, 6, &crochet, "Blocks With B/W Symbols"},
                 {2048, 0, &lace, "Stitches"},
                 {2048, 4, &lace, "Black/White Symbols"},
                 {8192, 2, &lace, "Colour Symbols"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.display));
        document->SetDesignType(c.type, FALSE);
        CPrintSettings& settings = document->GetPrintSettings();
        settings.SetOption(3, c.display);
        std::vector<std::string> items;
        std::string shown;
        ModalRecorder wizard([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            return ReadWizardStitchStyle(request.window, items, shown);
        });
        ASSERT_TRUE(Choose(kPrintSettings));
        EXPECT_EQ(items, *c.items);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(settings.GetOption(3), c.display);
    }
    SetUsePrintWizard(0);
}

TEST_F(PrintSettingsDialogTest, WizardOffersALongStitchDesignTheListOfOtherTypes)
{
    // The wizard's table: a long stitch design gets the list of every type
    // without its own, "Stitches", "Blocks", "Colour Symbols", "Black/White
    // Symbols", "Blocks With Symbols", "Blocks With B/W Symbols"; display n
    // selects item n - 1 when n is 3 or more, else n. Outlines (display 8)
    // selects no item, and Next leaves the display as it was.
    ASSERT_TRUE(ChooseNewKnitting(4514));
    CTavelDoc* longStitch = GetActiveDocument();
    ASSERT_EQ(longStitch->GetDesignType(), 0x40000);
    longStitch->GetPrintSettings().SetOption(3, 8);
    SetUsePrintWizard(1);
    std::vector<std::string> shown, items;
    auto visitStitchStyle = [&](const char* choose) {
        ModalRecorder wizard([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            HWND sheet = request.window;
            HWND page = NextUntilWizardPage(sheet, "Stitch Style");
            shown.push_back(SelectedComboText(page, 103));
            items.clear();
            const int count = (int)SendDlgItemMessage(page, 103, CB_GETCOUNT, 0, 0);
            for (int i = 0; i < count; ++i) {
                char text[100] = "";
                SendDlgItemMessage(page, 103, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
                items.push_back(text);
            }
            if (choose) {
                SendDlgItemMessage(page, 103, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)choose);
                SendMessage(page, WM_COMMAND, MAKEWPARAM(103, CBN_SELCHANGE), (LPARAM)GetDlgItem(page, 103));
            }
            Click(sheet, ID_WIZNEXT);
            Click(sheet, ID_WIZFINISH);
            return ID_WIZFINISH;
        });
        EXPECT_TRUE(Choose(kPrintSettings));
    };
    visitStitchStyle(nullptr);
    EXPECT_EQ(items, (std::vector<std::string>{"Stitches", "Blocks", "Colour Symbols", "Black/White Symbols",
                                               "Blocks With Symbols", "Blocks With B/W Symbols"}));
    EXPECT_EQ(longStitch->GetPrintSettings().GetOption(3), 8);
    visitStitchStyle("Black/White Symbols");
    EXPECT_EQ(longStitch->GetPrintSettings().GetOption(3), 4);
    visitStitchStyle(nullptr);
    SetUsePrintWizard(0);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "", "Black/White Symbols"}));
    EXPECT_EQ(longStitch->GetPrintSettings().GetOption(3), 4);
}

TEST_F(PrintSettingsDialogTest, WizardTilingChoosesACustomShadeAndListsTheKeysCharts)
{
    SetUsePrintWizard(1);
    // Stitches across the whole 100 x 100: ten inches, several pages.
    for (int x = 0; x < 100; ++x)
        document->SetCellAt(x, x, CCell(1));
    if (GetActiveLastColourIndex() < 1)
        SetActiveLastColourIndex(1);
    CPrintSettings& settings = document->GetPrintSettings();
    settings.SetOption(0, 0);
    settings.SetOption(4, 1);
    settings.SetPrintoutSize(10.0);
    settings.SetCustomShadingColour(RGB(200, 100, 50));
    EightByTenPage page;
    // Two charts registered; the colour stitched has a number in DMC only.
    WriteChartMenuEntry(0, "DMC", 1.0, 1.0, "DMC.LST");
    WriteChartMenuEntry(1, "Empty Chart", 1.0, 1.0, "EMPTY.LST");
    std::vector<COLORREF> opened;
    bool fullOpen = false;
    COLORREF firstCustom = 0, secondCustom = 0;
    int answers = 0;
    ModalRecorder colours([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::ColourDialog)
            return std::nullopt;
        auto* chooser = static_cast<ColourDialogRequest*>(request.data);
        opened.push_back(chooser->initial);
        fullOpen = chooser->fullOpen;
        firstCustom = chooser->customColours[0];
        secondCustom = chooser->customColours[1];
        // The first time a colour is chosen, the second time Cancel.
        if (++answers == 1) {
            chooser->chosen = RGB(10, 20, 30);
            return IDOK;
        }
        return IDCANCEL;
    });
    std::vector<std::string> abbreviated;
    bool reached = false;
    ModalRecorder wizard([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND sheet = request.window;
        // Design and key: the Tiling page is offered for a design over
        // several pages.
        Click(static_cast<CPropertySheet*>(CWnd::FromHandle(sheet))->GetActivePage()->m_hWnd, 1711);
        for (int i = 0; i < 20 && WizardPageCaption(sheet) != "Tiling"; ++i)
            Click(sheet, ID_WIZNEXT);
        reached = WizardPageCaption(sheet) == "Tiling";
        HWND tiling = static_cast<CPropertySheet*>(CWnd::FromHandle(sheet))->GetActivePage()->m_hWnd;
        const int count = (int)SendDlgItemMessage(tiling, 1270, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[64] = "";
            SendDlgItemMessage(tiling, 1270, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
            abbreviated.push_back(text);
        }
        Select(tiling, 115, 4);   // "Custom": the chooser at once, a colour chosen
        Select(tiling, 115, 1);
        Click(tiling, 1912);      // "...": cancelled, "Custom" chosen all the same
        EXPECT_EQ(SendDlgItemMessage(tiling, 115, CB_GETCURSEL, 0, 0), 1);
        Select(tiling, 115, 4);
        EXPECT_EQ(SendDlgItemMessage(tiling, 115, CB_GETCURSEL, 0, 0), 4);
        // The overlap typed is kept within 0 to 10 as the edit is left,
        // written back, and given to the spin; a spin step goes on from
        // there (10 less one is 9) and stops at the ends.
        const struct {
            const char* typed;
            const char* shown;
        } overlaps[] = {{"25", "10"}, {"-3", "0"}, {"7", "7"}, {"12", "10"}};
        for (const auto& o : overlaps) {
            SetDlgItemText(tiling, 112, o.typed);
            SendMessage(tiling, WM_COMMAND, MAKEWPARAM(112, EN_KILLFOCUS), (LPARAM)GetDlgItem(tiling, 112));
            EXPECT_EQ(DialogItemText(tiling, 112), o.shown) << o.typed;
            EXPECT_EQ(SendDlgItemMessage(tiling, 1285, UDM_GETPOS32, 0, 0), std::atoi(o.shown)) << o.typed;
        }
        SendSpinStep(tiling, 1285, -1);
        EXPECT_EQ(DialogItemText(tiling, 112), "9");
        SendSpinStep(tiling, 1285, 1);
        SendSpinStep(tiling, 1285, 1);
        EXPECT_EQ(DialogItemText(tiling, 112), "10");
        while (WizardPageCaption(sheet) != "Finish" && IsWindowEnabled(GetDlgItem(sheet, ID_WIZNEXT)))
            Click(sheet, ID_WIZNEXT);
        Click(sheet, ID_WIZFINISH);
        return ID_WIZFINISH;
    });
    ASSERT_TRUE(Choose(kPrintSettings));
    SetUsePrintWizard(0);
    ASSERT_TRUE(reached);
    // Opened on the stored colour, then on the one chosen.
    EXPECT_EQ(opened, (std::vector<COLORREF>{RGB(200, 100, 50), RGB(10, 20, 30), RGB(10, 20, 30)}));
    EXPECT_TRUE(fullOpen);
    EXPECT_EQ(firstCustom, RGB(10, 20, 30));
    EXPECT_EQ(secondCustom, RGB(255, 255, 255));
    EXPECT_EQ(settings.GetOption(7), 4);
    EXPECT_EQ(settings.GetCustomShadingColour(), RGB(10, 20, 30));
    EXPECT_EQ(settings.GetOption(6), 10);
    WriteChartMenuEntry(0, "", 1.0, 1.0, "");
    WriteChartMenuEntry(1, "", 1.0, 1.0, "");
    // The charts the design's colour has a number in; an unused chart is
    // left out.
    EXPECT_EQ(abbreviated, (std::vector<std::string>{"<none>", "colour name", "DMC"}));

}

TEST_F(PrintSettingsDialogTest, TheWizardsFirstPageButtonEndsTheWizardForTheDialog)
{
    // The first page shows Next, not Finish: its "Use Print Settings
    // Dialog..." button still ends the wizard itself, and the dialog
    // follows.
    SetUsePrintWizard(1);
    std::vector<UINT> shown;
    bool ended = false;
    ModalRecorder both([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        shown.push_back(request.id);
        HWND d = request.window;
        if (request.id == 152)
            return IDCANCEL;
        auto* sheet = static_cast<CPropertySheet*>(CWnd::FromHandle(d));
        Click(sheet->GetActivePage()->m_hWnd, 1964);
        // Ended by the click, the wizard is hidden and finished.
        ended = !IsWindowVisible(d);
        return std::optional<INT_PTR>(ended ? ID_WIZFINISH : IDCANCEL);
    });
    ASSERT_TRUE(Choose(kPrintSettings));
    EXPECT_TRUE(ended);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], 152u);
    EXPECT_EQ(GetUsePrintWizard(), 0);
}

TEST_F(PrintSettingsDialogTest, TheDialogAndTheWizardHandOverToEachOther)
{
    SetUsePrintWizard(0);
    std::vector<UINT> shown;
    ModalRecorder both([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        shown.push_back(request.id);
        HWND d = request.window;
        if (request.id == 152) {
            if (shown.size() == 1) {
                Click(d, 1555);
                return std::optional<INT_PTR>(0);
            }
            return IDCANCEL;
        }
        // The wizard's first page hands back to the dialog.
        auto* sheet = static_cast<CPropertySheet*>(CWnd::FromHandle(d));
        Click(sheet->GetActivePage()->m_hWnd, 1964);
        return ID_WIZFINISH;
    });
    ASSERT_TRUE(Choose(kPrintSettings));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], 152u);
    EXPECT_EQ(shown[2], 152u);
    EXPECT_EQ(GetUsePrintWizard(), 0);
}

TEST_F(PrintSettingsDialogTest, ANewDesignPrintsAtTenSquaresAnInchWithNumberedGridLines)
{
    // Not "0.00" (fit to one page): ten squares an inch, which is
    // 10 x 100 / 25.4 = 39.37 squares per 10 cm with metric stitch counts.
    const struct {
        int metric;
        const char* shown;
    } cases[] = {{0, "10.00"}, {1, "39.37"}};
    for (const auto& c : cases) {
        SetStitchCountsAreMetric(c.metric);
        ASSERT_TRUE(Choose(4093));
        std::string size;
        bool numbered = false;
        RunDialog([&](HWND d) {
            size = DialogItemText(d, 114);
            numbered = IsDlgButtonChecked(d, 2279) == BST_CHECKED;
        }, IDCANCEL);
        EXPECT_EQ(size, c.shown);
        EXPECT_TRUE(numbered);
    }
    SetStitchCountsAreMetric(0);
}

TEST_F(PrintSettingsDialogTest, ANewDesignStartsWithTheStandardPrintout)
{
    // The titles above grid and key, the design with its key, the grid,
    // black/white symbols, an overlap of 2 lightly shaded, centre arrows
    // and the copyright line; every other item and option 0.
    ASSERT_TRUE(Choose(4093));
    const CPrintOptions& options = GetActiveDocument()->GetPrintOptions();
    const int items[10] = {1, 1, 0, 1, 1, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(options.GetInfoItem(i), items[i]) << "item " << i;
    int expected[19] = {};
    for (auto [index, value] : {std::pair{0, 1}, {1, 1}, {3, 4}, {6, 2}, {7, 1}, {10, 1}, {11, 1}})
        expected[index] = value;
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(options.GetOption(i), expected[i]) << "option " << i;
}

TEST_F(PrintSettingsDialogTest, EachStitchDisplayBringsItsBackstitchStyle)
{
    // Crosses, blocks and strokes print backstitches in solid colour (2),
    // colour symbols in the coloured pattern (5), black/white symbols and
    // blocks with symbols in the black pattern (3).
    const struct {
        int display, backstitch;
    } cases[] = {{0, 2}, {1, 2}, {2, 5}, {3, 2}, {4, 3}, {5, 3}};
    for (const auto& c : cases) {
        int shown = -1;
        RunDialog([&](HWND d) {
            Select(d, 1257, 0);
            Select(d, 103, c.display);
            shown = (int)SendDlgItemMessage(d, 1257, CB_GETCURSEL, 0, 0);
        }, IDCANCEL);
        EXPECT_EQ(shown, c.backstitch) << c.display;
    }
}

TEST_F(PrintSettingsDialogTest, APrintoutOfOnePageKeepsItsKeyAndIsNotTiled)
{
    // 20 x 10 squares at ten an inch on an 8 x 10 inch page: one page, the
    // key beneath the design.
    EightByTenPage page;
    SetActiveDesignSize(20, 10);
    CPrintOptions& options = document->GetPrintOptions();
    options.SetPrintoutSize(10.0);
    options.SetOption(5, 1);
    std::string pages;
    RunDialog([&](HWND d) { pages = DialogItemText(d, 111); });
    EXPECT_EQ(pages, "Number of pages: 1    ");
    EXPECT_EQ(options.GetOption(5), 0);
    EXPECT_EQ(options.GetInfoItem(2), 0);
    EXPECT_EQ(options.GetOption(9), 1);
}

TEST_F(PrintSettingsDialogTest, CentreArrowsAreOfferedWhereTheChartHasACentre)
{
    // Knitting and crochet charts have no centre arrows.
    const struct {
        int type;
        bool shown;
    } cases[] = {{1, true}, {2, false}, {64, false}};
    for (const auto& c : cases) {
        document->SetDesignType(c.type, FALSE);
        bool shown = !c.shown;
        RunDialog([&](HWND d) { shown = IsWindowVisible(GetDlgItem(d, 105)) != FALSE; }, IDCANCEL);
        EXPECT_EQ(shown, c.shown) << c.type;
    }
}

TEST_F(PrintSettingsDialogTest, EveryCentreArrowButtonChoosesItsStyle)
{
    // The six arrow buttons in order: no arrows, then styles 1 to 5.
    const int buttons[6] = {1915, 1916, 1917, 1918, 1919, 1924};
    CPrintOptions& options = document->GetPrintOptions();
    for (int style = 0; style < 6; ++style) {
        options.SetCentreArrowStyle(style == 0 ? 5 : 0);
        ModalRecorder marks([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 374)
                return std::nullopt;
            Click(request.window, buttons[style]);
            Click(request.window, 1);
            return IDOK;
        });
        RunDialog([&](HWND d) { Click(d, 1914); }, IDCANCEL);
        EXPECT_EQ(options.GetCentreArrowStyle(), style) << buttons[style];
    }
}

TEST_F(PrintSettingsDialogTest, PreviewFromTheDialogShowsThePreviewOfItsDestination)
{
    // Each way into Print Settings previews with the bar of its own
    // destination: the bar's print button repeats that destination's
    // command (the printer's 2445, bitmap 2446, EPS 2447, PDF 2824), and
    // plain Print Settings gets the framework's bar with Print Settings on
    // it (4141).
    const struct {
        int command;
        int barButton;
    } cases[] = {{kPrintSettings, 4141}, {4005, 2445}, {4325, 2446}, {4343, 2447}, {4780, 2824}};
    for (const auto& c : cases) {
        int shown = 0;
        ModalRecorder settings([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 152)
                return std::nullopt;
            ++shown;
            Click(request.window, 1332);
            return IDCANCEL;
        });
        // The printer's Print comes from the toolbar's button (or Ctrl+P),
        // the others from the File menu.
        if (c.command == 4005)
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(4005, 0), 0);
        else
            ASSERT_TRUE(Choose(c.command)) << c.command;
        Pump();
        EXPECT_EQ(shown, 1) << c.command;
        ASSERT_TRUE(frame->IsPrintPreview()) << c.command;
        CWnd* bar = frame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
        ASSERT_NE(bar, nullptr) << c.command;
        EXPECT_NE(bar->GetDlgItem(c.barButton), nullptr) << c.command;
        bar->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, BN_CLICKED),
                         (LPARAM)bar->GetDlgItem(AFX_ID_PREVIEW_CLOSE)->m_hWnd);
        Pump();
        ASSERT_FALSE(frame->IsPrintPreview()) << c.command;
    }
}

TEST_F(PrintSettingsDialogTest, KeyLayoutPreviewShowsTheKeyInASunkenFrame)
{
    // A key of one literal line in the preview box: the box is framed
    // black along its left and top and white along its right and bottom,
    // and the line's text prints dark inside it.
    document->GetPrintOptions().SetKeyLayout("Roses and Lilies");
    bool captured = false;
    COLORREF top = 0, left = 0, bottom = 0, right = 0;
    int inked = 0;
    ModalRecorder layout([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 180)
            return std::nullopt;
        const WindowImage image = CaptureWindow(GetDlgItem(request.window, 1319));
        captured = image.width > 10 && image.height > 10;
        if (!captured)
            return IDCANCEL;
        const int midX = image.width / 2, midY = image.height / 2;
        top = image.At(midX, 0);
        left = image.At(0, midY);
        bottom = image.At(midX, image.height - 1);
        right = image.At(image.width - 1, midY);
        for (int y = 1; y < image.height - 1; ++y)
            for (int x = 1; x < image.width - 1; ++x) {
                const COLORREF p = image.At(x, y);
                inked += GetRValue(p) < 128 && GetGValue(p) < 128 && GetBValue(p) < 128;
            }
        return IDCANCEL;
    });
    RunDialog([&](HWND d) { Click(d, 1184); }, IDCANCEL);
    ASSERT_TRUE(captured);
    EXPECT_EQ(top, RGB(0, 0, 0));
    EXPECT_EQ(left, RGB(0, 0, 0));
    EXPECT_EQ(bottom, RGB(255, 255, 255));
    EXPECT_EQ(right, RGB(255, 255, 255));
    EXPECT_GT(inked, 20);
}

TEST_F(PrintSettingsDialogTest, PunchCardsChooseHowTheirHolesPrint)
{
    // A punch card offers its three hole displays with the stored one
    // chosen; the choice made is stored on OK.
    document->SetDesignType(256, FALSE);
    CPrintOptions& options = document->GetPrintOptions();
    options.SetOption(1, 1);
    options.SetPunchCardHoleDisplay(1);
    std::vector<std::string> entries;
    int shown = -1;
    RunDialog([&](HWND d) {
        const int count = (int)SendDlgItemMessage(d, 1205, CB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[64] = "";
            SendDlgItemMessage(d, 1205, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
            entries.push_back(text);
        }
        shown = (int)SendDlgItemMessage(d, 1205, CB_GETCURSEL, 0, 0);
        Select(d, 1205, 2);
    });
    EXPECT_EQ(entries, (std::vector<std::string>{"All Holes", "Used Holes", "Shape"}));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(options.GetPunchCardHoleDisplay(), 2);
}

TEST_F(PrintSettingsDialogTest, AKeyLongerThanThreeQuartersOfThePageIsTickedOntoItsOwnPages)
{
    // 200 lines of key on a 10 inch page: far more than the 7.5 inches a
    // key may take beneath the design, so the box for a separate key comes
    // ticked even though the design left it off, and the design keeps the
    // flag as 1, also when only the design is printed (Design Only, 0;
    // Design and Key, 1).
    EightByTenPage page;
    SetActiveDesignSize(20, 10);
    CPrintOptions& options = document->GetPrintOptions();
    CString layout;
    for (int i = 0; i < 200; ++i)
        layout += "Key line\r\n";
    options.SetKeyLayout(layout);
    options.SetPrintoutSize(10.0);
    for (int what : {0, 1}) {
        options.SetOption(0, what);
        options.SetInfoItem(2, 0);
        UINT state = BST_UNCHECKED;
        RunDialog([&](HWND d) { state = IsDlgButtonChecked(d, 108); });
        EXPECT_EQ(state, (UINT)BST_CHECKED) << what;
        EXPECT_EQ(options.GetInfoItem(2), 1) << what;
    }
}
