/*
 * Loads, saves and applies the settings that turn stitch counts into thread lengths. Each object
 * reads the settings section when constructed and writes all of it back when destroyed, so of two
 * objects alive together the last one destroyed decides what is kept. unitsPerMetre holds the
 * metres in one unit, 0.0254 for inches, so metres are divided by it. GetThreadQuantity combines
 * the settings with the counts of one table row.
 */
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

// An absent key leaves the value as it was, so the member's earlier value serves as the default.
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

// The shortest decimal text that reads back as the same double. Three
// decimals corrupted the values: 0.0254 (inches) came back as 0.025, and
// every quantity in inches was 1.6 % short after a reload. Texts with
// three decimals written earlier read as before.
void WriteExactDouble(const char* key, double value)
{
    char text[40];
    // For 0.0254 the tries are 0.03, 0.025 and 0.0254, and the third matches. Seventeen digits are
    // enough for any finite double, so the loop needs no failure case.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    WriteSettingString(kSection, key, text);
}

// A number setting under its key: a whole number or a fraction.
struct NumberKey {
    // Exactly one of the two member pointers is set in each entry. The load and save loops test
    // the first and use the second without a check.
    const char* key;
    int CThreadLengthSettings::*whole;
    double CThreadLengthSettings::*fraction;
};

// The number settings in the order they are written, those before the
// units and those after them; each is read back only when the file has it.
constexpr NumberKey kBeforeUnits[] = {
    {"MaximumGap", &CThreadLengthSettings::maximumGap, nullptr},
    {"SingleBackstitchStrands", &CThreadLengthSettings::singleBackstitchStrands, nullptr},
    {"DoubleBackstitchStrands", &CThreadLengthSettings::doubleBackstitchStrands, nullptr},
    {"BlockStrands", &CThreadLengthSettings::crossStitchStrands, nullptr},
    {"PPStrands", &CThreadLengthSettings::partStitchStrands, nullptr},
    {"WastagePercent", &CThreadLengthSettings::wastagePercent, nullptr},
    {"FrenchKnotLength", nullptr, &CThreadLengthSettings::frenchKnotLength},
    {"ThreadLength", nullptr, &CThreadLengthSettings::threadLength},
    {"PageNumber", &CThreadLengthSettings::pageNumber, nullptr},
    {"Order", &CThreadLengthSettings::order, nullptr},
};
constexpr NumberKey kAfterUnits[] = {
    {"ShowBlendsSeparately", &CThreadLengthSettings::showBlendsSeparately, nullptr},
    {"BSMultiplier", nullptr, &CThreadLengthSettings::backstitchMultiplier},
    {"StartLen", nullptr, &CThreadLengthSettings::startLength},
    {"XSMultiplier", nullptr, &CThreadLengthSettings::crossStitchMultiplier},
};

template <size_t N>
void LoadNumbers(CThreadLengthSettings& settings, const NumberKey (&keys)[N])
{
    for (const NumberKey& number : keys)
        if (number.whole)
            LoadInt(number.key, settings.*number.whole);
        else
            LoadDouble(number.key, settings.*number.fraction);
}

template <size_t N>
void SaveNumbers(const CThreadLengthSettings& settings, const NumberKey (&keys)[N])
{
    for (const NumberKey& number : keys)
        if (number.whole)
            WriteSettingInt(kSection, number.key, settings.*number.whole);
        else
            WriteExactDouble(number.key, settings.*number.fraction);
}

} // namespace

CThreadLengthSettings::CThreadLengthSettings()
{
    Load();
    // Must follow Load, since it judges the loaded unit against the current measuring system.
    CheckUnit();
}

CThreadLengthSettings::~CThreadLengthSettings()
{
    Save();
}

void CThreadLengthSettings::Load()
{
    LoadNumbers(*this, kBeforeUnits);
    units = GetSettingString(kSection, "Units", "");
    double perMetre = 0.0;
    const bool hasPerMetre = GetSettingDoubleIfPresent(kSection, "UnitsPerMetre", perMetre);
    if (hasPerMetre)
        unitsPerMetre = perMetre;
    // Name and factor are replaced together, because either alone would be misleading: "Feet"
    // without a factor becomes centimetres or inches. The small limit also keeps zero and negative
    // factors out of the divisions in GetThreadQuantity.
    if (units.IsEmpty() || !hasPerMetre || perMetre < 0.00001) {
        if (GetMetric()) {
            units = "Centimetres";
            unitsPerMetre = 0.01;
        } else {
            units = "Inches";
            unitsPerMetre = 0.0254;
        }
    }
    LoadNumbers(*this, kAfterUnits);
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

// Replaces a unit of the other measuring system, with its factor, as after the user switches
// systems: "Feet" becomes "Metres" with 1.0. "Lengths" fits both systems and keeps its factor.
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
    SaveNumbers(*this, kBeforeUnits);
    WriteSettingString(kSection, "Units", units);
    WriteExactDouble("UnitsPerMetre", unitsPerMetre);
    SaveNumbers(*this, kAfterUnits);
    // Marks the strand values as deliberate, so that a later Load keeps a chosen 2 instead of
    // turning it into "As Design".
    WriteSettingInt(kSection, "HasSetStrands", 1);
}

// Gives the thread for one table row in the user's unit. fabricCount (cells per inch) and
// chartStrands are divisors and must not be zero. starts may be null and is indexed by colour, not
// by row.
double CThreadLengthSettings::GetThreadQuantity(const CColourKeyTable* table, int row, double fabricCount,
                                                const int* starts, int chartStrands) const
{
    CTavelDoc* document = GetActiveDocument();
    const int colour = table->GetRowColour(row);
    const int colourStrands =
        document ? document->GetColour(document->GetChartName(), colour).GetStrands() : 0;
    // A setting of 0 takes the strands the design gives this colour; without a document that is 0.
    const int xs = crossStitchStrands > 0 ? crossStitchStrands : colourStrands;
    const int pp = partStitchStrands > 0 ? partStitchStrands : colourStrands;
    // The stitched thread in cell widths.
    double stitched = table->GetCrossStitchCount(row) * crossStitchMultiplier * xs;
    // A part stitch counts as half a cross stitch. The product is already a double, so an odd
    // strand count keeps its half.
    stitched += table->GetPartStitchCount(row) * crossStitchMultiplier * pp / 2;
    stitched += table->GetSingleBackstitchLength(row) * singleBackstitchStrands * backstitchMultiplier;
    stitched += table->GetDoubleBackstitchLength(row) * doubleBackstitchStrands * backstitchMultiplier;
    stitched += table->GetSpecialtySingleLength(row) * singleBackstitchStrands * 2;
    stitched += table->GetSpecialtyDoubleLength(row) * doubleBackstitchStrands * 2;
    // Cells over cells per inch give inches: 2800 cells at 14 count with 10 % wastage make 220
    // inches.
    double length = ((double)wastagePercent / 100 + 1) * stitched / fabricCount;
    // Starts take no wastage.
    if (starts && colour >= 0 && colour < CColourKeyTable::kMaxRows)
        length += starts[colour] * startLength * xs;
    // From inches through metres to the user's unit: 220 inches are 5.588 metres, or about 6.11
    // yards.
    length = length * 0.0254 / unitsPerMetre;
    // French knots need neither strands nor wastage; lace has none.
    const int type = document ? document->GetDesignType() : 1;
    // The knot length is in centimetres, hence the 0.01: 50 knots of 3 cm add 1.5 metres. They are
    // added after the inch conversion for that reason.
    if (type != 2048 && type != 8192)
        length += table->GetFrenchKnotCount(row) * 0.01 * frenchKnotLength / unitsPerMetre;
    // The division covers the whole sum, with starts and knots included.
    return length / chartStrands;
}
