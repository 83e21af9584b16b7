// Pattern lines: a small design laid repeatedly along one row band or one
// column band of the active design, or without a pattern a solid band of
// the current thread colour; the current pattern line the pattern line
// tool stamps, and the named pattern lines of "tavel.lls".
#pragma once

#include "chart/design.h"
#include "foundation/points.h"
#include "motifs/pattern_library.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

struct CStream;
class CDC;

constexpr int PATTERN_LINE_TAG_PARAMS = 1245;
constexpr int PATTERN_LINE_TAG_WIDTH = 1246;

// End modes of a full-length line.
constexpr int PATTERN_LINE_SMALLEST_COVER = 0;
constexpr int PATTERN_LINE_END_PATTERNS = 1;
constexpr int PATTERN_LINE_NO_END_PATTERNS = 2;

struct CPatternLineParams {
    int usePattern = 0;
    int horizontal = 1;
    int repeatCount = 0;
    int spacing = 0;
    int endMode = PATTERN_LINE_END_PATTERNS;
    int width = 1;

    void Reset() { *this = CPatternLineParams(); }
    void Copy(CPatternLineParams& out) const { out = *this; }
    BOOL Write(CStream* stream) const;
    BOOL Read(CStream* stream);
};

// Where the repeats of a line go along its direction: the start (column
// or row) of repeat `first`, and how many there are. FALSE when the step
// (the pattern's length plus the spacing) is 0 or less: no run can be laid.
struct PatternLineRun {
    int start;
    int first;
    int last;
};
BOOL ComputePatternLineRun(const CPatternLineParams& params, int patternLength, int designLength, int clicked,
                           PatternLineRun* run);

class CPatternLineStyle {
public:
    CPatternLineStyle() = default;
    CPatternLineParams params;

    void SetPattern(CDesign* design);
    BOOL HasPattern() const { return m_pattern != nullptr; }
    CDesign* GetPatternCopy() const;
    void GetTileOrigin(int i, int j, int& x, int& y) const;
    // Three repeats of the line with their spacing, centred on a grid in
    // the rectangle; nothing without a pattern.
    void DrawPreview(CDC* dc, const RECT& rect) const;
    // Stamps the line through the cell under the view position; FALSE when
    // nothing could be laid.
    BOOL DrawAt(int x, int y);
    // The view rectangle the tool shows around the run a click at the cell
    // would lay; a run across the whole design reaches the visible edges.
    void GetFeedbackRect(int column, int row, CShortPoint* topLeft, CShortPoint* bottomRight) const;

private:
    std::unique_ptr<CDesign> m_working;
    std::unique_ptr<CDesign> m_pattern;
};

CPatternLineStyle& GetCurrentPatternLine();

class CPatternLine : public CLibraryDesign {
public:
    CPatternLine() = default;
    CPatternLine(const CPatternLineParams& params, CDesign& design, const CString& group, const CString& name);
    CPatternLine* CloneEntry();
    CPatternLineParams& GetParams() { return m_params; }

protected:
    void WriteSettings(CStream* stream) override { m_params.Write(stream); }
    void ReadSettings(CStream* stream) override { m_params.Read(stream); }

private:
    CPatternLineParams m_params;
};

class CPatternLineLibrary : public CLibraryEntries<CPatternLine> {
public:
    BOOL Load();
    BOOL Save();
    BOOL Read(CStream* stream);
    BOOL Write(CStream* stream);
    void SetEntryParams(int index, const CPatternLineParams& params);
};

// The pattern line tool's click: the current pattern line stamped at the
// cell under the view position.
void DrawCurrentPatternLineAt(int x, int y);
