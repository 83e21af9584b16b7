// The Template Selector: a card or frame template for a picture converted
// "Into Template". The user picks the template by category and
// description, sets the fabric count, and places and scales the picture
// inside the aperture on a preview; OK hands the template (now the
// caller's), the picture's pixels per cell and its place in cells back.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/windows/button.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/list_box.h"

#include <memory>

class CBackdropPicture;
class CDesignTemplate;
class CLead;
class CTemplateList;

constexpr UINT IDD_TEMPLATE_SELECTOR = 4481;

class CTemplateCategoryComboBox : public CComboBox {
public:
    // Every template's category once, in library order.
    void Fill(const CTemplateList& library);
};

class CTemplateListBox : public CListBox {
public:
    // "<description> - <aperture name>" of the category's templates, each
    // numbered with its library index.
    void Fill(const CTemplateList& library, const CString& category);
};

class CTemplatePreviewButton : public CButton {
public:
    void SetImagingControl(CLead* control) { m_imagingControl = control; }
    void SetBackdropPicture(CBackdropPicture* picture) { m_backdropPicture = picture; }
    void SetPicturePlacement(int x, int y, int width, int height);
    void SetPictureScale(double pixelsPerCell);
    void SetTemplate(CDesignTemplate* designTemplate);
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // The layout of the template on a client of the size, as drawn.
    void Layout(int clientWidth, int clientHeight);
    double GetScale() const { return m_scale; }
    int GetOriginX() const { return m_originX; }
    int GetOriginY() const { return m_originY; }

private:
    void DrawPicture(HDC dc) const;

    CDesignTemplate* m_template = nullptr;
    double m_scale = 1.0;
    double m_templateWidthPixels = 10.0, m_templateHeightPixels = 10.0;
    int m_originX = 0, m_originY = 0;
    int m_extentWidth = 0, m_extentHeight = 0;
    CLead* m_imagingControl = nullptr;
    CBackdropPicture* m_backdropPicture = nullptr;
    int m_pictureWidth = 10, m_pictureHeight = 10;
    int m_pictureOffsetX = 0, m_pictureOffsetY = 0;
    double m_pixelsPerCell = 1.0;
};

class CTemplateSelectorDlg : public CHelpDialog {
public:
    CTemplateSelectorDlg(CLead* imagingControl, CBackdropPicture* backdropSource, CWnd* parent, BOOL overOne,
                         BOOL preselect);
    ~CTemplateSelectorDlg() override;

    // After OK: the template (the caller's to delete), the picture's pixels
    // per cell and its top-left corner in cells.
    CDesignTemplate* TakeChosenTemplate();
    double GetPixelsPerCell() const { return m_pixelsPerCell; }
    int GetPictureOffsetX() const { return m_pictureOffsetX; }
    int GetPictureOffsetY() const { return m_pictureOffsetY; }
    double GetFabricCount() const { return m_fabricCount; }
    int GetScalePosition() const { return m_scalePosition; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    double StitchFactor() const;
    CString CategoryText() const;
    CString EntryText() const;
    void Reload();
    void OnCategoryChange();
    void OnTemplateChange();
    void FitPicture();
    void SetScalePositionFromPixels();
    void UpdateDisplay(BOOL refit);
    void UpdatePreview();
    void OnScaleBar(int code, int thumb);

    std::unique_ptr<CTemplatePreviewButton> m_preview;
    CTemplateListBox m_descriptionList;
    CTemplateCategoryComboBox m_categoryList;
    double m_fabricCount = 14.0;
    BOOL m_showFramecraft = FALSE, m_showImpress = FALSE;
    int m_scalePosition = 0;
    CDesignTemplate* m_chosenTemplate = nullptr;
    double m_pixelsPerCell = 1.0;
    int m_pictureOffsetX = 0, m_pictureOffsetY = 0;
    std::unique_ptr<CTemplateList> m_library;
    BOOL m_imperial = TRUE;
    CLead* m_imagingControl;
    CBackdropPicture* m_backdropSource;
    BOOL m_overOne;
    int m_pictureWidth = 100, m_pictureHeight = 100;
    int m_longerSide = 100;
    BOOL m_autoFit = TRUE;
    CString m_sizeFormat, m_physicalSizeFormat;
    BOOL m_preselected = FALSE;
    BOOL m_taken = FALSE;
    BOOL m_updating = FALSE;
};
