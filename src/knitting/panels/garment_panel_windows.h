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
    CScrollBar* GetBar() { return m_bar.m_hWnd ? &m_bar : nullptr; }

protected:
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CGarmentInstructionsPiece* Instructions() const;
    CScrollBar m_bar;
};

// The container of one piece: caption, Show/Hide (2099) and the piece's
// command button (2100), whose tooltip repeats its caption.
class COutlinePanel : public CWnd {
public:
    COutlinePanel(CGarmentPiece* piece, bool instructions);
    ~COutlinePanel() override;
    BOOL CreatePanel(CWnd* parent, UINT id);
    CGarmentPiece* GetPiece() const { return m_piece; }
    CGarmentPieceButton* GetPieceWindow() const { return m_window.get(); }
    // Whether the piece window is shown (Show/Hide).
    BOOL IsPieceShown() const { return m_shown; }
    CToolTipCtrl* GetToolTip() { return &m_tip; }

protected:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void LayoutChildren();

    CGarmentPiece* m_piece;
    std::unique_ptr<CGarmentPieceButton> m_window;
    CButton m_showHide;
    CButton m_command;
    CToolTipCtrl m_tip;
    BOOL m_shown = TRUE;
};

// The panels of one garment view, laid out in the view's client area.
class CGarmentPanelSet {
public:
    // One panel per piece of the document's garment and one for its
    // instructions.
    void Create(CWnd* view, CTavelDoc* document);
    // Pieces not in the garment get no room; the instructions take two
    // thirds of the height (all of it when no piece is shown).
    void Layout(int width, int height);
    void RedrawAll();
    COutlinePanel* GetPanel(int index) const;
    COutlinePanel* GetInstructionsPanel() const { return m_instructions.get(); }

private:
    std::vector<std::unique_ptr<COutlinePanel>> m_pieces;
    std::unique_ptr<COutlinePanel> m_instructions;
};
