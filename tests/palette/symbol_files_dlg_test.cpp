// The symbol files of the program folder: listed, copied, renamed and
// deleted through "Symbol Files" and "Symbol File Name", and chosen for
// the current design and for new designs.
#include "palette/symbol_files_dlg.h"

#include "database/design_file_operations.h"
#include "foundation/memory.h"
#include "foundation/program_settings.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/window.h"
#include "shell/file_name_list.h"
#include "support/dialog_driving.h"
#include "support/file_bytes.h"
#include "support/modal_expectations.h"
#include "symbol_editor_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string FileBytes(const char* name)
{
    return ReadFileBytes(NativePathFromWindows(ProgramSymbolPath(name)));
}

bool Exists(const char* name)
{
    return crt_access(ProgramSymbolPath(name), 0) == 0;
}

class SymbolFilesTest : public SymbolEditorTest {
protected:
    void SetUp() override
    {
        SymbolEditorTest::SetUp();
        // A second file, with one cross-stitch symbol fewer.
        CSymbolSet other(ProgramSymbolPath());
        other.DeleteCrossStitchSymbol(0);
        other.SetPath(ProgramSymbolPath("mine.bsy"));
        other.SaveFile();
    }

    // Runs "Symbol Files"; act works on it (and on any name dialog it
    // opens, through nameDialog) before `close` ends it.
    INT_PTR Files(const std::function<void(HWND)>& act, int close,
                  const std::function<void(HWND)>& nameDialog = {})
    {
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            if (request.id == IDD_SYMBOL_FILE_NAME) {
                nameDialog(request.window);
                return IDCANCEL;
            }
            if (request.id != IDD_SYMBOL_FILES)
                return std::nullopt;
            act(request.window);
            SimulateClick(GetDlgItem(request.window, close));
            return close;
        });
        CSymbolFilesDlg dialog(nullptr);
        return dialog.DoModal();
    }

    static std::vector<std::string> Listed(HWND dialog)
    {
        std::vector<std::string> names;
        HWND list = GetDlgItem(dialog, 2346);
        const int count = (int)SendMessage(list, LB_GETCOUNT, 0, 0);
        for (int i = 0; i < count; ++i) {
            char text[256] = "";
            SendMessage(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            names.push_back(text);
        }
        return names;
    }

    static void Select(HWND dialog, const char* name)
    {
        SendDlgItemMessage(dialog, 2346, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)name);
    }

    // Types the name into dialog 512 and presses OK.
    static void TypeName(HWND dialog, const char* name)
    {
        SetDlgItemText(dialog, 2757, name);
        SimulateClick(GetDlgItem(dialog, IDOK));
    }
};

TEST_F(SymbolFilesTest, FileNamesAreListedWithoutExtensionsInOrder)
{
    char* names = nullptr;
    EXPECT_EQ(ListFileNames(&names, ProgramSymbolPath("*").Left(ProgramSymbolPath("*").GetLength() - 4), nullptr,
                            "none"),
              0);
    ASSERT_NE(names, nullptr);
    EXPECT_STREQ(names, "");
    MemFree(names);

    // A file whose Linux name holds a backslash is left out.
    const std::string odd = NativePathFromWindows(ProgramSymbolPath("x")) + "\\..\\y.bsy";
    std::ofstream(odd) << "x";
    Files(
        [&](HWND dialog) {
            EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"mine", "tavel"}));
            EXPECT_EQ(SendDlgItemMessage(dialog, 2346, LB_GETCURSEL, 0, 0), LB_ERR);
            // Nothing selected: the buttons do nothing, and OK with both
            // boxes ticked stores no name.
            for (int button : {1961, 2046, 1121})
                SimulateClick(GetDlgItem(dialog, button));
            SimulateClick(GetDlgItem(dialog, 2752));
            SimulateClick(GetDlgItem(dialog, 2753));
        },
        IDOK);
    EXPECT_EQ(GetDefaultSymbolFile(), CString("TAVEL"));
    EXPECT_EQ(Doc().GetSymbolFileName(), CString("TAVEL"));
    std::remove(odd.c_str());
}

TEST_F(SymbolFilesTest, CopyAsksBeforeOverwritingAndKeepsAnUnchangedName)
{
    const std::string tavel = FileBytes("tavel.bsy");
    const std::string mine = FileBytes("mine.bsy");
    ASSERT_FALSE(tavel == mine);
    int names = 0;
    Files(
        [&](HWND dialog) {
            Select(dialog, "tavel");
            // The proposed name unchanged: nothing is asked or copied.
            SimulateClick(GetDlgItem(dialog, 1961));
            EXPECT_TRUE(FileBytes("mine.bsy") == mine);
            // An existing name: No keeps the name dialog open, Yes copies.
            Select(dialog, "tavel");
            SimulateClick(GetDlgItem(dialog, 1961));
            EXPECT_TRUE(FileBytes("mine.bsy") == tavel);
            EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"mine", "tavel"}));
        },
        IDCANCEL,
        [&](HWND nameDialog) {
            ++names;
            EXPECT_EQ(DialogItemText(nameDialog, 2757), "tavel");
            if (names == 1) {
                SimulateClick(GetDlgItem(nameDialog, IDOK));
                return;
            }
            ExpectMessageBox box("The symbol file already exists - do you wish to overwrite?", IDNO);
            box.Then("The symbol file already exists - do you wish to overwrite?", IDYES);
            TypeName(nameDialog, "mine");
            EXPECT_TRUE(IsWindow(nameDialog));
            SimulateClick(GetDlgItem(nameDialog, IDOK));
        });
    EXPECT_EQ(names, 2);
}

// Rename takes the old name away, and the set that used the old file
// follows it; a copy that fails says so.
TEST_F(SymbolFilesTest, RenameRemovesTheOldNameAndAFailedCopyIsReported)
{
    const std::string tavel = FileBytes("tavel.bsy");
    Files(
        [&](HWND dialog) {
            Select(dialog, "tavel");
            SimulateClick(GetDlgItem(dialog, 2046));
            EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"mine", "renamed"}));
            Select(dialog, "mine");
            ExpectMessageBox box("Failed to copy C:\\no such folder\\x.bsy", IDOK);
            SimulateClick(GetDlgItem(dialog, 1961));
        },
        IDOK,
        [&](HWND nameDialog) {
            const std::string typed = DialogItemText(nameDialog, 2757) == "tavel" ? "renamed" : "C:\\no such folder\\x";
            TypeName(nameDialog, typed.c_str());
        });
    // A new name that differs only in case reaches the same file: it is
    // neither copied onto itself nor deleted.
    const std::string mine = FileBytes("mine.bsy");
    Files(
        [&](HWND dialog) {
            Select(dialog, "mine");
            SimulateClick(GetDlgItem(dialog, 2046));
        },
        IDCANCEL,
        [&](HWND nameDialog) {
            ExpectMessageBox box("The symbol file already exists - do you wish to overwrite?", IDYES);
            TypeName(nameDialog, "MINE");
        });
    EXPECT_TRUE(FileBytes("mine.bsy") == mine);
    EXPECT_FALSE(Exists("tavel.bsy"));
    EXPECT_TRUE(FileBytes("renamed.bsy") == tavel);
    EXPECT_EQ(m_set->GetPath().CompareNoCase(ProgramSymbolPath("renamed.bsy")), 0);
    EXPECT_EQ(Doc().GetSymbolFileName(), CString("renamed"));
}

TEST_F(SymbolFilesTest, DeleteAsksAndNeverTakesTheFileInUse)
{
    Files(
        [&](HWND dialog) {
            Select(dialog, "mine");
            {
                ExpectMessageBox box("Do you wish to delete the symbol file mine?", IDNO);
                SimulateClick(GetDlgItem(dialog, 1121));
            }
            EXPECT_TRUE(Exists("mine.bsy"));
            Select(dialog, "tavel");
            {
                ExpectMessageBox box("Do you wish to delete the symbol file tavel?", IDYES);
                box.Then("The symbol file tavel is in use and cannot be deleted.", IDOK);
                SimulateClick(GetDlgItem(dialog, 1121));
            }
            EXPECT_TRUE(Exists("tavel.bsy"));
            Select(dialog, "mine");
            {
                ExpectMessageBox box("Do you wish to delete the symbol file mine?", IDYES);
                SimulateClick(GetDlgItem(dialog, 1121));
            }
            EXPECT_EQ(Listed(dialog), (std::vector<std::string>{"tavel"}));
        },
        IDCANCEL);
    EXPECT_FALSE(Exists("mine.bsy"));
}

TEST_F(SymbolFilesTest, OkNamesTheChosenFileAndReloadsTheSet)
{
    const int count = m_set->GetCrossStitchCount();
    m_set->DeleteCrossStitchSymbol(0); // unsaved: gone after the reload
    Files(
        [&](HWND dialog) {
            Select(dialog, "mine");
            SimulateClick(GetDlgItem(dialog, 2752));
            SimulateClick(GetDlgItem(dialog, 2753));
        },
        IDOK);
    EXPECT_EQ(GetDefaultSymbolFile(), CString("mine"));
    EXPECT_EQ(Doc().GetSymbolFileName(), CString("mine"));
    EXPECT_EQ(m_set->GetCrossStitchCount(), count);
    // The set switches to the design's new file when it becomes active.
    SetActiveDocument(nullptr);
    SetActiveDocument(&Doc());
    EXPECT_EQ(m_set->GetCrossStitchCount(), count - 1);
}

} // namespace
