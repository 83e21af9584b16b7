// The fill areas of a document that were filled with a pattern, in the
// order they were recorded (the last one topmost), each with its own
// identifier; the line stitches of a pattern fill carry that identifier.
// Identifiers start at 1 and are not reused within a document. Saved as
// chunks 362 (the last identifier) and 363 (the areas), the body of the
// document's chunk 263.
#pragma once

#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

struct CStream;
class CFillArea;
class CFillStyle;

constexpr int FILL_LIST_TAG_NEXT_ID = 362;
constexpr int FILL_LIST_TAG_AREAS = 363;

class CFillAreaList {
public:
    CFillAreaList();
    ~CFillAreaList();
    CFillAreaList(const CFillAreaList&) = delete;
    CFillAreaList& operator=(const CFillAreaList&) = delete;

    int GetNextId() const { return m_nextId; }
    void SetNextId(int id) { m_nextId = id; }
    int GetCount() const { return (int)m_areas.size(); }
    CFillArea* GetAt(int index) const;
    // Appends a copy of area, cut to the cells it covers, whose id is the
    // list's last identifier and whose fill style is a copy of style.
    void AddCopy(const CFillArea& area, const CFillStyle& style);
    void RemoveAt(int index);
    void RemoveAll();
    // Every area moved with the whole design.
    void MoveAll(int dx, int dy);
    // The topmost area holding the top-left quarter of cell (x, y): its
    // id, or -1; the area itself, or null.
    int FindTopmostId(int x, int y) const;
    CFillArea* FindTopmost(int x, int y) const;

    BOOL Save(CStream* stream) const;
    // Areas whose style holds no pattern are dropped.
    BOOL Load(CStream* stream);

private:
    int m_nextId = 0;
    std::vector<std::unique_ptr<CFillArea>> m_areas;
};
