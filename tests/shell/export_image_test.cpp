// File > Export Image and Save As under a picture's name write a picture of
// the design, one pixel per cell, and leave the design's file and change
// mark alone; the names of other programs' charts are refused. The pictures
// are read back by ImageMagick.
#include "shell_fixture.h"

#include "chart/cell.h"
#include "palette/palette_access.h"
#include "shell/frame_commands.h"
#include "support/pdf_pages.h"

#include <filesystem>
#include <string>

namespace {

class ExportImageTest : public ShellTest {
protected:
    // A new cross-stitch design named rose.wxs and changed: colour 1 is
    // (200, 10, 30), the fabric (240, 230, 200); cell (0, 0) is colour 1,
    // cell (2, 1) colour 1 in its top-left quarter alone, cell (1, 0) in its
    // top-right quarter alone.
    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure() || !Choose(4093))
            return;
        document = GetActiveDocument();
        SetPaletteColourRgb(1, 200, 10, 30);
        SetPaletteColourRgb(-6, 240, 230, 200);
        document->SetCellAt(0, 0, CCell(1));
        document->SetCellAt(2, 1, CCell(1, 0, 0, 0));
        document->SetCellAt(1, 0, CCell(0, 1, 0, 0));
        document->SetPathName(ProgramFile("rose.wxs").c_str(), FALSE);
        document->SetChanged(TRUE);
    }

    static std::string Native(const std::string& name) { return TestProgramFolder() + "/" + name; }

    // ImageMagick's format name and size of the picture: "PNG 80 60".
    static std::string Identify(const std::string& name)
    {
        return CommandOutput("identify -format '%m %w %h' '" + Native(name) + "[0]' 2>&1");
    }
    // The pixel's 8-bit red, green and blue as ImageMagick reads them.
    static std::string PixelOf(const std::string& name, int x, int y)
    {
        return CommandOutput("convert '" + Native(name) + "[0]' -crop 1x1+" + std::to_string(x) + "+" +
                             std::to_string(y) + " -depth 8 -format '%[fx:int(255*r+0.5)],%[fx:int(255*g+0.5)],"
                                                 "%[fx:int(255*b+0.5)]' info: 2>&1");
    }

    CTavelDoc* document = nullptr;
};

TEST_F(ExportImageTest, ExportImageWritesEveryPictureFormatOnePixelPerCell)
{
    ASSERT_NE(document, nullptr);
    const std::string size = std::to_string(document->GetWidth()) + " " + std::to_string(document->GetHeight());
    const struct {
        const char* name;
        const char* format;
        bool lossless;
    } cases[] = {
        {"rose.bmp", "BMP3", true}, {"rose.tif", "TIFF", true}, {"rose.pcx", "PCX", true},
        {"rose.png", "PNG", true}, {"rose.tga", "TGA", true},  {"rose.wpg", "WPG", true},
        {"rose.jpg", "JPEG", false},
    };
    for (const auto& c : cases) {
        FileDialogAnswers files;
        files.answers = {{ProgramFile(c.name)}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4098)) << c.name;
        // The picture types of the save dialog, offered the design's name
        // without its extension.
        ASSERT_EQ(files.asked.size(), 1u);
        EXPECT_EQ(files.asked[0].initialName, "rose");
        EXPECT_EQ(files.asked[0].filters.at(0).label, "Bitmap Files (*.BMP)");
        EXPECT_EQ(Identify(c.name), std::string(c.format) + " " + size) << c.name;
        if (c.lossless) {
            // Colour 1 where the top-left quarter is stitched, the fabric
            // elsewhere.
            EXPECT_EQ(PixelOf(c.name, 0, 0), "200,10,30") << c.name;
            EXPECT_EQ(PixelOf(c.name, 2, 1), "200,10,30") << c.name;
            EXPECT_EQ(PixelOf(c.name, 1, 0), "240,230,200") << c.name;
            EXPECT_EQ(PixelOf(c.name, 3, 3), "240,230,200") << c.name;
        }
        // The design is still rose.wxs, changed and unsaved.
        EXPECT_EQ(std::string(document->GetPathName()), ProgramFile("rose.wxs"));
        EXPECT_TRUE(document->IsChanged());
        EXPECT_FALSE(std::filesystem::exists(Native("rose.wxs")));
    }
}

// Save As under a picture's name gives the picture, not the design's data
// under that name; the design keeps its own file. Another program's chart
// name is refused, and so is a design name in Export Image.
TEST_F(ExportImageTest, SaveAsUnderAPictureNameWritesThePictureAndOtherChartsAreRefused)
{
    ASSERT_NE(document, nullptr);
    {
        FileDialogAnswers files;
        files.answers = {{ProgramFile("saved.bmp")}};
        ModalRecorder recorder(files.Hook());
        ASSERT_TRUE(Choose(4003));
    }
    EXPECT_EQ(Identify("saved.bmp"),
              "BMP3 " + std::to_string(document->GetWidth()) + " " + std::to_string(document->GetHeight()));
    EXPECT_EQ(std::string(document->GetPathName()), ProgramFile("rose.wxs"));
    EXPECT_TRUE(document->IsChanged());

    const struct {
        int command;
        const char* name;
        std::string message;
    } refusals[] = {
        {4003, "rose.pt5",
         ProgramFile("rose.pt5") +
             " is the name of another program's chart file.\nDesigns are saved as design files: choose another name."},
        {4003, "rose.pat",
         ProgramFile("rose.pat") +
             " is the name of another program's chart file.\nDesigns are saved as design files: choose another name."},
        {4098, "rose.wxs",
         ProgramFile("rose.wxs") +
             " is not the name of a picture that can be written.\nUse BMP, TIF, PCX, JPG, TGA, PNG or WPG."},
    };
    for (const auto& r : refusals) {
        FileDialogAnswers files;
        files.answers = {{ProgramFile(r.name)}};
        ModalRecorder recorder(files.Hook());
        ExpectMessageBox box(r.message, IDOK);
        EXPECT_FALSE(SendFrameCommand(r.command)) << r.name;
        EXPECT_FALSE(std::filesystem::exists(Native(r.name))) << r.name;
        EXPECT_EQ(std::string(document->GetPathName()), ProgramFile("rose.wxs"));
        EXPECT_TRUE(document->IsChanged());
    }
}

} // namespace
