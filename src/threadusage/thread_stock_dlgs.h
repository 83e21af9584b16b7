// The dialogs that keep the thread stock: Create Threads Table (369),
// which lists every thread of chosen charts with no stock recorded, and
// Edit Thread Stock (365), which raises, lowers or sets quantities and
// re-order levels in each chart's selling unit and removes threads.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "threadusage/thread_stock.h"

#include <utility>
#include <vector>

class CCreateThreadsTableDlg : public CHelpDialog {
public:
    explicit CCreateThreadsTableDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void AddSelected();
    void AddAll();
    void RemoveSelected();
    void RemoveAll();
};

class CEditThreadStockDlg : public CHelpDialog {
public:
    explicit CEditThreadStockDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void FillList();
    void EnableBySelection();
    // Keeps each value text within 0.0 to 1000.0 and its spin in step.
    void SyncValues();
    // FALSE when the stock could not be saved (the user is told).
    BOOL Apply();
    // After the stock was saved: the list anew, with the threads that were
    // applied still selected.
    void AfterApply(const std::vector<std::pair<CString, CString>>& applied);
    void RemoveSelected();
    void ShowSelection();
    CString ValueText(int id);
    // Notes a re-order text the user typed since it was last set.
    void NoteReorderEdit();

    CThreadStock m_stock;
    int m_operation = -1;
    // Whether the user changed the re-order box since the last Apply: only
    // then does Apply set the selected threads' levels.
    BOOL m_reorderChanged = FALSE;
    CString m_reorderShown;
};

// Tools > Create Threads Table..., Edit Thread Stock..., Book Out
// Threads... and Thread Quantities Report...; FALSE for other commands.
BOOL RunThreadStockCommand(int id, CWnd* parent);
