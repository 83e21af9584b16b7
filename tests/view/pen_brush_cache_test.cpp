/*
 * Checks two ten-entry caches, one of pens keyed by style, width and colour and one of brushes
 * keyed by colour, and the separate list of pens that the drawing layer keeps. The caches are
 * shared by the whole process, so the fixture empties them around each test and exact counts and
 * indexes can be expected. The later tests draw into a 32-bit memory bitmap between BeginDrawing
 * and EndDrawing, then check handles and pixels to see that eviction spares whatever is still
 * selected there.
 */
#include "view/pen_brush_cache.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdi_objects.h"
#include "view/drawing_layer.h"

#include <gtest/gtest.h>

class PenBrushCacheTest : public ::testing::Test {
protected:
    // Entries left by code that ran earlier in the process would shift the indexes and counts, so
    // the caches are emptied before each test as well as after it.
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        FreePenCache();
        FreeBrushCache();
    }
};

TEST_F(PenBrushCacheTest, SameKeyGivesSameEntryAndObject)
{
    int a = FindOrCreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    int b = FindOrCreatePen(PS_SOLID, 2, RGB(1, 2, 3));
    EXPECT_EQ(a, b);
    EXPECT_EQ(GetPenCacheCount(), 1);
    EXPECT_NE(FindOrCreatePen(PS_SOLID, 3, RGB(1, 2, 3)), a);
    EXPECT_NE(FindOrCreatePen(PS_DOT, 2, RGB(1, 2, 3)), a);
    EXPECT_EQ(GetCachedPenHandle(PS_SOLID, 2, RGB(1, 2, 3)), GetCachedPenHandle(PS_SOLID, 2, RGB(1, 2, 3)));
    EXPECT_EQ(FindOrCreateBrush(RGB(4, 5, 6)), FindOrCreateBrush(RGB(4, 5, 6)));
    EXPECT_EQ(GetBrushCacheCount(), 1);
}

TEST_F(PenBrushCacheTest, EleventhKeyEvictsTheOldest)
{
    HPEN first = GetCachedPenHandle(PS_SOLID, 1, RGB(0, 0, 0));
    for (int i = 1; i < 10; ++i)
        FindOrCreatePen(PS_SOLID, 1, RGB(i, 0, 0));
    // Index 0 holds the first pen and the loop added nine more, so the cache is full and the next
    // new key must evict.
    EXPECT_EQ(GetPenCacheCount(), 10);
    // Using the first again does not refresh it: eviction is first in,
    // first out.
    EXPECT_EQ(FindOrCreatePen(PS_SOLID, 1, RGB(0, 0, 0)), 0);
    // Entry 0 goes, the other nine move down one place and the new pen takes index 9. RGB(1, 0,
    // 0), which was at index 1, is therefore found at 0 below.
    EXPECT_EQ(FindOrCreatePen(PS_SOLID, 1, RGB(99, 0, 0)), 9);
    EXPECT_EQ(GetPenCacheCount(), 10);
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(FindOrCreatePen(PS_SOLID, 1, RGB(1, 0, 0)), 0);

    for (int i = 0; i < 11; ++i)
        FindOrCreateBrush(RGB(0, i, 0));
    EXPECT_EQ(GetBrushCacheCount(), 10);
    EXPECT_EQ(FindOrCreateBrush(RGB(0, 1, 0)), 0);
}

TEST_F(PenBrushCacheTest, ForgottenWrappersAreMadeAnewForTheSameObject)
{
    CPen* pen = GetCachedPen(PS_SOLID, 1, RGB(7, 7, 7));
    ASSERT_NE(pen, nullptr);
    // Kept before the wrappers are forgotten, so that the later comparison does not read through
    // pen.
    HGDIOBJ handle = pen->m_hObject;
    EXPECT_EQ(GetCachedPen(PS_SOLID, 1, RGB(7, 7, 7)), pen);
    ForgetPenWrappers();
    CPen* again = GetCachedPen(PS_SOLID, 1, RGB(7, 7, 7));
    EXPECT_EQ(again->m_hObject, handle);
    CBrush* brush = GetCachedBrush(RGB(7, 7, 7));
    ForgetBrushWrappers();
    EXPECT_EQ(GetCachedBrush(RGB(7, 7, 7))->m_hObject, brush->m_hObject);
}

TEST_F(PenBrushCacheTest, ObjectsSelectedInTheDrawingContextAreNotEvicted)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(20, 20, 1, 32, nullptr));
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    HDC previous = BeginDrawing(dc.GetSafeHdc());
    HPEN pen = GetCachedPenHandle(PS_SOLID, 1, RGB(0, 0, 255));
    HBRUSH brush = GetCachedBrushHandle(RGB(0, 255, 0));
    HGDIOBJ oldPen = SelectObject(dc.GetSafeHdc(), pen);
    HGDIOBJ oldBrush = SelectObject(dc.GetSafeHdc(), brush);
    // Ten further keys: the selected ones stay, the next oldest go.
    HPEN second = GetCachedPenHandle(PS_SOLID, 1, RGB(1, 0, 0));
    for (int i = 2; i <= 10; ++i) {
        FindOrCreatePen(PS_SOLID, 1, RGB(i, 0, 0));
        FindOrCreateBrush(RGB(i, 0, 0));
    }
    // The loop made only nine further brushes, which just fills the cache beside the selected one;
    // this eleventh key forces the eviction.
    FindOrCreateBrush(RGB(99, 0, 0));
    EXPECT_EQ(GetCachedPenHandle(PS_SOLID, 1, RGB(0, 0, 255)), pen);
    EXPECT_EQ(GetCachedBrushHandle(RGB(0, 255, 0)), brush);
    EXPECT_EQ(GetObjectType(second), 0u);
    MoveToEx(dc.GetSafeHdc(), 0, 5, nullptr);
    LineTo(dc.GetSafeHdc(), 20, 5);
    EXPECT_EQ(dc.GetPixel(10, 5) & 0xFFFFFF, RGB(0, 0, 255));
    SelectObject(dc.GetSafeHdc(), oldPen);
    SelectObject(dc.GetSafeHdc(), oldBrush);
    EndDrawing(previous, FALSE);
    // The bitmap is declared after dc and so is destroyed first; it must no longer be selected by
    // then.
    dc.SelectObject(oldBitmap);
}

TEST_F(PenBrushCacheTest, TheLayersPenAndBrushOutliveTenFurtherKeys)
{
    // The layer keeps its pen and brush, taken from the caches, selected
    // from one primitive to the next; a painter that selects cached objects
    // of its own over them and asks for ten further keys must find them
    // when it puts them back.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(20, 20, 1, 32, nullptr));
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    const HDC hdc = dc.GetSafeHdc();
    RECT all{0, 0, 20, 20};
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    HDC previous = BeginDrawing(hdc);
    const POINT square[4] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    DrawRgbPolygon(square, 4, RGB(0, 200, 0), RGB(0, 200, 0));
    DrawRgbLine(CShortPoint(0, 10), CShortPoint(20, 10), RGB(200, 0, 0), 1);
    // SelectObject returns what was selected before, here the layer's own pen, which is put back
    // after the ten further keys.
    HGDIOBJ layerPen = SelectObject(hdc, GetCachedPenHandle(PS_SOLID, 1, RGB(0, 0, 255)));
    HGDIOBJ layerBrush = SelectObject(hdc, GetCachedBrushHandle(RGB(0, 0, 255)));
    for (int i = 1; i <= 10; ++i) {
        FindOrCreatePen(PS_SOLID, 1, RGB(0, i, 0));
        FindOrCreateBrush(RGB(0, i, 0));
    }
    SelectObject(hdc, layerPen);
    SelectObject(hdc, layerBrush);
    DrawRgbLine(CShortPoint(0, 14), CShortPoint(20, 14), RGB(200, 0, 0), 1);
    const POINT other[4] = {{10, 2}, {14, 2}, {14, 6}, {10, 6}};
    DrawRgbPolygon(other, 4, RGB(0, 200, 0), RGB(0, 200, 0));
    EndDrawing(previous, FALSE);
    // Both points were white before the second line and square, so a pen or brush lost in between
    // would show here.
    EXPECT_EQ(dc.GetPixel(10, 14) & 0xFFFFFF, RGB(200, 0, 0));
    EXPECT_EQ(dc.GetPixel(12, 4) & 0xFFFFFF, RGB(0, 200, 0));
    dc.SelectObject(oldBitmap);
}

TEST_F(PenBrushCacheTest, TheLayersPensHoldEveryColourOfADesign)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.Attach(::CreateBitmap(300, 4, 1, 32, nullptr));
    CBitmap* oldBitmap = dc.SelectObject(&bitmap);
    HDC previous = BeginDrawing(dc.GetSafeHdc());
    // Lines in 41 colours, twice over in turn: one pen each, made once,
    // however they alternate; the ten-entry cache is not asked.
    auto line = [](int x, COLORREF colour, int width) {
        DrawRgbLine(CShortPoint((short)x, 1), CShortPoint((short)x, 3), colour, width);
    };
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 41; ++i)
            line(i, RGB(i, 100, 0), 1);
    EXPECT_EQ(GetLayerPenCount(), 41);
    EXPECT_EQ(GetPenCacheCount(), 0);
    HPEN first = GetLayerPenHandle(RGB(0, 100, 0), 1);
    EXPECT_NE(GetObjectType(first), 0u);
    EXPECT_EQ(dc.GetPixel(40, 2) & 0xFFFFFF, RGB(40, 100, 0));
    // Past the limit the pens not in use go; the one the layer holds stays
    // selected and draws on.
    line(299, RGB(1, 2, 3), 1);
    HPEN held = GetLayerPenHandle(RGB(1, 2, 3), 1);
    // The 41 colours and RGB(1, 2, 3) make 42 pens at the start. RGB keeps only the low byte of i,
    // so the loop can add at most 256 new keys, and it ends only while LAYER_PEN_LIMIT is no more
    // than 298.
    for (int i = 0; GetLayerPenCount() < LAYER_PEN_LIMIT; ++i)
        GetLayerPenHandle(RGB(i, 200, 0), 2);
    GetLayerPenHandle(RGB(9, 9, 9), 2);
    // What remains is the held pen and the one just asked for.
    EXPECT_EQ(GetLayerPenCount(), 2);
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(GetLayerPenHandle(RGB(1, 2, 3), 1), held);
    DrawRgbLine(CShortPoint(298, 0), CShortPoint(298, 3), RGB(1, 2, 3), 1);
    EXPECT_EQ(dc.GetPixel(298, 1) & 0xFFFFFF, RGB(1, 2, 3));
    EndDrawing(previous, FALSE);
    dc.SelectObject(oldBitmap);
}
