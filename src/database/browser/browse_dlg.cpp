/*
 * Runs an open dialog over an open-file record supplied by the caller. Folder and pattern changes
 * pass through Apply, which adds the folder to the thumbnail list and has Refresh rebuild m_shown
 * from the matching items; ShowPage then drops items whose files have gone and fills the buttons.
 * Selection lives in the items, so WriteResult can gather the chosen paths from the list and pack
 * them into the record. A half-second timer renders previews after a quiet spell, and
 * m_idleCountdown is set back to 120 to put that off.
 */
#include "database/browser/browse_dlg.h"

#include "database/browser/thumbnail_item.h"
#include "database/browser/thumbnail_list.h"
#include "foundation/message_boxes.h"
#include "foundation/progress_windows.h"
#include "foundation/string_helpers.h"
#include "platform/base/files.h"
#include "platform/framework/file_dialog.h"
#include "platform/windows/combo_box.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT kBrowseTemplate = 4740;
constexpr UINT kBrowseFontsTemplate = 4778;
constexpr int kTreeId = 1601;
constexpr int kFilterBox = 1603;
constexpr int kLookIn = 1604;
constexpr int kPatternBox = 1007;
constexpr int kFontSelectorButton = 2819;
constexpr UINT_PTR kRenderTimer = 1;
constexpr int kFileTypeFonts = 2;

CString CurrentFolder()
{
    char folder[MAX_PATH] = "";
    GetCurrentDirectory(sizeof folder, folder);
    return folder;
}

// The folder Browse opens on: the caller's start folder (the working
// folder of the options, else the user's documents, then the folder last
// opened from), without its closing backslash as the tree names folders;
// the current folder when the caller gives none or its folder has gone.
CString StartFolder(const OPENFILENAME* record)
{
    CString folder = record && record->lpstrInitialDir ? record->lpstrInitialDir : "";
    while (folder.GetLength() > 3 && folder[folder.GetLength() - 1] == '\\')
        folder = folder.Left(folder.GetLength() - 1);
    const DWORD attributes = folder.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributes(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return CurrentFolder();
    return folder;
}

CString FolderOfPath(const CString& path)
{
    const int slash = path.ReverseFind('\\');
    return slash < 0 ? CString() : path.Left(slash);
}

CString NameOfPath(const CString& path)
{
    return path.Mid(path.ReverseFind('\\') + 1);
}

// The folders given back live for the whole run, as the record keeps a
// pointer to them.
std::string& SingleResultFolder()
{
    static std::string folder;
    return folder;
}

// Kept apart from the single result, so writing one kind of result leaves the folder text of the
// other kind alone; a further result of the same kind replaces it.
std::string& MultipleResultFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

// The zero bytes are part of the string, so only its size tells its length. C:\d\a.x alone takes 8
// + 4 = 12 bytes; together with C:\d\b.x it takes 5 for the folder, 4 for each name and the
// closing 4, 17 in all. The folder is read from the first path, so the paths must share it.
std::string BrowseResult(const std::vector<CString>& paths, BOOL several, size_t capacity)
{
    std::string result;
    if (paths.empty())
        return result;
    if (!several) {
        // The path, its terminator and three more zero bytes.
        result = paths.front().GetString();
    } else {
        // The folder and every name, each with its terminator, and four
        // more zero bytes.
        result = FolderOfPath(paths.front()).GetString();
        result += '\0';
        for (const CString& path : paths) {
            result += NameOfPath(path).GetString();
            result += '\0';
        }
    }
    result.append(4, '\0');
    // An exact fit is accepted. A longer result is emptied rather than cut short, which
    // WriteResult reads as failure because it passes at least one path.
    if (result.size() > capacity)
        result.clear();
    return result;
}

BEGIN_MESSAGE_MAP(CBrowseDlg, CBrowserDialogBase)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_CBN_SELCHANGE(kFilterBox, OnFilterChanged)
ON_EN_CHANGE(kPatternBox, OnPatternChanged)
ON_BN_CLICKED(kFontSelectorButton, OnFontSelector)
END_MESSAGE_MAP()

CBrowseDlg::CBrowseDlg(OPENFILENAME* record, CWnd* parent, BOOL multipleSelection, int fileType)
    : CBrowseDlg(fileType == kFileTypeFonts ? kBrowseFontsTemplate : kBrowseTemplate, record, parent,
                 multipleSelection, fileType)
{
}

// The record is kept by pointer and must outlive the dialog, as WriteResult fills it on OK. The
// first folder is added here, before the dialog has a window.
CBrowseDlg::CBrowseDlg(UINT templateId, OPENFILENAME* record, CWnd* parent, BOOL multipleSelection, int fileType)
    : CBrowserDialogBase(templateId, parent), m_record(record), m_list(std::make_unique<CThumbnailList>()), m_multipleSelection(multipleSelection),
      m_fontMode(fileType == kFileTypeFonts), m_fileType(fileType)
{
    m_list->LoadIndex();
    m_folder = StartFolder(record);
    const std::vector<std::string> patterns = FilterPatterns();
    m_pattern = patterns.empty() ? "*.*" : patterns.front().c_str();
    m_list->AddFolder(m_folder, m_pattern);
}

// Defined here, where CThumbnailList is a complete type: the header only declares it, and
// unique_ptr needs the full class to delete it.
CBrowseDlg::~CBrowseDlg() = default;

// The filter is a run of string pairs, a description and then its pattern, ended by an empty
// description. The strings "A", "*.a", "B", "*.b" and an empty one give *.a and *.b.
std::vector<std::string> CBrowseDlg::FilterPatterns() const
{
    std::vector<std::string> patterns;
    const char* filter = m_record ? m_record->lpstrFilter : nullptr;
    while (filter && *filter) {
        const char* pattern = filter + std::strlen(filter) + 1;
        patterns.push_back(pattern);
        filter = pattern + std::strlen(pattern) + 1;
    }
    return patterns;
}

void CBrowseDlg::DoDataExchange(CDataExchange* dx)
{
    CBrowserDialogBase::DoDataExchange(dx);
    DDX_Control(dx, kTreeId, m_tree);
}

BOOL CBrowseDlg::OnInitDialog()
{
    const BOOL result = CBrowserDialogBase::OnInitDialog();
    SetTimer(kRenderTimer, 500);
    InitialiseBrowsing();
    // The buttons show the list's first items until the first refresh.
    for (int i = 0; i < BROWSER_BUTTON_COUNT; ++i)
        GetButton(i).SetItem(m_list->GetItem(i));
    if (auto* filters = static_cast<CComboBox*>(GetDlgItem(kFilterBox))) {
        const char* filter = m_record ? m_record->lpstrFilter : nullptr;
        while (filter && *filter) {
            const char* pattern = filter + std::strlen(filter) + 1;
            if (std::strcmp(pattern, "*.*") != 0)
                filters->AddString(filter);
            filter = pattern + std::strlen(pattern) + 1;
        }
        filters->SetCurSel(0);
    }
    m_tree.Initialise();
    m_tree.SetOwnerBrowseDlg(this);
    ShowTexts();
    // The tree reports a selected folder through SetFolder, which applies it; when it cannot
    // select this one, the folder is applied directly.
    if (!m_tree.SelectFolder(m_folder, TRUE))
        Apply();
    Refresh(TRUE);
    return result;
}

void CBrowseDlg::ReadTexts()
{
    if (m_hWnd)
        GetDlgItemText(kPatternBox, m_pattern);
}

void CBrowseDlg::ShowTexts()
{
    if (!m_hWnd)
        return;
    // Setting the text of an edit control raises EN_CHANGE inside the call. Without the flag,
    // OnPatternChanged would take it for typing, and OK would apply the pattern instead of closing
    // the dialog.
    m_writingTexts = TRUE;
    SetDlgItemText(kLookIn, "Look In: " + m_folder);
    SetDlgItemText(kPatternBox, m_pattern);
    m_writingTexts = FALSE;
}

void CBrowseDlg::SetFolder(const CString& path)
{
    // Read before ShowTexts overwrites the box, so a pattern typed but not yet applied carries
    // over to the new folder.
    ReadTexts();
    m_folder = path;
    ShowTexts();
    Apply();
    m_idleCountdown = 120;
}

void CBrowseDlg::Apply()
{
    m_list->AddFolder(m_folder, m_pattern);
    Refresh(TRUE);
    m_idleCountdown = 120;
}

void CBrowseDlg::TakeViewFilter()
{
    m_viewFolder = m_folder;
    m_viewFolder.MakeLower();
    while (!m_viewFolder.IsEmpty() && m_viewFolder[m_viewFolder.GetLength() - 1] == '\\')
        m_viewFolder = m_viewFolder.Left(m_viewFolder.GetLength() - 1);
    m_viewPattern = m_pattern;
    m_viewPattern.MakeLower();
}

// With c:\designs as the view folder, length is 10. c:\designs\a.x passes and leaves a.x for the
// pattern; c:\designs2\a.x fails because character 10 is no backslash; c:\designs\old\a.x fails
// because the rest still holds one.
BOOL CBrowseDlg::BelongsToView(const CThumbnailItem& item) const
{
    const CString& lower = item.GetLowerPath();
    const int length = m_viewFolder.GetLength();
    if (lower.GetLength() <= length + 1 || std::strncmp(lower.GetString(), m_viewFolder.GetString(), (size_t)length) != 0 ||
        lower[length] != '\\')
        return FALSE;
    const char* rest = lower.GetString() + length + 1;
    return std::strchr(rest, '\\') == nullptr && MatchFilePattern(m_viewPattern, rest);
}

BOOL CBrowseDlg::KeepIfPresent(CThumbnailItem* item)
{
    if (m_present.count(item))
        return TRUE;
    // Despite its name, the call answers true for an item that stays.
    if (m_list->RemoveIfMissing(m_list->IndexOf(item))) {
        m_present.insert(item);
        return TRUE;
    }
    // The file is gone, and its item has left the list and the index.
    m_shown.erase(std::remove(m_shown.begin(), m_shown.end(), item), m_shown.end());
    return FALSE;
}

void CBrowseDlg::ShowPage()
{
    m_scrollPosition = std::clamp(m_scrollPosition, 0, std::max((int)m_shown.size() - 1, 0));
    // The index advances only past items that stay. When item 2 is removed, the old item 3 takes
    // its place and is tested next, so the page fills with present files while there are items
    // left.
    for (int index = m_scrollPosition; index < (int)m_shown.size() && index < m_scrollPosition + m_pageItems;)
        if (KeepIfPresent(m_shown[(size_t)index]))
            ++index;
    ShowItems();
}

// Scrolling passes FALSE, which keeps the selection, the position and the files already found
// present. m_patternTyped must be cleared before ShowPage, as that ends in UpdateOkButton, which
// reads it.
void CBrowseDlg::Refresh(BOOL reset)
{
    m_idleCountdown = 120;
    m_patternTyped = FALSE;
    if (reset) {
        // WriteResult gathers selected items from the whole list, not just m_shown, so a selection
        // left from an earlier folder would be given back with the new one.
        m_list->ClearSelection();
        m_scrollPosition = 0;
        // Files may have gone since they were last looked for.
        m_present.clear();
        m_nextToRender = 0;
    }
    TakeViewFilter();
    m_shown.clear();
    // A font's facts come from rendering its sample once; the status
    // window names each file while that runs.
    std::unique_ptr<CStatusWnd> status;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        CThumbnailItem* item = m_list->GetItem(i);
        if (!BelongsToView(*item))
            continue;
        if (m_fontMode) {
            if (!item->IsFont()) {
                if (!status)
                    status = std::make_unique<CStatusWnd>("Updating Font Information",
                                                          "Loading information from file:", this);
                CString name = NameOfPath(item->GetPath());
                name.MakeLower();
                status->SetLine2(name);
                item->RenderPreview();
            }
            if (!m_fontCriteria.Matches(*item))
                continue;
        }
        m_shown.push_back(item);
    }
    status.reset();
    SortShownItems(&m_shown);
    // Sorting has put equal paths side by side, so comparing neighbours finds the duplicates. Each
    // is taken out of m_shown and m_present before the list removes it, so neither keeps a pointer
    // to it, and i stays put to test the item that moved into its place.
    for (size_t i = 1; i < m_shown.size();) {
        if (m_shown[i]->GetPath().CompareNoCase(m_shown[i - 1]->GetPath()) == 0) {
            CThumbnailItem* duplicate = m_shown[i];
            m_shown.erase(m_shown.begin() + (long)i);
            m_present.erase(duplicate);
            m_list->RemoveItem(duplicate, TRUE);
            continue;
        }
        ++i;
    }
    ShowPage();
}

void CBrowseDlg::UpdateOkButton()
{
    const int selected = m_list->CountSelected();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_patternTyped || selected == 1 || (selected > 1 && m_multipleSelection));
}

BOOL CBrowseDlg::OnThumbnailClick(CThumbnailButton* button, BOOL control, BOOL shift)
{
    return SelectByClick(button, control, shift, m_multipleSelection);
}

void CBrowseDlg::OnThumbnailDoubleClick(CThumbnailButton* button, BOOL control, BOOL shift)
{
    if (!OnThumbnailClick(button, control, shift))
        return;
    // Otherwise a pattern typed earlier would make OnOK apply it rather than accept the
    // double-clicked file.
    m_patternTyped = FALSE;
    OnOK();
}

BOOL CBrowseDlg::WriteResult()
{
    std::vector<CString> paths;
    for (int i = 0; i < m_list->GetCount(); ++i)
        if (m_list->GetItem(i)->IsSelected())
            paths.push_back(m_list->GetItem(i)->GetPath());
    // With nothing selected the record stays as it was, and OnOK still closes the dialog with
    // IDOK.
    if (paths.empty())
        return TRUE;
    const BOOL several = m_multipleSelection && paths.size() > 1;
    if (!several)
        paths.resize(1);
    if (!m_record || !m_record->lpstrFile)
        return TRUE;
    const std::string result = BrowseResult(paths, several, m_record->nMaxFile);
    if (result.empty()) {
        ShowError("Too many files are selected to open at once.\nPlease select fewer files.");
        return FALSE;
    }
    std::memcpy(m_record->lpstrFile, result.data(), result.size());
    std::string& folder = several ? MultipleResultFolder() : SingleResultFolder();
    folder = FolderOfPath(paths.front()).GetString();
    m_record->lpstrInitialDir = folder.c_str();
    return TRUE;
}

void CBrowseDlg::OnOK()
{
    // The first OK after typing only filters the list. Refresh then clears m_patternTyped, so the
    // next OK gives back the selection.
    if (m_patternTyped) {
        ReadTexts();
        Apply();
        return;
    }
    if (!WriteResult())
        return;
    EndDialog(IDOK);
    RequestViewRedraw();
}

void CBrowseDlg::OnCancel()
{
    EndDialog(IDCANCEL);
    RequestViewRedraw();
}

void CBrowseDlg::OnTimer(UINT_PTR id)
{
    if (id != kRenderTimer)
        return;
    // From 120, with a tick every 500 ms, the count reaches 0 after about 60 seconds. It then
    // stays below 1, so each tick renders one preview until the count is set again.
    if (--m_idleCountdown >= 1 || !MayRenderInBackground())
        return;
    if (m_nextToRender >= (int)m_shown.size())
        return;
    // A file not in sight yet may be gone: it leaves the view instead.
    CThumbnailItem* item = m_shown[(size_t)m_nextToRender];
    if (!KeepIfPresent(item)) {
        // The next item has moved into m_nextToRender, so the index stays; the page is shown again
        // because a button may still hold the removed item.
        ShowPage();
        return;
    }
    ++m_nextToRender;
    item->RenderPreview();
}

void CBrowseDlg::OnDestroy()
{
    KillTimer(kRenderTimer);
    CBrowserDialogBase::OnDestroy();
}

void CBrowseDlg::OnFilterChanged()
{
    ReadTexts();
    auto* filters = static_cast<CComboBox*>(GetDlgItem(kFilterBox));
    const std::vector<std::string> patterns = FilterPatterns();
    const int chosen = filters ? filters->GetCurSel() : -1;
    // A choice outside the patterns, such as -1 for none, leaves the pattern just read from the
    // box in force.
    if (chosen >= 0 && chosen < (int)patterns.size())
        m_pattern = patterns[(size_t)chosen].c_str();
    Apply();
    ShowTexts();
}

void CBrowseDlg::OnPatternChanged()
{
    if (m_writingTexts)
        return;
    m_patternTyped = TRUE;
    UpdateOkButton();
}

void CBrowseDlg::OnFontSelector()
{
    ReadTexts();
    // The selector is given m_fontCriteria itself, which Refresh tests items against in font mode,
    // so applying again after IDOK is enough.
    CFontSelectorDlg selector(&m_fontCriteria, this);
    if (selector.DoModal() == IDOK)
        Apply();
}

