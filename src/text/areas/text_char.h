// CTextChar: one character of formatted text with its font (an index into
// the active document's font list), or a thread symbol drawn in the text.
// Only the font, code and kind are stored; the rest is a cache that layout
// and editing draws fill.
#pragma once

#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

class CFontDescription;
struct CStream;

constexpr int TEXT_CHAR_TAG = 2013;
constexpr int TEXT_CHAR_TAG_OLD = 2012;
constexpr int PARAGRAPH_MARK = 182;
constexpr int TEXT_TAB = 9;

// Symbol kinds.
enum { TEXT_PLAIN = 0, TEXT_CROSS_SYMBOL = 1, TEXT_BACKSTITCH_SYMBOL = 2, TEXT_KNOT_SYMBOL = 3 };

class CTextChar {
public:
    CTextChar() = default;
    CTextChar(int kind, int code, int fontIndex) : m_font((short)fontIndex), m_code((short)code), m_kind(kind) {}
    // Copies carry no layout; assignment keeps the target's.
    CTextChar(const CTextChar& other) : m_font(other.m_font), m_code(other.m_code), m_kind(other.m_kind) {}
    CTextChar& operator=(const CTextChar& other)
    {
        m_font = other.m_font;
        m_code = other.m_code;
        m_kind = other.m_kind;
        return *this;
    }

    int GetFontIndex() const { return m_font; }
    int GetCode() const { return m_code; }
    int GetKind() const { return m_kind; }
    BOOL IsSymbol() const { return m_kind != TEXT_PLAIN; }
    // A symbol reads as the letter I, so it is never whitespace, a tab or
    // a paragraph mark.
    int GetDisplayCode() const { return m_kind != TEXT_PLAIN ? 'I' : (m_code & 0xff); }
    int GetSymbolCode() const { return m_kind != TEXT_PLAIN ? m_code : 0; }
    BOOL IsMark() const { return GetDisplayCode() == PARAGRAPH_MARK; }
    BOOL IsTab() const { return GetDisplayCode() == TEXT_TAB; }
    BOOL IsSpace() const;

    CFontDescription* GetFontDescription() const;
    void SetFontDescription(const CFontDescription& description);

    void ClearLayout() { x = y = width = height = ascent = raise = 0; }
    CRect GetLayoutRect() const { return CRect(x, y, x + width, y + height); }
    CRect GetDrawnRect() const { return CRect(drawnLeft, drawnTop, drawnLeft + drawnWidth, drawnTop + drawnHeight); }

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    // Layout cache, in layout units; the drawn rectangle in output units.
    int x = 0, y = 0, width = 0, height = 0, ascent = 0, raise = 0;
    int drawnLeft = 0, drawnTop = 0, drawnWidth = 0, drawnHeight = 0;

private:
    short m_font = 0;
    short m_code = 0;
    int m_kind = TEXT_PLAIN;
};

// The active document's current font index, 0 without a document.
int GetCurrentTextFontIndex();
