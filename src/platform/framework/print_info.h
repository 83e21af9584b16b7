// CPrintInfo: what the view's print path knows about a job: the print
// dialog with its page range and copies, the page being printed, whether
// printing goes on, and the area to draw in.
#pragma once

#include "platform/base/geometry_types.h"
#include "platform/base/cstring.h"

class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // The job's dialog; owned. A view may replace it with one of its own
    // (deleting this one first).
    CPrintDialog* m_pPD = nullptr;
    BOOL m_bDirect = FALSE;       // print without asking
    BOOL m_bPreview = FALSE;
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nNumPreviewPages = 1;
    CString m_strPageDesc;
    void* m_lpUserData = nullptr;
    CRect m_rectDraw;

    void SetMinPage(UINT page);
    void SetMaxPage(UINT page);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // The pages chosen: from and to of a page range, else all pages.
    UINT GetFromPage() const;
    UINT GetToPage() const;
    UINT GetOffsetPage() const;
};
