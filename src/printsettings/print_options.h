// CPrintOptions: the numeric print options of a document, so far the least
// of them: its six fabric counts across and down (stitches per inch).
#pragma once

#include "platform/windows_types.h"

constexpr int PRINT_OPTIONS_FABRIC_COUNTS = 6;

class CPrintOptions {
public:
    CPrintOptions();

    // -1.0 for an unset count or an index outside 0..5.
    double GetFabricCountAcrossAt(int index) const;
    double GetFabricCountDownAt(int index) const;
    // Other indexes are ignored.
    void SetFabricCountAcrossAt(int index, double count);
    void SetFabricCountDownAt(int index, double count);
    // The first count; with substituteDefault a count not above 0.005 reads
    // as 10.0.
    double GetFabricCountAcross(BOOL substituteDefault) const;
    double GetFabricCountDown(BOOL substituteDefault) const;
    void SetFabricCountAcross(double count) { SetFabricCountAcrossAt(0, count); }
    void SetFabricCountDown(double count) { SetFabricCountDownAt(0, count); }

private:
    double m_across[PRINT_OPTIONS_FABRIC_COUNTS];
    double m_down[PRINT_OPTIONS_FABRIC_COUNTS];
};
