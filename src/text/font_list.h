// CFontList: the fonts a document's texts use, each character referring to
// its font by index; and the index new text takes. Saved as chunk 4721.
#pragma once

#include "text/font_description.h"

#include <memory>
#include <vector>

constexpr int FONT_LIST_TAG = 4721;

class CFontList {
public:
    CFontList() = default;
    CFontList(const CFontList&) = delete;
    CFontList& operator=(const CFontList&) = delete;

    // The document the list belongs to; the document answers itself.
    virtual CTavelDoc* GetDocument() { return nullptr; }

    void RemoveAll() { m_fonts.clear(); }
    // Entry index, appending default entries up to it; an index below 0 is
    // taken as 0. Never null.
    CFontDescription* GetFont(int index);
    // Takes ownership; the index of the new entry.
    int Add(CFontDescription* description);
    int GetFontCount() const { return (int)m_fonts.size(); }
    int GetCurrentIndex() const { return m_current; }
    void SetCurrentIndex(int index) { m_current = index; }
    CFontDescription* GetCurrentFont() { return GetFont(m_current); }
    // The first equal entry, or a copy appended.
    int FindOrAdd(const CFontDescription& description);
    void SelectOrAdd(const CFontDescription& description) { m_current = FindOrAdd(description); }

    // Chunk 4721 (a count, then each description), then the end marker.
    BOOL Save(CStream* stream) const;
    // Replaces the entries; the current index stays.
    BOOL Load(CStream* stream);

private:
    std::vector<std::unique_ptr<CFontDescription>> m_fonts;
    int m_current = 0;
};
