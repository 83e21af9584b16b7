// CDesignSnapshot: a whole design kept in serialised form (its full save)
// in a memory stream, with the top-left cell of the work area cut from it.
// The document parks its full design here while the user edits a rectangle of
// it, and saves the snapshot with the file (chunks 647 and 648).
#pragma once

#include "platform/base/windows_types.h"

struct CStream;
class CDesign;

constexpr int DESIGN_SNAPSHOT_TAG_POSITION = 647;
constexpr int DESIGN_SNAPSHOT_TAG_DATA = 648;

class CDesignSnapshot {
public:
    CDesignSnapshot() = default;
    ~CDesignSnapshot() { Release(); }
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

private:
    CStream* m_data = nullptr;
    int m_left = 0;
    int m_top = 0;
};
