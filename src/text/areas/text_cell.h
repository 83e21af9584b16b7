// CCellStyle and CTextCell: one cell of a text area, holding paragraphs.
// A cell is saved as chunk 3739 (its paragraphs) and chunk 3780 (its
// style, chunk 4296; the older 4295 lacks auto fit).
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

class CDC;
class COutputDevice;
class CFontDescription;
class CTextArea;
class CTextParagraph;
class CTextTransform;
class CWnd;
struct CStream;

constexpr int CELL_STYLE_TAG_OLD = 4295;
constexpr int CELL_STYLE_TAG = 4296;
constexpr int CELL_PARAGRAPHS_TAG = 3739;
constexpr int CELL_STYLE_CHUNK_TAG = 3780;

enum { ROW_AUTO = 0, ROW_AT_LEAST, ROW_EXACTLY };

class CCellStyle {
public:
    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);
    // The Cell Style dialog; on OK the row and column settings go across
    // the area's table.
    BOOL EditDialog(CTextArea* area, int cellIndex, CWnd* parent = nullptr);

    int rowRule = ROW_AUTO;
    int rowPoints = 2;
    BOOL autoFit = TRUE;
    double columnWidth = 1.0; // inches
};

class CTextCell : public CCellStyle {
public:
    CTextCell();
    ~CTextCell();
    CTextCell(const CTextCell& other);
    CTextCell& operator=(const CTextCell& other);

    int GetParagraphCount() const { return (int)m_paragraphs.size(); }
    CTextParagraph* GetParagraph(int i) const;
    int AddParagraph(CTextParagraph* paragraph);
    CTextParagraph* InsertNewParagraph(int i);
    void InsertParagraphCopy(int i, const CTextParagraph& paragraph);
    void DeleteParagraph(int i);
    void JoinWithNext(int i);
    void DeleteAllParagraphs();
    // A new cell with paragraphs i..end moved into it.
    CTextCell* SplitOffFrom(int i);
    void AppendChar(int code);
    void Normalise(BOOL all);
    BOOL RemoveEmptyParagraphs();
    int SetFontForAll(const CFontDescription& description);
    int SetAlignmentForAll(int alignment);
    void ClearLayout();
    double GetMaxWidthInches() const;
    CString GetText() const;
    CCellStyle& GetStyle() { return *this; }
    const CCellStyle& GetStyle() const { return *this; }
    void SetStyle(const CCellStyle& style) { static_cast<CCellStyle&>(*this) = style; }

    int Layout(CDC* dc, int width, int height);
    // The rows, from the cell's top, that its characters' ink may reach.
    void GetInkBand(int* above, int* below) const;
    // Gives the characters of a cell left undrawn their laid-out places.
    void PlaceUndrawn(int left, int top, double scale);
    // Whether the characters' drawn places come from drawing this layout
    // at left, top and scale, so that they stand as a drawing would set
    // them; a new layout forgets it.
    BOOL IsDrawnAt(int left, int top, double scale) const
    {
        return m_drawnValid && m_drawnLeft == left && m_drawnTop == top && m_drawnScale == scale;
    }
    void SetDrawnAt(int left, int top, double scale)
    {
        m_drawnValid = TRUE;
        m_drawnLeft = left;
        m_drawnTop = top;
        m_drawnScale = scale;
    }
    int Draw(COutputDevice* device, const CTextTransform& transform, int left, int top, int right, int bottom,
             double scale, BOOL editing);
    int HitParagraph(int x, int y) const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    int x = 0, y = 0, width = 0, height = 0;
    // The height the cell's own text and row rule ask for, before the row
    // takes the height of its tallest cell.
    int contentHeight = 0;

private:
    std::vector<std::unique_ptr<CTextParagraph>> m_paragraphs;
    BOOL m_drawnValid = FALSE;
    int m_drawnLeft = 0, m_drawnTop = 0;
    double m_drawnScale = 0.0;
};
