// COutsideTextAnnotation: a text beside one edge of the design, in a band
// of the outside-text frame. Along the edge it keeps the columns (or rows)
// it was given; across it the annotation set's layout gives it a row of
// bands so that overlapping texts never share one.
#pragma once

#include "lines/annotation.h"
#include "platform/base/cstring.h"

// Positions: left, right, above and below the design; not set reads as
// above.
constexpr int OUTSIDE_TEXT_LEFT = 0;
constexpr int OUTSIDE_TEXT_RIGHT = 1;
constexpr int OUTSIDE_TEXT_ABOVE = 2;
constexpr int OUTSIDE_TEXT_BELOW = 3;
constexpr int OUTSIDE_TEXT_NOT_SET = 4;

class COutsideTextAnnotation final : public CAnnotation {
public:
    COutsideTextAnnotation() = default;
    COutsideTextAnnotation(const COutsideTextAnnotation&) = default;
    COutsideTextAnnotation& operator=(const COutsideTextAnnotation&) = default;
    ~COutsideTextAnnotation() = default;
    COutsideTextAnnotation* Clone() const { return new COutsideTextAnnotation(*this); }

    // The band of the frame the text lies in.
    double GetLeft() const override;
    double GetTop() const override;
    double GetRight() const override;
    double GetBottom() const override;

    const CString& GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }
    int GetPosition() const { return m_position == OUTSIDE_TEXT_NOT_SET ? OUTSIDE_TEXT_ABOVE : m_position; }
    void SetPosition(int position) { m_position = position; }
    int GetRow() const { return m_row; }
    void SetRow(int row) { m_row = row; }
    int GetBandHeight() const { return m_bandHeight; }
    void SetBandHeight(int height) { m_bandHeight = height; }

    // Opens the kind's edit dialog on this annotation.
    void Edit();
    void DrawHighlight() const override;
    void Draw(COutputDevice* device, int cellWidth, int cellHeight, int originColumn, int originRow) const;
    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    CString m_text;
    int m_position = OUTSIDE_TEXT_NOT_SET;
    int m_row = 0;
    int m_bandHeight = 2;
};
