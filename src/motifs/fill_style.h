// A fill style: how a fill area is stitched. Either solid, in the current
// thread colour with the current stitch kind (long stitches in long-stitch
// designs), or the style's pattern design repeated on the grid of its
// repeat settings and cut to the area. The style also carries the
// pattern's group and name in the pattern library and two options that
// recolour the pattern or change its line weight. One style is current
// for the whole program; each document keeps its own while another one is
// active, and each recorded fill area keeps the style it was filled with.
// Saved as chunks 812 to 815.
#pragma once

#include "motifs/repeat_settings.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

struct CStream;
class CChart;
class CDesign;
class CFillArea;
class CLineList;
class CLinesBeforeFill;
struct CFillStyleSample;

constexpr int FILL_STYLE_TAG_STATE = 812;
constexpr int FILL_STYLE_TAG_TILE = 813;
constexpr int FILL_STYLE_TAG_PATTERN = 814;
constexpr int FILL_STYLE_TAG_SETTINGS = 815;

// Line weights a pattern's line stitches take in a fill.
constexpr int LINE_WEIGHT_KEEP = 0;
constexpr int LINE_WEIGHT_THIN = 1;
constexpr int LINE_WEIGHT_THICK = 2;
constexpr int LINE_WEIGHT_SWAP = 3;

class CFillStyle {
public:
    CFillStyle();
    CFillStyle(const CFillStyle& other);
    CFillStyle& operator=(const CFillStyle& other);
    ~CFillStyle();

    // A copy of design replaces the pattern; the style counts as changed
    // and both options go back to 0.
    void SetPattern(const CDesign* design);
    // A new copy of the pattern, or null.
    CDesign* ClonePattern() const;
    BOOL HasPattern() const { return m_pattern ? TRUE : FALSE; }
    const CDesign* GetPattern() const { return m_pattern; }
    // TRUE once after the pattern was replaced or the settings edited
    // since the last call.
    BOOL TakeChanged();

    // group + ", " + name when both are set, else whichever is.
    CString GetDisplayName() const;
    const CString& GetGroup() const { return m_group; }
    void SetGroup(const CString& group) { m_group = group; }
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    int GetUseCurrentColour() const { return m_useCurrentColour; }
    void SetUseCurrentColour(int use) { m_useCurrentColour = use; }
    int GetLineWeight() const { return m_lineWeight; }
    void SetLineWeight(int weight) { m_lineWeight = weight; }
    CRepeatSettings& GetSettings() { return m_settings; }
    const CRepeatSettings& GetSettings() const { return m_settings; }

    // Tile size in cells: the pattern's size (turned by the rotation)
    // times the scale, rounded, at least 1; 1 without a pattern.
    int TileWidth() const;
    int TileHeight() const;
    // Drops the working tile: every fill and sample makes it anew.
    void ReleaseTile();
    // The tile index range of the last ComputeGrid.
    void GetTileRange(int& minI, int& minJ, int& maxI, int& maxJ) const;

    // Writes the area into the active design: erase empties it; a style
    // whose pattern is in use repeats the pattern over it and records the
    // area in the document's fill area list; otherwise the current thread
    // colour fills it. joinLines trims the pattern's lines against the
    // lines that were there before.
    void Apply(CFillArea* area, BOOL erase, BOOL joinLines);
    // The same into target: nothing recorded, no stitch kinds, no trimming.
    void ApplyTo(CDesign* target, CFillArea* area, BOOL erase);
    // Recolours, reweights, orients and scales a copy of the pattern.
    void Prepare(CDesign* tile) const;
    // The lattice for styles 0..4 and the tile index range that covers
    // target; FALSE when the settings make no grid.
    BOOL ComputeGrid(CChart* target);
    // Nine tiles of the repeat, three by three, scaled into the sample's
    // rectangle in the pattern's own colours; nothing without a pattern or
    // a grid (fill_style_sample.cpp).
    void DrawSample(const CFillStyleSample& sample);
    // The top-left cell of tile (i, j).
    void TileOrigin(int i, int j, int& x, int& y) const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    void PlaceTile(CFillArea* area, int i, int j, const CLinesBeforeFill* lines, CDesign* target);
    void CopyValuesFrom(const CFillStyle& other);

    CRepeatSettings m_settings;
    int m_minI = 0, m_minJ = 0, m_maxI = 0, m_maxJ = 0;
    CDesign* m_tile = nullptr;
    CDesign* m_pattern = nullptr;
    int m_changed = 0;
    CRepeatSettings m_lastSettings;
    CString m_group;
    CString m_name;
    int m_useCurrentColour = 0;
    int m_lineWeight = 0;
};

// The current fill style of the active document.
CFillStyle& GetCurrentFillStyle();
