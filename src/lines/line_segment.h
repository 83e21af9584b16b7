// CLineSegment: one line stitch between two points in fixed point (1/256
// of a cell), with colour, width word, layer and style word. A segment of
// zero length is a French knot, or a bead when it carries the bead flag
// (256 added to the colour). It is a plain value copied everywhere; the
// rounding of its conversions is part of the stored data.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

struct CStream;
class COutputDevice;

// Direction classes of GetDirection, tested in this order.
constexpr int LINE_DIR_VERTICAL = 4511;
constexpr int LINE_DIR_HORIZONTAL = 4512;
constexpr int LINE_DIR_DIAG_EQUAL = 4541;
constexpr int LINE_DIR_DIAG_OPPOSITE = 4540;
constexpr int LINE_DIR_OTHER = 4510;

// Chunk tags of the saved forms: 433 and 434 older forms, 435 the segment,
// 436 the segment with its layer, 437 the style word.
constexpr int LINE_CHUNK_HALF_CELLS = 433;
constexpr int LINE_CHUNK_OLD_FIXED = 434;
constexpr int LINE_CHUNK_SEGMENT = 435;
constexpr int LINE_CHUNK_SEGMENT_LAYER = 436;
constexpr int LINE_CHUNK_STYLE = 437;

constexpr int LINE_BEAD_FLAG = 256;

int GetNormalLineWidth();
int GetThickLineWidth();
// The style word new segments take: the number of the pattern fill that is
// generating lines, else 0.
int GetDefaultLineStyle();
void SetDefaultLineStyle(int style);

int CellsToFixed(int cells);
int FixedToCells(int fixed);
// Older line records kept the thick flag in bit 0x4000 of the colour word.
int OldThickFlagToWidth(int colourWord);
int ClearOldThickFlag(int colourWord);

class CLineSegment {
public:
    CLineSegment();
    CLineSegment(CShortPoint startHalf, CShortPoint endHalf, int colour, BOOL thick);
    CLineSegment(const CLineSegment&) = default;
    CLineSegment& operator=(const CLineSegment&) = default;
    ~CLineSegment() {}

    // Fixed point, 1/256 cell.
    CIntPoint GetStartFixed() const { return m_start; }
    CIntPoint GetEndFixed() const { return m_end; }
    void SetStartFixed(const CIntPoint& p) { m_start = p; }
    void SetEndFixed(const CIntPoint& p) { m_end = p; }
    // Cells as doubles; setting rounds as trunc(v * 256 + 0.5), one less
    // for negative v.
    CDoublePoint GetStart() const { return CDoublePoint(m_start.x / 256.0, m_start.y / 256.0); }
    CDoublePoint GetEnd() const { return CDoublePoint(m_end.x / 256.0, m_end.y / 256.0); }
    void SetStart(const CDoublePoint& p);
    void SetEnd(const CDoublePoint& p);
    // Half cells and whole cells, truncating toward zero, 16 bits.
    CShortPoint GetStartHalf() const;
    CShortPoint GetEndHalf() const;
    void SetStartHalf(const CShortPoint& p);
    void SetEndHalf(const CShortPoint& p);
    CShortPoint GetStartCell() const;
    CShortPoint GetEndCell() const;
    void SetStartCell(const CShortPoint& p);
    void SetEndCell(const CShortPoint& p);

    // The colour without the bead flag; setting keeps the flag.
    int GetColour() const;
    void SetColour(int index);
    int GetColourWord() const { return m_colour; }
    void SetBeadFlag(BOOL on);
    BOOL HasBeadFlag() const { return m_colour > 255 ? TRUE : FALSE; }
    // A bead outside lace designs (with no active design the flag decides).
    BOOL IsBead() const;
    // The flag in a lace design marks lines counted as thread.
    BOOL IsLaceFlagged() const;

    int GetWidth() const;
    void SetWidth(int width) { m_width = (short)width; }
    BOOL IsThick() const { return m_width > 384 ? TRUE : FALSE; }
    void SetThick(BOOL thick) { m_width = (short)(thick ? GetThickLineWidth() : GetNormalLineWidth()); }
    BOOL HasColourAndWidth(int colour, int width) const;
    int GetLayer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = (short)layer; }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }

    BOOL IsZeroLength() const { return m_start == m_end ? TRUE : FALSE; }
    // The line's length against a length in fixed units (1/256 cell, at
    // most 2^31 - 1): -1 shorter, 0 equal, 1 longer; exactly, on whole
    // numbers, without a square root.
    int CompareLength(long long fixedLength) const;
    BOOL IsFrenchKnot() const;
    BOOL IsPointObject() const;
    // Whether a line of a colour above 255 is a point object in the active
    // design whatever its length, as IsPointObject asks each time: for a
    // loop over many lines to ask once.
    static BOOL ColourMarksPointObjects();
    // IsPointObject with that answer given.
    BOOL IsPointObjectWhere(BOOL colourMarks) const
    {
        return (m_start == m_end || (colourMarks && m_colour > 255)) ? TRUE : FALSE;
    }
    BOOL IsLacePoint() const;
    int GetDirection() const;

    // Vertical lines run top to bottom, others left to right.
    void Normalize();
    void Reverse();
    // By whole cells, or by fractions of cells truncated to 1/256.
    void Offset(int dx, int dy);
    void Offset(double dx, double dy);
    void Scale(int oldWidth, int oldHeight, int newWidth, int newHeight, BOOL exact);
    // Rewrites the segment so that collinear segments of one direction
    // class compare as intervals along y; returns the key of its line.
    int ToAxisForm(int direction);
    void FromAxisForm(int direction, int key);
    void NudgeXToward(double x);

    // The ends pulled in along the line by half the pen width (in cells)
    // plus 0.1 cell (line_segment_drawing.cpp).
    CDoublePoint GetPulledStart(double width) const;
    CDoublePoint GetPulledEnd(double width) const;
    // Both, as GetPulledStart then GetPulledEnd give them.
    void GetPulledEnds(double width, CDoublePoint* start, CDoublePoint* end) const;
    // The knot glyph at a view pixel, filled in the code's colour and
    // outlined at half its intensity.
    void DrawKnotOnScreen(CShortPoint pixel, int size, int colour) const;
    // The knot glyph at the start, mapped to the device.
    void DrawKnotOnOutput(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight,
                          COLORREF colour) const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);
    // 20 bytes without framing: colour, width, x1, y1, x2, y2.
    BOOL SaveRaw(CStream* stream) const;
    BOOL LoadRaw(CStream* stream);

private:
    CIntPoint m_start;
    CIntPoint m_end;
    short m_colour;
    short m_width;
    short m_layer;
    int m_style;
};

// from moved toward toward by width / 2 + 0.1 cell, or less so that 0.1
// cell stays between the two ends of a short line; a line of 0.75 cell or
// less is not pulled.
CDoublePoint PullPointToward(CDoublePoint toward, CDoublePoint from, double width);
// Whether the last pull was shortened because the line was too short.
BOOL WasLastPullLimited();
// A design point mapped to a device: cellWidth x x + 0.5 truncated, less
// originX x cellWidth; likewise y.
CShortPoint MapDesignPointToDevice(const CDoublePoint& point, int originX, int originY, int cellWidth,
                                   int cellHeight);
