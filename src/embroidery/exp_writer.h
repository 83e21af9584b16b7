// CExpWriter: the machine writer of EXP files: no header, two signed
// bytes per stitch, 0x80-led records for jumps (0x80 0x04) and colour
// changes (0x80 0x01). A move longer than a stitch is split into several
// jumps, which machines take as the place to cut the thread.
#pragma once

#include "embroidery/machine_writer.h"

class CExpWriter : public CMachineWriter {
public:
    explicit CExpWriter(const char* fileName) : CMachineWriter(fileName) {}

    void WriteJump(int x, int y) override;
    void WriteStitch(int x, int y) override;
    void WriteColourChange(int colour) override;
    int GetMaxStitchLength() override { return 127; }
    double GetUnitDivisor() override { return 10.0; }
    void BeginFile() override { m_stitchedSinceChange = FALSE; }
    void EndFile() override {}

private:
    BOOL m_stitchedSinceChange = FALSE;
};
