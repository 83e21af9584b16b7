// Backdrop > Import Image as Backdrop in the running program (the lace
// product's menu holds the Backdrop commands): the picture
// becomes the design's backdrop, placed at the scale chosen in the Import
// Image as Backdrop dialog, in the design or in a new one of its size; it
// is never turned into stitches, the design keeps no conversion, and Undo
// brings the old backdrop back. A picture converted with its backdrop kept
// shows that backdrop very light under the stitches.
#include "chart/cell.h"
#include "document/open_any_file.h"
#include "image/backdrop_picture.h"
#include "image/image_converter.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "shell/product.h"
#include "shell/shell_fixture.h"
#include "support/dialog_driving.h"
#include "test_chart_settings.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

class BackdropImportTest : public ShellTest {
protected:
    void SetUp() override
    {
        SetProductIdentity(kProductLace);
        ShellTest::SetUp();
        UseRedBlueWhiteTestChart();
        SetUseImportWizard(0);
        // 40 x 20 pixels, the left half red and the right half blue,
        // written by ImageMagick.
        picture = TestProgramFolder() + "/halves.bmp";
        ASSERT_EQ(
            std::system(("convert -size 20x20 xc:red -size 20x20 xc:blue +append -type TrueColor BMP3:" + picture)
                            .c_str()),
            0);
    }
    void TearDown() override
    {
        SetImportInt("BGSave", 0, 0);
        ShellTest::TearDown();
        SetProductIdentity(kProductCrossStitch);
    }
    // Import Image as Backdrop of the picture at a scale, into the design
    // or not; the dialogs that were shown are counted.
    void ImportBackdrop(const char* scale, bool intoThisDesign)
    {
        const std::string chosen = picture;
        ScopedModalHook hook([&, chosen](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::FileDialog) {
                static_cast<FileDialogRequest*>(request.data)->chosen = {WindowsPathFromNative(chosen)};
                return IDOK;
            }
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            shownDialogs.push_back((int)request.id);
            // The imaging control's Adjust Image takes the picture as it is.
            if (request.id == 447)
                return IDOK;
            if (request.id != 2224)
                return IDCANCEL;
            SetWindowText(GetDlgItem(request.window, 116), scale);
            if (!intoThisDesign)
                SimulateClick(GetDlgItem(request.window, 2120));
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        ASSERT_TRUE(Choose(4355));
        Pump();
    }
    std::string picture;
    std::vector<int> shownDialogs;
};

TEST_F(BackdropImportTest, ThePictureBecomesTheDesignsBackdropAndUndoBringsTheOldOneBack)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* design = GetActiveDocument();
    ASSERT_TRUE(design);
    design->SetCellAt(2, 2, CCell(1));
    auto* old = new CBackdropPicture(24, nullptr, FALSE);
    old->SetSize(7, 7, 7, 7);
    design->SetBackdrop(old);
    SetActiveDocumentChanged(TRUE);

    ImportBackdrop("2", true);
    // Adjust Image and the backdrop's own dialog: neither Convert Image nor
    // the wizard.
    EXPECT_EQ(shownDialogs, (std::vector<int>{447, 2224}));
    ASSERT_EQ(GetActiveDocument(), design);
    CBackdropPicture* backdrop = design->GetBackdrop();
    ASSERT_TRUE(backdrop);
    // 40 x 20 pixels at two pixels a stitch: 20 x 10 cells at the corner.
    EXPECT_EQ(backdrop->GetWidth(), 20.0);
    EXPECT_EQ(backdrop->GetHeight(), 10.0);
    EXPECT_EQ(backdrop->GetLeft(), 0.0);
    EXPECT_TRUE(backdrop->IsReady());
    EXPECT_EQ(backdrop->GetDisplayMode(), 0);
    int r, g, b;
    ASSERT_TRUE(backdrop->GetPixel(5, 5, &r, &g, &b));
    EXPECT_EQ(RGB(r, g, b), RGB(255, 0, 0));
    ASSERT_TRUE(backdrop->GetPixel(30, 5, &r, &g, &b));
    EXPECT_EQ(RGB(r, g, b), RGB(0, 0, 255));
    // The design's stitches and size are its own; it keeps no conversion.
    EXPECT_EQ(*design->GetCellAt(2, 2), CCell(1));
    EXPECT_EQ(*design->GetCellAt(5, 5), CCell());
    EXPECT_EQ(design->GetConversionSettings(), nullptr);

    ASSERT_TRUE(Choose(4144));
    ASSERT_TRUE(design->GetBackdrop());
    EXPECT_EQ(design->GetBackdrop()->GetWidth(), 7.0);
}

TEST_F(BackdropImportTest, ANewDesignIsTheSizeOfTheBackdropPlacedOnIt)
{
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* design = GetActiveDocument();
    ImportBackdrop("4", false);
    CTavelDoc* made = GetActiveDocument();
    ASSERT_TRUE(made);
    ASSERT_NE(made, design);
    // 40 x 20 pixels at four a stitch: 10 x 5 cells, and as large a design.
    ASSERT_TRUE(made->GetBackdrop());
    EXPECT_EQ(made->GetBackdrop()->GetWidth(), 10.0);
    EXPECT_EQ(made->GetWidth(), 10);
    EXPECT_EQ(made->GetHeight(), 5);
    EXPECT_EQ(*made->GetCellAt(3, 3), CCell());
    EXPECT_EQ(made->GetConversionSettings(), nullptr);
    EXPECT_EQ(design->GetBackdrop(), nullptr);
}

TEST_F(BackdropImportTest, ABackdropKeptUnderAConversionShowsVeryLight)
{
    // File > Import Image with "Keep Backdrop": the stitches of the test
    // chart over the picture, shown very light (display mode 2).
    SetImportInt("BGSave", 1, 0);
    ScopedModalHook hook([this](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::FileDialog) {
            static_cast<FileDialogRequest*>(request.data)->chosen = {WindowsPathFromNative(picture)};
            return IDOK;
        }
        if (request.kind == ModalKind::Dialog && request.id == 447)
            return IDOK;
        if (request.kind == ModalKind::Dialog && request.id == 416) {
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4096));
    CTavelDoc* made = GetActiveDocument();
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->GetBackdrop());
    EXPECT_EQ(made->GetBackdrop()->GetDisplayMode(), 2);
    EXPECT_EQ(made->GetBackdrop()->GetWidth(), made->GetWidth());
    EXPECT_NE(made->GetCellAt(3, 3)->GetTopLeft(), 0);
}

} // namespace

// A backdrop of more than 4,194,304 pixels (2048 x 2048) asks before it
// takes the memory, and No abandons the import; 2048 x 2048 itself does
// not ask.
TEST_F(BackdropImportTest, ABackdropLargerThan2048By2048PixelsAsksFirst)
{
    for (const int width : {2049, 2048}) {
        std::vector<std::string> asked;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::MessageBox)
                return std::nullopt;
            asked.push_back(request.caption);
            return IDNO;
        });
        CImageConverter converter(FALSE);
        converter.SetShowProgress(FALSE);
        converter.SetBackdropConversion();
        const BOOL dialogs = AreImportDialogsEnabled();
        SetImportDialogsEnabled(FALSE);
        const int begun = converter.BeginImage(0, nullptr, width, 2048, FALSE, FALSE, 0);
        SetImportDialogsEnabled(dialogs);
        const bool large = std::find(asked.begin(), asked.end(), "Large Backdrop") != asked.end();
        EXPECT_EQ(large, width == 2049) << width;
        if (width == 2049) {
            EXPECT_EQ(begun, 0);
        }
    }
}
