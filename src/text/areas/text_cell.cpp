/*
 * Keeps a cell's paragraphs in order, edits them, and writes and reads the cell with its style.
 * The cell owns its paragraphs through unique pointers, so a raw pointer handed out survives
 * growth of the list but dies with its paragraph. Joining and splitting leave paragraph marks as
 * they find them; Normalise tidies up afterwards. Assigning or clearing the layout also drops the
 * note of drawn places that IsDrawnAt checks.
 */
#include "text/areas/text_cell.h"

#include "foundation/single_chunk.h"
#include "foundation/streams.h"
#include "text/areas/stored_parts.h"
#include "text/areas/text_paragraph.h"

#include <algorithm>

namespace {

// The least a stored paragraph takes: its end marker.
constexpr int kMinStoredParagraphBytes = 4;

} // namespace

BOOL CCellStyle::Save(CStream* stream) const
{
    return WriteSingleChunk(stream, CELL_STYLE_TAG, [&] {
        WriteInt(stream, rowRule);
        WriteInt(stream, rowPoints);
        WriteDouble(stream, columnWidth);
        WriteInt(stream, autoFit);
    });
}

BOOL CCellStyle::Load(CStream* stream)
{
    // The older chunk carries no auto-fit value, so a style read from it keeps this TRUE; the
    // newer chunk overwrites it.
    autoFit = TRUE;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == CELL_STYLE_TAG || tag == CELL_STYLE_TAG_OLD) {
            ReadInt(body, &rowRule);
            ReadInt(body, &rowPoints);
            ReadDouble(body, &columnWidth);
            if (tag == CELL_STYLE_TAG)
                ReadInt(body, &autoFit);
        }
    });
    return TRUE;
}

// Defined here because the header only declares CTextParagraph, and destroying the unique pointers
// needs the complete type.
CTextCell::CTextCell() = default;
CTextCell::~CTextCell() = default;

CTextCell::CTextCell(const CTextCell& other) : CCellStyle(other)
{
    *this = other;
}

CTextCell& CTextCell::operator=(const CTextCell& other)
{
    if (this == &other)
        return *this;
    SetStyle(other.GetStyle());
    x = other.x;
    y = other.y;
    width = other.width;
    height = other.height;
    // The copied characters carry no drawn places.
    m_drawnValid = FALSE;
    m_paragraphs.clear();
    for (const auto& p : other.m_paragraphs)
        m_paragraphs.push_back(std::make_unique<CTextParagraph>(*p));
    return *this;
}

CTextParagraph* CTextCell::GetParagraph(int i) const
{
    return i >= 0 && i < GetParagraphCount() ? m_paragraphs[i].get() : nullptr;
}

// Takes ownership: the paragraph must come from new, and the caller must not delete it.
int CTextCell::AddParagraph(CTextParagraph* paragraph)
{
    m_paragraphs.emplace_back(paragraph);
    return GetParagraphCount() - 1;
}

CTextParagraph* CTextCell::InsertNewParagraph(int i)
{
    i = std::clamp(i, 0, GetParagraphCount());
    m_paragraphs.insert(m_paragraphs.begin() + i, std::make_unique<CTextParagraph>());
    return m_paragraphs[i].get();
}

void CTextCell::InsertParagraphCopy(int i, const CTextParagraph& paragraph)
{
    i = std::clamp(i, 0, GetParagraphCount());
    m_paragraphs.insert(m_paragraphs.begin() + i, std::make_unique<CTextParagraph>(paragraph));
}

void CTextCell::DeleteParagraph(int i)
{
    if (i >= 0 && i < GetParagraphCount())
        m_paragraphs.erase(m_paragraphs.begin() + i);
}

void CTextCell::DeleteAllParagraphs()
{
    m_paragraphs.clear();
}

// The joined paragraph keeps the style of paragraph i; the next one's style is lost. The last
// paragraph has nothing to join and is left alone.
void CTextCell::JoinWithNext(int i)
{
    if (i < 0 || i >= GetParagraphCount() - 1)
        return;
    m_paragraphs[i]->AppendParagraph(*m_paragraphs[i + 1]);
    m_paragraphs.erase(m_paragraphs.begin() + i + 1);
}

// The caller owns the returned cell, which has default style and geometry; i equal to the count
// gives it no paragraphs.
CTextCell* CTextCell::SplitOffFrom(int i)
{
    auto* cell = new CTextCell;
    i = std::clamp(i, 0, GetParagraphCount());
    for (int k = i; k < GetParagraphCount(); k++)
        cell->m_paragraphs.push_back(std::move(m_paragraphs[k]));
    // The moves above left null pointers in these slots, which other methods would dereference.
    m_paragraphs.erase(m_paragraphs.begin() + i, m_paragraphs.end());
    return cell;
}

void CTextCell::AppendChar(int code)
{
    if (m_paragraphs.empty())
        AddParagraph(new CTextParagraph);
    m_paragraphs.back()->InsertChar(-1, code);
}

// Drops empty paragraphs while another remains, and settles the marks. With all set, each
// paragraph left gets its own mark; otherwise one without a mark is merged into its successor. For
// "ab" followed by "cd" plus a mark, FALSE gives one paragraph "abcd" with a mark, TRUE gives two,
// each with a mark.
void CTextCell::Normalise(BOOL all)
{
    if (m_paragraphs.empty())
        GetParagraph(AddParagraph(new CTextParagraph))->NormaliseMark();
    int i = 0;
    // After a deletion or a join i stays put, so the paragraph now standing there is examined
    // again. Each pass advances i or shortens the list, so the loop ends.
    while (i < GetParagraphCount()) {
        CTextParagraph* p = m_paragraphs[i].get();
        if (p->GetCharCount() == 0 && GetParagraphCount() >= 2)
            DeleteParagraph(i);
        else if (all || i == GetParagraphCount() - 1) {
            p->NormaliseMark();
            i++;
        }
        else if (p->HasParagraphMark())
            i++;
        else
            JoinWithNext(i);
    }
}

// Unlike Normalise, this can leave the cell without paragraphs, which the result FALSE reports.
BOOL CTextCell::RemoveEmptyParagraphs()
{
    m_paragraphs.erase(std::remove_if(m_paragraphs.begin(), m_paragraphs.end(),
                                      [](const auto& p) { return p->GetCharCount() == 0; }),
                       m_paragraphs.end());
    return !m_paragraphs.empty();
}

int CTextCell::SetFontForAll(const CFontDescription& description)
{
    for (auto& p : m_paragraphs)
        p->SetFontForAll(description);
    return GetParagraphCount();
}

int CTextCell::SetAlignmentForAll(int alignment)
{
    for (auto& p : m_paragraphs)
        p->SetAlignment(alignment);
    return GetParagraphCount();
}

void CTextCell::ClearLayout()
{
    m_drawnValid = FALSE;
    for (auto& p : m_paragraphs)
        p->ClearLayout();
}

double CTextCell::GetMaxWidthInches() const
{
    double widest = 0.0;
    for (const auto& p : m_paragraphs)
        widest = std::max(widest, p->GetWidthInches());
    return widest;
}

CString CTextCell::GetText() const
{
    CString text;
    for (const auto& p : m_paragraphs)
        text += p->GetText();
    return text;
}

// With paragraphs covering 0 to 20 and 20 to 50, py 20 gives 1, and so does py 80, past the end. A
// cell without paragraphs gives 0, for which GetParagraph returns null.
int CTextCell::HitParagraph(int, int py) const
{
    if (py < 0)
        return 0;
    for (int i = 0; i < GetParagraphCount(); i++) {
        if (py < m_paragraphs[i]->GetTop() + m_paragraphs[i]->GetHeight())
            return i;
    }
    return std::max(GetParagraphCount() - 1, 0);
}

BOOL CTextCell::Save(CStream* stream) const
{
    WritePartsChunk(stream, CELL_PARAGRAPHS_TAG, m_paragraphs, [stream](const auto& p) { p->Save(stream); });
    {
        CChunkWriter chunk(stream, CELL_STYLE_CHUNK_TAG);
        CCellStyle::Save(stream);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CTextCell::Load(CStream* stream)
{
    m_paragraphs.clear();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == CELL_PARAGRAPHS_TAG) {
            ReadPartsChunk(body, kMinStoredParagraphBytes, [&] {
                auto paragraph = std::make_unique<CTextParagraph>();
                paragraph->Load(body);
                m_paragraphs.push_back(std::move(paragraph));
            });
        }
        else if (tag == CELL_STYLE_CHUNK_TAG)
            CCellStyle::Load(body);
    });
    return TRUE;
}
