// One colour scheme of a design: a title and its colour entries, indexed by
// colour number (0 = no colour, thread colours 1..255).
#pragma once

#include "palette/palette_colour.h"
#include "platform/base/cstring.h"

#include <cstddef>
#include <memory>

struct CStream;

// The most colours a design holds, and so the highest last colour index a
// file may give.
constexpr int kMaxPaletteColours = 255;

class CDesignPalette {
public:
    CDesignPalette() = default;
    CDesignPalette(const CDesignPalette& other);
    CDesignPalette& operator=(const CDesignPalette& other);
    ~CDesignPalette() = default;

    // Entries come into being on first use: 4 for an index below 4, else
    // 256; an index outside 0..255 is entry 0. Growing from 4 to 256 moves
    // the entries: a reference is good only until the next GetEntry.
    CPaletteColour& GetEntry(int index);
    void SetEntry(int index, const CPaletteColour& colour) { GetEntry(index) = colour; }
    int GetAllocatedCount() const { return m_count; }
    // The entry when the scheme has made it already, else null; makes
    // nothing.
    const CPaletteColour* FindEntry(int index) const
    {
        return m_entries && index >= 0 && index < m_count ? &m_entries[(size_t)index] : nullptr;
    }

    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title) { m_title = title; }

    BOOL Save(CStream* stream, int last, BOOL shortForm);
    BOOL Load(CStream* stream);
    // TRUE when the full form of Save with last writes the same for both.
    BOOL SavesAs(const CDesignPalette& other, int last) const;

private:
    std::unique_ptr<CPaletteColour[]> m_entries;
    int m_count = 0;
    CString m_title;
};

// Whether one chunk of a scheme's list (CDesignPalette::Load) is laid out as
// that reader walks it: a scheme (tags 321 and 323) holds its title, its
// last index and the lists of its colour entries, read up to that index
// while bytes remain, and these lists are judged (a length running past an
// entry's list, or a tag cut short, is damage); bytes after them are not
// read. Other chunks are passed over. It reads only the bytes given.
bool DesignPaletteChunkSound(int tag, const BYTE* body, size_t length);
