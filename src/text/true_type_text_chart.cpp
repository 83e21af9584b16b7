/*
 * Moves text settings between the shared current set and each placed text. Both constructors start
 * from the shared set, cloning and loading then put the object's own in its place, and editing
 * copies them back to the shared set. Recolouring changes the shown stitches and the source alike,
 * while new content goes in through the source.
 */
#include "text/true_type_text_chart.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "text/true_type_text_dlg.h"

CTrueTypeTextChart::CTrueTypeTextChart() : m_settings(GetCurrentTrueTypeText()) {}

CTrueTypeTextChart::CTrueTypeTextChart(CChart& chart) : m_settings(GetCurrentTrueTypeText())
{
    chart.CopyTo(this);
    MakeSourceFrom(chart);
}

CPlacedChart* CTrueTypeTextChart::Clone()
{
    CTrueTypeTextChart* clone = new CTrueTypeTextChart;
    // The constructor took the shared current settings, which may belong to another text.
    clone->m_settings = m_settings;
    return CloneInto(clone);
}

BOOL CTrueTypeTextChart::Save(CStream* stream)
{
    SavePlacedPart(stream, ITEM_TAG_PLACED);
    {
        CChunkWriter chunk(stream, TRUETYPE_TEXT_TAG_SETTINGS);
        m_settings.Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CTrueTypeTextChart::Load(CStream* stream)
{
    // Chunks with other tags are ignored; without a settings chunk the constructor's copy stays.
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == ITEM_TAG_PLACED)
            LoadPlacedPart(chunk);
        else if (tag == TRUETYPE_TEXT_TAG_SETTINGS)
            m_settings.Load(chunk);
    });
    return TRUE;
}

void CTrueTypeTextChart::Edit()
{
    GetCurrentTrueTypeText() = m_settings;
    RunTrueTypeTextDialog(this);
}

void CTrueTypeTextChart::ScaleTo(int width, int height)
{
    ResizeTrueTypeTextObject(this, width, height);
}

int CTrueTypeTextChart::GetFirstColour()
{
    if (GetLineCount() > 0) {
        CLineSegment line;
        GetLine(&line, 0);
        return line.GetColour();
    }
    // Goes down each column from the left, so a stitch at (0, 9) is found before one at (1, 0).
    for (int x = 0; x < GetWidth(); x++)
        for (int y = 0; y < GetHeight(); y++) {
            const CCell* cell = GetCellAt(x, y);
            for (int quarter : {cell->GetTopLeft(), cell->GetTopRight(), cell->GetBottomLeft(), cell->GetBottomRight()})
                if (quarter)
                    return quarter;
        }
    return GetCurrentThreadColour();
}

void CTrueTypeTextChart::SetAllColours(int colour)
{
    int table[256];
    for (int& entry : table)
        entry = colour;
    // 0 marks an empty quarter, which must stay empty.
    table[0] = 0;
    RemapColours(table);
    // A later turn or scaling rebuilds from the source.
    if (CChart* source = GetSource())
        source->RemapColours(table);
}

void CTrueTypeTextChart::ReplaceContent(const CDesign& design)
{
    ReplaceSource(design);
}
