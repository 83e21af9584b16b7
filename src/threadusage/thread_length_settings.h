// CThreadLengthSettings: what turns stitch counts and line lengths into
// lengths of thread (strands per kind of stitch, thread per stitch and per
// unit of line, wastage, thread per start and per French knot) and the
// unit quantities are given in. The settings live in the section
// "ShowSettings": an object loads them when constructed and writes them
// back when destroyed, so a holder that lets a dialog change them saves its
// own copy first and loads it again afterwards.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

class CColourKeyTable;

class CThreadLengthSettings {
public:
    CThreadLengthSettings();
    virtual ~CThreadLengthSettings();
    CThreadLengthSettings(const CThreadLengthSettings&) = default;
    CThreadLengthSettings& operator=(const CThreadLengthSettings&) = default;

    void Load();
    void Save() const;

    // The thread one row of a built and counted key table needs, in units.
    // fabricCount: cells per inch; starts: thread starts per palette colour
    // (256 entries) or null; chartStrands: strands in one thread of the
    // row's chart as sold. The caller keeps the three divisors non-zero.
    double GetThreadQuantity(const CColourKeyTable* table, int row, double fabricCount, const int* starts,
                             int chartStrands) const;

    int singleBackstitchStrands = 1;
    int doubleBackstitchStrands = 2;
    // 0 or less: each colour's own strand count ("As Design").
    int crossStitchStrands = 2;
    int partStitchStrands = 1;
    int wastagePercent = 20;
    // Centimetres of thread per French knot, and in one "Lengths" unit.
    double frenchKnotLength = 1.0;
    double threadLength = 1.0;
    CString units;
    // Metres in one unit.
    double unitsPerMetre = 0.0;
    int pageNumber = 0;
    int order = 0;
    int showBlendsSeparately = 1;
    double backstitchMultiplier = 2.0;
    // Inches of thread per start and stop, per strand.
    double startLength = 3.0;
    // Thread per whole stitch in cell widths.
    double crossStitchMultiplier = 4.83;
    // The largest gap in cells that one thread crosses.
    int maximumGap = 5;

private:
    void CheckUnit();
};
