// CArrowAnnotation: a line from (x1, y1) to (x2, y2) in half cells with an
// optional head at either end.
#pragma once

#include "lines/annotation.h"

constexpr int ARROW_HEAD_START = 1;
constexpr int ARROW_HEAD_END = 2;

class CArrowAnnotation final : public CAnnotation {
public:
    CArrowAnnotation() = default;
    CArrowAnnotation(const CArrowAnnotation&) = default;
    CArrowAnnotation& operator=(const CArrowAnnotation&) = default;
    ~CArrowAnnotation() = default;
    CArrowAnnotation* Clone() const { return new CArrowAnnotation(*this); }

    int GetHeads() const { return m_heads; }
    void SetHeads(int heads) { m_heads = heads; }
    BOOL HasStartHead() const { return (m_heads & ARROW_HEAD_START) ? TRUE : FALSE; }
    BOOL HasEndHead() const { return (m_heads & ARROW_HEAD_END) ? TRUE : FALSE; }

    void Draw(COutputDevice* device, int cellWidth, int cellHeight, int originColumn, int originRow) const;

    // Opens the kind's edit dialog on this annotation.
    void Edit();
    void DrawHighlight() const override;
    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    int m_heads = 0;
};
