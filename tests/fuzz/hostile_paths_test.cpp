// Paths a stranger's file may name, opened through the program's own
// paths: a pipe, a device and a sparse file of gigabytes named as a
// design, a layout area's design, a stitch font. Only a plain file of a
// size its kind can hold is read; the rest are refused at once.
#include "shell/shell_fixture.h"

#include "document/active_document.h"
#include "foundation/referenced_files.h"
#include "foundation/streams.h"
#include "platform/base/files.h"
#include "platform/imaging/imaging_control.h"
#include "printing/layout/design_key_page_area.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "support/file_bytes.h"
#include "support/grey_bitmap.h"
#include "support/memory_stream.h"
#include "support/pipe_rescue.h"
#include "text/stitch_font.h"
#include "text/stitch_text_chart.h"
#include "text/stitched_text.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class HostilePathsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        folder = TestProgramFolder() + "/hostile-paths";
        fs::remove_all(folder);
        fs::create_directories(folder);
        pipe = folder + "/pipe.wxs";
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        fs::create_symlink("/dev/zero", folder + "/zero.wxs");
    }
    void TearDown() override
    {
        fs::remove_all(folder);
        ShellTest::TearDown();
    }

    // File > Open of the path; the messages shown.
    std::vector<ModalRequest> OpenThroughFileOpen(const std::string& path)
    {
        FileDialogAnswers files;
        files.answers = {{path}};
        ModalRecorder dialogs(files.Hook());
        ModalRecorder boxes([](const ModalRequest& request) -> std::optional<INT_PTR> {
            return request.kind == ModalKind::MessageBox ? std::optional<INT_PTR>(IDOK) : std::nullopt;
        });
        EXPECT_TRUE(Choose(4001));
        std::vector<ModalRequest> shown;
        for (const ModalRequest& request : boxes.Requests())
            if (request.kind == ModalKind::MessageBox)
                shown.push_back(request);
        return shown;
    }

    std::string folder, pipe;
};

TEST_F(HostilePathsTest, FileOpenRefusesPipesAndDevicesAtOnce)
{
    PipeRescue rescue(pipe);
    for (const std::string& path : {WindowsPathFromNative(pipe), WindowsPathFromNative(folder + "/zero.wxs"),
                                    std::string("C:\\dev\\zero")}) {
        const std::vector<ModalRequest> boxes = OpenThroughFileOpen(path);
        ASSERT_EQ(boxes.size(), 1u) << path;
        EXPECT_EQ(boxes[0].text, "Could not load file " + path + "!");
        EXPECT_EQ(GetActiveDocument(), nullptr) << path;
    }
    EXPECT_FALSE(rescue.Rescued());
}

// A sparse file one byte larger than the largest design (1 GB = 1,073,741,824
// bytes) is refused by its size with a message of its own, before a byte
// is read; one of that size exactly is read (and is no design).
TEST_F(HostilePathsTest, AFileLargerThanAnyDesignIsRefusedByItsSize)
{
    const std::string big = folder + "/big.wxs";
    { std::ofstream create(big); }
    fs::resize_file(big, 1073741825ULL);
    const std::vector<ModalRequest> boxes = OpenThroughFileOpen(WindowsPathFromNative(big));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The file " + WindowsPathFromNative(big) +
                                 " is larger than any design (1024 MB) and cannot be opened.");
    EXPECT_EQ(GetActiveDocument(), nullptr);

    // At the bound the size passes: a stream may read it.
    BOOL tooLarge = TRUE;
    fs::resize_file(big, 16);
    CStream* stream = OpenReferencedFile(WindowsPathFromNative(big).c_str(), ReferencedFileKind::Design, &tooLarge);
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(GetStreamLength(stream), 16);
    CloseStream(stream);
}

// A layout's design area and a stitched text's font name a pipe or a
// device: nothing is read, nothing waits.
TEST_F(HostilePathsTest, PathsNamedInsideDocumentsOpenOnlyPlainFiles)
{
    PipeRescue rescue(pipe);
    ASSERT_TRUE(Choose(4093));
    for (const std::string& path : {WindowsPathFromNative(pipe), std::string("C:\\dev\\zero")}) {
        CDesignKeyPageArea area(FALSE, TRUE, path.c_str(), 0, 0, 100, 100);
        area.LoadDesign();
        EXPECT_EQ(area.GetDesign(), nullptr) << path;
        CStitchFont font;
        EXPECT_FALSE(font.LoadFromFile(path.c_str())) << path;
        std::vector<BYTE> bytes;
        EXPECT_FALSE(ReadReferencedFileBytes(path.c_str(), ReferencedFileKind::Picture, &bytes)) << path;
        // The descriptor check itself: a device and a pipe never open.
        EXPECT_EQ(crt_open(path.c_str(), CRT_O_RDONLY | CRT_O_BINARY), -1) << path;
    }
    EXPECT_FALSE(rescue.Rescued());
}

// Kernel files say they are plain files of size 0 and read on: the page
// map of a process reads some 256 GB (62 s and 1 GB named by a layout's
// picture area, 23 s at every repaint by a design area). Named as a
// design, by a link, by a layout's areas, a stitched text's font, a
// settings file or a picture, none is opened; File > Open says it cannot
// load it.
TEST_F(HostilePathsTest, KernelFilesAreNeverTakenForPlainFiles)
{
    fs::create_symlink("/proc/self/pagemap", folder + "/pagemap.wxs");
    ASSERT_TRUE(Choose(4093));
    for (const std::string& path : {std::string("C:\\proc\\self\\pagemap"), WindowsPathFromNative(folder + "/pagemap.wxs"),
                                    std::string("C:\\proc\\self\\status")}) {
        SCOPED_TRACE(path);
        CDesignKeyPageArea area(FALSE, TRUE, path.c_str(), 0, 0, 100, 100);
        area.LoadDesign();
        EXPECT_EQ(area.GetDesign(), nullptr);
        CStitchFont font;
        EXPECT_FALSE(font.LoadFromFile(path.c_str()));
        EXPECT_EQ(OpenReferencedFile(path.c_str(), ReferencedFileKind::SmallSettings), nullptr);
        std::vector<BYTE> bytes;
        EXPECT_FALSE(ReadReferencedFileBytes(path.c_str(), ReferencedFileKind::Picture, &bytes));
        CLead picture;
        EXPECT_EQ(picture.Load(path.c_str()), IMAGING_FILE_ERROR);
        EXPECT_EQ(crt_open(path.c_str(), CRT_O_RDONLY | CRT_O_BINARY), -1);
        EXPECT_EQ(OpenStream(path.c_str(), 0x23, FALSE), nullptr);
    }
    const std::string link = WindowsPathFromNative(folder + "/pagemap.wxs");
    const std::vector<ModalRequest> boxes = OpenThroughFileOpen(link);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Could not load file " + link + "!");
}

// Edit Text on a stitched text whose font a design names as a device or a
// pipe: the font in use stays the current text font.
TEST_F(HostilePathsTest, EditTextKeepsTheFontInUseWhenTheTextNamesNoFont)
{
    PipeRescue rescue(pipe);
    ASSERT_TRUE(Choose(4093));
    CStitchedText& current = GetCurrentStitchedText();
    const CString inUse = current.GetFontPath();
    ASSERT_FALSE(inUse.IsEmpty());
    for (const std::string& path : {WindowsPathFromNative(pipe), std::string("C:\\dev\\zero")}) {
        current.SetFontPath(path.c_str());
        CChart glyph;
        ASSERT_TRUE(glyph.AllocateGrid(1, 1));
        CStitchTextChart text(glyph, 'A', FALSE);
        current.SetFontPath(inUse);
        ModalRecorder cancel; // the Edit Text dialog, cancelled
        text.Edit();
        EXPECT_EQ(std::string(current.GetFontPath()), std::string(inUse)) << path;
    }
    EXPECT_FALSE(rescue.Rescued());
}

std::vector<BYTE> SavedLayout(CPageLayout& layout)
{
    MemoryStream saved;
    layout.Save(saved.stream);
    return saved.Bytes();
}

// A layout from someone else names files of this disk: what its areas read
// from them to draw stays out of the next save, which is the layout as it
// came, byte for byte. Once the user chooses the file through the program
// (in the area dialog's file browser), the picture is saved inside: one
// chunk of 8 header bytes, width and height (8) and 4 x 4 x 3 pixel bytes,
// 64 bytes more, counted by hand.
TEST_F(HostilePathsTest, FilesALayoutNamesAreNotEmbeddedUnlessTheUserPlacedThem)
{
    const std::string picture = WindowsPathFromNative(folder + "/local.bmp");
    const std::string design = WindowsPathFromNative(folder + "/local.wxs");
    std::vector<BYTE> received;
    {
        // Made where the files do not exist: the layout holds names alone.
        CTavelDoc doc(0x4000, TRUE);
        CActiveDocumentScope scope(&doc);
        CPageLayout& made = doc.GetPageLayout();
        made.GetPage(0)->AddArea(new CPicturePageArea(picture.c_str(), 0.1, 0.1, 0.9, 0.9, 0), FALSE);
        made.GetPage(0)->AddArea(new CDesignKeyPageArea(FALSE, TRUE, design.c_str(), 1.1, 1.1, 1.9, 1.9), FALSE);
        received = SavedLayout(made);
    }
    // The files of the same names on the receiver's disk.
    WriteFileBytes(folder + "/local.bmp", FourByFourGreyBmp());
    ASSERT_TRUE(Choose(4093));
    {
        FileDialogAnswers files;
        files.answers = {{design}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
        ASSERT_TRUE(Choose(4070));
    }
    CTavelDoc doc(0x4000, TRUE);
    CActiveDocumentScope scope(&doc);
    CPageLayout opened(&doc);
    MemoryStream stream(received);
    opened.Load(stream.stream);
    auto* pictureArea = dynamic_cast<CPicturePageArea*>(opened.GetPage(0)->GetArea(0));
    auto* designArea = dynamic_cast<CDesignKeyPageArea*>(opened.GetPage(0)->GetArea(1));
    ASSERT_NE(pictureArea, nullptr);
    ASSERT_NE(designArea, nullptr);
    pictureArea->RefreshPicture();
    designArea->LoadDesign();
    ASSERT_TRUE(pictureArea->HasPixels());
    ASSERT_NE(designArea->GetDesign(), nullptr);
    EXPECT_EQ(SavedLayout(opened), received);

    pictureArea->SetName(picture.c_str());
    EXPECT_EQ(pictureArea->GetPictureWidth(), 4);
    EXPECT_EQ(pictureArea->GetPictureHeight(), 4);
    EXPECT_EQ(SavedLayout(opened).size(), received.size() + 64);
}

} // namespace
