// The design document. Only what other subsystems already ask of it is
// here yet: its design type.
#pragma once

class CTavelDoc {
public:
    CTavelDoc() = default;
    virtual ~CTavelDoc() = default;

    // The design type bit value (1 cross stitch, 2 knitting, 4 blackwork,
    // ...).
    int GetDesignType() const { return m_designType; }
    void SetDesignType(int type) { m_designType = type; }

private:
    int m_designType = 1;
};
