// CDesignImage: the small overview picture of a whole design, one pixel
// per scale x scale half cells, at most about 400 pixels each way, 3 bytes
// per pixel (blue, green, red), rows from the top. A working copy is built
// while the committed copy is what the design overview shows.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CCell;
class CDesign;
class CLineObject;
class CPlacedStitch;
class CLineSegment;
class CStitchCell;
class CTavelDoc;

// The colours a design's picture paints cells with, each looked up the
// first time a pixel shows it: kept across rows drawn while no colour of
// the design can change. An entry holds blue, green and red in its low
// three bytes and kPictureColourLooked once looked up; 0 before.
constexpr std::uint32_t kPictureColourLooked = 1u << 24;
struct CCellPictureColours {
    std::uint32_t bgr[256] = {};
};

class CDesignImage {
public:
    CDesignImage();
    virtual ~CDesignImage();
    CDesignImage(const CDesignImage&) = delete;
    CDesignImage& operator=(const CDesignImage&) = delete;

    virtual CDesign* GetDesign() { return nullptr; }
    virtual CTavelDoc* GetDocument() { return nullptr; }

    const BYTE* GetPixels() const { return m_pixels; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetWidthInCells() const { return m_width * m_scale / 2; }
    int GetHeightInCells() const { return m_height * m_scale / 2; }
    int GetScale() const { return m_scale; }
    const BYTE* GetWorkingPixels() const { return m_working; }
    int GetWorkingWidth() const { return m_workingWidth; }
    int GetWorkingHeight() const { return m_workingHeight; }

    void Rebuild();
    void Commit();
    void SetPixel(int hx, int hy, int colour);
    void DrawCell(int x, int y, const CCell& cell);
    // The count cells of row y from column x, left to right, each as
    // DrawCell draws it; empty cells are passed over. Each colour is looked
    // up once for the row.
    // colours, when given, carries the looked-up colours from row to row.
    void DrawCellRow(int x, int y, const CCell* cells, int count, CCellPictureColours* colours = nullptr);
    // DrawCellRow for rows y to y + rows - 1 in turn, row r's cells from
    // cells + r * stride (stride 0: the same cells on every row). Each
    // pixel row is painted once, by the last rows that show on it.
    void DrawCellBlock(int x, int y, const CCell* cells, size_t stride, int count, int rows,
                       CCellPictureColours* colours = nullptr);
    void DrawStitchCell(int x, int y, const CStitchCell& record);
    void DrawLine(const CLineSegment& line);
    // The same, with colours, when given, carrying the looked-up colours
    // on to the next lines drawn while no colour can change.
    void DrawLine(const CLineSegment& line, CCellPictureColours* colours);
    void DrawLineObject(const CLineObject& object);
    void DrawSpecialtyStitch(const CPlacedStitch& stitch);

private:
    // With the active document showing a mount or holding a card template,
    // the background, template, mount and frame (when shown) drawn into
    // the working picture of width x height pixels.
    void DrawFramingInto(int width, int height, int red, int green, int blue);

    void PaintHalfCell(int hx, int hy, const BYTE bgr[3]);
    // The pixels cells x0 to x1 of row y cover, all of one colour.
    void PaintWholeCells(int x0, int x1, int y, const BYTE bgr[3]);
    // The design's colour as blue, green, red.
    BOOL ColourBgr(int colour, BYTE bgr[3]);
    // The colour's entry in known, looked up first when it has none.
    std::uint32_t PictureColour(std::uint32_t known[256], int colour);
    // Pixels pxFirst to pxLast of pixelRow painted with the colours a cell
    // row shows on them (DrawCellBlock); those it leaves are added to
    // gaps, when given.
    void PaintRowPixels(BYTE* pixelRow, const CCell* row, long long x, long long pxFirst, long long pxLast,
                        long long hxFirst, long long hxLast, bool upper, bool lower, std::uint32_t known[256],
                        std::vector<long long>* gaps);

    BYTE* m_pixels = nullptr;
    BYTE* m_working = nullptr;
    int m_width = 1;
    int m_height = 1;
    int m_workingWidth = 1;
    int m_workingHeight = 1;
    int m_scale = 1;
};
