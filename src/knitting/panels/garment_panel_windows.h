// The windows a garment design shows in its view: one outline panel per
// piece, with the piece's caption, a Show/Hide button and the piece's
// command button above the piece window (a preview of the piece chart that
// opens the chart when clicked), and the Garment Instructions panel, whose
// window shows the written pattern with a scroll bar.
#pragma once

#include "platform/windows/button.h"
#include "platform/windows/scroll_bar.h"
#include "platform/windows/tool_tip_ctrl.h"

#include <memory>
#include <vector>

class CGarmentPiece;
class CGarmentInstructionsPiece;
class CTavelDoc;

// The piece window: an owner-drawn button; a press and release on it with
// the button held throughout is a click.
class CGarmentPieceButton : public CButton {
public:
    explicit CGarmentPieceButton(CGarmentPiece* piece) : m_piece(piece) {}
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    CGarmentPiece* GetPiece() const { return m_piece; }

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CGarmentPiece* m_piece;
    BOOL m_buttonDown = FALSE;
};

// The written pattern: the text laid out from the scroll position; a
// scroll repaints without assembling the text again.
class CGarmentInstructionsButton : public CGarmentPieceButton {
public:
    explicit CGarmentInstructionsButton(CGarmentInstructionsPiece* piece);
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The scroll bar (id 4001) at the right edge.
    void CreateScrollBar();
    int GetScrollPosition() const;
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    // The wheel scrolls the text as the bar's arrows do, three lines a notch.
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    CScrollBar* GetBar() { return m_bar.m_hWnd ? &m_bar : nullptr; }

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CGarmentInstructionsPiece* Instructions() const;
    // Moves the bar (and the text) as the scroll code asks.
    void Scroll(UINT code, int thumb);
    CScrollBar m_bar;
};

// A small button that draws itself from the bitmap files "btn_<caption>_off.bmp",
// "_over.bmp" (under the cursor) and "_click.bmp" (pressed) in the program
// folder; the caption is taken in lower case with an e acute as a plain e.
// Without its file it draws nothing.
class CSkinnedButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The size of the pressed picture; 10 by 10 without one.
    CSize GetPreferredSize();
    void ClearHover();
    BOOL IsHovered() const { return m_hovered; }
    // The file of the picture for the state: "click", "over" or "off".
    CString GetSkinFile(const char* state);

protected:
    void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_hovered = FALSE;
};

// The container of one piece: a caption bar, the Show/Hide button (2099)
// and the piece's part button (2100) under it, and the piece window in a
// sunken frame below. Hidden, only the caption and Show remain and the view
// lines the panel up with the other closed ones.
class COutlinePanel : public CWnd {
public:
    COutlinePanel(CGarmentPiece* piece, bool instructions);
    ~COutlinePanel() override;
    BOOL CreatePanel(CWnd* parent, UINT id);
    CGarmentPiece* GetPiece() const { return m_piece; }
    CGarmentPieceButton* GetPieceWindow() const { return m_window.get(); }
    // Whether the piece window is shown (Show/Hide); setting does not lay
    // the panel out.
    BOOL IsShown() const { return m_shown; }
    void SetShown(BOOL shown) { m_shown = shown; }
    BOOL IsPieceShown() const { return m_shown; }
    int GetValue() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    // The size of a closed panel: room for its caption and Show.
    CSize GetPreferredSize();
    // Places the buttons under the caption and the piece window below.
    void Layout();
    CToolTipCtrl* GetToolTip() { return &m_tip; }
    CSkinnedButton* GetShowHideButton() { return &m_showHide; }
    CSkinnedButton* GetPartButton() { return &m_command; }

protected:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    DECLARE_MESSAGE_MAP()

private:
    int TextHeight(const char* text, int* width = nullptr);

    CGarmentPiece* m_piece;
    std::unique_ptr<CGarmentPieceButton> m_window;
    int m_value = 0;
    BOOL m_shown = TRUE;
    CSkinnedButton m_command;
    CSkinnedButton m_showHide;
    BOOL m_buttonsCreated = FALSE;
    CToolTipCtrl m_tip;
};

// The panels of one garment view, laid out in the view's client area.
class CGarmentPanelSet {
public:
    // One panel per piece of the document's garment and one for its
    // instructions.
    void Create(CWnd* view, CTavelDoc* document);
    // Closed panels line up along the bottom; the instructions take the
    // top two thirds of the rest (all of it when no piece panel is open)
    // and the open piece panels share what lies below in a grid. Pieces
    // not in the garment get no room.
    void Layout(int width, int height);
    void RedrawAll();
    COutlinePanel* GetPanel(int index) const;
    COutlinePanel* GetInstructionsPanel() const { return m_instructions.get(); }

private:
    std::vector<std::unique_ptr<COutlinePanel>> m_pieces;
    std::unique_ptr<COutlinePanel> m_instructions;
};
