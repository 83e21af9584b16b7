// CTextAnnotation: a text inside the design, aligned in its rectangle and
// either sized to fit it (with a fit factor the annotation set computes
// when drawing) or drawn at a point size.
#pragma once

#include "lines/annotation.h"
#include "platform/base/cstring.h"

class CTextAnnotation final : public CAnnotation {
public:
    CTextAnnotation() = default;
    CTextAnnotation(const CTextAnnotation&) = default;
    CTextAnnotation& operator=(const CTextAnnotation&) = default;
    ~CTextAnnotation() = default;
    CTextAnnotation* Clone() const { return new CTextAnnotation(*this); }

    const CString& GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }
    // 0 left, 1 right, 2 centre.
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int alignment) { m_alignment = alignment; }
    BOOL IsAutoSize() const { return m_autoSize != 0 ? TRUE : FALSE; }
    void SetAutoSize(BOOL autoSize) { m_autoSize = autoSize ? 1 : 0; }
    // -1.0 until the set has fitted the text.
    double GetFitFactor() const { return m_fitFactor; }
    void SetFitFactor(double factor) { m_fitFactor = factor; }
    double GetPointSize() const { return m_pointSize; }
    void SetPointSize(double size) { m_pointSize = size; }

    // Opens the kind's edit dialog on this annotation.
    void Edit();
    // The scale that fits the text block to its rectangle at the printout
    // font; 1.0 unless auto-sized.
    double ComputeFitFactor(COutputDevice* device, int cellWidth, int cellHeight, int originColumn,
                            int originRow) const;
    void Draw(COutputDevice* device, int cellWidth, int cellHeight, int originColumn, int originRow) const;
    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    CString m_text;
    int m_alignment = 2;
    int m_autoSize = 1;
    double m_fitFactor = 1.0;
    double m_pointSize = 8.0;
};
