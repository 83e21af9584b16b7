#include "tools/reduce_backstitch_dialog.h"

#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "lines/line_list.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/wnd.h"
#include "tools/active_design_queries.h"
#include "tools/line_stitch_reduction.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kProgress = 1538;
constexpr int kRemovedText = 1539;
constexpr int kTotalText = 1540;
constexpr int kRemoveDuplicatesBox = 1654;
constexpr int kMergeBox = 1655;

UINT TemplateOfActiveDesign()
{
    const int type = DesignType();
    return type == DESIGN_TORCHON || type == DESIGN_LACE ? 294 : 255;
}

// A share of a count in per cent. A count that grew (a line split round
// one inside it) reads as a negative saving, which is what happened.
double SavedPercent(int removed, int total)
{
    return removed * 100.0 / (total == 0 ? 1 : total);
}

// The design's visible lines become the reduced list. Without placed
// objects the base list is rebuilt at once; with them the lines go back
// through the items layer.
void ApplyReducedLines(CTavelDoc* document, const std::vector<CLineSegment>& reduced)
{
    if (document->GetObjectCount() == 0) {
        document->GetOwnLines()->RemoveAll();
        for (const CLineSegment& line : reduced)
            document->CChart::AddLine(line);
        return;
    }
    for (int i = document->GetLineCount() - 1; i >= 0; i--)
        document->DeleteLine(i);
    for (const CLineSegment& line : reduced)
        document->AddLine(line);
}

} // namespace

BEGIN_MESSAGE_MAP(CReduceBackstitchMemoryDlg, CHelpDialog)
ON_COMMAND(1, OnProcess)
ON_BN_CLICKED(kMergeBox, OnCheckClicked)
ON_BN_CLICKED(kRemoveDuplicatesBox, OnCheckClicked)
END_MESSAGE_MAP()

CReduceBackstitchMemoryDlg::CReduceBackstitchMemoryDlg() : CHelpDialog(TemplateOfActiveDesign(), AfxGetMainWnd())
{
}

BOOL CReduceBackstitchMemoryDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(kProgress, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendDlgItemMessage(kProgress, PBM_SETPOS, 0, 0);
    CheckDlgButton(kMergeBox, m_merge ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kRemoveDuplicatesBox, m_removeDuplicates ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CReduceBackstitchMemoryDlg::OnCheckClicked()
{
    m_merge = IsDlgButtonChecked(kMergeBox) == BST_CHECKED;
    m_removeDuplicates = IsDlgButtonChecked(kRemoveDuplicatesBox) == BST_CHECKED;
    if (CWnd* process = GetDlgItem(1))
        process->EnableWindow(m_merge || m_removeDuplicates);
}

void CReduceBackstitchMemoryDlg::OnProcess()
{
    m_merge = IsDlgButtonChecked(kMergeBox) == BST_CHECKED;
    m_removeDuplicates = IsDlgButtonChecked(kRemoveDuplicatesBox) == BST_CHECKED;
    for (int id : {1, 9, 2})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(FALSE);
    ProcessLineStitches(TRUE);
    EndDialog(IDOK);
}

void CReduceBackstitchMemoryDlg::ShowProgress(int position, int count, int originalCount)
{
    if (!m_hWnd)
        return;
    SendDlgItemMessage(kProgress, PBM_SETPOS, (WPARAM)((long long)position * 1000 / std::max(count, 1)), 0);
    char text[64];
    std::snprintf(text, sizeof(text), "%d Stitches Removed", originalCount - count);
    SetDlgItemText(kRemovedText, text);
}

void CReduceBackstitchMemoryDlg::ProcessLineStitches(BOOL interactive)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CNestedWaitCursor wait;
    // The lines of hidden and fixed layers are reduced with the others:
    // the design's lines are rebuilt from the reduced list. Each such layer
    // is reduced on its own: merged with or removed under a shown layer's
    // line, a hidden line came out on the shown layer, or the shown stitch
    // went and only its hidden repeat stayed.
    std::uint32_t parkedLayers = 0;
    const CLayerState& layers = document->GetLayerState();
    for (int layer = 0; layer < 32; layer++)
        if (!layers.IsLayerVisible(layer) || layers.IsLayerFixed(layer))
            parkedLayers |= 1u << layer;
    // The join ends before the saving is reported: the view repainted
    // under the message drew the lines of hidden layers while they were
    // joined, and nothing redrew it once they were parked again.
    std::vector<CLineSegment> lines, reduced;
    bool changed = false;
    int originalCount = 0;
    {
        CParkedLinesJoined parked(document);
        {
            std::unique_ptr<CLineList> copy(document->CopyLines(FALSE));
            const int n = copy ? copy->GetCount() : 0;
            lines.resize((size_t)n);
            for (int i = 0; i < n; i++)
                copy->GetAt(lines[(size_t)i], i);
        }
        originalCount = (int)lines.size();
        if (interactive && m_hWnd) {
            char text[64];
            std::snprintf(text, sizeof(text), "Total %d Stitches", originalCount);
            SetDlgItemText(kTotalText, text);
            SendDlgItemMessage(kProgress, PBM_SETRANGE, 0, MAKELPARAM(0, 1000));
            SendDlgItemMessage(kProgress, PBM_SETPOS, 0, 0);
        }
        LineReductionOptions options;
        options.merge = m_merge != FALSE;
        options.removeDuplicates = m_removeDuplicates != FALSE;
        options.separateLayers = parkedLayers;
        if (interactive)
            options.progress = [&](int position, int count) { ShowProgress(position, count, originalCount); };
        reduced = ReduceLineStitches(lines, options);
        changed = reduced.size() != lines.size() ||
                  !std::equal(reduced.begin(), reduced.end(), lines.begin(), [](const auto& a, const auto& b) {
                      return a.GetStartFixed() == b.GetStartFixed() && a.GetEndFixed() == b.GetEndFixed() &&
                             a.GetColourWord() == b.GetColourWord() && a.GetWidth() == b.GetWidth();
                  });
        if (changed) {
            ApplyReducedLines(document, reduced);
            document->SetChanged(TRUE);
        }
    }
    if (changed)
        RequestViewRedraw();
    if (!interactive)
        return;
    char message[128];
    std::snprintf(message, sizeof(message),
                  DesignType() == DESIGN_TORCHON ? "%.1f%% of lace stitch memory has been saved"
                                                     : "%.1f%% of backstitch memory has been saved",
                  SavedPercent(originalCount - (int)reduced.size(), originalCount));
    ShowError(message);
    const int stitches = document->GetSpecialtyStitchCount();
    if (stitches > 1 && AskYesNo("Needlepoint Stitches", "Would you like to search for unrequired needlepoint stitches?")) {
        const int removed = document->RemoveDuplicateSpecialtyStitches();
        if (removed > 0)
            document->SetChanged(TRUE);
        std::snprintf(message, sizeof(message), "%.1f%% of unused needlepoint stitches have been removed",
                      SavedPercent(removed, stitches));
        ShowError(message);
    }
}

void RunReduceBackstitchMemory(int commandId)
{
    if (!GetActiveDocument())
        return;
    RecordUndoStep(commandId == 4299 ? "process lace stitch" : "process backstitch", TRUE);
    CReduceBackstitchMemoryDlg dialog;
    dialog.DoModal();
}
