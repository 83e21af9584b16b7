// The Browse dialog: the program's own open dialog. A folder tree, the
// files of the chosen folder that match the file pattern as thumbnails,
// and the chosen file or files given back in the caller's open-file record
// (never more than its buffer holds). Previews of the folder are made in
// the background once the user has left it alone for a minute.
#pragma once

#include "database/browser/browser_dialog_base.h"
#include "database/folder_tree_ctrl.h"
#include "text/font_selector_dlg.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

struct OPENFILENAME;
class CThumbnailList;

class CBrowseDlg : public CBrowserDialogBase {
public:
    CBrowseDlg(OPENFILENAME* record, CWnd* parent, BOOL multipleSelection, int fileType);
    ~CBrowseDlg() override;

    // The folder tree's report of the selected folder.
    void SetFolder(const CString& path);
    const CString& GetFolder() const { return m_folder; }
    const CString& GetPattern() const { return m_pattern; }
    CThumbnailList* GetList() const { return m_list.get(); }
    const CFontCriteria& GetFontCriteria() const { return m_fontCriteria; }

    BOOL OnThumbnailClick(CThumbnailButton* button, BOOL control, BOOL shift) override;
    void OnThumbnailDoubleClick(CThumbnailButton* button, BOOL control, BOOL shift) override;

protected:
    // A browser of its own template (the browser window).
    CBrowseDlg(UINT templateId, OPENFILENAME* record, CWnd* parent, BOOL multipleSelection, int fileType);
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnFilterChanged();
    void OnPatternChanged();
    void OnFontSelector();
    void UpdateOkButton() override;
    void OnScrolled() override { Refresh(FALSE); }
    // Whether a timer tick may render a preview now.
    virtual BOOL MayRenderInBackground() const { return TRUE; }
    DECLARE_MESSAGE_MAP()

    // The patterns of the record's filter list, in order.
    std::vector<std::string> FilterPatterns() const;
    void ReadTexts();
    void ShowTexts();
    void Apply();
    void Refresh(BOOL reset);
    // Takes the folder and pattern in lower case for matching items.
    void TakeViewFilter();
    BOOL BelongsToView(const CThumbnailItem& item) const;
    // Only the files in sight are asked of the disk: the items of the page
    // whose files are gone leave the shown items and the list, each item
    // asked once between resets; then the buttons show the page.
    void ShowPage();
    // FALSE, after removing it, when the item's file is gone.
    BOOL KeepIfPresent(CThumbnailItem* item);
    // FALSE, with a message, when the result does not fit the record.
    BOOL WriteResult();

    OPENFILENAME* m_record;
    CFontCriteria m_fontCriteria;
    std::unique_ptr<CThumbnailList> m_list;
    CFolderTreeCtrl m_tree;
    BOOL m_patternTyped = FALSE;
    BOOL m_multipleSelection;
    BOOL m_fontMode;
    BOOL m_writingTexts = FALSE;
    int m_nextToRender = 0;
    int m_fileType;
    CString m_folder;
    CString m_pattern;
    CString m_viewFolder;
    CString m_viewPattern;
    std::unordered_set<const CThumbnailItem*> m_present;
};

// What Browse writes into a record's file buffer: one path and four zero
// bytes, or the folder, a zero byte, every name with a zero byte after it
// and four more. Empty when it would not fit in capacity characters.
std::string BrowseResult(const std::vector<CString>& paths, BOOL several, size_t capacity);
