// The backdrop: one picture under a design's chart, kept as 32 x 32 pixel
// tiles of 8 bits (through a palette) or 24 bits, with its placement on
// the design grid in cells. The document owns it, saves it in its design
// file and the view paints it under the grid and under single cells.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"
#include "platform/gdi/gdi_types.h"

#include <vector>

struct CStream;

// Tag of the exact placement and alignment inside the backdrop's record.
constexpr int BACKDROP_TAG_PLACEMENT = 1827;

class CBackdropPicture {
public:
    // A picture of bits per pixel (above 8 means 24), with the palette of
    // 256 entries of three ints (red, green, blue) for 8 bits or less, or
    // the 6 x 6 x 6 colour cube without one. No tiles yet.
    CBackdropPicture(int bits, const int* sourcePalette, BOOL bottomUp);
    // Reads the picture's record (Load); IsLoaded tells whether it held one.
    explicit CBackdropPicture(CStream* stream);
    ~CBackdropPicture();
    CBackdropPicture(const CBackdropPicture&) = delete;
    CBackdropPicture& operator=(const CBackdropPicture&) = delete;

    // Placement widthCells x heightCells at (0, 0), pixelWidth across and
    // the pixel height that keeps the placement's aspect (the fourth
    // argument does not enter); white tiles.
    void SetSize(int widthCells, int heightCells, int pixelWidth, int pixelHeight);
    void SetPalette(const int* sourcePalette);
    void SetPixel(int x, int y, int red, int green, int blue);
    void SetPixelIndex(int x, int y, int index);
    // The colour shown at pixel (x, y), counted from the picture's top
    // (the aligned copy's when there is one, display mode included);
    // FALSE outside the picture.
    BOOL GetPixel(int x, int y, int* red, int* green, int* blue) const;

    void SetLeft(double left) { m_left = left; }
    void SetTop(double top) { m_top = top; }
    double GetLeft() const { return m_left; }
    double GetTop() const { return m_top; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    void SetPlacementSize(double width, double height)
    {
        m_width = width;
        m_height = height;
    }
    int GetPixelWidth() const { return m_pixelWidth; }
    int GetPixelHeight() const { return m_pixelHeight; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    // Shown and sampled ("Backdrop On") or not.
    void SetReady(BOOL ready) { m_ready = ready ? 1 : 0; }
    BOOL IsReady() const { return m_ready != 0; }

    // The record of the design file's chunk 231: fixed fields, packed
    // tiles, then a chunk list with the exact placement (1827).
    void Save(CStream* stream) const;
    // FALSE, with no picture kept, when the record's fields do not describe
    // a picture this program can hold; a record cut short inside its tiles
    // keeps what could be read (missing tiles stay white).
    BOOL Load(CStream* stream);
    BOOL IsLoaded() const { return m_loaded; }

    // The whole picture at its placement in the active view.
    void Paint(HDC dc);
    // The whole picture stretched onto a pixel rectangle.
    void PaintAt(HDC dc, int x, int y, int w, int h);
    // The part of the picture under one cell's rectangle of the active
    // view; TRUE when something was drawn or the rectangle was split.
    BOOL PaintCellRect(HDC dc, const RECT& r);

    // Brightness: 2 very light, 1 light, 0 normal, -1 dark, -2 very dark.
    // The stored colours carry the mode, so changing it rewrites them.
    void SetDisplayMode(int mode);
    int GetDisplayMode() const { return m_displayMode; }
    // Undoes the display mode on a colour read from the picture.
    void RestoreColour(int& red, int& green, int& blue) const;

    // The design was shifted by (dx, dy) cells.
    void Offset(int dx, int dy);
    // The active design is about to become newWidth x newHeight cells: the
    // placement scales with it to whole cells.
    void FitToNewDesignSize(int newWidth, int newHeight);

    // The Position Backdrop panel (backdrop_position.cpp); TRUE after OK,
    // the placement then being the one typed.
    BOOL RunPositionPanel();

    // Turns or mirrors the picture with the active design, before the
    // design turns: type = rotation + 4 x mirror, rotation 1 a quarter turn
    // anticlockwise, 2 a half turn, 3 a quarter turn clockwise, mirror left
    // to right after turning. An aligned copy becomes the picture first.
    void RotateReflect(int type);

    // Converts the picture into stitches again through a new converter,
    // into a new design or into the active one (intoThisDesign); the design
    // keeps the converter's settings and needs a name before it is saved.
    // Nothing happens without an active document or when the import is
    // cancelled.
    void ConvertToDesign(BOOL intoThisDesign);

    // Rebuilds the aligned copy from the alignment pairs in use.
    void ApplyAdjustment(double aspect);
    // Paints and samples the stored picture again; the pairs stay.
    void DiscardAdjustment() { m_adjusted.clear(); }
    BOOL HasAdjustment() const { return !m_adjusted.empty(); }
    // Drops the aligned copy and the pairs: the next reading of the design
    // shows the picture as stored.
    void ResetAdjustment();

    // Alignment (backdrop_alignment.cpp). The pairs in design cells: the
    // picture point is shown at the grid point.
    void SetPair(int pair, const CDoublePoint& picturePoint, const CDoublePoint& gridPoint);
    // View pixels of the press (picture point) and of the release (grid
    // point) in the active view.
    void SetPair1(int x1, int y1, int x2, int y2);
    void SetPair2(int x1, int y1, int x2, int y2);
    // A click inside a printed grid square: the squares are found and the
    // picture aligned to the design's grid.
    void AutoAdjust(int x, int y);
    // The printed square around a picture pixel: its edges in pixels.
    BOOL FindCellAround(const CDoublePoint& p, CDoublePoint& lo, CDoublePoint& hi) const;
    BOOL IsPairSet(int pair) const { return pair == 1 ? m_pair1Set != 0 : m_pair2Set != 0; }
    CDoublePoint GetPicturePoint(int pair) const { return pair == 1 ? m_picturePoint1 : m_picturePoint2; }
    CDoublePoint GetGridPoint(int pair) const { return pair == 1 ? m_gridPoint1 : m_gridPoint2; }

private:
    using Tile = std::vector<BYTE>;

    void Reset();
    int BytesPerPixel() const { return m_bitsPerPixel == 24 ? 3 : 1; }
    int TileBytes() const { return 1024 * BytesPerPixel(); }
    int TileCount() const { return m_tileColumns * m_tileRows; }
    void AllocateTiles();
    void BuildBitmapInfo();
    // The tile painted and sampled: the aligned copy's when there is one.
    const BYTE* ShownTile(int index) const;
    // Byte offset of pixel (x, y), stored orientation, inside its tile.
    static int OffsetInTile(int x, int y) { return ((31 - y % 32) * 32 + x % 32); }
    BYTE* StoredPixel(std::vector<Tile>& tiles, int x, int y);
    void ReadStoredColour(const std::vector<Tile>& tiles, int x, int y, BYTE bgr[3]) const;
    void WriteStoredColour(std::vector<Tile>& tiles, int x, int y, const BYTE bgr[3]);
    void Shift(int dx, int dy);
    int Level(int x, int y) const;
    int VLevel(int x, int y) const;
    int HLevel(int x, int y) const;
    // A design point in picture pixels, the placement taken into account.
    CDoublePoint DesignToPicture(const CDoublePoint& p) const;
    CDoublePoint PictureToDesign(const CDoublePoint& p) const;
    void TwoPairTransform(double aspect);
    void ReadPlacementChunk(CStream* body);
    void WritePlacementChunk(CStream* stream) const;

    short m_pixelWidth = 0, m_pixelHeight = 0;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    std::vector<Tile> m_tiles;
    short m_tileColumns = 0, m_tileRows = 0;
    BYTE m_palette[768] = {};
    short m_bitsPerPixel = 8;
    short m_ready = 1;
    short m_bottomUp = 0;
    short m_displayMode = 0;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } m_bitmapInfo = {};
    std::vector<Tile> m_adjusted;
    CDoublePoint m_picturePoint1, m_picturePoint2, m_gridPoint1, m_gridPoint2;
    int m_pair1Set = 0, m_pair2Set = 0;
    int m_gridThreshold = 20;
    BOOL m_loaded = FALSE;
};
