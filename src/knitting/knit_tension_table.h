// Look-ups into the knitting tension file "tension.ini" in the program
// folder: yarn tensions, needle tensions, the list of needle sizes, the
// list of stitch types and the default yarn. Each look-up reads the file
// afresh; a missing file, section or key reads as empty text.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

class CKnitTensionTable {
public:
    // Needle size, stitches and rows of a 10 cm square for the yarn;
    // 3.0, 23 and 30 stand where the file does not say. TRUE only for a
    // complete entry with a needle above 0.05 and counts of at least 1.
    static BOOL GetYarnTension(const CString& yarn, double* needle, int* stitches, int* rows);
    // Stitches and rows of a 10 cm square for the needle (23 and 30 when
    // the file does not say).
    static BOOL GetNeedleTension(double needle, int* stitches, int* rows);
    // The needle size listed at the index (1, 2, ...); 0 when absent.
    static BOOL GetNeedleSize(int index, double* size);
    // The size listed steps places before the one nearest to size; the
    // first listed size when there are not that many.
    static double GetSmallerNeedle(double size, int steps);
    static BOOL GetStitchType(int index, CString& name);
    static void GetDefaults(CString& type1, CString& type2, CString& chart, CString& number, CString& name);

    // The key of a yarn: apostrophes, backslashes, blanks, slashes and
    // plus signs become underscores.
    static CString YarnKey(const CString& yarn);
    // "Needle4" for 3.95 or 4, "Needle3_5" for 3.5.
    static CString NeedleKey(double needle);
};
