// CDesignKeyPageArea: a printed chart page of a design file, its key, or
// both, placed into a rectangle of a page layout as if the rectangle were
// the printer's page. The design is read into a working document without a
// window; a copy of it is kept in the layout file so that the layout still
// shows it when the file is gone. A design that prints on several pages
// can be tiled over copies of the layout page.
#pragma once

#include "printing/layout/page_area.h"
#include "printsettings/print_settings.h"

#include <memory>
#include <vector>

class CTavelDoc;

class CDesignKeyPageArea : public CCachedPageArea, public CPrintSettings {
public:
    // For loading: design and key shown, no design.
    CDesignKeyPageArea();
    // Loads the design; when there is one, the area takes its print
    // settings with the printout fitted to the page.
    CDesignKeyPageArea(BOOL showKey, BOOL showDesign, const char* path, double left, double top, double right,
                       double bottom);
    CDesignKeyPageArea(const CDesignKeyPageArea& other);
    CDesignKeyPageArea& operator=(const CDesignKeyPageArea&) = delete;
    ~CDesignKeyPageArea() override;

    BOOL Load(CStream* stream) override;
    BOOL Save(CStream* stream) const override;
    int GetKind() const override { return PAGE_AREA_DESIGN_KEY; }
    CString GetTypeName() const override;
    void Edit() override;
    CPageArea* Clone() const override { return new CDesignKeyPageArea(*this); }
    bool ShowsUncarriedFile() const override;
    void RenderArea(COutputDevice* device, int left, int top, int right, int bottom) override;

    BOOL GetShowKey() const { return m_showKey; }
    BOOL GetShowDesign() const { return m_showDesign; }
    void SetShowKey(BOOL show);
    void SetShowDesign(BOOL show);
    int GetTileIndex() const { return m_tileIndex; }
    int GetTileCount() const { return m_tileCount; }
    void SetTile(int index, int count)
    {
        m_tileIndex = index;
        m_tileCount = count;
        DiscardCache();
    }
    CTavelDoc* GetDesign() const { return m_design.get(); }

    // Reads the file again unless it is unchanged or gone.
    void LoadDesign();
    // With the file there: the design is read anew and the cache goes.
    void ReloadDesign();
    // The print settings dialog for the area's design, then the tiling
    // question when the printout needs another number of pages.
    void EditPrintSettings();

private:
    void DeleteDesign();
    // Print option 0 from the two flags; neither leaves it alone.
    void ApplyShownItems(BOOL fitKeyAlone);

    FILETIME m_fileTime{};
    // The design was read from the named file, not from the layout.
    bool m_designFromFile = false;
    // The design copy the layout file brought, as it came.
    CarriedChunk m_carried;
    // Shared with the undo steps taken while it was the area's.
    std::shared_ptr<CTavelDoc> m_design;
    BOOL m_showKey = TRUE;
    BOOL m_showDesign = TRUE;
    int m_tileIndex = 1;
    int m_tileCount = 1;
};
