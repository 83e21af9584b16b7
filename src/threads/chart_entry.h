// One colour of a maker's chart: its RGB, thread number, names in three
// languages, the chart it belongs to, the symbols given to it, its nearest
// numbers in other charts, blend components, fabric data and a few marks.
// A plain value: copied by value, no virtual operations.
#pragma once

#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"
#include "threads/thread_blend.h"

struct CStream;

class CChartEntry {
public:
    CChartEntry();
    // Copies every field; the copy starts unmodified.
    CChartEntry(const CChartEntry& other);
    // The target is marked modified exactly when it differed from the source.
    CChartEntry& operator=(const CChartEntry& other);

    // Whether two entries with content differ in a field that is shown or
    // saved (equivalents, blends, selection count and flags aside). FALSE
    // when either has no content.
    BOOL Differs(const CChartEntry& other) const;
    BOOL HasContent() const;

    int GetRed() const { return m_red; }
    int GetGreen() const { return m_green; }
    int GetBlue() const { return m_blue; }
    void SetRed(int red);
    void SetGreen(int green);
    void SetBlue(int blue);
    COLORREF GetRgb() const;

    const CString& GetNumber() const { return m_number; }
    void SetNumber(const CString& number);
    // The integer from the first digit of the number on; -1 without digits.
    int GetNumberValue() const;

    const CString& GetChartName() const { return m_chartName; }
    void SetChartName(const CString& chart);

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name);
    const CString& GetFrenchName() const { return m_frenchName; }
    void SetFrenchName(const CString& name);
    const CString& GetDutchName() const { return m_dutchName; }
    void SetDutchName(const CString& name);
    void SetAllNames(const CString& name);

    int GetSelectionCount() const { return m_selectionCount; }
    void SetSelectionCount(int count) { m_selectionCount = count; }

    // Equivalent i is this colour's nearest number in the i-th equivalent
    // chart of the owning chart; empty outside the list.
    CString GetEquivalent(int i) const;
    void SetEquivalent(int i, const CString& number);
    void ClearEquivalents() { m_equivalents.RemoveAll(); }
    int GetEquivalentCount() const { return m_equivalents.GetSize(); }

    int GetCrossStitchSymbolId() const { return m_crossStitchSymbolId; }
    void SetCrossStitchSymbolId(int id) { m_crossStitchSymbolId = id; }
    int GetFrenchKnotSymbolId() const { return m_frenchKnotSymbolId; }
    void SetFrenchKnotSymbolId(int id) { m_frenchKnotSymbolId = id; }
    int GetBackstitchSymbolId() const { return m_backstitchSymbolId; }
    void SetBackstitchSymbolId(int id) { m_backstitchSymbolId = id; }

    BOOL IsBackground() const { return m_background; }
    void SetBackground(BOOL background) { m_background = background ? 1 : 0; }

    double GetFabricCount() const { return m_fabricCount; }
    void SetFabricCount(double count);
    const CString& GetFabricType() const { return m_fabricType; }
    void SetFabricType(const CString& type);

    int GetBlendCount() const { return m_blend.count; }
    void SetBlendCount(int count) { m_blend.count = count; }
    // Blend colour i while i is below the blend count, else the entry's RGB.
    COLORREF GetBlendColour(int i) const;
    void SetBlendColour(int i, COLORREF colour);

    // Variegated by its chart and number (the entry's own chart when chart
    // is empty), or by its own mark.
    BOOL IsVariegated(const CString& chart) const;
    void SetVariegated(BOOL variegated) { m_variegated = variegated ? 1 : 0; }

    BOOL IsModified() const { return m_modified; }
    void SetModified(BOOL modified) { m_modified = modified ? 1 : 0; }

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    int m_red;
    int m_green;
    int m_blue;
    int m_crossStitchSymbolId;
    int m_frenchKnotSymbolId;
    int m_backstitchSymbolId;
    CString m_number;
    CString m_chartName;
    int m_selectionCount;
    CString m_name;
    CString m_frenchName;
    CString m_dutchName;
    CStringArray m_equivalents;
    BYTE m_background;
    double m_fabricCount;
    CString m_fabricType;
    CThreadBlend m_blend;
    int m_variegated;
    int m_modified;
};
