/*
 * Keeps a control bar whose width follows the active document: a garment design gives it the
 * designer panel's width, anything else or print preview gives it zero. Layout drives the work: it
 * has the panel rebuilt when the frame's height changes, then sizes the host window to it. A
 * file-wide pointer to the latest bar lets outside code push the document's style and profile into
 * the panel.
 */
#include "knitting/panels/garment_dialog_bar.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "knitting/dialogs/garment_designer_dlg.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "shell/main_frame.h"

namespace {

constexpr int kHostId = 1;
constexpr int kDesignerTemplates = 5;

CGarmentDialogBar* g_bar = nullptr;

bool IsGarmentActive()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->GetDesignType() == 0x800000;
}

} // namespace

CGarmentDialogBar::CGarmentDialogBar()
{
    g_bar = this;
}

CGarmentDialogBar::~CGarmentDialogBar()
{
    // A bar constructed later has taken over the pointer, so only the current holder clears it.
    if (g_bar == this)
        g_bar = nullptr;
    m_panel.reset();
}

CGarmentDialogBar* CGarmentDialogBar::GetProgramBar()
{
    return g_bar;
}

BOOL CGarmentDialogBar::Create(CWnd* parent, UINT templateId, UINT style)
{
    const BOOL created = CDialogBar::Create(parent, templateId, style, templateId);
    // Created with no size; CalcFixedLayout stretches it to the panel. If creation fails, m_host
    // stays null and the bar keeps zero width.
    if (created)
        m_host = CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, m_hWnd,
                                (HMENU)(INT_PTR)kHostId, nullptr, nullptr);
    return created;
}

CSize CGarmentDialogBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CSize size = CDialogBar::CalcFixedLayout(stretch, horizontal);
    CMainFrame* frame = GetMainFrame();
    if (m_host && IsGarmentActive() && frame && !frame->IsPrintPreview()) {
        FitDesignerPanel();
        CRect client;
        if (m_panel && m_panel->m_hWnd) {
            m_panel->GetClientRect(&client);
            ::MoveWindow(m_host, 0, 0, client.Width(), client.Height(), TRUE);
        }
        size.cx = client.Width();
    } else {
        size.cx = 0;
    }
    return size;
}

CSize CGarmentDialogBar::CalcDynamicLayout(int length, DWORD mode)
{
    return CDialogBar::CalcDynamicLayout(length, mode);
}

// Requires a main frame, which CalcFixedLayout checks before calling.
void CGarmentDialogBar::FitDesignerPanel()
{
    CMainFrame* frame = GetMainFrame();
    CRect frameClient;
    frame->GetClientRect(&frameClient);
    const int height = frameClient.Height();
    // An unchanged height skips the document update below as well; a missing panel is tried again
    // at each layout.
    if (m_panel && height == m_fittedHeight)
        return;
    m_fittedHeight = height;
    for (int index = 0; index < kDesignerTemplates; ++index) {
        m_panel.reset();
        auto panel = std::make_unique<CGarmentDesignerDlg>(CWnd::FromHandle(m_host));
        if (!panel->Create(index, CWnd::FromHandle(m_host)))
            continue;
        panel->ShowWindow(SW_SHOW);
        m_panel = std::move(panel);
        CRect client;
        m_panel->GetClientRect(&client);
        // The fit is strict: at a frame height of 700, panels 900 and 700 high are passed over and
        // one of 600 is kept. If none fits, the last template's panel stays, provided it was
        // created.
        if (client.Height() < height)
            break;
    }
    UpdateFromDocument();
}

int CGarmentDialogBar::UpdateFromDocument()
{
    if (!m_panel)
        return 0;
    CTavelDoc* document = GetActiveDocument();
    const bool garment = document && document->GetDesignType() == 0x800000;
    // Spin clicks still waiting for their delay belong to the garment
    // shown: they are applied before the panel shows the garment again.
    int& delay = CGarmentDesignerDlg::ApplyDelay();
    if (delay > 0 && garment && m_panel->GetShownStyle() == document->GetStyle()) {
        // The delay is a reference to shared state, cleared first so that a nested call would not
        // apply the clicks twice.
        delay = -1;
        m_panel->ApplyToStyle();
    }
    m_panel->SetStyle(garment ? document->GetStyle() : nullptr);
    return m_panel->SetProfile(garment ? document->GetProfile() : nullptr);
}

int UpdateGarmentDesignerBar()
{
    return g_bar ? g_bar->UpdateFromDocument() : 0;
}
