// The Matches Found dialog: the design files of a database search as
// thumbnails, one to choose. Records of files that no longer exist are
// dropped from the caller's database object (not saved).
#pragma once

#include "database/browser/browser_dialog_base.h"

#include <memory>

class CFileDatabase;
class CThumbnailList;

class CMatchesFoundDlg : public CBrowserDialogBase {
public:
    CMatchesFoundDlg(CFileDatabase* database, CString* chosenPath, CWnd* parent);
    ~CMatchesFoundDlg() override;

    BOOL OnThumbnailClick(CThumbnailButton* button, BOOL control, BOOL shift) override;
    void OnThumbnailDoubleClick(CThumbnailButton* button, BOOL control, BOOL shift) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateOkButton() override;

private:
    void CollectMatches();

    CString* m_chosenPath;
    CFileDatabase* m_database;
    std::unique_ptr<CThumbnailList> m_list;
};
