// CStitchTextChart: one character of a stitched text placed as an item
// (type id 346). It keeps the stitched text it was made with, its character
// code, whether it ends its line and an id from the running counter; the
// ids chain the characters of one text, so that moving one character drags
// the rest of its text along and a text can be collected for editing.
#pragma once

#include "chart/chart_item.h"
#include "text/stitched_text.h"

#include <vector>

constexpr int STITCH_TEXT_TAG_PLACED = 427;
constexpr int STITCH_TEXT_TAG_TEXT = 428;
constexpr int STITCH_TEXT_TAG_CHARACTER = 429;

class CStitchTextChart : public CPlacedChart {
public:
    // The reading constructor: character 0, no line end, text id -1.
    CStitchTextChart();
    // A character of a new text: a copy of the glyph's chart, the current
    // stitched text and the next text id.
    CStitchTextChart(CChart& glyph, int character, BOOL lineEnd);

    CPlacedChart* Clone() override;
    int GetTypeId() override { return ITEM_TYPE_STITCH_TEXT; }
    BOOL Save(CStream* stream) override;
    BOOL Load(CStream* stream) override;
    BOOL IsText() override { return TRUE; }
    // Opens the Text dialog on the selected characters of the active design.
    void Edit() override;
    // Moves the characters that follow this one in its text: the rest of
    // its line by (dx, dy), the following lines by dy only.
    void MovedBy(int dx, int dy) override;

    const CStitchedText& GetStitchedText() const { return m_stitchedText; }
    int GetCharacter() const { return m_character; }
    BOOL IsLineEnd() const { return m_lineEnd; }
    void SetLineEnd(BOOL lineEnd) { m_lineEnd = lineEnd ? TRUE : FALSE; }
    int GetTextId() const { return m_textId; }
    void SetTextId(int id) { m_textId = id; }

private:
    CStitchedText m_stitchedText;
    int m_character = 0;
    BOOL m_lineEnd = FALSE;
    int m_textId = -1;
};

// The text of the selected characters of the design in object order, each
// line end followed by CR LF.
CString CollectSelectedStitchedText(CDesign* design);
