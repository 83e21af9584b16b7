/*
 * Runs the strip of colour buttons, numbered from 1 with the threads before the beads, and keeps
 * one current thread colour and one current bead colour. Other modules reach the bar through the
 * hooks its constructor installs and through the free functions at the end, which go by way of
 * g_bar. A changed colour count is noted in m_colourCount and a layout is posted; LayoutButtons
 * then creates or destroys button windows until m_created matches, and places them. Presses and
 * drops travel the other way, from a colour button to the bar, which updates the current colours,
 * repaints and posts frame commands.
 */
#include "palette/palette_bar.h"
#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "document/undo_steps.h"
#include "foundation/program_settings.h"
#include "palette/chart_colour_choice.h"
#include "palette/colour_usage_flags.h"
#include "palette/design_overview_repaint.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_bar_requests.h"
#include "palette/palette_colour.h"
#include "palette/palette_operations.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/window_styles.h"
#include "shell/command_availability.h"
#include "shell/info_bar.h"
#include "shell/info_bar_refresh.h"
#include "shell/post_frame_command.h"
#include "stitches/stitch_code_kinds.h"
#include "stitches/stitch_codes.h"
#include "threads/chart_entry.h"
#include "view/cell_painter.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/navigator_button.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <cstring>

namespace {

// The bar constructed last. It is null before the first one and after that bar's destructor, so
// the free functions test it and fall back to a neutral result.
CPaletteBar* g_bar = nullptr;
// While FALSE, Rebuild, RequestColourCount, SelectColour and LayoutButtons return at once. What
// they were asked to do is dropped, not queued.
BOOL g_updatesEnabled = TRUE;

// Commands of the colour menu that a colour button hands on to the frame.
bool IsColourMenuFrameCommand(int id)
{
    // Every id that BuildMenu appends is in this list; a command added to that menu needs its id
    // here as well to be recognised by IsFrameMenuCommand.
    static const int kIds[] = {2415, 2416, 2417, 4007, 4055, 4056, 4061, 4063, 4139, 4169, 4235,
                               4268, 4269, 4354, 4362, 4464, 4525, 4526, 4527, 4774};
    return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

// Division rounded up, for the rows that n buttons need: 7 buttons in 3 columns give 3 rows. A
// divisor of zero or less gives 0.
int CeilDiv(int n, int d)
{
    return d > 0 ? (n + d - 1) / d : 0;
}

// The document object itself serves as the design, so this is a cast and not a lookup; null stays
// null.
CDesign* ActiveDesignOf(CTavelDoc* document)
{
    return document ? static_cast<CDesign*>(document) : nullptr;
}

// The default stitch tool of a design type, chosen when a thread colour is
// pressed while the bead tool is current.
int DefaultStitchTool(int type)
{
    switch (type) {
    case DESIGN_CROSS_STITCH: return 4389;
    case DESIGN_KNITTING: return 4219;
    case DESIGN_CROCHET: return 4233;
    case DESIGN_LONG_STITCH: return 4511;
    default: return 4390;
    }
}

// Accepts any index, because callers pass the previous current colour, which can be -1 when there
// was none of that kind or can lie beyond the buttons that exist.
void InvalidateButton(CPaletteBar* bar, int index, BOOL erase)
{
    if (!bar || IsRedrawSuspended() || index < 1 || index > bar->GetCreatedButtons())
        return;
    if (CPaletteColourButton* button = bar->GetButton(index); button && button->m_hWnd)
        button->InvalidateRect(nullptr, erase);
}

void RequestRebuild()
{
    if (g_bar)
        g_bar->Rebuild();
}

// The whole bar is repainted as well, since the posted layout may find the same button sizes and
// then return without repainting.
void RequestColourCount(int count)
{
    if (!g_bar || !g_updatesEnabled)
        return;
    g_bar->SetColourCount(count);
    RedrawPaletteBar();
}

BOOL IsBeadColourHook(int colour)
{
    return IsBeadColour(colour);
}

// Removes the commands that do not apply to the active design from a popup
// menu, keeping separators and submenus.
void RemoveInapplicable(HMENU menu)
{
    // Runs from the last item to the first, because deleting an item moves the ones after it down
    // by one position.
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
        if (GetSubMenu(menu, i))
            continue;
        const int id = (int)GetMenuItemID(menu, i);
        // A separator has the id 0, so the test for a positive id keeps it.
        if (id > 0 && !IsCommandAvailable(id))
            DeleteMenu(menu, (UINT)i, MF_BYPOSITION);
    }
}

// The seven segments of a digit: top, middle, bottom, upper left, upper
// right, lower left, lower right.
constexpr BYTE kSegments[10] = {
    0b1011111, // 0: all but the middle
    0b0000101, // 1
    0b1110110, // 2: top, middle, bottom, upper right, lower left
    0b1110101, // 3
    0b0101101, // 4: middle, upper left, upper right, lower right
    0b1111001, // 5: top, middle, bottom, upper left, lower right
    0b1111011, // 6: all but the upper right
    0b1000101, // 7: top, upper right, lower right
    0b1111111, // 8
    0b1111101, // 9: all but the lower left
};
// Bit order, high to low: top, middle, bottom, upper left, upper right,
// lower left, lower right.
constexpr int kTop = 6, kMiddle = 5, kBottom = 4, kUpperLeft = 3, kUpperRight = 2, kLowerLeft = 1, kLowerRight = 0;

} // namespace

BEGIN_MESSAGE_MAP(CPaletteBar, CDragButtonBar)
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
END_MESSAGE_MAP()

constexpr int kNavigatorId = 257;

CPaletteBar::CPaletteBar()
    : CDragButtonBar(PALETTE_BAR_LAYOUT_COMMAND), m_navigator(std::make_unique<CNavigatorButton>())
{
    // The button objects exist for the whole life of the bar, but their windows are made later in
    // LayoutButtons. All of them share one drag record, which is how OnColourDropped learns both
    // the source and the target.
    for (auto& button : m_buttons) {
        button = std::make_unique<CPaletteColourButton>(this);
        button->SetDragRecord(&m_drag);
    }
    const int width = GetPaletteWidth();
    // Only the three known divisors are accepted; any other stored width becomes 12, the normal
    // one.
    m_widthDivisor = width == 30 || width == 6 ? width : 12;
    // From here the hooks can find the bar. They are plain function pointers without a bar
    // argument, so they depend on g_bar.
    g_bar = this;
    PaletteBarRequests requests;
    requests.rebuild = &RequestRebuild;
    requests.setColourCount = &RequestColourCount;
    SetPaletteBarRequests(requests);
    ColourUsageObserver observer;
    observer.redrawPaletteButton = &RedrawPaletteButton;
    observer.refreshColourCountPane = [] { RefreshColourCountPane(); };
    observer.redrawPaletteBar = &RedrawPaletteBar;
    observer.isBeadColour = &IsBeadColourHook;
    SetColourUsageObserver(observer);
    // A changed colour repaints its own button, and also the information bar when it is the
    // current thread or bead colour.
    SetRefreshColourHandler([](int index) {
        RedrawPaletteButton(index);
        RefreshInfoBarForColour(index);
    });
    SetDesignOverviewRepaintHandler(&RedrawNavigatorButton);
}

CPaletteBar::~CPaletteBar()
{
    // If another bar has been constructed since, g_bar and the hooks belong to that one and must
    // stay.
    if (g_bar != this)
        return;
    g_bar = nullptr;
    SetPaletteBarRequests(PaletteBarRequests{});
    SetColourUsageObserver(ColourUsageObserver{});
    SetRefreshColourHandler(nullptr);
    SetDesignOverviewRepaintHandler(nullptr);
}

BOOL CPaletteBar::Create(CWnd* parent, UINT templateId, UINT style)
{
    if (!CDragButtonBar::Create(parent, templateId, style))
        return FALSE;
    // The empty rectangle is a placeholder; LayoutButtons gives the navigator its place and size.
    m_navigator->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, kNavigatorId);
    return TRUE;
}

// Button ids start at 1 and array slots at 0, so button 1 is slot 0. Ids out of range give null.
CPaletteColourButton* CPaletteBar::GetButton(int index)
{
    return index >= 1 && index <= PALETTE_BAR_BUTTONS ? m_buttons[(size_t)index - 1].get() : nullptr;
}

// The width follows the dock site's window: 1200 pixels with divisor 12 give 100. For lace the
// height is used instead, so 900 pixels give 30. Without a document, or for types that show no
// palette, one pixel remains.
CSize CPaletteBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CSize size = CDialogBar::CalcFixedLayout(stretch, horizontal);
    CTavelDoc* document = GetActiveDocument();
    RECT frame{};
    if (m_pDockSite && m_pDockSite->m_hWnd)
        m_pDockSite->GetWindowRect(&frame);
    const int type = document ? document->GetDesignType() : 0;
    if (!document || document->IsPageLayoutType() || document->IsBrowser() || type == DESIGN_GARMENT)
        size.cx = 1;
    else if (document->IsLace())
        size.cx = (frame.bottom - frame.top) / 30;
    else
        size.cx = (frame.right - frame.left) / std::max(1, m_widthDivisor);
    return size;
}

// The bar does not keep the keyboard focus but hands it to the window it is docked in.
void CPaletteBar::OnSetFocus(CWnd*)
{
    if (m_pDockSite && m_pDockSite->m_hWnd)
        m_pDockSite->SetFocus();
}

void CPaletteBar::OnSize(UINT, int, int)
{
    // Buttons are created with the tooltip control, so a size change before that control has a
    // window starts no layout.
    if (m_toolTip.m_hWnd)
        PostLayout();
}

// Handles the posted layout command and double clicks on colour buttons. Every command is reported
// as handled, whether or not anything was done.
BOOL CPaletteBar::OnCommand(WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == PALETTE_BAR_LAYOUT_COMMAND && code == 0) {
        LayoutButtons();
        return TRUE;
    }
    if (code == BN_DOUBLECLICKED && id >= 1 && id <= m_created) {
        RefreshInfoBar();
        CTavelDoc* document = GetActiveDocument();
        if (document && !document->HasWorkArea()) {
            CPaletteColour entry;
            GetPaletteColourEntry(&entry, GetCurrentThreadColour());
            // Lace opens Define Colour, an entry blended from two or more colours opens Select
            // Blend Colour, and the rest open Select Colour. The command is posted, so it runs
            // after this message is finished.
            PostFrameCommand(document->IsLace() ? 4055 : entry.GetBlendCount() >= 2 ? 4268 : 4056);
        }
    }
    return TRUE;
}

CString CPaletteBar::GetToolTipText(int id) const
{
    CString text;
    CTavelDoc* document = GetActiveDocument();
    if (!document || id < 0 || id > m_colourCount)
        return text;
    CDesign* design = ActiveDesignOf(document);
    design->GetColour(design->GetChartName(), id).Describe(&text);
    // Limits the tip to 79 characters.
    if (text.GetLength() > 79)
        text = text.Left(79);
    return text;
}

BOOL CPaletteBar::IsBeadColour(int index) const
{
    CTavelDoc* document = GetActiveDocument();
    if (index < 0 || index > 255 || !document)
        return FALSE;
    CDesign* design = ActiveDesignOf(document);
    return design->GetColour(design->GetChartName(), index).GetIsBead();
}

// Searches downwards and gives -1 when the design has no beads. Callers store or compare that
// value, so it must stay below every valid index.
int CPaletteBar::GetLastBeadColour() const
{
    for (int i = m_colourCount; i >= 1; --i) {
        if (IsBeadColour(i))
            return i;
    }
    return -1;
}

int CPaletteBar::GetLastThreadColour() const
{
    for (int i = m_colourCount; i >= 1; --i) {
        if (!IsBeadColour(i))
            return i;
    }
    return -1;
}

int CPaletteBar::CountBeadColours() const
{
    int beads = 0;
    for (int i = 1; i <= m_colourCount; ++i)
        beads += IsBeadColour(i) ? 1 : 0;
    return beads;
}

// Relies on threads coming before beads. With threads 1 to 10 and beads 11 to 12, a thread colour
// of 0 or 11 becomes 10, and a bead colour of 9 or 13 becomes 12. Without beads the current bead
// colour becomes -1.
void CPaletteBar::KeepCurrentColoursValid()
{
    const int lastThread = GetLastThreadColour();
    const int lastBead = GetLastBeadColour();
    const int thread = GetCurrentThreadColour();
    if (thread < 1 || thread > lastThread)
        SetCurrentThreadColour(lastThread);
    const int bead = GetCurrentBeadColour();
    if (bead <= lastThread || bead > lastBead)
        SetCurrentBeadColour(lastBead);
}

// Unlike KeepCurrentColoursValid this goes by the bead flag, not the position, and repaints
// through SelectColour. If no colour of the needed kind exists, SelectColour gets -1, refuses it,
// and the old value stays.
void CPaletteBar::ValidateCurrentColours()
{
    if (!IsBeadColour(GetCurrentBeadColour()))
        SelectColour(GetLastBeadColour());
    if (IsBeadColour(GetCurrentThreadColour()))
        SelectColour(GetLastThreadColour());
}

// The count is stored and the current colours corrected even before the bar has a window; the
// buttons follow once the posted layout runs.
void CPaletteBar::SetColourCount(int count)
{
    m_colourCount = std::clamp(count, 0, PALETTE_BAR_BUTTONS);
    KeepCurrentColoursValid();
    if (m_hWnd)
        PostLayout();
}

void CPaletteBar::Rebuild()
{
    if (!g_updatesEnabled)
        return;
    // Forgetting the old geometry makes the next layout place the buttons again even if their
    // sizes come out the same.
    m_geometry.Forget();
    CTavelDoc* document = GetActiveDocument();
    if (!document) {
        m_colourCount = 0;
    } else {
        m_colourCount = std::clamp(ActiveDesignOf(document)->GetLastColourIndex(), 0, 255);
        KeepCurrentColoursValid();
        // Writing every colour back realises the screen palette once.
        HoldScreenPaletteUpdates(TRUE);
        for (int i = 1; i <= m_colourCount; ++i) {
            int r = 0, g = 0, b = 0;
            GetPaletteColourRgb(i, &r, &g, &b);
            SetPaletteColourRgb(i, r, g, b);
        }
        // Must match the TRUE call above, or the screen palette would stay on hold.
        HoldScreenPaletteUpdates(FALSE);
    }
    if (m_hWnd)
        PostLayout();
}

// The bead flag of the colour decides which of the two current colours is replaced; the other
// stays. Returns the index, or 0 when it is out of range or updates are off.
int CPaletteBar::SelectColour(int index)
{
    if (index < 1 || index > m_colourCount || !g_updatesEnabled)
        return 0;
    int previous;
    if (IsBeadColour(index)) {
        previous = GetCurrentBeadColour();
        SetCurrentBeadColour(index);
    } else {
        previous = GetCurrentThreadColour();
        SetCurrentThreadColour(index);
    }
    InvalidateButton(this, previous, FALSE);
    InvalidateButton(this, index, FALSE);
    RefreshInfoBar();
    return index;
}

void CPaletteBar::OnColourButtonPressed(int index)
{
    // Separates what is drawn with the new colour from the undo step before it.
    ForceNewUndoStep();
    if (index >= 1 && index <= m_created) {
        if (IsBeadColour(index)) {
            const int previous = GetCurrentBeadColour();
            SetCurrentBeadColour(index);
            InvalidateButton(this, previous, TRUE);
            InvalidateButton(this, index, TRUE);
            // Pressing a bead colour while a thread stitch is current also asks the frame for the
            // bead tool. The opposite case below asks for the design type's default stitch.
            if (!CurrentStitchIsBead())
                PostFrameCommand(4230);
        } else {
            const int previous = GetCurrentThreadColour();
            SetCurrentThreadColour(index);
            InvalidateButton(this, previous, TRUE);
            InvalidateButton(this, index, TRUE);
            if (CurrentStitchIsBead()) {
                CTavelDoc* document = GetActiveDocument();
                PostFrameCommand(DefaultStitchTool(document ? document->GetDesignType() : DESIGN_CROSS_STITCH));
            }
        }
        RefreshInfoBar();
    }
    if (m_pDockSite && m_pDockSite->m_hWnd)
        m_pDockSite->SetFocus();
}

void CPaletteBar::OnColourDropped()
{
    // Recorded before MoveColour, so that undo returns to the old order.
    RecordUndoStep("Move Colour", TRUE);
    const int source = m_drag.draggedId;
    int target = m_drag.targetId;
    const int lastThread = GetLastThreadColour();
    // A bead goes directly after the last thread colour. A bead that lies
    // among the threads gets there by moving to the last thread's place,
    // since the threads after it move down by one.
    if (IsBeadColour(source) && !IsBeadColour(target))
        target = source < lastThread ? lastThread : lastThread + 1;
    else if (!IsBeadColour(source) && IsBeadColour(target))
        target = lastThread;
    if (source != target && source >= 1 && target >= 1)
        MoveColour(source, target);
    SelectColour(target);
    // Cleared only now because the source and target were read from this record; the next drag
    // starts from an empty one.
    m_drag.draggedId = 0;
    m_drag.targetId = 0;
}

// Moves from the current thread colour with wrap at the ends. Up raises the index, because
// LayoutButtons stacks the rows from the bottom of the bar upwards.
void CPaletteBar::MoveSelection(UINT key)
{
    const int current = GetCurrentThreadColour();
    const int last = GetActiveLastColourIndex();
    const int cols = std::max(1, m_columns);
    int next = current;
    switch (key) {
    case VK_LEFT:
        next = current == 1 ? last : current - 1;
        break;
    case VK_RIGHT:
        next = current == last ? 1 : current + 1;
        break;
    case VK_UP:
        // In the top row, up wraps to the bottom of the same column. With 23 colours in 5 columns,
        // 19 is above 18, so the result is 18 % 5 + 1 = 4.
        next = current > last - cols ? (current - 1) % cols + 1 : current + cols;
        break;
    case VK_DOWN:
        if (current > cols) {
            next = current - cols;
        } else {
            // Down from the bottom row climbs to the highest colour of the same column: with 23
            // colours in 5 columns, 3 passes 8, 13 and 18 and ends at 23, while 4 ends at 19.
            while (next <= last - cols)
                next += cols;
        }
        break;
    default:
        return;
    }
    if (next != current)
        SelectColour(next);
}

// The value is a divisor of the frame width, so 30 is the narrow bar and 6 the wide one. It is
// stored in the settings, where the constructor reads it.
void CPaletteBar::SetWidthCommand(UINT command)
{
    m_widthDivisor = command == 2415 ? 30 : command == 2417 ? 6 : 12;
    SetPaletteWidth(m_widthDivisor);
}

// Matches the button windows to m_colourCount, gives the navigator the top of the bar and fits the
// buttons into the rest. Without a window, with redraw suspended or with updates off it leaves
// everything as it is.
void CPaletteBar::LayoutButtons()
{
    if (IsRedrawSuspended() || !g_updatesEnabled || !m_hWnd)
        return;
    RECT client{};
    GetClientRect(&client);
    CTavelDoc* document = GetActiveDocument();
    if (document && document->IsLace() && m_colourCount > LACE_COLOUR_LIMIT) {
        SetPaletteColourCount(LACE_COLOUR_LIMIT, FALSE);
        // Taking the smaller value keeps the limit for the loops below, whatever count the call
        // above has left in the member.
        m_colourCount = std::min(m_colourCount, LACE_COLOUR_LIMIT);
    }
    bool changed = false;
    // Windows are removed from the end and added at the end, so the existing ones always have the
    // ids 1 to m_created.
    while (m_created > m_colourCount) {
        GetButton(m_created)->DestroyOnBar(m_toolTip);
        --m_created;
        changed = true;
    }
    while (m_created < m_colourCount) {
        // If a window cannot be created the loop ends, and m_created still gives the true number
        // of buttons.
        if (!GetButton(m_created + 1)->CreateOnBar(this, (UINT)(m_created + 1), m_toolTip))
            break;
        ++m_created;
        changed = true;
    }
    const int width = client.right - client.left;
    if (m_navigator->m_hWnd) {
        if (!document || document->IsLace()) {
            m_navigator->MoveWindow(0, 0, 0, 0, TRUE);
        } else {
            // The navigator is at most square and at most a quarter of the bar: at width 100 it is
            // 100 high in a bar of 600, but 75 in one of 300.
            const int navigatorHeight = std::min<int>(width, (client.bottom - client.top) / 4);
            m_navigator->MoveWindow(0, client.top, width, navigatorHeight, TRUE);
            client.top += navigatorHeight;
        }
    }
    if (m_created == 0) {
        m_geometry.Forget();
        return;
    }
    const int height = client.bottom - client.top;
    const int beads = CountBeadColours();
    const int threads = m_colourCount - beads;
    // Looks for the largest square cell n with room for all rows, with beads and threads starting
    // rows of their own and one spare row between them. With width 100, height 500, 20 threads and
    // 3 beads, n = 38 gives 2 columns and 13 rows, exactly the 26 cells needed; 39 gives 12 rows
    // and fails.
    int n = 2;
    while (n <= width) {
        const int cols = width / n;
        const int rows = height / n;
        int cells = CeilDiv(beads, cols) * cols + CeilDiv(threads, cols) * cols;
        if (beads > 0)
            cells += cols;
        if (cols * rows < cells)
            break;
        ++n;
    }
    // The loop ends on the first size that does not fit, or on one wider than the bar, so the size
    // before it is used.
    --n;
    m_columns = std::max(1, width / std::max(1, n));
    const int bw = width / m_columns;
    const int beadRows = CeilDiv(beads, m_columns);
    // The spare row is not counted here. In the example 10 thread rows and 2 bead rows share 500
    // pixels, so a button is 50 wide and 41 high.
    const int rows = beads > 0 ? CeilDiv(m_created - beads, m_columns) + beadRows : CeilDiv(m_created, m_columns);
    int bh = rows > 0 ? height / rows : height;
    // Buttons are never higher than wide; height left over stays as a gap between beads and
    // threads.
    bh = std::min(bh, bw);
    const int beadBottom = client.top + beadRows * bh;
    // Update stands first so that it is called even when buttons were added or removed. The
    // changed flag is needed because a new button must be placed although the sizes are the same.
    if (!m_geometry.Update(bw, bh, m_columns, client.bottom) && !changed)
        return;
    int beadCounter = 0;
    int threadCounter = 0;
    // Beads fill their block at the top and threads the rest, each from its lowest row upwards.
    // Separate counters are used, since the colour index alone does not give the place within a
    // kind.
    for (int i = 1; i <= m_created; ++i) {
        int x, y;
        if (IsBeadColour(i)) {
            x = (beadCounter % m_columns) * bw;
            y = beadBottom - bh - (beadCounter / m_columns) * bh;
            ++beadCounter;
        } else {
            x = (threadCounter % m_columns) * bw;
            y = client.bottom - bh - (threadCounter / m_columns) * bh;
            ++threadCounter;
        }
        // Moved without repainting; the single InvalidateRect after the loop repaints the whole
        // bar once.
        GetButton(i)->MoveWindow(x, y, bw, bh, FALSE);
    }
    InvalidateRect(nullptr, TRUE);
}

// The colour buttons.

void CPaletteColourButton::OnPressed(int id)
{
    m_bar->OnColourButtonPressed(id);
}

void CPaletteColourButton::OnDropped()
{
    m_bar->OnColourDropped();
}

// Gives null, meaning no menu, without a document or while it has a work area. Blend commands are
// left out when the current drawing colour is a bead.
HMENU CPaletteColourButton::BuildMenu()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || document->HasWorkArea())
        return nullptr;
    HMENU menu = CreatePopupMenu();
    if (document->IsLace()) {
        AppendMenu(menu, MF_STRING, 4055, "Define Colour...");
        AppendMenu(menu, MF_STRING, 4354, "Change Name...");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_STRING, 4362, "Show/Hide Stitches...");
    } else {
        const BOOL bead = IsBeadColour(GetCurrentDrawingColour());
        AppendMenu(menu, MF_STRING, 4056, "Select Colour...");
        if (!bead)
            AppendMenu(menu, MF_STRING, 4268, "Select Blend Colour...");
        AppendMenu(menu, MF_STRING, 4061, "Add Colours...");
        if (!bead)
            AppendMenu(menu, MF_STRING, 4269, "Add Blend Colour...");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_STRING, 4235, "Decrease Colours...");
        AppendMenu(menu, MF_STRING, 4464, "Remove Colour");
        AppendMenu(menu, MF_STRING, 4063, "Remove Unused Colours");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_STRING, 4169, "Sort Palette...");
        AppendMenu(menu, MF_STRING, 4007, "Symbols and Threads...");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(menu, MF_STRING, 4055, "Define Colour...");
        AppendMenu(menu, MF_STRING, 4139, "Show/Hide Colours...");
        if (GetUseOldShowHideColour())
            AppendMenu(menu, MF_STRING, 4774, "Show/Hide Current Colour...");
        // Runs before the Width submenu is attached, so the width choices are offered for every
        // design that gets this longer menu.
        RemoveInapplicable(menu);
        HMENU width = CreatePopupMenu();
        AppendMenu(width, MF_STRING, 2415, "Narrow");
        AppendMenu(width, MF_STRING, 2416, "Normal");
        AppendMenu(width, MF_STRING, 2417, "Wide");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        // Once attached, the submenu belongs to the menu and is destroyed with it.
        AppendMenu(menu, MF_POPUP, (UINT_PTR)width, "Width");
    }
    return menu;
}

bool CPaletteColourButton::IsFrameMenuCommand(int id) const
{
    return IsColourMenuFrameCommand(id);
}

void CPaletteColourButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item)
        return;
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    const int index = (int)item->CtlID;
    RealizeScreenPalette(dc);
    // Two buttons can have the white frame at once, the current thread colour and the current bead
    // colour.
    const bool current = index == GetCurrentThreadColour() || index == GetCurrentBeadColour();
    FillRect(dc, &r, (HBRUSH)GetStockObject(current ? WHITE_BRUSH : BLACK_BRUSH));
    // The frame grows with the button: 40 pixels give 40 / 20 + 1 = 3 on each side.
    InflateRect(&r, -((r.right - r.left) / 20 + 1), -((r.bottom - r.top) / 20 + 1));
    CTavelDoc* document = GetActiveDocument();
    if (!document) {
        FillRectOnDC(dc, r.left, r.top, r.right, r.bottom, RGB(128, 128, 128));
        return;
    }
    // The fabric colour goes down first, as the ground for the sample cell drawn over it.
    FillRectOnDC(dc, r.left, r.top, r.right, r.bottom, ColourIndexToColorRef(COLOUR_FABRIC));
    DrawColourSampleCell(dc, r, index, GetPaletteDisplayType());
    DrawStrandCount(dc, r, index);
    // A small white square with a black edge in the upper left corner marks a colour the design
    // uses.
    if (ActiveDesignOf(document)->IsUsed(index)) {
        RECT mark{r.left, r.top, r.left + (r.right - r.left + 4) / 5 + 2, r.top + (r.bottom - r.top + 4) / 5 + 2};
        FillRect(dc, &mark, (HBRUSH)GetStockObject(BLACK_BRUSH));
        InflateRect(&mark, -1, -1);
        FillRect(dc, &mark, (HBRUSH)GetStockObject(WHITE_BRUSH));
    }
}

// Draws the number with lines in seven-segment form, so it scales with the button without a font.
// Two strands are left unmarked.
void CPaletteColourButton::DrawStrandCount(HDC dc, RECT r, int colour)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CDesign* design = ActiveDesignOf(document);
    const int strands = design->GetColour(design->GetChartName(), colour).GetStrands();
    if (strands == 2)
        return;
    InflateRect(&r, -2, -2);
    int width = r.right - r.left;
    int height = r.bottom - r.top;
    if (width > 10 && height > 10) {
        InflateRect(&r, -(width / 10), -(height / 10));
        width = r.right - r.left;
        height = r.bottom - r.top;
    }
    char text[16];
    snprintf(text, sizeof text, "%d", strands);
    const int len = (int)strlen(text);
    // A digit is one segment wide and two high. With 30 pixels free, one digit gets segments of 10
    // and two digits segments of 5; 2 is the least.
    const int seg = std::max(2, std::min(width, height) / len / 3);
    const int half = seg / 2;
    const int totalWidth = (seg + half) * len - half + 1;
    const int totalHeight = 2 * seg + 1;
    const int x0 = r.left + (width - totalWidth) / 2;
    const int y0 = r.top + (height - totalHeight) / 2;
    const COLORREF rgb = ColourIndexToRgb(colour);
    // The three channels add up to 765 at most, so this splits near the middle: 167, 0, 7 adds up
    // to 174 and gets a white pen, 140, 179, 200 adds up to 519 and gets a black one.
    const bool dark = GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb) < 385;
    HPEN pen = CreatePen(PS_SOLID, 1, dark ? RGB(255, 255, 255) : RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    auto line = [dc](int x1, int y1, int x2, int y2) {
        // The far end is one pixel beyond the end point.
        MoveToEx(dc, x1, y1, nullptr);
        LineTo(dc, x2 + (x2 > x1 ? 1 : 0), y2 + (y2 > y1 ? 1 : 0));
    };
    for (int p = 0; p < len; ++p) {
        // A character that is not a digit, such as a minus sign, leaves its place empty and must
        // not index the segment table.
        if (text[p] < '0' || text[p] > '9')
            continue;
        // For the digit 1 the bits 2 and 0 are set, which draws the upper right and lower right
        // segments.
        const BYTE s = kSegments[text[p] - '0'];
        const int x = x0 + p * (seg + half);
        if (s & (1 << kTop)) line(x, y0, x + seg, y0);
        if (s & (1 << kMiddle)) line(x, y0 + seg, x + seg, y0 + seg);
        if (s & (1 << kBottom)) line(x, y0 + 2 * seg, x + seg, y0 + 2 * seg);
        if (s & (1 << kUpperLeft)) line(x, y0, x, y0 + seg);
        if (s & (1 << kUpperRight)) line(x + seg, y0, x + seg, y0 + seg);
        if (s & (1 << kLowerLeft)) line(x, y0 + seg, x, y0 + 2 * seg);
        if (s & (1 << kLowerRight)) line(x + seg, y0 + seg, x + seg, y0 + 2 * seg);
    }
    // The pen must be out of the device context before it is deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The free functions.

CPaletteBar* GetPaletteBar()
{
    return g_bar;
}

// Without a bar every colour counts as a thread colour.
BOOL IsBeadColour(int index)
{
    return g_bar ? g_bar->IsBeadColour(index) : FALSE;
}

int SelectPaletteColour(int index)
{
    return g_bar ? g_bar->SelectColour(index) : 0;
}

void RedrawPaletteBar()
{
    if (g_bar && g_bar->m_hWnd && !IsRedrawSuspended())
        g_bar->InvalidateRect(nullptr, TRUE);
}

void RedrawPaletteButton(int index)
{
    InvalidateButton(g_bar, index, TRUE);
}

void RedrawNavigatorButton()
{
    if (g_bar && !IsRedrawSuspended()) {
        if (CNavigatorButton* navigator = g_bar->GetNavigator(); navigator && navigator->m_hWnd)
            navigator->InvalidateRect(nullptr, TRUE);
    }
}

void ValidateCurrentColours()
{
    if (g_bar)
        g_bar->ValidateCurrentColours();
}

int CountBeadColours()
{
    return g_bar ? g_bar->CountBeadColours() : 0;
}

// Mid grey stands in when there is no bar or no document. The index is not checked here.
COLORREF GetPaletteColourDisplayRgb(int index)
{
    CTavelDoc* document = GetActiveDocument();
    if (!g_bar || !document)
        return RGB(128, 128, 128);
    CDesign* design = ActiveDesignOf(document);
    return design->GetColour(design->GetChartName(), index).GetChartRgb(design->GetSecondChartName());
}

// Fills the caller's own copy, so changing it does not change the design. Without a bar or
// document the copy becomes a default entry.
CPaletteColour* GetPaletteColourEntry(CPaletteColour* out, int index)
{
    CTavelDoc* document = GetActiveDocument();
    if (!g_bar || !document) {
        *out = CPaletteColour();
        return out;
    }
    CDesign* design = ActiveDesignOf(document);
    *out = design->GetColour(design->GetChartName(), index);
    return out;
}

void RefreshInfoBarForColour(int index)
{
    if (index == GetCurrentThreadColour() || index == GetCurrentBeadColour())
        RefreshInfoBar();
}

// The rectangle is left as it was when the bar has no window, so callers set it beforehand.
void GetPaletteBarWindowRect(RECT* out)
{
    if (g_bar && g_bar->m_hWnd && out)
        g_bar->GetWindowRect(out);
}

void SetPaletteBarWidth(UINT command)
{
    if (g_bar)
        g_bar->SetWidthCommand(command);
}

// Turning updates on again does not catch up on what was dropped meanwhile; that takes a Rebuild.
void SetPaletteBarUpdatesEnabled(BOOL enabled)
{
    g_updatesEnabled = enabled ? TRUE : FALSE;
}

BOOL ArePaletteBarUpdatesEnabled()
{
    return g_updatesEnabled;
}

namespace {

// Whether the active design has a colour of the kind among 1..last; the
// bar's own count may not have caught up with the design yet.
bool DesignHasColourOfKind(CDesign* design, bool bead)
{
    const int last = std::min(design->GetLastColourIndex(), 255);
    for (int i = 1; i <= last; ++i) {
        // The flag is a BOOL, so it is turned into a plain true or false before the comparison.
        if ((design->GetColour(design->GetChartName(), i).GetIsBead() != FALSE) == bead)
            return true;
    }
    return false;
}

} // namespace

// Gives TRUE at once when a thread colour exists or there is no bar or document. Otherwise it adds
// a grey thread colour if there is room, lets the user choose from the charts and returns that
// result.
BOOL EnsureThreadColourExists()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !g_bar || DesignHasColourOfKind(ActiveDesignOf(document), false))
        return TRUE;
    CDesign* design = ActiveDesignOf(document);
    const int last = design->GetLastColourIndex();
    // With 255 colours there is no index left, so the choice opens without a new entry.
    if (last < 255) {
        const int n = last + 1;
        SetActiveLastColourIndex(n);
        design->ClearColour(design->GetChartName(), n);
        ClearPaletteColour(n);
        const CChartEntry empty;
        SetPaletteColourThreadNumber(n, empty.GetChartName(), empty.GetNumber());
        SetPaletteColourName(n, empty.GetName());
        SetPaletteColourRgb(n, 128, 128, 128);
        SetActiveDocumentChanged(TRUE);
        // Must come before the selection, because SelectColour reads this flag to decide whether
        // the thread or the bead colour becomes current.
        design->GetColourRef(design->GetChartName(), n).SetIsBead(FALSE);
        SelectPaletteColour(n);
    }
    return ChooseChartColours(TRUE, FALSE, FALSE, FALSE, FALSE);
}

// Unlike the thread case no entry is added beforehand; the choice is opened directly, with its
// fourth argument TRUE, and its result is returned.
BOOL EnsureBeadColourExists()
{
    CTavelDoc* document = GetActiveDocument();
    if (g_bar && document && !DesignHasColourOfKind(ActiveDesignOf(document), true))
        return ChooseChartColours(TRUE, FALSE, FALSE, TRUE, FALSE);
    return TRUE;
}
