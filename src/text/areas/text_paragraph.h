// CTextParagraph: a run of characters that ends with a paragraph mark,
// with its own paragraph style. Saved as chunk 2937 (the characters) and
// chunk 2938 (the style). Layout and drawing live in paragraph_layout.cpp.
#pragma once

#include "platform/base/cstring.h"
#include "text/areas/paragraph_style.h"
#include "text/areas/text_char.h"

#include <vector>

class CDC;
class COutputDevice;
class CFontDescription;
class CTextTransform;

constexpr int PARAGRAPH_CHARS_TAG = 2937;
constexpr int PARAGRAPH_STYLE_CHUNK_TAG = 2938;

class CTextParagraph : public CParagraphStyle {
public:
    CTextParagraph() = default;
    // Copies carry no layout of their characters.
    CTextParagraph(const CTextParagraph& other) = default;
    CTextParagraph& operator=(const CTextParagraph& other);

    CParagraphStyle& GetStyle() { return *this; }
    const CParagraphStyle& GetStyle() const { return *this; }
    void SetStyle(const CParagraphStyle& style) { static_cast<CParagraphStyle&>(*this) = style; }
    void SetAlignment(int value) { alignment = value; }

    // A position below 0 means the end.
    void InsertChar(int pos, int code);
    void InsertString(int pos, const char* text);
    // Selector 0 cross stitch, 1 French knot, 2 backstitch; others cross stitch.
    void InsertSymbol(int pos, int selector, int symbolId);
    int AppendChar(const CTextChar& character);
    void DeleteChar(int pos);
    CTextChar* GetChar(int i);
    const CTextChar* GetChar(int i) const;
    int GetCharCount() const { return (int)m_chars.size(); }
    // Moves at..end to the end of other, ends this one with a mark and
    // gives other this paragraph's style.
    void SplitInto(CTextParagraph& other, int at);
    int AppendParagraph(const CTextParagraph& other);
    // Leaves exactly one mark, at the end; its index.
    int NormaliseMark();
    int SetFontForAll(const CFontDescription& description);
    int ClearLayout();
    BOOL HasParagraphMark() const;
    // The display codes, each mark as a line feed.
    CString GetText() const;
    double GetWidthInches() const;

    int GetTop() const { return m_top; }
    void SetTop(int top) { m_top = top; }
    int GetHeight() const { return m_height; }
    void SetHeight(int height) { m_height = height; }

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    // Layout on the measuring context, width in its device units.
    int Layout(CDC* dc, int width);
    BOOL BreakLine(CDC* dc, int start, int width, int* end);
    int MeasureRun(CDC* dc, int first, int last, int x, int y, int* lineHeight, int* lineAscent);
    int HitTest(int x, int y) const;
    int Draw(COutputDevice* device, const CTextTransform& transform, int x0, int y0, int right, int bottom,
             double scale, BOOL editing);

private:
    // The width of the display text from origin, length characters long,
    // in the font selected for the character at origin; while a layout
    // runs, its measures are kept for the characters that follow.
    int MeasurePrefix(CDC* dc, int origin, int length);
    int LayoutLines(CDC* dc, int width);

    std::vector<CTextChar> m_chars;
    int m_top = 0;
    int m_height = 0;
    // While Layout runs: the widths measured from one origin, which line
    // breaking and run measuring both ask for.
    struct PrefixWidths {
        int origin = -1;
        int font = -1;
        std::vector<int> widths;
    };
    PrefixWidths* m_prefixes = nullptr;
};
