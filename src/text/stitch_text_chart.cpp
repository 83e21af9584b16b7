/*
 * Places each character of a stitched text as its own chart item and keeps the characters working
 * as one text. Consecutive text ids link them: moving one item walks up the ids and shifts its
 * followers. Saving, loading and cloning carry the id, character code and line end along. Editing
 * works through the program-wide current stitched text, which is overwritten from the item before
 * the dialog opens.
 */
#include "text/stitch_text_chart.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "foundation/streams.h"
#include "text/stitch_font.h"
#include "text/stitch_text_dlg.h"

CStitchTextChart::CStitchTextChart() = default;

// Each new item draws the next id, so the characters of a text must be constructed in reading
// order for MovedBy to find its followers. The mask turns a negative char into its byte code: -23
// becomes 233.
CStitchTextChart::CStitchTextChart(CChart& glyph, int character, BOOL lineEnd)
    : m_stitchedText(GetCurrentStitchedText()), m_character(character & 0xFF), m_lineEnd(lineEnd ? TRUE : FALSE),
      m_textId(NextStitchTextId())
{
    glyph.CopyTo(this);
    MakeSourceFrom(glyph);
}

// Starts from the default constructor so that no new id is drawn; the copy shares the id of its
// source.
CPlacedChart* CStitchTextChart::Clone()
{
    CStitchTextChart* clone = new CStitchTextChart;
    clone->m_stitchedText = m_stitchedText;
    clone->m_character = m_character;
    clone->m_lineEnd = m_lineEnd;
    clone->m_textId = m_textId;
    return CloneInto(clone);
}

BOOL CStitchTextChart::Save(CStream* stream)
{
    SavePlacedPart(stream, STITCH_TEXT_TAG_PLACED);
    {
        CChunkWriter chunk(stream, STITCH_TEXT_TAG_TEXT);
        m_stitchedText.Save(stream);
    }
    {
        CChunkWriter chunk(stream, STITCH_TEXT_TAG_CHARACTER);
        WriteInt(stream, m_character);
        WriteInt(stream, m_lineEnd);
        WriteInt(stream, m_textId);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CStitchTextChart::Load(CStream* stream)
{
    // Parts are recognised by tag, so their order does not matter here and an unknown tag is
    // passed over.
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        switch (tag) {
        case STITCH_TEXT_TAG_PLACED:
            LoadPlacedPart(chunk);
            break;
        case STITCH_TEXT_TAG_TEXT:
            m_stitchedText.Load(chunk);
            break;
        case STITCH_TEXT_TAG_CHARACTER: {
            int lineEnd = 0;
            ReadInt(chunk, &m_character);
            ReadInt(chunk, &lineEnd);
            ReadInt(chunk, &m_textId);
            // Stored numbers are brought to the same form the constructor gives: a byte code and a
            // plain TRUE or FALSE.
            m_character &= 0xFF;
            m_lineEnd = lineEnd ? TRUE : FALSE;
            break;
        }
        default:
            break;
        }
    });
    return TRUE;
}

void CStitchTextChart::Edit()
{
    // This is a reference to the shared text, so the font path has to be copied before the
    // assignment below overwrites it.
    CStitchedText& current = GetCurrentStitchedText();
    // The text's font is a path read from the design, which may name
    // anything: it becomes the current text font only when it names a
    // stitch font that reads; otherwise the font in use stays.
    const CString fontInUse = current.GetFontPath();
    current = m_stitchedText;
    CStitchFont font;
    if (!font.LoadFromFile(current.GetFontPath()))
        current.SetFontPath(fontInUse);
    // The text to edit comes from the selected items, replacing the one stored with this
    // character.
    if (CDesign* design = GetActiveDesign())
        current.SetText(CollectSelectedStitchedText(design));
    RunStitchTextDialog(this);
}

void CStitchTextChart::MovedBy(int dx, int dy)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return;
    // This item itself is not moved here. A follower that ends the line still gets dx, because the
    // flag is set after its move. With "AB" and "C" on two lines, moving A by (3, 2) moves B by
    // (3, 2) and C by (0, 2). The counter is wider than int so that adding 1 to the largest id
    // cannot overflow.
    BOOL lineEndPassed = m_lineEnd;
    // The ids of one text run one after another; a gap ends the chain.
    for (long long id = (long long)m_textId + 1; id <= 0x7FFFFFFF; id++) {
        const int i = design->FindTextObject((int)id);
        if (i < 0)
            break;
        if (!lineEndPassed)
            design->SetObjectX(i, design->GetObjectX(i) + dx);
        design->SetObjectY(i, design->GetObjectY(i) + dy);
        if (static_cast<CStitchTextChart*>(design->GetObject(i))->IsLineEnd())
            lineEndPassed = TRUE;
    }
}

// Follows object order, not position on the chart. A selected last character that ends its line
// leaves a closing CR LF, which the Text dialog's constructor strips.
CString CollectSelectedStitchedText(CDesign* design)
{
    CString text;
    for (int i = 0; i < design->GetObjectCount(); i++) {
        CPlacedChart* item = design->GetObject(i);
        if (!item->IsSelected() || item->GetTypeId() != ITEM_TYPE_STITCH_TEXT)
            continue;
        auto* character = static_cast<CStitchTextChart*>(item);
        text += CString(std::string(1, (char)character->GetCharacter()));
        if (character->IsLineEnd())
            text += "\r\n";
    }
    return text;
}
