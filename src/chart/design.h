// CDesign: the design data that a document, a motif, the clipboard, a
// snapshot and each undo step hold: the chart with the design-wide parts a
// chart alone lacks (cell mask, torchon pins, bobbin lace, stitch store,
// bead settings), the colour schemes with the last colour index in use,
// the special, template and cut-fabric colours, the perforation hole size
// and the pattern background colour. Saved as chunks 733 to 753.
#pragma once

#include "chart/cell_mask.h"
#include "chart/composite_chart.h"
#include "chart/stitch_store.h"
#include "platform/base/cstring.h"
#include "stitches/bead_settings.h"
#include "stitches/bobbin_lace.h"
#include "stitches/torchon_pin_set.h"

#include <memory>
#include <vector>

class CDesignPalette;
class CPaletteColour;

// Chunk tags of the design data.
constexpr int DESIGN_TAG_OLD_GRID = 733;
constexpr int DESIGN_TAG_OLD_FABRIC_COUNTS = 734;
constexpr int DESIGN_TAG_OLD_LINES = 735;
constexpr int DESIGN_TAG_OLD_PALETTE = 736;
constexpr int DESIGN_TAG_IGNORED = 737;
constexpr int DESIGN_TAG_SPECIAL_COLOURS = 738;
constexpr int DESIGN_TAG_OLD_SCHEMES = 739;
constexpr int DESIGN_TAG_SCHEMES = 740;
constexpr int DESIGN_TAG_CHART = 741;
constexpr int DESIGN_TAG_CELL_MASK = 742;
constexpr int DESIGN_TAG_OLD_HOLE_SIZE = 743;
constexpr int DESIGN_TAG_HOLES = 744;
constexpr int DESIGN_TAG_USAGE = 745;
constexpr int DESIGN_TAG_EXTENTS = 746;
constexpr int DESIGN_TAG_TORCHON = 747;
constexpr int DESIGN_TAG_BOBBIN_LACE = 748;
constexpr int DESIGN_TAG_TEMPLATE = 749;
constexpr int DESIGN_TAG_SCHEME_NAMES = 750;
constexpr int DESIGN_TAG_OBJECTS = 751;
constexpr int DESIGN_TAG_BEADS = 752;
constexpr int DESIGN_TAG_CUT_FABRIC = 753;

class CDesign : public CCompositeChart,
                public CCellMask,
                public CTorchonPinSet,
                public CBobbinLace,
                public CStitchStore,
                public CBeadSettings {
public:
    CDesign();
    ~CDesign() override;
    CDesign(const CDesign&) = delete;
    CDesign& operator=(const CDesign&) = delete;

    // Every part reaches its design through these: the design is itself,
    // and only a document answers the document.
    CDesign* GetDesign() override { return this; }
    CTavelDoc* GetDocument() override { return CChart::GetDocument(); }
    CChart* GetChart() override { return this; }

    // Names that more than one part has; the chart's are meant.
    using CCompositeChart::AddLine;
    using CCompositeChart::CopyTo;
    using CCompositeChart::GetHeight;
    using CCompositeChart::GetWidth;
    // The mask's fit takes a reset flag, the bead area's none.
    using CCellMask::FitToDesign;
    using CBeadSettings::FitToDesign;
    // The bead lattice and the lace sections are cropped and extended
    // with their own arguments.
    using CBeadSettings::CropTo;
    using CBeadSettings::Extend;
    using CBobbinLace::CropTo;
    using CBobbinLace::Extend;

    // A new design with this one copied into it; the caller owns it.
    CDesign* Clone();
    // The chart with its placed objects, the mask and the colours; the
    // target keeps its own pins, lace, stitch store and bead settings.
    void CopyTo(CDesign* target);
    void CopyColoursFrom(const CDesign& source);

    // Colour access by scheme title: an empty title or one no scheme has
    // chooses scheme 0; an index outside 0..255 is entry 0.
    const CPaletteColour& GetColour(const CString& scheme, int index);
    CPaletteColour& GetColourRef(const CString& scheme, int index);
    // The current scheme's colour as drawn (its assigned colour), looked up
    // for every cell an edit writes: the scheme is found again only after
    // the schemes or the choice among them changed, and the colour itself
    // is read from the entry each time, so a changed colour shows at once.
    COLORREF GetCurrentSchemeRgb(int index);
    void SetColour(const CString& scheme, int index, const CPaletteColour& colour);
    void ClearColour(const CString& scheme, int index);
    void CopyDefaultPaletteTo(CDesignPalette* palette);

    // The current scheme title and the display chart.
    const CString& GetChartName() const { return m_schemeTitle; }
    void SetChartName(const CString& title, BOOL refresh);
    const CString& GetSecondChartName() const { return m_displayChart; }
    void SetSecondChartName(const CString& chart);
    void RefreshChartColours();
    void ApplyChartColours(const CString& chart);

    int GetPaletteCount() const { return (int)m_palettes.size(); }
    CDesignPalette* GetPalette(int i);
    // The scheme to read only; null outside the schemes.
    const CDesignPalette* ReadPalette(int i) const
    {
        return i >= 0 && i < GetPaletteCount() ? m_palettes[(size_t)i].get() : nullptr;
    }
    CString GetPaletteChartName(int i) const;
    void SetPaletteChartName(int i, const CString& title);
    int FindPalette(const CString& title) const;
    void DuplicatePalette(int i);
    void RemovePalette(int i);

    // Colour codes for drawing: the index with 0x4000 for faint and 0x8000
    // for not drawn, from the current scheme's screen shades.
    int GetFullStitchColourCode(int index);
    int GetColourLineFlags(int index);
    int GetFrenchKnotColourCode(int index);
    int GetBackstitchColourCode(int index);
    // TRUE when the print shade hides the colour.
    BOOL IsFullStitchPrintHidden(int index);
    BOOL IsPartStitchPrintHidden(int index);
    BOOL IsFrenchKnotPrintHidden(int index);
    BOOL IsColourStyle2(int index);

    // Moving colours between designs.
    int FindOrAddColour(const CPaletteColour& colour, int hint, BOOL add);
    // The active design's colours taken in, the cells moved to match;
    // nothing when they are the same already (HasActivePaletteColours).
    void AdoptActivePalette();
    BOOL HasActivePaletteColours();
    void CompactPalette();
    void MergeColoursIntoActiveDocument();
    // The palette becomes the colours of the colour's first thread chart;
    // the index of the colour's own thread in it (1 when the chart lacks
    // it), or 0, the palette untouched, when no such chart is installed.
    int SetPaletteFromChart(const CPaletteColour& colour);
    BOOL IsSingleColour();

    int GetLastColourIndex() const { return m_lastColour; }
    void SetLastColourIndex(int index) { m_lastColour = index; }
    int GetShowTemplate() const { return m_showTemplate; }
    void SetShowTemplate(int show) { m_showTemplate = show; }
    COLORREF GetTemplateColour() const { return m_templateColour; }
    void SetTemplateColour(COLORREF colour) { m_templateColour = colour & 0xFFFFFF; }
    COLORREF GetCutFabricColour() const { return m_cutFabric; }
    void SetCutFabricColour(COLORREF colour) { m_cutFabric = colour & 0xFFFFFF; }
    int GetPerforationHoleSize() const { return m_holeSize; }
    void SetPerforationHoleSize(int size) { m_holeSize = size; }
    int GetPatternBackgroundColour() const { return m_patternBackground; }
    void SetPatternBackgroundColour(int colour) { m_patternBackground = colour; }

    // Special colours -6 (fabric), -5, -4, -3 (grid lines); other codes
    // are ignored.
    void SetSpecialColourRGB(int code, int r, int g, int b);
    void GetSpecialColourRGB(int code, int* r, int* g, int* b);
    void GetSpecialColourRGBRaw(int code, int* r, int* g, int* b);
    void ApplySpecialColours();

    BOOL Save(CStream* stream, BOOL shortForm);
    BOOL Load(CStream* stream, BOOL askPins);
    BOOL SaveColours(CStream* stream);
    BOOL LoadColours(CStream* stream, BOOL apply);
    // LoadColours of a stream whose colours readBefore has just loaded
    // from the same bytes: its colour schemes are taken over rather than
    // read again (readBefore is left without them).
    BOOL LoadColours(CStream* stream, BOOL apply, CDesign* readBefore);

    // Turning by any angle, smoothing stair-step edges, outlining shapes.
    // A new design (the caller owns it) holding this one turned by angle
    // (radians, screen axes) about its bottom-left corner and scaled;
    // originX and originY receive the position of its top-left cell
    // relative to that corner. Null when the turned design would be
    // larger than a chart can hold, or for a scale that is not positive.
    CDesign* RotateScaled(double scale, double angle, int* originX, int* originY);
    // RotateScaled for stamping along a drag: dx and dy receive the offset
    // in cells of the turned design's top-left cell from this design's.
    CDesign* CreateTurnedCopy(double scale, double angle, int* dx, int* dy);
    // A copy whose visible lines and tallies are turned about the grid
    // origin, for feedback while a turning tool is dragged.
    CDesign* RotateLines(double angle);
    void SmoothEdges(int left, int top, int right, int bottom, BOOL throughDocument);
    void TraceOutlines();

    // Small pictures of the design in the default scheme's assigned colours.
public:
    // Paints the design centred into a bottom-up buffer of width x height
    // pixels of three bytes (blue, green, red), filled with fill first.
    void RenderThumbnail(BYTE* buffer, int width, int height, int fill, BOOL fabric);
    using CChart::DrawPreview;
    void DrawPreview(CDC* dc, const RECT& rect, BOOL framed);

    // Region operations: copying and cutting rectangles and free regions,
    // resizing, rows and columns, stamping the floating copy, transforming.
public:
    // A new design (the caller owns it) with the cells x..x+width-1 by
    // y..y+height-1 of this one.
    CDesign* CopyArea(int x, int y, int width, int height);
    // CopyArea for a piece that is only stamped back into this design and
    // deleted: nothing is registered with the piece's stitch store.
    CDesign* CopyPieceToStamp(int x, int y, int width, int height);
    // CopyPieceToStamp without the cells, for a caller that moves them
    // itself: the copy's grid is left unwritten and is not to be read.
    // Without withMask the copy has no mask either.
    CDesign* CopyAreaToStampWithoutCells(int x, int y, int width, int height, bool withMask = true);
    void CopyRectangleFrom(CDesign* source, int left, int top, int right, int bottom);
    void CopyRectangle(CDesign* source, int left, int top, int right, int bottom, BOOL cut, BOOL useSelection);
    void CopyViewRectangle(int left, int top, int right, int bottom, BOOL cut, BOOL useSelection);
    void CutRectangle(CDesign* source, int left, int top, int right, int bottom);
    void CutViewRectangle(int left, int top, int right, int bottom);
    void CopyFreeRegion(CDesign* source, const CDoublePoint& a, const CDoublePoint& b, BOOL cut, BOOL freehand,
                        BOOL keepPosition);
    void CopyActiveFreeRegion(const CDoublePoint& a, const CDoublePoint& b, BOOL cut, BOOL freehand,
                              BOOL keepPosition);
    void Resize(int width, int height);
    void InsertRows(int at, int count);
    void DeleteRows(int at, int count);
    void InsertColumns(int at, int count);
    void DeleteColumns(int at, int count);
    void StampFloatingCopy(int x, int y, int orientation, int scale);
    void Transform(int orientation, int scale);
    BOOL AreLinesInside(int left, int top, int right, int bottom);

private:
    // CopyRectangleFrom, the cells left out unless withCells and the mask
    // unless withMask.
    void CopyRectangleFrom(CDesign* source, int left, int top, int right, int bottom, BOOL withCells,
                           bool withMask = true);
    // The rows or columns of this design's bands moved into a new grid of
    // width x height, each band's rectangle (x, y, width, height) placed
    // at its destination; FALSE, with nothing changed, where it cannot be
    // done this way and the caller should rebuild from copies.
    BOOL MoveBandsIntoNewGrid(const int bands[2][6], int width, int height);
    CDesignPalette& ChosenPalette(const CString& scheme);
    void DeletePalettes();
    void ReadSchemes(CStream* body);
    void ReadOldPalette(CStream* body);
    void ReadOldFabricCounts(CStream* body);
    int ColourCode(int index, int shade) const;
    // Called wherever the schemes, their titles or the current title may
    // change: the scheme chosen for drawing is looked up again.
    void SchemesChanged() { ++m_schemesVersion; }

    std::vector<std::unique_ptr<CDesignPalette>> m_palettes;
    BYTE m_special[4][3] = {};
    COLORREF m_templateColour = 0;
    COLORREF m_cutFabric = 0;
    int m_showTemplate = 1;
    int m_lastColour = 255;
    CString m_schemeTitle;
    CString m_displayChart;
    int m_holeSize = 3;
    int m_patternBackground = 0;
    unsigned m_schemesVersion = 1;
    unsigned m_currentSchemeVersion = 0;
    CDesignPalette* m_currentScheme = nullptr;
    // Set by Transform while it stamps into a fresh grid it left
    // uncleared: the stamp writes every cell of it.
    bool m_stampGridUncleared = false;
    // Set by Transform while the mask's points, handed to the copy it
    // stamps, are new and unwritten: the stamp writes each of them.
    bool m_stampMaskUnwritten = false;
};

// The design of the active document: null without one.
CDesign* GetActiveDesign();
