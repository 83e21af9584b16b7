// Saving a chart as tagged chunks and reading it back, older tags included.
// Sizes, counts and indices from the stream are checked before use.
#include "chart/chart.h"

#include "chart/cell_mask.h"
#include "document/active_document.h"
#include "document/rle.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "lines/curve.h"
#include "lines/line_list.h"
#include "stitches/placed_stitch.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int Remaining(CStream* stream)
{
    int left = GetStreamLength(stream) - TellStream(stream);
    return left > 0 ? left : 0;
}

// Cell bytes of a row in the order the file keeps them: TL, TR, BL, BR.
void CellToBytes(const CCell& cell, BYTE* out)
{
    out[0] = cell.GetTopLeft();
    out[1] = cell.GetTopRight();
    out[2] = cell.GetBottomLeft();
    out[3] = cell.GetBottomRight();
}

CCell BytesToCell(const BYTE* in)
{
    return CCell(in[0], in[1], in[2], in[3]);
}

CChartGridKeeper* g_gridKeeper = nullptr;

void SaveStitchCells(CStream* stream, CStitchCell* const* records, int n)
{
    CChunkWriter chunk(stream, CHART_TAG_STITCH_CELLS);
    for (int i = 0; i < n; i++) {
        if (!records[i])
            continue;
        WriteInt(stream, i);
        records[i]->Save(stream);
    }
    WriteInt(stream, -1);
}

} // namespace

void CChartGridKeeper::SaveCellMask(CCellMask& mask, CStream* stream)
{
    mask.Save(stream);
}

BOOL CChartGridKeeper::HoldsCellMask(const CCellMask&)
{
    return FALSE;
}

void CChartGridKeeper::SchemesWritten(CStream*, int) {}

BOOL CChartGridKeeper::CopyFilledCells(const CCell*, unsigned long long, CCell*, unsigned long long, size_t)
{
    return FALSE;
}

BOOL CChartGridKeeper::WriteHeldSchemes(CDesign&, CStream*)
{
    return FALSE;
}

BOOL CChartGridKeeper::HoldsSchemes()
{
    return FALSE;
}

int CChartGridKeeper::KeepMachineStitches(const std::shared_ptr<const CMachineStitchResults>&)
{
    return -1;
}

std::shared_ptr<const CMachineStitchResults> CChartGridKeeper::FindMachineStitches(int)
{
    return nullptr;
}

int CChartGridKeeper::KeepContent(const std::shared_ptr<const CKeptContent>&)
{
    return -1;
}

std::shared_ptr<const CKeptContent> CChartGridKeeper::FindContent(int)
{
    return nullptr;
}

CChartGridKeeper* CChart::SetGridKeeper(CChartGridKeeper* keeper)
{
    CChartGridKeeper* previous = g_gridKeeper;
    g_gridKeeper = keeper;
    return previous;
}

CChartGridKeeper* CChart::GetGridKeeper()
{
    return g_gridKeeper;
}

BOOL CChart::Save(CStream* stream)
{
    if (g_gridKeeper) {
        {
            CChunkWriter chunk(stream, CHART_TAG_SIZE);
            WriteInt(stream, m_width);
            WriteInt(stream, m_height);
            m_lines->Save(stream);
            m_parkedLines->Save(stream);
        }
        {
            CChunkWriter chunk(stream, CHART_TAG_KEPT_GRID);
            WriteInt(stream, g_gridKeeper->KeepGrid(m_cells, m_width, m_height, m_gridSerial));
        }
        SaveStitchCells(stream, m_stitchCells, m_stitchCells ? m_width * m_height : 0);
    } else if (HasCellData()) {
        {
            CChunkWriter chunk(stream, CHART_TAG_GRID);
            WriteInt(stream, m_width);
            WriteInt(stream, m_height);
            std::vector<BYTE> row((size_t)m_width * 4);
            std::vector<BYTE> packed((size_t)m_width * 8);
            for (int y = 0; y < m_height; y++) {
                const CCell* cells = m_cells + (size_t)y * m_width;
                for (int x = 0; x < m_width; x++)
                    CellToBytes(cells[x], &row[(size_t)x * 4]);
                int length = RleEncode(row.data(), packed.data(), (unsigned)row.size());
                WriteBytes(stream, packed.data(), length);
            }
            m_lines->Save(stream);
            m_parkedLines->Save(stream);
        }
        SaveStitchCells(stream, m_stitchCells, m_stitchCells ? m_width * m_height : 0);
    } else {
        CChunkWriter chunk(stream, CHART_TAG_SIZE);
        WriteInt(stream, m_width);
        WriteInt(stream, m_height);
        m_lines->Save(stream);
        m_parkedLines->Save(stream);
    }
    {
        CChunkWriter chunk(stream, CHART_TAG_SPECIALTY);
        WriteInt(stream, (int)m_specialtyStitches.size());
        for (const CPlacedStitch* stitch : m_specialtyStitches)
            stitch->Save(stream);
    }
    {
        CChunkWriter chunk(stream, CHART_TAG_LINE_OBJECTS);
        WriteInt(stream, (int)m_lineObjects.size());
        for (const CLineObject& object : m_lineObjects)
            object.Save(stream);
    }
    {
        CChunkWriter chunk(stream, CHART_TAG_CURVES);
        m_curves->Save(stream);
    }
    {
        CChunkWriter chunk(stream, CHART_TAG_TALLIES);
        WriteInt(stream, (int)m_tallies.size());
        for (const CRotatedRectItem& tally : m_tallies)
            tally.Save(stream);
    }
    {
        CChunkWriter chunk(stream, CHART_TAG_ANNOTATIONS);
        m_annotations.Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CChart::ReadSizeAndAllocate(CStream* stream)
{
    int width = 0, height = 0;
    if (!ReadInt(stream, &width) || !ReadInt(stream, &height))
        return FALSE;
    // Load has already dropped the stitch records; the keeper fills the
    // cells.
    if (g_gridKeeper && width == m_width && height == m_height)
        return TRUE;
    return AllocateGrid(width, height);
}

BOOL CChart::LoadGrid(CStream* stream)
{
    int width = 0, height = 0;
    if (!ReadInt(stream, &width) || !ReadInt(stream, &height) || !IsValidChartSize(width, height))
        return FALSE;
    // Each (count, value) pair yields at most 254 bytes: a grid larger than
    // the remaining data can fill is damaged, and refusing it keeps a bad
    // size from allocating without bound.
    long long needed = (long long)width * height * 4;
    if (needed > (long long)Remaining(stream) * 127)
        return FALSE;
    if (!AllocateGridCells(width, height, false))
        return FALSE;
    // The packed rows are unpacked from the stream's bytes where they lie
    // (a copy of them from a file) straight into the fresh grid, which is
    // not cleared first: every cell is written, each row then put into
    // memory order in place. The stream is left after the rows, where the
    // line lists follow. Cells past the end of damaged data are empty.
    const int start = TellStream(stream);
    std::vector<BYTE> copy;
    int length = 0;
    const BYTE* packed = GetStreamBytes(stream, &length);
    size_t size = 0;
    if (packed) {
        size = start < length ? (size_t)(length - start) : 0;
        packed += size ? start : 0;
    } else {
        copy.resize((size_t)Remaining(stream));
        size = (size_t)ReadBytes(stream, copy.data(), (int)copy.size());
        packed = copy.data();
    }
    const size_t rowBytes = (size_t)width * 4;
    size_t at = 0;
    for (int y = 0; y < height; y++) {
        CCell* cells = m_cells + (size_t)y * width;
        BYTE* bytes = reinterpret_cast<BYTE*>(cells);
        const size_t rowStart = at;
        const bool ok = RleDecodeBytes(packed, size, &at, bytes, rowBytes);
        if (!ok) {
            // The data ends inside this row: what it holds is unpacked
            // again over a cleared row, and the rows after it are cleared.
            std::memset(bytes, 0, rowBytes);
            size_t again = rowStart;
            RleDecodeBytes(packed, size, &again, bytes, rowBytes);
            std::memset(bytes + rowBytes, 0, (size_t)(height - y - 1) * rowBytes);
        }
        for (int x = 0; x < width; x++)
            cells[x] = BytesToCell(bytes + (size_t)x * 4);
        if (!ok)
            break;
    }
    SeekStream(stream, start + (int)at);
    CTavelDoc* document = GetActiveDocument();
    if (document && (document->GetDesignType() == 2 || document->GetDesignType() == 0x800000)) {
        int n = width * height;
        for (int i = 0; i < n; i++)
            m_cells[i].FillFromTopLeft();
    }
    return TRUE;
}

BOOL CChart::LoadLineList(CStream* stream)
{
    if (!m_lines)
        m_lines = new CLineList;
    return m_lines->Load(stream);
}

BOOL CChart::LoadSizeAndLines(CStream* stream)
{
    m_lines->RemoveAll();
    m_parkedLines->RemoveAll();
    if (!ReadSizeAndAllocate(stream))
        return FALSE;
    return m_lines->LoadRaw(stream);
}

BOOL CChart::Load(CStream* stream)
{
    return LoadChart(stream, nullptr);
}

BOOL CChart::LoadChart(CStream* stream, BOOL* gridDeclaredOnly)
{
    // A line list keeper (an undo step) puts both lists back from the size
    // chunk, and leaves alone a list that already holds what it kept.
    if (!CLineList::GetKeeper()) {
        m_lines->RemoveAll();
        m_parkedLines->RemoveAll();
    }
    m_curves->RemoveAll();
    DeleteStitchCells();
    // A size chunk allocates a fresh grid, unless a grid keeper keeps the
    // chart's own; anything that writes cells ends the declared state.
    bool declaredOnly = false;

    // A chart is saved with one grid; further grid chunks come from a
    // damaged file, and each would allocate and clear a whole grid again.
    bool haveGrid = false;
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        bool isGrid = tag == CHART_TAG_OLD_GRID || tag == CHART_TAG_OLD_SIZE || tag == CHART_TAG_GRID ||
                      tag == CHART_TAG_SIZE;
        if (isGrid && haveGrid)
            return;
        switch (tag) {
        case CHART_TAG_OLD_GRID:
            if ((haveGrid = LoadGrid(chunk)))
                LoadLineList(chunk);
            break;
        case CHART_TAG_OLD_SIZE:
            if ((haveGrid = ReadSizeAndAllocate(chunk)))
                LoadLineList(chunk);
            declaredOnly = haveGrid && !g_gridKeeper;
            break;
        case CHART_TAG_GRID:
            if ((haveGrid = LoadGrid(chunk))) {
                m_lines->Load(chunk);
                m_parkedLines->Load(chunk);
            }
            break;
        case CHART_TAG_SIZE:
            if ((haveGrid = ReadSizeAndAllocate(chunk))) {
                m_lines->Load(chunk);
                m_parkedLines->Load(chunk);
            }
            declaredOnly = haveGrid && !g_gridKeeper;
            break;
        case CHART_TAG_KEPT_GRID: {
            declaredOnly = false;
            int number = 0;
            if (g_gridKeeper && ReadInt(chunk, &number))
                g_gridKeeper->FillGrid(number, m_cells, m_width, m_height, m_gridSerial);
            break;
        }
        case CHART_TAG_STITCH_CELLS: {
            declaredOnly = false;
            int index = 0;
            int cells = m_width * m_height;
            while (ReadInt(chunk, &index) && index >= 0) {
                CStitchCell record;
                record.Load(chunk);
                // An index outside the grid cannot be stored. An empty record
                // is kept as read, so the chart saves what it loaded.
                if (index >= cells || !RecordSlots())
                    continue;
                FreeRecord(m_stitchCells[index]);
                m_stitchCells[index] = new CStitchCell(record);
            }
            break;
        }
        case CHART_TAG_SPECIALTY: {
            DeleteAllSpecialtyStitches();
            int count = 0;
            if (!ReadInt(chunk, &count) || count < 0)
                break;
            // A count beyond the data ends with the data.
            for (int i = 0; i < count && Remaining(chunk) > 0; i++) {
                int before = TellStream(chunk);
                CPlacedStitch* stitch = new CPlacedStitch;
                m_specialtyStitches.push_back(stitch);
                stitch->Load(chunk);
                if (TellStream(chunk) == before)
                    break;
            }
            m_specialtyStitches.EraseIf([](CPlacedStitch* stitch) {
                if (!stitch->HasNoSegments())
                    return false;
                delete stitch;
                return true;
            });
            break;
        }
        case CHART_TAG_LINE_OBJECTS: {
            m_lineObjects.clear();
            int count = 0;
            if (!ReadInt(chunk, &count) || count < 0 || count > m_width * m_height)
                break;
            // A count beyond the data ends with the data.
            for (int i = 0; i < count && Remaining(chunk) > 0; i++) {
                int before = TellStream(chunk);
                CLineObject object;
                object.Load(chunk);
                if (TellStream(chunk) == before)
                    break;
                m_lineObjects.push_back(object);
            }
            break;
        }
        case CHART_TAG_CURVES:
            m_curves->Load(chunk);
            break;
        case CHART_TAG_TALLIES: {
            m_tallies.clear();
            int count = 0;
            if (!ReadInt(chunk, &count) || count < 0)
                break;
            // A count beyond the data ends with the data, also where the
            // last bytes are too few to read.
            for (int i = 0; i < count && Remaining(chunk) > 0; i++) {
                int before = TellStream(chunk);
                CRotatedRectItem tally;
                tally.Load(chunk);
                if (TellStream(chunk) == before)
                    break;
                m_tallies.push_back(tally);
            }
            break;
        }
        case CHART_TAG_ANNOTATIONS:
            m_annotations.Load(chunk);
            break;
        default:
            break;
        }
    });
    if (gridDeclaredOnly)
        *gridDeclaredOnly = declaredOnly ? TRUE : FALSE;
    return TRUE;
}
