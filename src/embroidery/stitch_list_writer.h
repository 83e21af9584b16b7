// CStitchListWriter: the machine writer of the plain-text stitch list,
// one line per move with its machine coordinates in tenths of a
// millimetre.
#pragma once

#include "embroidery/machine_writer.h"

class CStitchListWriter : public CMachineWriter {
public:
    explicit CStitchListWriter(const char* fileName) : CMachineWriter(fileName) {}

    void WriteJump(int x, int y) override;
    void WriteStitch(int x, int y) override;
    void WriteColourChange(int colour) override;
    int GetMaxStitchLength() override { return 999999; }
    double GetUnitDivisor() override { return 10.0; }
    void BeginFile() override {}
    void EndFile() override {}

private:
    void WriteLine(const char* format, int a, int b);
};
