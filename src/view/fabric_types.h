// Fabric textures drawn under a chart: the fabric types, and the texture
// of one type tiled in the design's fabric colour over a rectangle of
// cells. The texture is kept as screen-palette codes, so that a change of
// the fabric colour recolours it at the next shading.
#pragma once

#include "platform/base/windows_types.h"

#include <vector>

constexpr int FABRIC_TYPE_COUNT = 9;

int GetFabricTypeCount();
// "None", "Aida", "Aida over 2", "Linen", "Plastic Canvas", "Canvas",
// "Canvas Duo", "Evenweave over 1", "Evenweave over 2"; "" for others.
const char* GetFabricTypeName(int type);
// The fabric type "None": no texture.
int GetNoFabricType();
// Stands for the last fabric that was not "None".
int GetLastFabricTypeCode();

class CFabricBackground {
public:
    // The type of the setting "FabricType".
    CFabricBackground();
    ~CFabricBackground();
    CFabricBackground(const CFabricBackground&) = delete;
    CFabricBackground& operator=(const CFabricBackground&) = delete;

    // -1 is the setting "LastValidFabric", and a result of 0 becomes 1
    // ("Aida"); store writes "FabricType" and, for a type other than 0,
    // "LastValidFabric". The texture follows at its next build.
    void SetFabricType(int type, BOOL store);
    int GetFabricType() const { return m_type; }
    void FreeTexture();
    void BuildTexture(BOOL forPrinting);
    BOOL HasTexture() const { return m_image != nullptr; }
    // Tiles the texture over x1..x2, y1..y2 holding cellsAcross x
    // cellsDown cells; nothing for type 0. resetShades sets the eleven
    // shade codes from the fabric and grid colours again.
    void Draw(HDC dc, BOOL resetShades, int x1, int y1, int x2, int y2, int cellsAcross, int cellsDown);
    // Readies the texture, its shades set again, for drawing the area Draw
    // would be given in parts; FALSE when only a whole Draw can draw it.
    BOOL PrepareParts(HDC dc, int x1, int y1, int x2, int y2, int cellsAcross, int cellsDown);
    // The pixels that a whole Draw of the prepared area sets, the same
    // ones, within the rectangles (left, top, right, bottom) alone.
    void DrawParts(HDC dc, const RECT* rects, int count);
    // DrawParts of cells of the given size, by their upper-left corners.
    void DrawCells(HDC dc, const POINT* corners, int count, int cellWidth, int cellHeight);

    int GetCellsAcross() const { return m_cellsAcross; }
    int GetTextureWidth() const { return m_width; }
    int GetTextureHeight() const { return m_height; }

private:
    void SetShades();
    // Writes the colours of the texture's codes into its bitmap's bits.
    void ColourTexture();
    // Readies the block of whole tiles tileWidth x tileHeight, at most
    // across x down of them; FALSE when it cannot be made.
    BOOL PrepareTileBlock(int tileWidth, int tileHeight, int across, int down);
    void FreeTileBlock();
    // Sets the shades and colours the texture (or builds it) as a paint
    // asks; FALSE without a texture.
    BOOL ReadyTexture(BOOL resetShades);
    // The texture stretched to w x h from its first sw x sh pixels, as a
    // part tile at the right or bottom edge shows it; kept with the block.
    HDC StretchedPiece(int w, int h, int sw, int sh);
    // A rectangle of the prepared area from the picture `source` laid
    // from (originX, originY) on, repeating every periodX x periodY.
    void CopyTiled(HDC dc, const RECT& rect, const RECT& area, HDC source, int periodX, int periodY);

    std::vector<BYTE> m_texture;
    int m_type = 0;
    int m_width = 0;
    int m_height = 0;
    int m_cellsAcross = 2;
    int m_cellsDown = 2;
    int m_stride = 0;
    // The texture in colours, selected into a memory context.
    HBITMAP m_image = nullptr;
    HDC m_memory = nullptr;
    HGDIOBJ m_oldImage = nullptr;
    DWORD* m_pixels = nullptr;
    // The type the texture was built for.
    int m_builtType = -1;
    // Whole tiles of the texture stretched to the size a paint draws them
    // at, side by side in a block: a paint of a large area copies the
    // block rather than stretching the texture once for every tile. It is
    // made again when the tile size or the texture's colours change.
    HBITMAP m_blockImage = nullptr;
    HDC m_blockMemory = nullptr;
    HGDIOBJ m_oldBlock = nullptr;
    int m_blockTileWidth = 0;
    int m_blockTileHeight = 0;
    int m_blockWidth = 0;
    int m_blockHeight = 0;
    std::vector<DWORD> m_blockSource;
    struct StretchedTile {
        int width, height, sourceWidth, sourceHeight;
        HBITMAP image;
        HDC memory;
        HGDIOBJ old;
    };
    std::vector<StretchedTile> m_pieces;
    // The area PrepareParts readied: its corner, its tile size and its
    // whole and part tiles.
    struct PartsArea {
        int x1 = 0, y1 = 0, tileWidth = 0, tileHeight = 0;
        int cellsAcross = 0, cellsDown = 0, wholeAcross = 0, wholeDown = 0;
    } m_parts;
};
