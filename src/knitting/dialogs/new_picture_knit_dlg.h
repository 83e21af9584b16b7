// New Picture Knit (4759): the size in stitches and rows of a new knitting
// chart, the tension square of its main stitch, needle, wool and stitch
// type, with the finished size of the knitted piece shown as the user
// types.
#pragma once

#include "foundation/base_dialog.h"
#include "knitting/dialogs/tension_square_fields.h"
#include "palette/palette_colour.h"

class CKnitDefaults;

class CNewPictureKnitDlg : public CHelpDialog {
public:
    CNewPictureKnitDlg(CKnitDefaults* record, int* width, int* height, CWnd* parent);

    // The finished size, e.g. "20 ins by 20 ins"; empty while the square
    // gives no gauge to divide by.
    const CString& GetSizeText() const { return m_sizeText; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void CheckValues(BOOL raiseLow);
    void UpdateSizeText();
    void OnSelectWool();
    void OnNeedleChanged();

    CKnitDefaults* m_record;
    CPaletteColour m_wool;
    int* m_widthOut;
    int* m_heightOut;
    CTensionSquareFields m_square;
    CString m_unitLabel;
    CString m_woolText;
    int m_width;
    int m_height;
    CString m_sizeText;
};
