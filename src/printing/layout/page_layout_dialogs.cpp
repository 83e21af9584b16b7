/*
 * Runs the modal dialogs that set up the areas and pages of a page layout, and gives a layout
 * template its design files once it has been read. The two area dialogs work on a copy of the
 * area's file name, which the area takes on OK or just before its print settings are edited. The
 * insert dialog sends its numbers through one routine that keeps members, fields and spin controls
 * in step. A template takes one of two paths: without a source document the user picks designs
 * from a list, and with one the design areas are pointed to a temporary copy, so the source must
 * be set before the layout is opened.
 */
#include "printing/layout/page_layout_dialogs.h"

#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "foundation/replacing_stream.h"
#include "platform/base/files.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/wnd.h"
#include "printing/layout/design_key_page_area.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "shell/file_dialogs.h"
#include "shell/program_files.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kFileName = 1715;
constexpr int kMaxNewPages = 100;

} // namespace

// On cancel *path keeps its old value. Otherwise it takes the buffer's text up to the first null,
// and an empty text still counts as no choice.
BOOL ChooseLayoutFile(int fileType, BOOL addToRecent, BOOL multiSelect, CString* path)
{
    std::vector<char> buffer(kMultiSelectBufferChars, '\0');
    if (!RunOpenFileDialog(GetBrowseFiles(), buffer.data(), "Open", fileType, addToRecent, multiSelect))
        return FALSE;
    *path = buffer.data();
    return !path->IsEmpty();
}

CString DisplayedFileName(const CString& path)
{
    // ReverseFind gives -1 when there is no backslash. For "a\b.wxt" it gives 1, and Mid(2) leaves
    // "b.wxt".
    const int slash = path.ReverseFind('\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

// ---- Design/Key Area ----

CDesignKeyAreaDlg::CDesignKeyAreaDlg(CDesignKeyPageArea* area, CWnd* parent)
    : CHelpDialog(332, parent), m_area(area), m_path(area->GetName())
{
    // The choice is the offset of a radio button from 1709: 0 design alone, 1 key alone, 2 both.
    // An area that shows neither also starts as 1, so OK then turns its key on.
    if (area->GetShowDesign() && area->GetShowKey())
        m_choice = 2;
    else if (area->GetShowDesign())
        m_choice = 0;
    else
        m_choice = 1;
}

// Sets the radio buttons from m_choice as well as the name, so a caller must first save the user's
// current selection with ReadChoice.
void CDesignKeyAreaDlg::ShowPath()
{
    SetDlgItemText(kFileName, DisplayedFileName(m_path));
    CheckRadioButton(1709, 1711, 1709 + m_choice);
}

int CDesignKeyAreaDlg::ReadChoice() const
{
    // The const_cast is there because GetCheckedRadioButton is not const. It returns 0 when no
    // button is checked, and then the last known choice stands.
    const int checked = const_cast<CDesignKeyAreaDlg*>(this)->GetCheckedRadioButton(1709, 1711);
    return checked ? checked - 1709 : m_choice;
}

BOOL CDesignKeyAreaDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ShowPath();
    return TRUE;
}

BOOL CDesignKeyAreaDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case 1346: {
            // Read before ShowPath checks the buttons again from m_choice; otherwise a selection
            // made since the dialog opened would be lost.
            m_choice = ReadChoice();
            CString path;
            if (ChooseLayoutFile(0, FALSE, TRUE, &path)) {
                m_path = path;
                m_chosen = true;
                ShowPath();
            }
            return TRUE;
        }
        case 1713:
            // The settings are edited on the area itself, so a newly chosen file has to be set and
            // loaded there first.
            if (m_path != m_area->GetName()) {
                m_area->SetName(m_path);
                m_area->ReloadDesign();
            }
            m_area->EditPrintSettings();
            return TRUE;
        default: break;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CDesignKeyAreaDlg::OnOK()
{
    m_choice = ReadChoice();
    // The reverse of the constructor's mapping: 0 turns the key off, 1 turns the design off, and 2
    // leaves both on.
    m_area->SetShowKey(m_choice != 0);
    m_area->SetShowDesign(m_choice != 1);
    // Only a file the user chose here is the user's: OK alone leaves a
    // name the layout brought as the layout's.
    if (m_chosen)
        m_area->SetName(m_path);
    m_area->ReloadDesign();
    RequestViewRedraw();
    CBaseDialog::OnOK();
}

// ---- Picture Area ----

CPictureAreaDlg::CPictureAreaDlg(CPicturePageArea* area, CWnd* parent)
    : CHelpDialog(333, parent), m_area(area), m_path(area->GetName())
{
}

BOOL CPictureAreaDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (m_area->GetLinkId() == 4)
        SetWindowText("Logo Area");
    SetDlgItemText(kFileName, DisplayedFileName(m_path));
    return TRUE;
}

BOOL CPictureAreaDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 1716 && HIWORD(wParam) == BN_CLICKED) {
        CString path;
        if (ChooseLayoutFile(5, FALSE, TRUE, &path)) {
            m_path = path;
            m_chosen = true;
            SetDlgItemText(kFileName, DisplayedFileName(m_path));
        }
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CPictureAreaDlg::OnOK()
{
    // Compared before SetName, after which the two names would be equal. Choosing the same file
    // again sets the name but reports nothing.
    const bool changed = m_area->GetName() != m_path;
    if (m_chosen)
        m_area->SetName(m_path);
    m_area->DropPixels();
    if (changed)
        m_area->ReportUnreadablePicture();
    RequestViewRedraw();
    CBaseDialog::OnOK();
}

// ---- Insert Page ----

CInsertPageDlg::CInsertPageDlg(CTavelDoc* document, CWnd* parent) : CHelpDialog(352, parent), m_document(document)
{
    // Page numbers in this dialog count from 1 and the layout's indexes from 0. The current page
    // is the one offered for duplication.
    m_page = document->GetPageLayout().GetCurrentPageIndex() + 1;
}

// Text that does not start with a number reads as 0, which Validate raises to 1.
int CInsertPageDlg::ReadNumber(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return std::atoi(text.GetString());
}

// Brings both numbers into range and writes them back to the members, the fields and the spin
// controls. A count of 250 becomes 100, and page 9 of a 4-page layout becomes 4.
void CInsertPageDlg::Validate(int count, int page)
{
    const int pages = m_document->GetPageLayout().GetPageCount();
    m_count = std::clamp(count, 1, kMaxNewPages);
    // With no pages the upper bound would be 0, below the lower one, which std::clamp does not
    // allow; hence the inner maximum.
    m_page = std::clamp(page, 1, std::max(1, pages));
    CString text;
    text.Format("%d", m_count);
    SetDlgItemText(1828, text);
    SendDlgItemMessage(1830, UDM_SETPOS32, 0, m_count);
    text.Format("%d", m_page);
    SetDlgItemText(1835, text);
    SendDlgItemMessage(1836, UDM_SETPOS32, 0, m_page);
}

BOOL CInsertPageDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The ranges come before Validate, because an up-down control keeps the position it is sent
    // within its range.
    SendDlgItemMessage(1830, UDM_SETRANGE32, 1, kMaxNewPages);
    SendDlgItemMessage(1836, UDM_SETRANGE32, 1, std::max(1, m_document->GetPageLayout().GetPageCount()));
    CheckRadioButton(1831, 1832, 1832);
    CheckRadioButton(1833, 1834, 1833);
    Validate(m_count, m_page);
    return TRUE;
}

BOOL CInsertPageDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Typed numbers are corrected when the user leaves a field, not at each keystroke, so a
    // half-typed value is left alone.
    if (HIWORD(wParam) == EN_KILLFOCUS && (LOWORD(wParam) == 1828 || LOWORD(wParam) == 1835)) {
        Validate(ReadNumber(1828), ReadNumber(1835));
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CInsertPageDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS && (change->hdr.idFrom == 1830 || change->hdr.idFrom == 1836)) {
        // The notification arrives before the control moves, so the new value is its position plus
        // the step. At 100 copies a step of 1 gives 101, which Validate cuts back to 100.
        const int value = change->iPos + change->iDelta;
        if (change->hdr.idFrom == 1830)
            Validate(value, ReadNumber(1835));
        else
            Validate(ReadNumber(1828), value);
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CInsertPageDlg::OnOK()
{
    // Enter can press OK without moving the focus out of a field, so the typed numbers are checked
    // once more here.
    Validate(ReadNumber(1828), ReadNumber(1835));
    CPageLayout& layout = m_document->GetPageLayout();
    // With the current page at index 2, button 1831 inserts at 2, in front of it, and the other
    // choice at 3, behind it.
    int index = layout.GetCurrentPageIndex();
    if (GetCheckedRadioButton(1831, 1832) != 1831)
        index++;
    index = std::clamp(index, 0, layout.GetPageCount());
    const BOOL duplicate = GetCheckedRadioButton(1833, 1834) == 1834;
    InsertLayoutPages(layout, index, m_count, duplicate, m_page - 1);
    m_document->SetChanged(TRUE);
    CBaseDialog::OnOK();
}

// ---- Page Layout Open ----

CPageLayoutOpenDlg::CPageLayoutOpenDlg(CTavelDoc* document, CWnd* parent) : CHelpDialog(453, parent), m_document(document)
{
}

// Lists each design name once however many areas use it, and selects the first entry. The result
// tells whether a design area was found.
BOOL CPageLayoutOpenDlg::FillList()
{
    SendDlgItemMessage(2349, LB_RESETCONTENT);
    BOOL any = FALSE;
    CPageLayout& layout = m_document->GetPageLayout();
    for (int p = 0; p < layout.GetPageCount(); p++) {
        CLayoutPage* page = layout.GetPage(p);
        for (int a = 0; a < page->GetAreaCount(); a++) {
            CPageArea* area = page->GetArea(a);
            if (area->GetKind() != PAGE_AREA_DESIGN_KEY)
                continue;
            any = TRUE;
            const LPARAM name = (LPARAM)area->GetName().GetString();
            // A start index of -1 makes the search cover the whole list.
            if (SendDlgItemMessage(2349, LB_FINDSTRINGEXACT, (WPARAM)-1, name) == LB_ERR)
                SendDlgItemMessage(2349, LB_ADDSTRING, 0, name);
        }
    }
    SendDlgItemMessage(2349, LB_SETCURSEL, 0);
    return any;
}

BOOL CPageLayoutOpenDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Ending the dialog during its initialisation closes it before it appears.
    if (!FillList())
        EndDialog(IDOK);
    return TRUE;
}

// Replaces the selected design in every area that names it, so one choice serves all pages. The
// change goes straight into the layout, without waiting for OK.
void CPageLayoutOpenDlg::Change()
{
    const int selected = (int)SendDlgItemMessage(2349, LB_GETCURSEL);
    if (selected < 0)
        return;
    char old[kMultiSelectBufferChars] = {};
    // The length excludes the terminating null, so it must stay below the buffer size. A failed
    // query gives a negative length.
    const int length = (int)SendDlgItemMessage(2349, LB_GETTEXTLEN, selected);
    if (length < 0 || length >= (int)sizeof old)
        return;
    SendDlgItemMessage(2349, LB_GETTEXT, selected, (LPARAM)old);
    CString path;
    if (!ChooseLayoutFile(0, TRUE, FALSE, &path))
        return;
    CPageLayout& layout = m_document->GetPageLayout();
    for (int p = 0; p < layout.GetPageCount(); p++) {
        CLayoutPage* page = layout.GetPage(p);
        for (int a = 0; a < page->GetAreaCount(); a++) {
            auto* area = dynamic_cast<CDesignKeyPageArea*>(page->GetArea(a));
            if (area && area->GetName() == old) {
                area->SetName(path);
                area->ReloadDesign();
            }
        }
    }
    // The old name is gone from the layout and the new one may already be listed, so the list is
    // built afresh.
    FillList();
}

BOOL CPageLayoutOpenDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == 1766 && HIWORD(wParam) == BN_CLICKED) {
        Change();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void RunPageLayoutOpenDialog(CTavelDoc* document)
{
    if (!document)
        return;
    CTavelView* view = GetActiveView();
    if (view)
        view->SuspendPageView(TRUE);
    CPageLayoutOpenDlg dialog(document, AfxGetMainWnd());
    dialog.DoModal();
    // The active view may have changed while the dialog ran, so the saved pointer is compared
    // before it is used again.
    if (view && GetActiveView() == view)
        view->SuspendPageView(FALSE);
    RequestViewRedraw();
}

namespace {

// Not owned. It stays in force until SetLayoutSourceDocument is called again, with null to end its
// use.
CTavelDoc* g_layoutSource = nullptr;
constexpr int kMaxTemporaryNumber = 10000;

} // namespace

void SetLayoutSourceDocument(CTavelDoc* document)
{
    g_layoutSource = document;
}

void AfterPageLayoutOpened(CTavelDoc* document, const char* path)
{
    if (!document || document->GetDesignType() != 0x4000 || !path)
        return;
    // Lower-cased so that "CARD.WXT" is recognised too.
    CString lower(path);
    lower.MakeLower();
    if (lower.Find(".wxt") < 0)
        return;
    if (!g_layoutSource) {
        RunPageLayoutOpenDialog(document);
        return;
    }
    // The copy goes to the program folder, whose "*.tmp" files the next
    // start removes, and never over an existing file.
    CString name;
    bool found = false;
    // Takes the first free name: with File1.tmp and File2.tmp present, the copy becomes File3.tmp.
    // When File1.tmp to File9999.tmp all exist, the layout keeps its own designs.
    for (int n = 1; n < kMaxTemporaryNumber && !found; n++) {
        CString file;
        file.Format("File%d.tmp", n);
        GetProgramFilePath(&name, file);
        found = crt_access(name.GetString(), 0) != 0;
    }
    if (!found)
        return;
    CStream* stream = OpenReplacingStream(name.GetString());
    if (!stream)
        return;
    g_layoutSource->WriteDesign(stream);
    // The areas are renamed only after the copy has been closed without error, so a failed write
    // leaves their names as they were.
    if (CloseStream(stream) != 0)
        return;
    CPageLayout& layout = document->GetPageLayout();
    for (int p = 0; p < layout.GetPageCount(); p++) {
        CLayoutPage* page = layout.GetPage(p);
        for (int a = 0; a < page->GetAreaCount(); a++)
            if (page->GetArea(a)->GetKind() == PAGE_AREA_DESIGN_KEY)
                page->GetArea(a)->SetName(name);
    }
}
