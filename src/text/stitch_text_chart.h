// CStitchTextChart: one character of a stitched text placed as an item
// (type id 346). Its character code, line end and text id are kept; the
// stitched text it was made with is kept as saved, so that it survives a
// round trip until the stitched-text editor reads it.
#pragma once

#include "chart/chart_item.h"

#include <vector>

constexpr int STITCH_TEXT_TAG_PLACED = 427;
constexpr int STITCH_TEXT_TAG_TEXT = 428;
constexpr int STITCH_TEXT_TAG_CHARACTER = 429;

class CStitchTextChart : public CPlacedChart {
public:
    // The reading constructor: character 0, no line end, text id -1.
    CStitchTextChart();

    CPlacedChart* Clone() override;
    int GetTypeId() override { return ITEM_TYPE_STITCH_TEXT; }
    BOOL Save(CStream* stream) override;
    BOOL Load(CStream* stream) override;
    void Transform(int orientation, int scale, BOOL redraw) override;
    BOOL IsText() override { return TRUE; }

    int GetCharacter() const { return m_character; }
    void SetCharacter(int character) { m_character = character; }
    BOOL IsLineEnd() const { return m_lineEnd; }
    void SetLineEnd(BOOL lineEnd) { m_lineEnd = lineEnd ? TRUE : FALSE; }
    int GetTextId() const { return m_textId; }
    void SetTextId(int id) { m_textId = id; }

private:
    // The body of chunk 428 as read (the stitched text's chunks).
    std::vector<BYTE> m_stitchedText;
    int m_character = 0;
    BOOL m_lineEnd = FALSE;
    int m_textId = -1;
};

// The bytes left in a chunk body.
std::vector<BYTE> ReadRestOfChunk(CStream* chunk);
// An empty chunk list: the end marker alone.
std::vector<BYTE> EmptyChunkList();
