/*
 * Lets the user mark palette colours for removal by a usage threshold or by clicking swatches,
 * previews the merge, and rewrites the design with marked colours replaced by their nearest kept
 * ones. The marks live in the swatches as states: 0 kept, 1 to be removed, 2 kept whatever the
 * threshold says. Swatches sit at display positions, so colour numbers go through
 * m_colourToDisplay, while the history stores states by colour. Edits change the swatches first
 * and then record history; the design changes only in ApplyRemoval. RunDecreaseColours reopens the
 * dialog after each Apply with the carried marks and order.
 */
#include "palette/decrease_colours_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/memory.h"
#include "foundation/message_dialog.h"
#include "foundation/sunken_edge.h"
#include "palette/colour_math.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette/palette_operations.h"
#include "palette/solid_fill.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/dialog.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/window_styles.h"
#include "shell/main_frame.h"
#include "threadusage/colour_key_table.h"
#include "tools/area_selection.h"
#include "view/colour_codes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

namespace {

constexpr int kRemovedLabel = 1466;
constexpr int kPreview = 1453;
constexpr int kPaletteOrder = 2192;
constexpr int kUsedOrder = 2193;
constexpr int kThreshold = 1462;
constexpr int kSpin = 1463;
constexpr int kSummary = 1467;
constexpr int kClearAll = 1457;
constexpr int kSelectAll = 1456;
constexpr int kRefreshPreview = 1455;
constexpr int kUndo = 1346;
constexpr int kRedo = 1530;
constexpr int kRenderPreview = 6999;
// Position p has control id 7000 + p; positions start at 1, so ids run from 7001 to at most 7255.
constexpr int kFirstSwatch = 7000;
constexpr int kHistorySize = 300;
constexpr int kMaxThreshold = 9999999;
// The spinner's range is narrower than the threshold's, so positions sent to it are capped here
// while the text keeps the full value.
constexpr int kMaxSpin = 32766;

struct Hsv {
    int h = 0, s = 0, v = 0;
};

Hsv HsvOf(int colour)
{
    int r = 0, g = 0, b = 0;
    GetPaletteColourRgb(colour, &r, &g, &b);
    Hsv hsv;
    RgbToHsv(r, g, b, &hsv.h, &hsv.s, &hsv.v);
    return hsv;
}

} // namespace

// Swatches.

BEGIN_MESSAGE_MAP(CDecreaseColoursSwatchButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void CDecreaseColoursSwatchButton::SetState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CDecreaseColoursSwatchButton::SetColourIndex(int index)
{
    m_colourIndex = index;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CDecreaseColoursSwatchButton::OnLButtonDown(UINT flags, CPoint)
{
    // BN_CLICKED carries no key state, so Ctrl is noted at the press for OnCommand to read through
    // WasControlClick. Default then runs the button's own press handling, without which no click
    // would follow.
    m_controlClick = (flags & MK_CONTROL) ? TRUE : FALSE;
    Default();
}

void CDecreaseColoursSwatchButton::OnRButtonDown(UINT, CPoint)
{
    if (m_owner)
        m_owner->ShowMergeTarget(this, TRUE);
}

void CDecreaseColoursSwatchButton::OnRButtonUp(UINT, CPoint)
{
    if (m_owner)
        m_owner->ShowMergeTarget(this, FALSE);
}

void CDecreaseColoursSwatchButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    HDC dc = item->hDC;
    RECT rect = item->rcItem;
    FillSolid(dc, rect, RGB(0, 0, 0));
    InflateRect(&rect, -2, -2);
    FillSolid(dc, rect, ColourIndexToColorRef(m_colourIndex));
    const COLORREF rgb = ColourIndexToRgb(m_colourIndex);
    // Dark marks go on light colours: yellow sums to 510 and gets black, pure red sums to 255 and
    // gets white.
    const COLORREF mark = GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb) > 384 ? RGB(0, 0, 0) : RGB(255, 255, 255);
    if (m_state == 1) {
        HPEN pen = CreatePen(PS_SOLID, 1, mark);
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, rect.left, rect.top, nullptr);
        LineTo(dc, rect.right, rect.bottom);
        MoveToEx(dc, rect.left, rect.bottom - 1, nullptr);
        LineTo(dc, rect.right, rect.top - 1);
        SelectObject(dc, old);
        DeleteObject(pen);
    } else if (m_state == 2) {
        // A fifth of the width but at least 3 pixels, so that a white centre remains inside the
        // black border.
        const int side = std::max(3, (int)(rect.right - rect.left) / 5);
        RECT square{rect.left + 1, rect.top + 1, rect.left + 1 + side, rect.top + 1 + side};
        FillSolid(dc, square, RGB(0, 0, 0));
        InflateRect(&square, -1, -1);
        FillSolid(dc, square, RGB(255, 255, 255));
    }
}

// Preview.

CDecreaseColoursPreviewButton::~CDecreaseColoursPreviewButton()
{
    if (m_image)
        DeleteObject(m_image);
}

void CDecreaseColoursPreviewButton::SetImage(HBITMAP image)
{
    // Takes ownership of the bitmap: the previous one is deleted here and the last one in the
    // destructor. Callers must have selected it out of any device context first, or DrawItem could
    // not select it.
    if (m_image)
        DeleteObject(m_image);
    m_image = image;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CDecreaseColoursPreviewButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    if (!m_image) {
        // Rendered on demand: the first paint asks the dialog for it.
        if (HWND parent = ::GetParent(m_hWnd))
            ::PostMessage(parent, WM_COMMAND, kRenderPreview, 0);
        // Nothing is drawn this time; SetImage invalidates, and the next paint finds the image.
        // The request is posted so that rendering starts after this paint has finished.
        return;
    }
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, m_image);
    BITMAP info{};
    GetObject(m_image, sizeof info, &info);
    BitBlt(item->hDC, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// The dialog.

CDecreaseColoursDlg::CDecreaseColoursDlg(CWnd* parent, short** carried, int order)
    : CHelpDialog(244, parent), m_order(order)
{
    CTavelDoc* document = GetActiveDocument();
    m_count = document ? std::clamp(document->GetLastColourIndex(), 0, 255) : 0;
    m_usageTable = std::make_unique<CColourKeyTable>(document, 0);
    m_usageTable->Build(TRUE, TRUE, FALSE);
    short* marks = new short[256]();
    if (carried && *carried)
        for (int c = 1; c <= m_count; ++c)
            marks[c] = (*carried)[c];
    if (carried) {
        // The caller's array is swapped for the new one, already filled from it, which is then the
        // caller's to delete; without a carried pointer the dialog owns the marks.
        delete[] *carried;
        *carried = marks;
    }
    m_carriedMarks = marks;
    m_ownsMarks = !carried;
    m_usageOrder[0] = 0;
    std::vector<short> byUsage;
    for (int c = 1; c <= m_count; ++c)
        byUsage.push_back((short)c);
    // Least used first; the stable sort keeps palette order among equals. Usages 50, 3, 3 for
    // colours 1, 2, 3 give the order 2, 3, 1. SpinStep relies on this order, and the table must be
    // built before Usage is called.
    std::stable_sort(byUsage.begin(), byUsage.end(), [this](short a, short b) { return Usage(a) < Usage(b); });
    for (size_t i = 0; i < byUsage.size(); ++i)
        m_usageOrder[i + 1] = byUsage[i];
    // Starts as palette order. The two maps must stay inverse to each other, and entries above
    // m_count keep the identity, since loops over all 256 colours read them too.
    for (int i = 0; i < 256; ++i)
        m_displayToColour[(size_t)i] = m_colourToDisplay[(size_t)i] = (short)i;
    for (auto& swatch : m_swatches)
        swatch.SetOwner(this);
}

CDecreaseColoursDlg::~CDecreaseColoursDlg()
{
    if (m_ownsMarks)
        delete[] m_carriedMarks;
}

double CDecreaseColoursDlg::Usage(int colour) const
{
    return m_usageTable->GetColourUsage(colour);
}

int CDecreaseColoursDlg::StateOf(int colour) const
{
    return m_swatches[(size_t)m_colourToDisplay[(size_t)colour]].GetState();
}

CDecreaseColoursSwatchButton* CDecreaseColoursDlg::SwatchAt(int position)
{
    return position >= 1 && position <= m_count ? &m_swatches[(size_t)position] : nullptr;
}

void CDecreaseColoursDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kPreview, m_preview);
    DDX_Text(dx, kThreshold, m_thresholdText);
    DDX_Radio(dx, kPaletteOrder, m_order);
}

BOOL CDecreaseColoursDlg::OnInitDialog()
{
    // Writing the threshold box raises EN_CHANGE, which OnCommand ignores while this is set.
    m_editing = true;
    CBaseDialog::OnInitDialog();
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    // Must precede CreateSwatches, which places the colours by the maps set here.
    if (m_order == 1)
        ApplyOrder();
    CreateSwatches();
    ::SendDlgItemMessage(m_hWnd, kSpin, UDM_SETRANGE32, 0, kMaxSpin);
    ApplyThreshold();
    UpdateData(FALSE);
    m_editing = false;
    // Comes after ApplyThreshold, which would clear these marks: at threshold 0 it resets every
    // state other than 2.
    MarkDuplicates();
    PushHistory(FALSE);
    return TRUE;
}

void CDecreaseColoursDlg::CreateSwatches()
{
    RECT label{}, preview{};
    ::GetWindowRect(::GetDlgItem(m_hWnd, kRemovedLabel), &label);
    ::GetWindowRect(::GetDlgItem(m_hWnd, kPreview), &preview);
    POINT topLeft{label.left, preview.top}, bottomRight{label.right, preview.bottom};
    ScreenToClient(&topLeft);
    ScreenToClient(&bottomRight);
    const int width = bottomRight.x - topLeft.x, height = bottomRight.y - topLeft.y;
    if (width <= 0 || height <= 0)
        return;
    const int n = std::max(m_count, 9);
    // Finds the largest square side that still fits n cells, then stretches the cells over the
    // area. With 200 by 100 and n = 9, side 40 gives 5 x 2 = 10 cells and 41 only 4 x 2 = 8, so
    // there are 5 columns and 2 rows of cells 40 by 50.
    int s = 6;
    while ((width / s) * (height / s) >= n)
        ++s;
    s = std::max(s - 1, 1);
    const int columns = std::max(width / s, 1);
    const int cellWidth = width / columns;
    const int rows = (n + columns - 1) / columns;
    const int cellHeight = height / rows;
    for (int p = 1; p <= m_count; ++p) {
        // Position 1 is at the bottom left; rows fill from left to right and go upwards.
        const int k = (p - 1) % columns, r = (p - 1) / columns;
        RECT rect{topLeft.x + k * cellWidth, bottomRight.y - (r + 1) * cellHeight, topLeft.x + (k + 1) * cellWidth,
                  bottomRight.y - r * cellHeight};
        m_swatches[(size_t)p].Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, this, (UINT)(kFirstSwatch + p));
        m_toolTip.AddTool(&m_swatches[(size_t)p]);
    }
    for (int c = 1; c <= m_count; ++c) {
        CDecreaseColoursSwatchButton& swatch = m_swatches[(size_t)m_colourToDisplay[(size_t)c]];
        swatch.SetColourIndex(c);
        swatch.SetState(m_carriedMarks[c]);
    }
}

void CDecreaseColoursDlg::ApplyOrder()
{
    // States are read through the old map before it is rewritten; afterwards each colour takes its
    // state to its new position while the windows stay in place.
    std::array<int, 256> states{};
    for (int c = 1; c <= m_count; ++c)
        states[(size_t)c] = StateOf(c);
    for (int k = 0; k <= m_count; ++k) {
        const short colour = m_order == 1 ? m_usageOrder[(size_t)k] : (short)k;
        m_displayToColour[(size_t)k] = colour;
        m_colourToDisplay[(size_t)colour] = (short)k;
    }
    for (int c = 1; c <= m_count; ++c) {
        CDecreaseColoursSwatchButton& swatch = m_swatches[(size_t)m_colourToDisplay[(size_t)c]];
        swatch.SetColourIndex(c);
        swatch.SetState(states[(size_t)c]);
    }
}

int CDecreaseColoursDlg::ThresholdValue() const
{
    return std::clamp(std::atoi(m_thresholdText), 0, kMaxThreshold);
}

void CDecreaseColoursDlg::SetThreshold(int value)
{
    m_thresholdText.Format("%d", std::clamp(value, 0, kMaxThreshold));
}

void CDecreaseColoursDlg::ApplyThreshold()
{
    const int v = ThresholdValue();
    SetThreshold(v);
    ::SendDlgItemMessage(m_hWnd, kSpin, UDM_SETPOS32, 0, std::min(v, kMaxSpin));
    std::array<bool, 256> selected{};
    for (int row = 1; row < m_usageTable->GetRowCount(); ++row) {
        const int c = m_usageTable->GetRowColour(row);
        // Strictly below the threshold: 10 marks a usage of 9 but not one of 10, and the 0.01
        // keeps a small rounding error from marking a colour that just meets it.
        if (c >= 0 && c < 256 && v > Usage(c) + 0.01)
            selected[(size_t)c] = true;
    }
    for (int c = 0; c < 256; ++c) {
        CDecreaseColoursSwatchButton& swatch = m_swatches[(size_t)m_colourToDisplay[(size_t)c]];
        // State 2 is left alone; other marks are replaced, including those set by clicking.
        if (swatch.GetState() != 2)
            swatch.SetState(selected[(size_t)c] ? 1 : 0);
    }
    UpdateSummary();
}

void CDecreaseColoursDlg::UpdateSummary()
{
    int removed = 0;
    double affected = 0.0, total = 0.0;
    for (int c = 1; c <= m_count; ++c) {
        total += Usage(c);
        if (StateOf(c) == 1) {
            ++removed;
            affected += Usage(c);
        }
    }
    CString text;
    text.Format("%d colours will be removed - %d left. This affects %d stitches (%.1f%%)", removed, m_count - removed,
                (int)affected, total > 0.0 ? 100.0 * affected / total : 0.0);
    ::SetDlgItemText(m_hWnd, kSummary, text);
}

void CDecreaseColoursDlg::MarkDuplicates()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // A colour whose first thread (number and chart) an earlier colour has
    // too is a duplicate: one map look-up per colour.
    std::map<std::pair<CString, CString>, int> first;
    bool found = false;
    for (int c = 1; c <= m_count; ++c) {
        const CPaletteColour& colour = document->GetColourRef(CString(), c);
        CString number, chart;
        colour.GetFirstThreadNumber(&number);
        colour.GetFirstChartName(&chart);
        // emplace leaves an existing entry alone and reports failure, so the lowest-numbered
        // colour of a group stays as it was and the later ones are marked.
        if (!first.emplace(std::make_pair(number, chart), c).second) {
            m_swatches[(size_t)m_colourToDisplay[(size_t)c]].SetState(1);
            found = true;
        }
    }
    if (found) {
        UpdateSummary();
        ShowMessageOnce("Duplicates colours have been found - these have been initially selected", 1);
    }
}

void CDecreaseColoursDlg::PushHistory(BOOL force)
{
    // A full history drops its oldest entry: at 300 the count falls to 299 and the new entry goes
    // into slot 299.
    if (m_historyCount > kHistorySize - 1) {
        m_history.erase(m_history.begin());
        m_historyCount = kHistorySize - 1;
    }
    HistoryEntry entry;
    for (int c = 0; c < 256; ++c)
        entry.states[(size_t)c] = (unsigned char)StateOf(c);
    entry.threshold = ThresholdValue();
    // m_historyCount is one past the current entry and m_historyTop one past the last that Redo
    // can reach. A new entry makes them equal, which ends any redo; a state that is neither
    // changed nor forced is not counted.
    const bool fresh = force || m_historyCount < 1 ||
                       entry.states != m_history[(size_t)m_historyCount - 1].states ||
                       entry.threshold != m_history[(size_t)m_historyCount - 1].threshold;
    if ((int)m_history.size() <= m_historyCount)
        m_history.resize((size_t)m_historyCount + 1);
    m_history[(size_t)m_historyCount] = entry;
    if (fresh)
        m_historyCount = m_historyTop = m_historyCount + 1;
    EnableHistoryButtons();
}

void CDecreaseColoursDlg::UpdateCurrentHistoryEntry()
{
    if (m_historyCount < 1)
        return;
    // Typing rewrites the entry pushed when the box gained the focus, so a whole edit of the
    // threshold is undone in one step.
    HistoryEntry& entry = m_history[(size_t)m_historyCount - 1];
    for (int c = 0; c < 256; ++c)
        entry.states[(size_t)c] = (unsigned char)StateOf(c);
    entry.threshold = ThresholdValue();
}

void CDecreaseColoursDlg::RestoreHistory(int index)
{
    // States are set by colour, so an entry recorded in one display order also fits the other.
    // ApplyThreshold is not called, as it would replace marks set by hand.
    const HistoryEntry& entry = m_history[(size_t)index];
    for (int c = 0; c < 256; ++c)
        m_swatches[(size_t)m_colourToDisplay[(size_t)c]].SetState(entry.states[(size_t)c]);
    SetThreshold(entry.threshold);
    ::SendDlgItemMessage(m_hWnd, kSpin, UDM_SETPOS32, 0, entry.threshold >= kMaxSpin + 1 ? kMaxSpin : entry.threshold);
}

void CDecreaseColoursDlg::EnableHistoryButtons()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, kUndo), m_historyCount > 1);
    ::EnableWindow(::GetDlgItem(m_hWnd, kRedo), m_historyCount < m_historyTop);
}

// Only the sign of delta counts: a step goes to the next usage figure at which the marks change.
// With usages 3, 10 and 25, steps up from 0 give 4, 11 and 26 and then stay at 26; steps down from
// 26 give 25, 10, 3 and 0.
void CDecreaseColoursDlg::SpinStep(int delta)
{
    int v = ThresholdValue();
    if (delta > 0) {
        bool raised = false;
        for (int k = 1; k <= m_count && !raised; ++k) {
            const double usage = Usage(m_usageOrder[(size_t)k]);
            if (usage >= v) {
                v = (int)(usage + 1);
                raised = true;
            }
        }
        if (!raised && m_count > 0)
            v = (int)(Usage(m_usageOrder[(size_t)m_count]) + 1);
    } else if (delta < 0 && v != 0) {
        int lowered = 0;
        for (int k = m_count; k >= 1; --k) {
            const double usage = Usage(m_usageOrder[(size_t)k]);
            if (usage < v) {
                lowered = (int)usage;
                break;
            }
        }
        v = lowered;
    }
    SetThreshold(v);
    ApplyThreshold();
    // The new text must not come back through EN_CHANGE: that would rewrite the current history
    // entry, and PushHistory would then see no change and add no step.
    m_editing = true;
    UpdateData(FALSE);
    m_editing = false;
    PushHistory(FALSE);
}

std::array<int, 256> CDecreaseColoursDlg::ComputeRemap() const
{
    std::array<int, 256> remap{};
    for (int c = 0; c < 256; ++c)
        remap[(size_t)c] = c;
    // Candidates include state 2 as well as 0; their HSV values are computed once rather than
    // again for each marked colour.
    std::vector<std::pair<int, Hsv>> kept;
    for (int j = 1; j <= m_count; ++j)
        if (StateOf(j) != 1)
            kept.emplace_back(j, HsvOf(j));
    for (int i = 1; i <= m_count; ++i) {
        if (StateOf(i) != 1)
            continue;
        const Hsv a = HsvOf(i);
        std::int64_t best = 100000000000000LL;
        int bestColour = 0;
        for (const auto& [j, b] : kept) {
            const std::int64_t d = ColourDistanceHsv(a.h, b.h, a.s, b.s, a.v, b.v, TRUE);
            // Strictly less, so the lowest-numbered colour wins a tie. With nothing kept,
            // bestColour stays 0.
            if (d < best) {
                best = d;
                bestColour = j;
            }
        }
        remap[(size_t)i] = bestColour;
    }
    return remap;
}

int CDecreaseColoursDlg::NearestKept(int colour) const
{
    const Hsv a = HsvOf(colour);
    std::int64_t best = 100000000000000LL;
    int bestColour = 0;
    for (int j = 1; j <= m_count; ++j) {
        // Skips the colour itself, so that an unmarked swatch shows another colour too; for a
        // marked one the answer matches ComputeRemap.
        if (j == colour || StateOf(j) == 1)
            continue;
        const Hsv b = HsvOf(j);
        const std::int64_t d = ColourDistanceHsv(a.h, b.h, a.s, b.s, a.v, b.v, TRUE);
        if (d < best) {
            best = d;
            bestColour = j;
        }
    }
    return bestColour;
}

void CDecreaseColoursDlg::ShowMergeTarget(CDecreaseColoursSwatchButton* swatch, BOOL show)
{
    if (show) {
        m_mergeSwatch = swatch;
        m_mergeColour = swatch->GetColourIndex();
        swatch->SetColourIndex(NearestKept(m_mergeColour));
    } else if (m_mergeSwatch) {
        m_mergeSwatch->SetColourIndex(m_mergeColour);
        m_mergeSwatch = nullptr;
    }
}

void CDecreaseColoursDlg::RenderPreview()
{
    CNestedWaitCursor wait;
    CTavelDoc* document = GetActiveDocument();
    if (!document || !m_preview.m_hWnd)
        return;
    const std::array<int, 256> remap = ComputeRemap();
    COLORREF colours[256];
    for (int s = 0; s < 256; ++s)
        colours[s] = remap[(size_t)s] < 1 ? RGB(192, 192, 192) : ColourIndexToColorRef(remap[(size_t)s]);
    const int designWidth = document->GetWidth() + 2, designHeight = document->GetHeight() + 2;
    RECT client{};
    m_preview.GetClientRect(&client);
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0)
        return;

    HDC screen = ::GetDC(m_preview.m_hWnd);
    HDC designDc = CreateCompatibleDC(screen);
    HBITMAP designBitmap = CreateCompatibleBitmap(screen, designWidth, designHeight);
    HGDIOBJ oldDesign = SelectObject(designDc, designBitmap);
    RECT all{0, 0, designWidth, designHeight};
    FillRect(designDc, &all, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    document->CChart::DrawPreview(CDC::FromHandle(designDc), 0, 0, designWidth, designHeight, colours, FALSE, FALSE,
                                  GetActiveAreaSelection().IsActive());

    HDC imageDc = CreateCompatibleDC(screen);
    HBITMAP image = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldImage = SelectObject(imageDc, image);
    FillRect(imageDc, &client, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    // Fits the whole design without distortion and centres it: 200 by 100 in a 100 by 100 client
    // gives scale 0.5, a picture of 100 by 50 and a top margin of 25.
    const double scale = std::min((double)width / designWidth, (double)height / designHeight);
    const int targetWidth = (int)std::lround(designWidth * scale), targetHeight = (int)std::lround(designHeight * scale);
    const int left = (width - targetWidth) / 2, top = (height - targetHeight) / 2;
    DrawSunkenEdge(imageDc, RECT{0, 0, width, height});
    // Drops pixels when shrinking instead of mixing them, so no blended colours appear in the
    // picture.
    SetStretchBltMode(imageDc, COLORONCOLOR);
    StretchBlt(imageDc, left, top, targetWidth, targetHeight, designDc, 0, 0, designWidth, designHeight, SRCCOPY);

    // Each bitmap is selected out before its context is deleted; the design bitmap is freed here,
    // while image passes to m_preview, which deletes it later.
    SelectObject(imageDc, oldImage);
    DeleteDC(imageDc);
    SelectObject(designDc, oldDesign);
    DeleteObject(designBitmap);
    DeleteDC(designDc);
    ::ReleaseDC(m_preview.m_hWnd, screen);
    m_preview.SetImage(image);
}

void CDecreaseColoursDlg::ApplyRemoval()
{
    UpdateData(TRUE);
    std::array<int, 256> remap = ComputeRemap();
    int keep[256] = {};
    int kept = 0;
    const CAreaSelection& selection = GetActiveAreaSelection();
    // With an active selection no colour is renumbered: keep stays zero, kept is the full count,
    // and the table merely sends each marked colour to its target.
    if (selection.IsActive()) {
        kept = m_count;
        for (int c = 1; c <= m_count; ++c)
            m_carriedMarks[c] = (short)StateOf(c);
    } else {
        for (int c = 1; c <= m_count; ++c) {
            if (remap[(size_t)c] != c)
                continue;
            // Kept colours close up to 1, 2, 3 and so on, and their marks move with them for the
            // next dialog. If colour 2 of 4 goes and its target is 4, then 1, 3 and 4 become 1, 2
            // and 3, and the loop below sends 2 to 3.
            keep[c] = 1;
            ++kept;
            m_carriedMarks[kept] = (short)StateOf(c);
            remap[(size_t)c] = kept;
        }
        // Removed colours follow their targets to the targets' new numbers.
        for (int c = 1; c <= m_count; ++c)
            if (!keep[c])
                remap[(size_t)c] = remap[(size_t)remap[(size_t)c]];
        // With every colour marked, colour 1 is kept all the same, so the palette does not become
        // empty.
        if (kept == 0 && m_count > 0) {
            remap[1] = 1;
            keep[1] = 1;
            kept = 1;
        }
    }
    int table[256];
    std::copy(remap.begin(), remap.end(), table);
    RemapDesignColours(table, keep, kept, selection.IsActive() ? &selection : nullptr);
}

void CDecreaseColoursDlg::OnOK()
{
    ApplyRemoval();
    EndDialog(IDOK);
}

BOOL CDecreaseColoursDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kThreshold) {
        if (m_editing)
            return TRUE;
        // Blocks re-entry: the UpdateData(FALSE) below writes the text and would raise EN_CHANGE
        // again.
        m_editing = true;
        if (code == EN_CHANGE) {
            UpdateData(TRUE);
            ApplyThreshold();
            UpdateCurrentHistoryEntry();
        } else if (code == EN_SETFOCUS) {
            UpdateData(TRUE);
            // Forced even when nothing has changed: typing then edits this copy and leaves the
            // entry before it for Undo.
            PushHistory(TRUE);
        } else if (code == EN_KILLFOCUS) {
            UpdateData(TRUE);
            ApplyThreshold();
            UpdateData(FALSE);
            PushHistory(FALSE);
        }
        m_editing = false;
        return TRUE;
    }
    if (id == kRenderPreview) {
        RenderPreview();
        return TRUE;
    }
    if (code != BN_CLICKED)
        return CHelpDialog::OnCommand(wParam, lParam);
    if (id > kFirstSwatch && id <= kFirstSwatch + m_count) {
        CDecreaseColoursSwatchButton& swatch = m_swatches[(size_t)(id - kFirstSwatch)];
        // Ctrl toggles state 2 and a plain click toggles state 1, so either click replaces the
        // other's mark.
        if (swatch.WasControlClick())
            swatch.SetState(swatch.GetState() == 2 ? 0 : 2);
        else
            swatch.SetState(swatch.GetState() == 1 ? 0 : 1);
        PushHistory(FALSE);
        UpdateSummary();
        return TRUE;
    }
    // Keeps EN_CHANGE from the UpdateData(FALSE) calls below out of the threshold handling.
    m_editing = true;
    switch (id) {
    case kPaletteOrder:
    case kUsedOrder:
        UpdateData(TRUE);
        ApplyOrder();
        break;
    case kSelectAll: {
        // State 2 is overwritten as well, since ApplyThreshold would otherwise skip those
        // swatches.
        for (auto& swatch : m_swatches)
            swatch.SetState(1);
        // Ends just above the highest usage: 3, 10 and 25 take v through 4 and 11 to 26.
        int v = 1;
        for (int k = 1; k <= m_count; ++k) {
            const double usage = Usage(m_usageOrder[(size_t)k]);
            if (usage >= v)
                v = (int)(usage + 1);
        }
        SetThreshold(v);
        ApplyThreshold();
        PushHistory(FALSE);
        UpdateSummary();
        UpdateData(FALSE);
        break;
    }
    case kClearAll:
        for (auto& swatch : m_swatches)
            swatch.SetState(0);
        m_thresholdText = "0";
        ApplyThreshold();
        PushHistory(FALSE);
        UpdateSummary();
        UpdateData(FALSE);
        break;
    case kRefreshPreview:
        UpdateData(TRUE);
        RenderPreview();
        break;
    case kUndo:
    case kRedo:
        UpdateData(TRUE);
        // With three entries the count is 3 and entry 2 is current: Undo restores entry 1, and
        // Redo then restores entry 2 again.
        if (id == kUndo && m_historyCount > 1) {
            RestoreHistory(m_historyCount - 2);
            --m_historyCount;
        } else if (id == kRedo && m_historyCount < m_historyTop) {
            RestoreHistory(m_historyCount);
            ++m_historyCount;
        }
        EnableHistoryButtons();
        UpdateSummary();
        UpdateData(FALSE);
        break;
    case DECREASE_COLOURS_APPLY:
        ApplyRemoval();
        EndDialog(DECREASE_COLOURS_APPLY);
        break;
    default:
        m_editing = false;
        return CHelpDialog::OnCommand(wParam, lParam);
    }
    m_editing = false;
    return TRUE;
}

CString CDecreaseColoursDlg::GetSwatchTip(int position)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || position < 0 || position > 255)
        return CString();
    const int colour = m_displayToColour[(size_t)position];
    CString description;
    document->GetColour(document->GetChartName(), colour).Describe(&description);
    CString text;
    // The 0.01 lifts a sum such as 11.995 to 12 before the fraction is cut off.
    text.Format("%s, %d stitches", description.GetString(), (int)(Usage(colour) + 0.01));
    // The tool tip's built-in buffer holds 80 characters, one of them the terminator.
    return text.GetLength() > 79 ? text.Left(79) : text;
}

BOOL CDecreaseColoursDlg::PreTranslateMessage(MSG* msg)
{
    if (m_toolTip.m_hWnd)
        m_toolTip.RelayEvent(msg);
    return CBaseDialog::PreTranslateMessage(msg);
}

BOOL CDecreaseColoursDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->code == TTN_NEEDTEXT) {
        auto* tip = (TOOLTIPTEXT*)lParam;
        const int id = (tip->uFlags & TTF_IDISHWND) ? ::GetDlgCtrlID((HWND)header->idFrom) : (int)header->idFrom;
        tip->szText[0] = 0;
        tip->lpszText = tip->szText;
        if (id > kFirstSwatch && id <= kFirstSwatch + m_count) {
            const CString text = GetSwatchTip(id - kFirstSwatch);
            std::strncpy(tip->szText, text, sizeof tip->szText - 1);
            tip->szText[sizeof tip->szText - 1] = 0;
        }
        return TRUE;
    }
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS && change->hdr.idFrom == (UINT_PTR)kSpin) {
        m_editing = true;
        UpdateData(TRUE);
        m_editing = false;
        SpinStep(change->iDelta);
        // The spinner's own step is replaced by the threshold's.
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void RunDecreaseColours()
{
    if (!GetActiveDocument())
        return;
    short* carried = nullptr;
    int order = 0;
    INT_PTR result = 0;
    do {
        // Recorded before the dialog can change anything, and once per round, so each Apply has a
        // step of its own.
        RecordUndoStep("remove colours", TRUE);
        // The constructor frees the array of the round before and hands back its own, so the last
        // one is left for the delete below.
        CDecreaseColoursDlg dialog(GetMainFrame(), &carried, order);
        result = dialog.DoModal();
        order = dialog.GetOrder();
    } while (result == DECREASE_COLOURS_APPLY);
    delete[] carried;
}
