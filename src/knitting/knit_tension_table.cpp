/*
 * Turns yarn names, needle sizes and list positions into ini keys and parses the comma-separated
 * text found under them. Each look-up goes through ReadTensionValue, so an absent entry arrives as
 * empty text and its caller decides what that means: defaults and FALSE for a tension, 0 for a
 * needle size. Nothing is kept between calls.
 */
#include "knitting/knit_tension_table.h"

#include "platform/base/profile.h"
#include "shell/program_files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Beyond any real needle list; it bounds the walk over a damaged file.
constexpr int kMostNeedles = 256;

CString ReadTensionValue(const char* section, const char* key)
{
    CString path;
    GetProgramFilePath(&path, "tension.ini");
    char buffer[256] = {};
    GetPrivateProfileString(section, key, "", buffer, sizeof buffer, path);
    return buffer;
}

} // namespace

CString CKnitTensionTable::YarnKey(const CString& yarn)
{
    CString key = yarn;
    for (int i = 0; i < key.GetLength(); ++i) {
        if (std::strchr("'\\ /+", key[i]))
            key.SetAt(i, '_');
    }
    return key;
}

CString CKnitTensionTable::NeedleKey(double needle)
{
    // Adding 0.1 before truncating lifts a size just under a whole number. A larger remainder
    // counts as a half, so 3.25 and 3.75 both give "Needle3_5".
    const int whole = (int)(needle + 0.1);
    CString key;
    key.Format("Needle%d", whole);
    if (std::fabs(needle - whole) > 0.1)
        key += "_5";
    return key;
}

// FALSE does not mean the defaults all stand: "4,22" sets the needle to 4 but keeps 23 and 30, and
// "4,x,30" gives 0 stitches.
BOOL CKnitTensionTable::GetYarnTension(const CString& yarn, double* needle, int* stitches, int* rows)
{
    *needle = 3.0;
    *stitches = 23;
    *rows = 30;
    const CString value = ReadTensionValue("Tensions", YarnKey(yarn));
    const char* text = value;
    const char* firstComma = std::strchr(text, ',');
    if (!firstComma)
        return FALSE;
    *needle = std::atof(text);
    const char* secondComma = std::strchr(firstComma + 1, ',');
    if (!secondComma)
        return FALSE;
    *stitches = std::atoi(firstComma + 1);
    *rows = std::atoi(secondComma + 1);
    return *needle > 0.05 && *stitches >= 1 && *rows >= 1;
}

BOOL CKnitTensionTable::GetNeedleTension(double needle, int* stitches, int* rows)
{
    *stitches = 23;
    *rows = 30;
    const CString value = ReadTensionValue("NeedleTensions", NeedleKey(needle));
    const char* text = value;
    const char* comma = std::strchr(text, ',');
    if (!comma)
        return FALSE;
    *stitches = std::atoi(text);
    *rows = std::atoi(comma + 1);
    return *stitches >= 1 && *rows >= 1;
}

BOOL CKnitTensionTable::GetNeedleSize(int index, double* size)
{
    CString key;
    key.Format("Needle%d", index);
    *size = std::atof(ReadTensionValue("Needles", key));
    // An absent entry parses as 0 and gives FALSE, which ends GetSmallerNeedle's walk, so a gap in
    // the numbering hides the sizes after it.
    return *size > 0.1;
}

double CKnitTensionTable::GetSmallerNeedle(double size, int steps)
{
    int nearest = 1;
    double nearestDistance = -1.0;
    double listed = 0.0;
    for (int index = 1; index <= kMostNeedles && GetNeedleSize(index, &listed); ++index) {
        const double distance = std::fabs(listed - size);
        // A tie keeps the earlier entry: with 3, 3.5 and 4 listed, 3.75 picks index 2, and one
        // step back returns 3.
        if (nearestDistance < 0.0 || distance < nearestDistance) {
            nearest = index;
            nearestDistance = distance;
        }
    }
    const int chosen = nearest - steps > 0 ? nearest - steps : 1;
    // Read again because the walk leaves listed at the last entry tried, not the chosen one. An
    // empty list returns 0.
    GetNeedleSize(chosen, &listed);
    return listed;
}

BOOL CKnitTensionTable::GetStitchType(int index, CString& name)
{
    CString key;
    key.Format("Type%d", index);
    name = ReadTensionValue("StitchTypes", key);
    return !name.IsEmpty();
}

void CKnitTensionTable::GetDefaults(CString& type1, CString& type2, CString& chart, CString& number, CString& name)
{
    type1 = ReadTensionValue("Defaults", "Type1");
    type2 = ReadTensionValue("Defaults", "Type2");
    chart = ReadTensionValue("Defaults", "Chart");
    number = ReadTensionValue("Defaults", "Number");
    name = ReadTensionValue("Defaults", "Name");
}
