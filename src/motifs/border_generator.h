// A border built from small designs: a straight piece repeated along the
// four sides of a rectangle (style 0), the same with a corner piece at
// each corner (style 1), or a half (style 2) or quarter (style 3) of a
// circle or ellipse mirrored into a whole. GenerateBorder stamps the
// pieces into the active design; Build assembles the whole border once
// into a design of its own. Saved as chunks 395 to 401.
#pragma once

#include "platform/base/windows_types.h"

#include <memory>

struct CStream;
class CDesign;

constexpr int BORDER_TAG_SETTINGS = 395;
constexpr int BORDER_TAG_LIBRARY_DESIGN = 396;
constexpr int BORDER_TAG_STRAIGHT = 397;
constexpr int BORDER_TAG_CORNER = 398;
constexpr int BORDER_TAG_CIRCLE = 399;
constexpr int BORDER_TAG_ASSEMBLED = 400;
constexpr int BORDER_TAG_MORE_SETTINGS = 401;

// Border styles.
constexpr int BORDER_STRAIGHT = 0;
constexpr int BORDER_CORNERS = 1;
constexpr int BORDER_HALVES = 2;
constexpr int BORDER_QUARTERS = 3;

// Bits of the hide mask.
constexpr int BORDER_HIDE_TOP = 1;
constexpr int BORDER_HIDE_BOTTOM = 2;
constexpr int BORDER_HIDE_LEFT = 4;
constexpr int BORDER_HIDE_RIGHT = 8;
constexpr int BORDER_HIDE_TOP_RIGHT = 16;
constexpr int BORDER_HIDE_TOP_LEFT = 32;
constexpr int BORDER_HIDE_BOTTOM_RIGHT = 64;
constexpr int BORDER_HIDE_BOTTOM_LEFT = 128;

class CBorderGenerator {
public:
    CBorderGenerator();
    ~CBorderGenerator();
    CBorderGenerator(const CBorderGenerator&) = delete;
    CBorderGenerator& operator=(const CBorderGenerator&) = delete;
    CBorderGenerator* Clone() const;

    int GetRepeatsAcross() const { return m_repeatsAcross; }
    void SetRepeatsAcross(int n) { m_repeatsAcross = n; }
    int GetRepeatsDown() const { return m_repeatsDown; }
    void SetRepeatsDown(int n) { m_repeatsDown = n; }
    int GetSpacingAcross() const { return m_spacingAcross; }
    void SetSpacingAcross(int n) { m_spacingAcross = n; }
    int GetSpacingDown() const { return m_spacingDown; }
    void SetSpacingDown(int n) { m_spacingDown = n; }
    int GetStyle() const { return m_style; }
    void SetStyle(int style) { m_style = style; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    void SetSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }
    int GetDrawOutline() const { return m_drawOutline; }
    void SetDrawOutline(int on) { m_drawOutline = on; }
    int GetRotate() const { return m_rotate; }
    void SetRotate(int on) { m_rotate = on; }
    int GetFlipBottom() const { return m_flipBottom; }
    void SetFlipBottom(int on) { m_flipBottom = on; }
    int GetFlipTop() const { return m_flipTop; }
    void SetFlipTop(int on) { m_flipTop = on; }
    int GetFlipLeft() const { return m_flipLeft; }
    void SetFlipLeft(int on) { m_flipLeft = on; }
    int GetFlipRight() const { return m_flipRight; }
    void SetFlipRight(int on) { m_flipRight = on; }
    int GetHideMask() const { return m_hideMask; }
    void SetHideMask(int mask) { m_hideMask = mask; }

    // Each setter keeps a copy of the given design (null clears it); the
    // getters hand out the generator's own.
    CDesign* GetLibraryDesign() const { return m_libraryDesign.get(); }
    void SetLibraryDesign(const CDesign* design);
    CDesign* GetStraightPiece() const { return m_straight.get(); }
    void SetStraightPiece(const CDesign* design);
    CDesign* GetCornerPiece() const { return m_corner.get(); }
    void SetCornerPiece(const CDesign* design);
    CDesign* GetCirclePiece() const { return m_circle.get(); }
    void SetCirclePiece(const CDesign* design);
    CDesign* GetAssembledDesign() const { return m_assembled.get(); }
    void SetAssembledDesign(const CDesign* design);
    void ClearAssembled();
    void DeleteDesigns();
    void AdoptActivePalette();

    // The border's size by the style's table; FALSE when the style's
    // pieces are missing or the style is unknown.
    BOOL ComputeSize(int& width, int& height) const;
    // Sets width and height and assembles the border into a design of
    // its own.
    void Build();
    // Sets width and height like Build but assembles only the cells from
    // (left, top) on, width by height of them, into a new design that the
    // caller owns: the part of a large border that a small view shows.
    // Null when the pieces are missing or the window is no chart size.
    CDesign* BuildWindow(int left, int top, int width, int height);
    // The longest side of the pieces chosen, 0 without any: no stitch of a
    // repeat reaches further than this from the cells the repeat covers.
    int GetLargestPieceSide() const;
    // Stamps the pieces into design (the active design when null) with
    // the border's top-left cell at (x0, y0); asObjects adds each piece as
    // a placed object, otherwise it is merged into the grid.
    void Stamp(CDesign* design, int x0, int y0, BOOL asObjects) const;

    BOOL Save(CStream* stream) const;
    // FALSE when the stream holds none of a border's chunks: it is not a
    // border file (a picture, say), and what it gives is no border.
    BOOL Load(CStream* stream);

private:
    CDesign* Assemble(int left, int top, int width, int height);

    int m_repeatsAcross = 0;
    int m_repeatsDown = 0;
    int m_spacingAcross = 0;
    int m_spacingDown = 0;
    int m_style = 0;
    int m_width = 0;
    int m_height = 0;
    int m_drawOutline = 0;
    int m_rotate = 1;
    int m_flipBottom = 0;
    int m_flipTop = 0;
    int m_flipLeft = 0;
    int m_flipRight = 0;
    std::unique_ptr<CDesign> m_libraryDesign;
    std::unique_ptr<CDesign> m_straight;
    std::unique_ptr<CDesign> m_corner;
    std::unique_ptr<CDesign> m_circle;
    std::unique_ptr<CDesign> m_assembled;
    int m_hideMask = 0;
};

// The current border of the border tools: null at start.
CBorderGenerator* GetCurrentBorder();
// Takes the generator over (null clears it), deleting the previous one.
void SetCurrentBorder(CBorderGenerator* border);
// Installs border (taking it over) and hands back the previous one, which
// the caller now owns.
CBorderGenerator* ExchangeCurrentBorder(CBorderGenerator* border);
// Stamps the current border's pieces into the active design with its
// top-left at the cell under the view position (x, y).
void GenerateBorder(int x, int y);
// A mouse event of the border tools (phase 1 a click, 2 the right button,
// which ends the tool). "Specify Dimensions" (132): a click places the
// current border there. "Draw Outline" (136): the first click fixes a
// corner, the second sets the fewest repeats across and down whose border
// reaches it and places the border in the rectangle of the two.
void BorderToolEvent(int tool, int x, int y, int phase);
// Sets the fewest repeats (1..100) that make the border at least width x
// height cells.
void FitBorderRepeats(CBorderGenerator& border, int width, int height);
// The Draw Outline border from the first click's cell (c1, r1) to the
// cell (c2, r2): fits the repeats so that it reaches (c2, r2) and gives
// its top-left cell and size; the first click's cell is its corner
// whichever way the drag went. FALSE when the border has no size.
BOOL FitBorderOutline(CBorderGenerator& border, int c1, int r1, int c2, int r2, int* left, int* top, int* width,
                      int* height);
