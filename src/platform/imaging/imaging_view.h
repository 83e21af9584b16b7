// An imaging control shown in a dialog: an owner-drawn button of the
// dialog's template subclassed to show the control's picture, fitted to
// the window or at a zoom, on which the user marks a rectangular region by
// dragging with the left button. After each marking the dialog gets
// WM_COMMAND with the control's id and IMAGING_VIEW_REGION_MARKED.
#pragma once

#include "platform/imaging/imaging_control.h"
#include "platform/windows/button.h"

#include <cstdint>
#include <vector>

constexpr int IMAGING_VIEW_REGION_MARKED = 7;

class CImagingView : public CButton {
public:
    CImagingView() = default;
    ~CImagingView() override = default;
    CImagingView(const CImagingView&) = delete;
    CImagingView& operator=(const CImagingView&) = delete;

    CLead& Control() { return m_control; }
    const CLead& Control() const { return m_control; }
    // 0 fits the picture to the window; otherwise the zoom in percent.
    void SetZoom(int percent);
    int GetZoom() const { return m_zoom; }
    // Shows the picture again (after it changed).
    void Refresh();
    // Where the picture lies in the window, in window pixels.
    RECT GetPictureRect() const;
    // A window point in picture pixels (outside points are moved in).
    void WindowToPicture(int x, int y, double* px, double* py) const;

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CLead m_control;
    int m_zoom = 0;
    BOOL m_marking = FALSE;
    double m_startX = 0, m_startY = 0;
    // The picture as drawn, made again only when it changed.
    std::vector<std::uint32_t> m_pixels;
    int m_pixelsChange = -1;
};
