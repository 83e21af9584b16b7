#include "chart/design_snapshot.h"

#include "chart/cell_mask.h"
#include "chart/design.h"
#include "document/document_parts.h"
#include "document/tavel_doc.h"
#include "document/undo_line_keeper.h"
#include "embroidery/machine_stitch_collector.h"
#include "foundation/streams.h"
#include "lines/line_list.h"
#include "palette/design_palette.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace {

constexpr int kMemoryStream = 65;
constexpr int kCopyBlock = 4096;
// Cells per grid block of an undo snapshot: 64 KB, small enough that one
// stroke copies little, large enough that a big grid has few blocks.
constexpr size_t kBlockCells = 16384;

using KeptBlock = std::shared_ptr<const std::vector<CCell>>;

// The kept form of a full block of empty cells, shared by every snapshot:
// a large grid is mostly empty (a drawing sheet above all), and keeping
// its empty blocks apart would copy, and first touch, as much memory as
// the grid itself.
const KeptBlock& EmptyKeptBlock()
{
    static const KeptBlock empty = std::make_shared<const std::vector<CCell>>(kBlockCells);
    return empty;
}

// Keeps the grid's cells from its next block on, up to *blocks more blocks
// (counted off), each block as the one at its place in old (null: none)
// where that holds the same cells, else as the shared empty block where
// the block is a full one of empty cells, else as a copy. The grid's width
// and height are set; old, when given, is of that size.
void KeepGridBlocks(CDesignSnapshot::KeptGrid& grid, const CCell* cells, const CDesignSnapshot::KeptGrid* old,
                    size_t* blocks)
{
    const size_t total = (size_t)grid.width * grid.height;
    for (size_t block = grid.blocks.size(), start = block * kBlockCells; *blocks > 0 && start < total;
         start += kBlockCells, ++block, --*blocks) {
        const size_t count = std::min(kBlockCells, total - start);
        // A prepared grid may hold only its first blocks.
        if (old && block < old->blocks.size() &&
            std::memcmp(old->blocks[block]->data(), cells + start, count * sizeof(CCell)) == 0)
            grid.blocks.push_back(old->blocks[block]);
        else if (count == kBlockCells &&
                 std::memcmp(EmptyKeptBlock()->data(), cells + start, count * sizeof(CCell)) == 0)
            grid.blocks.push_back(EmptyKeptBlock());
        else
            grid.blocks.push_back(std::make_shared<const std::vector<CCell>>(cells + start, cells + start + count));
    }
}

// TRUE when the kept mask is the mask's points and grid origin: what its
// Save writes depends on nothing else.
bool MaskMatches(const CDesignSnapshot::KeptMask* kept, const CCellMask& mask)
{
    return kept && !mask.IsEmpty() && kept->columns == mask.GetColumns() && kept->rows == mask.GetRows() &&
           kept->originX == mask.GetGridOriginX() && kept->originY == mask.GetGridOriginY() &&
           std::memcmp(kept->points.data(), mask.GetPoints(), kept->points.size()) == 0;
}

// MaskMatches, known without comparing the points when the mask is in the
// state whose serial was noted with the kept one.
bool MaskMatches(const CDesignSnapshot::KeptMask* kept, unsigned long long keptSerial, const CCellMask& mask)
{
    if (kept && keptSerial != 0 && keptSerial == mask.GetPointsSerial() && !mask.IsEmpty())
        return kept->originX == mask.GetGridOriginX() && kept->originY == mask.GetGridOriginY();
    return MaskMatches(kept, mask);
}

// The kept form of a mask, which it writes to the stream as its Save does.
std::shared_ptr<const CDesignSnapshot::KeptMask> KeepMaskWrittenTo(CCellMask& mask, CStream* stream)
{
    auto kept = std::make_shared<CDesignSnapshot::KeptMask>();
    kept->columns = mask.GetColumns();
    kept->rows = mask.GetRows();
    kept->originX = mask.GetGridOriginX();
    kept->originY = mask.GetGridOriginY();
    kept->points.assign(mask.GetPoints(), mask.GetPoints() + (size_t)mask.GetColumns() * (size_t)mask.GetRows());
    const int start = TellStream(stream);
    mask.Save(stream);
    const int end = TellStream(stream);
    kept->saved.resize((size_t)(end - start));
    ReadBytesAt(stream, start, kept->saved.data(), end - start);
    return kept;
}

} // namespace

struct CDesignSnapshot::KeptPalettes {
    // The design they were written from.
    const CDesign* design = nullptr;
    int lastColour = 0;
    std::vector<CDesignPalette> palettes;
};

namespace {

// TRUE when the design's colour schemes write what the kept ones wrote: the
// same last colour, as many schemes, each saving as its kept one. exact:
// and reading those bytes back would give the schemes the design has, no
// scheme holding a colour past the last one (a read leaves those empty).
bool SchemesSaveAs(const CDesign& design, const CDesignSnapshot::KeptPalettes& kept, bool exact)
{
    if (kept.lastColour != design.GetLastColourIndex() || kept.palettes.size() != (size_t)design.GetPaletteCount())
        return false;
    static const CPaletteColour empty;
    for (size_t i = 0; i < kept.palettes.size(); ++i) {
        const CDesignPalette* palette = design.ReadPalette((int)i);
        if (!palette || !palette->SavesAs(kept.palettes[i], kept.lastColour))
            return false;
        for (int entry = std::max(kept.lastColour, 0) + 1; exact && entry < palette->GetAllocatedCount(); ++entry)
            if (!(*palette->FindEntry(entry) == empty))
                return false;
    }
    return true;
}

// What the last restore wrote into the grid memory of placed items'
// sources, by the memory's serial: the kept blocks, block by block. The
// blocks are not held; one that is gone no longer matches anything.
using KnownSourceCells = std::unordered_map<unsigned long long, std::vector<std::weak_ptr<const std::vector<CCell>>>>;

KnownSourceCells& LastRestoredSources()
{
    static KnownSourceCells known;
    return known;
}

// Copies the runs of cells that differ, leaving equal ones untouched: a
// page the target never wrote stays unmapped while it is to stay empty.
void CopyDifferingRuns(CCell* to, const CCell* from, size_t n)
{
    constexpr size_t kRun = 1024;
    for (size_t i = 0; i < n; i += kRun) {
        const size_t count = std::min(kRun, n - i);
        if (std::memcmp(to + i, from + i, count * sizeof(CCell)) != 0)
            std::memcpy((void*)(to + i), (const void*)(from + i), count * sizeof(CCell));
    }
}

// The mask kept with a snapshot, and the serial noted with it.
struct MaskSlot {
    std::shared_ptr<const CDesignSnapshot::KeptMask>* mask;
    unsigned long long* serial;
};

// Keeps the grids of a capture, sharing the blocks of the previous
// snapshot's grid of the same number where they are equal; or fills the
// grids of a restore. A restore that follows a capture of the live
// document at once (an undo keeps the design as the step to redo first)
// passes over the blocks that capture found shared with the ones it puts
// back, in the memory it read them from: they hold those cells already.
class CSnapshotGridKeeper : public CChartGridKeeper {
public:
    using KeptGrid = CDesignSnapshot::KeptGrid;
    using KeptMask = CDesignSnapshot::KeptMask;
    using KeptPalettes = CDesignSnapshot::KeptPalettes;

    using KeptSchemes = std::shared_ptr<const std::vector<BYTE>>;

    CSnapshotGridKeeper(std::vector<KeptGrid>& grids, const std::vector<KeptGrid>* previous, MaskSlot mask = {nullptr, nullptr},
                        std::shared_ptr<const KeptMask> previousMask = nullptr,
                        unsigned long long previousMaskSerial = 0, KeptSchemes* schemes = nullptr,
                        KeptSchemes previousSchemes = nullptr, bool schemesHeld = false,
                        const std::vector<KeptGrid>* live = nullptr)
        : m_grids(grids), m_previous(previous), m_mask(mask.mask), m_maskSerial(mask.serial),
          m_previousMask(std::move(previousMask)), m_previousMaskSerial(previousMaskSerial), m_schemes(schemes),
          m_previousSchemes(std::move(previousSchemes)), m_schemesHeld(schemesHeld),
          m_live(live), m_liveUsed(live ? live->size() : 0, false), m_outer(CChart::SetGridKeeper(this))
    {
    }
    ~CSnapshotGridKeeper() override
    {
        CChart::SetGridKeeper(m_outer);
        if (m_restoring)
            LastRestoredSources() = std::move(m_sources);
    }

    // A capture notes where in the stream it kept something apart.
    void NotePositionsIn(CStream* stream, std::vector<int>* positions)
    {
        m_stream = stream;
        m_keptAt = positions;
    }

    // A restore: the copies of items' charts into their sources may pass
    // over what the last restore wrote there.
    void BeginRestore()
    {
        m_restoring = true;
        m_previousSources = std::move(LastRestoredSources());
        LastRestoredSources().clear();
    }

    int KeepGrid(const CCell* cells, int width, int height, unsigned long long serial) override
    {
        NotePosition();
        m_lastFilled = nullptr;
        size_t number = m_grids.size();
        KeptGrid& grid = m_grids.emplace_back();
        grid.width = width;
        grid.height = height;
        grid.serial = serial;
        const KeptGrid* old = m_previous && number < m_previous->size() ? &(*m_previous)[number] : nullptr;
        if (old && (old->width != width || old->height != height))
            old = nullptr;
        // Grids prepared before the first step are found by their memory.
        for (size_t i = 0; !old && m_previous && serial != 0 && i < m_previous->size(); ++i) {
            const KeptGrid& candidate = (*m_previous)[i];
            if (candidate.serial == serial && candidate.width == width && candidate.height == height)
                old = &candidate;
        }
        size_t everyBlock = SIZE_MAX;
        KeepGridBlocks(grid, cells, old, &everyBlock);
        return (int)number;
    }

    void FillGrid(int number, CCell* cells, int width, int height, unsigned long long serial) override
    {
        m_lastFilled = nullptr;
        if (number < 0 || (size_t)number >= m_grids.size())
            return;
        const KeptGrid& grid = m_grids[(size_t)number];
        if (grid.width != width || grid.height != height)
            return;
        // The live capture of this memory, used once: once filled, the
        // memory no longer holds what was captured.
        const KeptGrid* live = nullptr;
        for (size_t i = 0; m_live && serial != 0 && i < m_live->size() && !live; ++i) {
            const KeptGrid& candidate = (*m_live)[i];
            if (!m_liveUsed[i] && candidate.serial == serial && candidate.width == width &&
                candidate.height == height && candidate.blocks.size() == grid.blocks.size()) {
                live = &candidate;
                m_liveUsed[i] = true;
            }
        }
        // Blocks the grid holds already are left alone: an undo step
        // writes only what the edit changed, and pages of a large grid
        // that were never drawn on stay unmapped.
        size_t start = 0;
        for (size_t b = 0; b < grid.blocks.size(); ++b) {
            const auto& block = grid.blocks[b];
            size_t bytes = block->size() * sizeof(CCell);
            if (!(live && live->blocks[b] == block) && std::memcmp(cells + start, block->data(), bytes) != 0)
                std::memcpy(cells + start, block->data(), bytes);
            start += block->size();
        }
        m_lastFilled = &grid;
        m_lastFilledSerial = serial;
    }

    // The item's chart was just filled from a kept grid; the source's
    // memory holds what the last restore wrote there, unless its serial
    // changed since. Only blocks other than those are compared.
    BOOL CopyFilledCells(const CCell* from, unsigned long long fromSerial, CCell* to, unsigned long long toSerial,
                         size_t count) override
    {
        const KeptGrid* grid = m_lastFilled;
        m_lastFilled = nullptr;
        if (!m_restoring || !grid || fromSerial == 0 || fromSerial != m_lastFilledSerial || toSerial == 0 ||
            toSerial == fromSerial || count != (size_t)grid->width * (size_t)grid->height)
            return FALSE;
        auto known = m_previousSources.find(toSerial);
        const bool haveKnown = known != m_previousSources.end() && known->second.size() == grid->blocks.size();
        auto& written = m_sources[toSerial];
        written.assign(grid->blocks.begin(), grid->blocks.end());
        size_t start = 0;
        for (size_t b = 0; b < grid->blocks.size(); ++b) {
            const size_t size = grid->blocks[b]->size();
            if (!(haveKnown && known->second[b].lock() == grid->blocks[b]))
                CopyDifferingRuns(to + start, from + start, size);
            start += size;
        }
        return TRUE;
    }

    // A restore keeps the snapshot's mask here: a design whose mask is
    // already that one is left as it is.
    BOOL HoldsCellMask(const CCellMask& mask) override
    {
        if (!m_mask || m_maskCalls++ != 0 || !MaskMatches(m_mask->get(), m_maskSerial ? *m_maskSerial : 0, mask))
            return FALSE;
        if (m_maskSerial)
            *m_maskSerial = mask.GetPointsSerial();
        return TRUE;
    }

    // Packing a large mask costs more than the rest of a step: an
    // unchanged one (the usual case) is compared and its bytes copied.
    void SaveCellMask(CCellMask& mask, CStream* stream) override
    {
        NotePosition();
        // Only the first design's mask is kept: a restore matches the
        // kept mask to the first mask it reads.
        const bool first = m_maskCalls++ == 0;
        if (!m_mask || mask.IsEmpty() || !first) {
            if (m_mask)
                m_mask->reset();
            mask.Save(stream);
            return;
        }
        if (m_maskSerial)
            *m_maskSerial = mask.GetPointsSerial();
        if (MaskMatches(m_previousMask.get(), m_previousMaskSerial, mask)) {
            const KeptMask* old = m_previousMask.get();
            WriteBytes(stream, old->saved.data(), (int)old->saved.size());
            *m_mask = m_previousMask;
            return;
        }
        *m_mask = KeepMaskWrittenTo(mask, stream);
    }

    // Only the first design's schemes are kept, as with the mask.
    void SchemesWritten(CStream* stream, int start) override
    {
        NotePosition();
        if (!m_schemes || m_schemeCalls++ != 0)
            return;
        auto kept = std::make_shared<std::vector<BYTE>>((size_t)std::max(0, TellStream(stream) - start));
        if (!kept->empty())
            ReadBytesAt(stream, start, kept->data(), (int)kept->size());
        if (m_previousSchemes && *m_previousSchemes == *kept)
            *m_schemes = m_previousSchemes;
        else
            *m_schemes = std::move(kept);
        if (m_palettes && m_schemesDesign) {
            auto palettes = std::make_shared<KeptPalettes>();
            palettes->design = m_schemesDesign;
            palettes->lastColour = m_schemesDesign->GetLastColourIndex();
            for (int i = 0; i < m_schemesDesign->GetPaletteCount(); ++i)
                palettes->palettes.push_back(*m_schemesDesign->ReadPalette(i));
            *m_palettes = std::move(palettes);
        }
    }

    // A capture's schemes are compared with those of the previous
    // snapshot: when they are the same, its body is written again.
    void KeepPalettes(std::shared_ptr<const KeptPalettes>* palettes, std::shared_ptr<const KeptPalettes> previous)
    {
        m_palettes = palettes;
        m_previousPalettes = std::move(previous);
    }

    BOOL WriteHeldSchemes(CDesign& design, CStream* stream) override
    {
        NotePosition();
        if (!m_schemes || !m_palettes || m_schemeCalls != 0)
            return FALSE;
        m_schemesDesign = &design;
        const KeptPalettes* old = m_previousPalettes.get();
        if (!old || !m_previousSchemes || !SchemesSaveAs(design, *old, false))
            return FALSE;
        ++m_schemeCalls;
        if (!m_previousSchemes->empty())
            WriteBytes(stream, m_previousSchemes->data(), (int)m_previousSchemes->size());
        *m_schemes = m_previousSchemes;
        *m_palettes = m_previousPalettes;
        return TRUE;
    }

    BOOL HoldsSchemes() override { return m_schemesHeld && m_schemeCalls++ == 0 ? TRUE : FALSE; }

    // The machine stitch collectors' values are kept as they are: they
    // never change once published.
    void KeepMachineStitchesIn(std::vector<std::shared_ptr<const CMachineStitchResults>>* kept)
    {
        m_machineStitches = kept;
    }
    int KeepMachineStitches(const std::shared_ptr<const CMachineStitchResults>& results) override
    {
        if (!m_machineStitches || !results)
            return -1;
        NotePosition();
        m_machineStitches->push_back(results);
        return (int)m_machineStitches->size() - 1;
    }
    std::shared_ptr<const CMachineStitchResults> FindMachineStitches(int number) override
    {
        if (!m_machineStitches || number < 0 || (size_t)number >= m_machineStitches->size())
            return nullptr;
        return (*m_machineStitches)[(size_t)number];
    }

    // Content kept by reference lives as long as the snapshot.
    void KeepContentsIn(std::vector<std::shared_ptr<const CKeptContent>>* kept) { m_contents = kept; }
    int KeepContent(const std::shared_ptr<const CKeptContent>& content) override
    {
        if (!m_contents || !content)
            return -1;
        NotePosition();
        m_contents->push_back(content);
        return (int)m_contents->size() - 1;
    }
    std::shared_ptr<const CKeptContent> FindContent(int number) override
    {
        if (!m_contents || number < 0 || (size_t)number >= m_contents->size())
            return nullptr;
        return (*m_contents)[(size_t)number];
    }

private:
    void NotePosition()
    {
        if (m_keptAt && m_stream)
            m_keptAt->push_back(TellStream(m_stream));
    }

    std::vector<KeptGrid>& m_grids;
    const std::vector<KeptGrid>* m_previous;
    std::shared_ptr<const KeptMask>* m_mask;
    unsigned long long* m_maskSerial;
    std::shared_ptr<const KeptMask> m_previousMask;
    unsigned long long m_previousMaskSerial;
    int m_maskCalls = 0;
    KeptSchemes* m_schemes;
    std::shared_ptr<const KeptPalettes>* m_palettes = nullptr;
    std::shared_ptr<const KeptPalettes> m_previousPalettes;
    const CDesign* m_schemesDesign = nullptr;
    KeptSchemes m_previousSchemes;
    bool m_schemesHeld;
    int m_schemeCalls = 0;
    const std::vector<KeptGrid>* m_live;
    std::vector<bool> m_liveUsed;
    bool m_restoring = false;
    const KeptGrid* m_lastFilled = nullptr;
    unsigned long long m_lastFilledSerial = 0;
    KnownSourceCells m_previousSources;
    KnownSourceCells m_sources;
    CStream* m_stream = nullptr;
    std::vector<int>* m_keptAt = nullptr;
    std::vector<std::shared_ptr<const CMachineStitchResults>>* m_machineStitches = nullptr;
    std::vector<std::shared_ptr<const CKeptContent>>* m_contents = nullptr;
    CChartGridKeeper* m_outer;
};

// While a capture writes, passes the line lists on to the keeper that
// takes them, noting where in the stream each one taken was written.
class CLinePositionNoter : public CLineListKeeper {
public:
    CLinePositionNoter(CStream* stream, std::vector<int>& positions)
        : m_stream(stream), m_positions(positions), m_outer(CLineList::GetKeeper())
    {
        if (m_outer)
            CLineList::SetKeeper(this);
    }
    ~CLinePositionNoter() override
    {
        if (m_outer)
            CLineList::SetKeeper(m_outer);
    }
    CLinePositionNoter(const CLinePositionNoter&) = delete;
    CLinePositionNoter& operator=(const CLinePositionNoter&) = delete;

    int KeepLines(const CLineList& list) override
    {
        const int number = m_outer->KeepLines(list);
        if (number >= 0)
            m_positions.push_back(TellStream(m_stream));
        return number;
    }
    void FillLines(int number, CLineList& list) override { m_outer->FillLines(number, list); }

private:
    CStream* m_stream;
    std::vector<int>& m_positions;
    CLineListKeeper* m_outer;
};

// The top-level chunks of a document image (a version word, then chunks
// up to the end marker); empty when they do not fill it soundly.
std::vector<CDesignSnapshot::ImagePart> ListImageParts(CStream* data, const std::vector<int>& keptAt)
{
    std::vector<CDesignSnapshot::ImagePart> parts;
    int length = 0;
    const BYTE* bytes = GetStreamBytes(data, &length);
    if (!bytes)
        return parts;
    size_t kept = 0;
    int at = 2;
    for (;;) {
        int tag = 0, size = 0;
        if (at > length - 4)
            return {};
        std::memcpy(&tag, bytes + at, 4);
        if (tag == -1)
            break;
        if (at > length - 8)
            return {};
        std::memcpy(&size, bytes + at + 4, 4);
        if (size < 0 || size > length - at - 8)
            return {};
        CDesignSnapshot::ImagePart& part = parts.emplace_back();
        part.tag = tag;
        part.start = at;
        part.end = at + 8 + size;
        // The positions were noted in the order they were written.
        while (kept < keptAt.size() && keptAt[kept] < part.end) {
            part.holdsKept = part.holdsKept || keptAt[kept] >= part.start;
            ++kept;
        }
        at = part.end;
    }
    return parts;
}

// Parts a restore reads whatever the document holds: reading them first
// clears what they replace (a backdrop, a work area, fill areas and the
// like, where an image without one leaves none), or what they hold is
// written from elsewhere than the part itself (the header's design type,
// the live selection of the active document).
bool IsAlwaysRead(int tag)
{
    switch (tag) {
    case DOC_TAG_HEADER:
    case DOC_TAG_DESIGN:
    case DOC_TAG_BACKDROP:
    case DOC_TAG_CONVERSION:
    case DOC_TAG_WORK_AREA:
    case DOC_TAG_FILL_AREAS:
    case DOC_TAG_THREAD_LENGTHS:
    case DOC_TAG_AREA_SELECTION: return true;
    default: return false;
    }
}

} // namespace

CDesignSnapshot::~CDesignSnapshot()
{
    Release();
    // Line lists kept for an undo step go with it, so that a snapshot made
    // where this one lived does not share from them.
    ForgetLinesOfSnapshot(this);
}

void CDesignSnapshot::Capture(CDesign* design, int left, int top)
{
    Release();
    m_data = OpenStream(nullptr, kMemoryStream, FALSE);
    if (m_data && design)
        design->Save(m_data, FALSE);
    m_left = left;
    m_top = top;
}

void CDesignSnapshot::Release()
{
    if (m_data)
        CloseStream(m_data);
    m_data = nullptr;
    m_grids.clear();
    m_mask.reset();
    m_maskSerial = 0;
    m_schemes.reset();
    m_palettes.reset();
    m_machineStitches.clear();
    m_contents.clear();
    m_parts.clear();
}

void CDesignSnapshot::CaptureDocument(CTavelDoc* document, const CDesignSnapshot* previous)
{
    Release();
    m_data = OpenStream(nullptr, kMemoryStream, FALSE);
    if (!m_data || !document)
        return;
    CSnapshotGridKeeper keeper(m_grids, previous ? &previous->m_grids : nullptr, {&m_mask, &m_maskSerial},
                               previous ? previous->m_mask : nullptr, previous ? previous->m_maskSerial : 0,
                               &m_schemes, previous ? previous->m_schemes : nullptr);
    keeper.KeepPalettes(&m_palettes, previous ? previous->m_palettes : nullptr);
    keeper.KeepMachineStitchesIn(&m_machineStitches);
    keeper.KeepContentsIn(&m_contents);
    std::vector<int> keptAt;
    keeper.NotePositionsIn(m_data, &keptAt);
    {
        CLinePositionNoter lines(m_data, keptAt);
        WriteDocumentImage(document, m_data);
    }
    m_parts = ListImageParts(m_data, keptAt);
}

BOOL CDesignSnapshot::PrepareGrid(const CCell* cells, int width, int height, unsigned long long serial,
                                   size_t* blocks)
{
    if (!cells || width <= 0 || height <= 0)
        return FALSE;
    auto grid = std::find_if(m_grids.begin(), m_grids.end(), [&](const KeptGrid& g) { return g.serial == serial; });
    if (grid == m_grids.end()) {
        grid = m_grids.emplace(m_grids.end());
        grid->serial = serial;
    }
    if (grid->width != width || grid->height != height) {
        grid->width = width;
        grid->height = height;
        grid->blocks.clear();
    }
    KeepGridBlocks(*grid, cells, nullptr, blocks);
    return grid->blocks.size() * kBlockCells < (size_t)width * height ? TRUE : FALSE;
}

BOOL CDesignSnapshot::PrepareMask(CCellMask& mask)
{
    if (mask.IsEmpty() || MaskMatches(m_mask.get(), m_maskSerial, mask)) {
        m_maskSerial = mask.IsEmpty() ? 0 : mask.GetPointsSerial();
        return FALSE;
    }
    CStream* scratch = OpenStream(nullptr, kMemoryStream, FALSE);
    if (!scratch)
        return FALSE;
    m_mask = KeepMaskWrittenTo(mask, scratch);
    m_maskSerial = mask.GetPointsSerial();
    CloseStream(scratch);
    return TRUE;
}

void CDesignSnapshot::KeepPreparedGridsOf(const unsigned long long* serials, size_t count)
{
    m_grids.erase(std::remove_if(m_grids.begin(), m_grids.end(),
                                 [&](const KeptGrid& grid) {
                                     return std::find(serials, serials + count, grid.serial) == serials + count;
                                 }),
                  m_grids.end());
}

BOOL CDesignSnapshot::RestoreDocument(CTavelDoc* document, BOOL schemesHeld, const CDesignSnapshot* live)
{
    if (!m_data || !document)
        return FALSE;
    // Schemes the design has already, as a read of the kept ones would
    // make them, are kept rather than read again.
    const CDesign* design = document;
    if (!schemesHeld && m_schemes && m_palettes && m_palettes->design == design)
        schemesHeld = SchemesSaveAs(*design, *m_palettes, true);
    CSnapshotGridKeeper keeper(m_grids, nullptr, {&m_mask, &m_maskSerial}, nullptr, 0, nullptr, nullptr,
                               schemesHeld && m_schemes, live ? &live->m_grids : nullptr);
    keeper.KeepMachineStitchesIn(&m_machineStitches);
    keeper.KeepContentsIn(&m_contents);
    keeper.BeginRestore();
    if (CStream* parts = live ? OpenPartsToRead(*live) : nullptr) {
        ReadDocumentImage(document, parts, 0);
        CloseStream(parts);
        return TRUE;
    }
    RewindStream(m_data);
    ReadDocumentImage(document, m_data, 0);
    return TRUE;
}

CStream* CDesignSnapshot::OpenPartsToRead(const CDesignSnapshot& live) const
{
    if (!m_data || !live.m_data || m_parts.empty() || m_parts.size() != live.m_parts.size())
        return nullptr;
    int length = 0, liveLength = 0;
    const BYTE* bytes = GetStreamBytes(m_data, &length);
    const BYTE* liveBytes = GetStreamBytes(live.m_data, &liveLength);
    if (!bytes || !liveBytes)
        return nullptr;
    auto same = [&](size_t i) {
        const ImagePart& part = m_parts[i];
        const ImagePart& other = live.m_parts[i];
        return part.end - part.start == other.end - other.start &&
               std::memcmp(bytes + part.start, liveBytes + other.start, (size_t)(part.end - part.start)) == 0;
    };
    // The other parts are read in the design's light (its colours, its
    // size): they are passed over only while the design itself is the
    // same, apart from what was kept of it outside its bytes.
    for (size_t i = 0; i < m_parts.size(); ++i)
        if (m_parts[i].tag != live.m_parts[i].tag || (m_parts[i].tag == DOC_TAG_DESIGN && !same(i)))
            return nullptr;
    CStream* read = OpenStream(nullptr, kMemoryStream, FALSE);
    if (!read)
        return nullptr;
    WriteBytes(read, bytes, m_parts.front().start);
    for (size_t i = 0; i < m_parts.size(); ++i) {
        const ImagePart& part = m_parts[i];
        if (IsAlwaysRead(part.tag) || part.holdsKept || live.m_parts[i].holdsKept || !same(i))
            WriteBytes(read, bytes + part.start, part.end - part.start);
    }
    WriteEndOfChunks(read);
    RewindStream(read);
    return read;
}

BOOL CDesignSnapshot::HasSameSchemes(const CDesignSnapshot& other) const
{
    return m_schemes && other.m_schemes && (m_schemes == other.m_schemes || *m_schemes == *other.m_schemes)
               ? TRUE
               : FALSE;
}

double CDesignSnapshot::GetHeldBytes() const
{
    double bytes = m_data ? GetStreamLength(m_data) : 0;
    for (const KeptGrid& grid : m_grids)
        for (const auto& block : grid.blocks)
            bytes += (double)(block->size() * sizeof(CCell)) / (double)block.use_count();
    if (m_schemes)
        bytes += (double)m_schemes->size() / (double)m_schemes.use_count();
    if (m_palettes) {
        double held = 0;
        for (const CDesignPalette& palette : m_palettes->palettes)
            held += (double)palette.GetAllocatedCount() * (double)sizeof(CPaletteColour);
        bytes += held / (double)m_palettes.use_count();
    }
    // The mask's bytes in the stream are counted with the stream.
    if (m_mask)
        bytes += (double)m_mask->points.size() / (double)m_mask.use_count();
    for (const auto& results : m_machineStitches)
        bytes += (double)(results->jumps.size() * sizeof(CStitchSegment) + results->colourChanges.size() * sizeof(int)) /
                 (double)results.use_count();
    return bytes;
}

CDesign* CDesignSnapshot::Recreate()
{
    auto* design = new CDesign();
    // An empty snapshot gives a freshly constructed design: loading
    // nothing would take its palette away.
    if (m_data && GetStreamLength(m_data) > 0) {
        int position = TellStream(m_data);
        RewindStream(m_data);
        design->Load(m_data, FALSE);
        SeekStream(m_data, position);
    }
    return design;
}

BOOL CDesignSnapshot::Save(CStream* stream)
{
    {
        CChunkWriter chunk(stream, DESIGN_SNAPSHOT_TAG_POSITION);
        WriteInt(stream, m_left);
        WriteInt(stream, m_top);
    }
    {
        CChunkWriter chunk(stream, DESIGN_SNAPSHOT_TAG_DATA);
        if (m_data) {
            int position = TellStream(m_data);
            RewindStream(m_data);
            AppendStream(stream, m_data);
            SeekStream(m_data, position);
        }
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CDesignSnapshot::Load(CStream* stream)
{
    Release();
    m_data = OpenStream(nullptr, kMemoryStream, FALSE);
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == DESIGN_SNAPSHOT_TAG_POSITION) {
            ReadInt(body, &m_left);
            ReadInt(body, &m_top);
        } else if (tag == DESIGN_SNAPSHOT_TAG_DATA && m_data) {
            BYTE block[kCopyBlock];
            int got = 0;
            while ((got = ReadBytes(body, block, kCopyBlock)) > 0)
                WriteBytes(m_data, block, got);
        }
    });
    return TRUE;
}
