/*
 * Holds the entries of a pad bar in a row of buttons made once, of which the first m_count hold
 * entries, oldest first. Adding goes through MakeRoomFor, which drops entries with the same key
 * and then the oldest when the bar is full; the subclass fills the returned button and calls
 * EntryAdded to count it. Removal copies entries down between buttons, while a drop moves the
 * button objects themselves and renumbers them. CreateOnFrame reads the state file once the window
 * exists, and SaveStateFile writes it at the end. The settings dialog stores its values first,
 * then trims the bar and lays out the frame.
 */
#include "motifs/pad_bar.h"

#include "foundation/base_dialog.h"
#include "foundation/streams.h"
#include "motifs/motif_files.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/menu.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "shell/bar_button_menu.h"
#include "shell/frame_commands.h"
#include "shell/main_frame.h"
#include "stitches/stitch_bar.h"

#include <algorithm>

namespace {

constexpr DWORD kPadBarStyleExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

void FocusMainWindowFromPad()
{
    if (CMainFrame* main = GetMainFrame(); main && main->m_hWnd)
        main->SetFocus();
}

} // namespace

BEGIN_MESSAGE_MAP(CPadButton, CBarDragButton)
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CPadButton::CPadButton(CPadBar* bar) : CBarDragButton(0), m_bar(bar)
{
    // All buttons of one bar share its drag record, which is where OnButtonDropped finds both the
    // dragged and the target id.
    SetDragRecord(&bar->GetDragRecord());
}

void CPadButton::OnPressed(int id)
{
    m_bar->SelectButton(id);
}

void CPadButton::OnDropped()
{
    m_bar->OnButtonDropped();
}

void CPadButton::OnRButtonDown(UINT, CPoint)
{
    Default();
}

void CPadButton::OnRButtonUp(UINT, CPoint)
{
    // A subclass may return no menu, in which case the release only gets its default handling.
    if (HMENU menu = BuildMenu())
        TrackBarButtonMenu(this, menu);
    Default();
}

BEGIN_MESSAGE_MAP(CPadBar, CDragButtonBar)
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPadBar::CPadBar(int maximum, const char* stateFile)
    : CDragButtonBar(PAD_BAR_LAYOUT_COMMAND), m_maximum(std::clamp(maximum, 1, PAD_BAR_MOST)), m_stateFile(stateFile)
{
}

void CPadBar::SaveStateFile()
{
    // Without a window the state file was never read, so writing now would replace the kept
    // entries with an empty list.
    if (!m_windowMade)
        return;
    WriteProgramFolderFile(m_stateFile, [this](CStream* stream) { Save(stream); });
}

BOOL CPadBar::CreateOnFrame(CFrameWnd* frame, const char* title)
{
    if (!Create(frame, PAD_BAR_TEMPLATE, 0x1400 | WS_VISIBLE))
        return FALSE;
    SetWindowText(title);
    SetBarStyle(GetBarStyle() | kPadBarStyleExtras);
    EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(this, AFX_IDW_DOCKBAR_RIGHT);
    // Set before the file is read: from here on the bar's entries are the ones to be kept.
    m_windowMade = true;
    ReadProgramFolderFile(m_stateFile, [this](CStream* stream) { Load(stream); });
    return TRUE;
}

CPadButton* CPadBar::GetButton(int index) const
{
    // The limit is the number of button objects, not m_count, so the empty button that is to take
    // the next entry can be reached too.
    return index >= 0 && index < (int)m_buttons.size() ? m_buttons[(size_t)index].get() : nullptr;
}

CSize CPadBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CSize size = CDialogBar::CalcFixedLayout(stretch, horizontal);
    CMainFrame* main = GetMainFrame();
    // Width 0 hides the bar while it has no entries, is not wanted or a print preview is on.
    // Otherwise it takes a fifteenth of the main window's width but at least 40 pixels: 1200 gives
    // 80, while 450 would give 30 and so gets 40.
    size.cx = 0;
    if (m_count > 0 && IsWanted() && !(main && main->IsPrintPreview())) {
        RECT frame{};
        if (main && main->m_hWnd)
            main->GetWindowRect(&frame);
        size.cx = std::max(40, (int)(frame.right - frame.left) / 15);
    }
    return size;
}

BOOL CPadBar::OnCommand(WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // The layout command cannot be mistaken for a button, whose ids are places from 0 to 100.
    if (id == PAD_BAR_LAYOUT_COMMAND && code == 0) {
        RecalcButtons(FALSE);
    } else if (code == 0 && id >= 0 && id < m_created) {
        SelectButton(id);
        if (m_hWnd)
            InvalidateRect(nullptr, FALSE);
    }
    return TRUE;
}

BOOL CPadBar::PreTranslateMessage(MSG* msg)
{
    RelayButtonToolTip(m_toolTip, msg);
    return CDialogBar::PreTranslateMessage(msg);
}

void RelayButtonToolTip(CToolTipCtrl& toolTip, MSG* msg)
{
    if (toolTip.m_hWnd)
        toolTip.RelayEvent(msg);
}

CString CPadBar::GetToolTipText(int id) const
{
    if (id < 0 || id >= m_count)
        return CString();
    // 79 characters and the closing null fill the 80-character text buffer of a tooltip
    // notification.
    return GetButton(id)->GetTip().Left(79);
}

void CPadBar::OnSetFocus(CWnd*)
{
    Default();
    // The bar hands the focus straight back, so that keystrokes keep going to the main window.
    FocusMainWindowFromPad();
}

void CPadBar::OnSize(UINT, int, int)
{
    Default();
    if (m_toolTip.m_hWnd)
        PostLayout();
}

void CPadBar::SetMaximum(int maximum)
{
    m_maximum = std::clamp(maximum, 1, PAD_BAR_MOST);
    while (m_count > m_maximum)
        RemoveAt(0);
    RecalcButtons(FALSE);
}

void CPadBar::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    // Entries move, buttons stay: removing index 1 of 4 copies 2 to 1 and 3 to 2, clears button 3
    // and leaves a count of 3. Windows and control ids keep their places.
    for (int k = index; k < m_count - 1; k++)
        m_buttons[(size_t)k]->CopyEntry(*m_buttons[(size_t)k + 1]);
    m_buttons[(size_t)m_count - 1]->ClearEntry();
    m_count--;
    RecalcButtons(FALSE);
    for (int k = index; k < m_count; k++)
        RepaintButton(k);
}

int CPadBar::MakeRoomFor(const CString& key, bool keepSameKey)
{
    // After a removal i stays put, because the next entry has just moved into that place.
    for (int i = 0; i < m_count && !keepSameKey;) {
        if (m_buttons[(size_t)i]->GetTip() == key)
            RemoveAt(i);
        else
            i++;
    }
    // One removal is enough even when the count is above the maximum; the bar then keeps its size
    // instead of shrinking to the maximum. The maximum is at least 1, so there is an entry to
    // remove here.
    if (m_count >= PAD_BAR_MOST || m_count >= m_maximum)
        RemoveAt(0);
    return m_count < PAD_BAR_MOST ? m_count : -1;
}

void CPadBar::EntryAdded()
{
    // The button at the old count must hold its entry already, since it is counted and laid out
    // from now on.
    m_count++;
    RecalcButtons(FALSE);
    RepaintButton(m_count - 1);
}

void CPadBar::RecalcButtons(BOOL force)
{
    // Entries can change without a window; only the arranging needs one.
    if (!m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    // The same square grid as the stitch bar's.
    ArrangeBarButtons({this, m_toolTip, m_created, m_columns, m_geometry, m_hadEntries}, m_count, client, force,
                      [this](int i) -> CBarDragButton* { return m_buttons[(size_t)i].get(); });
}

// The place of the button with this control id, looked for among the buttons that have a window; 0
// when none has it.
int CPadBar::IndexOfButtonId(int id) const
{
    for (int i = 0; i < m_created; i++)
        if (m_buttons[(size_t)i]->m_hWnd && m_buttons[(size_t)i]->GetDlgCtrlID() == id)
            return i;
    return 0;
}

void CPadBar::RepaintButton(int index)
{
    if (index >= 0 && index < m_created && m_buttons[(size_t)index]->m_hWnd)
        m_buttons[(size_t)index]->InvalidateRect(nullptr, FALSE);
}

void CPadBar::OnButtonDropped()
{
    CButtonDragRecord& drag = GetDragRecord();
    const int from = IndexOfButtonId(drag.draggedId);
    const int to = IndexOfButtonId(drag.targetId);
    if (from != to) {
        // Rotation shifts the buttons between the two places by one. With A B C D E, moving 1 to 3
        // gives A C D B E, and moving 3 to 1 gives A D B C E.
        auto first = m_buttons.begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
        // The windows moved along with their objects, so the ids are set again to match the
        // places; OnCommand and the tooltips take an id as an index.
        for (int i = 0; i < m_created; i++)
            m_buttons[(size_t)i]->SetDlgCtrlID(i);
        // Forced, because the number of entries is the same and only the order has changed.
        RecalcButtons(TRUE);
    }
    SelectButton(to);
    drag.draggedId = 0;
    drag.targetId = 0;
}

namespace {

constexpr int kPadShowCheck = 2253;
constexpr int kPadAutoAddCheck = 1537;
constexpr int kPadMaximumEdit = 2254;
constexpr int kPadMaximumSpin = 2255;

class CPadDlg : public CHelpDialog {
public:
    CPadDlg(const PadSettings& settings, CWnd* parent)
        : CHelpDialog(settings.templateId, parent), m_settings(settings), m_show(settings.getShow()),
          m_maximum(settings.getMaximum()), m_autoAdd(settings.getAutoAdd ? settings.getAutoAdd() : 0)
    {
    }

protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        CBaseDialog::DoDataExchange(dx);
        DDX_Check(dx, kPadShowCheck, m_show);
        DDX_Text(dx, kPadMaximumEdit, m_maximum);
        // A pad without this setting passes null functions, and its check box is then left alone.
        if (m_settings.getAutoAdd)
            DDX_Check(dx, kPadAutoAddCheck, m_autoAdd);
    }
    BOOL OnInitDialog() override
    {
        CBaseDialog::OnInitDialog();
        SendDlgItemMessage(kPadMaximumSpin, UDM_SETRANGE32, 1, PAD_BAR_MOST);
        return TRUE;
    }
    void OnOK() override
    {
        // A maximum that is not a number fails the exchange and leaves the dialog open with
        // nothing stored.
        if (!UpdateData(TRUE))
            return;
        // The setting keeps what was typed; the bar keeps 1..100.
        m_settings.setMaximum(m_maximum);
        m_settings.setShow(m_show);
        if (m_settings.setAutoAdd)
            m_settings.setAutoAdd(m_autoAdd);
        if (CPadBar* bar = m_settings.bar())
            bar->SetMaximum(m_maximum);
        // Comes after setShow, as the bar's width in the new layout depends on whether it is
        // wanted.
        if (CMainFrame* main = GetMainFrame())
            main->RecalcLayoutUnlessSuspended();
        EndDialog(IDOK);
    }

private:
    PadSettings m_settings;
    int m_show;
    int m_maximum;
    int m_autoAdd;
};

} // namespace

void RunPadDialog(const PadSettings& settings)
{
    CPadDlg dialog(settings, CWnd::FromHandle(GetMainWindowHandle()));
    dialog.DoModal();
}
