// CDesign: the design data that a document, a motif and the clipboard hold:
// the chart with its colour schemes (palettes), the last colour index in
// use, the special and cut-fabric colours and the colour usage flags. Only
// the colour side is here yet; the cell mask, lace parts, stitch store and
// bead settings join it with the design data.
#pragma once

#include "chart/chart.h"
#include "palette/colour_usage_flags.h"
#include "platform/cstring.h"

#include <memory>
#include <vector>

class CDesignPalette;
class CPaletteColour;

class CDesign : public CChart, public CColourUsageFlags {
public:
    CDesign();
    ~CDesign() override;
    CDesign(const CDesign&) = delete;
    CDesign& operator=(const CDesign&) = delete;

    CDesign* GetDesign() override { return this; }
    CTavelDoc* GetDocument() override { return nullptr; }
    CChart* GetChart() override { return this; }

    // Colour access by scheme title: an empty title or one no scheme has
    // chooses scheme 0; an index outside 0..255 is entry 0.
    const CPaletteColour& GetColour(const CString& scheme, int index);
    CPaletteColour& GetColourRef(const CString& scheme, int index);
    void SetColour(const CString& scheme, int index, const CPaletteColour& colour);
    void ClearColour(const CString& scheme, int index);

    // The current scheme title and the display chart.
    const CString& GetChartName() const { return m_schemeTitle; }
    void SetChartName(const CString& title, BOOL refresh);
    const CString& GetSecondChartName() const { return m_displayChart; }
    void SetSecondChartName(const CString& chart);
    // Stores, for every colour 0..last of the current scheme, the display
    // chart's RGB of the colour's thread number as its RGB for that chart.
    void RefreshChartColours();

    int GetPaletteCount() const { return (int)m_palettes.size(); }
    CDesignPalette* GetPalette(int i);
    CString GetPaletteChartName(int i) const;
    void SetPaletteChartName(int i, const CString& title);
    int FindPalette(const CString& title) const;
    void DuplicatePalette(int i);
    void RemovePalette(int i);

    int GetLastColourIndex() const { return m_lastColour; }
    void SetLastColourIndex(int index) { m_lastColour = index; }

    // Special colours -6 (fabric), -5, -4, -3 (grid lines).
    void SetSpecialColourRGB(int code, int r, int g, int b);
    void GetSpecialColourRGB(int code, int* r, int* g, int* b);
    COLORREF GetCutFabricColour() const { return m_cutFabric; }
    void SetCutFabricColour(COLORREF colour) { m_cutFabric = colour & 0xFFFFFF; }
    COLORREF GetTemplateColour() const { return m_templateColour; }
    void SetTemplateColour(COLORREF colour) { m_templateColour = colour & 0xFFFFFF; }
    int GetShowTemplate() const { return m_showTemplate; }
    void SetShowTemplate(int show) { m_showTemplate = show; }

    void CopyColoursFrom(const CDesign& source);
    BOOL SaveColours(CStream* stream);
    BOOL LoadColours(CStream* stream, BOOL apply);

    // Turning by any angle, smoothing stair-step edges, outlining shapes.
public:
    // A new design (the caller owns it) holding this one turned by angle
    // (radians, screen axes) about its bottom-left corner and scaled;
    // originX and originY receive the position of its top-left cell
    // relative to that corner. Null when the turned design would be
    // larger than a chart can hold, or for a scale that is not positive.
    CDesign* RotateScaled(double scale, double angle, int* originX, int* originY);
    // A copy whose visible lines and tallies are turned about the grid
    // origin, for feedback while a turning tool is dragged.
    CDesign* RotateLines(double angle);
    void SmoothEdges(int left, int top, int right, int bottom, BOOL throughDocument);
    void TraceOutlines();

private:
    CDesignPalette& ChosenPalette(const CString& scheme);

    std::vector<std::unique_ptr<CDesignPalette>> m_palettes;
    BYTE m_special[4][3] = {};
    COLORREF m_templateColour = 0;
    COLORREF m_cutFabric = 0;
    int m_showTemplate = 1;
    int m_lastColour = 255;
    CString m_schemeTitle;
    CString m_displayChart;
};

// The design of the active document: null without one, or while the
// document class does not carry its design.
CDesign* GetActiveDesign();
