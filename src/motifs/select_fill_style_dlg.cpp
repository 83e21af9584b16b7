/*
 * Lets the user pick a library pattern and writes the choice straight into the current fill style.
 * The two combo boxes hold the selection; the sample grid is a scrolled view of the pattern list,
 * so a click on a sample moves the list's selection and then follows the same path as a choice in
 * the list. Changing the group or the sort order refills the lists first. OK remembers the colour
 * and line choices, sets the style again and adds it to the pattern bar.
 */
#include "motifs/select_fill_style_dlg.h"

#include "document/active_document.h"
#include "foundation/dialog_helpers.h"
#include "foundation/string_helpers.h"
#include "motifs/fill_dialog_support.h"
#include "motifs/fill_style.h"
#include "motifs/pattern_library.h"
#include "motifs/pattern_pad.h"
#include "motifs/repeat_settings_dlg.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/messages.h"
#include "shell/post_frame_command.h"

#include <algorithm>
#include <iterator>

namespace {

// The colours and line thickness choices, kept for the run.
int g_selectColours = 0;
int g_selectLineThickness = 0;

constexpr int kGroupList = 1354;
constexpr int kPatternList = 1355;
constexpr int kSampleScroll = 1482;
constexpr int kFloodFillToBackstitch = 4134;

// Smaller keys come first. Sort 1 returns the area of one repeat, spacing included: a 10 by 10
// pattern with spacings of 2 gives 12 * 12 = 144. Otherwise the key falls as the line per cell
// rises: 72 units of thin line on those 144 cells give 10 - 0.5 = 9.5.
double SortKey(CPattern& pattern, int sort)
{
    const CRepeatSettings& settings = pattern.settings;
    double area = (double)(pattern.GetWidth() + settings.acrossSpacing) *
                  (double)(pattern.GetHeight() + settings.downSpacing);
    // Negative spacings can cancel the size, as a width of 5 with a spacing of -5 does; the floor
    // of 1 keeps the division below from failing.
    if (area < 1)
        area = 1.0;
    if (sort == 1)
        return area;
    double thin[256], thick[256];
    pattern.GetLineLengthsByColour(thin, thick);
    // The factor 1.001 ranks thick line just ahead of the same length of thin line: 100 units
    // count as 100.1 against 100.
    double length = 0;
    for (int i = 0; i < 256; ++i)
        length += thin[i] + 1.001 * thick[i];
    return 10 - length / area;
}

} // namespace

std::vector<CString> SortPatternsOfGroup(const CPatternLibrary& library, const CString& group, int sort)
{
    struct Entry {
        CString name;
        double key;
    };
    // Keys are worked out once per pattern here, so the comparisons do not measure the lines
    // again. Sorting by name gives equal keys of 0, which leaves the order to the name comparison.
    std::vector<Entry> entries;
    for (int i = 0; i < library.GetCount(); ++i)
        if (library.GetGroup(i) == group)
            entries.push_back({library.GetName(i), sort == 1 || sort == 2 ? SortKey(*library.GetAt(i), sort) : 0.0});
    // The sort is stable, so names that compare as equal keep their library order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return CompareNatural(a.name, b.name) < 0;
    });
    std::vector<CString> names;
    for (const Entry& entry : entries)
        names.push_back(entry.name);
    return names;
}

// The library is read from its file for this dialog alone, and the patterns shown belong to it
// until the dialog is destroyed.
CSelectFillStyleDlg::CSelectFillStyleDlg(CWnd* parent)
    : CHelpDialog(IDD_SELECT_FILL_STYLE, parent), m_library(std::make_unique<CPatternLibrary>()),
      m_colours(g_selectColours), m_lineThickness(g_selectLineThickness),
      m_samples(kSelectSampleIds, kPatternList, kSampleScroll)
{
    m_library->LoadFromFile();
}

CSelectFillStyleDlg::~CSelectFillStyleDlg() = default;

void CSelectFillStyleDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_CBIndex(dx, SELECT_SORT_LIST, m_sort);
    DDX_CBIndex(dx, SELECT_COLOURS_LIST, m_colours);
    DDX_CBIndex(dx, SELECT_LINES_LIST, m_lineThickness);
}

CString CSelectFillStyleDlg::ComboText(int id)
{
    return GetComboText((CComboBox*)GetDlgItem(id));
}

BOOL CSelectFillStyleDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    UpdateData(FALSE);
    const CFillStyle& style = GetCurrentFillStyle();
    FillLists(-1, style.GetGroup(), style.GetName());
    return TRUE;
}

int CSelectFillStyleDlg::FindSelected()
{
    return FindListedEntry(this, kGroupList, kPatternList,
                           [this](const CString& group, const CString& name) { return m_library->Find(group, name); });
}

// Refills both lists and tries to select the given group and name; an empty one stands for the
// text now in its combo box. The fields are read first because the sorting callback uses m_sort.
void CSelectFillStyleDlg::FillLists(int index, const CString& group, const CString& name)
{
    UpdateData(TRUE);
    CString g = group.IsEmpty() ? ComboText(kGroupList) : group;
    CString n = name.IsEmpty() ? ComboText(kPatternList) : name;
    const BOOL apply = TakeEntryNames(m_library->GetAt(index), g, n);
    FillGroupAndNameLists(
        this, kGroupList, kPatternList, ListPatternGroups(*m_library), g,
        [this](const CString& chosen) { return SortPatternsOfGroup(*m_library, chosen, m_sort); }, n);
    // The scroller is told after the refill, since its samples are addressed by position in the
    // pattern list.
    m_samples.ListFilled(this);
    if (apply)
        ApplySelection();
    UpdateData(FALSE);
}

// Brings in the library pattern's own repeat settings as well as the pattern. OnOK calls
// SetFillStyleFromSelection directly instead, so confirming does not overwrite the repeat settings
// the style has by then.
void CSelectFillStyleDlg::ApplySelection()
{
    const int selected = FindSelected();
    if (selected < 0)
        return;
    m_library->GetAt(selected)->settings.CopyTo(GetCurrentFillStyle().GetSettings());
    SetFillStyleFromSelection();
}

void CSelectFillStyleDlg::SetFillStyleFromSelection()
{
    CFillStyle& style = GetCurrentFillStyle();
    style.SetGroup(ComboText(kGroupList));
    style.SetName(ComboText(kPatternList));
    // This has to come after the copy in ApplySelection, which overwrites the whole settings
    // object, usePattern included.
    style.GetSettings().usePattern = 1;
    const int selected = FindSelected();
    if (selected < 0)
        return;
    style.SetPattern(m_library->GetAt(selected));
    // The first entry of the colour list turns on the current colour; other entries turn it off.
    // In the next line a list without a selection, -1, becomes line weight 0.
    style.SetUseCurrentColour(m_colours == 0 ? 1 : 0);
    style.SetLineWeight(std::clamp(m_lineThickness, 0, 3));
}

void CSelectFillStyleDlg::ClickSample(int offset)
{
    UpdateData(TRUE);
    const int entry = m_samples.EntryAt(this, offset);
    if (entry < 0)
        return;
    ((CComboBox*)GetDlgItem(kPatternList))->SetCurSel(entry);
    // Setting the selection from code sends no CBN_SELCHANGE, so the choice has to be applied
    // here.
    ApplySelection();
    UpdateData(FALSE);
    m_samples.Redraw(this);
}

BOOL CSelectFillStyleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (const int offset = m_samples.OffsetOf(id); offset >= 0) {
        if (code == BN_CLICKED || code == BN_DOUBLECLICKED)
            ClickSample(offset);
        // A double click has already selected the sample above, so OK confirms that very pattern.
        if (code == BN_DOUBLECLICKED)
            OnOK();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == kPatternList) {
        UpdateData(TRUE);
        ApplySelection();
        UpdateData(FALSE);
        m_samples.Redraw(this);
        return TRUE;
    }
    if (code == CBN_SELCHANGE && (id == kGroupList || id == SELECT_SORT_LIST)) {
        UpdateData(TRUE);
        FillLists(-1, "", "");
        // A new sort order relists the same group and keeps the chosen name, so the style needs no
        // change; a new group brings a new selection that has to be applied.
        if (id == kGroupList)
            ApplySelection();
        UpdateData(FALSE);
        m_samples.Redraw(this);
        return TRUE;
    }
    if (code == BN_CLICKED && id == SELECT_REPEAT_SETTINGS) {
        // OK runs first because the repeat dialog clones the pattern of the current fill style in
        // its constructor. It gets this dialog's parent, as this dialog is closing.
        OnOK();
        CRepeatSettingsDlg settings(GetParent());
        settings.DoModal();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

LRESULT CSelectFillStyleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto draw = [this](int offset, const DRAWITEMSTRUCT* item) { DrawSample(offset, item); };
    if (LRESULT result = 0; m_samples.TakeMessage(this, message, wParam, lParam, 0, draw, &result))
        return result;
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

void CSelectFillStyleDlg::DrawSample(int offset, const DRAWITEMSTRUCT* item)
{
    const int entry = m_samples.EntryAt(this, offset);
    if (entry < 0)
        return;
    CString name;
    ((CComboBox*)GetDlgItem(kPatternList))->GetLBText(entry, name);
    const CString group = ComboText(kGroupList);
    const CFillStyle& style = GetCurrentFillStyle();
    // The match is by group and name, so the blue colour marks the pattern the fill style holds,
    // even while another group was being browsed before.
    const BOOL current = group == style.GetGroup() && name == style.GetName();
    const int index = m_library->Find(group, name);
    DrawPatternSample(item->hDC, item->rcItem, index >= 0 ? m_library->GetAt(index) : nullptr,
                      current ? RGB(0, 0, 255) : RGB(192, 192, 192));
}

void CSelectFillStyleDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // EndDialog just marks a modal dialog as finished; its window still exists here, so
    // SetFillStyleFromSelection can read the combo boxes afterwards.
    EndDialog(IDOK);
    g_selectColours = m_colours;
    g_selectLineThickness = m_lineThickness;
    SetFillStyleFromSelection();
    if (GetActiveDocument()) {
        AddToPatternBar(GetCurrentFillStyle());
        RefreshPatternBar();
    }
    PostFrameCommand(kFloodFillToBackstitch);
}
