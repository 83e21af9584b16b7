// The getters of the two unit settings, which the length and fabric-count
// helpers read.
#include "foundation/program_settings.h"

#include "foundation/settings_design_type.h"
#include "foundation/settings_file.h"

namespace {
constexpr int kTorchonLaceDesign = 2048;
constexpr int kLaceDesign = 8192;
}

int GetMetric()
{
    return GetSettingInt("Program Settings", "Metric", 1);
}

// Lace designs count stitches in the unit of "Metric".
int GetStitchCountsAreMetric()
{
    int type = GetActiveDesignTypeForSettings();
    if (type == kLaceDesign || type == kTorchonLaceDesign)
        return GetMetric();
    return GetSettingInt("Program Settings", "StitchCountsAreMetric", 0);
}
