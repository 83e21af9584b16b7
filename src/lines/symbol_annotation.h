// CSymbolAnnotation: a key sample of one palette colour drawn in its
// rectangle: a cross stitch, a French knot (beads too) or a backstitch.
#pragma once

#include "lines/annotation.h"

constexpr int SYMBOL_KIND_CROSS = 0;
constexpr int SYMBOL_KIND_KNOT = 1;
constexpr int SYMBOL_KIND_BACKSTITCH = 2;

class CSymbolAnnotation final : public CAnnotation {
public:
    CSymbolAnnotation() = default;
    CSymbolAnnotation(int index, int kind) : m_index(index), m_kind(kind) {}
    CSymbolAnnotation(const CSymbolAnnotation&) = default;
    CSymbolAnnotation& operator=(const CSymbolAnnotation&) = default;
    ~CSymbolAnnotation() = default;
    CSymbolAnnotation* Clone() const { return new CSymbolAnnotation(*this); }

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }

    // Opens the kind's edit dialog on this annotation.
    void Edit();
    // The key sample in its box on the background of the area under it.
    void Draw(COutputDevice* device, int cellWidth, int cellHeight, int originColumn, int originRow) const;
    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    int m_index = 0;
    int m_kind = 0;
};
