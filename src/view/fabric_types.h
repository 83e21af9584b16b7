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
};
