// CCellMask: which grid points of a design lie inside its stitchable area
// (3 inside, 0 outside; 1 and 2 from older files count as outside). No
// buffer means inside everywhere. It also keeps the origin from which the
// chart's major grid lines are counted. Saved as chunks 4267 (size and
// run-length coded rows, only with a buffer) and 4268 (grid origin).
#pragma once

#include "platform/base/windows_types.h"

struct CStream;
class CDesign;
class CTavelDoc;
class COrientationTransform;

constexpr int CELL_MASK_TAG_POINTS = 4267;
constexpr int CELL_MASK_TAG_ORIGIN = 4268;

class CCellMask {
public:
    CCellMask();
    virtual ~CCellMask();
    CCellMask(const CCellMask&) = delete;
    CCellMask& operator=(const CCellMask&) = delete;

    virtual CTavelDoc* GetDocument() { return nullptr; }
    virtual CDesign* GetDesign() = 0;

    BOOL IsEmpty() const { return m_points == nullptr; }
    // The GetColumns() x GetRows() points, row by row; null when empty.
    const BYTE* GetPoints() const { return m_points; }
    int GetValue(int x, int y) const;
    BOOL IsNormal(int x, int y) const { return GetValue(x, y) == 3; }
    // IsNormal of the count points of row y from column x on, as 1 or 0
    // each: what a painter asks of every visible cell, a row at a time.
    void GetInsideRow(int y, int x, int count, BYTE* inside) const;
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    // Names one state of this mask's points: any change to them, their
    // size or their memory gives a new number, and no two masks share
    // one, so an equal number means the points are as they were. Undo
    // steps use it to pass over comparing a mask that did not change.
    unsigned long long GetPointsSerial() const { return m_pointsSerial; }

    void Set(int x, int y, BOOL inside);
    void Allocate();
    void FitToDesign(BOOL reset);
    void Shift(int dx, int dy);
    // The points of a design whose rows or columns were moved in bands,
    // the design already of its new size: each band {left, top, width,
    // height, new left, new top} of cells takes its points, both ends of
    // its rows and columns, from where they were, a later band's where two
    // meet, and the other points are inside. Nothing without points.
    void MoveBands(const int bands[][6], int count);
    void CopyTo(CCellMask* target) const;
    // Each point (x, y) of a mask sized to its design (given points of
    // that size first when it has none, or of another size) takes the
    // value of source's point (x + left, y + top), as Set would give it.
    void CopyWindowFrom(const CCellMask& source, int left, int top);
    // Stamps this mask, turned and scaled, into target where the two
    // differ; each changed point's cell is handed to redrawCell when given.
    // Pasting into the active design passes the active design's mask.
    // With unwritten, target's points are those of AllocateUnwritten, not
    // yet written: each is written as onto a mask inside everywhere.
    void ApplyTo(CCellMask* target, const COrientationTransform& transform, int scale,
                 void (*redrawCell)(int x, int y) = nullptr, bool unwritten = false) const;
    // For a design remade whole from a copy of itself: the copy takes the
    // points over as the design's grid is handed to it, and the design's
    // new points, of its new size, are left for the stamp to write whole
    // (ApplyTo with unwritten). AllocateUnwritten is FALSE, without points,
    // when they cannot be had.
    void SwapPoints(CCellMask& other);
    BOOL AllocateUnwritten();

    int GetGridOriginX() const { return m_originX; }
    void SetGridOriginX(int x) { m_originX = x; }
    int GetGridOriginY() const { return m_originY; }
    void SetGridOriginY(int y) { m_originY = y; }
    void MoveGridOrigin(int dx, int dy)
    {
        m_originX += dx;
        m_originY += dy;
    }
    void SetOutsideValue(BOOL set) { m_outsideSet = set ? 1 : 0; }

    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);

private:
    void FreePoints();
    // (width + 1) x (height + 1) points of the owning design, all inside
    // (left unwritten without fill); FALSE when there is no design or the
    // block cannot be had.
    BOOL AllocateFull(bool fill = true);
    void MarkDocumentChanged();
    BOOL ReadPoints(CStream* body);
    // ApplyTo without a redraw, for a turn or mirror, both masks with
    // points: the points landing on the target are merged a run or a tile
    // at a time. FALSE when the transform is of another kind.
    BOOL ApplyAlignedPoints(CCellMask& target, int columns, int rows, int scale, int ox, int oy, int stepIx,
                            int stepIy, int stepJx, int stepJy, bool unwritten) const;

    // The points may change: they take a new serial.
    void RenumberPoints();

    BYTE* m_points = nullptr;
    unsigned long long m_pointsSerial = 0;
    int m_columns = 0;
    int m_rows = 0;
    int m_outsideSet = 0;
    int m_originX = 0;
    int m_originY = 0;
};
