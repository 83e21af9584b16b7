/*
 * Reads the line section of an older design in either of its two forms and adds each line to the
 * active design as it is read. ReadOldLines picks the reader, and both readers hand their lines to
 * AddOldLine, which splits the colour word into colour and width.
 */
#include "lines/older_lines.h"

#include "document/active_document.h"
#include "foundation/points.h"
#include "foundation/streams.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"

namespace {

// Writes point only after both coordinates were read.
BOOL ReadHalfPoint(CStream* stream, CShortPoint* point)
{
    short x, y;
    if (!ReadShort(stream, &x) || !ReadShort(stream, &y))
        return FALSE;
    *point = CShortPoint(x, y);
    return TRUE;
}

void AddOldLine(const CShortPoint& start, const CShortPoint& end, short colourWord, BOOL skipZeroLength)
{
    if (skipZeroLength && start == end)
        return;
    // The cast keeps the colour a signed 16-bit value, so negative codes stay negative when
    // widened to int.
    int colour = (short)ClearOldThickFlag(colourWord);
    AddLineSymmetricHalf(start, end, colour, OldThickFlagToWidth(colourWord), FALSE, TRUE);
}

BOOL ReadRecords(CStream* stream, BOOL skipZeroLength)
{
    int count;
    if (!ReadInt(stream, &count) || count < 0)
        return FALSE;
    // Records are read one at a time: a damaged count ends at the end of
    // the data instead of allocating for it.
    for (int i = 0; i < count; i++) {
        short colourWord;
        CShortPoint start, end;
        if (!ReadShort(stream, &colourWord) || !ReadHalfPoint(stream, &start) || !ReadHalfPoint(stream, &end))
            return FALSE;
        AddOldLine(start, end, colourWord, skipZeroLength);
    }
    return TRUE;
}

BOOL ReadPolylines(CStream* stream, BOOL skipZeroLength)
{
    WORD polylines;
    if (!ReadWord(stream, &polylines))
        return FALSE;
    // Twice the height because points are in half cells: with a height of 100, a stored y of 30
    // becomes 200 - 30 = 170.
    const int flip = 2 * GetActiveDesignHeight();
    for (int p = 0; p < polylines; p++) {
        WORD points;
        short colourWord;
        if (!ReadWord(stream, &points) || !ReadShort(stream, &colourWord))
            return FALSE;
        CShortPoint previous;
        for (int k = 0; k < points; k++) {
            CShortPoint point;
            if (!ReadHalfPoint(stream, &point))
                return FALSE;
            point.y = (short)(flip - point.y);
            // The first point only starts the polyline, so n points give n - 1 lines and a single
            // point gives none. previous is already flipped.
            if (k > 0)
                AddOldLine(previous, point, colourWord, skipZeroLength);
            previous = point;
        }
    }
    return TRUE;
}

} // namespace

BOOL ReadOldLines(CStream* stream, BOOL recordForm, BOOL skipZeroLength)
{
    if (!stream)
        return FALSE;
    return recordForm ? ReadRecords(stream, skipZeroLength) : ReadPolylines(stream, skipZeroLength);
}
