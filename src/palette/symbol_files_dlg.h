// The symbol files of the program folder: "Symbol Files" (template 510)
// lists them, copies, renames and deletes them, and chooses one for the
// current design and for new designs; "Symbol File Name" (template 512)
// asks for the name of a copy or of a renamed file. A name here is a file
// name without its folder and without ".bsy".
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/list_box.h"

constexpr UINT IDD_SYMBOL_FILES = 510;
constexpr UINT IDD_SYMBOL_FILE_NAME = 512;

// The full path of a symbol file name: the program folder unless the name
// holds a backslash.
CString GetSymbolFilePath(const CString& name);

class CSymbolFilesDlg : public CHelpDialog {
public:
    explicit CSymbolFilesDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillList();
    // The selected name; FALSE when none is.
    BOOL GetSelectedName(CString* name) const;
    // Copy (rename FALSE) or Rename of the selected file.
    void CopySelected(BOOL rename);
    void DeleteSelected();

    CListBox m_list;
    int useForNewDesigns = FALSE;
    int useForCurrentDesign = FALSE;
};

class CSymbolFileNameDlg : public CHelpDialog {
public:
    // name: the proposed name in, the chosen one after OK.
    CSymbolFileNameDlg(CString* name, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString* name;
    CComboBox m_combo;
};

// Runs "Symbol Files" for the main frame's command.
void RunSymbolFilesDialog(CWnd* parent);
