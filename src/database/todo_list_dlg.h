// The To Do List dialog (357), which lists and edits the entries of a
// loaded to-do list, and the Edit dialog (358) of one entry.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/windows/list_ctrl.h"

class CDC;
class CToDoItem;
class CToDoList;
struct NMHDR;

class CToDoListDlg : public CHelpDialog {
public:
    CToDoListDlg(CToDoList* list, CWnd* parent);

    // Lines of the printout: the headings, a blank line and one per entry.
    int GetPrintPageCount() const;
    // Lines one printed page holds on dc: the page's height in lines of
    // the list's font, less six lines kept free.
    int GetPrintLinesPerPage(CDC* dc) const;
    // Page counts from 0; the context's origin is at the page's margins.
    void DrawPrintPage(CDC* dc, int page);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();
    void OnOpenDesign();
    void OnPrint();
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnDoubleClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void FillList();
    int GetSelectedIndex() const;
    void UpdateButtons();
    void SizeColumns();

    CToDoList* m_list;
    CListCtrl m_listCtrl;
};

class CToDoEditDlg : public CHelpDialog {
public:
    CToDoEditDlg(CToDoItem* entry, CWnd* parent, BOOL isNew);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    CToDoItem* m_entry;
    BOOL m_isNew;
    int m_completed = 0;
    CString m_designPath;
    CString m_reminder;
    int m_relatedDesign = 0;
    CString m_currentDesignText;
};
