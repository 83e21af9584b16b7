// Garment Information (4754; "New Garment" for a new garment): the
// knitting record of a garment or of one of its pieces, a main and an edge
// stitching each with its tension square, needle and stitch type, and the
// one wool of both.
#pragma once

#include "foundation/base_dialog.h"
#include "knitting/dialogs/tension_square_fields.h"
#include "palette/palette_colour.h"

class CKnitDefaults;

class CGarmentInformationDlg : public CBaseDialog {
public:
    CGarmentInformationDlg(CKnitDefaults* record, BOOL newGarment, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    void CheckValues(BOOL raiseLow);
    void OnSelectWool();
    void OnNeedleChanged(bool edge);

    CKnitDefaults* m_record;
    CPaletteColour m_wool;
    BOOL m_newGarment;
    CTensionSquareFields m_main;
    CTensionSquareFields m_edge;
    CString m_unitLabel;
    CString m_woolText;
    int m_copyToAll = 0;
};
