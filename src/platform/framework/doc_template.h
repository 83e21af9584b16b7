// Document templates: what a kind of document is made of (document, frame
// and view classes and the seven-field document string) and the open
// documents of that kind.
#pragma once

#include "platform/windows/cmd_target.h"
#include "platform/base/cstring.h"
#include "platform/framework/document.h"

#include <vector>

class CFrameWnd;
class CView;
struct CCreateContext;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The fields of the document string, "\n"-separated in this order.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    // resourceId names the document string (string table), the frame's
    // menu and its accelerators.
    CDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                 CRuntimeClass* viewClass);
    ~CDocTemplate() override;

    BOOL GetDocString(CString& text, DocStringIndex index) const;
    void SetDocString(LPCSTR documentString) { m_strDocStrings = documentString; }
    UINT GetResourceId() const { return m_nIDResource; }

    virtual void AddDocument(CDocument* document);
    virtual void RemoveDocument(CDocument* document);
    virtual POSITION GetFirstDocPosition() const;
    virtual CDocument* GetNextDoc(POSITION& position) const;
    int GetDocumentCount() const { return (int)m_docList.size(); }

    // A new document of the class, added to the template; no window.
    virtual CDocument* CreateNewDocument();
    // A new frame (with its view) for the document, created but hidden.
    virtual CFrameWnd* CreateNewFrame(CDocument* document, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible = TRUE);
    // A new document (path null) or the file opened, with a frame and view
    // that are shown when makeVisible is set. Null when it failed.
    virtual CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* document);
    virtual void CloseAllDocuments(BOOL endSession);
    virtual BOOL SaveAllModified();

    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;

protected:
    UINT m_nIDResource;
    CString m_strDocStrings;
    std::vector<CDocument*> m_docList;
};

class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT resourceId, CRuntimeClass* documentClass, CRuntimeClass* frameClass,
                      CRuntimeClass* viewClass);
    ~CMultiDocTemplate() override;

    CDocument* OpenDocumentFile(LPCSTR path, BOOL makeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* document) override;

    // The menu and accelerators of the frames of this kind (resourceId).
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

private:
    int m_nUntitledCount = 0;
};

// What frames and views are made with.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
