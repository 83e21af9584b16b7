// CSymbolBitmapEditButton: the drawing surface of the symbol editor. An
// owner-drawn button that shows one one-bit symbol picture enlarged with a
// pixel grid; the left mouse button sets pixels, the right one clears them.
// It owns its copy of the picture (rows top row first, as shown, padded to
// whole 32-bit words, the most significant bit leftmost) and offers the
// editor's whole-picture operations and the clipboard. The four
// cross-stitch sizes are linked: an edit in one size is carried over to
// every linked size not edited on its own.
#pragma once

#include "platform/windows/button.h"

#include <vector>

class CSymbolBitmapEditButton;

// What an edit control asks of the editor that holds it.
class CSymbolEditOwner {
public:
    virtual CSymbolBitmapEditButton* GetCurrentEditControl() const = 0;
    virtual void SetCurrentEditControl(CSymbolBitmapEditButton* control) = 0;

protected:
    ~CSymbolEditOwner() = default;
};

class CSymbolBitmapEditButton : public CButton {
public:
    CSymbolBitmapEditButton() = default;
    CSymbolBitmapEditButton(const CSymbolBitmapEditButton&) = delete;
    CSymbolBitmapEditButton& operator=(const CSymbolBitmapEditButton&) = delete;

    // A height below 1 makes the picture square; the picture starts clear.
    void SetBitmapSize(int width, int height);
    int GetBitmapWidth() const { return m_width; }
    int GetBitmapHeight() const { return m_height; }
    int GetStride() const { return m_stride; }
    // Stride x height bytes in and out.
    void SetBits(const BYTE* bits);
    BYTE* GetBits() { return m_bits.data(); }
    BOOL GetPixel(int x, int y) const;

    void SetBrushSize(int size) { m_brushSize = size; }
    int GetBrushSize() const { return m_brushSize; }
    int GetCellSize() const { return m_cellSize; }
    void SetOwner(CSymbolEditOwner* owner) { m_owner = owner; }
    void SetLinks(CSymbolBitmapEditButton* a, CSymbolBitmapEditButton* b, CSymbolBitmapEditButton* c);
    BOOL IsEditedApart() const { return m_editedApart; }
    void SetEditedApart(BOOL apart) { m_editedApart = apart ? TRUE : FALSE; }
    BOOL IsHighlightShown() const { return m_highlightShown; }

    // The two-pixel frame: red on the current control, white on one edited
    // apart, black on the others. Null: the control's own client context.
    void DrawFrame(HDC dc = nullptr);

    void Mirror();
    void Flip();
    // A quarter turn clockwise for a square picture, else a half turn.
    void Rotate();
    void Darken();
    void Lighten();
    void Shift(int dx, int dy);
    void Clear();
    BOOL CopyToClipboard();
    void ReplaceWithClipboard();

    // The brush square centred on pixel (x, y), set or cleared, each pixel
    // redrawn at once and, with propagate, carried over to the links.
    void PaintAt(int x, int y, BOOL set, BOOL propagate);
    // Sets or clears every own pixel that maps to pixel (x, y) of a source
    // sourceWidth pixels wide.
    void PropagatePixel(int x, int y, int sourceWidth, BOOL set, BOOL redraw);
    // Every link not edited apart becomes a resampling of this picture.
    void PropagateAll();
    void ToggleHighlight();
    void HideHighlight();

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    void SetPixelBit(std::vector<BYTE>& bits, int x, int y, BOOL set) const;
    BOOL PixelOf(const std::vector<BYTE>& bits, int x, int y) const;
    RECT PixelRect(int x, int y) const;
    void FillPixel(HDC dc, int x, int y, int colourCode) const;
    // Paints the footprint square of the brush around pixel (x, y).
    void PaintFootprint(int x, int y, bool asHighlight);
    void PaintWithMouse(CPoint point, BOOL set);
    void Replace(std::vector<BYTE> bits);
    void Repaint();

    int m_width = 0;
    int m_height = 0;
    std::vector<BYTE> m_bits;
    int m_stride = 0;
    int m_cellSize = 1;
    int m_brushSize = 1;
    int m_mouseY = 0;
    int m_mouseX = 0;
    BOOL m_highlightShown = FALSE;
    CSymbolEditOwner* m_owner = nullptr;
    BOOL m_editedApart = FALSE;
    BOOL m_visible = FALSE;
    CSymbolBitmapEditButton* m_links[3] = {nullptr, nullptr, nullptr};
};
