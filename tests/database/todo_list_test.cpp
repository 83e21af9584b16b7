// The to-do list "tavel.tdo" and its dialogs, from the File menu: the bytes
// of entries new and old, damaged counts, and the dialogs' New, Edit,
// Delete All, Close and Esc.
#include "database_fixture.h"

#include "database/database_commands.h"
#include "database/todo_list.h"
#include "document/active_document.h"
#include "platform/gdi/cdc.h"
#include "platform/base/paths.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/list_view_messages.h"
#include "support/dialog_driving.h"
#include "support/memory_stream.h"
#include "support/pdf_pages.h"
#include "platform/framework/print_dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/printers.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/printer_dc.h"
#include "view/tavel_view.h"

#include <filesystem>

namespace {

std::string Le16(int value)
{
    return std::string{(char)(value & 0xFF), (char)((value >> 8) & 0xFF)};
}


// Entry bodies of chunk 4693 and of the older 4692.
std::string Entry(const std::string& design, const std::string& reminder, int completed, int hasPosition,
                  std::array<int, 4> position = {1, 1, 1, 1})
{
    std::string body = Counted(design) + Counted(reminder) + Le32((uint32_t)completed);
    for (int v : position)
        body += Le16(v);
    return Chunk(4693, body + Le32((uint32_t)hasPosition)) + EndOfChunks();
}

std::string OldEntry(const std::string& design, const std::string& reminder, int completed)
{
    return Chunk(4692, Counted(design) + Counted(reminder) + Le32((uint32_t)completed) + Le16(5) + Le16(6) + Le16(7) +
                           Le16(8)) +
           EndOfChunks();
}

std::vector<BYTE> TextBytes(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}

std::string Written(const CToDoList& list)
{
    MemoryStream memory;
    list.Write(memory.stream);
    const std::vector<BYTE> bytes = memory.Bytes();
    return std::string(bytes.begin(), bytes.end());
}

CToDoList ReadList(const std::string& bytes)
{
    MemoryStream memory(TextBytes(bytes));
    CToDoList list;
    list.Read(memory.stream);
    return list;
}

CToDoItem ItemAt(const CToDoList& list, int i)
{
    CToDoItem item;
    list.GetAt(&item, i);
    return item;
}

class ToDoListTest : public DatabaseTest {
protected:
    static std::string ListFile() { return TestProgramFolder() + "/tavel.tdo"; }
    void SetUp() override
    {
        DatabaseTest::SetUp();
        std::filesystem::remove(ListFile());
    }
    void TearDown() override
    {
        DatabaseTest::TearDown();
        std::filesystem::remove(ListFile());
    }

// Drives the To Do List dialog opened from the File menu.
    void RunToDoList(const std::function<void(HWND)>& act, INT_PTR end)
{
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 357) {
            act(request.window);
            if (end == IDOK)
                SimulateClick(GetDlgItem(request.window, IDOK));
            return end;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4326));
}
    // Prints the list from its dialog's Print... to the PDF printer's file pdf.
    void PrintListTo(const std::string& pdf)
    {
        RunToDoList(
            [&](HWND dialog) {
                ModalRecorder printer([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                    if (request.kind != ModalKind::PrintDialog)
                        return std::nullopt;
                    auto* answer = static_cast<PrintDialogRequest*>(request.data);
                    answer->printer = PdfPrinterName;
                    answer->outputFile = pdf;
                    return IDOK;
                });
                SimulateClick(GetDlgItem(dialog, 1763));
            },
            IDCANCEL);
    }

};

TEST_F(ToDoListTest, FilesAreWrittenAndReadAsTheFormatLaysThemOut)
{
    // An empty list: chunk 6243 holding the count 0, then the end marker.
    CToDoList list;
    EXPECT_EQ(Written(list), Chunk(6243, Le32(0)) + EndOfChunks());

    // Entries keep their order and their CR LF pairs.
    CToDoItem first;
    first.SetReminder("Buy\r\nthread");
    first.SetDesignPath("C:\\Designs\\ROSE.WXS");
    first.SetCompleted(TRUE);
    first.SetViewPosition({8, 9, 40, 300});
    first.SetHasViewPosition(TRUE);
    CToDoItem second;
    second.SetReminder("Frame it");
    list.Add(first);
    list.Add(second);
    const std::string expected =
        Chunk(6243, Le32(2) + Entry("C:\\Designs\\ROSE.WXS", "Buy\r\nthread", 1, 1, {8, 9, 40, 300}) +
                        Entry("", "Frame it", 0, 0)) +
        EndOfChunks();
    EXPECT_EQ(Written(list), expected);

    const CToDoList back = ReadList(expected);
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_STREQ(ItemAt(back, 0).GetReminder(), "Buy\r\nthread");
    EXPECT_EQ(ItemAt(back, 0).GetViewPosition(), (ViewPosition{8, 9, 40, 300}));
    EXPECT_TRUE(ItemAt(back, 0).IsCompleted());
    EXPECT_STREQ(ItemAt(back, 1).GetReminder(), "Frame it");
    EXPECT_STREQ(ItemAt(back, 1).GetCompletedText(), "No");
}

TEST_F(ToDoListTest, OldEntriesForeignChunksAndRepeatedListsAreRead)
{
    const std::string foreign = Chunk(77, "abc");
    const std::string file =
        Chunk(6243, Le32(2) + OldEntry("C:\\A.WXS", "old", 1) +
                        (foreign + Entry("", "with a stranger", 0, 0).substr(0))) +
        Chunk(9, "zz") + Chunk(6243, Le32(1) + Entry("", "second list", 0, 0)) + EndOfChunks();
    const CToDoList list = ReadList(file);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_STREQ(ItemAt(list, 0).GetDesignPath(), "C:\\A.WXS");
    EXPECT_FALSE(ItemAt(list, 0).HasViewPosition());
    EXPECT_STREQ(ItemAt(list, 1).GetReminder(), "with a stranger");
    EXPECT_STREQ(ItemAt(list, 2).GetReminder(), "second list");

    // An old entry saves again as chunk 4693 without a view position.
    CToDoList one;
    one.Add(ItemAt(list, 0));
    EXPECT_EQ(Written(one), Chunk(6243, Le32(1) + Entry("C:\\A.WXS", "old", 1, 0, {5, 6, 7, 8})) + EndOfChunks());
}

TEST_F(ToDoListTest, CountsAreBoundedByTheBytesBehindThem)
{
    struct Case {
        uint32_t count;
        std::string entries;
        int expected;
    };
    const Case cases[] = {
        // A body that ends early: the missing entries are appended empty,
        // but never more than the body's bytes could hold.
        {5, Entry("", "one", 0, 0), 5},
        {0x7FFFFFFF, Entry("", "one", 0, 0), (int)(Entry("", "one", 0, 0).size() / 4)},
        {0x80000000, Entry("", "one", 0, 0), 0},
        {3, "", 0},
    };
    for (const Case& c : cases) {
        const CToDoList list = ReadList(Chunk(6243, Le32(c.count) + c.entries) + EndOfChunks());
        EXPECT_EQ(list.GetCount(), c.expected) << c.count;
        if (c.expected > 0) {
            EXPECT_STREQ(ItemAt(list, 0).GetReminder(), "one");
        }
    }
    // A damaged chunk length ends the reading; entries read stay.
    const std::string good = Chunk(6243, Le32(1) + Entry("", "kept", 0, 0));
    const CToDoList damaged = ReadList(good + Le32(6243) + Le32(0x7FFFFFF0) + Le32(1));
    ASSERT_EQ(damaged.GetCount(), 1);
    EXPECT_STREQ(ItemAt(damaged, 0).GetReminder(), "kept");
}

// A point inside the list's first row, below its column headings.
constexpr int kFirstRowY = 30;

void SelectRow(HWND dialog, int row)
{
    HWND list = GetDlgItem(dialog, 1877);
    LVITEM item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(list, LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&item);
}

TEST_F(ToDoListTest, NewEntriesWithoutADesignAreSavedByCloseAndDroppedByEsc)
{
    std::string caption, currentText;
    BOOL useCurrentEnabled = TRUE;
    int relatedChecked = -1;
    auto addEntry = [&](HWND list) {
        ModalRecorder edit(DriveDialog(358, [&](HWND dialog) {
            char text[64] = "";
            GetWindowText(dialog, text, sizeof text);
            caption = text;
            currentText = DialogItemText(dialog, 1885);
            useCurrentEnabled = IsWindowEnabled(GetDlgItem(dialog, 1884));
            relatedChecked = IsDlgButtonChecked(dialog, 1882);
            SetDlgItemText(dialog, 1744, "Finish the rose\r\nborder");
        }));
        SimulateClick(GetDlgItem(list, 1120));
    };
    RunToDoList(addEntry, IDCANCEL);
    EXPECT_FALSE(std::filesystem::exists(ListFile()));
    EXPECT_EQ(caption, "New");
    EXPECT_EQ(currentText, "(unsaved design)");
    EXPECT_FALSE(useCurrentEnabled);
    EXPECT_EQ(relatedChecked, BST_CHECKED);

    RunToDoList(addEntry, IDOK);
    CToDoList saved;
    ASSERT_EQ(saved.GetCount(), 1);
    EXPECT_STREQ(ItemAt(saved, 0).GetReminder(), "Finish the rose\r\nborder");
    EXPECT_STREQ(ItemAt(saved, 0).GetDesignPath(), "");

    // Edit opens the selected entry as it was typed; what the user changes
    // replaces it, and the list still holds one entry.
    std::string shownText;
    RunToDoList(
        [&](HWND list) {
            ModalRecorder edit(DriveDialog(358, [&](HWND dialog) {
                shownText = DialogItemText(dialog, 1744);
                SetDlgItemText(dialog, 1744, "Finish the border");
            }));
            SelectRow(list, 0);
            SimulateClick(GetDlgItem(list, 1684));
        },
        IDOK);
    EXPECT_EQ(shownText, "Finish the rose\r\nborder");
    CToDoList edited;
    ASSERT_EQ(edited.GetCount(), 1);
    EXPECT_STREQ(ItemAt(edited, 0).GetReminder(), "Finish the border");

    // Delete All asks, and Yes empties the list.
    std::vector<std::string> asked;
    RunToDoList(
        [&](HWND list) {
            ModalRecorder yes([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::MessageBox)
                    return std::nullopt;
                asked.push_back(request.text);
                return IDYES;
            });
            SimulateClick(GetDlgItem(list, 2247));
            EXPECT_EQ(SendMessage(GetDlgItem(list, 1877), LVM_GETITEMCOUNT, 0, 0), 0);
        },
        IDOK);
    EXPECT_EQ(asked, std::vector<std::string>{"Do you wish to remove all of the to-do entries?"});
    EXPECT_EQ(CToDoList().GetCount(), 0);
}

// The reminder box takes Enter as a new line, but Escape typed in it cancels
// the New dialog as from any other control: nothing is added.
TEST_F(ToDoListTest, EnterInTheReminderStartsALineAndEscapeCancelsTheEntry)
{
    for (UINT last : {UINT(VK_ESCAPE), UINT(IDOK)}) {
        SCOPED_TRACE(last == VK_ESCAPE ? "Escape" : "OK");
        std::string typed;
        RunToDoList(
            [&](HWND list) {
                ModalRecorder edit([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                    if (request.kind != ModalKind::Dialog || request.id != 358)
                        return std::nullopt;
                    HWND box = GetDlgItem(request.window, 1744);
                    SetFocus(box);
                    SimulateTyping(box, "Buy");
                    SimulateKey(box, VK_RETURN);
                    SimulateTyping(box, "wool");
                    typed = DialogItemText(request.window, 1744);
                    if (last == VK_ESCAPE)
                        SimulateKey(box, VK_ESCAPE);
                    else
                        SimulateClick(GetDlgItem(request.window, IDOK));
                    // A dialog still open after the key is ended with a
                    // result the list would take as OK.
                    return IDOK;
                });
                SimulateClick(GetDlgItem(list, 1120));
            },
            IDOK);
        EXPECT_EQ(typed, "Buy\r\nwool");
        CToDoList saved;
        if (last == VK_ESCAPE) {
            EXPECT_EQ(saved.GetCount(), 0);
        } else {
            ASSERT_EQ(saved.GetCount(), 1);
            EXPECT_STREQ(ItemAt(saved, 0).GetReminder(), "Buy\r\nwool");
        }
    }
}

TEST_F(ToDoListTest, AnEntryTiedToTheCurrentDesignKeepsItsViewAndOpensIt)
{
    const std::string design = SaveDesign(TestProgramFolder() + "/todo/ROSE.WXS", "Rose");
    ASSERT_TRUE(OpenChosenDesign(design.c_str()));
    Pump();
    CTavelView* view = GetActiveView();
    ASSERT_TRUE(view);
    ViewPosition position;
    view->GetViewPosition(&position);

    int related = -1;
    RunToDoList(
        [&](HWND list) {
            ModalRecorder edit(DriveDialog(358, [&](HWND dialog) {
                related = IsDlgButtonChecked(dialog, 1884);
                SetDlgItemText(dialog, 1744, "Back stitch");
            }));
            SimulateClick(GetDlgItem(list, 1120));
        },
        IDOK);
    EXPECT_EQ(related, BST_CHECKED);
    CToDoList saved;
    ASSERT_EQ(saved.GetCount(), 1);
    EXPECT_STREQ(ItemAt(saved, 0).GetDesignPath(), design.c_str());
    EXPECT_TRUE(ItemAt(saved, 0).HasViewPosition());
    EXPECT_EQ(ItemAt(saved, 0).GetViewPosition(), position);

    // Open Design opens it again and closes the list as Close does.
    ASSERT_TRUE(Choose(4070));
    RunToDoList(
        [&](HWND list) {
            SelectRow(list, 0);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(list, 1879)));
            SimulateClick(GetDlgItem(list, 1879));
        },
        IDCANCEL);
    ASSERT_TRUE(GetActiveDocument());
    char path[MAX_PATH] = "";
    GetActiveDocumentPath(path, sizeof path);
    EXPECT_EQ(std::string(path), design);

    // A double click on the entry's row opens it as Open Design does.
    ASSERT_TRUE(Choose(4070));
    ASSERT_EQ(GetActiveDocument(), nullptr);
    RunToDoList([&](HWND list) { SimulateDoubleClickAt(GetDlgItem(list, 1877), 20, kFirstRowY); }, IDCANCEL);
    ASSERT_TRUE(GetActiveDocument());
    GetActiveDocumentPath(path, sizeof path);
    EXPECT_EQ(std::string(path), design);
}

// An entry's design path, kept in the program's form, is read as the
// system writes it wherever it is shown: the list's row, the Edit
// dialog's field (which gives the path back unchanged on OK) and the
// printed list.
TEST_F(ToDoListTest, TheDesignPathIsShownAsTheSystemWritesIt)
{
    const std::string native = TestProgramFolder() + "/todo/rose.wxs";
    const std::string windows = WindowsPathFromNative(native);
    ASSERT_EQ(windows.rfind("C:\\", 0), 0u);
    {
        CToDoList list;
        CToDoItem item;
        item.SetReminder("Finish the border");
        item.SetDesignPath(windows.c_str());
        list.Add(item);
        list.Save();
    }
    const auto expectNative = [&](const std::vector<std::string>& texts, const char* where) {
        int shown = 0;
        for (const std::string& text : texts) {
            EXPECT_EQ(text.find("C:\\"), std::string::npos) << where << ": " << text;
            shown += text.find(native) != std::string::npos ? 1 : 0;
        }
        EXPECT_GE(shown, 1) << where;
    };
    RunToDoList(
        [&](HWND list) {
            expectNative(GetShownTexts(list), "list");
            SelectRow(list, 0);
            ModalRecorder edit(DriveDialog(358, [&](HWND dialog) { expectNative(GetShownTexts(dialog), "edit"); }));
            SimulateClick(GetDlgItem(list, 1684));
        },
        IDOK);
    CToDoList saved;
    ASSERT_EQ(saved.GetCount(), 1);
    EXPECT_EQ(std::string(ItemAt(saved, 0).GetDesignPath().GetString()), windows);
    const std::string pdf = TestProgramFolder() + "/todo-paths.pdf";
    PrintListTo(pdf);
    const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(text.find(native), std::string::npos) << text;
    EXPECT_EQ(text.find("C:\\"), std::string::npos) << text;
    std::filesystem::remove(pdf);
}

TEST_F(ToDoListTest, ThePrintoutHasTheHeadingsAndOneLinePerEntry)
{
    CToDoList list;
    for (int i = 0; i < 3; ++i) {
        CToDoItem item;
        item.SetReminder("Reminder line");
        list.Add(item);
    }
    list.Save();
    const std::string pdf = TestProgramFolder() + "/todo.pdf";
    PrintListTo(pdf);
    const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(text.find("Reminder"), std::string::npos);
    EXPECT_NE(text.find("Completed"), std::string::npos);
    size_t lines = 0;
    for (size_t at = text.find("Reminder line"); at != std::string::npos; at = text.find("Reminder line", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u);
    std::filesystem::remove(pdf);
}

// The list prints in Arial of 10 points, one line of it apart, so a page
// holds N = VERTRES / (height of "123" in that font) - 6 lines; the
// printout has the entries + 2 lines (headings and a blank line). 2N - 2
// entries fill two pages to their last line: the job prints two pages, no
// blank third, and every entry appears, the last at the foot of page 2.
TEST_F(ToDoListTest, APrintoutOfTwoFullPagesPrintsEveryEntryOnTwoPages)
{
    HDC printer = CreatePrinterDC();
    ASSERT_TRUE(printer);
    CFont arial;
    ASSERT_TRUE(arial.CreatePointFont(100, "Arial", CDC::FromHandle(printer)));
    HGDIOBJ previous = SelectObject(printer, arial.GetSafeHandle());
    SIZE digits{};
    GetTextExtentPoint32(printer, "123", 3, &digits);
    SelectObject(printer, previous);
    const int perPage = GetDeviceCaps(printer, VERTRES) / (int)digits.cy - 6;
    DeletePrinterDC(printer);
    ASSERT_GT(perPage, 2);
    const int entries = 2 * perPage - 2;
    CToDoList list;
    for (int i = 1; i <= entries; ++i) {
        CToDoItem item;
        item.SetReminder(("Entry " + std::to_string(i)).c_str());
        list.Add(item);
    }
    list.Save();
    const std::string pdf = TestProgramFolder() + "/todo_full.pdf";
    PrintListTo(pdf);
    EXPECT_EQ(PdfPageCount(pdf), 2);
    const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null");
    int found = 0;
    for (int i = 1; i <= entries; ++i)
        found += text.find("Entry " + std::to_string(i) + "\n") != std::string::npos;
    EXPECT_EQ(found, entries);
    const std::string last = CommandOutput("pdftotext -f 2 -l 2 '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(last.find("Entry " + std::to_string(entries) + "\n"), std::string::npos) << last;
    EXPECT_EQ(last.find("Entry " + std::to_string(perPage - 2) + "\n"), std::string::npos) << last;
    std::filesystem::remove(pdf);
}

} // namespace
