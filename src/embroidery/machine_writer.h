// CMachineWriter: turns the moves of the stitch sequencers into the
// stitches of an embroidery machine. Points arrive in design units
// (hundredths of a millimetre); the writer converts them to the machine's
// units and axes, keeps the machine's rules (tie stitches where a run
// starts and ends, longest stitch and jump, one colour at a time), tracks
// the extents and hands each jump, stitch and colour change to the
// primitive a derived class implements.
//
// A writer with a file streams its bytes to the file through a buffer of
// 64 KB (a big design's file is hundreds of megabytes); a header is filled
// in afterwards by seeking back and writing it again, into a new file that
// takes the place of the one named only when whole. Close answers FALSE
// when the file could not be created or written whole, and a design the
// format cannot hold writes nothing: the file named is then as it was.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

class CChart;
struct CStream;

struct CMachinePoint {
    int x = 0;
    int y = 0;
};

// Where a writer stands between two moves: everything the moves after
// depend on. The extents and the markers are left out: they only gather.
struct CMachineWriterPlace {
    int previousX = 0, previousY = 0, currentX = 0, currentY = 0;
    int originX = 0, originY = 0, startX = 0, startY = 0;
    int colour = -1;
    BOOL needleUp = TRUE, started = FALSE;
    bool operator==(const CMachineWriterPlace& other) const = default;
};

class CMachineWriter {
public:
    // fileName may be null: a writer without a file.
    explicit CMachineWriter(const char* fileName);
    virtual ~CMachineWriter();
    CMachineWriter(const CMachineWriter&) = delete;
    CMachineWriter& operator=(const CMachineWriter&) = delete;

    // The primitives, in machine units after conversion.
    virtual void WriteJump(int x, int y) = 0;
    virtual void WriteStitch(int x, int y) = 0;
    virtual void WriteColourChange(int colour) = 0;
    virtual int GetMaxStitchLength() = 0;
    virtual int GetMaxJumpLength() { return GetMaxStitchLength(); }
    virtual double GetUnitDivisor() = 0;
    virtual void ToMachineOrigin(int& x, int& y);
    virtual void ScaleToMachineUnits(int& x, int& y);
    virtual void BeginFile() = 0;
    virtual void EndFile() = 0;
    virtual BOOL IsOriginAtCentre() { return TRUE; }

    // The output bytes. Without a file every write succeeds without effect.
    // A seek past the end fills the gap with spaces when written after.
    BOOL Write(const void* data, int count);
    void Seek(int offset) { m_position = offset; }
    void SeekToEnd() { m_position = m_length; }
    int GetLength() const { return m_stream ? m_length : 0; }
    BOOL HasStream() const { return m_stream != nullptr; }
    // Writes the bytes to the file and closes it: FALSE when there was no
    // file or it could not be written whole. Later calls answer the same.
    BOOL Close();
    // Empty unless EndFile refused the design because the format cannot
    // hold it; then nothing of it is written and this says why.
    const CString& GetFailureMessage() const { return m_failure; }

    int GetPreviousX() const { return m_previousX; }
    int GetPreviousY() const { return m_previousY; }
    int GetCurrentX() const { return m_currentX; }
    int GetCurrentY() const { return m_currentY; }
    int GetOriginX() const { return m_originX; }
    int GetOriginY() const { return m_originY; }
    void SetOrigin(int x, int y);
    void SetStartPoint(int x, int y);
    void UpdatePosition(int x, int y)
    {
        m_previousX = m_currentX;
        m_previousY = m_currentY;
        m_currentX = x;
        m_currentY = y;
    }
    void UpdateExtents(int x, int y)
    {
        m_minX = std::min(m_minX, x);
        m_minY = std::min(m_minY, y);
        m_maxX = std::max(m_maxX, x);
        m_maxY = std::max(m_maxY, y);
    }
    void GetExtents(int* left, int* top, int* right, int* bottom) const;
    BOOL IsNeedleUp() const { return m_needleUp; }
    CMachineWriterPlace GetPlace() const;
    // The writer put where GetPlace found it, as the moves made after it
    // would have left it.
    void SetPlace(const CMachineWriterPlace& place);
    int GetCurrentColour() const { return m_currentColour; }

    // The moves of the sequencers, in design units.
    void JumpTo(int x, int y);
    void StitchTo(int x, int y)
    {
        // A run's next stitch in a writer that keeps design units has
        // nothing to convert: a big design's sequence is mostly these.
        if (m_keptLongest > 0 && !m_needleUp && x >= 0 && y >= 0) {
            if (std::abs(x - m_currentX) > m_keptLongest || std::abs(y - m_currentY) > m_keptLongest)
                SplitLongMove(x, y);
            UpdatePosition(x, y);
            WriteStitch(x, y);
            return;
        }
        ConvertedStitchTo(x, y);
    }
    void SetColour(int colour);
    // Machine units.
    void WriteTieStitches(int x1, int y1, int x2, int y2);
    void SplitLongMove(int x, int y);
    // Marker points in cells.
    void AddLeadingMarker(int x1, int y1, int x2, int y2);
    void AddTrailingMarker(int x1, int y1, int x2, int y2);
    void WriteMarkers(const std::vector<CMachinePoint>& markers, int cellSize);
    // Back to the state of a new writer but for the started mark: the start
    // point is sewn once in a writer's life, so a sequence recorded after a
    // reset begins where the last one began, without the jump to it.
    void Reset();
    // Forgets that the start point was sewn: the next move sews it again,
    // as a new writer's first move does.
    void ForgetStart() { m_started = FALSE; }

    // The whole design held by chart (the active document's design or a
    // section of it), with the active document's fabric count and machine
    // output settings, ended by EndFile.
    void GenerateFromDesign(CChart& chart);
    // The same with the values given: the cell size in design units, the
    // chart's width and height for the start point, and the settings.
    void GenerateFromChart(CChart& chart, int cell, int backstitchLength, int crossTimes, int singleTimes,
                           int doubleTimes, int knotSize, int gridWidth, int gridHeight);

protected:
    void Refuse(const CString& message) { m_failure = message; }
    // For a writer whose machine units are the design units (origin and
    // scaling left as they are: no origin moved, a divisor of 1) and whose
    // longest stitch is the one given, so that its stitches skip the
    // conversion. Its extents (GetExtents) leave those stitches out: the
    // collector needs none and the preview keeps its own bounds.
    void KeepDesignUnits(int longestStitch) { m_keptLongest = longestStitch; }

private:
    void Start();
    void Convert(int& x, int& y);
    void ConvertedStitchTo(int x, int y);

    int m_originX = 0, m_originY = 0;
    int m_previousX = 0, m_previousY = 0;
    int m_currentX = 0, m_currentY = 0;
    CStream* m_stream = nullptr;
    BOOL m_needleUp = TRUE;
    int m_currentColour = -1;
    std::vector<CMachinePoint> m_leadingMarkers;
    std::vector<CMachinePoint> m_trailingMarkers;
    int m_startX = 0, m_startY = 0;
    BOOL m_started = FALSE;
    int m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    // Set by KeepDesignUnits: the longest stitch; 0 for a converting writer.
    int m_keptLongest = 0;
    // The file's bytes from m_bufferStart on, m_bufferFill of them, not yet
    // on the file; the file holds every byte below m_length the buffer
    // does not.
    void FlushBuffer();
    static constexpr int kBufferBytes = 64 * 1024;
    std::unique_ptr<BYTE[]> m_buffer;
    int m_bufferStart = 0;
    int m_bufferFill = 0;
    int m_length = 0;
    int m_position = 0;
    BOOL m_writeFailed = FALSE;
    BOOL m_closed = FALSE;
    BOOL m_closeResult = FALSE;
    CString m_failure;
};

// Where a long move from (x, y) toward (toX, toY) comes in one step: at
// most `longest` along the axis it moves further on (y on a tie), the other
// axis in proportion, truncated toward zero.
CMachinePoint StepToward(int x, int y, int toX, int toY, int longest);

// The cell size in design units at a fabric count in cells per inch.
int MachineCellSize(double fabricCount);
// Stitches per inch as the longest backstitch in design units; a size
// below 1 counts as 1, so that no size divides by 0.
int MachineBackstitchLength(int backstitchSize);
