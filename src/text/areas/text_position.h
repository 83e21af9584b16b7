// CTextPosition: one character of a page text area, named by the path
// area / cell / paragraph / character. The caret stands before it. Holds
// stepping, cursor movement and the editing operations between positions.
#pragma once

#include "platform/base/windows_types.h"

class CCellStyle;
class CFontDescription;
class CParagraphStyle;
class CTableProperties;
class CTextArea;
class CTextCell;
class CTextChar;
class CTextPageArea;
class CTextParagraph;

class CTextPosition {
public:
    CTextPosition() = default;
    explicit CTextPosition(CTextPageArea* page) : page(page) {}

    bool operator==(const CTextPosition& o) const
    {
        return area == o.area && cell == o.cell && paragraph == o.paragraph && character == o.character;
    }
    bool operator!=(const CTextPosition& o) const { return !(*this == o); }
    bool operator<(const CTextPosition& o) const;
    bool operator<=(const CTextPosition& o) const { return *this < o || *this == o; }

    CTextArea* GetArea() const;
    CTextCell* GetCell() const;
    CTextParagraph* GetParagraph() const;
    CTextChar* GetChar() const;
    int GetCode() const;
    int GetLineTop() const;
    BOOL IsAtStart() const;
    BOOL IsAtEnd() const;
    BOOL IsAtParagraphEnd() const;

    CFontDescription* GetFontDescription() const;
    void SetFontDescription(const CFontDescription& description) const;
    const CParagraphStyle& GetParagraphStyle() const;
    void SetParagraphStyle(const CParagraphStyle& style) const;
    const CCellStyle& GetCellStyle() const;
    const CTableProperties& GetTableProperties() const;
    void SetTableProperties(const CTableProperties& properties) const;

    BOOL HitTestLayout(CTextPageArea* page, int x, int y);
    BOOL HitTestWindow(int x, int y, CTextPageArea* page, int left, int top, int right, int bottom);

    void MoveForward(BOOL byWord = FALSE);
    void MoveBack(BOOL byWord = FALSE);
    void MoveUp(BOOL byParagraph);
    void MoveDown(BOOL byParagraph);
    void MoveHome(BOOL toCellStart);
    void MoveEnd(BOOL toTextEnd);

    void InsertChar(int code) const;
    void InsertSymbol(int selector, int symbolId) const;
    void InsertArea(CTextArea* area);
    void DeleteTo(CTextPosition end) const;
    void CopyRangeTo(CTextPosition end, CTextPageArea* target) const;
    void InsertPageArea(const CTextPageArea& source);

    CTextPageArea* page = nullptr;
    int area = 0;
    int cell = 0;
    int paragraph = 0;
    int character = 0;

private:
    BOOL IsSpaceHere() const;
    void StepForward();
    void StepBack();
    // Moves to the last character of the previous paragraph, crossing
    // cells and areas; FALSE at the first paragraph.
    BOOL ToPreviousParagraphEnd();
    BOOL ToNextParagraphStart();
    void MoveToNeighbourLine(BOOL down);
};
