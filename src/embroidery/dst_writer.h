// CDstWriter: the machine writer of DST files: a 512-byte text header and
// 3-byte records of balanced-ternary moves in tenths of a millimetre,
// ended by the end record.
#pragma once

#include "embroidery/machine_writer.h"

class CDstWriter : public CMachineWriter {
public:
    explicit CDstWriter(const char* fileName) : CMachineWriter(fileName) {}

    void WriteJump(int x, int y) override;
    void WriteStitch(int x, int y) override;
    void WriteColourChange(int colour) override;
    int GetMaxStitchLength() override { return 121; }
    double GetUnitDivisor() override { return 10.0; }
    void BeginFile() override;
    void EndFile() override;

    // The three bytes of a move of (dx, dy), each within +-121.
    static void EncodeRecord(int dx, int dy, BYTE record[3]);

private:
    void WriteRecord(int dx, int dy, BYTE flags);

    int m_colourChanges = 0;
    BOOL m_stitchedSinceChange = FALSE;
};
