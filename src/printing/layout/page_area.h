// Page areas: rectangles in inches on a page of a page layout, each drawing
// one kind of content. CPageArea is the abstract area with its common
// chunk (edges, name, link id); CCachedPageArea renders once at nearly
// printer resolution into a bitmap that the screen then only stretches;
// CLinePageArea draws a line and CPicturePageArea a picture from a file,
// optionally kept inside the layout file.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <functional>
#include <memory>
#include <vector>

class CBitmap;
class COutputDevice;
struct CKeptContent;
struct CStream;

// Kinds, stored before each area of a page.
constexpr int PAGE_AREA_TEXT = 0;
constexpr int PAGE_AREA_PICTURE = 1;
constexpr int PAGE_AREA_DESIGN_KEY = 2;
constexpr int PAGE_AREA_LINE = 3;

// Layout pages are measured in inches; the layout's grid in millimetres.
constexpr double LAYOUT_MM_PER_INCH = 25.4;

// The file an area names exists (a missing file is no failure).
BOOL PageAreaFileExists(const CString& path);
// The file's write time equals the remembered one, which then becomes the
// file's; FALSE when the time cannot be read.
BOOL PageAreaFileUnchanged(const CString& path, FILETIME* remembered);

constexpr int PAGE_AREA_COMMON_TAG = 1421;
constexpr int PAGE_AREA_OLD_COMMON_TAG = 1420;

class CPageArea {
public:
    CPageArea() = default;
    CPageArea(double left, double top, double right, double bottom, const char* name = "");
    CPageArea(const CPageArea&) = default;
    CPageArea& operator=(const CPageArea&) = default;
    virtual ~CPageArea() = default;

    // After every change of an edge (the setters, Normalize). An area in
    // general keeps nothing that depends on its edges, so this does
    // nothing on purpose; an area that keeps a picture of itself for the
    // screen drops it here (CCachedPageArea).
    virtual void OnChanged() {}
    virtual BOOL Load(CStream* stream) = 0;
    virtual BOOL Save(CStream* stream) const = 0;
    virtual int GetKind() const = 0;
    virtual CString GetTypeName() const = 0;
    // Draws into a rectangle in device units.
    virtual void Draw(COutputDevice* device, int left, int top, int right, int bottom) = 0;
    // The kind's properties dialog.
    virtual void Edit() = 0;
    virtual CPageArea* Clone() const = 0;
    // The area was read from a layout file and now shows what it read from
    // the file it names on this disk, which is not the copy the layout
    // carried (the file changed since, or the layout carried none). Its
    // next save would store the carried copy, not what is shown, unless
    // the user agrees to store the file (SetName).
    virtual bool ShowsUncarriedFile() const { return false; }

    double GetLeft() const { return m_left; }
    double GetTop() const { return m_top; }
    double GetRight() const { return m_right; }
    double GetBottom() const { return m_bottom; }
    void SetLeft(double v);
    void SetTop(double v);
    void SetRight(double v);
    void SetBottom(double v);
    const CString& GetName() const { return m_name; }
    // The user's choice of the file the area shows (placing the area, or
    // its dialog): what the area reads from that file may be saved in the
    // layout. A name read from a layout file is no such choice.
    void SetName(const CString& name)
    {
        m_name = name;
        m_filePlaced = true;
    }
    int GetLinkId() const { return m_linkId; }
    void SetLinkId(int id) { m_linkId = id; }
    BOOL GetSelected() const { return m_selected; }
    void SetSelected(BOOL selected) { m_selected = selected ? TRUE : FALSE; }

    // Edges included.
    BOOL Contains(double x, double y) const;
    BOOL IsInside(double left, double top, double right, double bottom) const;
    // Orders the edges and gives the area at least 0.01 inch each way.
    void Normalize();

    // The base's chunk list inside the kind's first chunk.
    void SaveCommon(CStream* stream) const;
    void LoadCommon(CStream* stream);
    // The outline and the type name, for an area with nothing to show.
    void DrawPlaceholder(COutputDevice* device, int left, int top, int right, int bottom) const;

    // Whether the user put the named file here through the program (see
    // SetName), rather than a layout file naming it: a layout from someone
    // else names files of this disk, whose content must not leave in the
    // next save. An area made by the program starts placed; reading an
    // area from a layout clears it.
    bool m_filePlaced = true;
    // Undo steps keep m_filePlaced in a chunk of their own, marked with a
    // number only this process knows, so that no layout file can claim it.
    static constexpr int kPlacedMarkTag = 0x7FFFFF01;
    void SavePlacedMark(CStream* stream) const;
    void ReadPlacedMark(CStream* body);
    // The content chunk a layout file brought (a design copy, a picture's
    // pixels), kept as it came so that the next save carries it again even
    // after the area has read the named file to draw: what the file itself
    // carried is the layout's, unlike what this disk holds.
    using CarriedChunk = std::shared_ptr<const std::vector<BYTE>>;
    static CarriedChunk KeepCarriedChunk(CStream* body);
    static void WriteCarriedChunk(CStream* stream, int tag, const CarriedChunk& kept);
    static bool HasCarried(const CarriedChunk& kept) { return kept && !kept->empty(); }
    // The carried chunk holds exactly the bytes `write` puts into a stream.
    static bool CarriedEquals(const CarriedChunk& kept, const std::function<void(CStream*)>& write);
    // Undo steps leave out the copies of files an area holds (they would
    // cost a design or a picture a step), yet Undo and Redo must not lose
    // them: a step holds them by reference instead, in a chunk that names
    // the step's own number for them and means nothing outside the step.
    static constexpr int kKeptContentTag = 0x7FFFFF02;
    static void SaveKeptContent(CStream* stream, const std::shared_ptr<const CKeptContent>& content);
    // The content a step's chunk names; null outside a step.
    static std::shared_ptr<const CKeptContent> ReadKeptContent(CStream* body);

private:
    BOOL m_selected = FALSE;
    double m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    CString m_name;
    int m_linkId = -1;
};

// The screen's paint of a layout page turns the bitmap cache on while it
// draws; printing and file output always render directly.
void SetPageAreaCacheEnabled(BOOL enabled);

// How much smaller than the printer's resolution a cache of w x h printer
// pixels is made so that it stays within maxPixels: 1..10.
int PageAreaCacheDivisor(int width, int height, int maxPixels);

class CCachedPageArea : public CPageArea {
public:
    using CPageArea::CPageArea;
    CCachedPageArea(const CCachedPageArea& other);
    CCachedPageArea& operator=(const CCachedPageArea& other);
    ~CCachedPageArea() override;

    void OnChanged() override { DiscardCache(); }
    void Draw(COutputDevice* device, int left, int top, int right, int bottom) override;
    // The real drawing of the kind.
    virtual void RenderArea(COutputDevice* device, int left, int top, int right, int bottom) = 0;
    void DiscardCache();
    BOOL HasCache() const { return m_cache != nullptr; }

private:
    void BuildCache(COutputDevice* device, int left, int top, int right, int bottom);
    void DrawCache(COutputDevice* device, int left, int top, int right, int bottom);

    std::unique_ptr<CBitmap> m_cache;
    int m_cacheWidth = 0, m_cacheHeight = 0;
    BOOL m_drawing = FALSE;
};

class CLinePageArea : public CPageArea {
public:
    CLinePageArea() = default;
    CLinePageArea(int style, double left, double top, double right, double bottom);

    BOOL Load(CStream* stream) override;
    BOOL Save(CStream* stream) const override;
    int GetKind() const override { return PAGE_AREA_LINE; }
    CString GetTypeName() const override { return "Line Area"; }
    void Draw(COutputDevice* device, int left, int top, int right, int bottom) override;
    void Edit() override {}
    CPageArea* Clone() const override { return new CLinePageArea(*this); }

    int GetLineStyle() const { return m_lineStyle; }
    void SetLineStyle(int style) { m_lineStyle = style; }

private:
    int m_lineStyle = 0;
};

// The pen of a line style: 0 solid black, 1 dashed, 2 dotted, 3 solid
// white, 4 dash-dot; any other value solid black.
void GetLineAreaPen(int style, int* penStyle, COLORREF* colour);

// Pictures at or above this many pixels are stored in the layout file only
// when the user agrees.
constexpr int kLargePicturePixels = 300000;

class CPicturePageArea : public CPageArea {
public:
    CPicturePageArea() = default;
    CPicturePageArea(const char* path, double left, double top, double right, double bottom, int rotation);
    CPicturePageArea(const CPicturePageArea& other);
    CPicturePageArea& operator=(const CPicturePageArea& other);
    ~CPicturePageArea() override;

    BOOL Load(CStream* stream) override;
    BOOL Save(CStream* stream) const override;
    int GetKind() const override { return PAGE_AREA_PICTURE; }
    CString GetTypeName() const override { return "Picture Area"; }
    void Draw(COutputDevice* device, int left, int top, int right, int bottom) override;
    void Edit() override;
    CPageArea* Clone() const override { return new CPicturePageArea(*this); }
    bool ShowsUncarriedFile() const override;

    void LoadPicture();
    void RefreshPicture();
    // Frees the pixels, when the file exists, so that the next draw
    // decodes it again.
    void DropPixels();
    BOOL GetStretch() const { return m_stretch; }
    void SetStretch(BOOL stretch) { m_stretch = stretch ? TRUE : FALSE; }
    int GetRotation() const { return m_rotation; }
    void SetRotation(int rotation);
    void FitHeightToPicture();
    // Reads the picture as it is placed or chosen and, when its file is
    // there but does not read, says so: the only report of it, since
    // painting never reports. FALSE when it was reported.
    BOOL ReportUnreadablePicture();
    BOOL HasPixels() const { return m_pixels && !m_pixels->empty(); }
    int GetPictureWidth() const { return m_width; }
    int GetPictureHeight() const { return m_height; }

private:
    void FreePixels();

    // Never changed once read: an undo step may share them.
    std::shared_ptr<const std::vector<BYTE>> m_pixels;
    // The pixels were read from the named file, not from the layout.
    bool m_pixelsFromFile = false;
    // The pixels chunk the layout file brought, as it came.
    CarriedChunk m_carried;
    int m_width = 1, m_height = 1;
    FILETIME m_fileTime{};
    BOOL m_stretch = FALSE;
    int m_rotation = 0;
};

// Where a picture of w x h pixels is drawn fitted into a rectangle: its
// proportions kept and centred.
void FitPictureRect(int width, int height, int left, int top, int right, int bottom, int* x, int* y, int* drawnWidth,
                    int* drawnHeight);

// A new area of the kind with its default constructor; null for a kind
// other than 0 to 3.
CPageArea* CreatePageAreaOfKind(int kind);
