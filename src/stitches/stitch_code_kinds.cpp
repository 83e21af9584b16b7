/*
 * Answers yes-or-no questions about the one global stitch code, which is read afresh on each call,
 * so an answer holds only until the code is next set. Most tests are plain comparisons against a
 * code, a list or a range, and the kinds overlap. The cell-stitch and line-or-knot tests also
 * depend on whether the active design is lace.
 */
#include "stitches/stitch_code_kinds.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "stitches/stitch_codes.h"

#include <initializer_list>

namespace {

BOOL Is(int code)
{
    return GetCurrentStitchCode() == code ? TRUE : FALSE;
}

BOOL IsOneOf(std::initializer_list<int> codes)
{
    const int current = GetCurrentStitchCode();
    for (int code : codes)
        if (code == current)
            return TRUE;
    return FALSE;
}

bool ActiveDesignIsLace()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->IsLace();
}

} // namespace

BOOL CurrentStitchIsCellStitch()
{
    // Special codes start far above 0x1111 and the setter masks to 16 bits, so no negative value
    // slips under this limit.
    return GetCurrentStitchCode() <= 0x1111 && !ActiveDesignIsLace() ? TRUE : FALSE;
}

BOOL CurrentStitchIsFullStitch()
{
    return Is(0x1111) && !ActiveDesignIsLace() ? TRUE : FALSE;
}

BOOL CurrentStitchIsDiagonalHalf()
{
    // One nibble per quarter: 0x0101 is top-left with bottom-right, 0x1010 is top-right with
    // bottom-left.
    return IsOneOf({0x0101, 0x1010}) && !ActiveDesignIsLace() ? TRUE : FALSE;
}

BOOL CurrentStitchIsLineOrKnot()
{
    const int code = GetCurrentStitchCode();
    // Lace overrides the code: 0x1111 in a lace design gives TRUE here and FALSE from the
    // cell-stitch tests.
    return (code >= 0xFFF7 && code <= 0xFFFF) || ActiveDesignIsLace() ? TRUE : FALSE;
}

BOOL CurrentStitchIsFullLengthLine()
{
    return IsOneOf({0xFFFF, 0xFFFB, 0xFFDF, 0xFFDE, 0xFFDD, 0xFFDC, 0xFFD1});
}

BOOL CurrentStitchIsHalfLengthLine()
{
    return IsOneOf({0xFFFE, 0xFFFA});
}

BOOL CurrentStitchIsAnywhereLine()
{
    // 0xFFDB lies outside 0xFFF7..0xFFFF, so outside lace it is an anywhere line but not a line or
    // knot.
    return IsOneOf({0xFFF9, 0xFFF8, 0xFFDB});
}

BOOL CurrentStitchIsLongStitch()
{
    return IsOneOf({0xFFDF, 0xFFDE, 0xFFDD, 0xFFDC, 0xFFD1});
}

BOOL CurrentStitchIsVerticalLong() { return Is(0xFFDF); }
BOOL CurrentStitchIsHorizontalLong() { return Is(0xFFDE); }
BOOL CurrentStitchIsForwardDiagonalLong() { return Is(0xFFDD); }
BOOL CurrentStitchIsBackwardDiagonalLong() { return Is(0xFFDC); }
BOOL CurrentStitchIsAnywhereLong() { return Is(0xFFD1); }

BOOL CurrentStitchIsOver1()
{
    const int code = GetCurrentStitchCode();
    return code >= 0xFFE8 && code <= 0xFFEC ? TRUE : FALSE;
}

BOOL CurrentStitchIsForwardHalfOver1() { return Is(0xFFEB); }
BOOL CurrentStitchIsBackwardHalfOver1() { return Is(0xFFEA); }
BOOL CurrentStitchIsVerticalHalfOver1() { return Is(0xFFE9); }
BOOL CurrentStitchIsHorizontalHalfOver1() { return Is(0xFFE8); }
BOOL CurrentStitchIsQuarterSpray() { return Is(0xFFF6); }
BOOL CurrentStitchIsThreeQuarterSpray() { return Is(0xFFE2); }
BOOL CurrentStitchIsBead() { return Is(0xFFF7); }
BOOL CurrentStitchIsBarStitch() { return Is(0xFFF4); }
BOOL CurrentStitchIsSatin() { return Is(0xFFDB); }

BOOL CurrentStitchIsLaceElement()
{
    // Listed singly because a range would also take in the over-one codes 0xFFE8..0xFFEC.
    return IsOneOf({0xFFF2, 0xFFF1, 0xFFE5, 0xFFE4, 0xFFE3, 0xFFF0, 0xFFEF, 0xFFEE, 0xFFE7, 0xFFE6});
}

