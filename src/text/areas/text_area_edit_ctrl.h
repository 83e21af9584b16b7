// CTextAreaEditCtrl: the editor of a page text area inside the Text Area
// dialog. It subclasses the dialog's owner-drawn button, shows the text as
// a white page on grey at the dialog's zoom with paragraph marks visible,
// and handles the caret, selection, typing, formatting and the clipboard.
#pragma once

#include "platform/gdi/gdi_objects.h"
#include "platform/windows/button.h"
#include "text/areas/text_area_repaint.h"
#include "text/areas/text_position.h"

#include <memory>

class CTextAreaDlg;
class CTextArea;
class CTextPageArea;
class CParagraphStyle;
class CFontDescription;

// Commands of the editor's context menu and the dialog's buttons.
constexpr int TEXT_EDIT_COPY = 1961;
constexpr int TEXT_EDIT_CUT = 1962;
constexpr int TEXT_EDIT_PASTE = 1963;
constexpr int TEXT_EDIT_DELETE = 1121;

class CTextAreaEditCtrl : public CButton {
public:
    CTextAreaEditCtrl() = default;
    ~CTextAreaEditCtrl() override;
    CTextAreaEditCtrl(const CTextAreaEditCtrl&) = delete;
    CTextAreaEditCtrl& operator=(const CTextAreaEditCtrl&) = delete;

    void SetPageArea(CTextPageArea* pageArea);
    void SetDialog(CTextAreaDlg* dialog) { m_dialog = dialog; }
    const CTextPosition& GetFocusPosition() const { return m_focus; }
    BOOL HasSelection() const { return m_anchor != m_focus; }

    void SetBold(BOOL bold);
    void SetItalic(BOOL italic);
    void SetUnderline(BOOL underline);
    void SetFaceName(const CString& face);
    void SetSize(double points);
    void SetFontDescription(const CFontDescription& description);
    void SetAlignment(int alignment);
    void SetParagraphStyle(const CParagraphStyle& style);
    void InsertTable(CTextArea* area);
    void InsertSymbol(int selector, int symbolId);
    void Copy();
    void Cut();
    void Paste();
    void DeleteSelection();
    void UpdateDialog();
    void UpdateDialogAll();
    // Paints the whole picture again, now or at the next repaint tick.
    void RequestRepaint();
    // Paints again the pixels inside changed (control units), now or with
    // the next repaint, gathering requests until then.
    void RequestRepaintOf(const CRect& changed);
    // Paints what was requested (everything, when nothing was) and shows it.
    void Refresh();
    void ScrollIntoView();

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    UINT OnGetDlgCode();
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT code, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnSetFocus(CWnd* oldWindow);
    void OnKillFocus(CWnd* newWindow);
    DECLARE_MESSAGE_MAP()

private:
    // Paints the picture into the control's bitmap; with changed only
    // the pixels inside it, when the bitmap shows the same view.
    void Render(const CRect* changed = nullptr);
    void RenderPending();
    BOOL IsViewMoved() const;
    void Blit(HDC target);
    CRect GetPageBox() const;
    void InvertSelection();
    void ToggleCaret();
    void HideCaret();
    void HitInto(CTextPosition* position, CPoint point);
    // Copies the font at each selected character, changes it and sets it
    // back; nothing without a selection.
    // Visits every position from the smaller to the larger of anchor and
    // focus, both included, stopping at the text's end.
    template <typename Visit>
    void ForEachSelected(Visit visit);
    template <typename Change>
    void ChangeSelectedFonts(Change change);
    template <typename Change>
    void ChangeParagraphs(Change change);
    void AfterChange();
    // Around an edit of the characters from first to last: when they share
    // one cell only that cell is laid out again and painted with what
    // moved; otherwise the whole text.
    void BeginEdit(const CTextPosition& first, const CTextPosition& last);
    void EndEdit(BOOL scroll);

    BOOL m_repaintPending = FALSE;
    int m_quietTicks = 999;
    CTextPageArea* m_pageArea = nullptr;
    CTextAreaDlg* m_dialog = nullptr;
    CTextPosition m_anchor;
    CTextPosition m_focus;
    BOOL m_caretShown = FALSE;
    BOOL m_tracking = FALSE;
    BOOL m_insertMode = TRUE;
    BOOL m_editInOneCell = FALSE;
    CCellEditBand m_editBand;
    CRect m_changed;
    BOOL m_changedAll = FALSE;
    std::unique_ptr<CBitmap> m_bitmap;
    CSize m_bitmapSize;
    CPoint m_renderedOrigin;
    double m_renderedZoom = 0.0;
};
