/*
 * Draws thumbnails on buttons and gives browser dialogs their paging, selection and tool tips. A
 * mouse press stores the Ctrl and Shift state in the button, and the click that follows is passed
 * to the owning dialog, which can apply the selection rule through SelectByClick. m_shown holds
 * the items in order, m_scrollPosition is the index of the one on the first button, and ShowItems
 * brings buttons and scroll bar into line with both. InitialiseBrowsing has to run after the
 * button controls are attached, since clicks go nowhere until a button has its owner.
 */
#include "database/browser/browser_dialog_base.h"

#include "database/browser/thumbnail_item.h"
#include "foundation/dialog_helpers.h"
#include "foundation/scroll_step.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/scroll_bar.h"
#include "platform/windows/sys_colors.h"

#include <algorithm>
#include <cstring>

namespace {

// One less than the 80 characters of a tool tip's szText, which leaves room for the terminator.
constexpr size_t kToolTipChars = 79;

} // namespace

// The positive height means the rows run from the bottom up. A row of 320 pixels takes 320 or 960
// bytes, both multiples of 4, so the rows need no padding.
CPreviewBitmapInfo PreviewBitmapInfo(BOOL trueColour, COLORREF (*paletteColour)(int))
{
    CPreviewBitmapInfo info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = PREVIEW_SIDE;
    info.header.biHeight = PREVIEW_SIDE;
    info.header.biPlanes = 1;
    info.header.biBitCount = trueColour ? 24 : 8;
    info.header.biSizeImage = trueColour ? PREVIEW_TRUE_COLOUR_BYTES : PREVIEW_PIXELS;
    info.header.biXPelsPerMeter = info.header.biYPelsPerMeter = 100;
    if (!trueColour) {
        info.header.biClrUsed = info.header.biClrImportant = BROWSER_PALETTE_SIZE;
        for (int i = 0; i < BROWSER_PALETTE_SIZE; ++i) {
            const COLORREF colour = paletteColour(i);
            // RGBQUAD stores blue first, the reverse of the palette entries in InitialiseBrowsing.
            info.colours[i] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
        }
    }
    return info;
}

// Works on a copy, so the item's own preview stays unchanged. The 8-bit kind swaps one palette
// index for another; in true colour every pixel of exactly 192, 192, 192 turns blue, wherever it
// lies in the picture.
std::vector<BYTE> PreviewAsDrawn(const BYTE* preview, BOOL trueColour, BOOL selected)
{
    std::vector<BYTE> pixels(preview, preview + (trueColour ? PREVIEW_TRUE_COLOUR_BYTES : PREVIEW_PIXELS));
    if (!selected)
        return pixels;
    if (!trueColour) {
        std::replace(pixels.begin(), pixels.end(), (BYTE)BROWSER_GREY_INDEX, (BYTE)BROWSER_BLUE_INDEX);
        return pixels;
    }
    for (size_t i = 0; i < pixels.size(); i += 3) {
        if (pixels[i] == 192 && pixels[i + 1] == 192 && pixels[i + 2] == 192) {
            pixels[i] = 255; // blue
            pixels[i + 1] = pixels[i + 2] = 0;
        }
    }
    return pixels;
}

// Paths that differ only in case count as equal and keep their order. CBrowseDlg relies on them
// ending up side by side to find duplicates.
void SortShownItems(std::vector<CThumbnailItem*>* items)
{
    std::stable_sort(items->begin(), items->end(), [](const CThumbnailItem* a, const CThumbnailItem* b) {
        return a->GetPath().CompareNoCase(b->GetPath()) < 0;
    });
}

BEGIN_MESSAGE_MAP(CThumbnailButton, CButton)
ON_WM_LBUTTONDOWN()
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
ON_CONTROL_REFLECT(BN_DOUBLECLICKED, OnDoubleClicked)
END_MESSAGE_MAP()

void CThumbnailButton::SetItem(CThumbnailItem* item)
{
    m_item = item;
    if (m_hWnd)
        Invalidate();
}

BOOL CThumbnailButton::IsSelected() const
{
    return m_item && m_item->IsSelected();
}

// The state is kept in the item, not the button, so it survives scrolling to another page. Pass
// exactly TRUE or FALSE, as the value is compared directly to decide on a redraw.
void CThumbnailButton::SetSelected(BOOL selected)
{
    if (!m_item)
        return;
    const BOOL changed = m_item->IsSelected() != selected;
    m_item->SetSelected(selected);
    if (changed && m_hWnd)
        Invalidate();
}

void CThumbnailButton::OnLButtonDown(UINT flags, CPoint point)
{
    // The click notification carries no key state, so it is saved here for OnClicked and
    // OnDoubleClicked.
    m_control = (flags & MK_CONTROL) ? TRUE : FALSE;
    m_shift = (flags & MK_SHIFT) ? TRUE : FALSE;
    CButton::OnLButtonDown(flags, point);
}

void CThumbnailButton::OnClicked()
{
    if (m_item && m_owner)
        m_owner->OnThumbnailClick(this, m_control, m_shift);
}

void CThumbnailButton::OnDoubleClicked()
{
    if (m_item && m_owner)
        m_owner->OnThumbnailDoubleClick(this, m_control, m_shift);
}

// The label goes along the bottom edge first, and its height is taken off before the preview is
// placed. An item without a preview still shows its name, and a button without an item is left
// blank.
void CThumbnailButton::DrawItem(LPDRAWITEMSTRUCT draw)
{
    if (!draw)
        return;
    CDC* dc = CDC::FromHandle(draw->hDC);
    CRect rect(draw->rcItem);
    dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    if (!m_item)
        return;
    const CString label = ShortenedLabel(m_item->GetPath(), rect.Width(),
                                         [dc](const CString& text) { return (int)dc->GetTextExtent(text).cx; });
    const CSize extent = dc->GetTextExtent(label);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc->TextOut(rect.left + (rect.Width() - extent.cx) / 2, rect.bottom - extent.cy, label);
    rect.bottom -= extent.cy;
    // The rest made square by taking equal amounts off its longer sides.
    const int side = std::min(rect.Width(), rect.Height());
    // With 120 by 100 left, side is 100: left moves in by 10 and top stays.
    rect.left += (rect.Width() - side) / 2;
    rect.top += (rect.Height() - side) / 2;
    const BYTE* preview = m_item->RenderPreview();
    if (!preview || side <= 0)
        return;
    const BOOL trueColour = m_item->IsTrueColour();
    const std::vector<BYTE> pixels = PreviewAsDrawn(preview, trueColour, m_item->IsSelected());
    const CPreviewBitmapInfo info = PreviewBitmapInfo(trueColour, BrowserPaletteColour);
    if (m_palette && m_palette->m_hObject && !trueColour) {
        dc->SelectPalette(m_palette, FALSE);
        dc->RealizePalette();
    }
    dc->SetStretchBltMode(HALFTONE);
    StretchDIBits(dc->GetSafeHdc(), rect.left, rect.top, side, side, 0, 0, PREVIEW_SIDE, PREVIEW_SIDE, pixels.data(),
                  reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
}

BEGIN_MESSAGE_MAP(CBrowserDialogBase, CHelpDialog)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

void CBrowserDialogBase::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    // The control ids must follow on from BROWSER_FIRST_BUTTON without a gap. A dialog with
    // another number of buttons must set m_buttonControls before this runs, to no more than
    // BROWSER_MOST_BUTTONS.
    for (int i = 0; i < m_buttonControls; ++i)
        DDX_Control(dx, BROWSER_FIRST_BUTTON + i, m_buttons[i]);
}

BOOL CBrowserDialogBase::PreTranslateMessage(MSG* msg)
{
    // The tool tips learn of mouse movement through these relayed messages; the test covers
    // messages that come before InitialiseBrowsing has created the control.
    if (m_toolTips.m_hWnd)
        m_toolTips.RelayEvent(msg);
    return CBaseDialog::PreTranslateMessage(msg);
}

BOOL CBrowserDialogBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TTN_NEEDTEXT) {
        auto* tip = reinterpret_cast<TOOLTIPTEXT*>(lParam);
        // With the flag set, idFrom is the window handle of the button and not its control id.
        const int id =
            (tip->uFlags & TTF_IDISHWND) ? ::GetDlgCtrlID((HWND)header->idFrom) : (int)header->idFrom;
        if (id >= BROWSER_FIRST_BUTTON && id < BROWSER_FIRST_BUTTON + m_buttonControls) {
            const CString text = GetToolTipText(id - BROWSER_FIRST_BUTTON);
            std::strncpy(tip->szText, text, sizeof tip->szText - 1);
            // strncpy writes no terminator when the text fills the space.
            tip->szText[sizeof tip->szText - 1] = 0;
            tip->lpszText = tip->szText;
            return TRUE;
        }
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CBrowserDialogBase::InitialiseBrowsing()
{
    // LOGPALETTE already contains one entry, so the block has room for one more than is used.
    std::vector<BYTE> storage(sizeof(LOGPALETTE) + BROWSER_PALETTE_SIZE * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = BROWSER_PALETTE_SIZE;
    for (int i = 0; i < BROWSER_PALETTE_SIZE; ++i) {
        const COLORREF colour = BrowserPaletteColour(i);
        palette->palPalEntry[i] = {GetRValue(colour), GetGValue(colour), GetBValue(colour), PC_NOCOLLAPSE};
    }
    m_palette.CreatePalette(palette);
    m_toolTips.Create(this);
    m_toolTips.Activate(TRUE);
    for (int i = 0; i < m_buttonControls; ++i) {
        m_buttons[i].SetOwner(this);
        m_buttons[i].SetPalette(&m_palette);
        // The callback value makes the control ask for its text by TTN_NEEDTEXT. OnNotify answers
        // from the item then on the button, so scrolling need not update the tips.
        m_toolTips.AddTool(&m_buttons[i], LPSTR_TEXTCALLBACK);
    }
}

CString CBrowserDialogBase::GetToolTipText(int index) const
{
    if (index < 0 || index >= m_buttonControls)
        return CString();
    const CThumbnailItem* item = m_buttons[index].GetItem();
    if (!item)
        return CString();
    CString text = item->GetPath();
    if (m_tipsShowCaption && !item->GetCaption().IsEmpty())
        text += ", " + item->GetCaption();
    return text.GetLength() > (int)kToolTipChars ? text.Left((int)kToolTipChars) : text;
}

// With 8 items, a page of 6 and position 6, the first two buttons show items 6 and 7 and the
// others are emptied. An empty list gives position 0 and hides the scroll bar.
void CBrowserDialogBase::ShowItems()
{
    const int count = (int)m_shown.size();
    m_scrollPosition = std::clamp(m_scrollPosition, 0, std::max(count - 1, 0));
    for (int i = 0; i < m_buttonControls; ++i) {
        const int index = m_scrollPosition + i;
        m_buttons[i].SetItem(i < m_pageItems && index < count ? m_shown[(size_t)index] : nullptr);
    }
    if (auto* bar = static_cast<CScrollBar*>(GetDlgItem(BROWSER_SCROLL_BAR))) {
        bar->SetScrollRange(0, std::max(count - 1, 0), FALSE);
        SetScrollPageSize(bar, m_pageItems);
        bar->SetScrollPos(m_scrollPosition);
        bar->EnableWindow(count > m_pageItems);
        bar->ShowWindow(count >= m_pageItems + 1 ? SW_SHOW : SW_HIDE);
    }
    UpdateOkButton();
}

BOOL CBrowserDialogBase::SelectByClick(CThumbnailButton* button, BOOL control, BOOL shift, BOOL multiple)
{
    int k = -1;
    for (int i = 0; i < m_pageItems; ++i)
        if (&m_buttons[i] == button)
            k = i;
    if (k < 0)
        return FALSE;
    const int p = m_scrollPosition;
    const int clicked = p + k;
    // A Shift click with no anchor yet has no range to extend, so it is handled here too.
    const bool plain = !multiple || (!control && (!shift || m_anchor < 0));
    if (plain) {
        for (int i = 0; i < m_pageItems; ++i)
            m_buttons[i].SetSelected(i == k);
        // SetSelected on the buttons reaches only the page in sight; items scrolled out of it are
        // cleared through m_shown.
        if (!multiple || (!control && !shift))
            for (int i = 0; i < (int)m_shown.size(); ++i)
                if (i < p || i >= p + m_pageItems)
                    m_shown[(size_t)i]->SetSelected(FALSE);
    } else if (shift) {
        // The range works both ways: anchor 2 and a click on 9 select 2 to 9, anchor 9 and a click
        // on 4 select 4 to 9. Ctrl with Shift can arrive here with the anchor still -1, and the
        // range then starts at item 0.
        const int from = std::min(std::max(m_anchor, 0), clicked), to = std::max(m_anchor, clicked);
        for (int i = 0; i < (int)m_shown.size(); ++i)
            m_shown[(size_t)i]->SetSelected(i >= from && i <= to);
        // The items were changed directly, past the buttons' own SetSelected, so the buttons must
        // be told to redraw.
        for (CThumbnailButton& each : m_buttons)
            if (each.m_hWnd)
                each.Invalidate();
    } else {
        button->SetSelected(!button->IsSelected());
    }
    // Shift leaves the anchor alone, so repeated Shift clicks extend from the same item. It is an
    // index into m_shown, not a button number, and so holds across scrolling.
    if (!shift)
        m_anchor = clicked;
    UpdateOkButton();
    m_idleCountdown = 120;
    return TRUE;
}

void CBrowserDialogBase::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    const int next =
        ScrolledPosition((int)code, m_scrollPosition, (int)position, {1, m_pageItems, 0, (int)m_shown.size() - 1});
    (void)bar;
    if (next != m_scrollPosition) {
        m_scrollPosition = next;
        // Virtual, so a dialog can do more than show the new page: CBrowseDlg rebuilds its shown
        // items through Refresh(FALSE).
        OnScrolled();
    }
}
