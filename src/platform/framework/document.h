// CDocument: the data of one open file, with its path, title, modified
// flag and the views that show it. A document needs no window: one made
// directly (new, then OnNewDocument) lives, changes and saves without any.
#pragma once

#include "platform/windows/cmd_target.h"
#include "platform/base/cstring.h"

#include <vector>

class CDocTemplate;
class CFrameWnd;
class CView;

// An iteration position of the framework's lists; null ends the walk.
typedef struct tavel_position__* POSITION;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and the captions of the frames that show it.
    virtual void SetTitle(LPCSTR title);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path; the title becomes its file name.
    virtual void SetPathName(LPCSTR path, BOOL addToMostRecentList = TRUE);
    void ClearPathName() { m_strPathName.Empty(); }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Views.
    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& position) const;
    int GetViewCount() const { return (int)m_viewList.size(); }
    // Calls OnUpdate of every view but the sender.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    // Life cycle.
    virtual BOOL OnNewDocument();
    // The framework keeps no archive format: a document reads and writes
    // its files in its own overrides. These clear the contents and the
    // modified flag.
    virtual BOOL OnOpenDocument(LPCSTR path);
    virtual BOOL OnSaveDocument(LPCSTR path);
    // Closes the frames of every view and deletes the document when it is
    // auto-deleted.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    // Asks whether to save a modified document: TRUE when it may close.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* frame);
    virtual void PreCloseFrame(CFrameWnd* frame);
    virtual void OnChangedViewList();
    // Saves under the path, or asks for one (Save As) when it is null.
    virtual BOOL DoSave(LPCSTR path, BOOL replace = TRUE);
    virtual BOOL DoFileSave();

    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;

    BOOL m_bAutoDelete = TRUE;
    BOOL m_bEmbedded = FALSE;

protected:
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
    BOOL m_bModified = FALSE;

    friend class CDocTemplate;
    DECLARE_MESSAGE_MAP()
};
