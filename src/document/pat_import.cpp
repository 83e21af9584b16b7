// PAT charts in their five layouts, told apart by the first bytes: the
// plain layout, the P5, P6 and P7 layouts and the long-string layout.
#include "document/chart_importers.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "document/active_design.h"
#include "document/chart_import_support.h"
#include "foundation/points.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "palette/palette_operations.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <vector>

namespace {

// Quarter masks of the code tables.
constexpr int TL = 1, TR = 2, BL = 4, BR = 8;
// Indexed by code 0 to 9.
constexpr int kPlainKindEmpties[10] = {0, BR, BL, TR, TL, TR | BL, TL | BR, BR, BL, 0};
// The plain table moved up by one code: code 2 here empties the bottom right quarter, as code 1
// does there.
constexpr int kCellKindEmpties[10] = {0, 0, BR, BL, TR, TL, TR | BL, TL | BR, BR, BL};
// These masks name the quarters that take the record's colour, not the ones to empty: code 7 gives
// 8 + 1 = 9, bottom right and top left.
constexpr int kQuarterRecordFills[10] = {0, 0, TL, TR, BL, BR, BL | TR, BR | TL, TL, TR};

// The code is a raw value from the file, so one outside the table gives an empty mask and leaves
// the cell as it is.
int CodeMask(const int (&table)[10], int code)
{
    return code >= 0 && code < 10 ? table[code] : 0;
}

// A run in the long-string layout carries two codes whose masks are joined: 1 here with 34 in the
// other table empties bottom right and top left.
int LongCodeAEmpties(int code)
{
    switch (code) {
    case 1: return BR;
    case 3: return BL;
    case 7: return TR;
    case 9: return TL;
    default: return 0;
    }
}

int LongCodeBEmpties(int code)
{
    switch (code) {
    case 31: return BR;
    case 32: return BL;
    case 33: return TR;
    case 34: return TL;
    default: return 0;
    }
}

// Quarters outside the mask keep their colour. The callers pass colour 0 to empty quarters and a
// palette number to fill them.
void SetQuarters(CCell* cell, int mask, int colour)
{
    if (mask & TL)
        cell->SetQuarter(CCell::TOP_LEFT, colour);
    if (mask & TR)
        cell->SetQuarter(CCell::TOP_RIGHT, colour);
    if (mask & BL)
        cell->SetQuarter(CCell::BOTTOM_LEFT, colour);
    if (mask & BR)
        cell->SetQuarter(CCell::BOTTOM_RIGHT, colour);
}

void WritePatCell(int x, int y, const CCell& cell)
{
    SetActiveDesignCell(x, y, &cell, FALSE, TRUE);
}

// Used where a later record changes some quarters of a cell already written and must keep the
// others.
CCell ReadCell(int x, int y)
{
    CCell cell;
    GetActiveDesignCell(&cell, x, y);
    return cell;
}

void AddThickLine(const CShortPoint& start, const CShortPoint& end, int colour)
{
    AddLineSymmetricHalf(start, end, colour, GetThickLineWidth(), FALSE, TRUE);
}

// Limits a half-cell coordinate to what a short holds instead of letting it wrap: cell 20000
// doubles to 40000 and becomes 32767. Callers double as long long so that the product itself
// cannot overflow.
short Half(long long value)
{
    return (short)std::clamp<long long>(value, -32768, 32767);
}

// Strings longer than the buffers the layouts allow are skipped: their
// text is left empty and the reading goes on after them.
constexpr unsigned kShortStringBuffer = 4096;
constexpr unsigned kLongStringBuffer = 16384;

// A zero or negative length takes only its own two bytes. A text of 4095 bytes is still read, one
// of 4096 is skipped, and one cut off by the end of the data keeps the bytes that were there.
CString ReadShortString(CImportReader& in)
{
    int length = 0;
    in.ReadS16(&length);
    if (length <= 0)
        return CString();
    if ((unsigned)length >= kShortStringBuffer) {
        in.Skip((size_t)length);
        return CString();
    }
    std::vector<char> text((size_t)length);
    size_t got = in.Read(text.data(), text.size());
    return CString(text.data(), (int)got);
}

// As ReadShortString, but with a four-byte unsigned length, so there is no negative case to turn
// away.
CString ReadLongString(CImportReader& in)
{
    unsigned length = 0;
    in.ReadU32(&length);
    if (length == 0)
        return CString();
    if (length >= kLongStringBuffer) {
        in.Skip(length);
        return CString();
    }
    std::vector<char> text(length);
    size_t got = in.Read(text.data(), text.size());
    return CString(text.data(), (int)got);
}

CString Trimmed(CString text)
{
    text.TrimLeft(' ');
    text.TrimRight(' ');
    return text;
}

// A colour read from the file: cleared, then its RGB, name and number.
void SetFileColour(int colour, int r, int g, int b, const CString& name, const char* chart, const CString& number)
{
    ClearPaletteColour(colour);
    SetPaletteColourRgb(colour, r, g, b);
    SetPaletteColourName(colour, Trimmed(name));
    // The plain layout passes a null chart, and its colours get no thread number.
    if (chart)
        SetPaletteColourThreadNumber(colour, chart, Trimmed(number));
}

// A grid cannot take more cells than its runs can cover: a size beyond
// that comes from a damaged file.
BOOL IsGridSizeSound(long long width, long long height, size_t remaining, long long cellsPerByte)
{
    // The cells per byte are rounded up: a two-byte pair covering 255 cells gives 127.5, passed as
    // 128, and a four-byte run covering 65535 is passed as 16384. The sides are compared with the
    // limit before they are narrowed to int.
    return width <= CHART_MAX_SIDE && height <= CHART_MAX_SIDE && IsValidChartSize((int)width, (int)height) &&
           width * height <= (long long)remaining * cellsPerByte;
}

// Each layout calls this only after its last check that can refuse the file, so a refused file
// leaves the active design untouched.
void StartPatImport(int width, int height, BOOL noRedraw)
{
    ResizeActiveDesign(width, height, !noRedraw, 0, 0, 1);
    ClearActiveDesignLines();
}

// ---------------------------------------------------------------------------
// The plain layout.

BOOL ImportPlain(const BYTE* data, size_t size, BOOL noRedraw)
{
    constexpr size_t kColours = 264, kColourRecord = 37;
    // 264 + 100 * 37 = 3964. Reading the hundred colour records from 264 leaves the reader exactly
    // here, so the planes need no seek of their own.
    constexpr size_t kPlanes = kColours + 100 * kColourRecord;
    CImportReader in(data, size);
    const int height = in.S16At(1), width = in.S16At(3), backstitches = in.S16At(7);
    // Each (count, colour) pair covers at most 255 cells.
    if (size < kPlanes || !IsGridSizeSound(width, height, size - kPlanes, 128))
        return FALSE;
    StartPatImport(width, height, noRedraw);
    // Large enough for entries 1 to 100, where the records go; the count is cut down once the last
    // named record is known.
    SetPaletteColourCount(101, FALSE);
    HoldScreenPaletteUpdates(TRUE);
    int lastNamed = -1;
    in.Seek(kColours);
    BYTE record[kColourRecord];
    for (int i = 0; i < 100; ++i) {
        in.Read(record, kColourRecord);
        // Trimmed before the test below, so that a field of spaces counts as no name.
        CString name = Trimmed(FixedFieldText(record + 10, kColourRecord - 10));
        SetFileColour(i + 1, record[0], record[1], record[2], name, nullptr, CString());
        if (!name.IsEmpty())
            lastNamed = i;
    }
    HoldScreenPaletteUpdates(FALSE);
    // Records after the last named one are dropped, while unnamed ones before it stay. If the
    // record with i = 9 is the last with a name, the count is 10; with no names at all it is 1.
    SetPaletteColourCount(lastNamed >= 0 ? lastNamed + 1 : 1, FALSE);

    // Two planes of per-row (count, value) pairs: stitches, then part
    // stitches.
    for (int plane = 0; plane < 2; ++plane) {
        for (int y = 0; y < height; ++y) {
            BYTE pair[2] = {0, 0};
            // The count starts afresh in each row, so a run does not carry over: a count of 200 in
            // a row of 150 cells covers 150 and the rest is dropped.
            int pending = 0;
            for (int x = 0; x < width; ++x) {
                if (pending == 0) {
                    in.Read(pair, 2);
                    pending = pair[0];
                }
                // A pair with count 0 still covers the current cell; pending stays 0 and the next
                // cell reads a new pair.
                if (pending > 0)
                    --pending;
                if (plane == 0) {
                    // File colours count from 0 and the palette records were stored from entry 1,
                    // hence the added one.
                    WritePatCell(x, y, CCell(pair[1] + 1));
                } else if (pair[1] != 0) {
                    // The second plane works on cells the first has already written, so the planes
                    // cannot change places. Code 5 empties top right and bottom left and leaves
                    // the other two quarters in their colour.
                    CCell cell = ReadCell(x, y);
                    SetQuarters(&cell, CodeMask(kPlainKindEmpties, pair[1]), 0);
                    WritePatCell(x, y, cell);
                }
            }
        }
    }

    BYTE line[10];
    // A negative count reads no lines, and a record cut short by the end of the data ends them.
    for (int i = 0; i < backstitches && in.Read(line, 10) == 10; ++i) {
        const int x1 = RecordS16(line, 0), y1 = RecordS16(line, 2), x2 = RecordS16(line, 4), y2 = RecordS16(line, 6);
        const int colour = RecordS16(line, 8);
        // Ends are grid corners, not cells, so x may equal the width and y the height. A record
        // that fails the test is passed over and the next one is still read.
        if (colour < 0 || colour >= 100 || x1 < 0 || x1 > width || x2 < 0 || x2 > width || y1 < 0 ||
            y1 > height || y2 < 0 || y2 > height || (x1 == x2 && y1 == y2))
            continue;
        // Corners are doubled into half cells: (3, 4) becomes (6, 8).
        AddThickLine(CShortPoint(Half(2LL * x1), Half(2LL * y1)), CShortPoint(Half(2LL * x2), Half(2LL * y2)),
                     colour + 1);
    }

    // Quarter fills of empty quarters, then French knots.
    BYTE point[6];
    int count = 0;
    in.ReadS16(&count);
    for (int i = 0; i < count && in.Read(point, 6) == 6; ++i) {
        const int x = RecordS16(point, 0), y = RecordS16(point, 2), colour = RecordS16(point, 4) + 1;
        if (x < 0 || x >= width || y < 0 || y >= height)
            continue;
        // Only quarters that hold 0 take the colour, so this has to come after the part stitches
        // have emptied theirs. A cell that code 1 left without its bottom right quarter gets just
        // that quarter filled.
        CCell cell = ReadCell(x, y);
        for (int q = 0; q < 4; ++q)
            if (cell.GetQuarter(q) == 0)
                cell.SetQuarter(q, colour);
        WritePatCell(x, y, cell);
    }
    // Cleared first, so that the count of the quarter fills is not used again for the knots if the
    // data end here.
    count = 0;
    in.ReadS16(&count);
    for (int i = 0; i < count && in.Read(point, 6) == 6; ++i) {
        // A knot is a line whose two ends are the same point.
        CShortPoint knot(Half(2LL * RecordS16(point, 0)), Half(2LL * RecordS16(point, 2)));
        AddThickLine(knot, knot, RecordS16(point, 4) + 1);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// The P5, P6 and P7 layouts.

// A point record: x, y and one of nine points of the cell, row by row.
CShortPoint PatPointToHalfCells(int x, int y, int position)
{
    // Position 6 of cell (3, 4) gives dx 2 and dy 1, so the point is (8, 9). A position outside 1
    // to 9 falls back to the cell's top left corner.
    int dx = 0, dy = 0;
    if (position >= 1 && position <= 9) {
        dx = (position - 1) % 3;
        dy = (position - 1) / 3;
    }
    return CShortPoint(Half(2LL * x + dx), Half(2LL * y + dy));
}

// Where the fields of one colour record lie: rgb, dmc, anchor and name are byte offsets from its
// start. The anchor offset is read for P5 alone and is 0 in the other two layouts.
struct PaletteLayout {
    size_t recordSize;
    size_t rgb;
    size_t dmc;
    size_t dmcSize;
    size_t anchor;
    size_t name;
    size_t nameSize;
};

constexpr PaletteLayout kP5Palette = {89, 0, 4, 9, 14, 34, 45};
constexpr PaletteLayout kP6Palette = {169, 30, 34, 10, 0, 0, 30};
constexpr PaletteLayout kP7Palette = {250, 77, 33, 10, 0, 43, 30};

BOOL ImportP(const BYTE* data, size_t size, char version, BOOL noRedraw)
{
    CImportReader in(data, size);
    const int width = (int)in.U16At(264), height = (int)in.U16At(266);
    // A grid run of four bytes covers at most 65535 cells.
    if (size <= 268 || !IsGridSizeSound(width, height, size - 268, 16384))
        return FALSE;
    in.Seek(version == '7' ? 276 : 272);
    // The strings are read only to get past them: their lengths vary, so what follows has no fixed
    // offset.
    for (int i = 0, n = version == '7' ? 7 : 5; i < n; ++i)
        ReadShortString(in);

    int colours = 0;
    const PaletteLayout* layout = &kP5Palette;
    if (version == '5') {
        BYTE block[57] = {};
        in.Read(block, sizeof block);
        colours = block[25];
        ReadShortString(in);
        in.Skip(4);
    } else if (version == '6') {
        BYTE block[27] = {};
        in.Read(block, sizeof block);
        // Byte 25 counts entries of 40 bytes that are not used; a count of 3 skips 120 bytes to
        // reach the colour count.
        in.Skip((size_t)block[25] * 40);
        BYTE count[4] = {};
        in.Read(count, sizeof count);
        colours = count[0];
        in.Skip((size_t)count[2] + 4);
        layout = &kP6Palette;
    } else {
        BYTE block[35] = {};
        in.Read(block, sizeof block);
        colours = block[33];
        layout = &kP7Palette;
    }
    StartPatImport(width, height, noRedraw);
    SetPaletteColourCount(colours, FALSE);
    HoldScreenPaletteUpdates(TRUE);
    std::vector<BYTE> record(layout->recordSize);
    // File colour i goes to palette entry i + 1; a record cut short ends the table without being
    // stored.
    for (int i = 0; i < colours && in.Read(record.data(), record.size()) == record.size(); ++i) {
        const BYTE* rgb = &record[layout->rgb];
        SetFileColour(i + 1, rgb[0], rgb[1], rgb[2], FixedFieldText(&record[layout->name], layout->nameSize), "DMC",
                      FixedFieldText(&record[layout->dmc], layout->dmcSize));
        if (version == '5')
            SetPaletteColourThreadNumber(i + 1, "Anchor", Trimmed(FixedFieldText(&record[layout->anchor], 9)));
    }
    HoldScreenPaletteUpdates(FALSE);

    // The grid in column order, as runs of (count, value).
    const long long cells = (long long)width * height;
    // Kept outside the loop because a run may go on from the foot of one column into the next,
    // unlike the runs of the plain layout.
    unsigned pending = 0, value = 0;
    for (long long i = 0; i < cells; ++i) {
        // Where the runs end the cells after them stay empty: taking the
        // last run again would let a few bytes fill the largest grid.
        if (pending == 0 && !(in.ReadU16(&pending) && in.ReadU16(&value)))
            break;
        if (pending > 0)
            --pending;
        // The low byte is the colour and the high byte the code for emptied quarters: 0x0205 is
        // colour 5 without its bottom right quarter. The colour is used as a palette number as it
        // stands, with nothing added.
        const int colour = value & 0xFF;
        // 255 leaves the cell empty. The test follows the countdown above, so empty cells use up
        // their run as well.
        if (colour == 255)
            continue;
        CCell cell(colour);
        SetQuarters(&cell, CodeMask(kCellKindEmpties, (int)(value >> 8)), 0);
        // With a height of 100, cell 250 is column 2, row 50.
        WritePatCell((int)(i / height), (int)(i % height), cell);
    }

    BYTE quarter[12];
    unsigned count = 0;
    in.ReadU32(&count);
    for (unsigned i = 0; i < count && in.Read(quarter, 12) == 12; ++i) {
        // Cells are numbered from 1 here; a stored 0 becomes -1 and the record is passed over.
        const int x = (int)RecordU16(quarter, 0) - 1, y = (int)RecordU16(quarter, 2) - 1;
        if (x < 0 || x >= width || y < 0 || y >= height)
            continue;
        CCell cell = ReadCell(x, y);
        SetQuarters(&cell, CodeMask(kQuarterRecordFills, quarter[5]), quarter[4]);
        WritePatCell(x, y, cell);
    }

    count = 0;
    in.ReadU32(&count);
    // The records of this list are not used, but must be skipped at their exact size for the line
    // count to be found.
    in.Skip((size_t)count * (version == '7' ? 6 : 5));

    count = 0;
    const BOOL haveCount = in.ReadU32(&count);
    if (!haveCount && version != '7')
        return TRUE;
    // The colour at byte 12 is the last byte of the shorter record, so it lies within both sizes.
    const size_t recordSize = version == '5' ? 13 : 14;
    BYTE line[14];
    // Every layout stops where the data end: a count beyond them would
    // only add the last record again.
    for (unsigned i = 0; i < count && in.Read(line, recordSize) == recordSize; ++i) {
        // Cells count from 1 as in the quarter records: a stored (1, 1) with position 9 is the
        // half-cell point (2, 2).
        CShortPoint start = PatPointToHalfCells((int)RecordU16(line, 0) - 1, (int)RecordU16(line, 2) - 1,
                                                (int)RecordU16(line, 4));
        CShortPoint end = PatPointToHalfCells((int)RecordU16(line, 6) - 1, (int)RecordU16(line, 8) - 1,
                                              (int)RecordU16(line, 10));
        // Lines without length are dropped for P5 only; the other two layouts keep them.
        if (version == '5' && start == end)
            continue;
        AddThickLine(start, end, line[12]);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// The long-string layout.

BOOL ImportLongStrings(const BYTE* data, size_t size, BOOL noRedraw)
{
    CImportReader in(data, size);
    // Both sides stay unsigned until they have been compared with the limit, so a value beyond the
    // range of int is refused before it is narrowed.
    const unsigned height = in.U32At(49), width = in.U32At(53);
    // A run record of 22 bytes covers at most 2^32 cells: the grid is
    // bounded by the chart's limits and by the runs' own end.
    if (size <= 65 || width > (unsigned)CHART_MAX_SIDE || height > (unsigned)CHART_MAX_SIDE ||
        !IsValidChartSize((int)width, (int)height))
        return FALSE;
    in.Seek(65);
    for (int i = 0; i < 9; ++i)
        ReadLongString(in);
    in.Skip(56);
    unsigned skip = 0;
    in.ReadU32(&skip);
    // The block has a length of its own, followed by six more bytes; both must be passed for the
    // colour count to be found.
    in.Skip((size_t)skip + 6);
    BYTE block[61] = {};
    in.Read(block, sizeof block);
    const int colours = block[53];
    StartPatImport((int)width, (int)height, noRedraw);
    SetPaletteColourCount(colours, FALSE);
    HoldScreenPaletteUpdates(TRUE);
    for (int i = 0; i < colours && in.Remaining() > 0; ++i) {
        // The unused strings of a record must be read too, in this order, since the place of each
        // field depends on the lengths before it.
        ReadLongString(in);
        CString name = ReadLongString(in);
        in.Skip(6);
        CString chart = Trimmed(ReadLongString(in));
        CString number = ReadLongString(in);
        for (int n = 0; n < 3; ++n)
            ReadLongString(in);
        BYTE rgb[6] = {};
        in.Read(rgb, sizeof rgb);
        in.Skip(36);
        ReadLongString(in);
        in.Skip(454);
        // Red, green and blue take two bytes each, and the first of each pair is used.
        SetFileColour(i + 1, rgb[0], rgb[2], rgb[4], name, chart, number);
    }
    HoldScreenPaletteUpdates(FALSE);
    in.Skip(38);

    // Runs of cells in column order, until the list ends.
    const long long cells = (long long)width * height;
    // One past the last cell of the previous run, in column order; a valid run never starts before
    // it.
    long long runEnd = 0;
    BOOL done = FALSE;
    while (!done) {
        // Remembered so that a record which proves not to be a run can be given back to the
        // reader.
        const size_t start = in.Tell();
        BYTE record[30];
        if (in.Read(record, 22) != 22)
            break;
        // 0xFFFF in the third word marks the long form, where each field used lies four words
        // later: the column moves from word 4 to word 8. Its last field is word 13, which the
        // eight extra bytes bring in.
        const BOOL longForm = RecordU16(record, 4) == 0xFFFF;
        if (longForm && in.Read(record + 22, 8) != 8)
            break;
        auto word = [&](int i) { return (long long)RecordU16(record, (size_t)i * 2); };
        // The length is two words, low word first: 2 and 1 give 2 + 65536 = 65538 cells.
        const long long run = longForm ? word(4) + 65536 * word(5) : word(0) + 65536 * word(1);
        const long long x = longForm ? word(8) : word(4), y = longForm ? word(9) : word(5);
        const int codeA = (int)(longForm ? word(10) : word(6)), colour = (int)(longForm ? word(11) : word(7));
        const int codeB = (int)(longForm ? word(13) : word(9));
        const long long first = x * height + y;
        // The list has neither a count nor an end mark. It ends at a record that starts before the
        // previous run's end, or whose colour is not in the palette: after 10 cells from cell 20,
        // a start at 25 ends it. Going back to the record's start matters because the skip to the
        // line count is measured from there.
        if (first < runEnd || colour >= colours) {
            in.Seek(start);
            break;
        }
        CCell cell(colour + 1);
        SetQuarters(&cell, LongCodeAEmpties(codeA) | LongCodeBEmpties(codeB), 0);
        for (long long n = 0; n < run; ++n) {
            const long long i = first + n;
            // Reached only by a run that starts outside the grid; one that is merely too long
            // stops at the last cell, below.
            if (x >= width || i >= cells) {
                done = TRUE;
                break;
            }
            WritePatCell((int)(i / height), (int)(i % height), cell);
            // Filling the last cell ends the list with the reader just after this record. It also
            // bounds the loop, as a damaged length can be in the billions.
            if (i == cells - 1) {
                done = TRUE;
                break;
            }
        }
        runEnd = first + run;
    }

    in.Skip(8);
    unsigned count = 0;
    in.ReadU32(&count);
    BYTE line[24];
    for (unsigned i = 0; i < count && in.Read(line, 24) == 24; ++i) {
        // Unlike the P5 to P7 layouts, cells count from 0 here, so nothing is taken off; the
        // colour counts from 0 too and gets one added.
        CShortPoint start = PatPointToHalfCells((int)RecordU16(line, 0), (int)RecordU16(line, 2), (int)RecordU16(line, 4));
        CShortPoint end = PatPointToHalfCells((int)RecordU16(line, 6), (int)RecordU16(line, 8), (int)RecordU16(line, 10));
        AddThickLine(start, end, line[12] + 1);
    }
    return TRUE;
}

} // namespace

BOOL ImportPatData(const BYTE* data, size_t size, BOOL noRedraw)
{
    // Checked before the first byte is looked at, since an empty file has none.
    if (size == 0)
        return FALSE;
    if (data[0] != 'P')
        return ImportPlain(data, size, noRedraw);
    // A file starting with P but shorter than ten bytes has no version and goes to the long-string
    // layout, which refuses anything of 65 bytes or less.
    const char version = size > 9 ? (char)data[9] : 0;
    if (version == '5' || version == '6' || version == '7')
        return ImportP(data, size, version, noRedraw);
    return ImportLongStrings(data, size, noRedraw);
}

BOOL ImportPatFile(const char* path, BOOL noRedraw)
{
    std::vector<BYTE> data;
    if (!ReadImportFile(path, &data) || !ImportPatData(data.data(), data.size(), noRedraw))
        return FALSE;
    // Set only after the import has succeeded, so a failed one leaves the active document's path
    // as it was.
    SetActiveDocumentPath(path);
    return TRUE;
}
