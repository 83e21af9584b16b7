// The Convert Image dialog: the conversion settings of a picture about to
// be converted, with a preview of the last conversion. It closes with OK,
// Cancel, "Refresh Preview" (1455) or "Use Wizard..." (1346).
#pragma once

#include "foundation/base_dialog.h"
#include "image/design_size.h"
#include "platform/base/cstring.h"

#include <memory>

// Declares the modal dialog that edits a CImageConverter's settings: they are loaded into members,
// exchanged with the controls and stored back. The size values sit apart in a CDesignSize, with
// CDesignSizeFields as the copy that the edits exchange. What the picture is converted to,
// m_convertToIndex, decides the small predicates that tell backdrop, part stitch and backstitch
// apart. The converter and the preview document are plain pointers, so both must outlive the
// dialog.
class CImageConverter;
class CTavelDoc;
class CPaletteAndChartSelectionDlg;
class CButton;

constexpr UINT IDD_CONVERT_IMAGE = 416;
// DoModal returns these two codes beside IDOK and IDCANCEL, so they must stay different from
// those.
constexpr int CONVERT_REFRESH_PREVIEW = 1455;
constexpr int CONVERT_USE_WIZARD = 1346;

class CConvertImageDlg : public CHelpDialog {
public:
    CConvertImageDlg(CImageConverter* converter, CTavelDoc* previewDocument, CWnd* parent, int importMode);
    // Defined out of line because some of the unique_ptr members point to types that are only
    // declared here.
    ~CConvertImageDlg() override;

    // The converter reads this after DoModal has returned IDOK, when the controls are gone, so it
    // answers from the member.
    BOOL GetTentStitch() const { return m_tentStitch; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Values;
    Values Snapshot() const;
    void Restore(const Values& values);
    // Reads the controls; on a refused value the members keep what they
    // held before and FALSE is returned.
    BOOL ReadControls();

    void LoadFromConverter();
    void InitControls();
    void UpdateControls(BOOL init);
    void UpdateSizes();
    void ShowSizes();
    void ApplyImageDetailRule();
    void CheckColourCounts();
    void ReloadPaletteColourCount(BOOL setColours);
    void StoreToConverter(BOOL saving);
    void OnPaletteChartSelection();
    void OnConvertArea();
    void SetColourRange(int low, int high);
    BOOL IsBackdrop() const { return m_convertToIndex == 1; }
    BOOL IsBackstitch() const { return m_convertToIndex >= 4 && m_convertToIndex <= 6; }
    BOOL IsPartStitch() const { return m_convertToIndex == 2; }
    BOOL IsExisting() const;
    BOOL IsLocked() const { return IsExisting() && m_convertArea; }

    BOOL m_inches = TRUE;
    BOOL m_perInch = TRUE;
    int m_paletteColours = 0;
    std::unique_ptr<CPaletteAndChartSelectionDlg> m_selectionDialog;
    CString m_selection;
    int m_baseColours = 0;
    int m_importMode = 0;
    CTavelDoc* m_previewDocument = nullptr;
    std::unique_ptr<CButton> m_preview;
    std::unique_ptr<CDesignSize> m_size;
    int m_colours = 30;
    int m_detailIndex = 0;
    BOOL m_dither = FALSE, m_selectImportant = FALSE;
    int m_colourMatchIndex = 0;
    CDesignSizeFields m_sizeFields;
    int m_convertToIndex = 0;
    BOOL m_intoTemplate = FALSE;
    int m_blended = 0;
    BOOL m_backdropAlso = FALSE, m_convertArea = FALSE;
    int m_sensibleNumber = 0;
    BOOL m_keepAreaVariant = FALSE;
    // Has no initialiser here, so the constructor must set it.
    CImageConverter* m_converter;
    BOOL m_tentStitch = FALSE;
    BOOL m_initialised = FALSE;
};

