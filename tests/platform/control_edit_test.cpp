/*
 * Checks the EDIT control by sending it messages and simulated keys, then reading back its text,
 * selection and undo state. The fixture creates a parent window whose procedure logs the
 * notification code of each WM_COMMAND, and a helper creates edit boxes with the style under test.
 * Tests clear the log just before the action whose notifications matter. The clipboard tests also
 * depend on the clipboard, which outlives a single edit box, so each step relies on what the
 * previous one left there.
 */
#include "platform/base/global_memory.h"
#include "platform/framework/clipboard.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<int> g_editCodes;

// The high word of wParam is the notification code. The control's id is not kept, so codes from
// two edit boxes in one test cannot be told apart.
LRESULT EditParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        g_editCodes.push_back(HIWORD(wParam));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ControlEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = EditParentProc;
        windowClass.lpszClassName = "EditTestParent";
        RegisterClass(&windowClass);
        parent = CreateWindowEx(0, "EditTestParent", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
        g_editCodes.clear();
    }
    // Destroying the parent destroys its children too, so tests may leave their edit boxes open.
    void TearDown() override { DestroyWindow(parent); }

    // Each box gets the same id and position; only the extra style differs.
    HWND Edit(DWORD style)
    {
        return CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 5, 5, 150, 20, parent,
                              (HMENU)100, nullptr, nullptr);
    }

    static std::string Text(HWND hwnd)
    {
        // Holds 127 characters and the terminating null; longer text would be cut, so expected
        // texts have to stay shorter.
        char text[128] = {};
        GetWindowText(hwnd, text, sizeof text);
        return text;
    }

    HWND parent = nullptr;
};

TEST_F(ControlEditTest, UndoGoesBackOneStepAndTheBufferCanBeEmptied)
{
    HWND edit = Edit(0);
    SetWindowText(edit, "1");
    // Text set by the program leaves no undo step; typing does, as the next lines show.
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
    SimulateTyping(edit, "2");
    EXPECT_TRUE(SendMessage(edit, EM_CANUNDO, 0, 0));
    // Accepting a keystroke empties the buffer; undoing the next one goes
    // back to the accepted text.
    SendMessage(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    // The caret stands behind the text, so the keys make "12" and then "12a". Because the buffer
    // was emptied at "12", undo must return there and not to "1".
    SimulateTyping(edit, "a");
    EXPECT_EQ(Text(edit), "12a");
    g_editCodes.clear();
    EXPECT_TRUE(SendMessage(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(edit), "12");
    // Looks for EN_CHANGE anywhere in the log, so other codes sent by the undo do not matter here.
    EXPECT_NE(std::find(g_editCodes.begin(), g_editCodes.end(), EN_CHANGE), g_editCodes.end());
    // Undoing again redoes.
    SendMessage(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(Text(edit), "12a");
    SendMessage(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    // With an empty buffer the undo reports failure and must leave the text as it is.
    EXPECT_FALSE(SendMessage(edit, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(edit), "12a");
}

TEST_F(ControlEditTest, SettingTextNotifiesAndClearsUndo)
{
    HWND edit = Edit(0);
    SimulateTyping(edit, "ab");
    // Drops the codes caused by typing, so the exact comparison below covers SetWindowText alone.
    // EN_UPDATE has to come before EN_CHANGE.
    g_editCodes.clear();
    SetWindowText(edit, "xyz");
    EXPECT_EQ(g_editCodes, (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    EXPECT_FALSE(SendMessage(edit, EM_CANUNDO, 0, 0));
    EXPECT_EQ(GetWindowTextLength(edit), 3);
}

TEST_F(ControlEditTest, SelectionReplaceAndLimit)
{
    HWND edit = Edit(0);
    SetWindowText(edit, "hello world");
    SendMessage(edit, EM_SETSEL, 0, 5);
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
    // Replaces the selected characters 0 to 4, "hello", and leaves the rest of the text. TRUE asks
    // for the change to be undoable.
    SendMessage(edit, EM_REPLACESEL, TRUE, (LPARAM)"HELLO");
    EXPECT_EQ(Text(edit), "HELLO world");
    // An end of -1 selects up to the end of the text, here 11 characters.
    SendMessage(edit, EM_SETSEL, 0, -1);
    SendMessage(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    EXPECT_EQ(end, 11u);

    // The limit holds for typing, not for the program.
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    SetWindowText(edit, "ab");
    g_editCodes.clear();
    // With "ab" in the box and a limit of 3, "c" still fits and "d" is refused, which the parent
    // learns through EN_MAXTEXT.
    SimulateTyping(edit, "cd");
    EXPECT_EQ(Text(edit), "abc");
    EXPECT_NE(std::find(g_editCodes.begin(), g_editCodes.end(), EN_MAXTEXT), g_editCodes.end());
    SetWindowText(edit, "longer text");
    EXPECT_EQ(Text(edit), "longer text");
}

TEST_F(ControlEditTest, MultiLineTextUsesCarriageReturnLineFeed)
{
    HWND edit = Edit(ES_MULTILINE | ES_WANTRETURN);
    SetWindowText(edit, "one\r\ntwo");
    EXPECT_EQ(Text(edit), "one\r\ntwo");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), 5);
    // Puts the caret at the end: 3 + 2 + 3 = 8, as a line break counts as two positions.
    SendMessage(edit, EM_SETSEL, 8, 8);
    // A single typed carriage return must be stored as the pair "\r\n".
    SimulateTyping(edit, "\r");
    SimulateTyping(edit, "3");
    EXPECT_EQ(Text(edit), "one\r\ntwo\r\n3");
}

TEST_F(ControlEditTest, NumbersOnlyAndReadOnlyRefuseTyping)
{
    HWND number = Edit(ES_NUMBER);
    // Characters are judged one by one: "a" is dropped, while the digits around it are kept.
    SimulateTyping(number, "1a2");
    EXPECT_EQ(Text(number), "12");
    HWND readOnly = Edit(ES_READONLY);
    // Read-only stops typing, not the program, so this text still arrives.
    SetWindowText(readOnly, "fixed");
    SimulateTyping(readOnly, "x");
    EXPECT_EQ(Text(readOnly), "fixed");
    SendMessage(readOnly, EM_SETREADONLY, FALSE, 0);
    // Sets the caret behind "fixed", so the expected place of the "x" does not depend on where the
    // caret was before.
    SendMessage(readOnly, EM_SETSEL, 5, 5);
    SimulateTyping(readOnly, "x");
    EXPECT_EQ(Text(readOnly), "fixedx");
}

// Expected texts worked by hand from the selections: cutting "bc" out of
// "abcdef" leaves "adef", pasting it at the end gives "adefbc", and so on.
TEST_F(ControlEditTest, CutCopyPasteAndClearActOnTheSelectionOfBothEditorKinds)
{
    // Single-line and multi-line boxes have to behave alike; the trace names the style when a
    // check fails.
    for (DWORD style : {DWORD(0), DWORD(ES_MULTILINE)}) {
        SCOPED_TRACE(style);
        HWND edit = Edit(style);
        SetWindowText(edit, "abcdef");
        SendMessage(edit, EM_SETSEL, 1, 3);
        SendMessage(edit, WM_CUT, 0, 0);
        EXPECT_EQ(Text(edit), "adef");
        SendMessage(edit, EM_SETSEL, 4, 4);
        SendMessage(edit, WM_PASTE, 0, 0);
        EXPECT_EQ(Text(edit), "adefbc");
        SendMessage(edit, EM_SETSEL, 0, 1);
        // Copying "a" replaces the "bc" on the clipboard and leaves the text alone, so the next
        // paste at position 6 adds just "a".
        SendMessage(edit, WM_COPY, 0, 0);
        EXPECT_EQ(Text(edit), "adefbc");
        SendMessage(edit, EM_SETSEL, 6, 6);
        SendMessage(edit, WM_PASTE, 0, 0);
        EXPECT_EQ(Text(edit), "adefbca");
        // Selects "adef", the first four characters; clearing them leaves "bca".
        SendMessage(edit, EM_SETSEL, 0, 4);
        SendMessage(edit, WM_CLEAR, 0, 0);
        EXPECT_EQ(Text(edit), "bca");
        DestroyWindow(edit);
    }
}


// What the clipboard holds when the user pastes into a text box: nothing at
// all, or only what is no text (a design copied in the program's own
// format, a picture). Each leaves the box's text as it was, by Ctrl+V and
// by the Paste command alike; text pastes as text.
TEST_F(ControlEditTest, PastingWithoutTextOnTheClipboardLeavesTheTextAlone)
{
    const UINT designFormat = RegisterClipboardFormat("TavelleDemoData");
    // Empties the clipboard and then puts at most one block on it; format 0 means it stays empty.
    // A failed ASSERT leaves only this lambda, so the test itself goes on.
    auto putOnly = [](UINT format, size_t bytes) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        ASSERT_TRUE(EmptyClipboard());
        if (format != 0) {
            HGLOBAL block = GlobalAlloc(GHND, bytes);
            // Once this succeeds the clipboard owns the block, so it is not freed here.
            ASSERT_NE(SetClipboardData(format, block), nullptr);
        }
        ASSERT_TRUE(CloseClipboard());
    };
    struct Case {
        const char* what;
        UINT format;
        size_t bytes;
    };
    // The last case has the format present but a block of zero bytes, which differs from a
    // clipboard with nothing on it.
    const Case cases[] = {{"nothing", 0, 0}, {"a design", designFormat, 16}, {"an empty design block", designFormat, 0}};
    for (DWORD style : {DWORD(ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL), DWORD(ES_AUTOHSCROLL)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (style & ES_MULTILINE ? " multi-line" : " one line"));
            HWND edit = Edit(style);
            SetWindowText(edit, "Rose");
            // The caret is put in the middle of the word, so anything pasted would split "Ro" from
            // "se".
            SendMessage(edit, EM_SETSEL, 2, 2);
            putOnly(c.format, c.bytes);
            SimulateKey(edit, 'V', false, true);
            EXPECT_EQ(Text(edit), "Rose");
            // The same paste again, now by message instead of by key, since both ways must leave
            // the text alone.
            SendMessage(edit, WM_PASTE, 0, 0);
            EXPECT_EQ(Text(edit), "Rose");
            DestroyWindow(edit);
        }
    }
    // Text still pastes, at the caret.
    HWND edit = Edit(ES_MULTILINE);
    SetWindowText(edit, "Rose");
    SendMessage(edit, EM_SETSEL, 4, 4);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // Four bytes: the three letters and the null that ends CF_TEXT data.
    HGLOBAL block = GlobalAlloc(GHND, 4);
    std::memcpy(GlobalLock(block), "bud", 4);
    // The lock is released before the block is handed to the clipboard.
    GlobalUnlock(block);
    ASSERT_NE(SetClipboardData(CF_TEXT, block), nullptr);
    ASSERT_TRUE(CloseClipboard());
    SimulateKey(edit, 'V', false, true);
    EXPECT_EQ(Text(edit), "Rosebud");
    DestroyWindow(edit);
}

} // namespace
