/*
 * Checks image lists by looking at pixels, first drawn straight into a memory bitmap and then as
 * the icons of tree items in a captured window. Helper functions paint small bitmaps in plain
 * colours and add them to a list with magenta as the mask colour. The tree tests attach the list
 * to a tree, insert items that name image indices, and count how many captured pixels have the
 * expected colour.
 */
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/image_list.h"
#include "platform/windows/tree_ctrl.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "platform/windows/window_dc.h"

#include <gtest/gtest.h>

namespace {

// The mask colour. Pixels of this colour turn transparent, so it cannot serve as a colour to look
// for after drawing.
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// A strip of two 16 x 16 images: red, and magenta with one blue pixel.
HBITMAP MakeStrip()
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would have no colours.
    HBITMAP strip = CreateCompatibleBitmap(screen, 32, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, strip);
    RECT left{0, 0, 16, 16}, right{16, 0, 32, 16};
    HBRUSH red = CreateSolidBrush(kRed);
    HBRUSH magenta = CreateSolidBrush(kMagenta);
    FillRect(dc, &left, red);
    FillRect(dc, &right, magenta);
    // Lies at (4, 5) within the second image, as that image starts at x = 16.
    SetPixel(dc, 20, 5, kBlue);
    SelectObject(dc, old);
    DeleteObject(red);
    DeleteObject(magenta);
    DeleteDC(dc);
    // The caller owns the bitmap and has to delete it. It was deselected above, so it can be used
    // with other DCs.
    return strip;
}

TEST(ControlImageListTest, MaskColourBecomesTransparentWhenDrawn)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 1));
    HBITMAP strip = MakeStrip();
    // Returns the index of the first image added. The 32-pixel strip is cut into two images of 16,
    // hence the count of 2.
    EXPECT_EQ(ImageList_AddMasked(images, strip, kMagenta), 0);
    EXPECT_EQ(images.GetImageCount(), 2);
    // The images are drawn after this, so the list must hold its own copy of the pixels.
    DeleteObject(strip);

    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    HDC screen = GetDC(nullptr);
    HBITMAP canvas = CreateCompatibleBitmap(screen, 40, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = memory.SelectObject(canvas);
    memory.FillSolidRect(0, 0, 40, 20, RGB(255, 255, 255));
    // Drawn at (10, 2), the blue pixel moves from (4, 5) to (14, 7). Point (11, 3) is the image's
    // (1, 1), which is magenta, so the white background must show there.
    EXPECT_TRUE(images.Draw(&memory, 1, CPoint(10, 2), ILD_TRANSPARENT));
    EXPECT_EQ(memory.GetPixel(14, 7), kBlue);
    EXPECT_EQ(memory.GetPixel(11, 3), RGB(255, 255, 255));
    EXPECT_TRUE(images.Draw(&memory, 0, CPoint(0, 0), ILD_NORMAL));
    EXPECT_EQ(memory.GetPixel(3, 3), kRed);
    // Index 5 is past the two images, so drawing must report failure.
    EXPECT_FALSE(images.Draw(&memory, 5, CPoint(0, 0), ILD_NORMAL));
    // Takes the canvas out of the DC before it is deleted.
    memory.SelectObject(old);
    DeleteObject(canvas);
}

// A tree in a window of its own.
struct TreeWindow {
    TreeWindow()
    {
        parent = CreateWindowEx(0, "TavelWnd", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                                nullptr);
        created = tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 180, 180), CWnd::FromHandle(parent), 3);
    }
    ~TreeWindow()
    {
        // The tree goes first, while its parent still exists.
        tree.DestroyWindow();
        DestroyWindow(parent);
    }
    HWND parent = nullptr;
    CTreeCtrl tree;
    // Keeps the result of Create for the test to check, because a gtest ASSERT cannot be used in a
    // constructor.
    BOOL created = FALSE;
};

int CountPixels(const WindowImage& shot, COLORREF colour)
{
    int count = 0;
    for (COLORREF pixel : shot.pixels)
        count += pixel == colour;
    return count;
}

TEST(ControlImageListTest, TreeShowsItsItemsImages)
{
    // Declared before the window, so it is destructed after it and the tree never outlives its
    // images.
    CImageList images;
    TreeWindow window;
    ASSERT_TRUE(window.created);
    images.Create(16, 16, ILC_MASK, 2, 1);
    HBITMAP strip = MakeStrip();
    ImageList_AddMasked(images, strip, kMagenta);
    DeleteObject(strip);
    window.tree.SetImageList(images);
    EXPECT_EQ(window.tree.GetImageList(), (HIMAGELIST)images);
    window.tree.InsertItem("Drive", 0, 0);
    // A full image has 16 x 16 = 256 pixels; asking for 100 leaves room for parts that are not
    // visible.
    EXPECT_GE(CountPixels(CaptureWindow(window.tree.m_hWnd), kRed), 100);
}

// Adds a 16 x 16 image of one colour to the list.
void AddSolid(CImageList& images, COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP solid = CreateCompatibleBitmap(screen, 16, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, solid);
    RECT all{0, 0, 16, 16};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &all, brush);
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteDC(dc);
    // Magenta is the mask here too, so a solid image of that colour would be wholly transparent.
    ImageList_AddMasked(images, solid, kMagenta);
    DeleteObject(solid);
}

// A new item shows the images the list holds when it is added, though
// items before it showed other images at the same places: after an image
// was taken out of the list, and after the image for its selected look was
// added.
TEST(ControlImageListTest, TreeShowsTheImagesTheListHoldsNow)
{
    const COLORREF green = RGB(0, 255, 0);
    CImageList images;
    TreeWindow window;
    ASSERT_TRUE(window.created);
    CTreeCtrl& tree = window.tree;
    images.Create(16, 16, ILC_MASK, 2, 1);
    AddSolid(images, kRed);
    AddSolid(images, kBlue);
    tree.SetImageList(images);
    // Makes the tree use red and blue at indices 0 and 1, so that a remembered image would show up
    // as wrong below.
    tree.InsertItem("Before", 0, 1);
    // Blue moves to the first place; the second is empty.
    images.Remove(0);
    tree.DeleteAllItems();
    // Index 0 is now blue. Index 1 names an image that does not exist yet, which matters only once
    // an item is selected.
    HTREEITEM after = tree.InsertItem("After", 0, 1);
    WindowImage shot = CaptureWindow(tree.m_hWnd);
    EXPECT_GE(CountPixels(shot, kBlue), 100);
    EXPECT_EQ(CountPixels(shot, kRed), 0);

    // Green takes index 1, the free place that the selected look of the next item refers to.
    AddSolid(images, green);
    tree.InsertItem("Selected", 0, 1);
    tree.DeleteItem(after);
    // With "After" deleted, the root item is "Selected"; selecting it switches it from image 0 to
    // image 1, which is green.
    tree.SelectItem(tree.GetRootItem());
    EXPECT_GE(CountPixels(CaptureWindow(tree.m_hWnd), green), 100);
}

} // namespace
