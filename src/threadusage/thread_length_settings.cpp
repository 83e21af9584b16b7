#include "threadusage/thread_length_settings.h"

#include "foundation/program_settings.h"
#include "foundation/settings_file.h"

CThreadLengthSettings::CThreadLengthSettings()
{
    CString units;
    double factor = 0.0;
    const bool haveUnits = GetSettingStringIfPresent("ShowSettings", "Units", units);
    const bool haveFactor = GetSettingDoubleIfPresent("ShowSettings", "UnitsPerMetre", factor);
    if (haveUnits && haveFactor && factor >= 0.00001) {
        m_units = units;
        m_unitsPerMetre = factor;
    } else if (GetMetric()) {
        m_units = "Centimetres";
        m_unitsPerMetre = 0.1;
    } else {
        m_units = "Inches";
        m_unitsPerMetre = 0.0254;
    }
}
