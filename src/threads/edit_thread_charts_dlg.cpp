/*
 * Runs one dialog that edits, browses or picks colours from the installed thread or fabric charts,
 * depending on the mode flags given to the constructor. LoadChartList first fills m_charts with
 * menu entries; PrepareChart loads and orders a chart when it is needed, with m_loaded and
 * m_orderState kept in step by index. A tab choice leads through GetTabChartIndex to m_current, on
 * which the grid and buttons work. The last chart is remembered across dialogs in function
 * statics. A posted command builds the grid after OnInitDialog. OK fills m_result or, in edit
 * mode, saves the charts.
 */
#include "threads/edit_thread_charts_dlg.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "palette/chart_symbols_dlg.h"
#include "document/tavel_doc.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/tab_ctrl.h"
#include "platform/windows/tool_tip_messages.h"
#include "platform/windows/window_dc.h"
#include "shell/main_frame.h"
#include "threads/chart_preference_dialogs.h"
#include "threads/print_chart_dlg.h"
#include "threads/chart_registry.h"
#include "threads/chart_setup_dialogs.h"
#include "threads/thread_chart.h"
#include "threads/thread_charts_dialog_ids.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

constexpr int kBuildGridCommand = 5008;
constexpr int kOkButton = 1310;
constexpr int kMakerTabs = 2783;
constexpr int kSave = 1069;
constexpr int kSaveAll = 1070;
constexpr int kSetupCharts = 1313;
constexpr int kSortChart = 2165;
constexpr int kPrintChart = 2729;
constexpr int kSymbols = 1820;
constexpr int kLowerInfo = 1300;

CTabCtrl* Tabs(CWnd* dialog, int id)
{
    return static_cast<CTabCtrl*>(CWnd::FromHandle(::GetDlgItem(dialog->m_hWnd, id)));
}

CString TabText(CTabCtrl* tabs, int index)
{
    // The zeroed buffer is also the answer for a null control or no selection: an empty text.
    // Longer tab texts are cut at 255 characters.
    char buffer[256] = {};
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    if (tabs && index >= 0)
        tabs->GetItem(index, &item);
    return buffer;
}

CString MakerOf(const CString& chart)
{
    CString maker;
    // Only a registered chart is asked for its maker; any other gets an empty one, which
    // FillChartTabs treats as a maker of its own.
    if (FindChartIndex(chart) >= 0)
        GetChartMaker(&maker, chart);
    return maker;
}

} // namespace

CString& CEditThreadChartsDlg::RememberedChart()
{
    static CString chart;
    return chart;
}

CString& CEditThreadChartsDlg::RememberedNumber()
{
    static CString number;
    return number;
}

int& CEditThreadChartsDlg::ChartOrder()
{
    // The stored setting is read on the first call only; OnSortChart therefore updates both this
    // copy and the setting.
    static int order = GetChartOrder();
    return order;
}

CEditThreadChartsDlg::CEditThreadChartsDlg(int fabric, CChartColumn* result, int addColours, int edit,
                                           int correctedColours, int blend, int addBlend, CWnd* parent)
    : CHelpDialog(IDD_EDIT_THREAD_CHARTS, parent), m_fabric(fabric), m_correctedColours(correctedColours),
      m_edit(edit), m_addColours(addColours), m_blend(blend), m_addBlend(addBlend),
      m_multiSelect(addColours || blend ? 1 : 0), m_result(result)
{
    EnsureChartList();
    LoadChartList();
    for (auto& column : m_cells) {
        for (auto& cell : column) {
            cell = std::make_unique<CChartColourCellButton>(this);
            cell->SetDragRecord(&m_drag);
        }
    }
    for (auto& swatch : m_strip)
        swatch = std::make_unique<CChartColourButton>();
    // The number is dropped for every mode, and only plain selection fills it again from the
    // current drawing colour. The other modes reopen at the last chart with no colour selected.
    RememberedNumber().Empty();
    if (!m_edit && !m_addColours && !m_blend) {
        if (CTavelDoc* document = GetActiveDocument()) {
            CDesign* design = document;
            const CPaletteColour& colour = design->GetColour(design->GetChartName(), GetCurrentDrawingColour());
            CString chart;
            colour.GetFirstChartName(&chart);
            // A colour without a chart leaves the chart of the last dialog in place.
            if (!chart.IsEmpty()) {
                RememberedChart() = chart;
                colour.GetThreadNumber(&RememberedNumber(), chart);
            }
        }
    }
}

CEditThreadChartsDlg::~CEditThreadChartsDlg()
{
    DeleteCharts();
    RedrawAll();
    RedrawPaletteBar();
}

void CEditThreadChartsDlg::DeleteCharts()
{
    // m_current points into m_charts, so it is cleared before the charts are destroyed. The three
    // vectors share their index and are emptied together.
    m_current = nullptr;
    m_charts.clear();
    m_loaded.clear();
    m_orderState.clear();
}

void CEditThreadChartsDlg::LoadChartList()
{
    DeleteCharts();
    for (int index = 0; index < CHART_MAX_CHARTS; ++index) {
        auto chart = std::make_unique<CThreadChart>();
        // Reading stops at the first missing entry, so a position in m_charts equals the index
        // that PrepareChart passes to LoadByIndex.
        if (!chart->ReadMenuEntry(index))
            break;
        m_charts.push_back(std::move(chart));
    }
    m_loaded.assign(m_charts.size(), 0);
    m_orderState.assign(m_charts.size(), 0);
    m_current = m_charts.empty() ? nullptr : m_charts[0].get();
}

CThreadChart* CEditThreadChartsDlg::GetChart(int index)
{
    return index >= 0 && index < GetChartCount() ? m_charts[(size_t)index].get() : nullptr;
}

CString CEditThreadChartsDlg::GetModeCaption() const
{
    if (m_fabric && m_edit)
        return "Edit Fabric Charts";
    if (m_fabric)
        return "Select Fabric";
    if (m_edit)
        return "Edit Thread Charts";
    if (m_blend && m_addBlend)
        return "Add Blend Colour";
    if (m_blend)
        return "Select Blend Colour";
    if (m_addColours)
        return "Add Colours";
    return "Select Colour";
}

void CEditThreadChartsDlg::FitToMainFrame()
{
    CMainFrame* frame = GetMainFrame();
    if (!frame || !frame->m_hWnd)
        return;
    // The target is the main frame's client area in screen coordinates, as the dialog is moved by
    // screen position at the end.
    RECT target{};
    frame->GetClientRect(&target);
    frame->ClientToScreen(&target);
    // Beside a palette bar that keeps its colours on a screen of more
    // than 256 colours.
    if (HDC screen = ::GetDC(nullptr)) {
        const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
        ::ReleaseDC(nullptr, screen);
        CPaletteBar* bar = GetPaletteBar();
        if (bits != 8 && bar && bar->m_hWnd) {
            RECT barRect{};
            GetPaletteBarWindowRect(&barRect);
            target.left += barRect.right - barRect.left;
        }
    }
    RECT window{};
    GetWindowRect(&window);
    const int dx = (target.right - target.left) - (window.right - window.left);
    const int dy = (target.bottom - target.top) - (window.bottom - window.top);
    HWND makers = ::GetDlgItem(m_hWnd, kMakerTabs);
    if (!makers)
        return;
    RECT tab{};
    ::GetWindowRect(makers, &tab);
    // The tab's old rectangle is measured once, before any child moves, so each control is placed
    // against the same reference whatever the window order.
    ScreenToClient(&tab);
    const int tabWidth = std::max<int>(1, tab.right - tab.left);
    const int tabHeight = std::max<int>(1, tab.bottom - tab.top);
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        ::GetWindowRect(child, &r);
        ScreenToClient(&r);
        // The tab controls take the whole growth. Controls to the right of the maker tabs move by
        // dx and down in proportion: one 100 below the tab's top moves 50 when a tab 400 high
        // grows by 200. Controls beginning in the lowest third or below move by the full dy and
        // are stretched sideways in the ratio of the widths; the rest stay where they are.
        const int id = ::GetDlgCtrlID(child);
        if (id == kMakerTabs || id == kChartTabs) {
            r.right += dx;
            r.bottom += dy;
        } else if (r.left > tab.right) {
            ::OffsetRect(&r, dx, (r.top - tab.top) * dy / tabHeight);
        } else if (r.top > tab.bottom - tabHeight / 3) {
            ::OffsetRect(&r, 0, dy);
            // With a tab 400 wide and dx 200, an edge 100 from the tab's left goes to 150.
            r.left = (r.left - tab.left) * (tabWidth + dx) / tabWidth + tab.left;
            r.right = (r.right - tab.left) * (tabWidth + dx) / tabWidth + tab.left;
        } else {
            continue;
        }
        ::MoveWindow(child, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    MoveWindow(target.left, target.top, target.right - target.left, target.bottom - target.top);
}

void CEditThreadChartsDlg::HideControl(int id)
{
    if (HWND control = ::GetDlgItem(m_hWnd, id))
        ::ShowWindow(control, SW_HIDE);
}

void CEditThreadChartsDlg::SetText(int id, const CString& text)
{
    ::SetDlgItemText(m_hWnd, id, text);
}

CString CEditThreadChartsDlg::GetText(int id)
{
    char buffer[512] = {};
    ::GetDlgItemText(m_hWnd, id, buffer, sizeof buffer);
    return buffer;
}

BOOL CEditThreadChartsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    CString caption = GetModeCaption();
    // Bead colours come only from bead charts: with none installed the
    // list is empty, and the caption says why.
    if (IsBeadChartMode() && m_charts.empty())
        caption += " - a bead chart is needed, and none is installed";
    SetWindowText(caption);
    FitToMainFrame();
    if (!m_edit) {
        for (int id : {1058, 1059, 1060, 1061, 1062, 1063, 1038, 1039, 1040, 1041, 1011, 1043, 1044, 1045, 1046, 1047,
                       1018, 1049, kSave, kSaveAll, kAddColoursButton, kSetupCharts, kSymbols})
            HideControl(id);
        if (m_fabric) {
            HideControl(kSortChart);
            HideControl(kPrintChart);
        }
    } else {
        HideControl(kChartNumbers);
        HideControl(kPrintChart);
    }
    for (int id : {kMakerTabs, kChartTabs}) {
        if (CTabCtrl* tabs = Tabs(this, id); tabs && tabs->m_hWnd)
            tabs->SetPadding(CSize(10, 2));
    }
    // Chart 0 is loaded first because it stays current when FillChartTabs doesn't find a
    // remembered chart.
    PrepareChart(0);
    FillChartTabs(TRUE, TRUE);
    for (int id : {1044, 1045, 1046})
        ::SendDlgItemMessage(m_hWnd, id, UDM_SETRANGE32, 0, 255);
    ::SendDlgItemMessage(m_hWnd, 1047, UDM_SETRANGE32, 0, 239);
    ::SendDlgItemMessage(m_hWnd, 1018, UDM_SETRANGE32, 0, 240);
    ::SendDlgItemMessage(m_hWnd, 1049, UDM_SETRANGE32, 0, 240);
    UpdateColourEdits(TRUE);
    // Posted rather than called, so the grid is built from OnCommand once this function has
    // returned and the message loop runs.
    PostMessage(WM_COMMAND, kBuildGridCommand, 0);
    return TRUE;
}

BOOL CEditThreadChartsDlg::PreTranslateMessage(MSG* msg)
{
    if (m_toolTip.m_hWnd)
        m_toolTip.RelayEvent(msg);
    return CBaseDialog::PreTranslateMessage(msg);
}

void CEditThreadChartsDlg::PrepareChart(int index)
{
    CThreadChart* chart = GetChart(index);
    if (!chart)
        return;
    // A chart is loaded when it is first needed, and a fresh load stands in file order, which
    // m_orderState records as 0.
    if (!m_loaded[(size_t)index]) {
        chart->LoadByIndex(index);
        m_loaded[(size_t)index] = 1;
        m_orderState[(size_t)index] = 0;
    }
    // Edit and fabric modes keep the order they have; otherwise a chart already in the wanted
    // order is left alone. After a switch to order 1, each chart is sorted the next time it is
    // shown and not again after that.
    if (m_orderState[(size_t)index] == ChartOrder() || m_edit || m_fabric)
        return;
    if (ChartOrder() == 1) {
        chart->SortIntoColumns(m_visibleRows);
        m_orderState[(size_t)index] = 1;
    } else {
        // Sorting can't be undone in place, so the columns are emptied and the chart is read anew.
        chart->RemoveAllColumns();
        chart->LoadByIndex(index);
        m_orderState[(size_t)index] = 0;
    }
}

CString CEditThreadChartsDlg::GetMakerTabText()
{
    CTabCtrl* tabs = Tabs(this, kMakerTabs);
    return tabs && tabs->m_hWnd ? TabText(tabs, tabs->GetCurSel()) : CString("<All>");
}

void CEditThreadChartsDlg::FillChartTabs(BOOL rebuildMakers, BOOL initial)
{
    CTabCtrl* makers = Tabs(this, kMakerTabs);
    CTabCtrl* charts = Tabs(this, kChartTabs);
    if (!makers || !charts || !makers->m_hWnd || !charts->m_hWnd)
        return;
    if (rebuildMakers) {
        makers->DeleteAllItems();
        makers->InsertItem(0, "<All>");
        // Makers are collected in the order in which their charts first appear, each once. Four
        // charts by A, B, A and C give the tabs <All>, A, B and C.
        std::vector<CString> seen;
        for (auto& chart : m_charts) {
            const CString maker = MakerOf(chart->GetName());
            bool present = false;
            for (const CString& s : seen)
                present = present || s == maker;
            if (!present) {
                seen.push_back(maker);
                makers->InsertItem(makers->GetItemCount(), maker);
            }
        }
        int selected = 0;
        bool remembered = false;
        for (auto& chart : m_charts)
            remembered = remembered || chart->GetName() == RememberedChart();
        // A chart of the user's own has a maker tab without text; it is
        // selected like any maker's when that chart was shown last.
        if (initial && remembered) {
            const CString maker = MakerOf(RememberedChart());
            for (int i = 1; i < makers->GetItemCount(); ++i) {
                if (TabText(makers, i) == maker) {
                    selected = i;
                    break;
                }
            }
        }
        makers->SetCurSel(selected);
    }
    // The chart tabs are filled after the maker is selected, as that selection filters them. Tab
    // positions therefore need not match indexes in m_charts.
    const CString maker = GetMakerTabText();
    charts->DeleteAllItems();
    for (auto& chart : m_charts) {
        if (maker == "<All>" || MakerOf(chart->GetName()) == maker)
            charts->InsertItem(charts->GetItemCount(), chart->GetName());
    }
    charts->SetCurSel(0);
    // Setting a tab from code sends no TCN_SELCHANGE, so a caller that passes FALSE for initial
    // has to set m_current itself.
    if (!initial) {
        m_current = nullptr;
    } else {
        for (int i = 0; i < GetChartCount(); ++i) {
            if (m_charts[(size_t)i]->GetName() != RememberedChart())
                continue;
            m_current = m_charts[(size_t)i].get();
            for (int t = 0; t < charts->GetItemCount(); ++t) {
                if (TabText(charts, t) == RememberedChart()) {
                    charts->SetCurSel(t);
                    break;
                }
            }
            PrepareChart(i);
            int column = 0, entry = 0;
            if (!RememberedNumber().IsEmpty() && m_current->FindByNumber(RememberedNumber(), &column, &entry)) {
                m_current->SetSelectionCount(column, entry, 1);
                // A key packs a cell's place as column times 65536 plus entry: column 2, entry 5
                // is 131077.
                m_selectedKey = column * 65536 + entry;
                m_current->SetFirstVisibleColumn(column);
            }
            break;
        }
    }
    makers->SetPadding(CSize(10, 2));
    charts->SetPadding(CSize(10, 2));
}

int CEditThreadChartsDlg::GetTabChartIndex()
{
    CTabCtrl* charts = Tabs(this, kChartTabs);
    CString text = TabText(charts, charts ? charts->GetCurSel() : -1);
    // A leading "** " is not part of the chart's name: "** DMC" is looked up as "DMC".
    if (text.Left(3) == "** ")
        text = text.Mid(3);
    // The chart is found by name because the tabs may show one maker's charts only. Without a
    // match the answer is 0, for which GetChart still returns null when no chart is installed.
    for (int i = 0; i < GetChartCount(); ++i) {
        if (m_charts[(size_t)i]->GetName() == text)
            return i;
    }
    return 0;
}

void CEditThreadChartsDlg::OnSelectChartTab()
{
    const int index = GetTabChartIndex();
    m_current = GetChart(index);
    PrepareChart(index);
    // Keys are places in the chart that was shown before, so they mean nothing in the new one.
    m_selectedKey = -1;
    m_foundKey = -1;
    LayoutGrid();
    UpdateControlStates();
    UpdateInfoLines();
}

void CEditThreadChartsDlg::OnSelectMakerTab()
{
    // The call leaves m_current null and the first tab selected; OnSelectChartTab then makes that
    // tab's chart current.
    FillChartTabs(FALSE, FALSE);
    OnSelectChartTab();
}

void CEditThreadChartsDlg::UpdateInfoLines()
{
    const int index = GetTabChartIndex();
    CThreadChart* chart = GetChart(index);
    const CString name = chart ? chart->GetName() : CString();
    CString note, notice, credit, dmcNote;
    if (FindChartIndex(name) >= 0) {
        GetChartNote(&note, name);
        GetChartNotice(&notice, name);
        GetChartCredit(&credit, name);
    }
    GetChartNote(&dmcNote, "DMC");
    // A note equal to DMC's is shown as it stands; any other is taken as the mark of variegated
    // threads and completed into a sentence.
    if (!note.IsEmpty() && note != dmcNote)
        note += " represent variegated threads";
    const CString background = chart && chart->HasBackground() ? "* represent background colours" : "";
    CString upper, lower;
    // A notice takes the lower line for itself and moves the credit up beside the note.
    if (!notice.IsEmpty()) {
        lower = notice;
        upper = credit + "     " + note;
    } else {
        upper = note;
        lower = credit;
    }
    // The background remark goes to the shorter line, or to the lower one if both are equally
    // long. An empty upper line takes it without the spacing.
    if (!background.IsEmpty()) {
        if (upper.IsEmpty())
            upper = background;
        else if (upper.GetLength() < lower.GetLength())
            upper += "       " + background;
        else
            lower += "       " + background;
    }
    SetText(kUpperInfo, upper);
    SetText(kLowerInfo, lower);
    CString count;
    if (m_multiSelect)
        count.Format(" %d colours selected", m_stripCount);
    SetText(kSelectionCount, count);
}

void CEditThreadChartsDlg::UpdateSaveButtons()
{
    bool any = false;
    for (size_t i = 0; i < m_charts.size(); ++i)
        any = any || (m_loaded[i] && m_charts[i]->IsModified());
    ::EnableWindow(::GetDlgItem(m_hWnd, kSave), m_current && m_current->IsModified());
    ::EnableWindow(::GetDlgItem(m_hWnd, kSaveAll), any);
}

void CEditThreadChartsDlg::AskSaveChangedCharts()
{
    if (!m_edit)
        return;
    bool any = false;
    for (size_t i = 0; i < m_charts.size(); ++i)
        any = any || (m_loaded[i] && m_charts[i]->IsModified());
    // Returns nothing to the caller: after a No the edits stay in memory and the caller goes on,
    // so OnSortChart and OnSetupCharts may then drop them.
    if (!any || !AskYesNo("Charts have changed", "Do you wish to save the changes?"))
        return;
    CNestedWaitCursor wait;
    for (size_t i = 0; i < m_charts.size(); ++i) {
        if (m_loaded[i] && m_charts[i]->IsModified())
            m_charts[i]->Save();
    }
}

void CEditThreadChartsDlg::OnOkButton()
{
    // OK can come while numbers are still typed but not taken over. They are handled as if the
    // field had lost the focus, and if text remains after that the dialog stays open.
    if (!GetText(kChartNumbers).IsEmpty() && !m_edit) {
        OnNumbersKillFocus();
        if (!GetText(kChartNumbers).IsEmpty())
            return;
    }
    if (m_edit) {
        CNestedWaitCursor wait;
        for (size_t i = 0; i < m_charts.size(); ++i) {
            if (m_loaded[i] && m_charts[i]->IsModified())
                m_charts[i]->Save();
        }
    } else if (m_multiSelect) {
        // Selections count in every loaded chart, not only the one shown, and are collected in the
        // order of m_charts. A chart never loaded is skipped.
        for (size_t i = 0; i < m_charts.size(); ++i) {
            if (!m_loaded[i] || !m_result)
                continue;
            if (m_correctedColours)
                m_charts[i]->CollectSelectedCorrected(m_result);
            else
                m_charts[i]->CollectSelected(m_result);
        }
    } else {
        int column = 0, entry = 0;
        // Without a selection nothing is added, yet the dialog still ends with IDOK, so the caller
        // has to look at the result.
        if (m_result && SelectedEntry(&column, &entry))
            m_result->AddCopy(m_correctedColours ? m_current->GetCorrectedEntry(column, entry)
                                                 : m_current->GetEntry(column, entry));
    }
    if (m_current)
        RememberedChart() = m_current->GetName();
    EndDialog(IDOK);
}

void CEditThreadChartsDlg::OnOK()
{
    // Enter does not close the dialog: OK has its own button.
}

void CEditThreadChartsDlg::OnCancel()
{
    AskSaveChangedCharts();
    CBaseDialog::OnCancel();
}

void CEditThreadChartsDlg::OnSave()
{
    if (!m_current)
        return;
    CNestedWaitCursor wait;
    m_current->Save();
    m_current->SetModified(FALSE);
    UpdateSaveButtons();
}

void CEditThreadChartsDlg::OnSaveAll()
{
    CNestedWaitCursor wait;
    for (size_t i = 0; i < m_charts.size(); ++i) {
        if (!m_loaded[i])
            continue;
        // All loaded charts are saved, changed or not, unlike on OK.
        m_charts[i]->Save();
        m_charts[i]->SetModified(FALSE);
    }
    UpdateSaveButtons();
}

void CEditThreadChartsDlg::OnSymbols()
{
    UpdateData(TRUE);
    if (m_current && ShowChartSymbols(m_current, 0) == 1)
        m_current->SetModified(TRUE);
    UpdateSaveButtons();
    UpdateData(FALSE);
}

void CEditThreadChartsDlg::DoPrintChart()
{
    if (!m_current)
        return;
    CPrintChartDlg dialog(m_current, this);
    dialog.DoModal();
}

void CEditThreadChartsDlg::OnSortChart()
{
    int order = 0;
    CSortChartDlg dialog(&order, this);
    if (dialog.DoModal() != IDOK || !m_current)
        return;
    if (order == 1) {
        m_current->SortIntoColumns(m_visibleRows);
    } else {
        // Reading the chart again would drop unsaved edits: ask first.
        AskSaveChangedCharts();
        m_current->RemoveAllColumns();
        m_current->LoadByIndex(GetTabChartIndex());
    }
    m_selectedKey = -1;
    const int index = GetTabChartIndex();
    // Recorded so that PrepareChart doesn't order this chart again. In edit mode PrepareChart
    // ignores ChartOrder, so the other charts keep their order there.
    if (index < (int)m_orderState.size())
        m_orderState[(size_t)index] = order;
    LayoutGrid();
    UpdateControlStates();
    ChartOrder() = order;
    SetChartOrder(order);
}

void CEditThreadChartsDlg::OnSetupCharts()
{
    // LoadChartList below destroys every chart object, so edits have to be saved before it.
    AskSaveChangedCharts();
    {
        CSetupThreadChartsDlg dialog(this, m_fabric);
        dialog.DoModal();
    }
    // The name is copied from the old charts and tabs while both still exist; afterwards the same
    // chart may have another index, or be gone.
    CThreadChart* tabChart = GetChart(GetTabChartIndex());
    const CString noted = tabChart ? tabChart->GetName() : CString();
    LoadChartList();
    FillChartTabs(TRUE, FALSE);
    m_current = GetChart(0);
    PrepareChart(0);
    CTabCtrl* charts = Tabs(this, kChartTabs);
    for (int i = 0; i < GetChartCount(); ++i) {
        if (m_charts[(size_t)i]->GetName() != noted)
            continue;
        m_current = m_charts[(size_t)i].get();
        PrepareChart(i);
        // All makers are shown after the rebuild, so a chart that still exists has a tab here.
        for (int t = 0; charts && t < charts->GetItemCount(); ++t) {
            if (TabText(charts, t) == noted)
                charts->SetCurSel(t);
        }
        break;
    }
    m_selectedKey = -1;
    LayoutGrid();
    UpdateControlStates();
    UpdateInfoLines();
}

BOOL CEditThreadChartsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case kBuildGridCommand:
        BuildGridControls();
        return TRUE;
    case kOkButton:
        OnOkButton();
        return TRUE;
    case kSave:
        OnSave();
        return TRUE;
    case kSaveAll:
        OnSaveAll();
        return TRUE;
    case kSetupCharts:
        OnSetupCharts();
        return TRUE;
    case kSortChart:
        OnSortChart();
        return TRUE;
    case kPrintChart:
        if (code == BN_CLICKED)
            DoPrintChart();
        return TRUE;
    case kSymbols:
        if (code == BN_CLICKED)
            OnSymbols();
        return TRUE;
    case kAddColoursButton:
        OnAddColoursButton();
        return TRUE;
    case kChartNumbers:
        if (code == EN_KILLFOCUS)
            OnNumbersKillFocus();
        else if (code == EN_CHANGE)
            OnNumbersTyped();
        return TRUE;
    case 1038: case 1039: case 1040: case 1041: case 1011: case 1043:
        if (code == EN_KILLFOCUS)
            OnColourEditKillFocus(id);
        return TRUE;
    default:
        break;
    }
    // 5008 is left out of the range because kBuildGridCommand uses it and is handled above.
    if ((id >= 5001 && id <= 5007) || (id >= 5009 && id <= 5015)) {
        RunChartCommand(id);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CEditThreadChartsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return CBaseDialog::OnNotify(wParam, lParam, result);
    if (header->code == TCN_SELCHANGE && header->idFrom == kChartTabs) {
        OnSelectChartTab();
        return TRUE;
    }
    if (header->code == TCN_SELCHANGE && header->idFrom == kMakerTabs) {
        OnSelectMakerTab();
        return TRUE;
    }
    if (header->code == UDN_DELTAPOS) {
        const int id = (int)header->idFrom;
        if (id == 1044 || id == 1045 || id == 1046 || id == 1047 || id == 1018 || id == 1049) {
            auto* change = reinterpret_cast<NMUPDOWN*>(lParam);
            // OnColourSpin applies the step itself. The result of 1 keeps the up-down control from
            // moving its own position as well.
            OnColourSpin(id, change->iDelta);
            if (result)
                *result = 1;
            return TRUE;
        }
    }
    if (header->code == TTN_NEEDTEXT) {
        auto* tip = reinterpret_cast<TOOLTIPTEXT*>(lParam);
        tip->szText[0] = 0;
        tip->lpszText = tip->szText;
        const int id = (tip->uFlags & TTF_IDISHWND) ? ::GetDlgCtrlID((HWND)header->idFrom) : 0;
        if (id >= CHART_FIRST_CELL_ID && id < CHART_FIRST_CELL_ID + CHART_GRID_ROWS * CHART_GRID_COLUMNS) {
            // Cell ids run row by row: with 10 columns, the id 23 past the first would be row 2,
            // column 3.
            const int row = (id - CHART_FIRST_CELL_ID) / CHART_GRID_COLUMNS;
            const int column = (id - CHART_FIRST_CELL_ID) % CHART_GRID_COLUMNS;
            const int key = GetCell(column, row)->m_key;
            int c = 0, e = 0;
            SplitCellKey(key, &c, &e);
            if (m_current && IsValidCell(key)) {
                const CString name = m_current->GetEntry(c, e).GetName();
                // szText holds 80 characters, and strncpy adds no end to a name of 79 or more; the
                // next line does.
                strncpy(tip->szText, name, 79);
                tip->szText[79] = 0;
            }
        }
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

LRESULT CEditThreadChartsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL) {
        // The low word is the scroll code and the high word the 16-bit thumb position. Returning 0
        // keeps the message from the base class.
        OnHScroll(LOWORD(wParam), HIWORD(wParam), nullptr);
        return 0;
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}
