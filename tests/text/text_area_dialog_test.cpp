// The Text Area dialog from the running program: Edit > Add Text of a
// page layout and a rectangle dragged on the page open it; the user types,
// formats, makes a table, copies and pastes, and the text reaches the page
// and the clipboard.
#include "platform/framework/clipboard.h"
#include "platform/base/global_memory.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/messages.h"
#include "palette/select_symbol_dlg.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/text_page_area.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "text/areas/text_area.h"
#include "text/areas/text_area_dialog.h"
#include "text/areas/text_cell.h"
#include "text/areas/text_char.h"
#include "text/areas/text_paragraph.h"
#include "text/font_description.h"
#include "view/tavel_view.h"

#include "layout_snapshot.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr int kEditor = 1718;

// Runs the action inside the open Text Area dialog, then presses OK or
// Cancel; every other dialog the action opens goes to the hooks below.
ModalHook InTextAreaDialog(std::function<void(HWND dialog, HWND editor)> act, int close = IDOK)
{
    return [act = std::move(act), close](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 334)
            return std::nullopt;
        HWND editor = GetDlgItem(request.window, kEditor);
        act(request.window, editor);
        SimulateClick(GetDlgItem(request.window, close));
        return close;
    };
}

std::string ClipboardText()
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

void PutClipboardText(const char* text)
{
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GHND, std::strlen(text) + 1);
    std::memcpy(GlobalLock(block), text, std::strlen(text));
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

class TextAreaDialogTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Choose(4307)); // File > New > Page Layout
        ASSERT_NE(GetActiveDocument(), nullptr);
        ASSERT_TRUE(GetActiveDocument()->IsPageLayoutType());
    }
    CTextPageArea* LastArea()
    {
        CLayoutPage* page = GetActiveDocument()->GetPageLayout().GetCurrentPage();
        return page ? dynamic_cast<CTextPageArea*>(page->GetArea(page->GetAreaCount() - 1)) : nullptr;
    }
    int AreaCount() { return GetActiveDocument()->GetPageLayout().GetCurrentPage()->GetAreaCount(); }
    // Edit > Add Text, then the area's rectangle dragged on the page.
    // With wide, the rectangle spans the page's width.
    void AddText(bool wide = false)
    {
        Choose(4312);
        CTavelView* view = GetActiveView();
        ASSERT_NE(view, nullptr);
        int right = 200;
        if (wide)
            right = view->CellToPixelX(GetActiveDocument()->GetWidth() - 1);
        SimulateDrag(view->m_hWnd, 20, 20, right, 120);
        Pump();
    }
    std::string PageText() { return LastArea() ? std::string(LastArea()->GetPlainText().GetString()) : ""; }
};

} // namespace

TEST_F(TextAreaDialogTest, AddTextTypesFormatsAndCopies)
{
    EXPECT_TRUE(MenuIds().count(4312));
    ScopedModalHook hook(InTextAreaDialog([](HWND dialog, HWND editor) {
        SimulateTyping(editor, "Hello world");
        SimulateKey(editor, VK_RETURN);
        SimulateTyping(editor, "Seconds");
        SimulateKey(editor, VK_BACK);
        // Nothing selected: nothing to copy or cut.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1961)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1962)));
        // Select the second line and make it bold.
        SimulateKey(editor, VK_HOME, true);
        SimulateClick(GetDlgItem(dialog, 1723));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1961)));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1962)));
        SimulateClick(GetDlgItem(dialog, 1961));
    }));
    AddText();
    ASSERT_NE(LastArea(), nullptr);
    EXPECT_EQ(PageText(), "Hello world\nSecond\n");
    // Plain text for other programs, with their line breaks.
    EXPECT_EQ(ClipboardText(), "Second");
    const CTextCell* cell = LastArea()->GetTextArea(0)->GetCell(0);
    ASSERT_EQ(cell->GetParagraphCount(), 2);
    EXPECT_TRUE(cell->GetParagraph(1)->GetChar(0)->GetFontDescription()->IsBold());
    EXPECT_FALSE(cell->GetParagraph(0)->GetChar(0)->GetFontDescription()->IsBold());
}

TEST_F(TextAreaDialogTest, CancelKeepsNothingAndPasteTakesPlainText)
{
    {
        ScopedModalHook cancel(InTextAreaDialog([](HWND, HWND editor) { SimulateTyping(editor, "gone"); }, IDCANCEL));
        AddText();
    }
    // The area stays, empty.
    ASSERT_EQ(AreaCount(), 1);
    EXPECT_EQ(PageText(), "\n");

    PutClipboardText("one\r\ntwo\r\nsix");
    ScopedModalHook paste(InTextAreaDialog([](HWND dialog, HWND editor) {
        SimulateTyping(editor, "x");
        SimulateClick(GetDlgItem(dialog, 1963));
    }));
    AddText();
    // Every line of the text stays a paragraph of its own.
    EXPECT_EQ(PageText(), "xone\ntwo\nsix\n");
}

// Paste with nothing selected inserts at the caret and takes nothing away:
// in the middle of a word ("Hello won|derful world") and at the end of the
// first of two paragraphs, where a delete would have joined them. The
// expected texts are the typed ones with "XYZ" put in by hand.
TEST_F(TextAreaDialogTest, PasteWithNothingSelectedKeepsTheCharacterAtTheCaret)
{
    struct Case {
        const char* name;
        std::function<void(HWND editor)> type;
        const char* expected;
    };
    const Case cases[] = {
        {"middle",
         [](HWND editor) {
             SimulateTyping(editor, "Hello wonderful world");
             SimulateKey(editor, VK_HOME);
             for (int i = 0; i < 9; ++i) // past "Hello won"
                 SimulateKey(editor, VK_RIGHT);
         },
         "Hello wonXYZderful world\n"},
        {"paragraph end",
         [](HWND editor) {
             SimulateTyping(editor, "one");
             SimulateKey(editor, VK_RETURN);
             SimulateTyping(editor, "two");
             SimulateKey(editor, VK_HOME, false, true);
             SimulateKey(editor, VK_END);
         },
         "oneXYZ\ntwo\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutClipboardText("XYZ");
        ScopedModalHook paste(InTextAreaDialog([&c](HWND dialog, HWND editor) {
            c.type(editor);
            SimulateClick(GetDlgItem(dialog, 1963));
        }));
        // Wide enough for the text on one line.
        AddText(true);
        EXPECT_EQ(PageText(), c.expected);
    }
}

// Ctrl+C, Ctrl+X and Ctrl+V work as Copy, Cut and Paste, each key followed
// by the control character a keyboard sends with it (3, 24, 22), which
// must not take the selection away. "one two": "two" (with the mark it
// ends on) selected and copied stays; "one " is cut and pasted at the end,
// "twoone ", and at the start, where it stays a paragraph of its own.
// Worked by hand from the paste rules.
TEST_F(TextAreaDialogTest, TheClipboardKeysCopyCutAndPaste)
{
    PutClipboardText("");
    std::string copied;
    ScopedModalHook keys(InTextAreaDialog([&copied](HWND, HWND editor) {
        SimulateTyping(editor, "one two");
        for (int i = 0; i < 3; ++i)
            SimulateKey(editor, VK_LEFT, true);
        SimulateKey(editor, 'C', false, true);
        SendMessage(editor, WM_CHAR, 3, 0);
        copied = ClipboardText();
        // Both ends of a selection are in it: 'o' to ' '.
        SimulateKey(editor, VK_HOME);
        for (int i = 0; i < 3; ++i)
            SimulateKey(editor, VK_RIGHT, true);
        SimulateKey(editor, 'X', false, true);
        SendMessage(editor, WM_CHAR, 24, 0);
        SimulateKey(editor, VK_END);
        SimulateKey(editor, 'V', false, true);
        SendMessage(editor, WM_CHAR, 22, 0);
        // Pasted again at the start of the text, the start of a cell:
        // the copy goes in as a block of text of its own before it.
        SimulateKey(editor, VK_HOME, false, true);
        SimulateKey(editor, 'V', false, true);
        SendMessage(editor, WM_CHAR, 22, 0);
    }));
    AddText();
    EXPECT_EQ(copied, "two");
    EXPECT_EQ(PageText(), "one \ntwoone \n");
}

// Choosing a size or a face in their boxes gives the keyboard back to the
// text: the next keys type there, in the chosen font (14 points, then the
// second face of the list). Leaving the face box for the size box keeps
// the keyboard in the size box.
TEST_F(TextAreaDialogTest, TheFaceAndSizeBoxesGiveTheKeyboardBackToTheText)
{
    std::vector<bool> backInText;
    std::string face;
    ScopedModalHook hook(InTextAreaDialog([&](HWND dialog, HWND editor) {
        auto choose = [&](int id, int index) {
            HWND combo = GetDlgItem(dialog, id);
            SetFocus(combo);
            SendMessage(combo, CB_SETCURSEL, (WPARAM)index, 0);
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
            backInText.push_back(GetFocus() == editor);
        };
        choose(1727, 5); // "14"
        SimulateTyping(GetFocus(), "a");
        char text[LF_FACESIZE] = {};
        SendDlgItemMessage(dialog, 1726, CB_GETLBTEXT, 1, (LPARAM)text);
        face = text;
        choose(1726, 1);
        SimulateTyping(GetFocus(), "b");
        // Moving from the face box to the size box leaves the keyboard
        // in the size box.
        SetFocus(GetDlgItem(dialog, 1726));
        SetFocus(GetDlgItem(dialog, 1727));
        backInText.push_back(GetFocus() == editor);
    }));
    AddText();
    EXPECT_EQ(backInText, (std::vector<bool>{true, true, false}));
    ASSERT_EQ(PageText(), "ab\n");
    const CTextParagraph* typed = LastArea()->GetTextArea(0)->GetCell(0)->GetParagraph(0);
    EXPECT_DOUBLE_EQ(typed->GetChar(0)->GetFontDescription()->GetSize(), 14.0);
    EXPECT_EQ(std::string(typed->GetChar(1)->GetFontDescription()->GetFaceName().GetString()), face);
}

TEST_F(TextAreaDialogTest, BackspaceInOvertypeDeletesOneCharacter)
{
    ScopedModalHook hook(InTextAreaDialog([](HWND, HWND editor) {
        SimulateTyping(editor, "abcd");
        SimulateKey(editor, VK_LEFT);
        SimulateKey(editor, VK_INSERT);
        // Overtype: the caret stands on d; Backspace removes c alone.
        SimulateKey(editor, VK_BACK);
        // Typing replaces the character at the caret, but never the mark.
        SimulateKey(editor, VK_HOME);
        SimulateTyping(editor, "Q");
        SimulateKey(editor, VK_END);
        SimulateTyping(editor, "XY");
    }));
    AddText();
    EXPECT_EQ(PageText(), "QbdXY\n");
}

// The editor's keys at the edges of the text and over a selection, each
// worked by hand on the typed text: Backspace at the very start and Delete
// on the final mark delete nothing; Backspace, Delete, typing and a control
// character over three selected characters remove exactly those three;
// Enter in the middle splits the paragraph with the caret at the new one.
TEST_F(TextAreaDialogTest, KeysAtTheEdgesAndOverASelection)
{
    const auto selectThree = [](HWND editor) {
        for (int i = 0; i < 3; ++i)
            SimulateKey(editor, VK_LEFT, true);
    };
    const struct {
        const char* typed;
        std::function<void(HWND)> keys;
        const char* expected;
    } cases[] = {
        {"ab", [](HWND e) { SimulateKey(e, VK_HOME, false, true); SimulateKey(e, VK_BACK); }, "ab\n"},
        {"ab", [](HWND e) { SimulateKey(e, VK_DELETE); }, "ab\n"},
        {"abcdef", [&](HWND e) { selectThree(e); SimulateKey(e, VK_BACK); }, "abc\n"},
        {"abcdef", [&](HWND e) { selectThree(e); SimulateKey(e, VK_DELETE); }, "abc\n"},
        {"abcdef", [&](HWND e) { selectThree(e); SimulateTyping(e, "X"); }, "abcX\n"},
        {"abcdef", [&](HWND e) { selectThree(e); SendMessage(e, WM_CHAR, 0x11, 0); }, "abc\n"},
        {"abcd",
         [](HWND e) {
             SimulateKey(e, VK_LEFT);
             SimulateKey(e, VK_LEFT);
             SimulateKey(e, VK_RETURN);
             SimulateTyping(e, "Z");
         },
         "ab\nZcd\n"},
    };
    for (const auto& c : cases) {
        ScopedModalHook hook(InTextAreaDialog([&](HWND, HWND editor) {
            SimulateTyping(editor, c.typed);
            c.keys(editor);
        }));
        AddText();
        EXPECT_EQ(PageText(), c.expected) << c.typed << " -> " << c.expected;
    }
}

TEST_F(TextAreaDialogTest, TheDeleteKeyTypesNoCharacter)
{
    ScopedModalHook hook(InTextAreaDialog([](HWND, HWND editor) {
        SimulateTyping(editor, "abcd");
        SimulateKey(editor, VK_LEFT);
        SimulateKey(editor, VK_LEFT);
        // The key, then the character 127 an X keyboard sends with it.
        SimulateKey(editor, VK_DELETE);
        SendMessage(editor, WM_CHAR, 127, 0);
    }));
    AddText();
    EXPECT_EQ(PageText(), "abd\n");
}

// The alignment box shows the alignment of the paragraph the caret is in:
// Right (2) chosen for the second line, Left (0) again on the first line.
TEST_F(TextAreaDialogTest, TheAlignmentBoxFollowsTheCaret)
{
    std::vector<int> shown;
    ScopedModalHook hook(InTextAreaDialog([&shown](HWND dialog, HWND editor) {
        SimulateTyping(editor, "one");
        SimulateKey(editor, VK_RETURN);
        SimulateTyping(editor, "two");
        SendDlgItemMessage(dialog, 1753, CB_SETCURSEL, 2, 0);
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1753, CBN_SELCHANGE), (LPARAM)GetDlgItem(dialog, 1753));
        for (int key : {VK_UP, VK_DOWN}) {
            SimulateKey(editor, key);
            shown.push_back((int)SendDlgItemMessage(dialog, 1753, CB_GETCURSEL, 0, 0));
        }
    }));
    AddText();
    EXPECT_EQ(shown, (std::vector<int>{0, 2}));
    ASSERT_NE(LastArea(), nullptr);
    const CTextCell* cell = LastArea()->GetTextArea(0)->GetCell(0);
    ASSERT_EQ(cell->GetParagraphCount(), 2);
    EXPECT_EQ(cell->GetParagraph(1)->alignment, 2);
}

TEST_F(TextAreaDialogTest, TableMenuCreatesATable)
{
    std::vector<std::vector<std::string>> menus;
    ScopedModalHook hook(InTextAreaDialog([&menus](HWND dialog, HWND editor) {
        SimulateTyping(editor, "text");
        // The table menu: Create Table, answered by the Create Table
        // dialog with 0 rows and 500 columns, which clamp to 1 and 100.
        ScopedModalHook menu([&menus](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::PopupMenu)
                return std::nullopt;
            HMENU popup = (HMENU)request.data;
            std::vector<std::string> items;
            for (int i = 0; i < GetMenuItemCount(popup); i++) {
                char text[64] = {};
                GetMenuString(popup, (UINT)i, text, sizeof text, MF_BYPOSITION);
                items.push_back(text);
            }
            menus.push_back(items);
            return (INT_PTR)GetMenuItemID(popup, 0);
        });
        ScopedModalHook create(DriveDialog(348, [](HWND table) {
            SetDlgItemText(table, 1692, "0");
            SetDlgItemText(table, 1690, "500");
        }));
        SimulateClick(GetDlgItem(dialog, 1795));
        // The menu posts its command to the dialog.
        for (int i = 0; i < 4; ++i)
            PumpPendingMessages();
        // The caret waits after the table: what is typed next goes into
        // the paragraph that follows it.
        SetFocus(editor);
        SimulateTyping(editor, "X");
    }));
    AddText();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], std::vector<std::string>{"Create Table"});
    // The caret stood at the end of the text: the text, the table and the
    // empty paragraph that followed the caret.
    ASSERT_EQ(LastArea()->GetAreaCount(), 3);
    EXPECT_EQ(std::string(LastArea()->GetTextArea(0)->GetText().GetString()), "text\n");
    const CTextArea* table = LastArea()->GetTextArea(1);
    EXPECT_EQ(table->GetRows(), 1);
    EXPECT_EQ(table->GetColumns(), 100);
    EXPECT_EQ(std::string(table->GetCell(0)->GetText().GetString()), "\n");
    EXPECT_EQ(std::string(LastArea()->GetTextArea(2)->GetText().GetString()), "X\n");
}

// A new table has no lines; with the caret moved up into it the table menu
// offers Table Style, whose solid border and inner lines reach the table
// on the page.
TEST_F(TextAreaDialogTest, TableStyleGivesTheTableOnThePageItsLines)
{
    std::vector<std::string> firstItems;
    ScopedModalHook hook(InTextAreaDialog([&firstItems](HWND dialog, HWND editor) {
        SimulateTyping(editor, "text");
        ScopedModalHook menu([&firstItems](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::PopupMenu)
                return std::nullopt;
            HMENU popup = (HMENU)request.data;
            char text[64] = {};
            GetMenuString(popup, 0, text, sizeof text, MF_BYPOSITION);
            firstItems.push_back(text);
            return (INT_PTR)GetMenuItemID(popup, 0);
        });
        ScopedModalHook create(DriveDialog(348, [](HWND table) {
            SetDlgItemText(table, 1692, "2");
            SetDlgItemText(table, 1690, "2");
        }));
        ScopedModalHook style(DriveDialog(347, [](HWND properties) {
            SendDlgItemMessage(properties, 1796, CB_SETCURSEL, 3, 0);
            SendDlgItemMessage(properties, 1797, CB_SETCURSEL, 3, 0);
        }));
        SimulateClick(GetDlgItem(dialog, 1795));
        for (int i = 0; i < 4; ++i)
            PumpPendingMessages();
        SetFocus(editor);
        SimulateKey(editor, VK_UP);
        SimulateClick(GetDlgItem(dialog, 1795));
        for (int i = 0; i < 4; ++i)
            PumpPendingMessages();
    }));
    AddText(true);
    EXPECT_EQ(firstItems, (std::vector<std::string>{"Create Table", "Table Style"}));
    ASSERT_EQ(LastArea()->GetAreaCount(), 3);
    const CTextArea* table = LastArea()->GetTextArea(1);
    EXPECT_EQ(table->GetRows(), 2);
    EXPECT_EQ(table->GetBorderStyle(), TABLE_LINE_SOLID);
    EXPECT_EQ(table->GetInnerStyle(), TABLE_LINE_SOLID);
}

// The editor wants every key, Tab too: Tab in a table cell types a tab
// into that cell (tab stops lay it out) and the caret stays in the cell,
// so "A", Tab, "B" leaves one cell reading "A<tab>B" and the other three
// empty.
TEST_F(TextAreaDialogTest, TabInATableCellTypesATabIntoThatCell)
{
    ScopedModalHook hook(InTextAreaDialog([](HWND dialog, HWND editor) {
        SimulateTyping(editor, "text");
        ScopedModalHook menu([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::PopupMenu)
                return std::nullopt;
            return (INT_PTR)GetMenuItemID((HMENU)request.data, 0);
        });
        ScopedModalHook create(DriveDialog(348, [](HWND table) {
            SetDlgItemText(table, 1692, "2");
            SetDlgItemText(table, 1690, "2");
        }));
        SimulateClick(GetDlgItem(dialog, 1795));
        for (int i = 0; i < 4; ++i)
            PumpPendingMessages();
        SetFocus(editor);
        SimulateKey(editor, VK_UP);
        SimulateTyping(editor, "A");
        SimulateKey(editor, VK_TAB);
        SimulateTyping(editor, "B");
    }));
    AddText(true);
    ASSERT_EQ(LastArea()->GetAreaCount(), 3);
    const CTextArea* table = LastArea()->GetTextArea(1);
    ASSERT_EQ(table->GetCellCount(), 4);
    std::vector<std::string> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(table->GetCell(i)->GetText().GetString());
    std::vector<std::string> typed;
    for (const std::string& cell : cells)
        if (cell != "\n")
            typed.push_back(cell);
    EXPECT_EQ(typed, std::vector<std::string>{"A\tB\n"});
    EXPECT_EQ(std::string(LastArea()->GetTextArea(2)->GetText().GetString()), "\n");
}

TEST_F(TextAreaDialogTest, PropertiesEditsTheAreaAgain)
{
    {
        ScopedModalHook hook(InTextAreaDialog([](HWND, HWND editor) { SimulateTyping(editor, "first"); }));
        AddText();
    }
    EXPECT_TRUE(MenuIds().count(4336));
    // The area is selected with a click, as Properties needs.
    SimulateClickAt(GetActiveView()->m_hWnd, 100, 70);
    Pump();
    ScopedModalHook hook(InTextAreaDialog([](HWND, HWND editor) {
        SimulateKey(editor, VK_END, false, true);
        SimulateTyping(editor, " more");
    }));
    Choose(4336);
    EXPECT_EQ(PageText(), "first more\n");
}

TEST_F(TextAreaDialogTest, ZoomAndScrollBars)
{
    std::vector<int> positions;
    std::vector<double> zooms;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 334)
            return std::nullopt;
        auto* dialog = static_cast<CTextAreaDlg*>(static_cast<CDialog*>(request.data));
        HWND window = request.window;
        // A page wider than the editor opens at the zoom that fits it,
        // never above 200 %.
        zooms.push_back(dialog->GetZoom());
        auto zoomTo = [&](const char* text) {
            SetDlgItemText(window, 1719, text);
            SendMessage(window, WM_COMMAND, MAKEWPARAM(1719, CBN_KILLFOCUS), (LPARAM)GetDlgItem(window, 1719));
        };
        zoomTo("400%");
        SendMessage(window, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), (LPARAM)GetDlgItem(window, 1720));
        positions.push_back(dialog->GetScrollPosition().x);
        zoomTo("800%");
        positions.push_back(dialog->GetScrollPosition().x);
        zoomTo("abc");
        zooms.push_back(dialog->GetZoom());
        zoomTo("20000");
        zooms.push_back(dialog->GetZoom());
        return IDCANCEL;
    });
    AddText(true);
    ASSERT_EQ(zooms.size(), 3u);
    EXPECT_GT(zooms[0], 1);
    EXPECT_LE(zooms[0], 200);
    EXPECT_EQ(zooms[1], 1);
    EXPECT_EQ(zooms[2], 10000);
    // Twice the zoom, twice the scroll position: the same point of the
    // page stays at the corner.
    EXPECT_EQ(positions, (std::vector<int>{100, 200}));
}

TEST_F(TextAreaDialogTest, SymbolMenuInsertsTheChosenSymbolOfEachKind)
{
    // Menu position, the chooser's kind, the kind the text keeps.
    struct Case {
        int item;
        int chooserKind;
        int textKind;
    } cases[] = {
        {0, SELECT_SYMBOL_CROSS, TEXT_CROSS_SYMBOL},
        {1, SELECT_SYMBOL_BACKSTITCH, TEXT_BACKSTITCH_SYMBOL},
        {2, SELECT_SYMBOL_KNOT, TEXT_KNOT_SYMBOL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        std::vector<int> kinds;
        ScopedModalHook hook(InTextAreaDialog([&](HWND dialog, HWND editor) {
            SimulateTyping(editor, "ab");
            ScopedModalHook menu([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::PopupMenu)
                    return std::nullopt;
                return (INT_PTR)GetMenuItemID((HMENU)request.data, c.item);
            });
            ScopedModalHook chooser([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::Dialog || request.id != IDD_SELECT_SYMBOL)
                    return std::nullopt;
                kinds.push_back(static_cast<CSelectSymbolDlg*>(request.data)->GetKind());
                SimulateClick(GetDlgItem(request.window, SelectSymbolCellId(kinds.back(), 3)));
                return IDOK;
            });
            SimulateClick(GetDlgItem(dialog, 1678));
            for (int i = 0; i < 4; ++i)
                PumpPendingMessages();
            SimulateTyping(editor, "c");
        }));
        AddText();
        ASSERT_EQ(kinds, std::vector<int>{c.chooserKind});
        const CTextParagraph* paragraph = LastArea()->GetTextArea(0)->GetCell(0)->GetParagraph(0);
        ASSERT_NE(paragraph, nullptr);
        ASSERT_GE(paragraph->GetCharCount(), 4);
        EXPECT_EQ(paragraph->GetChar(0)->GetCode(), 'a');
        EXPECT_EQ(paragraph->GetChar(1)->GetCode(), 'b');
        EXPECT_EQ(paragraph->GetChar(2)->GetKind(), c.textKind);
        EXPECT_EQ(paragraph->GetChar(2)->GetSymbolCode(), GetSymbolIdAt(c.chooserKind, 3));
        EXPECT_EQ(paragraph->GetChar(3)->GetCode(), 'c');
    }
}

namespace {

enum class Below { Moves, Stays, Either };

// One edit in the Text Area dialog: where the caret is clicked, the keys
// and buttons that follow, and whether the text after the table moves.
struct OneCellEdit {
    const char* name;
    int area, cell, paragraph, character;
    std::function<void(HWND dialog, HWND editor)> act;
    Below below;
};

} // namespace

TEST_F(TextAreaDialogTest, EditsInOneCellLayOutLikeTheWholeText)
{
    {
        ScopedModalHook hook(InTextAreaDialog([](HWND, HWND editor) {
            SimulateTyping(editor, "Intro");
            SimulateKey(editor, VK_RETURN);
            SimulateTyping(editor, "second line");
        }));
        AddText(true);
    }
    // A 4 x 3 table of wrapped text whose middle column is the tallest of
    // each row, and a paragraph after it.
    CTextPageArea* page = LastArea();
    ASSERT_NE(page, nullptr);
    auto* table = new CTextArea;
    table->CreateTable(4, 3);
    for (int i = 0; i < table->GetCellCount(); i++) {
        CTextCell* cell = table->GetCell(i);
        cell->DeleteAllParagraphs();
        const int paragraphs = i % 3 == 1 ? 3 : 2;
        for (int p = 0; p < paragraphs; p++) {
            auto* paragraph = new CTextParagraph;
            paragraph->InsertString(-1, p == 0   ? "Stranded cotton, two strands over two threads of linen"
                                        : p == 1 ? "of evenweave"
                                                 : "Backstitch outlines in one strand of dark brown");
            paragraph->NormaliseMark();
            cell->AddParagraph(paragraph);
        }
    }
    page->AddArea(table);
    auto* after = new CTextArea;
    after->GetCell(0)->AddParagraph(new CTextParagraph);
    after->GetCell(0)->GetParagraph(0)->InsertString(-1, "after");
    page->AddArea(after);
    page->NormaliseAll(TRUE);
    page->SetNeedsLayout(TRUE);

    const OneCellEdit edits[] = {
        {"Backspace joins two paragraphs of the text above the table", 0, 0, 1, 0,
         [](HWND, HWND editor) { SimulateKey(editor, VK_BACK); }, Below::Moves},
        {"Delete takes two lines out of the tallest cell of a row", 1, 7, 0, 0,
         [](HWND, HWND editor) {
             SimulateKey(editor, VK_DOWN, true);
             SimulateKey(editor, VK_DOWN, true);
             SimulateKey(editor, VK_DELETE);
         },
         Below::Moves},
        {"Backspace joins two paragraphs of a cell", 1, 4, 2, 0,
         [](HWND, HWND editor) { SimulateKey(editor, VK_BACK); }, Below::Either},
        {"Delete takes one character", 1, 10, 0, 3, [](HWND, HWND editor) { SimulateKey(editor, VK_DELETE); },
         Below::Either},
        {"Bold widens a line of a cell", 1, 1, 0, 0,
         [](HWND dialog, HWND editor) {
             SimulateKey(editor, VK_DOWN, true);
             SimulateClick(GetDlgItem(dialog, 1723));
         },
         Below::Either},
        {"Centring moves the words of a paragraph", 1, 4, 0, 2,
         [](HWND dialog, HWND) {
             HWND alignment = GetDlgItem(dialog, 1753);
             SendMessage(alignment, CB_SETCURSEL, ALIGN_CENTRED, 0);
             SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1753, CBN_SELCHANGE), (LPARAM)alignment);
         },
         Below::Stays},
    };
    // A cell no edit reaches: its first character's width is marked and
    // must stay so, since only the edited cell is laid out again.
    constexpr int kUntouchedCell = 11;
    size_t done = 0;
    SimulateClickAt(GetActiveView()->m_hWnd, 100, 70);
    Pump();
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 334)
            return std::nullopt;
        auto* dialog = static_cast<CTextAreaDlg*>(static_cast<CDialog*>(request.data));
        CTextPageArea* edited = dialog->GetPageArea();
        HWND editor = GetDlgItem(request.window, kEditor);
        for (const OneCellEdit& edit : edits) {
            SCOPED_TRACE(edit.name);
            edited->SetNeedsLayout(TRUE);
            dialog->GetEditor().Refresh();
            const CTextChar* target = edited->GetTextArea(edit.area)
                                          ->GetCell(edit.cell)
                                          ->GetParagraph(edit.paragraph)
                                          ->GetChar(edit.character);
            const CRect drawn = target->GetDrawnRect();
            SimulateClickAt(editor, drawn.left + drawn.Width() / 2, drawn.top + drawn.Height() / 2);
            const CTextPosition& focus = dialog->GetEditor().GetFocusPosition();
            const std::vector<int> clicked{focus.area, focus.cell, focus.paragraph, focus.character};
            EXPECT_EQ(clicked, std::vector<int>({edit.area, edit.cell, edit.paragraph, edit.character}));
            if (clicked != std::vector<int>({edit.area, edit.cell, edit.paragraph, edit.character}))
                break;
            CTextChar* marked = edited->GetTextArea(1)->GetCell(kUntouchedCell)->GetParagraph(0)->GetChar(0);
            const int width = marked->width;
            marked->width = width + 777;
            const std::vector<int> before = LayoutSnapshot(*edited);
            const int belowTop = edited->GetTextArea(2)->GetTop();
            edit.act(request.window, editor);
            edited->Layout();
            EXPECT_EQ(marked->width, width + 777);
            marked->width = width;
            const std::vector<int> partial = LayoutSnapshot(*edited);
            EXPECT_NE(partial, before);
            if (edit.below != Below::Either) {
                EXPECT_EQ(edited->GetTextArea(2)->GetTop() != belowTop, edit.below == Below::Moves);
            }
            edited->SetNeedsLayout(TRUE);
            edited->Layout();
            EXPECT_EQ(partial, LayoutSnapshot(*edited));
            done++;
        }
        return IDCANCEL;
    });
    Choose(4336);
    EXPECT_EQ(done, std::size(edits));
}

// Deleting and typing at the edges of the text and over a selection, each
// case from a fresh text; the results worked by hand. The selection of
// three is made from the caret on f (one Left from the end) with two
// Shift+Left: anchor on f, focus on d, both ends included: "def".
TEST_F(TextAreaDialogTest, DeletingAndTypingAtTheEdgesAndOverASelection)
{
    auto selectDef = [](HWND editor) {
        SimulateTyping(editor, "abcdef");
        SimulateKey(editor, VK_LEFT);
        SimulateKey(editor, VK_LEFT, true);
        SimulateKey(editor, VK_LEFT, true);
    };
    struct Case {
        const char* name;
        std::function<void(HWND editor)> act;
        const char* text;
    };
    const Case cases[] = {
        {"Backspace at the start", [](HWND editor) {
             SimulateTyping(editor, "ab");
             SimulateKey(editor, VK_HOME, false, true);
             SimulateKey(editor, VK_BACK);
         }, "ab\n"},
        {"Delete on the final mark", [](HWND editor) {
             SimulateTyping(editor, "ab");
             SimulateKey(editor, VK_DELETE);
         }, "ab\n"},
        {"Backspace over three", [&](HWND editor) {
             selectDef(editor);
             SimulateKey(editor, VK_BACK);
         }, "abc\n"},
        {"Delete over three", [&](HWND editor) {
             selectDef(editor);
             SimulateKey(editor, VK_DELETE);
         }, "abc\n"},
        {"typing over three", [&](HWND editor) {
             selectDef(editor);
             SimulateTyping(editor, "X");
         }, "abcX\n"},
        {"Ctrl+Q over three", [&](HWND editor) {
             selectDef(editor);
             SendMessage(editor, WM_CHAR, 17, 0);
         }, "abc\n"},
        {"Enter in the middle", [](HWND editor) {
             SimulateTyping(editor, "abcd");
             SimulateKey(editor, VK_LEFT);
             SimulateKey(editor, VK_LEFT);
             SimulateKey(editor, VK_RETURN);
             SimulateTyping(editor, "X");
         }, "ab\nXcd\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedModalHook hook(InTextAreaDialog([&](HWND, HWND editor) { c.act(editor); }));
        AddText();
        EXPECT_EQ(PageText(), c.text);
    }
}
