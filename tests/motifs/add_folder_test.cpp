// Adding to the libraries from the browser's edit mode: every motif file
// of a folder under its name, in file-name order, other files left alone;
// a frame at the width the user gives.
#include "motifs/fill_dialog_fixture.h"
#include "motifs/fill_dialog_test_support.h"

#include "foundation/streams.h"
#include "motifs/library_browser_dlg.h"
#include "foundation/program_settings.h"
#include "motifs/framing_dlg.h"
#include "motifs/library_entry_dlgs.h"
#include "platform/framework/file_dialog.h"
#include "motifs/motif_files.h"
#include "motifs/motif_library.h"
#include "platform/base/paths.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

constexpr UINT kChooseFolderTemplate = 278;

std::vector<std::string> FolderLibraryEntries()
{
    CMotifLibrary library(MOTIF_LIBRARY_MOTIFS);
    library.ReadHeader();
    std::vector<std::string> entries;
    for (int i = 0; i < library.GetCount(); ++i) {
        CMotifLibraryEntry* entry = library.GetAt(i);
        CDesign* design = entry->GetDesign();
        entries.push_back(std::string(entry->GetLibrary()) + "/" + std::string(entry->GetCategory()) + "/" +
                          std::string(entry->GetTitle()) + ":" + std::to_string(design ? design->GetWidth() : -1));
    }
    return entries;
}

void WriteMotifFileOfWidth(const std::string& path, int width)
{
    CDesign design;
    design.AllocateGrid(width, 1);
    design.SetCellAt(0, 0, CCell(1));
    CStream* stream = OpenStream(WindowsPathFromNative(path).c_str(), 0x11, FALSE);
    ASSERT_NE(stream, nullptr);
    WriteMotifStream(stream, &design);
    CloseStream(stream);
}

class AddFolderTest : public FillDialogTest {
protected:
    // Add Folder from the browser's edit mode, for the library Garden and
    // the category Spring. The folder chooser opens at once; the user
    // types the folder instead. The dialogs seen, in order.
    std::vector<UINT> AddFolderFromBrowser(const std::string& folder)
    {
        DialogScript script;
        script.On(kChooseFolderTemplate, nullptr, IDCANCEL);
        script.On(IDD_ADD_FOLDER_TO_LIBRARY, [&](HWND dialog) {
            SetDlgItemText(dialog, LIBRARY_ENTRY_FILE, WindowsPathFromNative(folder).c_str());
            SetDlgItemText(dialog, LIBRARY_FILTER_LIBRARY, "Garden");
            SetDlgItemText(dialog, LIBRARY_FILTER_CATEGORY, "Spring");
        });
        script.On(IDD_DRAW_LIBRARY, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, LIBRARY_ADD_FOLDER)); });
        Command(4236);
        return script.Seen();
    }
};

TEST_F(AddFolderTest, EveryMotifFileOfTheFolderIsAddedUnderItsName)
{
    for (const char* name : {"/motifhdr.dat", "/motifdat.dat"})
        std::remove((TestProgramFolder() + name).c_str());
    const std::string folder = TestProgramFolder() + "/flowers";
    std::filesystem::create_directories(folder);
    WriteMotifFileOfWidth(folder + "/rose.wsy", 3);
    WriteMotifFileOfWidth(folder + "/Tulip.wsy", 5);
    std::ofstream(folder + "/notes.txt") << "not a motif";
    // Listed by its name up to the first dot, daisy.old.wsy is looked for
    // as daisy.wsy, which is not there: it is not added.
    WriteMotifFileOfWidth(folder + "/daisy.old.wsy", 4);
    EXPECT_EQ(AddFolderFromBrowser(folder),
              (std::vector<UINT>{IDD_DRAW_LIBRARY, kChooseFolderTemplate, IDD_ADD_FOLDER_TO_LIBRARY}));
    // Byte order: the capital first.
    EXPECT_EQ(FolderLibraryEntries(), (std::vector<std::string>{"Garden/Spring/Tulip:5", "Garden/Spring/rose:3"}));
    for (const char* name : {"/motifhdr.dat", "/motifdat.dat"})
        std::remove((TestProgramFolder() + name).c_str());
}

// A file of the folder that cannot be read, named like an entry the user
// agrees to overwrite, leaves that entry as it was; the other files are
// still added.
TEST_F(AddFolderTest, AnUnreadableFileKeepsTheEntryItWasToReplace)
{
    for (const char* name : {"/motifhdr.dat", "/motifdat.dat"})
        std::remove((TestProgramFolder() + name).c_str());
    const std::string folder = TestProgramFolder() + "/garden";
    std::filesystem::create_directories(folder);
    WriteMotifFileOfWidth(folder + "/rose.wsy", 2);
    AddFolderFromBrowser(folder);
    ASSERT_EQ(FolderLibraryEntries(), (std::vector<std::string>{"Garden/Spring/rose:2"}));
    // The rose file emptied, not a motif in any form, and a new tulip.
    std::ofstream(folder + "/rose.wsy", std::ios::trunc).close();
    WriteMotifFileOfWidth(folder + "/tulip.wsy", 5);
    ExpectMessageBox asked("A motif already exists with this library, category and title\nDo you wish to "
                           "overwrite it?",
                           IDYES);
    AddFolderFromBrowser(folder);
    // The old rose, 2 cells wide, is still there beside the new tulip.
    EXPECT_EQ(FolderLibraryEntries(), (std::vector<std::string>{"Garden/Spring/rose:2", "Garden/Spring/tulip:5"}));
    for (const char* name : {"/motifhdr.dat", "/motifdat.dat"})
        std::remove((TestProgramFolder() + name).c_str());
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

// Answers the file dialogs with one path.
struct FrameFileAnswer {
    std::string path;
    ModalRecorder recorder{[this](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::FileDialog)
            return std::nullopt;
        static_cast<FileDialogRequest*>(request.data)->chosen = {path};
        return IDOK;
    }};
};

TEST_F(AddFolderTest, AFrameIsAddedAtTheWidthTheUserGives)
{
    for (const char* name : {"/framehdr.dat", "/framedat.dat"})
        std::remove((TestProgramFolder() + name).c_str());
    const int metric = GetMetric();
    SetMetric(0);
    const std::string picture = TestProgramFolder() + "/oak.bmp";
    // A 1 x 1 blue picture, 24 bits a pixel, byte for byte: only a
    // picture makes a frame.
    static const unsigned char kBmp[58] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,
        0,   0,   0,  0, 4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0};
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(kBmp), sizeof kBmp);
    FrameFileAnswer file;
    file.path = WindowsPathFromNative(picture);
    DialogScript script;
    script.On(IDD_FRAME_WIDTH, [](HWND dialog) { TypeIntoField(dialog, 1995, "2"); });
    script.On(IDD_ADD_TO_LIBRARY, [](HWND dialog) {
        SetDlgItemText(dialog, LIBRARY_FILTER_LIBRARY, "Frames");
        SetDlgItemText(dialog, LIBRARY_FILTER_CATEGORY, "Wood");
        SetDlgItemText(dialog, LIBRARY_FILTER_TITLE, "Oak");
    });
    script.On(IDD_DRAW_LIBRARY, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, LIBRARY_ADD)); });
    Command(4767);
    SetMetric(metric);
    CMotifLibrary library(MOTIF_LIBRARY_FRAMES);
    library.ReadHeader();
    ASSERT_EQ(library.GetCount(), 1);
    ASSERT_NE(library.GetAt(0)->GetFrame(), nullptr);
    EXPECT_EQ(library.GetAt(0)->GetFrame()->GetWidth(), 2.0);
}

} // namespace
