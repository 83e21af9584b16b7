/*
 * Holds image lists as rows of equal-sized ARGB images behind handles. Bitmaps come in through
 * AddImages, which turns mask pixels transparent and cuts the strip into cells; the images go out
 * through ImageList_Draw onto a device context or through ImageListIcon as cached icons. Live
 * handles are registered in Lists(), and the functions taking one check it there before using it.
 * CImageList owns one handle and forwards its calls to these functions.
 */
#include "platform/windows/image_list.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/gdi_data.h"
#include "platform/gdi/internal/image_dc.h"
#include "platform/windows/internal/image_list_data.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <map>
#include <utility>

// The object behind a handle. ImageList_Create sets the cell size and flags, and the images
// vector's positions are the indexes callers use.
struct HIMAGELIST__ {
    int cx = 16;
    int cy = 16;
    UINT flags = 0;
    // CLR_NONE means that drawing fills nothing behind the image.
    COLORREF background = CLR_NONE;
    std::vector<QImage> images;
    // The icons made from the images, by image and selected image: a tree
    // of many folders shows the same two or three icons on every node, and
    // each made afresh costs a conversion of its pixels. Forgotten whenever
    // the images change.
    std::map<std::pair<int, int>, QIcon> icons;
};

namespace {

// A list is registered from ImageList_Create until ImageList_Destroy, which is what makes its
// handle valid.
std::vector<HIMAGELIST>& Lists()
{
    static std::vector<HIMAGELIST> lists;
    return lists;
}

// Compares the pointer without following it, so a null or already destroyed handle can be tested.
bool Valid(HIMAGELIST list)
{
    return list && std::find(Lists().begin(), Lists().end(), list) != Lists().end();
}

// Gives a null image for a handle that is no bitmap, which AddImages answers with -1.
QImage BitmapImage(HBITMAP bitmap)
{
    gdi::Bitmap* data = gdi::AsBitmap(bitmap);
    return data ? data->image.convertToFormat(QImage::Format_ARGB32) : QImage();
}

int AddImages(HIMAGELIST list, QImage strip, const QImage& mask, bool useColour, COLORREF maskColour)
{
    if (!Valid(list) || strip.isNull() || list->cx <= 0 || list->cy <= 0)
        return -1;
    // COLORREF keeps red in the low byte and QRgb keeps blue there, so the colour is put together
    // again before pixels are compared.
    QRgb transparentColour = qRgb(GetRValue(maskColour), GetGValue(maskColour), GetBValue(maskColour));
    QImage maskImage = mask.isNull() ? QImage() : mask.convertToFormat(QImage::Format_RGB32);
    bool masked = (list->flags & ILC_MASK) || !maskImage.isNull() || useColour;
    for (int y = 0; y < strip.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            bool transparent = false;
            // A mask colour takes precedence over a mask bitmap. With a bitmap, any pixel that is
            // not black is transparent, and pixels beyond the mask's edges stay opaque.
            if (useColour)
                transparent = (line[x] & 0xFFFFFF) == (transparentColour & 0xFFFFFF);
            else if (!maskImage.isNull() && x < maskImage.width() && y < maskImage.height())
                transparent = (maskImage.pixel(x, y) & 0xFFFFFF) != 0;
            // Opaque pixels get full alpha whatever the bitmap held there: 0x00102030 becomes
            // 0xFF102030. scanLine gives the strip its own pixels first, so the source bitmap is
            // unchanged.
            line[x] = transparent && masked ? qRgba(0, 0, 0, 0) : (line[x] | 0xFF000000u);
        }
    }
    int first = (int)list->images.size();
    // Appending matters to the cache too: an icon made while its selected index was out of range
    // lacks a selected picture that may now exist.
    list->icons.clear();
    // Only whole cells are taken: a strip 50 wide with cx 16 gives images at 0, 16 and 32, and the
    // last 2 columns are dropped.
    for (int x = 0; x + list->cx <= strip.width(); x += list->cx) {
        QImage image(list->cx, list->cy, QImage::Format_ARGB32);
        // A strip lower than the cell leaves the rest of the image transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, strip, x, 0, list->cx, std::min(list->cy, strip.height()));
        list->images.push_back(image);
    }
    // A strip narrower than one cell adds nothing and counts as a failure.
    return (int)list->images.size() > first ? first : -1;
}

} // namespace

QImage ImageOfBitmap(HBITMAP bitmap)
{
    return BitmapImage(bitmap);
}

// Answers a bad handle or index with a null image, so callers can pass an index such as -1 for
// "none" and test isNull().
QImage ImageListImage(HIMAGELIST list, int index)
{
    if (!Valid(list) || index < 0 || index >= (int)list->images.size())
        return QImage();
    return list->images[(size_t)index];
}

QIcon ImageListIcon(HIMAGELIST list, int index, int selectedIndex)
{
    // This lookup also proves the handle valid, which the direct use of list->icons below depends
    // on.
    const QImage normal = ImageListImage(list, index);
    if (normal.isNull())
        return QIcon();
    const auto key = std::make_pair(index, selectedIndex);
    if (auto made = list->icons.find(key); made != list->icons.end())
        return made->second;
    QIcon icon(QPixmap::fromImage(normal));
    const QImage selected = ImageListImage(list, selectedIndex);
    // The selected picture is optional; an index outside the list leaves the icon with its normal
    // picture only.
    if (!selected.isNull())
        icon.addPixmap(QPixmap::fromImage(selected), QIcon::Selected);
    list->icons.emplace(key, icon);
    return icon;
}

// The last two arguments, the initial and growth counts, are not used, since the vector grows as
// images are added.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int)
{
    if (cx <= 0 || cy <= 0)
        return nullptr;
    auto* list = new HIMAGELIST__;
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    Lists().push_back(list);
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    if (!Valid(list))
        return FALSE;
    // Removed from the register before the delete, so Valid refuses the handle from here on.
    Lists().erase(std::remove(Lists().begin(), Lists().end(), list), Lists().end());
    delete list;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    return Valid(list) ? (int)list->images.size() : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    if (!Valid(list))
        return FALSE;
    if (cx)
        *cx = list->cx;
    if (cy)
        *cy = list->cy;
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    // Without a mask the images are fully opaque.
    return AddImages(list, BitmapImage(image), mask ? BitmapImage(mask) : QImage(), false, 0);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask)
{
    return AddImages(list, BitmapImage(image), QImage(), true, mask);
}

BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    if (!Valid(list))
        return FALSE;
    // An index of -1 empties the list but keeps the handle valid.
    if (index == -1) {
        list->images.clear();
        list->icons.clear();
        return TRUE;
    }
    if (index < 0 || index >= (int)list->images.size())
        return FALSE;
    list->images.erase(list->images.begin() + index);
    // Later images move down by one, so after removing 1 the old image 2 answers to 1 and icons
    // cached by index would show the wrong picture.
    list->icons.clear();
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style)
{
    QImage image = ImageListImage(list, index);
    QImage* target = ImageOfDC(dc);
    if (image.isNull() || !target)
        return FALSE;
    // Drawn at the device position of the logical point, inside the clip.
    POINT at{x, y};
    LPtoDP(dc, &at, 1);
    RECT clip{};
    GetClipBox(dc, &clip);
    // A RECT is laid out as two points, left-top and right-bottom, so both corners are converted
    // in one call.
    LPtoDP(dc, reinterpret_cast<POINT*>(&clip), 2);
    QPainter painter(target);
    // A QRect built from two points includes the second, while a RECT excludes its right and
    // bottom edges: 0 to 10 becomes 0 to 9.
    painter.setClipRect(QRect(QPoint(clip.left, clip.top), QPoint(clip.right - 1, clip.bottom - 1)));
    // The fill shows through the image's transparent pixels; ILD_TRANSPARENT leaves the target
    // visible there instead.
    if (list->background != CLR_NONE && !(style & ILD_TRANSPARENT))
        painter.fillRect(at.x, at.y, list->cx, list->cy,
                         QColor(GetRValue(list->background), GetGValue(list->background), GetBValue(list->background)));
    painter.drawImage(at.x, at.y, image);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour)
{
    if (!Valid(list))
        return CLR_NONE;
    COLORREF previous = list->background;
    list->background = colour;
    return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list)
{
    return Valid(list) ? list->background : CLR_NONE;
}

HIMAGELIST ImageList_LoadBitmap(HINSTANCE instance, LPCSTR bitmap, int cx, int, COLORREF mask)
{
    HBITMAP loaded = LoadBitmap(instance, bitmap);
    if (!loaded)
        return nullptr;
    QImage strip = BitmapImage(loaded);
    // The strip's height becomes the cell height. A cx of 0 or less gives no list, and the bitmap
    // is still deleted below.
    HIMAGELIST list = ImageList_Create(cx, strip.height(), mask == CLR_NONE ? 0 : ILC_MASK, 0, 0);
    if (list)
        AddImages(list, strip, QImage(), mask != CLR_NONE, mask);
    // The list has its own copies of the pixels, so the loaded bitmap is no longer needed.
    DeleteObject(loaded);
    return list;
}

CImageList::~CImageList()
{
    // Destroys the list unless Detach has handed it to the caller.
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    return Attach(ImageList_Create(cx, cy, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmapId, int cx, int grow, COLORREF mask)
{
    return Attach(ImageList_LoadBitmap(nullptr, MAKEINTRESOURCE(bitmapId), cx, grow, mask));
}

BOOL CImageList::Create(LPCSTR bitmapName, int cx, int grow, COLORREF mask)
{
    return Attach(ImageList_LoadBitmap(nullptr, bitmapName, cx, grow, mask));
}

// Takes ownership of the handle and destroys the list held before. Null changes nothing, so a
// Create that fails keeps the old list.
BOOL CImageList::Attach(HIMAGELIST list)
{
    if (!list)
        return FALSE;
    DeleteImageList();
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::DeleteImageList()
{
    // Detaching first leaves the member null, so a second call finds nothing to destroy and
    // returns FALSE.
    HIMAGELIST list = Detach();
    return list ? ImageList_Destroy(list) : FALSE;
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    // A null CBitmap becomes a null handle: a missing image makes the call return -1, a missing
    // mask gives opaque images.
    return ImageList_Add(m_hImageList, image ? (HBITMAP)image->m_hObject : nullptr,
                         mask ? (HBITMAP)mask->m_hObject : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF mask)
{
    return ImageList_AddMasked(m_hImageList, image ? (HBITMAP)image->m_hObject : nullptr, mask);
}

BOOL CImageList::Remove(int index) { return ImageList_Remove(m_hImageList, index); }

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style)
{
    return dc ? ImageList_Draw(m_hImageList, index, dc->m_hDC, at.x, at.y, style) : FALSE;
}

COLORREF CImageList::SetBkColor(COLORREF colour) { return ImageList_SetBkColor(m_hImageList, colour); }
COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
