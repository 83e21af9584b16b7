// Per-layer display state of line stitches, knots and beads: which layers
// are shown, faint, fixed against editing, drawn in their own thread
// colours or in a layer colour, which layer is current, and a single-layer
// mode that shows only the current layer. Layers 0..15 are offered to the
// user; the masks hold 32 bits (layer n uses bit n mod 32).
#pragma once

#include "platform/base/windows_types.h"

class CChart;
struct CStream;

constexpr int LAYER_STATE_MAIN_TAG = 5238;
constexpr int LAYER_STATE_FAINT_TAG = 5239;
constexpr int LAYER_STATE_FIXED_TAG = 5240;

class CLayerState {
public:
    // Display states of GetLayerDisplay.
    enum { DISPLAY_NORMAL = 0, DISPLAY_FAINT = 1, DISPLAY_HIDDEN = 2 };

    CLayerState();
    ~CLayerState() {}
    void CopyFrom(const CLayerState& other);

    BOOL IsLayerVisible(int layer) const;
    void SetLayerVisible(int layer, BOOL on);
    BOOL IsLayerFaint(int layer) const;
    void SetLayerFaint(int layer, BOOL on);
    BOOL IsLayerFixed(int layer) const;
    void SetLayerFixed(int layer, BOOL on);
    // Set: the layer's stitches are drawn in their own thread colours;
    // clear: in the layer's colour.
    BOOL IsLayerMarked(int layer) const;
    void SetLayerMarked(int layer, BOOL on);
    // Entry 0..31 of the colour table (RGB packed red in the low byte).
    int GetLayerColour(int index) const;
    void SetLayerColour(int index, int colour);

    // 0 normal, 1 faint, 2 hidden.
    int GetLayerDisplay(int layer) const;
    void SetLayerDisplay(int layer, int state);

    int GetCurrentLayer() const { return m_currentLayer; }
    BOOL IsSingleLayerMode() const { return m_singleLayer != 0; }
    void SetSingleLayerMode(BOOL on) { m_singleLayer = on ? 1 : 0; }
    // Makes the layer current, showing it first when it is hidden; with
    // refresh, a newly shown layer makes the active document re-apply its
    // layer state.
    void ShowLayer(int layer, BOOL refresh);

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    static DWORD Bit(int layer) { return (DWORD)1 << ((unsigned)layer & 31); }
    static void SetBit(DWORD& mask, int layer, BOOL on) { mask = on ? (mask | Bit(layer)) : (mask & ~Bit(layer)); }

    DWORD m_visibleMask;
    DWORD m_faintMask;
    DWORD m_fixedMask;
    DWORD m_ownColoursMask;
    int m_layerColour[32];
    int m_currentLayer;
    int m_singleLayer;
};

// For an edit of a whole document's design that rebuilds it from its
// visible lines (a turn, a new size, rows or columns inserted or deleted,
// colours renumbered): the lines parked for hidden or fixed layers join
// the visible ones for its time, and the document's layers park them again
// when it ends. Left parked, they would be cleared with the old lines or
// stay behind, unturned and with their old colour numbers. Nested scopes
// act once, at the outermost; a chart of no document is left alone. At
// the end a design counts the colours it uses again, over what is stitched.
class CParkedLinesJoined {
public:
    explicit CParkedLinesJoined(CChart* chart);
    // Whether lines of hidden and fixed layers are among the visible ones
    // now: lines of different layers then stay apart where they meet.
    static bool IsAnyInForce();
    // Whether a scope is moving lines between the visible and the parked
    // list: the design is the same, so nothing marks it changed.
    static bool IsMovingLines();
    ~CParkedLinesJoined();
    CParkedLinesJoined(const CParkedLinesJoined&) = delete;
    CParkedLinesJoined& operator=(const CParkedLinesJoined&) = delete;

private:
    CChart* m_chart = nullptr;
};
