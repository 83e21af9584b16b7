/*
 * Keeps a document's title, path, modified flag and attached views, and runs its saving and
 * closing. Menu commands lead to SaveModified, DoSave or OnCloseDocument, which in turn call the
 * overridable steps that handle the contents. Views and document point at each other, and AddView
 * and RemoveView change both sides together. When the last view leaves an auto-deleted document,
 * the document closes and deletes itself, so callers must not touch it after such a call.
 */
#include "platform/framework/document.h"

#include "platform/base/files.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/message_box.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/framework/internal/vector_positions.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views still attached lose their document rather than point at a
    // deleted one.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
    // RemoveDocument also clears the template pointer. A template that is being destroyed has
    // cleared it beforehand, so this call is then skipped.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR title)
{
    m_strTitle = title ? title : "";
    for (CView* view : m_viewList) {
        if (CFrameWnd* frame = view->GetParentFrame())
            frame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SetPathName(LPCSTR path, BOOL addToMostRecentList)
{
    m_strPathName = path ? path : "";
    CString name = m_strPathName;
    // The later of the two separators counts: in "C:\work\a.txt" they are found at 7 and -1, so
    // the name starts at 8. With neither found, the whole path is the title.
    int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    if (slash >= 0)
        name = name.Mid(slash + 1);
    SetTitle(name);
    if (addToMostRecentList && !m_strPathName.IsEmpty()) {
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
    }
}

void CDocument::AddView(CView* view)
{
    if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    m_viewList.push_back(view);
    view->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* view)
{
    auto at = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (at == m_viewList.end())
        return;
    m_viewList.erase(at);
    view->m_pDocument = nullptr;
    // Must stay the last statement, because it may delete this document.
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return FirstVectorPosition(m_viewList);
}

CView* CDocument::GetNextView(POSITION& position) const
{
    return NextAtVectorPosition(m_viewList, position);
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject)
{
    // A copy: a view may close while it updates.
    const std::vector<CView*> views = m_viewList;
    for (CView* view : views) {
        // The pointer is looked up again before use, since an earlier view's update may have
        // removed and deleted this one.
        if (view != sender && std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
            view->OnUpdate(sender, hint, hintObject);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCSTR path)
{
    // The base document reads nothing from the file, but one that cannot
    // be read opens no document: the user is told instead of being shown
    // an empty one.
    int file = path && *path ? crt_open(path, CRT_O_RDONLY | CRT_O_BINARY) : -1;
    if (file < 0) {
        CString name = path ? path : "";
        // Mode 0 asks whether the file exists, which separates a missing file from one that cannot
        // be opened.
        if (crt_access(name, 0) != 0)
            AfxMessageBox(name + "\nCannot find this file.\nVerify that the path and file name are correct.",
                          MB_OK | MB_ICONEXCLAMATION);
        else
            AfxMessageBox("Failed to open document.", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // The file was opened just to prove that it can be read. The contents are cleared after this,
    // so a failed open leaves the document as it was.
    crt_close(file);
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::DeleteContents()
{
}

void CDocument::OnCloseDocument()
{
    // The frames go first; a frame that closes takes its views along.
    BOOL autoDelete = m_bAutoDelete;
    // Switched off while the views go; otherwise removing the last one would call OnCloseDocument
    // again through OnChangedViewList and delete the document in the middle of this loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.empty()) {
        CView* view = m_viewList.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame) {
            PreCloseFrame(frame);
            frame->DestroyWindow();
        } else {
            view->DestroyWindow();
        }
        // A view that outlived its window is let go of here.
        if (!m_viewList.empty() && m_viewList.front() == view)
            RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    if (name.IsEmpty())
        name = "Untitled";
    CString prompt = CString("Save changes to ") + name + "?";
    // No lets the document close without saving. Yes passes on the result of the save, so
    // cancelling the file name prompt or failing to write also keeps the document open.
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame)
{
    // Another frame still showing the document lets this one go quietly.
    for (CView* view : m_viewList) {
        CFrameWnd* other = view->GetParentFrame();
        if (other && other != frame)
            return TRUE;
    }
    // The frame is the last one showing the document, so closing it would lose unsaved changes.
    return SaveModified();
}

void CDocument::PreCloseFrame(CFrameWnd*)
{
}

void CDocument::OnChangedViewList()
{
    // While auto-delete is off, a document may lose its last view and live on, as OnCloseDocument
    // relies on.
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
}

// A null or empty path asks the user for a name. The document's own path changes after
// OnSaveDocument has succeeded, so a failed save keeps the old one; with replace FALSE, path and
// title stay as they were.
BOOL CDocument::DoSave(LPCSTR path, BOOL replace)
{
    CString newName = path ? path : "";
    if (newName.IsEmpty()) {
        // The name comes from the user; without the file dialog of the
        // application the save is cancelled.
        CWinApp* app = AfxGetApp();
        if (!app || !app->DoPromptFileName(newName, FALSE, this))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    if (replace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString());
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    if (CCmdTarget::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // Commands that the document's own map does not handle go on to its template.
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, extra, handlerInfo);
}

void CDocument::OnFileClose()
{
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}
