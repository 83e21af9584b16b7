/*
 * Runs the dialogs that add one file or a whole folder of files to a library, and that rename one
 * entry or several. Adding goes through ReadIntoNewEntry, which loads a file by way of the current
 * motif or border, moves the result into a new entry and appends it. An entry with the same
 * library, category and title is deleted only after that has succeeded, and WriteHeader follows
 * the deletion. The add dialogs open a library of their own by kind, while the edit dialogs change
 * entries of the library handed to them. The names last added under are kept in the settings for
 * each kind.
 */
#include "motifs/library_entry_dlgs.h"

#include "chart/design.h"
#include "foundation/dialog_helpers.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/progress_windows.h"
#include "foundation/select_folder_dialog.h"
#include "foundation/settings_file.h"
#include "foundation/streams.h"
#include "motifs/border_generator.h"
#include "motifs/current_motif.h"
#include "motifs/framing_dlg.h"
#include "motifs/library_browser_dlg.h"
#include "shell/file_name_list.h"
#include "motifs/motif_files.h"
#include "motifs/motif_library.h"
#include "motifs/picture_frame.h"
#include "motifs/picture_frame_drawing.h"
#include "platform/base/paths.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/messages.h"
#include "shell/file_dialogs.h"
#include "tools/floating_copy.h"

#include <cstring>

namespace {

// The entries of a file name list are 256 characters each.
constexpr size_t kFileNameEntryLength = 256;
// Asked for every kind of library, so the word motif here also covers repeats, borders and frames.
constexpr const char* kMotifExists =
    "A motif already exists with this library, category and title\nDo you wish to overwrite it?";

// Refills the list with each text once, in the order the combo box gives them. ResetContent also
// empties the edit field, so callers set the field's text after this call, and one that wants to
// keep the typed text must read it first.
void FillComboOnce(CComboBox* combo, const std::vector<CString>& texts)
{
    combo->ResetContent();
    for (const CString& text : texts)
        if (combo->FindStringExact(-1, text) < 0)
            combo->AddString(text);
}

// Calls the given getter on each entry in library order. Duplicates stay in the result;
// FillComboOnce drops them.
std::vector<CString> AllOf(const CMotifLibrary& library, const CString& (CMotifLibraryEntry::*field)() const)
{
    std::vector<CString> texts;
    for (int i = 0; i < library.GetCount(); ++i)
        texts.push_back((library.GetAt(i)->*field)());
    return texts;
}

// The control must exist in the dialog, because the result of GetDlgItem is used unchecked.
CString WindowText(CWnd* dialog, int id)
{
    CString text;
    dialog->GetDlgItem(id)->GetWindowText(text);
    return text;
}

// The file or folder field speaks the system's form to the user and the
// program's form to the program; either form typed is taken.
CString PathText(CWnd* dialog, int id)
{
    return CString(WindowsFormOfTypedPath(WindowText(dialog, id).GetString()).c_str());
}

// The counterpart of PathText: a path written here in display form is read back there in the
// program's form.
void ShowPath(CWnd* dialog, int id, const CString& path)
{
    dialog->GetDlgItem(id)->SetWindowText(DisplayFormOfPaths(path.GetString()).c_str());
}

// The user's current motif and border are set aside while a file is read
// through them, and come back whatever the reading left.
class CCurrentMotifAndBorderAside {
public:
    // Both slots are left null, so a motif or border found there afterwards can only come from the
    // reading.
    CCurrentMotifAndBorderAside()
        : m_motif(ExchangeFloatingCopy(nullptr)), m_border(ExchangeCurrentBorder(nullptr))
    {
    }
    // Each exchange puts the user's object back and hands over what the reading left, which is
    // deleted here. An object that must outlive the scope cannot stay in the slot.
    ~CCurrentMotifAndBorderAside()
    {
        delete ExchangeFloatingCopy(m_motif);
        delete ExchangeCurrentBorder(m_border);
    }
    // A copy would put the same two pointers back a second time and delete them as leftovers.
    CCurrentMotifAndBorderAside(const CCurrentMotifAndBorderAside&) = delete;
    CCurrentMotifAndBorderAside& operator=(const CCurrentMotifAndBorderAside&) = delete;

private:
    CDesign* m_motif;
    CBorderGenerator* m_border;
};

} // namespace

// The word appears in window titles and also ends the settings keys, as in "AddLibraryBorder", so
// changing one would lose the names users have saved. An unknown kind counts as a motif.
const char* LibraryKindWord(int kind)
{
    switch (kind) {
    case MOTIF_LIBRARY_REPEATS: return "Repeat";
    case MOTIF_LIBRARY_BORDERS: return "Border";
    case MOTIF_LIBRARY_FRAMES: return "Frame";
    default: return "Motif";
    }
}

// The type of the second argument picks the constructor: 1.0 gives this single file form, a plain
// 1 gives the folder form below. The header is read at once because OnInitDialog fills its lists
// from the entries.
CAddMotifToLibraryDlg::CAddMotifToLibraryDlg(int kind, double frameWidth, CWnd* parent)
    : CHelpDialog(IDD_ADD_TO_LIBRARY, parent), m_library(std::make_unique<CMotifLibrary>(kind)), m_kind(kind),
      m_frameWidth(frameWidth)
{
    m_library->ReadHeader();
}

// The folder form never asks for a frame width, so it stays at 1.0.
CAddMotifToLibraryDlg::CAddMotifToLibraryDlg(int kind, BOOL folder, CWnd* parent)
    : CHelpDialog(IDD_ADD_FOLDER_TO_LIBRARY, parent), m_library(std::make_unique<CMotifLibrary>(kind)), m_kind(kind),
      m_frameWidth(1.0), m_folder(folder)
{
    m_library->ReadHeader();
}

// Defined here, where CMotifLibrary is a complete type, as the unique_ptr needs in order to delete
// it.
CAddMotifToLibraryDlg::~CAddMotifToLibraryDlg() = default;

// Fills the fields from the settings and then asks for the file or folder straight away, before
// the user can work in the dialog itself.
BOOL CAddMotifToLibraryDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    const CString word = LibraryKindWord(m_kind);
    SetWindowText(m_folder ? "Add Folder of " + word + "s To Library" : "Add " + word + " To Library");
    const char* defaultLibrary = m_kind == MOTIF_LIBRARY_REPEATS   ? "Repeats"
                                 : m_kind == MOTIF_LIBRARY_BORDERS ? "Borders"
                                 : m_kind == MOTIF_LIBRARY_FRAMES  ? "Frames"
                                                                   : "";
    CString library = GetSettingString(LIBRARY_DEFAULTS_SECTION, "AddLibrary" + word, defaultLibrary);
    CString category = GetSettingString(LIBRARY_DEFAULTS_SECTION, "AddCategory" + word, "");
    // Motifs have no default library name, so without a saved one the first entry supplies both
    // names. The saved category is replaced too, so that the pair belongs together.
    if (library.IsEmpty() && m_library->GetCount() > 0) {
        library = m_library->GetAt(0)->GetLibrary();
        category = m_library->GetAt(0)->GetCategory();
    }
    FillComboOnce((CComboBox*)GetDlgItem(LIBRARY_FILTER_LIBRARY), AllOf(*m_library, &CMotifLibraryEntry::GetLibrary));
    // Must come before FillCategories, which reads the library name back from this field.
    GetDlgItem(LIBRARY_FILTER_LIBRARY)->SetWindowText(library);
    FillCategories(category);
    if (m_folder) {
        // Cancelling the folder choice leaves the dialog open.
        BrowseFolder();
        return TRUE;
    }
    const BOOL chosen = Browse();
    m_browseFirst = FALSE;
    if (m_kind == MOTIF_LIBRARY_FRAMES) {
        // The frame's width is asked even when no file was chosen.
        CFrameWidthDlg width(1.0, nullptr);
        if (width.DoModal() == IDOK)
            m_frameWidth = width.GetWidth();
    }
    // Cancelling this first choice closes the whole dialog. Cancelling a later one from the browse
    // button does not, because OnCommand ignores what Browse returns.
    if (!chosen)
        EndDialog(IDCANCEL);
    return TRUE;
}

// Lists the categories used within the library named in the field, puts the given category in its
// field and then refills the titles, which depend on both.
void CAddMotifToLibraryDlg::FillCategories(const CString& category)
{
    const CString library = WindowText(this, LIBRARY_FILTER_LIBRARY);
    std::vector<CString> categories;
    for (int i = 0; i < m_library->GetCount(); ++i)
        if (m_library->GetAt(i)->GetLibrary() == library)
            categories.push_back(m_library->GetAt(i)->GetCategory());
    FillComboOnce((CComboBox*)GetDlgItem(LIBRARY_FILTER_CATEGORY), categories);
    GetDlgItem(LIBRARY_FILTER_CATEGORY)->SetWindowText(category);
    FillTitles();
}

void CAddMotifToLibraryDlg::FillTitles()
{
    // The title field may be absent, and reading it through WindowText would then use a null
    // window. AddFolder does without it, taking its titles from the file names.
    if (!GetDlgItem(LIBRARY_FILTER_TITLE))
        return;
    const CString library = WindowText(this, LIBRARY_FILTER_LIBRARY), category = WindowText(this, LIBRARY_FILTER_CATEGORY);
    // Read before the refill, which clears the field, so a title already typed survives a change
    // of category.
    const CString kept = WindowText(this, LIBRARY_FILTER_TITLE);
    std::vector<CString> titles;
    for (int i = 0; i < m_library->GetCount(); ++i) {
        const CMotifLibraryEntry* entry = m_library->GetAt(i);
        if (entry->GetLibrary() == library && entry->GetCategory() == category)
            titles.push_back(entry->GetTitle());
    }
    FillComboOnce((CComboBox*)GetDlgItem(LIBRARY_FILTER_TITLE), titles);
    GetDlgItem(LIBRARY_FILTER_TITLE)->SetWindowText(kept);
}

BOOL CAddMotifToLibraryDlg::Browse()
{
    char path[MAX_PATH] = "";
    // The buffer starts zeroed and at most MAX_PATH - 1 characters are copied, so the last byte
    // stays a terminator even for an overlong path.
    std::strncpy(path, PathText(this, LIBRARY_ENTRY_FILE), MAX_PATH - 1);
    // One title for every library; the file type shows what is listed.
    const BOOL chosen = RunOpenFileDialog(FALSE, path, "Open Motif", m_kind, TRUE, FALSE);
    if (chosen)
        ShowPath(this, LIBRARY_ENTRY_FILE, path);
    // The title offered is the file's name without folder and extension.
    CString name = PathText(this, LIBRARY_ENTRY_FILE);
    // For C:\motifs\rose.small.wsy the last slash is at 9, Mid(10) gives "rose.small.wsy", and
    // cutting at the last dot leaves "rose.small". Without any slash both searches give -1 and
    // Mid(0) keeps the whole name.
    const int slash = std::max(name.ReverseFind('\\'), name.ReverseFind('/'));
    name = name.Mid(slash + 1);
    if (const int dot = name.ReverseFind('.'); dot >= 0)
        name = name.Left(dot);
    GetDlgItem(LIBRARY_FILTER_TITLE)->SetWindowText(name);
    return chosen;
}

BOOL CAddMotifToLibraryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == LIBRARY_FILTER_LIBRARY && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
        // The empty text clears the category, since the old one belonged to another library; the
        // titles are refilled from there.
        FillCategories("");
        return TRUE;
    }
    if (id == LIBRARY_FILTER_CATEGORY && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
        FillTitles();
        return TRUE;
    }
    if (id == LIBRARY_ENTRY_BROWSE && code == BN_CLICKED) {
        if (m_folder)
            BrowseFolder();
        else
            Browse();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// Returns FALSE before any entry is made if the file cannot be read, so a failure leaves the
// library's entries untouched. It neither looks for an entry of the same name nor writes the
// header; both are left to AddFolder and OnOK.
BOOL CAddMotifToLibraryDlg::ReadIntoNewEntry(const CString& path, const CString& library, const CString& category,
                                             const CString& title)
{
    // Must be in place before the open functions run, as they leave their result in the current
    // motif or border. Its destructor restores the user's own on every return below.
    CCurrentMotifAndBorderAside aside;
    CMotifLibraryEntry* entry = nullptr;
    switch (m_kind) {
    case MOTIF_LIBRARY_MOTIFS:
    case MOTIF_LIBRARY_REPEATS: {
        // The two readers report success differently: the motif one by a BOOL, the repeat one by a
        // text that is not empty.
        const BOOL read = m_kind == MOTIF_LIBRARY_MOTIFS ? OpenMotifFile(-1, path, FALSE)
                                                         : !OpenRepeatFile(-1, path, FALSE).IsEmpty();
        if (!read || !GetFloatingCopy())
            return FALSE;
        entry = m_library->AddNewEntry();
        entry->SetDesign(GetFloatingCopy());
        break;
    }
    case MOTIF_LIBRARY_BORDERS: {
        if (!LoadBorderFile(path) || !GetCurrentBorder())
            return FALSE;
        entry = m_library->AddNewEntry();
        entry->SetBorder(GetCurrentBorder());
        break;
    }
    default: {
        CPictureFrame frame;
        frame.SetFromFile(path);
        // Any bytes would be kept; only a picture makes a frame.
        if (!HoldsReadablePicture(frame))
            return FALSE;
        frame.SetWidth(m_frameWidth);
        entry = m_library->AddNewEntry();
        entry->SetFrame(&frame);
        break;
    }
    }
    // The names are set before the entry is passed to the append call for its kind.
    entry->SetLibrary(library);
    entry->SetCategory(category);
    entry->SetTitle(title);
    if (m_kind == MOTIF_LIBRARY_BORDERS)
        m_library->AppendBorder(entry);
    else if (m_kind == MOTIF_LIBRARY_FRAMES)
        m_library->AppendFrame(entry);
    else
        m_library->AppendDesign(entry);
    return TRUE;
}

// The folder in the field is where the choice starts. The field changes only on OK.
BOOL CAddMotifToLibraryDlg::BrowseFolder()
{
    CString folder = PathText(this, LIBRARY_ENTRY_FILE);
    CSelectFolderDlg choose(&folder, this);
    choose.SetStartFolder(folder);
    if (choose.DoModal() != IDOK)
        return FALSE;
    ShowPath(this, LIBRARY_ENTRY_FILE, folder);
    return TRUE;
}

void CAddMotifToLibraryDlg::AddFolder()
{
    CString folder = PathText(this, LIBRARY_ENTRY_FILE);
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != '\\')
        folder += "\\";
    const char* ext = m_kind == MOTIF_LIBRARY_REPEATS ? "rpt" : m_kind == MOTIF_LIBRARY_BORDERS ? "bdr" : "wsy";
    const CString pattern = folder + "*";
    char* names = nullptr;
    const int count = ListFileNames(&names, pattern, nullptr, ext);
    const CString library = WindowText(this, LIBRARY_FILTER_LIBRARY), category = WindowText(this, LIBRARY_FILTER_CATEGORY);
    const CString word = LibraryKindWord(m_kind);
    {
        CStatusWnd status("Processing items", "Processing items", this);
        for (int i = 0; i < count; i++) {
            // Names lie in one block at fixed steps of 256 characters, so the third (i = 2) starts
            // at 512. They come without extension, which is why one can serve as the title and the
            // path adds the extension again.
            const CString title = names + (size_t)i * kFileNameEntryLength;
            const CString path = folder + title + "." + ext;
            CString line;
            line.Format("File %d of %d: ", i + 1, count);
            status.SetLine2(line + path);
            const int existing = m_library->FindEntry(library, category, title);
            // No stops here: the dialog stays open, and the files added
            // so far stay in the library.
            if (existing >= 0 && !AskYesNo("Motif Exists", kMotifExists)) {
                // The list belongs to this method, so this early way out has to free it as well as
                // the normal end.
                MemFree(names);
                return;
            }
            // As for one file: the entry goes only once its replacement
            // has been read, so a file that cannot be read loses nothing.
            // The new entry is appended, so the old one keeps its index.
            if (ReadIntoNewEntry(path, library, category, title)) {
                if (existing >= 0)
                    m_library->DeleteEntry(existing, FALSE);
                // Written after every file rather than once at the end, because a No to a later
                // question leaves the method at once.
                m_library->WriteHeader();
            }
            WriteSettingString(LIBRARY_DEFAULTS_SECTION, "AddLibrary" + word, library);
            WriteSettingString(LIBRARY_DEFAULTS_SECTION, "AddCategory" + word, category);
        }
    }
    MemFree(names);
    EndDialog(IDOK);
}

// On a refused overwrite or an unreadable file the dialog stays open with its fields as typed.
void CAddMotifToLibraryDlg::OnOK()
{
    if (m_folder) {
        AddFolder();
        return;
    }
    const CString library = WindowText(this, LIBRARY_FILTER_LIBRARY), category = WindowText(this, LIBRARY_FILTER_CATEGORY);
    const CString title = WindowText(this, LIBRARY_FILTER_TITLE), path = PathText(this, LIBRARY_ENTRY_FILE);
    const int existing = m_library->FindEntry(library, category, title);
    if (existing >= 0 && !AskYesNo("Motif Exists", kMotifExists))
        return;
    // The new file is read before the entry it replaces goes, so that a
    // file that cannot be read leaves the library as it was.
    if (!ReadIntoNewEntry(path, library, category, title)) {
        ShowErrorForFile("The file %s could not be read.", path);
        return;
    }
    // The index found before the reading still holds, because the new entry went to the end of the
    // library.
    if (existing >= 0)
        m_library->DeleteEntry(existing, FALSE);
    m_library->WriteHeader();
    const CString word = LibraryKindWord(m_kind);
    WriteSettingString(LIBRARY_DEFAULTS_SECTION, "AddLibrary" + word, library);
    WriteSettingString(LIBRARY_DEFAULTS_SECTION, "AddCategory" + word, category);
    EndDialog(IDOK);
}

// Keeps the pointers it is given, so the library and the entry must both outlive the dialog.
CEditMotifLibraryDlg::CEditMotifLibraryDlg(CMotifLibrary* library, CMotifLibraryEntry* entry, CWnd* parent)
    : CHelpDialog(IDD_EDIT_LIBRARY_ENTRY, parent), m_library(library), m_entry(entry)
{
}

BOOL CEditMotifLibraryDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    FillComboOnce((CComboBox*)GetDlgItem(LIBRARY_FILTER_LIBRARY), AllOf(*m_library, &CMotifLibraryEntry::GetLibrary));
    // Offers the categories of all libraries, not only those of the entry's own, unlike the add
    // dialog.
    FillComboOnce((CComboBox*)GetDlgItem(LIBRARY_FILTER_CATEGORY), AllOf(*m_library, &CMotifLibraryEntry::GetCategory));
    GetDlgItem(LIBRARY_FILTER_LIBRARY)->SetWindowText(m_entry->GetLibrary());
    GetDlgItem(LIBRARY_FILTER_CATEGORY)->SetWindowText(m_entry->GetCategory());
    GetDlgItem(LIBRARY_FILTER_TITLE)->SetWindowText(m_entry->GetTitle());
    return TRUE;
}

void CEditMotifLibraryDlg::OnOK()
{
    const CString library = WindowText(this, LIBRARY_FILTER_LIBRARY), category = WindowText(this, LIBRARY_FILTER_CATEGORY);
    const CString title = WindowText(this, LIBRARY_FILTER_TITLE);
    const int other = m_library->FindEntry(library, category, title);
    // FindEntry also finds the entry being edited when its names are unchanged; that is no clash,
    // so nothing is asked or deleted.
    if (other >= 0 && m_library->GetAt(other) != m_entry) {
        if (!AskYesNo("Motif Exists", kMotifExists))
            return;
        m_library->DeleteEntry(other, TRUE);
    }
    // The entry is held by pointer, not by index, so deleting another one does not change which
    // entry is renamed. WriteHeader is not called here, unlike in the add dialog.
    m_entry->SetLibrary(library);
    m_entry->SetCategory(category);
    m_entry->SetTitle(title);
    EndDialog(IDOK);
}

// Both the library and the vector of entries are used until the dialog closes and must live that
// long. The library only supplies the lists; OnOK changes just the entries in the vector.
CEditMultipleMotifsDlg::CEditMultipleMotifsDlg(CMotifLibrary* library, std::vector<CMotifLibraryEntry*>* entries,
                                               CWnd* parent)
    : CHelpDialog(IDD_EDIT_LIBRARY_ENTRIES, parent), m_library(library), m_entries(entries)
{
}

BOOL CEditMultipleMotifsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    for (int id : {LIBRARY_FILTER_LIBRARY, LIBRARY_FILTER_CATEGORY}) {
        auto* combo = (CComboBox*)GetDlgItem(id);
        FillComboOnce(combo, AllOf(*m_library, id == LIBRARY_FILTER_LIBRARY ? &CMotifLibraryEntry::GetLibrary
                                                                   : &CMotifLibraryEntry::GetCategory));
        // One text only: it is offered.
        if (combo->GetCount() == 1) {
            CString only;
            combo->GetLBText(0, only);
            combo->SetWindowText(only);
        }
    }
    return TRUE;
}

// An empty field means leave as it is: with library "Flowers" and no category, every entry moves
// to "Flowers" and keeps its own category. Titles are not touched.
void CEditMultipleMotifsDlg::OnOK()
{
    const CString library = WindowText(this, LIBRARY_FILTER_LIBRARY), category = WindowText(this, LIBRARY_FILTER_CATEGORY);
    for (CMotifLibraryEntry* entry : *m_entries) {
        if (!library.IsEmpty())
            entry->SetLibrary(library);
        if (!category.IsEmpty())
            entry->SetCategory(category);
    }
    EndDialog(IDOK);
}
