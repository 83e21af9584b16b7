#include "threadusage/colour_key_table.h"

#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "palette/design_palette.h"
#include "palette/palette_colour.h"

#include <algorithm>

namespace {

constexpr int kMaxRegisteredCharts = 200;

} // namespace

CColourKeyTable::CColourKeyTable(CTavelDoc* document, int extraColumns)
    : m_document(document), m_extraColumns(std::max(extraColumns, 0))
{
}

void CColourKeyTable::Build(BOOL, BOOL, BOOL)
{
    m_titles.assign(1, CString());
    m_rows.clear();
    m_texts.clear();
    for (int k = 0; k < kMaxRegisteredCharts; ++k) {
        CString name, fileName;
        double brightness = 0.0, saturation = 0.0;
        if (!ReadChartMenuEntry(k, &name, &brightness, &saturation, &fileName))
            break;
        m_titles.push_back(name);
    }
    for (int i = 0; i < m_extraColumns; ++i)
        m_titles.push_back(CString());
    if (!m_document)
        return;
    int last = std::clamp(m_document->GetLastColourIndex(), 0, kMaxPaletteColours);
    for (int row = 0; row <= last; ++row) {
        m_rows.push_back(row);
        std::vector<CString> texts(m_titles.size());
        if (row > 0) {
            const CPaletteColour colour = m_document->GetColour(m_document->GetChartName(), row);
            texts[0] = colour.GetName();
            for (size_t c = 1; c < m_titles.size(); ++c)
                if (!m_titles[c].IsEmpty())
                    colour.GetThreadNumber(&texts[c], m_titles[c]);
        }
        m_texts.push_back(std::move(texts));
    }
}

void CColourKeyTable::RemoveEmptyColumns(BOOL)
{
    for (size_t c = m_titles.size(); c-- > 1;) {
        BOOL empty = TRUE;
        for (const auto& row : m_texts)
            if (!row[c].IsEmpty())
                empty = FALSE;
        if (!empty)
            continue;
        m_titles.erase(m_titles.begin() + (long)c);
        for (auto& row : m_texts)
            row.erase(row.begin() + (long)c);
    }
}

CString* CColourKeyTable::GetColumnTitle(CString* out, int column) const
{
    *out = column >= 0 && column < GetColumnCount() ? m_titles[(size_t)column] : CString();
    return out;
}

int CColourKeyTable::GetRowColour(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_rows[(size_t)row] : 0;
}

const CString& CColourKeyTable::GetText(int row, int column) const
{
    static const CString empty;
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount())
        return empty;
    return m_texts[(size_t)row][(size_t)column];
}
