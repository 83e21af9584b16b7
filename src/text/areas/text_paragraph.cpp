/*
 * Edits, measures and stores the characters of one paragraph, held by value in a vector.
 * Inserting, erasing or appending may therefore invalidate pointers that GetChar returned. The
 * editing methods do not keep the paragraph mark last by themselves: after text is appended or
 * joined, marks can stand in the middle until NormaliseMark gathers them into one at the end.
 * Width measuring reads the places a layout left in the characters, so it needs a layout first.
 */
#include "text/areas/text_paragraph.h"

#include "foundation/streams.h"
#include "text/areas/stored_parts.h"
#include "printing/printer_dc.h"

#include <algorithm>
#include <climits>

namespace {

// The least a stored character takes: an older 2012 chunk and an end
// marker, 16 bytes (the current form takes 20).
constexpr int kStoredCharBytes = 16;

} // namespace

CTextParagraph& CTextParagraph::operator=(const CTextParagraph& other)
{
    if (this != &other) {
        SetStyle(other.GetStyle());
        // Cleared first, so that every character is copy-constructed and
        // carries no layout.
        m_chars.clear();
        m_chars.insert(m_chars.end(), other.m_chars.begin(), other.m_chars.end());
        m_top = other.m_top;
        m_height = other.m_height;
    }
    return *this;
}

void CTextParagraph::InsertChar(int pos, int code)
{
    const CTextChar character(TEXT_PLAIN, code, GetCurrentTextFontIndex());
    if (pos < 0 || pos > GetCharCount())
        pos = GetCharCount();
    m_chars.insert(m_chars.begin() + pos, character);
}

void CTextParagraph::InsertString(int pos, const char* text)
{
    for (; text && *text; text++) {
        // The cast keeps bytes above 127 positive, so byte 0xB6 goes in as 182, the paragraph
        // mark.
        InsertChar(pos, (unsigned char)*text);
        // A negative position stays negative, so each character goes to the end; otherwise it
        // advances, or the text would come out reversed.
        if (pos >= 0)
            pos++;
    }
}

void CTextParagraph::InsertSymbol(int pos, int selector, int symbolId)
{
    // Selectors are numbered differently from the symbol kinds: selector 1 is the knot, whose kind
    // is 3, so the value cannot be passed straight through.
    const int kind = selector == 1 ? TEXT_KNOT_SYMBOL : selector == 2 ? TEXT_BACKSTITCH_SYMBOL : TEXT_CROSS_SYMBOL;
    const CTextChar character(kind, symbolId, GetCurrentTextFontIndex());
    if (pos < 0 || pos > GetCharCount())
        pos = GetCharCount();
    m_chars.insert(m_chars.begin() + pos, character);
}

int CTextParagraph::AppendChar(const CTextChar& character)
{
    m_chars.push_back(character);
    return GetCharCount() - 1;
}

void CTextParagraph::DeleteChar(int pos)
{
    if (pos >= 0 && pos < GetCharCount())
        m_chars.erase(m_chars.begin() + pos);
}

CTextChar* CTextParagraph::GetChar(int i)
{
    return i >= 0 && i < GetCharCount() ? &m_chars[i] : nullptr;
}

const CTextChar* CTextParagraph::GetChar(int i) const
{
    return i >= 0 && i < GetCharCount() ? &m_chars[i] : nullptr;
}

// Splitting "abcd" plus a mark at 2 into an empty paragraph leaves "ab" with a new mark here,
// while "cd" and the old mark go to other. The new mark takes the document's current font.
void CTextParagraph::SplitInto(CTextParagraph& other, int at)
{
    at = std::clamp(at, 0, GetCharCount());
    for (int i = at; i < GetCharCount(); i++)
        other.m_chars.push_back(m_chars[i]);
    m_chars.erase(m_chars.begin() + at, m_chars.end());
    m_chars.emplace_back(TEXT_PLAIN, PARAGRAPH_MARK, GetCurrentTextFontIndex());
    other.SetStyle(GetStyle());
}

int CTextParagraph::AppendParagraph(const CTextParagraph& other)
{
    if (&other == this) {
        // Appending to the vector while reading from it could reallocate it under the loop, so a
        // paragraph joined to itself is copied first.
        const std::vector<CTextChar> copy(other.m_chars.begin(), other.m_chars.end());
        m_chars.insert(m_chars.end(), copy.begin(), copy.end());
        return (int)copy.size();
    }
    for (const CTextChar& c : other.m_chars)
        m_chars.push_back(c);
    return other.GetCharCount();
}

// The mark takes the font of the last remaining character, else that of the last mark removed,
// else the current font. "a", mark, "b", mark becomes "ab" and a mark, and the result is 2.
int CTextParagraph::NormaliseMark()
{
    int font = -1;
    // Going backwards, an erase shifts only characters already visited, and the first mark met is
    // the last one in the text.
    for (int i = GetCharCount() - 1; i >= 0; i--) {
        if (m_chars[i].IsMark()) {
            if (font < 0)
                font = m_chars[i].GetFontIndex();
            m_chars.erase(m_chars.begin() + i);
        }
    }
    if (!m_chars.empty())
        font = m_chars.back().GetFontIndex();
    else if (font < 0)
        font = GetCurrentTextFontIndex();
    m_chars.emplace_back(TEXT_PLAIN, PARAGRAPH_MARK, font);
    return GetCharCount() - 1;
}

int CTextParagraph::SetFontForAll(const CFontDescription& description)
{
    for (CTextChar& c : m_chars)
        c.SetFontDescription(description);
    return GetCharCount();
}

int CTextParagraph::ClearLayout()
{
    for (CTextChar& c : m_chars)
        c.ClearLayout();
    return GetCharCount();
}

BOOL CTextParagraph::HasParagraphMark() const
{
    return std::any_of(m_chars.begin(), m_chars.end(), [](const CTextChar& c) { return c.IsMark(); });
}

CString CTextParagraph::GetText() const
{
    std::string text;
    text.reserve(m_chars.size());
    // One byte per character, so an offset in the text is also the character's index; symbols
    // appear as I.
    for (const CTextChar& c : m_chars)
        text += c.IsMark() ? '\n' : (char)c.GetDisplayCode();
    return CString(text.c_str(), (int)text.size());
}

// The span from the leftmost to the rightmost character edge, at the printer's resolution or 300
// without one: edges at 100 and 700 give 600 / 300 = 2 inches.
double CTextParagraph::GetWidthInches() const
{
    // Without characters the starting limits below would stay in place and their difference would
    // overflow.
    if (m_chars.empty())
        return 0.0;
    long long left = LLONG_MAX, right = LLONG_MIN;
    for (const CTextChar& c : m_chars) {
        left = std::min<long long>(left, c.x);
        right = std::max<long long>(right, (long long)c.x + c.width);
    }
    int dpi = 300;
    if (HDC dc = CreatePrinterDC()) {
        dpi = GetPrintLogPixelsX(dc);
        DeletePrinterDC(dc);
    }
    return dpi > 0 ? (double)(right - left) / dpi : 0.0;
}

BOOL CTextParagraph::Save(CStream* stream) const
{
    WritePartsChunk(stream, PARAGRAPH_CHARS_TAG, m_chars, [stream](const CTextChar& c) { c.Save(stream); });
    {
        CChunkWriter chunk(stream, PARAGRAPH_STYLE_CHUNK_TAG);
        CParagraphStyle::Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CTextParagraph::Load(CStream* stream)
{
    // Loaded characters are appended, so the old ones must go first.
    m_chars.clear();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == PARAGRAPH_CHARS_TAG) {
            ReadPartsChunk(body, kStoredCharBytes, [&] {
                CTextChar c;
                c.Load(body);
                m_chars.push_back(c);
            });
        }
        else if (tag == PARAGRAPH_STYLE_CHUNK_TAG)
            CParagraphStyle::Load(body);
    });
    return TRUE;
}
