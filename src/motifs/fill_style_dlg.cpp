/*
 * Builds the current fill style from the dialog's choices and keeps the pattern library in step
 * with them. Library entries are found through the texts of two combo boxes, so the lists must be
 * filled before anything asks for the selected entry. Settings travel from an entry to the current
 * style, from there to the dialog's members and controls, and back again on commit. Painting the
 * large preview also commits, and that commit must neither open a chooser nor nest. m_fillWith
 * says where the pattern comes from, and UpdateControls brings the buttons into line with it.
 */
#include "motifs/fill_style_dlg.h"

#include "chart/design.h"
#include "foundation/dialog_helpers.h"
#include "foundation/message_boxes.h"
#include "motifs/pattern_library.h"
#include "motifs/pattern_names_dlg.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "shell/post_frame_command.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"

#include <algorithm>
#include <iterator>

namespace {

// Lives outside the dialog, so a motif chosen once is still there the next time the dialog opens.
std::unique_ptr<CDesign> g_dialogMotif;

// Pairs of radio button id and m_fillWith value. UpdateControls reads them to tick a button and
// OnCommand to turn a click into a choice.
constexpr int kFillWithRadios[5][2] = {
    {1128, FILL_WITH_CLIPBOARD}, {1127, FILL_WITH_SOLID}, {1129, FILL_WITH_LAST}, {1131, FILL_WITH_MOTIF},
    {1360, FILL_WITH_PATTERN}};
constexpr int kNewButton = 1356;
constexpr int kEditButton = 1357;
constexpr int kDeleteButton = 1358;
constexpr int kSaveButton = 1361;
constexpr int kSaveAsButton = 1422;
constexpr int kChooseMotifButton = 1365;
constexpr int kNewPatternCommand = 4900;

} // namespace

CFillStyleDlg::CFillStyleDlg(int allowSaveAs, CWnd* parent)
    : CRepeatControlsDlg(IDD_FILL_STYLE, parent), m_library(std::make_unique<CPatternLibrary>()),
      m_allowSaveAs(allowSaveAs)
{
    m_library->LoadFromFile();
    LoadMembers();
    m_scaleText = "100 %";
}

CFillStyleDlg::CFillStyleDlg(int x1, int y1, int x2, int y2, CWnd* parent)
    : CRepeatControlsDlg(IDD_FILL_STYLE, parent), m_library(std::make_unique<CPatternLibrary>()), m_allowSaveAs(1)
{
    CFillStyle& style = GetCurrentFillStyle();
    // Must come before LoadMembers, which copies these settings into the dialog, so that a new
    // pattern starts from the reset values. m_kept is a member and is therefore constructed before
    // this line changes the style.
    style.GetSettings().Reset();
    LoadMembers();
    m_library->LoadFromFile();
    CDesign design;
    design.CopyViewRectangle(x1, y1, x2, y2, FALSE, FALSE);
    const CString group = DefaultPatternGroup();
    const CString name = FreePatternName(SortedPatternNames(*m_library, group));
    CPattern pattern(style.GetSettings(), design, group, name);
    // The pattern enters the library and its file before it has the user's name. OnInitDialog then
    // asks for one, and EditNames takes the entry out again if the user cancels.
    m_library->AddCopy(pattern);
    m_library->SaveToFile();
    m_newPatternMode = 1;
    m_scaleText = "100 %";
}

CFillStyleDlg::~CFillStyleDlg() = default;

void CFillStyleDlg::LoadMembers()
{
    LoadRepeatMembers(GetCurrentFillStyle().GetSettings(), TRUE);
}

CString CFillStyleDlg::ComboText(int id)
{
    return GetComboText((CComboBox*)GetDlgItem(id));
}

BOOL CFillStyleDlg::OnInitDialog()
{
    CRepeatControlsDlg::OnInitDialog();
    InitRepeatControls();
    const CFillStyle& style = GetCurrentFillStyle();
    if (!style.HasPattern())
        GetDlgItem(1129)->EnableWindow(FALSE);
    if (!CanPasteDesign())
        GetDlgItem(1128)->EnableWindow(FALSE);
    // Values are checked before they are shown, and the controls are filled before UpdateControls
    // decides which of them are enabled.
    Validate();
    UpdateData(FALSE);
    UpdateControls();
    // The constructor's new pattern is taken to be the last entry. EditNames fills the lists
    // itself in both outcomes; the extra call here applies only when the names were accepted.
    if (m_newPatternMode) {
        const int last = m_library->GetCount() - 1;
        // The pattern may have been taken back when naming was cancelled.
        if (EditNames(last, TRUE))
            FillCombos(m_library->GetCount() - 1, style.GetGroup(), style.GetName());
    } else {
        FillCombos(-1, style.GetGroup(), style.GetName());
        // Set after FillCombos, which switches to FILL_WITH_PATTERN when both lists have a
        // selection. In the other order the dialog would open on the library pattern instead of
        // the last fill or solid.
        m_fillWith = style.HasPattern() ? FILL_WITH_LAST : FILL_WITH_SOLID;
    }
    UpdateControls();
    return TRUE;
}

int CFillStyleDlg::FindSelected()
{
    // Positions in the combo box are not library indexes, so the entry is looked up by its group
    // and name. A negative result means that no entry is selected.
    return FindListedEntry(this, FILL_GROUP_COMBO, FILL_PATTERN_COMBO,
                           [this](const CString& group, const CString& name) { return m_library->Find(group, name); });
}

void CFillStyleDlg::UpdateControls()
{
    EnableRepeatControls(m_style != 5 && m_fillWith != FILL_WITH_SOLID);
    const BOOL selected = FindSelected() >= 0;
    // Without a selected entry there is nothing for this choice to fill with, for example after
    // the last pattern was deleted. The change comes before the loop below so that the right radio
    // button is ticked.
    if (!selected && m_fillWith == FILL_WITH_PATTERN)
        m_fillWith = FILL_WITH_SOLID;
    for (const auto& radio : kFillWithRadios)
        CheckDlgButton(radio[0], radio[1] == m_fillWith ? BST_CHECKED : BST_UNCHECKED);
    EnableDlgItem(this, FILL_COLOURS_BUTTON,
                  m_fillWith == FILL_WITH_LAST || m_fillWith == FILL_WITH_MOTIF || m_fillWith == FILL_WITH_PATTERN);
    EnableDlgItem(this, kEditButton, selected);
    EnableDlgItem(this, kSaveButton, selected);
    EnableDlgItem(this, kDeleteButton, selected);
    const BOOL copyable = m_fillWith == FILL_WITH_CLIPBOARD || m_fillWith == FILL_WITH_LAST ||
                          m_fillWith == FILL_WITH_MOTIF;
    // A selected library pattern can be copied whatever m_allowSaveAs says; the clipboard, the
    // last fill and a motif also need that flag.
    EnableDlgItem(this, kSaveAsButton, (selected && m_fillWith == FILL_WITH_PATTERN) || (m_allowSaveAs && copyable));
    EnableDlgItem(this, kNewButton, m_allowSaveAs != 0);
    RedrawLargeSample();
}

void CFillStyleDlg::FillCombos(int index, const CString& group, const CString& name)
{
    // Fetches what the user has typed into the members first, because the UpdateData(FALSE)
    // further down writes the members over the controls.
    UpdateData(TRUE);
    CString g = ComboText(FILL_GROUP_COMBO);
    CString n = ComboText(FILL_PATTERN_COMBO);
    // An empty argument means keep what the combo box shows now, so callers pass "" for both when
    // they have no names of their own.
    if (!group.IsEmpty())
        g = group;
    if (!name.IsEmpty())
        n = name;
    const BOOL reload = TakeEntryNames(m_library->GetAt(index), g, n);
    FillGroupAndNameLists(
        this, FILL_GROUP_COMBO, FILL_PATTERN_COMBO, ListPatternGroups(*m_library), g,
        [this](const CString& chosen) { return SortedPatternNames(*m_library, chosen); }, n);
    m_samples.ListFilled(this);
    // Has to follow the filling of the lists, since the entry is found through their selections.
    // The new member values reach the controls with the next call.
    if (reload)
        LoadSelectedPatternSettings();
    UpdateData(FALSE);
    // A complete selection makes the library pattern the fill, so a caller that wants another
    // choice must set m_fillWith afterwards.
    if (((CComboBox*)GetDlgItem(FILL_GROUP_COMBO))->GetCurSel() >= 0 &&
        ((CComboBox*)GetDlgItem(FILL_PATTERN_COMBO))->GetCurSel() >= 0)
        m_fillWith = FILL_WITH_PATTERN;
    UpdateControls();
    m_samples.Redraw(this);
    ShowEmptyLibraryHint();
}

void CFillStyleDlg::ShowEmptyLibraryHint()
{
    CWnd* hint = GetDlgItem(FILL_EMPTY_HINT);
    if (!hint)
        return;
    const bool empty = m_library->GetCount() == 0;
    hint->SetWindowText("The fill pattern library is empty. Draw a pattern with New, or fill with a solid colour, the "
                        "clipboard or a motif.");
    hint->ShowWindow(empty ? SW_SHOW : SW_HIDE);
    for (int id : {2312, 2306, 2307, 2308, 2309, 2310})
        if (CWnd* preview = GetDlgItem(id))
            preview->ShowWindow(empty ? SW_HIDE : SW_SHOW);
}

void CFillStyleDlg::LoadSelectedPatternSettings()
{
    const int selected = FindSelected();
    if (selected < 0)
        return;
    // The settings go into the current style first because LoadMembers reads them from there, not
    // from the library entry.
    m_library->GetAt(selected)->settings.CopyTo(GetCurrentFillStyle().GetSettings());
    LoadMembers();
}

void CFillStyleDlg::Commit(BOOL choosing)
{
    CFillStyle& style = GetCurrentFillStyle();
    // Without a window there are no combo boxes to read, and the style keeps the group and name it
    // has.
    if (m_hWnd) {
        style.SetGroup(ComboText(FILL_GROUP_COMBO));
        style.SetName(ComboText(FILL_PATTERN_COMBO));
    }
    CRepeatSettings& settings = style.GetSettings();
    StoreRepeatMembers(settings);
    // Set for every choice and taken back in the solid case, which also resets the repeat style to
    // 0. Both must follow StoreRepeatMembers, which writes into the same settings.
    settings.usePattern = 1;
    switch (m_fillWith) {
    case FILL_WITH_CLIPBOARD: {
        // Parks the present floating copy, lets the clipboard design take its place, then swaps
        // the two back. The user's floating copy survives, and made owns the clipboard design, or
        // is null and the pattern stays as it was.
        CDesign* saved = ExchangeFloatingCopy(nullptr);
        LoadFloatingCopyFromClipboard(FALSE);
        std::unique_ptr<CDesign> made(ExchangeFloatingCopy(saved));
        if (made)
            style.SetPattern(made.get());
        break;
    }
    case FILL_WITH_MOTIF:
        // Only a commit with choosing set may open the motif chooser. While painting, a missing
        // motif simply leaves the pattern unchanged.
        if (!g_dialogMotif && choosing)
            ChooseDialogMotif();
        if (g_dialogMotif)
            style.SetPattern(g_dialogMotif.get());
        break;
    case FILL_WITH_PATTERN:
        // SetPattern clones the entry, so the library keeps its own and later edits to the style's
        // pattern do not reach it.
        if (const int selected = FindSelected(); selected >= 0)
            style.SetPattern(m_library->GetAt(selected));
        break;
    case FILL_WITH_SOLID:
        settings.usePattern = 0;
        settings.style = 0;
        break;
    // FILL_WITH_LAST ends here and keeps the pattern the style already has.
    default: break;
    }
}

void CFillStyleDlg::CommitAndStore()
{
    // A redraw raised during the commit would come back here through DrawLargePreview; the flag
    // ends that nested call at once.
    if (m_committing)
        return;
    m_committing = TRUE;
    Commit(FALSE);
    if (const int selected = m_hWnd ? FindSelected() : -1; selected >= 0)
        m_library->StoreRepeatSettings(selected, GetCurrentFillStyle().GetSettings());
    m_committing = FALSE;
}

BOOL CFillStyleDlg::EditNames(int index, BOOL isNew)
{
    // Callers pass GetCount() - 1, which is -1 for an empty library.
    if (index < 0 || index >= m_library->GetCount())
        return FALSE;
    CString group = m_library->GetGroup(index);
    CString name = m_library->GetName(index);
    // The dialog edits local copies, so the entry keeps its old names unless the user presses OK.
    CPatternNamesDlg names(m_library.get(), &group, &name, isNew, FALSE, this);
    if (names.DoModal() == IDOK) {
        m_library->SetGroup(index, group);
        m_library->SetName(index, name);
        m_library->SaveToFile();
        FillCombos(index, group, name);
        return TRUE;
    }
    // Cancelling removes an entry that was only just added, so the caller's index is no longer
    // valid. With index 4 the lists are refilled for entry 3.
    if (isNew) {
        m_library->RemoveAt(index);
        m_library->SaveToFile();
        FillCombos(index - 1, "", "");
    }
    return FALSE;
}

BOOL CFillStyleDlg::ChooseDialogMotif()
{
    CDesign* motif = ChooseMotif();
    if (!motif)
        return FALSE;
    // Reached only with a new motif; cancelling the chooser keeps the earlier one.
    g_dialogMotif.reset(motif);
    return TRUE;
}

void CFillStyleDlg::RecolourPattern()
{
    CFillStyle& style = GetCurrentFillStyle();
    switch (m_fillWith) {
    case FILL_WITH_LAST: {
        std::unique_ptr<CDesign> pattern(style.ClonePattern());
        std::unique_ptr<CDesign> recoloured(RecolourCopy(pattern.get(), this));
        if (recoloured)
            style.SetPattern(recoloured.get());
        break;
    }
    case FILL_WITH_MOTIF:
        if (!g_dialogMotif)
            ChooseDialogMotif();
        if (g_dialogMotif) {
            g_dialogMotif.reset(RecolourCopy(g_dialogMotif.get(), this));
            style.SetPattern(g_dialogMotif.get());
        }
        break;
    case FILL_WITH_PATTERN:
        if (const int selected = FindSelected(); selected >= 0) {
            CPattern* entry = m_library->GetAt(selected);
            std::unique_ptr<CDesign> recoloured(RecolourCopy(entry, this));
            // The new colours go into the library entry itself and from there into the style, so
            // both match. A null result leaves both alone.
            if (recoloured) {
                recoloured->CopyTo(entry);
                style.SetPattern(entry);
            }
        }
        break;
    default: break;
    }
    RedrawLargeSample();
}

void CFillStyleDlg::SaveAs()
{
    UpdateData(TRUE);
    Commit(TRUE);
    CFillStyle& style = GetCurrentFillStyle();
    // A solid fill has no pattern to store, though the commit above has already updated the style.
    if (m_fillWith == FILL_WITH_SOLID)
        return;
    if (m_fillWith == FILL_WITH_PATTERN) {
        const int selected = FindSelected();
        if (selected < 0)
            return;
        CPattern* entry = m_library->GetAt(selected);
        // Joins the design of the selected entry with the repeat settings now in the dialog; the
        // original entry is left as it is.
        CPattern copy(style.GetSettings(), *entry, entry->GetGroup(), entry->GetName());
        m_library->AddCopy(copy);
    } else {
        std::unique_ptr<CDesign> pattern(style.ClonePattern());
        if (!pattern)
            return;
        CPattern copy(style.GetSettings(), *pattern, style.GetGroup(), style.GetName());
        m_library->AddCopy(copy);
    }
    EditNames(m_library->GetCount() - 1, TRUE);
    // The count is read again because cancelling the names dialog has removed the copy.
    FillCombos(m_library->GetCount() - 1, "", "");
    m_library->SaveToFile();
    m_samples.Redraw(this);
}

void CFillStyleDlg::RemoveSelected()
{
    const int selected = FindSelected();
    if (selected < 0 || !AskYesNo("Delete Pattern", "Do you wish to delete the pattern?"))
        return;
    m_library->RemoveAt(selected);
    m_library->SaveToFile();
    // Moves to the entry before the deleted one; deleting entry 0 passes -1.
    FillCombos(selected - 1, "", "");
}

void CFillStyleDlg::PatternChosen()
{
    RedrawLargeSample();
    LoadSelectedPatternSettings();
    UpdateData(FALSE);
    // Must precede UpdateControls, which ticks the radio buttons from this value.
    m_fillWith = FILL_WITH_PATTERN;
    UpdateControls();
}

void CFillStyleDlg::SelectPreview(int offset)
{
    const int entry = m_samples.EntryAt(this, offset);
    if (entry < 0)
        return;
    ((CComboBox*)GetDlgItem(FILL_PATTERN_COMBO))->SetCurSel(entry);
    // SetCurSel sends no CBN_SELCHANGE, so the work of that notification is done by hand.
    PatternChosen();
    m_samples.Redraw(this);
}

void CFillStyleDlg::RepeatValuesEdited(BOOL styleChanged)
{
    // A change of style can enable or disable the repeat controls. UpdateControls also redraws the
    // large sample, so one call is enough in either case.
    if (styleChanged)
        UpdateControls();
    else
        RedrawLargeSample();
}

BOOL CFillStyleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        for (const auto& radio : kFillWithRadios) {
            if (radio[0] != id)
                continue;
            // With nothing selected, the first library entry is tried. If the library is empty,
            // UpdateControls finds no selection and turns the choice into solid.
            if (radio[1] == FILL_WITH_PATTERN && FindSelected() < 0)
                FillCombos(0, "", "");
            // "Use Motif" only says what fills: the motif is chosen when
            // the dialog commits (OK, Save As) and has none yet, or with
            // the "..." button.
            m_fillWith = radio[1];
            UpdateControls();
            return TRUE;
        }
        if (const int offset = m_samples.OffsetOf(id); offset >= 0) {
            SelectPreview(offset);
            return TRUE;
        }
        switch (id) {
        case kNewButton:
            PostFrameCommand(kNewPatternCommand);
            OnOK();
            return TRUE;
        case kEditButton:
            if (const int selected = FindSelected(); selected >= 0) {
                EditNames(selected, FALSE);
                FillCombos(selected, "", "");
            }
            return TRUE;
        case kDeleteButton:
            RemoveSelected();
            return TRUE;
        case kSaveButton:
            CommitAndStore();
            m_library->SaveToFile();
            m_samples.Redraw(this);
            return TRUE;
        case kSaveAsButton:
            SaveAs();
            return TRUE;
        case kChooseMotifButton:
            // Cancelling the chooser leaves the present choice, and UpdateControls then ticks its
            // button again.
            if (ChooseDialogMotif())
                m_fillWith = FILL_WITH_MOTIF;
            UpdateControls();
            return TRUE;
        case FILL_COLOURS_BUTTON:
            RecolourPattern();
            return TRUE;
        default: break;
        }
    }
    if (code == CBN_SELCHANGE && id == FILL_GROUP_COMBO) {
        FillCombos(-1, "", "");
        // FillCombos loads settings only when TakeEntryNames asks for it, so those of the pattern
        // now selected in the new group are loaded here.
        LoadSelectedPatternSettings();
        UpdateData(FALSE);
        UpdateControls();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == FILL_PATTERN_COMBO) {
        PatternChosen();
        return TRUE;
    }
    return CRepeatControlsDlg::OnCommand(wParam, lParam);
}

LRESULT CFillStyleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A negative offset stands for the large sample; the others number the small previews from the
    // scroll position.
    const auto draw = [this](int offset, const DRAWITEMSTRUCT* item) {
        if (offset < 0)
            DrawLargePreview(item);
        else
            DrawPreview(offset, item);
    };
    if (LRESULT result = 0; m_samples.TakeMessage(this, message, wParam, lParam, FILL_LARGE_SAMPLE, draw, &result))
        return result;
    return CRepeatControlsDlg::WindowProc(message, wParam, lParam);
}

void CFillStyleDlg::DrawLargePreview(const DRAWITEMSTRUCT* item)
{
    // Every redraw writes the dialog into the current fill style.
    CommitAndStore();
    // The style may still hold a pattern from an earlier choice, since committing a solid fill
    // does not remove it, so m_fillWith decides what is drawn.
    if (m_fillWith == FILL_WITH_SOLID)
        DrawCurrentColourInto(item->hDC, item->rcItem);
    else
        DrawFillStyleInto(item->hDC, item->rcItem, GetCurrentFillStyle(), TRUE, FALSE);
}

void CFillStyleDlg::DrawPreview(int offset, const DRAWITEMSTRUCT* item)
{
    const int entry = m_samples.EntryAt(this, offset);
    if (entry < 0)
        return;
    CString name;
    ((CComboBox*)GetDlgItem(FILL_PATTERN_COMBO))->GetLBText(entry, name);
    const int index = m_library->Find(ComboText(FILL_GROUP_COMBO), name);
    if (index >= 0)
        DrawPatternSample(item->hDC, item->rcItem, m_library->GetAt(index), RGB(192, 192, 192));
}

void CFillStyleDlg::OnOK()
{
    // Input that cannot be read keeps the dialog open with nothing committed.
    if (!UpdateData(TRUE))
        return;
    Validate();
    Commit(TRUE);
    if (m_fillWith != FILL_WITH_SOLID) {
        // Style 5 takes its grid from clicks in the design, three with tool 96. For the other
        // styles, tool 95 asks for one click, and only if the user wants to set the origin.
        if (m_style == 5)
            SetCurrentTool(5, 96, 0);
        else if (m_specifyOrigin)
            SetCurrentTool(5, 95, 0);
    }
    EndDialog(IDOK);
}

void CFillStyleDlg::OnCancel()
{
    // The preview wrote into the current fill style as the user went:
    // Cancel puts back the style the dialog opened with.
    m_kept.Restore();
    CRepeatControlsDlg::OnCancel();
}
