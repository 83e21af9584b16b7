#include "text/stitched_text.h"

#include "chart/design.h"
#include "document/active_design.h"
#include "foundation/settings_file.h"
#include "foundation/single_chunk.h"
#include "foundation/streams.h"
#include "palette/palette_colour.h"
#include "platform/base/folders.h"
#include "shell/file_dialogs.h"
#include "text/stitch_font.h"
#include "text/stitch_text_chart.h"
#include "text/text_effect.h"

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

int g_stitchTextIdCounter = -1;

// Lays one line out at the pen's start, allocating the grid first when
// asked; the effect's per-line step follows.
// A character the font lacks (an empty glyph included) is given neither a
// character object nor a width of its own.
int StitchedAdvance(CStitchFont& font, int c)
{
    return font.GetStitchedGlyph(c) ? font.GetCharWidth(c) : font.GetWordSpacing();
}

void LayOutStitchedLine(CStitchFont& font, const CString& line, CDesign* design, BOOL allocate, CTextEffect* effect)
{
    const int length = line.GetLength();
    auto at = [&](int i) { return i < length ? (int)(unsigned char)line[i] : 0; };
    if (allocate) {
        int width = 0;
        for (int i = 0; i < length; i++) {
            width += StitchedAdvance(font, at(i));
            if (i + 1 < length)
                width += font.GetSpacing(at(i), at(i + 1));
        }
        design->AllocateGrid(width > 0 ? width : 1, std::max(font.GetCellHeight(), 1));
    }
    int pen = 0;
    CStitchTextChart* last = nullptr;
    for (int i = 0; i < length; i++) {
        const int c = at(i);
        if (CStitchFontGlyph* glyph = font.GetStitchedGlyph(c)) {
            last = new CStitchTextChart(*glyph->GetChart(), c, FALSE);
            design->AddObject(pen - glyph->GetStitchedLeft(), 0, last, 0, 1);
        }
        pen += font.GetSpacing(c, at(i + 1)) + StitchedAdvance(font, c);
    }
    // The last character placed ends the line even when spaces or
    // characters the font lacks follow it: the break would otherwise be
    // lost when the text is collected again for editing.
    if (last)
        last->SetLineEnd(TRUE);
    if (effect)
        effect->ApplyPerLine(design);
}

// A new design with the source's colours and its objects pasted at (dx, dy).
CDesign* RepastedStitchedDesign(CDesign* source, int width, int height, int dx, int dy)
{
    auto* result = new CDesign;
    result->CopyColoursFrom(*source);
    result->AllocateGrid(std::max(width, 1), std::max(height, 1));
    result->PasteComposite(*source, dx, dy, 0, 1);
    return result;
}

} // namespace

CStitchedText& GetCurrentStitchedText()
{
    // A run starts with the font last chosen, or else with the sans serif
    // font the program ships, so that text can be typed at once.
    static CStitchedText current = [] {
        CStitchedText text;
        CString path = GetSettingString("CrossStitchText", "Font", "");
        std::error_code error;
        if (path.IsEmpty() || !std::filesystem::is_regular_file((const char*)path, error))
            path = (GetProgramFolder() + "/sans10.wfn").c_str();
        if (std::filesystem::is_regular_file((const char*)path, error))
            text.SetFontPath(path);
        return text;
    }();
    return current;
}

int NextStitchTextId()
{
    if (g_stitchTextIdCounter < 0) {
        const int high = std::rand();
        g_stitchTextIdCounter = (int)(((unsigned)high * 32768u + (unsigned)std::rand()) & 0x3FFFFFFFu);
    }
    return ++g_stitchTextIdCounter;
}

void ResetStitchTextIdCounter(int value)
{
    g_stitchTextIdCounter = value;
}

std::vector<CString> SplitStitchedTextLines(const CString& text)
{
    std::vector<CString> lines;
    const int length = text.GetLength();
    int start = 0;
    for (int i = 0; i < length; i++) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.push_back(text.Mid(start, i - start));
        if (i + 1 < length && (text[i + 1] == '\r' || text[i + 1] == '\n') && text[i + 1] != c)
            i++;
        start = i + 1;
    }
    if (start < length || lines.empty())
        lines.push_back(text.Mid(start));
    return lines;
}

BOOL CStitchedText::ChooseFontFile(BOOL browse)
{
    char path[MAX_PATH] = {};
    std::strncpy(path, m_fontPath, MAX_PATH - 1);
    if (!RunOpenFileDialog(browse, path, "Open", 2, TRUE, FALSE))
        return FALSE;
    m_fontPath = path;
    WriteSettingString("CrossStitchText", "Font", path);
    return TRUE;
}

CDesign* CStitchedText::BuildDesign(CTextEffect* effect) const
{
    CStitchFont font;
    if (m_fontPath.IsEmpty() || !font.LoadFromFile(m_fontPath))
        return nullptr;
    return BuildDesignWith(font, effect);
}

CDesign* CStitchedText::BuildDesignWith(CStitchFont& font, CTextEffect* effect) const
{
    // An id no object carries keeps this text's chain apart from the last.
    NextStitchTextId();
    const std::vector<CString> lines = SplitStitchedTextLines(m_text);
    std::unique_ptr<CDesign> result(new CDesign);
    if (CDesign* active = GetActiveDesign())
        result->CopyColoursFrom(*active);
    for (int i = 0; i < 256; i++)
        result->SetColour("", i, font.GetPaletteColour(i));
    if (lines.size() == 1) {
        LayOutStitchedLine(font, lines[0], result.get(), FALSE, effect);
    } else {
        int widest = 0;
        for (const CString& line : lines) {
            CDesign scratch;
            LayOutStitchedLine(font, line, &scratch, TRUE, nullptr);
            widest = std::max(widest, scratch.GetWidth());
        }
        int y = 0;
        for (const CString& line : lines) {
            CDesign scratch;
            LayOutStitchedLine(font, line, &scratch, TRUE, effect);
            const int spare = widest - scratch.GetWidth();
            const int offset = m_justification == 1 ? spare : m_justification == 2 ? spare / 2 : 0;
            result->PasteComposite(scratch, offset, y, 0, 1);
            y += scratch.GetHeight();
        }
    }
    result->AllocateGrid(1, 1);
    result->TrimObjects();
    int x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    if (result->GetObjectCount() > 0) {
        result->GetObjectsBounds(&x0, &y0, &x1, &y1, FALSE);
        x1 = std::max(x1, x0 + 1);
        y1 = std::max(y1, y0 + 1);
    }
    std::unique_ptr<CDesign> placed(RepastedStitchedDesign(result.get(), x1 - x0, y1 - y0, -x0, -y0));
    if (effect) {
        effect->ApplyFullText(placed.get());
        placed->TrimObjects();
    }
    return placed.release();
}

void CStitchedText::Save(CStream* stream) const
{
    WriteSingleChunk(stream, STITCHED_TEXT_TAG, [&] {
        WriteString(stream, m_fontPath);
        WriteInt(stream, m_justification);
        WriteString(stream, m_text);
    });
}

void CStitchedText::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == STITCHED_TEXT_TAG) {
            ReadString(chunk, m_fontPath);
            ReadInt(chunk, &m_justification);
            ReadString(chunk, m_text);
        }
    });
}
