/*
 * Fills a selected area with a run of colours, ordered by brightness, as rings, from a light
 * point, or from one side to the other. The area, colours and light point are kept at file scope,
 * so they outlast the dialog that is closed to pick an area. The computation gives every cell a
 * level, merges levels down towards the number of colours and writes them as colour numbers into a
 * chart. The preview draws that chart in the sorted colours, while OK builds a design from it and
 * pastes it through the floating copy.
 */
#include "tools/auto_shading_dialog.h"

#include "chart/chart.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/dialog_helpers.h"
#include "foundation/memory.h"
#include "palette/palette_colour.h"
#include "platform/base/crt_runtime.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/wnd.h"
#include "shell/post_frame_command.h"
#include "threads/chart_entry.h"
#include "threads/edit_thread_charts_dlg.h"
#include "tools/colour_region.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kPreview = 1453;
constexpr int kHint = 2423;
constexpr int kReverse = 2418;
constexpr int kGradual = 2429;
constexpr int kSelectArea = 1299;
constexpr int kSelectColours = 1367;
// The kinds' radio buttons in template order.
constexpr int kKindButtons[4] = {2419, 2422, 2420, 2421};
// A quarter holds a colour number of at most 255.
constexpr int kMaxLevels = 255;

ShadingArea g_area;
CChartColumn g_colours;
// In pixels of the preview control; negative until the first paint puts it in the middle.
POINT g_light{-1, -1};
int g_lastKind = 0;

int Brightness(const CChartEntry& e)
{
    return (e.GetRed() + e.GetGreen() + e.GetBlue()) / 3;
}

// The levels of the area's cells within its box, one per cell, 0 outside
// the area; the highest level is returned through top.
std::vector<int> LevelsByKind(const std::vector<char>& inArea, int w, int h, int kind, double lightX, double lightY,
                              long long* top)
{
    std::vector<int> level((size_t)w * (size_t)h, 0);
    auto at = [&](int m, int o) -> int& { return level[(size_t)o * (size_t)w + (size_t)m]; };
    auto inside = [&](int m, int o) { return inArea[(size_t)o * (size_t)w + (size_t)m] != 0; };
    *top = 1;
    switch (kind) {
    case kShadingRipple: {
        // Rings from the edge: the chessboard distance to the nearest cell
        // outside the area or outside the box, in two sweeps.
        const int far = w + h + 2;
        for (int o = 0; o < h; o++)
            for (int m = 0; m < w; m++)
                at(m, o) = inside(m, o) ? far : 0;
        auto neighbour = [&](int m, int o) { return m < 0 || o < 0 || m >= w || o >= h ? 0 : at(m, o); };
        // This sweep carries distances from above and the left, the next one from below and the
        // right. In a full 3 by 3 box the middle cell of the bottom row gets 2 here and is lowered
        // to 1 by the second sweep.
        for (int o = 0; o < h; o++)
            for (int m = 0; m < w; m++)
                if (at(m, o))
                    at(m, o) = std::min({at(m, o), neighbour(m - 1, o) + 1, neighbour(m - 1, o - 1) + 1,
                                         neighbour(m, o - 1) + 1, neighbour(m + 1, o - 1) + 1});
        for (int o = h - 1; o >= 0; o--)
            for (int m = w - 1; m >= 0; m--)
                if (at(m, o))
                    at(m, o) = std::min({at(m, o), neighbour(m + 1, o) + 1, neighbour(m + 1, o + 1) + 1,
                                         neighbour(m, o + 1) + 1, neighbour(m - 1, o + 1) + 1});
        for (int v : level)
            *top = std::max<long long>(*top, v);
        break;
    }
    case kShadingLightSource: {
        // Brightest at the light: a 3 by 4 box has a diagonal of 5, so the top is 6 and a cell 2.8
        // away gets 6 - 2 = 4. The clamp to 1 matters for a light far outside the box, as 0 would
        // take the cell out of the area.
        const long long t = (long long)std::hypot((double)w, (double)h) + 1;
        *top = t;
        for (int o = 0; o < h; o++)
            for (int m = 0; m < w; m++)
                if (inside(m, o))
                    at(m, o) = (int)std::clamp<long long>(t - (long long)std::hypot(m - lightX, o - lightY), 1, t);
        break;
    }
    case kShadingTopBottom:
        *top = h;
        // Rows count from 1, because 0 means outside the area.
        for (int o = 0; o < h; o++)
            for (int m = 0; m < w; m++)
                if (inside(m, o))
                    at(m, o) = o + 1;
        break;
    default:
        *top = w;
        for (int o = 0; o < h; o++)
            for (int m = 0; m < w; m++)
                if (inside(m, o))
                    at(m, o) = m + 1;
        break;
    }
    return level;
}

} // namespace

ShadingArea& GetShadingArea()
{
    return g_area;
}

CChartColumn& GetShadingColours()
{
    return g_colours;
}

int& GetLastShadingKind()
{
    return g_lastKind;
}

void SelectShadingArea(int column, int row)
{
    CNestedWaitCursor wait;
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // The area is kept in half cells, two each way per cell, so that cells can belong to it in
    // part.
    g_area.width = 2 * document->GetWidth();
    g_area.height = 2 * document->GetHeight();
    g_area.set.assign((size_t)g_area.width * (size_t)g_area.height, 0);
    const int colour = GetFillCell(column, row).GetTopLeft();
    CollectColourRegion(column, row, colour, [](int hx, int hy) {
        // Half cells beyond the design are dropped. Without the test an hx equal to the width
        // would mark the first half cell of the next row.
        if (hx >= 0 && hy >= 0 && hx < g_area.width && hy < g_area.height)
            g_area.set[(size_t)hy * (size_t)g_area.width + (size_t)hx] = 1;
    });
}

BOOL ComputeShadingChart(const ShadingArea& area, int kind, BOOL gradual, int colourCount, double lightX,
                         double lightY, BOOL lightSet, CChart* target, int* left, int* top)
{
    // A fixed seed makes the dithering below repeatable: the same area, options and colour count
    // give the same pattern in the preview and on OK.
    crt_srand(345);
    // At least 1, so the divisions by n below are defined even when no colour has been chosen.
    const int n = std::clamp(colourCount, 1, kMaxLevels);
    // The box of the set half cells, in cells.
    int x0 = area.width, y0 = area.height, x1 = -1, y1 = -1;
    for (int hy = 0; hy < area.height; hy++)
        for (int hx = 0; hx < area.width; hx++)
            if (area.IsSet(hx, hy)) {
                x0 = std::min(x0, hx);
                x1 = std::max(x1, hx);
                y0 = std::min(y0, hy);
                y1 = std::max(y1, hy);
            }
    if (x1 < 0)
        return FALSE;
    // From half cells to cells, both ends inclusive: half cells 3 to 8 become cells 1 to 4, four
    // cells wide.
    x0 /= 2;
    x1 /= 2;
    y0 /= 2;
    y1 /= 2;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (!IsValidChartSize(w, h))
        return FALSE;
    // A cell is in the area as soon as one of its quarters is set; bit 0 of q picks the right half
    // and bit 1 the lower one.
    std::vector<char> inArea((size_t)w * (size_t)h, 0);
    for (int o = 0; o < h; o++)
        for (int m = 0; m < w; m++)
            for (int q = 0; q < 4; q++)
                if (area.IsSet(2 * (x0 + m) + (q & 1), 2 * (y0 + o) + (q >> 1)))
                    inArea[(size_t)o * (size_t)w + (size_t)m] = 1;
    // The light is measured in cells from the box's corner, not from the design's.
    if (!lightSet) {
        lightX = w / 2.0;
        lightY = h / 2.0;
    }
    long long t = 1;
    std::vector<int> level = LevelsByKind(inArea, w, h, kind, lightX, lightY, &t);

    // The counts of every level up to the highest one: a tall or wide box
    // or a long diagonal reaches far beyond 255 levels before they are
    // merged down to the colours.
    std::vector<long long> count((size_t)t + 1, 0);
    for (int v : level)
        count[(size_t)v]++;
    long long total = 0;
    for (long long k = 1; k <= t; k++)
        total += count[(size_t)k];
    // The cells one colour should cover. For 100 cells and 4 colours that is 25, or (25 + 2) / 4 =
    // 6 when gradual.
    const long long share = gradual ? (total / n + 2) / 4 : total / n;
    // Each original level's place after the merges.
    std::vector<long long> place((size_t)t + 1);
    for (long long k = 0; k <= t; k++)
        place[(size_t)k] = k;
    // Each pass joins level w2 to the one below it and so removes one level. Unless a better place
    // is found, w2 is the top level; this also drops an empty top, and in gradual ripples folds a
    // top ring smaller than the one beneath it.
    while (t > n) {
        long long w2 = t;
        const long long ct = count[(size_t)t];
        if (ct != 0 && (!gradual || kind != kShadingRipple || t <= 2 || ct >= count[(size_t)t - 1])) {
            long long acc = 0;
            // Looks for the first empty level, or the first k where taking in level k + 1 brings
            // the running total closer to k shares. With counts 3, 3, 4 and two colours the share
            // is 5: at k = 1, 6 is closer than 3, so levels 1 and 2 join and the counts become 6
            // and 4.
            for (long long k = 1; k <= t - 1; k++) {
                acc += count[(size_t)k];
                if (count[(size_t)k] == 0) {
                    w2 = k;
                    break;
                }
                if (std::llabs(acc + count[(size_t)k + 1] - share * k) < std::llabs(acc - share * k)) {
                    w2 = k + 1;
                    break;
                }
            }
            // A gradual shading does not join two filled levels here. It stops with t still above
            // n and leaves the rest to the dithering.
            if (gradual && count[(size_t)w2] > 0)
                break;
        }
        // Level 1 must not join level 0, which stands for cells outside the area. An empty level 1
        // takes in level 2 instead, which exists because t is above n and so at least 2.
        if (w2 == 1)
            w2 = 2;
        // Follows the original levels through the merge: those at w2 or higher move down one. The
        // cells themselves are rewritten once, after the loop.
        for (long long& p : place)
            if (p >= w2)
                p--;
        count[(size_t)w2 - 1] += count[(size_t)w2];
        count.erase(count.begin() + w2);
        t--;
    }
    for (int& v : level)
        v = (int)place[(size_t)v];
    // Spreads the t remaining levels over n colours, choosing at random between the two nearest.
    // With n = 3 and t = 5, level 2 lies at 50 hundredths, so adding 0 to 99 gives colour 1 or 2
    // about equally often; levels 1 and t land exactly on colours 1 and n.
    if (gradual && t > n && n > 1) {
        // The random numbers are handed out column by column, so swapping the loops would change
        // the pattern.
        for (int m = 0; m < w; m++)
            for (int o = 0; o < h; o++) {
                int& v = level[(size_t)o * (size_t)w + (size_t)m];
                if (v > 0)
                    v = (int)(((long long)(n - 1) * (v - 1) * 100 / (t - 1) + crt_rand() % 100) / 100 + 1);
            }
    }
    // A merge stopped early with a single colour leaves higher levels: they
    // take the last colour.
    for (int& v : level)
        v = std::min(v, n);

    // The caller's left and top are written after this succeeds; on FALSE they keep their values.
    if (!target->AllocateGrid(w, h))
        return FALSE;
    *left = x0;
    *top = y0;
    for (int o = 0; o < h; o++)
        for (int m = 0; m < w; m++) {
            const int v = level[(size_t)o * (size_t)w + (size_t)m];
            if (v == 0)
                continue;
            // Quarters outside the area stay 0, so a cell that is partly selected is coloured in
            // part.
            auto q = [&](int dx, int dy) { return area.IsSet(2 * (x0 + m) + dx, 2 * (y0 + o) + dy) ? v : 0; };
            target->SetCellAt(m, o, CCell(q(0, 0), q(1, 0), q(0, 1), q(1, 1)));
        }
    return TRUE;
}

// ---- The dialog ----

void CAutoShadingDlg::CPreviewButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (dialog)
        dialog->PaintPreview(item);
}

CAutoShadingDlg::CAutoShadingDlg() : CHelpDialog(455, AfxGetMainWnd()), m_kind(g_lastKind)
{
    // The preview button paints through this pointer, which stays valid because the button is a
    // member of the dialog.
    m_preview.dialog = this;
}

BOOL CAutoShadingDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_preview.SubclassDlgItem(kPreview, this);
    m_preview.SetOwner(this);
    // The clamp keeps the index within the four buttons, whatever kind was remembered.
    CheckRadioButton(kKindButtons[0], kKindButtons[3], kKindButtons[std::clamp(m_kind, 0, 3)]);
    CheckDlgButton(kReverse, BST_UNCHECKED);
    CheckDlgButton(kGradual, BST_UNCHECKED);
    if (CWnd* hint = GetDlgItem(kHint))
        hint->EnableWindow(m_kind == kShadingLightSource);
    // OK (id 1) starts disabled; PaintPreview enables it once there are colours and a computed
    // chart.
    if (CWnd* ok = GetDlgItem(1))
        ok->EnableWindow(FALSE);
    return TRUE;
}

void CAutoShadingDlg::ReadControls()
{
    m_reverse = IsDlgButtonChecked(kReverse) == BST_CHECKED;
    m_gradual = IsDlgButtonChecked(kGradual) == BST_CHECKED;
    // If no radio button is checked, the earlier kind stays.
    for (int k = 0; k < 4; k++)
        if (IsDlgButtonChecked(kKindButtons[k]) == BST_CHECKED)
            m_kind = k;
}

void CAutoShadingDlg::RedrawPreview()
{
    if (CWnd* preview = GetDlgItem(kPreview))
        preview->Invalidate(FALSE);
    // Paints at once instead of waiting for the next paint message, which also brings the OK
    // button up to date, as PaintPreview sets it.
    if (m_preview.m_hWnd)
        m_preview.UpdateWindow();
}

BOOL CAutoShadingDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        // Any change of kind or option is read, the hint is enabled for the light source alone,
        // and the preview is computed anew.
        if (id == kReverse || id == kGradual || std::find(kKindButtons, kKindButtons + 4, id) != kKindButtons + 4) {
            ReadControls();
            if (CWnd* hint = GetDlgItem(kHint))
                hint->EnableWindow(m_kind == kShadingLightSource);
            RedrawPreview();
            return TRUE;
        }
        if (id == kSelectColours) {
            OnSelectColours();
            return TRUE;
        }
        if (id == kSelectArea) {
            OnSelectArea();
            return TRUE;
        }
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

void CAutoShadingDlg::OnPreviewPoint(int x, int y)
{
    if (m_kind != kShadingLightSource)
        return;
    // Kept in pixels as clicked; Compute turns it into cells.
    g_light = POINT{x, y};
    RedrawPreview();
}

void CAutoShadingDlg::OnSelectColours()
{
    CChartColumn chosen;
    INT_PTR result;
    {
        // The colours as the chart shows them, after its brightness and
        // saturation correction, as every other Add Colours caller takes them.
        CEditThreadChartsDlg dialog(0, &chosen, 1, 0, 1, 0, 0, this);
        result = dialog.DoModal();
    }
    // Cancelling, or choosing nothing, leaves the earlier colours in place.
    if (result != IDCANCEL && chosen.GetCount() > 0) {
        g_colours = chosen;
        RedrawPreview();
    }
}

void CAutoShadingDlg::OnSelectArea()
{
    ReadControls();
    // Remembered because the next dialog's constructor starts from this kind. Closing with
    // IDCANCEL bypasses OnOK, so nothing is pasted.
    g_lastKind = m_kind;
    SetCurrentTool(4, 154, 0);
    EndDialog(IDCANCEL);
}

// The order decides the shading, since the first colour here becomes number 1 and serves the
// lowest level: darkest first, or brightest first when reversed.
std::vector<CChartEntry> CAutoShadingDlg::SortedColours() const
{
    std::vector<CChartEntry> colours;
    for (int i = 0; i < g_colours.GetCount(); i++)
        colours.push_back(*g_colours.GetEntry(i));
    for (size_t i = 0; i < colours.size(); i++)
        for (size_t j = i + 1; j < colours.size(); j++) {
            const bool darker = Brightness(colours[j]) < Brightness(colours[i]);
            // In reverse, colours of equal brightness are exchanged as well, so ties do not keep
            // the order in which they were chosen.
            if (m_reverse ? !darker : darker)
                std::swap(colours[i], colours[j]);
        }
    return colours;
}

BOOL CAutoShadingDlg::Compute(CChart* target, int* left, int* top, int colourCount)
{
    const int cellSize = GetLastPreviewCellSize();
    // With no drawn preview to measure against, the light counts as not set and the middle of the
    // box is used.
    const bool previewed = cellSize > 0 && g_light.x >= 0 && g_light.y >= 0;
    // Pixels to cells of the box: a light at x = 95 with the preview's left at 15 and cells of 8
    // pixels lies at 10.0.
    const double lx = previewed ? (double)(g_light.x - GetLastPreviewLeft()) / cellSize : 0;
    const double ly = previewed ? (double)(g_light.y - GetLastPreviewTop()) / cellSize : 0;
    return ComputeShadingChart(g_area, m_kind, m_gradual, colourCount, lx, ly, previewed ? TRUE : FALSE, target,
                               left, top);
}

void CAutoShadingDlg::PaintPreview(LPDRAWITEMSTRUCT item)
{
    const std::vector<CChartEntry> colours = SortedColours();
    RECT rect = item->rcItem;
    if (g_light.x < 0 || g_light.y < 0)
        g_light = POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(item->hDC, &rect, brush);
    DeleteObject(brush);
    Draw3DFrame(item->hDC, &rect);
    CChart chart;
    int left = 0, top = 0;
    BOOL ok = Compute(&chart, &left, &top, (int)colours.size());
    if (ok) {
        // Indexed by the chart's colour numbers, which start at 1; entry 0 is left for cells
        // without colour.
        COLORREF table[256] = {};
        for (size_t k = 0; k < colours.size() && k < 255; k++)
            table[k + 1] = RGB(colours[k].GetRed(), colours[k].GetGreen(), colours[k].GetBlue());
        CDC* dc = CDC::FromHandle(item->hDC);
        chart.DrawPreview(dc, rect.left, rect.top, rect.right, rect.bottom, table, FALSE, FALSE, FALSE);
    }
    // The colours are tested too, because Compute treats a count of 0 as 1 and can succeed without
    // any.
    if (CWnd* okButton = GetDlgItem(1))
        okButton->EnableWindow(ok && !colours.empty());
}

void CAutoShadingDlg::OnOK()
{
    ReadControls();
    g_lastKind = m_kind;
    const std::vector<CChartEntry> colours = SortedColours();
    // One below the limit, because the last colour index is set to n + 1: 254 colours give 255.
    const int n = std::min((int)colours.size(), kMaxLevels - 1);
    auto* shading = new CDesign;
    int left = 0, top = 0;
    if (n >= 1 && Compute(shading, &left, &top, n)) {
        shading->SetLastColourIndex(n + 1);
        for (int i = 0; i < n; i++) {
            // Colour i of the sorted list goes to palette place i + 1, matching the numbers
            // Compute writes into the cells.
            CPaletteColour& colour = shading->GetColourRef(CString(), i + 1);
            colour.Clear();
            colour.SetThreadNumber(colours[(size_t)i].GetChartName(), colours[(size_t)i].GetNumber());
            colour.SetName(colours[(size_t)i].GetName());
            colour.SetChartRgb(CString(), RGB(colours[(size_t)i].GetRed(), colours[(size_t)i].GetGreen(),
                                              colours[(size_t)i].GetBlue()));
        }
        // The shading takes the floating copy's place just for the paste. The second exchange puts
        // the user's own copy back and returns the shading, which is then deleted.
        CDesign* previous = ExchangeFloatingCopy(shading);
        PasteFloatingDesign(left, top, 0, 1);
        delete ExchangeFloatingCopy(previous);
    } else {
        delete shading;
    }
    CBaseDialog::OnOK();
}

void RunAutoShading()
{
    if (!GetActiveDocument())
        return;
    // Tool 154 is the one OnSelectArea starts; it is ended before the dialog opens again.
    if (GetCurrentToolId() == 154)
        CancelCurrentTool();
    // Recorded before the dialog runs, since OnOK changes the design while DoModal is still
    // active.
    RecordUndoStep("auto shade", TRUE);
    CAutoShadingDlg dialog;
    dialog.DoModal();
}
