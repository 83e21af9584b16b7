/*
 * Shows the state of the active design in two rows of owner-drawn buttons. The buttons hold no
 * text themselves: a WM_DRAWITEM reaches DrawPane, which asks GetPaneText for the text at that
 * moment, so a change needs only an invalidated pane. The bar and the free functions share
 * file-level variables holding the bar, its window and the last texts; the cursor and current
 * colour updates compare with these to avoid needless repainting. Sizes come from LayoutPanes, run
 * on WM_SIZE and on a full refresh. Until Create has stored the window, the pane functions find no
 * window and change nothing on screen.
 */
#include "shell/info_bar.h"

#include "printing/layout/page_layout.h"

#include "document/active_document.h"
#include "document/template_commands.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/program_settings.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "motifs/fill_style.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "palette/strands_bar.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "shell/frame_commands.h"
#include "shell/info_bar_refresh.h"
#include "shell/main_frame.h"
#include "shell/post_frame_command.h"
#include "tools/active_design_queries.h"
#include "tools/spray_size_box.h"
#include "view/cell_painter.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Set by the constructor, while the window handle follows only in Create; between the two
// BarExists answers false.
CInfoBar* g_bar = nullptr;
HWND g_barWindow = nullptr;
CString g_positionText;
CString g_promptText;
// Written by GetPaneText when the pane is drawn as well as by RefreshCurrentColourPanes, which
// compares against it.
CString g_currentColourText;
CString g_cursorColourText;
// 0 stands for no colour under the pointer; DrawPane then leaves the cursor swatch an empty frame.
int g_cursorColour = 0;

// Creation order of the panes; the spray size and strands hosts come last.
const int kPaneOrder[] = {kFabricPane,    kCurrentSwatchPane, kCurrentNamePane,  kPositionPane,
                          kCursorNamePane, kPromptPane,       kColourCountPane,  kCursorSwatchPane,
                          kStitchPane,    kCopyPane,          kSprayHostPane,    kStrandsHostPane};

// The stored handle is cleared only when the bar object is deleted, so IsWindow covers the time in
// which the window is already destroyed but the object still lives.
bool BarExists()
{
    return g_bar && g_barWindow && IsWindow(g_barWindow);
}

// Null when the bar has no window or no such child, which lets callers use the result as their
// test.
HWND Pane(int id)
{
    return BarExists() ? GetDlgItem(g_barWindow, id) : nullptr;
}

// The current drawing colour's charts, numbers and name; empty without a
// document.
CString CurrentColourDescription()
{
    CString description;
    if (GetActiveDocument()) {
        CPaletteColour colour;
        GetPaletteColourEntry(&colour, GetCurrentDrawingColour())->Describe(&description);
    }
    return description;
}

void InvalidatePane(int id, BOOL erase)
{
    if (HWND pane = Pane(id))
        InvalidateRect(pane, nullptr, erase);
}

// Negative sizes become 0, because LayoutPanes subtracts fixed widths from the bar's width and a
// narrow frame makes the rest negative. A pane is hidden by placing it with size 0.
void PlacePane(int id, int x, int y, int width, int height)
{
    if (HWND pane = Pane(id))
        MoveWindow(pane, x, y, width < 0 ? 0 : width, height < 0 ? 0 : height, TRUE);
}

// Decides whether the fabric, stitch and cursor colour panes have room in the layout; a lace
// design and a missing document both collapse them.
bool PanesShown()
{
    CTavelDoc* document = GetActiveDocument();
    return document && !document->IsLace();
}

// The panes' font, selected for one call: the bar's own font at its full
// size, the size of every dialog's text. Each row of the bar is a
// character and a margin high, so the text fits; a smaller font could not
// be read.
class CPaneFont {
public:
    // The object must end before its DC is released, since the destructor still selects into that
    // DC.
    explicit CPaneFont(HDC dc) : m_dc(dc)
    {
        HFONT barFont = g_barWindow ? (HFONT)SendMessage(g_barWindow, WM_GETFONT, 0, 0) : nullptr;
        // WM_GETFONT answers null for a window that uses the system font, so the stock GUI font
        // steps in.
        if (!barFont)
            barFont = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
        if (barFont)
            m_old = SelectObject(dc, barFont);
    }
    // Selects the earlier font back but deletes nothing, as the font belongs to the bar's window
    // or is a stock object.
    ~CPaneFont()
    {
        if (m_old)
            SelectObject(m_dc, m_old);
    }
    // A copy would put the old font back a second time, possibly into a DC already released.
    CPaneFont(const CPaneFont&) = delete;
    CPaneFont& operator=(const CPaneFont&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old = nullptr;
};

// Adds 10 pixels of margin to the measured text: a text 90 wide asks for a pane of 100.
int TextWidth(HDC dc, const char* text)
{
    SIZE size{};
    GetTextExtentPoint32(dc, text, (int)strlen(text), &size);
    return size.cx + 10;
}

CString ColourCountText()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return CString();
    CString text;
    const int type = document->GetDesignType();
    // These two design types count pages instead of colours. The page index starts at 0, so index
    // 0 of 3 pages reads "Page 1 of 3".
    if (type == 0x4000 || type == 0x8000) {
        const CPageLayout& layout = document->GetPageLayout();
        text.Format("Page %d of %d", layout.GetCurrentPageIndex() + 1, layout.GetPageCount());
        return text;
    }
    text.Format("%d of %d colours used", document->GetUsedCount(), document->GetLastColourIndex());
    // LayoutPanes reads the same setting to choose its sample text, so a change of it needs a new
    // layout as well as a repaint.
    if (GetBackgroundJumps()) {
        CString jumps;
        jumps.Format(", %d jumps, %d stitches", document->GetJumpCount(), document->GetStitchCount());
        text += jumps;
    }
    return text;
}

CString CopyOrSnapText()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return CString();
    if (document->IsLace()) {
        static const char* const kSnapTexts[] = {"No Snapping", "Snap to Grid", "Snap to Pins", "Snap to Grid and Pins"};
        const int mode = GetSnapMode();
        // The modes index the table: 1 is grid, 2 is pins and 3 is both. A mode outside 0 to 3
        // reads as "No Snapping" instead of indexing past the end.
        return kSnapTexts[mode >= 0 && mode <= 3 ? mode : 0];
    }
    CString text = "Copy: ";
    // Remembers whether a comma is due: cross and back stitch give "Copy: XS, BS", back stitch
    // alone "Copy: BS".
    bool written = false;
    if (GetCopyCrossStitch()) {
        text += "XS";
        written = true;
    }
    if (GetCopyBackStitch()) {
        text += written ? ", BS" : "BS";
        written = true;
    }
    if (GetCopyAnnotations() && document->CanHaveAnnotations()) {
        text += written ? ", AN" : "AN";
    }
    if (GetReplaceBackStitch())
        text += " Replace BS";
    return text;
}

// Inches or centimetres of a card template: cells per unit across and down.
void UnitDivisors(double* ux, double* uy)
{
    CTavelDoc* document = GetActiveDocument();
    *ux = document ? document->GetPrintOptions().GetFabricCountAcross(TRUE) : 14.0;
    *uy = document ? document->GetPrintOptions().GetFabricCountDown(TRUE) : 14.0;
    // Callers divide by both values, so a count of 0 or less is replaced by 14 cells per inch.
    if (*ux <= 0)
        *ux = 14.0;
    if (*uy <= 0)
        *uy = 14.0;
    // Cells per inch become cells per centimetre; at 2.54 centimetres to the inch, 14 turns into
    // about 5.51.
    if (GetMetric()) {
        *ux /= TEMPLATE_CENTIMETRES_PER_INCH;
        *uy /= TEMPLATE_CENTIMETRES_PER_INCH;
    }
}

// Chooses between real lengths and plain cell counts for the cursor position and the measurement
// texts.
bool RealUnits()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->IsTemplate();
}

} // namespace

CInfoBar::CInfoBar()
{
    g_bar = this;
    // The lambda captures nothing, so it converts to the plain function pointer the handler needs.
    // It may run before Create, as RefreshInfoBarAll returns at once without a window.
    SetInfoBarRefreshHandler([] { RefreshInfoBarAll(); });
}

CInfoBar::~CInfoBar()
{
    if (m_spraySize && m_spraySize->m_hWnd)
        m_spraySize->DestroyWindow();
    m_spraySize.reset();
    // If a later bar has taken over g_bar, the shared state and the handler are that bar's and
    // stay untouched. Clearing the globals before deleting the strands dialog means that calls
    // arriving meanwhile find no bar.
    if (g_bar == this) {
        g_bar = nullptr;
        g_barWindow = nullptr;
        m_strands.reset();
        SetInfoBarRefreshHandler(nullptr);
    }
}

BOOL CInfoBar::Create(CWnd* parent, UINT templateId, UINT style)
{
    if (!CDialogBar::Create(parent, templateId, style, templateId))
        return FALSE;
    // Stored before the panes are made, so that Pane can find them from the first one on. A
    // WM_SIZE sent while the base class creates the window comes too early and LayoutPanes ignores
    // it.
    g_barWindow = m_hWnd;
    // The panes start with size 0 and get their places from LayoutPanes. The two hosts are skipped
    // here because their handles are needed below as parents.
    for (int id : kPaneOrder) {
        if (id == kSprayHostPane || id == kStrandsHostPane)
            continue;
        CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, m_hWnd,
                       (HMENU)(INT_PTR)id, nullptr, nullptr);
    }
    // The brush size box and the strands dialog live in their hosts.
    HWND sprayHost = CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | BS_OWNERDRAW, 0, 0, 0, 0, m_hWnd,
                                    (HMENU)(INT_PTR)kSprayHostPane, nullptr, nullptr);
    m_spraySize = std::make_unique<CSpraySizeDlg>();
    // A box that cannot be made does not fail the bar: the pointer becomes null and LayoutPanes
    // collapses its host pane. The same holds for the strands dialog.
    if (!m_spraySize->Create(CWnd::FromHandle(sprayHost)))
        m_spraySize.reset();
    HWND strandsHost = CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 0, 0, m_hWnd,
                                      (HMENU)(INT_PTR)kStrandsHostPane, nullptr, nullptr);
    m_strands = std::make_unique<CStrandsDlg>(this);
    if (!strandsHost || !m_strands->Create(CWnd::FromHandle(strandsHost)))
        m_strands.reset();
    else
        m_strands->SetWindowPos(nullptr, 3, 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

CSize CInfoBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CSize size = CDialogBar::CalcFixedLayout(stretch, horizontal);
    const int type = DesignType();
    // With a character height of 16 the bar is 48 high, which LayoutPanes splits into two rows of
    // 24, each the text plus 8 pixels. Height 0 takes the bar off the screen for the two types.
    size.cy = (type == 0x400000 || type == 0x800000) ? 0 : 2 * GetSystemCharHeight() + 16;
    return size;
}

void CInfoBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The panes are always enabled.
}

// Answers TRUE in every case, so no command from the bar's children goes on to the base class.
// Clicks are posted to the frame as commands instead of being carried out here.
BOOL CInfoBar::OnCommand(WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    // Owner-drawn buttons report the second of two quick clicks as a double click; accepting both
    // codes keeps that click from being lost.
    if (code != BN_CLICKED && code != BN_DOUBLECLICKED)
        return TRUE;
    CTavelDoc* document = GetActiveDocument();
    switch (id) {
    case kFabricPane:
        if (document)
            PostFrameCommand(4064);
        break;
    case kCurrentSwatchPane:
        // Unlike the fabric and stitch panes, this one posts its command even without a document.
        PostFrameCommand(document && document->GetDesignType() == 8192 ? 4055 : 4056);
        break;
    case kStitchPane:
        if (document)
            PostFrameCommand(4091);
        break;
    case kCopyPane:
        if (document && document->IsLace()) {
            HMENU menu = CreatePopupMenu();
            // The current snapping mode carries the check mark.
            const int mode = GetSnapMode();
            const auto checkedIf = [mode](int wanted) { return MF_STRING | (mode == wanted ? MF_CHECKED : 0); };
            AppendMenu(menu, checkedIf(3), 4297, "Snap to Grid and Pins");
            AppendMenu(menu, checkedIf(1), 4296, "Snap to Grid");
            AppendMenu(menu, checkedIf(2), 4295, "Snap to Pins");
            AppendMenu(menu, checkedIf(0), 4290, "Snap to None");
            RECT rect{};
            ::GetWindowRect(Pane(kCopyPane), &rect);
            // The right edge of the menu meets the pane's left edge, so it opens to the left of a
            // pane that sits at the right end of the bar. The main window is the owner and
            // receives the chosen command, not this OnCommand.
            TrackPopupMenu(menu, TPM_RIGHTALIGN, rect.left, rect.top, 0, GetMainWindowHandle(), nullptr);
            DestroyMenu(menu);
        }
        break;
    default:
        break;
    }
    return TRUE;
}

// Owner-drawn children send WM_DRAWITEM to their parent, which is why the painting of all panes
// arrives here. TRUE marks it as handled, and the base class does not see it.
LRESULT CInfoBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        DrawPane(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    LRESULT result = CDialogBar::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        LayoutPanes();
    return result;
}

// Gives the fixed panes their measured widths and lets the name and prompt panes take the rest.
// Say the bar is 1000 by 48, p is 100 and k is 200: in a design that is not lace the current name
// runs from 48 to 374, the position to 474, the cursor swatch to 498, the cursor name to 800 and
// the copy pane to 1000.
void CInfoBar::LayoutPanes()
{
    if (!BarExists())
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int width = client.right;
    const int height = client.bottom;
    const int half = height / 2;
    HDC dc = ::GetDC(m_hWnd);
    // The inner block ends the font's life before the DC is released.
    int p, c, k;
    {
        CPaneFont font(dc);
        // The widths come from sample texts with wide digits, not from the current texts, so the
        // panes do not shift while the numbers change.
        p = TextWidth(dc, "X88.88 Y88.88");
        c = TextWidth(dc, GetBackgroundJumps() ? "888 of 888 colours used, 888 jumps, 8888 stitches"
                                                : "888 of 888 colours used");
        k = TextWidth(dc, "Copy: XS, BS, AN, Replace BS");
    }
    ::ReleaseDC(m_hWnd, dc);
    const bool shown = PanesShown();

    int x = 0;
    if (shown) {
        PlacePane(kFabricPane, x, 0, half, half);
        x += half;
    } else {
        PlacePane(kFabricPane, 0, 0, 0, 0);
    }
    PlacePane(kCurrentSwatchPane, x, 0, half, half);
    x += half;
    if (shown) {
        const int name = (width - x - p - k) / 2;
        PlacePane(kCurrentNamePane, x, 0, name, half);
        x += name;
        PlacePane(kPositionPane, x, 0, p, half);
        x += p;
        PlacePane(kCursorSwatchPane, x, 0, half, half);
        x += half;
        PlacePane(kCursorNamePane, x, 0, width - x - k, half);
        // On a narrow bar the panes before it may already reach past width - k; the copy pane then
        // starts where they end instead of covering them.
        x = width - k > x ? width - k : x;
        PlacePane(kCopyPane, x, 0, width - x, half);
    } else {
        // Reserves the position width twice, which leaves the copy pane p wider than k for the
        // snapping text. With the widths of the example above, the name gets 576 pixels and the
        // copy pane 300.
        const int name = width - x - 2 * p - k;
        PlacePane(kCurrentNamePane, x, 0, name, half);
        x += name;
        PlacePane(kPositionPane, x, 0, p, half);
        x += p;
        PlacePane(kCopyPane, x, 0, width - x, half);
        PlacePane(kCursorNamePane, 0, 0, 0, 0);
        PlacePane(kCursorSwatchPane, 0, 0, 0, 0);
    }

    x = 0;
    if (shown) {
        // The second row takes height - half, so an odd height loses no pixel: 49 splits into 24
        // and 25.
        PlacePane(kStitchPane, x, half, half, height - half);
        x += half;
    } else {
        PlacePane(kStitchPane, 0, 0, 0, 0);
    }
    // The brush size box shows where brushes paint cells.
    CTavelDoc* document = GetActiveDocument();
    const int type = document ? document->GetDesignType() : 0;
    if (document && m_spraySize && m_spraySize->m_hWnd && type != 256 && type != 0x40000) {
        CRect box;
        m_spraySize->GetClientRect(&box);
        // The host takes the width of the box inside it, and the next pane starts right after; a
        // collapsed host leaves x unchanged, so the later panes close the gap.
        PlacePane(kSprayHostPane, x, half, box.Width(), height - half);
        ::ShowWindow(Pane(kSprayHostPane), SW_SHOW);
        m_spraySize->ShowWindow(SW_SHOW);
        x += box.Width();
    } else {
        PlacePane(kSprayHostPane, 0, 0, 0, 0);
        if (m_spraySize && m_spraySize->m_hWnd)
            m_spraySize->ShowWindow(SW_HIDE);
    }
    // Knitting, crochet, blackwork, punched card, long stitch and garments
    // have no strand counts to choose.
    const bool strandedType = type != 256 && type != 2 && type != 0x800000 && type != 64 && type != 0x40000 &&
                              type != 4;
    if (document && m_strands && m_strands->m_hWnd && strandedType) {
        RECT strands{};
        m_strands->GetWindowRect(&strands);
        // Three pixels on each side of the dialog, matching its offset in Create.
        const int s = strands.right - strands.left + 6;
        PlacePane(kStrandsHostPane, x, half, s, height - half);
        x += s;
    } else {
        PlacePane(kStrandsHostPane, 0, 0, 0, 0);
    }
    PlacePane(kColourCountPane, x, half, c, height - half);
    x += c;
    PlacePane(kPromptPane, x, half, width - x, height - half);
}

// Although const, it stores the current colour's text in the shared variable, so later comparisons
// are made with what was last drawn.
CString CInfoBar::GetPaneText(int paneId) const
{
    switch (paneId) {
    case kCurrentNamePane:
        // Described as it is drawn: a colour chosen on the palette bar
        // shows at once, not only once the view is next painted.
        g_currentColourText = CurrentColourDescription();
        return g_currentColourText;
    case kPositionPane: return g_positionText;
    case kCursorNamePane: return g_cursorColourText;
    case kPromptPane: return g_promptText;
    case kColourCountPane: return ColourCountText();
    case kCopyPane: return CopyOrSnapText();
    default: return CString();
    }
}

void CInfoBar::DrawPane(const DRAWITEMSTRUCT* item)
{
    if (!item)
        return;
    HDC dc = item->hDC;
    RECT rect = item->rcItem;
    CPaneFont font(dc);
    CTavelDoc* document = GetActiveDocument();
    // Without a document the fabric, stitch and swatch panes show only their frame.
    switch ((int)item->CtlID) {
    case kFabricPane:
    case kStitchPane: {
        Draw3DFrame(dc, &rect);
        if (!document)
            break;
        FillColourRectOnDC(dc, &rect, -6);
        const int w = rect.right - rect.left;
        const int h = rect.bottom - rect.top;
        if (item->CtlID == kFabricPane) {
            // Lines at one and three quarters of each side form a small weave. Multiplying before
            // dividing keeps the integer loss small: a height of 24 gives offsets 7 and 19 from
            // the top.
            for (int q : {1, 3}) {
                DrawColourLineOnDC(dc, rect.left + 1, rect.top + 1 + q * h / 4, rect.right - 1,
                                   rect.top + 1 + q * h / 4, -3, 1);
                DrawColourLineOnDC(dc, rect.left + 1 + q * w / 4, rect.top + 1, rect.left + 1 + q * w / 4,
                                   rect.bottom - 1, -3, 1);
            }
        } else {
            DrawColourLineOnDC(dc, rect.left, rect.top, rect.right, rect.bottom, -3, 3);
            DrawColourLineOnDC(dc, rect.left, rect.bottom, rect.right, rect.top, -3, 3);
        }
        break;
    }
    case kCurrentSwatchPane: {
        Draw3DFrame(dc, &rect);
        if (!document)
            break;
        // One cell of the current drawing colour, as the palette shows it.
        DrawColourSampleCell(dc, rect, GetCurrentDrawingColour(), GetPaletteDisplayType());
        break;
    }
    case kCursorSwatchPane: {
        Draw3DFrame(dc, &rect);
        CTavelView* view = GetActiveView();
        if (!document || !view || g_cursorColour < 1)
            break;
        int style = view->GetDisplayType();
        // Display type 0 is drawn as 1 for this design type; the view's own setting is not
        // changed.
        if (style == 0 && document->GetDesignType() == 0x40000)
            style = 1;
        DrawColourSampleCell(dc, rect, g_cursorColour, style);
        break;
    }
    case kCurrentNamePane:
    case kCursorNamePane:
        DrawFramedTextHdc(dc, GetPaneText((int)item->CtlID), &rect, TRUE);
        break;
    case kPositionPane:
    case kPromptPane:
    case kColourCountPane:
    case kCopyPane:
        DrawFramedTextHdc(dc, GetPaneText((int)item->CtlID), &rect, FALSE);
        break;
    case kSprayHostPane:
    case kStrandsHostPane:
        // Only the frame is drawn, since the child dialog covers the inside.
        Draw3DFrame(dc, &rect);
        break;
    default:
        FillRect(dc, &rect, (HBRUSH)GetStockObject(GRAY_BRUSH));
        break;
    }
}

CInfoBar* GetInfoBar()
{
    return g_bar;
}

BOOL RefreshInfoBarAll()
{
    if (!BarExists())
        return FALSE;
    InvalidateRect(g_barWindow, nullptr, TRUE);
    // Each pane is a window of its own and is invalidated by its own handle, without relying on
    // the bar's invalidation to reach it.
    for (int id : kPaneOrder)
        InvalidatePane(id, TRUE);
    g_bar->LayoutPanes();
    CStrandsDlg* strands = g_bar->GetStrandsDialog();
    // The dialog follows the current thread colour, which is asked for separately from the drawing
    // colour shown in the swatch. Without a document it keeps its last counts.
    if (strands && strands->m_hWnd && GetActiveDocument()) {
        CPaletteColour colour;
        strands->SetStrands(GetPaletteColourEntry(&colour, GetCurrentThreadColour())->GetStrands());
    }
    return GetActiveDocument() ? TRUE : FALSE;
}

// Invalidating is enough, because ColourCountText builds the text anew at each paint. FALSE means
// the pane does not exist.
BOOL RefreshColourCountPane()
{
    if (!Pane(kColourCountPane))
        return FALSE;
    InvalidatePane(kColourCountPane, TRUE);
    return TRUE;
}

void RefreshCurrentColourPanes(BOOL force)
{
    const CString description = CurrentColourDescription();
    if (force || description != g_currentColourText) {
        g_currentColourText = description;
        InvalidatePane(kCurrentNamePane, TRUE);
    }
    // Repainted without a comparison, as a colour can change its look while its description stays
    // the same.
    InvalidatePane(kCurrentSwatchPane, TRUE);
}

// Gathers all three values first and then compares each with what is stored. Outside the design,
// or without a view, they stay empty or 0, so leaving the design clears the panes. With force they
// repaint even when equal.
void UpdateCursorInfo(BOOL force, int x, int y)
{
    CString position;
    CString colourText;
    int colour = 0;
    CTavelView* view = GetActiveView();
    if (view && view->IsPixelInDesign(x, y)) {
        // The colour the design's hover pass last found under the pointer.
        if (CTavelDoc* document = GetActiveDocument())
            colour = document->GetShownColour();
        if (colour != 0) {
            CPaletteColour entry;
            GetPaletteColourEntry(&entry, colour)->Describe(&colourText);
        }
        // A blackwork design names the fill style of the area under the
        // pointer as well.
        if (CTavelDoc* document = GetActiveDocument(); document && document->GetDesignType() == 4) {
            CFillArea* area = document->GetFillAreas().FindTopmost(view->PixelToCellX(x), view->PixelToCellY(y));
            const CString style = area ? area->GetFillStyle()->GetDisplayName() : CString();
            // The comma appears only between two texts, so a fill style without a colour stands
            // alone.
            if (!colourText.IsEmpty() && !style.IsEmpty())
                colourText += ", ";
            colourText += style;
        }
        if (RealUnits()) {
            double ux, uy;
            UnitDivisors(&ux, &uy);
            // Positions are taken in tenths of a cell for finer steps: 35 tenths are 3.5 cells, or
            // 0.25 inch at 14 cells per inch.
            const double cellsX = view->PixelToUnitsX(x, 10) / 10.0;
            // Y is measured up from the bottom edge: in a design 140 cells high, a point 42 cells
            // down lies 98 cells up, shown as 7.00 at 14 per inch.
            const double cellsY = (GetActiveDesignHeight() * 10 - view->PixelToUnitsY(y, 10)) / 10.0;
            position.Format("X%.2f Y%.2f", cellsX / ux, cellsY / uy);
        } else {
            // Cell indexes start at 0 and are shown from 1, with Y counted from the top, unlike
            // the real units above.
            position.Format("X%d Y%d", view->PixelToCellX(x) + 1, view->PixelToCellY(y) + 1);
        }
    }
    if (force || position != g_positionText) {
        g_positionText = position;
        InvalidatePane(kPositionPane, TRUE);
    }
    if (force || colourText != g_cursorColourText) {
        g_cursorColourText = colourText;
        InvalidatePane(kCursorNamePane, TRUE);
    }
    // Compared apart from the text, since the fill style can change the text while the colour
    // stays the same, and two colours may share a description.
    if (force || colour != g_cursorColour) {
        g_cursorColour = colour;
        InvalidatePane(kCursorSwatchPane, TRUE);
    }
}

// Draws straight into the pane without storing the text. The next paint of the pane brings back
// the stored cursor colour text, so this suits only passing messages.
void ShowInfoBarText(const CString& text)
{
    HWND pane = Pane(kCursorNamePane);
    if (!pane)
        return;
    HDC dc = ::GetDC(pane);
    RECT rect{};
    ::GetClientRect(pane, &rect);
    DrawFramedTextHdc(dc, text, &rect, TRUE);
    ::ReleaseDC(pane, dc);
}

// Hands out the stored text itself. Writing to it repaints nothing; the caller must also
// invalidate the pane that GetInfoBarPromptPane returns.
CString& GetInfoBarPromptText()
{
    return g_promptText;
}

HWND GetInfoBarPromptPane()
{
    return Pane(kPromptPane);
}

// In real units each axis is divided by its own count before the length is taken, as the counts
// across and down may differ. At 14 both ways, 28 by 42 cells reads "length 3.61 (2.00,3.00)".
// Text beyond size is cut off.
void FormatLengthText(char* out, int size, const char* label, double dx, double dy)
{
    if (RealUnits()) {
        double ux, uy;
        UnitDivisors(&ux, &uy);
        snprintf(out, (size_t)size, "%s - length %.2f (%.2f,%.2f)", label, std::hypot(dx / ux, dy / uy),
                 std::fabs(dx) / ux, std::fabs(dy) / uy);
        return;
    }
    const bool lace = DesignType() == 2048 || DesignType() == 8192;
    // The two lace types round to the nearest cell, others cut the fraction: 4.7 gives 5 or 4.
    // Adding 0.5 works because the values passed in are never negative.
    auto whole = [lace](double value) { return lace ? (int)(value + 0.5) : (int)value; };
    snprintf(out, (size_t)size, "%s - length %d (%d,%d)", label, whole(std::hypot(dx, dy)), whole(std::fabs(dx)),
             whole(std::fabs(dy)));
}

void FormatSizeText(char* out, int size, const char* label, double w, double h)
{
    if (RealUnits()) {
        double ux, uy;
        UnitDivisors(&ux, &uy);
        snprintf(out, (size_t)size, "%s - width %.2f, height %.2f", label, std::fabs(w) / ux, std::fabs(h) / uy);
        return;
    }
    // Counts both end cells: a drag from cell 3 to cell 7 differs by 4 and is 5 cells wide. The
    // real units above measure the plain distance, with no cell added.
    snprintf(out, (size_t)size, "%s - width %d, height %d", label, std::abs((int)w) + 1, std::abs((int)h) + 1);
}

// The longer side counts for both directions, whatever its sign: 3 by -8 becomes 8 by 8, shown in
// cells as 9 by 9.
void FormatSquareSizeText(char* out, int size, const char* label, double w, double h)
{
    const double side = std::fmax(std::fabs(w), std::fabs(h));
    FormatSizeText(out, size, label, side, side);
}

// The offsets run from the centre to the rim, so the length is doubled: (3,4) has radius 5 and
// diameter 10. Real units divide by the count across alone; cells drop the fraction.
void FormatDiameterText(char* out, int size, const char* label, double dx, double dy)
{
    const double diameter = std::fabs(2 * std::hypot(dx, dy));
    if (RealUnits()) {
        double ux, uy;
        UnitDivisors(&ux, &uy);
        snprintf(out, (size_t)size, "%s - diameter %.2f", label, diameter / ux);
        return;
    }
    snprintf(out, (size_t)size, "%s - diameter %d", label, (int)diameter);
}
