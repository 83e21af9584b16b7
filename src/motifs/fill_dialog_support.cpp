/*
 * Turns a pattern library into what a dialog shows: groups and names are collected, put into two
 * linked combo boxes, and drawn as a scrolling row of samples. CSampleScroller holds just a
 * position and reads the list's length from the combo box each time, so ListFilled has to run
 * after a refill to bring the position and the bar back into range. TakeMessage then routes draw
 * requests to the dialog's callback and scroll messages to Scroll. The two functions that return a
 * design share the floating copy slot: they swap its content out, run a dialog, and swap it back.
 */
#include "motifs/fill_dialog_support.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/scroll_step.h"
#include "foundation/string_helpers.h"
#include "motifs/library_browser_dlg.h"
#include "motifs/fill_style_sample.h"
#include "motifs/pattern_library.h"
#include "palette/modify_colours_dlg.h"
#include "palette/palette_bar_colours.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/wnd.h"
#include "platform/windows/window.h"
#include "shell/frame_commands.h"
#include "tools/floating_copy.h"
#include "view/colour_codes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr COLORREF kSampleGrey = RGB(192, 192, 192);

// An empty prefix compares zero characters and so matches any text; FillCombo given one selects
// the first entry even without pickFirst.
BOOL StartsWithNoCase(const CString& text, const CString& prefix)
{
    return strncasecmp(text.GetString(), prefix.GetString(), (size_t)prefix.GetLength()) == 0 ? TRUE : FALSE;
}

} // namespace

int ClampRepeatOffset(int value)
{
    return std::clamp(value, -100, 100);
}

int ClampScaleText(CString& text)
{
    // The leading integer, as the field shows it ("250 %").
    const char* s = text.GetString();
    while (*s == ' ')
        ++s;
    long long value = 0;
    BOOL negative = *s == '-';
    if (*s == '-' || *s == '+')
        ++s;
    // Stopping once value reaches 100000 keeps a long run of digits from overflowing, and anything
    // that large is clamped to 9999 anyway. Text without digits gives 0 and "-5 %" gives -5, and
    // both become 1.
    while (std::isdigit((unsigned char)*s) && value < 100000)
        value = value * 10 + (*s++ - '0');
    if (negative)
        value = -value;
    const int scale = (int)std::clamp<long long>(value, 1, 9999);
    text.Format("%d %%", scale);
    return scale;
}

CString FormatScaleText(double scale)
{
    CString text;
    // Adding 0.5 before the cast rounds a positive percentage to the nearest whole one: 0.666
    // gives 67.1 and so "67 %". The clamp comes before the cast because a double outside the range
    // of int can't be converted.
    text.Format("%d %%", (int)std::clamp(scale * 100 + 0.5, -1e9, 1e9));
    return text;
}

std::vector<CString> ListGroups(int count, const std::function<CString(int)>& groupOf)
{
    std::vector<CString> groups;
    CString previous;
    for (int i = 0; i < count; ++i) {
        const CString group = groupOf(i);
        // Neighbouring entries of one group skip the search through the list. The test for i > 0
        // lets an empty group name on the first entry be listed, as previous starts out empty too.
        if (i > 0 && group == previous)
            continue;
        previous = group;
        const bool listed = std::any_of(groups.begin(), groups.end(), [&](const CString& g) {
            return g.CompareNoCase(group) == 0;
        });
        if (!listed)
            groups.push_back(group);
    }
    return groups;
}

std::vector<CString> ListPatternGroups(const CPatternLibrary& library)
{
    return ListGroups(library.GetCount(), [&](int i) { return library.GetGroup(i); });
}

std::vector<CString> SortedPatternNames(const CPatternLibrary& library, const CString& group, BOOL dropDuplicates)
{
    std::vector<CString> names;
    for (int i = 0; i < library.GetCount(); ++i) {
        if (library.GetGroup(i) != group)
            continue;
        if (dropDuplicates && std::find(names.begin(), names.end(), library.GetName(i)) != names.end())
            continue;
        names.push_back(library.GetName(i));
    }
    // Names that compare equal stay in library order, since the sort is stable.
    std::stable_sort(names.begin(), names.end(),
                     [](const CString& a, const CString& b) { return CompareNatural(a, b) < 0; });
    return names;
}

// With "Pattern 1" and "Pattern 3" in use the result is "Pattern 2". atoi stops at the first
// non-digit, so "Pattern 7b" also takes number 7.
CString FreePatternName(const std::vector<CString>& names)
{
    bool taken[1000] = {};
    for (const CString& name : names) {
        if (std::strncmp(name.GetString(), "Pattern ", 8) != 0)
            continue;
        const int number = std::atoi(name.GetString() + 8);
        if (number >= 1 && number <= 999)
            taken[number] = true;
    }
    int number = 1;
    // The bound is tested first, so taken[1000], which lies past the array, is never read when all
    // 999 numbers are in use.
    while (number <= 999 && taken[number])
        ++number;
    CString name;
    name.Format("Pattern %d", number);
    return name;
}

CString DefaultPatternGroup()
{
    CTavelDoc* document = GetActiveDocument();
    // Without an active document the type counts as 1, which ends in the default group.
    switch (document ? document->GetDesignType() : 1) {
    case 4: return "Blackwork";
    case 2: return "Knitting";
    case 16: return "Needlepoint";
    default: return "Common";
    }
}

int FillCombo(CComboBox* combo, const std::vector<CString>& texts, const CString& prefix, BOOL pickFirst)
{
    combo->ResetContent();
    for (const CString& text : texts)
        combo->AddString(text);
    int selected = -1;
    // The texts are read back from the box rather than from the vector, so the index is right even
    // if the box keeps its entries in another order.
    for (int i = 0; i < combo->GetCount() && selected < 0; ++i) {
        CString text;
        combo->GetLBText(i, text);
        if (StartsWithNoCase(text, prefix))
            selected = i;
    }
    if (selected < 0 && pickFirst && combo->GetCount() > 0)
        selected = 0;
    combo->SetCurSel(selected);
    return selected;
}

int FindListedEntry(CWnd* dialog, int groupList, int nameList,
                    const std::function<int(const CString&, const CString&)>& find)
{
    auto* groups = (CComboBox*)dialog->GetDlgItem(groupList);
    auto* names = (CComboBox*)dialog->GetDlgItem(nameList);
    if (!groups || !names || groups->GetCurSel() < 0 || names->GetCurSel() < 0)
        return -1;
    return find(GetComboText(groups), GetComboText(names));
}

void FillGroupAndNameLists(CWnd* dialog, int groupList, int nameList, const std::vector<CString>& groups,
                           CString group, const std::function<std::vector<CString>(const CString&)>& namesOf,
                           const CString& name)
{
    auto* groupBox = (CComboBox*)dialog->GetDlgItem(groupList);
    auto* names = (CComboBox*)dialog->GetDlgItem(nameList);
    names->ResetContent();
    const int groupIndex = FillCombo(groupBox, groups, group, TRUE);
    if (groupIndex < 0)
        return;
    // A prefix may have selected a longer name, so the full text is read back before the names are
    // looked up: "Black" can select "Blackwork", and namesOf must get the latter.
    groupBox->GetLBText(groupIndex, group);
    FillCombo(names, namesOf(group), name, TRUE);
}

BOOL TakeEntryNames(const CLibraryDesign* entry, CString& group, CString& name)
{
    if (!entry)
        return FALSE;
    // Compared before the assignments below overwrite the old names.
    const BOOL changed = group != entry->GetGroup() || name != entry->GetName();
    group = entry->GetGroup();
    name = entry->GetName();
    return changed;
}

int ScrolledPosition(int code, int thumb, int position, int maximum, int page)
{
    // This is the overload taking a ScrollStep, which expects position before thumb, the reverse
    // of the order here. The step is one entry per line, page entries per page, within 0..maximum.
    return ScrolledPosition(code, position, thumb, ScrollStep{1, page, 0, maximum});
}

int CSampleScroller::OffsetOf(int controlId) const
{
    const int* found = std::find(m_ids, m_ids + m_count, controlId);
    return found == m_ids + m_count ? -1 : (int)(found - m_ids);
}

// Expects an offset of 0 or more. A -1 from OffsetOf would be added to the position and could name
// a real entry.
int CSampleScroller::EntryAt(CWnd* dialog, int offset) const
{
    const int entry = m_position + offset;
    return entry < ((CComboBox*)dialog->GetDlgItem(m_listId))->GetCount() ? entry : -1;
}

// The last position still fills every sample: 10 entries on 4 samples give 6. A list shorter than
// the row gives 0, so it can't scroll.
int CSampleScroller::Maximum(CWnd* dialog) const
{
    return std::max(((CComboBox*)dialog->GetDlgItem(m_listId))->GetCount() - m_count, 0);
}

void CSampleScroller::ListFilled(CWnd* dialog)
{
    const int maximum = Maximum(dialog);
    // The position is lowered when the list got shorter but not reset, so a refill keeps the place
    // where it can. The samples are not redrawn here.
    m_position = std::min(m_position, maximum);
    if (CWnd* bar = dialog->GetDlgItem(m_barId)) {
        bar->SetScrollRange(SB_CTL, 0, maximum, FALSE);
        bar->SetScrollPos(SB_CTL, m_position);
    }
}

BOOL CSampleScroller::Scroll(CWnd* dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The bar is recognised by its window handle in lParam, so scroll messages of other bars in
    // the dialog are left alone.
    if ((message != WM_HSCROLL && message != WM_VSCROLL) || (HWND)lParam != ::GetDlgItem(dialog->m_hWnd, m_barId))
        return FALSE;
    const int position = ScrolledPosition(LOWORD(wParam), (short)HIWORD(wParam), m_position, Maximum(dialog), m_count);
    if (position != m_position) {
        m_position = position;
        dialog->GetDlgItem(m_barId)->SetScrollPos(SB_CTL, m_position);
        Redraw(dialog);
    }
    // TRUE even when the position stayed the same, as at either end, because the message still
    // belonged to this bar.
    return TRUE;
}

BOOL CSampleScroller::TakeMessage(CWnd* dialog, UINT message, WPARAM wParam, LPARAM lParam, int largeId,
                                  const std::function<void(int, const DRAWITEMSTRUCT*)>& draw, LRESULT* result)
{
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const int id = item ? (int)item->CtlID : 0;
        const bool large = largeId != 0 && id == largeId;
        // -1 stands for the large sample here but for "not a sample" when it comes from OffsetOf,
        // which is why the next test looks at large as well. A draw request for some other control
        // falls through to Scroll, which refuses it.
        const int offset = large ? -1 : OffsetOf(id);
        if (item && (large || offset >= 0)) {
            draw(offset, item);
            *result = TRUE;
            return TRUE;
        }
    }
    if (!Scroll(dialog, message, wParam, lParam))
        return FALSE;
    *result = 0;
    return TRUE;
}

void CSampleScroller::Redraw(CWnd* dialog) const
{
    for (int i = 0; i < m_count; i++)
        if (CWnd* sample = dialog->GetDlgItem(m_ids[i]))
            sample->Invalidate(FALSE);
}

void DrawFillStyleInto(HDC dc, const RECT& rect, CFillStyle& style, BOOL grid, BOOL enlarge)
{
    CDC* cdc = CDC::FromHandle(dc);
    cdc->FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, kSampleGrey);
    CFillStyleSample sample;
    sample.dc = cdc;
    sample.left = rect.left;
    sample.top = rect.top;
    sample.right = rect.right;
    sample.bottom = rect.bottom;
    sample.background = kSampleGrey;
    sample.grid = grid;
    sample.enlarge = enlarge;
    style.DrawSample(sample);
}

RECT DrawSampleName(HDC dc, const RECT& rect, const CString& name)
{
    CDC* cdc = CDC::FromHandle(dc);
    const int oldMode = cdc->SetBkMode(TRANSPARENT);
    SIZE extent{};
    ::GetTextExtentPoint32(dc, name, name.GetLength(), &extent);
    RECT text = rect;
    // The name takes its height from the font selected in dc, and one more pixel separates it from
    // the area: in a sample from 0 to 60 with text 13 high, the name starts at 47 and the area
    // ends at 46.
    text.top = rect.bottom - extent.cy;
    cdc->DrawText(name, &text, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
    cdc->SetBkMode(oldMode);
    RECT area = rect;
    area.bottom -= extent.cy + 1;
    return area;
}

void DrawPatternSample(HDC dc, const RECT& rect, CPattern* pattern, COLORREF background)
{
    CDC* cdc = CDC::FromHandle(dc);
    // Filled before the null check so that a sample without a pattern is blanked. With a pattern,
    // DrawFillStyleInto paints the area above the name grey again, so background remains visible
    // just around the name.
    cdc->FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, background);
    if (!pattern)
        return;
    const RECT area = DrawSampleName(dc, rect, pattern->GetName());
    CFillStyle style;
    style.SetPattern(pattern);
    style.GetSettings() = pattern->settings;
    // Set after the settings are copied, as the copy would overwrite it. It changes the local
    // style and not the library's pattern.
    style.GetSettings().usePattern = 1;
    DrawFillStyleInto(dc, area, style, TRUE, FALSE);
}

void DrawCurrentColourInto(HDC dc, const RECT& rect)
{
    CDC::FromHandle(dc)->FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                       ColourIndexToColorRef(GetCurrentThreadColour()));
}

// The result of the dialog is not examined, so the caller gets a design back after Cancel too. The
// inner block destroys the dialog before the slot is swapped back.
CDesign* RecolourCopy(const CDesign* design, CWnd* parent)
{
    if (!design)
        return nullptr;
    CDesign* copy = const_cast<CDesign*>(design)->Clone();
    CDesign* saved = ExchangeFloatingCopy(copy);
    {
        CTavelDoc* document = GetActiveDocument();
        const int type = document ? document->GetDesignType() : 1;
        CModifyColoursDlg dialog(parent, type == 2 || type == 64);
        dialog.DoModal();
    }
    return ExchangeFloatingCopy(saved);
}

CDesign* ChooseMotif()
{
    // The chosen motif arrives as the current motif, which is put back.
    CDesign* saved = ExchangeFloatingCopy(nullptr);
    CDrawLibraryDlg browser(0, 0, FALSE, TRUE, CWnd::FromHandle(GetMainWindowHandle()));
    const BOOL chosen = browser.DoModal() == IDOK;
    // Swapped back before the result is examined, so the earlier motif returns on Cancel as well.
    // The slot was emptied at the start, so what comes out here was put there while the browser
    // ran, and on Cancel it is deleted.
    CDesign* motif = ExchangeFloatingCopy(saved);
    if (!chosen) {
        delete motif;
        return nullptr;
    }
    return motif;
}
