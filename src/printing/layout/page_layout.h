// The page layout of page-layout and thread-organiser documents: an
// ordered list of pages, each with its page areas (bottom of the order
// first), the current page, the selection of areas on it with the
// arrangement operations, and the layout's chunks inside the design file.
//
// Embedded objects of other programs have no container on this system: a
// page keeps the objects a file brings byte for byte and writes them back,
// so that they survive a round trip.
#pragma once

#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

class COutputDevice;
class CPageArea;
class CTavelDoc;
class CDesignKeyPageArea;
struct CStream;

constexpr int LAYOUT_PAGES_TAG = 3294;
constexpr int LAYOUT_CURRENT_PAGE_TAG = 3295;
constexpr int LAYOUT_PAGE_AREAS_TAG = 7294;
constexpr int LAYOUT_PAGE_OBJECT_TAG = 7295;

class CLayoutPage {
public:
    // Empty page; a layout document's grid follows the printer unless the
    // caller does that once for many pages (reading a layout).
    explicit CLayoutPage(CTavelDoc* document, BOOL syncChart = TRUE);
    CLayoutPage(const CLayoutPage& other);
    CLayoutPage& operator=(const CLayoutPage& other);
    ~CLayoutPage();

    CTavelDoc* GetDocument() const { return m_document; }
    void Clear();
    int GetAreaCount() const { return (int)m_areas.size(); }
    CPageArea* GetArea(int index) const;
    // Takes ownership; on top of the order, unselected.
    void AddArea(CPageArea* area, BOOL deselectOthers);
    void InsertArea(int index, CPageArea* area);
    // The caller takes ownership; null out of range.
    CPageArea* RemoveArea(int index);
    void ReplaceLinkedAreas(const CPageArea& model, int linkId);
    BOOL HasOverlappingAreas() const;
    BOOL HasAreaOutsidePage() const;
    void SyncChartToPrinter();

    void Draw(COutputDevice* device, double originX, double originY, double scale, BOOL noFrames, BOOL applyScale);
    void DrawPageFrame(COutputDevice* device, double originX, double originY, double scale);

    // The smallest area containing the point, the upper one among equals.
    CPageArea* FindAreaAt(double x, double y) const;
    // The properties of the first area from the bottom under the point.
    void EditAreaAt(double x, double y);

    int GetObjectCount() const { return (int)m_objects.size(); }

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    void MarkChanged() const;

    std::vector<std::unique_ptr<CPageArea>> m_areas;
    std::vector<std::vector<BYTE>> m_objects;
    CTavelDoc* m_document = nullptr;
};

class CPageLayout {
public:
    explicit CPageLayout(CTavelDoc* document = nullptr) : m_document(document) {}
    CPageLayout(const CPageLayout&) = delete;
    CPageLayout& operator=(const CPageLayout&) = delete;
    ~CPageLayout();

    // The owning document; null for a free-standing layout.
    CTavelDoc* GetDocument() const { return m_document; }

    void Clear();
    int GetPageCount() const { return (int)m_pages.size(); }
    CLayoutPage* GetPage(int index) const;
    CLayoutPage* GetCurrentPage() const { return GetPage(m_currentPage); }
    int GetCurrentPageIndex() const { return m_currentPage; }
    // No range check and no redraw.
    void SetCurrentPage(int index);
    void NextPage();
    void PreviousPage();
    void FirstPage();
    void LastPage();
    void AddPage();
    void InsertNewPage(int index);
    // Takes ownership.
    void InsertPage(int index, CLayoutPage* page);
    void RemovePage(int index);
    void TransferPageItems(int index, BOOL toDocument);
    void ReplaceLinkedAreas(const CPageArea& model, int linkId);

    // Selection and arrangement on the current page.
    int GetSelectedAreaCount() const;
    void DeselectAll();
    BOOL GetSelectionBounds(double* minX, double* minY, double* maxX, double* maxY) const;
    BOOL SelectAreasInRect(double left, double top, double right, double bottom);
    void MapSelectedAreas(double fromLeft, double fromTop, double fromRight, double fromBottom, double toLeft,
                          double toTop, double toRight, double toBottom);
    void AlignSelectedAreas(UINT command);
    BOOL CanAlign(UINT command) const;
    void EditSelectedArea();
    void MoveSelectedToBack();
    void MoveSelectedToFront();
    void CopySelectedAreas();
    void CutSelectedAreas();
    void PasteAreas();
    void DeleteSelectedAreas();

    BOOL Save(CStream* stream);
    BOOL Load(CStream* stream);
    // Before the layout is saved to its file: when areas read from a layout
    // file show files of this disk that the layout does not carry, asks
    // once, naming them, whether to store what they hold now; Yes makes
    // them the user's choice, No keeps the carried copies.
    void AskToStoreShownFiles();

private:
    void AfterPageChange(BOOL redraw);
    CLayoutPage* SelectionPage() const;

    std::vector<std::unique_ptr<CLayoutPage>> m_pages;
    int m_currentPage = 0;
    CTavelDoc* m_document = nullptr;
};

// The printable page of the printer in inches, each side clamped to
// 1..9999; 1 x 1 without a printer.
void GetPrintablePageInches(double* width, double* height);

// Copies the current page once per further printed page of the area's
// design, each copy's area showing the next page; pages of an earlier
// tiling of the same area go first.
void TileDesignArea(CPageLayout& layout, CDesignKeyPageArea* area, int pages);

// The Insert Page dialog's work: count pages at the index, blank or copies
// of the page with the given index; the first inserted page ends current.
void InsertLayoutPages(CPageLayout& layout, int index, int count, BOOL duplicate, int duplicateIndex);
