// CDesignSnapshot: a whole design kept in serialised form (its full save)
// in a memory stream, with the top-left cell of the work area cut from it.
// The document parks its full design here while the user edits a rectangle of
// it, and saves the snapshot with the file (chunks 647 and 648).
// Undo steps hold the whole document the same way, its design image with
// the cell grids (the design's and its items') kept apart in blocks that
// later snapshots share while they are unchanged (and the machine stitch
// collector's published values, shared while they are the same), so that a step costs a
// comparison of the grids and a copy of what changed rather than a packed
// save of every cell.
#pragma once

#include "chart/cell.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

struct CStream;
struct CMachineStitchResults;
struct CKeptContent;
class CCellMask;
class CDesign;
class CTavelDoc;

constexpr int DESIGN_SNAPSHOT_TAG_POSITION = 647;
constexpr int DESIGN_SNAPSHOT_TAG_DATA = 648;

class CDesignSnapshot {
public:
    CDesignSnapshot() = default;
    ~CDesignSnapshot();
    CDesignSnapshot(const CDesignSnapshot&) = delete;
    CDesignSnapshot& operator=(const CDesignSnapshot&) = delete;

    void Capture(CDesign* design, int left, int top);
    void Release();
    int GetLeft() const { return m_left; }
    int GetTop() const { return m_top; }
    // A new design read from the snapshot; the caller owns it.
    CDesign* Recreate();
    // The serialised design; null before Capture or Load.
    CStream* GetData() const { return m_data; }

    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);

    // The document's design image with its grid kept apart; blocks equal
    // to those of previous (a snapshot of the same document, or null) are
    // shared with it.
    void CaptureDocument(CTavelDoc* document, const CDesignSnapshot* previous);
    // Before a document's first undo step: keeps up to *blocks more blocks
    // (counted off) of a grid (width x height cells, the serial of their memory) as a
    // capture keeps them, so that a capture with this snapshot as previous
    // shares the blocks that are still the same instead of copying the
    // whole design at the first edit. A grid of another size or serial
    // starts again. TRUE while the grid has blocks left to keep.
    BOOL PrepareGrid(const CCell* cells, int width, int height, unsigned long long serial, size_t* blocks);
    // The same for a design's cell mask, packed as a capture packs it, so
    // that the first capture writes those bytes again while the mask is
    // the same. TRUE when it was packed in this call.
    BOOL PrepareMask(CCellMask& mask);
    // Drops the prepared grids whose serials are not among the count
    // given.
    void KeepPreparedGridsOf(const unsigned long long* serials, size_t count);
    // Reads the snapshot back into the document; FALSE when it holds none.
    // schemesHeld: the design's colour schemes are known to be this
    // snapshot's already, and are kept rather than read again; they are
    // kept too when they are found to be what reading this snapshot's
    // would make of them. live: a snapshot of the document taken just
    // before, with nothing changed since; the grid blocks it shares with
    // this one are known to be in place and are not compared again, and
    // the parts of the image whose bytes are live's are not read.
    BOOL RestoreDocument(CTavelDoc* document, BOOL schemesHeld = FALSE, const CDesignSnapshot* live = nullptr);
    // TRUE when both snapshots hold the same colour schemes of the design.
    BOOL HasSameSchemes(const CDesignSnapshot& other) const;
    // Memory held: the image, and each grid block's bytes divided among
    // the snapshots that share it, so that the sum over all snapshots is
    // what they hold together.
    double GetHeldBytes() const;

    // A grid kept apart: its size and its cells in blocks.
    struct KeptGrid {
        int width = 0;
        int height = 0;
        // The serial of the grid's memory when it was kept.
        unsigned long long serial = 0;
        std::vector<std::shared_ptr<const std::vector<CCell>>> blocks;
    };
    // A design's cell mask as it was written: its points, to tell whether
    // the next snapshot's mask is the same, and the bytes its Save wrote,
    // which that snapshot then writes again instead of packing the points.
    struct KeptMask {
        int columns = 0;
        int rows = 0;
        int originX = 0;
        int originY = 0;
        std::vector<BYTE> points;
        std::vector<BYTE> saved;
    };

    // A design's colour schemes as they were written.
    struct KeptPalettes;

    // One top-level chunk of a document image: where it lies in the
    // stream, and whether a grid, mask, schemes body or line list was kept
    // apart while it was written (what it holds then lies partly outside
    // its bytes).
    struct ImagePart {
        int tag = 0;
        int start = 0;
        int end = 0;
        bool holdsKept = false;
    };

private:
    CStream* m_data = nullptr;
    int m_left = 0;
    int m_top = 0;
    // The grids of the document's charts, in the order they were saved.
    std::vector<KeptGrid> m_grids;
    // The design's mask, shared with the snapshots where it is the same.
    std::shared_ptr<const KeptMask> m_mask;
    // The serial of the design's mask (CCellMask::GetPointsSerial) when it
    // was last known to hold m_mask's points; 0 when not known.
    unsigned long long m_maskSerial = 0;
    // The body of the design's colour schemes chunk as it was written,
    // shared likewise.
    std::shared_ptr<const std::vector<BYTE>> m_schemes;
    // The schemes that body was written from, so that the next snapshot
    // tells whether its own are the same without writing them.
    std::shared_ptr<const KeptPalettes> m_palettes;
    // The published values of the machine stitch collectors the image
    // names (chunk 7236), shared with the collectors and other snapshots.
    std::vector<std::shared_ptr<const CMachineStitchResults>> m_machineStitches;
    // Content the image names by number (a layout area's copies of files
    // that may be gone), shared with the document.
    std::vector<std::shared_ptr<const CKeptContent>> m_contents;
    // The top-level chunks of a document image; empty when the image could
    // not be divided into them.
    std::vector<ImagePart> m_parts;

    // A document image of the version word and only those parts that a
    // restore must read with live (see RestoreDocument) in place: parts
    // whose bytes are the very ones live wrote hold in the document what
    // reading them would put there. Null when live's parts are not the
    // same chunks as this snapshot's, or its design differs.
    CStream* OpenPartsToRead(const CDesignSnapshot& live) const;
};
