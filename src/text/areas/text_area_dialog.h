// CTextAreaDlg: the modal "Text Area" dialog (template 334) in which the
// user edits the formatted text of a page text area: the editor control
// with a zoom box and scroll bars, the character and paragraph controls,
// the table and symbol menus and the clipboard buttons.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/geometry_types.h"
#include "text/areas/paragraph_style.h"
#include "text/areas/text_area.h"
#include "text/areas/text_area_edit_ctrl.h"
#include "text/font_description.h"

class CTextPageArea;

constexpr int TEXT_AREA_DIALOG_TEMPLATE = 334;

class CTextAreaDlg : public CHelpDialog {
public:
    CTextAreaDlg(CTextPageArea* pageArea, CWnd* parent);

    // Services to the editor.
    double GetZoom();
    // Counts the whole page, not the part in view. The editor takes the scroll position off this
    // size to find where the page lies in its window.
    CSize GetPageSizePixels();
    CPoint GetScrollPosition();
    // A positive count brings up what lies further down, a negative one what lies above. The
    // editor passes 17 when the caret's character ends 17 pixels below the view.
    void ScrollVertBy(int pixels);
    void ScrollHorzBy(int pixels);
    void ShowFont(const CFontDescription& description);
    void ShowParagraphStyle(const CParagraphStyle& style);
    // Only stores the style. The editor passes it from UpdateDialogAll but not from UpdateDialog,
    // so a plain caret move leaves the stored style as it was. The table properties below work the
    // same way.
    void ShowCellStyle(const CCellStyle& style) { m_cellStyle = style; }
    void ShowTableProperties(const CTableProperties& properties) { m_tableProperties = properties; }
    // The editor selects this font in the document's font list just before it inserts typed
    // characters.
    const CFontDescription& GetCurrentFont() const { return m_currentFont; }
    void UpdateScrollBars(BOOL initial);

    // The editor is a member, so the reference is good only while the dialog exists.
    CTextAreaEditCtrl& GetEditor() { return m_editor; }
    CTextPageArea* GetPageArea() const { return m_pageArea; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnBold();
    void OnItalic();
    void OnUnderline();
    void ApplyFace();
    void ApplySize();
    void OnFaceChanged();
    void OnSizeChanged();
    void OnFaceLeft();
    void OnSizeLeft();
    void OnFontButton();
    void OnAlignment();
    void OnParagraphButton();
    void OnTableButton();
    void OnSymbolButton();
    void OnZoomKillFocus();
    void OnZoomSelChange();
    void OnCopy();
    void OnCut();
    void OnPaste();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    void ScrollBy(int barId, int pixels);
    void HandleScroll(int barId, UINT code, UINT position);
    void ReturnFocus();
    void RunTableCommand(int command);
    void RunSymbolCommand(int command);
    CString GetComboText(int id);

    CTextPageArea* m_pageArea;
    // A percentage, in step at the start with the "100%" of m_zoomText.
    double m_previousZoom = 100.0;
    CFontDescription m_currentFont;
    CParagraphStyle m_paragraphStyle;
    CCellStyle m_cellStyle;
    CTableProperties m_tableProperties;
    CTextAreaEditCtrl m_editor;
    CString m_zoomText = "100%";
    BOOL m_bold = FALSE, m_italic = FALSE, m_underline = FALSE;
    int m_alignment = -1;
};
