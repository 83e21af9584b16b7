// Draw > Insert Design of a picture: the picture, matched to the design's
// own colours and reduced until it fits the design, becomes the current
// motif, which the insert tool places at each click.
#include "tools/frame_tool_fixture.h"

#include "document/active_design.h"
#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "foundation/memory.h"
#include "image/image_converter.h"
#include "image/picture_cache.h"
#include "motifs/current_motif.h"
#include "platform/framework/file_dialog.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

class PictureMotifTest : public FrameToolTest {
protected:
    void AnswerFileDialogWith(const std::string& chosen)
    {
        fileDialog = std::make_unique<ScopedModalHook>([chosen](const ModalRequest& request)
                                                           -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::FileDialog)
                return std::nullopt;
            static_cast<FileDialogRequest*>(request.data)->chosen = {WindowsPathFromNative(chosen)};
            return IDOK;
        });
    }
    std::unique_ptr<ScopedModalHook> fileDialog;
};

TEST_F(PictureMotifTest, InsertDesignOfAPictureMakesAMotifOfTheDesignsColoursThatClicksPlace)
{
    // 8 x 5 pixels, the left half red and the right half blue (written by
    // ImageMagick), into a 4 x 3 design: halved, the sizes rounded up.
    const std::string bmp = TestProgramFolder() + "/halves.bmp";
    ASSERT_EQ(std::system(("convert -size 4x5 xc:red -size 4x5 xc:blue +append -type TrueColor BMP3:" + bmp).c_str()),
              0);
    SetActiveDesignSize(4, 3);
    SetImportInt("Mode", CONVERT_MATCH_CHART, 0);
    SetImportInt("ImportScale", 1000, 0);
    AnswerFileDialogWith(bmp);
    Command(4097);
    ASSERT_NE(GetCurrentMotif(), nullptr);
    ASSERT_EQ(GetCurrentMotif()->GetWidth(), 4);
    ASSERT_EQ(GetCurrentMotif()->GetHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(*GetCurrentMotif()->GetCellAt(x, y), CCell(x < 2 ? 1 : 2)) << x << "," << y;
    // The design's colours are as they were.
    EXPECT_EQ(doc->GetLastColourIndex(), 4);
    ASSERT_EQ(GetCurrentToolId(), 92);
    Click(0, 0);
    ASSERT_EQ(doc->GetObjectCount(), 1);
    EXPECT_EQ(doc->GetObjectX(0), 0);
    EXPECT_EQ(doc->GetObjectY(0), 0);
    // Reading a motif leaves the conversion settings of File > Open alone.
    EXPECT_EQ(GetImportInt("Mode", -1, 0), CONVERT_MATCH_CHART);
    EXPECT_EQ(GetImportInt("ImportScale", -1, 0), 1000);
}

TEST_F(PictureMotifTest, ReadingAPictureForTheCacheLeavesTheCurrentMotifAsItWas)
{
    const std::string bmp = TestProgramFolder() + "/cached.bmp";
    ASSERT_EQ(std::system(("convert -size 6x5 xc:blue -type TrueColor BMP3:" + bmp).c_str()), 0);
    CDesign* motif = doc->Clone();
    motif->AllocateGrid(2, 2);
    motif->SetCellAt(0, 0, CCell(3));
    ReplaceFloatingCopy(motif);
    int width = 0, height = 0;
    BYTE* pixels = LoadCachedPicture(WindowsPathFromNative(bmp).c_str(), 0, &width, &height);
    EXPECT_NE(pixels, nullptr);
    MemFree(pixels);
    ClearPictureCache();
    ASSERT_EQ(GetCurrentMotif(), motif);
    EXPECT_EQ(motif->GetWidth(), 2);
    EXPECT_EQ(motif->GetHeight(), 2);
    EXPECT_EQ(*motif->GetCellAt(0, 0), CCell(3));
}

} // namespace
