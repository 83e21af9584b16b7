// What every design browser shares: thumbnail buttons that draw a file's
// preview with its name, the base dialog that is told about their clicks,
// and the browsing of a list of shown items through six buttons and a
// scroll bar, with plain, Ctrl and Shift selection and tool tips. A
// browser shows a page of its buttons (six in the dialogs, a grid of up to
// thirty in the browser window).
#pragma once

#include "database/browser/thumbnail_item.h"
#include "foundation/base_dialog.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/windows/button.h"
#include "platform/windows/tool_tip_ctrl.h"

#include <vector>

class CBrowserDialogBase;
class CThumbnailItem;

constexpr int BROWSER_FIRST_BUTTON = 1487;
constexpr int BROWSER_BUTTON_COUNT = 6;
constexpr int BROWSER_MOST_BUTTONS = 30;
constexpr int BROWSER_SCROLL_BAR = 1482;

class CThumbnailButton : public CButton {
public:
    void SetItem(CThumbnailItem* item);
    CThumbnailItem* GetItem() const { return m_item; }
    void SetOwner(CBrowserDialogBase* owner) { m_owner = owner; }
    void SetPalette(CPalette* palette) { m_palette = palette; }
    BOOL IsSelected() const;
    void SetSelected(BOOL selected);
    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnClicked();
    void OnDoubleClicked();
    DECLARE_MESSAGE_MAP()

private:
    CThumbnailItem* m_item = nullptr;
    CBrowserDialogBase* m_owner = nullptr;
    CPalette* m_palette = nullptr;
    BOOL m_control = FALSE;
    BOOL m_shift = FALSE;
};

// The label of a thumbnail: the file name, shortened from the front with
// "..." while it is wider than fits (measure gives a text's width).
template <typename Measure>
CString ShortenedLabel(const CString& path, int width, Measure measure)
{
    const int slash = path.ReverseFind('\\');
    CString label = slash >= 0 ? path.Mid(slash + 1) : path;
    while (label.GetLength() >= 4 && measure(label) > width - 2)
        label = "..." + label.Mid(4);
    return label;
}

// The header of a 320 x 320 preview for drawing it, with a 127-colour
// table from paletteColour for the 1-byte kind.
struct CPreviewBitmapInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[BROWSER_PALETTE_SIZE];
};
CPreviewBitmapInfo PreviewBitmapInfo(BOOL trueColour, COLORREF (*paletteColour)(int));

// The preview as it is drawn: a selected item's grey background shows
// blue. bytes is 307200 for true colour, else 102400.
std::vector<BYTE> PreviewAsDrawn(const BYTE* preview, BOOL trueColour, BOOL selected);

// Sorts items by path without regard to case.
void SortShownItems(std::vector<CThumbnailItem*>* items);

class CBrowserDialogBase : public CHelpDialog {
public:
    CBrowserDialogBase() = default;
    CBrowserDialogBase(UINT templateId, CWnd* parent) : CHelpDialog(templateId, parent) {}

    virtual BOOL OnThumbnailClick(CThumbnailButton* button, BOOL control, BOOL shift) = 0;
    virtual void OnThumbnailDoubleClick(CThumbnailButton* button, BOOL control, BOOL shift) = 0;

    const std::vector<CThumbnailItem*>& GetShownItems() const { return m_shown; }
    CThumbnailButton& GetButton(int index) { return m_buttons[index]; }
    int GetScrollPosition() const { return m_scrollPosition; }
    CToolTipCtrl& GetToolTips() { return m_toolTips; }
    // The tool tip of a button: the item's path (and its caption where
    // the dialog shows captions), at most 79 characters; asked for only
    // when the tip is about to show.
    virtual CString GetToolTipText(int index) const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The palette, the tool tips and the buttons' owner.
    void InitialiseBrowsing();
    // Shows the items from the scroll position on in the buttons and sets
    // the scroll bar to them.
    void ShowItems();
    // The selection rule of a click; multiple allows Ctrl and Shift.
    BOOL SelectByClick(CThumbnailButton* button, BOOL control, BOOL shift, BOOL multiple);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    virtual void UpdateOkButton() = 0;
    virtual void OnScrolled() { ShowItems(); }
    DECLARE_MESSAGE_MAP()

    std::vector<CThumbnailItem*> m_shown;
    int m_scrollPosition = 0;
    int m_anchor = -1;
    int m_idleCountdown = 120;
    // The thumbnail buttons of the template, and how many of them (from
    // the first) show the page of items.
    int m_buttonControls = BROWSER_BUTTON_COUNT;
    int m_pageItems = BROWSER_BUTTON_COUNT;
    CThumbnailButton m_buttons[BROWSER_MOST_BUTTONS];
    CPalette m_palette;
    CToolTipCtrl m_toolTips;
    BOOL m_tipsShowCaption = TRUE;
};
