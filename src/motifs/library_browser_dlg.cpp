/*
 * Runs the library dialog: three filter texts choose entries from one library, and a page of
 * owner-drawn buttons shows them. Filter and scroll changes end in RefreshThumbnails, which
 * filters afresh, clamps the scroll position and hands entries to the buttons; the selection lives
 * in the buttons, not in the dialog. In edit mode entries are added, edited or deleted, and
 * AfterLibraryChange saves and redisplays the library. Otherwise OnOK closes the dialog and
 * ChooseEntry makes the entry the current border, the floating copy or the selected frame. The
 * library holds the entries, so buttons must drop their pointers when entries are deleted.
 */
#include "motifs/library_browser_dlg.h"

#include "chart/chart.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "foundation/progress_windows.h"
#include "foundation/scroll_step.h"
#include "foundation/settings_file.h"
#include "foundation/string_helpers.h"
#include "foundation/view_settings.h"
#include "motifs/border_generator.h"
#include "motifs/current_motif.h"
#include "motifs/fill_dialog_support.h"
#include "motifs/library_entry_dlgs.h"
#include "motifs/motif_bar.h"
#include "motifs/motif_library.h"
#include "motifs/picture_frame_drawing.h"
#include "motifs/pad_bar.h"
#include "motifs/shape_library.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/window_styles.h"
#include "printsettings/print_options.h"
#include "shell/bar_button_menu.h"
#include "shell/frame_commands.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "printing/library_printing.h"

#include <algorithm>
#include <cctype>

namespace {

// Stands for no filtering. Matches compares it as plain text, and SaveFilters stores it like any
// other filter text.
constexpr const char* kAll = "<All>";
constexpr int kFilterIds[3] = {LIBRARY_FILTER_LIBRARY, LIBRARY_FILTER_CATEGORY, LIBRARY_FILTER_TITLE};
// The largest cell a thumbnail draws, in pixels.
constexpr int kThumbnailCellLimit = 5;

struct ShapeItem {
    const char* text;
    int command;
};
// ChooseEntry sends the chosen command id to the frame window; the name shown in the dialog is cut
// from the same menu text by ShapeNameOfMenuText.
constexpr ShapeItem kShapeItems[] = {
    {"&Draw", 4036},     {"&Line", 4037},           {"&Square", 4038},   {"&Rectangle", 4039}, {"&Diamond", 4040},
    {"&Circle", 4041},   {"&Ellipse", 4042},        {"&Arc", 4272},      {"&Triangle", 4122},
    {"Angled &Square", 4123}, {"&Pentagon", 4116}, {"&Hexagon", 4124},  {"&Octagon", 4125},   {"St&ar", 4126}};

BOOL Matches(const CString& filter, const CString& text)
{
    return filter == kAll || MatchFilePattern(filter, text);
}

void AddOnce(std::vector<CString>& list, const CString& text)
{
    if (std::find(list.begin(), list.end(), text) == list.end())
        list.push_back(text);
}

// The title cut with "..." until it fits the width.
CString FittedTitle(HDC dc, CString title, int width, SIZE* extent)
{
    ::GetTextExtentPoint32(dc, title, title.GetLength(), extent);
    // Each turn drops four characters and adds three dots, so the text gets one shorter: "Rose
    // bud" becomes "Rose..." and then "Ros...". It stops at "..." even if that is still too wide,
    // and extent holds the size of the text returned.
    while (title.GetLength() >= 4 && extent->cx > width) {
        title = title.Left(title.GetLength() - 4) + "...";
        ::GetTextExtentPoint32(dc, title, title.GetLength(), extent);
    }
    return title;
}

} // namespace

int LibraryKindOfIndex(int index)
{
    switch (index) {
    case 1: return MOTIF_LIBRARY_REPEATS;
    case 2: return MOTIF_LIBRARY_BORDERS;
    case 3: return MOTIF_LIBRARY_FRAMES;
    default: return MOTIF_LIBRARY_MOTIFS;
    }
}

// An entry must pass all three filters. The pointers returned are the library's own entries in
// library order, so they are no longer good once those entries are removed.
std::vector<CMotifLibraryEntry*> FilterLibraryEntries(const CMotifLibrary& library, const CString& libraryFilter,
                                                      const CString& categoryFilter, const CString& titleFilter)
{
    std::vector<CMotifLibraryEntry*> entries;
    for (int i = 0; i < library.GetCount(); ++i) {
        CMotifLibraryEntry* entry = library.GetAt(i);
        if (Matches(libraryFilter, entry->GetLibrary()) && Matches(categoryFilter, entry->GetCategory()) &&
            Matches(titleFilter, entry->GetTitle()))
            entries.push_back(entry);
    }
    return entries;
}

// Strips, in this order, the & marks, leading digits, the spaces after them, and dots and spaces
// at the end: "&3 Star..." becomes "3 Star..." and then "Star". A text of digits alone gives an
// empty name, which TakeShapeCommand refuses.
CString ShapeNameOfMenuText(const CString& text)
{
    std::string name;
    for (const char* s = text.GetString(); *s; ++s)
        if (*s != '&')
            name += *s;
    size_t start = 0;
    while (start < name.size() && std::isdigit((unsigned char)name[start]))
        ++start;
    while (start < name.size() && name[start] == ' ')
        ++start;
    size_t end = name.size();
    while (end > start && (name[end - 1] == '.' || name[end - 1] == ' '))
        --end;
    return CString(name.substr(start, end - start).c_str());
}

CLibraryThumbnailButton::~CLibraryThumbnailButton()
{
    DropPictures();
}

void CLibraryThumbnailButton::DropPictures()
{
    for (HBITMAP* picture : {&m_selectedPicture, &m_plainPicture}) {
        if (*picture)
            ::DeleteObject(*picture);
        *picture = nullptr;
    }
}

// Also drops the selection, so a caller that wants to keep an entry selected has to call
// SetSelected afterwards, as RefreshThumbnails does.
void CLibraryThumbnailButton::SetEntry(CMotifLibraryEntry* entry)
{
    DropPictures();
    m_entry = entry;
    m_selected = FALSE;
    if (m_hWnd)
        Invalidate(FALSE);
}

// Keeps the pictures: the selected and plain versions are cached separately, and DrawItem picks
// the one for the current state.
void CLibraryThumbnailButton::SetSelected(BOOL selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (m_hWnd)
        Invalidate(FALSE);
}

// Returns a bitmap the caller must delete; DrawItem stores it in the cache slot for the current
// selection state, which also sets the background here.
HBITMAP CLibraryThumbnailButton::RenderPicture(HDC dc, int width, int height) const
{
    HBITMAP picture = ::CreateCompatibleBitmap(dc, width, height);
    CDC memory;
    memory.Attach(::CreateCompatibleDC(dc));
    HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), picture);
    memory.FillSolidRect(0, 0, width, height, m_selected ? RGB(0, 0, 255) : RGB(192, 192, 192));
    if (m_owner && m_owner->GetLibraryIndex() == 3) {
        if (const CPictureFrame* frame = m_entry->GetFrame())
            DrawPictureFramePreview(memory.GetSafeHdc(), *frame, RECT{0, 0, width, height});
        ::SelectObject(memory.GetSafeHdc(), old);
        // The bitmap is taken out of the memory device context before it is returned, because GDI
        // lets a bitmap be selected into one context at a time and DrawItem selects it into its
        // own.
        return picture;
    }
    COLORREF colours[256];
    CChart* thumbnail = m_entry->GetThumbnail(colours);
    if (thumbnail && thumbnail->GetWidth() >= 1 && thumbnail->GetHeight() >= 1) {
        // A one-pixel frame, the chart inside it at no more than the cell
        // limit.
        const int areaWidth = width - 2, areaHeight = height - 2;
        // A whole-number scale from 1 to 5. For a picture of 100 by 80 the area is 98 by 78; a
        // chart of 30 by 20 gives 98 / 30 = 3 and 78 / 20 = 3, so cell is 3 and the framed size 92
        // by 62, placed at 4, 9. A chart 200 wide gives 0, raised to 1, and its frame stops at the
        // area's width.
        const int cell = std::max(1, std::min({kThumbnailCellLimit, areaWidth / thumbnail->GetWidth(),
                                               areaHeight / thumbnail->GetHeight()}));
        const int w = std::min(areaWidth, thumbnail->GetWidth() * cell) + 2;
        const int h = std::min(areaHeight, thumbnail->GetHeight() * cell) + 2;
        const int left = (width - w) / 2, top = (height - h) / 2;
        HBRUSH frame = ::CreateSolidBrush(RGB(0, 0, 0));
        const RECT border{left, top, left + w, top + h};
        ::FrameRect(memory.GetSafeHdc(), &border, frame);
        ::DeleteObject(frame);
        thumbnail->DrawPreview(&memory, left + 1, top + 1, left + w - 1, top + h - 1, colours, FALSE, TRUE, FALSE);
    }
    ::SelectObject(memory.GetSafeHdc(), old);
    return picture;
}

void CLibraryThumbnailButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !m_entry)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    const RECT& r = item->rcItem;
    const int width = r.right - r.left;
    SIZE extent{};
    // The title is measured first, because its height decides how much is left for the picture
    // above it.
    const CString title = FittedTitle(item->hDC, m_entry->GetTitle(), width - 2, &extent);
    const int pictureHeight = std::max(r.bottom - r.top - (int)extent.cy, 1);
    dc->FillSolidRect(r.left, r.top + pictureHeight, width, extent.cy, ::GetSysColor(COLOR_BTNFACE));
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->TextOut(r.left + (width - extent.cx) / 2, r.top + pictureHeight, title);
    dc->SetBkMode(oldMode);
    // The cached bitmaps fit one size, so both go when the button's size or the height of the
    // title changes.
    if (m_pictureSize.cx != width || m_pictureSize.cy != pictureHeight) {
        DropPictures();
        m_pictureSize = {width, pictureHeight};
    }
    HBITMAP& picture = m_selected ? m_selectedPicture : m_plainPicture;
    if (!picture)
        picture = RenderPicture(item->hDC, width, pictureHeight);
    CDC memory;
    memory.Attach(::CreateCompatibleDC(item->hDC));
    HGDIOBJ old = ::SelectObject(memory.GetSafeHdc(), picture);
    ::BitBlt(item->hDC, r.left, r.top, width, pictureHeight, memory.GetSafeHdc(), 0, 0, SRCCOPY);
    ::SelectObject(memory.GetSafeHdc(), old);
}

CDrawLibraryDlg::CDrawLibraryDlg(int libraryIndex, int, BOOL editMode, BOOL keepTool, CWnd* parent)
    : CHelpDialog(IDD_DRAW_LIBRARY, parent), m_library(std::make_unique<CMotifLibrary>(LibraryKindOfIndex(libraryIndex))),
      m_editMode(editMode), m_keepTool(keepTool), m_libraryIndex(libraryIndex)
{
    m_library->ReadHeader();
    if (m_library->GetSwapCount() > 50)
        m_library->WriteHeader();
    m_shapeMenu.CreatePopupMenu();
    // The menu also serves as the list of names: TakeShapeCommand reads a command's text back from
    // it.
    for (const ShapeItem& item : kShapeItems)
        m_shapeMenu.AppendMenu(MF_STRING, (UINT_PTR)item.command, item.text);
    CShapeLibrary shapes;
    shapes.Load();
    shapes.BuildShapeMenu(m_shapeMenu.m_hMenu, 7000);
}

CDrawLibraryDlg::~CDrawLibraryDlg()
{
    m_shapeMenu.DestroyMenu();
}

// Gives each library its own remembered filters: base "Title" becomes "TitleRepeat" for index 1.
// Motifs are also kept apart by design type, whose key goes in front; without a document the
// result is "CrossTitleMotif".
CString CDrawLibraryDlg::SettingsKey(const char* base) const
{
    switch (m_libraryIndex) {
    case 1: return CString(base) + "Repeat";
    case 2: return CString(base) + "Border";
    case 3: return CString(base) + "Frame";
    default: {
        CString type = "Cross";
        if (CTavelDoc* document = GetActiveDocument())
            GetDesignTypeKey(&type, document->GetDesignType());
        return type + base + "Motif";
    }
    }
}

BOOL CDrawLibraryDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    static const char* const kEditCaptions[4] = {"Edit Motif Library", "Edit Repeat Library", "Edit Border Library",
                                                 "Edit Frame Library"};
    static const char* const kSelectCaptions[4] = {"Draw", "Select Repeat", "Draw Border", "Select Frame"};
    const int index = std::clamp(m_libraryIndex, 0, 3);
    SetWindowText(m_editMode ? kEditCaptions[index] : kSelectCaptions[index]);
    auto hide = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            HideControlAndCloseGap(this, id, 0);
    };
    if (index >= 1)
        hide({2250, 2252, LIBRARY_SHAPE_LABEL, LIBRARY_SHAPE_BUTTON});
    if (index == 3)
        hide({2245, LIBRARY_DELETE_ALL, LIBRARY_EDIT_ALL});
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    // The buttons are attached before the first refresh, which gives them their entries. The owner
    // is how RenderPicture learns whether to draw picture frames.
    for (int i = 0; i < kLibraryPage; ++i) {
        m_thumbnails[(size_t)i].SetOwner(this);
        m_thumbnails[(size_t)i].SubclassDlgItem((UINT)(LIBRARY_FIRST_THUMBNAIL + i), this);
        m_toolTip.AddTool(&m_thumbnails[(size_t)i]);
    }
    // The combos come first, because RefreshThumbnails reads its filters from their texts.
    FillCombos(TRUE);
    RefreshThumbnails(TRUE);
    if (m_editMode) {
        // With Cancel hidden, OK is the closing button in edit mode, and OnOK then ends the dialog
        // without choosing an entry.
        hide({IDCANCEL, LIBRARY_SHAPE_BUTTON, LIBRARY_SHAPE_LABEL, 2252, 2250});
        SetDlgItemText(IDOK, "Close");
    } else {
        hide({LIBRARY_ADD, 2245, LIBRARY_DELETE, LIBRARY_DELETE_ALL, LIBRARY_EDIT, LIBRARY_EDIT_ALL});
    }
    UpdateButtons();
    return TRUE;
}

void CDrawLibraryDlg::FillCombos(BOOL fromSettings)
{
    CString filters[3];
    static const char* const kBases[3] = {"Library", "Category", "Title"};
    // The three texts are taken before the loop further down empties the combos, since
    // ResetContent would lose them.
    for (int i = 0; i < 3; ++i)
        filters[i] = fromSettings ? CString(GetSettingString(LIBRARY_DEFAULTS_SECTION, SettingsKey(kBases[i]), kAll))
                                  : GetComboText((CComboBox*)GetDlgItem(kFilterIds[i]));
    std::vector<CString> libraries, categories;
    for (int i = 0; i < m_library->GetCount(); ++i) {
        const CMotifLibraryEntry* entry = m_library->GetAt(i);
        AddOnce(libraries, entry->GetLibrary());
        // Categories come from libraries that pass the library filter, so narrowing the library
        // shortens the category list.
        if (Matches(filters[0], entry->GetLibrary()))
            AddOnce(categories, entry->GetCategory());
    }
    for (int i = 0; i < 3; ++i) {
        auto* combo = (CComboBox*)GetDlgItem(kFilterIds[i]);
        combo->ResetContent();
        combo->AddString(kAll);
        for (const CString& text : i == 0 ? libraries : i == 1 ? categories : std::vector<CString>{})
            combo->AddString(text);
        // Set as window text and not as a selection, so that a typed pattern that is no item of
        // the list survives.
        combo->SetWindowText(filters[i]);
    }
}

std::vector<CMotifLibraryEntry*> CDrawLibraryDlg::FilteredEntries()
{
    CString filters[3];
    for (int i = 0; i < 3; ++i)
        GetDlgItem(kFilterIds[i])->GetWindowText(filters[i]);
    return FilterLibraryEntries(*m_library, filters[0], filters[1], filters[2]);
}

void CDrawLibraryDlg::RefreshThumbnails(BOOL resetScroll)
{
    if (resetScroll)
        m_scroll = 0;
    // The toolkit tells a filter list that it lost the focus after the
    // click on a thumbnail that took the focus away; the refresh that
    // follows keeps the entry that click chose when it is still shown.
    const int selected = GetSelectedIndex();
    // Just compared with the new entries, not read through, so it does no harm if the entry has
    // gone. An entry that is not on the new page loses its selection.
    CMotifLibraryEntry* chosen = selected >= 0 ? m_thumbnails[(size_t)selected].GetEntry() : nullptr;
    const std::vector<CMotifLibraryEntry*> entries = FilteredEntries();
    const int count = (int)entries.size();
    // Filtering or deleting can leave the position past the last full page; it is pulled back to
    // count - kLibraryPage, or to 0 when one page holds everything.
    m_scroll = std::clamp(m_scroll, 0, std::max(count - kLibraryPage, 0));
    for (int i = 0; i < kLibraryPage; ++i) {
        CLibraryThumbnailButton& button = m_thumbnails[(size_t)i];
        button.SetEntry(m_scroll + i < count ? entries[(size_t)(m_scroll + i)] : nullptr);
        if (chosen && button.GetEntry() == chosen)
            button.SetSelected(TRUE);
    }
    if (CWnd* bar = GetDlgItem(LIBRARY_SCROLL)) {
        bar->EnableWindow(count > kLibraryPage);
        bar->ShowWindow(count >= kLibraryPage + 1 ? SW_SHOW : SW_HIDE);
        // The last index, not the count, is the maximum: under the Windows rule that a scroll bar
        // stops at maximum - page + 1, this gives count - kLibraryPage, the same limit as the
        // clamp above.
        SetScrollBarRange(bar->m_hWnd, std::max(count - 1, 0), kLibraryPage, m_scroll);
    }
    UpdateButtons();
    ShowEmptyLibraryHint();
    // The page now matches the filter texts, so the next OK chooses an entry instead of applying
    // filters.
    m_filterEdited = FALSE;
}

void CDrawLibraryDlg::ShowEmptyLibraryHint()
{
    CWnd* hint = GetDlgItem(LIBRARY_EMPTY_HINT);
    if (!hint)
        return;
    static const char* const kHints[4] = {
        "The motif library is empty. Add motifs with Motif > Edit Motif Library (Add or Add Folder), or select part "
        "of a design and choose Motif > Save Motif.",
        "The repeat library is empty. Add repeats with Border > Edit Repeat Library (Add or Add Folder), or select "
        "part of a design and choose Border > Save Repeat.",
        "The border library is empty. Add borders with Border > Edit Border Library (Add or Add Folder), or make one "
        "with Border > Generate and choose Border > Save Border.",
        "The frame library is empty. Add pictures as frames with Edit Frame Library (Add).",
    };
    // Judged by the whole library, not by the filtered entries: a filter that matches nothing
    // leaves the buttons on view, blank.
    const bool empty = m_library->GetCount() == 0;
    const int index = std::clamp(m_libraryIndex, 0, 3);
    hint->SetWindowText(kHints[index]);
    hint->ShowWindow(empty ? SW_SHOW : SW_HIDE);
    for (CLibraryThumbnailButton& thumbnail : m_thumbnails)
        if (thumbnail.m_hWnd)
            thumbnail.ShowWindow(empty ? SW_HIDE : SW_SHOW);
}

void CDrawLibraryDlg::UpdateButtons()
{
    if (m_editMode) {
        for (int id : {LIBRARY_DELETE, LIBRARY_EDIT, IDOK})
            EnableDlgItem(this, id, TRUE);
    } else {
        // OK is also enabled while a filter text is being edited, because OnOK then applies the
        // filters.
        EnableDlgItem(this, IDOK, m_filterEdited || GetSelectedIndex() >= 0);
    }
}

// The result is a place on the visible page, not an index into the library or the filtered list.
int CDrawLibraryDlg::GetSelectedIndex() const
{
    for (int i = 0; i < kLibraryPage; ++i)
        if (m_thumbnails[(size_t)i].GetSelected())
            return i;
    return -1;
}

BOOL CDrawLibraryDlg::SelectButton(CLibraryThumbnailButton* button)
{
    BOOL found = FALSE;
    // Goes through all the buttons so that at most one stays selected; a null button clears the
    // selection and returns FALSE.
    for (CLibraryThumbnailButton& thumbnail : m_thumbnails) {
        thumbnail.SetSelected(&thumbnail == button);
        found |= &thumbnail == button;
    }
    UpdateButtons();
    return found;
}

void CDrawLibraryDlg::OpenButton(CLibraryThumbnailButton* button)
{
    if (!SelectButton(button))
        return;
    if (m_editMode)
        EditEntry();
    else
        OnOK();
}

// Widens the filters step by step when a change has emptied the page: the category first, then the
// library. The title filter is left as it is, so the page can still end up blank.
void CDrawLibraryDlg::EmptyPageFallback()
{
    if (m_thumbnails[0].GetEntry())
        return;
    GetDlgItem(LIBRARY_FILTER_CATEGORY)->SetWindowText(kAll);
    RefreshThumbnails(FALSE);
    if (m_thumbnails[0].GetEntry())
        return;
    GetDlgItem(LIBRARY_FILTER_LIBRARY)->SetWindowText(kAll);
    RefreshThumbnails(FALSE);
}

// FillCombos comes last, so that its lists are built from the changed library and keep the filter
// texts that EmptyPageFallback may have reset.
void CDrawLibraryDlg::AfterLibraryChange(BOOL sort)
{
    if (sort)
        m_library->Sort();
    m_library->WriteHeader();
    RefreshThumbnails(FALSE);
    EmptyPageFallback();
    UpdateButtons();
    FillCombos(FALSE);
}

void CDrawLibraryDlg::SaveFilters()
{
    static const char* const kBases[3] = {"Library", "Category", "Title"};
    for (int i = 0; i < 3; ++i)
        WriteSettingString(LIBRARY_DEFAULTS_SECTION, SettingsKey(kBases[i]), GetComboText((CComboBox*)GetDlgItem(kFilterIds[i])));
}

void CDrawLibraryDlg::AddEntry()
{
    CAddMotifToLibraryDlg add(m_library->GetKind(), 1.0, this);
    AfterAdding(add.DoModal());
}

void CDrawLibraryDlg::AddFolderEntries()
{
    CAddFolderOfMotifsToLibraryDlg add(m_library->GetKind(), this);
    AfterAdding(add.DoModal());
}

void CDrawLibraryDlg::AfterAdding(INT_PTR result)
{
    // The adding dialogs work on their own library objects.
    if (result != IDOK)
        return;
    m_library->ReadHeader();
    RefreshThumbnails(TRUE);
    FillCombos(FALSE);
}

void CDrawLibraryDlg::EditEntry()
{
    const int selected = GetSelectedIndex();
    if (selected < 0)
        return;
    // Edits through m_library itself, unlike the adding dialogs, so the change is written by
    // AfterLibraryChange and the header is not read again.
    CEditMotifLibraryDlg edit(m_library.get(), m_thumbnails[(size_t)selected].GetEntry(), this);
    if (edit.DoModal() == IDOK)
        AfterLibraryChange(TRUE);
}

void CDrawLibraryDlg::EditAllEntries()
{
    // Takes all the filtered entries, including those on pages not in view.
    std::vector<CMotifLibraryEntry*> entries = FilteredEntries();
    if (entries.empty())
        return;
    CEditMultipleMotifsDlg edit(m_library.get(), &entries, this);
    if (edit.DoModal() == IDOK)
        AfterLibraryChange(FALSE);
}

void CDrawLibraryDlg::DeleteEntry()
{
    const int selected = GetSelectedIndex();
    if (selected < 0)
        return;
    if (AskYesNo("Delete Motif", "Do you wish to delete the current motif")) {
        if (!m_library->RemoveEntry(m_thumbnails[(size_t)selected].GetEntry(), TRUE))
            ReportDeleteFailed();
        // The buttons let go of the removed entry before the refresh; a button without an entry
        // draws nothing.
        for (CLibraryThumbnailButton& thumbnail : m_thumbnails)
            thumbnail.SetEntry(nullptr);
        AfterLibraryChange(FALSE);
    }
    SetFocus();
}

void CDrawLibraryDlg::DeleteAllEntries()
{
    const std::vector<CMotifLibraryEntry*> entries = FilteredEntries();
    if (entries.empty())
        return;
    CString question;
    question.Format("This will remove %d motifs from the library.\nDo you wish to continue?", (int)entries.size());
    if (AskYesNo("Delete Motif", question)) {
        CMeterDlg meter("Deleting Motifs", (int)entries.size(), this);
        // One pass over the data file for all of them.
        std::vector<int> indexes;
        // DeleteEntries takes positions in the library, not pointers, so the filtered entries are
        // looked up; indexes comes out ascending and without duplicates.
        for (int i = 0; i < m_library->GetCount(); ++i)
            if (std::find(entries.begin(), entries.end(), m_library->GetAt(i)) != entries.end())
                indexes.push_back(i);
        // Cleared before the deletion, so that a button redrawn while it runs does not reach an
        // entry that is going.
        for (CLibraryThumbnailButton& thumbnail : m_thumbnails)
            thumbnail.SetEntry(nullptr);
        if (!m_library->DeleteEntries(indexes, TRUE, [&meter](int done) { meter.SetPosition(done); }))
            ReportDeleteFailed();
        // Runs after a failure too, to put the entries back on the cleared buttons.
        AfterLibraryChange(FALSE);
    }
    SetFocus();
}

// The library keeps its entries whole when it cannot rewrite its data file;
// the user must hear that nothing was deleted.
void CDrawLibraryDlg::ReportDeleteFailed()
{
    ShowErrorForFile("The library was not changed: its file\n%s\ncould not be opened for writing.",
                     m_library->GetDataPath());
}

void CDrawLibraryDlg::ShowShapeMenu()
{
    CRect button;
    GetDlgItem(LIBRARY_SHAPE_BUTTON)->GetWindowRect(&button);
    // The choice comes back as a WM_COMMAND with code 0, which OnCommand passes to
    // TakeShapeCommand.
    m_shapeMenu.TrackPopupMenu(TPM_LEFTALIGN, button.right, button.top, this);
}

BOOL CDrawLibraryDlg::TakeShapeCommand(int id)
{
    CString text;
    // An id that is not in the menu yields no text and returns FALSE, so OnCommand can hand the
    // message on.
    if (m_shapeMenu.GetMenuString((UINT)id, text, MF_BYCOMMAND) <= 0)
        return FALSE;
    const CString name = ShapeNameOfMenuText(text);
    if (name.IsEmpty())
        return FALSE;
    m_shapeCommand = id;
    m_shapeLabel = "Shape to draw with (currently " + name + ")";
    SetDlgItemText(LIBRARY_SHAPE_LABEL, m_shapeLabel);
    // With an entry already selected, picking a shape completes the choice and acts as OK.
    if (!m_editMode && GetSelectedIndex() >= 0)
        OnOK();
    return TRUE;
}

BOOL CDrawLibraryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == 2250 && code == BN_CLICKED) {
        const std::vector<CMotifLibraryEntry*> entries = FilteredEntries();
        if (!entries.empty()) {
            CPrintMotifThumbnailsDlg print(entries, this);
            print.DoModal();
        }
        return TRUE;
    }
    if (id == LIBRARY_APPLY_FILTERS) {
        FillCombos(FALSE);
        RefreshThumbnails(TRUE);
        m_filterEdited = FALSE;
        UpdateButtons();
        return TRUE;
    }
    if (std::find(std::begin(kFilterIds), std::end(kFilterIds), id) != std::end(kFilterIds)) {
        if (code == CBN_EDITCHANGE) {
            m_filterEdited = TRUE;
            UpdateButtons();
        } else if (code == CBN_KILLFOCUS && m_filterEdited) {
            RefreshThumbnails(TRUE);
            FillCombos(FALSE);
        } else if (code == CBN_SELCHANGE) {
            // The combo shows the chosen item first.
            auto* combo = (CComboBox*)GetDlgItem(id);
            if (combo->GetCurSel() >= 0) {
                CString chosen;
                combo->GetLBText(combo->GetCurSel(), chosen);
                combo->SetWindowText(chosen);
            }
            // Posted, not called, so that FillCombos empties this combo after its own notification
            // has been dealt with.
            PostMessage(WM_COMMAND, MAKEWPARAM(LIBRARY_APPLY_FILTERS, 0), 0);
        }
        return TRUE;
    }
    if (id >= LIBRARY_FIRST_THUMBNAIL && id < LIBRARY_FIRST_THUMBNAIL + kLibraryPage) {
        CLibraryThumbnailButton& button = m_thumbnails[(size_t)(id - LIBRARY_FIRST_THUMBNAIL)];
        if (button.GetEntry() && code == BN_CLICKED)
            SelectButton(&button);
        else if (button.GetEntry() && code == BN_DOUBLECLICKED)
            OpenButton(&button);
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case LIBRARY_SHAPE_BUTTON: ShowShapeMenu(); return TRUE;
        case LIBRARY_ADD: AddEntry(); return TRUE;
        case LIBRARY_ADD_FOLDER: AddFolderEntries(); return TRUE;
        case LIBRARY_EDIT: EditEntry(); return TRUE;
        case LIBRARY_EDIT_ALL: EditAllEntries(); return TRUE;
        case LIBRARY_DELETE: DeleteEntry(); return TRUE;
        case LIBRARY_DELETE_ALL: DeleteAllEntries(); return TRUE;
        case LIBRARY_ADD_TO_MOTIF_PAD:
            if (const int selected = GetSelectedIndex(); selected >= 0)
                if (CMotifLibraryEntry* entry = m_thumbnails[(size_t)selected].GetEntry())
                    AddEntryToMotifPad(entry);
            return TRUE;
        default: break;
        }
    }
    // Menu commands carry code 0, but so does BN_CLICKED, so clicks not handled above, such as OK,
    // come through here as well; TakeShapeCommand declines ids that are not in the shape menu.
    if (code == 0 && TakeShapeCommand(id))
        return TRUE;
    return CHelpDialog::OnCommand(wParam, lParam);
}

LRESULT CDrawLibraryDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_VSCROLL && (HWND)lParam == ::GetDlgItem(m_hWnd, LIBRARY_SCROLL)) {
        const int count = (int)FilteredEntries().size();
        const int maximum = std::max(count - kLibraryPage, 0);
        const int position = ScrolledPosition(LOWORD(wParam), (short)HIWORD(wParam), m_scroll, maximum, kLibraryPage);
        if (position != m_scroll) {
            m_scroll = position;
            // FALSE keeps the new position; TRUE would set it back to 0.
            RefreshThumbnails(FALSE);
        }
        return 0;
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

CString CDrawLibraryDlg::GetThumbnailTip(int id)
{
    const int index = id - LIBRARY_FIRST_THUMBNAIL;
    CMotifLibraryEntry* entry = index >= 0 && index < kLibraryPage ? m_thumbnails[(size_t)index].GetEntry() : nullptr;
    CDesign* design = entry ? entry->GetDesign() : nullptr;
    if (!design)
        return CString();
    // Cells per inch turn the design's size into lengths: 28 by 42 cells at 14 are 2 by 3 inches.
    // The 14s serve when no document is active.
    double across = 14.0, down = 14.0;
    if (CTavelDoc* document = GetActiveDocument()) {
        across = document->GetPrintOptions().GetFabricCountAcross(TRUE);
        down = document->GetPrintOptions().GetFabricCountDown(TRUE);
    }
    CString tip;
    tip.Format("%d by %d (", design->GetWidth(), design->GetHeight());
    tip += FormatLength(design->GetWidth() / across) + " by " + FormatLength(design->GetHeight() / down) + "), " +
           entry->GetTitle();
    // The text buffer in a tooltip notification holds 80 characters, the closing zero included.
    return tip.Left(79);
}

BOOL CDrawLibraryDlg::PreTranslateMessage(MSG* msg)
{
    RelayButtonToolTip(m_toolTip, msg);
    return CBaseDialog::PreTranslateMessage(msg);
}

BOOL CDrawLibraryDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Only the thumbnails have tips.
    if (AnswerBarButtonToolTip(lParam, result, [this](int tool) { return GetThumbnailTip(tool); }))
        return TRUE;
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CDrawLibraryDlg::AddEntryToMotifPad(CMotifLibraryEntry* entry)
{
    CMotifBar* bar = GetMotifBar();
    if (CDesign* design = bar ? entry->GetDesign() : nullptr)
        bar->AddMotif(design, entry->GetLibrary(), entry->GetCategory(), entry->GetTitle());
}

// Runs after EndDialog, while the dialog object still holds the library and so the entry. Frame,
// border and design are copied or cloned, which keeps later palette changes out of the library's
// own entry.
void CDrawLibraryDlg::ChooseEntry(CMotifLibraryEntry* entry)
{
    switch (m_libraryIndex) {
    case 3:
        // Kept in the dialog for the caller to fetch with GetSelectedFrame once DoModal has
        // returned.
        if (CPictureFrame* frame = entry->GetFrame())
            m_selectedFrame = *frame;
        break;
    case 2: {
        CBorderGenerator* border = entry->GetBorder();
        // An entry without a border clears the current one, and the check below then ends the
        // case.
        SetCurrentBorder(border ? border->Clone() : nullptr);
        CBorderGenerator* current = GetCurrentBorder();
        if (!current)
            break;
        current->AdoptActivePalette();
        // A border drawn as an outline needs just its tool; the other kind also floats a copy of
        // its assembled design.
        if (current->GetDrawOutline()) {
            if (!m_keepTool)
                SetCurrentTool(4, 136, 0);
        } else {
            if (!m_keepTool)
                SetCurrentTool(4, 132, 0);
            CDesign* assembled = current->GetAssembledDesign();
            ReplaceFloatingCopy(assembled ? assembled->Clone() : nullptr);
        }
        break;
    }
    // Repeats come here too, but the pad and the drawing command further down are for motifs
    // alone.
    default: {
        CDesign* design = entry->GetDesign();
        ReplaceFloatingCopy(design ? design->Clone() : nullptr);
        // The motif's colours keep only the thread charts the design shows,
        // and those it adds to the palette are named in them.
        if (CDesign* motif = GetFloatingCopy()) {
            motif->MergeColoursIntoActiveDocument();
            motif->AdoptActivePalette();
        }
        if (m_libraryIndex == 0 && GetMotifToolbarAutoAdd())
            AddEntryToMotifPad(entry);
        if (m_libraryIndex == 0 && !m_keepTool && GetFloatingCopy()) {
            // The flag is up just while the command is sent, so that code reached from it can tell
            // a motif taken from the library.
            SetMotifFromLibraryFlag(TRUE);
            SendFrameCommand(m_shapeCommand);
            SetMotifFromLibraryFlag(FALSE);
        }
        break;
    }
    }
}

// OK has three meanings, tried in this order: apply edited filters and stay open, close the edit
// dialog, or take the selected entry.
void CDrawLibraryDlg::OnOK()
{
    if (m_filterEdited) {
        RefreshThumbnails(TRUE);
        FillCombos(FALSE);
        return;
    }
    if (m_editMode) {
        EndDialog(IDOK);
        return;
    }
    const int selected = GetSelectedIndex();
    if (selected < 0)
        return;
    SaveFilters();
    // The entry is fetched before the dialog ends, because the selection is kept in the buttons.
    CMotifLibraryEntry* entry = m_thumbnails[(size_t)selected].GetEntry();
    EndDialog(IDOK);
    if (entry)
        ChooseEntry(entry);
}

void CDrawLibraryDlg::OnCancel()
{
    // The filters are remembered even when nothing was chosen.
    SaveFilters();
    EndDialog(IDCANCEL);
}
