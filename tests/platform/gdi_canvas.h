// A small memory context for pixel tests: a colour bitmap filled white,
// and its pixels as text rows ('.' white, '#' black, 'r' red, 'g' green,
// 'b' blue, '?' anything else).
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/cdc.h"

class GdiCanvas {
public:
    GdiCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255))
    {
        dc.CreateCompatibleDC(nullptr);
        // Compatible with the screen, not with the new context's 1-bit bitmap.
        bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        CRect all(0, 0, width, height);
        CBrush brush(fill);
        dc.FillRect(&all, &brush);
        w = width;
        h = height;
    }
    ~GdiCanvas() { dc.SelectObject(old); }

    // All pixels in device units, whatever the clip (GetPixel answers
    // only visible ones) and the mapping.
    std::vector<std::string> Rows()
    {
        int saved = dc.SaveDC();
        dc.SelectClipRgn(nullptr);
        dc.SetMapMode(MM_TEXT);
        dc.SetViewportOrg(0, 0);
        dc.SetWindowOrg(0, 0);
        std::vector<std::string> rows;
        for (int y = 0; y < h; ++y) {
            std::string row;
            for (int x = 0; x < w; ++x) row += Char(dc.GetPixel(x, y));
            rows.push_back(row);
        }
        dc.RestoreDC(saved);
        return rows;
    }

    static char Char(COLORREF c)
    {
        switch (c) {
        case RGB(255, 255, 255): return '.';
        case RGB(0, 0, 0): return '#';
        case RGB(255, 0, 0): return 'r';
        case RGB(0, 255, 0): return 'g';
        case RGB(0, 0, 255): return 'b';
        default: return '?';
        }
    }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    int w = 0, h = 0;
};
