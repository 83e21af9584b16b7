// The thread length settings (section "ShowSettings"): the name of the
// length unit and its length in metres.
#pragma once

#include "platform/base/cstring.h"

class CThreadLengthSettings {
public:
    // Read from the settings; a missing unit, or a factor below 0.00001,
    // becomes centimetres (Metric on) or inches.
    CThreadLengthSettings();

    const CString& GetUnits() const { return m_units; }
    double GetUnitsPerMetre() const { return m_unitsPerMetre; }

private:
    CString m_units;
    double m_unitsPerMetre = 0.0254;
};
