/*
 * Puts up the program's main window with its bars, answers that window's messages and keys, and
 * swaps the arrangement of bars as designs of different kinds become active. OnCreate builds the
 * bars in a fixed order and posts its follow-up work; the timer's first tick then loads the first
 * toolbar layout, since by then the window stands. A switch of design saves the old kind's layout
 * before the new kind's is loaded, and flags on the frame hold both back while all designs are
 * closing. Keys end either in a posted command, which comes back through OnCommand, or in an event
 * for the current tool. Code outside the class reaches the frame through one global pointer, set
 * by the constructor and cleared by the destructor.
 */
#include "shell/main_frame.h"

#include "document/active_document.h"
#include "document/open_designs.h"
#include "document/save_reminder.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_requests.h"
#include "palette/palette_commands.h"
#include "palette/chart_symbols_dlg.h"
#include "palette/strands_bar.h"
#include "palette/symbols_threads_dlg.h"
#include "palette/symbol_set.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/drag_drop.h"
#include "platform/framework/single_instance.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/menu.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "shell/command_availability.h"
#include "shell/current_tool_button.h"
#include "shell/document_bridge.h"
#include "shell/file_dialogs.h"
#include "shell/frame_commands.h"
#include "shell/info_bar.h"
#include "knitting/panels/garment_dialog_bar.h"
#include "shell/menu_search.h"
#include "shell/post_frame_command.h"
#include "shell/product.h"
#include "shell/recent_files.h"
#include "motifs/current_motif.h"
#include "motifs/motif_bar.h"
#include "motifs/pattern_bar.h"
#include "stitches/stitch_bar.h"
#include "stitches/stitch_bar_requests.h"
#include "stitches/stitch_widths_window.h"
#include "tools/current_tool.h"
#include "tools/tool_mouse_event.h"
#include "view/drawing_layer.h"
#include "view/pen_brush_cache.h"
#include "view/screen_palette.h"
#include "view/colour_codes.h"
#include "view/tavel_view.h"
#include "view/thread_line.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_UPDATE_COMMAND_UI_RANGE(0, 65535, OnUpdateCommandUI)
END_MESSAGE_MAP()

namespace {

// Set before the window exists, so a caller that needs the window must test m_hWnd as well as this
// pointer.
CMainFrame* g_frame = nullptr;
// 16 and 8 stand until OnCreate has measured the font, and stay in force if no device context or
// metrics can be had.
int g_charHeight = 16;
int g_charWidth = 8;
// Both sizes are 0 until the first OnSize.
int g_frameWidth = 0;
int g_frameHeight = 0;

// Nonzero, so that whoever sends the instance message can tell this frame from a window that does
// not know it.
constexpr LRESULT kInstanceAnswer = 79;

// Windows gives every program that registers this text the same message number for the session,
// which lets two copies talk to each other. The number is fetched once and kept.
UINT InstanceMessage()
{
    static const UINT message = RegisterWindowMessage("TavelleUsedMessage");
    return message;
}

// Runs the command at once instead of posting it. The zero high word and lParam make it look like
// a menu choice. Without a frame window it returns 1, the value that File commands return on
// failure.
int HandleFrameCommand(int commandId)
{
    if (!g_frame || !g_frame->m_hWnd)
        return 1;
    return g_frame->OnCommand(MAKEWPARAM(commandId, 0), 0);
}

void HandleCurrentToolButton(int commandId, BOOL check)
{
    if (g_frame)
        g_frame->SetCurrentToolButton(commandId, check);
}

// No document gives 0, which matches none of the type tests in this code, so callers need no null
// check of their own.
int DocumentType(CTavelDoc* document)
{
    return document ? document->GetDesignType() : 0;
}

bool IsPageKindType(int type)
{
    return type == 0x4000 || type == 0x8000;
}

struct DocBarInfo {
    UINT resource;
    const char* caption;
};

// The rows must stand in the order of the DocBar enum, because OnCreate uses one index for both:
// kFileBar is 1 and takes {310, "File"}. A bar added to the enum without a row here would get
// resource 0 and a null caption.
const DocBarInfo kDocBars[CMainFrame::kDocBarCount] = {
    {427, "Convert"}, {310, "File"},   {292, "Edit"},   {294, "Draw"},     {302, "Text"},
    {300, "Views"},   {298, "Palette"}, {306, "Tools"},  {304, "Motif"},    {308, "Window"},
    {442, "Border"},  {443, "Object"}, {457, "Annotate"}, {463, "Page Layout Edit"},
};

constexpr DWORD kBarExtras = CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;

} // namespace

CMainFrame* GetMainFrame()
{
    return g_frame;
}

int GetSystemCharHeight()
{
    return g_charHeight;
}

int GetFrameLayoutWidth()
{
    return g_frameWidth;
}

int GetFrameLayoutHeight()
{
    return g_frameHeight;
}

int GetSystemCharWidth()
{
    return g_charWidth;
}

CMainFrame::CMainFrame()
    : m_stitchBar(std::make_unique<CStitchesToolBar>()), m_layerBar(std::make_unique<CLayerToolBar>()),
      m_infoBar(std::make_unique<CInfoBar>())
{
    // Command states come only from the frame's update handler.
    m_bAutoMenuEnable = FALSE;
    // Set here rather than in OnCreate, so that code called while the window is being made already
    // finds the frame.
    g_frame = this;
    SetCurrentToolButtonHandler(&HandleCurrentToolButton);
}

CMainFrame::~CMainFrame()
{
    // Windows destroys a menu along with the window it is attached to, so the handle may already
    // be dead and is tested first.
    if (m_ownedMenu && IsMenu(m_ownedMenu))
        DestroyMenu(m_ownedMenu);
    // The frame owns the current symbol set, whoever made it. The global pointer is cleared so
    // that nothing later finds the deleted set.
    if (GetSymbolSet()) {
        delete GetSymbolSet();
        SetSymbolSet(nullptr);
    }
    SetCurrentToolButtonHandler(nullptr);
    // Called while the palette and strands bars still exist; the resets that delete them come
    // after.
    ReleasePaletteBars();
    m_paletteBar.reset();
    m_strandsBar.reset();
    m_stitchLibraryBar.reset();
    m_patternBar.reset();
    m_motifBar.reset();
    m_garmentBar.reset();
    if (g_frame == this)
        g_frame = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& create)
{
    // Replaces the whole style, so any bits the framework had put there before this call are
    // dropped.
    create.style = 0x00CF8000;
    return CMDIFrameWnd::PreCreateWindow(create);
}

BOOL CMainFrame::CreateDocToolBar(CFrameToolBar& bar, UINT resourceId, const char* caption, BOOL visible)
{
    // The two values differ only in the bit 0x10000000, which is set for a bar that starts
    // visible.
    const DWORD style = (visible ? 0x50002800u : 0x40002800u) | kBarExtras | CBRS_GRIPPER;
    if (!bar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, style, CRect(0, 0, 0, 0), resourceId) ||
        !bar.LoadButtons(resourceId))
        return FALSE;
    bar.SetWindowText(caption);
    // The bar must allow docking before DockControlBar is called on it, and the frame must have
    // allowed it too, which OnCreate does before its first call here.
    bar.EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&bar);
    return TRUE;
}

// Returning -1 makes Windows give up the window. The stitch, information, palette, strands, stitch
// library and layer bars are required and end in -1 when they fail. The garment, pattern and motif
// bars are optional: their pointers are reset to null, so code that uses them must test for that.
int CMainFrame::OnCreate(LPCREATESTRUCT create)
{
    if (CMDIFrameWnd::OnCreate(create) == -1)
        return -1;
    // From here on other parts can send commands to this window. OnDestroy takes the registration
    // back.
    SetMainFrame(m_hWnd, &HandleFrameCommand);
    AfxSetMainWnd(this);

    if (!m_stitchBar->CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, 0x50002800 | kBarExtras | CBRS_GRIPPER,
                               CRect(0, 0, 0, 0), 131) ||
        !m_stitchBar->Load())
        return -1;
    m_stitchBar->SetWindowText("Stitches");
    if (!m_infoBar->Create(this, 132, 0x8200 | WS_VISIBLE))
        return -1;
    m_infoBar->SetBarStyle(m_infoBar->GetBarStyle() | kBarExtras);
    // The garment designer's bar: width only while a garment is active.
    m_garmentBar = std::make_unique<CGarmentDialogBar>();
    if (!m_garmentBar->Create(this, 132, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | WS_VISIBLE))
        m_garmentBar.reset();
    else
        m_garmentBar->SetBarStyle(m_garmentBar->GetBarStyle() | kBarExtras);
    m_strandsBar = std::make_unique<CStrandsBar>();
    m_paletteBar = std::make_unique<CPaletteBar>();
    if (!CreatePaletteBars(this, *m_paletteBar, *m_strandsBar))
        return -1;
    m_stitchLibraryBar = std::make_unique<CStitchBar>();
    if (!CreateStitchBar(this, *m_stitchLibraryBar))
        return -1;
    m_patternBar = std::make_unique<CPatternBar>();
    if (!m_patternBar->CreateBar(this))
        m_patternBar.reset();
    m_motifBar = std::make_unique<CMotifBar>();
    if (!m_motifBar->CreateBar(this))
        m_motifBar.reset();
    if (!m_layerBar->CreateEx(this, TBSTYLE_FLAT | TBSTYLE_TRANSPARENT, 0x50002800 | kBarExtras, CRect(0, 0, 0, 0),
                              239) ||
        !m_layerBar->LoadButtons(239))
        return -1;
    m_layerBar->SetWindowText("Layers");
    // Every stitch and layer button is a check button, except the layer
    // display choice.
    for (CFrameToolBar* bar : {static_cast<CFrameToolBar*>(m_stitchBar.get()), static_cast<CFrameToolBar*>(m_layerBar.get())}) {
        for (int index = 0; index < bar->GetCount(); ++index) {
            const UINT style = bar->GetButtonStyle(index);
            if (!(style & TBBS_SEPARATOR) && bar->GetItemID(index) != 4201)
                bar->SetButtonStyle(index, style | TBBS_CHECKBOX);
        }
    }
    m_stitchBar->EnableDocking(CBRS_ALIGN_ANY);
    m_layerBar->EnableDocking(CBRS_ALIGN_ANY);
    // Has to come before the DockControlBar calls below, which need the frame's docking areas.
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(m_stitchBar.get());

    CString product;
    GetProductName(&product);
    for (int i = 0; i < kDocBarCount; ++i) {
        // The standard toolbar is made on the pass for kFileBar, i = 1, so it is docked after the
        // Convert bar and before the File bar.
        if (i == kFileBar && !CreateDocToolBar(m_standardBar, 128, product, TRUE)) {
            // A toolbar that cannot be made is left out.
        }
        // Document bars start hidden; a loaded layout or a toggle command shows them.
        CreateDocToolBar(m_docBars[i], kDocBars[i].resource, kDocBars[i].caption, FALSE);
    }
    DockControlBar(m_layerBar.get());
    DockControlBar(m_infoBar.get());
    DockPaletteBars(this, *m_paletteBar, *m_strandsBar);

    SetDrawingWindow(m_hWnd);
    ClearRecentLists();
    LoadConfigFile();
    RestoreFromLibraryFlags();
    // A set that is already in place by now is kept; a new one is made only when there is none.
    if (!GetSymbolSet())
        SetSymbolSet(new CSymbolSet);
    WakeTimer();

    if (HDC dc = ::GetDC(m_hWnd)) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
        TEXTMETRIC metrics{};
        if (GetTextMetrics(dc, &metrics)) {
            g_charHeight = metrics.tmHeight;
            g_charWidth = metrics.tmMaxCharWidth;
        }
        // The old font goes back before the device context is released, as GDI requires.
        SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    InitFileDialogs();
    CreateScreenPalette();
    // Registered before the posted message 1292 is handled, so the count taken there includes this
    // copy.
    ThisProgramInstance().Register();
    PostMenuRebuild();
    // Posted, so that backup recovery starts only after window creation has returned.
    PostMessage(1292, 0, 0);
    // RunFileCommand does nothing for 4997. What it brings is the trip through OnCommand, which
    // updates the garment bar and wakes the timer.
    PostFrameCommand(4997);
    return 0;
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    CMDIFrameWnd::OnSize(type, cx, cy);
    RECT rect{};
    // Measures the whole window, since cx and cy cover only the client area. A frame 1024 pixels
    // wide gives 1016.
    GetWindowRect(&rect);
    g_frameWidth = rect.right - rect.left - 8;
    g_frameHeight = rect.bottom - rect.top - 8;
}

// Sees each message before the message map does. A case that returns has consumed its message; one
// that breaks passes it on to the framework.
LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The number is known only at run time, so it cannot be a case label in the switch.
    if (message == InstanceMessage())
        return kInstanceAnswer;
    switch (message) {
    case WM_ACTIVATE: {
        // Activation refreshes what the command states know of the
        // clipboard. Deactivated in favour of no window of this program,
        // the program is in the background: on a palette screen its
        // colours give way, and the frame is drawn again.
        WakeTimer();
        const BOOL background = LOWORD(wParam) == WA_INACTIVE && lParam == 0;
        // SetPaletteInBackground stands first in the test so that it is called on true-colour
        // screens too, where only the repaint is left out.
        if (SetPaletteInBackground(background) && !IsTrueColourScreen())
            Invalidate(TRUE);
        break;
    }
    case WM_DROPFILES:
        // Dropped files open designs.
        WakeTimer();
        break;
    case 1291:
        if (CTavelDoc* document = ::GetActiveDocument())
            document->UpdateTitle(FALSE);
        PostMenuRebuild();
        return 0;
    case 1290:
        // lParam packs two values: the low 15 bits are a number and bit 15 is a flag. 0x8005 gives
        // 5 and TRUE, 0x0005 gives 5 and FALSE.
        ShowSymbolsAndThreads((int)(lParam & 0x7FFF), (lParam & 0x8000) ? TRUE : FALSE);
        return 0;
    case 1293:
        ShowChartSymbols(nullptr, (int)(lParam & 0x7FFF));
        return 0;
    case 1292:
        // Backups of a run that ended without closing its designs are
        // offered back, unless another copy of the program owns them.
        if (CountProgramInstances() <= 1) {
            RecoverBackupFiles();
            DeleteTemporaryFiles();
        }
        return 0;
    case WM_INITMENUPOPUP:
        if (CTavelDoc* document = ::GetActiveDocument())
            document->UpdateMenu(FALSE);
        break;
    default:
        break;
    }
    return CMDIFrameWnd::WindowProc(message, wParam, lParam);
}

int CountProgramInstances()
{
    // Running copies hold a lock in the configuration folder while they
    // run; the frame's own copy is among them once its window stands.
    const int copies = CountRunningProgramCopies();
    // A count of 0 or less is raised to 1, because the caller itself is running.
    return copies < 1 ? 1 : copies;
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    // Timers with other ids belong to the framework and get its default handling.
    if (id != kTimerId) {
        Default();
        return;
    }
    if (HMENU menu = ::GetMenu(m_hWnd)) {
        // As long as the menu holds command 4313, each tick asks for another rebuild.
        if (FindMenuWithCommand(menu, 4313))
            PostMenuRebuild();
    }
    ++m_timerTicks;
    if (m_timerTicks == 1) {
        CTavelDoc* document = ::GetActiveDocument();
        LoadToolbarLayout(document);
        const int type = DocumentType(document);
        // LoadToolbarLayout shows the Stitches toolbar only when the profile holds a stored
        // layout. With none stored, this is what brings it up for a design that has stitches.
        if (m_stitchBar->m_hWnd && !m_stitchBar->IsVisible() && document && !IsPageKindType(type) &&
            type != 0x800000 && type != 0x400000)
            m_stitchBar->SetVisible(TRUE);
    } else if (m_timerTicks == 3) {
        RelayoutToolbars();
    }
    ToolMouseEvent(0, 0, 3, 0, 0);
    SaveReminderTick();
    // Stands last, so that the next period takes account of the work this tick has finished or
    // started.
    RescheduleTimer();
}

// The order of the tests matters. Ctrl+Shift+C must be tried before Ctrl+C, and both before the
// range 'A' to 'Z', which would otherwise hand the letter to the tool.
void CMainFrame::OnKeyDown(UINT key, UINT, UINT)
{
    ForgetPenWrappers();
    ForgetBrushWrappers();
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    // Clear and Backspace act as Delete from here on.
    if (key == VK_CLEAR || key == VK_BACK)
        key = VK_DELETE;
    if (key == VK_ESCAPE) {
        // The running tool hears it first: a run of lines ends.
        const CTavelView* view = ::GetActiveView();
        ToolMouseEvent(view ? view->GetLastMouseX() : 0, view ? view->GetLastMouseY() : 0, 0, VK_ESCAPE, 0);
        // 32768 lies above the 16384 limit in DispatchCommand, so it sends the tool no second
        // event there. 4334 lies below it and does.
        PostFrameCommand(IsFullScreen() ? 4334 : 32768);
        return;
    }
    // The four arrow keys have consecutive codes: left, up, right, down.
    if (key >= VK_LEFT && key <= VK_DOWN) {
        MovePaletteSelection(key);
        return;
    }
    if (key == 'J' && control) {
        SetJumpsShown(!AreJumpsShown());
        return;
    }
    if (key == 'C' && control && shift) {
        PostFrameCommand(4264);
        return;
    }
    if (key == 'B' && control && shift) {
        PostFrameCommand(4265);
        return;
    }
    if (key == 'C' && control) {
        PostFrameCommand(4291);
        return;
    }
    if (key == VK_SPACE || key == VK_PRIOR || key == VK_NEXT || key == VK_DELETE || (key >= 'A' && key <= 'Z')) {
        int toolKey = (int)key;
        // The codes from 1000 up lie beyond every virtual key, so a tool cannot mistake them for a
        // plain letter. Other Ctrl combinations that get this far arrive as the bare letter.
        if (key == 'K' && control)
            toolKey = shift ? 1000 : 1001;
        else if (key == 'A' && control)
            toolKey = 1002;
        // Keys act where the pointer was last seen in the design.
        const CTavelView* view = ::GetActiveView();
        ToolMouseEvent(view ? view->GetLastMouseX() : 0, view ? view->GetLastMouseY() : 0, 0, toolKey, 0);
        return;
    }
    if (key >= VK_F1 && key <= VK_F1 + 8 && !shift && !control) {
        // Each table is indexed by key - VK_F1, and -1 marks a key without a command. F3 is index
        // 2: 4137 normally, 4189 in knitting, 4285 in lace.
        static const int kNormal[9] = {4072, 4389, 4137, 4390, 4391, 4392, 4393, 4394, 4291};
        static const int kKnitting[9] = {4072, 4219, 4189, 4190, -1, -1, -1, -1, -1};
        // F1 has no command in a lace design (0): lace keeps F1 to F9 for its
        // own tools, and 0 is never posted.
        static const int kLace[9] = {0, 4284, 4285, 4286, 4287, 4288, 4294, 4418, 4419};
        CTavelDoc* document = ::GetActiveDocument();
        // Lace is tested before the type. With no document the type is 0 and the normal table
        // applies.
        const int* table = document && document->IsLace() ? kLace : DocumentType(document) == 2 ? kKnitting : kNormal;
        const int command = table[key - VK_F1];
        if (command != -1 && command != 0 && IsCommandAvailable(command))
            PostFrameCommand(command);
    }
}

// These four are taken as characters, not keys, so they work wherever the keyboard layout puts
// them and on the numeric pad.
void CMainFrame::OnChar(UINT key, UINT, UINT)
{
    ForgetPenWrappers();
    ForgetBrushWrappers();
    switch (key) {
    case '+': PostFrameCommand(4075); break;
    case '-': PostFrameCommand(4076); break;
    case '<': PostFrameCommand(4327); break;
    case '>': PostFrameCommand(4328); break;
    default: break;
    }
}

// SendMessage returns only after the key has been handled. The result is TRUE even when there is
// no main window. OnKeyDown ignores the repeat count and flags.
BOOL FrameKeyDown(int key, int repeat, int flags)
{
    // Through the main window's message map, which runs OnKeyDown.
    if (CWnd* frame = AfxGetMainWnd())
        frame->SendMessage(WM_KEYDOWN, (WPARAM)key, MAKELPARAM(repeat, flags));
    return TRUE;
}

// A positive id is a tool command. Zero or a negative value names a button of the stitch bar: -3
// selects its button 3, and 0 its button 0.
void CMainFrame::SetCurrentToolButton(int commandId, BOOL check)
{
    // A new choice ends any suspension, so that its button can show.
    SuspendStitchSelection(FALSE);
    CStitchBar* bar = GetStitchBar();
    if (commandId < 1) {
        // The stitch bar's button -commandId, shown as the bar's entry of
        // the Stitches toolbar.
        if (bar)
            bar->SetSelection(-commandId);
        m_stitchBar->SelectToolCommand(CStitchesToolBar::kNoTool, check);
    } else {
        m_stitchBar->SelectToolCommand(commandId, check);
        // A real tool command clears the stitch bar's selection with -1. kNoTool leaves it alone,
        // since that entry stands for a stitch bar button.
        if (bar && commandId != CStitchesToolBar::kNoTool)
            bar->SetSelection(-1);
    }
}

// Suspension is a switch, not a count: a single FALSE ends it however many TRUE calls came before,
// and repeated calls are dropped.
void CMainFrame::SuspendStitchSelection(BOOL on)
{
    if ((on != FALSE) == m_stitchSelectionSuspended)
        return;
    m_stitchSelectionSuspended = on != FALSE;
    m_stitchBar->SuspendToolChecks(on);
    if (CStitchBar* bar = GetStitchBar())
        bar->SuspendSelection(on);
}

void CMainFrame::RecalcLayoutUnlessSuspended()
{
    // A missing window is the only thing that holds the layout back here.
    if (m_hWnd)
        RecalcLayout();
}

void CMainFrame::UpdateObjectToolbar()
{
    CTavelDoc* document = ::GetActiveDocument();
    const int type = DocumentType(document);
    // The Object toolbar needs both a suitable design and tool 149 as the current one.
    const bool show = document && !IsPageKindType(type) && type != 0x400000 && type != 0x800000 &&
                      GetCurrentToolId() == 149;
    m_docBars[kObjectBar].SetVisible(show);
}

void CMainFrame::UpdateToolToolbars()
{
    // Tool changes can arrive before the bars have been created.
    if (m_hWnd && m_docBars[kObjectBar].m_hWnd)
        UpdateObjectToolbar();
}

void UpdateToolToolbars()
{
    if (g_frame)
        g_frame->UpdateToolToolbars();
}

void SuspendStitchSelection(BOOL on)
{
    if (g_frame && g_frame->m_hWnd)
        g_frame->SuspendStitchSelection(on);
}

// TRUE is only a request, which the kind of the active design can turn down; FALSE is always
// carried out.
void CMainFrame::ShowStitchesToolbar(BOOL show)
{
    CTavelDoc* document = ::GetActiveDocument();
    const int type = DocumentType(document);
    // Page layouts and thread organisers have no stitches to pick: the bar
    // would stand as an empty row (a layout's saved bar layout asks to show
    // it after its menus hid it).
    if (!document || type == 0x400000 || type == 0x800000 || IsPageKindType(type))
        show = FALSE;
    m_stitchBar->SetVisible(show);
}

void CMainFrame::RefreshToolbars()
{
    m_standardBar.ApplyButtonVisibility();
    m_stitchBar->ApplyButtonVisibility();
    RelayoutToolbars();
}

// The two lists together name all fourteen document bars, so a new bar must be added to one of
// them to be refreshed.
void CMainFrame::RelayoutToolbars()
{
    RecalcLayoutUnlessSuspended();
    m_standardBar.Refresh();
    for (DocBar bar : {kFileBar, kEditBar, kDrawBar, kTextBar, kViewsBar, kPaletteBar, kToolsBar, kMotifBar,
                       kWindowBar, kConvertBar})
        m_docBars[bar].Refresh();
    m_layerBar->Reload();
    m_layerBar->Refresh();
    m_stitchBar->Refresh();
    for (DocBar bar : {kBorderBar, kObjectBar, kPageLayoutEditBar, kAnnotateBar})
        m_docBars[bar].Refresh();
    // Checks and button visibility are set last, on the buttons that Reload has put in place.
    m_layerBar->UpdateLayerChecks();
    m_layerBar->ApplyButtonVisibility();
}

// Returns FALSE for a design without a view, although that design has by then been made the active
// one.
BOOL CMainFrame::ActivateDocument(CTavelDoc* document)
{
    if (!document)
        return FALSE;
    SetActiveDocument(document, TRUE);
    POSITION position = document->GetFirstViewPosition();
    CView* view = position ? document->GetNextView(position) : nullptr;
    if (!view)
        return FALSE;
    if (CFrameWnd* child = view->GetParentFrame())
        MDIActivate(child);
    // MDIActivate sets off activation messages of its own. Setting the document again makes it the
    // active one whatever their handlers did.
    SetActiveDocument(document, TRUE);
    return TRUE;
}

CString GetToolbarProfileName(CTavelDoc* document)
{
    return document ? GetToolbarProfileNameOfType(document->GetDesignType()) : CString("TS80Null");
}

// Types without a branch of their own share one profile: 1, 4 and 256 all give "TS80b", while
// 0x4000 and 0x8000 both give "TS80PL".
CString GetToolbarProfileNameOfType(int type)
{
    CString name = "TS80";
    if (IsPageKindType(type))
        return name + "PL";
    if (type == 0x800000)
        return name + "K";
    if (type == 0x400000)
        return name + "Br";
    return name + "b";
}

void CMainFrame::SaveToolbarLayout(CTavelDoc* document)
{
    // While all designs are closing, the active one keeps changing, and those passing states must
    // not overwrite a stored layout.
    if (m_closingAll)
        return;
    const CString profile = GetToolbarProfileName(document);
    std::vector<CBarStateEntry> layout = GetBarState();
    // Saved at every switch of the kind of design: unchanged bars are not
    // written again.
    auto held = m_layoutsHeld.find(profile.GetString());
    if (held != m_layoutsHeld.end() && held->second == layout)
        return;
    SaveBarState(profile);
    // The level marks the profile as stored in this form; LoadToolbarLayout passes over any
    // profile whose level is not 3.
    WriteSettingInt("Toolbars", profile + "Level", 3);
    m_layoutsHeld[profile.GetString()] = std::move(layout);
}

void CMainFrame::LoadToolbarLayout(CTavelDoc* document)
{
    // Loading moves bars and may show a message, either of which could lead back here; the flag
    // stops a second load inside the first.
    if (m_loadingLayout || m_closingAll)
        return;
    m_loadingLayout = true;
    const CString profile = GetToolbarProfileName(document);
    if (GetSettingInt("Toolbars", profile + "Level", 0) == 3) {
        if (GetSettingInt("Toolbars", profile, 0) == 1) {
            // The previous load never finished: start afresh.
            ShowError("Failed to load toolbar status previously - resetting toolbars");
            WriteSettingInt("Toolbars", profile, 0);
        } else {
            // The value under the profile's own name is 1 only while a load is running. If the
            // program dies in LoadBarState, the 1 remains and the next load finds it.
            WriteSettingInt("Toolbars", profile, 1);
            // The 1 has to reach storage before the step that might fail, or it would be lost with
            // the program.
            FlushSettings();
            LoadBarState(profile);
            // Remembered as already stored, so a later save with unmoved bars writes nothing.
            m_layoutsHeld[profile.GetString()] = GetBarState();
            WriteSettingInt("Toolbars", profile, 0);
        }
        const int type = DocumentType(document);
        m_layerBar->SetVisible(type == 4 || type == 256);
        // A layout saved while another kind of design was showing must not
        // bring back the strands bar, which belongs to blackwork alone.
        if (m_strandsBar->m_hWnd && (m_strandsBar->IsVisible() != FALSE) != (type == 4))
            ShowControlBar(m_strandsBar.get(), type == 4, FALSE);
        ShowStitchesToolbar(TRUE);
        UpdateObjectToolbar();
        RecalcLayoutUnlessSuspended();
    }
    m_loadingLayout = false;
}

void CMainFrame::OnActiveDocumentChanged(CTavelDoc* oldDocument, CTavelDoc* newDocument)
{
    if (oldDocument == newDocument)
        return;
    // The palette bar shows the colours of the design now active.
    RebuildPaletteBar();
    const int oldType = DocumentType(oldDocument);
    const int newType = DocumentType(newDocument);
    // The garment bar shows the garment now active, or nothing.
    UpdateGarmentDesignerBar();
    if (oldType == 0x800000 || newType == 0x800000)
        RecalcLayout();
    // Going from type 1 to type 4 keeps the bars as they are; going from 1 to 0x4000 swaps the
    // layouts. With either document null the swap always takes place.
    if (oldDocument && newDocument && IsPageKindType(oldType) == IsPageKindType(newType) &&
        (oldType == 0x400000) == (newType == 0x400000))
        return;
    // The save reads the bars as they now stand, so it must come before the load, or the new
    // layout would be stored under the old profile.
    SaveToolbarLayout(oldDocument);
    LoadToolbarLayout(newDocument);
}

void CMainFrame::OnSetPreviewMode(BOOL preview, CPrintPreviewState* state)
{
    m_previewActive = preview;
    // The floating Stitch Widths window would stand over the preview: it
    // goes while the preview is up and comes back after.
    if (preview) {
        // The first test guards the second, which uses the window pointer.
        m_stitchWidthsBeforePreview = IsStitchWidthsWindowShown() && GetStitchWidthsWindow()->IsWindowVisible();
        HideStitchWidthsWindow();
    } else {
        if (m_stitchWidthsBeforePreview)
            OpenStitchWidthsWindow();
        m_stitchWidthsBeforePreview = FALSE;
        RedrawPaletteBar();
        RefreshStitchBar();
    }
    CMDIFrameWnd::OnSetPreviewMode(preview, state);
}

void CMainFrame::OnClose()
{
    // Questions asked while closing let messages through, and a second close request among them
    // must not start the work again.
    if (m_closing)
        return;
    m_closing = true;
    // During print preview no design is saved or closed; only the framework's own close below
    // runs.
    if (m_previewActive) {
        RefreshStitchBar();
        PostMenuRebuild();
    } else {
        ++m_closeNesting;
        // Has to come before CloseAllDocuments, which blocks layout saves during its last pass.
        if (CTavelDoc* document = ::GetActiveDocument())
            SaveToolbarLayout(document);
        // A refused or failed save keeps the program open, and the flag is cleared so that the
        // user can close again later.
        if (m_closeNesting == 1 && !CloseAllDocuments()) {
            m_closing = false;
            --m_closeNesting;
            return;
        }
        --m_closeNesting;
    }
    // The framework's close destroys the frame, which deletes this object:
    // the flag is cleared only while the window stands.
    const HWND window = m_hWnd;
    if (::IsWindow(window))
        CMDIFrameWnd::OnClose();
    if (::IsWindow(window))
        m_closing = false;
}

// Works in three passes: garment pieces, then the active design, then the rest. FALSE means one of
// them was not to be closed; designs closed before it stay closed.
BOOL CMainFrame::CloseAllDocuments()
{
    // Designs that edit a garment piece go back into their garments first,
    // without a question, so that a garment asked about afterwards holds
    // their changes and none is closed before its pieces are in.
    for (CTavelDoc* document : OpenDesigns()) {
        if (!document->GetGarmentPieceOwner())
            continue;
        // QuerySaveActiveDocument asks about the active design, so each one is activated first.
        ActivateDocument(document);
        if (!QuerySaveActiveDocument())
            return FALSE;
        document->OnCloseDocument();
    }
    if (CTavelDoc* document = ::GetActiveDocument()) {
        if (!QuerySaveActiveDocument())
            return FALSE;
        document->OnCloseDocument();
    }
    m_closingAll = true;
    // The list is fetched anew after each close, because closing one design can change which
    // others are open.
    for (std::vector<CTavelDoc*> left = OpenDesigns(); !left.empty(); left = OpenDesigns()) {
        CTavelDoc* document = left.front();
        ActivateDocument(document);
        if (!QuerySaveActiveDocument()) {
            m_closingAll = false;
            return FALSE;
        }
        document->OnCloseDocument();
    }
    // Done while m_closingAll is still set, so a layout save or load that follows from it is
    // skipped.
    SetActiveDocument(nullptr, TRUE);
    m_closingAll = false;
    return TRUE;
}

// The timer and the registrations are tied to this window and are given up before the framework
// finishes with it.
void CMainFrame::OnDestroy()
{
    KillTimer(kTimerId);
    m_timerRunning = false;
    DestroyStitchWidthsWindow();
    FreeThreadImageCache();
    ThisProgramInstance().Unregister();
    SetMainFrame(nullptr, nullptr);
    CMDIFrameWnd::OnDestroy();
}

// Posted rather than run, so the menus are not replaced in the middle of the code that asks.
// RunFileCommand answers 4999 with RebuildMenus(FALSE).
void PostMenuRebuild()
{
    PostFrameCommand(4999);
}
