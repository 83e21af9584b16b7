// CStitchFont: an alphabet whose characters are small charts of stitches
// (CStitchFontGlyph), with the size of the character cell, the base line,
// the spacing rules and the colours. A font either stands alone (stitched
// text loads a ".WFN" file into one) or belongs to a font design, where the
// characters sit in a grid of character cells that the user edits as an
// ordinary chart.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <memory>

struct CStream;
class CChart;
class CDesign;
class CDesignPalette;
class CPaletteColour;
class CTavelDoc;

constexpr int STITCH_FONT_TAG_COLOURS = 6331;
constexpr int STITCH_FONT_TAG_FONT = 6332;
constexpr int STITCH_FONT_TAG_BASE_LINE = 6333;
constexpr int STITCH_FONT_TAG_OLDEST = 6329;
constexpr int STITCH_FONT_TAG_OLDER = 6330;
constexpr int STITCH_FONT_TAG_GLYPH = 1967;
constexpr int STITCH_FONT_TAG_SETTINGS = 6132;
constexpr int STITCH_FONT_RAW_VERSION_OLD = 1642;
constexpr int STITCH_FONT_RAW_VERSION = 1643;
// The most cells the characters read from a raw font file may take
// together; a real font stays far below it.
constexpr long long STITCH_FONT_MOST_RAW_CELLS = 1LL << 22;

class CStitchFontGlyph {
public:
    CStitchFontGlyph();
    ~CStitchFontGlyph();
    CStitchFontGlyph(const CStitchFontGlyph&) = delete;
    CStitchFontGlyph& operator=(const CStitchFontGlyph&) = delete;

    CChart* GetChart() const { return m_chart.get(); }
    void SetChart(CChart* chart);

    void SetBox(int left, int right, int top, int bottom);
    int GetBoxBottom() const { return m_bottom; }

    void Save(CStream* stream);
    void Load(CStream* stream);

    // The glyph becomes a copy of the w x h rectangle of the design at (x, y).
    void ExtractFrom(CDesign* design, int x, int y, int w, int h);
    // Pastes the glyph with its top-left at (x, y).
    void PlaceInto(CDesign* design, int x, int y);
    // A new chart of the new size receives the old one at (dx, dy).
    void Resize(int width, int height, int dx, int dy);

    int GetStitchedLeft() const;
    int GetStitchedRight() const;
    int GetStitchedWidth() const;
    // How many stitches right can move toward this glyph beyond their
    // stitched bounds before their outlines, widened a row up and down,
    // touch.
    int GetKerning(const CStitchFontGlyph& right) const;

private:
    std::unique_ptr<CChart> m_chart;
    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_bottom = 0;
};

class CStitchFont {
public:
    CStitchFont();
    virtual ~CStitchFont();
    CStitchFont(const CStitchFont&) = delete;
    CStitchFont& operator=(const CStitchFont&) = delete;

    // Null for a stand-alone font; the document of a font design.
    virtual CTavelDoc* GetDocument() { return nullptr; }

    CStitchFontGlyph* GetGlyph(int c) const;
    BOOL HasGlyph(int c) const { return GetGlyph(c) != nullptr; }
    // The glyph of c when it holds stitches. A font read from a file or
    // sized in the font editor keeps a glyph for every code, an empty one
    // for each character it does not define: text takes those as
    // characters the font lacks.
    CStitchFontGlyph* GetStitchedGlyph(int c) const;
    // Takes the glyph, deleting any previous glyph of c.
    void SetGlyph(int c, CStitchFontGlyph* glyph);
    void RemoveAllGlyphs();

    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    int GetBaseLine() const { return m_baseLine; }
    int GetBorder() const { return m_border; }
    void SetBorder(int border) { m_border = border; }
    int GetWordSpacing() const { return m_wordSpacing; }
    void SetWordSpacing(int spacing) { m_wordSpacing = spacing; }
    void SetCharSpacing(int spacing) { m_charSpacing = spacing; }
    int GetCharCount() const { return m_charCount; }
    void SetCharCount(int count) { m_charCount = count; }
    BOOL IsJoined() const { return m_joined; }
    void SetJoined(BOOL joined) { m_joined = joined ? TRUE : FALSE; }
    int GetColumns() const;
    int GetRows() const;
    int GetFirstChar() const;
    CPaletteColour GetPaletteColour(int index) const;
    CDesignPalette* GetPalette() const { return m_palette.get(); }
    // Width and height of the font design for the current layout.
    int GetDesignWidth() const { return GetColumns() * m_cellWidth + 2 * m_border; }
    int GetDesignHeight() const { return GetRows() * m_cellHeight + 2 * m_border; }
    // Top-left stitch of character c's cell in the font design; FALSE when
    // the design does not show c.
    BOOL GetCellOrigin(int c, int* x, int* y) const;

    int GetCharWidth(int c) const;
    int GetSpacing(int c1, int c2) const;

    void SetCellSize(int width, int height, int baseLine);
    void MoveBaseLine(int delta);
    void SetAttributes(int charSpacing, int wordSpacing, int border, int charCount, BOOL joined);
    void AlterCharacterSize(int left, int right, int up, int down);
    void CollectGlyphs();
    void LayOutGlyphs();

    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);
    void SaveSettings(CStream* stream);
    void LoadSettings(CStream* stream);
    // Writes the font file; a document font's design then takes the path
    // and is marked unchanged. FALSE, after saying why, when the file could
    // not be written whole: the design keeps its path and change mark.
    BOOL SaveToFile(const char* path);
    BOOL LoadFromFile(const char* path);

protected:
    // The font design of a document font, else null.
    CDesign* GetFontDesign();
    // A document font resizes its design to the layout and marks the
    // document changed.
    void FitDesignToLayout();

private:
    BOOL LoadRaw(CStream* stream);
    void LoadChunks(CStream* stream);
    // The character count, cell size, border and spacings that the font
    // chunks and the settings chunk begin with.
    void ReadLayout(CStream* body);
    // Brings a damaged file's layout within what the program makes: cells
    // and border no larger than a chart's side, spacings within the Font
    // Attributes dialog's 0 to 100, so that the widths of a laid-out line
    // and of the font design cannot overflow.
    void KeepLayoutInBounds();
    void ReadGlyphList(CStream* body);
    void LoadColours(CStream* body);

    std::unique_ptr<CDesignPalette> m_palette;
    std::unique_ptr<CStitchFontGlyph> m_glyphs[256];
    int m_cellWidth = 1;
    int m_cellHeight = 1;
    int m_baseLine = 0;
    int m_border = 10;
    int m_charCount = 96;
    int m_wordSpacing = 2;
    int m_charSpacing = 1;
    BOOL m_joined = FALSE;
};

// The font of a font design: its glyphs live in the document's design.
class CDocumentStitchFont : public CStitchFont {
public:
    explicit CDocumentStitchFont(CTavelDoc* document) : m_document(document) {}
    CTavelDoc* GetDocument() override { return m_document; }

private:
    CTavelDoc* m_document;
};
