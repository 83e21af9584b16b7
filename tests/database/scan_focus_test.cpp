// After a folder scan, whose status windows take the keyboard while they
// are open, the main window takes the keys again without a click.
#include "database_fixture.h"

#include "foundation/select_folder_dialog.h"
#include "platform/base/files.h"
#include "platform/windows/window.h"
#include "support/dialog_driving.h"

#include <filesystem>

namespace {

class ScanFocusTest : public DatabaseTest {};

TEST_F(ScanFocusTest, TheMainWindowIsActiveAgainAfterTheScan)
{
    const std::string folder = TestProgramFolder() + "/scanned";
    std::filesystem::remove_all(folder);
    SaveDesign(folder + "/rose.wxs", "Rose");
    SaveDesign(folder + "/deeper/tulip.wxs", "Tulip");
    SetActiveWindow(frame->m_hWnd);
    ASSERT_EQ(GetActiveWindow(), frame->m_hWnd);
    SetCurrentDirectory(WindowsPathFromNative(folder).c_str());
    ModalRecorder select([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::MessageBox && request.caption == "Scan Folder")
            return IDOK; // the closing summary
        if (request.kind != ModalKind::Dialog || request.id != 278)
            return std::nullopt;
        static_cast<CSelectFolderDlg*>(request.data)->SetFolderText(WindowsPathFromNative(folder).c_str());
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    });
    ASSERT_TRUE(Choose(4321));
    EXPECT_EQ(LoadedDatabase().GetCount(), 2);
    EXPECT_EQ(GetActiveWindow(), frame->m_hWnd);
    std::filesystem::remove_all(folder);
}

} // namespace
