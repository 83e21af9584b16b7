// Pattern lines: a small design laid repeatedly along one row band or one
// column band of the active design, or without a pattern a solid band of
// the current thread colour; the current pattern line the pattern line
// tool stamps, and the named pattern lines of "tavel.lls".
#pragma once

#include "chart/design.h"
#include "foundation/points.h"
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

class CPatternLine : public CDesign {
public:
    CPatternLine() = default;
    CPatternLine(const CPatternLineParams& params, CDesign& design, const CString& group, const CString& name);
    CPatternLine* ClonePatternLine();
    const CString& GetGroup() const { return m_group; }
    const CString& GetName() const { return m_name; }
    void SetGroup(const CString& group) { m_group = group; }
    void SetName(const CString& name) { m_name = name; }
    CPatternLineParams& GetParams() { return m_params; }
    BOOL Write(CStream* stream);
    BOOL Read(CStream* stream);

private:
    CPatternLineParams m_params;
    CString m_group;
    CString m_name;
};

class CPatternLineLibrary {
public:
    BOOL Load();
    BOOL Save();
    BOOL Read(CStream* stream);
    BOOL Write(CStream* stream);
    int GetCount() const { return (int)m_entries.size(); }
    CPatternLine* GetEntry(int index) const;
    void SetEntryParams(int index, const CPatternLineParams& params);
    void Add(CPatternLine& entry);
    void RemoveAt(int index);
    int Find(const CString& group, const CString& name) const;

private:
    std::vector<std::unique_ptr<CPatternLine>> m_entries;
};

// The pattern line tool's click: the current pattern line stamped at the
// cell under the view position.
void DrawCurrentPatternLineAt(int x, int y);
