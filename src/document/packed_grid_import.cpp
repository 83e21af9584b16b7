// Charts whose grids are byte rows (PT3: columns) packed with a byte-run
// scheme, with fixed colour and name tables and fixed design sizes (PT3,
// PT5, PT6, PT7 and JGG, CHT), and the unpacked grids of PRJ files.
#include "document/chart_importers.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/chart_import_support.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/points.h"
#include "lines/line_editing.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "palette/palette_operations.h"
#include "tools/area_selection.h"
#include "tools/crop_extend.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <cstring>
#include <vector>

const char* const PT3_UNKNOWN_HALF_STITCH_MESSAGE =
    "Unknown half-stitch value\nthe file may not be converted correctly";

namespace {

// Sequential bytes of a file where a read past the end gives the byte last
// read again.
class CPackedBytes {
public:
    CPackedBytes(const BYTE* data, size_t size, size_t start) : m_reader(data, size) { m_reader.Seek(start); }

    BYTE Next()
    {
        if (m_reader.Remaining() > 0)
            m_last = m_reader.At(m_reader.Tell());
        m_reader.Skip(1);
        return m_last;
    }
    // count bytes at once, as count calls of Next would read them.
    void Read(BYTE* target, size_t count)
    {
        if (count == 0)
            return;
        const size_t got = m_reader.Read(target, count);
        if (got > 0)
            m_last = target[got - 1];
        std::memset(target + got, m_last, count - got);
    }
    // Unpacks one row: a control byte c (signed) is followed by one value
    // for 1 - c copies when negative, else by c + 1 literal bytes. A run
    // ends with the row: the rest of a repeat is dropped, and literal
    // bytes left over are read as the next control byte. FALSE when the
    // row is all zero bytes.
    bool UnpackRow(BYTE* row, size_t length)
    {
        BYTE any = 0;
        size_t at = 0;
        while (at < length) {
            int control = (signed char)Next();
            if (control < 0) {
                const BYTE value = Next();
                const size_t n = std::min<size_t>((size_t)(1 - control), length - at);
                std::memset(row + at, value, n);
                any |= value;
                at += n;
            } else {
                const size_t n = std::min<size_t>((size_t)control + 1, length - at);
                Read(row + at, n);
                for (size_t i = 0; i < n; ++i)
                    any |= row[at + i];
                at += n;
            }
        }
        return any != 0;
    }
    CImportReader& Reader() { return m_reader; }
    // Past the end of the data: every byte from here on is the last one.
    bool Exhausted() const { return m_reader.Remaining() == 0; }
    BYTE Last() const { return m_last; }

private:
    CImportReader m_reader;
    BYTE m_last = 0;
};

void WritePackedGridCell(int x, int y, const CCell& cell)
{
    SetActiveDesignCell(x, y, &cell, FALSE, TRUE);
}

// Writes a grid's stitched cells into the active design's new, empty grid.
// Where nothing can come between a cell and the grid (no placed object or
// drawing sheet, no area selection, no crochet or knitting rule) each goes
// straight into the grid as the cell-by-cell write would leave it, without
// reading the composite chart twice a cell.
class CPackedCellWriter {
public:
    CPackedCellWriter()
        : m_document(GetActiveDocument()),
          m_direct(m_document && m_document->GetObjectCount() == 0 && m_document->GetDrawingSheet() == m_document &&
                   !GetActiveAreaSelection().IsActive() && !m_document->MayHoldStitchCells() &&
                   m_document->GetDesignType() != DESIGN_CROCHET && m_document->GetDesignType() != DESIGN_KNITTING &&
                   m_document->GetDesignType() != DESIGN_LACE)
    {
    }
    ~CPackedCellWriter()
    {
        if (m_written)
            SetActiveDocumentChanged(TRUE);
    }
    CPackedCellWriter(const CPackedCellWriter&) = delete;
    CPackedCellWriter& operator=(const CPackedCellWriter&) = delete;

    void Write(int x, int y, const CCell& cell)
    {
        const int width = m_direct ? m_document->GetWidth() : 0;
        if (!m_direct || x < 0 || y < 0 || x >= width || y >= m_document->GetHeight() || cell == CCell()) {
            WritePackedGridCell(x, y, cell);
            return;
        }
        if (*m_document->CChart::GetCellAt(x, y) == cell)
            return;
        // The document is marked changed before the first cell, as the
        // cell-by-cell write marks it, so that what the cells register
        // with the design follows the mark.
        if (!m_written)
            SetActiveDocumentChanged(TRUE);
        m_written = true;
        m_document->CChart::SetCell(x + y * width, cell);
    }

    // Write(x, y, cell) for x from 0 to count - 1. An empty row of the
    // grid takes the cells at once, each registered with the design as
    // Write registers it, in the same order.
    void Fill(int y, int count, const CCell& cell)
    {
        if (count <= 0)
            return;
        const int width = m_direct ? m_document->GetWidth() : 0;
        if (!m_direct || y < 0 || y >= m_document->GetHeight() || count > width || cell == CCell() ||
            !AreCellsEmpty(m_document->GetGridCells() + (size_t)y * (size_t)width, (size_t)count)) {
            for (int x = 0; x < count; ++x)
                Write(x, y, cell);
            return;
        }
        if (!m_written)
            SetActiveDocumentChanged(TRUE);
        m_written = true;
        CCell* row = m_document->GetGridCells() + (size_t)y * (size_t)width;
        std::fill(row, row + count, cell);
        m_document->RegisterCellRow(0, y, row, count);
    }

private:
    CTavelDoc* m_document;
    bool m_direct;
    bool m_written = false;
};

// PT5's cell rule.
CCell TwoColourCellA(BYTE c, BYTE d)
{
    CCell cell(c & 0x7F);
    if (!(c & 0x80))
        return cell;
    int e = d & 0x7F;
    if (d & 0x80) {
        if (e == 0) {
            cell.SetQuarter(CCell::TOP_RIGHT, 0);
        } else {
            cell.SetQuarter(CCell::TOP_LEFT, e);
            cell.SetQuarter(CCell::TOP_RIGHT, e);
            cell.SetQuarter(CCell::BOTTOM_RIGHT, e);
        }
    } else if (e == 0) {
        cell.SetQuarter(CCell::TOP_LEFT, 0);
    } else {
        cell.SetQuarter(CCell::TOP_LEFT, e);
        cell.SetQuarter(CCell::BOTTOM_LEFT, e);
        cell.SetQuarter(CCell::TOP_RIGHT, e);
    }
    return cell;
}

// The cell rule of PT6, PT7 and CHT.
CCell TwoColourCellB(BYTE c, BYTE d)
{
    CCell cell(c & 0x7F);
    if ((c & 0x80) || (d & 0x80)) {
        int e = d & 0x7F;
        cell.SetQuarter(CCell::TOP_LEFT, e);
        cell.SetQuarter(CCell::TOP_RIGHT, e);
        cell.SetQuarter((d & 0x80) ? CCell::BOTTOM_RIGHT : CCell::BOTTOM_LEFT, e);
    }
    return cell;
}

// Resizes the active design, empties its lines and sets the palette size.
// The palette shrinks while the design is a single empty cell: its
// colours' use is counted and remapped over nothing instead of over the
// empty grid the format declares, which holds no colour either.
void StartPackedGridImport(int width, int height, int colours, BOOL warn)
{
    ResizeActiveDesign(1, 1, TRUE, 0, 0, 1);
    SetPaletteColourCount(colours, warn);
    if (width > 1 || height > 1)
        ResizeActiveDesign(width, height, TRUE, 0, 0, 1);
    ClearActiveDesignLines();
}

// The stitched cells of a grid of packed rows, read before the design is
// sized for them.
struct CPackedCells {
    int width = 0;
    int height = 0;
    std::vector<std::pair<int, CCell>> cells; // (y * width + x, cell)
    int right = 0;                           // one past the last stitched column
    int bottom = 0;                          // one past the last stitched row
    // Past the end of the data every row repeats the last byte; when that
    // makes a stitched cell, it fills the rows from restFrom on.
    bool filledToEnd = false;
    int restFrom = 0;
    CCell rest;
};

// Rows of packed two-byte (or four-byte) cells read with the cell rule.
CPackedCells ReadPackedGrid(CPackedBytes& in, int width, int height, int bytesPerCell, CCell (*rule)(BYTE, BYTE))
{
    CPackedCells grid;
    grid.width = width;
    grid.height = height;
    const CCell empty;
    std::vector<BYTE> row((size_t)width * (size_t)bytesPerCell);
    for (int y = 0; y < height; ++y) {
        if (in.Exhausted()) {
            grid.rest = rule(in.Last(), in.Last());
            grid.filledToEnd = !(grid.rest == empty);
            grid.restFrom = y;
            break;
        }
        // A row of zero bytes holds no stitch under either cell rule.
        if (!in.UnpackRow(row.data(), row.size()))
            continue;
        for (int x = 0; x < width; ++x) {
            const CCell cell = rule(row[(size_t)x * bytesPerCell], row[(size_t)x * bytesPerCell + 1]);
            if (cell == empty)
                continue;
            grid.cells.push_back({y * width + x, cell});
            grid.right = std::max(grid.right, x + 1);
            grid.bottom = y + 1;
        }
    }
    return grid;
}

// count records of recordSize bytes whose first three are red, green and
// blue, for colours first onwards; scale 4 for 6-bit values.
void ReadColourRecords(CPackedBytes& in, int first, int count, size_t recordSize, int scale)
{
    BYTE record[4] = {};
    for (int i = 0; i < count; ++i) {
        in.Read(record, recordSize);
        SetPaletteColourRgb(first + i, record[0] * scale, record[1] * scale, record[2] * scale);
    }
}

void ReadNameFields(CPackedBytes& in, int first, int count, size_t fieldSize)
{
    std::vector<BYTE> field(fieldSize);
    for (int i = 0; i < count; ++i) {
        in.Read(field.data(), fieldSize);
        SetImportedColourName(first + i, FixedFieldText(field.data(), fieldSize));
    }
}

struct LineFormat {
    size_t recordSize;
    BOOL (*qualifies)(const BYTE* record);
    int (*colour)(const BYTE* record);
};

struct CLineRecord {
    CShortPoint start, end;
    int colour;
};

// Line records from the reader's position to the end of the data or the
// first that does not qualify.
std::vector<CLineRecord> ReadLineRecords(CImportReader& in, const LineFormat& format)
{
    std::vector<CLineRecord> lines;
    BYTE record[14];
    const size_t start = format.recordSize == 10 ? 0 : 2;
    while (in.Read(record, format.recordSize) == format.recordSize && format.qualifies(record)) {
        CShortPoint a((short)RecordU16(record, start), (short)RecordU16(record, start + 2));
        CShortPoint b((short)RecordU16(record, start + 4), (short)RecordU16(record, start + 6));
        lines.push_back({a, b, format.colour(record)});
    }
    return lines;
}

constexpr int kCropMargin = 10;

// Sizes the active design for the grid, writes its stitched cells, adds
// the lines and crops to the used area with the margin. Where the design
// is plain (no items, stitches of the library, line objects, area
// selection, Auto Repeat or lace outline) only the part the crop keeps is
// made: the used cells and lines with the margin beside them, moved to
// the design's origin, so that the cost follows what the file holds
// rather than the size it declares.
void PlacePackedGrid(const CPackedCells& grid, const std::vector<CLineRecord>& lines)
{
    CTavelDoc* document = GetActiveDocument();
    bool part = document && document->GetDesignType() != DESIGN_LACE &&
                !document->GetAutoRepeatSettings().IsAnyActive() && !GetActiveAreaSelection().IsActive() &&
                document->GetObjectCount() == 0 && document->GetSpecialtyStitchCount() == 0 &&
                document->GetLineObjectCount() == 0;
    // The used area in cells, widened by a cell for the rounding of line
    // ends; exclusive right and bottom. A grid filled to its end is used
    // across its whole width from the filled rows to the bottom.
    int left = grid.width, top = grid.height, right = grid.right, bottom = grid.bottom;
    for (const auto& entry : grid.cells) {
        left = std::min(left, entry.first % grid.width);
        top = std::min(top, entry.first / grid.width);
    }
    const bool anyCells = !grid.cells.empty() || grid.filledToEnd;
    if (grid.filledToEnd) {
        left = 0;
        top = std::min(top, grid.restFrom);
        right = grid.width;
        bottom = grid.height;
    }
    for (const CLineRecord& line : lines)
        for (const CShortPoint& p : {line.start, line.end}) {
            part = part && p.x >= 0 && p.y >= 0;
            left = std::min(left, p.x / 2 - 1);
            top = std::min(top, p.y / 2 - 1);
            right = std::max(right, p.x / 2 + 2);
            bottom = std::max(bottom, p.y / 2 + 2);
        }
    if (!anyCells && lines.empty())
        left = top = 0;
    int originX = 0, originY = 0, width = grid.width, height = grid.height;
    if (part) {
        originX = std::clamp(left - kCropMargin, 0, grid.width - 1);
        originY = std::clamp(top - kCropMargin, 0, grid.height - 1);
        // Cells alone are made exactly as the crop keeps them (to one short
        // of the margin past the last, as it counts), so that the crop
        // finds the whole grid kept and neither makes nor copies another.
        const int far = lines.empty() && anyCells ? kCropMargin - 1 : kCropMargin + 1;
        width = std::min(grid.width, right + far) - originX;
        height = std::min(grid.height, bottom + far) - originY;
    }
    ResizeActiveDesign(width, height, TRUE, 0, 0, 1);
    ClearActiveDesignLines();
    {
        CPackedCellWriter writer;
        for (const auto& [index, cell] : grid.cells)
            writer.Write(index % grid.width - originX, index / grid.width - originY, cell);
        // The filled rows start at the left edge, so the part made starts
        // there too.
        if (grid.filledToEnd)
            for (int y = grid.restFrom - originY; y < height; ++y)
                writer.Fill(y, width, grid.rest);
    }
    const CShortPoint shift((short)(2 * originX), (short)(2 * originY));
    for (const CLineRecord& line : lines)
        AddLineSymmetricHalf(CShortPoint((short)(line.start.x - shift.x), (short)(line.start.y - shift.y)),
                             CShortPoint((short)(line.end.x - shift.x), (short)(line.end.y - shift.y)), line.colour,
                             GetNormalLineWidth(), TRUE, TRUE);
    CropToUsedArea(kCropMargin);
}

constexpr LineFormat kPt5Lines = {
    10, [](const BYTE* r) -> BOOL { return (r[8] >= 120 && r[8] <= 127) || r[8] == 0x36; },
    [](const BYTE* r) { return 64 + (r[8] & 7); }};
constexpr LineFormat kPt6Lines = {14, [](const BYTE* r) -> BOOL { return r[0] == 1 && r[1] == 0; },
                                  [](const BYTE* r) { return 100 + (r[10] & 0x1F); }};
constexpr LineFormat kPt7Lines = {14, [](const BYTE* r) -> BOOL { return r[0] == 1 && r[1] == 0; },
                                  [](const BYTE* r) { return 125 + (r[10] & 0x7F); }};
constexpr LineFormat kChtLines = {14, [](const BYTE* r) -> BOOL { return (r[0] & 0xF0) == 0 && r[1] == 0; },
                                  [](const BYTE* r) { return r[10] & 0x7F; }};

constexpr size_t kLongHeaderStart = 286;

// The grid, tables and lines of the 1000 x 1000 formats, from the tables on.
BOOL ImportThousandGrid(const BYTE* data, size_t size, int colours, void (*tables)(CPackedBytes&),
                        const LineFormat& lines)
{
    if (size <= kLongHeaderStart)
        return FALSE;
    StartPackedGridImport(1, 1, colours, FALSE);
    CPackedBytes in(data, size, kLongHeaderStart);
    const CPackedCells grid = ReadPackedGrid(in, 1000, 1000, 4, TwoColourCellB);
    HoldScreenPaletteUpdates(TRUE);
    tables(in);
    HoldScreenPaletteUpdates(FALSE);
    PlacePackedGrid(grid, ReadLineRecords(in.Reader(), lines));
    return TRUE;
}

BOOL g_unknownHalfStitchShown = FALSE;

} // namespace

void ForgetUnknownHalfStitchShown()
{
    g_unknownHalfStitchShown = FALSE;
}

BOOL ImportPt3Data(const BYTE* data, size_t size)
{
    constexpr int kWidth = 200, kHeight = 120, kCells = kWidth * kHeight;
    if (size == 0)
        return FALSE;
    StartPackedGridImport(kWidth, kHeight, 16, FALSE);
    CPackedBytes in(data, size, 0);
    std::vector<BYTE> plane1(kCells), plane2(kCells);
    for (int x = 0; x < kWidth; ++x)
        in.UnpackRow(&plane1[(size_t)x * kHeight], kHeight);
    for (int x = 0; x < kWidth; ++x)
        in.UnpackRow(&plane2[(size_t)x * kHeight], kHeight);
    const int width = GetNormalLineWidth();
    BOOL unknown = FALSE;
    for (int i = 0; i < kCells; ++i) {
        const int x = i / kHeight, y = i % kHeight;
        const BYTE v = plane1[(size_t)i];
        CCell cell(v & 0x0F);
        const short hx = (short)(2 * x), hy = (short)(2 * y);
        if (v & 0x10)
            AddLineSymmetricHalf(CShortPoint(hx, hy), CShortPoint(hx, hy + 2), 3, width, FALSE, TRUE);
        if (v & 0x20)
            AddLineSymmetricHalf(CShortPoint(hx, hy + 2), CShortPoint(hx + 2, hy + 2), 3, width, FALSE, TRUE);
        if (v & 0x40)
            AddLineSymmetricHalf(CShortPoint(hx, hy), CShortPoint(hx + 2, hy + 2), 3, width, FALSE, TRUE);
        if (v & 0x80)
            AddLineSymmetricHalf(CShortPoint(hx, hy + 2), CShortPoint(hx + 2, hy), 3, width, FALSE, TRUE);
        const BYTE half = plane2[(size_t)i];
        const int colour = half & 0x0F;
        switch (half & 0xF0) {
        case 0x00:
        case 0x20:
            break;
        case 0x10:
            cell.SetQuarter(CCell::TOP_LEFT, colour);
            cell.SetQuarter(CCell::BOTTOM_LEFT, colour);
            cell.SetQuarter(CCell::TOP_RIGHT, colour);
            break;
        case 0x30:
            cell.SetQuarter(CCell::TOP_LEFT, colour);
            cell.SetQuarter(CCell::TOP_RIGHT, colour);
            cell.SetQuarter(CCell::BOTTOM_RIGHT, colour);
            break;
        default:
            unknown = TRUE;
            break;
        }
        WritePackedGridCell(x, y, cell);
    }
    if (unknown && !g_unknownHalfStitchShown) {
        g_unknownHalfStitchShown = TRUE;
        ShowError(PT3_UNKNOWN_HALF_STITCH_MESSAGE);
    }
    return TRUE;
}

BOOL ImportPt5Data(const BYTE* data, size_t size)
{
    static const char kGold[] = "X-Stitch Designer Gold";
    // The variant is told by 30 bytes at offset 4: a file too short to
    // hold them is no chart of this kind, whatever its name says.
    constexpr size_t kVariantEnd = 4 + 30;
    if (size < kVariantEnd)
        return FALSE;
    const BOOL gold = size >= 4 + 22 && std::memcmp(data + 4, kGold, 22) == 0;
    const size_t start = gold ? kLongHeaderStart : 0;
    if (size <= start)
        return FALSE;
    StartPackedGridImport(1, 1, 72, FALSE);
    CPackedBytes in(data, size, start);
    const CPackedCells grid = ReadPackedGrid(in, 300, 300, 2, TwoColourCellA);
    const int scale = gold ? 1 : 4;
    const size_t nameSize = gold ? 50 : 20;
    HoldScreenPaletteUpdates(TRUE);
    ReadColourRecords(in, 0, 64, 3, scale);
    ReadNameFields(in, 0, 64, nameSize);
    ReadColourRecords(in, 64, 8, 3, scale);
    ReadNameFields(in, 64, 8, nameSize);
    HoldScreenPaletteUpdates(FALSE);
    PlacePackedGrid(grid, ReadLineRecords(in.Reader(), kPt5Lines));
    return TRUE;
}

BOOL ImportPt6Data(const BYTE* data, size_t size)
{
    if (size <= kLongHeaderStart)
        return FALSE;
    StartPackedGridImport(1, 1, 150, FALSE);
    CPackedBytes in(data, size, kLongHeaderStart);
    const CPackedCells grid = ReadPackedGrid(in, 500, 500, 2, TwoColourCellB);
    HoldScreenPaletteUpdates(TRUE);
    ReadColourRecords(in, 0, 150, 4, 1);
    ReadNameFields(in, 0, 125, 50);
    HoldScreenPaletteUpdates(FALSE);
    PlacePackedGrid(grid, ReadLineRecords(in.Reader(), kPt6Lines));
    return TRUE;
}

BOOL ImportPt7Data(const BYTE* data, size_t size)
{
    return ImportThousandGrid(data, size, 239,
                              [](CPackedBytes& in) {
                                  ReadColourRecords(in, 1, 125, 4, 1);
                                  in.Reader().Skip(700);
                                  ReadNameFields(in, 1, 125, 50);
                                  ReadColourRecords(in, 126, 114, 4, 1);
                                  ReadNameFields(in, 126, 114, 50);
                                  in.Reader().Skip(94);
                              },
                              kPt7Lines);
}

BOOL ImportChtData(const BYTE* data, size_t size)
{
    return ImportThousandGrid(data, size, 236,
                              [](CPackedBytes& in) {
                                  in.Reader().Skip(4);
                                  ReadColourRecords(in, 1, 235, 4, 1);
                                  in.Reader().Skip(4 * 64);
                                  in.Reader().Skip(50);
                                  ReadNameFields(in, 1, 235, 50);
                                  in.Reader().Skip(50 * 14);
                              },
                              kChtLines);
}

BOOL ImportPrjData(const BYTE* data, size_t size)
{
    constexpr size_t kGridStart = 26;
    CImportReader in(data, size);
    const int height = (int)in.U16At(0), width = (int)in.U16At(2);
    // The grid is stored unpacked: a size the file cannot hold is damaged.
    if (size <= kGridStart || !IsValidChartSize(width, height) || (size_t)width * (size_t)height > size - kGridStart)
        return FALSE;
    StartPackedGridImport(width, height, 32, TRUE);
    const int last = GetActiveLastColourIndex();
    in.Seek(kGridStart);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            BYTE b = 0;
            in.ReadByte(&b);
            WritePackedGridCell(x, y, CCell(last > 0 ? b % last : 0));
        }
    }
    SetActiveDocumentChanged(TRUE);
    return TRUE;
}
