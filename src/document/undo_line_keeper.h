// The line lists of undo snapshots, kept apart from the design images. A
// list whose change count is the same as when the step before took it is
// shared with that step, and a restore leaves a list alone that already
// holds the kept state: a step that changed no lines neither copies nor
// reads them. A list that changed is kept in blocks of lines, and each
// block equal to the step before's block at its place is shared with it:
// a stroke that added a line copies the last block, not the whole list.
#pragma once

#include "lines/line_list.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CDesignSnapshot;

using CKeptLineBlock = std::shared_ptr<const std::vector<CLineSegment>>;

struct CKeptLineList {
    std::uint64_t changeCount = 0;
    // The lines in order; every block but the last is full.
    std::vector<CKeptLineBlock> blocks;
    bool held = false;
};
using CKeptLineLists = std::vector<CKeptLineList>;

// Installed for the time of one capture or restore of an undo snapshot.
class CUndoLineKeeper : public CLineListKeeper {
public:
    // Capture into kept, sharing with previous (null: nothing to share).
    CUndoLineKeeper(CKeptLineLists& kept, const CKeptLineLists* previous);
    // Restore from kept.
    explicit CUndoLineKeeper(const CKeptLineLists& kept);
    ~CUndoLineKeeper() override;
    CUndoLineKeeper(const CUndoLineKeeper&) = delete;
    CUndoLineKeeper& operator=(const CUndoLineKeeper&) = delete;

    int KeepLines(const CLineList& list) override;
    void FillLines(int number, CLineList& list) override;

private:
    CKeptLineLists* m_capture = nullptr;
    const CKeptLineLists* m_kept;
    const CKeptLineLists* m_previous = nullptr;
    // The previous lists by change count, made when one is not found at
    // its own number.
    std::unordered_map<std::uint64_t, size_t> m_previousByCount;
    CLineListKeeper* m_outer;
};

// Before an undo manager's first snapshot, at idle time: keeps up to
// *blocks more blocks (counted off) of the list's lines in kept, as a
// capture keeps them; kept starts again when the list changed since. TRUE
// once kept holds the whole list, which a capture that has it as its
// previous list then shares instead of copying.
bool KeepLinesAhead(const CLineList& list, CKeptLineList& kept, size_t* blocks);

// The kept lists of each snapshot, by the snapshot, with the undo manager
// that owns it. A fresh (empty) entry for a new snapshot.
CKeptLineLists& KeepLinesOfSnapshot(const void* owner, const CDesignSnapshot* snapshot);
// Null when the snapshot keeps no lists.
const CKeptLineLists* FindSnapshotLines(const CDesignSnapshot* snapshot);
// Drops the lists of the owner's snapshots that are not among live, which
// is sorted.
void ForgetSnapshotLines(const void* owner, const std::vector<const CDesignSnapshot*>& live);
// Drops the snapshot's lists; a snapshot that goes calls it.
void ForgetLinesOfSnapshot(const CDesignSnapshot* snapshot);
// Memory the snapshot's lists hold, each shared list divided among its
// holders.
double SnapshotLineBytes(const CDesignSnapshot* snapshot);
