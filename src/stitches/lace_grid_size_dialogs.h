// The sizes of the shaped lace grids New Design offers: Circular Grid
// Size (2206), Corner Grid Size (2226) and Elliptical Grid Size (2212).
#pragma once

#include "stitches/lace_number_dialog.h"

class CCircularGridSizeDlg : public CLaceNumberDialog {
public:
    // OK stores the inner and outer diameters and the multiple.
    CCircularGridSizeDlg(int* innerDiameter, int* outerDiameter, int* multiple, CWnd* parent);

protected:
    void Clamp() override;
    void OnOK() override;

private:
    int* m_innerOut;
    int* m_outerOut;
    int* m_multipleOut;
    int m_inner = 10;
    int m_outer = 20;
    int m_multiple = 8;
};

class CCornerGridSizeDlg : public CLaceNumberDialog {
public:
    CCornerGridSizeDlg(int* height, int* width, int gridAngleDegrees, CWnd* parent);
    // 0 continue the grid into the corner, 1 insert a piece to fill it.
    BOOL IsInsertCorner() const { return m_mode == 1 ? TRUE : FALSE; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void Clamp() override;
    void OnOK() override;

private:
    int* m_heightOut;
    int* m_widthOut;
    int m_angle;
    int m_height = 40;
    int m_width = 20;
    int m_mode = 0;
};

class CEllipticalGridSizeDlg : public CLaceNumberDialog {
public:
    CEllipticalGridSizeDlg(int* height, int* width, int* pins, int* multiple, CWnd* parent);

protected:
    void Clamp() override;
    void OnOK() override;

private:
    int* m_heightOut;
    int* m_widthOut;
    int* m_pinsOut;
    int* m_multipleOut;
    int m_height = 40;
    int m_width = 60;
    int m_pins = 10;
    int m_multiple = 8;
};
