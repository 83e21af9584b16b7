// The size settings the picture size tests start from: sizes in inches,
// fabric counts per inch, and a 300 x 200 picture last converted at two
// pixels a stitch and 14 an inch (150 x 100 stitches, 10.7 x 7.1 inches).
#pragma once

#include "foundation/program_settings.h"
#include "image/image_converter.h"

// Inches and counts per inch for the scope; the user's units come back.
class ScopedInchUnits {
public:
    ScopedInchUnits() : m_metric(GetMetric()), m_metricCounts(GetStitchCountsAreMetric())
    {
        SetMetric(0);
        SetStitchCountsAreMetric(0);
    }
    ~ScopedInchUnits()
    {
        SetMetric(m_metric);
        SetStitchCountsAreMetric(m_metricCounts);
    }
    ScopedInchUnits(const ScopedInchUnits&) = delete;
    ScopedInchUnits& operator=(const ScopedInchUnits&) = delete;

private:
    int m_metric, m_metricCounts;
};

inline void SetThreeHundredByTwoHundredAtHalfSize(CImageConverter& converter)
{
    converter.SetImportScale(2000);
    converter.SetImportResol(1400);
    converter.SetImportSize(300, 200);
}
