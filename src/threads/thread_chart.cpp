/*
 * Keeps a chart as owned columns of entries, and reads, edits and rearranges them by column and
 * index. Lookups go through Column and Entry, whose null result the callers turn into an empty
 * value or no change. Stored colours stay uncorrected; CorrectColour applies the brightness and
 * saturation factors when a corrected colour is asked for. While m_ownChartNames is 0, GetEntry
 * puts the chart's own name on the copies it hands out. Edits are noted in m_modified, beside the
 * flags the columns keep themselves.
 */
#include "threads/thread_chart.h"

#include "palette/blend_names.h"
#include "palette/colour_math.h"

#include <cmath>
#include <utility>

CThreadChart::CThreadChart()
    : m_brightness(1.0), m_saturation(1.0), m_firstVisibleColumn(0), m_modified(0), m_ownChartNames(1)
{
}

// The columns are owned through unique_ptr, so copying has to make new ones; a member added to the
// class must be copied here and in operator=.
CThreadChart::CThreadChart(const CThreadChart& other)
    : m_columns(CopyOwnedItems(other.m_columns)), m_fileName(other.m_fileName), m_name(other.m_name),
      m_brightness(other.m_brightness), m_saturation(other.m_saturation),
      m_firstVisibleColumn(other.m_firstVisibleColumn), m_modified(other.m_modified),
      m_ownChartNames(other.m_ownChartNames), m_equivalentCharts(other.m_equivalentCharts)
{
}

CThreadChart& CThreadChart::operator=(const CThreadChart& other)
{
    if (&other == this)
        return *this;
    m_columns = CopyOwnedItems(other.m_columns);
    m_fileName = other.m_fileName;
    m_name = other.m_name;
    m_brightness = other.m_brightness;
    m_saturation = other.m_saturation;
    m_firstVisibleColumn = other.m_firstVisibleColumn;
    m_modified = other.m_modified;
    m_ownChartNames = other.m_ownChartNames;
    m_equivalentCharts.Copy(other.m_equivalentCharts);
    return *this;
}

CThreadChart::~CThreadChart() = default;

void CThreadChart::RemoveAllColumns()
{
    m_columns.clear();
}

CChartColumn* CThreadChart::Column(int column)
{
    return OwnedItemAt(m_columns, column);
}

const CChartColumn* CThreadChart::Column(int column) const
{
    return OwnedItemAt(m_columns, column);
}

const CChartEntry* CThreadChart::Entry(int column, int index) const
{
    const CChartColumn* c = Column(column);
    return c ? c->GetEntry(index) : nullptr;
}

int CThreadChart::GetColumnLength(int column) const
{
    const CChartColumn* c = Column(column);
    return c ? c->GetCount() : 0;
}

int CThreadChart::GetMaxColumnLength() const
{
    int longest = 0;
    for (const auto& column : m_columns)
        if (column->GetCount() > longest)
            longest = column->GetCount();
    return longest;
}

int CThreadChart::GetTotalCount() const
{
    int total = 0;
    for (const auto& column : m_columns)
        total += column->GetCount();
    return total;
}

// Takes the length of each column passed off the position: with columns of 3 and 5 entries,
// position 4 becomes 1 in the second column. A position past all columns falls out of the loop as
// null.
CChartEntry* CThreadChart::GetEntryAt(int position)
{
    if (position < 0)
        return nullptr;
    for (auto& column : m_columns) {
        if (position < column->GetCount())
            return column->GetEntry(position);
        position -= column->GetCount();
    }
    return nullptr;
}

CString CThreadChart::GetColumnTitle(int column) const
{
    const CChartColumn* c = Column(column);
    return c ? c->GetTitle() : CString();
}

COLORREF CThreadChart::GetRgb(int column, int index) const
{
    const CChartEntry* e = Entry(column, index);
    return e ? e->GetRgb() : 0;
}

COLORREF CThreadChart::GetCorrectedRgb(int column, int index) const
{
    const CChartEntry* e = Entry(column, index);
    return e ? CorrectColour(e->GetRed(), e->GetGreen(), e->GetBlue()) : 0;
}

CString CThreadChart::GetNumber(int column, int index) const
{
    const CChartEntry* e = Entry(column, index);
    return e ? e->GetNumber() : CString();
}

CString CThreadChart::GetEntryChartName(int column, int index) const
{
    const CChartEntry* e = Entry(column, index);
    return e ? e->GetChartName() : CString();
}

CChartEntry CThreadChart::GetEntry(int column, int index) const
{
    const CChartEntry* e = Entry(column, index);
    CChartEntry copy = e ? *e : CChartEntry();
    if (!m_ownChartNames)
        copy.SetChartName(m_name);
    return copy;
}

CChartEntry CThreadChart::GetCorrectedEntry(int column, int index) const
{
    // Starts from GetEntry, so the chart name rule holds here too; the stored entry keeps its
    // uncorrected colour.
    CChartEntry copy = GetEntry(column, index);
    COLORREF corrected = CorrectColour(copy.GetRed(), copy.GetGreen(), copy.GetBlue());
    copy.SetRed(GetRValue(corrected));
    copy.SetGreen(GetGValue(corrected));
    copy.SetBlue(GetBValue(corrected));
    return copy;
}

int CThreadChart::GetSelectionCount(int column, int index) const
{
    const CChartEntry* e = Entry(column, index);
    return e ? e->GetSelectionCount() : 0;
}

CString CThreadChart::GetEquivalent(int column, int index, int i) const
{
    const CChartEntry* e = Entry(column, index);
    return e ? e->GetEquivalent(i) : CString();
}

// Searches column by column, so a number that occurs twice is found at its first place. Either
// pointer may be null, and neither is written when nothing matches.
BOOL CThreadChart::FindByNumber(const CString& number, int* column, int* index) const
{
    for (int c = 0; c < GetColumnCount(); ++c) {
        int i = 0;
        if (m_columns[(size_t)c]->FindByNumber(number, &i)) {
            if (column)
                *column = c;
            if (index)
                *index = i;
            return TRUE;
        }
    }
    return FALSE;
}

COLORREF CThreadChart::GetRgbByNumber(const CString& number) const
{
    int column = 0, index = 0;
    if (!FindByNumber(number, &column, &index))
        return 0;
    return GetRgb(column, index);
}

COLORREF CThreadChart::GetBlendRgb(const CString& text, COLORREF fallback) const
{
    CStringArray numbers;
    SplitBlendName(text, numbers);
    int red = 0, green = 0, blue = 0, count = 0;
    for (int i = 0; i < numbers.GetSize(); ++i) {
        int column = 0, index = 0;
        // Components this chart lacks count for nothing: of three numbers with two found, the sums
        // are divided by 2. Reds of 100 and 201 give 150, as the division drops the fraction.
        if (!FindByNumber(numbers[i], &column, &index))
            continue;
        COLORREF rgb = GetCorrectedRgb(column, index);
        red += GetRValue(rgb);
        green += GetGValue(rgb);
        blue += GetBValue(rgb);
        ++count;
    }
    if (count == 0)
        return fallback;
    return RGB(red / count, green / count, blue / count);
}

// Compares stored, uncorrected colours by the sum of squared differences, at most 3 * 255 * 255 =
// 195075. For 10, 0, 0 against 7, 4, 0 that is 9 + 16 = 25. On a tie the earlier entry stays, and
// a chart without entries gives an empty number.
CString CThreadChart::FindNearestNumber(COLORREF rgb) const
{
    const CChartEntry* best = nullptr;
    int bestDistance = 0;
    for (const auto& column : m_columns) {
        for (int i = 0; i < column->GetCount(); ++i) {
            const CChartEntry* e = column->GetEntry(i);
            COLORREF own = e->GetRgb();
            int dr = GetRValue(rgb) - GetRValue(own);
            int dg = GetGValue(rgb) - GetGValue(own);
            int db = GetBValue(rgb) - GetBValue(own);
            int d = dr * dr + dg * dg + db * db;
            if (!best || d < bestDistance) {
                best = e;
                bestDistance = d;
            }
        }
    }
    return best ? best->GetNumber() : CString();
}

// An entry selected three times is added three times, and the target column is not emptied first.
// The copy comes from GetEntry and so carries the chart's name where the entries have none.
void CThreadChart::CollectSelected(CChartColumn* to) const
{
    for (int c = 0; c < GetColumnCount(); ++c)
        for (int i = 0; i < m_columns[(size_t)c]->GetCount(); ++i) {
            int times = m_columns[(size_t)c]->GetEntry(i)->GetSelectionCount();
            if (times <= 0)
                continue;
            CChartEntry copy = GetEntry(c, i);
            for (int k = 0; k < times; ++k)
                to->AddCopy(copy);
        }
}

void CThreadChart::CollectSelectedCorrected(CChartColumn* to) const
{
    for (int c = 0; c < GetColumnCount(); ++c)
        for (int i = 0; i < m_columns[(size_t)c]->GetCount(); ++i) {
            int times = m_columns[(size_t)c]->GetEntry(i)->GetSelectionCount();
            if (times <= 0)
                continue;
            CChartEntry copy = GetCorrectedEntry(c, i);
            for (int k = 0; k < times; ++k)
                to->AddCopy(copy);
        }
}

BOOL CThreadChart::HasBackground() const
{
    for (const auto& column : m_columns)
        if (column->HasBackground())
            return TRUE;
    return FALSE;
}

// Either the chart's own flag or that of one column is enough, so clearing the state has to reach
// both, as SetModified does.
BOOL CThreadChart::IsModified() const
{
    if (m_modified)
        return TRUE;
    for (const auto& column : m_columns)
        if (column->IsModified())
            return TRUE;
    return FALSE;
}

namespace {

// A factor read from a missing or damaged setting (0, negative, not a
// number) would divide by zero; it counts as no correction.
double UsableFactor(double factor)
{
    return std::isfinite(factor) && factor > 0.0 ? factor : 1.0;
}

} // namespace

COLORREF CThreadChart::CorrectColour(int red, int green, int blue) const
{
    double brightness = UsableFactor(m_brightness);
    double saturation = UsableFactor(m_saturation);
    int h, s, v;
    RgbToHsv(red & 0xFF, green & 0xFF, blue & 0xFF, &h, &s, &v);
    // Black has no brightness to move and skips the step. With brightness 2.0, k is 107: a value
    // of 24 becomes 24 * 107 / 48 = 53, and 144 becomes 96 * 133 / 192 + 107 = 173. With 1.0, k is
    // 48 and the value stays.
    if (v != 0) {
        // The value 48 (a fifth of the scale) moves to k; the values below
        // and above it scale linearly, 0 and 240 staying where they are.
        int k = (int)(std::pow(0.2, 1.0 / brightness) * 240.0 + 0.5);
        if (v < 48)
            v = v * k / 48;
        else
            v = (v - 48) * (240 - k) / 192 + k;
    }
    // A saturation factor of 2.0 turns 60 into 120, the root of a quarter being a half; 0 and 240
    // do not move.
    if (s != 0)
        s = (int)(std::pow(s / 240.0, 1.0 / saturation) * 240.0 + 0.5);
    int r = 0, g = 0, b = 0;
    HsvToRgb(h, s, v, &r, &g, &b);
    return RGB(r, g, b);
}

void CThreadChart::SetEntry(int column, int index, CChartEntry entry)
{
    CChartColumn* c = Column(column);
    if (!c || !c->GetEntry(index))
        return;
    if (!m_ownChartNames)
        entry.SetChartName(m_name);
    c->SetEntry(index, entry);
    // The chart takes over the column's flag after the change, and SetModified then marks the
    // other columns too.
    if (c->IsModified())
        SetModified(TRUE);
}

void CThreadChart::SetEntryRgb(int column, int index, int r, int g, int b)
{
    CChartColumn* c = Column(column);
    if (!c || !c->GetEntry(index))
        return;
    CChartEntry copy = *c->GetEntry(index);
    copy.SetRed(r);
    copy.SetGreen(g);
    copy.SetBlue(b);
    c->SetEntry(index, copy);
    if (c->IsModified())
        SetModified(TRUE);
}

void CThreadChart::SetSelectionCount(int column, int index, int count)
{
    CChartColumn* c = Column(column);
    if (!c || !c->GetEntry(index))
        return;
    CChartEntry copy = *c->GetEntry(index);
    copy.SetSelectionCount(count);
    c->SetEntry(index, copy);
}

void CThreadChart::InsertEntryAfter(int column, int index, const CChartEntry& entry)
{
    CChartColumn* c = Column(column);
    if (!c)
        return;
    c->InsertAfter(index, entry);
    m_modified = 1;
}

void CThreadChart::InsertEntryBefore(int column, int index, const CChartEntry& entry)
{
    CChartColumn* c = Column(column);
    if (!c)
        return;
    // Before index is the same as after index - 1, so index 0 passes -1 to InsertAfter.
    c->InsertAfter(index - 1, entry);
    m_modified = 1;
}

CChartEntry CThreadChart::RemoveEntry(int column, int index)
{
    CChartColumn* c = Column(column);
    if (!c || !c->GetEntry(index))
        return CChartEntry();
    CChartEntry removed = *c->GetEntry(index);
    if (!m_ownChartNames)
        removed.SetChartName(m_name);
    c->RemoveAt(index);
    m_modified = 1;
    return removed;
}

void CThreadChart::JoinWithPrevious(int column)
{
    if (column < 1 || column >= GetColumnCount())
        return;
    m_columns[(size_t)column - 1]->AppendColumn(*m_columns[(size_t)column]);
    m_columns.erase(m_columns.begin() + column);
    m_modified = 1;
}

void CThreadChart::SplitColumn(int column, int index)
{
    CChartColumn* c = Column(column);
    if (!c)
        return;
    auto tail = std::make_unique<CChartColumn>(c->Split(index));
    m_columns.insert(m_columns.begin() + column + 1, std::move(tail));
    m_modified = 1;
}

// Equivalents are stored by place in a chart's own list of equivalent charts, so those of a column
// from another chart would point at the wrong names unless cleared here or moved by
// AdoptEquivalents beforehand.
void CThreadChart::AddColumn(CChartColumn column, BOOL clearEquivalents)
{
    if (clearEquivalents)
        for (int i = 0; i < column.GetCount(); ++i)
            column.GetEntry(i)->ClearEquivalents();
    m_columns.push_back(std::make_unique<CChartColumn>(column));
    m_modified = 1;
}

void CThreadChart::SetColumnTitle(int column, const CString& title)
{
    if (CChartColumn* c = Column(column))
        c->SetTitle(title);
}

void CThreadChart::SetEquivalent(int column, int index, int i, const CString& number)
{
    CChartColumn* c = Column(column);
    if (!c || !c->GetEntry(index))
        return;
    c->SetEquivalent(index, i, number);
    m_modified = 1;
}

// The place returned is the index under which entries store their equivalent for that chart. The
// comparison is exact, and an unknown name is added at the end.
int CThreadChart::FindOrAddEquivalentChart(const CString& chart)
{
    for (int i = 0; i < m_equivalentCharts.GetSize(); ++i)
        if (m_equivalentCharts[i] == chart)
            return i;
    return m_equivalentCharts.Add(chart);
}

// If the source lists A, B and this chart lists only B, A is added at place 1, so equivalent 0
// moves to 1 and equivalent 1 moves to 0. Empty equivalents are skipped and add no chart name;
// equivalents beyond sourceCharts are dropped.
CChartEntry CThreadChart::AdoptEquivalents(const CChartEntry& entry, const CStringArray& sourceCharts)
{
    CChartEntry adopted = entry;
    adopted.ClearEquivalents();
    for (int i = 0; i < entry.GetEquivalentCount() && i < sourceCharts.GetSize(); ++i)
        if (!entry.GetEquivalent(i).IsEmpty())
            adopted.SetEquivalent(FindOrAddEquivalentChart(sourceCharts[i]), entry.GetEquivalent(i));
    return adopted;
}

// Afterwards the first column holds at least one entry, if only a default one; m_modified is not
// set for it.
void CThreadChart::EnsureEntry()
{
    if (m_columns.empty())
        m_columns.push_back(std::make_unique<CChartColumn>());
    if (m_columns.front()->GetCount() == 0)
        m_columns.front()->AddCopy(CChartEntry());
}

void CThreadChart::SortIntoColumns(int perColumn)
{
    // Fewer than one entry a column could never be reached by splitting.
    if (m_columns.empty() || perColumn < 1)
        return;
    // Goes from the last column back, so that each join hands on what was already gathered and the
    // entries reach the first column in their old order.
    for (int n = GetColumnCount() - 1; n >= 1; --n)
        JoinWithPrevious(n);
    CChartColumn leftovers;
    m_columns.front()->SortByNumber(&leftovers);
    // Each tail goes to the end and is the next column tested, so the loop ends when a tail has at
    // most perColumn entries.
    for (int i = 0; m_columns[(size_t)i]->GetCount() > perColumn; ++i)
        m_columns.push_back(std::make_unique<CChartColumn>(m_columns[(size_t)i]->Split(perColumn)));
    if (leftovers.GetCount() > 0)
        m_columns.push_back(std::make_unique<CChartColumn>(leftovers));
    // This is the leftovers column if there is one, otherwise the last tail, or the only column.
    m_columns.back()->SortByNumberValue();
}

void CThreadChart::SetModified(BOOL modified)
{
    for (auto& column : m_columns)
        column->SetModified(modified);
    m_modified = modified ? 1 : 0;
}
