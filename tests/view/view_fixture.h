// A design document with a few colours, a view on it at a chosen cell size
// and origin, and a white memory canvas that the drawing layer draws on.
#pragma once

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_access.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"
#include "view/view_colours.h"

#include <gtest/gtest.h>

#include <memory>

class Canvas {
public:
    Canvas(int width, int height) : width(width), height(height)
    {
        dc.CreateCompatibleDC(nullptr);
        m_bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
        m_old = dc.SelectObject(&m_bitmap);
        Clear(RGB(255, 255, 255));
    }
    ~Canvas() { dc.SelectObject(m_old); }
    void Clear(COLORREF colour)
    {
        RECT all{0, 0, width, height};
        dc.FillSolidRect(&all, colour);
    }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y) & 0xFFFFFF; }
    int Count(COLORREF colour)
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                n += At(x, y) == colour;
        return n;
    }
    // Pixels that are not white.
    int Inked() { return width * height - Count(RGB(255, 255, 255)); }

    CDC dc;
    int width;
    int height;

private:
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<CTavelDoc>();
        doc->AllocateGrid(20, 20);
        SetActiveDocument(doc.get());
        doc->SetLastColourIndex(4);
        SetPaletteColourRgb(1, 200, 0, 0);
        SetPaletteColourRgb(2, 0, 0, 200);
        doc->SetSpecialColourRGB(-6, 255, 255, 255);
        view = std::make_unique<CTavelView>();
        SetActiveView(view.get());
        // A view takes the fabric the last one stored: none, whatever the
        // test before chose.
        view->SetFabricType(0);
        Place(10, 0, 0);
    }
    void TearDown() override
    {
        SetActiveView(nullptr);
        view.reset();
        SetActiveDocument(nullptr);
        doc.reset();
    }
    // Cell size, first column and row; the visible cells of a 200 x 200
    // client area.
    void Place(int cell, int column, int row)
    {
        view->SetCellWidth(cell);
        view->SetCellHeight(cell);
        view->SetFirstColumn(column);
        view->SetFirstRow(row);
        view->UpdateVisibleCells(200, 200);
    }

    std::unique_ptr<CTavelDoc> doc;
    std::unique_ptr<CTavelView> view;
};

// A drawing section on a canvas for the life of the object.
class Section {
public:
    explicit Section(Canvas& canvas) : m_previous(BeginDrawing(canvas.dc.GetSafeHdc())) {}
    ~Section() { EndDrawing(m_previous, FALSE); }

private:
    HDC m_previous;
};
