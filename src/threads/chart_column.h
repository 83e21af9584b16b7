// One column of a maker's chart: an ordered list of colour entries, owned
// by the column, under a title.
#pragma once

#include "threads/chart_entry.h"

#include <memory>
#include <vector>

struct CStream;

// Item i of a list of owned items; null outside the list.
template <typename T>
T* OwnedItemAt(const std::vector<std::unique_ptr<T>>& items, int i)
{
    return i >= 0 && i < (int)items.size() ? items[(size_t)i].get() : nullptr;
}

// A copy of every item of a list of owned items, in order.
template <typename T>
std::vector<std::unique_ptr<T>> CopyOwnedItems(const std::vector<std::unique_ptr<T>>& items)
{
    std::vector<std::unique_ptr<T>> copies;
    copies.reserve(items.size());
    for (const auto& item : items)
        copies.push_back(std::make_unique<T>(*item));
    return copies;
}

class CChartColumn {
public:
    CChartColumn();
    // Copies every entry; the copy counts as modified.
    CChartColumn(const CChartColumn& other);
    CChartColumn& operator=(const CChartColumn& other);
    ~CChartColumn();

    void RemoveAll();
    int GetCount() const { return (int)m_entries.size(); }
    // The owned entry, changed in place by the caller; null outside the
    // column.
    CChartEntry* GetEntry(int i);
    const CChartEntry* GetEntry(int i) const;
    // Assigns to entry i (which marks it when it changes).
    void SetEntry(int i, const CChartEntry& entry);
    // Appends a copy and marks the column.
    void AddEntry(const CChartEntry& entry);
    // Appends a copy without marking the column.
    void AddCopy(const CChartEntry& entry);
    // A copy goes after entry i, or to the end when i is the last entry or
    // beyond; i = -1 puts it first.
    void InsertAfter(int i, const CChartEntry& entry);
    void RemoveAt(int i);
    void AppendColumn(const CChartColumn& other);
    // Entries i to the end leave this column, in order, for the result.
    CChartColumn Split(int i);

    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title);

    // The first entry whose number equals the text ignoring case.
    BOOL FindByNumber(const CString& number, int* index) const;
    // The first entry whose number equals the text exactly; GetCount when
    // none does.
    int IndexOfNumber(const CString& number) const;
    void SetChartNameAll(const CString& chart);
    CString GetEquivalent(int entry, int i) const;
    void SetEquivalent(int entry, int i, const CString& number);
    // Appends a copy of every entry chosen at least once in a chart dialog.
    void CopySelected(CChartColumn* to) const;
    BOOL HasBackground() const;
    void RemoveVariegated();

    // Ascending by the number's leading integer; entries whose number gives
    // 0 (no leading digit) then move from the front into leftovers.
    void SortByNumber(CChartColumn* leftovers);
    // Ascending by the integer from the number's first digit.
    void SortByNumberValue();
    // By grey level: darkest first, or lightest first when descending.
    void SortByGrey(BOOL descending);

    BOOL IsModified() const;
    // Sets the flag of the column and of every entry.
    void SetModified(BOOL modified);

    BOOL Save(CStream* stream) const;
    // Appends the entries read; the column is expected to be new.
    BOOL Load(CStream* stream);

private:
    template <class Key>
    void ExchangeSort(Key key);

    int m_modified;
    std::vector<std::unique_ptr<CChartEntry>> m_entries;
    CString m_title;
};
