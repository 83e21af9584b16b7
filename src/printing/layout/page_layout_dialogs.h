// The page layout's dialogs: Design/Key Area (332), Picture Area (333),
// Insert Page (352) and Page Layout Open (453).
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

class CDesignKeyPageArea;
class CPicturePageArea;
class CTavelDoc;

// The program's open dialog ("Open", the "BrowseFiles" setting) for a
// design (0) or picture (5) file; the text chosen is the path.
BOOL ChooseLayoutFile(int fileType, BOOL addToRecent, BOOL multiSelect, CString* path);
// The part of a path after its last backslash, or the whole path.
CString DisplayedFileName(const CString& path);

class CDesignKeyAreaDlg : public CHelpDialog {
public:
    CDesignKeyAreaDlg(CDesignKeyPageArea* area, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ShowPath();
    int ReadChoice() const;

    CDesignKeyPageArea* m_area;
    CString m_path;
    // The user chose m_path in the file browser.
    bool m_chosen = false;
    int m_choice = 2;
};

class CPictureAreaDlg : public CHelpDialog {
public:
    CPictureAreaDlg(CPicturePageArea* area, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    CPicturePageArea* m_area;
    CString m_path;
    // The user chose m_path in the file browser.
    bool m_chosen = false;
};

class CInsertPageDlg : public CHelpDialog {
public:
    CInsertPageDlg(CTavelDoc* document, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void Validate(int count, int page);
    int ReadNumber(int id) const;

    CTavelDoc* m_document;
    int m_count = 1;
    int m_page = 1;
};

class CPageLayoutOpenDlg : public CHelpDialog {
public:
    CPageLayoutOpenDlg(CTavelDoc* document, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // FALSE when the layout names no design at all.
    BOOL FillList();
    void Change();

    CTavelDoc* m_document;
};

// Shown after a page-layout template has been opened, unless it names no
// design.
void RunPageLayoutOpenDialog(CTavelDoc* document);

// The document a page-layout template is opened to print; null when a
// template is opened for itself.
void SetLayoutSourceDocument(CTavelDoc* document);
// After a page layout has been read from path: a template (".wxt") lets
// the user replace its designs, or, with a layout source document set,
// every design area shows a temporary copy of that document.
void AfterPageLayoutOpened(CTavelDoc* document, const char* path);
