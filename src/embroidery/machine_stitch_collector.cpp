#include "embroidery/machine_stitch_collector.h"

#include "chart/design.h"
#include "document/tavel_doc.h"
#include "embroidery/cross_stitch_sequencer.h"
#include "embroidery/line_stitch_sequencer.h"
#include "embroidery/machine_output_settings.h"
#include "embroidery/machine_writer.h"
#include "foundation/streams.h"
#include "foundation/memory.h"

#include <algorithm>
#include <cstring>

namespace {

// The collector works in hundredths of a cell: a cell of 100 units and
// lines divided at one cell.
constexpr int kCollectorCell = 100;
constexpr int kSegmentBytes = 32;
// The cells the crosses copy or file in one step: a few milliseconds'
// work, so that a big design's grid takes many short steps.
constexpr long long kCellsPerStep = 1 << 18;

} // namespace

// Where the counts are made (machine_stitch_collector.h says what they
// count): a stitch per WriteStitch, a jump per WriteJump, a change per
// WriteColourChange.
class CMachineStitchCollector::CRecorder : public CMachineWriter {
public:
    CRecorder() : CMachineWriter(nullptr) { KeepDesignUnits(GetMaxStitchLength()); }

    void WriteJump(int x, int y) override
    {
        const int fromX = jumps.empty() ? GetOriginX() : GetPreviousX();
        const int fromY = jumps.empty() ? GetOriginY() : GetPreviousY();
        jumps.push_back({fromX / 100.0, fromY / 100.0, x / 100.0, y / 100.0});
    }
    void WriteStitch(int, int) override { ++stitches; }
    void WriteColourChange(int colour) override { colourChanges.push_back(colour); }
    int GetMaxStitchLength() override { return 999999; }
    double GetUnitDivisor() override { return 1.0; }
    void ToMachineOrigin(int&, int&) override {}
    void BeginFile() override {}
    void EndFile() override {}

    int stitches = 0;
    CStitchSegmentList jumps;
    std::vector<int> colourChanges;

    // A colour's lines (each pass of them: backstitch, satin) are made
    // from that pass's lines alone, from the writer's place on, as the
    // crosses of a colour are: a pass whose lines are those of the last
    // whole collection, begun where the writer stood then, adds what it
    // added then (kept in results, the lists that collection published).
    struct CKeptPass {
        bool valid = false;
        std::vector<CLineStitchSequencer::Line> lines;
        CMachineWriterPlace entry, exit;
        bool entryWithoutJumps = false;
        int stitches = 0;
        size_t jumpsBegin = 0, jumpsEnd = 0, changesBegin = 0, changesEnd = 0;
    };
    std::vector<CKeptPass> keptPasses = std::vector<CKeptPass>(512);
    std::vector<CKeptPass> newPasses = std::vector<CKeptPass>(512);
    int openPass = -1;

    void BeginPasses()
    {
        newPasses.assign(512, {});
        openPass = -1;
    }

    // One step of the lines: a pass given again or begun, or the walk
    // under way gone on with; FALSE once every pass is done.
    BOOL StepLines(CLineStitchSequencer& sequencer, const CMachineStitchResults* results)
    {
        if (!sequencer.IsWalking()) {
            EndOpenPass();
            const std::vector<CLineStitchSequencer::Line>* lines = nullptr;
            const int pass = sequencer.PeekNextPass(&lines);
            if (pass < 0)
                return FALSE;
            CKeptPass& now = newPasses[(size_t)pass];
            now.lines = *lines;
            now.entry = GetPlace();
            now.entryWithoutJumps = jumps.empty();
            now.stitches = stitches;
            now.jumpsBegin = jumps.size();
            now.changesBegin = colourChanges.size();
            openPass = pass;
            const CKeptPass& kept = keptPasses[(size_t)pass];
            if (results && kept.valid && kept.entry == now.entry && kept.entryWithoutJumps == now.entryWithoutJumps &&
                kept.lines == now.lines) {
                stitches += kept.stitches;
                jumps.insert(jumps.end(), results->jumps.begin() + (std::ptrdiff_t)kept.jumpsBegin,
                             results->jumps.begin() + (std::ptrdiff_t)kept.jumpsEnd);
                colourChanges.insert(colourChanges.end(),
                                     results->colourChanges.begin() + (std::ptrdiff_t)kept.changesBegin,
                                     results->colourChanges.begin() + (std::ptrdiff_t)kept.changesEnd);
                SetPlace(kept.exit);
                sequencer.PassOverNextPass();
                EndOpenPass();
                return TRUE;
            }
        }
        sequencer.RefreshStep();
        return TRUE;
    }

    void EndOpenPass()
    {
        if (openPass < 0)
            return;
        CKeptPass& now = newPasses[(size_t)openPass];
        now.exit = GetPlace();
        now.stitches = stitches - now.stitches;
        now.jumpsEnd = jumps.size();
        now.changesEnd = colourChanges.size();
        now.valid = true;
        openPass = -1;
    }
};

// The crosses' sequencer marks what the recorder gathered, and a colour's
// stretches of the last whole collection are given again from the lists
// it published.
class CMachineStitchCollector::CReplay : public CCrossStitchReplay {
public:
    explicit CReplay(CMachineStitchCollector& owner) : m_owner(owner) {}
    Mark Now() const override
    {
        const CRecorder& recorder = *m_owner.m_recorder;
        return {recorder.stitches, recorder.jumps.size(), recorder.colourChanges.size()};
    }
    void GiveAgain(int colour, const Mark& from, const Mark& to) override
    {
        CRecorder& recorder = *m_owner.m_recorder;
        const CKeptColour& kept = m_owner.m_keptColours[(size_t)colour];
        const CMachineStitchResults& results = *m_owner.m_keptResults;
        recorder.stitches += to.stitches - from.stitches;
        recorder.jumps.insert(recorder.jumps.end(), results.jumps.begin() + (std::ptrdiff_t)(kept.jumpsBegin + from.jumps),
                              results.jumps.begin() + (std::ptrdiff_t)(kept.jumpsBegin + to.jumps));
        recorder.colourChanges.insert(recorder.colourChanges.end(),
                                      results.colourChanges.begin() + (std::ptrdiff_t)(kept.changesBegin + from.changes),
                                      results.colourChanges.begin() + (std::ptrdiff_t)(kept.changesBegin + to.changes));
    }

private:
    CMachineStitchCollector& m_owner;
};

CMachineStitchCollector::CMachineStitchCollector() : m_results(std::make_shared<CMachineStitchResults>()) {}
CMachineStitchCollector::~CMachineStitchCollector() = default;

void CMachineStitchCollector::ForgetChangedCells()
{
    std::fill(std::begin(m_changedColours), std::end(m_changedColours), false);
    m_changedCells.clear();
    m_tooManyChanged = false;
}

void CMachineStitchCollector::ClearWorking()
{
    if (!m_recorder)
        m_recorder = std::make_unique<CRecorder>();
    m_recorder->stitches = 0;
    m_recorder->jumps.clear();
    m_recorder->colourChanges.clear();
    m_recorder->Reset();
    // Every collection is the design's whole sequence, its start included,
    // as a new writer's is: one design's counts are the same after any
    // edit, reopening or Calculate Jumps. (Kept from one collection to
    // the next, the start was counted only in a collector's first, and the
    // status bar lost a jump and three stitches when nothing had changed.)
    m_recorder->ForgetStart();
    // A design's jumps change little from one collection to the next: room
    // for those published last and an eighth more is made at once, so that
    // a big design's list (megabytes) is not copied to twice its size while
    // a step of the crosses adds to it.
    const size_t published = m_results->jumps.size();
    m_recorder->jumps.reserve(published + published / 8);
}

void CMachineStitchCollector::BeginCollection()
{
    CTavelDoc* document = GetDocument();
    CDesign* design = GetDesign();
    if (!document || !design)
        return;
    ClearWorking();
    const CMachineOutputSettings& settings = document->GetMachineOutputSettings();
    // The crosses' working grid is made at their first step, so that the
    // copy and the restart are not one idle step.
    if (m_crossSequencer)
        m_spareGrid = m_crossSequencer->TakeGrid();
    m_crossSequencer.reset();
    m_lineSequencer = std::make_unique<CLineStitchSequencer>(
        m_recorder.get(), kCollectorCell, kCollectorCell, PositiveMod3(settings.GetSingleBackstitchTimes()),
        PositiveMod3(settings.GetDoubleBackstitchTimes()), settings.GetFrenchKnotSize());
    m_dirty = TRUE;
    m_collecting = TRUE;
    m_newColours.assign(256, {});
    m_keeping = false;
    m_recorder->BeginPasses();
}

BOOL CMachineStitchCollector::StepCrosses(int colour)
{
    if (!m_collecting)
        return FALSE;
    // The crosses' working copy of the grid and the filing of its cells by
    // colour are done a part per step: on a big design either one whole is
    // several times as long as an idle step may be.
    if (!m_crossSequencer) {
        CTavelDoc* document = GetDocument();
        CDesign* design = GetDesign();
        if (!document || !design)
            return FALSE;
        m_passes = PositiveMod3(document->GetMachineOutputSettings().GetCrossTimes()) + 1;
        m_crossSequencer = std::make_unique<CCrossStitchSequencer>(design, m_recorder.get(), kCollectorCell, m_passes,
                                                                   FALSE, &m_spareGrid);
        if (!m_replay)
            m_replay = std::make_unique<CReplay>(*this);
        m_crossSequencer->LogAreas(m_replay.get());
        // A grid the size of the kept one is compared with it cell by cell,
        // which keeps the counts of its colours; the copy need not count.
        const size_t cells = (size_t)design->GetWidth() * (size_t)design->GetHeight();
        m_crossSequencer->CountWhileCopying(!(cells > 0 && m_keptGrid.size() == cells &&
                                              m_keptWidth == design->GetWidth() && m_keptPasses == m_passes));
        m_crossesCopied = FALSE;
        m_crossesCompared = FALSE;
        m_compared = 0;
        m_crossesBegun = FALSE;
        m_lowestOpenColour = 1;
        return TRUE;
    }
    if (PrepareCrosses())
        return TRUE;
    // Colours go in ascending order, as in a whole generation, even where
    // the store's steps of a colour ran out before the colour was done.
    FinishColoursBelow(colour);
    return StepColour(colour);
}

BOOL CMachineStitchCollector::CompareWithKeptGrid()
{
    const CCell* cells = m_crossSequencer->GetGridCells();
    const size_t count = m_crossSequencer->GetGridSize();
    CDesign* design = GetDesign();
    const int width = design ? design->GetWidth() : 0;
    if (m_crossSequencer->HasFinerGrids() || count == 0) {
        m_keeping = false;
        return FALSE;
    }
    if (m_keptGrid.size() != count || m_keptWidth != width || m_keptPasses != m_passes) {
        // A new size or other passes: every colour is made anew.
        m_keptGrid = CLargeArray<CCell>(count, false);
        std::copy(cells, cells + count, m_keptGrid.data());
        if (m_crossSequencer->CountsWhileCopying()) {
            std::copy(m_crossSequencer->GetColourCounts(), m_crossSequencer->GetColourCounts() + 256,
                      m_keptColourCounts);
        } else {
            std::fill(std::begin(m_keptColourCounts), std::end(m_keptColourCounts), 0);
            for (size_t index = 0; index < count; ++index)
                CCrossStitchSequencer::CountCellColours(cells[index], m_keptColourCounts);
        }
        m_keptWidth = width;
        m_keptPasses = m_passes;
        for (CKeptColour& kept : m_keptColours)
            kept.valid = false;
        ForgetChangedCells();
        m_keeping = true;
        return FALSE;
    }
    CompareCells(std::min(count, m_compared + (size_t)kCellsPerStep));
    if (m_compared < count)
        return TRUE;
    m_keeping = true;
    return FALSE;
}

void CMachineStitchCollector::CompareCells(size_t end)
{
    // Blocks of cells alike are passed over at once; a cell that differs
    // marks the colours it held and holds.
    constexpr size_t kBlock = 64;
    const CCell* cells = m_crossSequencer->GetGridCells();
    end = std::min({end, m_crossSequencer->GetGridSize(), m_keptGrid.size()});
    CCell* kept = m_keptGrid.data();
    for (size_t index = m_compared; index < end;) {
        const size_t block = std::min(kBlock, end - index);
        if (std::memcmp(kept + index, cells + index, block * sizeof(CCell)) == 0) {
            index += block;
            continue;
        }
        for (const size_t last = index + block; index < last; ++index) {
            if (kept[index] == cells[index])
                continue;
            // Beyond this many, the colours changed are walked whole.
            constexpr size_t kMostListed = 1024;
            if (m_changedCells.size() < kMostListed)
                m_changedCells.push_back({(int)index, kept[index], cells[index]});
            else
                m_tooManyChanged = true;
            for (int q = 0; q < 4; ++q) {
                m_changedColours[kept[index].GetQuarter(q)] = true;
                m_changedColours[cells[index].GetQuarter(q)] = true;
            }
            CCrossStitchSequencer::CountCellColours(kept[index], m_keptColourCounts, -1);
            CCrossStitchSequencer::CountCellColours(cells[index], m_keptColourCounts);
            kept[index] = cells[index];
        }
    }
    m_compared = std::max(m_compared, end);
}

BOOL CMachineStitchCollector::StepColour(int colour)
{
    CKeptColour& now = m_newColours[(size_t)colour];
    if (now.valid)
        return FALSE;
    if (!now.begun) {
        now.begun = true;
        now.entry = m_recorder->GetPlace();
        now.entryWithoutJumps = m_recorder->jumps.empty();
        now.stitches = m_recorder->stitches;
        now.jumpsBegin = m_recorder->jumps.size();
        now.changesBegin = m_recorder->colourChanges.size();
        const CKeptColour& kept = m_keptColours[(size_t)colour];
        if (m_keeping && m_keptResults && kept.valid && !m_changedColours[colour] && kept.entry == now.entry &&
            kept.entryWithoutJumps == now.entryWithoutJumps) {
            m_recorder->stitches += kept.stitches;
            const CMachineStitchResults& from = *m_keptResults;
            m_recorder->jumps.insert(m_recorder->jumps.end(), from.jumps.begin() + (std::ptrdiff_t)kept.jumpsBegin,
                                     from.jumps.begin() + (std::ptrdiff_t)kept.jumpsEnd);
            m_recorder->colourChanges.insert(m_recorder->colourChanges.end(),
                                             from.colourChanges.begin() + (std::ptrdiff_t)kept.changesBegin,
                                             from.colourChanges.begin() + (std::ptrdiff_t)kept.changesEnd);
            m_recorder->SetPlace(kept.exit);
            m_crossSequencer->PassOverColour(colour);
            now.areas = kept.areas;
            EndColour(colour);
            return FALSE;
        }
        // Else the areas its changed cells cannot reach are given again.
        if (m_keeping && m_keptResults && kept.valid && kept.areas && !m_tooManyChanged) {
            std::vector<int> changed;
            for (const CChangedCell& cell : m_changedCells)
                for (int q = 0; q < 4; ++q)
                    if (cell.was.GetQuarter(q) == colour || cell.is.GetQuarter(q) == colour) {
                        changed.push_back(cell.index);
                        break;
                    }
            m_crossSequencer->GiveAgainFrom(colour, kept.areas, std::move(changed));
        }
    }
    m_crossSequencer->FileColour(colour);
    if (m_crossSequencer->StepColour(colour))
        return TRUE;
    EndColour(colour);
    return FALSE;
}

void CMachineStitchCollector::EndColour(int colour)
{
    CKeptColour& now = m_newColours[(size_t)colour];
    now.exit = m_recorder->GetPlace();
    now.stitches = m_recorder->stitches - now.stitches;
    now.jumpsEnd = m_recorder->jumps.size();
    now.changesEnd = m_recorder->colourChanges.size();
    now.valid = true;
    if (!now.areas)
        now.areas = m_crossSequencer->TakeAreaLog(colour);
}

BOOL CMachineStitchCollector::PrepareCrosses()
{
    if (!m_crossesCopied) {
        const BOOL more = m_crossSequencer->CopyRows(GetDesign(), kCellsPerStep);
        // A copy of a grid the size of the kept one (which it does not
        // count) is compared a step's rows at a time, while they are still
        // in the cache. A cell the kept grid takes now marks its colours as
        // it would later; should the copy turn out not to be kept (finer
        // grids), no colour is kept, and the kept grid stays the one its
        // counts describe.
        if (!m_crossSequencer->CountsWhileCopying())
            CompareCells(m_crossSequencer->GetCopiedCells());
        if (!more) {
            m_crossesCopied = TRUE;
            m_crossSequencer->StartFiling();
        }
        return TRUE;
    }
    if (!m_crossesCompared) {
        m_crossesCompared = !CompareWithKeptGrid();
        if (m_crossesCompared && m_keeping) {
            // The colours likely given again are not filed; one that is
            // not after all is filed when it is stepped.
            bool file[256];
            for (int colour = 0; colour < 256; ++colour)
                file[colour] = m_changedColours[colour] || !m_keptColours[(size_t)colour].valid;
            m_crossSequencer->FileOnly(file);
            // The kept grid is now the copy, and its counts the copy's.
            m_crossSequencer->SetColourCounts(m_keptColourCounts);
        }
        return TRUE;
    }
    if (!m_crossesBegun) {
        m_crossesBegun = !m_crossSequencer->FileCells(kCellsPerStep);
        return TRUE;
    }
    return FALSE;
}

void CMachineStitchCollector::FinishColoursBelow(int colour)
{
    for (; m_lowestOpenColour < colour; ++m_lowestOpenColour)
        while (StepColour(m_lowestOpenColour)) {
        }
}

void CMachineStitchCollector::FinishCrosses()
{
    if (!m_crossSequencer)
        return;
    // Copied and filed here when the store went on before its steps did;
    // the colours left are stitched in order.
    while (PrepareCrosses()) {
    }
    FinishColoursBelow(256);
    m_crossSequencer->FinishSteps();
}

void CMachineStitchCollector::AddLine(const CLineSegment& line)
{
    if (m_collecting && m_lineSequencer)
        m_lineSequencer->AddLine(line);
}

void CMachineStitchCollector::Step(BOOL first)
{
    // One colour of lines per step, so that an idle call stays short; the
    // store steps once per line, which is at least once per colour.
    if (!m_collecting || !m_lineSequencer)
        return;
    if (first) {
        // The crosses come before the lines, as in a whole generation.
        FinishCrosses();
        m_lineSequencer->BeginRefresh();
    }
    m_recorder->StepLines(*m_lineSequencer, m_keptResults.get());
}

BOOL CMachineStitchCollector::EndCollection()
{
    if (!m_collecting)
        return FALSE;
    m_collecting = FALSE;
    // Colours the store did not step are finished here; a collection the
    // store fed nothing (background jumps off) stays empty.
    FinishCrosses();
    if (m_lineSequencer)
        while (m_recorder->StepLines(*m_lineSequencer, m_keptResults.get())) {
        }
    const BOOL jumpsChanged = Publish(true);
    // A collection the store fed (a cross sequencer is made by its first
    // step, even of a design without crosses) is whole: what it made is
    // kept, every colour and pass ended. One it did not feed keeps
    // nothing and changes nothing kept.
    if (m_crossSequencer && m_lineSequencer) {
        if (m_keeping) {
            m_keptColours.swap(m_newColours);
            ForgetChangedCells();
        } else {
            for (CKeptColour& kept : m_keptColours)
                kept.valid = false;
        }
        m_recorder->keptPasses.swap(m_recorder->newPasses);
        m_keptResults = m_results;
    }
    if (m_crossSequencer) {
        m_walkedCells += m_crossSequencer->GetWalkedCells();
        m_spareGrid = m_crossSequencer->TakeGrid();
    }
    m_crossSequencer.reset();
    m_lineSequencer.reset();
    return jumpsChanged;
}

void CMachineStitchCollector::GenerateAll(BOOL withProgress)
{
    CNestedWaitCursor wait;
    m_collecting = FALSE;
    m_crossSequencer.reset();
    m_lineSequencer.reset();
    ClearWorking();
    m_dirty = TRUE;
    CTavelDoc* document = GetDocument();
    CDesign* design = GetDesign();
    if (document && design) {
        const CMachineOutputSettings& settings = document->GetMachineOutputSettings();
        {
            CCrossStitchSequencer crosses(design, m_recorder.get(), kCollectorCell,
                                          PositiveMod3(settings.GetCrossTimes()) + 1);
            crosses.Run(withProgress);
        }
        CLineStitchSequencer lines(design, m_recorder.get(), kCollectorCell, kCollectorCell,
                                   PositiveMod3(settings.GetSingleBackstitchTimes()),
                                   PositiveMod3(settings.GetDoubleBackstitchTimes()), settings.GetFrenchKnotSize());
        lines.Run(withProgress);
    }
    Publish();
}

BOOL CMachineStitchCollector::Publish(bool aligned)
{
    m_changedJumpsKnown = false;
    m_changedJumps.clear();
    if (!m_dirty || !m_recorder)
        return FALSE;
    const BOOL jumpsChanged = m_results->jumps != m_recorder->jumps;
    if (jumpsChanged && aligned)
        FindChangedJumps(m_results->jumps, m_recorder->jumps);
    // The working lists are taken over rather than copied (a big design's
    // jumps run to megabytes). The lists published before go back to the
    // recorder, which the next collection clears, unless an undo snapshot
    // keeps them.
    auto results = std::make_shared<CMachineStitchResults>();
    results->stitchCount = m_recorder->stitches;
    results->jumps.swap(m_recorder->jumps);
    results->colourChanges.swap(m_recorder->colourChanges);
    if (m_results.use_count() == 1) {
        m_recorder->jumps.swap(m_results->jumps);
        m_recorder->colourChanges.swap(m_results->colourChanges);
    }
    m_results = std::move(results);
    m_dirty = FALSE;
    return jumpsChanged;
}

void CMachineStitchCollector::FindChangedJumps(const CStitchSegmentList& before, const CStitchSegmentList& now)
{
    // More than this and the whole view is repainted: marking so many one
    // by one saves it little.
    constexpr size_t kMostChanged = 4096;
    // Places that stand for one another in the two lists, in order in
    // both: where each colour and pass began and ended in each, when the
    // lists published before are those the kept colours and passes
    // describe (an undo or a file read in between publishes others). The
    // lists are alike in order outside the stretches between them that
    // differ, so only those stretches can draw otherwise.
    std::vector<std::pair<size_t, size_t>> cuts{{0, 0}};
    if (m_keptResults && &m_keptResults->jumps == &before) {
        auto add = [&](bool valid, size_t beforeBegin, size_t beforeEnd, size_t nowBegin, size_t nowEnd) {
            if (valid) {
                cuts.emplace_back(beforeBegin, nowBegin);
                cuts.emplace_back(beforeEnd, nowEnd);
            }
        };
        for (size_t colour = 0; colour < m_newColours.size(); ++colour) {
            const CKeptColour &was = m_keptColours[colour], &is = m_newColours[colour];
            add(was.valid && is.valid, was.jumpsBegin, was.jumpsEnd, is.jumpsBegin, is.jumpsEnd);
        }
        for (size_t pass = 0; pass < m_recorder->newPasses.size(); ++pass) {
            const CRecorder::CKeptPass &was = m_recorder->keptPasses[pass], &is = m_recorder->newPasses[pass];
            add(was.valid && is.valid, was.jumpsBegin, was.jumpsEnd, is.jumpsBegin, is.jumpsEnd);
        }
        std::stable_sort(cuts.begin(), cuts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    }
    cuts.emplace_back(before.size(), now.size());
    for (size_t k = 1; k < cuts.size(); ++k)
        if (cuts[k].first < cuts[k - 1].first || cuts[k].first > before.size() || cuts[k].second > now.size()) {
            // Not in order in both: the lists are taken as one stretch.
            cuts = {{0, 0}, {before.size(), now.size()}};
            break;
        }
    for (size_t k = 1; k < cuts.size(); ++k) {
        size_t b0 = cuts[k - 1].first, b1 = cuts[k].first, n0 = cuts[k - 1].second, n1 = cuts[k].second;
        // What the stretch begins and ends with alike in both is drawn
        // alike; the rest between differs.
        while (b0 < b1 && n0 < n1 && before[b0] == now[n0]) {
            ++b0;
            ++n0;
        }
        while (b1 > b0 && n1 > n0 && before[b1 - 1] == now[n1 - 1]) {
            --b1;
            --n1;
        }
        if (m_changedJumps.size() + (b1 - b0) + (n1 - n0) > kMostChanged) {
            m_changedJumps.clear();
            return;
        }
        m_changedJumps.insert(m_changedJumps.end(), before.begin() + (std::ptrdiff_t)b0,
                              before.begin() + (std::ptrdiff_t)b1);
        m_changedJumps.insert(m_changedJumps.end(), now.begin() + (std::ptrdiff_t)n0, now.begin() + (std::ptrdiff_t)n1);
    }
    m_changedJumpsKnown = true;
}

BOOL CMachineStitchCollector::GetJumpSegment(int index, CStitchSegment* out) const
{
    if (index < 0 || index >= GetJumpCount())
        return FALSE;
    *out = m_results->jumps[(size_t)index];
    return TRUE;
}

int CMachineStitchCollector::GetColourChange(int index) const
{
    return index >= 0 && index < GetColourChangeCount() ? m_results->colourChanges[(size_t)index] : 0;
}

void CMachineStitchCollector::SaveMachineStitches(CStream* stream) const
{
    if (CChartGridKeeper* keeper = CChart::GetGridKeeper()) {
        const int number = keeper->KeepMachineStitches(m_results);
        if (number >= 0) {
            {
                CChunkWriter chunk(stream, COLLECTOR_TAG_KEPT);
                WriteInt(stream, number);
            }
            WriteEndOfChunks(stream);
            return;
        }
    }
    const CMachineStitchResults& results = *m_results;
    if (!results.jumps.empty()) {
        CChunkWriter chunk(stream, COLLECTOR_TAG_JUMPS);
        WriteInt(stream, (int)results.jumps.size());
        for (const CStitchSegment& jump : results.jumps) {
            WriteDouble(stream, jump.x1);
            WriteDouble(stream, jump.y1);
            WriteDouble(stream, jump.x2);
            WriteDouble(stream, jump.y2);
        }
    }
    if (!results.colourChanges.empty()) {
        CChunkWriter chunk(stream, COLLECTOR_TAG_COLOUR_CHANGES);
        WriteInt(stream, (int)results.colourChanges.size());
        for (int colour : results.colourChanges)
            WriteInt(stream, colour);
    }
    {
        CChunkWriter chunk(stream, COLLECTOR_TAG_STITCH_COUNT);
        WriteInt(stream, results.stitchCount);
    }
    WriteEndOfChunks(stream);
}

namespace {

// A count read from a chunk, bounded by the records its remaining bytes
// can hold; 0 when it is negative or unreadable.
int BoundedCount(CStream* chunk, int recordBytes)
{
    int count = 0;
    if (!ReadInt(chunk, &count) || count <= 0)
        return 0;
    const int left = GetStreamLength(chunk) - TellStream(chunk);
    return count < left / recordBytes ? count : left / recordBytes;
}

} // namespace

void CMachineStitchCollector::LoadMachineStitches(CStream* stream)
{
    // The values read are new ones: those published before may be kept
    // by an undo snapshot.
    auto results = std::make_shared<CMachineStitchResults>();
    results->stitchCount = m_results->stitchCount;
    std::shared_ptr<const CMachineStitchResults> kept;
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        switch (tag) {
        case COLLECTOR_TAG_JUMPS: {
            results->jumps.clear();
            const int count = BoundedCount(chunk, kSegmentBytes);
            results->jumps.reserve((size_t)count);
            for (int i = 0; i < count; ++i) {
                CStitchSegment jump;
                if (!ReadDouble(chunk, &jump.x1) || !ReadDouble(chunk, &jump.y1) || !ReadDouble(chunk, &jump.x2) ||
                    !ReadDouble(chunk, &jump.y2))
                    break;
                results->jumps.push_back(jump);
            }
            break;
        }
        case COLLECTOR_TAG_COLOUR_CHANGES: {
            results->colourChanges.clear();
            const int count = BoundedCount(chunk, 4);
            results->colourChanges.reserve((size_t)count);
            int colour = 0;
            for (int i = 0; i < count && ReadInt(chunk, &colour); ++i)
                results->colourChanges.push_back(colour);
            break;
        }
        case COLLECTOR_TAG_STITCH_COUNT: {
            int count = 0;
            if (ReadInt(chunk, &count))
                results->stitchCount = count > 0 ? count : 0;
            break;
        }
        case COLLECTOR_TAG_KEPT: {
            // Meaningful only to the keeper that wrote it; a file holding
            // it reads as empty values.
            int number = -1;
            CChartGridKeeper* keeper = CChart::GetGridKeeper();
            if (keeper && ReadInt(chunk, &number))
                kept = keeper->FindMachineStitches(number);
            break;
        }
        default: break;
        }
    });
    // Kept values are shared as they are; they are never changed.
    if (kept)
        m_results = std::const_pointer_cast<CMachineStitchResults>(kept);
    else
        m_results = std::move(results);
}
