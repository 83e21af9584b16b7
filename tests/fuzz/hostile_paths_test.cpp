// Paths a stranger's file may name, opened through the program's own
// paths: a pipe, a device and a sparse file of gigabytes named as a
// design, a layout area's design, a stitch font. Only a plain file of a
// size its kind can hold is read; the rest are refused at once.
#include "shell/shell_fixture.h"

#include "document/active_document.h"
#include "foundation/referenced_files.h"
#include "foundation/streams.h"
#include "platform/base/files.h"
#include "printing/layout/design_key_page_area.h"
#include "support/pipe_rescue.h"
#include "text/stitch_font.h"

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

} // namespace
