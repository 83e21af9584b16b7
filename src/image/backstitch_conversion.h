// Backstitch from a map of colour labels: every colour region is thinned to
// its centre line, traced into polylines, cleaned and laid along the
// design's grid lines as backstitch of that colour; wide inner parts may
// become full stitches first. The picture converter feeds it the matched
// colours of a picture; the TrueType font conversion each character
// rendered at eight times its size. Also the Backstitch Conversion Scale
// dialog, which offers to lower the detail of a large picture.
#pragma once

#include "foundation/base_dialog.h"
#include "image/polyline.h"
#include "platform/base/windows_types.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class CChart;

constexpr UINT IDD_BACKSTITCH_CONVERSION_SCALE = 247;

// Sides of a cell for OutlineCellInBackstitch.
constexpr int CELL_SIDE_TOP = 1;
constexpr int CELL_SIDE_RIGHT = 2;
constexpr int CELL_SIDE_BOTTOM = 4;
constexpr int CELL_SIDE_LEFT = 8;
constexpr int CELL_SIDES_ALL = 15;

// Backstitch of the colour along the sides of a cell of the active design
// (all four unless fewer are asked for).
void OutlineCellInBackstitch(int column, int row, int colour, int sides = CELL_SIDES_ALL);

class CBackstitchConverter {
public:
    // A map of (width + 2) x (height + 2) pixels with an empty border;
    // scale is map pixels per design cell.
    CBackstitchConverter(int width, int height, double scale);
    ~CBackstitchConverter();
    CBackstitchConverter(const CBackstitchConverter&) = delete;
    CBackstitchConverter& operator=(const CBackstitchConverter&) = delete;

    // Whether the maps could be allocated; without them nothing converts.
    BOOL IsReady() const { return m_labels && m_region && m_work; }
    // Sample (x, y); label 0 is no colour. Outside the picture nothing.
    void SetLabel(int x, int y, int label);
    int GetLabel(int x, int y) const;
    void SetFontMode(BOOL on) { m_fontMode = on ? TRUE : FALSE; }
    double GetScale() const { return m_scale; }

    // Into the active design (lines through the line module, cells through
    // the active-design operations), with a progress box.
    void ConvertToBackstitch(BOOL fill, BOOL outline);
    // Into a chart, without progress; cells are never outlined here.
    void ConvertInto(CChart* target, BOOL fill, BOOL outline);

    // The design cell corner a map pixel's centre line goes to.
    static CIntPoint CornerOf(CIntPoint p, double scale);
    // Simplification tolerance in map pixels for a scale.
    static double ToleranceFor(double scale) { return scale < 4.0 ? 1.5 : 2.0; }

    // The neighbourhood rules, by the 8-bit ring of neighbours (bit i set
    // when ring position i, E SE S SW W NW N NE, is set).
    static int BranchCountOf(int ring);
    static int RemovabilityOf(int ring);
    static int PruneTestOf(int ring);

    // The stages of one colour, for tests: the extracted region of a label
    // thinned and traced into the polylines (not yet cleaned).
    void ExtractForTest(int label);
    void ThinForTest() { Thin(); }
    void TraceForTest() { Trace(); }
    const CPolylineList& GetPolylines() const { return m_polylines; }
    BOOL IsWorkSet(int mapX, int mapY) const { return m_work[Index(mapX, mapY)] != 0; }
    int GetMapWidth() const { return m_mapWidth; }
    int GetMapHeight() const { return m_mapHeight; }

private:
    void Run(CChart* target, BOOL fill, BOOL outline);
    void ConvertLabel(int label, CChart* target, BOOL fill, BOOL outline);
    void Extract(int label);
    void FillInterior(int label, CChart* target, BOOL outline);
    void FloodCells(int label, int cx, int cy, CChart* target, BOOL outline);
    void OutlineFilledCell(int label, int cx, int cy);
    void Thin();
    void Trace();
    void TraceFrom(int x, int y);
    void CleanPolylines();
    void Emit(int label, CChart* target);
    void ClearWork(size_t index);
    void Step();
    int Ring(int x, int y) const;
    int RingAt(size_t index) const;
    // Drops the pixels of the colour's list that are no longer set.
    void KeepSetPixels();
    size_t Index(int x, int y) const { return (size_t)x + (size_t)y * (size_t)m_mapWidth; }

    double m_scale;
    BYTE* m_labels = nullptr;
    BYTE* m_region = nullptr;
    signed char* m_work = nullptr;
    int m_mapWidth;
    int m_mapHeight;
    int m_total = 0;
    int m_remaining = 0;
    CPolylineList m_polylines;
    CBitGrid m_junctions;
    BOOL m_showProgress = 1;
    BOOL m_fontMode = 0;
    // Bounds of the colour being converted (map pixels, inclusive), so
    // that its passes look only where it lies.
    int m_left = 0, m_top = 0, m_right = -1, m_bottom = -1;
    // Labelled pixels not yet taken, and where the column-order search for
    // the next colour resumes.
    std::int64_t m_labelled = 0;
    std::int64_t m_searchFrom = 0;
    // Cells of the current colour outlined so far, so that a side two
    // filled cells share is stitched once.
    std::unordered_set<std::int64_t> m_outlined;
    // The set pixels of the current colour, in row order; pixels are only
    // ever cleared while it is worked on, so the list only shrinks.
    std::vector<size_t> m_pixels;
};

class CBackstitchConversionScaleDlg : public CHelpDialog {
public:
    CBackstitchConversionScaleDlg(double memoryBytes, int* factor, int maxFactor, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void Refresh();
    int ReadFactor();

    double m_memory;
    int* m_factorOut;
    int m_factor = 1;
    int m_maxFactor;
};
