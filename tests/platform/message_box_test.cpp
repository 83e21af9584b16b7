#include "platform/windows/message_box.h"
#include "platform/windows/message_box_text.h"

#include "platform/base/modal_hook.h"
#include "support/modal_expectations.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/window.h"

#include <cstring>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {
HWND FakeWindow()
{
    static int window;
    return reinterpret_cast<HWND>(&window);
}
}

TEST(MessageBoxTest, AnsweredByExpectationWithoutShowing)
{
    ExpectMessageBox box("Save current changes in design caf\xE9?", IDYES);
    const UINT style = MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL;
    EXPECT_EQ(MessageBox(FakeWindow(), "Save current changes in design caf\xE9?", "Tavelle Design", style),
              IDYES);
    ASSERT_EQ(box.Seen().size(), 1u);
    EXPECT_EQ(box.Seen()[0].kind, ModalKind::MessageBox);
    EXPECT_EQ(box.Seen()[0].caption, "Tavelle Design");
    EXPECT_EQ(box.Seen()[0].style, style);
    EXPECT_EQ(box.Seen()[0].owner, FakeWindow());
}

TEST(MessageBoxTest, ExpectationsAnswerInOrder)
{
    ExpectMessageBox boxes("first", IDNO);
    boxes.Then("second", IDRETRY);
    EXPECT_EQ(MessageBox(nullptr, "first", "c", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, "second", nullptr, MB_RETRYCANCEL), IDRETRY);
    ASSERT_EQ(boxes.Seen().size(), 2u);
    EXPECT_EQ(boxes.Seen()[1].caption, "Error");
}

TEST(MessageBoxTest, AfxMessageBoxUsesTheApplicationCaption)
{
    const std::string saved = GetAfxMessageBoxCaption();
    SetAfxMessageBoxCaption("Merrowin");
    ExpectMessageBox box("The folder C:\\x is read only !!", IDCANCEL);
    EXPECT_EQ(AfxMessageBox("The folder C:\\x is read only !!", MB_RETRYCANCEL), IDCANCEL);
    SetAfxMessageBoxCaption(saved.c_str());
    ASSERT_EQ(box.Seen().size(), 1u);
    EXPECT_EQ(box.Seen()[0].caption, "Merrowin");
    EXPECT_EQ(box.Seen()[0].style, MB_RETRYCANCEL);
    EXPECT_EQ(box.Seen()[0].owner, nullptr);
}

TEST(MessageBoxTest, AfxMessageBoxWithAStringId)
{
    ExpectMessageBox box("OLE initialization failed.  Make sure that the OLE libraries are the correct version.",
                         IDOK);
    box.Then("", IDOK); // an id without a string shows an empty box
    EXPECT_EQ(AfxMessageBox(100), IDOK);
    EXPECT_EQ(AfxMessageBox(65000, MB_OK | MB_ICONSTOP), IDOK);
    ASSERT_EQ(box.Seen().size(), 2u);
    EXPECT_EQ(box.Seen()[1].style, MB_OK | MB_ICONSTOP);
}

TEST(MessageBoxTest, UnexpectedBoxFailsTheTestAndIsCancelled)
{
    int result = 0;
    EXPECT_NONFATAL_FAILURE(result = MessageBox(nullptr, "Delete it?", "Delete Chart", MB_YESNO),
                            "message box: caption \"Delete Chart\", text \"Delete it?\"");
    EXPECT_EQ(result, IDNO);
}

TEST(MessageBoxTest, ExpectationFailures)
{
    EXPECT_NONFATAL_FAILURE({ ExpectMessageBox box("never shown", IDOK); },
                            "expected message box not shown: \"never shown\"");

    int result = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            ExpectMessageBox box("wanted", IDYES);
            result = MessageBox(nullptr, "other", "c", MB_YESNO);
        },
        "shows another text");
    EXPECT_EQ(result, IDYES);

    // A box beyond the expected ones reaches the failing hook.
    EXPECT_NONFATAL_FAILURE(
        {
            ExpectMessageBox box("one", IDOK);
            MessageBox(nullptr, "one", "c", MB_OK);
            result = MessageBox(nullptr, "two", "c", MB_OKCANCEL);
        },
        "text \"two\"");
    EXPECT_EQ(result, IDCANCEL);
}

TEST(MessageBoxTest, HooksStackNewestFirst)
{
    ModalRecorder outer([](const ModalRequest&) { return std::optional<INT_PTR>(IDOK); });
    {
        ModalRecorder inner([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.text == "mine")
                return IDIGNORE;
            return std::nullopt;
        });
        EXPECT_EQ(MessageBox(nullptr, "mine", "c", MB_ABORTRETRYIGNORE), IDIGNORE);
        EXPECT_EQ(MessageBox(nullptr, "theirs", "c", MB_OKCANCEL), IDOK);
        EXPECT_EQ(inner.Requests().size(), 2u);
    }
    EXPECT_EQ(MessageBox(nullptr, "mine", "c", MB_ABORTRETRYIGNORE), IDOK);
    ASSERT_EQ(outer.Requests().size(), 2u);
    EXPECT_EQ(outer.Requests()[0].text, "theirs");
}

TEST(MessageBoxTest, HookMayOpenAnotherBoxAndRemoveItself)
{
    std::optional<ScopedModalHook> hook;
    ExpectMessageBox nested("nested", IDOK);
    hook.emplace([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.text != "outer")
            return std::nullopt;
        hook.reset();
        return MessageBox(nullptr, "nested", "c", MB_OK) == IDOK ? IDYES : IDNO;
    });
    EXPECT_EQ(MessageBox(nullptr, "outer", "c", MB_YESNO), IDYES);
    EXPECT_FALSE(hook.has_value());
}

TEST(MessageBoxTest, ButtonsDefaultsAndCancelResults)
{
    struct Case {
        UINT type;
        std::vector<int> buttons;
        int cancel;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, {IDOK}, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDNO},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
        {0x0000000E, {IDOK}, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(MessageBoxButtons(c.type), c.buttons);
        EXPECT_EQ(MessageBoxCancelResult(c.type), c.cancel);
        ModalRequest request;
        request.style = c.type;
        EXPECT_EQ(ModalCancelResult(request), c.cancel);
        EXPECT_EQ(MessageBoxDefaultResult(c.type), c.buttons[0]);
    }
    EXPECT_EQ(MessageBoxDefaultResult(MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBoxDefaultResult(MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
    EXPECT_EQ(MessageBoxDefaultResult(MB_YESNO | MB_DEFBUTTON3), IDYES);

    ModalRequest dialog;
    dialog.kind = ModalKind::FileDialog;
    EXPECT_EQ(ModalCancelResult(dialog), IDCANCEL);
}

// Paths on drive C: read as the system writes them (C: is the root). The
// Unicode line-breaking rules let a line end after the colon of another
// drive's "D:" when a backslash follows, and the toolkit breaks a long path
// there, leaving "D:" alone at the end of a line; a word joiner (U+2060,
// UTF-8 E2 81 A0) after the drive's colon takes that break away. Other
// colons, and paths already without a drive, are shown as written; the
// text is read as Windows-1252 (0xA3, the pound sign, is C2 A3 in UTF-8).
TEST(MessageBoxTest, ADrivesColonStaysWithThePathThatFollows)
{
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        // Drive C: is the root: the path reads as the system writes it.
        {"Save current changes in design C:\\Designs\\rose.wxs?", "Save current changes in design /Designs/rose.wxs?"},
        {"Copy d:/a.wxs to E:\\b.wxs", "Copy d:\xE2\x81\xA0/a.wxs to E:\xE2\x81\xA0\\b.wxs"},
        {"Note: 3 files at \xA3" "2", "Note: 3 files at \xC2\xA3" "2"},
        {"Width:\\ 1:", "Width:\\ 1:"},
        {"C:", "C:"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageBoxShownText(c.text), std::string(c.shown)) << c.text;
}

// A box whose text is shorter than its caption is still wide enough for the
// title bar to show the caption whole: the caption measured in the dialogs'
// font made bold, beside the window's icon and its three buttons (each a
// caption button wide, from the system metrics) inside the frame.
TEST(MessageBoxTest, ABoxWithAShortTextIsWideEnoughForItsCaption)
{
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONT font{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirect(&font);
    LOGFONT largeFont = font;
    largeFont.lfHeight = -(12 * GetDeviceCaps(dc, LOGPIXELSY) + 36) / 72;
    HFONT large = CreateFontIndirect(&largeFont);
    HGDIOBJ previous = SelectObject(dc, bold);
    for (const char* caption : {"Restore Files", "Backup Files", "Tavelle Design Database Scan"}) {
        SCOPED_TRACE(caption);
        SIZE extent{};
        GetTextExtentPoint32(dc, caption, (int)std::strlen(caption), &extent);
        const SIZE box = MessageBoxWindowSize("1 file restored.", caption, MB_OK | MB_ICONINFORMATION);
        EXPECT_GE(box.cx, extent.cx + 4 * GetSystemMetrics(SM_CXSIZE) + 2 * GetSystemMetrics(SM_CXFRAME));
        // Window managers write titles larger than the dialogs' font: a
        // 12-point bold title beside four buttons still fits.
        SelectObject(dc, large);
        SIZE title{};
        GetTextExtentPoint32(dc, caption, (int)std::strlen(caption), &title);
        SelectObject(dc, bold);
        EXPECT_GE(box.cx, title.cx + 4 * GetSystemMetrics(SM_CXSIZE)) << title.cx;
    }
    SelectObject(dc, previous);
    DeleteObject(large);
    DeleteObject(bold);
    DeleteDC(dc);
}

// A box asked for a window that is not shown (a dialog still starting, or
// one that stepped aside while the user picks in the design) stands in
// front of the nearest of its owners that is shown, for the window manager
// would put it behind everything the user sees; a shown owner keeps it.
TEST(MessageBoxTest, ABoxOfAHiddenWindowStandsInFrontOfItsShownOwner)
{
    HWND frame = CreateWindowEx(0, "TavelWnd", "frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
    HWND dialog = CreateWindowEx(0, "TavelWnd", "dialog", WS_POPUP, 20, 20, 100, 80, frame, nullptr, nullptr, nullptr);
    HWND field = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, dialog, nullptr, nullptr, nullptr);
    ASSERT_TRUE(frame && dialog && field);
    std::vector<HWND> before;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        before.push_back(request.window);
        return IDOK;
    });
    MessageBox(field, "hidden owner", "c", MB_OK);
    MessageBox(dialog, "hidden owner", "c", MB_OK);
    ShowWindow(dialog, SW_SHOW);
    MessageBox(field, "shown owner", "c", MB_OK);
    EXPECT_EQ(before, (std::vector<HWND>{frame, frame, dialog}));
    DestroyWindow(dialog);
    DestroyWindow(frame);
}
