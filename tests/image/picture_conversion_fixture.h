// Pictures opened with File > Open and converted to the red, blue and
// white test chart through the Convert Image dialog (not the wizard); the
// kind of stitch and scale a test stores go back to plain full stitches at
// one pixel a stitch afterwards, as later tests expect.
#pragma once

#include "document/active_document.h"
#include "document/design_windows.h"
#include "document/open_any_file.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "platform/gdi/gdi_types.h"
#include "shell/program_files.h"
#include "support/test_environment.h"
#include "test_chart_settings.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class PictureConversionTest : public DesignWindowsTest {
protected:
    void SetUp() override
    {
        DesignWindowsTest::SetUp();
        UseRedBlueWhiteTestChart();
        SetUseImportWizard(0);
    }
    void TearDown() override
    {
        SetImportInt("ConvertToMode", 0, 0);
        SetImportInt("ImportScale", 1000, 0);
        DesignWindowsTest::TearDown();
    }
    // A true-colour BMP written by ImageMagick of the rows of pixels, in
    // the program folder.
    static CString WriteRgbBitmap(const char* name, const std::vector<std::vector<COLORREF>>& rows)
    {
        const std::string ppm = TestProgramFolder() + "/" + name + ".ppm";
        {
            std::ofstream out(ppm);
            out << "P3 " << rows[0].size() << " " << rows.size() << " 255\n";
            for (const auto& row : rows)
                for (COLORREF c : row)
                    out << (int)GetRValue(c) << " " << (int)GetGValue(c) << " " << (int)GetBValue(c) << "\n";
        }
        const std::string bmp = TestProgramFolder() + "/" + name + ".bmp";
        EXPECT_EQ(std::system(("convert " + ppm + " -type TrueColor BMP3:" + bmp).c_str()), 0);
        CString path;
        GetProgramFilePath(&path, (std::string(name) + ".bmp").c_str());
        return path;
    }
    // Opened with the settings as they stand, no dialog shown.
    static CTavelDoc* OpenQuietly(const CString& path)
    {
        SetImportDialogsEnabled(FALSE);
        const BOOL opened = OpenDesignFile(path, 0);
        SetImportDialogsEnabled(TRUE);
        return opened ? GetActiveDocument() : nullptr;
    }
};
