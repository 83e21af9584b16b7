// The folder tree's pictures: seven 16 x 16 images on a transparent
// magenta ground, the fixed drive's for drive C: and the folder's, shut
// and open, for every folder.
#include "database_fixture.h"

#include "foundation/select_folder_dialog.h"
#include "platform/windows/image_list.h"
#include "resources/bitmaps.h"

namespace {

std::pair<int, int> ImagesOf(const CTreeCtrl& tree, HTREEITEM item)
{
    TVITEM described{};
    described.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    described.hItem = item;
    tree.GetItem(&described);
    return {described.iImage, described.iSelectedImage};
}

uint32_t Le32At(const unsigned char* bytes, size_t at)
{
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | (uint32_t)bytes[at + 3] << 24;
}

TEST(FolderTreeBitmap, SevenImagesOnMagenta)
{
    const BitmapResource* bitmap = FindBitmapResource(277);
    ASSERT_NE(bitmap, nullptr);
    ASSERT_GT(bitmap->size, 54u);
    EXPECT_EQ(Le32At(bitmap->data, 18), 112u);
    EXPECT_EQ(Le32At(bitmap->data, 22), 16u);
    // The bottom-left pixel of the first image (rows are stored bottom up,
    // blue, green, red) lies outside the drive: magenta.
    const unsigned char* first = bitmap->data + Le32At(bitmap->data, 10);
    EXPECT_EQ(first[0], 255);
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(first[2], 255);
}

class FolderTreeImagesTest : public DatabaseTest {};

TEST_F(FolderTreeImagesTest, DrivesAndFoldersShowTheirImages)
{
    std::filesystem::create_directories(TestProgramFolder() + "/Pictured/Inner");
    const std::string windows = WindowsPathFromNative(TestProgramFolder() + "/Pictured");
    int count = 0, width = 0, height = 0;
    std::pair<int, int> drive, folder;
    ModalRecorder select([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 278)
            return std::nullopt;
        CFolderTreeCtrl& tree = static_cast<CSelectFolderDlg*>(request.data)->GetTree();
        HIMAGELIST images = tree.GetImageList(TVSIL_NORMAL);
        count = ImageList_GetImageCount(images);
        ImageList_GetIconSize(images, &width, &height);
        drive = ImagesOf(tree, tree.GetRootItem());
        EXPECT_TRUE(tree.SelectFolder(windows.c_str(), TRUE));
        folder = ImagesOf(tree, tree.GetSelectedItem());
        return IDCANCEL;
    });
    CString chosen;
    CSelectFolderDlg dialog(&chosen, frame, "Choose");
    dialog.SetStartFolder("C:\\");
    dialog.DoModal();
    EXPECT_EQ(count, 7);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(drive, std::make_pair(0, 0));
    EXPECT_EQ(folder, std::make_pair(5, 6));
}

} // namespace
