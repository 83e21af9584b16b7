/*
 * Keeps an alphabet of up to 256 small stitch charts, measures and spaces them, and loads them
 * from a chunked or a raw format. When the font has a document, editing happens in the document's
 * design: CollectGlyphs cuts the glyphs out of its grid and LayOutGlyphs pastes them back. A
 * layout change must therefore collect under the old cell size, border and count before it changes
 * them, resizes the design and lays out again. Without a document these design steps do nothing,
 * and the glyph array alone holds the characters.
 */
#include "text/stitch_font.h"

#include "chart/cell.h"
#include "chart/design.h"
#include "chart/layer_state.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/referenced_files.h"
#include "foundation/single_chunk.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "palette/design_palette.h"
#include "palette/palette_bar_requests.h"
#include "shell/post_frame_command.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

// ---- Glyph ----

CStitchFontGlyph::CStitchFontGlyph() : m_chart(new CChart) {}

CStitchFontGlyph::~CStitchFontGlyph() = default;

// Copies the contents into the glyph's own chart, so the caller keeps its chart; LoadRaw passes
// one on its stack. Null or the glyph's own chart changes nothing.
void CStitchFontGlyph::SetChart(CChart* chart)
{
    if (chart && chart != m_chart.get())
        chart->CopyTo(m_chart.get());
}

void CStitchFontGlyph::SetBox(int left, int right, int top, int bottom)
{
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
}

void CStitchFontGlyph::Save(CStream* stream)
{
    WriteSingleChunk(stream, STITCH_FONT_TAG_GLYPH, [&] {
        WriteInt(stream, m_left);
        WriteInt(stream, m_right);
        WriteInt(stream, m_top);
        WriteInt(stream, m_bottom);
        m_chart->Save(stream);
    });
}

void CStitchFontGlyph::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == STITCH_FONT_TAG_GLYPH) {
            ReadInt(chunk, &m_left);
            ReadInt(chunk, &m_right);
            ReadInt(chunk, &m_top);
            ReadInt(chunk, &m_bottom);
            m_chart->Load(chunk);
        }
    });
}

// Replaces the chart object, so a pointer obtained earlier from GetChart is dead afterwards; a
// successful Resize has the same effect. The area returned by CopyArea is owned here and freed on
// return.
void CStitchFontGlyph::ExtractFrom(CDesign* design, int x, int y, int w, int h)
{
    std::unique_ptr<CDesign> area(design->CopyArea(x, y, w, h));
    m_chart.reset(new CChart);
    area->CChart::CopyTo(m_chart.get());
}

void CStitchFontGlyph::PlaceInto(CDesign* design, int x, int y)
{
    design->PasteChart(m_chart.get(), x, y, 0, 1);
}

void CStitchFontGlyph::Resize(int width, int height, int dx, int dy)
{
    std::unique_ptr<CChart> resized(new CChart);
    // Sizes below 1 are raised to 1. If the grid cannot be allocated, the glyph keeps its old
    // chart.
    if (!resized->AllocateGrid(std::max(width, 1), std::max(height, 1)))
        return;
    resized->PasteChart(m_chart.get(), dx, dy, 0, 1);
    m_chart = std::move(resized);
}

int CStitchFontGlyph::GetStitchedLeft() const
{
    int l = 0, t = 0, r = 0, b = 0;
    m_chart->GetStitchedBounds(&l, &t, &r, &b);
    return l;
}

int CStitchFontGlyph::GetStitchedRight() const
{
    int l = 0, t = 0, r = 0, b = 0;
    m_chart->GetStitchedBounds(&l, &t, &r, &b);
    return r;
}

namespace {

// Whether the chart holds anything stitched at all.
bool StitchFontChartHasContent(CChart* chart)
{
    for (int y = 0; y < chart->GetHeight(); y++)
        for (int x = 0; x < chart->GetWidth(); x++)
            if (chart->GetCellAt(x, y)->IsNotAll(0) || chart->GetStitchCellAt(x, y))
                return true;
    return chart->GetLineCount() > 0 || chart->GetSpecialtyStitchCount() > 0 || chart->GetLineObjectCount() > 0;
}

// One byte a cell: 1 where something is stitched (cells, and the cells the
// lines pass through), 2 directly above or below such a cell.
std::vector<BYTE> BuildKerningOccupancy(CChart* chart, bool* any)
{
    const int w = chart->GetWidth(), h = chart->GetHeight();
    std::vector<BYTE> map((size_t)w * (size_t)h, 0);
    *any = false;
    auto mark = [&](long long x, long long y) {
        x = std::clamp<long long>(x, 0, w - 1);
        y = std::clamp<long long>(y, 0, h - 1);
        map[(size_t)y * w + (size_t)x] = 1;
        *any = true;
    };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (chart->GetCellAt(x, y)->IsNotAll(0)) {
                map[(size_t)y * w + x] = 1;
                *any = true;
            }
    const int count = chart->GetLineCount();
    double minX = w, maxX = -1.0;
    CLineSegment line;
    for (int i = 0; i < count; i++) {
        chart->GetLine(&line, i);
        for (const CDoublePoint p : {line.GetStart(), line.GetEnd()}) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
    }
    // A line end is pulled 1/256 toward the middle of all lines, so that one exactly on a cell
    // border counts for the cell inside. In a chart 4 wide with lines from x = 0 to 4, the middle
    // is 2 and the right end becomes 3.996, which is cell 3; without the nudge it would be cell 4,
    // outside the chart.
    const double middle = (minX + maxX) / 2;
    auto nudge = [&](double x) { return x >= middle ? x - 1.0 / 256 : x + 1.0 / 256; };
    // A damaged font may give lines far outside its cells: the ends are
    // taken in wide integers and only the chart's rows and the edge just
    // beyond each side (where a line on the chart's border ends) are
    // walked.
    auto cell = [](double v) { return (long long)std::clamp(v, -1e9, 1e9); };
    for (int i = 0; i < count; i++) {
        chart->GetLine(&line, i);
        CDoublePoint a = line.GetStart(), b = line.GetEnd();
        const long long x0 = cell(nudge(a.x)), x1 = cell(nudge(b.x));
        const long long y0 = cell(a.y), y1 = cell(b.y);
        // The kerning profiles use just the outermost mark of a row, so a level line needs only
        // its two ends.
        if (y0 == y1) {
            mark(x0, y0);
            mark(x1, y1);
            continue;
        }
        const long long top = std::max(std::min(y0, y1), -1LL), bottom = std::min(std::max(y0, y1), (long long)h);
        // Integer interpolation finds the line's cell in each row: from cell (0, 0) to (4, 2), row
        // 1 marks x = 0 + 1 * 4 / 2 = 2. Rows -1 and h are folded onto the border rows by mark.
        // With the ends limited to 1e9 the product fits 64 bits.
        for (long long k = top; k <= bottom; k++)
            mark(x0 + (k - y0) * (x1 - x0) / (y1 - y0), k);
    }
    // Widening writes to a copy while map is read, so a 2 does not spread further than one row.
    std::vector<BYTE> widened = map;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (map[(size_t)y * w + x] != 1)
                continue;
            for (int ny : {y - 1, y + 1})
                if (ny >= 0 && ny < h && widened[(size_t)ny * w + x] == 0)
                    widened[(size_t)ny * w + x] = 2;
        }
    return widened;
}

// Lowers rows until neighbours differ by at most one.
void SmoothKerningProfile(std::vector<int>& gaps)
{
    // Each lowering restarts the scan, since it may upset a pair already passed; values only fall,
    // so the loop ends. {5, 1, 4} becomes {2, 1, 4} and then {2, 1, 2}.
    for (size_t r = 1; r < gaps.size();) {
        if (gaps[r] > gaps[r - 1] + 1) {
            gaps[r] = gaps[r - 1] + 1;
            r = 1;
        } else if (gaps[r - 1] > gaps[r] + 1) {
            gaps[r - 1] = gaps[r] + 1;
            r = 1;
        } else {
            r++;
        }
    }
}

} // namespace

// When the bounds are 1 wide or less they do not settle whether the chart is empty, so its
// contents are checked. An empty chart gives 0, which GetStitchedGlyph relies on; one with content
// gives at least 1.
int CStitchFontGlyph::GetStitchedWidth() const
{
    const int width = GetStitchedRight() - GetStitchedLeft();
    if (width <= 1 && !StitchFontChartHasContent(m_chart.get()))
        return 0;
    return std::max(width, 1);
}

// In each shared row, the free cells after this glyph's last mark and those before the right
// glyph's first mark are added up. The smallest sum is how far the two charts may overlap. A row
// without marks counts as wholly free until smoothing ties it to its neighbours.
int CStitchFontGlyph::GetKerning(const CStitchFontGlyph& right) const
{
    CChart* l = m_chart.get();
    CChart* r = right.m_chart.get();
    const int lw = l->GetWidth(), lh = l->GetHeight(), rw = r->GetWidth(), rh = r->GetHeight();
    if (lw < 1 || lh < 1 || rw < 1 || rh < 1)
        return 0;
    bool anyL = false, anyR = false;
    const std::vector<BYTE> mapL = BuildKerningOccupancy(l, &anyL);
    const std::vector<BYTE> mapR = BuildKerningOccupancy(r, &anyR);
    std::vector<int> gapL((size_t)lh, lw), gapR((size_t)rh, rw);
    for (int y = 0; y < lh; y++)
        for (int x = lw - 1; x >= 0; x--)
            if (mapL[(size_t)y * lw + x]) {
                gapL[(size_t)y] = lw - 1 - x;
                break;
            }
    for (int y = 0; y < rh; y++)
        for (int x = 0; x < rw; x++)
            if (mapR[(size_t)y * rw + x]) {
                gapR[(size_t)y] = x;
                break;
            }
    // Free space may now grow by at most one cell a row, which keeps the other glyph from slipping
    // deep into a narrow notch.
    SmoothKerningProfile(gapL);
    SmoothKerningProfile(gapR);
    int best = anyL && anyR ? lw + rw - 1 : 0;
    // The right glyph's profile covers only its own rows.
    for (int y = 0; y < std::min(lh, rh); y++)
        best = std::min(best, gapL[(size_t)y] + gapR[(size_t)y]);
    // Converts the overlap from chart edges to stitched bounds by taking off the blank margins.
    // With best 5, a left chart 8 wide stitched up to 6 and a right glyph starting at 1, 5 - 2 - 1
    // leaves 2.
    return best - (lw - GetStitchedRight()) - right.GetStitchedLeft();
}

// ---- Font ----

CStitchFont::CStitchFont() : m_palette(new CDesignPalette) {}

CStitchFont::~CStitchFont() = default;

CStitchFontGlyph* CStitchFont::GetGlyph(int c) const
{
    return c >= 0 && c < 256 ? m_glyphs[c].get() : nullptr;
}

// Ownership passes here even when c is out of range: the glyph is then deleted, so the caller must
// not use it afterwards.
void CStitchFont::SetGlyph(int c, CStitchFontGlyph* glyph)
{
    if (c >= 0 && c < 256)
        m_glyphs[c].reset(glyph);
    else
        delete glyph;
}

void CStitchFont::RemoveAllGlyphs()
{
    for (auto& glyph : m_glyphs)
        glyph.reset();
}

// Together with GetRows this gives grids of 12 x 8, 16 x 8 and 16 x 16 for 96, 128 and any other
// count, so an unknown count from a file still yields a complete grid.
int CStitchFont::GetColumns() const
{
    return m_charCount == 96 ? 12 : 16;
}

int CStitchFont::GetRows() const
{
    return m_charCount == 96 || m_charCount == 128 ? 8 : 16;
}

int CStitchFont::GetFirstChar() const
{
    return m_charCount == 96 ? 32 : 0;
}

// Codes fill the grid row by row. With 96 characters, a border of 10 and cells of 8 x 12, code 65
// has i = 33, column 9 and row 2, so its origin is (82, 34). On FALSE, x and y are left untouched.
BOOL CStitchFont::GetCellOrigin(int c, int* x, int* y) const
{
    const int i = c - GetFirstChar();
    if (i < 0 || i >= GetColumns() * GetRows())
        return FALSE;
    *x = m_border + (i % GetColumns()) * m_cellWidth;
    *y = m_border + (i / GetColumns()) * m_cellHeight;
    return TRUE;
}

CPaletteColour CStitchFont::GetPaletteColour(int index) const
{
    return m_palette->GetEntry(index);
}

// A missing glyph takes the word spacing like a blank, whereas a glyph that is present but empty
// has width 0.
int CStitchFont::GetCharWidth(int c) const
{
    const CStitchFontGlyph* glyph = GetGlyph(c);
    if (c == 32 || !glyph)
        return m_wordSpacing;
    return glyph->GetStitchedWidth();
}

CStitchFontGlyph* CStitchFont::GetStitchedGlyph(int c) const
{
    CStitchFontGlyph* glyph = GetGlyph(c);
    return glyph && glyph->GetStitchedWidth() > 0 ? glyph : nullptr;
}

// A space already carries the word spacing as its width, so nothing is added beside it. In a
// joined font, two stitched lower-case letters get their kerning negated, as an overlap; other
// pairs get the fixed spacing.
int CStitchFont::GetSpacing(int c1, int c2) const
{
    if (c1 == 32 || c2 == 32)
        return 0;
    auto lower = [](int c) { return c >= 0 && c < 128 && std::islower(c); };
    if (m_joined && lower(c1) && lower(c2) && GetStitchedGlyph(c1) && GetStitchedGlyph(c2))
        return -GetGlyph(c1)->GetKerning(*GetGlyph(c2));
    return m_charSpacing;
}

CDesign* CStitchFont::GetFontDesign()
{
    CTavelDoc* document = GetDocument();
    return document ? static_cast<CDesign*>(document) : nullptr;
}

// The size comes from the layout members, so they must be set before the call: 96 characters of 10
// x 12 with a border of 10 need 12 * 10 + 20 = 140 by 8 * 12 + 20 = 116 stitches.
void CStitchFont::FitDesignToLayout()
{
    CTavelDoc* document = GetDocument();
    if (!document)
        return;
    if (document == GetActiveDocument()) {
        ResizeActiveDesign(GetDesignWidth(), GetDesignHeight(), TRUE, 0, 0, 0);
        SetActiveDocumentChanged(TRUE);
    } else {
        document->Resize(GetDesignWidth(), GetDesignHeight());
        document->SetChanged(TRUE);
    }
}

// Afterwards all 256 codes have a glyph, which LoadRaw depends on when it fills them. Existing
// charts keep their own size; only their stored box changes.
void CStitchFont::SetCellSize(int width, int height, int baseLine)
{
    m_cellWidth = width;
    m_cellHeight = height;
    m_baseLine = baseLine;
    FitDesignToLayout();
    for (auto& glyph : m_glyphs) {
        if (!glyph)
            glyph.reset(new CStitchFontGlyph);
        glyph->SetBox(0, width, 0, height);
    }
}

void CStitchFont::MoveBaseLine(int delta)
{
    m_baseLine = std::clamp(m_baseLine + delta, 0, m_cellHeight);
    RequestViewRedraw();
}

void CStitchFont::SetAttributes(int charSpacing, int wordSpacing, int border, int charCount, BOOL joined)
{
    // Collecting and laying out every glyph of a large font takes a while.
    CNestedWaitCursor wait;
    // Every line is collected and laid out again, those of hidden and
    // fixed layers too: the layout clears every line of the design.
    CParkedLinesJoined parked(GetFontDesign());
    // Must run before the members change, because it finds the characters by the old border,
    // column count and first code.
    CollectGlyphs();
    m_charSpacing = charSpacing;
    m_wordSpacing = wordSpacing;
    m_border = border;
    m_charCount = charCount;
    m_joined = joined ? TRUE : FALSE;
    FitDesignToLayout();
    LayOutGlyphs();
    PostFrameCommand(4077);
}

// Positive amounts add stitches on a side and negative ones trim: a cell 10 wide with left -2 and
// right 1 becomes 9 wide, its contents moved two to the left.
void CStitchFont::AlterCharacterSize(int left, int right, int up, int down)
{
    CNestedWaitCursor wait;
    CParkedLinesJoined parked(GetFontDesign());
    CollectGlyphs();
    const int width = left + m_cellWidth + right, height = up + m_cellHeight + down;
    if (width < 1 || height < 1)
        return;
    // Glyphs outside the current character count are resized too, so that they fit if a larger
    // count shows them later.
    for (auto& glyph : m_glyphs)
        if (glyph)
            glyph->Resize(width, height, left, up);
    m_cellWidth = width;
    m_cellHeight = height;
    FitDesignToLayout();
    LayOutGlyphs();
    PostFrameCommand(4077);
}

// Refreshes just the codes the design shows. Glyphs of other codes keep what they hold, so going
// from 256 characters to 96 and back does not lose them.
void CStitchFont::CollectGlyphs()
{
    CDesign* design = GetFontDesign();
    if (!design)
        return;
    const int first = GetFirstChar(), count = GetColumns() * GetRows();
    for (int c = first; c < first + count && c < 256; c++) {
        int x = 0, y = 0;
        GetCellOrigin(c, &x, &y);
        if (!m_glyphs[c])
            m_glyphs[c].reset(new CStitchFontGlyph);
        m_glyphs[c]->ExtractFrom(design, x, y, m_cellWidth, m_cellHeight);
    }
}

void CStitchFont::LayOutGlyphs()
{
    CDesign* design = GetFontDesign();
    if (!design)
        return;
    // The grid was reallocated to the new layout; lines left from the old
    // layout would no longer sit on their characters.
    design->DeleteAllLines();
    const int first = GetFirstChar(), count = GetColumns() * GetRows();
    for (int c = first; c < first + count && c < 256; c++) {
        int x = 0, y = 0;
        if (m_glyphs[c] && GetCellOrigin(c, &x, &y))
            m_glyphs[c]->PlaceInto(design, x, y);
    }
}

// ---- Saving ----

BOOL CStitchFont::Save(CStream* stream)
{
    CNestedWaitCursor wait;
    // The characters are saved with the lines of hidden and fixed layers.
    CParkedLinesJoined parked(GetFontDesign());
    CollectGlyphs();
    if (CDesign* design = GetFontDesign()) {
        CChunkWriter chunk(stream, STITCH_FONT_TAG_COLOURS);
        design->SaveColours(stream);
    }
    {
        CChunkWriter chunk(stream, STITCH_FONT_TAG_FONT);
        // ReadLayout takes the first six values in this order and LoadChunks the joined flag after
        // them, so the order cannot change on one side alone.
        for (int value : {m_charCount, m_cellWidth, m_cellHeight, m_border, m_wordSpacing, m_charSpacing, (int)m_joined})
            WriteInt(stream, value);
        // Each entry is a code followed by its glyph, with no count before the list: ReadGlyphList
        // goes on until no further code can be read. Codes outside the current character count are
        // written too.
        for (int c = 0; c < 256; c++) {
            if (!m_glyphs[c])
                continue;
            WriteInt(stream, c);
            m_glyphs[c]->Save(stream);
        }
    }
    {
        CChunkWriter chunk(stream, STITCH_FONT_TAG_BASE_LINE);
        WriteInt(stream, m_baseLine);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

void CStitchFont::SaveSettings(CStream* stream)
{
    WriteSingleChunk(stream, STITCH_FONT_TAG_SETTINGS, [&] {
        for (int value : {m_charCount, m_cellWidth, m_cellHeight, m_border, m_wordSpacing, m_charSpacing,
                          (int)m_joined, m_baseLine})
            WriteInt(stream, value);
    });
}

void CStitchFont::LoadSettings(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == STITCH_FONT_TAG_SETTINGS) {
            int joined = m_joined;
            ReadLayout(chunk);
            ReadInt(chunk, &joined);
            ReadInt(chunk, &m_baseLine);
            // ReadLayout has limited the other values already; this second call is for the base
            // line read after it.
            KeepLayoutInBounds();
            m_joined = joined ? TRUE : FALSE;
        }
    });
}

BOOL CStitchFont::SaveToFile(const char* path)
{
    CStream* stream = OpenStream(path, 0x11, TRUE);
    if (!stream) {
        ShowErrorForFile("Could not write file %s!", path);
        return FALSE;
    }
    BOOL saved = Save(stream);
    // A failed close has said why and kept the previous file; the font
    // design keeps its name and its change mark, so that closing it still
    // asks. A stand-alone font leaves the open designs alone.
    if (CloseStream(stream) != 0)
        saved = FALSE;
    if (saved)
        if (CTavelDoc* document = GetDocument()) {
            document->SetChanged(FALSE);
            document->SetPathName(path, FALSE);
        }
    return saved;
}

BOOL CStitchFont::LoadFromFile(const char* path)
{
    CStream* stream = OpenReferencedFile(path, ReferencedFileKind::StitchFont);
    if (!stream)
        return FALSE;
    const BOOL loaded = Load(stream);
    if (loaded)
        if (CTavelDoc* document = GetDocument())
            document->SetPathName(path, FALSE);
    CloseStream(stream);
    return loaded;
}

// ---- Loading ----

BOOL CStitchFont::Load(CStream* stream)
{
    CNestedWaitCursor wait;
    CDesign* source = GetFontDesign();
    if (!source)
        source = GetActiveDesign();
    if (source && source->GetPalette(0))
        *m_palette = *source->GetPalette(0);
    else
        m_palette.reset(new CDesignPalette);
    RemoveAllGlyphs();
    short version = 0;
    // The leading short tells the formats apart. Rewinding lets either loader start at the
    // beginning, and LoadRaw reads the version again itself.
    const BOOL versionRead = ReadShort(stream, &version);
    SeekStream(stream, 0);
    if (versionRead && (version == STITCH_FONT_RAW_VERSION_OLD || version == STITCH_FONT_RAW_VERSION)) {
        if (!LoadRaw(stream))
            return FALSE;
    } else {
        LoadChunks(stream);
    }
    if (CTavelDoc* document = GetDocument()) {
        LayOutGlyphs();
        // FitDesignToLayout marks the document changed while the file is being read, so the mark
        // is cleared after it.
        document->SetChanged(FALSE);
    }
    return TRUE;
}

// The list ends at a failed read or at a code outside 0 to 255, which is tested before it indexes
// the array. A code that occurs twice keeps the later glyph.
void CStitchFont::ReadGlyphList(CStream* body)
{
    int c = 0;
    while (ReadInt(body, &c) && c >= 0 && c < 256) {
        CStitchFontGlyph* glyph = new CStitchFontGlyph;
        m_glyphs[c].reset(glyph);
        glyph->Load(body);
    }
}

void CStitchFont::LoadColours(CStream* body)
{
    if (CDesign* design = GetFontDesign()) {
        design->LoadColours(body, TRUE);
        // The font design's colours are now the file's: the bar shows them.
        RebuildPaletteBar();
        return;
    }
    // A font without a document has no design to take the colours, so a temporary one parses them
    // and its palette entries are copied out, at most 256.
    std::unique_ptr<CDesign> scratch(new CDesign);
    scratch->LoadColours(body, FALSE);
    if (CDesignPalette* palette = scratch->GetPalette(0))
        for (int i = 0; i <= std::min(scratch->GetLastColourIndex(), 255); i++)
            m_palette->SetEntry(i, palette->GetEntry(i));
}

void CStitchFont::ReadLayout(CStream* body)
{
    for (int* value : {&m_charCount, &m_cellWidth, &m_cellHeight, &m_border, &m_wordSpacing, &m_charSpacing})
        ReadInt(body, value);
    KeepLayoutInBounds();
}

// The character count is not limited here; GetColumns and GetRows treat an unknown value like 256.
void CStitchFont::KeepLayoutInBounds()
{
    m_cellWidth = std::clamp(m_cellWidth, 1, CHART_MAX_SIDE);
    m_cellHeight = std::clamp(m_cellHeight, 1, CHART_MAX_SIDE);
    m_border = std::clamp(m_border, 0, CHART_MAX_SIDE);
    m_baseLine = std::clamp(m_baseLine, 0, CHART_MAX_SIDE);
    m_wordSpacing = std::clamp(m_wordSpacing, 0, 100);
    m_charSpacing = std::clamp(m_charSpacing, 0, 100);
}

void CStitchFont::LoadChunks(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        switch (tag) {
        case STITCH_FONT_TAG_COLOURS:
            LoadColours(chunk);
            break;
        // This chunk stores just the cell size before the glyphs; the count is set to 256 and the
        // border to one cell height. The height is limited first, so the border taken from it is
        // within bounds as well.
        case STITCH_FONT_TAG_OLDEST:
            ReadInt(chunk, &m_cellWidth);
            ReadInt(chunk, &m_cellHeight);
            KeepLayoutInBounds();
            m_charCount = 256;
            m_border = m_cellHeight;
            FitDesignToLayout();
            ReadGlyphList(chunk);
            break;
        // The two chunks differ only in the joined flag, which stands between the layout and the
        // glyphs and must be read before the list.
        case STITCH_FONT_TAG_OLDER:
        case STITCH_FONT_TAG_FONT: {
            ReadLayout(chunk);
            if (tag == STITCH_FONT_TAG_FONT) {
                int joined = 0;
                ReadInt(chunk, &joined);
                m_joined = joined ? TRUE : FALSE;
            }
            FitDesignToLayout();
            ReadGlyphList(chunk);
            break;
        }
        case STITCH_FONT_TAG_BASE_LINE:
            ReadInt(chunk, &m_baseLine);
            KeepLayoutInBounds();
            break;
        default:
            break;
        }
    });
}

namespace {

// Coordinates count half stitches: LoadRaw adds 2 to them where it moves a cell by 1.
struct RawStitchFontLine {
    short x1, y1, x2, y2;
    WORD colour;
};

struct RawStitchFontChar {
    int width = 0, height = 0, ascent = 0;
    std::vector<BYTE> cells;
    std::vector<RawStitchFontLine> lines;
};

// Run-length pairs (count, value), a count of 0 standing for 256, until
// out is full; the rest of the last run is dropped.
BOOL ReadStitchFontRuns(CStream* stream, std::vector<BYTE>& out)
{
    size_t filled = 0;
    while (filled < out.size()) {
        BYTE pair[2];
        if (ReadBytes(stream, pair, 2) != 2)
            return FALSE;
        // For an output of four bytes, the pairs (3, 1) and (5, 2) give 1, 1, 1, 2: the second run
        // is cut from 5 to 1.
        const size_t run = std::min<size_t>(pair[0] ? pair[0] : 256, out.size() - filled);
        std::fill_n(out.begin() + (std::ptrdiff_t)filled, run, pair[1]);
        filled += run;
    }
    return TRUE;
}

// One character record at the stream's position; FALSE when it is damaged.
BOOL ReadRawStitchFontChar(CStream* stream, int version, RawStitchFontChar* out)
{
    short width = 0, topY = 0, height = 0, baseY = 0;
    if (!ReadShort(stream, &width) || !ReadShort(stream, &topY) || !ReadShort(stream, &height) ||
        !ReadShort(stream, &baseY) || width < 1 || height < 1)
        return FALSE;
    const long long bytes = 4LL * width * height;
    // Every pair yields at most 256 bytes, so a record needs at least this
    // much of the file: larger sizes cannot be sound.
    const long long left = GetStreamLength(stream) - TellStream(stream);
    // A 10 x 10 character has 400 bytes, so it needs at least two pairs, 4 bytes of the file.
    // Testing this before the allocation keeps a damaged size from claiming a huge buffer.
    if ((bytes + 255) / 256 * 2 > left)
        return FALSE;
    out->width = width;
    out->height = height;
    out->ascent = baseY - topY;
    out->cells.assign((size_t)bytes, 0);
    if (!ReadStitchFontRuns(stream, out->cells))
        return FALSE;
    short count = 0;
    // A line takes five shorts, 10 bytes, so the whole list is known to lie within the stream
    // before its lines are read.
    if (!ReadShort(stream, &count) || count < 0 ||
        10LL * count > GetStreamLength(stream) - TellStream(stream))
        return FALSE;
    for (int i = 0; i < count; i++) {
        RawStitchFontLine line{};
        short colour = 0;
        ReadShort(stream, &line.x1);
        ReadShort(stream, &line.y1);
        ReadShort(stream, &line.x2);
        ReadShort(stream, &line.y2);
        ReadShort(stream, &colour);
        line.colour = (WORD)colour;
        if (version == STITCH_FONT_RAW_VERSION_OLD && line.x1 == line.x2 && line.y1 == line.y2)
            continue;
        out->lines.push_back(line);
    }
    return TRUE;
}

} // namespace

// Works in two passes. The first reads the records and finds the largest width, ascent and depth;
// the second builds each glyph in a cell of the common size those maxima give, with the base lines
// aligned.
BOOL CStitchFont::LoadRaw(CStream* stream)
{
    short version = 0;
    int offsets[256];
    bool read = ReadShort(stream, &version);
    for (int& offset : offsets)
        read = read && ReadInt(stream, &offset);
    if (!read || (version != STITCH_FONT_RAW_VERSION_OLD && version != STITCH_FONT_RAW_VERSION)) {
        ShowError("Failed to read the font file");
        return FALSE;
    }
    const int length = GetStreamLength(stream);
    std::vector<std::unique_ptr<RawStitchFontChar>> chars(256);
    int widest = 0, depth = 0, ascent = 0, first = -1, last = -1, present = 0;
    for (int c = 0; c < 256; c++) {
        // A negative offset means that the character is absent.
        if (offsets[c] < 0)
            continue;
        auto record = std::make_unique<RawStitchFontChar>();
        // An offset past the end cannot hold a record.
        if (offsets[c] > length - 8 || SeekStream(stream, offsets[c]) != offsets[c] ||
            !ReadRawStitchFontChar(stream, version, record.get())) {
            RemoveAllGlyphs();
            ShowError("Corrupted font file");
            return FALSE;
        }
        widest = std::max(widest, record->width);
        depth = std::max(depth, record->height - record->ascent);
        ascent = std::max(ascent, record->ascent);
        if (first < 0)
            first = c;
        last = c;
        present++;
        chars[(size_t)c] = std::move(record);
        // The limit is tested after each record with the maxima so far, so an oversized font is
        // turned down before a grid is allocated. Ten characters in cells of 20 x 30 count as
        // 6000.
        const long long cells = (long long)(widest + 2) * (depth + ascent + 2) * present;
        if (depth + ascent + 2 > 0x7FFF || widest + 2 > 0x7FFF || cells > STITCH_FONT_MOST_RAW_CELLS) {
            RemoveAllGlyphs();
            ShowError("Corrupted font file");
            return FALSE;
        }
    }
    SetCellSize(widest + 2, depth + ascent + 2, depth + 1);
    // The border and the count change after SetCellSize has fitted the design, which is why it is
    // fitted again at the end.
    m_border = m_cellHeight;
    for (int c = 0; c < 256; c++) {
        const RawStitchFontChar* record = chars[(size_t)c].get();
        if (!record)
            continue;
        CChart chart;
        chart.AllocateGrid(m_cellWidth, m_cellHeight);
        // Characters with less ascent start lower so that the base lines meet: with a largest
        // ascent of 9, one of ascent 5 starts at row 5 and one of 9 at row 1, and both have their
        // base line at row 10.
        const int y0 = ascent + 1 - record->ascent;
        for (int k = 0; k < record->height; k++)
            for (int j = 0; j < record->width; j++) {
                const BYTE* q = &record->cells[((size_t)k * record->width + j) * 4];
                // Stored top-left, bottom-left, top-right, bottom-right.
                const CCell cell(q[0], q[2], q[1], q[3]);
                if (cell.IsNotAll(0))
                    chart.SetCellAt(j + 1, y0 + k, cell);
            }
        for (const RawStitchFontLine& raw : record->lines) {
            // Bit 0x4000 is a flag apart from the colour index; it is masked off here and passed
            // to the line separately.
            const int colour = raw.colour & ~0x4000;
            CLineSegment line(CShortPoint((short)(raw.x1 + 2), (short)(raw.y1 + 2 * y0)),
                              CShortPoint((short)(raw.x2 + 2), (short)(raw.y2 + 2 * y0)), colour,
                              (raw.colour & 0x4000) ? TRUE : FALSE);
            chart.AddLine(line);
        }
        m_glyphs[c]->SetChart(&chart);
    }
    // Picks the smallest set that holds the characters: codes 33 to 126 give 96, a code below 32
    // raises that to 128, and a code of 128 or above gives 256.
    if (present == 0)
        m_charCount = 96;
    else
        m_charCount = last >= 128 ? 256 : first < 32 ? 128 : 96;
    FitDesignToLayout();
    return TRUE;
}
