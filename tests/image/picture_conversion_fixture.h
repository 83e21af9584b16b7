// Pictures opened with File > Open and converted to the red, blue and
// white test chart through the Convert Image dialog (not the wizard); the
// kind of stitch and scale a test stores go back to plain full stitches at
// one pixel a stitch afterwards, as later tests expect.
#pragma once

#include "document/design_windows.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "test_chart_settings.h"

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
};
