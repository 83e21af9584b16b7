/*
 * Runs the dialog that edits the current pattern line and the named lines of the library. Values
 * go from the controls into member fields (DoDataExchange), are limited by Clamp, and reach the
 * shared current line through Apply and StoreFields; LoadSelectedEntry and LoadFields bring an
 * entry's values back the other way. Painting is part of that path, since each outermost repaint
 * of the large preview stores the fields into the current line and the selected entry. So after
 * the selection changes, the entry must be loaded before the next paint, or the old fields
 * overwrite it. Entries stay in memory until the library's Save, while OnCancel puts back the line
 * kept by the constructor.
 */
#include "motifs/pattern_line_dlg.h"

#include "chart/design.h"
#include "foundation/dialog_helpers.h"
#include "motifs/fill_dialog_support.h"
#include "motifs/fill_style_dlg.h"
#include "motifs/pattern_names_dlg.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/cursors.h"
#include "platform/windows/messages.h"
#include "shell/post_frame_command.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// The motif "Use Motif" lays; kept from one opening to the next.
std::unique_ptr<CDesign> g_lineMotif;

// Pairs each fill radio button with its fill mode. UpdateControls uses the table to check the
// right button and OnCommand to turn a click into a mode, so a new mode needs a row here.
constexpr int kLineRadios[5][2] = {{1128, FILL_WITH_CLIPBOARD},
                                   {1127, FILL_WITH_SOLID},
                                   {1129, FILL_WITH_LAST},
                                   {1131, FILL_WITH_MOTIF},
                                   {1360, FILL_WITH_PATTERN}};
constexpr int kVertical = 1369;
constexpr int kHorizontal = 1195;
constexpr int kEndPatterns = 1371;
constexpr int kNoEndPatterns = 1372;
constexpr int kFullLength = 1373;
constexpr int kSetNumber = 1374;
constexpr int kLineNewButton = 1356;
constexpr int kLineEditButton = 1357;
constexpr int kLineDeleteButton = 1358;
constexpr int kLineSaveButton = 1361;
constexpr int kLineSaveAsButton = 1422;
constexpr int kSelectMotifButton = 1365;
constexpr int kColoursButton = 1367;
constexpr int kNewLineCommand = 4901;
constexpr int kPatternLineGroup = 28;
constexpr int kPatternLineTool = 97;
// The group a design taken from the chart is filed under before the names dialog lets the user
// change it.
constexpr char kNewEntryGroup[] = "Knitting";

// Ties the wait cursor to a block, so that early returns such as the one in DeleteSelected still
// end it. Copying is barred because a second destructor would end the wait twice.
class CWaitCursorScope {
public:
    CWaitCursorScope() { PlatformBeginWaitCursor(); }
    ~CWaitCursorScope() { PlatformEndWaitCursor(); }
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;
};

// Gives the names of one group sorted without regard to case. The sort is stable, so names that
// differ only in case, such as "Rib" and "rib", keep their library order on each refill.
std::vector<CString> NamesInGroup(const CPatternLineLibrary& library, const CString& group)
{
    std::vector<CString> names;
    for (int i = 0; i < library.GetCount(); i++)
        if (library.GetAt(i)->GetGroup() == group)
            names.push_back(library.GetAt(i)->GetName());
    std::stable_sort(names.begin(), names.end(),
                     [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    return names;
}

} // namespace

// Opens the dialog on the current line as it stands. The params and a copy of the pattern are kept
// first, because previews overwrite the line while the dialog is open and OnCancel needs both.
CPatternLineDlg::CPatternLineDlg(CWnd* parent)
    : CHelpDialog(IDD_PATTERN_LINE, parent), m_library(std::make_unique<CPatternLineLibrary>()),
      m_samples(kFillPreviewIds, PATTERN_LINE_NAME_COMBO, PATTERN_LINE_SCROLL)
{
    CPatternLineStyle& line = GetCurrentPatternLine();
    m_keptParams = line.params;
    m_keptPattern.reset(line.GetPatternCopy());
    LoadFields(line.params);
    m_library->Load();
}

// Opens the dialog on a new entry made from a rectangle of the chart. The entry is added and saved
// at once, and m_newEntry makes OnInitDialog ask for its names; cancelling that question takes it
// out again.
CPatternLineDlg::CPatternLineDlg(int x1, int y1, int x2, int y2, CWnd* parent)
    : CHelpDialog(IDD_PATTERN_LINE, parent), m_library(std::make_unique<CPatternLineLibrary>()),
      m_samples(kFillPreviewIds, PATTERN_LINE_NAME_COMBO, PATTERN_LINE_SCROLL)
{
    CPatternLineStyle& line = GetCurrentPatternLine();
    m_keptParams = line.params;
    m_keptPattern.reset(line.GetPatternCopy());
    // The old params must be kept before this reset, or Cancel would bring back the defaults
    // instead of the user's line.
    line.params.Reset();
    LoadFields(line.params);
    m_library->Load();
    CDesign design;
    design.CopyViewRectangle(x1, y1, x2, y2, FALSE, FALSE);
    // The name only has to be free within the starting group, so only that group's names are
    // passed.
    const CString name = FreePatternName(NamesInGroup(*m_library, kNewEntryGroup));
    StoreFields(line.params);
    line.params.usePattern = 1;
    CPatternLine entry(line.params, design, kNewEntryGroup, name);
    m_library->AddCopy(entry);
    m_library->Save();
    m_newEntry = TRUE;
}

CPatternLineDlg::~CPatternLineDlg() = default;

// Turns params into dialog fields. A repeat count of 0 means full length: it gives length index 0,
// while 5 gives index 1 and number 5. End modes 0 and 1 share the first radio button, and a mode
// outside 0 to 2 leaves m_endIndex as it was.
void CPatternLineDlg::LoadFields(const CPatternLineParams& params)
{
    m_spacing = params.spacing;
    m_width = params.width;
    m_direction = params.horizontal ? 1 : 0;
    m_number = params.repeatCount;
    m_lengthIndex = params.repeatCount > 0 ? 1 : 0;
    if (params.endMode == 0 || params.endMode == 1)
        m_endIndex = 0;
    else if (params.endMode == 2)
        m_endIndex = 1;
}

// The reverse of LoadFields. The number counts only when a set number is chosen: with m_number 7
// and full length, the stored repeat count is 0. End mode 0 does not survive a round trip, as
// index 0 is written back as PATTERN_LINE_END_PATTERNS. usePattern is set to 1 here, and Apply
// clears it again for a solid line.
void CPatternLineDlg::StoreFields(CPatternLineParams& params) const
{
    params.horizontal = m_direction;
    params.repeatCount = m_lengthIndex == 1 ? m_number : 0;
    if (m_endIndex == 0)
        params.endMode = PATTERN_LINE_END_PATTERNS;
    else if (m_endIndex == 1)
        params.endMode = PATTERN_LINE_NO_END_PATTERNS;
    params.spacing = m_spacing;
    params.width = m_width;
    params.usePattern = 1;
}

void CPatternLineDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    // Without a window there are no controls to read or fill, so the fields keep their values.
    if (!m_hWnd)
        return;
    // Texts that are no numbers read as 0 and are clamped like any other.
    const struct {
        int id;
        int* value;
    } fields[] = {{PATTERN_LINE_NUMBER, &m_number}, {PATTERN_LINE_SPACING, &m_spacing}, {PATTERN_LINE_WIDTH, &m_width}};
    if (dx->m_bSaveAndValidate) {
        char text[32] = "";
        for (const auto& field : fields) {
            // An overlong number makes strtol return the limit of long, which the clamp cuts to
            // 100000 before the cast to int. The tighter limits of the fields are left to Clamp,
            // so a typed 250 stays 250 until then.
            GetDlgItemText(field.id, text, (int)sizeof text);
            *field.value = (int)std::clamp(std::strtol(text, nullptr, 10), -100000L, 100000L);
        }
        m_direction = IsDlgButtonChecked(kVertical) == BST_CHECKED ? 0 : 1;
        // With neither end button checked, m_endIndex keeps its earlier value.
        if (IsDlgButtonChecked(kEndPatterns) == BST_CHECKED)
            m_endIndex = 0;
        else if (IsDlgButtonChecked(kNoEndPatterns) == BST_CHECKED)
            m_endIndex = 1;
        m_lengthIndex = IsDlgButtonChecked(kSetNumber) == BST_CHECKED ? 1 : 0;
        return;
    }
    // While this is set, OnCommand ignores the edit fields' loss of focus, so filling the controls
    // cannot start a second exchange from half-written ones.
    m_exchanging = TRUE;
    for (const auto& field : fields)
        SetDlgItemInt(field.id, (UINT)*field.value, TRUE);
    CheckDlgButton(kVertical, m_direction == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kHorizontal, m_direction == 1 ? BST_CHECKED : BST_UNCHECKED);
    // A negative index stands for no known end mode, and both buttons are then left as they are.
    if (m_endIndex >= 0) {
        CheckDlgButton(kEndPatterns, m_endIndex == 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kNoEndPatterns, m_endIndex == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
    CheckDlgButton(kFullLength, m_lengthIndex == 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kSetNumber, m_lengthIndex == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_exchanging = FALSE;
}

// Brings the fields into range and moves the spin controls to match. A full-length line loads as
// number 0 and becomes 1 here, which does no harm because StoreFields still writes 0 for full
// length. It works before the window exists too, but then touches the fields only.
void CPatternLineDlg::Clamp()
{
    m_spacing = std::clamp(m_spacing, -100, 100);
    m_width = std::clamp(m_width, -100, 100);
    m_number = std::clamp(m_number, 1, 100);
    if (!m_hWnd)
        return;
    SendDlgItemMessage(PATTERN_LINE_SPACING_SPIN, UDM_SETPOS32, 0, m_spacing);
    SendDlgItemMessage(PATTERN_LINE_WIDTH_SPIN, UDM_SETPOS32, 0, m_width);
    SendDlgItemMessage(PATTERN_LINE_NUMBER_SPIN, UDM_SETPOS32, 0, m_number);
}

CString CPatternLineDlg::ComboText(int id)
{
    return GetComboText((CComboBox*)GetDlgItem(id));
}

BOOL CPatternLineDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    const CPatternLineStyle& line = GetCurrentPatternLine();
    if (!line.HasPattern())
        EnableDlgItem(this, 1129, FALSE);
    if (!CanPasteDesign())
        EnableDlgItem(this, 1128, FALSE);
    // The ranges come before Clamp, because an up-down control forces a position into its current
    // range: a spacing of -20 sent earlier could be cut off.
    SendDlgItemMessage(PATTERN_LINE_NUMBER_SPIN, UDM_SETRANGE32, 1, 100);
    SendDlgItemMessage(PATTERN_LINE_SPACING_SPIN, UDM_SETRANGE32, (WPARAM)-100, 100);
    SendDlgItemMessage(PATTERN_LINE_WIDTH_SPIN, UDM_SETRANGE32, (WPARAM)-100, 100);
    Clamp();
    // The controls must be filled before UpdateControls, which reads the "set number" button
    // itself and not m_lengthIndex.
    UpdateData(FALSE);
    UpdateControls();
    if (m_newEntry) {
        // The constructor added the new entry last, so its index is the count less one.
        EditNames(m_library->GetCount() - 1, TRUE);
    } else {
        FillLists(-1);
        // FillLists switches to the pattern mode when it ends with a selection. Setting the mode
        // afterwards makes the dialog open on the current line, or on a solid one if there is no
        // pattern.
        m_fillMode = line.HasPattern() ? FILL_WITH_LAST : FILL_WITH_SOLID;
    }
    UpdateControls();
    return TRUE;
}

// Gives the library index of the entry named by the two combo boxes; callers treat a negative
// result as nothing selected. It reads the controls, so it needs the window.
int CPatternLineDlg::FindSelected()
{
    return FindListedEntry(this, PATTERN_LINE_GROUP_COMBO, PATTERN_LINE_NAME_COMBO,
                           [this](const CString& group, const CString& name) { return m_library->Find(group, name); });
}

// Brings buttons and enabled states into line with m_fillMode and the selection, then asks for a
// repaint. The pattern mode cannot stand without a selected entry and falls back to solid, so
// callers may set it first and leave the check to this method.
void CPatternLineDlg::UpdateControls()
{
    const BOOL selected = FindSelected() >= 0;
    if (m_fillMode == FILL_WITH_PATTERN && !selected)
        m_fillMode = FILL_WITH_SOLID;
    for (const auto& radio : kLineRadios)
        CheckDlgButton(radio[0], radio[1] == m_fillMode ? BST_CHECKED : BST_UNCHECKED);
    EnableDlgItem(this, kColoursButton,
                  m_fillMode == FILL_WITH_LAST || m_fillMode == FILL_WITH_MOTIF || m_fillMode == FILL_WITH_PATTERN);
    // A solid line uses only the width; a patterned one uses length and spacing instead. End
    // patterns matter only at full length and the number only for a set count, so those two sets
    // of controls are never enabled together.
    const BOOL solid = m_fillMode == FILL_WITH_SOLID;
    const BOOL full = IsDlgButtonChecked(kSetNumber) != BST_CHECKED;
    for (int id : {kFullLength, kSetNumber, PATTERN_LINE_SPACING, PATTERN_LINE_SPACING_SPIN})
        EnableDlgItem(this, id, !solid);
    for (int id : {kEndPatterns, kNoEndPatterns})
        EnableDlgItem(this, id, !solid && full);
    for (int id : {PATTERN_LINE_NUMBER, PATTERN_LINE_NUMBER_SPIN})
        EnableDlgItem(this, id, !solid && !full);
    for (int id : {PATTERN_LINE_WIDTH, PATTERN_LINE_WIDTH_SPIN})
        EnableDlgItem(this, id, solid);
    for (int id : {kLineEditButton, kLineSaveButton, kLineSaveAsButton, kLineDeleteButton})
        EnableDlgItem(this, id, selected);
    RedrawPreview();
}

// Rebuilds both combo boxes and tries to select the entry at index; -1 names no entry, and the
// texts now shown decide. The fields are read at the start and written back at the end, so values
// being edited survive the refill.
void CPatternLineDlg::FillLists(int index)
{
    UpdateData(TRUE);
    // The texts must be read before ResetContent empties the name list, as they are what the
    // selection is found by afterwards.
    CString group = ComboText(PATTERN_LINE_GROUP_COMBO);
    CString name = ComboText(PATTERN_LINE_NAME_COMBO);
    const BOOL reload = TakeEntryNames(m_library->GetAt(index), group, name);
    auto* groups = (CComboBox*)GetDlgItem(PATTERN_LINE_GROUP_COMBO);
    auto* names = (CComboBox*)GetDlgItem(PATTERN_LINE_NAME_COMBO);
    names->ResetContent();
    const int groupIndex = FillCombo(
        groups, ListGroups(m_library->GetCount(), [this](int i) { return m_library->GetAt(i)->GetGroup(); }),
        group, TRUE);
    if (groupIndex >= 0) {
        // Takes the group that was really selected, which need not be the one asked for, so that
        // the names listed belong to it.
        groups->GetLBText(groupIndex, group);
        const std::vector<CString> inGroup = NamesInGroup(*m_library, group);
        for (const CString& text : inGroup)
            names->AddString(text);
        int at = -1;
        for (int i = 0; i < (int)inGroup.size() && at < 0; i++)
            if (inGroup[(size_t)i] == name)
                at = i;
        // The position found in inGroup is used as the combo's index, which holds only while the
        // combo keeps the names in the order they were added. A name not in the group selects the
        // first one, and an empty group selects nothing.
        names->SetCurSel(at >= 0 ? at : (inGroup.empty() ? -1 : 0));
    }
    m_samples.ListFilled(this);
    if (reload)
        LoadSelectedEntry();
    UpdateData(FALSE);
    if (groups->GetCurSel() >= 0 && names->GetCurSel() >= 0) {
        m_fillMode = FILL_WITH_PATTERN;
        UpdateControls();
    }
    m_samples.Redraw(this);
}

// Copies the selected entry's params into the current line and the fields, limits them and shows
// them; with nothing selected it changes nothing. The pattern itself is not set here but by Apply,
// in the pattern mode.
void CPatternLineDlg::LoadSelectedEntry()
{
    if (CPatternLine* entry = m_library->GetAt(FindSelected())) {
        GetCurrentPatternLine().params = entry->GetParams();
        LoadFields(entry->GetParams());
        Clamp();
        UpdateData(FALSE);
    }
}

// Writes the dialog into the current line: the params first, then the pattern by fill mode.
// choosing tells whether a motif may be asked for. The preview passes FALSE, since a paint must
// not open a dialog, while OK, Save and Save As pass TRUE.
void CPatternLineDlg::Apply(BOOL choosing)
{
    CPatternLineStyle& line = GetCurrentPatternLine();
    StoreFields(line.params);
    switch (m_fillMode) {
    case FILL_WITH_CLIPBOARD: {
        // Loading from the clipboard fills the shared floating copy, so the user's own is taken
        // out first and put back by the second exchange, which also hands over the loaded design.
        // That design is freed at the end of this case.
        CDesign* saved = ExchangeFloatingCopy(nullptr);
        LoadFloatingCopyFromClipboard(FALSE);
        std::unique_ptr<CDesign> made(ExchangeFloatingCopy(saved));
        if (made)
            line.SetPattern(made.get());
        break;
    }
    case FILL_WITH_LAST: break;
    case FILL_WITH_MOTIF:
        if (!g_lineMotif && choosing)
            ChooseLineMotif();
        if (g_lineMotif)
            line.SetPattern(g_lineMotif.get());
        break;
    case FILL_WITH_PATTERN:
        // The selection is read from the combo boxes, hence the test for a window.
        if (CPatternLine* entry = m_hWnd ? m_library->GetAt(FindSelected()) : nullptr)
            line.SetPattern(entry);
        break;
    // Overrides the 1 that StoreFields has just written, which is what makes the line solid.
    default: line.params.usePattern = 0; break;
    }
}

// Asks for an entry's group and name. The dialog works on local copies, so cancelling leaves an
// existing entry untouched, whereas a new one is removed from the library again and the one before
// it is listed: cancelling new entry 5 lists entry 4.
void CPatternLineDlg::EditNames(int index, BOOL isNew)
{
    CPatternLine* entry = m_library->GetAt(index);
    if (!entry)
        return;
    CString group = entry->GetGroup();
    CString name = entry->GetName();
    CPatternNamesDlg names(m_library.get(), &group, &name, isNew, FALSE, this);
    if (names.DoModal() == IDOK) {
        // Starts after DoModal so that the wait cursor covers the saving and not the time the user
        // spends in the names dialog.
        CWaitCursorScope wait;
        entry->SetGroup(group);
        entry->SetName(name);
        m_library->Save();
        FillLists(index);
        RedrawPreview();
        return;
    }
    if (isNew) {
        m_library->RemoveAt(index);
        m_library->Save();
        FillLists(index - 1);
    }
}

// Replaces the kept motif only when one was chosen; cancelling keeps the earlier one, and FALSE
// tells OnCommand to leave the fill mode alone.
BOOL CPatternLineDlg::ChooseLineMotif()
{
    CDesign* motif = ChooseMotif();
    if (!motif)
        return FALSE;
    g_lineMotif.reset(motif);
    return TRUE;
}

// Recolours whichever design the fill mode uses. The work is done on a copy, and a null result
// leaves the design as it was. The clipboard and solid modes have nothing to recolour, and
// UpdateControls disables the button for them.
void CPatternLineDlg::EditColours()
{
    CPatternLineStyle& line = GetCurrentPatternLine();
    switch (m_fillMode) {
    case FILL_WITH_LAST:
        if (line.HasPattern()) {
            std::unique_ptr<CDesign> pattern(line.GetPatternCopy());
            std::unique_ptr<CDesign> recoloured(RecolourCopy(pattern.get(), this));
            if (recoloured)
                line.SetPattern(recoloured.get());
        }
        break;
    case FILL_WITH_MOTIF:
        if (!g_lineMotif)
            ChooseLineMotif();
        if (g_lineMotif) {
            // The recoloured motif replaces the kept one, so it also serves later openings of the
            // dialog.
            if (CDesign* recoloured = RecolourCopy(g_lineMotif.get(), this))
                g_lineMotif.reset(recoloured);
            line.SetPattern(g_lineMotif.get());
        }
        break;
    case FILL_WITH_PATTERN:
        if (CPatternLine* entry = m_library->GetAt(FindSelected())) {
            // The recoloured entry reaches the file with the next Save.
            std::unique_ptr<CDesign> recoloured(RecolourCopy(entry, this));
            if (recoloured)
                recoloured->CopyTo(entry);
            line.SetPattern(entry);
        }
        break;
    default: break;
    }
    RedrawPreview();
}

// Adds a copy of the selected entry, with its design and the params now in the dialog, and then
// asks for its names. The copy carries the old group and name until EditNames changes them, or is
// removed if the user cancels.
void CPatternLineDlg::SaveAs()
{
    UpdateData(TRUE);
    Clamp();
    Apply(TRUE);
    CPatternLine* entry = m_library->GetAt(FindSelected());
    if (!entry)
        return;
    CPatternLine copy(GetCurrentPatternLine().params, *entry, entry->GetGroup(), entry->GetName());
    m_library->AddCopy(copy);
    EditNames(m_library->GetCount() - 1, TRUE);
    CWaitCursorScope wait;
    // The last index is right in both outcomes: it is the copy if that was kept, and otherwise the
    // entry that was last before.
    FillLists(m_library->GetCount() - 1);
    m_library->Save();
    m_samples.Redraw(this);
}

void CPatternLineDlg::DeleteSelected()
{
    CWaitCursorScope wait;
    const int selected = FindSelected();
    if (selected < 0)
        return;
    m_library->RemoveAt(selected);
    m_library->Save();
    // Selects the entry before the deleted one: deleting 3 lists 2, and deleting 0 passes -1, so
    // that no entry is asked for by index.
    FillLists(selected - 1);
}

// Follows a new choice in the name list or a click on a thumbnail. RedrawPreview only marks the
// preview for painting, so LoadSelectedEntry still runs before the paint that stores the fields
// into the selected entry. Drawing at once here would write the previous entry's values into the
// new one.
void CPatternLineDlg::PatternChosen()
{
    UpdateData(TRUE);
    RedrawPreview();
    LoadSelectedEntry();
    m_fillMode = FILL_WITH_PATTERN;
    UpdateControls();
}

void CPatternLineDlg::RedrawPreview()
{
    if (CWnd* preview = GetDlgItem(PATTERN_LINE_PREVIEW))
        preview->Invalidate(FALSE);
}

BOOL CPatternLineDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        for (const auto& radio : kLineRadios) {
            if (radio[0] != id)
                continue;
            if (radio[1] == FILL_WITH_PATTERN) {
                UpdateData(TRUE);
                auto* groups = (CComboBox*)GetDlgItem(PATTERN_LINE_GROUP_COMBO);
                auto* names = (CComboBox*)GetDlgItem(PATTERN_LINE_NAME_COMBO);
                // The pattern mode needs a selection, so without one the lists are filled from the
                // first entry. If the library is empty, UpdateControls turns the mode back to
                // solid.
                if (groups->GetCurSel() < 0 || names->GetCurSel() < 0) {
                    FillLists(0);
                    m_samples.Redraw(this);
                }
                m_fillMode = FILL_WITH_PATTERN;
                LoadSelectedEntry();
            } else {
                m_fillMode = radio[1];
            }
            UpdateControls();
            return TRUE;
        }
        if (const int offset = m_samples.OffsetOf(id); offset >= 0) {
            // EntryAt gives a row of the name list and not a library index, so it may go straight
            // to SetCurSel.
            if (const int entry = m_samples.EntryAt(this, offset); entry >= 0) {
                ((CComboBox*)GetDlgItem(PATTERN_LINE_NAME_COMBO))->SetCurSel(entry);
                PatternChosen();
            }
            return TRUE;
        }
        switch (id) {
        case kFullLength:
        case kSetNumber:
        case kVertical:
        case kHorizontal:
        case kEndPatterns:
        case kNoEndPatterns:
            // The fields are read first so that they match the button just clicked before the
            // states and the preview are renewed.
            UpdateData(TRUE);
            UpdateControls();
            return TRUE;
        case kLineNewButton:
            PostFrameCommand(kNewLineCommand);
            OnOK();
            return TRUE;
        case kLineEditButton:
            if (const int selected = FindSelected(); selected >= 0)
                EditNames(selected, FALSE);
            return TRUE;
        case kLineDeleteButton: DeleteSelected(); return TRUE;
        case kLineSaveButton: {
            CWaitCursorScope wait;
            UpdateData(TRUE);
            Clamp();
            Apply(TRUE);
            // Stores the limited values, as Clamp and Apply have already run; the Save below then
            // writes them to the file.
            m_library->SetEntryParams(FindSelected(), GetCurrentPatternLine().params);
            m_library->Save();
            m_samples.Redraw(this);
            return TRUE;
        }
        case kLineSaveAsButton: SaveAs(); return TRUE;
        case kSelectMotifButton:
            if (ChooseLineMotif())
                m_fillMode = FILL_WITH_MOTIF;
            UpdateControls();
            return TRUE;
        case kColoursButton: EditColours(); return TRUE;
        default: break;
        }
    }
    // Typed values are limited when the field loses focus, not at each key, so that a number can
    // be typed in steps. Typing 250 as the number shows 100 on leaving the field.
    if (code == EN_KILLFOCUS &&
        (id == PATTERN_LINE_NUMBER || id == PATTERN_LINE_SPACING || id == PATTERN_LINE_WIDTH)) {
        if (!m_exchanging) {
            UpdateData(TRUE);
            Clamp();
            UpdateData(FALSE);
            RedrawPreview();
        }
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == PATTERN_LINE_GROUP_COMBO) {
        UpdateData(TRUE);
        FillLists(-1);
        RedrawPreview();
        // The group's newly selected entry must be loaded before the pending paint, for the same
        // reason as in PatternChosen.
        LoadSelectedEntry();
        m_samples.Redraw(this);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == PATTERN_LINE_NAME_COMBO) {
        PatternChosen();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

// Handles the spin arrows. The text is read first so that a typed value counts: a typed spacing of
// 99 with a step of 5 gives 104, which Clamp makes 100. A nonzero result stops the control from
// also making the change.
BOOL CPatternLineDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = (const NMHDR*)lParam;
    if (header && header->code == UDN_DELTAPOS) {
        int* value = nullptr;
        switch ((int)header->idFrom) {
        case PATTERN_LINE_NUMBER_SPIN: value = &m_number; break;
        case PATTERN_LINE_SPACING_SPIN: value = &m_spacing; break;
        case PATTERN_LINE_WIDTH_SPIN: value = &m_width; break;
        default: break;
        }
        if (value) {
            UpdateData(TRUE);
            *value += ((const NMUPDOWN*)header)->iDelta;
            Clamp();
            UpdateData(FALSE);
            RedrawPreview();
            // The dialog has set the value itself.
            *result = 1;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

LRESULT CPatternLineDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto draw = [this](int offset, const DRAWITEMSTRUCT* item) {
        if (offset < 0)
            DrawLargePreview(item);
        else
            DrawThumbnail(offset, item);
    };
    // The samples helper sees each message first. It calls draw with a negative offset for the
    // large preview and with a position from 0 up for a thumbnail; messages it does not take go to
    // the base class.
    if (LRESULT result = 0; m_samples.TakeMessage(this, message, wParam, lParam, PATTERN_LINE_PREVIEW, draw, &result))
        return result;
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

void CPatternLineDlg::DrawLargePreview(const DRAWITEMSTRUCT* item)
{
    // Every redraw writes the dialog into the current pattern line and the
    // selected entry.
    if (!m_applying) {
        m_applying = TRUE;
        UpdateData(TRUE);
        Apply(FALSE);
        m_library->SetEntryParams(FindSelected(), GetCurrentPatternLine().params);
        m_applying = FALSE;
    }
    if (m_fillMode == FILL_WITH_SOLID) {
        DrawCurrentColourInto(item->hDC, item->rcItem);
        return;
    }
    CDC* dc = CDC::FromHandle(item->hDC);
    dc->FillSolidRect(item->rcItem.left, item->rcItem.top, item->rcItem.right - item->rcItem.left,
                      item->rcItem.bottom - item->rcItem.top, RGB(192, 192, 192));
    GetCurrentPatternLine().DrawPreview(dc, item->rcItem);
}

// Draws one library entry with its name. A line style of its own is used, so the current pattern
// line stays untouched however many thumbnails are painted.
void CPatternLineDlg::DrawThumbnail(int offset, const DRAWITEMSTRUCT* item)
{
    const int index = m_samples.EntryAt(this, offset);
    if (index < 0)
        return;
    CDC* dc = CDC::FromHandle(item->hDC);
    RECT rect = item->rcItem;
    dc->FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, RGB(192, 192, 192));
    CString name;
    ((CComboBox*)GetDlgItem(PATTERN_LINE_NAME_COMBO))->GetLBText(index, name);
    // The row in the name list is no library index, so the entry is looked up by the group shown
    // and the name of that row.
    CPatternLine* entry = m_library->GetAt(m_library->Find(ComboText(PATTERN_LINE_GROUP_COMBO), name));
    if (!entry)
        return;
    rect = DrawSampleName(item->hDC, rect, entry->GetName());
    CPatternLineStyle style;
    style.SetPattern(entry);
    style.params = entry->GetParams();
    style.DrawPreview(dc, rect);
}

// Applies the limited values and makes the pattern line tool current. The library is not saved
// here, so params changed in an entry last only if one of the saving commands was used.
void CPatternLineDlg::OnOK()
{
    UpdateData(TRUE);
    Clamp();
    Apply(TRUE);
    SetCurrentTool(kPatternLineGroup, kPatternLineTool, 0);
    EndDialog(IDOK);
}

// Puts back the current line only. Entries already saved or deleted stay so, and a motif chosen
// meanwhile is kept for the next opening.
void CPatternLineDlg::OnCancel()
{
    // The previews wrote into the current line as the user went: Cancel
    // puts back the line the dialog opened with.
    CPatternLineStyle& line = GetCurrentPatternLine();
    line.params = m_keptParams;
    line.SetPattern(m_keptPattern.get());
    CBaseDialog::OnCancel();
}
