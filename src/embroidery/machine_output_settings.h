// CMachineOutputSettings: how a document's design is stitched by an
// embroidery machine (passes of crosses and lines, longest backstitch,
// French knot size), how a large design is split into sections, and the
// name of the last machine file. Every document holds one and saves it
// with the design.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

struct CStream;

// Chunk tags of the saved form.
constexpr int MACHINE_TAG_SETTINGS = 1375;
constexpr int MACHINE_TAG_SECTIONS = 1376;
constexpr int MACHINE_TAG_KNOT_SIZE = 1377;

// v mod 3 in 0..2 for any v: stored times are used as passes this way.
inline int PositiveMod3(int v)
{
    return ((v % 3) + 3) % 3;
}

class CMachineOutputSettings {
public:
    // The defaults, from the settings.
    CMachineOutputSettings();

    void SaveToSettings() const;
    void CopyFrom(const CMachineOutputSettings& other) { *this = other; }

    const CString& GetFileName() const { return m_fileName; }
    void SetFileName(const char* name) { m_fileName = name; }
    int GetBackstitchSize() const { return m_backstitchSize; }
    void SetBackstitchSize(int size) { m_backstitchSize = size; }
    int GetCrossTimes() const { return m_crossTimes; }
    void SetCrossTimes(int times) { m_crossTimes = times; }
    int GetSingleBackstitchTimes() const { return m_singleTimes; }
    void SetSingleBackstitchTimes(int times) { m_singleTimes = times; }
    int GetDoubleBackstitchTimes() const { return m_doubleTimes; }
    void SetDoubleBackstitchTimes(int times) { m_doubleTimes = times; }
    int GetSectionsAcross() const { return m_across; }
    void SetSectionsAcross(int across) { m_across = across; }
    int GetSectionsDown() const { return m_down; }
    void SetSectionsDown(int down) { m_down = down; }
    BOOL GetMarkSectionJoins() const { return m_markJoins; }
    void SetMarkSectionJoins(BOOL mark) { m_markJoins = mark ? 1 : 0; }
    int GetFrenchKnotSize() const { return m_knotSize; }
    void SetFrenchKnotSize(int size) { m_knotSize = size; }

    // The chunk list (1375 to 1377), ended by the end marker. Read takes
    // the values as stored; their users bound them.
    void Write(CStream* stream) const;
    void Read(CStream* stream);

private:
    CString m_fileName;
    int m_backstitchSize;
    int m_crossTimes;
    int m_singleTimes;
    int m_doubleTimes;
    int m_across = 1;
    int m_down = 1;
    int m_markJoins = 1;
    int m_knotSize;
};
