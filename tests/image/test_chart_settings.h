// The chart the picture tests convert to: red, blue and white threads (by
// hue, saturation and value) as "Test Chart", named by the import settings
// and offered in the Convert Image dialog as the user's own chart.
#pragma once

#include "foundation/import_settings.h"
#include "image/image_converter.h"
#include "support/test_environment.h"
#include "threads/chart_registry.h"

#include <fstream>

// A user's chart of the threads listed (hue, saturation and value out of
// 240, number, name; one a line), chosen for the next conversions.
inline void UseTestChart(const char* file, const char* menuName, const char* threads)
{
    std::ofstream(TestProgramFolder() + "/" + file, std::ios::binary) << threads;
    WriteChartMenuEntry(0, menuName, 1.0, 1.0, file);
    SaveUserChart(file, menuName, "TC", "Cotton", "8m", "Skein", 8.0, 2, 0);
    SetImportString("ChartName", menuName, 0);
}

inline void UseRedBlueWhiteTestChart()
{
    std::ofstream(TestProgramFolder() + "/PICTEST.LST", std::ios::binary)
        << "0 240 240 R1 Red\r\n160 240 240 B1 Blue\r\n0 0 240 W1 White\r\n";
    WriteChartMenuEntry(0, "Test Chart", 1.0, 1.0, "PICTEST.LST");
    SaveUserChart("PICTEST.LST", "Test Chart", "TC", "Cotton", "8m", "Skein", 8.0, 2, 0);
    SetImportString("ChartName", "Test Chart", 0);
    SetImportInt("Mode", CONVERT_MATCH_CHART, 0);
    SetImportInt("NumCols", 255, 0);
    SetImportInt("ImportScale", 1000, 0);
    SetImportInt("ConvertToMode", 0, 0);
    SetImportInt("Dither", 0, 0);
    // Choices an earlier conversion in the same run may have stored.
    SetImportInt("SelectArea", 0, 0);
    SetImportInt("AutoCols", 0, 0);
    SetImportInt("ConvertPart", 0, 0);
    SetImportInt("UseTemplate", 0, 0);
}
