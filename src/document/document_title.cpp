// The document's title with its window caption and copy suffix, and the
// program's own change mark.
#include "document/tavel_doc.h"

#include "document/active_document.h"
#include "document/open_designs.h"
#include "foundation/message_boxes.h"
#include "platform/framework/doc_template.h"
#include "resources/string_table.h"
#include "shell/main_frame_requests.h"
#include "threadusage/colour_key_table.h"

#include <cstdio>

namespace {

// Counts the untitled documents of the run.
int g_untitledCounter = 1;
// The name the next document made takes, empty for an untitled number.
CString g_nameForNextDocument;

constexpr UINT kCopyString = 2223;
constexpr int kSaveCommand = 4002;
constexpr int kSaveTemplateCommand = 4068;
constexpr int kSaveFontCommand = 4247;

} // namespace

void ReturnUntitledNumber(const char* madeTitle)
{
    // Only the number given last goes back, so that no two designs ever
    // share one.
    int number = 0;
    char end = 0;
    if (madeTitle && std::sscanf(madeTitle, "<untitled %d%c", &number, &end) == 2 && end == '>' &&
        number == g_untitledCounter - 1)
        g_untitledCounter--;
}

CNameForNextDocument::CNameForNextDocument(const char* name)
{
    g_nameForNextDocument = name ? name : "";
}

CNameForNextDocument::~CNameForNextDocument()
{
    g_nameForNextDocument.Empty();
}

void CTavelDoc::SetTitleText(const char* title)
{
    CString text = title ? title : "";
    if (text != m_title)
        m_copyNumber = 0;
    m_title = text;
    UpdateTitle(FALSE);
}

const char* CTavelDoc::UpdateTitle(BOOL withSuffix)
{
    if (m_title.IsEmpty() && !g_nameForNextDocument.IsEmpty()) {
        // Named before its copy number is counted, so that a second copy
        // of an open file is told apart from the start.
        m_title = g_nameForNextDocument;
        g_nameForNextDocument.Empty();
        m_copyNumber = 0;
    }
    CString suffix;
    GetCopySuffix(&suffix);
    if (m_title.IsEmpty()) {
        m_title.Format("<untitled %d>", g_untitledCounter);
        g_untitledCounter++;
    }
    CString caption;
    GetWindowTitle(&caption);
    CDocument::SetTitle(caption);
    if (!withSuffix)
        return m_title;
    // Valid until the next call, as callers expect of this text.
    static CString s_withSuffix;
    s_withSuffix = m_title + suffix;
    return s_withSuffix;
}

CString* CTavelDoc::GetWindowTitle(CString* out)
{
    if (m_title.IsEmpty())
        UpdateTitle(FALSE);
    CString suffix;
    GetCopySuffix(&suffix);
    if (m_typeDisplayName.IsEmpty())
        *out = m_title + suffix;
    else
        *out = m_title + " - [" + m_typeDisplayName + "]" + suffix;
    return out;
}

CString* CTavelDoc::GetCopySuffix(CString* out)
{
    if (m_copyNumber == 0) {
        m_copyNumber = 1;
        for (CTavelDoc* other : DesignsOf(GetDocTemplate()))
            if (other != this && !other->m_title.IsEmpty() && other->m_title == m_title &&
                other->m_copyNumber >= m_copyNumber)
                m_copyNumber = other->m_copyNumber + 1;
    }
    out->Empty();
    if (m_copyNumber > 1)
        out->Format(" (%s %d)", FindResourceString(kCopyString), m_copyNumber);
    return out;
}

void CTavelDoc::SetChanged(int changed)
{
    if (changed && !m_changed)
        CSaveReminder::NoteFirstChange();
    m_changed = changed != 0;
    // The reminder times its backups from the first change after a save.
    CSaveReminder::MarkChanged(changed ? TRUE : FALSE);
    if (changed) {
        // The reminder's timer has work while a design has changes.
        WakeFrameTimer();
        // A cached key table counted the design before this change.
        FreeColourKeyTableCache();
        m_changedSinceUndoStep = true;
        Restart(TRUE);
    }
}

BOOL CommitGarmentPieceChart(CTavelDoc* chart)
{
    CTavelDoc* garment = chart ? chart->GetGarmentPieceOwner() : nullptr;
    if (!garment || !garment->CommitPieceChart(chart))
        return FALSE;
    // A chart only looked at leaves its garment as it was.
    if (chart->IsChanged())
        garment->SetChanged(TRUE);
    return TRUE;
}

BOOL QuerySaveActiveDocument()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return TRUE;
    // A garment piece's chart goes back into its piece without a question
    // and is then a plain design, about to close.
    if (CTavelDoc* garment = document->GetGarmentPieceOwner()) {
        CommitGarmentPieceChart(document);
        garment->ForgetPieceChart(document);
        document->DetachFromGarmentPiece();
        document->SetChanged(FALSE);
        return TRUE;
    }
    if (!IsActiveDocumentChanged())
        return TRUE;
    const CString name = document->UpdateTitle(FALSE);
    int answer;
    if (document->IsTemplate())
        answer = AskSaveChanges(3, name, kSaveTemplateCommand);
    else if (document->IsStitchFont())
        answer = AskSaveChanges(2, name, kSaveFontCommand);
    else
        answer = AskSaveChanges(1, name, kSaveCommand);
    return answer != IDCANCEL;
}
