#include "palette/colour_usage_flags.h"

#include "chart/cell.h"
#include "chart/chart.h"
#include "chart/composite_chart.h"
#include "chart/stitched_lines.h"
#include "foundation/memory.h"
#include "foundation/streams.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "motifs/existing_pattern.h"
#include "stitches/placed_stitch.h"

#include <cstring>

namespace {

constexpr int kTagFlags = 5169;

ColourUsageObserver g_observer;

void AnnounceChange(int colour)
{
    if (g_observer.redrawPaletteButton)
        g_observer.redrawPaletteButton(colour);
    if (g_observer.refreshColourCountPane)
        g_observer.refreshColourCountPane();
}

// Sets bit for every colour of the cells' quarters. A cell equal to the one
// before it adds nothing, so a run of one cell (an empty stretch, or rows
// of one stitch) is passed over as a whole and only its first cell read.
void MarkGridCells(BYTE* flags, const CCell* cells, int count, BYTE bit)
{
    for (int i = 0; i < count; i = FindCellChange(cells, i + 1, count, cells[i]))
        for (int q = 0; q < 4; ++q)
            flags[cells[i].GetQuarter(q)] |= bit;
}

} // namespace

void SetColourUsageObserver(const ColourUsageObserver& observer)
{
    g_observer = observer;
}

CColourUsageFlags::CColourUsageFlags()
{
    std::memset(m_flags, 0, sizeof m_flags);
    std::memset(m_pending, 0, sizeof m_pending);
}

int CColourUsageFlags::GetUsedCount() const
{
    int n = 0;
    for (int i = 1; i < 256; ++i)
        if (m_flags[i])
            ++n;
    return n;
}

int CColourUsageFlags::GetUsedThreadCount() const
{
    int n = 0;
    for (int i = 1; i < 256; ++i)
        if (m_flags[i] & 0x5F)
            ++n;
    return n;
}

BOOL CColourUsageFlags::Has(int colour, BYTE bit) const
{
    if (colour == -1) {
        for (int i = 1; i < 256; ++i)
            if (m_flags[i] & bit)
                return TRUE;
        return FALSE;
    }
    return Bits(colour) & bit ? TRUE : FALSE;
}

// A bit switched on shows at once, so that a colour drawn for the first
// time is marked used on the palette bar as it is drawn. A bit switched off
// stays shown until the recount commits: another stitch not yet counted
// again may still use the colour.
void CColourUsageFlags::SetFlag(int colour, BOOL on, BYTE bit)
{
    if (colour < 1 || colour > 255)
        return;
    if (on) {
        if (m_flags[colour] == 0)
            AnnounceChange(colour);
        m_flags[colour] |= bit;
        m_pending[colour] |= bit;
    } else {
        if (m_flags[colour] == bit)
            AnnounceChange(colour);
        m_pending[colour] &= (BYTE)~bit;
    }
}

BYTE CColourUsageFlags::LineBit(const CLineSegment& line)
{
    if (line.IsFrenchKnot())
        return USAGE_FRENCH_KNOT;
    if (line.IsBead())
        return USAGE_BEAD;
    if (line.IsThick())
        return USAGE_DOUBLE_BACKSTITCH;
    return USAGE_SINGLE_BACKSTITCH;
}

void CColourUsageFlags::Recompute()
{
    std::memset(m_flags, 0, sizeof m_flags);
    CChart* chart = GetChart();
    if (!chart)
        return;
    CNestedWaitCursor wait;
    CLineSegment line;
    for (int i = 0; i < StitchedLineCount(*chart); ++i)
        if (StitchedLine(*chart, &line, i))
            m_flags[line.GetColour() & 0xFF] |= LineBit(line);
    int cells = chart->GetWidth() * chart->GetHeight();
    auto markRecord = [this](const CStitchCell* record) {
        if (!record)
            return;
        for (int part = 0; part < 8; ++part)
            for (int q = 0; q < 4; ++q)
                m_flags[record->GetPart(part)->GetQuarter(q)] |= USAGE_PART_STITCH;
    };
    // Without placed objects a design shows its own grid: its cells are
    // read in place, and its record slots only when some may be filled.
    const CCompositeChart* composite = dynamic_cast<const CCompositeChart*>(chart);
    if (composite && composite->GetObjectCount() == 0) {
        MarkGridCells(m_flags, chart->GetGridCells(), cells, USAGE_CROSS_STITCH);
        if (chart->MayHoldStitchCells())
            for (int i = 0; i < cells; ++i)
                markRecord(chart->CChart::GetStitchCell(i));
    } else {
        for (int i = 0; i < cells; ++i) {
            const CCell* cell = chart->GetCellPtr(i);
            if (!cell)
                continue;
            for (int q = 0; q < 4; ++q)
                m_flags[cell->GetQuarter(q)] |= USAGE_CROSS_STITCH;
        }
        for (int i = 0; i < cells; ++i)
            markRecord(chart->GetStitchCell(i));
    }
    CLineObject object;
    for (int i = 0; i < chart->GetLineObjectCount(); ++i)
        if (chart->GetLineObject(&object, i))
            m_flags[object.GetColour() & 0xFF] |= USAGE_CROSS_STITCH;
    m_flags[0] = 0;
    // A placed stitch's colour comes from the file: only real colours
    // count, so colour 0 stays clear and nothing lands outside the table.
    for (int i = 0; i < chart->GetSpecialtyStitchCount(); ++i) {
        const CPlacedStitch* stitch = chart->GetSpecialtyStitch(i);
        int colour = stitch ? stitch->GetColour() : 0;
        if (colour >= 1 && colour <= 255)
            m_flags[colour] |= USAGE_SPECIALTY;
    }
    if (g_observer.refreshColourCountPane)
        g_observer.refreshColourCountPane();
    if (g_observer.redrawPaletteBar)
        g_observer.redrawPaletteBar();
}

void CColourUsageFlags::BeginRecount()
{
    std::memset(m_pending, 0, sizeof m_pending);
    if (CTavelDoc* document = GetDocument())
        ClearFillAreaUseMarks(document);
}

namespace {

// Flags each quarter's colour, passing over the empty colour and a colour
// just flagged (flagging it again changes nothing): most cells and stitch
// records are of one colour, and a large petit point text registers
// millions of records of eight parts.
void MarkQuarterColours(CColourUsageFlags& flags, const CCell& cell, BYTE bit, int* marked)
{
    for (int q = 0; q < 4; ++q) {
        const int colour = cell.GetQuarter(q);
        if (colour != 0 && colour != *marked) {
            flags.SetFlag(colour, TRUE, bit);
            *marked = colour;
        }
    }
}

} // namespace

void CColourUsageFlags::MarkCell(const CCell& cell, BYTE bit)
{
    int marked = 0;
    MarkQuarterColours(*this, cell, bit, &marked);
}

void CColourUsageFlags::MarkStitchCell(const CStitchCell& record)
{
    int marked = 0;
    for (int part = 0; part < 8; ++part)
        MarkQuarterColours(*this, *record.GetPart(part), USAGE_PART_STITCH, &marked);
}

void CColourUsageFlags::MarkLine(const CLineSegment& line)
{
    SetFlag(line.GetColour(), TRUE, LineBit(line));
    if (CTavelDoc* document = GetDocument())
        MarkFillAreasOfLine(document, line.GetStyle());
}

void CColourUsageFlags::MarkPlacedStitch(const CPlacedStitch& stitch)
{
    SetFlag(stitch.GetColour(), TRUE, USAGE_SPECIALTY);
}

void CColourUsageFlags::CommitRecount()
{
    for (int i = 0; i < 256; ++i) {
        if (m_pending[i] != m_flags[i]) {
            m_flags[i] = m_pending[i];
            AnnounceChange(i);
        }
    }
    // Fill areas whose pattern lines are gone are forgotten. The flags
    // cannot tell when that is: the lines' colours may well be used
    // elsewhere, and new colours show before the commit.
    if (CTavelDoc* document = GetDocument())
        PurgeUnusedFillAreas(document);
}

void CColourUsageFlags::EnsureOneThreadColourUsed()
{
    if (GetUsedThreadCount() != 0)
        return;
    for (int i = 1; i < 256; ++i) {
        if (!g_observer.isBeadColour || !g_observer.isBeadColour(i)) {
            m_flags[i] |= USAGE_CROSS_STITCH;
            return;
        }
    }
}

BOOL CColourUsageFlags::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kTagFlags);
        WriteBytes(stream, m_flags, 256);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CColourUsageFlags::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kTagFlags)
            ReadBytes(body, m_flags, 256);
    });
    return TRUE;
}
