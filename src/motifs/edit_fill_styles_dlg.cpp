/*
 * Lets the user choose, preview and edit the current fill style along with the library patterns it
 * draws from. ApplyToFillStyle copies the dialog's members into the shared fill style and
 * LoadFromFillStyle copies them back; drawing the large sample applies them too, so the style
 * follows the controls before OK is pressed. Entries are found by m_group and m_name, and
 * FillLists rebuilds both lists after the library changes. m_changed marks edits not yet stored in
 * the library entry, so switching patterns or closing with OK goes through AskToSavePattern first.
 */
#include "motifs/edit_fill_styles_dlg.h"

#include "chart/design.h"
#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "motifs/fill_style.h"
#include "motifs/fill_style_dlg.h"
#include "motifs/pattern_editor_dlg.h"
#include "motifs/pattern_library.h"
#include "motifs/pattern_names_dlg.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/message_box.h"
#include "platform/windows/messages.h"
#include "shell/frame_commands.h"
#include "tools/current_tool.h"
#include "printing/library_printing.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kGroups = 1354;
constexpr int kPatterns = 1355;
constexpr int kScroll = 1482;
constexpr int kRotation = 1847;
constexpr int kFlip = 2493;

// Counts up until a name is not taken in this group: with "Pattern 1" and "Pattern 2" present the
// result is "Pattern 3". Other groups are not looked at, so the same name may exist there.
CString FreeNewPatternName(const CPatternLibrary& library, const CString& group)
{
    CString name;
    for (int n = 1; n <= 9999; ++n) {
        name.Format("Pattern %d", n);
        if (library.Find(group, name) < 0)
            break;
    }
    return name;
}

} // namespace

// The controls do not exist yet, so only members are set here; the lists are filled in
// OnInitDialog.
CEditFillStylesDlg::CEditFillStylesDlg(CWnd* parent)
    : CRepeatControlsDlg(IDD_EDIT_FILL_STYLES, parent), m_library(std::make_unique<CPatternLibrary>()),
      m_samples(kFillPreviewIds, kPatterns, kScroll)
{
    LoadFromFillStyle();
    m_library->LoadFromFile();
    m_scaleText = "100 %";
    m_flip = 0;
    m_rotation = 0;
}

CEditFillStylesDlg::~CEditFillStylesDlg() = default;

void CEditFillStylesDlg::DoDataExchange(CDataExchange* dx)
{
    CRepeatControlsDlg::DoDataExchange(dx);
    DDX_CBIndex(dx, kRotation, m_rotation);
    DDX_Check(dx, kFlip, m_flip);
    DDX_Text(dx, EDIT_FILL_NAME_CAPTION, m_nameCaption);
}

CString CEditFillStylesDlg::ListText(int id)
{
    return GetComboText((CComboBox*)GetDlgItem(id));
}

BOOL CEditFillStylesDlg::OnInitDialog()
{
    CRepeatControlsDlg::OnInitDialog();
    InitRepeatControls();
    Validate();
    EnableControls();
    const CFillStyle& style = GetCurrentFillStyle();
    // The index -1 stands for no library entry, so the fill style's own group and name decide what
    // gets selected. The base class must have initialised the controls by now, because FillLists
    // begins by reading them.
    FillLists(-1, style.GetGroup(), style.GetName());
    EnableControls();
    return TRUE;
}

// The position is looked up afresh by name because removing an entry shifts the ones behind it.
// The result is negative when nothing matches, which callers must check before using it.
int CEditFillStylesDlg::FindCurrent() const
{
    return m_library->Find(m_group, m_name);
}

void CEditFillStylesDlg::ApplyToFillStyle()
{
    CFillStyle& style = GetCurrentFillStyle();
    style.SetGroup(m_group);
    style.SetName(m_name);
    CRepeatSettings& settings = style.GetSettings();
    StoreRepeatMembers(settings);
    settings.usePattern = 1;
    // A combo box without a selection gives index -1, which is stored as 0; the range kept is 0 to
    // 3.
    settings.rotation = std::clamp(m_rotation, 0, 3);
    settings.flip = m_flip ? 1 : 0;
    if (m_patternSelected) {
        // With unsaved changes the style keeps the edited pattern.
        if (const int index = FindCurrent(); !m_changed && index >= 0)
            style.SetPattern(m_library->GetAt(index));
    } else {
        // Takes back the usePattern value set above, in step with the large sample, which shows
        // the current colour when no pattern is selected.
        settings.usePattern = 0;
        settings.style = 0;
    }
}

void CEditFillStylesDlg::LoadFromFillStyle()
{
    const CRepeatSettings& settings = GetCurrentFillStyle().GetSettings();
    LoadRepeatMembers(settings, TRUE);
    m_rotation = std::clamp(settings.rotation, 0, 3);
    m_flip = settings.flip ? 1 : 0;
}

// The stored repeat values go from the library entry into the shared style and from there into the
// members, replacing unsaved ones. The controls show them only after the caller's
// UpdateData(FALSE). The style's pattern cells are not touched; ApplyToFillStyle sets those.
void CEditFillStylesDlg::SelectPatternSettings()
{
    const int index = FindCurrent();
    if (index < 0)
        return;
    m_library->GetAt(index)->settings.CopyTo(GetCurrentFillStyle().GetSettings());
    LoadFromFillStyle();
}

void CEditFillStylesDlg::Validate()
{
    const CFillStyle& style = GetCurrentFillStyle();
    // The limits are one short of the tile's size, as negative numbers: a tile 8 wide and 6 high
    // gives -7 and -5.
    ClampRepeatMembers(1 - style.TileWidth(), 1 - style.TileHeight());
}

void CEditFillStylesDlg::EnableControls()
{
    // The flag is corrected before it is used below, since the entry may have been removed or
    // renamed since it was set.
    if (m_patternSelected && FindCurrent() < 0)
        m_patternSelected = FALSE;
    // Style 5 has no use for the repeat controls here; OnOK answers it by switching tools.
    EnableRepeatControls(m_style != 5 && m_patternSelected);
    const BOOL found = m_patternSelected && FindCurrent() >= 0;
    EnableDlgItem(this, FILL_COLOURS_BUTTON, m_patternSelected);
    for (int id : {1357, 1361, 1422, 1358, EDIT_FILL_RENAME})
        EnableDlgItem(this, id, found);
    // NewPattern needs no existing entry, so its button works even when the library is empty.
    EnableDlgItem(this, 1356, TRUE);
    RedrawLargeSample();
}

// An empty group or name means the one currently held. The function ends with m_changed cleared,
// so a caller with edits worth keeping must save them or ask beforehand.
void CEditFillStylesDlg::FillLists(int index, const CString& group, const CString& name)
{
    // Reads the controls first, so that the UpdateData(FALSE) further down does not overwrite what
    // the user has just entered with older member values.
    UpdateData(TRUE);
    CString g = group.IsEmpty() ? m_group : group;
    CString n = name.IsEmpty() ? m_name : name;
    const BOOL reload = TakeEntryNames(m_library->GetAt(index), g, n);
    auto* groups = (CComboBox*)GetDlgItem(kGroups);
    auto* names = (CComboBox*)GetDlgItem(kPatterns);
    names->ResetContent();
    if (g.IsEmpty() && m_library->GetCount() > 0)
        g = m_library->GetGroup(0);
    // The entries the prefixes select give the full group and name.
    const int groupIndex = FillCombo(groups, ListPatternGroups(*m_library), g, FALSE);
    if (groupIndex >= 0)
        groups->GetLBText(groupIndex, g);
    m_group = g;
    int nameIndex = -1;
    if (groupIndex >= 0) {
        nameIndex = FillCombo(names, SortedPatternNames(*m_library, g), n, TRUE);
        if (nameIndex >= 0)
            names->GetLBText(nameIndex, n);
    }
    m_name = n;
    m_nameCaption = n;
    m_samples.ListFilled(this);
    // m_group and m_name must already be set, because SelectPatternSettings finds its entry
    // through them. It also has to run before UpdateData(FALSE), which puts the loaded values on
    // screen.
    if (reload)
        SelectPatternSettings();
    UpdateData(FALSE);
    m_patternSelected = groupIndex >= 0 && nameIndex >= 0;
    EnableControls();
    m_samples.Redraw(this);
    m_changed = FALSE;
}

// FALSE means Cancel, and the caller must then leave everything as it was. Answering No reads the
// library from its file again to drop the edits, so take indexes and entry pointers after this
// call.
BOOL CEditFillStylesDlg::AskToSavePattern()
{
    if (!m_changed)
        return TRUE;
    const int answer = ::MessageBox(GetMainWindowHandle(), "Do you wish to save changes to the existing pattern?",
                                    "Save Pattern", MB_YESNOCANCEL);
    if (answer == IDCANCEL)
        return FALSE;
    if (answer == IDYES) {
        SavePattern();
        return TRUE;
    }
    m_library->LoadFromFile();
    m_changed = FALSE;
    return TRUE;
}

// A new pattern is already in the library when this is called, so Cancel has to remove it and
// returns FALSE. Cancelling a rename leaves the entry alone and returns TRUE.
BOOL CEditFillStylesDlg::EditNames(int index, BOOL isNew)
{
    if (!isNew && !AskToSavePattern())
        return FALSE;
    // Checked after the question above, since answering No reloads the library and the count may
    // differ.
    if (index < 0 || index >= m_library->GetCount())
        return FALSE;
    CString group = m_library->GetGroup(index);
    CString name = m_library->GetName(index);
    const CString oldGroup = group, oldName = name;
    CPatternNamesDlg names(m_library.get(), &group, &name, isNew, TRUE, this);
    if (names.DoModal() == IDOK) {
        if (group == oldGroup && name == oldName)
            return TRUE;
        const int other = m_library->Find(group, name);
        if (other >= 0 && other != index) {
            const CString question = "The pattern: " + group + ", " + name +
                                     " already exists. Do you wish to overwrite it?";
            if (!AskYesNo("Overwrite Pattern", question))
                return FALSE;
            m_library->RemoveAt(other);
            // Removing an earlier entry moves this one down: renaming entry 5 over entry 2 leaves
            // it at 4, while replacing entry 7 leaves it at 5.
            if (other < index)
                --index;
        }
        m_library->SetGroup(index, group);
        m_library->SetName(index, name);
        m_library->StoreRepeatSettings(index, GetCurrentFillStyle().GetSettings());
        m_library->SaveToFile();
        FillLists(index, "", "");
        m_group = group;
        m_name = name;
        RedrawLargeSample();
        return TRUE;
    }
    if (isNew) {
        m_library->RemoveAt(index);
        m_library->SaveToFile();
        FillLists(index - 1, "", "");
        return FALSE;
    }
    return TRUE;
}

void CEditFillStylesDlg::RepeatValuesEdited(BOOL styleChanged)
{
    if (styleChanged)
        EnableControls();
    m_changed = TRUE;
    RedrawLargeSample();
}

void CEditFillStylesDlg::PatternListChanged()
{
    auto* names = (CComboBox*)GetDlgItem(kPatterns);
    const CString picked = ListText(kPatterns);
    // The list already shows the new choice, but m_group and m_name still name the old pattern.
    // The question must come before they are updated, because SavePattern stores into the entry
    // they find.
    if ((picked != m_name || ListText(kGroups) != m_group) && !AskToSavePattern()) {
        // The previous pattern stays selected.
        FillCombo(names, SortedPatternNames(*m_library, m_group), m_name, FALSE);
        return;
    }
    m_group = ListText(kGroups);
    m_name = ListText(kPatterns);
    m_nameCaption = m_name;
    SelectPatternSettings();
    // A click on an empty sample leaves the list without a selection: no
    // pattern is selected then, and the buttons that act on one grey.
    m_patternSelected = names->GetCurSel() >= 0 ? TRUE : FALSE;
    RedrawLargeSample();
    UpdateData(FALSE);
    EnableControls();
}

void CEditFillStylesDlg::GroupListChanged()
{
    if (ListText(kGroups) != m_group && !AskToSavePattern()) {
        FillCombo((CComboBox*)GetDlgItem(kGroups), ListPatternGroups(*m_library), m_group, FALSE);
        return;
    }
    m_group = ListText(kGroups);
    // The present name is passed along so that a pattern of the same name in the new group can be
    // selected.
    FillLists(-1, m_group, m_name);
    RedrawLargeSample();
    SelectPatternSettings();
    UpdateData(FALSE);
    m_samples.Redraw(this);
}

void CEditFillStylesDlg::NewPattern()
{
    if (!AskToSavePattern())
        return;
    const int remembered = FindCurrent();
    const CString group = DefaultPatternGroup();
    CDesign empty;
    CPattern pattern(GetCurrentFillStyle().GetSettings(), empty, group, FreeNewPatternName(*m_library, group));
    m_library->AddCopy(pattern);
    m_library->SaveToFile();
    const int last = m_library->GetCount() - 1;
    if (!EditNames(last, TRUE)) {
        FillLists(remembered, "", "");
        return;
    }
    const CFillStyle& style = GetCurrentFillStyle();
    FillLists(m_library->GetCount() - 1, style.GetGroup(), style.GetName());
    // Counted again because naming may have replaced an older entry. With the new pattern at index
    // 10, overwriting entry 3 moves it to 9, still the last one.
    const int entry = m_library->GetCount() - 1;
    CPatternEditorDlg editor(this, m_library->GetAt(entry), TRUE);
    if (editor.DoModal() == IDOK) {
        m_library->SaveToFile();
    } else {
        m_library->RemoveAt(entry);
        m_library->SaveToFile();
        FillLists(remembered, "", "");
    }
    RedrawLargeSample();
    FillLists(m_library->GetCount() - 1, "", "");
}

// The editor works on a copy, so Cancel leaves the style untouched. OK changes only the style; the
// library entry keeps its old cells until SavePattern. Applying first makes sure that the style
// holds the selected pattern, or the edited one if there are unsaved changes.
void CEditFillStylesDlg::EditPattern()
{
    ApplyToFillStyle();
    if (FindCurrent() < 0)
        return;
    CFillStyle& style = GetCurrentFillStyle();
    std::unique_ptr<CDesign> copy(style.ClonePattern());
    if (!copy)
        copy = std::make_unique<CDesign>();
    CPatternEditorDlg editor(this, copy.get(), FALSE);
    if (editor.DoModal() == IDOK) {
        // Must be set before the sample is redrawn: drawing calls ApplyToFillStyle, which would
        // otherwise put the library's pattern back over the edited one.
        m_changed = TRUE;
        style.SetPattern(copy.get());
        RedrawLargeSample();
    }
}

void CEditFillStylesDlg::DeletePattern()
{
    UpdateData(TRUE);
    const int index = FindCurrent();
    if (index < 0 || !AskYesNo("Delete Pattern", "Do you wish to delete the pattern?"))
        return;
    m_library->RemoveAt(index);
    // The deletion reaches the file at once and does not wait for OK.
    m_library->SaveToFile();
    m_changed = FALSE;
    FillLists(index - 1, "", "");
}

void CEditFillStylesDlg::SavePattern()
{
    UpdateData(TRUE);
    const int index = FindCurrent();
    if (index < 0)
        return;
    CFillStyle& style = GetCurrentFillStyle();
    m_library->StoreRepeatSettings(index, style.GetSettings());
    if (const CDesign* pattern = style.GetPattern())
        const_cast<CDesign*>(pattern)->CopyTo(m_library->GetAt(index));
    // Cleared only once the entry holds the edited cells. ApplyToFillStyle below then takes the
    // pattern from the library, which before the copy would have brought back the old cells.
    m_changed = FALSE;
    if (!m_applying) {
        m_applying = TRUE;
        ApplyToFillStyle();
        m_applying = FALSE;
    }
    m_library->SaveToFile();
    m_samples.Redraw(this);
}

// Unsaved edits go from the style into a new entry at the end of the library, while the selected
// entry keeps what was last stored in it. The copy starts with the same group and name, which
// EditNames then offers for changing.
void CEditFillStylesDlg::SavePatternAs()
{
    UpdateData(TRUE);
    ApplyToFillStyle();
    const int index = FindCurrent();
    if (!m_patternSelected || index < 0)
        return;
    CFillStyle& style = GetCurrentFillStyle();
    CPattern* entry = m_library->GetAt(index);
    CPattern copy(style.GetSettings(), *entry, entry->GetGroup(), entry->GetName());
    m_library->AddCopy(copy);
    const int added = m_library->GetCount() - 1;
    m_library->StoreRepeatSettings(added, style.GetSettings());
    if (const CDesign* pattern = style.GetPattern())
        const_cast<CDesign*>(pattern)->CopyTo(m_library->GetAt(added));
    ApplyToFillStyle();
    EditNames(added, TRUE);
    m_changed = FALSE;
    FillLists(m_library->GetCount() - 1, "", "");
    m_library->SaveToFile();
    m_samples.Redraw(this);
}

void CEditFillStylesDlg::RecolourPattern()
{
    UpdateData(TRUE);
    if (!m_patternSelected || FindCurrent() < 0)
        return;
    CFillStyle& style = GetCurrentFillStyle();
    if (std::unique_ptr<CDesign> recoloured{RecolourCopy(style.GetPattern(), this)})
        style.SetPattern(recoloured.get());
    m_changed = TRUE;
    RedrawLargeSample();
}

BOOL CEditFillStylesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == kRotation && code == CBN_SELCHANGE) || (id == kFlip && code == BN_CLICKED)) {
        if (UpdateData(TRUE)) {
            Validate();
            RepeatValuesEdited(FALSE);
        }
        return TRUE;
    }
    if (id == kPatterns && code == CBN_SELCHANGE) {
        PatternListChanged();
        return TRUE;
    }
    if (id == kGroups && code == CBN_SELCHANGE) {
        GroupListChanged();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CRepeatControlsDlg::OnCommand(wParam, lParam);
    if (const int offset = m_samples.OffsetOf(id); offset >= 0) {
        const int entry = m_samples.EntryAt(this, offset);
        ((CComboBox*)GetDlgItem(kPatterns))->SetCurSel(entry);
        // Setting the selection from code sends no CBN_SELCHANGE, so the handler is called
        // directly.
        PatternListChanged();
        return TRUE;
    }
    switch (id) {
    case 1356: NewPattern(); return TRUE;
    case 1357: EditPattern(); return TRUE;
    case 1358: DeletePattern(); return TRUE;
    case 1361: SavePattern(); return TRUE;
    case 1422: SavePatternAs(); return TRUE;
    case EDIT_FILL_RENAME:
        UpdateData(TRUE);
        if (const int index = FindCurrent(); index >= 0) {
            EditNames(index, FALSE);
            // Looked up again because overwriting another pattern during the rename can shift the
            // index.
            FillLists(FindCurrent(), "", "");
        }
        return TRUE;
    case FILL_COLOURS_BUTTON: RecolourPattern(); return TRUE;
    case EDIT_FILL_PRINT: {
        UpdateData(TRUE);
        CPrintPatternsDlg print(m_library.get(), ListText(kGroups), this);
        print.DoModal();
        return TRUE;
    }
    default: return CRepeatControlsDlg::OnCommand(wParam, lParam);
    }
}

LRESULT CEditFillStylesDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A negative offset stands for the large sample; others number the small ones.
    const auto draw = [this](int offset, const DRAWITEMSTRUCT* item) {
        if (offset < 0)
            DrawLargeSample(item);
        else
            DrawSample(offset, item);
    };
    if (LRESULT result = 0; m_samples.TakeMessage(this, message, wParam, lParam, FILL_LARGE_SAMPLE, draw, &result))
        return result;
    return CRepeatControlsDlg::WindowProc(message, wParam, lParam);
}

void CEditFillStylesDlg::DrawLargeSample(const DRAWITEMSTRUCT* item)
{
    // The flag keeps ApplyToFillStyle from being entered a second time when a draw arrives while
    // SavePattern is applying.
    if (!m_applying) {
        m_applying = TRUE;
        ApplyToFillStyle();
        m_applying = FALSE;
    }
    if (m_patternSelected)
        DrawFillStyleInto(item->hDC, item->rcItem, GetCurrentFillStyle(), TRUE, FALSE);
    else
        DrawCurrentColourInto(item->hDC, item->rcItem);
}

void CEditFillStylesDlg::DrawSample(int offset, const DRAWITEMSTRUCT* item)
{
    const int entry = m_samples.EntryAt(this, offset);
    if (entry < 0)
        return;
    CString name;
    ((CComboBox*)GetDlgItem(kPatterns))->GetLBText(entry, name);
    // The list is sorted and holds a single group, so its positions differ from library indexes:
    // list entry 0 may be library entry 7. The name links the two.
    const int index = m_library->Find(m_group, name);
    DrawPatternSample(item->hDC, item->rcItem, index >= 0 ? m_library->GetAt(index) : nullptr, RGB(192, 192, 192));
}

void CEditFillStylesDlg::OnOK()
{
    // After a No the library has been reloaded and m_changed cleared, so ApplyToFillStyle below
    // uses the stored pattern again.
    if (!AskToSavePattern() || !UpdateData(TRUE))
        return;
    ApplyToFillStyle();
    if (m_patternSelected) {
        // Style 5 takes precedence over a specified origin; with neither, the current tool stays
        // as it is.
        if (m_style == 5) {
            SetCurrentTool(5, 96, 0);
            m_style = 0;
        } else if (m_specifyOrigin) {
            SetCurrentTool(5, 95, 0);
        }
    }
    EndDialog(IDOK);
}

void CEditFillStylesDlg::OnCancel()
{
    // Drawing the sample has been writing to the shared fill style all along, so Cancel cannot
    // simply close the dialog.
    m_kept.Restore();
    CRepeatControlsDlg::OnCancel();
}
