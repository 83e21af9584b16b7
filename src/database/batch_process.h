// Batch Process: the same steps over every file the browser window has
// selected: remove the unused colours, tidy the backstitch, give the
// colours numbers in a list of thread charts, print, and save the result
// as a design file beside its source or into a chosen folder. The dialog
// sets the steps and keeps them in the settings; one dialog object serves
// a whole run, so the printer chosen for the first file serves them all.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/framework/print_dialog.h"

class CStatusWnd;

// The design file a batch run writes for source: the source without its
// extension, moved into folder when one is given, with ".wxs".
CString BatchOutputPath(const CString& source, const CString& folder);

class CBatchProcessDlg : public CHelpDialog {
public:
    explicit CBatchProcessDlg(CWnd* parent);
    ~CBatchProcessDlg() override;

    // Loads, processes, saves and closes one file, naming each step in the
    // status window's third line. A file that does not open is skipped.
    void ProcessFile(CWnd* parent, const CString& path, CStatusWnd* status);

    const CString& GetFolder() const { return m_folder; }
    const CString& GetChartList() const { return m_chartList; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ProcessDesign(CWnd* parent, CStatusWnd* status);
    // Writes the active design to output; an existing file is replaced
    // only when the user agrees.
    void SaveDesign(const CString& output, CStatusWnd* status);
    void ShowChartList();

    BOOL m_firstFile = TRUE;
    PRINTDLG m_printRecord{};
    int m_printJobs = 0;  // the jobs printed in this run
    CString m_folder;
    BOOL m_processBackstitch;
    BOOL m_removeUnusedColours;
    BOOL m_generateThreadNumbers;
    CString m_chartList;
    BOOL m_print;
};
