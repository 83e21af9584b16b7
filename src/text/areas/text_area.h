// CTableProperties and CTextArea: a block of formatted text that may be a
// table of rows x columns of cells, stored row by row. Saved as chunks
// 8164 (the cells), 8165 (the table lines) and 8166 (rows and columns).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"
#include "text/areas/text_cell.h"

#include <memory>
#include <vector>

constexpr int AREA_CELLS_TAG = 8164;
constexpr int AREA_TABLE_TAG = 8165;
constexpr int AREA_SHAPE_TAG = 8166;
// Inside chunk 8165: the two line styles. Readers that know only the end
// marker there skip it.
constexpr int AREA_LINE_STYLES_TAG = 8167;

enum { TABLE_LINE_NONE = 0, TABLE_LINE_DOT, TABLE_LINE_DASH, TABLE_LINE_SOLID };

class CTableProperties {
public:
    int GetBorderStyle() const { return borderStyle; }
    void SetBorderStyle(int style) { borderStyle = style; }
    int GetInnerStyle() const { return innerStyle; }
    void SetInnerStyle(int style) { innerStyle = style; }
    // The Table Properties dialog; TRUE on OK.
    BOOL EditDialog(CWnd* parent = nullptr);

    int borderStyle = TABLE_LINE_NONE;
    int innerStyle = TABLE_LINE_NONE;
};

class CTextArea : public CTableProperties {
public:
    // One row, one column, one cell without paragraphs.
    CTextArea();
    ~CTextArea();
    CTextArea(const CTextArea& other);
    CTextArea& operator=(const CTextArea& other);

    int GetCellCount() const { return (int)m_cells.size(); }
    CTextCell* GetCell(int i) const;
    CTextCell* GetCell(int row, int column) const;
    void AddCell(CTextCell* cell);
    void DeleteAllCells() { m_cells.clear(); }
    void CreateTable(int rows, int columns);
    BOOL IsTable() const { return m_rows > 1 || m_columns > 1; }
    void ApplyCellStyle(int cellIndex, const CCellStyle& style);
    void AppendChar(int code);
    CTextArea* SplitAt(int cellIndex, int paragraphIndex);
    int Normalise(BOOL all);
    int SetFontForAll(const CFontDescription& description);
    int ClearLayout();
    BOOL RemoveEmptyCells();
    CString GetText() const;
    CTableProperties& GetTableProperties() { return *this; }
    const CTableProperties& GetTableProperties() const { return *this; }
    void SetTableProperties(const CTableProperties& p) { static_cast<CTableProperties&>(*this) = p; }

    int GetTop() const { return m_top; }
    void SetTop(int top) { m_top = top; }
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }

    void AutoFitColumns(double widthInches);
    int Layout(CDC* dc, int width, int height);
    // Lays out again the one cell whose text changed, at the width it had,
    // and moves the rows; the area's new height.
    int LayoutCell(CDC* dc, int index);
    int Draw(COutputDevice* device, const CTextTransform& transform, int x0, int y0, int right, int bottom,
             double scale, BOOL editing);
    void DrawBorderLine(COutputDevice* device, const CTextTransform& transform, int x1, int y1, int x2, int y2,
                        BOOL outer);
    int HitCell(int x, int y) const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    // Makes rows x columns equal the cell count again, keeping every cell.
    void RepairShape();

    std::vector<std::unique_ptr<CTextCell>> m_cells;
    int m_top = 0;
    int m_rows = 1;
    int m_columns = 1;
};
