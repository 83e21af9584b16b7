#include "threadusage/thread_length_settings.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "palette/palette_colour.h"
#include "threadusage/colour_key_table.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kSection = "ShowSettings";

void LoadInt(const char* key, int& value)
{
    int read = 0;
    if (GetSettingIntIfPresent(kSection, key, read))
        value = read;
}

void LoadDouble(const char* key, double& value)
{
    double read = 0.0;
    if (GetSettingDoubleIfPresent(kSection, key, read))
        value = read;
}

// The shortest decimal text that reads back as the same double, so that
// 0.0254 stays 0.0254 and a quantity in inches comes out the same after a
// reload. Texts with three decimals written earlier read as before.
void WriteExactDouble(const char* key, double value)
{
    char text[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    WriteSettingString(kSection, key, text);
}

} // namespace

CThreadLengthSettings::CThreadLengthSettings()
{
    Load();
    CheckUnit();
}

CThreadLengthSettings::~CThreadLengthSettings()
{
    Save();
}

void CThreadLengthSettings::Load()
{
    LoadInt("MaximumGap", maximumGap);
    LoadInt("SingleBackstitchStrands", singleBackstitchStrands);
    LoadInt("DoubleBackstitchStrands", doubleBackstitchStrands);
    LoadInt("BlockStrands", crossStitchStrands);
    LoadInt("PPStrands", partStitchStrands);
    LoadInt("WastagePercent", wastagePercent);
    LoadDouble("FrenchKnotLength", frenchKnotLength);
    LoadDouble("ThreadLength", threadLength);
    LoadInt("PageNumber", pageNumber);
    LoadInt("Order", order);
    units = GetSettingString(kSection, "Units", "");
    double perMetre = 0.0;
    const bool hasPerMetre = GetSettingDoubleIfPresent(kSection, "UnitsPerMetre", perMetre);
    if (hasPerMetre)
        unitsPerMetre = perMetre;
    if (units.IsEmpty() || !hasPerMetre || perMetre < 0.00001) {
        if (GetMetric()) {
            units = "Centimetres";
            unitsPerMetre = 0.01;
        } else {
            units = "Inches";
            unitsPerMetre = 0.0254;
        }
    }
    LoadInt("ShowBlendsSeparately", showBlendsSeparately);
    LoadDouble("BSMultiplier", backstitchMultiplier);
    LoadDouble("StartLen", startLength);
    LoadDouble("XSMultiplier", crossStitchMultiplier);
    int hasSetStrands = 0;
    GetSettingIntIfPresent(kSection, "HasSetStrands", hasSetStrands);
    if (hasSetStrands == 0) {
        // Files from before the strand choices: the old defaults mean "As
        // Design".
        if (crossStitchStrands == 2)
            crossStitchStrands = 0;
        if (partStitchStrands == 1)
            partStitchStrands = 0;
    }
}

void CThreadLengthSettings::CheckUnit()
{
    if (GetMetric()) {
        if (units != "Metres" && units != "Centimetres" && units != "Lengths") {
            units = "Metres";
            unitsPerMetre = 1.0;
        }
    } else if (units != "Yards" && units != "Inches" && units != "Feet" && units != "Lengths") {
        units = "Yards";
        unitsPerMetre = 0.9144;
    }
}

void CThreadLengthSettings::Save() const
{
    WriteSettingInt(kSection, "MaximumGap", maximumGap);
    WriteSettingInt(kSection, "SingleBackstitchStrands", singleBackstitchStrands);
    WriteSettingInt(kSection, "DoubleBackstitchStrands", doubleBackstitchStrands);
    WriteSettingInt(kSection, "BlockStrands", crossStitchStrands);
    WriteSettingInt(kSection, "PPStrands", partStitchStrands);
    WriteSettingInt(kSection, "WastagePercent", wastagePercent);
    WriteExactDouble("FrenchKnotLength", frenchKnotLength);
    WriteExactDouble("ThreadLength", threadLength);
    WriteSettingInt(kSection, "PageNumber", pageNumber);
    WriteSettingInt(kSection, "Order", order);
    WriteSettingString(kSection, "Units", units);
    WriteExactDouble("UnitsPerMetre", unitsPerMetre);
    WriteSettingInt(kSection, "ShowBlendsSeparately", showBlendsSeparately);
    WriteExactDouble("BSMultiplier", backstitchMultiplier);
    WriteExactDouble("StartLen", startLength);
    WriteExactDouble("XSMultiplier", crossStitchMultiplier);
    WriteSettingInt(kSection, "HasSetStrands", 1);
}

double CThreadLengthSettings::GetThreadQuantity(const CColourKeyTable* table, int row, double fabricCount,
                                                const int* starts, int chartStrands) const
{
    CTavelDoc* document = GetActiveDocument();
    const int colour = table->GetRowColour(row);
    const int colourStrands =
        document ? document->GetColour(document->GetChartName(), colour).GetStrands() : 0;
    const int xs = crossStitchStrands > 0 ? crossStitchStrands : colourStrands;
    const int pp = partStitchStrands > 0 ? partStitchStrands : colourStrands;
    // The stitched thread in cell widths.
    double stitched = table->GetCrossStitchCount(row) * crossStitchMultiplier * xs;
    stitched += table->GetPartStitchCount(row) * crossStitchMultiplier * pp / 2;
    stitched += table->GetSingleBackstitchLength(row) * singleBackstitchStrands * backstitchMultiplier;
    stitched += table->GetDoubleBackstitchLength(row) * doubleBackstitchStrands * backstitchMultiplier;
    stitched += table->GetSpecialtySingleLength(row) * singleBackstitchStrands * 2;
    stitched += table->GetSpecialtyDoubleLength(row) * doubleBackstitchStrands * 2;
    double length = ((double)wastagePercent / 100 + 1) * stitched / fabricCount;
    // Starts take no wastage.
    if (starts && colour >= 0 && colour < CColourKeyTable::kMaxRows)
        length += starts[colour] * startLength * xs;
    length = length * 0.0254 / unitsPerMetre;
    // French knots need neither strands nor wastage; lace has none.
    const int type = document ? document->GetDesignType() : 1;
    if (type != 2048 && type != 8192)
        length += table->GetFrenchKnotCount(row) * 0.01 * frenchKnotLength / unitsPerMetre;
    return length / chartStrands;
}
