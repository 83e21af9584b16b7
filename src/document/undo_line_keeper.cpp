#include "document/undo_line_keeper.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

namespace {

// Lines a block of a kept list holds: 80 KB, so that a stroke copies
// little and a long list has few blocks to compare.
constexpr size_t kBlockLines = 4096;

struct CSnapshotLines {
    const void* owner = nullptr;
    CKeptLineLists lines;
};

// Never destroyed: snapshots that outlive the program's statics still
// take their entries out.
std::map<const CDesignSnapshot*, CSnapshotLines>& SnapshotLineStore()
{
    static auto* store = new std::map<const CDesignSnapshot*, CSnapshotLines>;
    return *store;
}

// Keeps the list's lines from kept's next block on, up to *blocks more
// blocks (counted off), each block as the one at its place in shared
// (null: none) where that holds the same lines, else as a copy.
void KeepLineBlocks(const CLineList& list, CKeptLineList& kept, const CKeptLineList* shared, size_t* blocks)
{
    const CArray<CLineSegment>& lines = list.GetLines();
    const CLineSegment* data = lines.GetData();
    const size_t total = (size_t)lines.GetCount();
    for (size_t block = kept.blocks.size(), start = block * kBlockLines; *blocks > 0 && start < total;
         start += kBlockLines, ++block, --*blocks) {
        const size_t size = std::min(kBlockLines, total - start);
        const CKeptLineBlock* old = shared && block < shared->blocks.size() ? &shared->blocks[block] : nullptr;
        if (old && (*old)->size() == size &&
            std::memcmp((*old)->data(), data + start, size * sizeof(CLineSegment)) == 0)
            kept.blocks.push_back(*old);
        else
            kept.blocks.push_back(std::make_shared<const std::vector<CLineSegment>>(data + start, data + start + size));
    }
}

} // namespace

CUndoLineKeeper::CUndoLineKeeper(CKeptLineLists& kept, const CKeptLineLists* previous)
    : m_capture(&kept), m_kept(&kept), m_previous(previous), m_outer(CLineList::SetKeeper(this))
{
    kept.clear();
}

CUndoLineKeeper::CUndoLineKeeper(const CKeptLineLists& kept) : m_kept(&kept), m_outer(CLineList::SetKeeper(this))
{
}

CUndoLineKeeper::~CUndoLineKeeper()
{
    CLineList::SetKeeper(m_outer);
}

int CUndoLineKeeper::KeepLines(const CLineList& list)
{
    if (!m_capture)
        return -1;
    const int number = (int)m_capture->size();
    const std::uint64_t count = list.GetChangeCount();
    CKeptLineList& entry = m_capture->emplace_back();
    entry.changeCount = count;
    // Lists are taken in the same order each time, so the one at the same
    // number is nearly always the match; a change count names one state of
    // one list's lines, so an equal count means equal lines.
    entry.held = true;
    const CKeptLineList* atNumber =
        m_previous && (size_t)number < m_previous->size() ? &(*m_previous)[(size_t)number] : nullptr;
    if (m_previous) {
        if (atNumber && atNumber->changeCount == count) {
            entry.blocks = atNumber->blocks;
            return number;
        }
        if (m_previousByCount.empty())
            for (size_t i = 0; i < m_previous->size(); ++i)
                m_previousByCount.emplace((*m_previous)[i].changeCount, i);
        if (auto found = m_previousByCount.find(count); found != m_previousByCount.end()) {
            entry.blocks = (*m_previous)[found->second].blocks;
            return number;
        }
    }
    // The list changed: the blocks of the list at the same number that
    // hold the same lines are shared, the rest copied.
    const size_t total = (size_t)list.GetLines().GetCount();
    entry.blocks.reserve((total + kBlockLines - 1) / kBlockLines);
    size_t everyBlock = SIZE_MAX;
    KeepLineBlocks(list, entry, atNumber, &everyBlock);
    return number;
}

void CUndoLineKeeper::FillLines(int number, CLineList& list)
{
    // While capturing, the lists taken so far can be read back too, as a
    // chart saved and read again within the capture would.
    if (number < 0 || (size_t)number >= m_kept->size())
        return;
    const CKeptLineList& entry = (*m_kept)[(size_t)number];
    if (list.GetChangeCount() == entry.changeCount || !entry.held)
        return;
    size_t total = 0;
    for (const CKeptLineBlock& block : entry.blocks)
        total += block->size();
    list.RestoreKept((int)total, entry.changeCount, [&](CLineSegment* out) {
        for (const CKeptLineBlock& block : entry.blocks)
            out = std::copy(block->begin(), block->end(), out);
    });
}

bool KeepLinesAhead(const CLineList& list, CKeptLineList& kept, size_t* blocks)
{
    if (kept.changeCount != list.GetChangeCount() || !kept.held) {
        kept = CKeptLineList();
        kept.changeCount = list.GetChangeCount();
        kept.held = true;
    }
    KeepLineBlocks(list, kept, nullptr, blocks);
    return kept.blocks.size() * kBlockLines >= (size_t)list.GetLines().GetCount();
}

CKeptLineLists& KeepLinesOfSnapshot(const void* owner, const CDesignSnapshot* snapshot)
{
    // A snapshot made where a dropped one lived takes its entry afresh.
    CSnapshotLines& entry = SnapshotLineStore()[snapshot];
    entry.owner = owner;
    entry.lines.clear();
    return entry.lines;
}

const CKeptLineLists* FindSnapshotLines(const CDesignSnapshot* snapshot)
{
    auto found = SnapshotLineStore().find(snapshot);
    return found == SnapshotLineStore().end() ? nullptr : &found->second.lines;
}

void ForgetSnapshotLines(const void* owner, const std::vector<const CDesignSnapshot*>& live)
{
    std::erase_if(SnapshotLineStore(), [&](const auto& entry) {
        return entry.second.owner == owner && !std::binary_search(live.begin(), live.end(), entry.first);
    });
}

void ForgetLinesOfSnapshot(const CDesignSnapshot* snapshot)
{
    SnapshotLineStore().erase(snapshot);
}

double SnapshotLineBytes(const CDesignSnapshot* snapshot)
{
    const CKeptLineLists* kept = FindSnapshotLines(snapshot);
    if (!kept)
        return 0;
    double bytes = 0;
    for (const CKeptLineList& entry : *kept)
        for (const CKeptLineBlock& block : entry.blocks)
            bytes += (double)(block->size() * sizeof(CLineSegment)) / (double)block.use_count();
    return bytes;
}
