/*
 * Ties a kind of document to its frame and view classes and keeps the list of its open documents.
 * Opening makes the document first, then a frame that receives it through a creation context, then
 * loads or resets the contents, and last updates and shows the view. The list and each document's
 * template pointer are changed together, and a document that is deleted takes itself off the list.
 * Auto-delete is switched off or on around steps that could otherwise delete a document too early
 * or not at all.
 */
#include "platform/framework/doc_template.h"

#include "platform/windows/accelerators.h"
#include "platform/framework/frame_wnd.h"
#include "platform/windows/menu.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/framework/internal/vector_positions.h"
#include "resources/string_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_pDocClass(documentClass), m_pFrameClass(frameClass), m_pViewClass(viewClass), m_nIDResource(resourceId)
{
    // Without a string resource the fields stay empty, GetDocString fails for each index, and
    // titles fall back to "Untitled".
    if (const char* text = FindResourceString(resourceId))
        m_strDocStrings = text;
}

CDocTemplate::~CDocTemplate()
{
    // Documents outlive no template: they are closed with it.
    const std::vector<CDocument*> documents = m_docList;
    for (CDocument* document : documents) {
        // Cleared before the delete, so that the document's destructor does not call
        // RemoveDocument on a template being destroyed. Documents that are not auto-deleted live
        // on without a template.
        document->m_pDocTemplate = nullptr;
        if (document->m_bAutoDelete)
            delete document;
    }
}

// Skips as many line breaks as the index says and takes the text up to the next one. With
// "\nDrawing\nSheet", index 2 gives "Sheet", while index 0 gives an empty text and FALSE. A
// missing field and an empty one thus look the same to the caller.
BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    const char* at = m_strDocStrings.GetString();
    for (int field = 0; field < (int)index; ++field) {
        const char* next = std::strchr(at, '\n');
        if (!next)
            return FALSE;
        at = next + 1;
    }
    const char* end = std::strchr(at, '\n');
    text = end ? CString(at, (int)(end - at)) : CString(at);
    return !text.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* document)
{
    // A document is listed once at most; adding it again changes nothing.
    if (!document || std::find(m_docList.begin(), m_docList.end(), document) != m_docList.end())
        return;
    m_docList.push_back(document);
    document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    auto at = std::find(m_docList.begin(), m_docList.end(), document);
    if (at == m_docList.end())
        return;
    m_docList.erase(at);
    document->m_pDocTemplate = nullptr;
}

POSITION CDocTemplate::GetFirstDocPosition() const
{
    return FirstVectorPosition(m_docList);
}

CDocument* CDocTemplate::GetNextDoc(POSITION& position) const
{
    return NextAtVectorPosition(m_docList, position);
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CDocument* document = CreateObjectOfKind<CDocument>(m_pDocClass, RUNTIME_CLASS(CDocument));
    if (!document)
        return nullptr;
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    if (!m_pFrameClass)
        return nullptr;
    // The context lives on the stack, so the frame and view must take what they need from it
    // during LoadFrame.
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CFrameWnd* frame = CreateObjectOfKind<CFrameWnd>(m_pFrameClass, RUNTIME_CLASS(CFrameWnd));
    if (!frame)
        return nullptr;
    // The frame deletes itself when its window goes, also when creating it
    // fails.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    if (!frame)
        return;
    CView* view = frame->GetActiveView();
    // A frame that has no active view yet gets the document's first one. OnInitialUpdate is called
    // here for this one view.
    if (!view && document && document->GetViewCount() > 0) {
        POSITION position = document->GetFirstViewPosition();
        view = document->GetNextView(position);
    }
    if (view) {
        frame->SetActiveView(view, FALSE);
        view->OnInitialUpdate();
    }
    if (makeVisible) {
        frame->ActivateFrame();
        if (view)
            frame->SetActiveView(view, TRUE);
    }
    frame->OnUpdateFrameTitle(TRUE);
}

void CDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString title;
    if (!GetDocString(title, fileNewName) || title.IsEmpty())
        title = "Untitled";
    document->SetTitle(title);
}

// Closes from the front until the list is empty. Auto-delete is forced on so that OnCloseDocument
// normally deletes the document, whose destructor shortens the list.
void CDocTemplate::CloseAllDocuments(BOOL)
{
    while (!m_docList.empty()) {
        CDocument* document = m_docList.front();
        BOOL autoDelete = document->m_bAutoDelete;
        document->m_bAutoDelete = TRUE;
        document->OnCloseDocument();
        // A document that does not delete itself still leaves the list.
        if (!m_docList.empty() && m_docList.front() == document) {
            RemoveDocument(document);
            document->m_bAutoDelete = autoDelete;
        }
    }
}

BOOL CDocTemplate::SaveAllModified()
{
    // Works on a copy, so a list that changes while the user is being asked does not upset the
    // loop. The first refusal ends it, and documents saved before that stay saved.
    const std::vector<CDocument*> documents = m_docList;
    for (CDocument* document : documents) {
        if (!document->SaveModified())
            return FALSE;
    }
    return TRUE;
}

CMultiDocTemplate::CMultiDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                                     CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, documentClass, frameClass, viewClass)
{
    m_hMenuShared = ::LoadMenu(nullptr, resourceId);
    m_hAccelTable = ::LoadAccelerators(nullptr, resourceId);
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
}

// Returns the document with its frame, or null after undoing what was made. Once the frame exists,
// a failure destroys the frame, and the document follows through its auto-delete when its last
// view is removed.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCSTR path, BOOL makeVisible)
{
    CDocument* document = CreateNewDocument();
    if (!document)
        return nullptr;
    BOOL autoDelete = document->m_bAutoDelete;
    // Creating the frame must not delete the document when a view fails.
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    document->m_bAutoDelete = autoDelete;
    if (!frame) {
        RemoveDocument(document);
        delete document;
        return nullptr;
    }
    if (!path) {
        // The title is set before OnNewDocument runs, so an override finds it in place and may
        // replace it.
        SetDefaultTitle(document);
        if (!document->OnNewDocument()) {
            frame->DestroyWindow();
            return nullptr;
        }
        // Counted after success, so a failed attempt does not use up a number.
        ++m_nUntitledCount;
    } else if (!document->OnOpenDocument(path)) {
        frame->DestroyWindow();
        return nullptr;
    } else {
        // Set after the file has opened, so a failed open does not reach the recent file list.
        document->SetPathName(path);
    }
    InitialUpdateFrame(frame, document, makeVisible);
    return document;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document)
{
    CString name;
    if (!GetDocString(name, fileNewName) || name.IsEmpty())
        name = "Untitled";
    char title[300];
    // The count is the number of documents made so far: with the name "Sheet" the first becomes
    // "Sheet1". Names too long for the buffer are cut.
    std::snprintf(title, sizeof title, "%s%d", name.GetString(), m_nUntitledCount + 1);
    document->SetTitle(title);
}
