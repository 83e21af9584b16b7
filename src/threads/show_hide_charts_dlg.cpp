/*
 * Lets the user move chart titles between a shown and a hidden list and stores the hidden ones in
 * the active document's print settings. The constructor builds the key table and gathers the
 * hidden titles into m_hiddenCharts, which the four buttons edit and from which Refresh fills both
 * list boxes. The document's settings are written in OnOK alone, from the hidden list box.
 */
#include "threads/show_hide_charts_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/windows/data_exchange.h"
#include "shell/main_frame.h"
#include "threadusage/colour_key_table.h"

const char* const ColourNamesLabel = "Colour Names";

namespace {

constexpr int kShownList = 1273;
constexpr int kHiddenList = 1278;
constexpr int kHide = 1274;
constexpr int kHideAll = 1275;
constexpr int kShowAll = 1276;
constexpr int kShow = 1277;
constexpr int kMaxSelections = 1000;

// Returns titles, because a row number in either list is not a column number: each list holds only
// part of the columns. Rows past the first 1000 selected are left out, and a negative count gives
// an empty result.
std::vector<CString> SelectedTexts(const CListBox& list)
{
    int indexes[kMaxSelections];
    const int count = list.GetSelItems(kMaxSelections, indexes);
    std::vector<CString> texts;
    for (int i = 0; i < count; ++i) {
        CString text;
        list.GetText(indexes[i], text);
        texts.push_back(text);
    }
    return texts;
}

} // namespace

CShowHideChartsDlg::CShowHideChartsDlg(CWnd* parent)
    : CHelpTopicDialog(190, parent, "Print Settings: Select Charts:")
{
    CTavelDoc* document = GetActiveDocument();
    m_keyTable = std::make_unique<CColourKeyTable>(document, 0);
    // The empty columns must go before the titles are read: their removal decides whether the
    // chart columns start at 0 or 1.
    m_keyTable->Build(FALSE, FALSE, FALSE);
    m_keyTable->RemoveEmptyColumns(FALSE);
    if (!document)
        return;
    const CNameList& hidden = document->GetPrintSettings();
    if (hidden.Contains(CString()))
        m_hiddenCharts.Add(ColourNamesLabel);
    for (int k = FirstChartColumn(); k < m_keyTable->GetColumnCount(); ++k)
        if (hidden.Contains(ColumnTitle(k)))
            m_hiddenCharts.Add(ColumnTitle(k));
}

CShowHideChartsDlg::~CShowHideChartsDlg() = default;

int CShowHideChartsDlg::FirstChartColumn() const
{
    return m_keyTable->HasNameColumn() ? 1 : 0;
}

CString CShowHideChartsDlg::ColumnTitle(int column) const
{
    // The title is copied out on return, before the local it was read into is gone.
    CString title;
    return *m_keyTable->GetColumnTitle(&title, column);
}

BOOL CShowHideChartsDlg::IsHidden(const CString& name) const
{
    for (int i = 0; i < m_hiddenCharts.GetSize(); ++i)
        if (m_hiddenCharts[i] == name)
            return TRUE;
    return FALSE;
}

void CShowHideChartsDlg::RemoveHidden(const CString& name)
{
    for (int i = 0; i < m_hiddenCharts.GetSize(); ++i)
        if (m_hiddenCharts[i] == name) {
            // Only the first match goes; returning at once also avoids indexing on after the later
            // items have moved down.
            m_hiddenCharts.RemoveAt(i);
            return;
        }
}

void CShowHideChartsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Control(dx, kShownList, m_shownList);
    DDX_Control(dx, kHiddenList, m_hiddenList);
}

BOOL CShowHideChartsDlg::OnInitDialog()
{
    // In MFC the base call attaches the list boxes through DoDataExchange, so Refresh can only
    // follow it.
    CBaseDialog::OnInitDialog();
    Refresh();
    return TRUE;
}

void CShowHideChartsDlg::Refresh()
{
    m_shownList.ResetContent();
    m_hiddenList.ResetContent();
    (IsHidden(ColourNamesLabel) ? m_hiddenList : m_shownList).AddString(ColourNamesLabel);
    for (int k = FirstChartColumn(); k < m_keyTable->GetColumnCount(); ++k) {
        const CString title = ColumnTitle(k);
        (IsHidden(title) ? m_hiddenList : m_shownList).AddString(title);
    }
}

BOOL CShowHideChartsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CHelpTopicDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kHide:
        for (const CString& text : SelectedTexts(m_shownList))
            m_hiddenCharts.Add(text);
        break;
    case kHideAll:
        // Emptied first so that titles already hidden are not added twice.
        m_hiddenCharts.RemoveAll();
        m_hiddenCharts.Add(ColourNamesLabel);
        for (int k = FirstChartColumn(); k < m_keyTable->GetColumnCount(); ++k)
            m_hiddenCharts.Add(ColumnTitle(k));
        break;
    case kShowAll:
        m_hiddenCharts.RemoveAll();
        break;
    case kShow:
        for (const CString& text : SelectedTexts(m_hiddenList))
            RemoveHidden(text);
        break;
    default:
        return CHelpTopicDialog::OnCommand(wParam, lParam);
    }
    Refresh();
    return TRUE;
}

void CShowHideChartsDlg::OnOK()
{
    UpdateData(TRUE);
    if (CTavelDoc* document = GetActiveDocument()) {
        CNameList& hidden = document->GetPrintSettings();
        // A copy, taken before Clear, because hidden refers to the settings in the document
        // itself.
        const CPrintSettings before = document->GetPrintSettings();
        hidden.Clear();
        for (int i = 0; i < m_hiddenList.GetCount(); ++i) {
            CString text;
            m_hiddenList.GetText(i, text);
            hidden.Add(text == ColourNamesLabel ? CString() : text);
        }
        // The list is saved with the design: a change must not be lost
        // for want of the save question.
        bool changed = before.GetCount() != hidden.GetCount();
        // Only the set of names counts, not their order: {A, B} turned into {A, C} has the same
        // count, but C was not there before.
        for (int i = 0; i < hidden.GetCount() && !changed; ++i)
            changed = !before.Contains(hidden.GetAt(i));
        if (changed)
            SetActiveDocumentChanged(TRUE);
    }
    EndDialog(IDOK);
}

void RunShowHideChartsDialog()
{
    CShowHideChartsDlg dialog(GetMainFrame());
    dialog.DoModal();
}
