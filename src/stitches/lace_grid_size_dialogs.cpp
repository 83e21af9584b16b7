/*
 * Asks for the size of a new circular, corner or elliptical lace grid and hands the numbers back
 * through pointers the caller supplies. The constructors register members as number fields; the
 * base dialog then moves data between controls and members and calls Clamp for the limits. OnOK
 * refreshes first, since Enter can press OK while an edit still holds unread text, and only then
 * writes the results, so the pointers must stay valid until the dialog closes.
 */
#include "stitches/lace_grid_size_dialogs.h"

#include "platform/windows/data_exchange.h"

#include <algorithm>

CCircularGridSizeDlg::CCircularGridSizeDlg(int* innerDiameter, int* outerDiameter, int* multiple, CWnd* parent)
    : CLaceNumberDialog(2206, parent), m_innerOut(innerDiameter), m_outerOut(outerDiameter), m_multipleOut(multiple)
{
    AddNumberField(2028, 2029, 1, 998, &m_inner);
    AddNumberField(2030, 2031, 10, 1000, &m_outer);
    AddNumberField(2111, 2112, 1, 100, &m_multiple);
}

void CCircularGridSizeDlg::Clamp()
{
    // The radii are not compared with each other.
    m_inner = std::clamp(m_inner, 1, 998);
    m_outer = std::clamp(m_outer, 3, 1000);
    m_multiple = std::clamp(m_multiple, 1, 100);
}

// The fields hold radii, so the caller gets twice the number shown: the initial 10 and 20 come
// back as 20 and 40.
void CCircularGridSizeDlg::OnOK()
{
    Refresh();
    *m_innerOut = 2 * m_inner;
    *m_outerOut = 2 * m_outer;
    *m_multipleOut = m_multiple;
    CLaceNumberDialog::OnOK();
}

CCornerGridSizeDlg::CCornerGridSizeDlg(int* height, int* width, int gridAngleDegrees, CWnd* parent)
    : CLaceNumberDialog(2226, parent), m_heightOut(height), m_widthOut(width), m_angle(gridAngleDegrees)
{
    AddNumberField(2113, 2117, 10, 2000, &m_height);
    AddNumberField(2114, 2118, 5, 1995, &m_width);
}

void CCornerGridSizeDlg::DoDataExchange(CDataExchange* dx)
{
    CLaceNumberDialog::DoDataExchange(dx);
    DDX_Radio(dx, 2115, m_mode);
}

BOOL CCornerGridSizeDlg::OnInitDialog()
{
    CLaceNumberDialog::OnInitDialog();
    // A 45-degree grid continues into its corner without an inserted piece.
    if (m_angle == 45) {
        // With both buttons disabled the mode keeps its initial 0, so IsInsertCorner returns
        // FALSE.
        GetDlgItem(2115)->EnableWindow(FALSE);
        GetDlgItem(2116)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CCornerGridSizeDlg::Clamp()
{
    m_height = std::clamp(m_height, 10, 2000);
    // Height is limited first because width depends on it: lowering the height to 15 pulls a width
    // of 20 down to 10.
    m_width = std::max(5, std::min(m_width, m_height - 5));
}

void CCornerGridSizeDlg::OnOK()
{
    Refresh();
    *m_heightOut = m_height;
    *m_widthOut = m_width;
    CLaceNumberDialog::OnOK();
}

CEllipticalGridSizeDlg::CEllipticalGridSizeDlg(int* height, int* width, int* pins, int* multiple, CWnd* parent)
    : CLaceNumberDialog(2212, parent), m_heightOut(height), m_widthOut(width), m_pinsOut(pins),
      m_multipleOut(multiple)
{
    AddNumberField(2036, 2038, 10, 1000, &m_height);
    AddNumberField(2037, 2039, 10, 1000, &m_width);
    AddNumberField(1991, 2040, 5, 500, &m_pins);
    AddNumberField(2041, 2042, 1, 100, &m_multiple);
}

void CEllipticalGridSizeDlg::Clamp()
{
    m_height = std::clamp(m_height, 10, 1000);
    m_width = std::clamp(m_width, 10, 1000);
    // Pins may reach half the smaller side, so both sides are clamped first: 40 by 60 allows 20.
    // The smallest side, 10, still allows the lower limit of 5.
    m_pins = m_pins <= 4 ? 5 : std::min(m_pins, std::min(m_width, m_height) / 2);
    m_multiple = std::clamp(m_multiple, 1, 100);
}

void CEllipticalGridSizeDlg::OnOK()
{
    Refresh();
    *m_widthOut = m_width;
    *m_heightOut = m_height;
    *m_pinsOut = m_pins;
    *m_multipleOut = m_multiple;
    CLaceNumberDialog::OnOK();
}
