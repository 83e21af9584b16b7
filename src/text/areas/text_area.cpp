/*
 * Holds the cells of a text area in one list, row by row, and keeps the grid in step with it. Cell
 * lookup and styling turn rows and columns into list indexes, so rows times columns should equal
 * the number of cells. Splitting, removing empty cells and loading can upset that, and they call
 * RepairShape to restore it. Most other operations are passed on to each cell in turn.
 */
#include "text/areas/text_area.h"

#include "foundation/streams.h"
#include "text/areas/stored_parts.h"
#include "text/areas/text_paragraph.h"

#include <algorithm>

namespace {

// The least a stored cell takes: its end marker.
constexpr int kMinStoredCellBytes = 4;

// The caller takes ownership of the cell. It holds one paragraph with its mark, unlike the bare
// cell of a new area.
CTextCell* NewCellWithMark()
{
    auto* cell = new CTextCell;
    cell->GetParagraph(cell->AddParagraph(new CTextParagraph))->NormaliseMark();
    return cell;
}

} // namespace

CTextArea::CTextArea()
{
    m_cells.push_back(std::make_unique<CTextCell>());
}

CTextArea::~CTextArea() = default;

// The member list starts empty here, and the assignment fills it with copies.
CTextArea::CTextArea(const CTextArea& other) : CTableProperties(other)
{
    *this = other;
}

CTextArea& CTextArea::operator=(const CTextArea& other)
{
    // Assigning to itself would clear the very cells about to be copied.
    if (this == &other)
        return *this;
    SetTableProperties(other.GetTableProperties());
    m_top = other.m_top;
    m_rows = other.m_rows;
    m_columns = other.m_columns;
    m_cells.clear();
    for (const auto& c : other.m_cells)
        m_cells.push_back(std::make_unique<CTextCell>(*c));
    return *this;
}

CTextCell* CTextArea::GetCell(int i) const
{
    return i >= 0 && i < GetCellCount() ? m_cells[i].get() : nullptr;
}

CTextCell* CTextArea::GetCell(int row, int column) const
{
    // The column needs its own check: in a table of three columns, column 3 of row 0 would
    // otherwise land on index 3, the first cell of row 1. A row that is too large is caught by the
    // index lookup.
    if (row < 0 || column < 0 || column >= m_columns)
        return nullptr;
    return GetCell(column + row * m_columns);
}

// Takes ownership of the cell and leaves the rows and columns as they are.
void CTextArea::AddCell(CTextCell* cell)
{
    m_cells.emplace_back(cell);
}

void CTextArea::CreateTable(int rows, int columns)
{
    m_rows = std::max(rows, 1);
    m_columns = std::max(columns, 1);
    m_cells.clear();
    for (int i = 0; i < m_rows * m_columns; i++)
        m_cells.emplace_back(NewCellWithMark());
}

// Row settings go to the whole row and column settings to the whole column, so cells in line
// cannot disagree. With three columns, index 5 is row 1, column 2.
void CTextArea::ApplyCellStyle(int cellIndex, const CCellStyle& style)
{
    if (cellIndex < 0 || cellIndex >= m_rows * m_columns)
        return;
    const int row = cellIndex / m_columns, column = cellIndex % m_columns;
    for (int c = 0; c < m_columns; c++) {
        if (CTextCell* cell = GetCell(row, c)) {
            cell->rowRule = style.rowRule;
            cell->rowPoints = style.rowPoints;
        }
    }
    for (int r = 0; r < m_rows; r++) {
        if (CTextCell* cell = GetCell(r, column)) {
            cell->columnWidth = style.columnWidth;
            cell->autoFit = style.autoFit;
        }
    }
}

void CTextArea::AppendChar(int code)
{
    if (m_cells.empty())
        m_cells.push_back(std::make_unique<CTextCell>());
    m_cells.back()->AppendChar(code);
}

// Cuts the area after the given cell, which is itself split at the paragraph. The caller owns the
// returned area. An index out of range gives an area without cells and leaves this one unchanged.
CTextArea* CTextArea::SplitAt(int cellIndex, int paragraphIndex)
{
    auto* area = new CTextArea;
    area->m_cells.clear();
    if (cellIndex < 0 || cellIndex >= GetCellCount())
        return area;
    for (int k = cellIndex + 1; k < GetCellCount(); k++)
        area->m_cells.push_back(std::move(m_cells[k]));
    // The moved cells leave null pointers behind, and the other methods use the pointers
    // unchecked, so they are erased at once.
    m_cells.erase(m_cells.begin() + cellIndex + 1, m_cells.end());
    area->m_cells.emplace(area->m_cells.begin(), m_cells[cellIndex]->SplitOffFrom(paragraphIndex));
    // A table cut in two keeps every cell: each part takes the shape its
    // cells fill.
    RepairShape();
    // The new area starts as 1 x 1, so three cells received become three rows of one column.
    area->RepairShape();
    return area;
}

int CTextArea::Normalise(BOOL all)
{
    for (auto& c : m_cells)
        c->Normalise(all);
    return GetCellCount();
}

int CTextArea::SetFontForAll(const CFontDescription& description)
{
    for (auto& c : m_cells)
        c->SetFontForAll(description);
    return GetCellCount();
}

int CTextArea::ClearLayout()
{
    for (auto& c : m_cells)
        c->ClearLayout();
    return GetCellCount();
}

// Returns FALSE when no cells are left. An intact table with text keeps its grid; otherwise cells
// without paragraphs are dropped.
BOOL CTextArea::RemoveEmptyCells()
{
    for (auto& c : m_cells)
        c->RemoveEmptyParagraphs();
    const bool anyText = std::any_of(m_cells.begin(), m_cells.end(),
                                     [](const auto& c) { return c->GetParagraphCount() > 0; });
    if (IsTable() && anyText && GetCellCount() == m_rows * m_columns) {
        // Removing a cell would break the grid: an empty cell of a table
        // that holds text keeps an empty paragraph instead.
        for (auto& c : m_cells) {
            if (c->GetParagraphCount() == 0)
                c->GetParagraph(c->AddParagraph(new CTextParagraph))->NormaliseMark();
        }
        return TRUE;
    }
    m_cells.erase(std::remove_if(m_cells.begin(), m_cells.end(),
                                 [](const auto& c) { return c->GetParagraphCount() == 0; }),
                  m_cells.end());
    // An empty list is not repaired, because RepairShape would add a cell and turn the result into
    // TRUE.
    if (GetCellCount() != m_rows * m_columns && !m_cells.empty())
        RepairShape();
    return !m_cells.empty();
}

CString CTextArea::GetText() const
{
    CString text;
    for (const auto& c : m_cells)
        text += c->GetText();
    return text;
}

void CTextArea::RepairShape()
{
    const int count = GetCellCount();
    if (count == 0) {
        m_rows = m_columns = 1;
        m_cells.emplace_back(NewCellWithMark());
        return;
    }
    // The product is formed in long long because a file can supply large values. The sign tests
    // matter too: -2 times -3 would match six cells.
    if ((long long)m_rows * m_columns == count && m_rows >= 1 && m_columns >= 1)
        return;
    // Keeps the column count where possible, rounds the rows up and pads the last row. Seven cells
    // in three columns become three rows, with two cells added.
    m_columns = std::clamp(m_columns, 1, count);
    m_rows = (count + m_columns - 1) / m_columns;
    while (GetCellCount() < m_rows * m_columns)
        m_cells.emplace_back(NewCellWithMark());
}

BOOL CTextArea::Save(CStream* stream) const
{
    WritePartsChunk(stream, AREA_CELLS_TAG, m_cells, [stream](const auto& c) { c->Save(stream); });
    {
        CChunkWriter chunk(stream, AREA_TABLE_TAG);
        {
            CChunkWriter lines(stream, AREA_LINE_STYLES_TAG);
            WriteInt(stream, borderStyle);
            WriteInt(stream, innerStyle);
        }
        // The table chunk's body is a chunk list of its own and needs its own end marker, apart
        // from the area's below.
        WriteEndOfChunks(stream);
    }
    {
        CChunkWriter chunk(stream, AREA_SHAPE_TAG);
        WriteInt(stream, m_rows);
        WriteInt(stream, m_columns);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

// Replaces the cells. Line styles and shape keep their values when their chunks are absent, and
// unknown tags are ignored.
BOOL CTextArea::Load(CStream* stream)
{
    m_cells.clear();
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == AREA_CELLS_TAG) {
            // With 40 bytes left in the body, the stored count is cut to at most 10 cells.
            ReadPartsChunk(body, kMinStoredCellBytes, [&] {
                auto cell = std::make_unique<CTextCell>();
                cell->Load(body);
                m_cells.push_back(std::move(cell));
            });
        }
        else if (tag == AREA_TABLE_TAG) {
            ForEachChunk(body, [&](int innerTag, CStream* inner) {
                if (innerTag == AREA_LINE_STYLES_TAG) {
                    ReadInt(inner, &borderStyle);
                    ReadInt(inner, &innerStyle);
                }
            });
        }
        else if (tag == AREA_SHAPE_TAG) {
            ReadInt(body, &m_rows);
            ReadInt(body, &m_columns);
        }
    });
    // Layout walks rows x columns: a file whose grid does not match its
    // cells gets the shape the cells fill.
    RepairShape();
    return TRUE;
}
