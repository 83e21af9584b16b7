// Thread lengths the user states for a design: for a thread named by its
// chart and number, how much of it the design needs, shown by the design
// report instead of the calculated length. The design's list is saved in
// its file.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <vector>

struct CStream;

constexpr int MANUAL_LENGTH_TAG = 536;

class CManualThreadLength {
public:
    CManualThreadLength() = default;
    CManualThreadLength(const CManualThreadLength&) = default;
    CManualThreadLength& operator=(const CManualThreadLength&) = default;
    virtual ~CManualThreadLength() = default;

    void SetChart(const CString& chart) { m_chart = chart; }
    void SetNumber(const CString& number) { m_number = number; }
    // Metres of thread.
    void SetLength(double length) { m_length = length; }
    const CString& GetChart() const { return m_chart; }
    const CString& GetNumber() const { return m_number; }
    double GetLength() const { return m_length; }

    // Chunk 536 of chart, number and length, then the end marker.
    void Save(CStream* stream) const;
    // Reads chunks up to the end marker; chunks of other tags are skipped.
    void Load(CStream* stream);

private:
    CString m_chart;
    CString m_number;
    double m_length = 0.0;
};

class CManualThreadLengthList {
public:
    CManualThreadLengthList() = default;
    virtual ~CManualThreadLengthList() = default;

    int GetCount() const { return (int)m_items.size(); }
    // A copy of the element, valid until the next GetAt.
    CManualThreadLength& GetAt(int index);
    void Add(const CManualThreadLength& item) { m_items.push_back(item); }
    void SetAt(int index, CManualThreadLength item);
    void RemoveAt(int index);
    void RemoveAll() { m_items.clear(); }

    // List chunk 536 holding the count and each element, then the end
    // marker.
    void Save(CStream* stream) const;
    // Appends the elements of the list chunk; other chunks are skipped.
    void Load(CStream* stream);

private:
    std::vector<CManualThreadLength> m_items;
    CManualThreadLength m_current;
};
