// The New Thread Organiser dialog from File > New > Thread Organiser and
// Regenerate Thread Organiser in the organiser's Edit menu: the cards it
// builds from a saved design, its checks of the typed values, the overlap
// question, Column Widths, ".TST" settings files and the preview.
#include "document/active_document.h"
#include "text/areas/text_char.h"
#include "lines/line_segment.h"
#include "chart/cell.h"
#include "document/open_any_file.h"
#include "foundation/streams.h"
#include "document/tavel_doc.h"
#include "foundation/settings_file.h"
#include "palette/palette_colour.h"
#include "platform/base/paths.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/print_preview.h"
#include "platform/gdi/printers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/text_page_area.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "support/file_bytes.h"
#include "support/pdf_pages.h"
#include "text/areas/text_area.h"
#include "text/areas/text_cell.h"
#include "text/areas/text_paragraph.h"
#include "threadusage/new_thread_organiser_dlg.h"
#include "threadusage/thread_organiser_settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kNewOrganiser = 4322;
constexpr int kRegenerate = 4323;

// The text of a cell of a table area, without its paragraph mark.
std::string OrganiserCellText(const CPageArea* area, int row, int column)
{
    const auto* text = dynamic_cast<const CTextPageArea*>(area);
    const CTextArea* table = text ? text->GetTextArea(0) : nullptr;
    const CTextCell* cell = table ? table->GetCell(row, column) : nullptr;
    if (!cell)
        return "<none>";
    std::string s = cell->GetText().GetString();
    while (!s.empty() && (s.back() == '\n' || (unsigned char)s.back() == 182))
        s.pop_back();
    return s;
}

bool OrganiserCellHasSymbol(const CPageArea* area, int row, int column)
{
    const auto* text = dynamic_cast<const CTextPageArea*>(area);
    const CTextArea* table = text ? text->GetTextArea(0) : nullptr;
    const CTextCell* cell = table ? table->GetCell(row, column) : nullptr;
    const CTextParagraph* paragraph = cell && cell->GetParagraphCount() ? cell->GetParagraph(0) : nullptr;
    return paragraph && paragraph->GetCharCount() && paragraph->GetChar(0)->IsSymbol();
}

// The kind of symbol a cell of a table area starts with (TEXT_PLAIN when
// it starts with none).
int OrganiserCellSymbolKind(const CPageArea* area, int row, int column)
{
    const auto* text = dynamic_cast<const CTextPageArea*>(area);
    const CTextArea* table = text ? text->GetTextArea(0) : nullptr;
    const CTextCell* cell = table ? table->GetCell(row, column) : nullptr;
    const CTextParagraph* paragraph = cell && cell->GetParagraphCount() ? cell->GetParagraph(0) : nullptr;
    return paragraph && paragraph->GetCharCount() ? paragraph->GetChar(0)->GetKind() : TEXT_PLAIN;
}

void SetOrganiserEdit(HWND dialog, int id, const char* text)
{
    SetDlgItemText(dialog, id, text);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, id));
}

class ThreadOrganiserProgramTest : public ShellTest {
protected:
    // The files the tests write go with each test: a settings file left
    // behind would make the next test's Save ask about replacing it.
    void TearDown() override
    {
        ShellTest::TearDown();
        std::error_code ignored;
        for (const char* name : {"threads.wxs", "cards.wxs", "cards.tst", "cards.pdf", "logo.bmp"})
            std::filesystem::remove(TestProgramFolder() + "/" + name, ignored);
    }

    // A cross stitch design of the given number of colours, each in one
    // cell, colour c named "T" and its number, saved as threads.wxs.
    std::string SaveDesignOfThreads(int threads)
    {
        EXPECT_TRUE(Choose(4093));
        CTavelDoc* doc = GetActiveDocument();
        for (int c = 1; c <= threads; c++) {
            char name[16];
            std::snprintf(name, sizeof name, "T%02d", c);
            doc->GetColourRef(doc->GetChartName(), c).SetName(name);
            doc->SetCellAt(c % 20, c / 20, CCell(c));
        }
        const std::string path = ProgramFile("threads.wxs");
        EXPECT_TRUE(WriteDesignFile(path.c_str()));
        return path;
    }

    // File > New > Thread Organiser, the design chosen in its file dialog,
    // then act on the open dialog; the answer of act ends it.
    int NewOrganiser(const std::string& design, std::function<int(HWND)> act)
    {
        int result = 0;
        ModalRecorder files([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::FileDialog)
                return std::nullopt;
            static_cast<FileDialogRequest*>(request.data)->chosen = {design};
            return IDOK;
        });
        ScopedModalHook dialog([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 350)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 1346));
            result = act(request.window);
            return result;
        });
        EXPECT_TRUE(Choose(kNewOrganiser));
        return result;
    }
    static int PressOk(HWND dialog)
    {
        SimulateClick(GetDlgItem(dialog, IDOK));
        return IDOK;
    }
    CLayoutPage* Page(int index = 0) { return GetActiveDocument()->GetPageLayout().GetPage(index); }
};

} // namespace

TEST_F(ThreadOrganiserProgramTest, NewOrganiserFillsTwoByTwoCardsFromTheDesign)
{
    const std::string design = SaveDesignOfThreads(20);
    // The menus offer the command.
    EXPECT_TRUE(MenuIds().count(kNewOrganiser));
    std::string countText;
    NewOrganiser(design, [&](HWND dialog) {
        countText = DialogItemText(dialog, 1811);
        EXPECT_EQ(DialogItemText(dialog, 1715), "threads.wxs");
        CheckDlgButton(dialog, 1823, BST_UNCHECKED);
        SetOrganiserEdit(dialog, 1809, "25");
        return PressOk(dialog);
    });
    EXPECT_EQ(countText, "20 different threads are used in the design");
    CTavelDoc* organiser = GetActiveDocument();
    ASSERT_NE(organiser, nullptr);
    EXPECT_EQ(organiser->GetDesignType(), 0x8000);
    EXPECT_TRUE(organiser->IsChanged());
    // Make Landscape off: the printer setup's orientation is 1 (portrait).
    EXPECT_EQ(organiser->GetPrinterSetup().orientation, 1);
    ASSERT_EQ(organiser->GetPageLayout().GetPageCount(), 1);
    // Four cards, built column by column, each of two tables and four
    // dotted cut lines.
    CLayoutPage* page = Page();
    ASSERT_EQ(page->GetAreaCount(), 24);
    const CPageArea* left = page->GetArea(0);
    const CPageArea* right = page->GetArea(1);
    const double cw = organiser->GetWidth() / 25.4 / 2;
    EXPECT_NEAR(left->GetLeft(), 0, 1e-9);
    EXPECT_NEAR(left->GetRight(), cw / 2, 1e-9);
    EXPECT_NEAR(right->GetLeft(), cw / 2, 1e-9);
    EXPECT_NEAR(left->GetTop(), 0.07, 1e-9);
    for (int h = 0; h < 8; h++) {
        char left_number[8], right_number[8];
        std::snprintf(left_number, sizeof left_number, "T%02d", h + 1);
        std::snprintf(right_number, sizeof right_number, "T%02d", h + 9);
        EXPECT_EQ(OrganiserCellText(left, h, 2), left_number);
        EXPECT_EQ(OrganiserCellText(left, h, 0), "+");
        EXPECT_TRUE(OrganiserCellHasSymbol(left, h, 1));
        EXPECT_EQ(OrganiserCellText(right, h, 0), right_number);
        EXPECT_EQ(OrganiserCellText(right, h, 2), "+");
    }
    const auto* line = dynamic_cast<const CLinePageArea*>(page->GetArea(2));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLineStyle(), 2);
    // Card (column 1, row 0) holds threads 17 to 20 on its left; with
    // repeat cards, card (0, 1) starts again at thread 1.
    const CPageArea* third = page->GetArea(12);
    EXPECT_NEAR(third->GetLeft(), cw, 1e-9);
    EXPECT_EQ(OrganiserCellText(third, 0, 2), "T17");
    EXPECT_EQ(OrganiserCellText(third, 3, 2), "T20");
    EXPECT_EQ(OrganiserCellText(third, 4, 2), "");
    EXPECT_EQ(OrganiserCellText(page->GetArea(6), 0, 2), "T01");
    // Column widths by ratio: holes 2, symbols 4, numbers 4 of 20; 25
    // points of spacing split 12 before and 13 after each entry.
    const CTextCell* hole = static_cast<const CTextPageArea*>(left)->GetTextArea(0)->GetCell(0, 0);
    EXPECT_NEAR(hole->columnWidth, cw * 2 / 20, 1e-9);
    EXPECT_FALSE(hole->autoFit);
    const CTextCell* number = static_cast<const CTextPageArea*>(left)->GetTextArea(0)->GetCell(0, 2);
    EXPECT_NEAR(number->columnWidth, cw * 4 / 20, 1e-9);
    EXPECT_EQ(number->GetParagraph(0)->spaceBefore, 12);
    EXPECT_EQ(number->GetParagraph(0)->spaceAfter, 13);
    EXPECT_EQ(number->GetParagraph(0)->alignment, ALIGN_LEFT);
    const CTextCell* rightNumber = static_cast<const CTextPageArea*>(right)->GetTextArea(0)->GetCell(0, 0);
    EXPECT_EQ(rightNumber->GetParagraph(0)->alignment, ALIGN_RIGHT);
    EXPECT_EQ(GetSettingString("ThreadOrganiser", "Spacing", "").GetString(), std::string("25pt"));

    // The settings travel with the organiser's file.
    const std::string saved = ProgramFile("cards.wxs");
    ASSERT_TRUE(WriteDesignFile(saved.c_str()));
    WriteSettingString("ThreadOrganiser", "Spacing", "3pt");
    CTavelDoc reopened(1, TRUE);
    {
        CActiveDocumentScope scope(&reopened);
        CStream* stream = OpenStream(saved.c_str(), 35, FALSE);
        ASSERT_NE(stream, nullptr);
        EXPECT_TRUE(LoadDesignStream(stream, OPEN_HIDDEN));
        CloseStream(stream);
    }
    EXPECT_STREQ(reopened.GetOrganiserSettings().spacing.GetString(), "25pt");
    EXPECT_FALSE(reopened.GetOrganiserSettings().makeLandscape);
    EXPECT_EQ(reopened.GetDesignType(), 0x8000);
    EXPECT_EQ(reopened.GetPageLayout().GetPage(0)->GetAreaCount(), 24);
}

TEST_F(ThreadOrganiserProgramTest, WithoutRepeatCardsFortyThreadsOnOneSideTakeTwoPages)
{
    const std::string design = SaveDesignOfThreads(40);
    NewOrganiser(design, [&](HWND dialog) {
        CheckRadioButton(dialog, 1804, 1806, 1804);
        CheckDlgButton(dialog, 1814, BST_UNCHECKED);
        CheckDlgButton(dialog, 1821, BST_UNCHECKED);
        return PressOk(dialog);
    });
    CTavelDoc* organiser = GetActiveDocument();
    ASSERT_EQ(organiser->GetPageLayout().GetPageCount(), 2);
    // The Page menu comes with the second page.
    Pump();
    EXPECT_TRUE(MenuIds().count(4314));
    // One table per card, no cut lines; the strip is absent, so the table
    // takes the whole card.
    ASSERT_EQ(Page(1)->GetAreaCount(), 4);
    const CPageArea* first = Page(1)->GetArea(0);
    EXPECT_NEAR(first->GetRight() - first->GetLeft(), organiser->GetWidth() / 25.4 / 2, 1e-9);
    EXPECT_EQ(OrganiserCellText(first, 0, 2), "T33");
    EXPECT_EQ(OrganiserCellText(first, 7, 2), "T40");
    // The left-side-only card has its holes on the outer, left side.
    EXPECT_EQ(OrganiserCellText(first, 0, 0), "+");
    for (int a = 1; a < 4; a++)
        EXPECT_EQ(OrganiserCellText(Page(1)->GetArea(a), 0, 2), "") << a;
}

TEST_F(ThreadOrganiserProgramTest, TypedValuesAreHeldToTheirBounds)
{
    const std::string design = SaveDesignOfThreads(3);
    struct Typed {
        int edit;
        const char* typed;
        const char* shown;
    };
    const Typed cases[] = {{1690, "0", "1"},      {1690, "25", "10"},   {1692, "11", "10"}, {1807, "0", "1"},
                           {1807, "250", "100"}, {1809, "12", "12pt"}, {1809, "2000", "1440pt"}};
    NewOrganiser(design, [&](HWND dialog) {
        for (const Typed& c : cases) {
            SetOrganiserEdit(dialog, c.edit, c.typed);
            EXPECT_EQ(DialogItemText(dialog, c.edit), c.shown) << c.edit << " " << c.typed;
        }
        // A spin step adds to the spin's position, within the bounds.
        SetOrganiserEdit(dialog, 1690, "10");
        NMUPDOWN step{};
        step.hdr.hwndFrom = GetDlgItem(dialog, 1691);
        step.hdr.idFrom = 1691;
        step.hdr.code = UDN_DELTAPOS;
        step.iDelta = 1;
        SendMessage(dialog, WM_NOTIFY, 1691, (LPARAM)&step);
        EXPECT_EQ(DialogItemText(dialog, 1690), "10");
        step.iDelta = -3;
        SendMessage(dialog, WM_NOTIFY, 1691, (LPARAM)&step);
        EXPECT_EQ(DialogItemText(dialog, 1690), "7");
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    // Cancel writes nothing and makes no organiser.
    EXPECT_EQ(GetActiveDocument()->GetDesignType(), 1);
    EXPECT_FALSE(HasSetting("ThreadOrganiser", "Columns"));
}

TEST_F(ThreadOrganiserProgramTest, OverlappingCardsAskWhetherToChangeTheSettings)
{
    const std::string design = SaveDesignOfThreads(30);
    for (const int answer : {IDYES, IDNO}) {
        int asked = 0;
        int areasWhileOpen = -1;
        ModalRecorder question([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::MessageBox || request.caption != "Overlapping Areas")
                return std::nullopt;
            ++asked;
            EXPECT_EQ(request.text,
                      "Areas within the page now overlap.\nDo you wish to alter the settings for the thread organiser?");
            return answer;
        });
        NewOrganiser(design, [&](HWND dialog) {
            // A hundred entries spaced an inch apart cannot fit a card.
            SetOrganiserEdit(dialog, 1807, "100");
            SetOrganiserEdit(dialog, 1809, "72");
            SimulateClick(GetDlgItem(dialog, IDOK));
            areasWhileOpen = Page()->GetAreaCount();
            if (answer == IDNO)
                return IDOK;
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        });
        EXPECT_EQ(asked, 1) << answer;
        ASSERT_EQ(GetActiveDocument()->GetDesignType(), 0x8000) << answer;
        if (answer == IDYES) {
            // The dialog stayed open over an emptied page.
            EXPECT_EQ(areasWhileOpen, 0);
            EXPECT_EQ(Page()->GetAreaCount(), 0);
        } else {
            EXPECT_GT(areasWhileOpen, 0);
            EXPECT_TRUE(Page()->HasOverlappingAreas());
        }
    }
}

TEST_F(ThreadOrganiserProgramTest, ColumnWidthsOfNothingBecomeOneEach)
{
    CThreadOrganiserSettings settings;
    struct WidthsCase {
        const char* holes;
        const char* number;
        const char* symbol;
        const char* vertical;
        int expected[4]; // holes, numbers, symbols, vertical text
    };
    const WidthsCase cases[] = {{"0", "0", "0", "0", {1, 1, 1, 1}},
                                {"0", "3", "5", "2000", {0, 3, 5, 1000}}};
    for (const WidthsCase& c : cases) {
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 351)
                return std::nullopt;
            SetOrganiserEdit(request.window, 1818, c.holes);
            SetOrganiserEdit(request.window, 1048, c.number);
            SetOrganiserEdit(request.window, 1820, c.symbol);
            SetOrganiserEdit(request.window, 1827, c.vertical);
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        CColumnWidthsDlg dialog(frame, &settings);
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(settings.holesWidth, c.expected[0]);
        EXPECT_EQ(settings.numbersWidth, c.expected[1]);
        EXPECT_EQ(settings.symbolsWidth, c.expected[2]);
        EXPECT_EQ(settings.verticalTextWidth, c.expected[3]);
    }
}

TEST_F(ThreadOrganiserProgramTest, RegenerateShowsTheOrganisersOwnSettings)
{
    const std::string design = SaveDesignOfThreads(5);
    NewOrganiser(design, [&](HWND dialog) {
        SetOrganiserEdit(dialog, 1690, "3");
        return PressOk(dialog);
    });
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 0x8000);
    EXPECT_TRUE(MenuIds().count(kRegenerate));
    WriteSettingInt("ThreadOrganiser", "Columns", 7);
    std::string caption, columns, count;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 350)
            return std::nullopt;
        char text[64] = {};
        GetWindowText(request.window, text, sizeof text);
        caption = text;
        columns = DialogItemText(request.window, 1690);
        count = DialogItemText(request.window, 1811);
        SetOrganiserEdit(request.window, 1690, "1");
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    });
    GetActiveDocument()->SetChanged(FALSE);
    ASSERT_TRUE(Choose(kRegenerate));
    EXPECT_EQ(caption, "Regenerate Thread Organiser");
    EXPECT_EQ(columns, "3");
    EXPECT_EQ(count, "5 different threads are used in the design");
    // One column of two cards of one table pair and four lines each.
    EXPECT_EQ(Page()->GetAreaCount(), 12);
    EXPECT_TRUE(GetActiveDocument()->IsChanged());
}

TEST_F(ThreadOrganiserProgramTest, SettingsFilesKeepEveryFieldAndTheFilesTheyNameAreOnlyRead)
{
    const std::string design = SaveDesignOfThreads(4);
    const std::string logo = TestProgramFolder() + "/logo.bmp";
    WriteFileBytes(logo, "not a picture");
    const std::string designBytes = ReadFileBytes(NativePathFromWindows(design.c_str()));
    const std::string tst = TestProgramFolder() + "/cards.tst";
    int fileDialogs = 0;
    ModalRecorder files([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::FileDialog)
            return std::nullopt;
        ++fileDialogs;
        auto* file = static_cast<FileDialogRequest*>(request.data);
        // The first choice is the design, the logo next, then the settings.
        file->chosen = {fileDialogs == 1 ? design : WindowsPathFromNative(fileDialogs == 2 ? logo : tst)};
        return IDOK;
    });
    ScopedModalHook saving([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 350)
            return std::nullopt;
        SimulateClick(GetDlgItem(request.window, 1346));
        SimulateClick(GetDlgItem(request.window, 1824));
        SendDlgItemMessage(request.window, 1826, CB_SETCURSEL, 1, 0);
        SetOrganiserEdit(request.window, 1692, "3");
        SetOrganiserEdit(request.window, 1809, "30");
        SetDlgItemText(request.window, 1812, "Head\r\nLine two");
        SetDlgItemText(request.window, 1815, "Along");
        CheckDlgButton(request.window, 2347, BST_UNCHECKED);
        SimulateClick(GetDlgItem(request.window, 1766));
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(kNewOrganiser));
    ASSERT_TRUE(std::filesystem::exists(tst));
    const std::string bytes = ReadFileBytes(tst);
    ASSERT_GE(bytes.size(), 8u);
    // Chunk 1742 first, the end marker last.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xCE\x06\x00\x00", 4));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\xFF\xFF\xFF\xFF"));

    // A fresh dialog loads it back.
    CThreadOrganiserSettings loaded;
    {
        ScopedModalHook loading([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 350)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 2348));
            EXPECT_EQ(DialogItemText(request.window, 1692), "3");
            EXPECT_EQ(DialogItemText(request.window, 1809), "30pt");
            EXPECT_EQ(SendDlgItemMessage(request.window, 1826, CB_GETCURSEL, 0, 0), 1);
            EXPECT_EQ(IsDlgButtonChecked(request.window, 2347), (UINT)BST_UNCHECKED);
            loaded.Assign(static_cast<CNewThreadOrganiserDlg*>(request.data)->GetSettings());
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        // A logo that is no picture keeps the strip's full height: the
        // cards are built as they stand.
        ModalRecorder keep([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::MessageBox)
                return std::nullopt;
            return IDNO;
        });
        fileDialogs = 2;
        WriteSettingInt("ThreadOrganiser", "Rows", 1);
        CNewThreadOrganiserDlg dialog(frame, FALSE);
        // The design chooser the dialog posts is answered with the settings
        // file too; the loaded paths stay.
        dialog.DoModal();
    }
    EXPECT_EQ(loaded.rows, 3);
    EXPECT_STREQ(loaded.header.GetString(), "Head\r\nLine two");
    EXPECT_STREQ(loaded.verticalText.GetString(), "Along");
    EXPECT_EQ(loaded.logoPosition, 1);
    EXPECT_EQ(std::string(loaded.logoFile.GetString()), WindowsPathFromNative(logo));
    // Building the cards read the files they name and changed neither.
    EXPECT_EQ(ReadFileBytes(logo), "not a picture");
    EXPECT_EQ(ReadFileBytes(NativePathFromWindows(design.c_str())), designBytes);
}

TEST_F(ThreadOrganiserProgramTest, RefreshPreviewDrawsThePageAndLeavesNoDocumentBehind)
{
    const std::string design = SaveDesignOfThreads(6);
    CTavelDoc* before = GetActiveDocument();
    bool previewed = false;
    int scrollRange = -1;
    NewOrganiser(design, [&](HWND dialog) {
        SetDlgItemText(dialog, 1838, "200%");
        SimulateClick(GetDlgItem(dialog, 1455));
        int low = 0, high = 0;
        SendDlgItemMessage(dialog, 1720, SBM_GETRANGE, (WPARAM)&low, (LPARAM)&high);
        scrollRange = high;
        previewed = GetActiveDocument() == before;
        // A page step moves half the range.
        SendMessage(dialog, WM_HSCROLL, SB_PAGEDOWN, (LPARAM)GetDlgItem(dialog, 1720));
        EXPECT_EQ(SendDlgItemMessage(dialog, 1720, SBM_GETPOS, 0, 0), high / 2);
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    EXPECT_TRUE(previewed);
    // A page at twice its size is wider than the preview.
    EXPECT_GT(scrollRange, 100);
    EXPECT_EQ(GetActiveDocument(), before);
}

TEST_F(ThreadOrganiserProgramTest, CardsPrintOnLandscapePages)
{
    const std::string design = SaveDesignOfThreads(12);
    NewOrganiser(design, [&](HWND dialog) {
        SetDlgItemText(dialog, 1812, "Kestrel cards");
        return PressOk(dialog);
    });
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 0x8000);
    // Make Landscape on (its default): orientation 2 (landscape).
    EXPECT_EQ(GetActiveDocument()->GetPrinterSetup().orientation, 2);
    // The organiser's page is the printable page turned on its side.
    EXPECT_GT(GetActiveDocument()->GetWidth(), GetActiveDocument()->GetHeight());
    const std::string pdf = TestProgramFolder() + "/cards.pdf";
    ASSERT_TRUE(ChoosePrintToPdfFile(pdf));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const std::string size = PdfInfoField(CommandOutput("pdfinfo '" + pdf + "' 2>&1"), "Page size:");
    double width = 0, height = 0;
    ASSERT_EQ(std::sscanf(size.c_str(), "%lf x %lf", &width, &height), 2) << size;
    EXPECT_GT(width, height) << size;
    const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(text.find("Kestrel cards"), std::string::npos) << text;
    EXPECT_NE(text.find("T12"), std::string::npos) << text;

    // The preview starts as well, and closing it gives the frame back.
    ASSERT_TRUE(Choose(ID_FILE_PRINT_PREVIEW));
    ASSERT_TRUE(frame->IsPrintPreview());
    CWnd* bar = frame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(bar, nullptr);
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, BN_CLICKED),
                     (LPARAM)bar->GetDlgItem(AFX_ID_PREVIEW_CLOSE)->m_hWnd);
    Pump();
    EXPECT_FALSE(frame->IsPrintPreview());
}

// A card's heading (link 3) edited in the Text Area dialog: "Update Cards"
// answered Yes puts the edited text on every card's heading, each in its
// own rectangle; answered No only the edited heading changes.
TEST_F(ThreadOrganiserProgramTest, UpdateCardsRepeatsAnEditedHeadingOnEveryCard)
{
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        const std::string design = SaveDesignOfThreads(12);
        NewOrganiser(design, [&](HWND dialog) {
            SetDlgItemText(dialog, 1812, "Kestrel cards");
            return PressOk(dialog);
        });
        Pump();
        std::vector<CTextPageArea*> headings;
        std::vector<std::vector<double>> rects;
        for (int i = 0; i < Page()->GetAreaCount(); ++i) {
            auto* text = dynamic_cast<CTextPageArea*>(Page()->GetArea(i));
            if (text && text->GetLinkId() == 3) {
                headings.push_back(text);
                rects.push_back({text->GetLeft(), text->GetTop(), text->GetRight(), text->GetBottom()});
            }
        }
        ASSERT_EQ(headings.size(), 4u);
        const std::string before = headings[1]->GetPlainText().GetString();
        std::string question;
        ModalRecorder dialogs([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::MessageBox) {
                question = request.caption + "|" + request.text;
                return answer;
            }
            if (request.kind != ModalKind::Dialog || request.id != 334)
                return std::nullopt;
            SimulateTyping(GetDlgItem(request.window, 1718), "Zed");
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        headings[0]->Edit();
        EXPECT_EQ(question, "Update Cards|Do you wish the edits to be repeated across the other (if any) cards?");
        std::vector<CTextPageArea*> after;
        for (int i = 0; i < Page()->GetAreaCount(); ++i) {
            auto* text = dynamic_cast<CTextPageArea*>(Page()->GetArea(i));
            if (text && text->GetLinkId() == 3)
                after.push_back(text);
        }
        ASSERT_EQ(after.size(), 4u);
        for (size_t card = 0; card < after.size(); ++card) {
            const std::string text = after[card]->GetPlainText().GetString();
            if (card == 0 || answer == IDYES)
                EXPECT_EQ(text.rfind("Zed", 0), 0u) << card << " " << text;
            else
                EXPECT_EQ(text, before) << card;
            EXPECT_EQ((std::vector<double>{after[card]->GetLeft(), after[card]->GetTop(), after[card]->GetRight(),
                                           after[card]->GetBottom()}),
                      rects[card])
                << card;
        }
        GetActiveDocument()->SetChanged(FALSE);
        Choose(ID_FILE_CLOSE);
    }
}

// The symbol a thread's entry shows follows how the design uses the
// thread: its cross-stitch symbol for whole or part stitches, else its
// backstitch symbol for lines longer than a hundredth of a cell, else its
// French knot symbol for knots. Eight threads, each used as the table
// below says (lines in 1/256 of a cell: 512 is two cells, 3 is 0.0117 of a
// cell, 2 is 0.0078).
TEST_F(ThreadOrganiserProgramTest, EachEntrysSymbolFollowsHowTheThreadIsUsed)
{
    const struct {
        bool cross, part;
        int line;
        bool knot;
        int symbol;
    } uses[] = {
        {true, false, 0, false, TEXT_CROSS_SYMBOL},     {false, true, 0, false, TEXT_CROSS_SYMBOL},
        {false, false, 512, false, TEXT_BACKSTITCH_SYMBOL}, {false, false, 0, true, TEXT_KNOT_SYMBOL},
        {false, false, 512, true, TEXT_BACKSTITCH_SYMBOL},  {false, true, 512, true, TEXT_CROSS_SYMBOL},
        {false, false, 3, true, TEXT_BACKSTITCH_SYMBOL},    {false, false, 2, true, TEXT_KNOT_SYMBOL},
    };
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* doc = GetActiveDocument();
    for (int c = 1; c <= 8; c++) {
        const auto& use = uses[c - 1];
        char name[16];
        std::snprintf(name, sizeof name, "T%02d", c);
        doc->GetColourRef(doc->GetChartName(), c).SetName(name);
        const int x = 2 * c, y = 4;
        if (use.cross)
            doc->SetCellAt(x, y, CCell(c));
        if (use.part) {
            CStitchCell record;
            *record.GetPart(0) = CCell(c);
            doc->SetStitchCellAt(x, y + 2, record);
        }
        if (use.line) {
            CLineSegment line;
            line.SetStartFixed(CIntPoint(256 * x, 256 * (y + 4)));
            line.SetEndFixed(CIntPoint(256 * x + use.line, 256 * (y + 4)));
            line.SetColour(c);
            doc->AddLine(line);
        }
        if (use.knot) {
            CLineSegment knot;
            knot.SetStartFixed(CIntPoint(256 * x + 128, 256 * (y + 6) + 128));
            knot.SetEndFixed(CIntPoint(256 * x + 128, 256 * (y + 6) + 128));
            knot.SetColour(c);
            doc->AddLine(knot);
        }
    }
    const std::string design = ProgramFile("threads.wxs");
    ASSERT_TRUE(WriteDesignFile(design.c_str()));
    NewOrganiser(design, PressOk);
    const CPageArea* left = Page()->GetArea(0);
    int seen = 0;
    for (int h = 0; h < 8; h++) {
        const std::string number = OrganiserCellText(left, h, 2);
        int c = 0;
        if (std::sscanf(number.c_str(), "T%d", &c) != 1 || c < 1 || c > 8)
            continue;
        ++seen;
        EXPECT_EQ(OrganiserCellSymbolKind(left, h, 1), uses[c - 1].symbol) << number;
    }
    EXPECT_EQ(seen, 8);
}
