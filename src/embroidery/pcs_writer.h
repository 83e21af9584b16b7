// CPcsWriter: the machine writer of PCS files: a 70-byte header with a
// table of 16 colours, 9-byte records holding absolute positions in
// 120/7 hundredths of a millimetre from an origin below and left of the
// stitched area (the last byte 0 for a stitch, 0x04 for a move, 0x03 for
// a colour change), and 14 closing bytes.
//
// The header counts stitches in 16 bits: a design with more is refused
// as a whole (see GetFailureMessage) rather than written with a count
// that wrapped.
#pragma once

#include "embroidery/machine_writer.h"

class CPcsWriter : public CMachineWriter {
public:
    explicit CPcsWriter(const char* fileName) : CMachineWriter(fileName) {}

    void WriteJump(int x, int y) override;
    void WriteStitch(int x, int y) override;
    void WriteColourChange(int colour) override;
    int GetMaxStitchLength() override { return 999999; }
    double GetUnitDivisor() override { return 120.0 / 7.0; }
    void BeginFile() override;
    void EndFile() override;
    BOOL IsOriginAtCentre() override { return FALSE; }

private:
    void WriteHeader(BOOL final);
    void WriteRecord(int x, int y, BYTE kind);

    int m_stitchRecords = 0;
    int m_colours[16] = {};
    int m_colourCount = 0;
    int m_lastX = 0, m_lastY = 0;
};

constexpr int kPcsMaxStitches = 0xFFFF;
