// The user's thread stock: which threads of the makers' charts the user
// owns, how many metres of each (as sold) and the level below which a
// thread counts as low. It lives in "threaddb.dat" in the program folder;
// every user of it loads its own copy, works on it and saves it whole.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

struct CStream;

// A quantity written for a thread listed without any stock recorded yet.
constexpr double kNoStockRecorded = -99.0;
// Editing the stock counts a thread holding exactly the mark as holding
// nothing.
inline BOOL IsStockRecorded(double quantity)
{
    return quantity != kNoStockRecorded;
}

class CThreadStockItem {
public:
    CThreadStockItem() = default;
    CThreadStockItem(const CString& chart, const CString& number, const CString& description, double quantity,
                     double reorderLevel);
    // A copy starts selected; assignment leaves the target's selection.
    CThreadStockItem(const CThreadStockItem& other);
    CThreadStockItem& operator=(const CThreadStockItem& other);

    const CString& GetChart() const { return m_chart; }
    const CString& GetDescription() const { return m_description; }
    const CString& GetNumber() const { return m_number; }
    double GetQuantity() const { return m_quantity; }
    double GetReorderLevel() const { return m_reorderLevel; }
    void SetQuantity(double quantity) { m_quantity = quantity; }
    void SetReorderLevel(double level) { m_reorderLevel = level; }
    BOOL IsMatch() const { return m_match; }
    void SetMatch(BOOL match) { m_match = match; }

    // Reads the item's chunk list up to its end marker; a field cut short
    // keeps its value. *damaged is set when the list ends in bytes that are
    // not a chunk.
    void Read(CStream* stream, BOOL* damaged = nullptr);
    void Write(CStream* stream) const;

private:
    CString m_chart;
    CString m_description;
    CString m_number;
    double m_quantity = 0.0;
    double m_reorderLevel = 1.0;
    BOOL m_match = TRUE;
};

class CThreadStock {
public:
    CThreadStock() = default;
    CThreadStock(const CThreadStock&) = delete;
    CThreadStock& operator=(const CThreadStock&) = delete;

    // FALSE when the file cannot be opened (the stock keeps what it held)
    // or is damaged (the stock holds what was sound; see IsDamaged).
    BOOL Load();
    // FALSE when the file cannot be written, and when the stock came from
    // a damaged file, which is never overwritten with what could be read.
    BOOL Save();
    BOOL Read(CStream* stream);
    BOOL Write(CStream* stream) const;
    BOOL IsDamaged() const { return m_damaged; }

    int GetCount() const { return (int)m_items.size(); }
    CThreadStockItem* GetAt(int index) { return m_items[(size_t)index].get(); }
    const CThreadStockItem* GetAt(int index) const { return m_items[(size_t)index].get(); }
    // First item with this chart and number, ignoring case; -1 when none.
    int Find(const CString& chart, const CString& number) const;
    void AddOrUpdate(const CThreadStockItem& item);
    void Remove(const CThreadStockItem& item);

    // The filters: MatchAll, then any of the others (each only clears
    // flags), then FindNextMatch or CountMatches. Each returns the count.
    int MatchAll();
    int CountMatches() const;
    int MatchChart(const CString& pattern);
    int MatchDescription(const CString& pattern);
    int MatchNumber(const CString& pattern);
    int MatchQuantity(double low, double high);
    int MatchReorderLevel(double low, double high);
    int FindNextMatch(int after) const;

    static CString GetFilePath();

private:
    std::vector<std::unique_ptr<CThreadStockItem>> m_items;
    BOOL m_damaged = FALSE;
};

// What the users of the stock tell the user when its file lets them down.
CString StockDamagedMessage();
CString StockNotSavedMessage();
