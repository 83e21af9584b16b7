// The steps of stitch fonts and TrueType texts that take long on large
// fonts and texts run under the wait cursor, from the running program:
// Font Attributes, Alter Character Size, saving and opening a font, the
// TrueType dialog's Style... button and resizing a TrueType text object.
// The stitched text dialog's Style... button shows none (its preview is
// small). Each step counts one wait cursor started (outermost ones only).
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/wait_cursor_tally.h"
#include "platform/base/folders.h"
#include "platform/framework/file_dialog.h"
#include "shell/frame_commands.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "text/stitch_font.h"
#include "text/stitch_font_dlgs.h"
#include "text/stitch_text_dlg.h"
#include "text/stitched_text.h"
#include "text/text_style_dlg.h"
#include "text/true_type_text.h"
#include "text/true_type_text_chart.h"
#include "text/true_type_text_dlg.h"
#include "tools/frame_tool_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class TextWaitCursorTest : public FrameToolTest {
protected:
    void TearDown() override
    {
        GetCurrentStitchedText() = CStitchedText();
        FrameToolTest::TearDown();
    }
};

// Types text into an edit of a font dialog as the user leaves it.
void TypeIntoFontField(HWND dialog, int edit, const char* text)
{
    SetDlgItemText(dialog, edit, text);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(edit, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, edit));
}

} // namespace

TEST_F(TextWaitCursorTest, FontAttributesSizeSaveAndOpenRunUnderTheWaitCursor)
{
    {
        ModalRecorder recorder(DriveDialog(IDD_CREATE_STITCH_FONT, [](HWND dialog) {
            TypeIntoFontField(dialog, 116, "4");
            TypeIntoFontField(dialog, 118, "5");
        }));
        ASSERT_TRUE(Choose(4245));
    }
    CTavelDoc* font = GetActiveDocument();
    ASSERT_TRUE(font && font->IsStitchFont());

    // Alter Character Size from the Font Attributes dialog: two rows more
    // at the top, OK; then the attributes are cancelled.
    long long beforeAlter = 0, afterAlter = 0;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            if (request.id == IDD_STITCH_FONT_ATTRIBUTES) {
                beforeAlter = GetWaitCursorsStarted();
                SimulateClick(GetDlgItem(request.window, 1346));
                afterAlter = GetWaitCursorsStarted();
                SimulateClick(GetDlgItem(request.window, IDCANCEL));
                return IDCANCEL;
            }
            if (request.id == IDD_ALTER_CHARACTER_SIZE) {
                TypeIntoFontField(request.window, 1597, "2");
                SimulateClick(GetDlgItem(request.window, IDOK));
                return IDOK;
            }
            return std::nullopt;
        });
        ASSERT_TRUE(Choose(4250));
    }
    EXPECT_EQ(font->GetStitchFont().GetCellHeight(), 7);
    EXPECT_EQ(afterAlter - beforeAlter, 1);

    // Font Attributes with a border of 3, OK.
    long long before = GetWaitCursorsStarted();
    {
        ModalRecorder recorder(
            DriveDialog(IDD_STITCH_FONT_ATTRIBUTES, [](HWND dialog) { TypeIntoFontField(dialog, 1588, "3"); }));
        ASSERT_TRUE(Choose(4250));
    }
    EXPECT_EQ(font->GetStitchFont().GetBorder(), 3);
    EXPECT_GE(GetWaitCursorsStarted() - before, 1);

    // Save, then Open of the saved file.
    const std::string path = TestProgramFolder() + "/waited.wfn";
    FileDialogAnswers files;
    files.answers = {{WindowsPathFromNative(path)}, {WindowsPathFromNative(path)}};
    ModalRecorder recorder(files.Hook());
    before = GetWaitCursorsStarted();
    ASSERT_TRUE(Choose(4247));
    EXPECT_FALSE(font->IsChanged());
    EXPECT_GE(GetWaitCursorsStarted() - before, 1);
    before = GetWaitCursorsStarted();
    ASSERT_TRUE(Choose(4246));
    ASSERT_NE(GetActiveDocument(), font);
    EXPECT_GE(GetWaitCursorsStarted() - before, 1);
    std::remove(path.c_str());
}

// Style... of the TrueType dialog takes the wait cursor around the style
// dialog; that of the stitched text dialog does not.
TEST_F(TextWaitCursorTest, OnlyTheTrueTypeStyleButtonShowsTheWaitCursor)
{
    long long shownDuringStyle = -1;
    int styleDialogs = 0;
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        if (request.id == IDD_TRUETYPE_TEXT || request.id == IDD_STITCH_TEXT) {
            SetDlgItemText(request.window, request.id == IDD_TRUETYPE_TEXT ? 1152 : STITCH_TEXT_EDIT, "Ag");
            SimulateClick(GetDlgItem(request.window, STITCH_TEXT_STYLE));
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        }
        if (request.id == IDD_TEXT_STYLE) {
            ++styleDialogs;
            shownDuringStyle = GetNestedWaitCursorCount();
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4136));
    EXPECT_EQ(styleDialogs, 1);
    EXPECT_EQ(shownDuringStyle, 1);

    GetCurrentStitchedText().SetFontPath((GetShippedDataFolder() + "/sans10.wfn").c_str());
    ASSERT_TRUE(Choose(4249));
    EXPECT_EQ(styleDialogs, 2);
    EXPECT_EQ(shownDuringStyle, 0);
}

// A TrueType text object stretched to three times its height is drawn
// anew at 30 points under the wait cursor.
TEST_F(TextWaitCursorTest, ResizingATrueTypeTextRunsUnderTheWaitCursor)
{
    CTrueTypeTextSettings settings;
    LOGFONT face{};
    face.lfHeight = -20;
    face.lfWeight = 400;
    std::strcpy(face.lfFaceName, "DejaVu Sans");
    settings.SetFont(face);
    settings.SetPointSize(10);
    GetCurrentTrueTypeText() = settings;
    {
        ModalRecorder recorder(DriveDialog(IDD_TRUETYPE_TEXT, [](HWND dialog) {
            SetDlgItemText(dialog, 1152, "I");
            SimulateClick(GetDlgItem(dialog, TRUETYPE_STRAIGHT));
        }));
        ASSERT_TRUE(Choose(4136));
    }
    Click(4, 3);
    ASSERT_EQ(doc->GetObjectCount(), 1);
    auto* object = static_cast<CTrueTypeTextChart*>(doc->GetObject(0));
    RightClick(4, 3);
    object->SetSelected(TRUE);
    const int w = object->GetWidth();
    const long long before = GetWaitCursorsStarted();
    doc->MoveSelectedObjects(4, 3, 4 + w, 13, 4, 3, 4 + 10 * w, 33);
    // 30 rows: a capital I of 30 points (its fitting, see the TrueType
    // text tests).
    EXPECT_EQ(object->GetSettings().GetPointSize(), 30);
    EXPECT_EQ(GetWaitCursorsStarted() - before, 1);
}
