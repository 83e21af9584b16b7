// CAreaAnnotation: a rectangle of the design filled with a background
// colour; key symbols on it take its colour as their background.
#pragma once

#include "lines/annotation.h"

class CAreaAnnotation final : public CAnnotation {
public:
    CAreaAnnotation() = default;
    explicit CAreaAnnotation(COLORREF colour) { SetColour(colour); }
    CAreaAnnotation(int red, int green, int blue) { SetRGB(red, green, blue); }
    CAreaAnnotation(const CAreaAnnotation&) = default;
    CAreaAnnotation& operator=(const CAreaAnnotation&) = default;
    ~CAreaAnnotation() = default;
    CAreaAnnotation* Clone() const { return new CAreaAnnotation(*this); }

    // red | green << 8 | blue << 16.
    COLORREF GetColour() const;
    void SetColour(COLORREF colour);
    void SetRGB(int red, int green, int blue);

    void Draw(COutputDevice* device, int cellWidth, int cellHeight, int originColumn, int originRow) const;

    // Opens the kind's edit dialog on this annotation.
    void Edit();
    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    int m_red = 255;
    int m_green = 255;
    int m_blue = 255;
};
