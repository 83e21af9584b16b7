// Book Out Threads (362): the user lists designs with the number of times
// each is stitched; Book Out takes the thread they use out of the stock
// and warns when a thread runs out or falls below its re-order level.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "threadusage/thread_length_settings.h"

#include <vector>

class CThreadStock;

class CBookOutRecord {
public:
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    double GetQuantity() const { return m_quantity; }
    void SetQuantity(double quantity) { m_quantity = quantity; }

private:
    CString m_name;
    double m_quantity = 0.0;
};

class CBookOutList {
public:
    void Add(const CBookOutRecord& record) { m_records.push_back(record); }
    int GetCount() const { return (int)m_records.size(); }
    CBookOutRecord GetAt(int index) const { return m_records[(size_t)index]; }
    void RemoveAt(int index) { m_records.erase(m_records.begin() + index); }

private:
    std::vector<CBookOutRecord> m_records;
};

class CBookOutThreadsDlg : public CHelpDialog, public CThreadLengthSettings {
public:
    explicit CBookOutThreadsDlg(CWnd* parent);

    // Takes n times the thread of the design at path out of the stock;
    // a design that cannot be opened books out nothing.
    void BookOutDesign(CThreadStock& stock, const CString& path, int n);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void DesignChosen(const CString& path);
    void ShowDesignPath(const CString& path);
    void EnableQuantity(BOOL enable);
    void Add();
    void FillList();
    void SelectLine();
    void Remove();
    void BookOut();
    CString ComboText();

    CBookOutList m_list;
    BOOL m_lowStock = FALSE;
    BOOL m_exhausted = FALSE;
};

// The first of the names a multiple-choice open dialog returns.
CString FirstChosenFile(const char* buffer);
